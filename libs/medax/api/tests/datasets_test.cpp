// The loaded dataset: loading by application name, failed loads, the trace copy into a register
// and the result getters, over fixture datasets written by the library's own writer.

#include "api/Datasets.h"

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/missing.h>
#include <testsupport/status.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "data_fixtures.h"
#include "test_util.h"

namespace {
namespace datasets_test {

namespace ser = Sys::Serialization;
using namespace Kdl::Api;
using medax_fixtures::FixtureLevel;

namespace {

// Marks a sample without a value. The tests compare with plain equality, so a getter has to write
// exactly this double.
constexpr double kMissing = platform::kMissingValue;

// GoogleTest builds a new fixture object for each test, so the directory and the block list start
// fresh. The loaded dataset does not: LoadDataset(), Loaded() and UnloadDatasets() share one state
// for the whole process, which is why it has to be cleared between tests.
class Datasets : public ::testing::Test {
 protected:
  // Runs even when an ASSERT_ ends the test early, so a dataset cannot leak into the next test. A
  // sample block is freed here only if the test handed its handle over, through release() or by
  // pushing it to blocks_.
  ~Datasets() override {
    UnloadDatasets();
    for (GenElems& block : blocks_) GenElemsFree(&block);
  }

  std::string path(const std::string& name) const { return dir_ / name; }

  // Saves a plain Dataset with nothing set but the application name in its header, enough to test
  // how a load reacts to the name. The empty name gets the file name none.set, since application +
  // ".set" would leave only the extension.
  std::string header(const std::string& application) {
    Kdl::Common::Dataset dataset;
    dataset.header.setApplicationName(application);
    const std::string file = path(application.empty() ? "none.set" : application + ".set");
    ser::SaveFile(dataset, file, ser::kCreatorPlx4View);
    return file;
  }

  template <class D>
  std::string write(D& dataset, const std::string& name) {
    const std::string file = path(name);
    ser::SaveFile(dataset, file, ser::kCreatorPlx4View);
    return file;
  }

  // `change` runs after the fixture is filled and before it is saved, so it can override a fixture
  // value. An empty function tests false and is skipped. The file name is fixed: a second call in
  // the same test overwrites the first file.
  std::string spectrum(const std::function<void(Kdl::SA::SaDataset&)>& change = {}) {
    Kdl::SA::SaDataset dataset;
    medax_fixtures::FillSpectrumDataset(dataset);
    if (change) change(dataset);
    return write(dataset, "spectrum.set");
  }

  // The samples of a descriptor (its block is freed with the test).
  std::vector<double> samples(const SwpYserie& series, size_t n) {
    // The lock call needs a handle it can modify, and `series` is const, so it works on a local
    // copy. The samples are copied out while the block is locked. Nothing checks n: the caller
    // must not ask for more doubles than the block holds.
    GenElems block = series.samples;
    const auto* p = static_cast<const double*>(GenElemsLock(&block));
    std::vector<double> v(p, p + n);
    GenElemsUnlock(&block);
    return v;
  }
  // Status starts at 77 and changed at 9, so a test can tell a value the getter wrote from one it
  // left alone: trace 4 of a network analyzer, for example, gives back 77. The caller owns the
  // blocks in the returned register and passes them to release().
  SwpSwRg traces(int16_t allocate = 1, int16_t trace = 0, int16_t* status = nullptr) {
    SwpSwRg rg{};
    int16_t st = 77, changed = 9;
    GetTraces(&st, allocate, &changed, 0, 0, trace, &rg);
    if (status) *status = st;
    return rg;
  }
  // Moves the curves' blocks to blocks_, which frees them after the test, and zeroes the handles.
  // A second release() of the same register therefore adds nothing, and no block is listed twice.
  void release(SwpSwRg& rg) {
    for (SwpYserie* s : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second}) {
      if (s->samples) blocks_.push_back(s->samples);
      s->samples = 0;
    }
  }

