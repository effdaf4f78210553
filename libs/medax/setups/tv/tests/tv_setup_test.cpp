// The TV-analyzer setup: the built catalogue, the computed initial values, the wiring of steppers
// and rounders, the stored members, the enumerated settings, and the TV dataset around it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "Serialization/DirectFields.h"
#include "Settings/EnabledItems.h"
#include "Settings/Settings.h"
#include "Settings/Transaction.h"
#include "bytes_source.h"
#include "data_test_util.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/Dataset.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "setups/tv/Setup.h"
#include "setups/tv/TvSteppers.h"
#include "tables/TableSettings.h"
#include "test_util.h"
#include "tv_fixtures.h"
#include "tv_setup_fixtures.h"
#include "values/EnumSetting.h"

namespace {
namespace tv_setup_test {

namespace {

using namespace Kdl::Ta::Dvb;
// (Setup alone would name gtest's misspelling guard inside the test bodies.)
using AnalyzerSetup = Kdl::Ta::Dvb::Setup;
using Row = AnalyzerSetup::Row;
using data_test::ContainerBytes;
using data_test::Ids;
using data_test::LoadBytes;
using data_test::StoredIds;
using Kdl::Common::DoubleSetting;
using Kdl::Common::EnumSettingBase;
using Kdl::Common::UnsignedIntegerSetting;
using medax_test::Raises;

// The rows whose initial values are computed: checked on their own below.
const std::set<Row> kComputed = {Row::RequestedTvStandard,
                                 Row::SelectableTvStandard,
                                 Row::OccupiedBandwidth,
                                 Row::ChannelBandwidth,
                                 Row::Rf,
                                 Row::RfWithoutOffset};

TEST(TvSetup, FreshSetupEqualsTheCatalogue) {
  AnalyzerSetup setup(nullptr);
  std::set<std::string> names;
  for (const CatalogueRow& r : AnalyzerSetup::Catalogue()) {
    SCOPED_TRACE(r.row);
    const Row row = static_cast<Row>(r.row);
    if (!r.name) continue;
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    auto* setting = dynamic_cast<Kdl::Common::Setting*>(&setup.object(row));
    ASSERT_NE(setting, nullptr);
    EXPECT_STREQ(setting->name, r.name);
    EXPECT_EQ(setup.find(r.name), setting);
    EXPECT_EQ(setting->transactional, r.row == 15);  // "PreSelectorTuningDac" only
    EXPECT_EQ(setting->checkOnCommit, r.row == 15);
    if (kComputed.count(row)) continue;
    if (auto* b = dynamic_cast<Kdl::Common::BoolSetting*>(setting)) {
      EXPECT_EQ(b->getValue(), r.initial != 0);
    } else if (auto* e = dynamic_cast<EnumSettingBase*>(setting)) {
      EXPECT_EQ(e->getItem(), r.initial);
      const uint32_t all = e->getItemCount() == 32 ? ~0u : (1u << e->getItemCount()) - 1;
      EXPECT_EQ(e->getEnabledMask(), r.mask & all);
      EXPECT_EQ(e->wrap, r.wrap);
    } else if (auto* u = dynamic_cast<UnsignedIntegerSetting*>(setting)) {
      EXPECT_EQ(u->getValue(), r.initial);
      EXPECT_EQ(u->getMinimum(), r.minimum);
      EXPECT_EQ(u->getMaximum(), r.maximum);
      EXPECT_EQ(u->stepper, setup.unsignedStepper(r.firstStepper));
      EXPECT_EQ(u->alternateStepper, setup.unsignedStepper(r.secondStepper));
    } else if (auto* d = dynamic_cast<DoubleSetting*>(setting)) {
      EXPECT_EQ(d->getValue(), r.initial);
      EXPECT_EQ(d->getMinimum(), r.minimum);
      EXPECT_EQ(d->getMaximum(), r.maximum);
      EXPECT_EQ(d->getUnit(), r.unit);
      EXPECT_EQ(d->stepper, setup.doubleStepper(r.firstStepper));
      EXPECT_EQ(d->alternateStepper, setup.doubleStepper(r.secondStepper));
      EXPECT_EQ(d->rounder, setup.rounder(r.rounder));
    }
  }
  EXPECT_EQ(names.size(), 127u);  // 133 rows, six objects without a setting name
  EXPECT_EQ(setup.find("No such setting"), nullptr);
  // The names the host work gave the unnamed rows.
  for (const char* name : {"EchoPattern_ViewEchoDetectLine2", "MpegDecoderRectLeft",
                           "MpegDecoderRectRight", "MpegDecoderRectBottom"})
    EXPECT_NE(setup.find(name), nullptr) << name;
  EXPECT_NE(
      dynamic_cast<Kdl::Common::DoubleSettingWithChangeTracking*>(setup.find("RF Attenuation")),
      nullptr);

  // Every row is built exactly once.
  std::set<uint16_t> order(AnalyzerSetup::BuildOrder().begin(), AnalyzerSetup::BuildOrder().end());
  EXPECT_EQ(order.size(), AnalyzerSetup::kRows);
  EXPECT_EQ(*order.begin(), 1);
  EXPECT_EQ(*order.rbegin(), AnalyzerSetup::kRows);
}

TEST(TvSetup, ComputedInitialValues) {
  AnalyzerSetup setup(nullptr);
  EXPECT_EQ(setup.get<EnumSettingBase>(Row::SelectableTvStandard).getItem(), 0u);
  EXPECT_EQ(setup.get<EnumSettingBase>(Row::RequestedTvStandard).getItem(), 1u);
  EXPECT_EQ(setup.get<DoubleSetting>(Row::OccupiedBandwidth).getValue(), 7767857.1);
  auto& channelBandwidth = setup.get<DoubleSetting>(Row::ChannelBandwidth);
  EXPECT_EQ(channelBandwidth.getMinimum(), 105164.4);
  EXPECT_EQ(channelBandwidth.getMaximum(), 10516431.9);
  for (Row row : {Row::Rf, Row::RfWithoutOffset}) {
    auto& rf = setup.get<DoubleSetting>(row);
    EXPECT_EQ(rf.getValue(), 1e10);
    EXPECT_EQ(rf.getMinimum(), 4e6);
    EXPECT_EQ(rf.getMaximum(), 2e10);
  }
  // The minimum of "RF" is computed once.
  channelBandwidth.set(6e6);
  EXPECT_EQ(setup.get<DoubleSetting>(Row::Rf).getMinimum(), 4e6);

  auto& amptUnit = setup.get<EnumSettingBase>(Row::AmptUnit);
  EXPECT_EQ(amptUnit.getItemCount(), 28u);
  EXPECT_EQ(amptUnit.getEnabledMask(), 0x0FFFF0FFu);
  EXPECT_EQ(amptUnit.getItem(), 1u);

  // The current limit table is the DVB-T/H one.
  setup.get<DvbTHLimitTableSetting>(Row::LimitTableDvbTH).table().setName("Current");
  EXPECT_EQ(setup.get<CurrentLimitTableSetting>(Row::LimitTableCurrent).getName(), "Current");
}

TEST(TvSetup, SteppersAndRoundersAreWired) {
  AnalyzerSetup setup(nullptr);
  auto& rf = setup.get<DoubleSetting>(Row::Rf);
  setup.get<DoubleSetting>(Row::RfStepSize).set(5e6);
  rf.stepUp(1);
  EXPECT_EQ(rf.getValue(), 1.0005e10);

  auto& span = setup.get<DoubleSetting>(Row::EchoPatternSpan);
  auto& center = setup.get<DoubleSetting>(Row::EchoPatternCenterPosition);
  span.set(0.002);
  center.stepUp(1);
  EXPECT_DOUBLE_EQ(center.getValue(), 0.002 / 631);
  center.set(0);
  center.alternateStepUp(1);
  EXPECT_DOUBLE_EQ(center.getValue(), 0.0002);

  // The phase range of channel analysis 0 steps through its six values; the group delay's by
  // 1-2-5.
  auto& phaseRange = setup.get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis0)
                         .getTrace(1)
                         .getRange();
  EXPECT_EQ(phaseRange.getValue(), 180);
  EXPECT_EQ(phaseRange.getUnit(), Sys::Unit::Degree);
  phaseRange.set(10);
  std::vector<double> seen;
  for (int i = 0; i < 6; ++i) {
    phaseRange.stepUp(1);
    seen.push_back(phaseRange.getValue());
  }
  EXPECT_EQ(seen, (std::vector<double>{20, 45, 90, 180, 360, 360}));
  auto& delay =
      setup.get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis1).getTrace(1);
  EXPECT_EQ(delay.getRange().getValue(), 5e-6);
  EXPECT_EQ(delay.getRange().getMinimum(), 5e-8);
  EXPECT_EQ(delay.getRange().stepper, setup.doubleStepper(18));
  EXPECT_EQ(delay.getReference().stepper, nullptr);
  EXPECT_EQ(delay.getSweepCount().alternateStepper, setup.unsignedStepper(23));

