#include "modules/instrument/screenPane.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "modules/sweep/pictBox.h"

namespace vdk {

namespace {

int32_t Round(double v) {
  return static_cast<int32_t>(std::nearbyint(v));  // halves to even
}

}  // namespace

int16_t StsFontPoints(double width) {
  const int32_t points = Round(width / 642.0 * 7.0);
  return static_cast<int16_t>(points < 1 ? 1 : points);
}

int StsGetLineCount(const QString& text) {
  if (text.isEmpty()) return -1;
  return static_cast<int>(text.count(QStringLiteral("\r\n")));
}

int16_t StsPaneHeight(int lineCount, double lineHeight) {
  return static_cast<int16_t>(Round(4 + (lineCount + 1) * lineHeight));
}

int16_t StsDrawPane(PictureBox& target, int32_t width, int32_t height, const StsHeads& heads,
                    const QString& text, platform::Color color) {
  const double ratio = width / 642.0;
  target.SetForeColor(color);
  const int32_t line = Round(target.TextHeight(QString()));
  PbTextOut(target, 6, height, heads.date);
  PbTextOut(target, Round(width * 0.5 - target.TextWidth(heads.caption) * 0.5), height,
            heads.caption);
  PbTextOut(target, Round(width - target.TextWidth(heads.time) - 6), height, heads.time);
  target.dc().moveTo(0, height + line);
  target.dc().lineTo(width, height + line);
  int32_t y = height + line + 1;
  for (const QString& row : text.split(QStringLiteral("\r\n"))) {
    const QStringList fields = row.split('\t');
    if (fields.size() < 2) continue;  // a line without a TAB takes no space
    PbTextOut(target, 6, y, fields[0]);
    PbTextOut(target, Round(width / 5.0), y, fields[1]);
    if (fields.size() > 2) PbTextOut(target, Round(ratio * 243), y, fields[2]);
    y += line;
  }
  return static_cast<int16_t>(Round(target.TextHeight(QString())));
}

void ScRemapGrey(PictureBox& box) {
  PbRemapGrey(box, false);
}

}  // namespace vdk
