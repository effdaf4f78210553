// The program's own artwork, drawn at run time: the menu and toolbar pictures, the window and
// connection icons and the splash logos.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

namespace vdk::pictures {

// Menu picture `index` (0 to 49, or kPictureStop) in the given size; a null image for any other
// index.
QImage PicMenuPicture(int16_t index, QSize size);
// Toolbar and menu pictures come in these sizes.
inline constexpr QSize kMenuPictureSize{13, 12};
inline constexpr QSize kButtonPictureSize{16, 16};

// The images of the window's image lists by key: the window icons "INSTR_ICON_TA", "_MQR",
// "_SA" and the connection button pictures "INSTR_CONNECT_TA", "_MQR", "_SA".
QImage PicImageByKey(const QString& key, int size);
// The status bar's connection icons (ImConnect, ImNoConnect).
QImage PicConnectionIcon(bool connected, int size);

// The splash picture of a program type's logo form, with the program's and maker's names.
QImage PicSplash(int16_t programType, const QString& programName, const QString& maker);

}  // namespace vdk::pictures