  // The rounders: whole hertz for "RF", 5 dB for the attenuation, 0.1 Hz for the bandwidths.
  EXPECT_EQ(rf.round(1e10 + 0.6, 0), 1e10 + 1);
  EXPECT_EQ(setup.get<DoubleSetting>(Row::RfAttenuation).round(12, 0), 10);
  EXPECT_EQ(setup.get<DoubleSetting>(Row::ChannelBandwidth).round(6e6 + 0.04, 0), 6e6);

  // The marker setups' steppers: the echo markers step by the span.
  auto& echo = setup.get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers);
  EXPECT_EQ(echo.getMarker(0).getPosition().stepper, setup.doubleStepper(14));
  EXPECT_EQ(echo.getRounder(), setup.rounder(4));
  auto& ca1 = setup.get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers1);
  EXPECT_EQ(ca1.getMarker(5).getPosition().alternateStepper, setup.doubleStepper(27));
  EXPECT_EQ(ca1.getIds().firstVisibleMarker, 863u);
  EXPECT_EQ(setup.Catalogue()[static_cast<size_t>(Row::AmptUnit) - 1].interfaceIndex, 620);
}

TEST(TvSetup, StoredMembers) {
  AnalyzerSetup setup(nullptr);
  const std::vector<int> expected = data_test::Join({{5, 6, 10},
                                                     Ids(12, 43),
                                                     Ids(46, 49),
                                                     Ids(55, 59),
                                                     Ids(70, 81),
                                                     Ids(90, 98),
                                                     {100},
                                                     Ids(113, 134),
                                                     {200}});
  ASSERT_EQ(expected.size(), 89u);
  EXPECT_EQ(StoredIds(setup), expected);
  std::vector<int> withoutStandards(expected.begin() + 2, expected.end());
  EXPECT_EQ(StoredIds(setup, {}, 5), withoutStandards);
  // Each member is its object's own composite.
  EXPECT_EQ(StoredIds(setup, {36}), std::vector<int>{0});
  EXPECT_EQ(StoredIds(setup, {90}), Ids(10, 10, {15, 20}));
  EXPECT_EQ(StoredIds(setup, {121}), std::vector<int>{10});
  EXPECT_EQ(StoredIds(setup, {114}), std::vector<int>{0});
  EXPECT_EQ(StoredIds(setup, {23}), Ids(0, 1, {10, 11}));
}

