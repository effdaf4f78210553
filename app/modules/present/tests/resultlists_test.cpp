// The result-list fillers: ACLR transmit and adjacent lists, emission-mask range lists, the TV
// measurement list and the echo-pattern peak list, as the columns they fill.
#include "modules/present/resultLists.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "modules/codes/translate.h"
#include "modules/items/value.h"
#include "modules/present/libs.h"
#include "modules/present/present.h"
#include "modules/present/tests/present_fakes.h"
#include "modules/shell/services.h"
#include "modules/shell/shell.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Echo distances: 300 000 km per second.
struct EchoLibrary : test::FakePresentLibrary {
  // The unit argument is ignored and metres come back, where the base fake returns the seconds
  // unchanged: 1.5e-6 s gives 450, which the list then has to show as 0.450 km.
  double DvbSecondsTo(double s, int16_t) override { return s * 3e8; }
};

// Replaces the window's notification hooks with fixed answers, so that a test decides what each
// list reads. The hooks capture `this`, so a `Lists` has to stay where it was built: a copy's
// hooks would still read the first object's `items`.
struct Lists : test::PresentWindow {
  Lists() {
    m.nb.SuUnitToString = [this](int16_t u) {
      return SuUnitToString(lang, static_cast<uint8_t>(u));
    };
    // An id that is not in `items` leaves value and unit as the caller passed them. A test can
    // therefore leave a reading out to see how its row looks without one.
    m.nb.vlGetItem = [this](int16_t, int32_t id, QString&, QString& value, QString& unit, bool,
                            uint8_t) {
      const auto it = items.find(id);
      if (it == items.end()) return;
      value = it->second.first;
      unit = it->second.second;
    };
    // The fixed centre that the TV mask list's offsets are measured from.
    m.nb.SwGetCenterFreq = [](int16_t) { return 500e6; };
  }
  int16_t Rg() { return m.swp.SwGetRgId(W().activeSwId); }
  // The pointer is dereferenced unchecked, so the active sweep must already have a register. The
  // lookup is repeated at each call and follows a change of `activeSwId`.
  Register& R() { return *m.swp.reg(Rg()); }
  // Binds the plain fake library. The echo test builds its own context, because it needs `echoLib`
  // for distances.
  ListContext Ctx() { return {m.swp, plib, lang, str}; }

  // Keyed by item id; the pair holds the value text first and the unit text second.
  std::map<int32_t, std::pair<QString, QString>> items;
  EchoLibrary echoLib;
};

// Reads just the first `CellCount` cells, so text left over from an earlier, longer fill does not
// take part in a comparison.
std::vector<std::string> CellsOf(const SwListColumn& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.CellCount; ++i)
    out.push_back(c.Cells[static_cast<size_t>(i)].toStdString());
  return out;
}

// Odd channels go to the left pair of columns and even ones to the right, below an empty title
// row. The total stands on a row of its own under the last channel row, which is why three
// channels leave a blank cell before it.
TEST(AclrLists, TransmitRowsPairChannelsWithTotalAndReferenceMarks) {
  struct Case {
    double channels;
    uint8_t refMode;
    // The two kinds of reference count differently: `txRef` 2 marks TX 2, while `lowerRef` 0 and
    // `upperRef` 2 mark TX 1 and TX 3, so these two start at zero.
    double lowerRef, upperRef, txRef;
    std::vector<std::string> left, right;
  };
  // A single channel gets neither a total nor an (r), even though its reference is channel 1. In
  // the last case reference 0 matches no channel, so no row is marked.
  const std::vector<Case> cases{
      {1, 0, 0, 0, 1, {"", "TX Pwr 1 "}, {"", ""}},
      {2, 0, 0, 0, 2, {"", "TX Pwr 1 "}, {"", "TX Pwr 2 (r)", "Total"}},
      {3, 2, 0, 2, 0, {"", "TX Pwr 1 (r)", "TX Pwr 3 (r)"}, {"", "TX Pwr 2 ", "", "Total"}},
      // A count beyond the record's twelve channels is held to twelve.
      {40,
       0,
       0,
       0,
       0,
       {"", "TX Pwr 1 ", "TX Pwr 3 ", "TX Pwr 5 ", "TX Pwr 7 ", "TX Pwr 9 ", "TX Pwr 11 "},
       {"", "TX Pwr 2 ", "TX Pwr 4 ", "TX Pwr 6 ", "TX Pwr 8 ", "TX Pwr 10 ", "TX Pwr 12 ",
        "Total"}},
  };
  for (const Case& k : cases) {
    // A new window for each case keeps one case's settings and cells out of the next.
    Lists t;
    SwpSuAcpAclrSettings& s = t.R().RgAcpAclrSettings;
    s.txChannelCount = k.channels;
    s.referenceMode = k.refMode;
    s.referenceTxChannel = k.txRef;
    s.powerUnit = 22;
    t.R().RgAcpAclrDob.lowerRefChannel = k.lowerRef;
    t.R().RgAcpAclrDob.upperRefChannel = k.upperRef;
    std::array<SwListColumn, 4> cols{};
    SwListGetAcpTxItems(t.Ctx(), t.Rg(), cols);
    EXPECT_EQ(CellsOf(cols[0]), k.left) << k.channels;
    EXPECT_EQ(CellsOf(cols[2]), k.right) << k.channels;
    // Labels and values lie in separate columns that are paired by row, so their counts must
    // agree.
    EXPECT_EQ(cols[1].CellCount, cols[0].CellCount);
    EXPECT_EQ(cols[3].CellCount, cols[2].CellCount);
  }
}

