// What a table editor's View command hands to the preview: a table of points plotted as a trace
// and up to two limit lines.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vdk {

struct DvPreviewData {
  QString title;  // the viewer's caption
  uint8_t xUnit = 10;
  uint8_t yUnit = 0;
  bool yUnitValid = true;     // the register's amplitude unit is the y unit (else none)
  int16_t interpolation = 0;  // 0 smooth curve through the points, 2 straight lines with gaps
                              // after a missing value, else straight lines
  std::vector<double> x;      // the points' x values (at most 1000 are used)
  // One list of y values per curve, by point (the first three are shown; a y the list lacks is
  // missing): the first is the trace, the second and third the limit lines.
  std::vector<std::vector<double>> curves;
  QStringList labels;
};

}  // namespace vdk
