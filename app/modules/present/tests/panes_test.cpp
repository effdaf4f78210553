// The setup and results panes, the header and footer grids and the markers, drawn on a
// recording surface (fixed-pitch metrics: a character is half the text height wide).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "modules/codes/translate.h"
#include "modules/present/present.h"
#include "modules/present/readouts.h"
#include "modules/present/tests/present_fakes.h"
#include "modules/shell/services.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace panes_test {

// A text drawn on the surface with the pen colour it was drawn in.
struct Drawn {
  int x, y;
  std::string text;
  unsigned colour;
  bool underline = false;
};

struct Panes : test::PresentWindow {
  explicit Panes(int sweeps = 1) : PresentWindow(sweeps) {
    PbGetFontRec(*box, SwPaneFont(W()));
    m.nb.SuUnitToString = [this](int16_t u) {
      return SuUnitToString(lang, static_cast<uint8_t>(u));
    };
    m.nb.vlGetItem = [this](int16_t rgId, int32_t id, QString&, QString& value, QString& unit, bool,
                            uint8_t) {
      const auto it = items.find(id);
      if (it != items.end()) {
        value = it->second.first;
        unit = it->second.second;
      } else if (id == 11002) {
        value = QStringLiteral("Trace%1").arg(rgId + 1);
      } else {
        value = QStringLiteral("V%1").arg(rgId);
      }
    };
    int i = 0;
    for (int16_t s : Sweeps()) Plot(s).colour = 0x0000AA + 0x100 * i++;
  }
  void Wire() { p.Wire(m.nb); }
  void Layout() {
    SwPaneRun run;
    W().layoutJ = 0;
    p.InitDatasetWindowTexts(winId);
    p.SwMeasSetupLayout(*box, fmId, run);
    p.SwMeasResultsLayout(*box, fmId, run);
    p.SwMarkerTableLayout(*box, fmId, run);
  }
  std::vector<Drawn> Texts() {
    std::vector<Drawn> out;
    unsigned colour = 0;
    bool underline = false;
    for (const std::string& c : Dc().calls()) {
      unsigned pen = 0;
      int style = 0, width = 0;
      if (std::sscanf(c.c_str(), "state pen=%d/%d/%x", &style, &width, &pen) == 3) {
        colour = pen;
        underline = c.ends_with(" underline");
      }
      int x = 0, y = 0, n = 0;
      if (std::sscanf(c.c_str(), "text %d,%d %n", &x, &y, &n) == 2)
        out.push_back({x, y, c.substr(static_cast<size_t>(n)), colour, underline});
    }
    return out;
  }
  std::vector<Drawn> Find(const std::string& text) {
    std::vector<Drawn> out;
    for (const Drawn& d : Texts())
      if (d.text == text) out.push_back(d);
    return out;
  }
  int H() { return static_cast<int>(box->TextHeight({})); }
  SwpWin& Rec() { return *m.swp.win(winId); }
  std::map<int32_t, std::pair<QString, QString>> items;
};

TEST(Panes, OneSweepSetupPane) {
  Panes t;
  t.Rec().showStatusPane = 1;
  t.items[10735] = {"-10.5", "dBm"};
  t.items[10981] = {"On", ""};
  t.Layout();
  const SwpSwRect& r = t.W().paneRectC;
  const auto lines = static_cast<int16_t>(t.p.SetupLines(t.Sweeps()[0]).size());
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, SwDrawTextLineY(*t.box, t.m.swp, t.fmId, lines));
  EXPECT_GT(t.W().layoutJ, 0);
  t.p.SwMeasSetupDraw(*t.box, t.fmId);
  // The name line: ": " and the name, both in the text colour (one sweep: not its colour).
  const std::vector<Drawn> colon = t.Find(": "), name = t.Find("Trace1");
  ASSERT_EQ(name.size(), 1u);
  ASSERT_FALSE(colon.empty());
  EXPECT_EQ(name[0].x, colon[0].x + 2 * (t.H() / 2));
  EXPECT_EQ(name[0].colour, 0u);
  EXPECT_FALSE(name[0].underline);
  // "On" stays in the text column; the number lines up on its separator.
  const std::vector<Drawn> on = t.Find(": On"), number = t.Find("-10.5");
  ASSERT_EQ(on.size(), 1u);
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(on[0].x, colon[0].x);
  const int numberX = number[0].x + 3 * (t.H() / 2);  // the end of "-10"
  EXPECT_GT(numberX, on[0].x + 2 * (t.H() / 2));
}

