// Standards and profiles through the dataset library's families: each type written from a model
// reads back equal; the loaders' conversions and their failures, which leave the model as it
// was; the save sequences as a recording binding sees them.
#include "modules/editors/standardFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <string>

#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

// A binding that records every call and keeps the values it was given, so that what a save
// wrote reads back; one named call can be made to fail.
struct RecordingLibrary : StandardLibrary {
  std::vector<std::string> calls;
  std::map<std::string, double> values;
  std::map<std::string, QString> texts;
  std::string failOn;
  int16_t failStatus = 53;

  static std::string Key(std::string fn, int16_t index) {
    for (const char* verb : {"Get", "Set"})
      if (const auto at = fn.find(verb); at != std::string::npos) fn.replace(at, 3, "_");
    return fn + "#" + std::to_string(index);
  }
  bool fails(int16_t& status, const std::string& fn) {
    calls.push_back(fn);
    status = fn == failOn ? failStatus : 0;
    return status != 0;
  }
  QString GetExceptionString() override { return "recorded"; }
  void File(int16_t& status, const char* fn, const QString&) override { fails(status, fn); }
  QString GetText(int16_t& status, const char* fn) override {
    return fails(status, fn) ? QString() : texts[Key(fn, -1)];
  }
  void SetText(int16_t& status, const char* fn, const QString& t) override {
    if (!fails(status, fn)) texts[Key(fn, -1)] = t;
  }
  double Get(int16_t& status, const char* fn, int16_t index) override {
    return fails(status, fn) ? 0 : values[Key(fn, index)];
  }
  void Set(int16_t& status, const char* fn, int16_t index, double v) override {
    if (!fails(status, fn)) values[Key(fn, index)] = v;
  }
  int count(const std::string& fn) const { return int(std::count(calls.begin(), calls.end(), fn)); }
  size_t at(const std::string& fn) const {
    return size_t(std::find(calls.begin(), calls.end(), fn) - calls.begin());
  }
};

struct StandardFilesTest : ::testing::Test {
  StandardFilesTest() { open(7); }
  void open(int16_t modelType) {
    w.open(modelType);
    StdSetDefaults(fresh, w.eg, modelType, ".");
  }
  StdFileContext real() { return {medax, w.t->msg, w.t->lang, w.eg}; }
  StdFileContext recorded() { return {rec, w.t->msg, w.t->lang, w.eg}; }
  QString path(const QString& file) { return w.t.folder + file; }

  test::EditorWorld w;
  MedaxStandardLibrary medax{w.t->libs};
  RecordingLibrary rec;
  StdModel fresh;  // a new standard of the opened kind
};

TEST_F(StandardFilesTest, EveryTypeReadsBackWhatWasWritten) {
  struct Case {
    int16_t modelType;
    uint8_t code;
    const char* file;
  } cases[] = {{7, kStdChannelPower, "a.chpstd"}, {8, kStdOccupiedBandwidth, "a.obwstd"},
               {9, kStdTdma, "a.tdmstd"},         {11, kStdDvbTh, "a.dvbstd"},
               {11, kStdIsdbT, "a.isdstd"},       {11, kStdDvbT2, "a.dvbt2std"}};
  for (const Case& c : cases) {
    open(c.modelType);
    StdModel m = fresh;
    m.type = StdTypeText(w.eg, c.code);
    m.name = QStringLiteral("Std %1").arg(c.code);
    m.descr = "edited";
    m.autoRbw = 0;
    m.rbw = "30000";
    m.autoVbw = 0;
    m.vbw = "10000";
    m.autoSwt = 0;
    m.swt = "0.25";
    if (c.code != kStdTdma) {
      m.autoSpan = 0;
      m.span = "9000000";
    }
    if (c.code == kStdChannelPower || c.code == kStdOccupiedBandwidth || c.code == kStdDvbTh)
      m.cbw = c.code == kStdDvbTh ? "7E+6" : "4E+6";  // a DVB-T/H file holds 5 to 8 MHz
    if (c.code == kStdTdma) m.burst = "1.5E-3";
    if (c.code == kStdChannelPower) {
      m.detector = "RMS";
      m.powerUnit = w.eg.EgPowerUnits[1].Text;
      auto reset = real();
      ASSERT_TRUE(StdResetAdjacent(reset, m.adjacent));
      m.adjacent.TxChannelBandwidth = 4E6;  // the record carries the channel bandwidth
      m.adjacent.NofAdjChannels = 2;
      m.adjacent.TxChannelSpacing[10] = 9E6;
      m.adjacent.AdjChannelSpacing[11] = 11E6;
      m.adjacent.AdjChannelRelLimitEnabled[3] = 1;
      m.adjacent.AdjChannelRelLimit[3] = -30;
    } else if (c.code == kStdOccupiedBandwidth || c.code == kStdTdma) {
      m.detector = "Max Peak";
    } else {
      m.dvbDetector = "Max Peak";
      m.powerUnit = w.eg.EgPowerUnits[2].Text;
      m.symbolLoop = w.eg.EgSymbolLoops[2].Text;
      m.channelAdaption = w.eg.EgChannelAdaptions[1].Text;
    }
    if (c.code == kStdDvbTh) {
      m.bitstream = w.eg.EgBitstreams[1].Text;
      m.lockCondition = w.eg.EgLockConditions[1].Text;
    }
    if (c.code == kStdIsdbT) m.lockCondition = w.eg.EgLockConditions[1].Text;
    if (c.code == kStdIsdbT || c.code == kStdDvbT2) {
      m.autoFft = 0;
      m.fft = "-12";
    }
    if (c.code == kStdDvbT2) {
      m.channelBw = "1.7";
      m.sideband = w.eg.EgSidebandPositions[1].Text;
      m.autoPlp = 0;
      m.plp = "255";
      m.t2Profile = w.eg.EgT2Profiles[1].Text;
    }
    auto ctx = real();
    ASSERT_TRUE(StdWriteStandard(ctx, c.code, path(c.file), m)) << c.file;
    StdModel back = fresh;
    back.adjacent = m.adjacent;
    if (c.code == kStdChannelPower) back.adjacent = EgAdjacentRecord{};
    if (c.code == kStdTdma) back.span = "7";  // the TDMA loader empties the span
    ASSERT_TRUE(StdLoadStandard(ctx, c.code, path(c.file), back)) << c.file;
    EXPECT_TRUE(back == m) << c.file;
    EXPECT_EQ(back.detector, m.detector) << c.file;
  }
  EXPECT_TRUE(w.shownIds().empty());
}