// The density takes 10 log10 of the bandwidth off the power: for 3.84 MHz that is 65.84 dB, so 10
// dBm becomes -55.84 dBm/Hz.
TEST(AclrLists, DensityIsPerHertzOfTheChannelButNeverForTheTotalOrRelativeValues) {
  Lists t;
  SwpSuAcpAclrSettings& s = t.R().RgAcpAclrSettings;
  SwpMtAcpAclrDob& d = t.R().RgAcpAclrDob;
  s.txChannelCount = 2;
  s.powerUnit = 22;
  s.perHertzMode = 1;
  s.txChannelStartFreqs[0] = 100e6;
  s.txChannelStopFreqs[0] = 103.84e6;  // 3.84 MHz
  d.txPower[0] = 10;
  d.totalPower = 13;
  std::array<SwListColumn, 4> tx{};
  SwListGetAcpTxItems(t.Ctx(), t.Rg(), tx);
  EXPECT_TRUE(tx[1].Cells[1].startsWith("-55.8")) << tx[1].Cells[1].toStdString();
  EXPECT_EQ(tx[1].Units[1], "dBm/Hz");
  // Channel 2 has no bandwidth: no density can be formed.
  EXPECT_EQ(tx[3].Cells[1], kNoDensity);
  // Row 2 is the total, one row below channel 2. It keeps the plain unit although `perHertzMode`
  // is on.
  EXPECT_EQ(tx[3].Units[2], "dBm");  // the total
  EXPECT_TRUE(tx[3].Cells[2].startsWith("13"));

  s.powerUnit = 1;  // V: a root over Hz
  SwListGetAcpTxItems(t.Ctx(), t.Rg(), tx);
  EXPECT_EQ(tx[1].Units[1], QStringLiteral("V/") + QChar(kRootMark) + QStringLiteral(" Hz"));

  // Relative adjacent values are in dB, never per hertz.
  s.adjChannelCount = 1;
  // `perHertzMode` is still on and the bandwidth is valid, so a density could be formed here. Only
  // the relative power mode keeps the value at -45 instead of about -110.8.
  s.adjChannelBandwidths[0] = 3.84e6;
  s.powerMode = 1;
  d.lowerAdjPower[0] = -45;
  std::array<SwListColumn, 3> adj{};
  SwListGetAcpAdjItems(t.Ctx(), t.Rg(), adj);
  EXPECT_EQ(adj[1].Units[1], "dB");
  EXPECT_TRUE(adj[1].Cells[1].startsWith("-45"));
}

