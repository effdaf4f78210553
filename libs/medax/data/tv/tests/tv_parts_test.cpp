// The parts of the digital-TV result: markers, echo patterns, MER(k), channel analyses, the
// DVB-T2 table records and the constellation trace, each over a record of its own.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

#include "data/tv/Measurement.h"
#include "test_util.h"

namespace {
namespace tv_parts_test {

using namespace Sys::Ta::Dvb;
using namespace medax_test;

namespace {

// A zero-filled record on the heap and the part over it.
template <class Data>
struct Over {
  std::unique_ptr<typename Data::Record> record = std::make_unique<typename Data::Record>();
  Data part{record.get()};
};

}  // namespace

TEST(Markers, AssignAndClear) {
  ChannelAnalysisMarkerRecord a{}, b{};
  ChannelAnalysisMarkerData from(&a), to(&b);
  from.setValid(true);
  from.setEnabled(true);
  from.setType(3);
  from.setPosition(-2.5);
  from.setExtraFlag(true);
  a.extraValue = 11;
  b.extraValue = 22;
  to.Assign(from);
  EXPECT_TRUE(to.getValid() && to.getEnabled() && to.getExtraFlag());
  EXPECT_EQ(to.getType(), 3u);
  EXPECT_EQ(to.getPosition(), -2.5);
  EXPECT_EQ(b.extraValue, 22u);  // no accessor: the target keeps it
  to.Clear();
  EXPECT_EQ(b.extraValue, 0u);
  EXPECT_FALSE(to.getExtraFlag());
  // The extra flag is not stored; the extra value is (member 13).
  a.extraValue = 0x01020304;
  EXPECT_EQ(ToHex(WriteObject(from)),
            "11 05 00 01 0A 00 01 0B 07 03 00 00 00 0C 0D 00 00 00 00 00 00 04 C0 0D 07 04 03 02 "
            "01 FF");
}

TEST(EchoPattern, AssignCopiesAllButTheReferenceLevel) {
  Over<EchoPatternData> a, b;
  a.part.setValid(true);
  a.part.setLevelDataLength(8000);
  a.part.LevelData()[7999] = -3.0f;
  a.part.setPeakCount(2);
  a.part.PeakTimes()[1] = 4.0f;
  a.part.ExtraData()[99] = 7;
  a.part.setSpanInSeconds(1e-4);
  a.part.setReferenceLevel(-10.0);
  for (uint32_t m = 0; m < 6; ++m) a.part.Marker(m)->setPosition(m + 0.5);
  b.part.setReferenceLevel(5.0);
  b.part.Assign(a.part);
  EXPECT_TRUE(b.part.getValid());
  EXPECT_EQ(b.part.getLevelDataLength(), 8000u);
  EXPECT_EQ(b.part.LevelData()[7999], -3.0f);
  EXPECT_EQ(b.part.PeakTimes()[1], 4.0f);
  EXPECT_EQ(b.part.ExtraData()[99], 7);
  EXPECT_EQ(b.part.getSpanInSeconds(), 1e-4);
  EXPECT_EQ(b.part.getReferenceLevel(), 5.0);
  for (uint32_t m = 0; m < 6; ++m) EXPECT_EQ(b.part.Marker(m)->getPosition(), m + 0.5);
  EXPECT_EQ(b.part.Marker(6), nullptr);
  b.part.Clear();
  EXPECT_EQ(b.part.getReferenceLevel(), 0.0);
  EXPECT_EQ(b.part.Marker(5)->getPosition(), 0.0);

  // Counts beyond the arrays are reported, and written, as the arrays' sizes.
  a.part.setLevelDataLength(100000);
  a.part.setPeakCount(1000);
  EXPECT_EQ(a.part.getLevelDataLength(), 8192u);
  EXPECT_EQ(a.part.getPeakCount(), 200u);
  Over<EchoPatternData> c;
  ReadObject(c.part, WriteObject(a.part));
  EXPECT_EQ(c.record->levelDataLength, 8192u);
  EXPECT_EQ(c.record->peakCount, 200u);
  EXPECT_EQ(c.record->extraData[99], 0);  // not stored
}

TEST(MerK, CarrierCountsAssignAndTraces) {
  Over<MerKData> m;
  struct Case {
    uint32_t fft, carriers, extended;
  };
  for (const Case& c :
       {Case{1, 1705, 0}, Case{2, 3409, 0}, Case{3, 6817, 96}, Case{4, 853, 0}, Case{5, 13633, 288},
        Case{6, 27265, 576}, Case{0, 0, 0}, Case{7, 0, 0}, Case{0xFFFFFFFF, 0, 0}}) {
    m.part.setFFTMode(Sys::Ta::Enum::FFT::Type{c.fft});
    m.part.setMerKFlag39(true);
    EXPECT_EQ(m.part.getCarrierCount(), c.carriers) << c.fft;
    EXPECT_EQ(m.part.getExtendedCarrierCount(), c.extended) << c.fft;
  }

  // Assign keeps the target's FFT mode and flag 39, even when the counts differ.
  Over<MerKData> src, dst;
  src.part.setFFTMode(Sys::Ta::Enum::FFT::Type{6});
  src.part.setMerKFlag39(true);
  src.part.setSampleCount(3);
  src.part.MerValues()[27841] = 9.0f;
  src.part.setMerRms(20.0);
  src.part.setAcquisition(5);
  src.part.Marker(5)->setType(8);
  dst.part.setFFTMode(Sys::Ta::Enum::FFT::Type{1});
  dst.part.Assign(src.part);
  EXPECT_EQ(dst.part.getFFTMode(), 1u);
  EXPECT_FALSE(dst.part.getMerKFlag39());
  EXPECT_EQ(dst.part.getCarrierCount(), 27265u);
  EXPECT_EQ(dst.part.getSampleCount(), 3u);
  EXPECT_EQ(dst.part.MerValues()[27841], 9.0f);
  EXPECT_EQ(dst.part.getMerRms(), 20.0);
  EXPECT_EQ(dst.part.getAcquisition(), 5u);
  EXPECT_EQ(dst.part.Marker(5)->getType(), 8u);

  // The MER over the first sampleCount values, negatives left out.
  Over<MerKData> rms;
  const float values[] = {0.01f, -1.0f, 0.01f};
  std::copy(std::begin(values), std::end(values), rms.part.MerValues());
  rms.part.setSampleCount(3);
  EXPECT_NEAR(rms.part.getAverageMer(), 20.0f, 1e-3);
  rms.part.MerValues()[0] = -1.0f;
  rms.part.MerValues()[2] = -2.0f;
  EXPECT_EQ(rms.part.getAverageMer(), 0.0f);
  rms.part.setSampleCount(0);
  EXPECT_EQ(rms.part.getAverageMer(), 0.0f);
  // A count beyond the carriers reads no further than the carriers.
  std::fill_n(rms.part.MerValues(), MerK::kCarrierCapacity, 0.1f);
  rms.part.setSampleCount(1000000);
  EXPECT_EQ(rms.part.getSampleCount(), MerK::kCarrierCapacity);
  EXPECT_NEAR(rms.part.getAverageMer(), 10.0f, 1e-3);

  // The display traces: one carrier per point, orientation (member 19) 2 reverses them.
  Over<MerKData> t;
  std::fill_n(t.part.MerValues(), 631, 0.1f);
  t.part.MerValues()[0] = 0.01f;
  t.part.setSampleCount(631);
  t.part.setMerKCount19(2);
  t.part.updateTraces();
  EXPECT_NEAR(t.part.DisplayTrace1()[630], 20.0f, 1e-3);
  EXPECT_NEAR(t.part.DisplayTrace1()[0], 10.0f, 1e-3);
  t.part.FillDisplayTraces(0x7F7FFFFF);
  EXPECT_EQ(t.part.DisplayTrace2()[630], std::bit_cast<float>(0x7F7FFFFFu));
}

TEST(ChannelAnalysis, TracesCountersAndAssign) {
  Over<ChannelAnalysisData> ca;
  ca.part.setTraceCounter(4, 0);
  ca.part.setTraceCounter(5, 1);
  ca.part.ClearTraceCounter(1);
  EXPECT_EQ(ca.part.getTraceCounter(0), 4u);
  EXPECT_EQ(ca.part.getTraceCounter(1), 0u);
  EXPECT_THROW(ca.part.getTraceMode(2), std::out_of_range);
  EXPECT_THROW(ca.part.Values(7), std::out_of_range);
  EXPECT_EQ(ca.part.Marker(6), nullptr);

  // Averaging over three sweeps: the trace counter counts, the trace flag says complete.
  ca.part.setValueCount(631);
  ca.part.setChannelValue19(1);
  ca.part.setTraceMode(ChannelAnalysis::TraceMode{2}, 0);
  ca.part.setTraceValue22(3, 0);
  ca.part.ClearTraceCounter(0);
  for (int sweep = 1; sweep <= 3; ++sweep) {
    std::fill_n(ca.part.Values(0), 631, 2.0f * sweep);
    ca.part.updateTraces();
    EXPECT_EQ(ca.part.getTraceCounter(0), static_cast<uint32_t>(sweep));
    EXPECT_EQ(ca.part.getTraceFlag(0), sweep == 3);
  }
  EXPECT_FLOAT_EQ(ca.part.DisplayTrace1(0)[100], 4.0f);
  EXPECT_TRUE(ca.part.getTraceFlag(1));  // trace 1 writes: complete at once

  Over<ChannelAnalysisData> src, dst;
  src.part.setChannelValue22(22.0);
  src.part.setChannelFlag23(true);
  src.part.setFFTMode(Sys::Ta::Enum::FFT::Type{3});
  src.part.setChannelAnalysisType(ChannelAnalysis::AnalysisType{2});
  src.part.setUnit(Sys::Unit::dB, 1);
  src.part.Values(1)[6816] = 1.5f;
  src.part.setTraceValue23(9.0, 0);
  src.part.setChannelValue29(7);
  dst.part.setFFTMode(Sys::Ta::Enum::FFT::Type{5});
  dst.part.setChannelAnalysisType(ChannelAnalysis::AnalysisType{1});
  dst.part.Assign(src.part);
  EXPECT_EQ(dst.part.getChannelValue22(), 22.0);
  EXPECT_TRUE(dst.part.getChannelFlag23());
  EXPECT_EQ(dst.part.getUnit(1), Sys::Unit::dB);
  EXPECT_EQ(dst.part.Values(1)[6816], 1.5f);
  EXPECT_EQ(dst.part.getFFTMode(), 5u);
  EXPECT_EQ(dst.part.getChannelAnalysisType(), 1u);
  EXPECT_EQ(dst.part.getTraceValue23(0), 0.0);
  EXPECT_EQ(*dst.part.ChannelValue29(), 0);

  // A value count beyond the values is reported and written as their number.
  src.part.setValueCount(50000);
  EXPECT_EQ(src.part.getValueCount(), 6817u);
}

TEST(T2Tables, BindingResetAndStoredForm) {
  MeasurementData_DVBT2_AuxRF unbound;
  EXPECT_EQ(unbound.AuxRfValue1(), nullptr);
  unbound.Reset();  // nothing to reset
  EXPECT_THROW(WriteObject(unbound), ser::PointerError);

  // A record reset leaves its neighbours alone.
  PlpRecord records[2]{};
  MeasurementData_DVBT2_PLP plp[2];
  plp[0].bind(&records[0]);
  plp[1].bind(&records[1]);
  plp[0].PlpId()->setValue(5);
  plp[1].PlpId()->setValue(6);
  plp[1].PlpFrameInterval()->setStatus(ParameterEnums::Status::Type{2});
  plp[0].Reset();
  EXPECT_EQ(plp[0].PlpId()->getValue(), 0);
  EXPECT_EQ(plp[1].PlpId()->getValue(), 6);
  EXPECT_EQ(plp[1].PlpFrameInterval()->getStatus(), 2u);
  EXPECT_EQ(static_cast<void*>(plp[1].PlpFrameInterval()->getStorage()),
            static_cast<void*>(&records[1].PlpFrameInterval));

  // An array of eight records: code 18, count 8, element code 17, then eight composites.
  AuxRfRecord rfRecords[8]{};
  std::array<MeasurementData_DVBT2_AuxRF, 8> rf;
  for (int k = 0; k < 8; ++k) rf[k].bind(&rfRecords[k]);
  Probe probe;
  probe.both = [&](ser::MemberMap& m) { m.add(201, ser::Var(rf)); };
  const std::string bytes = WriteObject(probe);
  EXPECT_EQ(ToHex(bytes.substr(0, 8)), "11 C9 12 08 00 00 00 11");
  // Each composite: member 10 (24-byte parameter), member 11, end.
  EXPECT_EQ(ToHex(bytes.substr(8, 4)), "0A 11 0A 05");
}

TEST(T2Tables, SurplusCountReadsWhatFitsAndGoesOn) {
  // Ten records for an array of eight, then another member: the eight are read, the other two
  // skipped, and the member after them still parses.
  AuxRfRecord rfRecords[8]{};
  std::array<MeasurementData_DVBT2_AuxRF, 8> rf;
  for (int k = 0; k < 8; ++k) rf[k].bind(&rfRecords[k]);
  std::string body;
  for (int k = 0; k < 10; ++k)
    body += "0A 11 0A 05 " + ToHex(std::string(1, char(k))) + " 00 FF FF ";
  uint32_t after = 0;
  Probe probe;
  probe.both = [&](ser::MemberMap& m) {
    m.add(201, ser::Var(rf));
    m.add(202, ser::Var(after));
  };
  ReadObject(probe, FromHex("11 C9 12 0A 00 00 00 11 " + body + "CA 07 2A 00 00 00 FF"));
  EXPECT_EQ(rf[7].AuxRfValue1()->getValue(), 7);
  EXPECT_EQ(after, 42u);
}

TEST(Constellation, TraceOfUnsignedWords) {
  auto record = std::make_unique<ConstellationRecord>();
  ConstellationData c(record.get());
  c.reset();
  EXPECT_EQ(c.getXValues(0)[9215], 4294967295u);
  EXPECT_EQ(c.getValidPointCount(), 0u);
  EXPECT_EQ(c.getNumberOfPoints(), 9216u);
  EXPECT_EQ(c.getXSeries(0).getMaximum(), c.getXValues(0));
  EXPECT_EQ(c.getNumberOfTraces(), 0u);

  // The maximum skips the invalid marker, also in the first place.
  uint32_t* v = c.getXValues(0);
  v[1] = 7;
  v[2] = 3;
  c.setValidPointCount(3);
  EXPECT_EQ(*c.getXSeries(0).getMaximum(), 7u);
  EXPECT_EQ(*c.getXSeries(0).getMinimum(), 3u);
  c.setFlags(0x6);
  EXPECT_TRUE(c.testFlags(0x3));
  EXPECT_FALSE(c.testFlags(0x9));

  // setNumberOfPoints(100): 100 values are written while the series stores them, none else.
  c.setRange(2, 5);
  c.setNumberOfPoints(100);
  EXPECT_EQ(c.getRangeStart(), 0u);
  c.getXSeries(0).setValid(true);
  auto ids = [&] {
    const std::string bytes = WriteObject(c);
    // member 0: 11 00 11, then the series' member 0 collection with its count.
    return ToHex(bytes.substr(3, 7));
  };
  EXPECT_EQ(ids(), "00 12 64 00 00 00 07");
  c.setNumberOfPoints(0);
  EXPECT_EQ(ids(), "00 12 00 00 00 00 07");  // the used front part of no values
  c.getXSeries(0).setValid(false);
  EXPECT_EQ(ToHex(WriteObject(c).substr(3, 2)), "01 14");  // no values: unit next

  // Counts beyond the trace are written as its size.
  c.traceRecord()->validPointCount = 0xFFFFFFF0u;
  c.traceRecord()->missingPointCount = 50000;
  auto copy = std::make_unique<ConstellationRecord>();
  ConstellationData back(copy.get());
  ReadObject(back, WriteObject(c));
  EXPECT_EQ(copy->validPointCount, 9216u);
  EXPECT_EQ(copy->missingPointCount, 9216u);
  EXPECT_EQ(back.getNumberOfPoints(), 0u);

  // A source of an older layout (no member 70) with 500 values: 500 used points, range cleared.
  std::string values;
  for (int k = 0; k < 500; ++k) values += "01 00 00 00 ";
  c.setRange(4, 9);
  ReadObject(
      c, FromHex("11 00 11 00 12 F4 01 00 00 07 " + values + "03 00 01 FF 47 07 00 00 00 00 FF"));
  EXPECT_EQ(c.getNumberOfPoints(), 500u);
  EXPECT_EQ(c.getRangeStop(), 0u);
  // With member 70 = 1 the stored count stands.
  ReadObject(c, FromHex("11 00 11 00 12 F4 01 00 00 07 " + values +
                        "03 00 01 FF 46 07 01 00 00 00 47 07 10 00 00 00 FF"));
  EXPECT_EQ(c.getNumberOfPoints(), 9216u - 16u);
}

}  // namespace tv_parts_test
}  // namespace