TEST(Panes, FourSweepsStackInTwoRowsOrSideBySide) {
  Panes t(4);
  t.Rec().showStatusPane = 1;
  t.W().activeSwId = t.Sweeps()[2];
  t.Layout();
  const int16_t n = static_cast<int16_t>(t.p.SetupLines(t.Sweeps()[0]).size());
  const int32_t one = SwDrawTextLineY(*t.box, t.m.swp, t.fmId, n);
  EXPECT_EQ(t.W().paneRectC.bottom - t.W().paneRectC.top, 2 * one - SwScaleX(t.m.swp, t.fmId, 2));
  t.p.SwMeasSetupDraw(*t.box, t.fmId);
  // A rule between the rows.
  EXPECT_FALSE(t.Calls("line").empty());
  // Several sweeps: the first line is in each sweep's colour.
  EXPECT_EQ(t.Find("Trace2").at(0).colour, 0x0001AAu);
  EXPECT_EQ(t.Find("Trace4").at(0).colour, 0x0003AAu);
  // Only the active sweep's name is underlined; its ": " and the other lines are not.
  for (const Drawn& d : t.Texts())
    EXPECT_EQ(d.underline, d.text == "Trace3") << d.text << " at " << d.x << "," << d.y;

  // With the results pane too: side by side, the same x in both panes.
  t.Rec().showResultsPane = 1;
  t.items[11023] = {"PASS", ""};
  t.Dc().clearCalls();
  t.Layout();
  EXPECT_EQ(t.W().paneRectC.bottom - t.W().paneRectC.top, one);
  t.p.SwMeasSetupDraw(*t.box, t.fmId);
  t.p.SwMeasResultsDraw(*t.box, t.fmId);
  const std::vector<Drawn> setupName = t.Find("Trace3");
  std::vector<Drawn> passes = t.Find("PASS");
  ASSERT_EQ(setupName.size(), 1u);
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_EQ(passes[2].x, setupName[0].x);
  EXPECT_GT(passes[2].y, setupName[0].y);
}

TEST(Panes, ResultColours) {
  Panes t;
  const int32_t pass = SwColorSlot(t.W(), 10), fail = SwColorSlot(t.W(), 11), text = 0;
  Register& r = t.Reg(t.Sweeps()[0]);
  struct Case {
    int32_t id;
    QString value;
    int32_t expected;
  };
  for (const Case& c :
       {Case{11023, "PASS", pass}, Case{11024, "FAIL", fail}, Case{11967, "- - -", text},
        Case{11248, "Unlocked", fail}, Case{11248, "Locked", text}}) {
    EXPECT_EQ(t.p.SwGetResultLimitColor(t.fmId, r.SwRgTab.rgId, c.id, c.value, text), c.expected)
        << c.id;
  }
  r.RgDvbDob.levelLimit = 3;
  EXPECT_EQ(t.p.SwGetResultLimitColor(t.fmId, r.SwRgTab.rgId, 11356, "-40", text), fail);
  r.RgDvbDob.levelLimit = 2;
  EXPECT_EQ(t.p.SwGetResultLimitColor(t.fmId, r.SwRgTab.rgId, 11356, "-40", text), text);

  // Drawn: a passed limit line in the pass colour, ": " in the text colour.
  t.Rec().showResultsPane = 1;
  t.items[11023] = {"PASS", ""};
  t.Layout();
  t.p.SwMeasResultsDraw(*t.box, t.fmId);
  ASSERT_EQ(t.Find("PASS").size(), 1u);
  EXPECT_EQ(t.Find("PASS")[0].colour, static_cast<unsigned>(pass));
}

