#pragma once
// Placements and sizes in twips (1440 per inch) at the screen's logical DPI.
namespace twips {
int ToPixelsX(double twips);
int ToPixelsY(double twips);
double FromPixelsX(int pixels);
double FromPixelsY(int pixels);
} // namespace twips
