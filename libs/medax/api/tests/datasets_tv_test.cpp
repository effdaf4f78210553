// The TV-analyzer dataset behind the getters: the measurement result and the MPEG information
// copied into the program's records, over fixture datasets written by the library's own writer.

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/missing.h>
#include <testsupport/status.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Serialization/File.h"
#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "test_util.h"
#include "tv_setup_fixtures.h"
#include "values/EnumSetting.h"

namespace {
namespace datasets_tv_test {

namespace ser = Sys::Serialization;
using namespace Kdl::Api;
using Sys::Ta::Dvb::MeasurementData;
using MEnum = Sys::Ta::Dvb::MeasurementEnum;
using Status = Sys::Ta::Dvb::ParameterEnums::Status;
using Row = Kdl::Ta::Dvb::Setup::Row;

namespace {

// The loaded dataset is state of the whole process, so it is unloaded after each test. Classes
// derived from this one free their own sample blocks before that happens.
class TvDatasets : public ::testing::Test {
 protected:
  ~TvDatasets() override { UnloadDatasets(); }

  // Loads the fixture TV dataset after `change`.
  void load(const std::function<void(Kdl::Ta::Dvb::Dataset&)>& change = {}) {
    // This object lives only until load() returns; the getters work on what LoadDataset() read
    // back from the file. Another load replaces that dataset, so tests take their references from
    // Loaded().tv again afterwards. A failed ASSERT_ leaves only this function, not the test that
    // called it.
    auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
    tv_setup_fixtures::FillDataset(*dataset);
    if (change) change(*dataset);
    const std::string file = dir_ / "tv.set";
    ser::SaveFile(*dataset, file, ser::kCreatorPlx4View);
    ASSERT_EQ(LoadDataset(file), 0);
    ASSERT_TRUE(Loaded().tv);
  }

  // Takes the stored number: 1 for DVB-T/H, 2 for ISDB-T, 3 for DVB-T2. GetDvbDob() reports one
  // less in its standard field: 0, 1 and 2.
  static void standard(Kdl::Ta::Dvb::Dataset& d, uint32_t value) {
    d.getMeasurement().TvStandard()->setValue(Sys::Ta::Enum::TvStandard::Type{value});
  }

  medax_test::TempDir dir_;
};

// Gives a record whose bytes are all the same, so a field the getter skips can be recognized. With
// 0x7E a one-byte field reads 0x7E and a four-byte integer 0x7E7E7E7E. R must be a plain record
// that memset may fill.
template <class R>
R Filled(uint8_t byte) {
  R r;
  std::memset(&r, byte, sizeof r);
  return r;
}

TEST_F(TvDatasets, LoadsAndUnloads) {
  load();
  EXPECT_EQ(Loaded().tv->header.getApplicationName(), "DVB_TH_Receiver");
  UnloadDatasets();
  EXPECT_FALSE(Loaded().any());
}

TEST_F(TvDatasets, DvbResultByStandard) {
  // DVB-T/H: entry 0 of the layer arrays only; guard interval 2 is code 4.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    standard(d, 1);
    d.getMeasurement().GuardInterval()->setValue(MEnum::GuardInterval::Type{2});
  });
  const MeasurementData& m = Loaded().tv->getMeasurement();
  auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0xAB));
  // Keeps the filled state, both for the byte comparisons and for resetting r before the second
  // standard.
  const auto before = std::make_unique<SwpMtDvbDob>(*r);
  int16_t status = 9;
  GetDvbDob(&status, 0, r.get());
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+r->standard, 0);
  EXPECT_EQ(+r->guardInterval, 4);
  EXPECT_EQ(+r->merRms[0], m.MERrms()->getValue());
  // The expected state comes from the same code table, so this checks that the status passes
  // through the table, not the table's contents.
  EXPECT_EQ(+r->merRmsState[0], Codes::kSixState.forward(m.MERrms()->getStatus()));
  EXPECT_EQ(+r->berViterbi[0].mantissa,
            static_cast<int32_t>(m.BERbeforeViterbi()->getValue().getMantissa()));
  // Covers elements 1 and 2, the two layers after the first. For DVB-T/H they must keep their
  // fill, so a reader may use element 0 only.
  EXPECT_EQ(std::memcmp(&r->merRms[1], &before->merRms[1], 2 * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&r->berViterbi[1], &before->berViterbi[1], 2 * sizeof(SwpMtDvbErrorRate)),
            0);
  EXPECT_EQ(std::memcmp(&r->plp[0], &before->plp[0], sizeof r->plp), 0);  // DVB-T2 only

  // ISDB-T: all three layers; merPeak is not an ISDB-T result. Guard interval 9 is the default 8.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    standard(d, 2);
    d.getMeasurement().GuardInterval()->setValue(MEnum::GuardInterval::Type{9});
  });
  const MeasurementData& isdb = Loaded().tv->getMeasurement();
  *r = *before;
  GetDvbDob(&status, 0, r.get());
  EXPECT_EQ(+r->standard, 1);
  EXPECT_EQ(+r->guardInterval, 8);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(+r->merRms[i], isdb.MERrms(i)->getValue()) << i;
    EXPECT_EQ(+r->segments[i], static_cast<int32_t>(isdb.SegmentCount(i)->getValue())) << i;
  }
  EXPECT_EQ(std::memcmp(&r->merPeak[0], &before->merPeak[0], sizeof r->merPeak), 0);
}

