// Measured parameters: the plain view, the four variants with their statistics, the record sizes,
// the stored form and the text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "data/tv/Parameter.h"
#include "test_util.h"

namespace {
namespace tv_parameter_test {

using namespace Sys::Ta::Dvb;
using namespace medax_test;
using Sys::Ta::ErrorRateType;

namespace {

// A record of its own, zero-filled, and the parameter over it.
template <class Data>
struct Over {
  typename Data::Record record{};
  Data p{&record};
};

using Status = ParameterEnums::Status::Type;
using QAM = MeasurementEnum::QAMOrder::Type;
using Lock = MeasurementEnum::LockedUnlocked::Type;

template <class Data>
std::string Text(const Data& p) {
  std::ostringstream os;
  p.printText(os);
  return os.str();
}

}  // namespace

TEST(Parameter, AccessorsResetAndStorage) {
  Over<ParameterData<double>> d;
  d.p.setValue(12.5);
  d.p.setSecondValue(-1.0);
  d.p.setUnit(Sys::Unit::dBm);
  d.p.setStatus(Status{3});
  d.p.setLimitResult(ParameterEnums::LimitResult::Type{2});
  EXPECT_EQ(d.p.getValue(), 12.5);
  EXPECT_EQ(d.p.getSecondValue(), -1.0);
  EXPECT_EQ(d.p.getStatus(), 3u);
  EXPECT_EQ(d.p.getStorage(), &d.record);
  d.p.reset();
  const decltype(d.record) zero{};
  EXPECT_EQ(std::memcmp(&d.record, &zero, sizeof zero), 0);

  // The stored size of every kind, as the result's block lays them out.
  EXPECT_EQ(Over<ParameterData<bool>>().p.getStorageSize(), 24u);
  EXPECT_EQ(Over<ParameterData<unsigned char>>().p.getStorageSize(), 24u);
  EXPECT_EQ(Over<ParameterData<uint16_t>>().p.getStorageSize(), 24u);
  EXPECT_EQ(Over<ParameterData<QAM>>().p.getStorageSize(), 24u);
  EXPECT_EQ(Over<ParameterData<ErrorRateType>>().p.getStorageSize(), 28u);
  EXPECT_EQ(Over<ParameterWithChangeTrackingData<bool>>().p.getStorageSize(), 28u);
  EXPECT_EQ(Over<ParameterWithChangeTrackingData<Lock>>().p.getStorageSize(), 32u);
  EXPECT_EQ(Over<AveragedParameterData10>().p.getStorageSize(), 40u);
  EXPECT_EQ(Over<AverageAndMaximumParameterData>().p.getStorageSize(), 56u);
  EXPECT_EQ(Over<QueuedParameterData10>().p.getStorageSize(), 120u);
}

TEST(Parameter, AverageAndMaximum) {
  Over<AverageAndMaximumParameterData> a;
  a.p.setValue(4.0);
  EXPECT_EQ(a.p.getCount(), 1u);
  EXPECT_EQ(a.p.getAverage(), 4.0);
  EXPECT_EQ(a.p.getMaximum(), 4.0);
  EXPECT_EQ(a.p.getMinimum(), 0.0);  // starts at 0 after a reset
  a.p.setValue(2.0);
  EXPECT_EQ(a.p.getCount(), 2u);
  EXPECT_EQ(a.p.getAverage(), 3.0);
  EXPECT_EQ(a.p.getMaximum(), 4.0);
  EXPECT_EQ(a.p.getMinimum(), 0.0);
  EXPECT_EQ(a.p.getValue(), 2.0);
  a.p.restartMinimum();
  a.p.setValue(1.0);
  EXPECT_EQ(a.p.getMinimum(), 1.0);
  // Within 10 ulps of the maximum: not a new maximum.
  a.p.setValue(std::nextafter(std::nextafter(4.0, 5.0), 5.0));
  EXPECT_EQ(a.p.getMaximum(), 4.0);
  a.p.restartAverage();
  EXPECT_EQ(a.p.getCount(), 0u);
  EXPECT_EQ(a.p.getAverage(), a.p.getValue());
  // A count at its end stays there.
  a.p.setCount(UINT32_MAX);
  a.p.setValue(8.0);
  EXPECT_EQ(a.p.getCount(), UINT32_MAX);
  EXPECT_TRUE(std::isfinite(a.p.getAverage()));
  a.p.reset();
  EXPECT_EQ(a.p.getCount(), 0u);
  EXPECT_EQ(a.p.getMaximum(), 0.0);
}

TEST(Parameter, QueueKeepsThePeakOfTheLastTen) {
  struct Case {
    std::vector<double> values;
    std::vector<double> shown;  // the value after each
  };
  const Case cases[] = {
      {{1, 5, 3}, {1, 5, 5}},
      // The 9 leaves the window with the eleventh value.
      {{9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 2}},
      {{3, 7, 7, 1}, {3, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    Over<QueuedParameterData10> q;
    for (size_t k = 0; k < c.values.size(); ++k) {
      q.p.setValue(c.values[k]);
      EXPECT_EQ(q.p.getValue(), c.shown[k]) << k;
      EXPECT_EQ(q.p.getCount(), std::min<uint32_t>(k + 1, 10));
      EXPECT_EQ(q.p.isFull(), k >= 9);
    }
  }
  // Two equal peaks keep the older one.
  Over<QueuedParameterData10> tie;
  tie.p.setValue(7);
  tie.p.setValue(7);
  EXPECT_EQ(tie.record.peakIndex, 0u);
  // Indexes and count from a file beyond the queue stay inside it, and are written so.
  Over<QueuedParameterData10> bad;
  bad.record.writeIndex = 1000;
  bad.record.peakIndex = 77;
  bad.record.count = 4000;
  Over<QueuedParameterData10> written;
  ReadObject(written.p, WriteObject(bad.p));
  EXPECT_EQ(written.record.writeIndex, 9u);
  EXPECT_EQ(written.record.peakIndex, 9u);
  EXPECT_EQ(written.record.count, 10u);
  bad.p.setValue(6.0);
  EXPECT_EQ(bad.p.getCount(), 10u);
  EXPECT_LT(bad.record.writeIndex, 10u);
  EXPECT_LT(bad.record.peakIndex, 10u);
}

TEST(Parameter, AveragedGpsCorrected) {
  Over<AveragedParameterData10> g;
  const double averages[] = {1.0, 1.5, 2.0};
  for (int k = 0; k < 3; ++k) {
    g.p.setValue(k + 1.0);
    EXPECT_EQ(g.p.getAverage(), averages[k]);
  }
  EXPECT_EQ(g.p.getValue(), 0.0);  // setValue feeds the average only
  g.p.setValueOnly(42.0);
  EXPECT_EQ(g.p.getValue(), 42.0);
  g.p.setStatus(Status{2});
  EXPECT_EQ(g.p.getAverage(), 2.0);
  g.p.setStatus(Status{1});
  EXPECT_EQ(g.p.getAverage(), 0.0);
  EXPECT_EQ(g.record.count, 0u);
  for (int k = 0; k < 10; ++k) g.p.setValue(0.0);
  g.p.setValue(10.0);  // weighs 1/10 once ten values have arrived
  EXPECT_DOUBLE_EQ(g.p.getAverage(), 1.0);

  Over<AveragedParameterData1> one;
  one.p.setValue(3.0);
  one.p.setValue(8.0);
  EXPECT_EQ(one.p.getAverage(), 8.0);
  // A count from a file at its end does not wrap.
  one.record.count = UINT32_MAX;
  one.p.setValue(5.0);
  EXPECT_EQ(one.p.getAverage(), 5.0);
}

TEST(Parameter, ChangeTracking) {
  const Lock locked{1}, unlocked{2};
  Over<ParameterWithChangeTrackingData<Lock>> t;
  t.p.setValue(locked);
  t.p.acceptChange();
  t.p.setValue(unlocked);
  t.p.setValue(locked);
  EXPECT_EQ(t.p.getPreviousValue(), locked);
  EXPECT_TRUE(t.p.isChanged());
  t.p.acceptChange();
  EXPECT_FALSE(t.p.isChanged());
  t.p.setValue(locked);  // the same value again changes nothing
  EXPECT_FALSE(t.p.isChanged());
  // Reset keeps the mark and the previous value.
  t.p.setValue(unlocked);
  t.p.reset();
  EXPECT_TRUE(t.p.isChanged());
  EXPECT_EQ(t.p.getPreviousValue(), locked);
  EXPECT_EQ(t.p.getValue(), Lock{0});

  // Construction clears the mark only.
  ParameterWithChangeTrackingData<bool>::Record record{};
  record.changed = true;
  record.previousValue = true;
  ParameterWithChangeTrackingData<bool> b(&record);
  EXPECT_FALSE(b.isChanged());
  EXPECT_TRUE(b.getPreviousValue());
}

TEST(Parameter, StoredMembers) {
  // Base members 10 to 14, each kind's own after them.
  Over<ParameterData<uint16_t>> plain;
  plain.p.setValue(0x1234);
  plain.p.setUnit(Sys::Unit::dB);
  EXPECT_EQ(ToHex(WriteObject(plain.p)),
            "11 0A 05 34 12 0B 0D 00 00 00 00 00 00 00 00 0C 14 04 00 00 00 0D 14 00 00 00 00 "
            "0E 14 00 00 00 00 FF");
  Over<ParameterData<ErrorRateType>> rate;
  rate.p.setValue(ErrorRateType(0.0015));
  EXPECT_EQ(ToHex(WriteObject(rate.p)).substr(0, 44),
            "11 0A 11 00 09 0F 00 00 00 01 08 03 00 00 00");

  // Each kind round-trips its whole record (every field is a member: reading what was written
  // and writing again gives the same bytes, and the fields agree).
  Over<QueuedParameterData10> queue;
  queue.p.setValue(2.0);
  queue.p.setValue(7.0);
  Over<QueuedParameterData10> back;
  ReadObject(back.p, WriteObject(queue.p));
  EXPECT_EQ(WriteObject(back.p), WriteObject(queue.p));
  EXPECT_EQ(back.record.writeIndex, 2u);
  EXPECT_EQ(double(back.record.queue[1]), 7.0);
  Over<AverageAndMaximumParameterData> avg;
  avg.p.setValue(3.0);
  avg.p.setValue(5.0);
  Over<AverageAndMaximumParameterData> avgBack;
  ReadObject(avgBack.p, WriteObject(avg.p));
  EXPECT_EQ(WriteObject(avgBack.p), WriteObject(avg.p));
  EXPECT_EQ(avgBack.p.getAverage(), 4.0);
  Over<ParameterWithChangeTrackingData<Lock>> track;
  track.p.setValue(Lock{4});
  Over<ParameterWithChangeTrackingData<Lock>> trackBack;
  ReadObject(trackBack.p, WriteObject(track.p));
  EXPECT_EQ(WriteObject(trackBack.p), WriteObject(track.p));
  EXPECT_TRUE(trackBack.p.isChanged());
  Over<AveragedParameterData10> gps;
  gps.p.setValue(1.5);
  Over<AveragedParameterData10> gpsBack;
  ReadObject(gpsBack.p, WriteObject(gps.p));
  EXPECT_EQ(WriteObject(gpsBack.p), WriteObject(gps.p));
  EXPECT_EQ(gpsBack.p.getAverage(), 1.5);
}

TEST(Parameter, Text) {
  Over<ParameterData<double>> d;
  d.p.setValue(12.5);
  d.p.setUnit(Sys::Unit::dBm);
  EXPECT_EQ(Text(d.p), "Value:      12.5, Unit:       dBm");
  d.p.setUnit(Sys::Unit::None);
  EXPECT_EQ(Text(d.p), "Value:      12.5, Unit:      none");
  d.p.setUnit(Sys::Unit::NoText);
  EXPECT_EQ(Text(d.p), "Value:      12.5, Unit:          ");
  d.p.setUnit(Sys::Unit::Type{40});
  EXPECT_EQ(Text(d.p), "Value:      12.5, Unit:         ?");

  Over<ParameterData<QAM>> qam;
  qam.p.setValue(QAM{2});
  EXPECT_EQ(Text(qam.p), "Value:         2, Unit:      none");
  Over<ParameterData<bool>> flag;
  flag.p.setValue(true);
  EXPECT_EQ(Text(flag.p), "Value:         1, Unit:      none");
  Over<ParameterData<unsigned char>> byte;
  byte.p.setValue(200);
  EXPECT_EQ(Text(byte.p), "Value:         \\0xc8, Unit:      none");
  Over<ParameterData<Sys::Serialization::ULongInt>> ulong;
  ulong.p.setValue(4000000000u);
  EXPECT_EQ(Text(ulong.p), "Value: 4000000000, Unit:      none");
  // The error rate writes its own text; the unit field after it is padded with blanks.
  Over<ParameterData<ErrorRateType>> rate;
  rate.p.setValue(ErrorRateType(0.0015));
  EXPECT_EQ(Text(rate.p), "Value: 1.5E-03, Unit:      none");
  // The variants write their current value only.
  Over<AverageAndMaximumParameterData> avg;
  avg.p.setValue(4.0);
  avg.p.setValue(2.0);
  EXPECT_EQ(Text(avg.p), "Value:         2, Unit:      none");

  // The stream keeps its own format for what follows.
  std::ostringstream os;
  os << std::hex;
  byte.p.printText(os);
  os << ' ' << 255 << ' ' << std::showbase;
  EXPECT_EQ(os.str().substr(os.str().size() - 4), " ff ");
}

}  // namespace tv_parameter_test
}  // namespace
