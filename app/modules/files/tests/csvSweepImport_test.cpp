// The sweep CSV import: the item reader's table and its rows, the window and its sweeps, the
// sample readers, the messages of a failed import, and what the export writes read back.
#include "modules/files/csvSweepImport.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <QFile>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <set>

#include "modules/codes/translate.h"
#include "modules/files/csvItems.h"
#include "modules/files/exportCsv.h"
#include "modules/items/statusText.h"
#include "modules/items/value.h"
#include "modules/shell/shell.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Plain arithmetic: a shown VSWR is the stored value times ten, levels pass unchanged.
class FakeLibrary : public CsvSweepLibrary {
 public:
  explicit FakeLibrary(test::FakeBlocks& blocks) : blocks_(blocks) {}
  int16_t NofYseries(const SwpSwRg& rg, int16_t kind) override {
    return (kind == 0 ? rg.trace1Second : rg.trace2Second).pointCount > 0 ? 2 : 1;
  }
  bool YvalueIsValid(double v) override { return v != DBL_MAX && v != -DBL_MAX; }
  double ConvertDb(double dB, uint8_t unit) override { return unit == 26 ? dB * 10 : dB; }
  double ConvertToYvalue(double v, uint8_t unit) override { return unit == 26 ? v / 10 : v; }
  double ConvertYvalueToUnit(double v, int16_t, int16_t, double, int16_t, int16_t) override {
    return v;
  }
  std::optional<std::vector<uint8_t>> ReadBlock(GenElems block, int32_t count,
                                                int16_t size) override {
    const auto it = blocks_.live.find(block);
    const size_t n = size_t(count) * size_t(size);
    if (it == blocks_.live.end() || it->second.size() < n) return std::nullopt;
    return std::vector<uint8_t>(it->second.begin(), it->second.begin() + long(n));
  }
  GenElems NewBlock(const std::vector<uint8_t>& bytes, int16_t) override {
    return blocks_.Make(bytes);
  }
  void FreeBlock(GenElems& block) override { blocks_.Free(block); }

 private:
  test::FakeBlocks& blocks_;
};

struct SweepImport : ::testing::Test {
  SweepImport() {
    for (int i = 1; i <= 4; ++i) m.swp.SwSweepColors[size_t(i)] = 0x100 * i;
    imp.newWindow = [this] {
      const int16_t id = m.windows.Make(swp::kKindSweep);
      m.swp.SwNewSweep(id);
      return id;
    };
    imp.closeWindow = [this](int16_t id) {
      closed.push_back(id);
      m.nb.WinRelease(id);
    };
    imp.showWindow = [this](int16_t id, const QString& title) {
      shown = id;
      this->title = title;
      return true;
    };
    imp.setYScales = [this](int16_t rg) {
      SwRgSetYScales(m.swp, YScaleServices{t->lang, {}, {}}, rg);
    };
    imp.openEditor = [this](int16_t type, const QString& file) { editors.push_back({type, file}); };
  }
  ~SweepImport() override {
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (m.swp.win(id)->windowKind != 0) m.nb.WinRelease(id);
  }
  bool Import(const QString& text, const QString& name = "a.csv") {
    return imp.ImportCsvBytes(text.toLatin1(), name, "/x/" + name, true);
  }
  std::vector<double> Samples(const SwpYserie& s) {
    std::vector<double> out(size_t(s.pointCount));
    const auto& bytes = m.blocks.live.at(s.samples);
    EXPECT_EQ(bytes.size(), 1201 * sizeof(double));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(double));
    return out;
  }
  Register& Reg(int sweep) { return *m.swp.regOfSweep(m.swp.chainOfWindow(shown)[size_t(sweep)]); }
  std::vector<int32_t> Ids() const { return t.presenter->shownIds(); }
  QString Mode(uint8_t mode) { return SuInstrModeToString(t->lang, mode); }

  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  test::SweepModel m;
  FakeLibrary lib{m.blocks};
  Items items{m.swp, t->lang, t->str, t.regional};
  CsvSweepImport imp{m.swp, items, t->lang, t->msg, lib};
  int16_t shown = 0;
  QString title;
  std::vector<int16_t> closed;
  std::vector<std::pair<int16_t, QString>> editors;
};

