// The standard CSV of the standards and profile editors: lines per type, number forms, export
// then import, the reader's leniencies, its messages and the safe save.
#include "modules/editors/stdCsv.h"

#include <gtest/gtest.h>
#include <testsupport/files.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "modules/editors/tableCsv.h"
#include "modules/editors/tableFiles.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

constexpr int16_t kStandards = 7;  // a standards editor's model type

// googletest builds a fresh fixture for each test, so shown messages and the model type do not
// carry over. The members at the end are constructed in their order of declaration: table goes
// into t, and csv and std are built from t, eg and csv, so moving one up would hand out an object
// not yet constructed.
struct StdCsvFixture : ::testing::Test {
  StdCsvFixture() {
    // The lambda reads modelType when it is called, so Use can switch the expected name label
    // without csv being built again.
    csv.nameLabelId = [this] { return modelType == 22 || modelType == 26 ? 12859 : 12858; };
    csv.isValidTableName = [](const QString& n) { return !n.isEmpty() && n.size() <= 33; };
    Use(kStandards);
  }
  // Call this before handling a form of the other editor; setting modelType alone would leave eg
  // with the lists of the previous one.
  void Use(int16_t type) {
    modelType = type;
    eg.EgInitLists(t->lang, type);
  }
  // A form of each type with values off their defaults.
  StdCsvForm Form(uint8_t type) {
    StdCsvForm f;
    f.name = "Std A";
    f.description = "first try";
    f.type = type;
    f.autoRbw = false;
    f.rbw = "3000";
    f.autoVbw = true;
    f.vbw = "10000";
    f.cbw = "3.84E+6";
    f.swt = "0.5";
    f.autoSpan = false;
    f.span = "5000000";
    f.detector = 3;
    // The occupied bandwidth file in ReaderLeniencies has no unit line and reads back as 22, so
    // the form holds 22 as well.
    f.unit = type == kStdCsvOccupiedBw || type == kStdCsvTdmaPower ? 22 : 23;
    f.burstLength = "577E-6";
    f.bitstream = 1;
    f.symbolLoop = 2;
    f.channelAdaption = 1;
    f.lockCondition = 1;
    f.sideband = 1;
    f.fft = "12";
    f.autoPlp = true;
    f.plp = "3";
    f.channelBandwidth = "7";
    f.t2Profile = 1;
    f.adjacent.NofAdjChannels = 3;
    f.adjacent.TxChannelBandwidth = 3.84e6;
    f.adjacent.AdjChannelSpacing[2] = 15e6;
    f.adjacent.AdjChannelAbsLimitEnabled[1] = 1;
    f.adjacent.AdjChannelRelLimit[11] = -45.5;
    if (type == kStdCsvSem) {
      // The last two limits are left unset and are written as a marker value, which has to read
      // back as unset.
      StdSemSegment s{1e6, 2e6, 30000, 3, -20.0, -30.0, std::nullopt, std::nullopt};
      f.segments = {s, s};
      // The second segment starts at 2 MHz where the first one stops, giving 1 to 2 MHz and 2 to
      // 4.5 MHz.
      f.segments[1].rangeStart = 2e6;
      f.segments[1].rangeStop = 4.5e6;
    }
    if (type == kStdCsvDvbT2) f.cbw.clear();  // not in the file
    if (type == kStdCsvIsdbT) f.cbw.clear();
    return f;
  }
  QString Path(const QString& name) const { return QDir(t.folder).filePath(name); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Takes the lines straight to the reader, without the file steps of StdImportCsv. The Latin-1
  // conversion gives the splitter bytes as a file would, and the current modelType decides which
  // types are accepted, so Use comes first.
  bool Read(const QString& text, StdCsvForm& f) {
    return std.StdReadCsv(EgCsvSplitLines(text.toLatin1()), "s.csv", f, modelType);
  }
  std::vector<int32_t> Ids() const { return t.presenter->shownIds(); }

  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  EditorGeneral eg;
  TableCsv csv{t->msg, t->lang, eg};
  StdCsv std{t->msg, t->lang, t.regional, eg, csv};
  int16_t modelType = kStandards;
};

TEST_F(StdCsvFixture, LinesPerTypeAndEachReadsBackEqual) {
  struct Case {
    uint8_t type;
    int16_t modelType;
    // Three header lines plus the type's own. For kStdCsvSem those are eight rows with one column
    // per segment, so its count of 11 does not grow with the segments.
    int lines;
  } const cases[] = {
      {kStdCsvChannelPower, kStandards, 99},
      {kStdCsvOccupiedBw, kStandards, 13},
      {kStdCsvTdmaPower, kStandards, 11},
      {kStdCsvDvbTh, kStdCsvProfileEditor, 18},
      {kStdCsvIsdbT, kStdCsvProfileEditor, 18},
      {kStdCsvDvbT2, kStdCsvProfileEditor, 22},
      {kStdCsvSem, kStandards, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Use(c.modelType);
    const StdCsvForm f = Form(c.type);
    const auto lines = std.StdCsvLines(f, c.modelType);
    // The lines are an optional, empty when a value cannot be written, so this must stop the test
    // before the dereference.
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), c.lines);
    const QString path = Path("s" + QString::number(c.type) + ".csv");
    ASSERT_TRUE(std.StdExportCsv(path, f, c.modelType));
    EXPECT_TRUE(Bytes(path).endsWith("\r\n"));
    // Starts from defaults, so a value that Form moved off its default can match only if it came
    // through the file.
    StdCsvForm back;
    ASSERT_TRUE(std.StdImportCsv(path, back, c.modelType)) << lines->join("|").toStdString();
    // The text boxes come back in their display forms.
    EXPECT_EQ(back.name, f.name);
    EXPECT_EQ(back.description, f.description);
    EXPECT_EQ(back.type, c.type);
    if (c.type == kStdCsvSem) {
      EXPECT_EQ(back.segments, f.segments);
      continue;
    }
    EXPECT_EQ(back.rbw, "3000");
    EXPECT_EQ(back.vbw, "10000");
    EXPECT_EQ(back.swt, "0.5");
    EXPECT_EQ(back.detector, 3);
    if (c.type != kStdCsvTdmaPower) {
      EXPECT_EQ(back.span, "5000000");
    }
    if (c.type == kStdCsvChannelPower) {
      EXPECT_EQ(back.unit, 23);
      EXPECT_FALSE(EgAcpDiffers(back.adjacent, f.adjacent));
    }
    if (c.type == kStdCsvTdmaPower) {
      EXPECT_EQ(back.burstLength, "577E-6");
      // The form had this off; the TDMA file has no span lines, and the form comes back with the
      // automatic span on.
      EXPECT_TRUE(back.autoSpan);
    }
    if (c.type == kStdCsvDvbT2) {
      // The box holds MHz and the file Hz: "7" goes out as 7000000 and has to be scaled back.
      EXPECT_EQ(back.channelBandwidth, "7");
      EXPECT_EQ(back.t2Profile, 1);
      EXPECT_EQ(back.plp, "3");
      EXPECT_EQ(back.sideband, 1);
    }
    if (c.type == kStdCsvDvbTh) {
      EXPECT_EQ(back.bitstream, 1);
    }
    // The other types are left out: Form clears cbw for two of them, and the TDMA file has no
    // channel bandwidth line.
    if (c.type == kStdCsvChannelPower || c.type == kStdCsvOccupiedBw || c.type == kStdCsvDvbTh) {
      EXPECT_EQ(back.cbw, "3.84E+6");
    }
  }
}

