// The older-generation conversions of the analyzers through the door: records built here, the
// written dataset read back through the dataset exports and with the library's classes.
#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <medax/medax.h>
#include <testsupport/status.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Serialization/File.h"
#include "api/Plx3Convert.h"
#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/SaDataset.h"
#include "families_test_util.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SettingsGroup.h"
#include "tables/LimitLineSetting.h"
#include "tables/TableSettings.h"

namespace {
namespace plx3_convert_test {

namespace {

using namespace families_test;
using Kdl::Api::Plx3::ItemOf;
using Kdl::Api::Plx3::Named;
using Kdl::Api::Plx3::ValueOf;

// Builds records of the older generation in memory, converts them to a dataset file and reads that
// file back, both through the exports and with the library's own dataset classes. Traces, cable
// models, standards, channel tables and antenna records are staged in the library first; the
// conversion call then combines them with the settings record and the tables passed to it. Staging
// must therefore come before convert. The conversion also writes into the records it is given, so
// some tests look at them afterwards. Old traces have 300 points here, and the new grid is checked
// up to index 630.
constexpr int kOld = 300;

// Fills an old trace over [a, b]: y1 = j, y2 = 2 j at point j.
void StageTrace(double a, double b) {
  auto trace = std::make_unique<Plx3TraceRecord>();
  std::memset(trace.get(), 0, sizeof *trace);
  for (int j = 0; j < kOld; ++j) {
    // There are 299 intervals between 300 points, so the last point falls on b: over [0, 0.299]
    // the step is 0.001.
    trace->x[j] = a + j * (b - a) / (kOld - 1);
    trace->y1[j] = j;
    trace->y2[j] = 2.0 * j;
  }
  // The record is freed when this function returns but the conversion runs later, so the tests
  // rely on the library keeping the contents and not the pointer.
  DatasetConvertPLX3SaveTraceDataSA(nullptr, trace.get());
}

std::unique_ptr<Plx3TableRecord> Table(const char* name, std::initializer_list<double> xs,
                                       std::initializer_list<double> ys) {
  auto r = std::make_unique<Plx3TableRecord>();
  std::memset(r.get(), 0, sizeof *r);
  std::strcpy(r->name, name);
  int i = 0;
  for (double x : xs) r->x[i++] = x;
  i = 0;
  for (double y : ys) r->y[i++] = y;
  // The count follows xs alone. Standards and channel tables are built with empty lists, and a
  // channel table then gets its number of bands here.
  r->count = static_cast<int16_t>(xs.size());
  return r;
}

// Trace 1 of the loaded dataset through the door: its first and second curve at point i.
struct DoorTrace {
  // Needs a loaded dataset, so it is created after convertAndLoad.
  DoorTrace() {
    int16_t status = 77;
    int16_t changed = 0;
    DatasetGetTraces(&status, 1, &changed, 0, 0, 0, &rg);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  }
  // The sample blocks belong to the caller once DatasetGetTraces has filled the register. The
  // limit-line and constellation blocks are released too, although only the trace curves are read.
  ~DoorTrace() {
    GenElemsFree(&rg.trace1.samples);
    GenElemsFree(&rg.trace1Second.samples);
    GenElemsFree(&rg.trace2.samples);
    GenElemsFree(&rg.trace2Second.samples);
    GenElemsFree(&rg.limitLine1.samples);
    GenElemsFree(&rg.limitLine2.samples);
    GenElemsFree(&rg.constellation.samples);
  }
  double first(int i) { return GenElemsDblGet(&rg.trace1.samples, i); }
  double second(int i) { return GenElemsDblGet(&rg.trace1Second.samples, i); }
  SwpSwRg rg{};
};

class Plx3Convert : public ::testing::Test {
 protected:
  // Stages zeroed info and antenna records, so that those of an earlier test do not reach the next
  // one. A test that needs a trace, a cable model, a standard or a channel table stages it itself.
  Plx3Convert() {
    std::memset(s.get(), 0, sizeof *s);
    std::memset(aux.get(), 0, sizeof *aux);
    std::memset(info.get(), 0, sizeof *info);
    DatasetConvertPLX3SaveDataSetInfoSA(nullptr, info.get());
    // One zeroed record serves for both arguments, the third antenna direction and the second
    // transducer.
    DatasetConvertPLX3SaveIsoAntennaSA(nullptr, info.get(), info.get());
  }
  ~Plx3Convert() override { DatasetUnloadFile(); }

