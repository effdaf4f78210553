// The sweep presentation: everything drawn around the traces of a sweep window (the setup,
// results and marker panes, the header and footer, the markers) and the item lists behind the
// panes and the status texts. It answers the window's layout and drawing steps through the
// neighbours' hooks (Wire).
#pragma once

#include <platform/dc.h>

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <vector>

#include "modules/present/itemLists.h"
#include "modules/shell/inputKey.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/swpLines.h"

namespace vdk {

class Lang;
class PictureBox;
class Regional;
class Register;
class Swp;
struct InstrumentPort;
struct Neighbours;
struct SwPaneRun;
namespace strings {
class Strings;
}

// The frame of a text pane with its title centred on the top edge (the title row reaches half a
// line above the pane, so it is drawn under bounds of its own: the pane's and the picture's).
void SwDrawPaneFrame(PictureBox& box, SwpSwWin& w, const SwpSwRect& pane, platform::Color frame,
                     platform::Color title, const QString& text);
// Where a pane's entries may be drawn: the pane inside the picture (nothing before the window's
// first layout).
std::optional<SwpSwRect> SwPaneTextBounds(SwpSwWin& w, const SwpSwRect& pane);

// One cell of the header or footer grid.
struct GridCell {
  QString label;
  QString value;
  QString unit;
  bool mark = false;
  int16_t align = 0;         // 0 decimal-aligned value, 1 value right after ": "
  int16_t color = kTextCol;  // a window colour index, or the text colour
  static constexpr int16_t kTextCol = -1;
};

// A grid of cells (columns x lines) and its column positions after the layout.
struct GridColumn {
  int32_t labelWidth = 0, intWidth = 0, decWidth = 0, unitWidth = 0, total = 0;
  int32_t x = 0, labelX = 0, colonX = 0, numberX = 0, unitX = 0;
};
// Where a cell's value and unit are drawn, worked out with the columns.
struct GridPlace {
  int32_t valueX = 0, unitX = 0;
};
template <int Columns, int Lines>
struct Grid {
  std::array<std::array<GridCell, Lines>, Columns> cells{};
  std::array<GridColumn, Columns> columns{};
  std::array<std::array<GridPlace, Lines>, Columns> places{};
  // A cell (column, line from 1); null outside the grid.
  GridCell* at(int column, int line) {
    if (column < 1 || column > Columns || line < 1 || line > Lines) return nullptr;
    return &cells[static_cast<size_t>(column - 1)][static_cast<size_t>(line - 1)];
  }
  const GridCell* at(int column, int line) const {
    return const_cast<Grid*>(this)->at(column, line);
  }
};
using HeaderGrid = Grid<4, 4>;
using FooterGrid = Grid<3, 2>;

// What the presentation asks of the sweep drawing and dataset libraries.
class PresentLibrary : public MarkerSamples, public LinePixels {
 public:
  // The display-line level converted for the header's "Line" cell.
  virtual double ConvertYvalueToUnit(double value, int16_t fromUnit, int16_t referenceUnit,
                                     double reference, int16_t impedance, int16_t toUnit) = 0;
  virtual double ConvertDb(double dB, uint8_t toUnit) = 0;  // 26 VSWR, 35 rho, 36 mrho, 25 loss
  virtual double XvalueToYvalue(double x, int16_t series, const SwpSwRg& rg) = 0;
  virtual int16_t NofYseries(const SwpSwRg& rg) = 0;
  virtual double XsampleToYvalue(int32_t sample, int16_t series, const SwpSwRg& rg) = 0;
  // The Smith-chart pixel of a magnitude and phase; false when the library cannot answer.
  virtual bool SmithPixel(double magnitude, double phase, const SwpSwPlot& plot,
                          const SwpSuMeasurementSettings& settings, int32_t& x, int32_t& y) = 0;
  // The n-dB-down edges around a sample.
  virtual void NdbDown(const SwpSwRg& rg, int16_t sample, int16_t n, int16_t& left, bool& leftFound,
                       int16_t& right, bool& rightFound) = 0;
  virtual double NoiseMarker(int16_t sample, const SwpSwRg& rg, double bandwidth) = 0;
  virtual double AbsoluteFreqToMarkerType(int16_t type, double frequency, int16_t bins,
                                          int16_t points, int16_t direction, double span,
                                          double centre, double offset) = 0;
};

class Present {
 public:
  // `preview`: whether the dataset preview shows (it shows a dataset in its compact form).
  Present(Swp& swp, const InstrumentPort& preview, const Lang& lang, const strings::Strings& str,
          const Regional& regional, PresentLibrary& lib);
  Present(const Present&) = delete;
  Present& operator=(const Present&) = delete;

  // Answers the presentation hooks of the neighbours.
  void Wire(Neighbours& nb);

