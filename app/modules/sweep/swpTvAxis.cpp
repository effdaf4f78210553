// Axis labels of the TV analyzer's graphs that the general y labels cannot give: the two y
// columns of a channel analysis (amplitude left, phase or group delay right of the frame), the
// delay axis of an echo pattern and the ISDB-T segment numbers under a MER(k) diagram.
//
// Fields as used here: the channel-analysis trace settings' trace1ModeNotThree (amplitude trace
// shown) and trace2ModeNotThree (phase or group-delay trace shown); the TV settings'
// echoCentreSeconds and echoSpanUnit; the TV results' standard (1 ISDB-T) and sidebandPosition.
#include <QString>
#include <algorithm>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

constexpr int32_t kTextNano = 12336;
constexpr platform::Color kMerKLabelColour = 65280;  // green

// A lone sweep uses the window's text colour. With two or more, the labels take the trace's colour
// so they can be matched to it; the mask keeps the low 24 bits.
platform::Color LabelColourOf(const Swp& swp, const SwpSwWin& w, const SwpSwPlot& p) {
  return swp.sweepsOf(w).size() < 2 ? SwWinColor(w, kColText)
                                    : static_cast<uint32_t>(p.colour) & 0x00FFFFFFu;
}

// Decimals of a label column: from the resolution's decade, none for a resolution <= 0.
int Decimals(double resolution) {
  // The exponent is capped at 0, so the result is zero or negative: the formatter receives a power
  // of ten, not a positive count of digits.
  return resolution > 0 ? std::min<int>(SwGetDecadeExponent(resolution), 0) : 0;
}

// Keeps the box's font and fore colour and puts them back.
struct KeepFont {
  // Restores in the destructor, so early returns are covered too. It holds a reference, so the box
  // must outlive it.
  explicit KeepFont(PictureBox& b)
      : box(b), name(b.FontName()), size(b.FontSize()), fore(b.ForeColor()) {}
  ~KeepFont() {
    box.SetFontName(name.trimmed());
    box.SetFontSize(size);
    box.SetForeColor(fore);
  }
  PictureBox& box;
  QString name;
  float size;
  platform::Color fore;
};

}  // namespace

// Each column has nine labels at the inner tenths of the graph height; the two ends get none. For
// limits 10 and -10 the labels run from 8 down to -8. Both columns share the decimals of the first
// trace's resolution.
void SwDrawChannelAnalysisYScales(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& p,
                                  double y1Min, double y1Max, double y2Min, double y2Max) {
  Swp& swp = d.swp;
  const Register* r = swp.reg(p.rgId);
  if (!r) return;
  const SwpSuChannelAnalysisTraceSettings& ca = r->RgChannelAnalysisTraceSettings;
  const SwpSwRect col = p.plotRect;
  const SwpSwRect graph = p.pixelRect;
  const double h = graph.bottom - graph.top;
  const int decimals = Decimals(r->SwRgTab.trace1ValueA);
  const auto column = [&](double top, double bottom, bool right) {
    for (int i = 1; i <= 9; ++i) {
      const double value = top - (top - bottom) / 10 * i;
      QString unit;
      const QString text = d.str.StrFormatValueExp(value, decimals, 0, QString(), unit);
      const double tw = box.TextWidth(text), th = box.TextHeight(text);
      // The left column is right-aligned against the graph, the right one starts at the frame's
      // edge.
      const int32_t x = right ? w.paneRectB.right : general::RoundToInt(col.right - tw);
      PbTextOut(box, x, general::RoundToInt(graph.top + i * h / 10 - th / 2), text);
    }
  };
  const platform::Color fore = box.ForeColor();
  PbSetFontRec(box, SwScaleFont(w));
  box.SetForeColor(LabelColourOf(swp, w, p));
  if (ca.trace1ModeNotThree != 0) {
    // Old labels are wiped before the new ones are drawn. This fill covers the amplitude column
    // only, not the one on the right.
    PbFillRect(box, col, SwWinColor(w, kColBg));
    column(y1Max, y1Min, false);
  }
  if (ca.trace2ModeNotThree != 0) column(y2Max, y2Min, true);
  // Only the fore colour is put back; the box keeps the scale font.
  box.SetForeColor(fore);
}

