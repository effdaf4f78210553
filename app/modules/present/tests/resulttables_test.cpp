// Result tables and the choice of a window's results, on a recording surface (a character is
// half the text height wide); items answer with their label texts and fixed values.
#include "modules/present/resultTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "modules/codes/translate.h"
#include "modules/present/tests/present_fakes.h"
#include "modules/shell/services.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/swpDraw.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace resulttables_test {

// The tests here draw a window's result lists through SwDrawResultLists on a recording device and
// compare the texts and their x positions. A test builds a Results fixture, sets fields in the
// active sweep's register, calls Draw, and reads back through Texts, Strings or Has. Register
// contents and fixture answers persist between draws, so later steps of a test build on earlier
// ones. The recorded calls do not persist: reads after a Draw see that drawing alone.
struct Drawn {
  int x, y;
  std::string text;
};

struct Results : test::PresentWindow {
  explicit Results(int sweeps = 1) : PresentWindow(sweeps) {
    // The callbacks capture this, so a Results must stay where it was constructed. They look up
    // the fixture's fields when called, which lets a test change an answer between two draws.
    m.nb.SuUnitToString = [this](int16_t u) {
      return SuUnitToString(lang, static_cast<uint8_t>(u));
    };
    m.nb.vlGetItem = [this](int16_t rgId, int32_t id, QString& label, QString& value, QString& unit,
                            bool, uint8_t) {
      label = lang.LangGetStr(id);
      const auto it = items.find(id);
      if (it != items.end()) {
        value = it->second.first;
        unit = it->second.second;
      } else {
        // The value names the register that was asked, so a drawn "v1" proves that register 1 was
        // read. The unit is left as passed in, hence expected texts such as "OBW: v0 " that end in
        // a blank.
        value = QStringLiteral("v%1").arg(rgId);
      }
    };
    m.nb.WinGetResultTableVisible = [this](int16_t) { return resultTable; };
    m.nb.WinGetMeasResultsVisible = [this](int16_t) { return resultsPane; };
    m.nb.WinGetActiveId = [this] { return winId; };
    m.nb.vlGetAmModDepth = [](int16_t, QString& v, QString& u, bool) {
      v = "50";
      u = "%";
    };
    SwTraceRect(W()) = {100, 50, 500, 450};
  }
  TableContext Ctx() { return {{m.swp, plib, lang, str}, regional, p}; }
  // Looks up the active sweep at each call; a reference taken earlier keeps pointing at the
  // previous sweep's register after activeSwId changes.
  Register& R() { return m.Reg(W().activeSwId); }
  std::vector<Drawn> Texts() {
    std::vector<Drawn> out;
    for (const std::string& c : Dc().calls()) {
      // %n stores the number of characters read and does not count in sscanf's result, so a match
      // gives 2. For "text 100,50 Power" n is 11 and the text starts at index 12. Recorded calls
      // of another kind fail the match and are skipped.
      int x = 0, y = 0, n = 0;
      // One blank separates the position from the text, which may begin with blanks itself.
      if (std::sscanf(c.c_str(), "text %d,%d%n", &x, &y, &n) == 2)
        out.push_back({x, y, c.substr(static_cast<size_t>(n) + 1)});
    }
    return out;
  }
  std::vector<std::string> Strings() {
    std::vector<std::string> out;
    for (const Drawn& d : Texts()) out.push_back(d.text);
    return out;
  }
  // Compares whole texts, leading blanks and a trailing " *" included; part of a line does not
  // match.
  bool Has(const std::string& text) {
    for (const Drawn& d : Texts())
      if (d.text == text) return true;
    return false;
  }
  void Draw() {
    // Without this, a check that nothing was drawn would still find the texts of the previous
    // drawing.
    Dc().clearCalls();
    SwDrawResultLists(*box, Ctx(), fmId);
  }
  // Value and unit by item id; an id missing here gets the register-naming default.
  std::map<int32_t, std::pair<QString, QString>> items;
  bool resultTable = true;
  bool resultsPane = true;
};