TEST(TvSetup, WrittenAndReadBackIdentically) {
  AnalyzerSetup written(nullptr);
  tv_setup_fixtures::FillSetup(written);
  // Settings that are not stored move too, and stay behind.
  written.get<EnumSettingBase>(Row::TraceDetector).assign(5);
  written.get<DoubleSetting>(Row::SweepTime).set(2);
  written.get<EnumSettingBase>(Row::SignallingInfo).assign(3);
  const std::string bytes = ContainerBytes(written);

  AnalyzerSetup read(nullptr);
  LoadBytes(read, bytes);
  EXPECT_EQ(ContainerBytes(read), bytes);
  EXPECT_EQ(read.get<EnumSettingBase>(Row::TraceDetector).getItem(), 3u);
  EXPECT_EQ(read.get<DoubleSetting>(Row::SweepTime).getValue(), 0.5);
  EXPECT_EQ(read.get<EnumSettingBase>(Row::SignallingInfo).getItem(), 0u);
  EXPECT_EQ(read.get<EnumSettingBase>(Row::TvStandard).getItem(), 2u);
  EXPECT_EQ(read.get<Kdl::SA::TransducerSetting>(Row::SecondaryTransducer).getTransducerName(),
            u"Table 63");
  EXPECT_EQ(read.get<IsdbTLimitTableSetting>(Row::LimitTableIsdbT).getName(), "Limits ISDB-T");
  auto& tracked = read.get<Kdl::Common::DoubleSettingWithChangeTracking>(Row::RfAttenuation);
  EXPECT_TRUE(tracked.isChanged());
  EXPECT_EQ(tracked.getTrackedValue(), tracked.getValue());

  // A stream with parameter 5 carries no TV standards: the reader keeps its own.
  AnalyzerSetup other(nullptr);
  LoadBytes(other, ContainerBytes(written, 5));
  EXPECT_EQ(other.get<EnumSettingBase>(Row::TvStandard).getItem(), 1u);
  EXPECT_EQ(other.get<EnumSettingBase>(Row::RequestedTvStandard).getItem(), 1u);
}

