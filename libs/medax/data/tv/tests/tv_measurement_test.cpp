// The digital-TV measurement result: construction over a block, reset, the accessors by member,
// the index checks, ClearLimitResults, FindDecodedPlpIndex, and the whole result through files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "data/tv/Measurement.h"
#include "data_test_util.h"
#include "test_util.h"
#include "tv_fixtures.h"

namespace {
namespace tv_measurement_test {

using namespace Sys::Ta::Dvb;
using medax_test::FromHex;
using medax_tv_fixtures::ContainerBytes;
using medax_tv_fixtures::FillMeasurement;
using medax_tv_fixtures::LoadBytes;

namespace {

// The ids a member table gives, by region.
std::vector<int> ParameterIds() {
  // TV_ID and TV_LAYER_ID are expanded once for each row of the two member tables, so the ids come
  // out in table order, not sorted. A layer parameter has a separate id for each of its three
  // layers and therefore adds three entries; a single one adds one.
  std::vector<int> ids;
#define TV_ID(name, Data, id, limit) ids.push_back(id);
#define TV_LAYER_ID(name, Data, idA, idB, idC, limit) ids.insert(ids.end(), {idA, idB, idC});
  TV_MEASUREMENT_SINGLE(TV_ID)
  TV_MEASUREMENT_LAYER(TV_LAYER_ID)
#undef TV_ID
#undef TV_LAYER_ID
  return ids;
}

}  // namespace

// The test owns the block and puts two results over it, one after the other. The inner scope ends
// the first result before the second is built, so whatever the second one reads can only have
// survived in the block itself.
TEST(Measurement, ConstructionAndReset) {
  // Over a zero block: geometry 2, 384, 384, everything else 0.
  auto block = std::make_unique<MeasurementRecord>();
  // Raw zero bytes make sure that the geometry checked below comes from the constructor of
  // MeasurementData and not from initial values of the record.
  std::memset(static_cast<void*>(block.get()), 0, sizeof(MeasurementRecord));
  {
    MeasurementData m(block.get());
    EXPECT_EQ(m.getConstellationCellDepth(), 2u);
    EXPECT_EQ(m.getConstellationRows(), 384u);
    EXPECT_EQ(m.getConstellationColumns(), 384u);
    EXPECT_EQ(m.PowerLevel()->getValue(), 0.0);
    EXPECT_EQ(m.MERrms(2)->getValue(), 0.0);
    // Each accessor reaches its own record.
    EXPECT_EQ(m.TvStandard()->getStorage(), &block->TvStandard);
    EXPECT_EQ(m.PER(1)->getStorage(), &block->layers[1].PER);
    EXPECT_EQ(m.PlpCount()->getStorage(), &block->PlpCount);
    EXPECT_EQ(m.T2Value18()->getStorage(), &block->T2Value18);
    EXPECT_EQ(m.PlpFrameInterval(255)->getStorage(), &block->plps[255].PlpFrameInterval);
    EXPECT_EQ(m.AuxRfValue2(7)->getStorage(), &block->auxRf[7].AuxRfValue2);
    EXPECT_EQ(m.EchoPatternData(2).record(), &block->echoPatterns[2]);
    EXPECT_EQ(m.ChannelAnalysisData(1).record(), &block->channelAnalyses[1]);
    FillMeasurement(m);
  }
  // A second result over the same block keeps what it holds.
  MeasurementData m(block.get());
  // SymbolsProcessed has member id 39, and the 32-bit formula id * 7 + k with k = 0 gives 273.
  EXPECT_EQ(m.SymbolsProcessed()->getValue(), 39u * 7);
  EXPECT_EQ(m.getResultValue5(), 5.125);
  EXPECT_FALSE(m.DemodulatorLock()->isChanged());  // construction clears the mark
  // The value has to differ from the one the fixture left, because setting an equal value does not
  // raise the mark. The last check of this test needs the mark raised before reset().
  m.DemodulatorLock()->setValue(MeasurementEnum::LockedUnlocked::Type{7});

  m.reset();
  EXPECT_EQ(m.getXValues(0)[0], 0u);  // zeroed, not the invalid marker
  // The fixture had lowered this to 9216 - 400 = 8816, so reset() brings back the full 9216 points
  // and does not merely zero the field.
  EXPECT_EQ(m.getNumberOfPoints(), 9216u);
  EXPECT_EQ(m.getConstellationRows(), 384u);
  EXPECT_EQ(m.getResultValue1(), 0.0);
  EXPECT_EQ(m.getResultValue5(), 0.0);
  EXPECT_EQ(m.getResultFlag4(), 0);
  EXPECT_EQ(m.PowerLevel()->getCount(), 0u);
  EXPECT_EQ(m.MERrms(2)->getValue(), 0.0);
  EXPECT_EQ(m.PlpId(255)->getValue(), 0);
  EXPECT_EQ(m.AuxStreamValue(15)->getValue(), 0u);
  EXPECT_FALSE(m.EchoPattern(0)->getValid());
  EXPECT_FALSE(m.MerK(0)->getValid());
  EXPECT_FALSE(m.ChannelAnalysisData(0).getValid());
  // Number 1 and 2 of the echo patterns and MER(k), and channel analysis 1, stay.
  EXPECT_TRUE(m.EchoPattern(1)->getValid());
  EXPECT_TRUE(m.EchoPattern(2)->getValid());
  EXPECT_TRUE(m.MerK(2)->getValid());
  EXPECT_TRUE(m.ChannelAnalysisData(1).getValid());
  // Change tracking keeps its mark.
  EXPECT_TRUE(m.DemodulatorLock()->isChanged());
}

// Most calls use the first index past the end, which catches a bound that is off by one.
// 0xFFFFFFFF is what -1 becomes as a uint32_t. The last line shows that the highest valid index is
// still accepted.
TEST(Measurement, IndexesOutsideTheirRange) {
  MeasurementDOB m("measurementDOB");
  EXPECT_THROW(m.MERrms(3), std::out_of_range);
  EXPECT_THROW(m.TimeInterleaving(0xFFFFFFFF), std::out_of_range);
  EXPECT_THROW(m.EchoPattern(3), std::out_of_range);
  EXPECT_THROW(m.MerK(3), std::out_of_range);
  EXPECT_THROW(m.ChannelAnalysisData(2), std::out_of_range);
  EXPECT_THROW(m.PlpId(256), std::out_of_range);
  EXPECT_THROW(m.AuxStreamType(16), std::out_of_range);
  EXPECT_THROW(m.AuxRfValue1(8), std::out_of_range);
  EXPECT_NO_THROW(m.AuxRfValue1(7));
}

TEST(Measurement, ClearLimitResults) {
  MeasurementDOB m("measurementDOB");
  FillMeasurement(m);
  // Every parameter with a limit result other than 0, then the clear.
#define TV_SET(name, Data, id, limit) \
  m.name()->setLimitResult(ParameterEnums::LimitResult::Type{1});
// A layer parameter keeps a limit result for each layer, so the loop has to visit all three. The
// fixture's id % 3 would leave every third id at 0, and such a parameter would later count as
// cleared without having been touched.
#define TV_SET_LAYER(name, Data, idA, idB, idC, limit) \
  for (uint32_t l = 0; l < 3; ++l) m.name(l)->setLimitResult(ParameterEnums::LimitResult::Type{1});
  TV_MEASUREMENT_SINGLE(TV_SET)
  TV_MEASUREMENT_LAYER(TV_SET_LAYER)
  m.ClearLimitResults();
  // Each comparison adds 1 when the limit result is 0. Layers count separately, so one layer
  // parameter can add up to 3 to the total of 46.
  int cleared = 0;
#define TV_COUNT(name, Data, id, limit) cleared += m.name()->getLimitResult() == 0;
#define TV_COUNT_LAYER(name, Data, idA, idB, idC, limit) \
  for (uint32_t l = 0; l < 3; ++l) cleared += m.name(l)->getLimitResult() == 0;
  TV_MEASUREMENT_SINGLE(TV_COUNT)
  TV_MEASUREMENT_LAYER(TV_COUNT_LAYER)
  EXPECT_EQ(cleared, 46);
  EXPECT_EQ(m.PowerLevel()->getLimitResult(), 0u);
  EXPECT_EQ(m.BERafterReedSolomon(2)->getLimitResult(), 0u);
  EXPECT_EQ(m.TSPacketErrorRatio()->getLimitResult(), 0u);
  // These two parameters are outside the set that ClearLimitResults() covers and keep the 1 set
  // above.
  EXPECT_EQ(m.SegmentCount(0)->getLimitResult(), 1u);
  EXPECT_EQ(m.DemodulatorLock()->getLimitResult(), 1u);
}

TEST(Measurement, FindDecodedPlpIndex) {
  MeasurementDOB m("measurementDOB");
  // Records 3 and 7 both carry the wanted id, so the result also shows that the lowest matching
  // index wins.
  m.DecodedPlpId()->setValue(42);
  m.PlpId(3)->setValue(42);
  m.PlpId(7)->setValue(42);
  EXPECT_EQ(m.FindDecodedPlpIndex(), 0xFFFFFFFFu);  // PlpCount 0
  m.PlpCount()->setValue(8);
  EXPECT_EQ(m.FindDecodedPlpIndex(), 3u);
  // A count of 3 limits the search to records 0 to 2, so the match in record 3 is no longer found.
  m.PlpCount()->setValue(3);
  EXPECT_EQ(m.FindDecodedPlpIndex(), 0xFFFFFFFFu);
  m.PlpCount()->setValue(60000);  // beyond the 256 records
  EXPECT_EQ(m.PlpCount()->getValue(), 256);
  MeasurementDOB back("measurementDOB");
  data_test::RoundTrip(m, back);
  EXPECT_EQ(back.block()->PlpCount.value, 256);  // written as the number of records
  // The count still reads as 256 here, so this search covers the whole table and finds no match.
  m.PlpId(3)->setValue(1);
  m.PlpId(7)->setValue(1);
  EXPECT_EQ(m.FindDecodedPlpIndex(), 0xFFFFFFFFu);
}

TEST(Measurement, TypeNameAndStoredIds) {
  MeasurementDOB m("Ta::Dvb::MeasurementDOB");
  EXPECT_EQ(m.typeName(), "TaDvbMeasurmentDOB");
  EXPECT_EQ(m.name(), "Ta::Dvb::MeasurementDOB");
  EXPECT_FALSE(m.isShared());
  std::vector<int> expected = data_test::Join({data_test::Ids(0, 8),
                                               ParameterIds(),
                                               {42, 43, 44, 50, 51, 52, 60, 61, 62, 63, 64},
                                               {70, 71, 192, 200, 201}});
  // The groups are joined by region and their ids interleave, so the list is sorted before the
  // comparison.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(data_test::StoredIds(m), expected);
  EXPECT_EQ(expected.size(), 142u + 11u);  // the result's members and the trace's
}

TEST(Measurement, FilesRoundTripAndLeaveOutTheResultValues) {
  MeasurementDOB a("Ta::Dvb::MeasurementDOB");
  FillMeasurement(a);
  const std::string bytes = ContainerBytes(a);
  MeasurementDOB b("Ta::Dvb::MeasurementDOB");
  LoadBytes(b, bytes);
  // Writing the loaded result again must give identical bytes, which also covers the stored
  // members that have no check of their own below.
  EXPECT_EQ(ContainerBytes(b), bytes);
  EXPECT_EQ(b.LengthIndicator()->getValue(), 35 % 9);
  EXPECT_EQ(b.BERbeforeBCH()->getValue(), medax_tv_fixtures::FixtureErrorRate(158, 0));
  EXPECT_EQ(b.MpegTsBitrate(2)->getValue(), medax_tv_fixtures::FixtureDouble(21, 2));
  // Member id 20 in record 200 follows the 16-bit formula id * 3 + k: 60 + 200 = 260.
  EXPECT_EQ(b.PlpNumBlocksMax(200)->getValue(), 20 * 3 + 200);
  EXPECT_EQ(b.getNumberOfPoints(), 9216u - 400u);
  // 8815 is the last used point of 8816. The product wraps in 32-bit unsigned arithmetic, to
  // 4164371903.
  EXPECT_EQ(b.getXValues(0)[8815], 8815u * 2654435761u);
  EXPECT_EQ(b.EchoPattern(1)->LevelData()[100], medax_tv_fixtures::FixtureEchoLevel(1, 100));

  // The result values and flags stay in the block: the reader's are as they were, and the
  // file holds none of them.
  EXPECT_EQ(b.getResultValue2(), 0.0);
  EXPECT_EQ(b.getResultFlag0(), 0);
  EXPECT_EQ(b.getResultValue5(), 0.0);
  // The search uses the eight bytes of each double as they lie in memory. Stored doubles are id +
  // 0.25 + 1000 k or id / 2, so a fraction of .125 cannot match one of them.
  for (double v : {1.125, 2.125, 3.125, 4.125, 5.125}) {
    const std::string pattern(reinterpret_cast<const char*>(&v), sizeof v);
    EXPECT_EQ(bytes.find(pattern), std::string::npos) << v;
  }
}

TEST(Measurement, OlderFileWithoutTheIsdbMembersLoads) {
  MeasurementDOB source("Ta::Dvb::MeasurementDOB");
  FillMeasurement(source);
  medax_tv_fixtures::FilteredRoot older(source, [](int id) { return id < 100 || id > 137; });
  const std::string bytes = ContainerBytes(older);
  // Confirms that the file really lacks ids 100 to 137; otherwise the checks on the target would
  // say nothing about missing members.
  const auto ids = data_test::IdsOf(data_test::Members(data_test::DumpJson(bytes), {}));
  EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int id) { return id >= 100 && id <= 137; }),
            0);

  MeasurementDOB target("Ta::Dvb::MeasurementDOB");
  // Neither preset can come from the fixture: its doubles are positive, and id * 7 + k is at least
  // 700 for ids from 100. Finding them unchanged after the load shows that a member absent from
  // the file leaves the target's value alone.
  target.MERTMCC()->setValue(-7.0);
  target.SegmentCount(2)->setValue(13);
  LoadBytes(target, bytes);
  EXPECT_EQ(target.MERTMCC()->getValue(), -7.0);
  EXPECT_EQ(target.SegmentCount(2)->getValue(), 13u);
  EXPECT_EQ(target.MERrms()->getValue(), source.MERrms()->getValue());
  EXPECT_EQ(target.T2Value18()->getValue(), source.T2Value18()->getValue());
}