  int16_t convert(const std::string& file, Plx3TableRecord* l2 = nullptr,
                  Plx3TableRecord* l1 = nullptr, Plx3TableRecord* t1 = nullptr,
                  Plx3TableRecord* t2 = nullptr) {
    // In overloads the address operator, so &p is the pointer to the text pointer that the exports
    // expect and not the address of the helper.
    In p(file);
    int16_t status = 77;
    DatasetConvertPLX3dataset(&status, &p, s.get(), aux.get(), l2, l1, t1, t2);
    return status;
  }
  // Converts, then loads the file through the door.
  void convertAndLoad(const std::string& file, Plx3TableRecord* l2 = nullptr,
                      Plx3TableRecord* l1 = nullptr, Plx3TableRecord* t1 = nullptr,
                      Plx3TableRecord* t2 = nullptr) {
    // A failed ASSERT leaves only this helper, which must return void for that reason; the calling
    // test goes on with its next statement.
    ASSERT_EQ(convert(file, l2, l1, t1, t2), 0) << ErrorText();
    In p(file);
    int16_t status = 77;
    DatasetLoadFile(&status, &p);
    ASSERT_EQ(MedaxStatus(status), MEDAX_OK);
  }
  std::string path(const std::string& leaf) const { return dir_ / leaf; }

