// The code-domain views: WCDMA scrambling-code bars and cdma2000 code-domain power bars.
#include "modules/sweep/swpCodeDomain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "modules/present/resultTables.h"
#include "modules/sweep/tests/draw_fakes.h"

namespace vdk {
namespace {

using test::DrawWindow;

// The filled boxes drawn: "l,t r,b" (right and bottom exclusive) and colour.
std::vector<std::string> Fills(DrawWindow& win) {
  std::vector<std::string> out;
  for (const std::string& c : win.Calls("fill ")) out.push_back(c.substr(5));
  return out;
}

void SetEntry(Register& r, int i, int32_t walsh, int32_t bitReverse, double cdpRelTotal,
              double relTotal, int32_t state) {
  SwpMtCDMA2000OutCDPDob e = r.RgCDMA2000Dob.codeChannel[i];
  e.count48 = static_cast<uint32_t>(walsh);
  e.code84 = bitReverse;
  e.value8 = cdpRelTotal;
  e.value24 = relTotal;
  e.count56 = static_cast<uint32_t>(state);
  r.RgCDMA2000Dob.codeChannel[i] = e;
}

TEST(CodeDomain, WcdmaBarsStandInTheirTenthsOfTheArea) {
  DrawWindow win(2);
  const std::vector<int16_t> s = win.Sweeps();
  for (int16_t sw : s) {
    Register& r = win.Reg(sw);
    r.RgAdminSettings.instrumentMode = 8;
    r.RgWCDMASettings.flag12 = 1;
    r.RgAmplitudeSettings.scaleRange = 100;
  }
  win.Reg(s[0]).RgWCDMADob.scramblingCode[0] = {1, 7, -50.0f};
  win.Reg(s[0]).RgWCDMADob.scramblingCode[3] = {1, 9, -20.0f};
  win.Reg(s[0]).RgWCDMADob.scramblingCode[5] = {0, 9, -20.0f};   // not found: no bar
  win.Reg(s[1]).RgWCDMADob.scramblingCode[1] = {1, 9, -300.0f};  // below the scale: no height
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  // Graph 100..500 x 50..450: slots of 40, bars 20 wide; level -50 of 0..-100 at mid-height.
  // The other sweep first, the active one on top and numbered.
  EXPECT_EQ(Fills(win),
            (std::vector<std::string>{"141,450 161,451 000011", "101,250 121,451 000010",
                                      "221,130 241,451 000010"}));
  std::vector<std::string> numbers;
  for (const std::string& t : win.Calls("text")) numbers.push_back(t.substr(t.rfind(' ') + 1));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "4"}));

  // Without the scrambling-code view, or without a level range, nothing is drawn.
  win.Dc().clearCalls();
  win.Reg(s[0]).RgWCDMASettings.flag12 = 0;
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  EXPECT_TRUE(Fills(win).empty());
  win.Reg(s[0]).RgWCDMASettings.flag12 = 1;
  for (int16_t sw : s) win.Reg(sw).RgAmplitudeSettings.scaleRange = 0;
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  EXPECT_TRUE(Fills(win).empty());
}

struct Cdp : ::testing::Test {
  Cdp() {
    Register& r = R();
    r.RgAdminSettings.instrumentMode = 9;
    r.RgMeasurementSettings.measMode = 1;
    r.RgCDMA2000Dob.inSync = 1;
    r.RgCDMA2000Settings.value12 = 1;  // relative to the total power
    r.RgAmplitudeSettings.scaleRange = 80;
    win.W().paneRectB = {0, 50, 1290, 450};
    win.Plot(win.Sweeps()[0]).yMax = 0;
    // Every code shows entry 0 unless set otherwise: a low level.
    for (int i = 0; i < kCdmaChannels; ++i) SetEntry(r, i, 0, 0, -100, -100, 0);
  }
  Register& R() { return win.Reg(win.Sweeps()[0]); }
  DrawWindow win;
};