TEST(Measurement, BytesAFileLeavesUnwrittenReadAsZero) {
  MeasurementDOB source("Ta::Dvb::MeasurementDOB");
  FillMeasurement(source);
  const std::string whole = ContainerBytes(source);
  // Only the geometry, one MER(k) result and the PLP table; no parameter, no trace.
  medax_tv_fixtures::FilteredRoot sparse(source,
                                         [](int id) { return id == 42 || id == 60 || id == 192; });
  // 0xC0 is id 192, the PLP table, and 00 01 00 00 is its 256 entries, low byte first. 0xC8 is id
  // 200 with 16 entries, which follows the table. The midpoint of the two positions therefore cuts
  // inside the PLP table.
  const size_t plps = whole.find(FromHex("C0 12 00 01 00 00 11"));
  const size_t streams = whole.find(FromHex("C8 12 10 00 00 00 11"));
  ASSERT_TRUE(plps != std::string::npos && streams != std::string::npos && streams > plps);

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"whole", whole},
      {"members missing", ContainerBytes(sparse)},
      {"cut in the parts", whole.substr(0, whole.size() / 2)},
      {"cut in the PLP table", whole.substr(0, (plps + streams) / 2)},
  };
  for (const auto& c : cases) {
    // Today's result: the same bytes read over a block zeroed by hand.
    auto zeroed = std::make_unique<MeasurementRecord>();
    std::memset(static_cast<void*>(zeroed.get()), 0, sizeof(MeasurementRecord));
    MeasurementData expected(zeroed.get());
    // Whether a cut file throws is not fixed here. The reference load only records the outcome,
    // and the second load has to match it.
    bool expectedLoads = true;
    try {
      LoadBytes(expected, c.bytes);
    } catch (const std::exception&) {
      expectedLoads = false;
    }
    // Data objects of the same size, filled and dropped before, so that a block not zeroed at
    // construction shows their bytes.
    for (int k = 0; k < 3; ++k) {
      MeasurementDOB earlier("Ta::Dvb::MeasurementDOB");
      std::memset(static_cast<void*>(earlier.record()), 0xA5, sizeof(MeasurementRecord));
    }
    // Has to be built after the loop above, so that it can receive the memory the dropped objects
    // gave back, still holding 0xA5 bytes.
    MeasurementDOB loaded("Ta::Dvb::MeasurementDOB");
    bool loads = true;
    try {
      LoadBytes(loaded, c.bytes);
    } catch (const std::exception&) {
      loads = false;
    }
    EXPECT_EQ(loads, expectedLoads) << c.what;
    // Compares the whole record, padding included, even when both loads threw: what was read
    // before the failure must agree as well, and everything else must be as construction over
    // zeroed memory leaves it.
    EXPECT_EQ(std::memcmp(loaded.record(), zeroed.get(), sizeof(MeasurementRecord)), 0) << c.what;
  }
}

#undef TV_SET
#undef TV_SET_LAYER
#undef TV_COUNT
#undef TV_COUNT_LAYER

}  // namespace tv_measurement_test
}  // namespace
