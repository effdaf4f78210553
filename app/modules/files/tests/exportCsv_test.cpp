// The exports of a sweep window. CSV and text: the settings block side by side, the sample
// tables by measurement kind, the marker lines of the CSV status text, the destinations and the
// number format. Touchstone: the file's lines, its conditions and their messages.
#include "modules/files/exportCsv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "modules/codes/translate.h"
#include "modules/files/exportText.h"
#include "modules/files/file.h"
#include "modules/files/touchstone.h"
#include "modules/shell/numberText.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "tests/fakes.h"
#include "tests/locale_support.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The libraries as plain arithmetic: two series when the second curve holds points, VSWR as the
// stored value times ten, levels unchanged.
class FakeCsvLibrary : public CsvSweepLibrary {
 public:
  explicit FakeCsvLibrary(test::FakeBlocks& blocks) : blocks_(blocks) {}
  // Any kind other than 0 reads the second trace. The count of trace1Second or trace2Second
  // decides alone, so a test returns to one series by setting pointCount to 0, even while the
  // sample block stays allocated.
  int16_t NofYseries(const SwpSwRg& rg, int16_t kind) override {
    return (kind == 0 ? rg.trace1Second : rg.trace2Second).pointCount > 0 ? 2 : 1;
  }
  // DBL_MAX of either sign is the marker for a sample without a value; the tests store it to get
  // blank fields.
  bool YvalueIsValid(double v) override { return v != DBL_MAX && v != -DBL_MAX; }
  // Unit 26 is the one that scales, so a stored -10 turns up as -100 and shows that the export
  // passed through this call.
  double ConvertDb(double dB, uint8_t unit) override { return unit == 26 ? dB * 10 : dB; }
  double ConvertYvalueToUnit(double v, int16_t, int16_t, double, int16_t, int16_t) override {
    return v;
  }
  // Answers nullopt when the block is not live or holds fewer than count * size bytes; a longer
  // block yields just its first n bytes. A freed constellation reaches the exporter this way.
  std::optional<std::vector<uint8_t>> ReadBlock(GenElems block, int32_t count,
                                                int16_t size) override {
    const auto it = blocks_.live.find(block);
    const size_t n = size_t(count) * size_t(size);
    if (it == blocks_.live.end() || it->second.size() < n) return std::nullopt;
    return std::vector<uint8_t>(it->second.begin(), it->second.begin() + long(n));
  }

 private:
  test::FakeBlocks& blocks_;
};

// Shared fixture. The members at its end are built in declaration order, and csv keeps working
// with the model, the shell and lib declared above it, so their order matters. Tests script the
// settings block through status and read the clipboard back from clipboard.
struct Export : ::testing::Test {
  Export() {
    // Stands in for the settings text of one sweep: the scripted entry of status, or a single Name
    // line with the sweep's id. It is looked up at export time, so a test may change status
    // between two builds.
    csv.statusText = [this](int16_t swId, const QString& sep) {
      const auto it = status.find(swId);
      QString text = it == status.end()
                         ? "Name" + sep + "set" + QString::number(swId) + sep + "\r\n"
                         : it->second;
      // Scripted texts are written with semicolons and take the separator asked for here. The
      // replacement works on a copy, so the entry in status stays usable for CSV and tab text
      // alike.
      return text.replace(";", sep);
    };
    csv.setClipboardText = [this](const QString& text) {
      clipboard = text;
      return true;
    };
  }
  // Runs before the members are destroyed, so the model and its blocks still exist while each
  // register gives its blocks back. Ids without a register are passed over.
  ~Export() override {
    for (int16_t id = 0; id < swp::kSweeps; ++id)
      if (Register* r = m.swp.reg(id)) r->FreeBlocks();
  }
  // A window of sweeps in one measurement mode.
  int16_t Window(int sweeps, uint8_t mode = 1) {
    const int16_t id = m.Window(sweeps);
    for (int16_t s : Sweeps(id)) {
      Register& r = m.Reg(s);
      // The mode goes into both the admin settings and the trace, so the two agree; a test that
      // switches mode later, as the distance-to-fault one does, has to change both.
      r.RgAdminSettings.instrumentMode = mode;
      r.SwRgTab.trace1.application = mode;
      r.SwRgTab.trace1.xUnit = 10;
      r.SwRgTab.trace1.displayUnit = 22;
    }
    return id;
  }
  std::vector<int16_t> Sweeps(int16_t winId) { return m.swp.chainOfWindow(winId); }
  void Fill(SwpYserie& series, const std::vector<double>& values) {
    // Releases the former block first, so a test can refill a series without leaving the old
    // samples live.
    if (series.samples) m.blocks.Free(series.samples);
    // Blocks hold raw bytes, so the doubles are copied bit for bit: 631 values become 5048 bytes,
    // while pointCount below still counts values.
    std::vector<uint8_t> bytes(values.size() * sizeof(double));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    series.samples = m.blocks.Make(std::move(bytes));
    series.pointCount = int32_t(values.size());
  }
  // Trace 1 over x first .. x last.
  void Trace(int16_t swId, const std::vector<double>& values, double first, double last) {
    Register& r = m.Reg(swId);
    Fill(r.SwRgTab.trace1, values);
    r.SwRgTab.xFirst = first;
    r.SwRgTab.xLast = last;
  }
  // For builds that must succeed. complete starts false, so the builder has to set it; tests of
  // refused tables call CsvBuildText themselves.
  QString Text(int16_t winId, const QString& sep = ";") {
    bool complete = false;
    QString text = csv.CsvBuildText(winId, sep, false, complete);
    EXPECT_TRUE(complete);
    return text;
  }
  // Text that ends with CR LF gives one last empty entry after the split, which is the final "+ 1"
  // in the size checks.
  QStringList Lines(int16_t winId) { return Text(winId).split("\r\n"); }
  std::vector<int32_t> ShownIds() const { return t.presenter->shownIds(); }

  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  test::SweepModel m;
  FakeCsvLibrary lib{m.blocks};
  CsvExport csv{m.swp, t->lang, t.regional, t->msg, lib};
  std::map<int16_t, QString> status;
  QString clipboard;
};

