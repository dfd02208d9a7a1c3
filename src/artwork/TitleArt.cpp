/*
 * Paints the title picture and the icon with QPainter and returns each as a QImage. The picture is
 * built from back to front: sky, glow, sparks and anvil first, then the three texts over them.
 * Letters are turned into paths by textPath, so that they can be filled with a gradient and
 * outlined like any other shape. Fonts are used throughout, so a QGuiApplication must exist before
 * either drawing function is called. The images come back as RGB32 and premultiplied ARGB32, so
 * code that needs the header's PictureFormat or IconFormat has to convert them.
 */
#include "artwork/TitleArt.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdint>

namespace TitleArt {

namespace {

// A fixed sequence, so the sparks sit in the same places on every drawing.
class Sparks {
public:
    // Steps a linear congruential generator that relies on unsigned wrap-around. The low 8 bits,
    // the least random ones, are dropped and the next 16 scaled, so the result runs from 0 to 1
    // with both ends possible.
    double next()
    {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<double>((m_state >> 8) & 0xFFFF) / 65535.0;
    }

private:
    std::uint32_t m_state = 20261221u;
};

// addText takes the left end of the baseline, so half the advance is subtracted: a text 100 wide
// centred on 180.5 starts at 130.5.
QPainterPath textPath(const QString& text, const QFont& font, double centreX, double baseline)
{
    QPainterPath path;
    const QFontMetrics metrics(font);
    path.addText(centreX - metrics.horizontalAdvance(text) / 2.0, baseline, font, text);
    return path;
}

void paintBackground(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0.0, QColor(18, 10, 8));
    sky.setColorAt(0.55, QColor(48, 18, 10));
    sky.setColorAt(1.0, QColor(92, 28, 8));
    p.fillRect(0, 0, Width, Height, sky);

    // The forge's glow rising from below.
    QRadialGradient glow(Width / 2.0, Height + 30.0, Width * 0.62);
    // The centre lies 30 pixels below the picture, so the hottest colour itself is never seen. The
    // last stop is fully transparent, which lets the glow fade out without an edge.
    glow.setColorAt(0.0, QColor(255, 170, 40, 230));
    glow.setColorAt(0.35, QColor(230, 80, 10, 150));
    glow.setColorAt(1.0, QColor(120, 20, 0, 0));
    p.fillRect(0, 0, Width, Height, glow);

    // Each spark takes six numbers in a fixed order; one call more or less would move all the
    // sparks after it.
    Sparks random;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double x = random.next() * Width;
        // The product of two numbers leans towards 0, which crowds the sparks near the bottom: 0.5
        // and 0.5 give 153 - 38.25 = 114.75, not the middle.
        const double y = Height - random.next() * random.next() * Height;
        const double r = 0.6 + random.next() * 1.6;
        const int alpha = 90 + static_cast<int>(random.next() * 160);
        // Green stays within 150 to 240 and alpha within 90 to 250, both inside the 0 to 255 that
        // QColor accepts.
        p.setBrush(QColor(255, 150 + static_cast<int>(random.next() * 90), 40, alpha));
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // An anvil's silhouette against the glow.
    QPainterPath anvil;
    anvil.moveTo(128, 142);
    anvil.lineTo(146, 128);
    anvil.lineTo(140, 121);
    anvil.lineTo(112, 121);
    anvil.quadTo(124, 114, 134, 113);
    anvil.lineTo(232, 113);
    anvil.lineTo(232, 121);
    anvil.lineTo(216, 121);
    anvil.lineTo(210, 128);
    anvil.lineTo(228, 142);
    anvil.closeSubpath();
    p.setBrush(QColor(24, 12, 10, 235));
    p.drawPath(anvil);
    // The floor starts at 142, where the anvil's feet end. Both use the same translucent colour,
    // so an overlap would show as a darker band.
    p.fillRect(0, 142, Width, Height - 142, QColor(24, 12, 10, 235));
}

void paintTitle(QPainter& p)
{
    QFont title(QStringLiteral("Serif"));
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(50);
    title.setBold(true);
    // The haze, the metal and the outline all trace this one path. The haze strokes are 9, 6 and 3
    // wide and translucent, so they add up to the strongest tint next to the letters.
    const QPainterPath name = textPath(QStringLiteral("Vorkul 2"), title, Width / 2.0, 58);

    // Heat haze behind the letters, then the letters as hot metal.
    for (int width = 9; width >= 3; width -= 3)
        p.strokePath(name, QPen(QColor(255, 90, 10, 40), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // In picture coordinates, spanning the height of the letters above their baseline at 58.
    QLinearGradient metal(0, 14, 0, 60);
    metal.setColorAt(0.0, QColor(255, 250, 205));
    metal.setColorAt(0.45, QColor(255, 196, 60));
    metal.setColorAt(1.0, QColor(208, 64, 12));
    p.fillPath(name, metal);
    p.strokePath(name, QPen(QColor(70, 20, 5), 1.2));

    QFont sub(QStringLiteral("Serif"));
    sub.setStyleHint(QFont::Serif);
    sub.setPixelSize(24);
    sub.setBold(true);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const QPainterPath calculator = textPath(QStringLiteral("CALCULATOR"), sub, Width / 2.0, 90);
    p.fillPath(calculator, QColor(250, 226, 180));
    p.strokePath(calculator, QPen(QColor(60, 18, 6), 0.8));

    QFont expansion(QStringLiteral("Serif"));
    expansion.setStyleHint(QFont::Serif);
    expansion.setPixelSize(17);
    expansion.setItalic(true);
    expansion.setBold(true);
    const QPainterPath emberfall = textPath(QStringLiteral("Emberfall"), expansion, Width - 60.0, 136);
    // Stroked before the fill, which covers the inner half of the line and leaves a halo about 2
    // pixels wide.
    p.strokePath(emberfall, QPen(QColor(255, 120, 20, 120), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(emberfall, QColor(255, 236, 170));
}

} // namespace

QImage DrawPicture()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it is filled before painting.
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paintBackground(p);
    paintTitle(p);
    p.end();
    return picture;
}

QImage DrawIcon()
{
    QImage icon(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    // The corners outside the rounded square keep this transparency.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates from here on are written for a 32-pixel icon and don't follow IconSize.
    QRadialGradient glow(16, 30, 30);
    glow.setColorAt(0.0, QColor(230, 90, 16));
    glow.setColorAt(1.0, QColor(30, 12, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
    QFont font(QStringLiteral("Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(26);
    font.setBold(true);
    const QPainterPath letter = textPath(QStringLiteral("V"), font, 16, 26);
    QLinearGradient metal(0, 6, 0, 26);
    metal.setColorAt(0.0, QColor(255, 248, 200));
    metal.setColorAt(1.0, QColor(255, 150, 30));
    p.fillPath(letter, metal);
    p.strokePath(letter, QPen(QColor(70, 20, 5), 0.8));
    p.end();
    return icon;
}

} // namespace TitleArt
