// The parts of the TV setup: limit-table settings, channel-analysis setups, marker setups, the
// steppers and the MER(k) grid options.
#include <gtest/gtest.h>

#include <limits>

#include "Settings/Transaction.h"
#include "data/tv/Measurement.h"
#include "data_test_util.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "setups/tv/TvSteppers.h"
#include "test_util.h"

namespace {
namespace tv_setup_parts_test {

namespace {

using namespace Kdl::Ta::Dvb;
using data_test::ContainerBytes;
using data_test::Ids;
using data_test::LoadBytes;
using data_test::StoredIds;
using medax_test::Raises;

// The settings a transaction holds as changed.
size_t ChangedSettings() {
  // Read it while a Transaction is open and before its commit, as the tests below do.
  return Kdl::Common::TransactionManager::instance()->changedSettingCount();
}

// Each kind of setting creates its own table type with its own id, 194 to 196, and starts unnamed
// yet valid.
TEST(LimitTableSettings, NewSettingOwnsAPrivateTable) {
  DvbTHLimitTableSetting setting(false, false);
  EXPECT_STREQ(setting.name, "Limit Table DVBT_H");
  EXPECT_EQ(setting.getName(), "");
  EXPECT_FALSE(setting.hasName());
  EXPECT_TRUE(setting.isValid());
  EXPECT_FALSE(setting.isChanged());
  EXPECT_EQ(setting.table().typeName(), "TaDvbLimits_DVBT_H_DOB");
  EXPECT_EQ(setting.table().name(), "LimitsDOB");
  EXPECT_EQ(setting.table().id(), 194);
  EXPECT_FALSE(setting.table().isShared());
  EXPECT_EQ(IsdbTLimitTableSetting(false, false).table().id(), 195);
  EXPECT_EQ(DvbT2LimitTableSetting(false, false).table().id(), 196);

  // Two settings of one id do not share their tables.
  DvbTHLimitTableSetting other(false, false);
  // Renaming one table must leave the other setting's name empty, which fails if tables were
  // looked up by id and shared.
  other.table().setName("Other");
  EXPECT_EQ(setting.getName(), "");
}

// This setting has no table of its own, so its state before and after select() is checked
// separately.
TEST(LimitTableSettings, CurrentSettingFollowsTheSelectedTable) {
  CurrentLimitTableSetting current(false, false);
  EXPECT_STREQ(current.name, "Limit Table Current");
  // Not pointed at a table yet.
  EXPECT_EQ(current.getName(), "");
  // Before select() the accessors answer with empty text or false instead of failing on the absent
  // table.
  EXPECT_EQ(current.getDescription(), "");
  EXPECT_FALSE(current.isValid());
  EXPECT_FALSE(current.isChanged());
  EXPECT_FALSE(current.hasName());

  IsdbTLimitTableSetting isdb(false, false);
  // The table is renamed after select(), so the new name shows up only if the current setting
  // refers to the table rather than to a copy.
  current.select(isdb);
  isdb.table().setName("Layered");
  isdb.table().setDescription("Text");
  EXPECT_EQ(isdb.getName(), "Layered");
  EXPECT_TRUE(isdb.hasName());
  EXPECT_EQ(current.getName(), "Layered");
  EXPECT_EQ(current.getDescription(), "Text");
  // Nothing is stored for the selection itself, even with a named table behind it.
  EXPECT_EQ(StoredIds(current), std::vector<int>{});
}

TEST(LimitTableSettings, StoredAsOneMemberHoldingTheTable) {
  DvbT2LimitTableSetting setting(false, false);
  setting.table().setName("Stored");
  setting.table().getLDPCIterations().setHigh(12.5, false);
  // The table is the single member 0 of the setting; the path {0} looks inside it, where the first
  // member id is 5.
  EXPECT_EQ(StoredIds(setting), std::vector<int>{0});
  EXPECT_EQ(StoredIds(setting, {0}).front(), 5);

  // Read back into a transactional setting: the read is a change of the setting.
  DvbT2LimitTableSetting copy(false, false);
  // Must be set before the load, so that the transaction can record the read.
  copy.transactional = true;
  {
    Kdl::Common::Transaction transaction;
    LoadBytes(copy, ContainerBytes(setting));
    // The name and a limit both differ from the defaults, but the table counts as one changed
    // setting.
    EXPECT_EQ(ChangedSettings(), 1u);
    transaction.commit();
  }
  EXPECT_EQ(copy.getName(), "Stored");
  EXPECT_EQ(copy.table().getLDPCIterations().getHigh(), std::make_pair(12.5, false));
  // The commit makes the loaded table the accepted state, so the setting no longer reports a
  // change.
  EXPECT_FALSE(copy.isChanged());
}

// Pins the defaults that a file without these members falls back to, and that scaling one trace
// leaves the other alone.
TEST(ChannelAnalysisSetup, FreshSetupAndTraceScale) {
  ChannelAnalysis::CommonChannelAnalysisSetup setup(nullptr, {});
  const auto& data = setup.getTraceData();
  EXPECT_EQ(data.getSelectedTraceIndex(), 0u);
  EXPECT_TRUE(data.getAutoRange().getValue());
  for (uint32_t t = 0; t < 2; ++t) {
    EXPECT_EQ(setup.getTrace(t).getTraceMode().getItem(), 1u);
    EXPECT_EQ(setup.getTrace(t).getDetector().getItem(), 0u);
    EXPECT_EQ(setup.getTrace(t).getSweepCount().getValue(), 10u);
  }
  // Valid trace indexes are 0 and 1; any higher one throws.
  EXPECT_THROW(setup.getTrace(2), std::out_of_range);

  // One call gives range and reference of trace 1 the same unit, limits 10 to 360 and value 180.
  setup.setTraceScale(1, Sys::Unit::Degree, 10, 360, 180);
  for (const Kdl::Common::DoubleSetting* s :
       {&setup.getTrace(1).getRange(), &setup.getTrace(1).getReference()}) {
    EXPECT_EQ(s->getMinimum(), 10);
    EXPECT_EQ(s->getMaximum(), 360);
    EXPECT_EQ(s->getValue(), 180);
    EXPECT_EQ(s->getUnit(), Sys::Unit::Degree);
  }
  EXPECT_EQ(setup.getTrace(0).getRange().getUnit(), Sys::Unit::None);
  // Member 10 holds the trace data, and its members 40 and 41 hold trace 0 and trace 1.
  EXPECT_EQ(StoredIds(setup, {10}), Ids(10, 11, {40, 41}));
  EXPECT_EQ(StoredIds(setup, {10, 40}), Ids(10, 14));
}

TEST(ChannelAnalysisSetup, SelectTraceChangesOnlyForANewValidIndex) {
  ChannelAnalysis::TraceData data;
  // Without this flag the index would not take part in the transaction and the counts below would
  // prove nothing.
  data.getSelectedTraceIndexSetting().transactional = true;
  Kdl::Common::Transaction transaction;
  // Index 2 is out of range and index 0 is already selected, so neither call may register a
  // change.
  data.selectTrace(2);
  data.selectTrace(0);
  EXPECT_EQ(ChangedSettings(), 0u);
  data.selectTrace(1);
  EXPECT_EQ(ChangedSettings(), 1u);
  transaction.commit();
  EXPECT_EQ(&data.getSelectedTrace(), &data.getTrace(1));

  // A file may bring any index: the selected trace is then refused, not read past the pair.
  ChannelAnalysis::TraceData stored;
  // Setting the index directly skips the range check of selectTrace, just as a loaded value would.
  stored.getSelectedTraceIndexSetting().set(7);
  EXPECT_THROW(stored.getSelectedTrace(), std::out_of_range);
}

TEST(ChannelAnalysisSetup, MissingTraceKeepsItsDefaults) {
  ChannelAnalysis::CommonChannelAnalysisSetup written(nullptr, {});
  written.getTrace(0).getDetector().assign(2);
  written.getTrace(1).getDetector().assign(3);
  // Trace 1 gets values other than its defaults, so a wrong read of them would show up below.
  written.getTrace(1).getSweepCount().set(77);
  medax_test::Probe onlyTrace0;
  // The setup's composite with a TraceData that lacks member 41.
  medax_test::Probe traceData;
  // The lambdas hold references, so `written` and both probes must live until ContainerBytes has
  // run.
  traceData.both = [&](Sys::Serialization::MemberMap& m) {
    m.add(40, Sys::Serialization::Var(written.getTrace(0)));
  };
  onlyTrace0.both = [&](Sys::Serialization::MemberMap& m) {
    m.add(10, Sys::Serialization::Var(static_cast<Sys::Serialization::Serializeable&>(traceData)));
  };
  ChannelAnalysis::CommonChannelAnalysisSetup read(nullptr, {});
  LoadBytes(read, ContainerBytes(onlyTrace0));
  EXPECT_EQ(read.getTrace(0).getDetector().getItem(), 2u);
  // Detector 3 and sweep count 77 never reached the bytes, so the reader must still show its
  // initial 0 and 10.
  EXPECT_EQ(read.getTrace(1).getDetector().getItem(), 0u);
  EXPECT_EQ(read.getTrace(1).getSweepCount().getValue(), 10u);
}

// The settings a marker setup refers to.
struct MarkerLinks {
  // Create the links before any marker setup, so that they are destroyed after it: the markers
  // keep the addresses of the steppers below.
  TvStandardSetting tvStandard{"TvStandard", false, false, Sys::Ta::Enum::TvStandard::DvbTH, false};
  Kdl::Common::EnumSetting<Sys::Unit::Type> spanUnit{"EchoPattern_SpanUnit", false, false,
                                                     Sys::Unit::Second, false};
  Kdl::Common::DoubleSetting center{
      "EchoPattern_CenterPosition", false, false, 0, -1, 1, Sys::Unit::Second};
  Kdl::Common::DoubleSetting span{
      "EchoPattern_SpanInSeconds", false, false, 0.0005, 0, 0.01, Sys::Unit::Second};
  OffOnSetting frozen{"EchoPattern_FreezePeakList", false, false, OffOnType::Off, false};
  OffOnSetting traceView{"MER(k)TraceView", false, false, OffOnType::Off, false};
  Kdl::Common::LinearDoubleStepper fine{1}, coarse{10};
};

TEST(MarkerSetups, FreshMarkersAndTheirStoredForm) {
  MarkerLinks links;
  // The three runs start 7 apart, at 680, 687 and 694, so their ids do not overlap.
  EchoPatternMarkerSetup echo(nullptr, links.tvStandard, InterfaceIdRun(680), InterfaceIdRun(687),
                              InterfaceIdRun(694), &links.fine, &links.coarse, links.spanUnit,
                              nullptr, links.center, links.span, links.frozen);
  EXPECT_EQ(echo.getSelectedMarker().getValue(), 0u);
  // The selected marker is an index from 0 to 5, while the number of active markers is a count
  // that may reach 6.
  EXPECT_EQ(echo.getSelectedMarker().getMaximum(), 5u);
  EXPECT_EQ(echo.getNumberOfActiveMarkers().getMaximum(), 6);
  EXPECT_EQ(echo.getInterfaceIds().selectedMarker, 678u);
  // Entry 6 of the position run is 694 + 6 = 700, so a run has one entry more than the six
  // markers.
  EXPECT_EQ(echo.getInterfaceIds().position[6], 700u);
  for (uint32_t i = 0; i < 6; ++i) {
    const auto& marker = echo.getMarker(i);
    EXPECT_EQ(marker.getEnabled().getItem(), 0u);
    EXPECT_EQ(marker.getType().getMaximum(), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(marker.getPosition().getUnit(), Sys::Unit::Second);
    EXPECT_EQ(marker.getPosition().stepper, &links.fine);
    EXPECT_EQ(marker.getPosition().alternateStepper, &links.coarse);
  }
  // Unlike the six markers, the current marker starts without a unit, though it shares the fine
  // stepper.
  EXPECT_EQ(echo.getCurrentMarker().getPosition().getUnit(), Sys::Unit::None);
  EXPECT_EQ(echo.getCurrentMarker().getPosition().stepper, &links.fine);
  EXPECT_THROW(echo.getMarker(6), std::out_of_range);

  EXPECT_EQ(StoredIds(echo), Ids(10, 10, {15, 20}));
  // Each path goes one level deeper: member 10 is the marker data with members 50 to 55, and {10,
  // 53} opens one of those six.
  EXPECT_EQ(StoredIds(echo, {10}), Ids(0, 0, {50, 51, 52, 53, 54, 55}));
  EXPECT_EQ(StoredIds(echo, {10, 53}), Ids(10, 10, {20, 30}));

  // Written and read into a fresh setup.
  echo.getMarker(3).getEnabled().assign(1);
  // The values differ from a fresh setup, so the comparison after loading cannot pass on defaults.
  echo.getMarker(3).getPosition().set(1.5e-6);
  echo.getSelectedMarker().set(3);
  echo.getNumberOfActiveMarkers().assign(1);
  EchoPatternMarkerSetup copy(nullptr, links.tvStandard, InterfaceIdRun(680), InterfaceIdRun(687),
                              InterfaceIdRun(694), &links.fine, &links.coarse, links.spanUnit,
                              nullptr, links.center, links.span, links.frozen);
  LoadBytes(copy, ContainerBytes(echo));
  EXPECT_EQ(copy.getMarker(3).getEnabled().getItem(), 1u);
  // Exact comparison is intended: the position must come back from the stored form without
  // rounding.
  EXPECT_EQ(copy.getMarker(3).getPosition().getValue(), 1.5e-6);
  EXPECT_EQ(copy.getSelectedMarker().getValue(), 3u);
  EXPECT_EQ(copy.getNumberOfActiveMarkers().getValue(), 1);
}

TEST(MarkerSetups, MarkerThatIsNotACompositeIsRefused) {
  MarkerLinks links;
  MERkMarkerSetup merk(nullptr, links.tvStandard, &links.fine, &links.coarse, links.traceView);
  // The ids fit runs of seven: 713 to 719 for enabled, then 720 to 726 for type.
  EXPECT_EQ(merk.getInterfaceIds().enabled[0], 713u);
  EXPECT_EQ(merk.getInterfaceIds().type[6], 726u);
  // Member 10 (the marker data) holding an unsigned number.
  EXPECT_TRUE(Raises<Sys::Serialization::TypeMismatch>(
      [&] { medax_test::ReadObject(merk, medax_test::FromHex("11 0A 07 05 00 00 00 FF")); },
      "Unexpected type found in the source"));
}

TEST(MarkerSetups, ChannelAnalysisVisibilityIsNotStored) {
  MarkerLinks links;
  // The marker setup takes references to the trace index and trace modes of `ca`, so `ca` must
  // outlive each setup that make() returns.
  ChannelAnalysis::CommonChannelAnalysisSetup ca(nullptr, {});
  Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type> type(
      "ChannelAnalysisType", false, false, {}, false);
  auto make = [&] {
    return std::make_unique<ChannelAnalysisMarkerSetup>(
        nullptr, links.tvStandard, ChannelAnalysisMarkerSetup::Ids{792, 793, 794, 795, 796, 824},
        &links.fine, &links.coarse, ca.getTraceData().getSelectedTraceIndexSetting(), type,
        ca.getTrace(0).getTraceMode(), ca.getTrace(1).getTraceMode());
  };
  auto setup = make();
  EXPECT_EQ(setup->getInterfaceIds().position[0], 810u);
  EXPECT_EQ(setup->getNumberOfVisibleMarkers().getValue(), 0u);
  EXPECT_EQ(StoredIds(*setup), Ids(10, 10, {15, 20, 50, 51}));
  EXPECT_EQ(StoredIds(*setup, {50}), Ids(10, 10, {50, 51, 52, 53, 54, 55}));
  // The container at 50 lists an entry for each marker, but the entries are empty: the visibility
  // has a place in the file and no value.
  EXPECT_EQ(StoredIds(*setup, {50, 52}), std::vector<int>{});

  setup->getMarkerViewList().set(true);
  // Hides marker 2 before the bytes are taken; the initial value is 1, so a stored flag would be
  // noticed.
  setup->getVisibleMarker(2).assign(0);
  const std::string bytes = ContainerBytes(*setup);
  auto fresh = make();
  LoadBytes(*fresh, bytes);
  EXPECT_TRUE(fresh->getMarkerViewList().getValue());
  // The view list came through the bytes, but marker 2 is visible again in the fresh setup.
  EXPECT_EQ(fresh->getVisibleMarker(2).getItem(), 1u);
  // An existing setup keeps its visibility.
  setup->getMarkerViewList().set(false);
  // The view list was switched off just before, so finding it on proves that the load wrote it,
  // while the hidden marker stays at 0.
  LoadBytes(*setup, bytes);
  EXPECT_EQ(setup->getVisibleMarker(2).getItem(), 0u);
  EXPECT_TRUE(setup->getMarkerViewList().getValue());
}

TEST(TvSteppers, FixedRangeSteps) {
  FixedRangeDoubleStepper stepper({10, 20, 45, 90, 180, 360});
  // Two representable steps below 20 count as 20, so stepping up gives 45; 19.9 is far enough away
  // to step to 20 first.
  const double nearly20 = std::nextafter(std::nextafter(20.0, 0.0), 0.0);  // some ulps below
  // Down from 400 by 3 passes 360 and 180 and ends at 90. A negative count reverses the direction:
  // up from 45 by -2 gives 10. Steps past either end stop there, and a count of 0 still brings 0
  // into the range, at 10.
  struct Case {
    bool up;
    double x;
    int n;
    double expected;
  } cases[] = {
      {true, 20, 1, 45},  {true, nearly20, 1, 45}, {true, 19.9, 1, 20}, {false, 400, 3, 90},
      {false, 10, 1, 10}, {true, -20, 1, -10},     {true, 360, 1, 360}, {true, 10, 9, 360},
      {true, 45, -2, 10}, {false, 5, 1, 10},       {true, 0, 0, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.up ? stepper.up(c.x, c.n) : stepper.down(c.x, c.n), c.expected)
        << (c.up ? "up " : "down ") << c.x << " by " << c.n;
  // The phase range of the setup: 10 up to 360, then it stays.
  double x = 10;
  std::vector<double> seen;
  // Six steps for five higher values, so the last one checks that 360 is kept.
  for (int i = 0; i < 6; ++i) seen.push_back(x = stepper.up(x));
  EXPECT_EQ(seen, (std::vector<double>{20, 45, 90, 180, 360, 360}));
}

// A measurement whose PLP list holds the given ids, each valid.
void SetPlps(Sys::Ta::Dvb::MeasurementDOB& m, std::vector<uint16_t> ids) {
  using Status = Sys::Ta::Dvb::ParameterEnums::Status::Type;
  // Entries past the end of `ids` keep what an earlier call wrote, and only the count tells where
  // the list ends.
  m.PlpCount()->setValue(static_cast<uint16_t>(ids.size()));
  m.PlpCount()->setStatus(Status(2));
  for (uint16_t k = 0; k < ids.size(); ++k) {
    m.PlpId(k)->setValue(ids[k]);
    m.PlpId(k)->setStatus(Status(2));
  }
}

TEST(TvSteppers, PlpIdStepsThroughTheMeasuredList) {
  // With no measurement, or one without a valid count, the stepper returns the id it was given.
  PLPIdStepper stepper(0, nullptr);
  EXPECT_EQ(stepper.up(7), 7u);  // no measurement
  auto m = std::make_unique<Sys::Ta::Dvb::MeasurementDOB>("Ta::Dvb::MeasurementDOB");
  // The stepper only gets the address; the test keeps ownership, so `m` must stay alive while the
  // stepper is used.
  stepper.measurement = m.get();
  EXPECT_EQ(stepper.up(7), 7u);  // no valid count
  SetPlps(*m, {4, 7, 9});
  EXPECT_EQ(stepper.up(7), 9u);
  EXPECT_EQ(stepper.up(9), 9u);
  EXPECT_EQ(stepper.down(4), 4u);
  // An id that is not in the list of several, such as 5 in {4, 7, 9}, is returned unchanged.
  EXPECT_EQ(stepper.down(5), 5u);
  EXPECT_EQ(stepper.down(9), 7u);
  EXPECT_EQ(stepper.up(4, 2), 9u);
  // A count of -2 turns up into down: 9, 7, 4.
  EXPECT_EQ(stepper.up(9, -2), 4u);
  // Entry 1 lies between 4 and 9. The step ends before it instead of jumping over it, so the id
  // stays 4.
  m->PlpId(1)->setStatus(Sys::Ta::Dvb::ParameterEnums::Status::Type(1));
  EXPECT_EQ(stepper.up(4), 4u);  // an invalid entry on the way

  SetPlps(*m, {3});
  // With a single entry its id is the answer, even though the given 8 is not in the list.
  EXPECT_EQ(stepper.up(8), 3u);
  SetPlps(*m, {5, 5, 6});  // a repeated id cannot hold the stepper
  // A step from the first 5 lands on the second 5, so the id does not change and 6 is not reached.
  // The huge count checks that the call still ends promptly.
  EXPECT_EQ(stepper.up(5, std::numeric_limits<int>::max()), 5u);
}

// Standards 0 and 1 share one options object, which the address comparison proves, while 2 and 3
// have their own values.
TEST(TvSteppers, MerKGridOptionsPerStandard) {
  using Sys::Ta::Dvb::MERkGridOptionsOf;
  EXPECT_EQ(MERkGridOptionsOf(0).gridDivisions, 10);
  EXPECT_EQ(&MERkGridOptionsOf(0), &MERkGridOptionsOf(1));
  const auto& isdb = MERkGridOptionsOf(2);
  EXPECT_EQ(isdb.gridDivisions, 13);
  EXPECT_EQ(isdb.gridValue2, 7315);
  EXPECT_EQ(isdb.gridValue3, 1);
  EXPECT_TRUE(isdb.gridFlag);
  EXPECT_EQ(isdb.label, u"MER (rms)");
  const auto& t2 = MERkGridOptionsOf(3);
  EXPECT_NE(&t2, &MERkGridOptionsOf(1));
  EXPECT_EQ(t2.gridDivisions, 10);
  EXPECT_EQ(t2.gridValue2, 7308);
  EXPECT_FALSE(t2.gridFlag);
  // The options come back as a reference to a base type, so the cast checks which concrete class
  // stands behind it.
  EXPECT_NE(dynamic_cast<const Sys::Ta::Dvb::MERkGridOptions_DVB_T2*>(&t2), nullptr);
}

}  // namespace

}  // namespace tv_setup_parts_test
}  // namespace
