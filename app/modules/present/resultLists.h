// The result lists drawn into a sweep window's graph instead of a trace: the ACLR transmit and
// adjacent-channel lists, the spectrum and TV emission-mask range lists, the TV analyzer's
// per-layer measurement list and echo-pattern peak list, and the WCDMA and cdma2000 result
// summaries. Each filler writes an array of list columns from the register; the draw routines
// split the window's graph rectangle into column rectangles and hand both to the list engine.
//
// Counts from files are clamped before they index anything: transmit and adjacent channels to
// 0..12, emission-mask ranges to 0..20, echoes to 0..200.
//
// Register fields by their meaning here: ACLR settings `displayMode` the display choice (1 show
// result), `powerMode` the adjacent display (1 relative, in dB), `perHertzMode` density on,
// `reserved16[0]` the "M" label forms, `limitsCheckingEnabled` the limit check; a transmit
// channel's bandwidth is its stop minus its start frequency. Echo pattern: `count32800` the echo
// count, `listA` the delays (µs), `listB` the relative levels (dB), `setupValueA` the reference
// level (dBm), `value32792` the reference offset (dB); TV settings `echoSpanUnit` the echo x unit
// (7 s, 27 m, 42 miles), `amplitudeUnit` the level unit.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "modules/present/listDraw.h"

namespace vdk {

class Lang;
class PictureBox;
class PresentLibrary;
class Swp;

// What the fillers need: the model, the unit conversion and the texts.
struct ListContext {
  Swp& swp;
  PresentLibrary& lib;
  const Lang& lang;
  const strings::Strings& str;
};

// "--.-": a density whose bandwidth is not positive.
inline constexpr const char* kNoDensity = "--.-";

// ---- ACLR -------------------------------------------------------------------------------------
QString SwListGetAcpTxLabel(const ListContext& c, int16_t rgId);
// "(r)" for a reference transmit channel (numbered from 1), else empty.
QString SwListGetAcpRefMark(const ListContext& c, int16_t rgId, int channel);
platform::Color SwListGetAcpLimitColor(const ListContext& c, int16_t rgId, double value, int index);
void SwListGetAcpTxItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 4>& cols);
void SwListGetAcpAdjItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 3>& cols);
// Transmit list in the upper half, adjacent list in the lower, a line between.
void SwAcpListDraw(PictureBox& box, const ListContext& c, int16_t fmId);

// ---- emission masks ---------------------------------------------------------------------------
void SwListGetSEMItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 7>& cols);
// Pass and fail colours and the text colour from the window `fmId`.
void SwListGetDvbSEMItems(const ListContext& c, int16_t fmId, int16_t rgId,
                          std::array<SwListColumn, 6>& cols);
void SwListSEMDraw(PictureBox& box, const ListContext& c, int16_t fmId);
void SwListDvbSEMDraw(PictureBox& box, const ListContext& c, int16_t fmId);
// Sets the box's font to the emission-mask list's font for the graph rectangle, so that the
// layout can make room for the list above the plot.
void SwListSemPrepare(PictureBox& box, const ListContext& c, int16_t fmId, int16_t rgId);

// ---- TV analyzer ------------------------------------------------------------------------------
void SwListGetMeasListItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 5>& cols);
// The per-layer list in `area` (below a text table) at the requested font size.
void SwListMeasListDraw(PictureBox& box, const ListContext& c, int16_t rgId, const SwpSwRect& area,
                        float requested);
void SwListGetEchoPatternItems(const ListContext& c, int16_t rgId,
                               std::array<SwListColumn, 4>& cols);
void SwEchoPatternListDraw(PictureBox& box, const ListContext& c, int16_t fmId);

// ---- WCDMA and cdma2000 summaries -------------------------------------------------------------
std::array<SwpSwRect, 6> SwSummaryColumns(const SwpSwRect& area);
void SwWcdmaSummaryItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 6>& cols);
void SwCdma2000SummaryItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 6>& cols);
void SwWcdmaSummaryDraw(PictureBox& box, const ListContext& c, int16_t fmId);
void SwCdma2000SummaryDraw(PictureBox& box, const ListContext& c, int16_t fmId);

}  // namespace vdk
