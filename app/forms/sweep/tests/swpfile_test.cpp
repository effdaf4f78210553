// The sweep-window document through the real dataset library: sweep-window files (a window
// saved, loaded into a fresh program and saved again; a file written record by record through
// the library; failures) and sweeps dragged and dropped as the library's blocks.
#include "modules/sweep/swpFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/shell/tests/workspace_fakes.h"
#include "forms/sweep/FmSelectActiveTrace.h"
#include "modules/shell/shell.h"
#include "modules/sweep/sweepDrag.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "modules/sweep/window.h"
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
    // A caption nobody has set comes back as an empty QString. The lookup goes through find
    // because the method is const and operator[] would add an entry.
    const auto it = captions.find(id);
    return it == captions.end() ? QString() : it->second;
  }
  void setCaption(int16_t id, const QString& c) override { captions[id] = c; }
  void processEvents() override {}
  QRect normalGeometry(int16_t id) const override {
    // An unknown id gives a default QRect, which is empty, so asking about a window does not
    // create a frame for it.
    return frames.count(id) ? frames.at(id) : QRect();
  }
  // moveTo shifts the rectangle and leaves its size alone, and operator[] creates the frame on
  // first use. Place and size can therefore be set in either order.
  void move(int16_t id, const QPoint& p) override { frames[id].moveTo(p); }
  // The frame is the graph and 100 pixels of panes and border each way.
  void setClientSize(int16_t id, const QSize& s) override {
    graphs[id] = s;
    // A graph of 600 by 400 gives a frame of 700 by 500, the pair of sizes that MakeWindow writes
    // by hand. setSize keeps the top left corner, so an earlier move survives.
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
    // The real call runs first, so the record is handed to the library and only the reported
    // status is changed afterwards. Both copies of the chosen record and slot report the failure
    // here.
    MedaxSweepFile::Set(status, r, slot, copy, from);
    if (r == failAt && slot == failSlot) status = 44;
  }
  void Get(int16_t& status, SwfRecord r, int16_t slot, int16_t copy,
           RegisterRecords& into) override {
    MedaxSweepFile::Get(status, r, slot, copy, into);
    // Only copy 1, the memory copy, fails on reading. Copy 0 of the same slot has its normal
    // result, so a load can be stopped halfway through a sweep.
    if (r == failAt && slot == failSlot && copy == 1) status = 44;
  }
  // Count is the end of the record loops and not a record, so with this default no call matches
  // and the library behaves normally until a test sets failAt.
  SwfRecord failAt = SwfRecord::Count;
  int16_t failSlot = 0;
};

// One program: a shell over the built libraries with the sweep-window files.
struct Program {
  Program() {
    t->win.setHost(&host);
    t->win.WinInitTable();
  }
  const KxgenApi& gen() { return t->libs.kxgen().api(); }
  // A block of doubles.
  GenElems Block(std::initializer_list<double> values) {
    // The element size 8 is that of a double, and the count is the length of the list. The caller
    // takes over the handle, which MakeWindow stores in a trace descriptor. That descriptor's
    // pointCount must match the list, because Samples reads that many values.
    GenElems h = 0;
    gen().GenElemsAlloc(&h, static_cast<int32_t>(values.size()), 8, 0);
    auto* p = static_cast<double*>(gen().GenElemsLock(&h));
    for (double v : values) *p++ = v;
    gen().GenElemsUnlock(&h);
    return h;
  }
  std::vector<double> Samples(const SwpYserie& y) {
    // The lock call takes a pointer to a handle it may write to, and the descriptor is const, so a
    // local copy of the handle is passed.
    GenElems h = y.samples;
    const auto* p = static_cast<const double*>(gen().GenElemsLock(&h));
    // If the lock gives no memory, both ends of the range are null and the result is empty
    // whatever pointCount says. The unlock below is skipped in that case, as nothing was locked.
    std::vector<double> out(p, p ? p + y.pointCount : p);
    if (p) gen().GenElemsUnlock(&h);
    return out;
  }
  // A window of `n` sweeps; sweep k starts at k MHz and its trace holds k, its memory copy -k.
  // The second sweep (if any) is active.
  int16_t MakeWindow(int n) {
    // The new window already holds one sweep, so the loop adds sweeps only from k = 2 and n must
    // be at least 1. The window is left titled, placed and marked modified, and the tests rely on
    // all three.
    bool keep = false;
    const int16_t winId =
        t->swp.SwGetWinId(0, Windows::WinGetDefaultPlacement(swp::kKindSweep), keep, 0, 0);
    int16_t sw = t->swp.SwGetFirstSweep(winId);
    for (int k = 1; k <= n; ++k) {
      if (k > 1) sw = t->swp.SwAddSweep(winId, sw, false);
      Register& r = *t->swp.reg(t->swp.SwRgInit(sw));
      r.RgFrequencySettings.startFreq = k * 1e6;
      r.RgTraceSettings.traceMathMode = 1;  // no trace math: windows can combine
      // This value and the decoder settings below are made nonzero on purpose, so that a load
      // which leaves them out can be told from one that brings them back.
      r.RgCDMA2000Settings.value0 = 9;
      std::memset(&r.RgDvbMpegDecoderSettings, 7, sizeof r.RgDvbMpegDecoderSettings);
      r.SwRgTab.trace1.pointCount = 2;
      r.SwRgTab.trace1.samples = Block({double(k), k + 0.5});
      r.mem.RgFrequencySettings.startFreq = -k * 1e6;
      r.mem.SwRgTab.trace1.pointCount = 1;
      r.mem.SwRgTab.trace1.samples = Block({double(-k)});
      // Sweeps 1, 2 and 3 get the colours 0x10, 0x20 and 0x30, so plots that changed places would
      // show.
      t->swp.plot(sw)->colour = 0x10 * k;
    }
    const std::vector<int16_t> chain = t->swp.chainOfWindow(winId);
    // With two or more sweeps the second is active. A load that simply activated the first sweep
    // would then be noticed.
    t->swp.swWinOfWindow(winId)->activeSwId = chain[n > 1 ? 1 : 0];
    t->win.WinResize(winId);
    // These values go straight into the host after WinResize, so they replace whatever the resize
    // put there. The round trip test expects exactly these six numbers back.
    host.frames[winId] = QRect(10, 20, 700, 500);
    host.graphs[winId] = QSize(600, 400);
    t->win.WinSetTitle("a.swp", winId);
    // The flag is set so that a successful save can be seen to clear it and a failed save to leave
    // it.
    t->win.WinSetModified(true, winId);
    return winId;
  }
  int16_t OnlyWindow() {
    // This is an EXPECT because a googletest ASSERT can return only from a void function. A wrong
    // count is reported and the test goes on with the id that follows.
    EXPECT_EQ(t->win.WinCountByKind(0), 1);
    return t->win.WinGetNextId(0);
  }
  std::vector<int32_t> Shown() const { return t.presenter->shownIds(); }