TEST_F(StdCsvFixture, NumberFormsAndHeader) {
  StdCsvForm f = Form(kStdCsvChannelPower);
  f.description.clear();
  // A decimal comma becomes a point, the zero before it is dropped and a blank goes in front, so
  // "0,5" is written as " .5". An empty box, as for vbw, is written as " 0".
  f.rbw = "0,5";
  f.vbw = "";
  const QStringList lines = *std.StdCsvLines(f, kStandards);
  EXPECT_EQ(lines.mid(0, 5),
            (QStringList{"Standard Name,Std A", "Description,", "Measurement Type,Channel Power",
                         "Auto Resolution Bandwidth,Off", "Resolution Bandwidth, .5"}));
  EXPECT_EQ(lines[6], "Video Bandwidth, 0");
  f.rbw = "3000";
  EXPECT_EQ(std.StdCsvLines(f, kStandards)->at(4), "Resolution Bandwidth, 3000");
  // Numbers of the adjacent block come without the leading blank that the text box values get.
  EXPECT_TRUE(lines.contains("Channel Spacing Alt2,15000000"));
  EXPECT_TRUE(lines.contains("Channel Bandwidth TX,3840000"));
  // A DVB-T2 profile's bandwidth entry "8" is written in Hz.
  Use(kStdCsvProfileEditor);
  StdCsvForm t2 = Form(kStdCsvDvbT2);
  t2.channelBandwidth = "8";
  const QStringList t2Lines = *std.StdCsvLines(t2, kStdCsvProfileEditor);
  EXPECT_EQ(t2Lines[2], "TV Standard,DVB-T2");
  EXPECT_TRUE(t2Lines.contains("Channel Bandwidth, 8000000")) << t2Lines.join("|").toStdString();
  // A burst length that is no number writes nothing.
  Use(kStandards);
  StdCsvForm tdma = Form(kStdCsvTdmaPower);
  tdma.burstLength = "abc";
  EXPECT_FALSE(std.StdCsvLines(tdma, kStandards));
}