TEST(ExportNumbers, FifteenDigitsTheRegionalSeparatorAndNoLocale) {
  test::GermanLocale german;  // neither the C library's nor Qt's locale may leak in
  struct Case {
    double value;
    const char* dot;
  } const cases[] = {
      {1.5e6, "1500000"},
      {-12.5, "-12.5"},
      {0.1 + 0.2, "0.3"},
      {1234567.891, "1234567.891"},
      {1.0 / 3, "0.333333333333333"},
      {1e20, "1e+20"},
      {1.5e-7, "1.5e-07"},
      {-0.0, "0"},
      {123456789012345678.0, "1.23456789012346e+17"},
  };
  // Two rows show the rounding to fifteen digits: 0.1 + 0.2 is stored as 0.30000000000000004 and
  // prints as 0.3, and 123456789012345678 has too many digits for plain notation, so it gets an
  // exponent. Minus zero loses its sign.
  for (const Case& c : cases) {
    EXPECT_EQ(ExportFormatDouble(c.value, "."), c.dot) << c.value;
    EXPECT_EQ(ExportFormatDouble(c.value, ","), QString(c.dot).replace('.', ',')) << c.value;
    // A separator beyond ASCII, or of more than one character, takes the point's place too.
    const QString wide = QString::fromUtf8("\xc2\xb7\xc2\xb7");
    EXPECT_EQ(ExportFormatDouble(c.value, wide), QString(c.dot).replace('.', wide)) << c.value;
  }
  // Appending keeps what the row already holds and adds no field separator of its own.
  QString row = "x;";
  ExportAppendDouble(row, -12.5, ",");
  EXPECT_EQ(row, "x;-12,5");
  // 0.1f widened to double is 0.100000001490116 at fifteen digits, so values stored as float need
  // the shorter kFloatDigits to print as 0,1.
  EXPECT_EQ(ExportFormatDouble(0.1f, ",", kFloatDigits), "0,1");
  // NaN becomes an empty string, not the text "nan".
  EXPECT_EQ(ExportFormatDouble(std::nan(""), "."), "");
}