  TempDir dir_;
  std::unique_ptr<Plx3SettingsRecord> s = std::make_unique<Plx3SettingsRecord>();
  std::unique_ptr<Plx3AuxRecord> aux = std::make_unique<Plx3AuxRecord>();
  std::unique_ptr<Plx3TableRecord> info = std::make_unique<Plx3TableRecord>();
};

// The resampled value at grid point i of a trace whose old y is k * j over [a, b].
double Resampled(int i, double k) {
  // Grid point i lies at i/631 of the span and the old trace has 299 intervals, so it meets the
  // old index j = i * 299 / 631. For i = 315 and k = 1 that is 149.26. The divisor is 631 and not
  // 630, so the last grid point (630) stops at 298.53, short of the old end at 299.
  return k * i * (kOld - 1) / 631.0;
}

TEST_F(Plx3Convert, DistanceToFault) {
  // The mode selects the kind of dataset that is written: 6 gives distance to fault, 2 the network
  // analyzer, and 1, 4, 5 and 11 are read back as spectrum datasets below.
  s->measurementMode = 6;
  s->startFrequency = 1e6;
  s->stopFrequency = 2e6;
  s->centerStepMode = 1;
  s->rbwCode = 4;  // 100 kHz, manual
  s->autoVbw = 1;
  s->sweepCount = -1;
  s->amplitudeUnit = 25;  // dB: the reference level unchanged
  s->referenceLevel = -3;
  s->scaleRange = 14;  // a reflection scale: measurement mode 1
  s->dtfMeasurementMode = 0;
  s->cableLength = 12.5;
  // The name fills 16 bytes with blanks and has no terminator there; it still has to match the
  // staged model named "RG58".
  std::memcpy(s->cableModelName, "RG58            ", 16);
  s->marker1Enabled = 1;
  s->marker1Distance = 3;
  // The first marker has fields of its own, so markers[0] is marker 2 and in general markers[k] is
  // marker k + 2.
  s->markers[0].enabled = 1;
  s->markers[0].distancePosition = -5;
  auto cable = Table("RG58", {1e6, 2e6, 3e6}, {0.1, 0.2, 0.3});
  cable->velocity = 2e8;
  // Staged before the conversion, which finds the model by the name in the settings record.
  DatasetConvertPLX3SaveCableModelSA(nullptr, cable.get());
  StageTrace(1e6, 2e6);
  const std::string file = path("dtf.set");
  convertAndLoad(file);
  // The negative marker position is written back as 0.
  EXPECT_EQ(+s->markers[0].distancePosition, 0.0);

  SwpSuFrequencySettings frequency{};
  int16_t status = 77;
  DatasetGetFrequencySettings(&status, &frequency);
  EXPECT_EQ(+frequency.startFreq, 1e6);
  EXPECT_EQ(+frequency.stopFreq, 2e6);
  DoorTrace trace;
  for (int i : {0, 1, 315, 630})
    EXPECT_NEAR(trace.first(i), Resampled(i, 2), 1e-3) << i;  // the second old series

  Kdl::SA::DtfDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  EXPECT_EQ(dataset.header.getApplicationName(), "DistanceToFault");
  const Kdl::SA::DtfSetup& setup = *dataset.getSetup();
  // The middle of start and stop: (1 MHz + 2 MHz) / 2.
  EXPECT_EQ(ValueOf(*setup.getFrequencySetup(), "CenterFreq[0]"), 1.5e6);
  EXPECT_EQ(ItemOf(*setup.getFrequencySetup(), "CenterFreqStepSizeMode"), 1u);
  // The number in braces is the id of the group to look in, needed where several groups have a
  // setting of the same name. Without it the first group answers.
  EXPECT_EQ(ValueOf(*setup.getBandwidthSetup(), "Value[0]", {0}), 100000.0);
  EXPECT_EQ(ItemOf(*setup.getBandwidthSetup(), "Auto[0]", {1}), 1u);
  // The count of -1 turns into the unsigned value with all 32 bits set.
  EXPECT_EQ(setup.getSweepSetup()->getSweepCount(0)->getValue(), 0xFFFFFFFFu);
  EXPECT_EQ(ValueOf(*setup.getAmplitudeSetup(), "ReferenceLevel", {40}), -3.0);
  // The scale range decides here: dtfMeasurementMode in the record is 0, yet item 1 is stored.
  EXPECT_EQ(ItemOf(*setup.getMeasurementSetup(), "MeasurementMode"), 1u);
  EXPECT_EQ(ValueOf(*setup.getMeasurementSetup(), "CableLength"), 12.5);
  // The cast to a reference throws if the setting has another type, so a wrong lookup fails the
  // test at once.
  const auto& model =
      dynamic_cast<Kdl::SA::CableModelSetting&>(Named(*setup.getMeasurementSetup(), "CableModel"));
  EXPECT_TRUE(model.isUsed());
  EXPECT_EQ(model.getCableModel().getName(), "RG58");
  // Stops the test here if points are missing, because the next line reads the point at index 2.
  ASSERT_EQ(model.getCableModel().getNumberOfPoints(), 3u);
  EXPECT_EQ(model.getCableModel().getPointAttenuation(2), 0.3);
  const auto& markers = *setup.getMarkerSetup();
  EXPECT_EQ(ValueOf(markers, "DtfMarkerDistancePosition[1]"), 3.0);
  EXPECT_EQ(ValueOf(markers, "DtfMarkerDistancePosition[2]"), 0.0);
  EXPECT_EQ(ItemOf(markers, "DtfMarkerEnabled[2]"), 1u);
  EXPECT_EQ(dataset.getTraceDOB()->getXUnit(0), 12);  // m
  // The old first series (y = j) ends up in series 1 of the dataset, while the first curve read
  // through the door above is the old second series (y = 2 j).
  EXPECT_NEAR(dataset.getTraceDOB()->getYSeries(1).getValues()[315], Resampled(315, 1), 1e-3);
}

TEST_F(Plx3Convert, DistanceToFaultDeltaMarkersRotate) {
  s->measurementMode = 6;
  s->stopFrequency = 1e6;
  s->dtfMarkerRotation = 1;
  s->marker1Distance = 1;
  // Together with marker1Distance, old marker n now stands at distance n, so each position read
  // back tells which old marker it came from.
  for (int k = 0; k < 5; ++k) s->markers[k].distancePosition = k + 2;
  s->markers[4].type = 6;
  s->markers[4].enabled = 1;
  const std::string file = path("delta.set");
  convertAndLoad(file);
  Kdl::SA::DtfDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  const auto& markers = *dataset.getSetup()->getMarkerSetup();
  // The old sixth marker becomes marker 1.
  const double expected[] = {6, 1, 2, 3, 4, 5};
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(ValueOf(markers, "DtfMarkerDistancePosition[" + std::to_string(n) + "]"),
              expected[n - 1])
        << n;
  EXPECT_EQ(ItemOf(markers, "DtfMarkerEnabled[1]"), 1u);
  // The type does not travel unchanged with the marker: the old sixth had type 6 and reads 0 in
  // first place, and the old first, moved to second place, reads 1 instead of 0.
  EXPECT_EQ(ItemOf(markers, "DtfMarkerType[1]"), 0u);
  EXPECT_EQ(ItemOf(markers, "DtfMarkerType[2]"), 1u);
}

TEST_F(Plx3Convert, NetworkAnalyzer) {
  s->measurementMode = 2;
  s->startFrequency = 50000;  // raised to 100 kHz, also in the record
  s->stopFrequency = 1e9;
  s->scaleRange = 22;  // magnitude range item 0 (1 dB); no reflection or VSWR range
  s->referenceLevel = -10;
  aux->referenceLevelOffset = 3;
  s->phaseScaleRange = 45;  // 450 degrees: item 3
  s->tgAttenuation = 20;
  s->naFormat = 1;  // phase
  s->phaseUnwrap = 1;
  s->detector = 1;  // 3: kept
  // Starts at the raised start frequency and not at the 50 kHz set above, so that the old points
  // cover the grid that is written.
  StageTrace(100000, 1e9);
  const std::string file = path("na.set");
  convertAndLoad(file);
  EXPECT_EQ(+s->startFrequency, 100000.0);

  SwpSuFrequencySettings frequency{};
  int16_t status = 77;
  DatasetGetFrequencySettings(&status, &frequency);
  EXPECT_EQ(+frequency.startFreq, 100000.0);

  Kdl::SA::NaDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  const Kdl::SA::NaSetup& setup = *dataset.getSetup();
  const auto& amplitude = *setup.getAmplitudeSetup();
  EXPECT_EQ(ValueOf(amplitude, "ScaleRange", {30}), 1.0);
  // The offset from the auxiliary record is added: -10 + 3 = -7.
  EXPECT_EQ(ValueOf(amplitude, "ReferenceLevel", {30}), -7.0);
  EXPECT_EQ(ValueOf(amplitude, "ReferenceLevel", {90}), 0.0);  // the level is not above 0
  EXPECT_EQ(ValueOf(amplitude, "ScaleRange", {50}), 1000.0);
  EXPECT_EQ(ValueOf(amplitude, "TrackingGeneratorAttenuation"), 20.0);
  // Ranges the old code has no item for keep their defaults.
  const Kdl::SA::NaDataset defaults;
  // A fresh dataset supplies the expected values, so the test does not repeat the numbers of the
  // defaults.
  const auto& fresh = *const_cast<Kdl::SA::NaDataset&>(defaults).getSetup()->getAmplitudeSetup();
  EXPECT_EQ(ValueOf(amplitude, "NaVswrScaleRange[0]"), ValueOf(fresh, "NaVswrScaleRange[0]"));
  EXPECT_EQ(ValueOf(amplitude, "NaReflectionCoefficientRange[0]"),
            ValueOf(fresh, "NaReflectionCoefficientRange[0]"));
  const auto& m = *setup.getMeasurementSetup();
  EXPECT_EQ(ItemOf(m, "ClientMeasurementFormat[0]"), 6u);
  // The flag 1 in the record is stored as item 0.
  EXPECT_EQ(ItemOf(m, "PhaseUnwrap[0]"), 0u);
  EXPECT_EQ(ItemOf(*setup.getTraceSetup(), "TraceDetector[0]"), 3u);
  EXPECT_EQ(dataset.getTraceDOB(0)->getXUnit(0), 16);  // Hz

  DoorTrace trace;
  // Both old series are 0 at their first point, so the expected value does not depend on which of
  // them is shown.
  EXPECT_NEAR(trace.first(0), 0.0, 1e-3);
}

TEST_F(Plx3Convert, NetworkAnalyzerReflectionScaleSwitchesTheFormat) {
  s->measurementMode = 2;
  s->stopFrequency = 1e9;
  s->scaleRange = 14;  // a reflection-coefficient scale in rho
  // Left at 0, so the format and the measurement type found below come from the scale range alone.
  s->naFormat = 0;
  const std::string file = path("rho.set");
  convertAndLoad(file);
  Kdl::SA::NaDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  const auto& m = *dataset.getSetup()->getMeasurementSetup();
  EXPECT_EQ(ItemOf(m, "MeasurementFormat[0]"), 4u);
  EXPECT_EQ(ItemOf(m, "MeasurementType[0]"), 1u);
  EXPECT_EQ(ValueOf(*dataset.getSetup()->getAmplitudeSetup(), "NaReflectionCoefficientRange[0]"),
            0.001);
}

TEST_F(Plx3Convert, SpectrumWithTables) {
  s->measurementMode = 4;  // channel power
  s->startFrequency = 1e9;
  s->stopFrequency = 1.1e9;
  s->amplitudeUnit = 22;  // dBm
  s->referenceLevel = -20;
  s->rbwCode = 6;  // 1 MHz, brought down to 300 kHz by the audio demodulation
  s->audioOn = 1;
  s->channelBandwidth = 3.84e6;
  // This flag switches the line on; the points come from the table passed to the conversion. The
  // transducer below works the same way.
  s->limitLine1 = 1;
  s->primaryTransducer = 1;
  s->freqInputMode = 1;  // channel table in use
  s->marker1Type = 8;    // n-dB down
  s->marker1NdbDown = 3;
  s->markers[0].type = 5;  // a noise marker: the sample detector (2) becomes 5
  s->detector = 4;
  auto standard = Table("WCDMA", {}, {});
  standard->channelBandwidth = 3.84e6;
  standard->rbwCode = 4;
  standard->autoSpan = standard->autoSweepTime = standard->autoVbw = 1;
  standard->detector = 1;
  DatasetConvertPLX3SaveStandardSA(nullptr, standard.get());
  auto channels = Table("GSM", {}, {});
  // For a channel table the count is the number of bands, not of points.
  channels->count = 1;
  std::strcpy(channels->bandNames[0], "Uplink");
  channels->bands[0].firstChannel = 1;
  channels->bands[0].numberOfChannels = 124;
  channels->bands[0].firstFrequency = 890.2e6;
  channels->bands[0].spacing = 200e3;
  DatasetConvertPLX3SaveChannelTableSA(nullptr, channels.get());
  auto line = Table("Upper", {1e9, 1.1e9}, {-10, -20});
  line->xUnit = 10;  // Hz
  line->yUnit = 22;  // dBm
  auto primary = Table("Antenna", {1e9, 1.1e9}, {5, 6});
  primary->xUnit = 25;  // dB
  StageTrace(1e9, 1.1e9);
  const std::string file = path("sa.set");
  convertAndLoad(file, nullptr, line.get(), primary.get(), nullptr);

  DoorTrace trace;
  for (int i : {0, 100, 630}) EXPECT_NEAR(trace.first(i), Resampled(i, 1), 1e-3) << i;

  Kdl::SA::SaDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  EXPECT_EQ(dataset.header.getApplicationName(), "SpectrumAnalyzer");
  Kdl::SA::SaSetup& setup = *dataset.getSetup();
  // Stop minus start: 1.1 GHz - 1 GHz = 100 MHz.
  EXPECT_EQ(ValueOf(*setup.getFrequencySettings(), "Span[0]"), 1e8);
  EXPECT_EQ(ValueOf(*setup.getBandwidthSettings(), "Value[0]", {0}), 300000.0);
  EXPECT_EQ(ValueOf(*setup.getAmplitudeSettings(), "HvmReferenceLevel[0]"), -20.0);
  const auto& m = *setup.getMeasurementSettings();
  EXPECT_EQ(ItemOf(m, "MeasurementMode"), 1u);
  EXPECT_EQ(ValueOf(m, "ChannelBandwidth[0]"), 3.84e6);
  const auto& chp = m.getChpStandardSetting()->getStandard();
  EXPECT_EQ(chp.getName(), u"WCDMA");
  EXPECT_EQ(chp.getChannelBandwidth(), 3.84e6);
  // Code 4 in the standard means 100 kHz, as it does in the settings record.
  EXPECT_EQ(chp.getResolutionBandwidth(), 100000.0);
  const auto& table = setup.getFrequencySettings()->getChannelTable()->getChannelTable();
  EXPECT_EQ(table.getName(), "GSM");
  ASSERT_EQ(table.getNumberOfBands(), 1u);
  EXPECT_EQ(table.getBandName(0), "Uplink");
  EXPECT_EQ(table.getBandNumberOfChannels(0), 124);
  const Kdl::SA::LimitLineSetting& limit = *setup.getLineSettings()->getLimitLine(0);
  EXPECT_TRUE(limit.isEnabled());
  EXPECT_EQ(limit.getLimitLineName(), "Upper");
  ASSERT_EQ(limit.getLimitLine().getNumberOfPoints(), 2u);
  EXPECT_EQ(limit.getLimitLine().getPointY(1), -20.0);
  EXPECT_TRUE(dataset.getLimitLineDOB(0)->getStateFlag());
  const auto& transducer = dynamic_cast<Kdl::SA::TransducerSetting&>(
      Named(*setup.getAmplitudeSettings(), "HvmPrimaryTransducer"));
  EXPECT_TRUE(transducer.getEnabled());
  EXPECT_EQ(transducer.getTransducerName(), u"Antenna");
  EXPECT_EQ(transducer.getTransducer().getNumberOfPoints(), 2u);
  const auto& markers = *setup.getMarkerSettings();
  // Type 8 in the record becomes a state of its own for marker 1, with its value beside it; the
  // noise type of markers[0] becomes a state of marker 2.
  EXPECT_EQ(ItemOf(markers, "SaMarkerNdbDownState[1]"), 1u);
  EXPECT_EQ(ValueOf(markers, "SaMarkerNdbDownValue[1]"), 3.0);
  EXPECT_EQ(ItemOf(markers, "SaMarkerNoiseState[2]"), 1u);
  EXPECT_EQ(ItemOf(*setup.getTraceSettings(), "TraceDetector[0]"), 5u);
}

TEST_F(Plx3Convert, SpectrumModeElevenGetsFlatTransducers) {
  // Mode 11 rewrites both transducer records that are passed in, so the tables start with three
  // points and a name to show what changes.
  s->measurementMode = 11;
  s->stopFrequency = 1e9;
  auto t1 = Table("Old", {1, 2, 3}, {4, 5, 6});
  auto t2 = Table("Old", {1, 2, 3}, {4, 5, 6});
  const std::string file = path("eleven.set");
  convertAndLoad(file, nullptr, nullptr, t1.get(), t2.get());
  // The character '1' is stored, not the number 1.
  EXPECT_EQ(s->isoAntenna[0], '1');
  for (const Plx3TableRecord* t : {t1.get(), t2.get()}) {
    EXPECT_EQ(+t->count, 2);
    EXPECT_EQ(t->name[0], 0);
    // Was 2 before the conversion.
    EXPECT_EQ(+t->x[1], 1.0);
    EXPECT_EQ(+t->y[2], 6.0);  // beyond the count: untouched
  }
  // No transducer flag: none is built.
  Kdl::SA::SaDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  const auto& transducer = dynamic_cast<Kdl::SA::TransducerSetting&>(
      Named(*dataset.getSetup()->getAmplitudeSettings(), "HvmPrimaryTransducer"));
  EXPECT_FALSE(transducer.getEnabled());
}

TEST_F(Plx3Convert, SpectrumIsotropicAntenna) {
  s->measurementMode = 1;
  s->stopFrequency = 1e9;
  // Selects the antenna with three directions, which changes what the tables mean: x and y are
  // passed as the two transducers, and z has to be staged.
  s->isoAntenna[2] = 1;
  s->secondaryTransducer = 1;
  auto x = Table("Iso", {1e6, 2e6}, {1, 2});
  auto y = Table("", {1e6, 2e6}, {3, 4});
  auto z = Table("", {1e6, 2e6}, {5, 6});
  auto second = Table("Cable", {1e6, 2e6}, {7, 8});
  x->xUnit = 29;       // dBuV/m
  second->xUnit = 25;  // dB
  // Replaces the zeroed pair that the fixture staged. The second record holds the secondary
  // transducer, because its usual argument is taken by the y direction.
  DatasetConvertPLX3SaveIsoAntennaSA(nullptr, z.get(), second.get());
  const std::string file = path("iso.set");
  convertAndLoad(file, nullptr, nullptr, x.get(), y.get());
  Kdl::SA::SaDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  const auto& amplitude = *dataset.getSetup()->getAmplitudeSettings();
  const auto& primary =
      dynamic_cast<Kdl::SA::TransducerSetting&>(Named(amplitude, "HvmPrimaryTransducer"));
  ASSERT_TRUE(primary.isThreeDirectional());
  // Only the x table has a name, and the whole transducer takes it.
  EXPECT_EQ(primary.getTransducerName(), u"Iso");
  // The second point of x, y and z holds 2, 4 and 6, which is 2 + 2 d, so a swapped direction
  // would show.
  for (size_t d = 0; d < 3; ++d)
    EXPECT_EQ(primary.getTransducer().getDirection(d)[1].y, 2.0 + 2 * d) << d;
  // The secondary transducer is the second staged antenna record.
  const auto& secondary =
      dynamic_cast<Kdl::SA::TransducerSetting&>(Named(amplitude, "HvmSecondaryTransducer"));
  EXPECT_EQ(secondary.getTransducerName(), u"Cable");
  EXPECT_EQ(secondary.getTransducer().getDirection(0)[0].y, 7.0);
}

TEST_F(Plx3Convert, ZeroSpanGridFollowsTheSweepTime) {
  s->measurementMode = 5;  // time division: zero span
  // Equal start and stop frequencies leave no span, so the x axis is time and the grid is built
  // from the sweep time.
  s->startFrequency = s->stopFrequency = 1e9;
  s->sweepTime = 0.631;
  s->triggerDelay = 0.002;
  StageTrace(0, 0.299);  // old x in seconds, y1 = 1000 x
  const std::string file = path("tdma.set");
  convertAndLoad(file);
  DoorTrace trace;
  // x(i) = i * 0.631 / 631 = i ms.
  for (int i : {1, 100, 299}) EXPECT_NEAR(trace.first(i), i, 1e-3) << i;
  Kdl::SA::SaDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  EXPECT_EQ(ItemOf(*dataset.getSetup()->getFrequencySettings(), "ZeroSpan[0]"), 1u);
  EXPECT_EQ(ValueOf(*dataset.getSetup()->getSweepSettings(), "TdmaTriggerDelay[0]"), 0.002);
  EXPECT_EQ(dataset.getTraceDOB(0)->getXUnit(0), 13);  // s
}

TEST_F(Plx3Convert, NothingStagedStillConvertsEveryMode) {
  for (uint8_t mode : {1, 2, 3, 4, 5, 6, 7, 11}) {
    // The conversion may write into the record, so every mode starts again from zeros.
    std::memset(s.get(), 0, sizeof *s);
    s->measurementMode = mode;
    s->stopFrequency = 1e6;
    // Each mode has its own file, so a file left by the mode before cannot pass for the result of
    // this one.
    const std::string file = path("bare" + std::to_string(mode) + ".set");
    convertAndLoad(file);
  }
}

TEST_F(Plx3Convert, FailuresLeaveNoFile) {
  struct Case {
    const char* name;
    uint8_t mode;
    // A plain function pointer takes only lambdas without captures, so each case builds and stages
    // its table inside its own body.
    void (*prepare)(Plx3SettingsRecord&);
    int16_t status;
    const char* text;
  };
  const Case cases[] = {
      {"unknown mode", 8, [](Plx3SettingsRecord&) {}, 6, nullptr},
      {"too many cable-model points", 6,
       [](Plx3SettingsRecord& r) {
         std::memcpy(r.cableModelName, "Long", 4);
         auto cable = Table("Long", {}, {});
         // Only the count says 301 and the points stay zero, so the count alone has to cause the
         // refusal.
         cable->count = 301;
         DatasetConvertPLX3SaveCableModelSA(nullptr, cable.get());
       },
       7, "Too many points in a table"},
      {"sixteen bands", 1,
       [](Plx3SettingsRecord& r) {
         r.freqInputMode = 1;
         auto channels = Table("Many", {}, {});
         // The error is raised while bands are put into the library's table, so the conversion is
         // already under way when it fails, and still no file may be left.
         channels->count = 16;
         DatasetConvertPLX3SaveChannelTableSA(nullptr, channels.get());
       },
       7, "Can't insert band because table is full"},
  };
  for (const Case& c : cases) {
    std::memset(s.get(), 0, sizeof *s);
    s->measurementMode = c.mode;
    s->stopFrequency = 1e6;
    c.prepare(*s);
    // All cases can share one name because each of them checks that the file does not exist.
    const std::string file = path("failed.set");
    EXPECT_EQ(convert(file), c.status) << c.name;
    // The unknown mode is answered with a status of its own, and no text is compared for it.
    if (c.text) {
      EXPECT_EQ(ErrorText(), c.text) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
  }
  // One mode for each kind of dataset: spectrum, network analyzer and distance to fault. The
  // missing directory must not be created either.
  for (uint8_t mode : {1, 2, 6}) {
    s->measurementMode = mode;
    EXPECT_EQ(convert(path("missing/x.set")), 7);
    EXPECT_EQ(ErrorText(), "Error opening file for writing");
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
  }
}

// A group of two entries under ids 10 and 11, each with a setting of each name in `names`.
struct TwoEntries : Kdl::SA::SettingsGroup {
  explicit TwoEntries(std::array<const char*, 2> names) : SettingsGroup({false, false}) {
    using namespace Kdl::SA;
    for (int k = 0; k < 2; ++k)
      entry[k] = addGroup(Id(10 + k), std::make_unique<SettingsGroup>(
                                          SettingFlags{}, std::initializer_list<SettingRow>{
                                                              BoolRow(Id(0), names[0], false),
                                                              BoolRow(Id(1), names[1], false)}));
  }
  // Reaches a setting by its position and without any name, which gives the lookup by name
  // something independent to be compared with.
  const Kdl::Common::Setting* at(int k, size_t slot) const {
    return entry[k]->get<Kdl::Common::Setting>(slot);
  }
  // Plain pointers into groups that the base class owns; they are valid as long as this object
  // lives.
  Kdl::SA::SettingsGroup* entry[2] = {};
};

// A group answers with its own settings, also after a group built alike was looked up, and one
// built otherwise with its own order.
TEST(Plx3Named, EveryGroupAnswersWithItsOwnSettings) {
  const TwoEntries first({"A", "B"}), second({"A", "B"}), swapped({"B", "A"});
  // The shape cannot tell first and second apart, yet each must answer with its own settings
  // below. The order of the names is part of the shape, so swapped differs.
  EXPECT_EQ(first.shape(), second.shape());
  EXPECT_NE(first.shape(), swapped.shape());
  for (const TwoEntries* g : {&first, &second, &swapped}) {
    // The slot of "A": 0 in first and second, 1 in swapped. The slot of "B" is then 1 - a.
    const size_t a = g == &swapped ? 1 : 0;
    EXPECT_EQ(&Named(*g, "A"), g->at(0, a));
    EXPECT_EQ(&Named(*g, "A", {11}), g->at(1, a));
    // The second number is the id of the setting inside the entry, which equals its slot here.
    EXPECT_EQ(&Named(*g, "B", {11, 1 - static_cast<int>(a)}), g->at(1, 1 - a));
    // An unknown id or name throws; the lookup does not fall back to the first match.
    EXPECT_THROW(Named(*g, "A", {12}), std::logic_error);
    EXPECT_THROW(Named(*g, "C"), std::logic_error);
  }
  // Whole setups: the second one's own.
  Kdl::SA::SaDataset one, two;
  for (Kdl::SA::SaDataset* d : {&one, &two})
    EXPECT_EQ(&Named(*d->getSetup()->getAmplitudeSettings(), "HvmPrimaryTransducer"),
              d->getSetup()->getAmplitudeSettings()->getPrimaryTransducer());
}

}  // namespace

}  // namespace plx3_convert_test
}  // namespace