TEST_F(StandardFilesTest, LoadersShowNumbersAsTheFieldsDo) {
  auto ctx = real();
  StdModel m = fresh;
  ASSERT_TRUE(StdResetAdjacent(ctx, m.adjacent));
  m.name = "CP";
  m.autoRbw = 0;
  m.rbw = "30000";
  m.cbw = "3840000";
  ASSERT_TRUE(StdWriteStandard(ctx, kStdChannelPower, path("n.chpstd"), m));
  StdModel back = fresh;
  back.cbw.clear();
  ASSERT_TRUE(StdLoadStandard(ctx, kStdChannelPower, path("n.chpstd"), back));
  EXPECT_EQ(back.cbw, "3.84E+6");
  EXPECT_EQ(back.rbw, "30000");
}

TEST_F(StandardFilesTest, AFailedLoadChangesNoField) {
  open(11);
  auto ctx = real();
  // A DVB-T2 profile whose channel bandwidth no entry of the list names (7.5 MHz).
  StdModel m = fresh;
  m.type = "DVB-T2";
  m.name = "T2";
  m.channelBw = "8";
  ASSERT_TRUE(StdWriteStandard(ctx, kStdDvbT2, path("t2.dvbt2std"), m));
  StdModel back = fresh;
  back.name = "kept";
  ASSERT_TRUE(StdLoadStandard(ctx, kStdDvbT2, path("t2.dvbt2std"), back));
  EXPECT_EQ(back.channelBw, "8");
  EXPECT_EQ(back.name, "T2");

  // 7.5 MHz is no entry of the list: the load stops there, with 10577 alone.
  rec.values["DvbStandard_TvStandard#-1"] = 2;
  rec.values["DvbStandard_ChannelBandwidth#-1"] = 7.5E6;
  rec.texts["DvbStandard_Name#-1"] = "odd";
  auto fake = recorded();
  StdModel before = fresh;
  before.name = "kept";
  StdModel after = before;
  EXPECT_FALSE(StdLoadStandardFile(fake, kStdDvbT2, "odd.dvbt2std", after));
  EXPECT_EQ(rec.calls.back(), "DvbStandardGetChannelBandwidth");
  EXPECT_TRUE(after == before);
  EXPECT_EQ(after.name, "kept");
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10577});  // nothing of the library's

  // A file the library cannot read: its message, then 10577, and nothing changed.
  QFile bad(path("bad.dvbstd"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a profile");
  bad.close();
  EXPECT_FALSE(StdLoadStandardFile(ctx, kStdDvbTh, path("bad.dvbstd"), after));
  EXPECT_TRUE(after == before);
  ASSERT_EQ(w.shownIds().size(), 3u);
  EXPECT_EQ(w.shownIds().back(), 10577);
}

TEST_F(StandardFilesTest, TheStoredTvStandardChoosesTheFieldSet) {
  open(11);
  auto ctx = real();
  StdModel m = fresh;
  m.type = "ISDB-T";
  m.name = "Isdb";
  m.autoFft = 0;
  m.fft = "7";
  m.cbw = "6E+6";
  ASSERT_TRUE(StdWriteStandard(ctx, kStdIsdbT, path("isdb.dvbstd"), m));
  StdModel back = fresh;
  ASSERT_TRUE(StdLoadStandard(ctx, kStdDvbTh, path("isdb.dvbstd"), back));
  EXPECT_EQ(back.type, "ISDB-T");
  EXPECT_EQ(back.fft, "7");
  EXPECT_EQ(back.autoFft, 0);
}

TEST_F(StandardFilesTest, TdmaEmptiesTheSpanAndKeepsWhatItLacks) {
  open(9);
  auto ctx = real();
  StdModel m = fresh;
  m.type = "TDMA Power";
  m.name = "Tdma";
  ASSERT_TRUE(StdWriteStandard(ctx, kStdTdma, path("t.tdmstd"), m));
  StdModel back = fresh;
  back.span = "1000";
  back.cbw = "1E+6";
  back.powerUnit = w.eg.EgPowerUnits[2].Text;
  back.adjacent.NofAdjChannels = 5;
  ASSERT_TRUE(StdLoadStandard(ctx, kStdTdma, path("t.tdmstd"), back));
  EXPECT_EQ(back.span, "");
  EXPECT_EQ(back.cbw, "1E+6");
  EXPECT_EQ(back.powerUnit, w.eg.EgPowerUnits[2].Text);
  EXPECT_EQ(back.adjacent.NofAdjChannels, 5);
}

TEST_F(StandardFilesTest, ChannelPowerSavesEveryAdjacentEntry) {
  auto ctx = recorded();
  StdModel m = fresh;
  m.adjacent.NofAdjChannels = 1;  // the arrays are written whatever the count says
  ASSERT_TRUE(StdWriteStandard(ctx, kStdChannelPower, "x.chpstd", m));
  EXPECT_EQ(rec.count("CPStandardSetTxChannelSpacing"), 11);
  int adjacent = 0;
  for (const char* fn :
       {"CPStandardSetAdjChannelBandwidth", "CPStandardSetAdjChannelSpacing",
        "CPStandardSetAdjChannelAbsLimitEnabled", "CPStandardSetAdjChannelAbsLimit",
        "CPStandardSetAdjChannelRelLimitEnabled", "CPStandardSetAdjChannelRelLimit"})
    adjacent += rec.count(fn);
  EXPECT_EQ(adjacent, 12 * 6);
  EXPECT_EQ(rec.calls.front(), "CPStandardSetName");
  EXPECT_EQ(rec.calls.back(), "CPStandardSaveFile");
  // The record's channel bandwidth is set after the field's, so it is the one saved.
  EXPECT_LT(rec.at("CPStandardSetChannelBandwidth"), rec.at("CPStandardSetTxChannelBandwidth"));
}

TEST_F(StandardFilesTest, TheFirstFailingCallEndsTheSave) {
  auto ctx = recorded();
  rec.failOn = "CPStandardSetDescription";
  EXPECT_FALSE(StdWriteStandard(ctx, kStdChannelPower, "x.chpstd", fresh));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"CPStandardSetName", "CPStandardSetDescription"}));
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10636});
  // A profile save first gives the fields its sequence leaves out a new profile's values.
  open(11);
  rec.calls.clear();
  rec.failOn.clear();
  StdModel m = fresh;
  ASSERT_TRUE(StdWriteStandard(ctx, kStdDvbTh, "p.dvbstd", m));
  for (const char* fn : {"DvbStandardSetFFTWindowPositionAuto", "DvbStandardSetSidebandPosition",
                         "DvbStandardSetDecodedPLPID", "DvbStandardSetDVBT2Profile"})
    EXPECT_LT(rec.at(fn), rec.at("DvbStandardSetName")) << fn;
  EXPECT_EQ(rec.values["DvbStandard_DecodedPLPID#-1"], 0);
  EXPECT_EQ(rec.values["DvbStandard_TvStandard#-1"], 0);
}