TEST(AclrLists, AdjacentRowsTitlesAndLimitColours) {
  Lists t;
  SwpSuAcpAclrSettings& s = t.R().RgAcpAclrSettings;
  SwpMtAcpAclrDob& d = t.R().RgAcpAclrDob;
  s.adjChannelCount = 3;
  s.powerUnit = 22;
  // The first channel has just a relative limit and the second just an absolute one, so each kind
  // is tested alone. A power must exceed its limit to turn red: -29 against -30 does, and so does
  // -49 against -50.
  s.adjChannelRelLimitsEnabled[0] = 1;
  s.adjChannelRelLimits[0] = -30;
  s.adjChannelAbsLimitsEnabled[1] = 1;
  s.adjChannelAbsLimits[1] = -50;
  d.lowerAdjPower[0] = -30;  // equal to its limit: passes
  d.upperAdjPower[0] = -29;
  d.lowerAdjPower[1] = -49;
  d.upperAdjPower[1] = -60;
  d.upperAdjPower[2] = 99;  // no limit enabled
  std::array<SwListColumn, 3> cols{};
  SwListGetAcpAdjItems(t.Ctx(), t.Rg(), cols);
  EXPECT_EQ(CellsOf(cols[0]), (std::vector<std::string>{"", "Adj", "Alt 1", "Alt 2"}));
  // The column titles sit in the unit cell of row 0, whose text cell stays empty. That lets them
  // be drawn in line with the units below.
  EXPECT_EQ(cols[0].Units[0], "Adj Chn");
  EXPECT_EQ(cols[1].Units[0], "Lower");
  EXPECT_EQ(cols[2].Units[0], "Upper");
  // Nothing is red while the limit check is off.
  for (const SwListColumn& c : cols)
    for (int i = 0; i <= c.CellCount; ++i)
      EXPECT_EQ(c.Colours[static_cast<size_t>(i)], kListTextColor);

  // The same powers are filled again, so any change of colour comes from this switch alone.
  s.limitsCheckingEnabled = 1;
  SwListGetAcpAdjItems(t.Ctx(), t.Rg(), cols);
  EXPECT_EQ(cols[1].Colours[1], kListTextColor);
  EXPECT_EQ(cols[2].Colours[1], kListRed);
  EXPECT_EQ(cols[1].Colours[2], kListRed);
  EXPECT_EQ(cols[2].Colours[2], kListTextColor);
  EXPECT_EQ(cols[2].Colours[3], kListTextColor);
}

TEST(AclrLists, TitlesAreDrawnButNotMeasuredAndEndWhereTheUnitsEnd) {
  Lists t;
  SwpSuAcpAclrSettings& s = t.R().RgAcpAclrSettings;
  s.adjChannelCount = 1;
  s.powerUnit = 22;
  t.R().RgAcpAclrDob.lowerAdjPower[0] = -40;
  std::array<SwListColumn, 3> cols{};
  SwListGetAcpAdjItems(t.Ctx(), t.Rg(), cols);
  const std::array<SwpSwRect, 3> rects{{{0, 0, 200, 400}, {200, 0, 400, 400}, {400, 0, 600, 400}}};
  // The columns are filled first and drawn afterwards; the drawing works from the cells and
  // rectangles handed to it.
  SwListDraw(*t.box, t.str, rects, cols, 12);
  // 8 px per character: "Lower" (40) and "dBm" (24) end at the same x.
  int lowerX = -1, unitX = -1;
  for (const std::string& c : t.Calls("text ")) {
    int x = 0, y = 0, n = 0;
    // `%n` stores how many characters were read but is not counted in the result, so 2 means that
    // both coordinates were found. `n` is then where the drawn text begins.
    if (std::sscanf(c.c_str(), "text %d,%d %n", &x, &y, &n) != 2) continue;
    const std::string text = c.substr(static_cast<size_t>(n));
    if (text == "Lower") lowerX = x;
    // The third column draws the same unit, so the x range picks the one under "Lower".
    if (text == "dBm" && x > 200 && x < 400) unitX = x;
  }
  // -1 means that the text was never drawn; the comparison of right edges would then mean nothing.
  ASSERT_GE(lowerX, 0);
  ASSERT_GE(unitX, 0);
  EXPECT_EQ(lowerX + 40, unitX + 24);
}