namespace {

struct RowRead {
  std::string error;
  std::string stored;  // what the row's object writes afterwards
  std::optional<uint64_t> left;
  bool operator==(const RowRead&) const = default;
  friend void PrintTo(const RowRead& r, std::ostream* out) {
    *out << "error \"" << r.error << "\", left " << (r.left ? std::to_string(*r.left) : "-")
         << ", stored " << medax_test::ToHex(r.stored);
  }
};

// `bytes` (a row's stored form: code 17, its composite) read as the setup reads its rows, over a
// fresh setup's object, `nested` composites deep, with a read-ahead block of `block` bytes (0:
// none, so that everything is read through its codec).
RowRead ReadRow(Row row, const std::string& bytes, size_t block, int nested) {
  auto setup = std::make_unique<AnalyzerSetup>(nullptr);
  Sys::Serialization::Serializeable& object = setup->object(row);
  medax_test::BytesSource<Sys::Serialization::Versioned> source(bytes, block);
  std::vector<std::unique_ptr<Sys::Serialization::Source::NestingGuard>> outer;
  for (int k = 0; k < nested; ++k)
    outer.push_back(std::make_unique<Sys::Serialization::Source::NestingGuard>(source));
  RowRead read;
  try {
    Sys::Serialization::DirectFields::ReadTagged(source, object);
  } catch (const std::exception& e) {
    read.error = std::string(typeid(e).name()) + ": " + e.what();
  }
  // How far a failed read got depends on the read-ahead, not on how the settings are read.
  if (read.error.empty()) read.left = source.remaining();
  read.stored = medax_test::WriteObject(object);
  return read;
}

}  // namespace

// Settings and marker setups that a read-ahead block holds in their written form are taken in
// one pass: for the marker setups of both kinds and a setting of each plain kind (one with change
// tracking, read through its members) with any one byte changed, cut anywhere, or read about the
// nesting limit, the same object, error and bytes left as through their codecs; and so for the
// whole filled setup.
TEST(TvSetup, SettingsInTheirWrittenFormReadAsThroughTheirCodecs) {
  AnalyzerSetup filled(nullptr);
  tv_setup_fixtures::FillSetup(filled);
  const std::string setup = ContainerBytes(filled);
  for (size_t block : {size_t{64}, size_t{4096}}) {
    AnalyzerSetup read(nullptr);
    medax_test::BytesSource<Sys::Serialization::Versioned> source(setup, block);
    Sys::Serialization::LoadContainer(read, source);
    EXPECT_EQ(ContainerBytes(read), setup) << block;
  }

  for (Row row : {Row::EchoPatternMarkers, Row::ChannelAnalysisMarkers0, Row::TvStandard,
                  Row::UseChannelBandwidth, Row::ChannelBandwidth,
                  Row::ConstellationDiagramSymbolCount, Row::RfAttenuation}) {
    const std::string written = medax_test::WriteObject(filled.object(row));
    const std::string what = "row " + std::to_string(static_cast<int>(row)) + ", ";
    // The written values differ from the ones read over.
    const RowRead whole = ReadRow(row, written, medax_test::kInPlace, 0);
    ASSERT_EQ(whole.stored, written) << what;
    ASSERT_NE(whole.stored, ReadRow(row, "", 0, 0).stored) << what;
    const auto expectAlike = [&](const std::string& input, int nested, const std::string& how) {
      const RowRead reference = ReadRow(row, input, 0, nested);
      for (size_t block : {size_t{64}, size_t{4096}, medax_test::kInPlace})
        ASSERT_EQ(ReadRow(row, input, block, nested), reference)
            << what << how << ", block " << block;
    };
    for (size_t k = 0; k < written.size(); ++k)
      for (int change : {0x01, 0x10, 0xFF}) {
        std::string input = written;
        input[k] = static_cast<char>(change == 0xFF ? 0xFF : input[k] ^ change);
        expectAlike(input, 0,
                    "byte " + std::to_string(k) + " changed by " + std::to_string(change));
      }
    for (size_t n = 0; n < written.size(); ++n)
      expectAlike(written.substr(0, n), 0, "cut at " + std::to_string(n));
    for (int nested = Sys::Serialization::kMaxNesting - 5;
         nested <= Sys::Serialization::kMaxNesting; ++nested)
      expectAlike(written, nested, "nested " + std::to_string(nested));
  }
}