TEST(ExportNumbers, TextIsUtf8AndRefusesHalfASurrogatePair) {
  test::GermanLocale german;  // a UTF-8 locale, as the desktop's
  const struct {
    const char* text;
    QByteArray bytes;
  } cases[] = {
      {"20 \xc2\xb0 5 \xc2\xb5V \xe2\x82\xac\r\n", "20 \xc2\xb0 5 \xc2\xb5V \xe2\x82\xac\r\n"},
      // Beyond Windows-1252, and beyond the 16-bit plane (a surrogate pair).
      {"a\xe2\x86\x92 \xf0\x9f\x93\xb6", "a\xe2\x86\x92 \xf0\x9f\x93\xb6"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportEncode(QString::fromUtf8(c.text)), c.bytes) << c.text;
  // One text has a high surrogate followed by x, the other ends in a low surrogate with nothing
  // before it to pair with. bad must receive the index of the lone half, 0 and 2, and starts at -1
  // so that an unset index is noticed.
  for (const QString& half : {QString(QChar(0xD83D)) + "x", "ab" + QString(QChar(0xDCB6))}) {
    qsizetype bad = -1;
    EXPECT_FALSE(ExportEncode(half, &bad));
    EXPECT_EQ(bad, half.startsWith('a') ? 2 : 0);
  }
}

TEST_F(Export, SpectrumOf631PointsGoldenText) {
  const int16_t w = Window(1);
  const int16_t s = Sweeps(w)[0];
  status[s] = "Name;ds 1;\r\nSpan;1;MHz\r\n";
  std::vector<double> y(631);
  for (size_t i = 0; i < y.size(); ++i) y[i] = -50.0 + double(i) / 4;
  // An invalid sample keeps its row and its frequency; just the value turns into a blank field, so
  // later rows do not move.
  y[3] = DBL_MAX;
  Trace(s, y, 1e6, 2e6);
  const QStringList lines = Lines(w);
  // Two settings lines, two empty lines, the header, 631 rows and the empty entry after the last
  // CR LF.
  ASSERT_EQ(lines.size(), 2 + 2 + 1 + 631 + 1);
  EXPECT_EQ(lines.mid(0, 5),
            (QStringList{"Name;ds 1;", "Span;1;MHz", "", "", "Freq. [Hz];Magnitude [dBm]; "}));
  EXPECT_EQ(lines[5], "1000000;-50; ");
  // The step is the span over the intervals, not over the points: 1e6 / 630 = 1587.3015873, so the
  // second row stands at 1001587.3015873 and the last one exactly at 2000000.
  EXPECT_EQ(lines[6], "1001587.3015873;-49.75; ");  // 1e6 / 630 steps
  EXPECT_EQ(lines[8], "1004761.9047619; ; ");       // invalid sample
  EXPECT_EQ(lines[635], "2000000;107.5; ");
  EXPECT_EQ(lines.back(), "");  // the last line ends with CR LF too
}

TEST_F(Export, SweepsSideBySideKeepTheFourFieldStride) {
  const int16_t w = Window(2);
  const auto s = Sweeps(w);
  status[s[0]] = "Name;a;\r\nSpan;1;MHz\r\nRBW;3;kHz\r\n";
  status[s[1]] = "Name;b;\r\n";
  Trace(s[0], {1, 2}, 10, 20);
  Trace(s[1], {5, 6, 7}, 0, 2);
  // Sweep k starts at field 4 * k: three columns and one empty field between sweeps. Where the
  // first sweep has run out of rows its four fields stay empty, so the third row of the second
  // sweep reads ";;;;2;7; ".
  EXPECT_EQ(Lines(w), (QStringList{"Name;a;;;Name;b;", "Span;1;MHz;;;;", "RBW;3;kHz;;;;", ";;", "",
                                   "Freq. [Hz];Magnitude [dBm]; ;;Freq. [Hz];Magnitude [dBm]; ",
                                   "10;1; ;;0;5; ", "20;2; ;;1;6; ", ";;;;2;7; ", ""}));
  // The later sweep with more lines starts at field 4 as well.
  status[s[0]] = "Name;a;\r\n";
  status[s[1]] = "Name;b;\r\nSpan;1;MHz\r\n";
  const QStringList lines = Lines(w);
  EXPECT_EQ(lines.mid(0, 2), (QStringList{"Name;a;;;Name;b;", ";;;;Span;1;MHz"}));
  for (int i : {0, 1, 4, 5, 7}) {
    // A reader counts the sweeps of a line as (fields - 2) / 4 + 1, rounded.
    EXPECT_EQ(std::lround((lines[i].split(';').size() - 2) / 4.0 + 1), 2) << i;
  }
}

TEST_F(Export, DualTraceVswrAndFeetHeaders) {
  const int16_t w = Window(1);
  const int16_t s = Sweeps(w)[0];
  Register& r = m.Reg(s);
  Trace(s, {-10, DBL_MAX}, 0, 1);
  Fill(r.SwRgTab.trace1Second, {-20, -30});
  QStringList lines = Lines(w);
  // With two series trace 1 fills the Max. column and its second curve the Min. column. An invalid
  // sample in trace 1 blanks both fields of the row, although the second curve holds -30 there.
  EXPECT_EQ(lines.mid(3, 3),
            (QStringList{"Freq. [Hz];Max. [dBm];Min. [dBm]", "0;-10;-20", "1; ; "}));

  // A distance-to-fault VSWR trace over feet.
  r.SwRgTab.trace1Second.pointCount = 0;
  r.RgAdminSettings.instrumentMode = 4;
  r.RgAdminSettings.lengthUnit = 30;
  r.SwRgTab.trace1.application = 4;
  r.SwRgTab.trace1.format = 3;
  r.SwRgTab.trace1.xUnit = 27;
  lines = Lines(w);
  EXPECT_EQ(lines.mid(3, 2), (QStringList{"Distance [F];VSWR [(VSWR)]; ", "0;-100; "}));
}

TEST_F(Export, SampleCountFaultsAndSettingsOnlyKinds) {
  const int16_t w = Window(2);
  const auto s = Sweeps(w);
  Trace(s[0], {1, 2}, 0, 1);
  // One sample more than the 1201 a sweep may have. The first sweep's two samples are accepted, so
  // 1201 is an upper limit and not a required count.
  Trace(s[1], std::vector<double>(1202, 1.0), 0, 1);
  // The in-memory destination: no message, false, the settings block and the empty line.
  EXPECT_FALSE(csv.ExportTabText({}, w, kCsvToText));
  // The settings block for both sweeps is already in the text when the sample table is refused; no
  // header or row follows it.
  EXPECT_EQ(csv.CsvExportText, "Name\tset1\t\t\tName\tset2\t\r\n\t\t\r\n\r\n");
  EXPECT_TRUE(ShownIds().empty());
  // A file: the message with the sweep's position and 1201, and no file.
  const QString path = t.folder + "a.csv";
  QString reason;
  EXPECT_FALSE(csv.SaveCsvFile(path, w, reason));
  // Asserted, not just expected, because the next line reads shown[0].
  ASSERT_EQ(ShownIds(), std::vector<int32_t>{10450});
  EXPECT_EQ(t.presenter->shown[0].text, "Trace  1 does not consist of  1201 samples");
  EXPECT_EQ(reason, "Error saving CSV file.");
  EXPECT_FALSE(QFile::exists(path));

  // A power meter's window: the settings only, and success.
  const int16_t pm = Window(1, 5);
  status[Sweeps(pm)[0]] = "Name;p;\r\n";
  // The settings block and one empty line, with no column header. Text also checks that such a
  // build counts as complete.
  EXPECT_EQ(Text(pm), "Name;p;\r\n\r\n");
  EXPECT_FALSE(csv.ExportTabText({}, 99, kCsvToText));  // not a sweep window
}

TEST_F(Export, FileClipboardAndSeparators) {
  const int16_t w = Window(1);
  const int16_t s = Sweeps(w)[0];
  status[s] = QString::fromUtf8("Name;a;b \xc2\xb0;\r\n");
  Trace(s, {1.25}, 5, 5);
  t.regional.decimal = ",";
  t.regional.list = ";";
  QString reason;
  const QString path = t.folder + "a.csv";
  bool cleared = false;
  // Turns true just when the hook is called with this window's id, so a save that names another
  // window fails the test.
  csv.clearModified = [&](int16_t id) { cleared = id == w; };
  ASSERT_TRUE(csv.SaveCsvFile(path, w, reason)) << reason.toStdString();
  EXPECT_TRUE(cleared);
  // Files in the system's charset (UTF-8) with CR LF; the clipboard's lines end with LF.
  EXPECT_EQ(
      test::FileBytes(path),
      QByteArray("Name;a;b \xc2\xb0;\r\n\r\n\r\nFreq. [Hz];Magnitude [dBm]; \r\n5;1,25; \r\n"));
  // Tab text takes its decimal comma from the regional settings as the CSV does, but separates
  // fields with tabs whatever the list separator is.
  ASSERT_TRUE(csv.ExportTabText(t.folder + "a.txt", w, kCsvToFile));
  EXPECT_EQ(
      test::FileBytes(t.folder + "a.txt"),
      QByteArray(
          "Name\ta\tb \xc2\xb0\t\r\n\r\n\r\nFreq. [Hz]\tMagnitude [dBm]\t \r\n5\t1,25\t \r\n"));
  ASSERT_TRUE(csv.ExportTabText({}, w, kCsvToClipboard));
  EXPECT_EQ(clipboard, QString::fromUtf8("Name\ta\tb \xc2\xb0\t\n\n\nFreq. [Hz]\tMagnitude "
                                         "[dBm]\t \n5\t1,25\t \n"));
}

TEST_F(Export, MarkerLinesOnlyForHarmonicDistortionAndModulationDepth) {
  const int16_t w = Window(1);
  const int16_t s = Sweeps(w)[0];
  Register& r = m.Reg(s);
  r.RgMarkerSettings.marker1.on = 1;
  r.RgMarkerSettings.marker1.frequencyPosition = 1.5e6;
  r.RgMarkerSettings.marker3.on = 1;
  r.RgMarkerSettings.marker3.type = 1;
  r.RgMarkerSettings.marker3.frequencyPosition = 2e3;
  // 8 and 9 sit between neighbours that must give no lines. Marker 2 is off and leaves no line,
  // and marker 3 with type 1 is named DeltaMarker.
  for (uint8_t mode : {0, 8, 9, 10}) {
    r.RgMeasurementSettings.measMode = mode;
    QString text;
    csv.CsvAddMarkerLines(text, s, ";");
    if (mode == 8 || mode == 9)
      EXPECT_EQ(text, "Marker 1;1500000;Hz\r\nDeltaMarker 3;2000;Hz\r\n") << +mode;
    else
      EXPECT_EQ(text, "") << +mode;
  }
}

TEST_F(Export, EchoPatternAndConstellation) {
  const int16_t w = Window(1, 7);
  const int16_t s = Sweeps(w)[0];
  Register& r = m.Reg(s);
  r.RgDvbSettings.tvMeasKind = 4;
  r.RgDvbEchoPattern.pattern[0] = 0.1f;
  r.RgDvbEchoPattern.pattern[8191] = -3.5f;
  QStringList lines = Lines(w);
  ASSERT_EQ(lines.size(), 1 + 2 + 1 + 8192 + 1);
  EXPECT_EQ(lines.mid(3, 2), (QStringList{" ;Echo Pattern Data; ", "0;0.1; "}));
  EXPECT_EQ(lines[8195], "8191;-3.5; ");

  r.RgDvbSettings.tvMeasKind = 1;
  r.RgDvbDob.constellationRows = 2;
  r.RgDvbDob.constellationColumns = 3;
  // Six bytes for 2 rows of 3 columns, stored row by row. The table prints the highest row first:
  // the second triple as 1;[330], then the first as 0;[012].
  r.SwRgTab.constellation.samples = m.blocks.Make({0, 1, 2, 3, 3, 0});
  r.SwRgTab.constellation.pointCount = 6;
  lines = Lines(w);
  EXPECT_EQ(lines.mid(3),
            (QStringList{" ;Constellation Diagram Data; ", "1;[330]; ", "0;[012]; ", ""}));
  // Without a raster the table is refused.
  m.blocks.Free(r.SwRgTab.constellation.samples);
  // Starts true so that the refusal has to clear it. The rows, columns and pointCount are still
  // set; only the block is gone.
  bool complete = true;
  csv.CsvBuildText(w, ";", false, complete);
  EXPECT_FALSE(complete);
}

TEST_F(Export, ChannelAnalysisCellsAreFiveFieldsWide) {
  const int16_t w = Window(2, 7);
  const auto s = Sweeps(w);
  for (int16_t sw : s) m.Reg(sw).RgDvbSettings.tvMeasKind = 6;
  // Amplitude as a min/max pair, phase alone; the second sweep is one row shorter.
  Register& a = m.Reg(s[0]);
  a.RgChannelAnalysisTraceSettings.trace1Detector = 1;
  Trace(s[0], {-1.5, -2}, 100, 200);
  Fill(a.SwRgTab.trace1Second, {-3, -4});
  Fill(a.SwRgTab.trace2, {10, DBL_MAX});
  Register& b = m.Reg(s[1]);
  Trace(s[1], {5}, 7, 7);
  Fill(b.SwRgTab.trace2, {6});
  const QStringList lines = Lines(w);
  ASSERT_EQ(lines.size(), 3 + 1 + 2 + 1);
  const QString x = "Freq. [Hz]", phase = "Phase [" + SuUnitToString(t->lang, 11) + "]";
  // Five fields per sweep and an empty one between them, so the second sweep starts at field 6. A
  // sweep without the min/max pair keeps the third field blank, which leaves the phase in the
  // fourth field for both.
  EXPECT_EQ(lines[3], x + ";Min.AMP [dB];Max.AMP [dB];" + phase + "; ;;" + x +
                          ";Magnitude [dB]; ;" + phase + "; ");
  // The invalid phase blanks its own field and leaves the amplitudes of that row in place. The
  // missing second row of the shorter sweep is filled with empty fields, so both rows have eleven.
  EXPECT_EQ(lines.mid(4), (QStringList{"100;-1.5;-3;10; ;;7;5; ;6; ", "200;-2;-4; ; ;;;;;;", ""}));
}

TEST_F(Export, CdmaCodeDomainPowerAndChannelTable) {
  csv.str = &t->str;
  const int16_t w = Window(1, 9);
  Register& r = m.Reg(Sweeps(w)[0]);
  // Returns a reference, so the assignments below write straight into the register.
  const auto entry = [&r](int i) -> SwpMtCDMA2000OutCDPDob& {
    return r.RgCDMA2000Dob.codeChannel[i];
  };
  // Code-domain power in Hadamard order relative to the pilot: row i shows the entry that
  // entry i names.
  r.RgMeasurementSettings.measMode = 1;
  entry(0).value16 = -7.5;
  entry(0).count56 = 1;
  entry(1).count48 = 5;
  entry(5).code84 = 40;
  entry(5).count48 = 5;
  entry(5).value16 = -30.25;
  // An index outside the list must give an empty row, not a read beyond it; the row keeps its
  // field count.
  entry(2).count48 = 200;  // no such entry
  QStringList lines = Lines(w);
  qsizetype at = lines.indexOf("Bit Reverse Order;Hadamard Order ;Rel Pilot (dB); ");
  ASSERT_GT(at, 0) << Text(w).toStdString();
  EXPECT_EQ(lines.mid(at + 1, 4), (QStringList{"0;0;-7.5;Active; ", "40;5;-30.25;Inactive; ",
                                               ";;;;", "0;0;-7.5;Active; "}));
  EXPECT_EQ(lines.size(), at + 1 + 64 + 1);  // 64 codes, the final CR LF

  // The channel table: rows in the list's order, 65535 an empty row, rows only when in sync.
  r.RgMeasurementSettings.measMode = 2;
  r.RgCDMA2000Settings.value12 = 1;
  r.RgCDMA2000Dob.inSync = 1;
  // -1 fills the slots that are not set below; like 65535 it gives an empty row, as the fourth row
  // shows.
  for (int k = 0; k < 128; ++k) r.RgCDMA2000Dob.codeIndex[k] = -1;
  r.RgCDMA2000Dob.codeIndex[0] = 0;
  r.RgCDMA2000Dob.codeIndex[1] = 32;
  r.RgCDMA2000Dob.codeIndex[2] = 65535;
  // Clears what the code-domain part stored in this entry, so the channel row depends on the
  // assignments below alone.
  entry(0) = {};
  entry(0).code88 = 1;
  entry(0).flag80 = 1;
  entry(0).count60 = 64;
  entry(0).value72 = 19.2;
  entry(0).count52 = 1;
  entry(0).value0 = -10.5;
  entry(0).value24 = -7.25;
  entry(32).code88 = 2;
  entry(32).count48 = 32;
  entry(32).count60 = 64;
  entry(32).value72 = 4.8;
  entry(32).count52 = 2;
  entry(32).value0 = -20;
  entry(32).value24 = -13;
  lines = Lines(w);
  at = lines.indexOf(
      "Channel Type;Walsh Ch.SF;Symb Rate (ksps);RC;Status;Power Abs (dBm);"
      "Power Rel. to Total (dB);");
  ASSERT_GT(at, 0) << Text(w).toStdString();
  // Row 0 joins count48 and count60 as 0.64 and row 1 as 32.64. flag80 makes the first row Active,
  // and both powers print with two fixed decimals, unlike the symbol rate.
  EXPECT_EQ(lines.mid(at + 1, 4), (QStringList{"PICH;0.64;19.2;1 to 2;Active;-10.50;-7.25;; ",
                                               "----;32.64;4.8;3 to 5;Inactive;-20.00;-13.00;; ",
                                               ";;;;;;;;", ";;;;;;;;"}));
  EXPECT_EQ(lines.size(), at + 1 + 64 + 1);
  r.RgCDMA2000Dob.inSync = 0;
  bool complete = true;
  lines = csv.CsvBuildText(w, ";", true, complete).split("\r\n");
  EXPECT_FALSE(complete);
  // The settings block is unchanged, so the header still stands at index at; it and the empty
  // entry after its CR LF are the last two lines.
  EXPECT_EQ(lines.size(), at + 2);  // the header only
}

// ---- Touchstone ---------------------------------------------------------------------------------

struct TouchstoneExport : Export {
  // A calibrated Smith chart: magnitude (shown) and phase of one dataset in one window.
  TouchstoneExport() {
    // Both sweeps of the window start from the same setup and differ in format, 5 for the
    // magnitude and 1 for the phase. Changing the year of one is enough for the exporter to find
    // no partner.
    winId = Window(2, 2);
    const auto s = Sweeps(winId);
    for (int k = 0; k < 2; ++k) {
      Register& r = m.Reg(s[size_t(k)]);
      r.RgMeasurementSettings.measMode = 1;
      r.RgMeasurementSettings.measFormat = k == 0 ? 5 : 1;
      r.SwRgTab.trace1.format = k == 0 ? 5 : 1;
    }
    m.swp.SwSetActiveSweep(m.swp.win(winId)->formId, s[0]);
    // Reads the flag when asked, so a test can switch calibration off after construction.
    ts.isCalibrated = [this](int16_t) { return calibrated; };
  }
  Register& Mag() { return m.Reg(Sweeps(winId)[0]); }
  Register& Phase() { return m.Reg(Sweeps(winId)[1]); }
  // Only the magnitude's register gets the frequency range; the phase gets samples alone. Both
  // lists need the same length, or the export is refused.
  void Samples(const std::vector<double>& mag, const std::vector<double>& phase, double first,
               double last) {
    Trace(Sweeps(winId)[0], mag, first, last);
    Fill(Phase().SwRgTab.trace1, phase);
  }
  // Hides the CSV helper of the same name. A refused export gives the single entry "none", so a
  // comparison fails with readable output.
  QStringList Lines() {
    const auto lines = ts.TsBuildLines(winId);
    return lines ? *lines : QStringList{"none"};
  }
  Touchstone ts{m.swp, t->msg, lib};
  int16_t winId = 0;
  bool calibrated = true;
};

TEST(TouchstoneNumbers, ScientificWithThreeExponentDigits) {
  test::GermanLocale german;
  EXPECT_EQ(TsFormatScientific(1.5e6), "1.50000E+006");
  EXPECT_EQ(TsFormatScientific(12.5), "1.25000E+001");
  EXPECT_EQ(TsFormatScientific(0), "0.00000E+000");
  EXPECT_EQ(TsFormatScientific(1.234567e-5), "1.23457E-005");
  EXPECT_EQ(TsFormatScientific(1e123), "1.00000E+123");
  // The second argument is the number of decimals; with the five used above, 1000000100 would
  // print the same as 1000000000.
  EXPECT_EQ(TsFormatScientific(1000000100, 7), "1.0000001E+009");
}

TEST_F(TouchstoneExport, TheFileLines) {
  // The third sample has a phase but no magnitude. Its line is kept as a comment with dashes for
  // both values, so a reader skips the frequency. Positive numbers get a leading blank to line up
  // with negative ones.
  Samples({-12.5, 0, DBL_MAX}, {45, -3, 1}, 1.5e6, 2.5e6);
  EXPECT_EQ(Lines(), (QStringList{"!Norvalis GmbH & Co. KG", "!PLX4View Touchstone Output", "!",
                                  "# HZ S DB R 50.0", "! FREQ          S11(mag)      S11(phase)",
                                  "1.50000E+006 -1.25000E+001  4.50000E+001",
                                  "2.00000E+006  0.00000E+000 -3.00000E+000",
                                  "!2.50000E+006  ------------  ------------", "!End"}));
  // The header by bridge mode, the reference by impedance code, from the phase register shown.
  for (uint8_t bridge : {1, 2, 3}) {
    Mag().RgMeasurementSettings.bridgeMode = bridge;
    Phase().RgMeasurementSettings.bridgeMode = bridge;
    // Set on the magnitude register alone. With bridge mode 3 the phase sweep is the active one
    // and 75.0 is still expected, so the reference comes from the magnitude whichever sweep is
    // active.
    Mag().RgAmplitudeSettings.rfInput = bridge;
    m.swp.SwSetActiveSweep(m.swp.win(winId)->formId, Sweeps(winId)[bridge == 3 ? 1 : 0]);
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 5) << +bridge;
    EXPECT_EQ(lines[3], "# HZ S DB R 75.0");
    // Mode 1 gives S12, mode 2 gives S21 and mode 3 gives S22; S11 is covered by the default
    // above.
    const QString s = "S" + QString(bridge < 2 ? "1" : "2") + QString(bridge % 2 ? "2" : "1");
    EXPECT_EQ(lines[4], "! FREQ          " + s + "(mag)      " + s + "(phase)");
  }
  // A written file: CR LF after every line.
  const QString path = t.folder + "a.S1P";
  QString reason;
  ASSERT_TRUE(ts.TsWriteFile(path, winId, reason));
  EXPECT_TRUE(test::FileBytes(path).endsWith("\r\n!End\r\n"));
}

