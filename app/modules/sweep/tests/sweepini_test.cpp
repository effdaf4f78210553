// The settings file's "sweep" section: its keys, defaults, read and written through the
// program's settings passes.
#include "modules/sweep/sweepIni.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"

namespace vdk {
namespace {

// Vector equality compares length, order and spelling, so adding, dropping, renaming or moving a
// key fails here. A renamed key would no longer find the values that existing settings files hold
// under the old name.
TEST(SweepSettings, KeysAreAContract) {
  const std::vector<QString> keys = {"ViewMeasSetup",
                                     "ViewMeasResults",
                                     "ViewDescr",
                                     "ViewMarkers",
                                     "ViewAllYscales",
                                     "ShowXGrid",
                                     "ShowYGrid",
                                     "ColBg",
                                     "ColIn",
                                     "ColSw1",
                                     "ColSw2",
                                     "ColSw3",
                                     "ColSw4",
                                     "ColMem1",
                                     "ColMem2",
                                     "ColMem3",
                                     "ColMem4",
                                     "ColText",
                                     "ColGrid",
                                     "ColLL1",
                                     "ColLL2",
                                     "ColC1",
                                     "ColC2",
                                     "Ex1",
                                     "Ex2",
                                     "Ex3",
                                     "Ex4"};
  EXPECT_EQ(SwIniKeys(), keys);
}

// With no file to read, IniReadAll still has to fill the default records, so the values below come
// from the program and not from a section.
TEST(SweepSettings, MissingSectionGivesTheDefaults) {
  test::TestSweepShell t;
  Swp& swp = t->swp;
  t->ini.IniReadAll();  // no settings file yet
  EXPECT_EQ(swp.defaultWin.showStatusPane, 1);
  EXPECT_EQ(swp.defaultWin.showResultsPane, 1);
  EXPECT_EQ(swp.defaultWin.showDescription, 0);
  EXPECT_EQ(swp.defaultWin.showMarkers, 2);
  EXPECT_EQ(swp.defaultSwWin.layoutWord, 0);
  EXPECT_EQ(swp.defaultSwWin.paneFlagA, 1);
  EXPECT_EQ(swp.defaultSwWin.paneFlagB, 1);
  // By colour index: 0 background, 10 text, 9 grid, 11, 14, 15, 12, 13, the fixed ones, Ex1..4,
  // the memory traces and the closing fixed colour.
  const std::vector<int32_t> slots = {1572864,  16249847, 13552590, 255,      255,      255,
                                      15790080, 15790080, 16249847, 65280,    255,      16249600,
                                      255,      7595007,  16249600, 16711680, 65280,    16249600,
                                      255,      16249847, 16249847, 16249847, 16249847, 33023};
  // Slots count from 1 and the vector from 0, so slot 3, the grid, is checked against element 2,
  // 13552590.
  for (int slot = 1; slot <= swp::kColors; ++slot)
    EXPECT_EQ(SwColorSlot(swp.defaultSwWin, slot), slots[static_cast<size_t>(slot - 1)]) << slot;
  // The trace colours use elements 1 to 4, the same 1-based numbering as the sweeps of a window;
  // element 0 is not checked.
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(swp.SwSweepColors[static_cast<size_t>(s)], 1111031);
}

// Runs the section through a full cycle: a file with valid and out-of-range values is read,
// changed in memory, written, and read by a second shell. Keys absent from the file, such as
// ShowYGrid, are written too.
TEST(SweepSettings, ReadAndWrittenBack) {
  test::TestSweepShell t;
  const QString file = t->ini.IniGetFileName();
  test::WriteFile(
      file,
      "[sweep]\r\nViewMarkers=7\r\nViewMeasSetup=0\r\nViewAllYscales=1\r\nColBg=16777216\r\n"
      "ColText=-1\r\nColGrid=12345\r\nColSw3=4242\r\nEx4=16777215\r\n");
  t->ini.IniReadAll();
  Swp& swp = t->swp;
  // The marker setting changes form on its way: 7 in the file becomes 2 in the record, the 2 is
  // written as 255, and 0 stays 0.
  EXPECT_EQ(swp.defaultWin.showMarkers, 2);
  EXPECT_EQ(swp.defaultWin.showStatusPane, 0);
  EXPECT_EQ(swp.defaultSwWin.layoutWord, 1);
  EXPECT_EQ(swp.defaultSwWin.backgroundColour, 1572864);  // above 16777215: the default
  // -1 lies below the colour range, so the text colour falls back to its default as well. The
  // upper limit itself is accepted: Ex4 keeps 16777215.
  EXPECT_EQ(swp.defaultSwWin.textColour, 16249847);
  EXPECT_EQ(SwColorSlot(swp.defaultSwWin, 3), 12345);
  EXPECT_EQ(SwColorSlot(swp.defaultSwWin, 19), 16777215);
  EXPECT_EQ(swp.SwSweepColors[3], 4242);

  // Changed in the record alone, so the 0 later read for ShowYGrid proves that writing takes the
  // current record and not the values read before.
  swp.defaultSwWin.paneFlagB = 0;
  EXPECT_TRUE(t->ini.IniWriteAll());
  const auto read = [&](const char* key) { return t->ini.IniReadText(file, "sweep", key, "?"); };
  EXPECT_EQ(read("ViewMarkers"), "255");
  EXPECT_EQ(read("ViewMeasSetup"), "0");
  EXPECT_EQ(read("ShowYGrid"), "0");
  // The rejected 16777216 does not survive in the file; writing replaces it with the default that
  // took its place.
  EXPECT_EQ(read("ColBg"), "1572864");
  EXPECT_EQ(read("ColSw3"), "4242");

  swp.defaultWin.showMarkers = 0;
  EXPECT_TRUE(t->ini.IniWriteAll());
  EXPECT_EQ(read("ViewMarkers"), "0");

  // Read again, the section gives the same defaults.
  test::TestSweepShell again;
  test::WriteFile(again->ini.IniGetFileName(), test::FileBytes(file));
  again->ini.IniReadAll();
  // A byte comparison of the whole record also catches a field that is written but not read back,
  // without naming the fields here.
  EXPECT_EQ(std::memcmp(&again->swp.defaultSwWin, &swp.defaultSwWin, sizeof(SwpSwWin)), 0);
  EXPECT_EQ(again->swp.SwSweepColors, swp.SwSweepColors);
}

TEST(SweepSettings, SmithGridValuesAtStartUp) {
  test::TestSweepShell t;
  // Called through the neighbour hook rather than on the model, so the test also shows that the
  // shell has wired the hook to this model.
  t->nb.SmithGridInit();
  const std::array<double, 6> values = {0, 0.2, 0.5, 1, 2, 5};
  EXPECT_EQ(t->swp.SwSmithResistance, values);
  EXPECT_EQ(t->swp.SwSmithReactance, values);
}

}  // namespace
}  // namespace vdk