TEST_F(Cdp, BarsFillTheAreaFromTheRightOnAFiftyDecibelScale) {
  R().RgCDMA2000Dob.value76 = 128;
  SetEntry(R(), 0, 5, 0, -100, -100, 0);
  SetEntry(R(), 5, 5, 0, -25, -40, 1);  // code 0 shows entry 5: half the 50 dB range
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  // U = 1280, w = 10 - 2 = 8 -> 7, gap 2, slot 9, x0 = 1290 - 1152 = 138.
  const std::vector<std::string> fills = Fills(win);
  ASSERT_EQ(fills.size(), 128u);
  EXPECT_EQ(fills[0], "140,250 148,451 10F3F7");
  EXPECT_EQ(fills[1], "149,450 157,451 F7F300");
  std::vector<std::string> lines = win.Calls("line");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "line 139,50 139,450");
  EXPECT_EQ(lines[1], "line " + std::to_string(139 + 9 * 16) + ",50 " +
                          std::to_string(139 + 9 * 16) + ",450");
  // The register's own level range is left alone.
  EXPECT_EQ(+R().RgAmplitudeSettings.scaleRange, 80);

  // Bit-reverse order reads the other index and the other level.
  R().RgCDMA2000Settings.value8 = 1;
  SetEntry(R(), 0, 0, 5, -100, -100, 0);
  win.Dc().clearCalls();
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  EXPECT_EQ(Fills(win)[0], "140,370 148,451 10F3F7");
}

TEST_F(Cdp, BadIndicesSyncAndNarrowAreas) {
  // An index outside the entries draws no bar.
  SetEntry(R(), 0, 300, 0, 0, 0, 0);
  SetEntry(R(), 1, -1, 0, 0, 0, 0);
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  EXPECT_EQ(Fills(win).size(), 64u - 2);  // the settings' spreading factor 64 stands in

  // Narrow: bars of 1 with gaps of 1.
  win.Dc().clearCalls();
  win.W().paneRectB = {0, 50, 200, 450};
  SwDrawCodeDomainView(*win.box, win.d, win.fmId);
  // x0 = 200 - 2 * 64 = 72; the first two codes have no bar, the third starts at 72 + 2 * 2 + 1.
  EXPECT_EQ(Fills(win)[0].substr(0, 3), "77,");

  // No sync, or no room: nothing.
  for (const SwpSwRect area : {SwpSwRect{0, 50, 1290, 450}, SwpSwRect{0, 50, 5, 450}}) {
    win.Dc().clearCalls();
    win.W().paneRectB = area;
    R().RgCDMA2000Dob.inSync = area.right > 100 ? 0 : 1;
    SwDrawCodeDomainView(*win.box, win.d, win.fmId);
    EXPECT_TRUE(win.Calls("fill").empty());
    EXPECT_TRUE(win.Calls("line").empty());
  }
}

// A channel table of spreading factor 64 whose order table shows entry p at position p below 64.
struct ChannelTable : ::testing::Test {
  ChannelTable() {
    Register& r = R();
    r.RgAdminSettings.instrumentMode = 9;
    r.RgMeasurementSettings.measMode = 2;
    r.RgCDMA2000Dob.inSync = 1;
    for (int i = 0; i < kCdmaChannels; ++i) {
      r.RgCDMA2000Dob.codeIndex[i] = i < 64 ? i : -1;
      SwpMtCDMA2000OutCDPDob e = r.RgCDMA2000Dob.codeChannel[i];
      e.count48 = static_cast<uint32_t>(i);  // Walsh code
      e.count60 = 64;                        // channel spreading factor
      e.flag80 = 1;                          // active
      e.code88 = 1;                          // channel type
      e.count52 = 1;                         // RC 1 to 2
      e.value0 = -20;                        // dBm
      e.value24 = -3.5;                      // relative to the total
      e.value32 = -1.25;                     // relative to the pilot
      r.RgCDMA2000Dob.codeChannel[i] = e;
    }
  }
  Register& R() { return win.Reg(win.Sweeps()[0]); }
  CdctTable Fill(int16_t first, const CdctConvert& convert = {}) {
    CdctTable t;
    SwCdctHeaderItems(win.m.swp, win.lang, 0, t);
    SwListGetCDMA2000CDCTDataItems(win.m.swp, win.lang, win.str, convert, 0, first, t);
    return t;
  }
  static std::string Text(const CdctTable& t, int column, int row) {
    return t.cells[static_cast<size_t>(column)][static_cast<size_t>(row)].text.toStdString();
  }
  DrawWindow win;
};