  // ---- item lists ------------------------------------------------------------------------
  // The screen lists of a sweep (the last built).
  const ItemList& SetupLines(int16_t swId) const;
  const ItemList& ResultLines(int16_t swId) const;
  // Rebuilds the screen lists of a sweep and fills their texts, then the header.
  void InitWindowTexts(int16_t fmId, int16_t rgId, int16_t swId);
  // InitWindowTexts for every sweep of a window that has a register.
  void InitDatasetWindowTexts(int16_t winId);
  // A sweep's lists for a destination into the caller's lists; the screen lists stay.
  void GetStatusItemLists(int16_t swId, int16_t target, std::vector<int32_t>* setup,
                          std::vector<int32_t>* results) const;
  // The texts of the screen lists from the items.
  void SwMeasSetupTxtInit(int16_t fmId, int16_t rgId, int16_t swId);
  void SwMeasResultsTxtInit(int16_t fmId, int16_t rgId, int16_t swId);

  // ---- panes ---------------------------------------------------------------------------
  bool SwIsSetupPaneOn(int16_t fmId) const;
  bool SwIsResultsPaneOn(int16_t fmId) const;
  bool SwIsMarkerPaneOn(int16_t fmId) const;
  void SwFitTextFont(PictureBox& box, int16_t fmId);
  void SwMeasSetupLayout(PictureBox& box, int16_t fmId, SwPaneRun& run);
  void SwMeasResultsLayout(PictureBox& box, int16_t fmId, SwPaneRun& run);
  void SwMeasSetupDraw(PictureBox& box, int16_t fmId);
  void SwMeasResultsDraw(PictureBox& box, int16_t fmId);
  // The colour of a result line by its verdict (pass and fail in the window's colours).
  int32_t SwGetResultLimitColor(int16_t fmId, int16_t rgId, int32_t itemId, const QString& value,
                                int32_t color) const;

  // ---- marker table ----------------------------------------------------------------------
  int16_t SwGetMarkerTableLines(int16_t fmId) const;
  void SwMarkerTableLayout(PictureBox& box, int16_t fmId, SwPaneRun& run);
  void SwMarkerTableDraw(PictureBox& box, int16_t fmId);

  // ---- header and footer -----------------------------------------------------------------
  const HeaderGrid& Header(int16_t fmId) const;
  const FooterGrid& Footer(int16_t fmId) const;
  void SwHdTxtInit(int16_t fmId, int16_t rgId, int16_t swId);
  void SwFtTxtInit(int16_t fmId, int16_t rgId);
  bool SwIsItemFlagged(int16_t rgId, int32_t itemId) const;
  int16_t SwHdColumns(PictureBox& box, int16_t fmId);
  int16_t SwFtColumns(PictureBox& box, int16_t fmId);
  void SwHdDraw(PictureBox& box, int16_t fmId);
  void SwFtDraw(PictureBox& box, int16_t fmId);

  // ---- markers ---------------------------------------------------------------------------
  void SwDrawMarkers(PictureBox& box, int16_t fmId);
  void SwDrawMarker(PictureBox& box, int16_t fmId, int16_t marker);
  // The readout of a marker for one shown sweep (line 1 for the first shown sweep).
  void SwDrawMarkerLine(PictureBox& box, int16_t fmId, int16_t marker, int16_t swId, int16_t line);
  // The value column's template and unit of a register's readouts.
  void SwGetMarkerValueTemplate(int16_t fmId, int16_t rgId, QString& text, QString& unit) const;
  // The y of a marker's row in the marker pane, from the pane's top.
  int32_t SwGetMarkerLineY(PictureBox& box, int16_t fmId, int16_t marker, bool lower) const;

 private:
  struct SweepTexts {
    ItemList setup;
    ItemList results;
  };
  // The pane columns of a sweep (relative to the pane's left edge) and its widths.
  struct Columns {
    int32_t labelX = 0, textX = 0, numberX = 0, unitX = 0, textWidth = 0, unitWidth = 0;
    int32_t end = 0;  // where the group ends (the next one's separator line)
  };
  enum class Pane { Setup, Results, Markers };
  // What a column group needs: label, integer part, decimal part, unit and text widths.
  struct Need {
    int32_t label = 0, intPart = 0, decPart = 0, unit = 0, text = 0;
    void widen(const Need& o);
  };
  using Needs = std::array<Need, 4>;
  // What a measure depends on besides the texts: the kind of surface and its font, and the
  // regional separators that split numbers.
  struct MeasureKey {
    const std::type_info* surface = nullptr;
    platform::Font font;
    QString decimalSep, timeSep;
    bool same(const MeasureKey& o) const;
  };
  MeasureKey measureKey(PictureBox& box) const;
  // A column group's widths kept with the lines and the key they were measured from.
  struct MeasuredGroup {
    MeasureKey key;
    bool withLabel = false;
    ItemList lines;
    Need need;
  };
  using MeasuredPane = std::array<MeasuredGroup, 4>;

