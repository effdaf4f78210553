// The window registry in a shell with a scripted message box and a fake window host: allocation,
// reuse, records, titles and captions, the save question, closing and release.
#include "modules/sweep/window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "modules/sweep/windowCommands.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

class FakeHost : public WindowHost {
 public:
  void select(int16_t id, int16_t) override { log.push_back("select " + std::to_string(id)); }
  void unload(int16_t id) override { log.push_back("unload " + std::to_string(id)); }
  QString caption(int16_t id) const override {
    const auto it = captions.find(id);
    return it == captions.end() ? QString() : it->second;
  }
  void setCaption(int16_t id, const QString& c) override { captions[id] = c; }
  void processEvents() override {}
  std::map<int16_t, QString> captions;
  std::vector<std::string> log;
};

struct Registry : ::testing::Test {
  Registry() {
    win.setHost(&host);
    win.now = [this] { return clock; };
    shell->nb.conFamilyCode = [this] { return family; };
    shell->nb.MsResetRepeatCount = [this] { ++repeatResets; };
    shell->nb.FileSaveAs = [this](int16_t id) {
      saved.push_back(id);
      return saveWorks;
    };
    win.WinInitTable();
  }
  // A new window of a kind with `sweeps` sweeps (sources 1), created at `created`.
  int16_t Open(int16_t kind, int sweeps = 0, double created = 1, int16_t source = 1) {
    bool keep = false;
    const int16_t id = win.WinAllocateId(kind, source, sweeps, keep, 0);
    if (id == 0) return 0;
    clock = created;
    win.WinInitRecord(id, kind, source, keep, kPlacement);
    if (kind == swp::kKindSweep) {
      swp.swWin(win.WinGetFmId(id))->winId = id;
      for (int i = 0; i < sweeps; ++i) {
        const int16_t sw = swp.SwNewSweep(id);
        swp.SwRgInit(sw);
        swp.regOfSweep(sw)->SwRgTab.kindB = source;
      }
    }
    return id;
  }
  std::vector<int32_t> Asked() const { return t.presenter->shownIds(); }
  static constexpr std::array<int32_t, 8> kPlacement = {32767, 32767, 0, 0, 0, 0, 0, 0};

  test::TableTexts table;
  test::TestSweepShell t{kProgramType, {}, &table};
  SweepShell* shell = t.shell.get();
  Swp& swp = shell->swp;
  Windows& win = shell->win;
  FakeHost host;
  double clock = 1;
  int16_t family = 3;
  int repeatResets = 0;
  std::vector<int16_t> saved;
  bool saveWorks = true;
};

TEST_F(Registry, NoSlotLeftGivesTheMessageAndNoWindow) {
  for (int16_t id = 1; id <= swp::kWindows; ++id) {
    swp.win(id)->windowKind = swp::kKindScreen;
    swp.win(id)->formId = int16_t(100 + id);  // indexes outside the kind's range: 1 stays free
  }
  EXPECT_EQ(Open(swp::kKindSweep), 0);
  EXPECT_EQ(Asked(), std::vector<int32_t>{10368});
}

TEST_F(Registry, AllWindowsOfAKindInUseOverwritesTheOldestOnYes) {
  for (int i = 0; i < 100; ++i) ASSERT_GT(Open(swp::kKindSweep, 0, 100 - i % 50), 0);
  // Ids 50 and 100 share the earliest time: the lower id counts as older.
  t.presenter->script = {kBtNo};
  EXPECT_EQ(Open(swp::kKindSweep), 0);
  EXPECT_EQ(Asked(), std::vector<int32_t>{10370});

  shell->msg.MsgResetAnswer();
  t.presenter->script = {kBtYes};
  bool keep = true;
  EXPECT_EQ(win.WinAllocateId(swp::kKindSweep, 1, 0, keep, 0), 50);
  EXPECT_FALSE(keep);

  // A modified oldest window with a sweep is asked about first; Cancel or a failed save: none.
  swp.SwRgInit(swp.SwNewSweep(50));
  win.WinSetModified(true, 50);
  const struct {
    std::deque<MsgButton> script;
    bool saveWorks;
    int16_t id;
  } cases[] = {{{kBtYes, kBtCancel}, true, 0},
               {{kBtYes, kBtYes}, false, 0},
               {{kBtYes, kBtYes}, true, 50},
               {{kBtYes, kBtNo}, true, 50}};
  for (const auto& c : cases) {
    shell->msg.MsgResetAnswer();
    t.presenter->shown.clear();
    t.presenter->script = c.script;
    saveWorks = c.saveWorks;
    keep = false;
    EXPECT_EQ(win.WinAllocateId(swp::kKindSweep, 1, 0, keep, 0), c.id);
    EXPECT_EQ(Asked(), (std::vector<int32_t>{10370, 10371}));
  }
}

