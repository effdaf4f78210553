// Sweep-window files through the real dataset library: a window saved, loaded into a fresh
// program and saved again; a file written record by record through the library; failures.
#include "modules/sweep/swpFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <cstring>
#include <map>

#include "modules/shell/shell.h"
#include "modules/sweep/window.h"
#include "sweep_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// Frames that keep the place and graph size the window registry gives them.
class PlacingHost : public WindowHost {
 public:
  void select(int16_t, int16_t) override {}
  void unload(int16_t) override {}
  QString caption(int16_t id) const override {
    // The lookup uses find, so asking for the caption of an unknown window gives an empty string
    // and leaves the map as it was.
    const auto it = captions.find(id);
    return it == captions.end() ? QString() : it->second;
  }
  void setCaption(int16_t id, const QString& c) override { captions[id] = c; }
  void processEvents() override {}
  QRect normalGeometry(int16_t id) const override {
    return frames.count(id) ? frames.at(id) : QRect();
  }
  // An id not seen before gets an empty frame first. Moving keeps the size, just as setClientSize
  // keeps the top left corner, so the two may come in either order.
  void move(int16_t id, const QPoint& p) override { frames[id].moveTo(p); }
  // The frame is the graph and 100 pixels of panes and border each way.
  void setClientSize(int16_t id, const QSize& s) override {
    graphs[id] = s;
    // A 600 x 400 graph gives a 700 x 500 frame, the pair MakeWindow also sets by hand.
    frames[id].setSize(s + QSize(100, 100));
  }
  QSize graphSize(int16_t id) const override { return graphs.count(id) ? graphs.at(id) : QSize(); }
  std::map<int16_t, QString> captions;
  std::map<int16_t, QRect> frames;
  std::map<int16_t, QSize> graphs;
};

// The dataset library failing from one call on, the calls after it succeeding again.
class FailingLibrary : public MedaxSweepFile {
 public:
  using MedaxSweepFile::MedaxSweepFile;
  void Set(int16_t& status, SwfRecord r, int16_t slot, int16_t copy,
           const RegisterRecords& from) override {
    // The real call runs first and only its status is replaced, so the record does reach the
    // library and the caller can learn of the failure through status alone.
    MedaxSweepFile::Set(status, r, slot, copy, from);
    // The copy is not looked at, so both copies of the chosen record fail in that slot.
    if (r == failAt && slot == failSlot) status = 44;
  }
  void Get(int16_t& status, SwfRecord r, int16_t slot, int16_t copy,
           RegisterRecords& into) override {
    MedaxSweepFile::Get(status, r, slot, copy, into);
    // Only copy 1, the memory copy, fails. Copy 0 of the same record and slot still reads well, so
    // a load gets part of the way through a sweep before it has to give up.
    if (r == failAt && slot == failSlot && copy == 1) status = 44;
  }
  // Count is one past the last record, so with this default no call matches and the library
  // behaves normally.
  SwfRecord failAt = SwfRecord::Count;
  int16_t failSlot = 0;
};