// Three SEM segments from -3 to 3 MHz, the middle one the reference; row 2 without limits.
Segments SemTable() {
  Segments s;
  ClearSegments(s);
  s[0] = {-3E6, -1E6, 30000, kSemAbsAndRel, -40, -30, -50, -45};
  s[1] = {-1E6, 1E6, 100000, kSemRefChannel, SemEmpty(), SemEmpty(), SemEmpty(), SemEmpty()};
  s[2] = {1E6, 3E6, 30000, kSemAbs, SemEmpty(), SemEmpty(), -45, SemEmpty()};
  return s;
}

TEST_F(StandardFilesTest, SemSavesItsValidRunAndReadsItBack) {
  auto ctx = real();
  StdModel m = fresh;
  m.type = "SEM";
  m.name = "Mask";
  m.sem = SemTable();
  m.sem[4] = m.sem[0];  // after the first invalid row: not saved
  ASSERT_TRUE(StdWriteStandard(ctx, kStdSem, path("m.semstd"), m));
  StdModel back = fresh;
  back.sem[7].RBW = 1;  // the loader empties the table first
  ASSERT_TRUE(StdLoadStandard(ctx, kStdSem, path("m.semstd"), back));
  EXPECT_EQ(back.name, "Mask");
  EXPECT_EQ(back.type, "SEM");
  EXPECT_EQ(SemValidRun(back.sem), 3);
  EXPECT_TRUE(SemIsEmpty(back.sem[7].RBW));
  Segments expected = SemTable();
  StdSemZeroLimits(expected);  // a limit that was not set is saved as 0
  EXPECT_EQ(expected[1].LimitStartAbs, 0);
  m.sem = expected;
  back.sem[4] = m.sem[4];
  EXPECT_TRUE(back == m);

  // The sequence: the mask type first, then the name; 8 calls per segment; the count; the file.
  auto rc = recorded();
  ASSERT_TRUE(StdWriteStandard(rc, kStdSem, "x.semstd", m));
  EXPECT_EQ(rec.calls[0], "SEMStandardSetType");
  EXPECT_EQ(rec.values["SEMStandard_Type#-1"], 0);
  EXPECT_EQ(rec.calls[1], "SEMStandardSetName");
  EXPECT_EQ(rec.calls[2], "SEMStandardSetDescription");
  EXPECT_EQ(
      std::vector<std::string>(rec.calls.begin() + 3, rec.calls.begin() + 11),
      (std::vector<std::string>{"SEMStandardSetRangeStart", "SEMStandardSetRangeStop",
                                "SEMStandardSetRBW", "SEMStandardSetLimitCheckMode",
                                "SEMStandardSetLimitStartAbs", "SEMStandardSetLimitStopAbs",
                                "SEMStandardSetLimitStartRel", "SEMStandardSetLimitStopRel"}));
  EXPECT_EQ(rec.calls.size(), 3u + 3 * 8 + 2);
  EXPECT_EQ(rec.values["SEMStandard_NrOfSegments#-1"], 3);
  EXPECT_EQ(rec.calls.back(), "SEMStandardSaveFile");

  // The first failing setter ends it: no count, no file.
  rec.calls.clear();
  rec.failOn = "SEMStandardSetRBW";
  EXPECT_FALSE(StdWriteStandard(rc, kStdSem, "x.semstd", m));
  EXPECT_EQ(rec.calls.back(), "SEMStandardSetRBW");
  EXPECT_EQ(rec.count("SEMStandardSaveFile"), 0);
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10636});

  // A file that claims more segments than the table holds is refused, the model unchanged.
  rec.failOn.clear();
  rec.values["SEMStandard_NrOfSegments#-1"] = 21;
  StdModel kept = fresh;
  EXPECT_FALSE(StdLoadStandardFile(rc, kStdSem, "big.semstd", kept));
  EXPECT_TRUE(kept == fresh);
  EXPECT_EQ(w.shownIds().back(), 10577);
}

TEST_F(StandardFilesTest, ResetAdjacentWritesAndReadsTheDefaults) {
  auto ctx = recorded();
  EgAdjacentRecord r;
  r.NofAdjChannels = 7;
  ASSERT_TRUE(StdResetAdjacent(ctx, r));
  EXPECT_EQ(r.NofAdjChannels, 0);
  EXPECT_EQ(r.TxChannelBandwidth, 3840000);
  for (double s : r.TxChannelSpacing) EXPECT_EQ(s, 5E6);
  for (double b : r.AdjChannelBandwidth) EXPECT_EQ(b, 3840000);
  for (double s : r.AdjChannelSpacing) EXPECT_EQ(s, 5E6);
  // A failing read is reported and leaves the record.
  rec.failOn = "CPStandardGetNofAdjChannels";
  rec.failStatus = 55;
  r.NofAdjChannels = 4;
  EXPECT_FALSE(StdReadAdjacent(ctx, r));
  EXPECT_EQ(r.NofAdjChannels, 4);
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10638});
}

}  // namespace
}  // namespace vdk