TEST_F(SweepImport, LabelsFindTheirRowsExactlyAndTheFirstRowKeepsEqualTexts) {
  CsvItemReader reader(items);
  const std::pair<const char*, int16_t> cases[] = {
      {"Name", 1},
      {"name", 0},
      {"Name ", 0},
      {"Channel BW", 29},
      {"RF Attenuator", 49},
      {"Ref Offset", 31},
      {"Modulation", 8},
      {"  MER rms", 120},
      {"MER rms", 0},
      {"Spreading Factor", 267},
      {"MER (Layer rms) Layer B", 134},
      {"Layer", 7},
  };
  for (const auto& [label, row] : cases) EXPECT_EQ(reader.Find(label).first, row) << label;
  // Every id of the table is in one row only.
  std::set<int32_t> ids;
  size_t total = 0;
  for (const CsvItemRow& r : CsvItemRows()) {
    total += r.ids.size();
    ids.insert(r.ids.begin(), r.ids.end());
  }
  EXPECT_EQ(ids.size(), total);
}

// One settings line at a time into a fresh register.
struct ItemLines : SweepImport {
  ItemLines() {
    win = m.Window(1);
    sw = m.swp.chainOfWindow(win)[0];
    rg = m.swp.SwGetRgId(sw);
  }
  int Read(const QString& label, const QString& value, const QString& unit = {}) {
    const QString sep = QStringLiteral(";");
    const QString line = CsvQuoteField(label, sep) + sep + CsvQuoteField(value, sep) + sep +
                         CsvQuoteField(unit, sep);
    return reader.CsvReadItem(0, rg, (*CsvSplitColumns(QStringList{line}, ';'))[0]);
  }
  Register& R() { return *m.swp.reg(rg); }
  CsvItemReader reader{items};
  int16_t win = 0, sw = 0, rg = 0;
};

TEST_F(ItemLines, RowsStoreByConditionAndOrder) {
  EXPECT_EQ(Read("", "x"), kCsvItemEnd);
  EXPECT_EQ(Read("Unknown label", "1"), kCsvItemUnknown);
  EXPECT_EQ(Read("Layer", "A"), kCsvItemHandled);

  // "Channel BW" fills both bandwidths.
  EXPECT_EQ(Read("Channel BW", "7,5"), kCsvItemHandled);
  EXPECT_EQ(R().RgMeasurementSettings.channelBandwidth, 7.5);
  EXPECT_EQ(R().RgDvbSettings.channelBandwidth, 7.5);

  // Time before Date: the date replaces the date number, the hour stays.
  Read("Time", "13:45:10");
  EXPECT_EQ(R().RgAdminSettings.hour, 13);
  Read("Date", "17 / 12 / 2026");
  EXPECT_EQ(R().RgAdminSettings.day, 17);
  EXPECT_EQ(R().RgAdminSettings.month, 12);
  EXPECT_EQ(R().RgAdminSettings.year, 2026);
  EXPECT_EQ(R().RgAdminSettings.hour, 13);
  // Date before Time: the time adds to the date.
  Read("Time", "6:05:00");
  EXPECT_EQ(R().RgAdminSettings.minute, 5);
  EXPECT_NEAR(R().SwRgTab.valueA - std::floor(R().SwRgTab.valueA), 6.0 / 24 + 5.0 / 1440, 1e-9);
  // No valid date: handled, nothing stored; a day and month 0 are kept as written.
  EXPECT_EQ(Read("Date", "31 / 2 / 2026"), kCsvItemHandled);
  EXPECT_EQ(R().RgAdminSettings.month, 12);
  EXPECT_EQ(Read("Date", "0 / 0 / 2025"), kCsvItemHandled);
  EXPECT_EQ(R().RgAdminSettings.day, 0);
  EXPECT_EQ(R().RgAdminSettings.month, 0);
  EXPECT_EQ(R().RgAdminSettings.year, 2025);

  // VBW by instrument mode.
  Read("VBW", "300");
  EXPECT_EQ(R().RgBandwidthSettings.vbw, 300);
  Read("Instrument Mode", Mode(5));
  EXPECT_EQ(R().RgAdminSettings.instrumentMode, 5);
  Read("VBW", "300");
  EXPECT_EQ(R().RgBandwidthSettings.vbw, 300);

  // "- - -" empties both transducer names and leaves their flags on.
  Read("Primary Transducer", "Horn");
  EXPECT_EQ(R().RgAmplitudeSettings.primaryTransducerOn, 1);
  Read("Primary Transducer", "- - -");
  EXPECT_EQ(FieldText(R().RgAmplitudeSettings.primaryTransducerName).trimmed(), "");
  EXPECT_EQ(FieldText(R().RgDvbSettings.primaryTransducerName).trimmed(), "");
  EXPECT_EQ(R().RgAmplitudeSettings.primaryTransducerOn, 1);
  EXPECT_EQ(R().RgDvbSettings.primaryTransducerOn, 1);

  // Scrambling codes, spreading factor.
  Read("Scrambling Code", "12/7");
  EXPECT_EQ(R().RgWCDMASettings.value4, 12);
  EXPECT_EQ(R().RgWCDMASettings.value8, 7);
  EXPECT_THROW(Read("Scrambling Code", "13"), CsvLineError);
  EXPECT_EQ(R().RgWCDMASettings.value4, 13);  // the first part was stored
  Read("Spreading Factor", "128");
  EXPECT_EQ(R().RgCDMA2000Settings.value4, 1);
}