TEST(SemLists, CheckedRangesFillRowsAndSkippedOnesLeaveEmptyLinesAtTheEnd) {
  Lists t;
  SwpSuSEMSettings& s = t.R().RgSEMSettings;
  SwpMtSEMDob& d = t.R().RgSEMDob;
  s.segmentCount = 5;
  // Modes 3, 4 and 5 give a row, 0 and 1 do not. As the ranges start at 0, 1, 2, 3 and 4 MHz, the
  // first column shows which range landed on which row.
  const uint8_t modes[5] = {1, 3, 4, 0, 5};
  for (int i = 0; i < 5; ++i) {
    s.segmentCheckMode[i] = modes[i];
    s.rangeStart[i] = 1e6 * i;
    s.rangeStop[i] = 1e6 * i + 5e5;
    d.rangeFrequency[i] = 1e6 * i + 1e5;
  }
  // A missing frequency has to show as dashes without a unit, while the rest of the row is still
  // filled.
  d.rangeFrequency[2] = platform::kMissingValue;
  d.rangePowerLimit[1] = -3;
  d.rangePowerLimit[2] = 4;
  // Result 1 colours the limit cell red and 2 green. The last listed range has no result set and
  // keeps the text colour.
  d.rangeLimitResult[1] = 1;
  d.rangeLimitResult[2] = 2;
  std::array<SwListColumn, 7> cols{};
  SwListGetSEMItems(t.Ctx(), t.Rg(), cols);
  // The title row plus all five ranges: skipped ranges still count, so the list keeps its height.
  // The cap further down gives 20 + 1 = 21 in the same way.
  EXPECT_EQ(cols[0].CellCount, 6);
  EXPECT_EQ(cols[0].Header, "Range Low");
  EXPECT_EQ(cols[6].Header, "Power Limit");
  // Ranges 2, 3 and 5 (checked) on rows 1 to 3; rows 4 and 5 stay empty.
  EXPECT_EQ(CellsOf(cols[0]), (std::vector<std::string>{"", "1", "2", "4", "", ""}));
  EXPECT_EQ(cols[0].Units[1], "MHz");
  EXPECT_EQ(cols[3].Cells[2], "- - -");
  EXPECT_TRUE(cols[3].Units[2].isEmpty());
  EXPECT_FALSE(cols[4].Cells[2].isEmpty());  // the range keeps its other values
  EXPECT_EQ(cols[6].Colours[1], kListRed);
  EXPECT_EQ(cols[6].Colours[2], kListGreen);
  EXPECT_EQ(cols[6].Colours[3], kListTextColor);

  // A range count from a file beyond twenty is held to twenty.
  s.segmentCount = 300;
  SwListGetSEMItems(t.Ctx(), t.Rg(), cols);
  EXPECT_EQ(cols[0].CellCount, 21);
}

TEST(SemLists, TvListShowsOffsetsAndAFailedRangeFailsAtZeroMargin) {
  Lists t;
  SwpSuSEMSettings& s = t.R().RgSEMSettings;
  SwpMtSEMDob& d = t.R().RgSEMDob;
  // This list takes its verdict colours from the window's own colour slots, not from the fixed red
  // and green of the general mask list.
  const int32_t fail = SwColorSlot(t.W(), 11), pass = SwColorSlot(t.W(), 10);
  s.segmentCount = 3;
  for (int i = 0; i < 3; ++i) s.segmentCheckMode[i] = 3;
  d.rangeFrequency[0] = 508e6;  // 8 MHz above the 500 MHz centre
  // A margin of exactly 0 does not settle the verdict by itself; the range's stored result of 1
  // has to give the fail colour.
  d.rangePowerLimit[0] = 0;
  d.rangeLimitResult[0] = 1;
  d.rangeLimitResult[1] = 2;
  std::array<SwListColumn, 6> cols{};
  SwListGetDvbSEMItems(t.Ctx(), t.fmId, t.Rg(), cols);
  EXPECT_TRUE(cols[2].Cells[1].startsWith("8")) << cols[2].Cells[1].toStdString();
  EXPECT_EQ(cols[2].Units[1], "MHz");
  EXPECT_EQ(cols[5].Colours[1], static_cast<platform::Color>(fail));
  EXPECT_EQ(cols[5].Colours[2], static_cast<platform::Color>(pass));
  EXPECT_EQ(cols[5].Colours[3], SwWinColor(t.W(), kColText));
  EXPECT_EQ(cols[3].Header, "Emission");

  // No ranges: nothing is drawn.
  s.segmentCount = 0;
  // Drops what was recorded before, so that the check sees this draw alone.
  t.Dc().clearCalls();
  SwListDvbSEMDraw(*t.box, t.Ctx(), t.fmId);
  EXPECT_TRUE(t.Calls("text ").empty());
}

