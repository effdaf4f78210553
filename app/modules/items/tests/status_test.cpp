// Status texts of a window's sweeps over item lists the test gives, in the status and CSV forms.
#include <gtest/gtest.h>

#include "modules/items/statusText.h"
#include "modules/items/tests/items_fixture.h"
#include "modules/shell/lang.h"

namespace vdk {
namespace {

// Puts a second sweep beside the fixture's first and replaces the item lists by the test's own.
// The hook reads setup and results at each call, so a test can change them at any time before it
// asks for a text.
struct StatusTexts : test::ItemsFixture {
  StatusTexts() {
    model.swp.SwRgInit(model.swp.SwNewSweep(winId));  // sweep 2 of the window
    model.nb.SwGetStatusItemLists = [this](int16_t swId, int16_t mode, std::vector<int32_t>* s,
                                           std::vector<int32_t>* r) {
      calls.push_back({swId, mode});
      EXPECT_TRUE(s->empty() && r->empty());  // lists of their own
      *s = setup;
      *r = results;
    };
    model.nb.InitWindowTexts = [this](int16_t, int16_t, int16_t) { ++paneBuilds; };
    for (int16_t sw : {1, 2}) Name(sw, sw == 1 ? "First" : "Second");
  }
  void Name(int16_t swId, const char* name) {
    Register& r = model.Reg(swId);
    // Clears the whole title so that no bytes of a longer earlier name remain after the new one.
    std::memset(r.SwRgTab.title, 0, sizeof r.SwRgTab.title);
    std::strcpy(r.SwRgTab.title, name);
  }
  const int16_t winId = 1;  // the fixture's window, holding sweep 1
  std::vector<int32_t> setup{11002}, results{10741};
  std::vector<std::pair<int16_t, int16_t>> calls;
  int paneBuilds = 0;
};

TEST_F(StatusTexts, StatusFormShowsThisSweepAndTheNext) {
  model.Reg(1).RgBandwidthSettings.rbw = 3000;
  model.Reg(2).RgBandwidthSettings.rbw = 1e6;
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputStatus, "\t"),
            "Name\t: First \t: Second \r\nRBW\t: 3 kHz\t: 1 MHz");
  // The lists are asked for once, for the sweep passed in, and serve both columns.
  EXPECT_EQ(calls, (std::vector<std::pair<int16_t, int16_t>>{{1, 1}}));
  EXPECT_EQ(paneBuilds, 0);
  // Four sweeps still give two values a line; the last sweep of the chain one.
  for (int i = 0; i < 2; ++i) model.swp.SwRgInit(model.swp.SwNewSweep(winId));
  Name(3, "Third");
  // The text starts at the sweep passed in, so sweep 1 is left out. Only the first line is
  // compared, which keeps the bandwidth line out of it.
  EXPECT_EQ(vlCreateStatusStr(it, 2, kOutputStatus, "\t").section("\r\n", 0, 0),
            "Name\t: Second \t: Third ");
  Name(4, "Fourth");
  EXPECT_EQ(vlCreateStatusStr(it, 4, kOutputStatus, "\t").section("\r\n", 0, 0), "Name\t: Fourth ");
}

TEST_F(StatusTexts, TvLabelsInTheStatusForm) {
  setup = {10898, 11037};
  results.clear();
  // Both sweeps get the TV measurement, since the status form shows a value for each of them.
  for (int16_t sw : {1, 2}) {
    model.Reg(sw).RgAdminSettings.instrumentMode = 1;
    model.Reg(sw).RgMeasurementSettings.measMode = 5;
  }
  const QStringList lines = vlCreateStatusStr(it, 1, kOutputStatus, "\t").split("\r\n");
  // An assertion that ends the test, because the lines are indexed next.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("Profile\t: ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("OFDM BW\t: ")) << lines[1].toStdString();
  // The CSV form keeps the items' own labels.
  const QStringList csv = vlCreateStatusStr(it, 1, kOutputCsv, ";").split("\r\n");
  EXPECT_TRUE(csv[0].startsWith("Standard;")) << csv[0].toStdString();
  EXPECT_TRUE(csv[1].startsWith("OBW;")) << csv[1].toStdString();
}