TEST(TvSetup, EnumeratedSettings) {
  AnalyzerSetup setup(nullptr);
  auto& amptUnit = setup.get<EnumSettingBase>(Row::AmptUnit);
  amptUnit.assign(9);  // stored without a check
  EXPECT_EQ(amptUnit.getItem(), 9u);
  EXPECT_FALSE(amptUnit.isValid());
  EXPECT_TRUE(Raises<Kdl::Common::SettingConflict>([&] { amptUnit.checkRange(1); },
                                                   "Item 9 of AmptUnit is not enabled."));
  amptUnit.checkRange(0);
  EXPECT_EQ(amptUnit.getItem(), 0u);

  // Stepping: the poly-line algorithm wraps, the symbol loop stops at its last item.
  auto& polyLine = setup.get<EnumSettingBase>(Row::EchoPatternPolyLineAlgorithm);
  EXPECT_EQ(Kdl::Common::NextEnabledItem(polyLine.wrap, polyLine.getEnabledItems(), 2), 0u);
  auto& symbolLoop = setup.get<EnumSettingBase>(Row::DemodSymbolLoop);
  EXPECT_EQ(Kdl::Common::NextEnabledItem(symbolLoop.wrap, symbolLoop.getEnabledItems(), 2), 2u);

  // A stored item beyond the count loads as item 0; a stored item of another type is refused
  // before anything is read.
  auto& traceMode = setup.get<EnumSettingBase>(Row::MerKTraceMode);
  traceMode.assign(2);
  medax_test::ReadObject(traceMode, medax_test::FromHex("11 00 14 05 00 00 00 FF"));
  EXPECT_EQ(traceMode.getItem(), 0u);
  traceMode.assign(2);
  EXPECT_TRUE(Raises<Sys::Serialization::TypeMismatch>(
      [&] { medax_test::ReadObject(traceMode, medax_test::FromHex("11 00 07 01 00 00 00 FF")); },
      "Unexpected type found in the source"));
  EXPECT_EQ(traceMode.getItem(), 2u);
  medax_test::ReadObject<medax_test::USrc>(traceMode, medax_test::FromHex("01 00 00 00 FF"));
  EXPECT_EQ(traceMode.getItem(), 1u);

  // The converter's entry points: an item beyond the count is 0, no enabled check.
  Kdl::Common::EnumSetting<AmptUnit> saUnit("AmptUnit", false, false, AmptUnit::dBm, false);
  saUnit.disableItem(3);
  saUnit.assign(3);
  EXPECT_EQ(saUnit.getItem(), 3u);
  saUnit.assign(9);
  EXPECT_EQ(saUnit.getItem(), 0u);
  Kdl::Common::EnumSetting<RfInput> rfInput("RFInput", false, false, RfInput{}, false);
  rfInput.assign(4);
  EXPECT_EQ(rfInput.getItem(), 4u);
  rfInput.assign(5);
  EXPECT_EQ(rfInput.getItem(), 0u);

  // The assignment is undone with its transaction.
  auto& pidFormat = setup.get<EnumSettingBase>(Row::MpegDecoderPidFormat);
  pidFormat.assign(1);
  pidFormat.transactional = true;
  {
    Kdl::Common::Transaction transaction;
    pidFormat.assign(2);
    EXPECT_EQ(pidFormat.getItem(), 0u);
    transaction.rollback();
  }
  EXPECT_EQ(pidFormat.getItem(), 1u);
}