TEST_F(TvDatasets, DecodedPlpIndexIsTheLastDeliveredMatch) {
  struct Case {
    uint32_t stateOf7;
    uint8_t index;
  };
  // PLP 5 is listed at 3 and at 7, and status 2 counts as delivered. With both delivered the later
  // one wins, index 7. With status 1 at 7 that entry is passed over and 3 remains.
  for (const Case& c : {Case{2, 7}, Case{1, 3}}) {
    load([&](Kdl::Ta::Dvb::Dataset& d) {
      standard(d, 3);
      MeasurementData& m = d.getMeasurement();
      m.DecodedPlpId()->setValue(5);
      for (uint16_t i = 0; i < 255; ++i) {
        m.PlpId(i)->setValue(i == 3 || i == 7 ? 5 : 200);
        m.PlpId(i)->setStatus(Status::Type{2});
      }
      m.PlpId(7)->setStatus(Status::Type{c.stateOf7});
    });
    auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0));
    int16_t status = 9;
    GetDvbDob(&status, 0, r.get());
    EXPECT_EQ(+r->standard, 2);
    EXPECT_EQ(+r->decodedPlpId, 5);
    EXPECT_EQ(+r->decodedPlpIndex, c.index);
    // Entry 254 is the last of the 255 that the loop above fills, so the copy must reach the end
    // of the list.
    EXPECT_EQ(+r->plp[254].plpId, 200);
  }
  // No match: 0.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    standard(d, 3);
    d.getMeasurement().DecodedPlpId()->setValue(250);
  });
  // Filled with 0x11, so the 0 has to be written by the getter. A match at entry 0 gives the same
  // index, so 0 alone does not tell that nothing was found. The call also shows that a null status
  // pointer is accepted.
  auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0x11));
  GetDvbDob(nullptr, 0, r.get());
  EXPECT_EQ(+r->decodedPlpIndex, 0);
}

