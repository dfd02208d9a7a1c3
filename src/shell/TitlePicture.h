#pragma once
// The program's title picture (361 x 153 pixels), shared by the splash and
// About windows. It is painted in code so the program carries no artwork files.
#include <QPixmap>

class QLabel;
class QWidget;

namespace TitlePicture {

inline constexpr int Width = 361;
inline constexpr int Height = 153;

QPixmap Picture();
// The program's window icon: a glowing "V" in the picture's colours.
QPixmap Icon();
// A picture control holding the title picture, named "Image1".
QLabel* NewImage(QWidget* parent);

} // namespace TitlePicture