  void fillTexts(ItemList& list, int16_t fmId, int16_t rgId, int16_t swId, bool setup);
  // Item texts kept between redraws per register with the inputs they were formed from: the
  // items' own key of the register (records, window, extras, verdicts, separators, libraries)
  // and a sample of the language's texts. None: nothing is kept (the inputs cannot be told);
  // Fresh: the inputs changed, texts formed now are kept; Valid: kept texts may be used.
  enum class Kept { None, Fresh, Valid };
  struct KeptItem {
    QString label, value, unit;
  };
  struct KeptItems {
    InputKey key;
    QHash<int32_t, KeptItem> items;
  };
  Kept keptItems(int16_t rgId);
  void itemText(int16_t rgId, int32_t itemId, Kept kept, QString& label, QString& value,
                QString& unit);
  // Whether the panes align a value at its decimal separator, kept per value for the separator.
  bool isNumber(const QString& value, const QString& decimalSep) const;
  Needs listNeeds(PictureBox& box, int16_t fmId, bool setup);
  Needs markerNeeds(PictureBox& box, int16_t fmId);
  // A label column is never cut below `labelFloor` (the marker table's x positions).
  int32_t placeColumns(PictureBox& box, int16_t fmId, const Needs& needs, bool sideBySide,
                       int32_t labelFloor = 0);
  int32_t placeColumnsOnce(int16_t fmId, const Needs& needs, bool sideBySide,
                           const std::vector<int16_t>& sweeps, int32_t gap, int32_t colon);
  void paneLayout(PictureBox& box, int16_t fmId, SwPaneRun& run, Pane pane);
  void paneDraw(PictureBox& box, int16_t fmId, Pane pane);
  void drawFrame(PictureBox& box, int16_t fmId, const SwpSwRect& rect, const QString& title);
  std::vector<int16_t> shownSweeps(int16_t fmId) const;
  // A grid's columns and places kept with the cells, key, colon and graph edges they came from.
  template <class G>
  struct GridMemo {
    MeasureKey key;
    QString colon;
    int32_t left = 0, right = 0;
    G grid;
    int16_t need = 0;
  };
  template <class G>
  int16_t gridColumns(PictureBox& box, int16_t fmId, G& grid, bool header, GridMemo<G>& memo);
  template <class G>
  void gridDraw(PictureBox& box, int16_t fmId, const G& grid, int32_t top);
  void gridItem(GridCell* cell, int16_t rgId, int16_t swId, int32_t itemId, int32_t labelId,
                int16_t color, bool header, Kept kept);
  QString lineItem(int16_t swId) const;
  void drawMarkerText(PictureBox& box, int16_t fmId, const QString& text, const QString& unit,
                      int16_t marker, bool xColumn, int16_t swId, int16_t line, bool lower);
  QString formatValue(double value, uint8_t unit, QString& unitText) const;
  // The x text of a MER(k) marker by its marker mode: "Carrier" and the number (no unit), or a
  // frequency; empty for an unknown mode or a failed conversion.
  QString merKXText(int16_t winId, int16_t marker, double x, QString& unit) const;
  double readValue(const Register& r, int16_t rgId, double x, bool noise, uint8_t& unit,
                   int16_t marker, const Register& first);

  Swp& swp_;
  const InstrumentPort& preview_;
  const Lang& lang_;
  const strings::Strings& str_;
  const Regional& regional_;
  PresentLibrary& lib_;
  std::vector<SweepTexts> texts_;
  std::vector<Columns> columns_;
  // What the column groups of each window's setup and results panes need, for the panes laid
  // out after them.
  std::vector<Needs> setupNeeds_;
  std::vector<Needs> resultNeeds_;
  // The last measures of each window's setup and results column groups.
  std::vector<MeasuredPane> setupMeasured_;
  std::vector<MeasuredPane> resultMeasured_;
  std::vector<HeaderGrid> headers_;
  std::vector<FooterGrid> footers_;
  std::vector<GridMemo<HeaderGrid>> headerMemos_;
  std::vector<GridMemo<FooterGrid>> footerMemos_;
  // The marker table's x column of each window: the first label x, the label template's width,
  // that width with ": ", the x unit's width.
  struct MarkerColumn {
    int32_t labelX = 0, templateWidth = 0, templateColon = 0, unitWidth = 0;
  };
  std::vector<MarkerColumn> markerColumns_;
  std::vector<KeptItems> keptItems_;
  // The registers whose texts are kept, the one used last at the end (a few windows' worth).
  std::vector<int16_t> keptOrder_;
  mutable QString numbersSep_;
  mutable QHash<QString, bool> numbers_;
};

}  // namespace vdk