TEST(TvDataset, MembersAndLoad) {
  auto dataset = std::make_unique<Dataset>();
  EXPECT_EQ(StoredIds(*dataset), Ids(10, 10, {15, 20}));
  EXPECT_EQ(StoredIds(*dataset, {20}), Ids(10, 10, {20, 30}));
  EXPECT_EQ(dataset->getMeasurement().name(), "Ta::Dvb::MeasurementDOB");
  EXPECT_EQ(dataset->getMpeg().name(), "Ta::Dvb::MpegDOB");
  EXPECT_FALSE(dataset->getMeasurement().isShared());

  const std::string bytes = tv_setup_fixtures::DatasetBytes();
  auto loaded = std::make_unique<Dataset>();
  LoadBytes(*loaded, bytes);
  EXPECT_EQ(loaded->header.getApplicationName(), "DVB_TH_Receiver");
  EXPECT_EQ(ContainerBytes(*loaded), bytes);
  EXPECT_EQ(loaded->getSetup().get<EnumSettingBase>(Row::TraceDetector).getItem(), 3u);
  EXPECT_EQ(loaded->getSetup().get<DoubleSetting>(Row::SweepTime).getValue(), 0.5);
}

// The fixture dataset with its application data filtered.
struct FilteredDataset : Sys::Serialization::Serializeable {
  Dataset& dataset;
  medax_tv_fixtures::FilteredRoot applicationData;
  std::function<void(Sys::Serialization::MemberMap&)> more;
  FilteredDataset(Dataset& d, std::function<bool(int)> keep)
      : dataset(d), applicationData(d.applicationData, std::move(keep)) {}
  void registerMembers(Sys::Serialization::MemberMap& map) override {
    dataset.Kdl::SA::SystemDataSet::registerMembers(map);
    map.add(20, Sys::Serialization::Var(
                    static_cast<Sys::Serialization::Serializeable&>(applicationData)));
  }
};

TEST(TvDataset, MissingAndUnknownMembers) {
  auto full = std::make_unique<Dataset>();
  tv_setup_fixtures::FillDataset(*full);
  FilteredDataset withoutMpeg(*full, [](int id) { return id != 30; });
  auto loaded = std::make_unique<Dataset>();
  LoadBytes(*loaded, ContainerBytes(withoutMpeg));
  auto mpegBytes = [](Dataset& d) {
    return std::string(static_cast<const char*>(d.getMpeg().data()), d.getMpeg().dataSize());
  };
  EXPECT_EQ(mpegBytes(*loaded), std::string(loaded->getMpeg().dataSize(), '\0'));
  EXPECT_EQ(ContainerBytes(loaded->getSetup()), ContainerBytes(full->getSetup()));
  EXPECT_EQ(ContainerBytes(loaded->getMeasurement()), ContainerBytes(full->getMeasurement()));

  // An application data member of this version's future (40) is skipped.
  medax_test::Probe extra;
  extra.both = [&](Sys::Serialization::MemberMap& m) {
    full->applicationData.registerMembers(m);
    m.add(40, Sys::Serialization::Var(full->getSetup()));
  };
  medax_test::Probe root;
  root.both = [&](Sys::Serialization::MemberMap& m) {
    full->Kdl::SA::SystemDataSet::registerMembers(m);
    m.add(20, Sys::Serialization::Var(static_cast<Sys::Serialization::Serializeable&>(extra)));
  };
  auto again = std::make_unique<Dataset>();
  LoadBytes(*again, ContainerBytes(root));
  // The decoded service's text and the two extra flags never reach the file: the MPEG block
  // equals the one read from the unaltered dataset, not the filled one.
  auto reference = std::make_unique<Dataset>();
  LoadBytes(*reference, ContainerBytes(*full));
  EXPECT_EQ(mpegBytes(*again), mpegBytes(*reference));
  EXPECT_TRUE(again->getMpeg().DecodedServiceInfo()->getText().empty());
  EXPECT_EQ(again->getMpeg().DecodedServiceInfo()->Service()->getName(), u"Decoded");

  // An application data member that is not a composite.
  medax_test::Probe wrong;
  uint32_t number = 7;
  root.both = [&](Sys::Serialization::MemberMap& m) {
    full->Kdl::SA::SystemDataSet::registerMembers(m);
    m.add(20, Sys::Serialization::Var(static_cast<Sys::Serialization::Serializeable&>(wrong)));
  };
  wrong.both = [&](Sys::Serialization::MemberMap& m) {
    m.add(20, Sys::Serialization::Var(number));
  };
  EXPECT_TRUE(Raises<Sys::Serialization::TypeMismatch>(
      [&] { LoadBytes(*again, ContainerBytes(root)); }, "Unexpected type found in the source"));
}

}  // namespace

}  // namespace tv_setup_test
}  // namespace
