#pragma once
// The program's title picture (361 x 153 pixels), shared by the splash and
// About windows, and the window icon. Both are drawn by the build (artwork/)
// and compiled in, so showing them costs no drawing at start.
#include "artwork/TitleArt.h"

#include <QPixmap>

class QLabel;
class QWidget;

namespace TitlePicture {

inline constexpr int Width = TitleArt::Width;
inline constexpr int Height = TitleArt::Height;

QPixmap Picture();
// The program's window icon: a glowing "V" in the picture's colours.
QPixmap Icon();
// A picture control holding the title picture, named "Image1".
QLabel* NewImage(QWidget* parent);

} // namespace TitlePicture