  // The order of these members matters. The workspace takes the address of the table, the library
  // is built on the workspace's libraries, and files and drag refer to both. Members are destroyed
  // in reverse, so nothing outlives what it refers to. Files and drag share one library, so a
  // failure set in lib reaches both.
  test::TableTexts table;
  test::TestWorkspace t{kProgramType, VDK_BIN_DIR, &table};
  PlacingHost host;
  FailingLibrary lib{t->libs};
  SweepFiles files{t->swp, t->win, t->msg, t->prj, lib, t->sampleBlocks};
  SweepDrag drag{t->swp, t->win, t->msg, t->sb, lib, t->sampleBlocks};
};

// The file holds the low byte of each block handle; a fresh program that hands out handles
// with the same low bytes writes the same file.
std::vector<GenElems> LineUpHandles(const KxgenApi& gen, GenElems first) {
  // The padding blocks stay allocated and go back to the caller, who frees them after the load.
  // Freed sooner, their handles could be handed out again and the alignment lost.
  std::vector<GenElems> padding;
  for (;;) {
    GenElems h = 0;
    gen.GenElemsAlloc(&h, 1, 8, 0);
    padding.push_back(h);
    // This counts on handles being handed out in rising order, one apart. If first is 261, its low
    // byte is 5, and the loop ends once it holds a handle with low byte 4, such as 4 or 260. The
    // next allocation then has low byte 5.
    if ((h + 1) % 256 == first % 256) return padding;
  }
}

// The saving and the loading program are separate objects, so what the second one shows must have
// come through the file.
TEST(SweepFile, AWindowComesBackAsItWasSaved) {
  test::TempDir dir;
  const QString a = test::FolderOf(dir) + "a.swp", b = test::FolderOf(dir) + "b.swp";
  Program first;
  const int16_t saved = first.MakeWindow(3);
  // MakeWindow allocates the shown trace of the first sweep before its other blocks, so this is
  // the handle from which the file's sequence starts.
  const GenElems firstHandle =
      first.t->swp.regOfSweep(first.t->swp.SwGetFirstSweep(saved))->SwRgTab.trace1.samples;
  ASSERT_TRUE(first.files.SweepFileSave(a, saved));
  EXPECT_FALSE(first.t->win.WinIsModified(saved));

  Program fresh;
  std::vector<GenElems> padding = LineUpHandles(fresh.gen(), firstHandle);
  ASSERT_TRUE(fresh.files.SweepFileLoad(a));
  // The load has taken its handles by now, so the padding can go without changing the bytes that
  // the second save writes.
  for (GenElems& h : padding) fresh.gen().GenElemsFree(&h);
  EXPECT_TRUE(fresh.Shown().empty());
  const int16_t winId = fresh.OnlyWindow();
  Swp& swp = fresh.t->swp;
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  ASSERT_EQ(chain.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    const Register& r = *swp.regOfSweep(chain[size_t(k - 1)]);
    // The unary plus hands the macro a value instead of a reference to the field inside the
    // record. It also makes small integer fields print as numbers and not as characters.
    EXPECT_EQ(+r.RgFrequencySettings.startFreq, k * 1e6);
    EXPECT_EQ(fresh.Samples(r.SwRgTab.trace1), (std::vector<double>{double(k), k + 0.5}));
    EXPECT_EQ(+r.mem.RgFrequencySettings.startFreq, -k * 1e6);
    EXPECT_EQ(fresh.Samples(r.mem.SwRgTab.trace1), std::vector<double>{double(-k)});
    // The register header must name the sweep by the id it has in this program, since ids are
    // given out anew on loading.
    EXPECT_EQ(+r.SwRgTab.swId, chain[size_t(k - 1)]);
    EXPECT_EQ(+swp.plot(chain[size_t(k - 1)])->colour, 0x10 * k);
    // Not kept in sweep files.
    EXPECT_EQ(+r.RgCDMA2000Settings.value0, 0);
    EXPECT_EQ(+r.RgDvbMpegDecoderSettings.decoderOn, 0);
  }
  EXPECT_EQ(swp.swWinOfWindow(winId)->activeSwId, chain[1]);
  const SwpWin& rec = *swp.win(winId);
  // In order these are the left and top of the frame, its width and height, and the width and
  // height of the graph, all as MakeWindow set them.
  EXPECT_EQ((std::array<int32_t, 6>{rec.placementA, rec.placementB, rec.placementC, rec.placementD,
                                    rec.placementE, rec.placementF}),
            (std::array<int32_t, 6>{10, 20, 700, 500, 600, 400}));
  EXPECT_EQ(fresh.host.frames[winId].topLeft(), QPoint(10, 20));
  EXPECT_EQ(fresh.host.graphs[winId], QSize(600, 400));
  EXPECT_EQ(+rec.windowKind, swp::kKindSweep);
  // The title is a field of fixed length, so its size is passed explicitly and the padding is
  // trimmed before the comparison.
  EXPECT_EQ(QByteArray(rec.windowTitle, sizeof rec.windowTitle).trimmed(), "a.swp");
  EXPECT_FALSE(fresh.t->win.WinIsModified(winId));

  ASSERT_TRUE(fresh.files.SweepFileSave(b, winId));
  // Equal bytes depend on the handles lined up above. Without that step the low handle bytes in
  // the sample descriptors could differ although the sweeps are the same.
  EXPECT_EQ(test::FileBytes(b), test::FileBytes(a));
}