TEST_F(TvDatasets, MpegNamesAreCutAndNulFilled) {
  load([](Kdl::Ta::Dvb::Dataset& d) {
    auto& mpeg = d.getMpeg();
    mpeg.setValid(true);
    mpeg.NetworkInfo()->setName(u"ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 characters
    mpeg.NetworkInfo()->setNumber(4711);
    mpeg.DecodedServiceInfo()->Service()->setName(u"ABC");
  });
  // The 'x' fill shows where the getter wrote. A short name is followed by NULs to the end of its
  // field, so no 'x' may be left there, while mainProgramPart is not written and keeps it.
  SwpMtMpegDob r = Filled<SwpMtMpegDob>('x');
  int16_t status = 9;
  GetDvbMpegDecoderDob(&status, 0, &r);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+r.valid, 1);
  EXPECT_EQ(+r.networkId, 4711);
  // The 25 characters are cut to the field's 20, T being the last. No terminator is left, so a
  // reader must limit the length to 20.
  EXPECT_EQ(std::string(r.networkProvider, 20), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(std::string(r.serviceName, 20), std::string("ABC") + std::string(17, '\0'));
  EXPECT_EQ(std::string(r.audioLanguage, 4), std::string("deu") + '\0');
  EXPECT_EQ(+r.audioPid, 481);
  EXPECT_EQ(+r.audioSampling, 48000);
  EXPECT_EQ(r.mainProgramPart[0], 'x');
}

// The two getters answer a missing TV dataset differently. GetDvbDob() leaves even the status at
// 9, so its caller has to preset it, while GetDvbMpegDecoderDob() reports failure.
TEST_F(TvDatasets, WithoutTvDataset) {
  auto r = std::make_unique<SwpMtDvbDob>(Filled<SwpMtDvbDob>(0x5A));
  const auto before = std::make_unique<SwpMtDvbDob>(*r);
  int16_t status = 9;
  GetDvbDob(&status, 0, r.get());
  EXPECT_EQ(status, 9);
  EXPECT_EQ(std::memcmp(r.get(), before.get(), sizeof *r), 0);
  SwpMtMpegDob mpeg = Filled<SwpMtMpegDob>(0x5A);
  GetDvbMpegDecoderDob(&status, 0, &mpeg);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_EQ(+mpeg.valid, 0x5A);
}

}  // namespace

// Register blocks of a test, freed with it.
class TvTraces : public TvDatasets {
 protected:
  // Runs before the base destructor, so the blocks go first and the dataset is unloaded after
  // them. Handles that a test never filled are still 0 and are passed along too. The register is
  // the only owner: a block freed elsewhere must have its handle cleared here.
  ~TvTraces() override {
    for (SwpYserie* s :
         {&rg_.trace1, &rg_.trace1Second, &rg_.trace2, &rg_.trace2Second, &rg_.constellation})
      GenElemsFree(&s->samples);
  }
  // T has to match what the block holds: uint8_t for the constellation, double for the curves. A
  // wrong type would read beyond the block or misread the samples, since neither T nor n is
  // checked.
  template <class T>
  std::vector<T> samples(const SwpYserie& s, size_t n) {
    GenElems block = s.samples;
    const auto* p = static_cast<const T*>(GenElemsLock(&block));
    std::vector<T> v(p, p + n);
    GenElemsUnlock(&block);
    return v;
  }
  // Works only for rows that hold an enumeration setting, and value() below only for rows that
  // hold a double. The value is the stored number, not the code that the getters report.
  static void item(Kdl::Ta::Dvb::Dataset& d, Row row, uint32_t value) {
    d.getSetup().get<Kdl::Common::EnumSettingBase>(row).setValue(value);
  }
  static void value(Kdl::Ta::Dvb::Dataset& d, Row row, double v) {
    d.getSetup().get<Kdl::Common::DoubleSettingBase>(row).setValue(v);
  }
  // Value-initialized, so the handles start at 0. The destructor relies on this in tests that
  // never fill the register.
  SwpSwRg rg_{};
};