  // Members are destroyed after the destructor's body, so the directory object still exists while
  // the dataset is unloaded.
  medax_test::TempDir dir_;
  std::vector<GenElems> blocks_;
};

// Status and loaded state are checked separately because they can differ: "Receiver" answers 0 and
// still fills no slot, while the other names answer 1. Status 0 alone therefore does not prove
// that a dataset is there.
TEST_F(Datasets, LoadByApplicationName) {
  struct Case {
    std::string application;
    int16_t status;
    bool loaded;
  };
  const Case cases[] = {
      {"DigitalStandard", 1, false},
      {"spectrumanalyzer", 1, false},
      {"", 1, false},
      {"Receiver", 0, false},
      {"Wcdma", 1, false},
      {"CableAntennaTester", 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadDataset(header(c.application)), c.status) << c.application;
    EXPECT_EQ(Loaded().any(), c.loaded) << c.application;
  }
  // From here on the files carry full datasets. The first load follows a row of refused names with
  // no unload in between, so a refusal must not block later loads.
  EXPECT_EQ(LoadDataset(spectrum()), 0);
  EXPECT_TRUE(Loaded().spectrum);

  Kdl::SA::NaDataset network;
  medax_fixtures::FillNetworkAnalyzerDataset(network);
  EXPECT_EQ(LoadDataset(write(network, "network.set")), 0);
  EXPECT_TRUE(Loaded().network);
  EXPECT_FALSE(Loaded().spectrum);  // a load empties every slot first

  Kdl::SA::PmDataset meter;
  medax_fixtures::FillPowerMeterDataset(meter);
  EXPECT_EQ(LoadDataset(write(meter, "meter.set")), 0);
  EXPECT_TRUE(Loaded().powerMeter);
  EXPECT_FALSE(Loaded().network);
  // The second call runs with nothing loaded and must do no harm. The fixture's destructor depends
  // on that, since it unloads once more after this test.
  UnloadDatasets();
  UnloadDatasets();
  EXPECT_FALSE(Loaded().any());
}

// A good load comes before the missing, the altered-magic and the cut file, so the empty state
// afterwards shows that the failed load removed the earlier dataset. Without it, any() would be
// false from the start and prove nothing.
TEST_F(Datasets, FailedLoadsLeaveNothingLoaded) {
  const std::string good = spectrum();
  // Hides the fixture's write() within this test and stores raw bytes instead of a serialized
  // dataset. The temporary stream is closed at the end of its statement, so the file is complete
  // before its path is returned. Binary mode keeps line-end bytes unchanged.
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  };
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string otherMagic = bytes;
  otherMagic[5] = 'X';  // "Tavir" -> "XTavi"-like text of another magic
  std::string notAString = bytes;
  // Only byte 0 differs from the good file, yet the error is another one: TypeMismatch here,
  // against ReadError for the change at byte 5.
  notAString[0] = 17;

