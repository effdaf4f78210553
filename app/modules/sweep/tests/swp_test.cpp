// The sweep-window model: chains of sweeps, colours, registers and their memory copies, and the
// windows that loaders fill.
#include <gtest/gtest.h>
#include <platform/missing.h>

#include <algorithm>
#include <span>
#include <stdexcept>

#include "fakes.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "sweep_fakes.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace swp_test {

using test::SweepModel;

std::vector<int16_t> Chain(const Swp& swp, int16_t winId) {
  return swp.chainOfWindow(winId);
}

TEST(Sweeps, ChainOfAWindow) {
  SweepModel m;
  m.windows.Make(swp::kKindSweep);  // form 1
  const int16_t id = m.windows.Make(swp::kKindSweep);
  const int16_t f = m.nb.WinGetFmId(id);
  ASSERT_EQ(f, 2);
  const int16_t a = m.swp.SwNewSweep(id), b = m.swp.SwNewSweep(id), c = m.swp.SwNewSweep(id);
  EXPECT_EQ((std::vector<int16_t>{a, b, c}), (std::vector<int16_t>{5, 6, 7}));
  EXPECT_EQ(Chain(m.swp, id), (std::vector<int16_t>{5, 6, 7}));
  EXPECT_EQ(m.swp.SwGetActiveSweep(id), 5);
  EXPECT_EQ(m.swp.plot(6)->winId, id);
  EXPECT_EQ(m.swp.plot(6)->fmId, f);

  // Freeing the middle one links the first to the third; a new sweep takes the freed id at the
  // end of the chain.
  m.swp.SwPdFree(6);
  EXPECT_EQ(Chain(m.swp, id), (std::vector<int16_t>{5, 7}));
  EXPECT_EQ(m.swp.plot(6)->winId, 0);
  EXPECT_EQ(m.swp.plot(6)->rgId, -1);
  EXPECT_EQ(m.swp.reg(5), nullptr);  // the freed sweep's register went with it
  EXPECT_EQ(m.swp.SwNewSweep(id), 6);
  EXPECT_EQ(Chain(m.swp, id), (std::vector<int16_t>{5, 7, 6}));
  EXPECT_EQ(m.swp.SwNewSweep(id), 8);
  EXPECT_EQ(m.swp.SwNewSweep(id), 0);  // four in use
  EXPECT_EQ(m.swp.SwGetNrOfSweeps(id), 4);

  // Freeing the first one makes the next one first.
  m.swp.SwPdFree(5);
  EXPECT_EQ(Chain(m.swp, id), (std::vector<int16_t>{7, 6, 8}));
}

TEST(Sweeps, FreeingTheActiveSweepShowsTheFirst) {
  SweepModel m;
  const int16_t id = m.Window(3);
  m.swp.SwSetActiveSweep(1, 2);
  EXPECT_EQ(m.swp.SwGetActiveSweep(id), 2);
  m.Reg(1).RgTraceSettings.showTrace = 0;
  m.swp.SwPdFree(2);
  EXPECT_EQ(m.swp.SwGetActiveSweep(id), 1);
  EXPECT_EQ(m.Reg(1).RgTraceSettings.showTrace, 1);

  // Another sweep than the active one changes nothing of it.
  m.Reg(1).RgTraceSettings.showTrace = 0;
  m.swp.SwPdFree(3);
  EXPECT_EQ(m.Reg(1).RgTraceSettings.showTrace, 0);
  // A sweep whose window was closed is not valid, and its free does nothing.
  EXPECT_TRUE(m.swp.SwIsValidSweep(1));
  m.swp.win(id)->windowKind = 0;
  EXPECT_FALSE(m.swp.SwIsValidSweep(1));
  for (int16_t s : {0, 405, -1}) EXPECT_FALSE(m.swp.SwIsValidSweep(s)) << s;
  m.swp.win(id)->windowKind = 1;
}

TEST(Sweeps, SettingTheActiveSweep) {
  SweepModel m;
  const int16_t id = m.Window(2);
  m.windows.log.clear();
  m.swp.SwSetActiveSweep(1, 2);
  m.swp.SwSetActiveSweep(1, 2);    // already active
  m.swp.SwSetActiveSweep(1, 300);  // not in use
  EXPECT_EQ(m.windows.log, (std::vector<std::string>{"redraw 1", "form 1"}));
  m.swp.SwSetActiveSweep(1, 0);
  EXPECT_EQ(m.swp.SwGetActiveSweep(id), 0);
}