TEST(Panes, TheFontShrinksUntilTheStackFits) {
  Panes t;
  t.Wire();
  t.Rec().showStatusPane = 1;
  t.Rec().showResultsPane = 1;
  SwPictureRect(t.W()) = {0, 0, 639, 200};
  const float before = t.box->FontSize();
  t.p.InitDatasetWindowTexts(t.winId);
  SwLayoutPanes(*t.box, t.m.swp, t.fmId);
  EXPECT_LT(SwPaneFont(t.W()).fontSize, before);
}

TEST(HeaderFooter, ChannelPower) {
  Panes t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgMeasurementSettings.measMode = 1;
  t.items[10874] = {"Channel Power", ""};
  t.items[10898] = {"W-CDMA", ""};
  t.items[11020] = {"3.84", "MHz"};
  t.Wire();
  t.m.nb.SwHdInit(*t.box, t.fmId);
  t.m.nb.SwFtInit(*t.box, t.fmId);
  const HeaderGrid& h = t.p.Header(t.fmId);
  EXPECT_EQ(h.at(1, 1)->label, "Channel Power");
  EXPECT_EQ(h.at(2, 1)->label, "W-CDMA");
  EXPECT_TRUE(h.at(1, 1)->value.isEmpty());
  EXPECT_EQ(h.at(3, 2)->align, 1);
  const FooterGrid& f = t.p.Footer(t.fmId);
  EXPECT_EQ(f.at(3, 1)->label, "Channel BW");
  EXPECT_EQ(f.at(3, 2)->label, "Span");
  EXPECT_EQ(f.at(2, 2)->label, "Center Frequency");
  EXPECT_EQ(f.at(1, 2)->label, "Operator");
  EXPECT_TRUE(f.at(2, 1)->label.isEmpty());
  // A channel entry: "Channel" in the middle.
  r.RgFrequencySettings.freqInputMode = 1;
  t.m.nb.SwFtInit(*t.box, t.fmId);
  EXPECT_EQ(t.p.Footer(t.fmId).at(2, 2)->label, "Channel");
  EXPECT_EQ(t.p.Footer(t.fmId).at(2, 2)->align, 1);
}

TEST(HeaderFooter, DisplayLineCellAndColumnWidths) {
  Panes t(2);
  const std::vector<int16_t> s = t.Sweeps();
  t.Reg(s[1]).RgLineSettings.displayLine.on = 1;
  t.Reg(s[1]).RgLineSettings.displayLine.level = -20;
  t.Wire();
  // The active sweep's own line is off: "--.-" while the other one is on.
  t.m.nb.SwHdInit(*t.box, t.fmId);
  EXPECT_EQ(t.p.Header(t.fmId).at(1, 4)->label, "Line");
  EXPECT_EQ(t.p.Header(t.fmId).at(1, 4)->value, "--.-");
  // A column whose cells have no values is as wide as its widest label, plus 12.
  t.W().activeSwId = s[0];
  t.m.nb.vlGetItem = [](int16_t, int32_t, QString&, QString&, QString&, bool, uint8_t) {};
  t.m.nb.SwHdInit(*t.box, t.fmId);
  t.p.SwHdColumns(*t.box, t.fmId);
  const HeaderGrid& h = t.p.Header(t.fmId);
  int32_t widest = 0;
  for (int l = 1; l <= 4; ++l)
    widest = std::max(widest, static_cast<int32_t>(t.box->TextWidth(h.at(4, l)->label)));
  EXPECT_EQ(h.columns[3].total, widest + 12);
}

// ---- measures kept between redraws ----------------------------------------------------------

// What a presentation draws, with the pane width its layout took.
template <class F>
std::vector<std::string> Drawing(Panes& t, F&& draw) {
  t.Dc().clearCalls();
  draw();
  std::vector<std::string> out{std::to_string(t.W().layoutJ)};
  for (const Drawn& d : t.Texts())
    out.push_back(std::to_string(d.x) + "," + std::to_string(d.y) + " " + d.text);
  return out;
}