TEST_F(TvTraces, RasterAndMerKTraces) {
  load([](Kdl::Ta::Dvb::Dataset& d) {
    MeasurementData& m = d.getMeasurement();
    m.setConstellationRows(2);
    m.setConstellationColumns(10);
    // Each word packs 16 cells of two bits, highest bits first. 0xE4 is 11 10 01 00 and gives
    // cells 0 to 3 as 3, 2, 1, 0. 0xD8 is 11 01 10 00 and gives cells 12 to 15 as 3, 1, 2, 0.
    m.getXValues(0)[0] = 0xE40000D8u;  // cells 3, 2, 1, 0, zeros, then 3, 1, 2, 0 (12 to 15)
    // Two rows of ten need 20 cells, so only cells 16 to 19 of this word are used and they are 0.
    // The 3 in cell 31 must not show up in the result.
    m.getXValues(0)[1] = 0x00000003u;  // cell 31 is 3
    item(d, Row::MeasurementMode, 2);
  });
  int16_t status = 9, changed = 0;
  GetTraces(&status, 1, &changed, 0, 0, 0, &rg_);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(+rg_.constellation.seriesOn, 1);
  // An ASSERT, because the 20 cells read below must exist in the block.
  ASSERT_EQ(+rg_.constellation.pointCount, 20);
  std::vector<uint8_t> cells(20, 0);
  cells[0] = 3;
  cells[1] = 2;
  cells[2] = 1;
  cells[12] = 3;
  cells[13] = 1;
  cells[14] = 2;
  EXPECT_EQ(samples<uint8_t>(rg_.constellation, 20), cells);
  EXPECT_EQ(+rg_.trace1.pointCount, 0);  // no MER(k) traces outside MER(k) mode

  // MER(k): kind 0 from result 0 on the setup's scale (result 0 not valid here), kind 1 from
  // result 1 on its own, with two curves for detector 1.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    item(d, Row::MeasurementMode, kTvMerK);
    item(d, Row::MerKTraceView, 0);
    value(d, Row::MerKMerReference, 40);
    value(d, Row::MerKMerRange, 30);
    MeasurementData& m = d.getMeasurement();
    // An invalid result still gives two full curves: 631 missing samples each, with the reference
    // 40 and range 30 from the setup.
    m.MerK(0)->setValid(false);
    auto* one = m.MerK(1);
    one->setValid(true);
    one->setDetector(Sys::Ta::Enum::MERk::Detector::Type{1});
    one->setMerKValue15(12.5);
    one->setMerKValue16(20);
    one->DisplayTrace1()[0] = 7.5f;
    // Not a number becomes the missing value in the register. The -3 at index 630 of the other
    // curve shows that the last point is copied too.
    one->DisplayTrace1()[1] = std::numeric_limits<float>::quiet_NaN();
    one->DisplayTrace2()[630] = -3.0f;
  });
  GetTraces(&status, 1, &changed, 0, 0, 0, &rg_);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  for (const SwpYserie* s : {&rg_.trace1, &rg_.trace1Second}) {
    EXPECT_EQ(+s->pointCount, 631);
    EXPECT_EQ(+s->levelReference, 40.0);
    EXPECT_EQ(+s->levelRange, 30.0);
    EXPECT_EQ(+s->valueUnit, 25);
    EXPECT_EQ(+s->xUnit, 10);
  }
  EXPECT_EQ(samples<double>(rg_.trace1, 631), std::vector<double>(631, platform::kMissingValue));
  // 12.5 and 20 are the result's own scale. The setup's 40 and 30 here would mean that the two
  // kinds of trace had been given the same source.
  EXPECT_EQ(+rg_.trace2.levelReference, 12.5);
  EXPECT_EQ(+rg_.trace2.levelRange, 20.0);
  // Detector value 1 of the result appears as 0 in the register.
  EXPECT_EQ(+rg_.trace2.detector, 0);
  const auto first = samples<double>(rg_.trace2, 631);
  EXPECT_EQ(first[0], 7.5);
  EXPECT_EQ(first[1], platform::kMissingValue);
  EXPECT_EQ(samples<double>(rg_.trace2Second, 631)[630], -3.0);
}

