/*
 * Turns raw images of four bytes per pixel, compiled into the program, into pixmaps for the
 * windows.
 */
#include "shell/TitlePicture.h"

#include <QLabel>
#include <QResource>

namespace TitlePicture {

namespace {

QPixmap compiledIn(const QString& path, int width, int height, QImage::Format format)
{
    const QResource pixels(path);
    // The title needs 361 * 153 * 4 = 220932 bytes. A missing resource has size 0 and also ends
    // here, before QImage could read beyond the data.
    if (pixels.size() != qint64(width) * height * 4)
        return QPixmap();
    return QPixmap::fromImage(QImage(pixels.data(), width, height, width * 4, format));
}

} // namespace

QPixmap Picture()
{
    return compiledIn(QStringLiteral(":/artwork/title.rgba"), Width, Height, TitleArt::PictureFormat);
}

QPixmap Icon()
{
    return compiledIn(QStringLiteral(":/artwork/icon.rgba"), TitleArt::IconSize, TitleArt::IconSize,
                      TitleArt::IconFormat);
}

QLabel* NewImage(QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(Picture());
    image->setFixedSize(Width, Height);
    return image;
}

} // namespace TitlePicture