// One input changed at a time: a presentation that drew before draws what one that never drew
// draws, and something else than before; undoing the change gives the first drawing back.
struct InputCase {
  const char* what;
  std::function<void()> change, undo;
};
void ExpectDrawingFollows(Panes& t, const std::function<std::vector<std::string>(Present&)>& drawn,
                          std::initializer_list<InputCase> cases) {
  const std::vector<std::string> first = drawn(t.p);
  EXPECT_EQ(drawn(t.p), first);
  for (const InputCase& c : cases) {
    c.change();
    Present fresh{t.m.swp, t.m.nb, t.lang, t.str, t.regional, t.plib};
    const std::vector<std::string> changed = drawn(t.p);
    EXPECT_NE(changed, first) << c.what;
    EXPECT_EQ(changed, drawn(fresh)) << c.what;
    c.undo();
    EXPECT_EQ(drawn(t.p), first) << c.what;
  }
}

// A pane's kept measures follow its values, the font and the decimal separator.
TEST(Panes, KeptMeasuresFollowValuesFontAndSeparator) {
  Panes t;
  t.Rec().showStatusPane = 1;
  t.items[10735] = {"-10.5", "dBm"};
  t.items[10782] = {"3.25", "dB"};
  t.items[10742] = {"3,5", "MHz"};  // a number only with a decimal comma
  const auto drawn = [&t](Present& p) {
    return Drawing(t, [&] {
      PbSetFontRec(*t.box, SwPaneFont(t.W()));
      SwPaneRun run;
      t.W().layoutJ = 0;
      p.InitDatasetWindowTexts(t.winId);
      p.SwMeasSetupLayout(*t.box, t.fmId, run);
      p.SwMeasSetupDraw(*t.box, t.fmId);
    });
  };
  const float size = SwPaneFont(t.W()).fontSize;
  ExpectDrawingFollows(t, drawn,
                       {
                           InputCase{"longer number",
                                     [&] {
                                       t.items[10735] = {"-10000.5", "dBm"};
                                     },
                                     [&] {
                                       t.items[10735] = {"-10.5", "dBm"};
                                     }},
                           InputCase{"longer unit",
                                     [&] {
                                       t.items[10782] = {"3.25", "dB/Hz/km"};
                                     },
                                     [&] {
                                       t.items[10782] = {"3.25", "dB"};
                                     }},
                           InputCase{"larger font", [&] { SwPaneFont(t.W()).fontSize = size * 2; },
                                     [&] { SwPaneFont(t.W()).fontSize = size; }},
                           InputCase{"decimal comma", [&] { t.regional.decimal = ","; },
                                     [&] { t.regional.decimal = "."; }},
                       });
}

// The header's columns and the places of its values follow the cells, the ": " text, the graph's
// edges and the font.
TEST(HeaderFooter, KeptColumnsFollowCellsColonGraphAndFont) {
  Panes t;
  t.items[10743] = {"100", "ms"};  // right after ": "
  t.items[10741] = {"3", "MHz"};   // decimal-aligned
  const auto drawn = [&t](Present& p) {
    return Drawing(t, [&] {
      PbSetFontRec(*t.box, SwGraphFont(t.W()));
      const int16_t active = t.W().activeSwId;
      p.SwHdTxtInit(t.fmId, t.m.swp.SwGetRgId(active), active);
      p.SwHdColumns(*t.box, t.fmId);  // as the layout measures it
      p.SwHdDraw(*t.box, t.fmId);
    });
  };
  const float size = SwGraphFont(t.W()).fontSize;
  ExpectDrawingFollows(t, drawn,
                       {
                           InputCase{"longer value",
                                     [&] {
                                       t.items[10743] = {"1000", "ms"};
                                     },
                                     [&] {
                                       t.items[10743] = {"100", "ms"};
                                     }},
                           InputCase{"wider number",
                                     [&] {
                                       t.items[10741] = {"300", "MHz"};
                                     },
                                     [&] {
                                       t.items[10741] = {"3", "MHz"};
                                     }},
                           InputCase{"other colon text", [&] { t.table.texts[11001] = " :  "; },
                                     [&] { t.table.texts[11001] = ": "; }},
                           InputCase{"graph moved", [&] { SwGraphRect(t.W()).left += 20; },
                                     [&] { SwGraphRect(t.W()).left -= 20; }},
                           InputCase{"larger font", [&] { SwGraphFont(t.W()).fontSize = size * 2; },
                                     [&] { SwGraphFont(t.W()).fontSize = size; }},
                       });
}