TEST_F(ItemLines, RefusedValuesFailOrKeepTheOldValue) {
  EXPECT_THROW(Read("RBW", "abc"), CsvLineError);
  R().RgDvbSettings.constellationSymbolCount = 5;
  EXPECT_EQ(Read("Symbol Count", "abc"), kCsvItemHandled);
  EXPECT_EQ(R().RgDvbSettings.constellationSymbolCount, 5);
  R().RgDvbDob.acquisition = 9;
  EXPECT_EQ(Read("Acquisition", "x"), kCsvItemHandled);
  EXPECT_EQ(R().RgDvbDob.acquisition, 9);
  // The regional conversions: the decimal point of this locale, halves to even.
  Read("Symbol Count", "2.5");
  EXPECT_EQ(R().RgDvbSettings.constellationSymbolCount, 2);
  EXPECT_THROW(Read("Span Unit", "300"), CsvLineError);  // not a byte
  // Under a decimal comma a fraction reads; a group mark after the comma does not.
  t.regional.decimal = ",";
  Read("ACLR Total Power", "-1.005,25");
  EXPECT_EQ(R().RgAcpAclrDob.totalPower, -1005.25);
  EXPECT_THROW(Read("ACLR Total Power", "-5,2.5"), CsvLineError);
  EXPECT_THROW(Read("ACLR Total Power", "-5,2,5"), CsvLineError);
}

// A sweep file: settings side by side, two empty lines, the header and the rows.
QString SpectrumFile(const QString& mode, int sweeps, int rows, const QString& second = "2") {
  QStringList lines;
  QStringList name, inst, end;
  for (int s = 0; s < sweeps; ++s) {
    name << "Name;set" + QString::number(s) + ";";
    inst << "Instrument Mode;" + mode + ";";
  }
  lines << name.join(";;") << inst.join(";;") << ""
        << "";
  QStringList header, row;
  for (int s = 0; s < sweeps; ++s) header << "Freq. [Hz];Max. [dBm];Min. [dBm]";
  lines << header.join(";;");
  for (int i = 0; i < rows; ++i) {
    QStringList cells;
    for (int s = 0; s < sweeps; ++s)
      cells << QString::number(i) + ";-" + QString::number(i + s) + ",5;" + second;
    lines << cells.join(";;");
  }
  return lines.join("\r\n") + "\r\n";
}

TEST_F(SweepImport, SweepsGetColoursTitleSamplesAndAMemoryCopy) {
  ASSERT_TRUE(Import(SpectrumFile(Mode(1), 3, 4), "trace.csv"));
  EXPECT_TRUE(Ids().empty());
  EXPECT_EQ(title, "trace.csv");
  const auto sweeps = m.swp.chainOfWindow(shown);
  ASSERT_EQ(sweeps.size(), 3u);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(m.swp.plot(sweeps[size_t(s)])->colour, 0x100 * (s + 1));
    Register& r = Reg(s);
    EXPECT_EQ(FieldText(r.SwRgTab.title).trimmed(), "set" + QString::number(s));
    EXPECT_EQ(r.RgAdminSettings.instrumentMode, 1);
    EXPECT_EQ(r.SwRgTab.trace1.xUnit, 10);
    EXPECT_EQ(Samples(r.SwRgTab.trace1),
              (std::vector<double>{-0.5 - s, -1.5 - s, -2.5 - s, -3.5 - s}));
    EXPECT_EQ(Samples(r.SwRgTab.trace1Second), (std::vector<double>{2, 2, 2, 2}));
    EXPECT_EQ(r.mem.SwRgTab.trace1.pointCount, 4);
  }
  EXPECT_EQ(m.swp.win(shown)->modified, 0);
}