TEST_F(StdCsvFixture, SemRowsStopAtTheFirstInvalidSegmentAndUnsetLimitsReadBack) {
  StdCsvForm f = Form(kStdCsvSem);
  StdSemSegment bad;
  // With only its start set this segment is not valid. The valid one pushed after it must not be
  // written either, so the rows hold two values out of four segments.
  bad.rangeStart = 1;
  StdSemSegment later = f.segments[0];
  f.segments.push_back(bad);
  f.segments.push_back(later);
  const QStringList lines = *std.StdCsvLines(f, kStandards);
  EXPECT_EQ(lines[3], "Range Start,1000000,2000000");
  // This text is the not-set marker. It is a little below the largest double,
  // 1.7976931348623157E+308, so it parses without overflow, but an exact comparison with that
  // maximum would not recognise it.
  EXPECT_EQ(lines[9], "Limit Start Rel,1.7976931348623E+308,1.7976931348623E+308");
  StdCsvForm back;
  ASSERT_TRUE(Read(lines.join("\r\n") + "\r\n", back));
  ASSERT_EQ(back.segments.size(), 2u);
  EXPECT_FALSE(back.segments[0].limitStartRel);
  EXPECT_EQ(back.segments[0].limitStartAbs, -20.0);
  // No valid first row: labels only.
  f.segments.clear();
  EXPECT_EQ(std.StdCsvLines(f, kStandards)->at(3), "Range Start");
}