// ---- markers -------------------------------------------------------------------------------

// A marker that is on, of a type, at a frequency; the rest of it zero.
SwpSuMarker ShownMarker(uint8_t type, double frequency) {
  SwpSuMarker m{};
  m.on = 1;
  m.type = type;
  m.frequencyPosition = frequency;
  return m;
}

struct MarkerWindow : Panes {
  explicit MarkerWindow(int sweeps = 1) : Panes(sweeps) {
    Rec().showMarkers = 2;
    for (int16_t s : Sweeps()) {
      Reg(s).SwRgTab.trace1.xUnit = 10;
      Reg(s).SwRgTab.trace1.pointCount = 1001;
    }
    W().paneRectH = SwGraphRect(W());
  }
  SwpSuMarkerSettings& M() { return Reg(Sweeps()[0]).RgMarkerSettings; }
  void Draw() {
    Layout();
    Dc().clearCalls();
    p.SwMarkerTableDraw(*box, fmId);
    p.SwDrawMarkers(*box, fmId);
  }
  // The vertical marker lines through the plot (50 .. 450) with their pen style.
  std::vector<std::pair<int, int>> MarkerLines() {
    std::vector<std::pair<int, int>> out;
    int style = 0;
    for (const std::string& c : Dc().calls()) {
      int st = 0, w = 0;
      unsigned pen = 0;
      if (std::sscanf(c.c_str(), "state pen=%d/%d/%x", &st, &w, &pen) == 3) style = st;
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(c.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 && x1 == x2 &&
          y1 == 52 && y2 == 450)
        out.push_back({x1, style});
    }
    return out;
  }
  int Lines(int y) {
    int n = 0;
    for (const std::string& c : Dc().calls()) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(c.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 && y1 == y &&
          y2 == y && x1 != x2)
        ++n;
    }
    return n;
  }
};

TEST(MarkerDrawing, NormalMarkersFirstDeltaDotted) {
  MarkerWindow t;
  t.M().marker2 = ShownMarker(kMarkerDelta, 300);
  t.M().marker1 = ShownMarker(kMarkerNormal, 500);
  t.Draw();
  // M1 (x 500 -> pixel 300) solid, then D2 (300 -> 220) dotted.
  const std::vector<std::pair<int, int>> lines = t.MarkerLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::make_pair(300, static_cast<int>(platform::PenStyle::Solid)));
  EXPECT_EQ(lines[1], std::make_pair(220, static_cast<int>(platform::PenStyle::Dot)));
  // The tick where the trace (-50 -> y 250) crosses each marker; one per marker even for a band.
  EXPECT_EQ(t.Lines(250), 2);
  t.plib.series = 2;
  t.Draw();
  EXPECT_EQ(t.Lines(250), 2);
  // Hidden markers draw nothing.
  t.Rec().showMarkers = 0;
  t.Draw();
  EXPECT_TRUE(t.MarkerLines().empty());
}

TEST(MarkerDrawing, SmithPairDrawsOneCrossAtItsMagnitudeAndPhase) {
  MarkerWindow t(2);
  for (int16_t s : t.Sweeps()) {
    Register& r = t.Reg(s);
    const uint8_t format = s == t.Sweeps()[0] ? 5 : 1;  // Smith magnitude, then its phase
    r.RgAdminSettings.instrumentMode = 2;
    r.RgMeasurementSettings.measMode = 1;
    r.RgMeasurementSettings.measFormat = format;
    r.SwRgTab.trace1.format = format;
    r.SwRgTab.trace1.application = 2;
    r.SwRgTab.trace1.measurementKind = 1;  // the measurement mode, as the register fill sets it
  }
  t.M().marker1 = ShownMarker(kMarkerNormal, 500);
  t.plib.magnitude = -6;
  t.plib.phase = 45;
  t.Draw();
  // One cross from the magnitude and the phase at the marker; the phase half draws none, and
  // there is no vertical marker line.
  ASSERT_EQ(t.plib.smithCalls.size(), 1u);
  EXPECT_EQ(t.plib.smithCalls[0], std::make_pair(-6.0, 45.0));
  EXPECT_TRUE(t.MarkerLines().empty());
}