// scikit-rf reads what the export writes under a decimal comma: an invalid sample is skipped,
// and 1201 points over 100 kHz at 1 GHz keep their frequencies apart.
TEST_F(TouchstoneExport, ScikitRfReadsTheFiles) {
  if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) GTEST_SKIP() << "python3 is missing";
  test::GermanLocale german;
  ASSERT_TRUE(german.active) << "scripts/setup generates de_DE.UTF-8";
  t.regional.decimal = ",";
  // An ASSERT in here leaves the lambda, not the test, so the second data set is still checked
  // when the first one fails.
  const auto check = [this](const QString& name, const QJsonObject& expected) {
    const QString path = t.folder + name + ".S1P", want = t.folder + name + ".json";
    QString reason;
    ASSERT_TRUE(ts.TsWriteFile(path, winId, reason)) << reason.toStdString();
    QFile f(want);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(expected).toJson());
    // Closed before the script starts, so that the expected values are on disk when it opens the
    // file.
    f.close();
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(VDK_SOURCE_DIR "/app/modules/files/tests/read_touchstone.py"), path, want});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0)
        << name.toStdString() << ": " << python.readAllStandardOutput().toStdString()
        << python.readAllStandardError().toStdString();
  };
  // The middle point, 2 MHz, is invalid, so the reader must find two points and not three.
  Samples({-12.5, DBL_MAX, -0.25}, {45, 1, -3.5}, 1.5e6, 2.5e6);
  check("invalid", {{"f", QJsonArray{1.5e6, 2.5e6}},
                    {"db", QJsonArray{-12.5, -0.25}},
                    {"deg", QJsonArray{45, -3.5}},
                    {"z0", 50}});
  std::vector<double> mag(1201), phase(1201);
  QJsonArray f, db, deg;
  for (int i = 0; i < 1201; ++i) {
    mag[size_t(i)] = -20 + i / 100.0;
    phase[size_t(i)] = -180 + i * 0.25;
    // The same x values the exporter derives: 1200 intervals over 100 kHz, about 83.3 Hz each.
    f.append(1e9 - 5e4 + 1e5 / 1200 * i);
    db.append(mag[size_t(i)]);
    deg.append(phase[size_t(i)]);
  }
  Samples(mag, phase, 1e9 - 5e4, 1e9 + 5e4);
  check("close", {{"f", f}, {"db", db}, {"deg", deg}, {"z0", 50}});
}