TEST_F(TvTraces, PhaseAndGroupDelay) {
  int16_t status = 9;
  GetPhaseGD(&status, &rg_);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);  // no TV dataset

  load([](Kdl::Ta::Dvb::Dataset& d) {
    item(d, Row::ChannelAnalysisType, 1);  // group delay
    auto& analysis = d.getSetup().get<Kdl::Ta::Dvb::ChannelAnalysis::CommonChannelAnalysisSetup>(
        Row::ChannelAnalysis1);
    analysis.getTrace(0).getTraceMode().setValue(1u);  // the first data set
    // The level reference is not stored: the getter derives it as half the range, 40 / 2 = 20.
    analysis.getTrace(0).getRange().setValue(40);
    analysis.getTrace(1).getTraceMode().setValue(0u);  // view: the second data set
    // Stored in seconds and reported with unit code 7 as 500, which is 0.5e-6 times 1e9. The
    // scaling can round, hence the EXPECT_DOUBLE_EQ below.
    analysis.getTrace(1).getRange().setValue(0.5e-6);
    MeasurementData& m = d.getMeasurement();
    m.ChannelAnalysisData(0).setValid(true);
    m.ChannelAnalysisData(0).DisplayTrace1(0)[5] = 1.25f;
    // The second trace takes its samples from this data set. Being invalid, it still yields a
    // curve of 631 missing samples, with its range and unit filled in.
    m.ChannelAnalysisData(1).setValid(false);
  });
  GetPhaseGD(&status, &rg_);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+rg_.trace1.application, 7);
  EXPECT_EQ(+rg_.trace1.levelRange, 40.0);
  EXPECT_EQ(+rg_.trace1.levelReference, 20.0);
  EXPECT_EQ(+rg_.trace1.valueUnit, 25);
  EXPECT_EQ(samples<double>(rg_.trace1, 631)[5], 1.25);
  EXPECT_EQ(+rg_.trace2.valueUnit, 7);
  EXPECT_EQ(+rg_.trace2.displayUnit, 7);
  EXPECT_DOUBLE_EQ(+rg_.trace2.levelRange, 500.0);
  EXPECT_EQ(+rg_.trace2.traceMode, 0);
  EXPECT_EQ(samples<double>(rg_.trace2, 631), std::vector<double>(631, platform::kMissingValue));
}

TEST_F(TvTraces, PeakToPeakSkipsMissingSamples) {
  // The block has room for 1201 doubles, but only the first pointCount of them are set. The rest
  // is never written here, so the code under test must stop at pointCount.
  auto fill = [](SwpYserie& s, std::vector<double> v) {
    s.pointCount = static_cast<int32_t>(v.size());
    GenElems block = 0;
    ASSERT_EQ(GenElemsAlloc(&block, 1201, 8, 0), 0);
    s.samples = block;
    auto* p = static_cast<double*>(GenElemsLock(&block));
    std::copy(v.begin(), v.end(), p);
    GenElemsUnlock(&block);
  };
  fill(rg_.trace1, {1, platform::kMissingValue, -2, 4});
  fill(rg_.trace1Second, {10, 10, 10, 10});
  fill(rg_.trace2, {platform::kMissingValue, platform::kMissingValue});
  // Preset to 9, so the zeros expected below must come from the call.
  double a = 9, b = 9;
  GetPhaseGDPeakToPeak(&rg_, &a, &b);
  EXPECT_EQ(a, 0);  // trace 2 off
  // Up to here both traces were off and the answer was 0. With them on, trace 1 runs from -2 to 4,
  // which gives 6; counting the missing sample would spoil that result.
  rg_.trace1.seriesOn = rg_.trace2.seriesOn = 1;
  rg_.trace1.detector = 5;
  GetPhaseGDPeakToPeak(&rg_, &a, &b);
  EXPECT_EQ(a, 6.0);
  EXPECT_EQ(b, 0.0);        // no value at all
  // With detector 1 both curves form one range: the highest value is the second curve's 10, the
  // lowest the first curve's -2, which gives 12. With detector 5 the second curve was ignored.
  rg_.trace1.detector = 1;  // with the second curve
  GetPhaseGDPeakToPeak(&rg_, &a, &b);
  EXPECT_EQ(a, 12.0);
}