// The file is written with direct library calls and not with SweepFileSave, so a mistake that
// saving and loading had in common could not hide here.
TEST(SweepFile, EveryRecordOfAFileReachesItsPlace) {
  test::TempDir dir;
  const QString path = test::FolderOf(dir) + "records.swp";
  Program p;
  SweepFileLibrary& lib = p.lib;
  // Each record of each copy full of its own byte; the sample descriptors empty.
  RegisterRecords copies[2];
  for (int c = 0; c < 2; ++c) {
    // The counter starts again for each copy, so record n holds 0x10 + 2n in copy 0 and one more
    // in copy 1. The first record gets 0x10 and 0x11, the second 0x12 and 0x13. Swapped records
    // and swapped copies both show up as wrong bytes.
    int n = 0;
#define FILL(call, field) std::memset(&copies[c].field, 0x10 + 2 * n++ + c, sizeof copies[c].field);
    VDK_SWEEP_FILE_RECORDS(FILL)
#undef FILL
    for (const SampleSeries& s : SampleSeriesOf(copies[c])) *s.series = SwpYserie{};
    // With -1 in the long channel number the load has to take the short one, so both copies must
    // end up with 57 in the long field.
    copies[c].RgFrequencySettings.channelNumberLong = -1;
    copies[c].RgFrequencySettings.channelNumber = 57;
  }
  lib.Init();
  int16_t status = 0;
  SwpWin win{};
  win.windowKind = 2;  // the kind is the program's to say
  // The file claims a modified window, yet the window must be unmodified after the load.
  win.modified = 1;
  lib.SetWin(status, win);
  SwpSwWin swWin{};
  // The id 33 ties the window, the plot and the active sweep together inside the file. The program
  // gives the sweep an id of its own, and the active sweep must follow it.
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
  // The library is started afresh before it reads the file, so the expected records come from the
  // file and not from what was set above.
  lib.Init();
  lib.LoadFile(status, path);
  for (int16_t c = 0; c < 2; ++c)
    for (int r = 0; r < int(SwfRecord::Count); ++r)
      lib.Get(status, SwfRecord(r), 0, c, expected[c]);
  ASSERT_EQ(status, 0);
  // The one value that the program changes on loading is corrected in the expectation; the
  // remaining records are compared as the library returned them.
  for (RegisterRecords& e : expected) e.RgFrequencySettings.channelNumberLong = 57;

  ASSERT_TRUE(p.files.SweepFileLoad(path));
  const int16_t winId = p.OnlyWindow();
  EXPECT_EQ(p.t->win.WinGetKind(winId), swp::kKindSweep);
  EXPECT_FALSE(p.t->win.WinIsModified(winId));
  const int16_t sw = p.t->swp.SwGetFirstSweep(winId);
  EXPECT_EQ(p.t->swp.SwGetActiveSweep(winId), sw);
  Register& got = *p.t->swp.regOfSweep(sw);
  // Only the shown copy has its ids replaced by those of this program. The memory copy is expected
  // to keep the ids it had in the file.
  expected[0].SwRgTab.swId = sw;
  expected[0].SwRgTab.rgId = p.t->swp.SwGetRgId(sw);
  // A Register is itself a set of records and holds a second set in mem, so both copies can be
  // compared through the same base type.
  const RegisterRecords* have[2] = {&got, &got.mem};
  for (int c = 0; c < 2; ++c) {
// Whole records are compared as raw bytes, so a difference in a field without a meaningful name is
// caught too.
#define SAME(call, field)                                                                  \
  EXPECT_EQ(std::memcmp(&have[c]->field, &expected[c].field, sizeof expected[c].field), 0) \
      << #field << " copy " << c;
    VDK_SWEEP_FILE_RECORDS(SAME)
#undef SAME
    EXPECT_EQ(have[c]->RgFrequencySettings.channelNumberLong, 57);
  }
}