// One program: a shell over the built libraries with the sweep-window files.
struct Program {
  Program() {
    // The host goes in before the window table is set up, so window calls from then on have frames
    // to act on.
    t->win.setHost(&host);
    t->win.WinInitTable();
  }
  const KxgenApi& gen() { return t->libs.kxgen().api(); }
  // A block of doubles.
  GenElems Block(std::initializer_list<double> values) {
    // The caller gets the handle with the block unlocked and has to store or free it; MakeWindow
    // hands it to a register's trace.
    GenElems h = 0;
    gen().GenElemsAlloc(&h, static_cast<int32_t>(values.size()), 8, 0);
    auto* p = static_cast<double*>(gen().GenElemsLock(&h));
    for (double v : values) *p++ = v;
    gen().GenElemsUnlock(&h);
    return h;
  }
  std::vector<double> Samples(const SwpYserie& y) {
    // Locking takes the address of a handle, so a local copy stands in for the one in the const
    // series.
    GenElems h = y.samples;
    const auto* p = static_cast<const double*>(gen().GenElemsLock(&h));
    // A failed lock gives a null pointer and thus the empty range (p, p), so the result is an
    // empty vector and the unlock below is skipped.
    std::vector<double> out(p, p ? p + y.pointCount : p);
    if (p) gen().GenElemsUnlock(&h);
    return out;
  }
  // A window of `n` sweeps; sweep k starts at k MHz and its trace holds k, its memory copy -k.
  // The second sweep is active.
  int16_t MakeWindow(int n) {
    bool keep = false;
    const int16_t winId =
        t->swp.SwGetWinId(0, Windows::WinGetDefaultPlacement(swp::kKindSweep), keep, 0, 0);
    int16_t sw = t->swp.SwGetFirstSweep(winId);
    for (int k = 1; k <= n; ++k) {
      // The new window already has its first sweep, so only sweeps 2 to n are added, each behind
      // the one before. Chain position k - 1 therefore holds sweep k.
      if (k > 1) sw = t->swp.SwAddSweep(winId, sw, false);
      Register& r = *t->swp.reg(t->swp.SwRgInit(sw));
      r.RgFrequencySettings.startFreq = k * 1e6;
      // This value and the decoder bytes below are set to non-zero so that a load which wrongly
      // kept them would show; the round trip expects 0 for both.
      r.RgCDMA2000Settings.value0 = 9;
      std::memset(&r.RgDvbMpegDecoderSettings, 7, sizeof r.RgDvbMpegDecoderSettings);
      r.SwRgTab.trace1.pointCount = 2;
      r.SwRgTab.trace1.samples = Block({double(k), k + 0.5});
      r.mem.RgFrequencySettings.startFreq = -k * 1e6;
      r.mem.SwRgTab.trace1.pointCount = 1;
      r.mem.SwRgTab.trace1.samples = Block({double(-k)});
      t->swp.plot(sw)->colour = 0x10 * k;
    }
    t->swp.swWinOfWindow(winId)->activeSwId = t->swp.chainOfWindow(winId)[1];
    t->win.WinResize(winId);
    // Written after WinResize, so these numbers stand whatever layout that call asked of the host.
    host.frames[winId] = QRect(10, 20, 700, 500);
    host.graphs[winId] = QSize(600, 400);
    t->win.WinSetTitle("a.swp", winId);
    // Set last, so that a test can see a successful save clear the mark and a failed one leave it.
    t->win.WinSetModified(true, winId);
    return winId;
  }
  int16_t OnlyWindow() {
    EXPECT_EQ(t->win.WinCountByKind(0), 1);
    return t->win.WinGetNextId(0);
  }
  std::vector<int32_t> Shown() const { return t.presenter->shownIds(); }

  // Members are built in this order: the shell takes the address of the table, the library needs
  // the shell's libs, and the sweep files refer to both.
  test::TableTexts table;
  test::TestShell t{kProgramType, VDK_BIN_DIR, &table};
  PlacingHost host;
  FailingLibrary lib{t->libs};
  SweepFiles files{t->swp, t->win, t->msg, t->prj, lib, t->sampleBlocks};
};

// The file holds the low byte of each block handle; a fresh program that hands out handles
// with the same low bytes writes the same file.
std::vector<GenElems> LineUpHandles(const KxgenApi& gen, GenElems first) {
  // The blocks stay allocated and go back to the caller, which frees them after the load. Freeing
  // them here could let their handles be given out again.
  std::vector<GenElems> padding;
  for (;;) {
    GenElems h = 0;
    gen.GenElemsAlloc(&h, 1, 8, 0);
    padding.push_back(h);
    // This counts on handles rising by one. If the first handle was 261, its low byte is 5, so the
    // loop stops once it holds a handle with low byte 4 and the next allocation gets 5.
    if ((h + 1) % 256 == first % 256) return padding;
  }
}