TEST_F(SweepImport, OneSeriesWhenTheHeaderHasABlankThirdColumnAndNoneForSettingsOnlyModes) {
  ASSERT_TRUE(Import(SpectrumFile(Mode(1), 1, 2, " ").replace("Min. [dBm]", " ")));
  EXPECT_EQ(Reg(0).SwRgTab.trace1.pointCount, 2);
  EXPECT_EQ(Reg(0).SwRgTab.trace1Second.pointCount, 0);
  // A dual trace whose first sample is invalid (" " in both columns) keeps both series.
  ASSERT_TRUE(Import(SpectrumFile(Mode(1), 1, 2).replace("\r\n0;-0,5;2\r\n", "\r\n0; ; \r\n")));
  EXPECT_EQ(Reg(0).SwRgTab.trace1Second.pointCount, 2);
  EXPECT_EQ(Samples(Reg(0).SwRgTab.trace1Second)[1], 2);
  // A power meter's file is settings only.
  ASSERT_TRUE(Import("Name;pm;\r\nInstrument Mode;" + Mode(5) + ";\r\n\r\n"));
  EXPECT_EQ(Reg(0).RgAdminSettings.instrumentMode, 5);
  EXPECT_EQ(Reg(0).SwRgTab.trace1.pointCount, 0);
}

TEST_F(SweepImport, FailuresShowTheirMessageAndLeaveNoWindow) {
  struct Case {
    QString text;
    std::vector<int32_t> ids;
    QString first;
  } const cases[] = {
      // Not a separator behind "Name".
      {"Name:a\r\nx\r\ny\r\n", {10446}, "Error loading CSV File (a.csv)."},
      // Too few lines to tell the kind.
      {"Name;a\r\n", {10446}, "Error loading CSV File (a.csv)."},
      // No empty label before the end: the line after the last.
      {"Name;a;\r\nSpan;1;Hz\r\nRBW;3;Hz", {10415}, "Error in line 4 of file a.csv"},
      {"Name;a;\r\nRBW;x;Hz\r\n\r\n", {10415}, "Error in line 2 of file a.csv"},
      {SpectrumFile(Mode(1), 1, 1202), {10451}, "File contains  1202 samples instead of  1201"},
      // More than four sweeps: refused without a message.
      {"Name;a;;;Name;b;;;Name;c;;;Name;d;;;Name;e\r\n" + QString(16, ';') + "\r\n\r\n", {}, {}},
      // A sample text that starts like a number but is none.
      {SpectrumFile(Mode(1), 1, 1).replace("-0,5", "1x"), {10446}, {}},
      // A header without a bracketed unit.
      {SpectrumFile(Mode(1), 1, 1).replace("Freq. [Hz]", "Freq."), {10446}, {}},
      // Settings and a column header but no sample row, in the first or the second sweep, or
      // not even the header.
      {SpectrumFile(Mode(1), 1, 0), {10446}, "Error loading CSV File (a.csv)."},
      {SpectrumFile(Mode(1), 2, 0), {10446}, "Error loading CSV File (a.csv)."},
      {"Name;a;\r\nInstrument Mode;" + Mode(1) + ";\r\n\r\n", {10446}, {}},
  };
  for (const Case& c : cases) {
    t.presenter->shown.clear();
    closed.clear();
    EXPECT_FALSE(Import(c.text)) << c.text.left(40).toStdString();
    EXPECT_EQ(Ids(), c.ids) << c.text.left(40).toStdString();
    if (!c.first.isEmpty() && !Ids().empty()) {
      EXPECT_EQ(t.presenter->shown[0].text, c.first);
    }
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      EXPECT_EQ(m.swp.win(id)->windowKind, 0) << c.text.left(40).toStdString();
  }
  EXPECT_EQ(shown, 0);
}

// A CSV or text file larger than any the import takes (a valid export followed by zeros, as a
// damaged copy is) is refused by its size with the import's message naming the limit, before
// it is read: no window, and memory stays bounded.
TEST_F(SweepImport, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
  const QByteArray valid = SpectrumFile(Mode(1), 1, 1201).toLatin1();
  for (const auto& [name, size] :
       std::vector<std::pair<QString, uint64_t>>{{"big.csv", uint64_t{2} << 30},
                                                 {"big.txt", uint64_t{2} << 30},
                                                 {"over.csv", uint64_t{kCsvMaxFileBytes} + 1}}) {
    t.presenter->shown.clear();
    const QString path = t.folder + name;
    test::WriteSparse(path.toStdString(), valid.toStdString(), size);
    bool imported = true;
    const uint64_t grown = test::PeakMemoryGrowth([&] {
      imported = name.endsWith(".txt") ? imp.ImportTxtFile(path) : imp.ImportCsvFile(path, true);
    });
    EXPECT_FALSE(imported) << name.toStdString();
    EXPECT_LT(grown, uint64_t{64} << 20) << name.toStdString();
    ASSERT_EQ(Ids(), std::vector<int32_t>{10446}) << name.toStdString();
    EXPECT_EQ(t.presenter->shown[0].text,
              "Error loading CSV File (" + name + ").\nFile too large (the limit is 32 MiB)");
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(editors.empty());
  }
  // The same export at its own size opens.
  const QString path = t.folder + "ok.csv";
  test::WriteFile(path, valid);
  t.presenter->shown.clear();
  EXPECT_TRUE(imp.ImportCsvFile(path, true));
  EXPECT_TRUE(Ids().empty());
}