TEST(MarkerDrawing, NdbDownEdges) {
  MarkerWindow t;
  t.M().marker1 = ShownMarker(kMarkerNormal, 500);
  t.M().marker1.nDbDownOn = 1;
  t.M().marker1.nDbDown = 3;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgFrequencySettings.startFreq = 0;
  r.RgFrequencySettings.stopFreq = 1000;
  t.plib.edges[0] = 400;
  t.plib.edges[1] = 600;
  t.Draw();
  EXPECT_DOUBLE_EQ(t.M().marker1.value48, 200);
  EXPECT_EQ(t.MarkerLines().size(), 1u);
  // The label line of the pane shows the n.
  EXPECT_EQ(t.Find("3 dB - BandWidth").size(), 1u);
  // An edge missing: no edge lines, bandwidth 0.
  t.plib.edges[1] = -1;
  t.Draw();
  EXPECT_DOUBLE_EQ(t.M().marker1.value48, 0);
  // Other instrument modes draw and store nothing.
  t.plib.edges[1] = 600;
  r.RgAdminSettings.instrumentMode = 4;
  t.Draw();
  EXPECT_DOUBLE_EQ(t.M().marker1.value48, 0);
}

TEST(MarkerReadouts, DeltaNoiseAndCounter) {
  MarkerWindow t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.SwRgTab.trace1.displayUnit = 22;
  t.M().marker1 = ShownMarker(kMarkerNormal, 500);
  t.M().marker2 = ShownMarker(kMarkerDelta, 500);
  t.Draw();
  // A delta marker on M1 reads 0 in x and in level (dB).
  EXPECT_FALSE(t.Find("0").empty());
  EXPECT_FALSE(t.Find("dB").empty());

  // Noise on M1 with M2 off: a density; with M2 an on delta, M2 reads the relative density.
  t.M().marker1.noiseOn = 1;
  t.M().marker2.on = 0;
  t.Draw();
  EXPECT_EQ(t.Find("dBm/Hz").size(), 1u);
  t.M().marker2 = ShownMarker(kMarkerDelta, 520);
  t.M().marker2.noiseOn = 1;
  t.Draw();
  EXPECT_EQ(t.Find("dBc/Hz").size(), 1u);
  EXPECT_TRUE(t.Find("dBm/Hz").empty());
  // A voltage density draws the root from "v" and "/".
  r.SwRgTab.trace1.displayUnit = 1;
  t.M().marker2.on = 0;
  t.Draw();
  EXPECT_EQ(t.Find("V/").size(), 1u);
  ASSERT_EQ(t.Find("v").size(), 1u);
  const Drawn v = t.Find("v")[0];
  EXPECT_EQ(t.Find("/").at(0).x, v.x + 2);
  const std::vector<Drawn> hz = t.Find("Hz");
  EXPECT_TRUE(
      std::any_of(hz.begin(), hz.end(), [&](const Drawn& d) { return d.y == v.y && d.x > v.x; }));

  // Counter mode: "C" above M1; "- - -" for a sweep whose counter is off.
  t.M().marker1.noiseOn = 0;
  t.M().marker1.countOn = 1;
  t.Draw();
  EXPECT_EQ(t.Find("C").size(), 1u);
  EXPECT_LT(t.Find("C")[0].y, t.Find("M1").at(0).y);
}