TEST_F(TvTraces, EchoPatternBothWays) {
  load([](Kdl::Ta::Dvb::Dataset& d) {
    // With the peak list frozen, the pattern is read from entry 2 and the reference from entry 1.
    // The two entries get different values, so a mix-up would show.
    item(d, Row::EchoPatternFreezePeakList, 1);
    value(d, Row::EchoPatternPeakListThreshold, -33);
    MeasurementData& m = d.getMeasurement();
    auto& frozen = m.EchoPatternData(2);
    frozen.setValid(true);
    frozen.setReferenceLevel(-12.5);
    frozen.setFirstSampleTime(-1.0f);  // microseconds
    frozen.setSampleStepSize(0.1f);
    frozen.setLevelDataLength(100);
    // A flat floor of -40 with one peak of -10 at sample 50. Its time is -1.0 + 50 * 0.1 = 4.0
    // microseconds, the centre of the window used below.
    for (uint32_t i = 0; i < 100; ++i) frozen.LevelData()[i] = -40.0f + (i == 50 ? 30.0f : 0.0f);
    m.EchoPatternData(1).setSpanInSeconds(2e-5);
    m.EchoPatternData(1).setCenterPositionInSeconds(3e-6);
  });
  auto pattern = std::make_unique<SwpMtDvbEchoPattern>();
  auto reference = std::make_unique<SwpMtDvbEchoPattern>();
  int16_t status = 9;
  GetDvbEchoPattern(&status, pattern.get(), reference.get());
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+pattern->valid, 1);
  EXPECT_EQ(+pattern->setupValueA, -12.5);
  EXPECT_EQ(+pattern->peakListThreshold, -33.0);
  EXPECT_EQ(+pattern->levelDataLength, 100);
  EXPECT_EQ(pattern->pattern[50], -10.0f);
  EXPECT_EQ(+reference->extraA, 2e-5);
  EXPECT_EQ(+reference->extraB, 3e-6);

  // Resampled over a window of 10 us around 4 us: the pattern's samples and missing bins.
  SwpSuDvbSettings settings{};
  // The window runs from -1 to 9 microseconds. Its 1201 bins lie about 8.3 ns apart, while the
  // samples are 100 ns apart. The test asks only that the peak and missing bins both occur, not
  // where they are.
  settings.echoSpanSeconds = 1e-5;
  settings.echoCentreSeconds = 4e-6;
  settings.echoSpanUnit = 7;
  UpdateDvbEchoPattern(&status, pattern.get(), &settings, &rg_, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+rg_.trace1.pointCount, 1201);
  EXPECT_EQ(+rg_.trace1.xUnit, 7);
  EXPECT_EQ(+rg_.trace1.seriesOn, 1);
  const auto bins = samples<double>(rg_.trace1, 1201);
  EXPECT_NE(std::count(bins.begin(), bins.end(), -10.0), 0);
  EXPECT_NE(std::count(bins.begin(), bins.end(), platform::kMissingValue), 0);
  // The last argument accepts 0 but not 2, which is reported as a failure.
  UpdateDvbEchoPattern(&status, pattern.get(), &settings, &rg_, 2);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);

  // The echo-pattern marker over the peak list (strongest first): the main peak, then the next.
  pattern->count32800 = 2;
  pattern->listA[0] = 4.0f;
  pattern->listB[0] = -10.0f;
  pattern->listA[1] = 1.0f;
  pattern->listB[1] = -40.0f;
  // The last argument selects the move. 0 goes to the strongest peak whatever the current position
  // is; 1 goes from the peak at 4.0 to the next weaker one at 1.0.
  EXPECT_EQ(MarkerGetDvbPosition(0, *pattern, settings, 0), 4.0);
  EXPECT_EQ(MarkerGetDvbPosition(4.0, *pattern, settings, 1), 1.0);
  EXPECT_EQ(MarkerGetDvbPosition(4.0, *pattern, settings, 2), 0.0);
  // The list is still filled, but an invalid pattern gives 0.0. As 0.0 could also be a real
  // position, a caller has to look at valid to tell the two apart.
  pattern->valid = 0;
  EXPECT_EQ(MarkerGetDvbPosition(0, *pattern, settings, 0), 0.0);
}