TEST_F(StatusTexts, CsvForm) {
  model.Reg(1).RgBandwidthSettings.rbw = 3000;
  model.nb.CsvAddMarkerLines = [](QString* text, int16_t swId, const QString& sep) {
    *text += "Marker 1" + sep + QString::number(swId) + sep + "Hz\r\n";
  };
  // The CSV form covers one sweep, with value and unit as separate fields. A name has no unit, so
  // its line ends in a separator. The last line break is dropped, even the one the marker hook
  // added.
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputCsv, ";"),
            "Name;First;\r\nRBW;3000;Hz\r\nMarker 1;1;Hz");
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputStatus, "\t").count("Marker"), 0);
  // "TV Analyzer" is "Spectrum" in the CSV form of a TV measurement of a spectrum register.
  setup = {10863};
  results.clear();
  // The marker hook is optional: the CSV text below is built without it.
  model.nb.CsvAddMarkerLines = nullptr;
  model.Reg(1).RgAdminSettings.instrumentMode = 1;
  model.Reg(1).RgMeasurementSettings.measMode = 5;
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputCsv, ","), "Instrument Mode,Spectrum,");
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputStatus, "\t").section('\t', 1, 1), ": TV Analyzer ");
}

TEST_F(StatusTexts, FieldsHoldingTheSeparatorOrAQuoteAreQuoted) {
  Register& r = model.Reg(1);
  r.RgAdminSettings.instrumentMode = 8;
  // The shown text "17;-20.25" itself holds the separator, so it is quoted. The quotes in the name
  // are doubled inside the outer pair.
  r.RgWCDMADob.scramblingCode[0] = {1, 17, -20.25f};
  setup = {11505, 11002};
  results.clear();
  Name(1, "A \"B\"");
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputCsv, ";"),
            "Scrambling code 1;\"17;-20.25\";\r\nName;\"A \"\"B\"\"\";");
  // With a decimal comma the level becomes -20,25, so now the number brings the separator into the
  // field.
  shell.regional.decimal = ",";
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputCsv, ",").section("\r\n", 0, 0),
            "Scrambling code 1,\"17;-20,25\",");
  shell.regional.decimal = ".";
  EXPECT_EQ(CsvQuoteField("a\r\nb", ","), "\"a\r\nb\"");
  EXPECT_EQ(CsvQuoteField("plain", ","), "plain");
}

TEST_F(StatusTexts, EmptyTexts) {
  setup.clear();
  results.clear();
  EXPECT_EQ(vlCreateStatusStr(it, 1, kOutputCsv, ";"), "");
  // Sweep 0 gives an empty text instead of failing.
  EXPECT_EQ(vlCreateStatusStr(it, 0, kOutputCsv, ";"), "");
  // The list is filled again so that the empty text below can come only from the project type.
  setup = {11002};
  // Only project types 2 to 4 have status texts.
  const Lang other{table, 5, [] { return int16_t{0}; }};
  Items items5{model.swp, other, shell->str, shell.regional};
  EXPECT_EQ(vlCreateStatusStr(items5, 1, kOutputStatus, "\t"), "");
  // A sweep without a register adds no line.
  QString text = "x";
  // Only sweeps 1 and 2 exist, so 9 has no register and the text passed in must come back as it
  // was.
  vlScrAddLine(it, text, 9, kOutputCsv, 11002, false, ";");
  EXPECT_EQ(text, "x");
}

TEST_F(StatusTexts, ScreenStatusBox) {
  std::vector<std::pair<int16_t, QString>> boxes;
  // Collects the calls instead of showing a box, so the test can check both that a box was asked
  // for and what it holds.
  it.seams.showScreenStatus = [&boxes](int16_t win, const QString& text) {
    boxes.push_back({win, text});
  };
  vlCreateScreenStatus(it, 7, 0);
  EXPECT_TRUE(boxes.empty());
  vlCreateScreenStatus(it, 7, 1);
  ASSERT_EQ(boxes.size(), 1u);
  // The window number is handed on as given; 7 is not the window that holds the sweeps.
  EXPECT_EQ(boxes[0].first, 7);
  EXPECT_TRUE(boxes[0].second.startsWith("Name\t: First \t: Second \r\n"));
}

}  // namespace
}  // namespace vdk