TEST_F(Registry, ReuseNeedsTheSameKindSourceFamilyAndSweepCount) {
  const int16_t target = Open(swp::kKindSweep, 2, 5);
  const struct {
    int16_t kind, source;
    int32_t sweeps;
    int16_t family;
    bool reused;
  } cases[] = {{1, 1, 2, 3, true},  {1, 1, 1, 3, false}, {1, 1, 3, 3, false},
               {1, 2, 2, 3, false}, {1, 1, 2, 4, false}, {2, 1, 2, 3, false}};
  for (const auto& c : cases) {
    family = c.family;
    bool keep = true;
    const int16_t id = win.WinAllocateId(c.kind, c.source, c.sweeps, keep, target);
    EXPECT_EQ(id == target, c.reused) << c.kind << c.source << c.sweeps << c.family;
    EXPECT_EQ(keep, c.reused);
    if (id != target) win.WinFreeSlot(id);
  }
  family = 3;

  // Reuse keeps title, panes and description; clears Modified, renews Created.
  win.WinSetTitle("Mine", target);
  swp.win(target)->showDescription = 1;
  swp.win(target)->showStatusPane = 1;
  std::strcpy(swp.win(target)->description, "kept");
  clock = 9;
  win.WinInitRecord(target, swp::kKindSweep, 1, true, kPlacement);
  const SwpWin& w = *swp.win(target);
  EXPECT_EQ(std::string(w.windowTitle, 4), "Mine");
  EXPECT_EQ(+w.showDescription, 1);
  EXPECT_EQ(+w.showStatusPane, 1);
  EXPECT_STREQ(w.description, "kept");
  EXPECT_EQ(+w.modified, 0);
  EXPECT_EQ(+w.windowValue, 9);
  EXPECT_EQ(shell->prj.PrjLastWindowId, target);

  // A fresh record takes the defaults.
  win.WinInitRecord(target, swp::kKindScreen, 1, false, kPlacement);
  EXPECT_EQ(+w.showDescription, 0);
  EXPECT_EQ(+w.showResultTable, 1);
  EXPECT_EQ(+w.windowWord, 70);
  EXPECT_EQ(+w.description[0], 0);
}

TEST_F(Registry, TitlesAndCaptions) {
  const int16_t id = Open(swp::kKindSweep, 1);
  win.WinSetModified(false, id);
  win.WinSetTitle("", id);
  const SwpWin& w = *swp.win(id);
  EXPECT_EQ(std::string(w.windowTitle, sizeof w.windowTitle).substr(0, 12), "%w  %d  %t  ");
  EXPECT_EQ(+w.modified, 0);                    // the default was stored already: unchanged
  EXPECT_EQ(win.WinBuildCaption(id), "Sweep");  // date 0: neither date nor time

  swp.regOfSweep(swp.SwGetActiveSweep(id))->SwRgTab.valueA =
      win::WinDateNumber(2024, 3, 5, 14, 7, 9);
  win.WinShowCaption(id);
  EXPECT_EQ(host.captions[id], "Sweep  2024-03-05  14:07:09");

  win.WinSetTitle("%w at %t", id);
  EXPECT_EQ(+w.modified, 1);
  EXPECT_EQ(win.WinBuildCaption(id), "Sweep at 14:07:09");
  win.WinSetModified(false, id);
  host.captions[id] = "Same";
  win.WinSetTitle("Same", id);  // equal to the caption: nothing happens
  EXPECT_EQ(+w.modified, 0);

  const int16_t screen = Open(swp::kKindScreen, 0, 1, win::kSourcePreview);
  EXPECT_EQ(win.WinGetKindText(screen), "Image");
  EXPECT_EQ(win::WinDateNumber(2009, 2, 30, 0, 0, 0), 0);
}