TEST(MarkerReadouts, MerKAndEchoPatternMarkers) {
  MarkerWindow t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 5;
  r.RgDvbDob.merKSamples = 1704.4;
  r.SwRgTab.trace1.displayUnit = 25;
  t.W().activeSwId = t.Sweeps()[0];
  t.M().marker1 = ShownMarker(kMarkerNormal, 500);
  t.plib.merKAnswer = 123;
  const auto anyHz = [&t] {
    for (const Drawn& d : t.Texts())
      if (d.text.find("Hz") != std::string::npos) return true;
    return false;
  };
  // Carrier mode: "Carrier" and the number, no x unit; the frequency modes: a frequency with its
  // unit; an unknown mode: no x text, the level still read out.
  struct Case {
    uint8_t mode;
    std::string xText;
    bool hz;
  };
  for (const Case& c : {Case{0, "Carrier 123", false}, Case{1, "123", true}, Case{7, "", false}}) {
    t.M().marker1.index = c.mode;
    t.plib.merKCalls.clear();
    t.Draw();
    ASSERT_FALSE(t.plib.merKCalls.empty());
    EXPECT_EQ(t.plib.merKCalls[0].type, c.mode);
    EXPECT_EQ(t.plib.merKCalls[0].bins, 1704);
    EXPECT_EQ(t.plib.merKCalls[0].points, 631);
    if (!c.xText.empty()) {
      EXPECT_EQ(t.Find(c.xText).size(), 1u) << int{c.mode};
    }
    EXPECT_EQ(t.Find("Carrier 123").size(), c.mode == 0 ? 1u : 0u);
    EXPECT_EQ(anyHz(), c.hz) << int{c.mode};
    EXPECT_EQ(t.Find("-50.00").size(), 1u) << int{c.mode};
  }

  // Echo pattern, absolute mode: the level plus the TV level minus the reference level, in the
  // TV settings' level unit; relative mode: the trace value.
  r.RgDvbSettings.tvMeasKind = 4;
  r.RgDvbSettings.amplitudeUnit = 22;
  r.RgDvbDob.level = 40.5;
  r.RgDvbEchoPattern.setupValueA = 2.8;
  t.plib.yValue = -20;
  for (auto [mode, value] : {std::pair<uint8_t, std::string>{1, "17.70"}, {0, "-20.00"}}) {
    t.M().marker1.index = mode;
    t.Draw();
    EXPECT_EQ(t.Find(value).size(), 1u) << int{mode};
    EXPECT_EQ(t.Find("dBm").size(), mode == 1 ? 1u : 0u) << int{mode};
  }
}

TEST(MarkerReadouts, ComplexNetworkAnalyzerValues) {
  test::PresentWindow w;
  const double half = 20 * std::log10(0.5);
  struct Case {
    double phase;
    int mode;
    bool phaseTrace;
    QString value, unit;
  };
  for (const Case& c : {Case{0, 4, false, "150 ", "Ohm"}, Case{0, 4, true, "- j0.00", "Ohm"},
                        Case{0, 5, false, "6.67 ", "mS"}, Case{0, 5, true, "- j0.00", "mS"},
                        Case{0, 6, false, "3.00 ", " "}, Case{90, 4, false, "30.0 ", "Ohm"},
                        Case{90, 4, true, "+ j40.0", "Ohm"}, Case{90, 5, false, "12.0 ", "mS"},
                        Case{90, 5, true, "- j16.0", "mS"},  // Y = 1 / (30 + j40)
                        Case{0, 9, false, "--.-", " "}}) {
    const SmithValues v = SwCalcSmithMarkerValues(half, c.phase, 50, c.mode);
    const ValueText t = SwComplexReadout(w.str, w.lang, v, c.mode, false, c.phaseTrace);
    EXPECT_EQ(t.value, c.value) << c.mode << " " << c.phase;
    EXPECT_EQ(t.unit, c.unit) << c.mode << " " << c.phase;
  }
  const ComplexText milli = SwFormatMarkerComplex(w.str, w.lang, 0.5, 0.2, ComplexKind::Impedance);
  EXPECT_EQ(milli.real, "500 ");
  EXPECT_EQ(milli.imag, "+ j200");
  EXPECT_EQ(milli.unit, "mOhm");
  const ComplexText inf = SwFormatMarkerComplex(w.str, w.lang, 1000, 5, ComplexKind::Impedance);
  EXPECT_EQ(inf.real, "inf");
  EXPECT_EQ(inf.unit, "Ohm");
  // A magnitude of exactly 1e33 is a short: mag 0.
  EXPECT_DOUBLE_EQ(SwCalcSmithMarkerValues(1e33, 45, 50, 4).r, 50);
}

}  // namespace panes_test
}  // namespace vdk