TEST_F(StdCsvFixture, SemLinesInAnyOrderWithRowsAsRead) {
  // The labels shuffled, a line naming none skipped, a row without RBW kept, 21 values cut to 20.
  QString range;
  // Builds ",1,2" up to ",21" with the comma first, so that a label can stand directly before it.
  for (int i = 0; i < 21; ++i) range += QStringLiteral(",%1").arg(i + 1);
  const QStringList head = std.StdCsvLines(Form(kStdCsvSem), kStandards)->mid(0, 3);
  const QString text = head.join("\r\n") +
                       "\r\n"
                       "RBW,30000\r\nRange Stop" +
                       range + "\r\nSomething else,7\r\nRange Start" + range +
                       "\r\nLimit Stop Rel,-40,-41\r\nLimit Start Abs,-20,1.7976931348623E+308\r\n"
                       "Limit Stop Abs,-30\r\nLimit Start Rel,-35\r\n";
  StdCsvForm f;
  ASSERT_TRUE(Read(text, f));
  ASSERT_EQ(f.segments.size(), 20u);
  EXPECT_EQ(f.segments[0].rangeStart, 1.0);
  // Start and stop got the same numbers, so the row has zero width and is still kept: the reader
  // does not check the range.
  EXPECT_EQ(f.segments[0].rangeStop, 1.0);
  EXPECT_EQ(f.segments[0].rbw, 30000.0);
  EXPECT_EQ(f.segments[0].limitStopRel, -40.0);
  EXPECT_EQ(f.segments[19].rangeStop, 20.0);
  EXPECT_FALSE(f.segments[1].rbw);  // kept, though not valid
  // Values belong to segments by their column, so the second value, -41, lands in segment 1 even
  // though its RBW is missing.
  EXPECT_EQ(f.segments[1].limitStopRel, -41.0);
  EXPECT_FALSE(f.segments[1].limitStartAbs);  // the not-set marker
  // A value that is no number ends the reading.
  StdCsvForm g;
  EXPECT_FALSE(Read(QString(text).replace("RBW,30000", "RBW,wide"), g));
}

TEST_F(StdCsvFixture, ReaderLeniencies) {
  // ";" and a decimal comma, the RBW clamped into its range; labels in any case with blanks.
  StdCsvForm f;
  const QString obw =
      "Standard Name;Obw\r\nDescription;\r\nMeasurement Type;Occupied Bandwidth\r\n"
      " auto resolution bandwidth ;Off\r\nResolution Bandwidth;0,5\r\nAuto Video Bandwidth;On\r\n"
      "Video Bandwidth;0\r\nChannel Bandwidth;-1\r\nAuto Sweeptime;Off\r\nSweeptime;0,01\r\n"
      "Trace Detector;RMS\r\nAuto Span;On\r\nSpan;0\r\n";
  ASSERT_TRUE(Read(obw, f)) << Ids().size();
  EXPECT_EQ(f.rbw, "1");  // clamped to the smallest RBW
  EXPECT_EQ(f.vbw, "1");  // clamped before the auto rule
  EXPECT_EQ(f.cbw, "");   // negative: empty
  EXPECT_EQ(f.span, "");
  EXPECT_EQ(f.swt, "0.01");
  EXPECT_EQ(f.unit, 22);
  // "Measurement Time" for the burst length.
  StdCsvForm t;
  ASSERT_TRUE(
      Read("Standard Name,T\r\nDescription,\r\nMeasurement Type,TDMA Power\r\n"
           "Auto Resolution Bandwidth,Off\r\nResolution Bandwidth,1000\r\n"
           "Auto Video Bandwidth,Off\r\nVideo Bandwidth,1000\r\nAuto Sweeptime,Off\r\n"
           "Sweeptime,0.1\r\nTrace Detector,RMS\r\nMeasurement Time,0.000577\r\n",
           t));
  EXPECT_EQ(t.burstLength, "577E-6");
}

TEST_F(StdCsvFixture, FailuresShowTheirMessageAndLeaveTheFormAsItWas) {
  const QString cp = std.StdCsvLines(Form(kStdCsvChannelPower), kStandards)->join("\r\n");
  struct Case {
    int16_t modelType;
    QString text;
    // The exact list, in order. Without CR LF the text stays a single line, so the separator
    // search fails with 10534 and the reader adds 10577; a third field on a value line gives
    // 10490; a type of the other editor gives 10488.
    std::vector<int32_t> ids;
  } const cases[] = {
      {kStdCsvProfileEditor, cp + "\r\n", {10488}},
      {kStandards, "Standard Name,x\r\nDescription,\r\nMeasurement Type,DVB-T2\r\n", {10488}},
      {kStandards, QString(cp).replace("\r\n", "\n"), {10534, 10577}},
      {kStandards,
       QString(cp).replace("Resolution Bandwidth, 3000", "Resolution Bandwidth,1,2"),
       {10490}},
      // Ends right after the unit line: the adjacent block is missing.
      {kStandards, cp.section("\r\n", 0, 13) + "\r\n", {10577}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(60).toStdString());
    t.presenter->shown.clear();
    Use(c.modelType);
    // A filled form of another type, so that a field stored before the failure would show in the
    // comparison with before.
    StdCsvForm f = Form(kStdCsvOccupiedBw);
    f.name = "unchanged";
    const StdCsvForm before = f;
    EXPECT_FALSE(Read(c.text, f));
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_TRUE(f == before);
  }
  t.presenter->shown.clear();
  StdCsvForm f;
  EXPECT_FALSE(std.StdImportCsv(Path("missing.csv"), f, kStandards));
  EXPECT_EQ(Ids(), std::vector<int32_t>{10540});
}

