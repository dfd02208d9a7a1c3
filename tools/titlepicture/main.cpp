// Draws the title picture and the window icon into files of raw pixels, which
// the build compiles into the program uncompressed: a start then only wraps
// them, where decoding a PNG cost more than a millisecond each.
// Usage: titlepicture <output folder>
#include "artwork/TitleArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writePixels(const QImage& image, const QString& path)
{
    QFile file(path);
    const auto size = static_cast<qint64>(image.sizeInBytes());
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(image.constBits()), size) == size;
}

} // namespace

int main(int argc, char* argv[])
{
    // The drawing needs the font database, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: titlepicture <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!writePixels(TitleArt::DrawPicture().convertToFormat(TitleArt::PictureFormat),
                     folder.filePath(QStringLiteral("title.rgba")))
        || !writePixels(TitleArt::DrawIcon().convertToFormat(TitleArt::IconFormat),
                        folder.filePath(QStringLiteral("icon.rgba")))) {
        std::fprintf(stderr, "titlepicture: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