// The program's own wiring: the emission-mask list is drawn when the active window shows its
// results pane, by the pane's switch, also in a window opened while no instrument (no family)
// was connected.
TEST(SemLists, DrawnWhenTheWindowShowsItsResultsPane) {
  // Declared before the shell, which is given its address, so that it is also destroyed after it.
  test::TableTexts texts;
  test::TestSweepShell t{kProgramType, {}, &texts};
  // The items and the presentation over the sweep model, as the program composes them.
  Items items{t->swp, t->lang, t->str, t->regional, LibrarySeams(t->libs)};
  VlWireItems(t->nb, items);
  KxswpPresentLibrary presentLib{t->libs};
  Present present{t->swp, t->nb, t->lang, t->str, t->regional, presentLib};
  present.Wire(t->nb);
  bool keep = false;
  const int16_t winId = t->win.WinAllocateId(swp::kKindSweep, 0, 0, keep, 0);
  t->win.WinInitRecord(winId, swp::kKindSweep, 0, false,
                       Windows::WinGetDefaultPlacement(swp::kKindSweep));
  const int16_t fm = t->win.WinGetFmId(winId);
  t->swp.SwInitSweepWindow(fm, winId, false);
  const int16_t sw = t->swp.SwNewSweep(winId);
  // The plot finds its register through this id, so it must be set before `regOfSweep` is used
  // below.
  t->swp.plot(sw)->rgId = t->swp.SwRgInit(sw);
  SwpSwWin& w = *t->swp.swWin(fm);
  w.activeSwId = sw;
  SwGraphRect(w) = {100, 50, 500, 450};
  Register& r = *t->swp.regOfSweep(sw);
  r.RgAdminSettings.instrumentMode = 1;
  r.RgMeasurementSettings.measMode = 7;
  r.RgSEMSettings.segmentCount = 2;
  r.RgSEMSettings.segmentCheckMode[0] = 3;
  t->win.WinSetActiveId(winId);
  PictureBox box(test::RecordingSurfaces(), 640, 480, [](const QString&) { return true; });
  // The cast holds because the box was built on the recording surfaces.
  auto& dc = static_cast<platform::RecordingDc&>(box.dc());
  struct Case {
    int16_t pane, family;
    bool shown;
  };
  // Family 3 occurs with the pane off and on, and the pane is on with both families, so only the
  // pane's switch can explain the outcome.
  for (auto [pane, family, shown] : {Case{0, 3, false}, Case{1, 0, true}, Case{1, 3, true}}) {
    t->swp.win(winId)->showResultsPane = pane;
    t->win.WinSetFamily(winId, family);
    dc.clearCalls();
    ASSERT_TRUE(t->nb.SwDrawResultLists);
    t->nb.SwDrawResultLists(box, fm);
    std::vector<std::string> drawn;
    for (const std::string& c : dc.calls())
      if (c.rfind("text ", 0) == 0) drawn.push_back(c);
    EXPECT_EQ(!drawn.empty(), shown) << pane << " " << family;
    if (!shown) continue;
    // The range's cells; an absolute power the unit conversion cannot give (no library here)
    // shows "- - -", never the largest double as a number.
    const auto has = [&drawn](const std::string& s) {
      // A recorded call ends with its text after a space, so the leading space keeps a match from
      // starting inside a word.
      return std::any_of(drawn.begin(), drawn.end(),
                         [&s](const std::string& t) { return t.ends_with(" " + s); });
    };
    EXPECT_TRUE(has("Range Low"));
    EXPECT_TRUE(has("- - -"));
    // The largest double written out in full has 309 digits, so a short limit on the whole
    // recorded call is enough to catch it.
    for (const std::string& c : drawn) EXPECT_LT(c.size(), 40u) << c;
  }
}