// The exchanged records of `got` that differ from `want` (whose register header takes the
// sweep and register ids of `got`), with their first differing byte.
std::vector<std::string> Differences(const Register& want, const Register& got) {
  std::vector<std::string> out;
  for (int c = 0; c < 2; ++c) {
    const RegisterRecords& w = c == 0 ? static_cast<const RegisterRecords&>(want) : want.mem;
    const RegisterRecords& g = c == 0 ? static_cast<const RegisterRecords&>(got) : got.mem;
    RegisterRecords expected;
    // A byte copy also carries any padding between fields, which an ordinary assignment need not
    // do. The comparison below looks at every byte, so stray padding would count as a difference.
    std::memcpy(&expected, &w, sizeof expected);
    // The ids are taken over for the shown copy only; in the memory copy they must match as they
    // are.
    if (c == 0) {
      expected.SwRgTab.swId = g.SwRgTab.swId;
      expected.SwRgTab.rgId = g.SwRgTab.rgId;
    }
// The loop stops at the first differing byte, so a record adds at most one line per copy, for
// example "RgDvbDob copy 1 byte 12". An empty list means that the registers agree.
#define DIFF(call, field)                                                             \
  {                                                                                   \
    const auto* a = reinterpret_cast<const uint8_t*>(&expected.field);                \
    const auto* b = reinterpret_cast<const uint8_t*>(&g.field);                       \
    for (size_t k = 0; k < sizeof expected.field; ++k)                                \
      if (a[k] != b[k]) {                                                             \
        out.push_back(std::string(#field) + " copy " + std::to_string(c) + " byte " + \
                      std::to_string(k));                                             \
        break;                                                                        \
      }                                                                               \
  }
    VDK_SWEEP_FILE_RECORDS(DIFF)
#undef DIFF
  }
  return out;
}

// A sweep saved as a file and loaded, or dragged and dropped, gives back every record of its
// register byte for byte, the fields that older files leave out among them (each a row, set in
// the shown records and in the memory copy).
TEST(SweepFile, EveryFieldOfARegisterSurvivesAFileAndADrag) {
  test::TempDir dir;
  const QString path = test::FolderOf(dir) + "fields.swp";
  Program p;
  const int16_t winId = p.MakeWindow(1);
  const int16_t sw = p.t->swp.SwGetFirstSweep(winId);
  Register& r = *p.t->swp.regOfSweep(sw);
  for (RegisterRecords* set : {static_cast<RegisterRecords*>(&r), &r.mem}) {
    // The blocks are freed while the descriptors still hold their handles; clearing first would
    // lose them. Empty descriptors are needed because a loaded sweep gets new handles, which would
    // differ in a byte comparison.
    for (const SampleSeries& s : SampleSeriesOf(*set)) p.t->sampleBlocks.Free(s.series->samples);
    for (const SampleSeries& s : SampleSeriesOf(*set)) *s.series = SwpYserie{};
    set->SwRgTab.trace1.xUnit = 10;  // a spectrum sweep, which can be dragged
    // Instrument mode 1 with x unit 10 and measurement mode 0 is kind 1 in the table of
    // KindsAndTheirTypes. A sweep of kind 0 has no type to be dragged as.
    set->RgAdminSettings.instrumentMode = 1;
  }
  struct Row {
    const char* name;
    size_t offset, size;
  };
// Offsets are counted from the start of RegisterRecords, so one row addresses the same field in
// the shown records and in the memory copy.
#define ROW(record, field)                                       \
  Row {                                                          \
#record "." #field, offsetof(RegisterRecords, record.field), \
        sizeof RegisterRecords::record.field                     \
  }
  const Row rows[] = {
      ROW(RgGPSSettings, coordAHemisphere),  // longitude west
      ROW(RgGPSSettings, coordBHemisphere),  // latitude south
      ROW(RgAdminSettings, bnc1Mode),        // a mode without a text: "- - -"
      ROW(RgAmplitudeSettings, rfImpedanceManual),
      ROW(RgMarkerSettings, marker1.distanceMiles),
      ROW(RgDvbSettings, channelName),
      ROW(RgDvbSettings, echoDisplay),
      ROW(RgDvbSettings, occupiedBandwidthExt),
      ROW(RgAcpAclrSettings, spare49),
      ROW(RgChannelPowerDob, settingCode),
      ROW(RgDvbDob, plp[3].plpIdState),
      ROW(RgDvbDob, merTotalRmsLimit),
      ROW(RgDvbDob, esr5),
      ROW(RgDvbDob, esr5State),
      ROW(RgDvbEchoPattern, extraA),
      ROW(RgDvbEchoPattern, tail),
      ROW(RgMpegDob, mainProgramPart),
  };
#undef ROW
  for (RegisterRecords* set : {static_cast<RegisterRecords*>(&r), &r.mem})
    for (const Row& row : rows) {
      auto* b = reinterpret_cast<uint8_t*>(set) + row.offset;
      // The values run from 1 to 251 and are never zero, so a field that was left out cannot look
      // right by being blank. A field at offset 250 with three bytes gets 251, 1, 2. Since the
      // offset is part of the sum, data that landed in the wrong place is likely to differ.
      for (size_t k = 0; k < row.size; ++k) b[k] = static_cast<uint8_t>(1 + (k + row.offset) % 251);
      if (std::string(row.name) == "RgAdminSettings.bnc1Mode") *b = 3;
    }
  // The register is captured by reference, so the texts filled in below, after this definition,
  // are part of what is compared when the lambda is called.
  const auto same = [&](const Register& got, const char* path) {
    EXPECT_EQ(Differences(r, got), std::vector<std::string>{}) << path;
    // Both sets were given the same row values, so the shown records of the source serve as the
    // expectation for the memory copy as well.
    for (const RegisterRecords* set : {static_cast<const RegisterRecords*>(&got), &got.mem})
      for (const Row& row : rows) {
        const auto* want =
            reinterpret_cast<const uint8_t*>(static_cast<RegisterRecords*>(&r)) + row.offset;
        const auto* have = reinterpret_cast<const uint8_t*>(set) + row.offset;
        EXPECT_EQ(std::memcmp(want, have, row.size), 0) << path << ": " << row.name;
      }
  };

  // The panes of a loaded window write the texts they show back padded with blanks: texts that
  // fill their fields stay as they are.
  for (RegisterRecords* set : {static_cast<RegisterRecords*>(&r), &r.mem}) {
    SwpSuAdminSettings& a = set->RgAdminSettings;
    SwpSuAmplitudeSettings& m = set->RgAmplitudeSettings;
    // Inside the loop text is a plain pointer, so the length has to come from the array field.
    // This requires the four header texts to be of equal length, and the two transducer names
    // below likewise.
    for (char* text : {a.headerText1, a.headerText2, a.headerText3, a.headerText4})
      std::memset(text, 'H', sizeof a.headerText1);
    for (char* text : {m.primaryTransducerName, m.secondaryTransducerName})
      std::memset(text, 'T', sizeof m.primaryTransducerName);
  }
  ASSERT_TRUE(p.files.SweepFileSave(path, winId));
  Program fresh;
  ASSERT_TRUE(fresh.files.SweepFileLoad(path));
  same(*fresh.t->swp.regOfSweep(fresh.t->swp.SwGetFirstSweep(fresh.OnlyWindow())), "file");

  const std::optional<QByteArray> block = p.drag.DragDropSweepSweepToBar(sw);
  ASSERT_TRUE(block);
  // With -1 as the target the drop makes a new window and returns its id, or 0 if nothing was
  // made. The source stays in place, so it can still be compared with the copy.
  const int16_t made = p.drag.DragDropSweepBarToSweepWindow(*block, -1, 1);
  ASSERT_NE(made, 0);
  same(*p.t->swp.regOfSweep(p.t->swp.SwGetFirstSweep(made)), "drag");
}

// The failure comes in the second sweep, after the first has been handed over without trouble.
// Later calls succeed again, so a save that looked only at its last status would miss it and
// overwrite the file.
TEST(SweepFile, ASaveThatFailsKeepsTheOldFile) {
  test::TempDir dir;
  const QString path = test::FolderOf(dir) + "old.swp";
  test::WriteFile(path, "old bytes");
  Program p;
  const int16_t winId = p.MakeWindow(2);
  p.lib.failAt = SwfRecord::SuLineSettings;
  p.lib.failSlot = 1;
  EXPECT_FALSE(p.files.SweepFileSave(path, winId, "shown.swp"));
  EXPECT_EQ(p.Shown(), std::vector<int32_t>{10444});
  EXPECT_EQ(test::FileBytes(path), "old bytes");
  // The window must still count as modified, because its contents have not reached a file.
  EXPECT_TRUE(p.t->win.WinIsModified(winId));
}

TEST(SweepFile, ALoadThatFailsLeavesNoWindowAndNoBlock) {
  test::TempDir dir;
  const QString good = test::FolderOf(dir) + "good.swp";
  {
    Program first;
    // Three sweeps fill the slots 0, 1 and 2, so the injected failure in slot 1 has a finished
    // sweep before it and an unread one after it.
    ASSERT_TRUE(first.files.SweepFileSave(good, first.MakeWindow(3)));
  }
  const QString notSweeps = test::FolderOf(dir) + "notes.swp";
  test::WriteFile(notSweeps, "no sweeps in here");
  // Count injects nothing, so the first two cases must fail through the file itself: one is not a
  // sweep file, the other does not exist.
  struct Case {
    QString path;
    SwfRecord failAt;
  } cases[] = {
      {notSweeps, SwfRecord::Count},
      {test::FolderOf(dir) + "missing.swp", SwfRecord::Count},
      // Slot 1's memory copy fails after its register header was read; slot 2 is never read.
      {good, SwfRecord::MtDvbDob},
  };
  for (const Case& c : cases) {
    // A new program for each case starts with no window and no message, so the counts below belong
    // to this load alone.
    Program p;
    p.lib.failAt = c.failAt;
    p.lib.failSlot = 1;
    // The two probes enclose the load. A count of 0 between them means that the blocks of the
    // sweeps already read were given back too.
    const GenElems start = test::Probe(p.gen());
    EXPECT_FALSE(p.files.SweepFileLoad(c.path));
    // The next lines read the first message, so the test has to stop here if there is none.
    ASSERT_EQ(p.t.presenter->shown.size(), 1u);
    EXPECT_EQ(p.Shown()[0], 10443);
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
  // The probe is taken after the first window exists, so that window's own blocks are left out of
  // the count.
  const GenElems start = test::Probe(p.gen());
  p.t->prj.PrjDdeBusy = true;
  // The load reports success although its window is gone afterwards. With PrjDdeBusy set, a true
  // result therefore does not mean that there is a new window to work on.
  EXPECT_TRUE(p.files.SweepFileLoad(path));
  p.t->prj.PrjDdeBusy = false;
  EXPECT_EQ(p.OnlyWindow(), other);
  EXPECT_EQ(test::LiveBlocks(p.gen(), start, test::Probe(p.gen())), 0);
}

// ---- drag and drop ------------------------------------------------------------------------------

TEST(SweepDrag, KindsAndTheirTypes) {
  test::TestWorkspace t;
  // The version is part of the type, so programs whose major or minor version differs do not
  // recognise each other's sweeps.
  const QString prefix = "application/x-vdkview-" + t->prj.PrjGetVersionMajor() + "." +
                         t->prj.PrjGetVersionMinor() + "-sweep-";
  // The types other programs see: a contract.
  const char* const kTypes[] = {"spectrum-normal-span",
                                "spectrum-zero-span",
                                "spectrum-channel-power",
                                "spectrum-occupied-bw",
                                "spectrum-tdma-power",
                                "spectrum-shoulder-attenuation",
                                "spectrum-carrier-noise",
                                "acp-aclr",
                                "spectrum-emission-mask",
                                "dvb-spectrum-emission-mask",
                                "spectrum-harmonic-distortion",
                                "spectrum-am-modulation-depth",
                                "spectrum-spectrogram",
                                "network-normal-span",
                                "network-zero-span",
                                "network-smith-chart-normal-span",
                                "network-smith-chart-zero-span",
                                "network-group-delay",
                                "network-vector-volt-meter",
                                "distance-to-fault-distance",
                                "distance-to-fault-normal-span",
                                "dvb-constellation",
                                "dvb-measurement-list",
                                "dvb-spectrum",
                                "dvb-carrier-noise",
                                "dvb-echo-pattern",
                                "dvb-mer-k",
                                "power-meter",
                                "wcdma-result-summary",
                                "cdma2000-result-summary",
                                "cdma2000-code-domain-channel-table",
                                "cdma2000-code-domain-power",
                                "cat-distance",
                                "cat-normal-span"};
  // The loop below indexes kTypes by kind, so the two lists must have the same length before it
  // runs.
  ASSERT_EQ(SwpDragKindWords().size(), std::size(kTypes));
  // Kinds count from 1 and the array from 0: kind 1 is kTypes[0] and kind 34 the last entry. Just
  // outside that range, 0 and 35 give an empty type.
  for (int16_t k = 1; k <= 34; ++k)
    EXPECT_EQ(SwpDragMimeType(t->prj, k), prefix + kTypes[k - 1]) << k;
  EXPECT_EQ(SwpDragMimeType(t->prj, 0), "");
  EXPECT_EQ(SwpDragMimeType(t->prj, 35), "");

  // A register's kind: instrument mode, measurement mode, format, TV kind, x unit.
  struct Case {
    // The first three rows differ only in the x unit: 10 gives kind 1, 7 gives kind 2, and 27
    // gives 0, which is no kind at all. For instrument mode 7 the TV kind decides between 23 and
    // 22.
    uint8_t instrument, meas, format, tv, xUnit;
    int16_t kind;
  } cases[] = {
      {1, 0, 0, 0, 10, 1},   {1, 0, 0, 0, 7, 2},    {1, 0, 0, 0, 27, 0},  {1, 4, 0, 0, 10, 7},
      {1, 5, 0, 0, 10, 6},   {1, 11, 0, 0, 10, 10}, {1, 12, 0, 0, 10, 0}, {2, 1, 5, 0, 10, 16},
      {2, 1, 5, 0, 7, 17},   {2, 1, 6, 0, 10, 14},  {2, 1, 8, 0, 10, 19}, {2, 1, 9, 0, 10, 0},
      {4, 0, 0, 0, 27, 20},  {5, 0, 0, 0, 0, 28},   {7, 0, 0, 0, 10, 23}, {7, 0, 0, 1, 10, 22},
      {8, 0, 3, 0, 10, 29},  {8, 1, 0, 0, 10, 0},   {9, 1, 0, 0, 10, 32}, {9, 3, 1, 0, 10, 30},
      {10, 0, 0, 0, 10, 34}, {3, 0, 0, 0, 10, 0},
  };
  Swp& swp = t->swp;
  t->win.WinInitTable();
  bool keep = false;
  const int16_t winId =
      swp.SwGetWinId(0, Windows::WinGetDefaultPlacement(swp::kKindSweep), keep, 0, 0);
  const int16_t sw = swp.SwGetFirstSweep(winId);
  Register& r = *swp.reg(swp.SwRgInit(sw));
  for (const Case& c : cases) {
    // One register serves all the cases, so all five deciding fields are written each time and
    // nothing is carried over from the case before.
    r.RgAdminSettings.instrumentMode = c.instrument;
    r.RgMeasurementSettings.measMode = c.meas;
    r.RgMeasurementSettings.measFormat = c.format;
    r.RgDvbSettings.tvMeasKind = c.tv;
    r.SwRgTab.trace1.xUnit = c.xUnit;
    EXPECT_EQ(DragDropGetSweepFormat(swp, winId, 1), c.kind)
        << int(c.instrument) << "/" << int(c.meas) << "/" << int(c.format) << "/" << int(c.tv);
    // The position counts from 1 and this window has a single sweep, so position 2 has no kind.
    EXPECT_EQ(DragDropGetSweepFormat(swp, winId, 2), 0);
  }

  // The measurement list is asked for before the constellation.
  EXPECT_EQ(DragDropGetFormat(t->prj, {"text/plain", prefix + "dvb-constellation",
                                       prefix + "dvb-measurement-list"}),
            prefix + "dvb-measurement-list");
  EXPECT_EQ(DragDropGetFormat(t->prj, {"text/plain", prefix + "power-meter"}),
            prefix + "power-meter");
  EXPECT_EQ(DragDropGetFormat(t->prj, {"text/plain"}), "");
}

// A network analyzer's magnitude and phase pair shown as a Smith chart.
int16_t MakeSmithPair(Program& p) {
  const int16_t winId = p.MakeWindow(2);
  // The first sweep gets format 5 and the second format 1, because the variable changes at the end
  // of the first round. With x unit 10 the first is kind 16 in the table above.
  uint8_t format = 5;
  for (int16_t sw : p.t->swp.chainOfWindow(winId)) {
    Register& r = *p.t->swp.regOfSweep(sw);
    r.RgAdminSettings.instrumentMode = 2;
    r.RgMeasurementSettings.measMode = 1;
    r.RgMeasurementSettings.measFormat = format;
    r.SwRgTab.trace1.xUnit = 10;
    format = 1;
  }
  return winId;
}

TEST(SweepDrag, ASmithSweepTravelsWithItsPartner) {
  Program p;
  const GenElems start = test::Probe(p.gen());
  const int16_t source = MakeSmithPair(p);
  const int16_t first = p.t->swp.SwGetFirstSweep(source);
  const std::optional<QByteArray> block = p.drag.DragDropSweepSweepToBar(first);
  ASSERT_TRUE(block);
  // The first byte of a block is the number of sweeps it carries: 2 for the pair, and 1 further
  // down once the partner is gone.
  EXPECT_EQ(block->at(0), 2);

  const int16_t made = p.drag.DragDropSweepBarToSweepWindow(*block, -1, 1);
  ASSERT_NE(made, 0);
  EXPECT_NE(made, source);
  const std::vector<int16_t> chain = p.t->swp.chainOfWindow(made);
  ASSERT_EQ(chain.size(), 2u);
  for (int k = 1; k <= 2; ++k) {
    const Register& r = *p.t->swp.regOfSweep(chain[size_t(k - 1)]);
    EXPECT_EQ(p.Samples(r.SwRgTab.trace1), (std::vector<double>{double(k), k + 0.5}));
    EXPECT_EQ(p.Samples(r.mem.SwRgTab.trace1), std::vector<double>{double(-k)});
  }
  EXPECT_TRUE(p.Shown().empty());

  // Onto three sweeps only the first slot fits; onto four nothing does.
  const int16_t three = p.MakeWindow(3);
  // The window holds 3 sweeps and can take 4, so one of the two is added and the other is left out
  // without a message. A drop that adds something returns the id of its target.
  EXPECT_EQ(p.drag.DragDropSweepBarToSweepWindow(*block, three, 1), three);
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(three), 4);
  EXPECT_TRUE(p.Shown().empty());
  EXPECT_EQ(p.drag.DragDropSweepBarToSweepWindow(*block, three, 1), 0);
  EXPECT_EQ(p.Shown(), std::vector<int32_t>{10429});
  EXPECT_TRUE(p.t.presenter->shown.back().text.contains('4'));
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(three), 4);

  // Without its partner a Smith sweep travels alone.
  p.t->swp.SwPdFree(p.t->swp.chainOfWindow(source)[1]);
  const std::optional<QByteArray> alone = p.drag.DragDropSweepSweepToBar(first);
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->at(0), 1);

  // Many drags and drops leave no block behind once the windows are closed.
  for (int i = 0; i < 100; ++i) {
    const std::optional<QByteArray> again = p.drag.DragDropSweepSweepToBar(first);
    ASSERT_TRUE(again);
    const int16_t id = p.drag.DragDropSweepBarToSweepWindow(*again, -1, 1);
    ASSERT_NE(id, 0);
    // The window is marked unmodified first, so unsaved changes play no part in closing it.
    p.t->win.WinSetModified(false, id);
    p.t->win.WinClose(id);
  }
  for (int16_t id : {source, made, three}) {
    p.t->win.WinSetModified(false, id);
    p.t->win.WinClose(id);
  }
  EXPECT_EQ(p.t->win.WinCountByKind(0), 0);
  // The starting probe was taken before the first window was made, so this covers the source, the
  // windows made by drops and the blocks used while dragging.
  EXPECT_EQ(test::LiveBlocks(p.gen(), start, test::Probe(p.gen())), 0);
}