TEST_F(SweepImport, UnknownLabelsAreShownOnceEachAndTheImportGoesOn) {
  ASSERT_TRUE(
      Import("Name;a;;;Name;b;\r\nOdd;1;;;Odd;2;\r\nRBW;3;Hz;;Odd;4;\r\n;;;;;;\r\n\r\n"
             "Freq. [Hz];x; ;;Freq. [Hz];x; \r\n0;-1,5; ;;0;-2,5; \r\n"));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10448, 10448, 10448}));
  EXPECT_EQ(t.presenter->shown[0].text, "Don't know what to do with field: Odd 1");
  EXPECT_EQ(Reg(0).RgBandwidthSettings.rbw, 3);
}

TEST_F(SweepImport, LabelsKeptBetweenImportsFollowTheConnectedFamily) {
  // A label that names the connected instrument's family.
  const int32_t rbwId = CsvItemReader(items).Find("RBW").second;
  ASSERT_NE(rbwId, 0);
  table.texts[rbwId] = "RBW @3";
  const QString none = t->lang.GetFamilyShortName(0), vdk = t->lang.GetFamilyShortName(3);
  ASSERT_NE(none, vdk);
  const QString file = "Name;pm;\r\nRBW %1;3;Hz\r\nInstrument Mode;" + Mode(5) + ";\r\n\r\n";
  ASSERT_TRUE(Import(file.arg(none)));
  EXPECT_TRUE(Ids().empty());
  EXPECT_EQ(Reg(0).RgBandwidthSettings.rbw, 3);

  t->nb.conFamilyCode = [] { return int16_t{3}; };
  ASSERT_TRUE(Import(file.arg(vdk).replace(";3;", ";4;")));
  EXPECT_TRUE(Ids().empty());
  EXPECT_EQ(Reg(0).RgBandwidthSettings.rbw, 4);
  ASSERT_TRUE(Import(file.arg(none)));
  EXPECT_EQ(Ids(), std::vector<int32_t>{10448});
}

TEST_F(SweepImport, TableFilesGoToTheirEditorOnlyFromFileOpen) {
  const QString table = "Limit Line Name;x\r\n1;2\r\n";
  EXPECT_FALSE(Import(table, "l.csv"));
  ASSERT_EQ(editors.size(), 1u);
  EXPECT_EQ(editors[0].first, 1);
  EXPECT_EQ(editors[0].second, "/x/l.csv");
  EXPECT_FALSE(imp.ImportCsvBytes(table.toLatin1(), "l.txt", "/x/l.txt", false));
  EXPECT_EQ(editors.size(), 1u);
  EXPECT_EQ(shown, 0);
}

TEST_F(SweepImport, SampleReaders) {
  // The x unit by the header's bracketed unit; feet stay feet.
  const int16_t w = m.Window(1);
  const int16_t rg = m.swp.SwGetRgId(m.swp.chainOfWindow(w)[0]);
  Register& r = *m.swp.reg(rg);
  r.RgAdminSettings.lengthUnit = 27;
  imp.CsvSetSamplesXUnit(rg, "Distance [F]");
  EXPECT_EQ(r.SwRgTab.trace1.xUnit, 27);
  EXPECT_EQ(r.RgAdminSettings.lengthUnit, 30);
  imp.CsvSetSamplesXUnit(rg, "Time [s]");
  EXPECT_EQ(r.SwRgTab.trace1.xUnit, 7);
  imp.CsvSetSamplesXUnit(rg, "Level [dB]");
  EXPECT_EQ(r.SwRgTab.trace1.xUnit, 7);

  const auto columns = [](const QStringList& lines) { return (*CsvSplitColumns(lines, ';'))[0]; };
  // Constellation: the last file row is the first raster row.
  ASSERT_TRUE(imp.CsvReadConstellation(
      columns({"Name;a;", "x;y;", "", " ;Cells", "2;[0123]", "1;[1203]", "0;[3332]", ""}), rg));
  EXPECT_EQ(r.SwRgTab.constellation.pointCount, 12);
  EXPECT_EQ(r.RgDvbDob.constellationRows, 3);
  EXPECT_EQ(r.RgDvbDob.constellationColumns, 4);
  EXPECT_EQ(m.blocks.live.at(r.SwRgTab.constellation.samples),
            (std::vector<uint8_t>{3, 3, 3, 2, 1, 2, 0, 3, 0, 1, 2, 3}));
  // Rows of unequal length are bad sample data.
  EXPECT_FALSE(imp.CsvReadConstellation(
      columns({"Name;a;", "x;y;", "", "Row;Cells", "0;[01]", "1;[120]", ""}), rg));
  // An echo pattern has 8192 rows exactly.
  QStringList echo = {"Name;a;", "x;y;", "", "Time [s];Level [dB]"};
  for (int i = 0; i < 8191; ++i) echo << QString::number(i) + ";-" + QString::number(i % 7);
  echo << "";
  EXPECT_FALSE(imp.CsvReadEchoPattern(columns(echo), rg));
  echo.insert(echo.size() - 1, "8191;-1,5");
  ASSERT_TRUE(imp.CsvReadEchoPattern(columns(echo), rg));
  EXPECT_EQ(r.RgDvbEchoPattern.pattern[8191], -1.5f);
  EXPECT_EQ(r.RgDvbEchoPattern.pattern[8], -1.0f);
  EXPECT_EQ(r.RgAmplitudeSettings.amplitudeUnit, 25);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10452, 10452}));
}