TEST(SweepFile, AWindowComesBackAsItWasSaved) {
  test::TempDir dir;
  const QString a = test::FolderOf(dir) + "a.swp", b = test::FolderOf(dir) + "b.swp";
  Program first;
  const int16_t saved = first.MakeWindow(3);
  const GenElems firstHandle =
      first.t->swp.regOfSweep(first.t->swp.SwGetFirstSweep(saved))->SwRgTab.trace1.samples;
  ASSERT_TRUE(first.files.SweepFileSave(a, saved));
  EXPECT_FALSE(first.t->win.WinIsModified(saved));

  Program fresh;
  // Must come before the load, so that the first block the load allocates gets the low byte it had
  // in the first program. The byte comparison at the end of the test rests on this.
  std::vector<GenElems> padding = LineUpHandles(fresh.gen(), firstHandle);
  ASSERT_TRUE(fresh.files.SweepFileLoad(a));
  for (GenElems& h : padding) fresh.gen().GenElemsFree(&h);
  EXPECT_TRUE(fresh.Shown().empty());
  const int16_t winId = fresh.OnlyWindow();
  Swp& swp = fresh.t->swp;
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  // An assertion that stops the test, because the chain is indexed below.
  ASSERT_EQ(chain.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    const Register& r = *swp.regOfSweep(chain[size_t(k - 1)]);
    EXPECT_EQ(r.RgFrequencySettings.startFreq, k * 1e6);
    EXPECT_EQ(fresh.Samples(r.SwRgTab.trace1), (std::vector<double>{double(k), k + 0.5}));
    EXPECT_EQ(r.mem.RgFrequencySettings.startFreq, -k * 1e6);
    EXPECT_EQ(fresh.Samples(r.mem.SwRgTab.trace1), std::vector<double>{double(-k)});
    // The register must carry the id the sweep has in this program, whatever id it had when saved.
    EXPECT_EQ(r.SwRgTab.swId, chain[size_t(k - 1)]);
    EXPECT_EQ(swp.plot(chain[size_t(k - 1)])->colour, 0x10 * k);
    // Not kept in sweep files.
    EXPECT_EQ(r.RgCDMA2000Settings.value0, 0);
    EXPECT_EQ(r.RgDvbMpegDecoderSettings.decoderOn, 0);
  }
  EXPECT_EQ(swp.swWinOfWindow(winId)->activeSwId, chain[1]);
  const SwpWin& rec = *swp.win(winId);
  // In order: left, top, width and height of the frame, then width and height of the graph. The
  // host is checked as well, since a record could be right without the window having been moved.
  EXPECT_EQ((std::array<int32_t, 6>{rec.placementA, rec.placementB, rec.placementC, rec.placementD,
                                    rec.placementE, rec.placementF}),
            (std::array<int32_t, 6>{10, 20, 700, 500, 600, 400}));
  EXPECT_EQ(fresh.host.frames[winId].topLeft(), QPoint(10, 20));
  EXPECT_EQ(fresh.host.graphs[winId], QSize(600, 400));
  EXPECT_EQ(rec.windowKind, swp::kKindSweep);
  // The title field has a fixed size and is read at full length; trimming takes off the blanks
  // behind the name.
  EXPECT_EQ(QByteArray(rec.windowTitle, sizeof rec.windowTitle).trimmed(), "a.swp");
  EXPECT_FALSE(fresh.t->win.WinIsModified(winId));

  ASSERT_TRUE(fresh.files.SweepFileSave(b, winId));
  EXPECT_EQ(test::FileBytes(b), test::FileBytes(a));
}

TEST(SweepFile, EveryRecordOfAFileReachesItsPlace) {
  test::TempDir dir;
  const QString path = test::FolderOf(dir) + "records.swp";
  Program p;
  SweepFileLibrary& lib = p.lib;
  // Each record of each copy full of its own byte; the sample descriptors empty.
  RegisterRecords copies[2];
  for (int c = 0; c < 2; ++c) {
    int n = 0;
// Record n of copy c is filled with 0x10 + 2n + c: the first record holds 0x10 and 0x11, the
// second 0x12 and 0x13. A record that lands in another's place or in the wrong copy therefore
// shows up in the comparison.
#define FILL(call, field) std::memset(&copies[c].field, 0x10 + 2 * n++ + c, sizeof copies[c].field);
    VDK_SWEEP_FILE_RECORDS(FILL)
#undef FILL
    for (const SampleSeries& s : SampleSeriesOf(copies[c])) *s.series = SwpYserie{};
    // With -1 in the long channel number, the loaded register is expected to take 57 from the
    // short one, in both copies.
    copies[c].RgFrequencySettings.channelNumberLong = -1;
    copies[c].RgFrequencySettings.channelNumber = 57;
  }
  lib.Init();
  int16_t status = 0;
  SwpWin win{};
  win.windowKind = 2;  // the kind is the program's to say
  // Stored as modified, yet the loaded window must come up unmodified.
  win.modified = 1;
  lib.SetWin(status, win);
  SwpSwWin swWin{};
  // 33 is an id of the file's own, repeated in the plot of slot 0. After the load, the active
  // sweep must be the sweep made from that slot, under its new id.
  swWin.activeSwId = 33;
  swWin.firstSwId = 33;
  lib.SetSwWin(status, swWin);
  SwpSwPlot plot{};
  plot.swId = 33;
  lib.SetSwPlot(status, 0, plot);
  for (int16_t c = 0; c < 2; ++c)
    for (int r = 0; r < int(SwfRecord::Count); ++r) lib.Set(status, SwfRecord(r), 0, c, copies[c]);
  lib.SaveFile(status, path);
  ASSERT_EQ(status, 0);

  // What the library itself reads back is what the program must hold.
  RegisterRecords expected[2];
  // Starting afresh before loading makes the expected values come from the file and not from what
  // was just set.
  lib.Init();
  lib.LoadFile(status, path);
  for (int16_t c = 0; c < 2; ++c)
    for (int r = 0; r < int(SwfRecord::Count); ++r)
      lib.Get(status, SwfRecord(r), 0, c, expected[c]);
  ASSERT_EQ(status, 0);
  for (RegisterRecords& e : expected) e.RgFrequencySettings.channelNumberLong = 57;

  ASSERT_TRUE(p.files.SweepFileLoad(path));
  const int16_t winId = p.OnlyWindow();
  EXPECT_EQ(p.t->win.WinGetKind(winId), swp::kKindSweep);
  EXPECT_FALSE(p.t->win.WinIsModified(winId));
  const int16_t sw = p.t->swp.SwGetFirstSweep(winId);
  EXPECT_EQ(p.t->swp.SwGetActiveSweep(winId), sw);
  Register& got = *p.t->swp.regOfSweep(sw);
  // The live register gets the ids this program gave out. The memory copy is expected to keep the
  // ids from the file, so expected[1] stays as read.
  expected[0].SwRgTab.swId = sw;
  expected[0].SwRgTab.rgId = p.t->swp.SwGetRgId(sw);
  const RegisterRecords* have[2] = {&got, &got.mem};
  for (int c = 0; c < 2; ++c) {
// Compares whole records byte by byte; the field's name and the copy in the message tell which one
// differs.
#define SAME(call, field)                                                                  \
  EXPECT_EQ(std::memcmp(&have[c]->field, &expected[c].field, sizeof expected[c].field), 0) \
      << #field << " copy " << c;
    VDK_SWEEP_FILE_RECORDS(SAME)
#undef SAME
    EXPECT_EQ(have[c]->RgFrequencySettings.channelNumberLong, 57);
  }
}