TEST(SweepDrag, ABlockThatCannotBeReadMakesNothing) {
  Program p;
  const int16_t source = p.MakeWindow(1);
  const std::optional<QByteArray> good =
      p.drag.DragDropSweepSweepToBar(p.t->swp.SwGetFirstSweep(source));
  ASSERT_TRUE(good);
  // The inputs are an empty block, two blocks that announce one or two sweeps and then end, a good
  // block cut in half, and one that is a single byte over the size limit.
  std::vector<QByteArray> blocks = {QByteArray(), QByteArray(1, '\x01'), QByteArray(1, '\x02'),
                                    good->left(good->size() / 2),
                                    QByteArray(kSwpDropLimit + 1, '\x01')};
  // Writing to the copy detaches it from the good block, so only the count at the front changes,
  // to 3, and the good block stays intact.
  QByteArray badMode = *good;
  badMode[0] = 3;
  blocks.push_back(badMode);
  // The library's own fuzz seeds of other kinds of input.
  for (const char* seed : {"fuzz_sweep_records/register-block.bin",
                           "fuzz_sweep_records/sem-file.bin", "fuzz_sweepwindow/samples.swp"})
    blocks.push_back(
        test::FileBytes(QString(VDK_SOURCE_DIR) + "/libs/medax/api/fuzz/seeds/" + seed));
  // The source window and its samples exist before the probe. Each refused block must leave that
  // one window with its one sweep and take no memory.
  const GenElems start = test::Probe(p.gen());
  for (const QByteArray& block : blocks) {
    p.t.presenter->shown.clear();
    EXPECT_EQ(p.drag.DragDropSweepBarToSweepWindow(block, -1, 1), 0) << block.size();
    EXPECT_EQ(p.Shown(), std::vector<int32_t>{10372}) << block.size();
    EXPECT_EQ(p.t->win.WinCountByKind(0), 1);
    EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(source), 1);
  }
  EXPECT_EQ(test::LiveBlocks(p.gen(), start, test::Probe(p.gen())), 0);
}