TEST_F(ChannelTable, RowsFollowTheFirstEntryAndEndAtTheSpreadingFactor) {
  const CdctTable t = Fill(40);
  EXPECT_EQ(Text(t, 1, 7), "40.64");
  EXPECT_EQ(Text(t, 1, 30), "63.64");
  for (int row : {31, 32})
    for (int c = 0; c < CdctTable::kColumns; ++c) EXPECT_EQ(Text(t, c, row), "") << row;
  EXPECT_EQ(Text(t, 4, 1), "SYNC OK");
  EXPECT_EQ(t.cells[4][1].colour, 0x00FF00u);
  EXPECT_EQ(Text(t, 3, 7), "1 to 2");
  EXPECT_EQ(Text(t, 4, 7), "Active");
  EXPECT_EQ(Text(t, 5, 7), "-20.00");
  EXPECT_EQ(Text(t, 6, 7), "-1.25");  // relative to the pilot
  // An active channel names its type.
  EXPECT_NE(Text(t, 0, 7), "----");
  EXPECT_EQ(Text(t, 0, 4), "Channel");

  // Bad order entries and a first entry beyond the table give empty rows.
  R().RgCDMA2000Dob.codeIndex[0] = 999;
  R().RgCDMA2000Dob.codeIndex[1] = -7;
  const CdctTable bad = Fill(-5);
  EXPECT_EQ(Text(bad, 1, 7), "");
  EXPECT_EQ(Text(bad, 1, 8), "");
  EXPECT_EQ(Text(bad, 1, 9), "2.64");
  EXPECT_EQ(Text(Fill(500), 1, 7), "");

  // An inactive channel shows no type.
  SwpMtCDMA2000OutCDPDob e = R().RgCDMA2000Dob.codeChannel[2];
  e.flag80 = 0;
  R().RgCDMA2000Dob.codeChannel[2] = e;
  const CdctTable inactive = Fill(0);
  EXPECT_EQ(Text(inactive, 0, 9), "----");
  EXPECT_EQ(Text(inactive, 4, 9), "Inactive");
}

TEST_F(ChannelTable, AbsolutePowersInVoltsAndWattsMatchTheirHeadings) {
  // The conversion answers 2 nV and 3 mW: shown as 0.00 uV ... and 3000000000 pW.
  const struct {
    uint8_t unit;
    double converted;
    std::string heading, text;
  } cases[] = {
      {1, 2.5e-3, "u(V)", "2500.00"},
      {1, 2e-9, "u(V)", "0.00"},
      {4, 3e-3, "p(W)", "3000000000.00"},
      {23, 27, "(dBmV)", "27.00"},
  };
  for (const auto& c : cases) {
    R().RgCDMA2000Settings.flag80 = c.unit;
    const double converted = c.converted;
    const CdctTable t = Fill(0, [converted](double, int16_t from, int16_t, double, int16_t,
                                            int16_t) { return from == 22 ? converted : 0.0; });
    EXPECT_EQ(Text(t, 5, 5), c.heading);
    EXPECT_EQ(Text(t, 5, 7), c.text) << c.heading;
  }
  // Without a conversion the value is not there.
  EXPECT_EQ(Text(Fill(0), 5, 7), "--.-");
}
TEST_F(ChannelTable, DrawnFromTheWindowsFirstEntryBelowAHeader) {
  win.m.swp.SwSetCdctFirstEntry(win.fmId, 40);
  SwCdma2000CdctDraw(*win.box, win.d, win.W(), {});
  std::vector<std::string> texts;
  for (const std::string& t : win.Calls("text")) texts.push_back(t.substr(t.find(' ', 5) + 1));
  const auto has = [&texts](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  EXPECT_TRUE(has("SYNC OK"));
  EXPECT_TRUE(has("Channel"));
  EXPECT_TRUE(has("40.64"));
  EXPECT_TRUE(has("63.64"));
  EXPECT_FALSE(has("39.64"));
  // The header's rows lie above the first channel row, all within the frame below its top 8 %.
  const auto y = [&](const std::string& text) {
    for (const std::string& t : win.Calls("text"))
      if (t.substr(t.find(' ', 5) + 1) == text) return std::stoi(t.substr(t.find(',') + 1));
    return -1;
  };
  EXPECT_LT(y("Channel"), y("40.64"));
  EXPECT_GE(y("SYNC OK"), 50 + 32);
  EXPECT_LT(y("63.64"), 450);
}

}  // namespace
}  // namespace vdk