// Three characters of 18 px make 54 px. At a width of 54 the line fits and starts at the left
// edge, 100; at 53 it is one pixel too wide, and the shrinking shows as a start at 101. The font
// size itself is not checked.
TEST(ResultTables, ALineAsWideAsItsLimitKeepsItsSizeAndOneWiderShrinks) {
  // A 400 px graph: 27 points, 36 px, 18 px per character; ":  " is 54 px wide.
  for (const auto& [width, x] : {std::pair{54, 100}, std::pair{53, 101}}) {
    Results t;
    t.R().RgMeasurementSettings.measMode = 2;
    SwTraceRect(t.W()) = {100, 50, 100 + width, 450};
    // The label comes from the item; an empty label keeps the line at ":  ".
    t.m.nb.vlGetItem = [](int16_t, int32_t, QString& label, QString& value, QString& unit, bool,
                          uint8_t) {
      label.clear();
      value.clear();
      unit.clear();
    };
    t.Draw();
    // Asserted, not just expected, because the next line indexes the first text.
    ASSERT_EQ(t.Texts().size(), 1u) << width;
    EXPECT_EQ(t.Texts()[0].x, x) << width;
  }
}

// The result table stays switched off for both drawings. Instrument mode 5 draws its line all the
// same, while mode 1 with measMode 1 draws nothing.
TEST(ResultTables, PowerMeterTableIgnoresViewResultAndTheOthersHonourIt) {
  Results t;
  t.resultTable = false;
  t.R().RgAdminSettings.instrumentMode = 5;
  t.items[11440] = {"-3.5", "dBm"};
  t.Draw();
  EXPECT_EQ(t.Strings(), std::vector<std::string>{"Power: -3.5 dBm"});

  t.R().RgAdminSettings.instrumentMode = 1;
  t.R().RgMeasurementSettings.measMode = 1;
  t.Draw();
  EXPECT_TRUE(t.Texts().empty());
}

TEST(ResultTables, ChannelPowerDensityPerHertzWithARootSignForVolts) {
  Results t;
  Register& r = t.R();
  r.RgMeasurementSettings.measMode = 1;
  r.RgMeasurementSettings.channelPowerUnit = 22;
  // The density is the power less 10 * log10(bandwidth): 0 dBm over 1e6 Hz gives 0 - 60 = -60
  // dBm/Hz.
  r.RgMeasurementSettings.channelBandwidth = 1e6;
  r.RgChannelPowerDob.settingCode = 1;
  r.RgChannelPowerDob.value = 0;
  r.RgChannelPowerDob.unit = 22;
  t.Draw();
  ASSERT_EQ(t.Texts().size(), 1u);
  EXPECT_EQ(t.Texts()[0].text, "Power: -60.00 dBm/Hz");

  // With a voltage unit the density is per root hertz. The root sign is made of two texts, a "v"
  // within the line and a separate "/" drawn after it.
  r.RgMeasurementSettings.channelPowerUnit = 1;
  t.Draw();
  const auto texts = t.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].text.find("V/v Hz"), std::string::npos) << texts[0].text;
  // The "/" stands over the "v": its x lies inside the "v" of the line.
  EXPECT_EQ(texts[1].text, "/");
  // rfind gives the index of the slash in "V/v Hz"; adding 1 moves to the "v". With the "v" at
  // index 10 and the line at x 100, the second text must start from 280 to 297.
  const auto v = texts[0].text.rfind("/v Hz") + 1;
  // Holds for a line at its full 36 px height; a line shrunk to fit would have narrower
  // characters.
  const int charW = 18;
  EXPECT_GE(texts[1].x, texts[0].x + static_cast<int>(v) * charW);
  EXPECT_LT(texts[1].x, texts[0].x + static_cast<int>(v + 1) * charW);

  // No bandwidth: no density can be formed.
  r.RgMeasurementSettings.channelPowerUnit = 22;
  // The power is still a valid 0 dBm, so the placeholder comes from the bandwidth alone, and the
  // unit is kept.
  r.RgMeasurementSettings.channelBandwidth = 0;
  t.Draw();
  EXPECT_EQ(t.Strings(), std::vector<std::string>{"Power: --.- dBm/Hz"});
}