TEST(SweepChangeList, ObserversHearInOrderAndLeaveSafely) {
  SweepChanges changes;
  std::vector<std::string> heard;
  SweepChanges::Subscription second;
  SweepChanges::Subscription first = changes.subscribe([&](const SweepChange& c) {
    heard.push_back("first " + std::to_string(c.id) + (c.full ? " full" : ""));
    second.reset();  // leaving while a change is told: it hears no more, this one included
  });
  second = changes.subscribe(
      [&](const SweepChange& c) { heard.push_back("second " + std::to_string(c.id)); });
  changes.WindowChanged(3, true);
  changes.ScalesChanged(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 3 full", "first 4"}));

  // A moved subscription still hears; the one it replaces leaves; one that outlives the list
  // leaves quietly.
  heard.clear();
  SweepChanges::Subscription moved = std::move(first);
  changes.WindowChanged(5, false);
  moved = changes.subscribe([&](const SweepChange&) { heard.push_back("third"); });
  changes.WindowChanged(6, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 5", "third"}));
  auto gone = std::make_unique<SweepChanges>();
  SweepChanges::Subscription late = gone->subscribe([](const SweepChange&) {});
  gone.reset();
  late.reset();
}

TEST(Sweeps, Colours) {
  SweepModel m;
  m.windows.Make(swp::kKindSweep);
  const int16_t id = m.Window(2);
  ASSERT_EQ(m.nb.WinGetFmId(id), 2);
  m.swp.plot(5)->colour = 111;
  m.swp.plot(6)->colour = 222;
  SwSetColorSlot(*m.swp.swWin(2), 3, 333);  // grid
  EXPECT_EQ(m.swp.SwGetColor(id, 1), 111);
  EXPECT_EQ(m.swp.SwGetColor(id, 2), 222);
  EXPECT_EQ(m.swp.SwGetColor(id, 3), 0);  // no third sweep
  EXPECT_EQ(m.swp.SwGetColor(id, 9), 333);
  EXPECT_EQ(m.swp.SwGetColor(id, 22), 0x00FF0000);  // blue
  EXPECT_EQ(m.swp.SwGetColor(id, -1), 0x00FF0000);

  // The second sweep is 4 F - 2 here; after freeing the first the second is 4 F - 1.
  m.swp.SwNewSweep(id);
  m.swp.SwPdFree(5);
  ASSERT_EQ(Chain(m.swp, id), (std::vector<int16_t>{6, 7}));
  m.swp.SwSetColor(444, id, 2, false);
  EXPECT_EQ(m.swp.plot(7)->colour, 444);
  EXPECT_EQ(m.swp.SwSweepColors[3], 444);
  EXPECT_EQ(m.swp.SwSweepColors[2], 0);

  // Window colours go to the default record as well; index 21 is read only.
  m.swp.SwSetColor(555, id, 0, true);
  EXPECT_EQ(m.swp.SwGetColor(id, 0), 555);
  EXPECT_EQ(SwColorSlot(m.swp.defaultSwWin, 1), 555);
  SwSetColorSlot(*m.swp.swWin(2), 12, 666);
  m.swp.SwSetColor(777, id, 21, false);
  EXPECT_EQ(m.swp.SwGetColor(id, 21), 666);
  EXPECT_EQ(m.windows.log.back(), "redraw " + std::to_string(id));

  // Texts take the active sweep's colour when the window shows more than one sweep.
  m.swp.swWin(2)->textColour = 888;
  m.swp.SwSetActiveSweep(2, 7);
  EXPECT_EQ(m.swp.SwGetTextColor(2), 444);
  m.swp.SwPdFree(6);
  EXPECT_EQ(m.swp.SwGetTextColor(2), 888);
}

TEST(Sweeps, ClampToTheXRangeOfTheWindow) {
  SweepModel m;
  const int16_t id = m.Window(2);
  m.Reg(1).SwRgTab.xFirst = 100;
  m.Reg(1).SwRgTab.xLast = 200;
  m.Reg(1).SwRgTab.xStep = 10;
  m.Reg(2).SwRgTab.xFirst = 50;
  m.Reg(2).SwRgTab.xLast = 150;
  EXPECT_EQ(m.swp.SwGetXMin(id), 50);
  EXPECT_EQ(m.swp.SwGetXMax(id), 200);
  EXPECT_EQ(m.swp.SwClampToXRange(id, 190, 3), 200);
  EXPECT_EQ(m.swp.SwClampToXRange(id, 100, -2), 80);
  EXPECT_EQ(m.swp.SwClampToXRange(id, 60, -3), 50);
  EXPECT_EQ(m.swp.SwClampToXRange(id, -platform::kMissingValue, 3), -platform::kMissingValue);
  const int16_t empty = m.Window(0);
  EXPECT_EQ(m.swp.SwClampToXRange(empty, 1e9, 3), 1e9);
  EXPECT_EQ(m.swp.SwGetXMin(empty), platform::kMissingValue);
  EXPECT_EQ(m.swp.SwGetXMax(empty), -platform::kMissingValue);
}

TEST(Sweeps, MeasurementDateOfTheActiveSweep) {
  SweepModel m;
  const int16_t id = m.Window(1);
  m.Reg(1).SwRgTab.valueA = 45000.5;
  EXPECT_EQ(m.swp.SwGetMeasDate(id), 45000.5);
  const int16_t screen = m.windows.Make(swp::kKindScreen);
  ASSERT_EQ(m.nb.WinGetFmId(screen), 1);  // a screen index, not a sweep window
  EXPECT_EQ(m.swp.SwGetMeasDate(screen), 0);
}

TEST(Sweeps, MarkerLineOffsets) {
  SweepModel m;
  const int16_t id = m.Window(1);
  std::map<int16_t, bool> enabled{{1, true}, {2, false}, {3, true}};
  bool noise = false;
  int16_t mode = 1;
  m.nb.WinGetInstrumentMode = [&](int16_t) { return mode; };
  m.nb.SwGetMarkerType = [](int16_t, int16_t) { return uint8_t{0}; };
  m.nb.SwGetMarkerEnabled = [&](int16_t, int16_t k) { return enabled[k]; };
  m.nb.SwIsNoiseMarkerMode = [&](int16_t) { return noise; };
  PictureBox box(PbRasterSurfaces(), 10, 10);
  PbSetFont(box, "MS Sans Serif", 8.25f);  // 11 pixels high, half 6
  const auto offset = [&](int16_t marker, bool extra) {
    return m.swp.SwGetMarkerLineOffset(box, 1, marker, extra);
  };
  EXPECT_EQ(offset(1, false), 6);
  EXPECT_EQ(offset(4, false), 6 + 2 * 11);
  EXPECT_EQ(offset(4, true), 6 + 3 * 11);
  noise = true;
  EXPECT_EQ(offset(4, false), 6 + 3 * 11);
  mode = 8;  // WCDMA: one line per marker before it
  EXPECT_EQ(offset(4, false), 6 + 3 * 11);
  EXPECT_EQ(offset(0, false), 6);
  (void)id;
}

TEST(Registers, MemoryCopyOwnsItsBlocks) {
  SweepModel m;
  m.Window(1);
  Register& r = m.Reg(1);
  r.SwRgTab.trace1.samples = m.blocks.Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  r.SwRgTab.trace1.pointCount = 2;
  r.SwRgTab.constellation.samples = m.blocks.Make({0, 1, 2, 3});
  r.SwRgTab.constellation.pointCount = 3;
  r.RgSEMDob.trace.samples = m.blocks.Make(std::vector<uint8_t>(8, 9));
  r.RgSEMDob.trace.pointCount = 1;
  r.RgAdminSettings.instrumentMode = 2;

  ASSERT_TRUE(r.TakeMemoryCopy());
  EXPECT_EQ(r.mem.RgAdminSettings.instrumentMode, 2);
  EXPECT_NE(r.mem.SwRgTab.trace1.samples, r.SwRgTab.trace1.samples);
  EXPECT_EQ(m.blocks.live[r.mem.SwRgTab.trace1.samples].size(), 16u);
  EXPECT_EQ(m.blocks.live[r.mem.SwRgTab.constellation.samples],
            (std::vector<uint8_t>{0, 1, 2}));  // one byte a cell
  EXPECT_EQ(m.blocks.live.size(), 6u);

  // A second copy replaces the first; refilling the register frees its own blocks only.
  ASSERT_TRUE(r.TakeMemoryCopy());
  EXPECT_EQ(m.blocks.live.size(), 6u);
  std::vector<int16_t> extrasCleared;  // the items' own texts of the register go with it
  m.nb.ItemsClearExtras = [&](int16_t rgId) { extrasCleared.push_back(rgId); };
  m.swp.SwRgInit(1);
  EXPECT_EQ(extrasCleared, std::vector<int16_t>{0});
  EXPECT_EQ(m.blocks.live.size(), 3u);
  EXPECT_EQ(m.Reg(1).SwRgTab.trace1.samples, 0u);
  EXPECT_EQ(m.Reg(1).SwRgTab.rgId, 0);
  EXPECT_EQ(m.Reg(1).SwRgTab.swId, 1);
  EXPECT_EQ(m.Reg(1).mem.SwRgTab.trace1.pointCount, 2);

  // A copy that cannot be had leaves that series of the copy empty.
  m.Reg(1).SwRgTab.trace2.samples = m.blocks.Make(std::vector<uint8_t>(8, 1));
  m.Reg(1).SwRgTab.trace2.pointCount = 1;
  m.blocks.failCopies = true;
  EXPECT_FALSE(m.Reg(1).TakeMemoryCopy());
  EXPECT_EQ(m.Reg(1).mem.SwRgTab.trace2.samples, 0u);
  EXPECT_EQ(m.Reg(1).mem.SwRgTab.trace2.pointCount, 0);
  m.blocks.failCopies = false;

  // Freeing the sweep frees the register and its copy with all their blocks.
  m.swp.SwPdFree(1);
  EXPECT_TRUE(m.blocks.live.empty());
  EXPECT_EQ(m.swp.reg(0), nullptr);
}

// Copies and clearing write only the pages that change: every byte still has to arrive,
// whatever page it lies on and however little of its page changed.
TEST(Registers, CopiesAndClearingReachEveryByteOfLargeRecords) {
  SweepModel m;
  m.Window(1);
  Register& r = m.Reg(1);
  auto bytes = [](auto& record) {
    return std::span(reinterpret_cast<unsigned char*>(&record), sizeof record);
  };
  auto same = [&](auto& a, auto& b) { return std::ranges::equal(bytes(a), bytes(b)); };
  auto zero = [&](auto& a) {
    return std::ranges::all_of(bytes(a), [](unsigned char c) { return c == 0; });
  };
  const auto echo = bytes(r.RgDvbEchoPattern);
  ASSERT_GT(echo.size(), 3 * 4096u);
  // A byte on every page's first and last place, one alone in the middle, and the record's last.
  for (size_t i = 0; i < echo.size(); i += 4096) echo[i] = static_cast<unsigned char>(1 + i / 4096);
  for (size_t i = 4095; i < echo.size(); i += 4096) echo[i] = 0xA5;
  echo[echo.size() / 2] = 7;
  echo.back() = 9;
  r.RgCDMA2000Dob.rho = 3.5f;
  ASSERT_TRUE(r.TakeMemoryCopy());
  EXPECT_TRUE(same(r.mem.RgDvbEchoPattern, r.RgDvbEchoPattern));
  EXPECT_TRUE(same(r.mem.RgCDMA2000Dob, r.RgCDMA2000Dob));

  // One byte changed on one page (and one back to zero) reaches the copy as well.
  echo[echo.size() / 2] = 0;
  echo[4096 + 100] = 42;
  ASSERT_TRUE(r.TakeMemoryCopy());
  EXPECT_TRUE(same(r.mem.RgDvbEchoPattern, r.RgDvbEchoPattern));

  // Refilling the register clears all its records; the copy keeps them.
  m.swp.SwRgInit(1);
  EXPECT_TRUE(zero(r.RgDvbEchoPattern));
  EXPECT_TRUE(zero(r.RgCDMA2000Dob));
  EXPECT_EQ(r.mem.RgDvbEchoPattern.valid, 1);
  EXPECT_EQ(bytes(r.mem.RgDvbEchoPattern).back(), 9);
  EXPECT_EQ(bytes(r.mem.RgDvbEchoPattern)[4096 + 100], 42);
}

// ---- windows for sweeps
// ---------------------------------------------------------------------------

std::array<int32_t, 8> Placement() {
  return {32767, 0, 0, 0, 0, 0, 0, 0};
}

struct Windows : ::testing::Test {
  Windows() {
    SwIniReadSettings(m.swp, t->ini, t.folder + "none.ini");  // the defaults
    m.swp.SwSweepColors = {0, 11, 22, 33, 44};
  }
  test::TestShell t;
  SweepModel m;
};

TEST_F(Windows, NewWindowTakesTheDefaults) {
  m.swp.defaultWin.showMarkers = 2;
  m.swp.defaultSwWin.paneFlagB = 0;
  bool keep = false;
  const int16_t id = m.swp.SwGetWinId(3, Placement(), keep, 0, 1);
  ASSERT_EQ(id, 1);
  const SwpSwWin& w = *m.swp.swWin(1);
  EXPECT_EQ(w.winId, 1);
  EXPECT_EQ(w.firstSwId, 1);
  EXPECT_EQ(w.activeSwId, 1);
  EXPECT_EQ(m.swp.win(id)->showStatusPane, 1);
  EXPECT_EQ(m.swp.win(id)->showMarkers, 2);
  EXPECT_EQ(w.paneFlagA, 1);
  EXPECT_EQ(w.paneFlagB, 0);
  for (int slot = 1; slot <= swp::kColors; ++slot)
    EXPECT_EQ(SwColorSlot(w, slot), SwColorSlot(m.swp.defaultSwWin, slot)) << slot;
  EXPECT_EQ(w.backgroundColour, 1572864);
  EXPECT_EQ(m.swp.plot(1)->colour, 11);
  EXPECT_EQ(m.windows.log, (std::vector<std::string>{"init 1", "sweep 1 1", "form 1 new"}));

  // A second loader: its own window.
  const int16_t second = m.swp.SwGetWinId(3, Placement(), keep, 0, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(m.swp.SwGetFirstSweep(second), 5);
}

TEST_F(Windows, BlackAndWhiteWindow) {
  m.swp.SwColorMode = false;
  bool keep = false;
  const int16_t id = m.swp.SwGetWinId(3, Placement(), keep, 0, 1);
  const SwpSwWin& w = *m.swp.swWin(1);
  const int32_t white = 0xFFFFFF, black = 0, grey = 0x808080;
  const std::vector<int32_t> want = {white, black, grey,  grey,  grey,  grey,  black, black,
                                     black, black, black, black, black, black, grey,  grey,
                                     grey,  grey,  grey,  grey,  grey,  grey,  grey,  grey};
  for (int slot = 1; slot <= swp::kColors; ++slot)
    EXPECT_EQ(SwColorSlot(w, slot), want[static_cast<size_t>(slot - 1)]) << slot;
  EXPECT_EQ(m.swp.SwGetColor(id, 1), 0);  // the trace in black
}

TEST_F(Windows, ReusedTargetKeepsItsLook) {
  bool keep = false;
  const int16_t id = m.swp.SwGetWinId(3, Placement(), keep, 0, 1);
  m.swp.SwAddSweep(id, 1, false);
  SwSetColorSlot(*m.swp.swWin(1), 1, 12345);
  m.swp.win(id)->showMarkers = 1;
  std::strcpy(m.swp.swWin(1)->fonts.font1.fontName, "Arial");
  m.windows.log.clear();

  keep = true;
  EXPECT_EQ(m.swp.SwGetWinId(3, Placement(), keep, id, 1), id);
  EXPECT_TRUE(keep);
  EXPECT_EQ(SwColorSlot(*m.swp.swWin(1), 1), 12345);
  EXPECT_STREQ(m.swp.swWin(1)->fonts.font1.fontName, "Arial");
  EXPECT_EQ(m.swp.win(id)->showMarkers, 2);
  EXPECT_EQ(Chain(m.swp, id), (std::vector<int16_t>{1}));  // the sweeps are replaced
  EXPECT_EQ(m.windows.log, (std::vector<std::string>{"init 1", "sweep 1 1", "form 1"}));

  // A target of another source is not reused.
  keep = true;
  EXPECT_EQ(m.swp.SwGetWinId(4, Placement(), keep, id, 1), 2);
  EXPECT_FALSE(keep);
}

TEST_F(Windows, NoWindowOrAFailure) {
  m.nb.WinAllocateId = [](int16_t, int16_t, int32_t, bool& keep, int16_t) {
    keep = false;
    return int16_t{0};
  };
  bool keep = false;
  EXPECT_EQ(m.swp.SwGetWinId(3, Placement(), keep, 0, 1), 0);
  EXPECT_TRUE(m.windows.log.empty());

  m.nb.WinAllocateId = [this](int16_t kind, int16_t, int32_t, bool&, int16_t) {
    return m.windows.Make(kind);
  };
  m.nb.SwInitSweep = [](int16_t, int16_t, bool) { throw std::runtime_error("scales"); };
  EXPECT_EQ(m.swp.SwGetWinId(3, Placement(), keep, 0, 1), 0);
  EXPECT_EQ(m.windows.log.back(), "failure 1 SwGetWinId");
}

TEST_F(Windows, AddingSweeps) {
  bool keep = false;
  const int16_t id = m.swp.SwGetWinId(3, Placement(), keep, 0, 1);
  EXPECT_EQ(m.swp.SwAddSweep(id, 1, false), 2);
  EXPECT_EQ(m.swp.SwAddSweep(id, 2, false), 3);
  EXPECT_EQ(m.swp.SwAddSweep(id, 0, false), 0);
  // After the last of three sweeps: the fourth; then the window is full.
  EXPECT_EQ(m.swp.SwAddSweep(id, 3, false), 4);
  EXPECT_EQ(m.swp.SwAddSweep(id, 4, false), 0);
  EXPECT_EQ(Chain(m.swp, id), (std::vector<int16_t>{1, 2, 3, 4}));
  // A sweep that follows another is filled again, not appended.
  m.swp.SwPdFree(4);
  m.swp.plot(3)->colour = 0;
  EXPECT_EQ(m.swp.SwAddSweep(id, 2, false), 3);
  EXPECT_EQ(m.swp.plot(3)->colour, 33);
  EXPECT_EQ(m.swp.SwGetNrOfSweeps(m.windows.Make(swp::kKindScreen)), 0);

  m.windows.log.clear();
  m.swp.SwCloseWindowForm(id);
  EXPECT_EQ(m.windows.log, (std::vector<std::string>{"unload 1", "release 1"}));
  EXPECT_TRUE(m.swp.SwHasNoSweeps(id));
}

TEST_F(Windows, CombiningWindows) {
  // Instrument mode and measurement mode of each window's active sweep.
  const auto window = [this](uint8_t mode, uint8_t measMode, uint8_t traceMath = 1) {
    const int16_t id = m.Window(1);
    Register& r = *m.swp.regOfSweep(m.swp.SwGetActiveSweep(id));
    r.RgAdminSettings.instrumentMode = mode;
    r.RgMeasurementSettings.measMode = measMode;
    r.RgTraceSettings.traceMathMode = traceMath;
    return id;
  };
  struct Case {
    uint8_t sourceMode, sourceMeas, targetMode, targetMeas;
    bool acceptEmpty;
    bool combine;
  } cases[] = {
      {1, 3, 1, 3, false, true},  {1, 3, 1, 4, false, false},
      {1, 3, 7, 3, false, false}, {2, 1, 2, 1, false, false},  // network analyzer windows never
      {4, 0, 4, 0, false, true},  {4, 1, 4, 2, false, true},
      {4, 0, 4, 1, false, false}, {1, 3, 0, 0, true, true},  // an empty target
      {1, 3, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    const int16_t source = window(c.sourceMode, c.sourceMeas);
    const int16_t target = window(c.targetMode, c.targetMeas);
    EXPECT_EQ(m.swp.SwCanCombineWindows(source, target, c.acceptEmpty), c.combine)
        << int(c.sourceMode) << '/' << int(c.sourceMeas) << " -> " << int(c.targetMode) << '/'
        << int(c.targetMeas);
    m.swp.SwCloseWindowForm(source);
    m.swp.SwCloseWindowForm(target);
  }
  // Trace math on either window forbids it.
  const int16_t a = window(1, 3, 2), b = window(1, 3);
  EXPECT_FALSE(m.swp.SwCanCombineWindows(a, b, true));
  EXPECT_FALSE(m.swp.SwCanCombineWindows(b, a, true));
}

TEST_F(Windows, CopyTargets) {
  const auto window = [this](int sweeps, uint8_t mode) {
    const int16_t id = m.Window(sweeps);
    for (int16_t s : m.swp.chainOfWindow(id)) {
      m.swp.regOfSweep(s)->RgAdminSettings.instrumentMode = mode;
      m.swp.regOfSweep(s)->RgTraceSettings.traceMathMode = 1;
    }
    return id;
  };
  const int16_t source = window(1, 1);
  const int16_t full = window(4, 1);
  const int16_t other = window(1, 4);
  const int16_t fits = window(3, 1);
  m.windows.Make(swp::kKindScreen);
  (void)full;
  (void)other;
  EXPECT_EQ(m.swp.SwBuildCopyTargetList(source), (std::vector<int16_t>{fits}));
}

}  // namespace swp_test
}  // namespace vdk
