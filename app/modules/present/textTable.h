// Text tables: up to 30 rows of label, value and unit drawn into a sweep window's graph instead
// of a trace (the TV analyzer's demodulator and MPEG-decoder results), with a separator line
// after the first rows. The font is chosen so that the table fits the graph; numbers line up at
// their decimal separator (style 10) or end flush (style 8). An ISDB-T result gets a second line
// after the rows and the per-layer list below it.
#pragma once

#include <platform/dc.h>

#include <QString>
#include <array>
#include <cstdint>

#include "modules/present/resultLists.h"

namespace vdk {

class Present;
class Regional;

inline constexpr int kGtCells = 30;
// The item of an empty row: no label, no value, a blank unit.
inline constexpr int32_t kGtEmptyRow = 10714;

struct GtCell {
  int32_t itemId = 0;
  QString label;
  QString value;      // the value when it is a number
  QString valueText;  // the value when it is not (moved here by the layout)
  QString unit;       // always ends with one blank once filled
  platform::Color colour = 0;
};

struct GtTable {
  int16_t splitRows = 0;
  int16_t cellCount = 0;
  int32_t intWidth = 0;   // set by the layout
  int32_t decWidth = 0;   // set by the layout, separator included
  int32_t unitWidth = 0;  // set by the layout, gap included
  std::array<GtCell, kGtCells> cells{};
};

// What a table needs beyond the lists: the regional number check and the verdict colours.
struct TableContext {
  ListContext list;
  const Regional& regional;
  const Present& present;
};

struct GtColumns {
  int32_t numberX = 0;
  int32_t unitX = 0;
};

void GtInitTable(PictureBox& box, GtTable& table, int16_t splitRows);
// A cell beyond the 30th is dropped.
void GtAddCell(GtTable& table, int32_t itemId);
void GtFillTable(const TableContext& c, int16_t fmId, GtTable& table);
// Style 8 ends numbers flush with units after them; style 10 aligns them at the separator.
void GtDrawTable(PictureBox& box, const TableContext& c, int16_t fmId, GtTable& table,
                 int16_t style);
GtColumns GtLayoutTable(PictureBox& box, const TableContext& c, int16_t fmId, GtTable& table,
                        int16_t style);
void GtDrawRow(PictureBox& box, const TableContext& c, int16_t fmId, const GtColumns& at,
               int32_t line, int index, const GtTable& table, int16_t style);

}  // namespace vdk