// Amplitude, phase or group delay: the amplitude's second series only where its trace mode says
// so, an invalid sample (" ") as the missing value, a sample text that is no number a fault.
TEST_F(SweepImport, ChannelAnalysisSeriesReadFromTheirColumns) {
  const int16_t w = m.Window(1);
  const int16_t rg = m.swp.SwGetRgId(m.swp.chainOfWindow(w)[0]);
  Register& r = *m.swp.reg(rg);
  r.RgChannelAnalysisTraceSettings.trace1ModeIsZero = 1;
  const auto columns = [](QStringList rows) {
    rows.prepend("Freq. [Hz];Min.AMP [dB];Max.AMP [dB];Phase [deg]; ");
    rows = QStringList{"Name;a;", "x;y;", ""} + rows + QStringList{""};
    return (*CsvSplitColumns(rows, ';'))[0];
  };
  ASSERT_TRUE(imp.CsvReadDvbTraces(columns({"100;-1,5;-3;10; ", "200; -2 ;-4e1; ; "}), rg));
  EXPECT_EQ(Samples(r.SwRgTab.trace1), (std::vector<double>{-1.5, -2}));
  EXPECT_EQ(Samples(r.SwRgTab.trace1Second), (std::vector<double>{-3, -40}));
  EXPECT_EQ(Samples(r.SwRgTab.trace2), (std::vector<double>{10, platform::kMissingValue}));
  EXPECT_EQ(r.SwRgTab.trace2Second.pointCount, 0);
  EXPECT_ANY_THROW(imp.CsvReadDvbTraces(columns({"100;-1,5x;-3;10; "}), rg));
}