TEST_F(TvTraces, DvbSettings) {
  load([](Kdl::Ta::Dvb::Dataset& d) {
    item(d, Row::MpegDecoderActivate, 0);
    // The stored mode 6 is reported as kind 4: the getter translates the number and does not copy
    // it.
    item(d, Row::MeasurementMode, 6);
    item(d, Row::TvStandard, 3);
    value(d, Row::OccupiedBandwidth, 7.5e6);
    value(d, Row::RfWithoutOffset, 498e6);
    value(d, Row::FreqOffset, 250e3);
  });
  const Kdl::Ta::Dvb::Setup& s = Loaded().tv->getSetup();
  auto r = std::make_unique<SwpSuDvbSettings>(Filled<SwpSuDvbSettings>(0x7E));
  int16_t status = 9;
  GetDvbSettings(&status, r.get());
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+r->tvMeasKind, 4);  // echo pattern
  EXPECT_EQ(+r->levelUnit, 22);
  EXPECT_EQ(+r->occupiedBandwidth, 7.5e6);
  EXPECT_EQ(+r->occupiedBandwidthExt, 7.5e6);
  // A file does not keep "RF": it is the stored frequency plus the offset, as the setup holds it.
  EXPECT_EQ(+r->rfWithoutOffset, 498e6);
  EXPECT_EQ(+r->freqOffset, 250e3);
  EXPECT_EQ(+r->rfFrequency, 498.25e6);
  // The DVB-T2 limit table's name, zero-filled; the last byte of the field is never written.
  const std::string name =
      s.get<Kdl::Ta::Dvb::LimitTableSettingBase>(Row::LimitTableDvbT2).getName();
  // Guards the subtraction below: for a name longer than 32 characters, 32 - name.size() would
  // wrap around to a huge unsigned count.
  ASSERT_LT(name.size(), 32u);
  EXPECT_EQ(std::string(r->standardName, 32), name + std::string(32 - name.size(), '\0'));
  EXPECT_EQ(r->standardName[32], 0x7E);
  // Spectrum-only fields stay.
  EXPECT_EQ(+r->shoulderAttenuationOn, 0x7E);

  // The MPEG decoder on reports measurement kind 15.
  load([](Kdl::Ta::Dvb::Dataset& d) { item(d, Row::MpegDecoderActivate, 1); });
  // The record is not refilled, so it still holds kind 4 from the first call; the 7 shows that the
  // field was written again.
  GetDvbSettings(&status, r.get());
  EXPECT_EQ(+r->tvMeasKind, 7);
  SwpSuDvbMpegDecoderSettings mpeg = Filled<SwpSuDvbMpegDecoderSettings>(0x7E);
  GetDvbMpegDecoderSettings(&status, &mpeg);
  EXPECT_EQ(+mpeg.decoderOn, 1);
  EXPECT_EQ(+mpeg.reserved4, 0x7E7E7E7E);
}

// In another mode the call answers OK and still writes nothing. OK therefore does not mean that
// the record was filled, and a caller should preset it.
TEST_F(TvTraces, ChannelAnalysisTraceSettingsOnlyInItsMode) {
  load([](Kdl::Ta::Dvb::Dataset& d) { item(d, Row::MeasurementMode, 7); });
  SwpSuChannelAnalysisTraceSettings r = Filled<SwpSuChannelAnalysisTraceSettings>(0x7E);
  const SwpSuChannelAnalysisTraceSettings before = r;
  int16_t status = 9;
  GetChannelAnalysisTraceSettings(&status, &r);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);

  load([](Kdl::Ta::Dvb::Dataset& d) {
    item(d, Row::MeasurementMode, kTvChannelAnalysis);
    item(d, Row::ChannelAnalysisType, 1);
    auto& analysis = d.getSetup().get<Kdl::Ta::Dvb::ChannelAnalysis::CommonChannelAnalysisSetup>(
        Row::ChannelAnalysis1);
    // Mode 3 on the first trace and 0 on the second set the derived flags apart:
    // trace1ModeNotThree and trace1ModeIsZero are 0, trace2ModeIsZero is 1.
    analysis.getTrace(0).getTraceMode().setValue(3u);
    analysis.getTrace(1).getTraceMode().setValue(0u);
    analysis.getTrace(1).getRange().setValue(0.25e-6);
  });
  GetChannelAnalysisTraceSettings(&status, &r);
  EXPECT_EQ(+r.display, 1);
  EXPECT_EQ(+r.trace1Mode, 3);
  EXPECT_EQ(+r.trace1ModeNotThree, 0);
  EXPECT_EQ(+r.trace1ModeIsZero, 0);
  EXPECT_EQ(+r.trace2ModeIsZero, 1);
  // Stays in seconds as stored, unlike the level range from GetPhaseGD(), which is scaled by 1e9.
  EXPECT_EQ(+r.trace2Range, 0.25e-6);
  EXPECT_EQ(+r.trace1Spare, 0x7E);
}