// Drawing is not read-only here: it rewrites the valid field by comparing the live markers with
// those in the register's memory copy. 1 becomes 2 when they differ and returns to 1 when they
// agree again.
TEST(ResultTables, HarmonicDistortionTurnsStaleAwayFromTheMemoryMarkersAndValidBack) {
  Results t;
  Register& r = t.R();
  r.RgMeasurementSettings.measMode = 8;
  r.RgHarmonicDistortionDob.valid = 1;
  t.Draw();
  EXPECT_EQ(r.RgHarmonicDistortionDob.valid, 1);
  SwMarkerOf(r.RgMarkerSettings, 1)->frequencyPosition = 5e6;
  t.Draw();
  EXPECT_EQ(r.RgHarmonicDistortionDob.valid, 2);
  // A stale result is still drawn with its values.
  EXPECT_EQ(t.Strings(), std::vector<std::string>{"THD: v0     v0 "});
  SwMarkerOf(r.RgMarkerSettings, 1)->frequencyPosition = 0;
  t.Draw();
  EXPECT_EQ(r.RgHarmonicDistortionDob.valid, 1);
  // Another dataset in memory: the state stays.
  SwMarkerOf(r.RgMarkerSettings, 1)->frequencyPosition = 5e6;
  // The differing header marks the memory copy as another dataset, so the moved marker is no
  // longer compared and valid stays at 1.
  r.mem.RgAdminSettings.headerText1[0] = 'X';
  t.Draw();
  EXPECT_EQ(r.RgHarmonicDistortionDob.valid, 1);
}

// With parts 1 and 2 each sweep has a half to itself and both lines appear. With both in part 2
// the active sweep alone gets a line, so making sweep 2 active gives "v1" and sweep 1 gives "v0".
TEST(ResultTables, OneElectricalLengthLinePerHalfTheActiveSweepsWhenTwoShareOne) {
  struct Case {
    uint8_t part1, part2;
    size_t active;
    std::vector<std::string> lines;
  };
  // Values name their register: sweep 1 shows register 0, sweep 2 register 1. A window that is
  // not split (parts 0) is one part.
  for (const Case& k :
       {Case{1, 2, 0, {"El. Length: v0 ", "El. Length: v1 "}}, Case{2, 2, 1, {"El. Length: v1 "}},
        Case{2, 2, 0, {"El. Length: v0 "}}, Case{0, 0, 1, {"El. Length: v1 "}}}) {
    Results t(2);
    const auto sweeps = t.Sweeps();
    const uint8_t parts[2] = {k.part1, k.part2};
    for (size_t i = 0; i < 2; ++i) {
      Register& r = t.Reg(sweeps[i]);
      r.RgAdminSettings.instrumentMode = 2;
      r.RgMeasurementSettings.measFormat = 1;
      r.RgMeasurementSettings.electricalCableLengthOn = 1;
      r.RgFrequencySettings.stopFreq = 1e9;
      r.SwRgTab.trace1.format = 1;
      r.SwRgTab.trace1.application = 2;
      // plotByteA tells whether the window is split and plotByteB which part the sweep is in;
      // parts 0 clears both.
      t.Plot(sweeps[i]).plotByteA = parts[i] != 0;
      t.Plot(sweeps[i]).plotByteB = parts[i];
    }
    t.W().activeSwId = sweeps[k.active];
    t.Draw();
    // Comparing the whole vector also fixes the order, register 0 before register 1.
    EXPECT_EQ(t.Strings(), k.lines) << int(k.part1) << int(k.part2);
  }
}

