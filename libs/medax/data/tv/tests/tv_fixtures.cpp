/*
 * Fills measurement and MPEG objects with fixed, repeatable values, and turns objects into
 * container bytes and back. Parameter values are worked out from a member id and an index k (the
 * layer or table row), so a test can compute the expected value again. FillMeasurement sends the
 * macro lists of parameters through the Fill overloads and the larger parts through their own
 * fillers; it resets nothing first. ContainerBytes and LoadBytes use the same versioned binary
 * form, and FilteredRoot narrows which members take part.
 */
#include "tv_fixtures.h"

#include <cmath>
#include <sstream>
#include <type_traits>

#include "Serialization/File.h"
#include "Serialization/Member.h"
#include "Serialization/Stream.h"

namespace medax_tv_fixtures {

namespace ser = Sys::Serialization;
using namespace Sys::Ta::Dvb;

// Id 47 with k 2 gives 2047.25. Ids below 1000 never collide across k, and the quarter is exact in
// binary, so tests may compare with ==.
double FixtureDouble(uint32_t id, uint32_t k) {
  return id + 0.25 + 1000.0 * k;
}

// The mantissa stays in 15 to 94 and the exponent in 3 to 11: id 82 with k 1 gives mantissa 17 and
// exponent 5, that is 1.7E-05.
Sys::Ta::ErrorRateType FixtureErrorRate(uint32_t id, uint32_t k) {
  Sys::Ta::ErrorRateType rate;
  rate.mantissa = 15 + id % 80;
  rate.exponent = static_cast<int32_t>(3 + (id + k) % 9);
  return rate;
}

// A decaying peak that repeats every 613 samples, shifted by 37 samples and lowered by 0.5 per
// pattern. For e = 0 it is -20 at i = 0 and -40 at i = 7; for e = 1 the top, -20.5, is at i = 576.
float FixtureEchoLevel(uint32_t e, uint32_t i) {
  return static_cast<float>(-60.0 + 40.0 / (1.0 + ((i + 37 * e) % 613) / 7.0) - 0.5 * e);
}

// Runs through 0.001 to 0.050 with a period of 50 samples and is never zero.
float FixtureMer(uint32_t r, uint32_t i) {
  return static_cast<float>(1e-3 * (1 + (i * 7 + r) % 50));
}

namespace {

template <class T>
T FixtureValue(uint32_t id, uint32_t k) {
  // The order matters: bool and the one-byte and enumeration types must be caught before the
  // general integer case. Bool ignores k, so it is the same in every layer or row; enumerations
  // stay within 0 to 8.
  if constexpr (std::is_same_v<T, double>)
    return FixtureDouble(id, k);
  else if constexpr (std::is_same_v<T, Sys::Ta::ErrorRateType>)
    return FixtureErrorRate(id, k);
  else if constexpr (std::is_same_v<T, bool>)
    return id % 2 == 1;
  else if constexpr (std::is_enum_v<T> || std::is_same_v<T, unsigned char>)
    return static_cast<T>((id + k) % 9);
  else if constexpr (std::is_same_v<T, uint16_t>)
    return static_cast<uint16_t>(id * 3 + k);
  else
    return static_cast<T>(id * 7 + k);
}

template <class T>
void FillCommon(Parameter<T>& p, uint32_t id, uint32_t k) {
  // The remainders keep status in 0 to 5, unit in 1 to 27 and limit result in 0 to 2. Id 47 gives
  // status 5, second value 23.5, unit 21 and limit result 2.
  p.setStatus(ParameterEnums::Status::Type{id % 6});
  p.setValue(FixtureValue<T>(id, k));
  p.setSecondValue(id / 2.0);
  p.setUnit(static_cast<Sys::Unit::Type>(1 + id % 27));
  p.setLimitResult(ParameterEnums::LimitResult::Type{id % 3});
}

template <class T>
void Fill(Parameter<T>& p, uint32_t id, uint32_t k) {
  // Also takes any class derived from Parameter<T> that has no overload of its own; the overloads
  // below win for their types because they need no conversion to the base.
  FillCommon(p, id, k);
}

void Fill(ParameterWithAverageAndMaximum<double, uint32_t>& p, uint32_t id, uint32_t k) {
  // The object is given v, v - 3 and v + 2 in turn, with the minimum restarted before the last:
  // 10.25, 7.25, 12.25 for id 10 and k 0.
  FillCommon(p, id, k);
  p.setValue(FixtureDouble(id, k) - 3.0);
  p.restartMinimum();
  p.setValue(FixtureDouble(id, k) + 2.0);
}

void Fill(QueuedParameter<double>& p, uint32_t id, uint32_t k) {
  // The offsets run 0, 5, 3, 1, 6, 4, 2 and start over, so the values are not in sorted order.
  // FillCommon then sets a thirteenth value, the base itself.
  for (uint32_t n = 0; n < 12; ++n) p.setValue(FixtureDouble(id, k) + (n * 5) % 7);
  FillCommon(p, id, k);
}

void Fill(AveragedGPSCorrectedParameter<double>& p, uint32_t id, uint32_t k) {
  FillCommon(p, id, k);
  // Replaces the id-dependent status from FillCommon, and does so before the two value calls.
  p.setStatus(ParameterEnums::Status::Type{2});
  p.setValue(FixtureDouble(id, k) + 1.0);
  p.setValueOnly(FixtureDouble(id, k));
}

template <class T>
void Fill(ParameterWithChangeTracking<T>& p, uint32_t id, uint32_t k) {
  FillCommon(p, id, k);
  // The value for id + 1 differs from the one FillCommon set for every type, so the parameter sees
  // a real change: a bool with id 4 goes from false to true.
  p.setValue(FixtureValue<T>(id + 1, k));
}

// `part` tells the owners' markers apart: m = 3 with part 10 gives type 13, position 14.5 and a
// disabled marker.
void FillMarker(MarkerFields& marker, uint32_t m, uint32_t part) {
  marker.setValid(true);
  marker.setEnabled(m % 2 == 0);
  marker.setType(m + part);
  marker.setPosition(1.5 * m + part);
}

void FillEchoPattern(EchoPattern& echo, uint32_t e) {
  echo.setValid(true);
  echo.setFirstSampleTime(-2.0f - e);
  echo.setSampleStepSize(0.125f);
  echo.setGuardStart(-1.0f);
  echo.setGuardStop(224.0f + e);
  echo.setLevelDataLength(EchoPattern::kLevelCapacity - 100 * e);
  // The whole capacity is filled, also past the shorter length set above, so the samples behind
  // the length are known too.
  for (uint32_t i = 0; i < EchoPattern::kLevelCapacity; ++i)
    echo.LevelData()[i] = FixtureEchoLevel(e, i);
  echo.setLevelOffset(3.5f);
  echo.setEchoDetectionThreshold(-45.0f);
  echo.setPeakCount(5 + e);
  for (uint32_t p = 0; p < EchoPattern::kPeakCapacity; ++p) {
    echo.PeakTimes()[p] = 0.5f * p;
    echo.PeakLevels()[p] = -20.0f - p;
  }
  echo.ExtraData()[0] = 0x5A;
  echo.setCenterPositionInSeconds(1e-5 * (e + 1));
  echo.setSpanInSeconds(2.24e-4);
  echo.setReferenceLevel(-12.5 + e);
  for (uint32_t m = 0; m < EchoPattern::kMarkers; ++m) FillMarker(*echo.Marker(m), m, e);
}

void FillMerK(MerK& merk, uint32_t r) {
  merk.setValid(true);
  merk.setSampleCount(6817 + r);
  for (uint32_t i = 0; i < MerK::kCarrierCapacity; ++i) merk.MerValues()[i] = FixtureMer(r, i);
  for (uint32_t i = 0; i < MerK::kTracePoints; ++i) {
    merk.DisplayTrace1()[i] = 30.0f + 0.01f * i;
    merk.DisplayTrace2()[i] = 20.0f - 0.01f * i;
  }
  for (uint32_t m = 0; m < MerK::kMarkers; ++m) FillMarker(*merk.Marker(m), m, 10 + r);
  merk.setMerKValue15(15.5 + r);
  merk.setMerKValue16(16.5 + r);
  merk.setTraceMode(Sys::Ta::Enum::MERk::TraceMode::Type{r % 3});
  merk.setDetector(Sys::Ta::Enum::MERk::Detector::Type{(r + 1) % 4});
  merk.setMerKCount19(1 + r % 2);
  // Taken from the object itself, so it belongs after the MER values and the sample count.
  merk.setMerRms(merk.getAverageMer());
  merk.setMerKFlag33(true);
  merk.setMerKValue34(34.5);
  merk.setMerKValue35(35.5);
  merk.setMerKValue36(36.5);
  merk.setMerKFlag37(r == 1);
  merk.setAcquisition(38 + r);
  merk.setFFTMode(Sys::Ta::Enum::FFT::Type{3 + r});
  merk.setMerKFlag39(true);
}

void FillChannelAnalysis(ChannelAnalysisData& ca, uint32_t a) {
  ca.setValid(true);
  ca.setValueCount(ChannelAnalysis::kValueCapacity - a);
  ca.setChannelAnalysisType(ChannelAnalysis::AnalysisType{1 + a});
  for (uint32_t t = 0; t < ChannelAnalysis::kTraces; ++t) {
    for (uint32_t i = 0; i < ChannelAnalysis::kValueCapacity; ++i)
      ca.Values(t)[i] = static_cast<float>(std::sin(0.01 * i + t + a));
    // The two display traces mirror each other, so a mix-up of them shows from i = 1 on.
    for (uint32_t i = 0; i < ChannelAnalysis::kTracePoints; ++i) {
      ca.DisplayTrace1(t)[i] = 0.5f * i;
      ca.DisplayTrace2(t)[i] = -0.5f * i;
    }
    ca.setTraceValue15(15.25 + t, t);
    ca.setTraceMode(ChannelAnalysis::TraceMode{t + a}, t);
    ca.setDetector(ChannelAnalysis::Detector{t}, t);
    ca.setUnit(Sys::Unit::Type{4 + t}, t);
    ca.setTraceCounter(3, t);
    ca.setTraceValue22(22 + t, t);
    ca.setTraceValue23(23.5 + t, t);
    ca.setTraceFlag(true, t);
  }
  for (uint32_t m = 0; m < ChannelAnalysis::kMarkers; ++m) {
    FillMarker(*ca.Marker(m), m, 20 + a);
    // FillMarker leaves this flag alone.
    ca.Marker(m)->setExtraFlag(true);
  }
  ca.setChannelValue19(1 + a);
  ca.setChannelValue20(20.5);
  ca.setChannelValue21(21.5);
  ca.setChannelValue22(22.5);
  ca.setChannelFlag23(true);
  ca.setChannelFlag25(a == 0);
  ca.setFFTMode(Sys::Ta::Enum::FFT::Type{2 + a});
  ca.setSampleCount(1705 + a);
  ca.setAdditionalSampleCount(96);
  ca.setChannelExtraValue(77);
  // `a` is unsigned, so the difference wraps modulo 2^32 and the cast brings it back: a = 1 gives
  // 4294967266, whose low 16 bits are -30.
  ca.setChannelValue29(static_cast<int16_t>(-29 - a));
}

void FillConstellation(MeasurementData& m) {
  uint32_t* words = m.getXValues(0);
  // The product wraps modulo 2^32; as the factor is odd, no two indices give the same word. Index
  // 2 gives 1013904226.
  for (uint32_t i = 0; i < kConstellationWords; ++i) words[i] = i * 2654435761u;
  m.setNumberOfPoints(kConstellationWords - 400);
  m.setValidPointCount(kConstellationWords - 400);
  m.setRange(3, 4000);
  m.getXSeries(0).setValid(true);
  m.setXUnit(Sys::Unit::Type{4}, 0);
  m.setXParameterA(-1.5, 0);
  m.setXParameterB(2.5, 0);
  m.setYUnit(Sys::Unit::Type{16}, 0);
  m.setYParameterA(7.5, 0);
  m.setStateFlag(true);
  m.setLongField(0xABCDEF);
  m.setCountField(12);
  m.setFlags(0x81);
}

}  // namespace

void FillMeasurement(MeasurementData& m) {
  FillConstellation(m);
#define TV_FILL(name, Data, id, limit) Fill(*m.name(), id, 0);
  TV_MEASUREMENT_SINGLE(TV_FILL)
#undef TV_FILL
  for (uint32_t l = 0; l < MeasurementRecord::kLayers; ++l) {
// Only the first of the three ids is used; the layer number as k sets the layers apart.
#define TV_FILL_LAYER(name, Data, idA, idB, idC, limit) Fill(*m.name(l), idA, l);
    TV_MEASUREMENT_LAYER(TV_FILL_LAYER)
#undef TV_FILL_LAYER
  }
// Here the id comes first in the list entries, and `k` is picked up from the enclosing loop, so
// all three loops must use that name.
#define TV_FILL_TABLE(id, name, T) Fill(*m.name(k), id, k);
  for (uint16_t k = 0; k < MeasurementRecord::kPlps; ++k) {
    TV_PLP_PARAMETERS(TV_FILL_TABLE)
  }
  for (uint16_t k = 0; k < MeasurementRecord::kAuxStreams; ++k) {
    TV_AUX_STREAM_PARAMETERS(TV_FILL_TABLE)
  }
  for (uint16_t k = 0; k < MeasurementRecord::kAuxRf; ++k) {
    TV_AUX_RF_PARAMETERS(TV_FILL_TABLE)
  }
#undef TV_FILL_TABLE
  for (uint32_t e = 0; e < MeasurementRecord::kEchoPatterns; ++e)
    FillEchoPattern(*m.EchoPattern(e), e);
  for (uint32_t r = 0; r < MeasurementRecord::kMerK; ++r) FillMerK(*m.MerK(r), r);
  for (uint32_t a = 0; a < MeasurementRecord::kChannelAnalyses; ++a)
    FillChannelAnalysis(m.ChannelAnalysisData(a), a);
  m.setConstellationCellDepth(2);
  m.setConstellationRows(384);
  m.setConstellationColumns(384);
  m.setResultValue1(1.125);
  m.setResultValue2(2.125);
  m.setResultValue3(3.125);
  m.setResultValue4(4.125);
  m.setResultValue5(5.125);
  m.setResultFlag0(1);
  m.setResultFlag1(1);
  m.setResultFlag2(1);
  m.setResultFlag3(1);
  m.setResultFlag4(1);
}

void FillMpeg(MpegData& mpeg) {
  mpeg.setValid(true);
  mpeg.NetworkInfo()->setValid(true);
  mpeg.NetworkInfo()->setNumber(4660);
  mpeg.NetworkInfo()->setName(u"Netz 1 \u00e4");
  MpegServiceInfoArr& table = *mpeg.ServiceInfoArr();
  table.setValid(true);
  table.setServiceCount(3);
  for (uint32_t k = 0; k < 3; ++k) {
    table.setInfoValue1(k, 10 + k);
    table.setInfoValue2(k, 20 + k);
    for (uint32_t j = 0; j < 4; ++j) table.setInfoValue(k, j, 100 * k + j);
    table.Service(k)->setValid(true);
    table.Service(k)->setNumber(100 + k);
    table.Service(k)->setName(u"Service " + std::u16string(1, static_cast<char16_t>(u'0' + k)));
  }
  MpegDecodedServiceInfo& decoded = *mpeg.DecodedServiceInfo();
  decoded.setValid(true);
  decoded.Service()->setValid(true);
  decoded.Service()->setNumber(99);
  decoded.Service()->setName(u"Decoded");
  decoded.Audio()->setValid(true);
  decoded.Audio()->setAudioValue1(481);
  decoded.Audio()->setAudioValue2(192000);
  decoded.Audio()->setAudioValue3(48000);
  decoded.Audio()->setFormat(MpegBase::Enum::AudFormat::Type{2});
  decoded.Audio()->setLanguage(u"deu");
  decoded.Video()->setValid(true);
  decoded.Video()->setVideoValue1(1);
  decoded.Video()->setVideoValue2(2);
  decoded.Video()->setFrameRate(MpegBase::Enum::VidFrameRate::Type{3});
  decoded.Video()->setFormat(MpegBase::Enum::VidFormat::Type{1});
  decoded.Video()->setVideoValue3(3);
  decoded.Video()->setVideoValue4(4);
  decoded.setText(u"not stored");
  mpeg.setExtraFlag1(1);
  mpeg.setExtraFlag2(1);
}

std::string ContainerBytes(ser::Serializeable& root) {
  std::ostringstream out;
  {
    // The inner block destroys the destination before the string is taken, so whatever it does on
    // destruction has already reached `out`.
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    ser::SerializeFile(root, destination, ser::kCreatorPlx4View);
  }
  return out.str();
}

// Fills `root` in place from bytes in the form ContainerBytes makes; exceptions from loading pass
// to the caller.
void LoadBytes(ser::Serializeable& root, const std::string& bytes) {
  std::istringstream in(bytes);
  ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
  ser::LoadContainer(root, source);
}

namespace {

// Passes the members whose ids `keep` accepts to the map of the read or write.
class FilterMap : public ser::MemberMap {
 public:
  // Passing on the target's `param` lets registering code see the same setting as with the real
  // map. Both arguments are held by reference and must outlive the filter.
  FilterMap(ser::MemberMap& target, const std::function<bool(int)>& keep)
      : MemberMap(target.param), target_(target), keep_(keep) {}
  void add(uint8_t id, std::unique_ptr<ser::Member> member) override {
    // A refused member is destroyed on return, since this call owns it, and the target never
    // learns its id.
    if (keep_(id)) target_.add(id, std::move(member));
  }

 private:
  ser::MemberMap& target_;
  const std::function<bool(int)>& keep_;
};

}  // namespace

void FilteredRoot::registerMembers(ser::MemberMap& map) {
  // The filter can be local because accepted members are moved into `map`, which outlives it.
  FilterMap filter(map, keep_);
  object_.registerMembers(filter);
}

}  // namespace medax_tv_fixtures
