// The status pane of screen windows: the screenshot's date, "Measurement Setup" and its time over
// a line and the instrument's settings in tab-aligned columns; its font, height and drawing.
#pragma once

#include <platform/dc.h>

#include <QString>
#include <cstdint>

namespace vdk {

class PictureBox;

// The pane font's size in points for a window width: width / 642 × 7, at least 1.
int16_t StsFontPoints(double width);
// The line breaks (CR LF) of the status text; -1 for an empty text.
int StsGetLineCount(const QString& text);
// The pane's height with its head line: 4 + (line count + 1) × line height.
int16_t StsPaneHeight(int lineCount, double lineHeight);

struct StsHeads {
  QString date;
  QString caption;  // "Measurement Setup"
  QString time;
};

// Draws the pane into `target` below a picture of `width` × `height` in colour `color`, with the
// target's font: the heads, a line, then each status line with at least two TAB fields at 6,
// width / 5 and 243 / 642 of the width. Returns the line height.
int16_t StsDrawPane(PictureBox& target, int32_t width, int32_t height, const StsHeads& heads,
                    const QString& text, platform::Color color);

// A screen window's picture in grey (palette 1): every pixel becomes 0.299 R + 0.587 G + 0.114 B
// in all three channels.
void ScRemapGrey(PictureBox& box);

}  // namespace vdk