// A file larger than any the editors write (a valid standard followed by zeros, two gigabytes in
// all) is refused before it is read, naming the limit; memory does not grow by its size. The
// same for the table editors' CSV import.
TEST_F(StdCsvFixture, AFileOfGigabytesIsRefusedBeforeItIsRead) {
  const QByteArray valid =
      std.StdCsvLines(Form(kStdCsvChannelPower), kStandards)->join("\r\n").toLatin1();
  const QString path = Path("big.csv");
  test::WriteSparse(path.toStdString(), valid.toStdString(), uint64_t{2} << 30);
  struct Case {
    const char* reader;
    std::function<bool()> read;
  } const cases[] = {
      {"standard",
       [&] {
         StdCsvForm f;
         return std.StdImportCsv(path, f, kStandards);
       }},
      {"table", [&] { return EgReadCsvFile(t->msg, path).has_value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    t.presenter->shown.clear();
    // Starts as true, so the check below also fails when the reader is not run.
    bool read = true;
    const uint64_t grown = test::PeakMemoryGrowth([&] { read = c.read(); });
    EXPECT_FALSE(read);
    // 64 MiB is twice the limit named in the message and a small part of the 2 GiB file, so
    // reading the file whole would exceed it.
    EXPECT_LT(grown, uint64_t{64} << 20);
    ASSERT_EQ(Ids(), std::vector<int32_t>{10577});
    EXPECT_TRUE(t.presenter->shown[0].text.endsWith("File too large (the limit is 32 MiB)"))
        << t.presenter->shown[0].text.toStdString();
  }
}

TEST_F(StdCsvFixture, SavingAsksAndNeverHalfWrites) {
  const QString path = Path("old.csv");
  Write(path, "old");
  // No at the overwrite question: untouched.
  t.presenter->script = {kBtNo};
  EXPECT_FALSE(std.StdExportCsv(path, Form(kStdCsvOccupiedBw), kStandards));
  EXPECT_EQ(Bytes(path), "old");
  // Read-only: 10401, untouched.
  QFile(path).setPermissions(QFileDevice::ReadOwner);
  t.presenter->shown.clear();
  EXPECT_FALSE(std.StdExportCsv(path, Form(kStdCsvOccupiedBw), kStandards));
  // The overwrite question, 10407, is not in the list, so the read-only check comes before it.
  EXPECT_EQ(Ids(), std::vector<int32_t>{10401});
  EXPECT_EQ(Bytes(path), "old");
  // Without write permission back, the next cases would stop at 10401 again.
  QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // A value that cannot be written: 10423, untouched.
  t.presenter->shown.clear();
  t.presenter->script = {kBtYes};
  StdCsvForm tdma = Form(kStdCsvTdmaPower);
  tdma.burstLength = "x";
  EXPECT_FALSE(std.StdExportCsv(path, tdma, kStandards));
  // The question is answered before the value fails, and the old bytes are still there, so the
  // target must not be emptied before the lines have been made.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10407, 10423}));
  EXPECT_EQ(Bytes(path), "old");
  // Yes: replaced.
  t.presenter->script = {kBtYes};
  EXPECT_TRUE(std.StdExportCsv(path, Form(kStdCsvOccupiedBw), kStandards));
  EXPECT_TRUE(Bytes(path).startsWith("Standard Name,Std A\r\n"));
}

}  // namespace
}  // namespace vdk