TEST_F(SweepImport, CdmaTablesFillTheCodeEntries) {
  const int16_t w = m.Window(1);
  const int16_t rg = m.swp.SwGetRgId(m.swp.chainOfWindow(w)[0]);
  Register& r = *m.swp.reg(rg);
  const auto columns = [](const QStringList& lines) { return (*CsvSplitColumns(lines, ';'))[0]; };
  // Code-domain power in bit-reverse order relative to the total.
  r.RgCDMA2000Settings.value8 = 1;
  r.RgCDMA2000Settings.value12 = 1;
  const QStringList cdp = {"Name;a;",
                           "x;y;",
                           "",
                           "Bit Reverse Order;Hadamard Order ;Rel Tot (dB); ",
                           "0;0;-7,5;Active",
                           "5;80;-30,25;Inactive",
                           ""};
  ASSERT_TRUE(imp.CsvReadCdpTable(columns(cdp), rg));
  const SwpMtCDMA2000OutCDPDob e5 = r.RgCDMA2000Dob.codeChannel[5];
  EXPECT_EQ(e5.code84, 5);
  EXPECT_EQ(e5.count48, 80u);
  EXPECT_EQ(e5.value24, -30.25);
  EXPECT_EQ(e5.value8, 0);
  EXPECT_EQ(e5.count56, 0u);
  EXPECT_EQ(r.RgCDMA2000Dob.codeChannel[0].count56, 1u);
  EXPECT_EQ(r.RgAmplitudeSettings.scaleRange, 50.0);
  // Hadamard order relative to the pilot.
  r.RgCDMA2000Settings.value8 = 0;
  r.RgCDMA2000Settings.value12 = 0;
  ASSERT_TRUE(imp.CsvReadCdpTable(columns(cdp), rg));
  EXPECT_EQ(r.RgCDMA2000Dob.codeChannel[5].value16, -30.25);

  // The channel table: unit and reference from the header, watts as the export printed them.
  const QStringList table = {"Name;a;",
                             "x;y;",
                             "",
                             "Channel Type;Walsh Ch.SF;Symb Rate (ksps);RC;Status;"
                             "Power Abs (W);Power Rel. to Total (dB); ",
                             "PICH;0.64;19,2;1 to 2;Active;0,5;-7,25; ",
                             ";;;;;;; ",
                             "SYNC;32.64;4,8;3 to 5;Inactive;5;-13; ",
                             ""};
  ASSERT_TRUE(imp.CsvReadCdmaChannelTable(columns(table), rg));
  EXPECT_EQ(r.RgCDMA2000Settings.flag80, 4);
  EXPECT_EQ(r.RgCDMA2000Settings.value12, 1);
  EXPECT_EQ(r.RgCDMA2000Dob.codeIndex[0], 0);
  EXPECT_EQ(r.RgCDMA2000Dob.codeIndex[1], -1);
  EXPECT_EQ(r.RgCDMA2000Dob.codeIndex[2], 32);
  const SwpMtCDMA2000OutCDPDob pich = r.RgCDMA2000Dob.codeChannel[0];
  const SwpMtCDMA2000OutCDPDob sync = r.RgCDMA2000Dob.codeChannel[32];
  EXPECT_DOUBLE_EQ(pich.value0, 0.5e-12);  // the fake library converts nothing
  EXPECT_DOUBLE_EQ(sync.value0, 5e-9);
  EXPECT_EQ(pich.code88, 1);
  EXPECT_EQ(sync.code88, 2);
  EXPECT_EQ(pich.count52, 1u);
  EXPECT_EQ(sync.count52, 2u);
  EXPECT_EQ(pich.flag80, 1);
  EXPECT_EQ(sync.flag80, 0);
  EXPECT_EQ(sync.count60, 64u);
  EXPECT_EQ(sync.value72, 4.8);
  EXPECT_EQ(sync.value24, -13);

  // Bad tables: a code outside the 128 entries, more than 128 rows, no header row.
  EXPECT_FALSE(
      imp.CsvReadCdpTable(columns({"Name;a;", "x;y;", "", "h;h;h", "3;128;-1;Active", ""}), rg));
  EXPECT_FALSE(imp.CsvReadCdmaChannelTable(
      columns(QStringList(table).replaceInStrings("32.64", "-1.64")), rg));
  QStringList many = {"Name;a;", "x;y;", "", "h;h;h"};
  for (int i = 0; i < 129; ++i) many << "1;1;-1;Active";
  many << "";
  EXPECT_FALSE(imp.CsvReadCdpTable(columns(many), rg));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{10452, 10452, 10452}));
  EXPECT_FALSE(imp.CsvReadCdmaChannelTable(columns(cdp), rg));
  EXPECT_EQ(Ids().size(), 3u);
}