TEST_F(TouchstoneExport, CloseFrequenciesGetMoreDigits) {
  // 1201 points over 100 kHz at 1 GHz: five decimals would print neighbours alike.
  std::vector<double> v(1201, -1.0);
  Samples(v, v, 1e9 - 5e4, 1e9 + 5e4);
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 5 + 1201 + 1);
  double before = 0;
  for (int i = 5; i < 5 + 1201; ++i) {
    const double f = lines[i].section(' ', 0, 0).toDouble();
    // Parses the printed text again, so two frequencies that round to the same digits fail here
    // even though the computed values differ.
    EXPECT_GT(f, before) << i;
    before = f;
  }
  // Eight decimals resolve 1 Hz here and 10 Hz from 1e9 on, both finer than the 83.3 Hz step.
  // Seven would leave 100 Hz above 1e9, and neighbours could print alike.
  EXPECT_EQ(lines[5].section(' ', 0, 0), "9.99950000E+008");
  // One sample stands at the start.
  Samples({-1}, {2}, 7e6, 9e6);
  EXPECT_EQ(Lines()[5], "7.00000E+006 -1.00000E+000  2.00000E+000");
}

TEST_F(TouchstoneExport, ConditionsInOrderAndNoFile) {
  Samples({1, 2}, {3, 4}, 1, 2);
  const QString path = t.folder + "a.S1P";
  QString reason;
  // Each case breaks one condition of a window that would otherwise export, and names the one
  // message it must raise.
  struct Case {
    const char* what;
    std::function<void(TouchstoneExport&)> spoil;
    int32_t textId;
  } const cases[] = {
      {"power meter", [](TouchstoneExport& f) { f.Mag().RgAdminSettings.instrumentMode = 5; },
       10653},
      {"time axis", [](TouchstoneExport& f) { f.Mag().SwRgTab.trace1.xUnit = 7; }, 10654},
      {"no Smith chart",
       [](TouchstoneExport& f) {
         f.Mag().RgMeasurementSettings.measFormat = 0;
         f.Phase().RgMeasurementSettings.measFormat = 0;
       },
       10655},
      {"no partner", [](TouchstoneExport& f) { f.Phase().RgAdminSettings.year = 1999; }, 10655},
      {"uncalibrated", [](TouchstoneExport& f) { f.calibrated = false; }, 10656},
      {"unequal counts", [](TouchstoneExport& f) { f.Phase().SwRgTab.trace1.pointCount = 1; },
       10652},
  };
  // Each case on a fresh window.
  struct Fresh : TouchstoneExport {
    void TestBody() override {}
  };
  for (const Case& c : cases) {
    Fresh f;
    f.Samples({1, 2}, {3, 4}, 1, 2);
    c.spoil(f);
    const QString file = f.t.folder + "a.S1P";
    QString why;
    EXPECT_FALSE(f.ts.TsWriteFile(file, f.winId, why)) << c.what;
    // This reason says that the user has already seen a message, so a caller need not report the
    // failure again.
    EXPECT_EQ(why, kFileFailureShown) << c.what;
    // Each Fresh has its own shell, so the list holds the message of this case alone.
    EXPECT_EQ(f.ShownIds(), std::vector<int32_t>{c.textId}) << c.what;
    EXPECT_FALSE(QFile::exists(file)) << c.what;
    // Matches the count to the two stored samples again before the fixture frees the blocks.
    f.Phase().SwRgTab.trace1.pointCount = 2;
  }
  // Codes without a Touchstone form: a reason, no message.
  Mag().RgAmplitudeSettings.rfInput = 5;
  EXPECT_FALSE(ts.TsWriteFile(path, winId, reason));
  EXPECT_NE(reason, kFileFailureShown);
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
}  // namespace vdk