TEST(SweepFile, ASaveThatFailsKeepsTheOldFile) {
  test::TempDir dir;
  const QString path = test::FolderOf(dir) + "old.swp";
  test::WriteFile(path, "old bytes");
  Program p;
  const int16_t winId = p.MakeWindow(2);
  // Slot 0 is written without trouble and the failure comes in the second sweep, so the save
  // breaks off when part of the data has already been handed over.
  p.lib.failAt = SwfRecord::SuLineSettings;
  p.lib.failSlot = 1;
  EXPECT_FALSE(p.files.SweepFileSave(path, winId, "shown.swp"));
  EXPECT_EQ(p.Shown(), std::vector<int32_t>{10444});
  EXPECT_EQ(test::FileBytes(path), "old bytes");
  EXPECT_TRUE(p.t->win.WinIsModified(winId));
}

TEST(SweepFile, ALoadThatFailsLeavesNoWindowAndNoBlock) {
  test::TempDir dir;
  const QString good = test::FolderOf(dir) + "good.swp";
  {
    // The program that writes the good file is gone before any case runs.
    Program first;
    ASSERT_TRUE(first.files.SweepFileSave(good, first.MakeWindow(3)));
  }
  const QString notSweeps = test::FolderOf(dir) + "notes.swp";
  test::WriteFile(notSweeps, "no sweeps in here");
  struct Case {
    QString path;
    // Count means no forced failure: the first two cases must fail by themselves, on a file of the
    // wrong content and on one that does not exist.
    SwfRecord failAt;
  } cases[] = {
      {notSweeps, SwfRecord::Count},
      {test::FolderOf(dir) + "missing.swp", SwfRecord::Count},
      // Slot 1's memory copy fails after its register header was read; slot 2 is never read.
      {good, SwfRecord::MtDvbDob},
  };
  for (const Case& c : cases) {
    Program p;
    p.lib.failAt = c.failAt;
    p.lib.failSlot = 1;
    // The probes before and after the load bound the handles given out in between. None may still
    // be live, including the sample blocks of slot 0, which loaded completely.
    const GenElems start = test::Probe(p.gen());
    EXPECT_FALSE(p.files.SweepFileLoad(c.path));
    ASSERT_EQ(p.t.presenter->shown.size(), 1u);
    EXPECT_EQ(p.Shown()[0], 10443);
    // The message names the file in brackets without its folder.
    EXPECT_TRUE(p.t.presenter->shown[0].text.contains("(" + QFileInfo(c.path).fileName() + ")"))
        << p.t.presenter->shown[0].text.toStdString();
    EXPECT_EQ(p.t->win.WinCountByKind(0), 0);
    EXPECT_EQ(test::LiveBlocks(p.gen(), start, test::Probe(p.gen())), 0) << c.path.toStdString();
  }
}

TEST(SweepFile, ARemoteRecallClosesTheWindowItLoaded) {
  test::TempDir dir;
  const QString path = test::FolderOf(dir) + "r.swp";
  Program p;
  const int16_t other = p.MakeWindow(1);
  ASSERT_TRUE(p.files.SweepFileSave(path, other));
  // Taken after the first window is built, so that its blocks do not count as left over from the
  // load.
  const GenElems start = test::Probe(p.gen());
  // Marks the load as a remote recall. It still reports success, but the window it made must be
  // gone afterwards with its blocks, while the window that was open before stays.
  p.t->prj.PrjDdeBusy = true;
  EXPECT_TRUE(p.files.SweepFileLoad(path));
  p.t->prj.PrjDdeBusy = false;
  EXPECT_EQ(p.OnlyWindow(), other);
  EXPECT_EQ(test::LiveBlocks(p.gen(), start, test::Probe(p.gen())), 0);
}

}  // namespace
}  // namespace vdk
