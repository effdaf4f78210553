// The item lists of a sweep by instrument mode, measurement and destination, and the texts the
// screen panes take from the items.
#include "modules/present/itemLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "modules/present/present.h"
#include "modules/present/tests/present_fakes.h"

namespace vdk {
namespace {

using test::DrawWindow;

bool Has(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> out;
  for (int32_t id = first; id <= last; ++id) out.push_back(id);
  return out;
}

struct Lists : DrawWindow {
  explicit Lists(int sweeps = 1) : DrawWindow(sweeps) {}
  std::vector<int32_t> Setup(int16_t target, int16_t sw = 0) {
    return ItemIds(SwMeasSetupLabsInit(m.swp, lang, sw ? sw : Sweeps()[0], target));
  }
  std::vector<int32_t> Results(int16_t target, int16_t sw = 0) {
    return ItemIds(SwMeasResultsLabsInit(m.swp, lang, sw ? sw : Sweeps()[0], target));
  }
  Register& First() { return Reg(Sweeps()[0]); }
};

TEST(ItemLists, SpectrumSetupByMeasurement) {
  struct Case {
    uint8_t measMode;
    std::vector<int32_t> present;
    std::vector<int32_t> absent;
  };
  const std::vector<Case> cases = {
      // Spectrum: no channel bandwidth, burst length, trace offset or standard.
      {0, {10717, 10731, 10741, 10742, 10743, 11099}, {11020, 10929, 11019, 10933, 10898}},
      // Channel power keeps the channel bandwidth, drops "% Power Bandwidth" and "Burst Length".
      {1, {11020, 10717, 10731, 10898}, {10929, 11019, 10933, 11099}},
      {2, {11020, 10929, 10898}, {11019, 11099}},
      // TDMA power: burst length but no span.
      {3, {11019}, {10731, 11020, 10929}},
      // SEM: no RBW, the TX bandwidth on screen.
      {7, {11966, 10742}, {10741, 11020}},
      // Carrier to noise: no block at all.
      {4, {10874, 11990, 10962}, {10717, 10735, 11116}},
      // AM modulation depth adds its threshold.
      {9, {11988, 10717}, {11020}},
  };
  for (const Case& c : cases) {
    Lists l;
    l.First().RgMeasurementSettings.measMode = c.measMode;
    const std::vector<int32_t> ids = l.Setup(kTargetScreen);
    for (int32_t id : c.present) EXPECT_TRUE(Has(ids, id)) << int(c.measMode) << " " << id;
    for (int32_t id : c.absent) EXPECT_FALSE(Has(ids, id)) << int(c.measMode) << " " << id;
    // This program is type 3: the preselector, never the preamplifier; always "BNC 1 Mode".
    EXPECT_FALSE(Has(ids, 10928));
    EXPECT_TRUE(Has(ids, 10962)) << int(c.measMode);
    // "Operator" is never on the screen, always last in the other destinations.
    EXPECT_FALSE(Has(ids, 11003));
    EXPECT_EQ(l.Setup(kTargetCsv).back(), 11003);
    EXPECT_EQ(l.Setup(kTargetStatus).back(), 11003);
  }
}

TEST(ItemLists, DestinationsAndModes) {
  Lists l;
  // Mode 0: "Operator" only, and only in the status text and the CSV export.
  l.First().RgAdminSettings.instrumentMode = 0;
  EXPECT_TRUE(l.Setup(kTargetScreen).empty());
  EXPECT_EQ(l.Setup(kTargetStatus), std::vector<int32_t>{11003});
  EXPECT_EQ(l.Setup(kTargetCsv), std::vector<int32_t>{11003});
  EXPECT_TRUE(l.Results(kTargetCsv).empty());

  // The head: name, date and time on screen and in CSV, not in the status text.
  l.First().RgAdminSettings.instrumentMode = 1;
  const std::vector<int32_t> head = {11002, 11005, 11006, 10936, 11004, 10863, 10874};
  const std::vector<int32_t> csv = l.Setup(kTargetCsv);
  EXPECT_EQ(std::vector<int32_t>(csv.begin(), csv.begin() + 7), head);
  EXPECT_EQ(l.Setup(kTargetStatus).front(), 10936);
  // A mode outside the known ones: the head, "Name" once more and "Operator".
  l.First().RgAdminSettings.instrumentMode = 3;
  EXPECT_EQ(l.Setup(kTargetCsv),
            (std::vector<int32_t>{11002, 11005, 11006, 10936, 11004, 10863, 11002, 11003}));
  EXPECT_EQ(l.Results(kTargetStatus), std::vector<int32_t>{11005});
  // A sweep without a register has no lists.
  EXPECT_TRUE(ItemIds(SwMeasSetupLabsInit(l.m.swp, l.lang, 0, kTargetCsv)).empty());
}

TEST(ItemLists, GpsShowsForEverySweepOfTheWindow) {
  Lists l(3);
  const std::vector<int16_t> s = l.Sweeps();
  EXPECT_FALSE(Has(l.Setup(kTargetScreen, s[0]), 11458));
  l.Reg(s[2]).RgGPSSettings.gpsState = 1;
  for (int16_t sw : s) {
    const std::vector<int32_t> ids = l.Setup(kTargetStatus, sw);
    EXPECT_TRUE(Has(ids, 11458) && Has(ids, 11457)) << sw;
  }
}

TEST(ItemLists, SpectrumResults) {
  Lists l;
  Register& r = l.First();
  // Channel power: the label follows the unit and the maximum-hold flag.
  r.RgMeasurementSettings.measMode = 1;
  for (auto [unit, max, id] :
       {std::tuple{22, 0, 11025}, {22, 1, 11026}, {23, 0, 11027}, {23, 1, 11028}}) {
    r.RgMeasurementSettings.channelPowerUnit = static_cast<uint8_t>(unit);
    r.RgMeasurementSettings.channelPowerMode = static_cast<uint8_t>(max);
    EXPECT_EQ(l.Results(kTargetScreen), (std::vector<int32_t>{id, 11023, 11024, 11067}));
  }
  // ACLR: the 36 channel items and the total in CSV only.
  r.RgMeasurementSettings.measMode = 6;
  std::vector<int32_t> aclr = Range(11668, 11703);
  aclr.push_back(11667);
  for (int32_t id : {11023, 11024, 11067}) aclr.push_back(id);
  EXPECT_EQ(l.Results(kTargetCsv), aclr);
  EXPECT_EQ(l.Results(kTargetScreen), (std::vector<int32_t>{11023, 11024, 11067}));

  // SEM: nine items per range; the count from the file is clamped to 20.
  r.RgMeasurementSettings.measMode = 7;
  r.RgSEMSettings.segmentCount = 2;
  std::vector<int32_t> sem = {11964};
  for (int32_t id : Range(11784, 11801)) sem.push_back(id);
  for (int32_t id : {11023, 11024, 11067}) sem.push_back(id);
  EXPECT_EQ(l.Results(kTargetCsv), sem);
  EXPECT_EQ(l.Results(kTargetStatus), std::vector<int32_t>{11967});
  for (auto [count, items] : {std::pair{0, 0}, {20, 180}, {25, 180}, {-3, 0}}) {
    r.RgSEMSettings.segmentCount = static_cast<int16_t>(count);
    EXPECT_EQ(l.Results(kTargetCsv).size(), static_cast<size_t>(items + 4)) << count;
  }
  r.RgSEMSettings.segmentCount = 20;
  EXPECT_EQ(l.Results(kTargetCsv)[180], 11784 + 179);  // not "Range Low 21" nor a second TX Power
}

TEST(ItemLists, DvbtHierarchicalLabels) {
  Lists l;
  Register& r = l.First();
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 4;  // echo pattern: the results show on screen
  SwpMtDvbDob& d = r.RgDvbDob;
  d.standard = 0;
  const auto results = [&] { return l.Results(kTargetScreen); };
  // Plain labels.
  for (int32_t id : {11289, 11302, 11318, 11330, 11343, 11268}) EXPECT_TRUE(Has(results(), id));
  // Hierarchical low priority, every state 4: the "(LP) *" labels and the starred MER.
  d.hierarchy = 1;
  d.bitstream = 1;
  d.berViterbiState[0] = d.berReedSolomonState[0] = d.perState[0] = d.packetErrorsState[0] =
      d.tsBitrateState[0] = d.merRmsState[0] = 4;
  for (int32_t id : {11294, 11307, 11322, 11334, 11347, 11269}) EXPECT_TRUE(Has(results(), id));
  for (int32_t id : {11289, 11293, 11295, 11268}) EXPECT_FALSE(Has(results(), id));
  // High priority.
  d.bitstream = 0;
  for (int32_t id : {11295, 11308, 11323, 11335, 11348}) EXPECT_TRUE(Has(results(), id));
  // A measurement list keeps those lines out of the screen pane.
  r.RgDvbSettings.tvMeasKind = 0;
  EXPECT_FALSE(Has(results(), 11295));
  EXPECT_TRUE(Has(l.Results(kTargetCsv), 11295));
}

TEST(ItemLists, PaneTextsSplitNumbersFromText) {
  Lists l(2);
  const std::vector<int16_t> s = l.Sweeps();
  test::FakePresentLibrary lib;
  l.regional.decimal = ",";
  Present p(l.m.swp, l.m.nb, l.lang, l.str, l.regional, lib);
  l.m.nb.vlGetItem = [](int16_t, int32_t id, QString&, QString& value, QString& unit, bool,
                        uint8_t) {
    value = id == 10735 ? QStringLiteral("-10,5") : QStringLiteral("On");
    unit = id == 10735 ? QStringLiteral("dBm") : QString();
  };
  p.InitWindowTexts(l.fmId, l.m.swp.SwGetRgId(s[0]), s[0]);
  p.InitWindowTexts(l.fmId, l.m.swp.SwGetRgId(s[1]), s[1]);
  const auto line = [&](int16_t sw, int32_t id) {
    for (const ItemLine& x : p.SetupLines(sw))
      if (x.id == id) return x;
    return ItemLine{};
  };
  // The first shown sweep's texts start with ": "; a number is kept apart for alignment.
  EXPECT_EQ(line(s[0], 10735).text, ": ");
  EXPECT_EQ(line(s[0], 10735).number, "-10,5");
  EXPECT_EQ(line(s[0], 10735).unit, "dBm");
  EXPECT_EQ(line(s[0], 10981).text, ": On");
  EXPECT_TRUE(line(s[0], 10981).number.isEmpty());
  EXPECT_EQ(line(s[1], 10981).text, "On");
  // The status lists go to the caller's lists; the screen's stay.
  std::vector<int32_t> setup, results;
  const size_t screen = p.SetupLines(s[0]).size();
  p.GetStatusItemLists(s[0], kTargetCsv, &setup, &results);
  EXPECT_EQ(setup.back(), 11003);
  EXPECT_EQ(p.SetupLines(s[0]).size(), screen);
}

}  // namespace
}  // namespace vdk