// The cases come in pairs that differ in one setting: measMode 6 draws its table when displayMode
// is 1, and measMode 7 needs the results pane. The result table flag stays on throughout.
TEST(ResultTables, ChoiceByModeAndMeasurement) {
  struct Case {
    uint8_t instrument, measMode, aclrDisplay;
    bool pane;
    const char* shown;  // a text the choice draws; null: nothing
  };
  for (const Case& k :
       {Case{1, 0, 0, true, nullptr}, Case{1, 6, 0, true, nullptr}, Case{1, 6, 1, true, "Adj Chn"},
        Case{1, 7, 0, false, nullptr}, Case{1, 7, 0, true, "Range Low"},
        Case{1, 2, 0, true, "OBW: v0 "}, Case{1, 9, 0, true, "Mod. Depth: 50 %"},
        Case{1, 5, 0, true, nullptr}, Case{3, 0, 0, true, nullptr}}) {
    Results t;
    Register& r = t.R();
    r.RgAdminSettings.instrumentMode = k.instrument;
    r.RgMeasurementSettings.measMode = k.measMode;
    // The trace carries its own copy of the mode and measurement, kept equal to the register's
    // settings here.
    r.SwRgTab.trace1.application = k.instrument;
    r.SwRgTab.trace1.measurementKind = k.measMode;
    r.RgAcpAclrSettings.displayMode = k.aclrDisplay;
    r.RgSEMSettings.segmentCount = 1;
    t.resultsPane = k.pane;
    t.Draw();
    // A named text must be among those drawn, and others may accompany it; null demands that no
    // text is drawn at all.
    if (k.shown)
      EXPECT_TRUE(t.Has(k.shown)) << int(k.instrument) << "/" << int(k.measMode);
    else
      EXPECT_TRUE(t.Texts().empty()) << int(k.instrument) << "/" << int(k.measMode);
  }
}

TEST(ResultTables, DvbtMeasurementListNamesTheDecodedStreamAndFlagsOutOfLimitValues) {
  Results t;
  Register& r = t.R();
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 0;
  r.SwRgTab.trace1.application = 7;
  r.RgDvbDob.hierarchy = 1;
  r.RgDvbDob.bitstream = 1;  // low priority decoded
  // State 4 adds " *" to the packet errors line; the error ratio line beside it stays unmarked.
  r.RgDvbDob.packetErrorsState[0] = 4;
  t.Draw();
  EXPECT_TRUE(t.Has("  Packet Error Ratio (Low Priority)"));
  EXPECT_TRUE(t.Has("  Packet Errors (Low Priority) *"));
  EXPECT_TRUE(t.Has("  Modulation Error Ratio (rms)"));

  // bitstream is still 1, so the priority suffix depends on hierarchy as well. The out-of-limit
  // mark is unaffected.
  r.RgDvbDob.hierarchy = 0;
  t.Draw();
  EXPECT_TRUE(t.Has("  Packet Error Ratio"));
  EXPECT_TRUE(t.Has("  Packet Errors *"));
}

TEST(ResultTables, CarrierNumbersSwapForAnInvertedSideband) {
  Results t;
  Register& r = t.R();
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 6;
  // 100 points are numbered 0 to 99, the two texts expected at the ends of the axis.
  r.SwRgTab.trace1.pointCount = 100;
  t.Draw();
  auto texts = t.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "0");
  EXPECT_EQ(texts[0].x, 100);
  EXPECT_EQ(texts[1].text, "99");
  // The graph runs from x 100 to 500, so anything beyond 300 lies in its right half.
  EXPECT_GT(texts[1].x, 300);
  // The numbers change places while the positions stay: 99 now stands at the left edge.
  r.RgDvbDob.sidebandPosition = 1;
  t.Draw();
  texts = t.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "99");
  EXPECT_EQ(texts[0].x, 100);
}

}  // namespace resulttables_test
}  // namespace vdk