TEST(SweepDrag, CopyAndDeleteSweep) {
  Program p;
  int dialogs = 0;
  // This stands in for the dialog that chooses the target. It cuts the list to its first entry and
  // returns 0, as if the user had picked that window, and it counts how often it is asked.
  p.t->win.selectDialog = [&] {
    ++dialogs;
    p.t->win.WinPrintList.resize(1);
    return int16_t{0};
  };
  const int16_t source = p.MakeWindow(1);
  // The copy command takes no window, so it works on the active one, which has to be set first.
  p.t->win.WinSetActiveId(source);
  // No other window, or only a full one: nothing offered, no dialog.
  EXPECT_FALSE(p.drag.SwCanCopySweep(source));
  p.drag.SwCmdCopySweep();
  const int16_t full = p.MakeWindow(4);
  EXPECT_FALSE(p.drag.SwCanCopySweep(source));
  p.drag.SwCmdCopySweep();
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(full), 4);

  const int16_t target = p.MakeWindow(2);
  EXPECT_TRUE(p.drag.SwCanCopySweep(source));
  p.drag.SwCmdCopySweep();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(p.t->win.WinSelectPurpose, 3);
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(target), 3);
  // Copying adds to the target and leaves the source as it was.
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(source), 1);

  // Delete: one sweep asks nothing; two sweeps ask once.
  p.drag.SwCmdDeleteActiveSweep(source, true);
  EXPECT_TRUE(p.Shown().empty());
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(source), 1);
  // The answers are used in order. No leaves the three sweeps, and Yes on the second call brings
  // them down to two.
  p.t.presenter->script = {kBtNo, kBtYes};
  p.drag.SwCmdDeleteActiveSweep(target, true);
  EXPECT_EQ(p.Shown(), std::vector<int32_t>{10428});
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(target), 3);
  p.drag.SwCmdDeleteActiveSweep(target, true);
  EXPECT_EQ(p.t->swp.SwGetNrOfSweeps(target), 2);
}