// Unlike the scales, both captions are drawn whatever the trace flags say.
void SwDrawChannelAnalysisUnits(PictureBox& box, SweepDraw& d, SwpSwWin& w, const SwpSwPlot& p) {
  Swp& swp = d.swp;
  if (!swp.reg(p.rgId)) return;
  PbSetFontRec(box, SwGraphFont(w));
  const platform::Color fore = box.ForeColor();
  box.SetForeColor(LabelColourOf(swp, w, p));
  const SwpSwRect col = p.plotRect;
  // Fills exactly the text's own box, centred on y, before writing, so that the caption stays
  // readable over what was there.
  const auto caption = [&](const QString& text, int32_t x, int32_t right, double y) {
    const double th = box.TextHeight(text);
    PbFillRect(box, {x, general::RoundToInt(y - th / 2), right, general::RoundToInt(y + th / 2)},
               SwWinColor(w, kColBg));
    PbTextOut(box, x, general::RoundToInt(y - th / 2), text);
  };
  const QString amplitude = SuUnitToString(d.lang, SwGetYUnit(swp, p.rgId, 0));
  // Measured from the amplitude text and used for both captions, which keeps them on one line two
  // text heights above the column.
  const double y = general::RoundHalfEven(col.top - 2 * box.TextHeight(amplitude));
  caption(amplitude, general::RoundToInt(col.right - box.TextWidth(amplitude)), col.right, y);
  const uint8_t unit2 = SwGetYUnit(swp, p.rgId, 1);
  // Only a unit of seconds gets the prefix string; other units are shown plain.
  const QString second = unit2 == unit::kSecond
                             ? d.lang.LangGetStr(kTextNano) + SuUnitToString(d.lang, unit::kSecond)
                             : SuUnitToString(d.lang, unit2);
  const int32_t left = w.paneRectB.right;
  caption(second, left, general::RoundToInt(left + box.TextWidth(second)), y);
  box.SetForeColor(fore);
}

// Labels stand at the four inner fifths of the delay range and the unit at the right end. In a
// graph 500 pixels wide c is 50, so the labels are centred 100, 200, 300 and 400 pixels from the
// left.
void SwDrawEchoPatternXScale(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  Swp& swp = d.swp;
  const int16_t active = w.activeSwId;
  const Register* r = active > 0 ? swp.regOfSweep(active) : nullptr;
  if (!r || !SwTraceShown(*r)) return;
  const SwpSwPlot& p = *swp.plot(active);
  const SwpSwRect graph = p.pixelRect;
  const double c = (graph.right - graph.left) / 10.0;
  const double xStart = p.xStart, xStop = p.xStop;
  const double step = (xStop - xStart) / 5;
  const double centre = r->RgDvbSettings.echoCentreSeconds;
  // One exponent serves all four labels, so they can be read against the single unit at the end.
  const int e = general::GnlGetExp3(std::max(step / 2, centre));
  QString unit;
  double th = 0;
  for (int i = 1; i <= 4; ++i) {
    const double value = general::GnlRoundToStep(xStart + step * i, 1e-10);
    // Set afresh for each label; the unit and text height left by the last pass are used for the
    // text after the loop.
    unit = SuUnitToString(d.lang, r->RgDvbSettings.echoSpanUnit);
    const QString text = d.str.StrFormatAxisValue(value, unit, e);
    th = box.TextHeight(text);
    PbTextOut(box, general::RoundToInt(graph.left + 2 * i * c - box.TextWidth(text) / 2),
              general::RoundToInt(graph.top + th), text);
  }
  PbTextOut(box, general::RoundToInt(graph.left + 10 * c - box.TextWidth(unit)),
            general::RoundToInt(graph.top + th), unit);
}

void SwDrawMerKXScale(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  Swp& swp = d.swp;
  const int16_t active = w.activeSwId;
  const Register* r = active > 0 ? swp.regOfSweep(active) : nullptr;
  if (!r) return;
  // Must come before the colour change, so that the return for a hidden trace also restores the
  // box.
  const KeepFont keep(box);
  box.SetForeColor(kMerKLabelColour);
  if (!SwTraceShown(*r)) return;
  const SwpSwRect graph = swp.plot(active)->pixelRect;
  const double c = (graph.right - graph.left) / 13.0;
  constexpr int m = 6;
  const uint8_t sideband = r->RgDvbDob.sidebandPosition;
  for (int i = 0; i < 13; ++i) {
    int label = 0;
    if (sideband == 0 || sideband == 1) {
      // Numbers the 13 segments outwards from the middle one, which is 0, odd on one side and even
      // on the other. Sideband 0 gives 11, 9, 7, 5, 3, 1, 0, 2, 4 up to 12 from left to right;
      // sideband 1 gives the mirror image, starting at 12. Any other value labels every segment 0.
      const int dd = sideband == 1 ? i - m : m - i;
      label = dd > 0 ? 2 * dd - 1 : -2 * dd;
    }
    const QString text = QString::number(label);
    const double th = box.TextHeight(text);
    // The half puts the label in the middle of its segment: at a graph width of 130 the first is
    // centred 5 pixels from the left.
    PbTextOut(box, general::RoundToInt(graph.left + c * (i + 0.5) - box.TextWidth(text) / 2),
              general::RoundToInt(graph.bottom + th), text);
  }
}

void SwDrawDvbXScale(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  Swp& swp = d.swp;
  if (w.activeSwId <= 0 || swp.chain(w).empty()) return;
  // The first sweep of the chain decides the kind of graph, while the standard is read from the
  // active sweep's register. The check for an empty chain must precede front().
  const int16_t first = swp.SwGetRgId(swp.chain(w).front());
  if (SwIsDvbEchoPatternGraph(swp, first)) {
    SwDrawEchoPatternXScale(box, d, w);
    return;
  }
  const Register* active = swp.regOfSweep(w.activeSwId);
  if (SwIsDvbMerK(swp, first) && active && active->RgDvbDob.standard == 1)
    SwDrawMerKXScale(box, d, w);
}

}  // namespace vdk
