#pragma once
// The drawing of the program's title picture and window icon. The build runs
// it once (tools/titlepicture) and compiles the result in, so a start does not
// pay for the drawing and its fonts; this stays the one source of the artwork.
#include <QImage>

namespace TitleArt {

inline constexpr int Width = 361;
inline constexpr int Height = 153;
inline constexpr int IconSize = 32;
// The byte order of the compiled-in pixels; four bytes a pixel, rows unpadded.
inline constexpr QImage::Format PictureFormat = QImage::Format_RGBX8888;
inline constexpr QImage::Format IconFormat = QImage::Format_RGBA8888_Premultiplied;

// The title picture: the name as hot metal over a forge's glow.
QImage DrawPicture();
// The window icon: a glowing "V" in the picture's colours.
QImage DrawIcon();

} // namespace TitleArt
