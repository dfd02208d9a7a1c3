/*
 * Scales between twips and pixels by the primary screen's logical DPI, which each call reads anew.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace twips {
namespace {
double dpiX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen 96 DPI applies, so 1440 / 96 = 15 twips make a pixel.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}
double dpiY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}
} // namespace

// Rounds to the nearest pixel: at 96 DPI, 100 twips are 6.67 and give 7. Converting 7 back gives
// 105, not 100.
int ToPixelsX(double t) { return static_cast<int>(std::lround(t * dpiX() / 1440.0)); }
int ToPixelsY(double t) { return static_cast<int>(std::lround(t * dpiY() / 1440.0)); }
double FromPixelsX(int p) { return p * 1440.0 / dpiX(); }
double FromPixelsY(int p) { return p * 1440.0 / dpiY(); }
} // namespace twips