// Seven lines; a row's one unit cell: the layers' rates in the largest prefix (Layer A's 416
// kbit/s as 0.416 Mbit/s), units of different kinds as layer C gives them.
TEST(TvLists, MeasurementListHasSevenLinesAndOneUnitPerRow) {
  Lists t;
  const std::array<std::pair<QString, QString>, 3> rates{
      {{"416", "kbit/s"}, {"6.553", "Mbit/s"}, {"12", "bit/s"}}};
  for (int layer = 0; layer < 3; ++layer) {
    const QString n = QString::number(layer);
    // Layers A and B give dB and layer C dBc, so the expected unit cell shows whose unit the row
    // takes.
    t.items[12036 + layer] = {"3" + n + ".5", layer == 2 ? "dBc" : "dB"};
    t.items[12039 + layer] = {"1.0e-" + n, ""};
    t.items[12048 + layer] = {n, layer == 2 ? "/h" : "/s"};
    t.items[12051 + layer] = rates[static_cast<size_t>(layer)];
  }
  std::array<SwListColumn, 5> cols{};
  SwListGetMeasListItems(t.Ctx(), t.Rg(), cols);
  for (const SwListColumn& c : cols) EXPECT_EQ(c.CellCount, 7);
  EXPECT_EQ(
      CellsOf(cols[0]),
      (std::vector<std::string>{"MER (Layer rms)", "BER before Viterbi", "BER before Reed Solomon",
                                "BER after Reed Solomon", "Packet Errors", "MPEG TS Bitrate", ""}));
  // No items are supplied for the two Reed Solomon rows, so they stay empty. The rates are all
  // brought to Mbit/s: 416 kbit/s becomes 0.416 and 12 bit/s becomes 0.000012.
  EXPECT_EQ(CellsOf(cols[1]),
            (std::vector<std::string>{"30.5", "1.0e-0", "", "", "0", "0.416", ""}));
  EXPECT_EQ(CellsOf(cols[2])[5], "6.553");
  EXPECT_EQ(CellsOf(cols[3]),
            (std::vector<std::string>{"32.5", "1.0e-2", "", "", "2", "0.000012", ""}));
  EXPECT_EQ(CellsOf(cols[4]), (std::vector<std::string>{"dBc", "", "", "", "/h", "Mbit/s", ""}));
  EXPECT_EQ(cols[1].Header, "Layer A");
  EXPECT_EQ(cols[3].Header, "Layer C");
  EXPECT_EQ(cols[0].FormatMode, 2);
}

TEST(TvLists, EchoListHoldsThirteenEchoesInTimeOrDistance) {
  Lists t;
  SwpMtDvbEchoPattern& e = t.R().RgDvbEchoPattern;
  SwpSuDvbSettings& s = t.R().RgDvbSettings;
  s.amplitudeUnit = 22;
  s.echoSpanUnit = 7;
  // More echoes than the list has rows; the count is held to thirteen.
  e.count32800 = 40;
  // The reference level that turns relative echo levels into absolute ones: -12.3 dB on -20 gives
  // -32.3 dBm.
  e.setupValueA = -20;
  e.listA[0] = 1.5f;
  e.listB[0] = -12.3f;
  ListContext c{t.m.swp, t.echoLib, t.lang, t.str};
  std::array<SwListColumn, 4> cols{};
  SwListGetEchoPatternItems(c, t.Rg(), cols);
  // Here the titles are in `Header`, so row 0 is already the first echo, unlike the ACLR lists
  // with their title row.
  EXPECT_EQ(cols[0].CellCount, 13);
  EXPECT_EQ(cols[0].Cells[0], "1");
  EXPECT_EQ(cols[0].Cells[12], "13");
  EXPECT_EQ(cols[3].Header, "Time");
  EXPECT_EQ(cols[3].Cells[0], "1.500");
  EXPECT_EQ(cols[3].Units[0], "us");
  EXPECT_EQ(cols[1].Cells[0], "-12.3");
  EXPECT_EQ(cols[1].Units[0], "dB");
  EXPECT_TRUE(cols[2].Cells[0].startsWith("-32.3")) << cols[2].Cells[0].toStdString();
  EXPECT_EQ(cols[2].Units[0], "dBm");

  s.echoSpanUnit = 27;  // 1.5 us is 450 m
  SwListGetEchoPatternItems(c, t.Rg(), cols);
  EXPECT_EQ(cols[3].Header, "Distance");
  EXPECT_EQ(cols[3].Cells[0], "0.450");
  EXPECT_EQ(cols[3].Units[0], "km");

  // No echoes: the headers only; a negative count from a file is none.
  e.count32800 = -5;
  SwListGetEchoPatternItems(c, t.Rg(), cols);
  // The columns still hold the previous fill, so the count itself has to go back to zero.
  EXPECT_EQ(cols[0].CellCount, 0);
  EXPECT_EQ(cols[0].Header, "Echo");
}