  // Each failing load throws before it could answer a status.
  auto load = [](const std::string& file) { std::ignore = LoadDataset(file); };
  ASSERT_EQ(LoadDataset(good), 0);
  EXPECT_THROW(load(path("missing.set")), ser::ReadError);
  EXPECT_FALSE(Loaded().any());
  ASSERT_EQ(LoadDataset(good), 0);
  EXPECT_THROW(load(write("magic.set", otherMagic)), ser::ReadError);
  EXPECT_FALSE(Loaded().any());
  EXPECT_THROW(load(write("first.set", notAString)), ser::TypeMismatch);
  // The header reads, the rest of the file is cut: the second read fails.
  ASSERT_EQ(LoadDataset(good), 0);
  // The product is taken first: 1000 bytes give 2000 / 3 = 666. Written as size * (2 / 3), the
  // integer division would give 0 and the file would be empty, so even the header could not be
  // read.
  EXPECT_THROW(load(write("cut.set", bytes.substr(0, bytes.size() * 2 / 3))), ser::ReadError);
  EXPECT_FALSE(Loaded().any());
}

// The fixture leaves the memory trace invalid, so its state flag is set here. Otherwise trace2
// would come back off and without a block, as the next test shows.
TEST_F(Datasets, SpectrumTraceIntoAFreshRegister) {
  ASSERT_EQ(LoadDataset(spectrum(
                [](Kdl::SA::SaDataset& d) { d.applicationData.memoryTrace1.setStateFlag(true); })),
            0);
  int16_t status = 77;
  SwpSwRg rg = traces(1, 0, &status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  const SwpYserie& first = rg.trace1;
  EXPECT_EQ(first.seriesOn, 1);
  EXPECT_EQ(first.pointCount, 631);
  EXPECT_EQ(rg.trace1Second.pointCount, 631);
  // One below pointCount: 631 points give 630. The refill test uses pointsB as the index at which
  // rewriting starts, and countB as the count that the caller's expected value is matched with.
  EXPECT_EQ(first.pointsB, 630);
  EXPECT_EQ(first.countB, 11);
  EXPECT_EQ(first.valueUnit, 22);
  EXPECT_EQ(first.xUnit, 10);
  EXPECT_EQ(first.application, 1);
  EXPECT_EQ(first.detector, 0);
  EXPECT_EQ(first.traceMode, 1);
  EXPECT_EQ(first.traceMath, 2);  // math mode 1
  // Unary plus passes a temporary copy of the field. EXPECT_EQ takes its arguments by reference,
  // and a field of a packed record cannot be bound to one.
  EXPECT_EQ(+first.valueB, 0.5);
  const auto a = samples(first, 631);
  const auto b = samples(rg.trace1Second, 631);
  // The second argument of FixtureLevel is 0 for the first curve and 1 for the second, so swapped
  // curves would fail. ASSERT_EQ stops at the first wrong sample instead of reporting up to 631 of
  // them.
  for (uint32_t k = 0; k < 631; ++k) {
    ASSERT_EQ(a[k], FixtureLevel(1, 0, k, 631)) << k;
    ASSERT_EQ(b[k], FixtureLevel(1, 1, k, 631)) << k;
  }
  // The memory trace: every point it has, the rest missing; its counts stay 1201.
  EXPECT_EQ(rg.trace2.seriesOn, 1);
  EXPECT_EQ(rg.trace2.pointCount, 1201);
  EXPECT_EQ(rg.trace2.displayUnit, rg.trace2.valueUnit);
  // The dataset has 631 values for 1201 points, so samples 0 to 630 are real and the remaining 570
  // are missing. Index 631 is the first missing one.
  const auto m = samples(rg.trace2, 1201);
  EXPECT_EQ(m[5], FixtureLevel(3, 0, 5, 631));
  EXPECT_EQ(m[631], kMissing);
  release(rg);
}

// The two traces treat an invalid state differently. Trace 1 still gets both of its blocks, each
// with 1201 missing samples, while the memory trace gets handle 0. Code that reads trace2 must
// check the handle before it locks it.
TEST_F(Datasets, InvalidTraceGivesTwoBlocksOfMissingSamples) {
  ASSERT_EQ(LoadDataset(spectrum(
                [](Kdl::SA::SaDataset& d) { d.applicationData.trace1.setStateFlag(false); })),
            0);
  int16_t status = 77;
  SwpSwRg rg = traces(1, 0, &status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(rg.trace1.seriesOn, 0);
  EXPECT_EQ(samples(rg.trace1, 1201), std::vector<double>(1201, kMissing));
  EXPECT_EQ(samples(rg.trace1Second, 1201), std::vector<double>(1201, kMissing));
  EXPECT_EQ(rg.trace2.seriesOn, 0);  // the fixture's memory trace is not valid
  EXPECT_EQ(rg.trace2.samples, 0u);
  release(rg);
}

// Allocate is 0 in these calls, so the register's existing blocks are refilled. They are first
// marked with 1.0, and the samples that still hold 1.0 afterwards are those the getter did not
// rewrite.
TEST_F(Datasets, RefillRewritesFromTheLastPointsB) {
  ASSERT_EQ(LoadDataset(spectrum()), 0);
  SwpSwRg rg = traces();
  auto mark = [&](SwpYserie& s) {
    GenElems block = s.samples;
    auto* p = static_cast<double*>(GenElemsLock(&block));
    std::fill(p, p + 631, 1.0);
    GenElemsUnlock(&block);
  };
  // Each tuple is mode, expected count and whether the whole curve is rewritten. Mode 0 compares
  // no count, so expected 0 against 11 still resumes at pointsB. In mode 1, 11 matches and also
  // resumes, while 12 does not match and rewriting starts at sample 0.
  for (const auto& [mode, expected, rewritesAll] :
       {std::tuple{0, 0, false}, std::tuple{1, 11, false}, std::tuple{1, 12, true}}) {
    mark(rg.trace1);
    // Set again in each round, because GetTraces() stores the new values in the register. Without
    // this the second round would start from 630 and leave sample 100 marked.
    rg.trace1.pointsB = 100;
    rg.trace1.countB = 11;
    int16_t status = 77, changed = 9;
    GetTraces(&status, 0, &changed, static_cast<uint8_t>(mode), static_cast<int16_t>(expected), 0,
              &rg);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
    const auto v = samples(rg.trace1, 631);
    // Samples 99 and 100 lie on either side of the starting index 100. Sample 99 keeps its mark
    // unless the whole curve is rewritten; sample 100 is rewritten in each of the three cases.
    EXPECT_EQ(v[99], rewritesAll ? FixtureLevel(1, 0, 99, 631) : 1.0) << mode << expected;
    EXPECT_EQ(v[100], FixtureLevel(1, 0, 100, 631));
    // pointsB 630 of 631 points rose from 100: changed only where the count matched.
    EXPECT_EQ(changed, 0) << mode << expected;
  }
  // A register whose blocks are too small gets them made big enough.
  release(rg);
  // Each block has room for 10 elements of 8 bytes, 80 bytes in all, while 631 doubles need 5048.
  // Reading sample 630 afterwards works only if the getter enlarged the block, although allocate
  // is 0.
  SwpSwRg small{};
  for (SwpYserie* s : {&small.trace1, &small.trace1Second})
    ASSERT_EQ(GenElemsAlloc(&s->samples, 10, 8, 0), 0);
  int16_t status = 77, changed = 9;
  GetTraces(&status, 0, &changed, 0, 0, 0, &small);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(samples(small.trace1, 631)[630], FixtureLevel(1, 0, 630, 631));
  // Released after the call, so the handles that are freed are the ones the getter left in the
  // register.
  release(small);
}

TEST_F(Datasets, NetworkAndDistanceToFaultSeries) {
  Kdl::SA::NaDataset network;
  medax_fixtures::FillNetworkAnalyzerDataset(network);
  ASSERT_EQ(LoadDataset(write(network, "network.set")), 0);
  // Trace 0 of a channel: curve s from series s; trace 1 (the channel's second trace): series 1.
  SwpSwRg rg = traces(1, 0);
  EXPECT_EQ(rg.trace1.application, 2);
  EXPECT_EQ(rg.trace1.format, 2);
  EXPECT_EQ(rg.trace1.measurementKind, 1);
  EXPECT_EQ(rg.trace1.countC, 40);
  EXPECT_EQ(rg.trace1.codeH, 3);
  EXPECT_EQ(samples(rg.trace1Second, 631)[7], FixtureLevel(10, 1, 7, 631));
  EXPECT_EQ(samples(rg.trace2, 631)[7], FixtureLevel(20, 0, 7, 631));
  release(rg);
  // Trace 1 puts series 1 into the first curve, so the expected level is the one that trace 0 had
  // in its second curve.
  rg = traces(1, 1);
  EXPECT_EQ(samples(rg.trace1, 631)[7], FixtureLevel(10, 1, 7, 631));
  release(rg);
  int16_t status = 77;
  // A trace number out of range writes nothing: status keeps 77 and the handle stays 0, so there
  // is no block to release.
  rg = traces(1, 4, &status);  // the network analyzer has traces 0 to 3
  EXPECT_EQ(status, 77);
  EXPECT_EQ(rg.trace1.samples, 0u);

  Kdl::SA::DtfDataset dtf;
  medax_fixtures::FillDistanceToFaultDataset(dtf);
  ASSERT_EQ(LoadDataset(write(dtf, "dtf.set")), 0);
  rg = traces(1, 0);
  EXPECT_EQ(rg.trace1.application, 4);
  EXPECT_EQ(rg.trace1.format, 3);
  EXPECT_EQ(samples(rg.trace2, 631)[9], FixtureLevel(31, 2, 9, 631));  // memory format 4
  release(rg);
}

TEST_F(Datasets, WithoutTracesOnlyChangedIsWritten) {
  Kdl::SA::PmDataset meter;
  medax_fixtures::FillPowerMeterDataset(meter);
  ASSERT_EQ(LoadDataset(write(meter, "meter.set")), 0);
  SwpSwRg rg{};
  // The 5 would be lost if the register were cleared or filled. Note that changed becomes 1
  // although no sample was delivered, so changed alone does not tell a caller that the register
  // holds a curve.
  rg.trace1.pointCount = 5;
  int16_t status = 77, changed = 9;
  GetTraces(&status, 1, &changed, 0, 0, 0, &rg);
  EXPECT_EQ(status, 77);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(rg.trace1.pointCount, 5);
}

TEST_F(Datasets, SpectrumResults) {
  ASSERT_EQ(LoadDataset(spectrum(
                [](Kdl::SA::SaDataset& d) { d.applicationData.semLimitLine.setStateFlag(true); })),
            0);
  int16_t status = 77;
  SwpMtChannelPowerDob power{};
  // Preset to a value other than the expected 0, which shows that the getter writes the field. The
  // 99 in noise.unit below shows the opposite: that getter leaves the unit alone.
  power.settingCode = 2;
  GetChannelPowerDob(&status, 0, &power);
  EXPECT_EQ(power.valid, 1);
  EXPECT_EQ(+power.value, -23.5);
  EXPECT_EQ(power.unit, 22);
  EXPECT_EQ(power.settingCode, 0);  // the setup's per-hertz mode, off
  SwpMtCarrierNoiseDob noise{};
  noise.unit = 99;
  GetCarrierNoiseDob(&status, 0, &noise);
  EXPECT_EQ(+noise.value, 41.0);
  EXPECT_EQ(noise.unit, 99);
  EXPECT_EQ(status, 77);  // these getters write no status

  SwpMtOccupiedBwDob obw{};
  GetOccupiedBwDob(&status, 0, &obw);
  // The fixture's numbers: 99 %, -12 dBm, 4.5 MHz; the bandwidth is the third.
  EXPECT_EQ(obw.valid, 1);
  EXPECT_EQ(+obw.bandwidth, 4.5e6);
  EXPECT_EQ(obw.unit, 10);  // Hz
  EXPECT_EQ(+obw.resultValue2, 99.0);
  EXPECT_EQ(+obw.resultValue3, -12.0);

  SwpMtMarkerDob markers{};
  GetMarkerDob(&status, 0, &markers);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(markers.markers[0].state, 1);
  // The marker's level equals sample 97 of the first curve of trace 1, so a marker read from
  // another point or curve would fail.
  EXPECT_EQ(+markers.markers[0].yValue, FixtureLevel(1, 0, 97, 631));
  EXPECT_EQ(+markers.markers[0].attachedValue, 1.25e8);
  EXPECT_EQ(+markers.markers[1].hvmValue, 2.5);
  EXPECT_EQ(+markers.markers[1].attachedValue, 0.0);
  EXPECT_EQ(markers.markers[2].state, 0);

  SwpMtAcpAclrDob acp{};
  GetAcpAclrDob(&status, 0, &acp);
  EXPECT_EQ(+acp.txPower[3], -13.0);
  // A fresh setup's adjacent-channel display mode is 1: the second set.
  EXPECT_EQ(+acp.lowerAdjPower[2], -52.0);
  // In the fixture the upper value is the lower one minus 100, -52 and -152, so exchanged sides
  // would be noticed.
  EXPECT_EQ(+acp.upperAdjPower[2], -152.0);
  EXPECT_EQ(+acp.lowerRefChannel, 2.0);
  EXPECT_EQ(+acp.totalPower, -5.5);

  SwpMtShoulderAttenuationDob shoulder{};
  GetShoulderAttenuationDob(&status, 0, &shoulder);
  EXPECT_EQ(shoulder.freqResponseValid, 0);
  EXPECT_EQ(+shoulder.upperStopFreq, 475.5e6);

  SwpMtLimitLineDob lines{};
  GetLimitLineDob(&status, 0, &lines);
  EXPECT_EQ(lines.limitLines[1].result, 2);  // pass/fail 1

  // Set back because GetMarkerDob() has already stored an OK status. Left as it was, that value
  // would pass the check below even if GetSEMDob() wrote none.
  status = 77;
  SwpMtSEMDob sem{};
  GetSEMDob(&status, &sem);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+sem.rangePowerAbs[4], -66.0);
  EXPECT_EQ(sem.rangeLimitResult[1], 2);
  EXPECT_EQ(+sem.txPower, -1.0);
  EXPECT_EQ(sem.trace.pointCount, 1201);
  EXPECT_EQ(sem.trace.detector, 5);
  const auto mask = samples(sem.trace, 1201);
  EXPECT_EQ(mask[10], medax_fixtures::FixtureLimitY(2, 10));
  EXPECT_EQ(mask[631], kMissing);
  // The mask curve belongs to the result record and not to a SwpSwRg, so release() does not cover
  // it and its handle is handed over by hand.
  blocks_.push_back(sem.trace.samples);
}

TEST_F(Datasets, SemRangeWithoutAValue) {
  ASSERT_EQ(LoadDataset(spectrum([](Kdl::SA::SaDataset& d) {
              d.applicationData.semLimitLine.setStateFlag(true);
              d.applicationData.semLimits.getRangeValueB(3).setValid(false);
              // Minus infinity stands in the stored line at point 4. The getter must turn it into
              // the missing value, so callers have one mark to test for. Reading five samples is
              // enough to reach that point.
              d.applicationData.semLimitLine.getYSeries(0).getValues()[4] =
                  -std::numeric_limits<float>::infinity();
            })),
            0);
  SwpMtSEMDob sem{};
  int16_t status = 77;
  GetSEMDob(&status, &sem);
  EXPECT_EQ(+sem.rangePowerAbs[3], kMissing);
  EXPECT_EQ(sem.rangeLimitResult[3], 2);  // the limit result is copied all the same
  EXPECT_EQ(samples(sem.trace, 5)[4], kMissing);
  blocks_.push_back(sem.trace.samples);
}

TEST_F(Datasets, ChannelResultsOfTheNetworkAnalyzer) {
  Kdl::SA::NaDataset network;
  medax_fixtures::FillNetworkAnalyzerDataset(network);
  // Channel 0 gets a length that is not a number; the other channels keep their fixture values.
  // The two cases are read below with index 0 and index 2.
  network.getElectricalCableLengthDOB(0)->value = std::nan("");
  ASSERT_EQ(LoadDataset(write(network, "network.set")), 0);
  int16_t status = 77;
  SwpMtCableLossDob loss{};
  GetCableLossDob(&status, 3, &loss);
  EXPECT_EQ(+loss.value, -2.5);
  GetCableLossDob(&status, 1, &loss);
  EXPECT_EQ(+loss.value, -1.5);
  // Replaces the -1.5 of the call before, so that 9 afterwards proves that channel 4 wrote
  // nothing.
  loss.value = 9;
  GetCableLossDob(&status, 4, &loss);  // no such channel
  EXPECT_EQ(+loss.value, 9);

  SwpMtElectricalCableLengthDob length{};
  GetElectricalCableLengthDob(&status, 2, &length);
  EXPECT_EQ(+length.entries[0].length, 13.5);
  EXPECT_EQ(length.entries[1].valid, 1);
  length.entries[0].length = 7;
  // A length that is not a number clears the valid flag and leaves the length field as it was,
  // here 7. A reader has to test valid first, or it takes an old length for a new one.
  GetElectricalCableLengthDob(&status, 0, &length);  // not a number
  EXPECT_EQ(length.entries[0].valid, 0);
  EXPECT_EQ(+length.entries[0].length, 7);

  SwpMtVectorVoltMeterDob vvm{};
  GetVectorVoltMeterDob(&status, 0, &vvm);
  EXPECT_EQ(+vvm.magnitude, -3.25);
  EXPECT_EQ(+vvm.phase, 45.0);
}

TEST_F(Datasets, PowerMeterValues) {
  Kdl::SA::PmDataset meter;
  medax_fixtures::FillPowerMeterDataset(meter);
  ASSERT_EQ(LoadDataset(write(meter, "meter.set")), 0);
  SwpMtPowerMeterDob values{};
  int16_t status = 77;
  GetPowerMeterDob(&status, 0, &values);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(values.valid, 1);
  // Six distinct values, placed in the order 1, 4, 2, 3, 5, 6.
  using medax_fixtures::FixturePmValue;
  // Copying the values straight through in order would put the second, third and fourth into the
  // wrong fields: powerB takes value 4, powerC value 2 and powerD value 3.
  EXPECT_EQ(+values.power, FixturePmValue(1));
  EXPECT_EQ(+values.powerB, FixturePmValue(4));
  EXPECT_EQ(+values.powerC, FixturePmValue(2));
  EXPECT_EQ(+values.powerD, FixturePmValue(3));
  EXPECT_EQ(+values.reflectedPower, FixturePmValue(5));
  EXPECT_EQ(+values.powerF, FixturePmValue(6));
}

// With a dataset of another kind every getter leaves its record and the status as they were.
TEST_F(Datasets, GettersWithoutTheirKindTouchNothing) {
  Kdl::SA::PmDataset meter;
  medax_fixtures::FillPowerMeterDataset(meter);
  const std::string meterFile = write(meter, "meter.set");
  for (const bool loaded : {false, true}) {
    if (loaded) {
      ASSERT_EQ(LoadDataset(meterFile), 0);
    }
    // The record parameter only supplies the type; its bytes are all set to 0x5A. Comparing the
    // bytes also reveals a getter that clears the record, which a zeroed record would hide.
    auto check = [&](const char* name, auto getter, auto record) {
      std::memset(&record, 0x5A, sizeof record);
      const auto before = record;
      int16_t status = 77;
      getter(&status, &record);
      EXPECT_EQ(status, 77) << name;
      EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << name;
    };
    // Adapts a getter with an index to the two-argument form that check() calls, with index 0. The
    // harmonics, modulation depth and emission mask getters take no index and are passed directly.
    auto indexed = [](auto f) { return [f](int16_t* s, auto* r) { f(s, 0, r); }; };
    check("channel power", indexed(GetChannelPowerDob), SwpMtChannelPowerDob{});
    check("occupied bandwidth", indexed(GetOccupiedBwDob), SwpMtOccupiedBwDob{});
    check("TDMA power", indexed(GetTdmaPowerDob), SwpMtTdmaPowerDob{});
    check("adjacent channels", indexed(GetAcpAclrDob), SwpMtAcpAclrDob{});
    check("shoulder", indexed(GetShoulderAttenuationDob), SwpMtShoulderAttenuationDob{});
    check("carrier to noise", indexed(GetCarrierNoiseDob), SwpMtCarrierNoiseDob{});
    check("cable loss", indexed(GetCableLossDob), SwpMtCableLossDob{});
    check("markers", indexed(GetMarkerDob), SwpMtMarkerDob{});
    check("limit lines", indexed(GetLimitLineDob), SwpMtLimitLineDob{});
    check("cable length", indexed(GetElectricalCableLengthDob), SwpMtElectricalCableLengthDob{});
    check("vector voltmeter", indexed(GetVectorVoltMeterDob), SwpMtVectorVoltMeterDob{});
    check("harmonics", GetHarmonicDistortionDob, SwpMtHarmonicDistortionDob{});
    check("modulation depth", GetAMModulationDepthDob, SwpMtAMModulationDepthDob{});
    check("emission mask", GetSEMDob, SwpMtSEMDob{});
    // In the second round a power meter dataset is loaded, so this getter would rightly fill its
    // record. It is checked only while nothing is loaded.
    if (!loaded) check("power meter", indexed(GetPowerMeterDob), SwpMtPowerMeterDob{});
  }
}

}  // namespace

// ---- Settings that the dataset itself holds, and shown traces -----------------------------

TEST_F(Datasets, AdminAndGpsSettings) {
  // Without a dataset these two getters report failure and leave the records alone. The result
  // getters above differ: they leave the status untouched as well.
  SwpSuAdminSettings admin;
  SwpSuGPSSettings gps;
  std::memset(&admin, 0x5A, sizeof admin);
  std::memset(&gps, 0x5A, sizeof gps);
  const SwpSuAdminSettings adminBefore = admin;
  const SwpSuGPSSettings gpsBefore = gps;
  int16_t status = 0;
  GetAdminSettings(&status, &admin);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  status = 0;
  GetGPSSettings(&status, &gps);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_EQ(std::memcmp(&admin, &adminBefore, sizeof admin), 0);
  EXPECT_EQ(std::memcmp(&gps, &gpsBefore, sizeof gps), 0);

  Kdl::SA::NaDataset network;
  medax_fixtures::FillNetworkAnalyzerDataset(network);
  // The text has 19 characters and the field takes 16, so it is cut after P with no terminator.
  // That is why the check reads exactly 16 characters, while the short text can be read as a C
  // string.
  network.header.setWstring10(u"ABCDEFGHIJKLMNOPQRS");  // longer than the field
  network.header.setWstring11(u"short");
  // 0x12007E9 splits into 0x0120 and 0x07E9; the lower half is 2025, the year expected below.
  network.header.setUnsigned20(0x12007E9);  // only the low 16 bits are taken
  network.header.setUnsigned25(59);
  auto& system = network.getSystemApplicationData();
  system.lengthUnit.assign(1);
  system.bnc1Mode.assign(1);
  system.gpsOnOff.assign(1);
  system.gpsPositionFormat.assign(1);
  system.gpsData.setLongitude({13, 24, 35.5, true});
  system.gpsData.setLatitude({52, 31, 7.25, false});
  system.gpsData.setState(static_cast<Sys::SA::Gps::State::Type>(3));
  system.gpsData.setValueA(1.5f);
  ASSERT_EQ(LoadDataset(write(network, "network.set")), 0);

  status = 9;
  GetAdminSettings(&status, &admin);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(std::string(admin.typeText), "Dataset");
  EXPECT_EQ(admin.instrumentMode, 2);
  EXPECT_EQ(admin.year, 0x07E9);
  EXPECT_EQ(admin.second, 59);
  EXPECT_EQ(std::string(admin.headerText1, 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(std::string(admin.headerText2), "short");
  EXPECT_EQ(std::memcmp(admin.headerText3, adminBefore.headerText3, 16), 0);
  EXPECT_EQ(admin.lengthUnit, 30);  // ft
  EXPECT_EQ(admin.bnc1Mode, 1);

  status = 9;
  GetGPSSettings(&status, &gps);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(gps.gpsState, 3);
  EXPECT_EQ(gps.gpsOn, 1);
  EXPECT_EQ(gps.positionFormat, 1);
  // coordA receives the longitude and coordB the latitude. The last member of each position
  // becomes the hemisphere byte, true as 1 and false as 0.
  EXPECT_EQ(
      std::make_tuple(+gps.coordA, +gps.coordAMinutes, +gps.coordASeconds, +gps.coordAHemisphere),
      std::make_tuple(13, 24, 35.5, uint8_t{1}));
  EXPECT_EQ(
      std::make_tuple(+gps.coordB, +gps.coordBMinutes, +gps.coordBSeconds, +gps.coordBHemisphere),
      std::make_tuple(52, 31, 7.25, uint8_t{0}));
  EXPECT_EQ(gps.gpsValue, 1.5f);
}

TEST_F(Datasets, ShownTraces) {
  // Also checks that the status is OK on each call. Having no dataset, or a trace number such as
  // -1 or 4, is not an error here: the answer is simply 0.
  auto enabled = [](int16_t trace) {
    int16_t status = 5, on = 7;
    IsTraceEnabled(&status, &on, trace);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK) << trace;
    return on;
  };
  for (int16_t t : {-1, 0, 1, 2, 3, 4}) EXPECT_EQ(enabled(t), 0) << t;
  EXPECT_EQ(IsDualTraceEnabled(), 0);

  // A spectrum setup's defaults show trace 0 only; traces 2 and 3 need a network analyzer.
  ASSERT_EQ(LoadDataset(spectrum()), 0);
  // A braced list is evaluated from left to right, so the calls run in trace order. The outer
  // parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<int16_t>{enabled(0), enabled(1), enabled(2), enabled(3), enabled(4)}),
            (std::vector<int16_t>{1, 0, 0, 0, 0}));

  Kdl::SA::NaDataset network;
  medax_fixtures::FillNetworkAnalyzerDataset(network);
  ASSERT_EQ(LoadDataset(write(network, "network.set")), 0);
  EXPECT_EQ((std::vector<int16_t>{enabled(0), enabled(1), enabled(2), enabled(3), enabled(4)}),
            (std::vector<int16_t>{1, 1, 1, 1, 0}));
}

}  // namespace datasets_test
}  // namespace
