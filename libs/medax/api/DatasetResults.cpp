// Copying the result objects of the loaded dataset into the program's result records.
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <algorithm>
#include <cmath>

#include "api/CodeTables.h"
#include "api/Datasets.h"
#include "api/TraceSetupFields.h"
#include "setups/NaSetup.h"
#include "setups/SaSetup.h"

namespace Kdl::Api {

namespace {

// Stands in a record for a number that has no valid value; the emission-mask getter writes it for
// ranges, total power and trace samples.
constexpr double kMissing = platform::kMissingValue;

// A unit type without a row comes out as code 44, so the record still gets a defined unit.
uint8_t UnitCode(Sys::Unit::Type unit) {
  return Codes::kUnit.forward(unit);
}

// Value and unit are copied even when the result is invalid, so a reader of the record has to look
// at valid first. Record can be any type with the fields valid, value and unit.
template <class Record>
void CopyValue(Record& r, const Sys::ValueDOB<double>& result) {
  r.valid = result.isValid() ? 1 : 0;
  r.value = result.value;
  r.unit = UnitCode(result.unit);
}

// Network-analyzer channel of a channel-indexed getter: 0 and 1 read channel 0, 2 and 3
// channel 1; any other index has no channel.
int Channel(int16_t index) {
  // The -1 has to be tested before the number is cast to unsigned for a dataset call, where it
  // would become 4294967295. The settings getters differ here: they read channel 0 for an index
  // outside 0 to 3.
  if (index == 0 || index == 1) return 0;
  if (index == 2 || index == 3) return 1;
  return -1;
}

// Checks validity first, so a leftover number in an invalid result does not reach the record as if
// it had been measured.
double ValueOrMissing(const Sys::Numeric<double>& n) {
  return n.isValid() ? n.getValue() : kMissing;
}

// Which of the adjacent-channel result's two sets of adjacent powers the spectrum setup shows:
// the second for display mode 1.
bool ShowsSecondAdjacentSet(Kdl::SA::SaDataset& d) {
  return d.getSetup()->getAcpSettings()->getAcpDisplayMode()->getItem() == 1;
}

}  // namespace

// The status parameter has no name because this getter does not report through it: the caller's
// status stays as it was, both when the record is filled and when no spectrum dataset is loaded.
void GetChannelPowerDob(int16_t*, int16_t, SwpMtChannelPowerDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  CopyValue(*record, *d.spectrum->getChannelPowerDOB());
  const auto& measurement = *d.spectrum->getSetup()->getMeasurementSettings();
  // The code is 0 or 1 for the two known items and 2 for another one; it comes from the setup, so
  // it is written whether or not the result is valid.
  record->settingCode = OnOffCode(measurement.getChannelPowerPerHertzMode()->getItem());
}

void GetOccupiedBwDob(int16_t*, int16_t, SwpMtOccupiedBwDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& result = *d.spectrum->getOccupiedBandwidthDOB();
  // The bandwidth is the third number; the first and second follow it.
  record->valid = result.isValid() ? 1 : 0;
  // The unit is taken from this third number alone; the other two numbers are copied without
  // theirs.
  record->bandwidth = result.getNumeric3().getValue();
  record->unit = UnitCode(result.getNumeric3().getUnit());
  record->resultValue2 = result.getNumeric1().getValue();
  record->resultValue3 = result.getNumeric2().getValue();
}

// Fills the record through CopyValue and, like the channel power getter, leaves the status
// untouched.
void GetTdmaPowerDob(int16_t*, int16_t, SwpMtTdmaPowerDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  CopyValue(*record, *d.spectrum->getTdmaPowerDOB());
}

// Lower adjacent channels are side 0, upper ones side 1; the first set of powers is
// adjacentValueC, the second adjacentValueD.
void GetAcpAclrDob(int16_t* status, int16_t, SwpMtAcpAclrDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& result = *d.spectrum->getAdjacentChannelPowerDOB();
  // The set is chosen once, before the loop, so both sides of all twelve channels come from the
  // same one.
  const bool second = ShowsSecondAdjacentSet(*d.spectrum);
  for (uint32_t i = 0; i < 12; ++i) {
    record->lowerAdjPower[i] = second ? result.getAdjacentValueD(0, i).getValue()
                                      : result.getAdjacentValueC(0, i).getValue();
    record->upperAdjPower[i] = second ? result.getAdjacentValueD(1, i).getValue()
                                      : result.getAdjacentValueC(1, i).getValue();
    // Written for each of the twelve entries, whichever adjacent set is shown.
    record->txPower[i] = result.getTxPower(i).getValue();
  }
  record->totalPower = result.getTotalPower().getValue();
  // The powers above are copied without a check, so this flag is what tells whether they count.
  record->valid = result.isValid() ? 1 : 0;
  record->lowerRefChannel = result.getReferenceTxChannel(0);
  record->upperRefChannel = result.getReferenceTxChannel(1);
  if (status) *status = 0;
}

void GetShoulderAttenuationDob(int16_t*, int16_t, SwpMtShoulderAttenuationDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& result = *d.spectrum->getShoulderAttenuationDOB();
  // The result carries two flags: the first goes to the record as a whole, the second to the
  // frequency response, so one can be 1 while the other is 0.
  record->valid = result.getValid() ? 1 : 0;
  record->freqResponseValid = result.getValid2() ? 1 : 0;
  record->lowerShoulder = result.getLowerShoulder();
  record->upperShoulder = result.getUpperShoulder();
  record->freqResponse = result.getShoulderValue3();
  record->upperStartFreq = result.getUpperStartFreq();
  record->upperStopFreq = result.getUpperStopFreq();
  record->lowerStartFreq = result.getLowerStartFreq();
  record->lowerStopFreq = result.getLowerStopFreq();
}

void GetCarrierNoiseDob(int16_t*, int16_t, SwpMtCarrierNoiseDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& result = *d.spectrum->getCarrierNoiseDOB();
  record->valid = result.isValid() ? 1 : 0;
  // The value goes over without its unit, unlike the results that pass through CopyValue.
  record->value = result.value;
}

void GetCableLossDob(int16_t*, int16_t index, SwpMtCableLossDob* record) {
  auto& d = Loaded();
  if (!record) return;
  // A network-analyzer dataset decides alone: with index 4 it has no channel, so nothing is
  // written, and the distance-to-fault dataset is not tried either. The latter has one cable loss
  // and ignores the index.
  if (d.network) {
    const int channel = Channel(index);
    if (channel >= 0)
      CopyValue(*record, *d.network->getCableLossDOB(static_cast<uint32_t>(channel)));
  } else if (d.distanceToFault) {
    CopyValue(*record, *d.distanceToFault->getCableLossDOB());
  }
}

void GetMarkerDob(int16_t* status, int16_t, SwpMtMarkerDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  // All six markers are read from trace 0, while their extra values below come from the dataset
  // itself.
  auto* trace = d.spectrum->getTraceDOB(0);
  for (uint32_t i = 0; i < 6; ++i) {
    const Sys::SA::Marker& marker = *trace->getMarker(i);
    SwpMtMarker& m = record->markers[i];
    m.state = marker.isEnabled() ? 1 : 0;
    m.xValue = marker.getPosition().getValue();
    m.xUnit = UnitCode(marker.getPosition().getUnit());
    m.yValue = marker.getLevel().getValue();
    m.yUnit = UnitCode(marker.getLevel().getUnit());
    m.hvmValue = d.spectrum->getHvmMarker(i)->getFloatValue(0).getValue();
    // The frequency counter's result goes with marker 0; markers 1 to 5 get 0.0, so no old number
    // stays in the record.
    m.attachedValue = i == 0 ? d.spectrum->getFreqCountDOB()->getNumeric2().getValue() : 0.0;
  }
  if (status) *status = 0;
}

void GetLimitLineDob(int16_t* status, int16_t, SwpMtLimitLineDob* record) {
  auto& d = Loaded();
  if (!record || (!d.spectrum && !d.network)) return;
  for (uint32_t i = 0; i < 2; ++i) {
    // The spectrum dataset wins when both are loaded. The guard above has made sure that one of
    // them exists, so the network pointer is not null in the second branch.
    const auto* line = d.spectrum ? d.spectrum->getLimitLineDOB(i) : d.network->getLimitLineDOB(i);
    record->limitLines[i].enabled = line->getStateFlag() ? 1 : 0;
    // Pass/fail 1 and 2 change places in the table: 1 is written as 2 and 2 as 1, and a number
    // above 3 as 3.
    record->limitLines[i].result = Codes::kLimitResult.forward(line->getPassFail());
  }
  if (status) *status = 0;
}

void GetElectricalCableLengthDob(int16_t* status, int16_t index,
                                 SwpMtElectricalCableLengthDob* record) {
  auto& d = Loaded();
  const int channel = Channel(index);
  if (!d.network || !record || channel < 0) return;
  const auto& result = *d.network->getElectricalCableLengthDOB(static_cast<uint32_t>(channel));
  // Each entry of the record gets the same result, that of the channel chosen by the index.
  for (SwpMtElectricalCableLength& entry : record->entries) {
    const bool number = !std::isnan(result.value);
    entry.valid = result.isValid() && number ? 1 : 0;
    // A NaN is kept out of the record: length then holds its earlier number, and valid is 0.
    if (number) entry.length = result.value;
    entry.unit = UnitCode(result.unit);
  }
  if (status) *status = 0;
}

void GetPowerMeterDob(int16_t* status, int16_t, SwpMtPowerMeterDob* record) {
  auto& d = Loaded();
  if (!d.powerMeter || !record) return;
  auto& data = d.powerMeter->applicationData;
  // The status number is narrowed to one byte and stored as it is, so this field is not limited to
  // 0 and 1.
  record->valid = static_cast<uint8_t>(data.status.getStatus().getValue());
  // The record holds the six values in the order 1, 4, 2, 3, 5, 6.
  const Sys::SA::PmValueBase& values = data.values;
  record->power = values.getValue1().getValue();
  record->powerB = values.getValue4().getValue();
  record->powerC = values.getValue2().getValue();
  record->powerD = values.getValue3().getValue();
  record->reflectedPower = values.getValue5().getValue();
  record->powerF = values.getValue6().getValue();
  if (status) *status = 0;
}

// The reference of the vector voltmeter is the network-analyzer amplitude setup's.
void GetVectorVoltMeterDob(int16_t* status, int16_t, SwpMtVectorVoltMeterDob* record) {
  auto& d = Loaded();
  if (!d.network || !record) return;
  const Kdl::SA::NaAmplitudeSetup& setup = *d.network->getSetup()->getAmplitudeSetup();
  // The three reference fields come from the setup and are filled even when the measured result
  // below is invalid.
  record->refEnabled = OnOffCode(setup.getVectorVoltmeterReferenceEnabled()->getItem());
  record->refMagnitude = setup.getVectorVoltmeterReferenceMagnitude()->getValue();
  record->refPhase = setup.getVectorVoltmeterReferencePhase()->getValue();
  const auto& result = *d.network->getVectorVoltmeterDOB();
  record->magnitude = result.firstValue().getValue();
  record->phase = result.secondValue().getValue();
  // Magnitude and phase are one reading: the record is valid when both numbers and the result as a
  // whole are.
  record->valid =
      result.firstValue().isValid() && result.secondValue().isValid() && result.isValid() ? 1 : 0;
  if (status) *status = 0;
}

void GetHarmonicDistortionDob(int16_t* status, SwpMtHarmonicDistortionDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& result = *d.spectrum->getThdResultDOB();
  record->valid = result.isValid() ? 1 : 0;
  // Both numbers are copied regardless of valid, and the status becomes 0 for an invalid result
  // too, since it tells that a dataset was found.
  record->thdPower = result.getNumeric1().getValue();
  record->thdPercent = result.getNumeric2().getValue();
  if (status) *status = 0;
}

// The threshold is the spectrum setup's.
void GetAMModulationDepthDob(int16_t* status, SwpMtAMModulationDepthDob* record) {
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& result = *d.spectrum->getAmModDepthDOB();
  record->valid = result.isValid() ? 1 : 0;
  record->modulationDepth = result.getNumeric1().getValue();
  const auto& settings = *d.spectrum->getSetup()->getAMModDepthSettings();
  // Threshold and switch are settings, not measurements, so they hold whatever valid says.
  record->thresholdLevel = settings.getAMModDepthThreshold()->getValue();
  record->thresholdCode = OnOffCode(settings.getAMModDepthThresholdEnabled()->getItem());
  if (status) *status = 0;
}

// The ranges are rangeValueA (frequency), B (absolute power), C (relative power) and D (limit)
// of the emission-mask limit results; the trace is the emission-mask limit line.
void GetSEMDob(int16_t* status, SwpMtSEMDob* record) {
  // Works in two parts: first the range results, then the mask curve as sample block. Where the
  // second part fails, status is 1 but the ranges, units and flags already written stay in the
  // record.
  auto& d = Loaded();
  if (!d.spectrum || !record) return;
  const auto& limits = *d.spectrum->getSemLimitsDOB();
  for (uint32_t i = 0; i < 20; ++i) {
    record->rangeFrequency[i] = ValueOrMissing(limits.getRangeValueA(i));
    record->rangePowerAbs[i] = ValueOrMissing(limits.getRangeValueB(i));
    record->rangePowerRel[i] = ValueOrMissing(limits.getRangeValueC(i));
    record->rangePowerLimit[i] = ValueOrMissing(limits.getRangeValueD(i));
    // The loop covers all 20 ranges; those without a valid number show the missing value, and the
    // limit code is written for them as well.
    record->rangeLimitResult[i] = Codes::kLimitResult.forward(limits.getPassFail(i));
  }
  record->txPower = ValueOrMissing(limits.getTotalValue());

  const auto& mask = *d.spectrum->getSemLimitLineDOB();
  const auto& trace1 = *d.spectrum->getTraceDOB(0);
  SwpYserie& series = record->trace;
  series.detector = 5;
  // The series has this fixed length whatever the mask holds; the fill loop pads a shorter mask.
  series.pointCount = 1201;
  series.seriesOn = mask.getStateFlag() ? 1 : 0;
  // The axis units are those of the dataset's first trace, index 0, and not read from the mask
  // line.
  series.xUnit = UnitCode(trace1.getXUnit(0));
  series.valueUnit = UnitCode(trace1.getYUnit(0));
  FillLiveScales(series, *d.spectrum->getSetup()->getAmplitudeSettings(), 0);

  // Works on a copy of the record's handle, which is put back after the allocation has succeeded.
  GenElems block = series.samples;
  if (GenElemsAlloc(&block, series.pointCount, 8, 0) != 0) {
    if (status) *status = 1;
    return;
  }
  series.samples = block;
  auto* samples = static_cast<double*>(GenElemsLock(&block));
  if (!samples) {
    if (status) *status = 1;
    return;
  }
  const float* values = mask.getYValues(0);
  // The smaller count bounds the reads from the mask, so the loop can run over the whole series
  // without passing its end.
  const auto n =
      std::min<uint32_t>(mask.getNumberOfPoints(), static_cast<uint32_t>(series.pointCount));
  for (uint32_t k = 0; k < static_cast<uint32_t>(series.pointCount); ++k) {
    const float v = k < n ? values[k] : platform::kMissingFloat;
    // A switched-off mask gives a series of missing samples, and an infinite limit counts as
    // missing too. With 1000 mask points, samples 0 to 999 are copied and 1000 to 1200 are
    // missing.
    samples[k] = series.seriesOn == 0 || k >= n || std::isinf(v) ? kMissing : v;
  }
  // Ends the lock taken above before success is reported, so the record's holder receives an
  // unlocked block.
  GenElemsUnlock(&block);
  if (status) *status = 0;
}

}  // namespace Kdl::Api