// The cdma2000 tables as the export writes them read back into a fresh register.
TEST_F(SweepImport, ExportedCdmaTablesReadBack) {
  CsvExport csv{m.swp, t->lang, t.regional, t->msg, lib};
  csv.str = &t->str;
  csv.statusText = [](int16_t, const QString& sep) { return "Name" + sep + "c" + sep + "\r\n"; };
  const int16_t w = m.Window(1), to = m.Window(1);
  Register& r = m.Reg(m.swp.chainOfWindow(w)[0]);
  const int16_t back = m.swp.SwGetRgId(m.swp.chainOfWindow(to)[0]);
  Register& b = *m.swp.reg(back);
  r.RgAdminSettings.instrumentMode = 9;
  r.RgCDMA2000Settings.value12 = 1;
  r.RgCDMA2000Dob.inSync = 1;
  for (int k = 0; k < 128; ++k) r.RgCDMA2000Dob.codeIndex[k] = -1;
  r.RgCDMA2000Dob.codeIndex[0] = 7;
  SwpMtCDMA2000OutCDPDob& e = r.RgCDMA2000Dob.codeChannel[7];
  e.code84 = 7;
  e.count48 = 7;
  e.count56 = 1;
  e.value8 = -12.125;
  e.code88 = 3;
  e.flag80 = 1;
  e.count60 = 64;
  e.value72 = 9.6;
  e.count52 = 2;
  e.value0 = -31.25;
  e.value24 = -17.5;
  r.RgCDMA2000Dob.codeChannel[0].count48 = 7;  // row 0 shows entry 7
  const auto columns = [&](uint8_t kind) {
    r.RgMeasurementSettings.measMode = kind;
    bool complete = false;
    const QString text = csv.CsvBuildText(w, ";", true, complete);
    EXPECT_TRUE(complete) << text.toStdString();
    return (*CsvSplitColumns(CsvReadLines(text.toLatin1()), ';'))[0];
  };
  b.RgCDMA2000Settings.value12 = 1;  // as the settings lines give it
  ASSERT_TRUE(imp.CsvReadCdpTable(columns(1), back));
  SwpMtCDMA2000OutCDPDob got = b.RgCDMA2000Dob.codeChannel[7];
  EXPECT_EQ(got.code84, 7);
  EXPECT_EQ(got.count48, 7u);
  EXPECT_EQ(got.value8, -12.125);
  EXPECT_EQ(got.count56, 1u);
  b.RgCDMA2000Settings.value12 = 0;
  ASSERT_TRUE(imp.CsvReadCdmaChannelTable(columns(2), back));
  got = b.RgCDMA2000Dob.codeChannel[7];
  EXPECT_EQ(b.RgCDMA2000Settings.value12, 1);
  EXPECT_EQ(b.RgCDMA2000Settings.flag80, 22);
  EXPECT_EQ(b.RgCDMA2000Dob.codeIndex[0], 7);
  EXPECT_EQ(b.RgCDMA2000Dob.codeIndex[1], -1);
  EXPECT_EQ(got.code88, 3);
  EXPECT_EQ(got.flag80, 1);
  EXPECT_EQ(got.count60, 64u);
  EXPECT_EQ(got.value72, 9.6);
  EXPECT_EQ(got.count52, 2u);
  EXPECT_EQ(got.value0, -31.25);
  EXPECT_EQ(got.value24, -17.5);
  EXPECT_TRUE(Ids().empty());
}

// What the export writes with the items' own CSV lines comes back.
TEST_F(SweepImport, ExportedDistanceToFaultInFeetReadsBack) {
  const int16_t w = m.Window(1);
  const int16_t sw = m.swp.chainOfWindow(w)[0];
  Register& r = m.Reg(sw);
  r.RgAdminSettings.instrumentMode = 4;
  r.SwRgTab.trace1.application = 4;
  r.SwRgTab.trace1.displayUnit = 22;
  r.SwRgTab.trace1.xUnit = 27;
  r.RgAdminSettings.lengthUnit = 30;
  r.RgMeasurementSettings.cableLength = 30.48;  // 100 ft
  r.RgAmplitudeSettings.amplitudeUnit = 22;
  r.RgAmplitudeSettings.referenceLevel = -10;
  StoreFieldText(r.SwRgTab.title, QStringLiteral("dtf;\"x\""));
  std::vector<double> y = {-20, -21.25, -19.125};
  std::vector<uint8_t> bytes(y.size() * sizeof(double));
  std::memcpy(bytes.data(), y.data(), bytes.size());
  r.SwRgTab.trace1.samples = m.blocks.Make(bytes);
  r.SwRgTab.trace1.pointCount = 3;
  imp.setYScales(m.swp.SwGetRgId(sw));

  CsvExport csv{m.swp, t->lang, t.regional, t->msg, lib};
  csv.statusText = [this](int16_t swId, const QString& sep) {
    QString text;
    for (int32_t id : {11002, 10863, 10901}) vlScrAddLine(items, text, swId, 2, id, false, sep);
    return text;
  };
  bool complete = false;
  const QString text = csv.CsvBuildText(w, ";", true, complete);
  ASSERT_TRUE(complete) << text.toStdString();
  ASSERT_TRUE(text.contains("Distance [F]")) << text.toStdString();
  ASSERT_TRUE(text.contains("\r\n50;-21.25; \r\n")) << text.toStdString();

  ASSERT_TRUE(Import(text)) << text.toStdString();
  Register& back = Reg(0);
  EXPECT_EQ(FieldText(back.SwRgTab.title).trimmed(), "dtf;\"x\"");
  EXPECT_EQ(back.RgAdminSettings.instrumentMode, 4);
  EXPECT_NEAR(back.RgMeasurementSettings.cableLength, 30.48, 1e-9);
  EXPECT_EQ(back.RgAdminSettings.lengthUnit, 30);
  EXPECT_EQ(Samples(back.SwRgTab.trace1), y);
  // Written again, the text is the same but for the y unit, which no line here carries.
  const QString again = csv.CsvBuildText(shown, ";", true, complete);
  EXPECT_EQ(QString(again).replace("Magnitude []", "Magnitude [dBm]"), text);
}

}  // namespace
}  // namespace vdk