TEST(Summaries, MaxHoldMarksOnlyItsRowsAndRulesLieThreeAndTwelveLinesDown) {
  Lists t;
  Register& r = t.R();
  // Each item's value is its own id, so a cell tells which item its row asked for.
  for (int32_t id : {11477, 11478, 11490, 11491, 11492, 11493, 11494, 11496, 11497})
    t.items[id] = {QString::number(id), "dB"};
  r.RgWCDMASettings.flag13 = 3;  // max hold
  r.RgWCDMADob.inSync = 1;
  std::array<SwListColumn, 6> cols{};
  SwWcdmaSummaryItems(t.Ctx(), t.Rg(), cols);
  // Rows are returned counted from one, while `Cells` counts from zero: row 17 is `Cells[16]`.
  auto rowsWith = [&](size_t col, const char* text) {
    std::vector<int> rows;
    for (int i = 0; i < cols[col].CellCount; ++i)
      if (cols[col].Cells[static_cast<size_t>(i)] == text) rows.push_back(i + 1);
    return rows;
  };
  EXPECT_EQ(rowsWith(2, "max"), (std::vector<int>{3, 13, 14, 17}));
  EXPECT_EQ(rowsWith(5, "max"), (std::vector<int>{13, 14, 17}));
  EXPECT_EQ(cols[3].Cells[0], "SYNC OK");
  EXPECT_EQ(cols[3].Colours[0], kListGreen);
  // Relative powers: the relative getters.
  EXPECT_EQ(cols[1].Cells[16], "11493");
  EXPECT_EQ(cols[4].Cells[12], "11496");
  // With this flag set, the same two cells must switch to the neighbouring items, 11493 to 11494
  // and 11496 to 11497.
  r.RgWCDMASettings.flag0 = 1;
  r.RgWCDMASettings.flag13 = 0;
  SwWcdmaSummaryItems(t.Ctx(), t.Rg(), cols);
  EXPECT_EQ(cols[1].Cells[16], "11494");
  EXPECT_EQ(cols[4].Cells[12], "11497");
  EXPECT_TRUE(rowsWith(2, "max").empty());

  // Two rules across the frame, 3 and 12 text lines below the list's top (a tenth down).
  t.Dc().clearCalls();
  SwWcdmaSummaryDraw(*t.box, t.Ctx(), t.fmId);
  std::vector<int> ys;
  for (const std::string& c : t.Calls("line 100,")) {
    int y1 = 0, x2 = 0, y2 = 0;
    // Keeps only lines that run from the frame's left edge at 100 to its right edge at 500;
    // shorter ones are not rules.
    if (std::sscanf(c.c_str(), "line 100,%d %d,%d", &y1, &x2, &y2) == 3 && x2 == 500)
      ys.push_back(y1);
  }
  ASSERT_EQ(ys.size(), 2u);
  const int top = 50 + 40;
  EXPECT_GT(ys[0], top);
  // Twelve lines are four times three, so the ratio checks both positions without knowing the text
  // height. At 10 px per line the rules would lie 30 and 120 px below the top.
  EXPECT_EQ(ys[1] - top, 4 * (ys[0] - top));
}

TEST(Summaries, Cdma2000RelativeReferenceLabelsBothGroups) {
  Lists t;
  t.R().RgCDMA2000Settings.value12 = 1;  // relative to the total power
  std::array<SwListColumn, 6> cols{};
  SwCdma2000SummaryItems(t.Ctx(), t.Rg(), cols);
  EXPECT_EQ(cols[0].Cells[13], "  Relative to Total");
  EXPECT_EQ(cols[3].Cells[13], "  Relative to Total");
  // Sync was not set for this register, so the list must say so in red; the WCDMA test covers the
  // green case.
  EXPECT_EQ(cols[3].Cells[0], "SYNC NOT FOUND");
  EXPECT_EQ(cols[3].Colours[0], kListRed);
}

}  // namespace
}  // namespace vdk