TEST_F(Registry, SaveQuestionAndClosing) {
  const int16_t a = Open(swp::kKindSweep, 1);
  win.WinSetModified(true, a);
  win.WinSetActiveId(a);
  // One window: the active one is asked about, whatever id was passed.
  t.presenter->script = {kBtNo};
  EXPECT_TRUE(win.WinQuerySave(77, false));
  EXPECT_EQ(Asked(), std::vector<int32_t>{10371});
  EXPECT_EQ(swp.win(a)->modified, 0);

  const int16_t b = Open(swp::kKindSweep, 1);
  const int16_t c = Open(swp::kKindScreen);
  win.WinSetModified(true, a);
  win.WinSetModified(true, b);
  win.WinSetActiveId(b);
  // Cancel stops a close-all.
  t.presenter->shown.clear();
  t.presenter->script = {kBtCancel};
  EXPECT_FALSE(win.WinCloseAll());
  EXPECT_TRUE(win.WinExists(b));
  // No to All answers the rest without asking.
  t.presenter->shown.clear();
  t.presenter->script = {kBtNoAll};
  EXPECT_TRUE(win.WinCloseAll());
  EXPECT_EQ(Asked(), std::vector<int32_t>{10371});
  EXPECT_FALSE(shell->msg.MsgNoToAll());
  EXPECT_EQ(win.WinCountByKind(0), 0);
  EXPECT_EQ(repeatResets, 1);  // once, with the last sweep window
  EXPECT_FALSE(win.WinExists(c));
}

// Window > Close: the next open window after the closed one becomes active; after the last one
// the first, so that a window stays active while any is open.
TEST_F(Registry, ClosingTheActiveWindowLeavesAnOpenOneActive) {
  struct Case {
    int closing;  // index of the active window closed
    int active;   // index of the one active afterwards
  };
  for (const Case k : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
    SCOPED_TRACE(k.closing);
    win.WinInitTable();
    const std::array<int16_t, 3> ids = {Open(swp::kKindSweep, 1), Open(swp::kKindSweep, 1),
                                        Open(swp::kKindScreen)};
    win.WinSetActiveId(ids[static_cast<size_t>(k.closing)]);
    WinCmdCloseActive(win);
    EXPECT_FALSE(win.WinExists(ids[static_cast<size_t>(k.closing)]));
    EXPECT_EQ(win.WinGetActiveId(), ids[static_cast<size_t>(k.active)]);
  }
  // The last window closed: none is active.
  WinCmdCloseActive(win);
  WinCmdCloseActive(win);
  EXPECT_EQ(win.WinCountByKind(0), 0);
  EXPECT_EQ(win.WinGetActiveId(), 0);
}

// Picking a window and leaving none active both bring the menus up to date, as they are for the
// window active now.
TEST_F(Registry, TheMenusFollowTheActiveWindow) {
  std::vector<int16_t> menus;  // the active window at each menu update
  shell->nb.MnuUpdateState = [&] { menus.push_back(win.WinGetActiveId()); };
  const int16_t a = Open(swp::kKindSweep, 1);
  const int16_t b = Open(swp::kKindScreen);
  menus.clear();
  win.WinSetActiveIdAndMenus(b);
  win.WinSetActiveIdAndMenus(a);
  win.WinClearActiveId();
  EXPECT_EQ(menus, (std::vector<int16_t>{b, a, 0}));
  shell->nb.MnuUpdateState = nullptr;
}

TEST_F(Registry, ReleaseResetsTheRepeatCounterWithTheLastSweepWindowOnly) {
  const int16_t a = Open(swp::kKindSweep, 2);
  const int16_t s = Open(swp::kKindScreen);
  const int16_t b = Open(swp::kKindSweep, 1);
  win.WinRelease(a);
  win.WinRelease(s);
  EXPECT_EQ(repeatResets, 0);
  win.WinRelease(b);
  EXPECT_EQ(repeatResets, 1);
  win.WinRelease(b);  // a second release finds a free slot
  EXPECT_EQ(repeatResets, 1);
  EXPECT_EQ(swp.SwGetNrOfSweeps(a), 0);
}

TEST_F(Registry, PrintListIsNewestFirst) {
  const int16_t a = Open(swp::kKindSweep, 1, 3);
  const int16_t b = Open(swp::kKindScreen, 0, 5);
  const int16_t p = Open(swp::kKindScreen, 0, 7, win::kSourcePreview);
  const int16_t c = Open(swp::kKindSweep, 1, 3);
  EXPECT_EQ(win.WinBuildPrintList(3, false), (std::vector<int16_t>{p, b, a, c}));
  EXPECT_EQ(win.WinBuildPrintList(2, false), (std::vector<int16_t>{b}));
  EXPECT_EQ(win.WinBuildPrintList(2, true), (std::vector<int16_t>{p, b}));
  EXPECT_EQ(win.WinBuildPrintList(1, false), (std::vector<int16_t>{a, c}));
}

}  // namespace
}  // namespace vdk