TEST(SweepDrag, YAxisDrag) {
  // Both limits move down by 100 * 10 / 201, about 4.975, so the span stays 100. The tolerance is
  // tight enough to tell this from a division by 200, which would give 5.
  const YDragLimits l = SwDragYScaleLimits(-100, 0, 201, 10);
  EXPECT_NEAR(l.yMax, -4.975, 1e-3);
  EXPECT_NEAR(l.yMin, -104.975, 1e-3);
}

// ---- the active-sweep dialog --------------------------------------------------------------------

// Runs the dialog over the active window with `act` once it shows; the dialog's result.
int16_t RunActiveDialog(Workspace& shell, std::function<void(FmSelectActiveTrace&)> act) {
  FmSelectActiveTrace dialog(shell);
  // The modal call below does not return until the dialog closes, so the action is queued
  // beforehand and runs from the dialog's own event loop. The action has to close the dialog
  // itself, or the test would hang.
  QTimer::singleShot(0, &dialog, [&dialog, act] {
    if (dialog.isVisible()) act(dialog);
  });
  return shell.dlg.DlgShowModal(dialog);
}

TEST(ActiveSweepDialog, OptionsStandForTheirOwnSweeps) {
  Program p;
  Swp& swp = p.t->swp;
  const int16_t two = p.MakeWindow(2);
  p.t->win.WinSetActiveId(two);
  const std::vector<int16_t> twoChain = swp.chainOfWindow(two);
  // The action is skipped if the dialog never becomes visible, and its expectations would then go
  // unchecked. This flag shows that it really ran.
  bool ran = false;
  EXPECT_EQ(RunActiveDialog(*p.t,
                            [&](FmSelectActiveTrace& d) {
                              ran = true;
                              EXPECT_TRUE(d.SwAct(0)->isVisible());
                              EXPECT_TRUE(d.SwAct(1)->isVisible());
                              // MakeWindow made the second sweep active, so the second option must
                              // be the chosen one. The options for a third and fourth sweep are
                              // hidden.
                              EXPECT_TRUE(d.SwAct(1)->isChecked());
                              EXPECT_FALSE(d.SwAct(2)->isVisible());
                              EXPECT_FALSE(d.SwAct(3)->isVisible());
                              d.SwAct(0)->click();
                              // A click takes effect at once, while the dialog is still open.
                              // Close keeps the choice and gives the result 0; Cancel gives 1.
                              EXPECT_EQ(swp.SwGetActiveSweep(two), twoChain[0]);
                              d.BtClose()->click();
                            }),
            0);
  ASSERT_TRUE(ran);
  EXPECT_EQ(swp.SwGetActiveSweep(two), twoChain[0]);
  // Another sweep chosen, then Cancel: the sweep active at the opening again. The dialog opens
  // with the active sweep's option chosen, the first here, not the last.
  EXPECT_EQ(RunActiveDialog(*p.t,
                            [&](FmSelectActiveTrace& d) {
                              EXPECT_TRUE(d.SwAct(0)->isChecked());
                              EXPECT_FALSE(d.SwAct(1)->isChecked());
                              d.SwAct(1)->click();
                              EXPECT_EQ(swp.SwGetActiveSweep(two), twoChain[1]);
                              d.BtCancel()->click();
                            }),
            1);
  EXPECT_EQ(swp.SwGetActiveSweep(two), twoChain[0]);

  // The phase half of a Smith pair is hidden in its place; the option after it is its own
  // sweep. Cancel puts back the sweep that was active.
  const int16_t smith = MakeSmithPair(p);
  const std::vector<int16_t> chain = swp.chainOfWindow(smith);
  // This mark on the first sweep's trace is what hides its option. The second option must still
  // stand for the second sweep and not move up to the first.
  swp.regOfSweep(chain[0])->SwRgTab.trace1.measurementKind = 1;
  p.t->win.WinSetActiveId(smith);
  EXPECT_EQ(RunActiveDialog(*p.t,
                            [&](FmSelectActiveTrace& d) {
                              EXPECT_FALSE(d.SwAct(0)->isVisible());
                              EXPECT_TRUE(d.SwAct(1)->isVisible());
                              d.SwAct(1)->click();
                              EXPECT_EQ(swp.SwGetActiveSweep(smith), chain[1]);
                              // The second sweep is already active when the dialog opens, so the
                              // click before this proves little. Putting the first sweep back
                              // behind the dialog's back makes the next click show that it really
                              // sets the active sweep.
                              swp.SwSetActiveSweep(p.t->win.WinGetFmId(smith), chain[0]);
                              d.SwAct(1)->click();
                              EXPECT_EQ(swp.SwGetActiveSweep(smith), chain[1]);
                              d.BtCancel()->click();
                            }),
            1);
  EXPECT_EQ(swp.SwGetActiveSweep(smith), chain[1]);
}

}  // namespace
}  // namespace vdk