TEST_F(TvTraces, TvPartsOfTheCommonSettingsGetters) {
  load([](Kdl::Ta::Dvb::Dataset& d) {
    item(d, Row::MeasurementMode, kTvMerK);
    // Spread over 631 carriers this gives 10 kHz for each, so a marker that is one carrier off
    // would miss the expected frequency by about that much.
    value(d, Row::OccupiedBandwidth, 6.31e6);
    value(d, Row::RfWithoutOffset, 500e6);
    value(d, Row::FreqOffset, 1000);
    auto& markers = d.getSetup().get<Kdl::Ta::Dvb::CommonMarkerSetup>(Row::MERkMarkers);
    // The fraction is dropped, not rounded. Carrier 315 is the middle of 0 to 630, so the marker
    // lies exactly at the RF plus the offset, 500e6 + 1000. Rounding to 316 would move it one
    // carrier up.
    markers.getMarker(1).getPosition().setValue(315.9);  // carrier 315, the middle one
  });
  // Through the getters that serve every kind: TV comes after distance to fault.
  int16_t status = 9;
  SwpSuMarkerSettings markers = Filled<SwpSuMarkerSettings>(0);
  GetMarkerSettings(&status, &markers);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_DOUBLE_EQ(+markers.marker2.frequencyPosition, 500e6 + 1000);
  EXPECT_EQ(+markers.marker2.timePosition, 0.0);

  SwpSuTraceSettings trace = Filled<SwpSuTraceSettings>(0x7E);
  GetTraceSettings(&status, 0, &trace);
  EXPECT_EQ(+trace.detectorIndicator, 1);
  EXPECT_EQ(+trace.autoDetector, 0x7E);

  SwpSuSweepSettings sweep = Filled<SwpSuSweepSettings>(0x7E);
  GetSweepSettings(&status, &sweep);
  EXPECT_EQ(+sweep.sweepTime, 1.0);
  // The untouched value is taken from a second filled record, so the test need not spell out what
  // the fill bytes mean in this field's type.
  EXPECT_EQ(+sweep.triggerDelay, +Filled<SwpSuSweepSettings>(0x7E).triggerDelay);

  // Outside MER(k): detector 5, indicator 1; the echo-pattern markers give time and distance.
  load([](Kdl::Ta::Dvb::Dataset& d) {
    item(d, Row::MeasurementMode, kTvEchoPattern);
    auto& markers = d.getSetup().get<Kdl::Ta::Dvb::CommonMarkerSetup>(Row::EchoPatternMarkers);
    markers.getMarker(0).getPosition().setValue(2e-6);
  });
  GetTraceSettings(&status, 2, &trace);
  EXPECT_EQ(+trace.detector, 5);
  EXPECT_EQ(+trace.showTrace, 1);
  GetMarkerSettings(&status, &markers);
  EXPECT_EQ(+markers.marker1.timePosition, 2e-6);
  // 600 / 2e-6 is 3e8, so the distance uses the rounded speed of light. The exact constant would
  // give about 599.58 and fail this check.
  EXPECT_DOUBLE_EQ(+markers.marker1.distance, 600.0);

  SwpSuAmplitudeSettings amplitude = Filled<SwpSuAmplitudeSettings>(0);
  // The echo pattern mode of the last load is still active, so these amplitude values are the ones
  // for that mode.
  GetAmplitudeSettings(&status, 0, &amplitude);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+amplitude.scaleRange, 50.0);
  EXPECT_EQ(+amplitude.amplitudeUnit, 25);
}

}  // namespace datasets_tv_test
}  // namespace
