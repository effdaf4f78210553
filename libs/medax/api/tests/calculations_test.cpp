// The stateless calculations: unit and power conversions, echo delays, array conversions, phase
// wrap and unwrap, group delay, the register's sample blocks and the marker searches.

#include "api/Calculations.h"

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
namespace calculations_test {

using namespace Kdl::Api;

namespace {

constexpr double kMissing = platform::kMissingValue;
// The single-precision curves mark a missing point with FLT_MAX, while the double functions use
// kMissing. Mixing them up would make a comparison fail.
constexpr float kFloatMissing = FLT_MAX;

// Program unit numbers.
enum : int16_t {
  // An unscoped enum with a fixed type, so the names pass to int16_t parameters without a cast.
  // The values must match the numbers the library reads.
  kNone = 0,
  kVolt = 1,
  kWatt = 4,
  kSecond = 7,
  kHertz = 10,
  kDegree = 11,
  kPercent = 14,
  kDbm = 22,
  kDbuv = 24,
  kDb = 25,
  kVswr = 26,
  kMetre = 27,
  kRho = 35,
  kMilliRho = 36,
  kMiles = 42,
};

TEST(Calculations, ConvertSaYvalueToUnit) {
  struct Case {
    const char* what;
    double value;
    int16_t source, referenceUnit;
    double reference;
    int16_t impedance, target;
    double expected;
  };
  // At 50 ohm, dBuV is dBm + 90 + 10 log10(50), so -40 gives 66.99; at 75 ohm the last term is
  // 18.75 and the result 68.75. Codes 1 and 4 select 75 ohm, and codes 0 and 9 give 50. For
  // percent, -10 dBm against a W reference is 100 x 10^(-10/10) = 10, and against a dBm reference
  // 100 x 10^(-10/20), about 31.6.
  const Case cases[] = {
      {"dBm to dBuV at 50 ohm", -40, kDbm, kDbm, 0, 0, kDbuv, 66.98970004336019},
      {"dBm to dBuV at 75 ohm", -40, kDbm, kDbm, 0, 1, kDbuv, 68.750612633917},
      {"impedance code 4 is 75 ohm", -40, kDbm, kDbm, 0, 4, kDbuv, 68.750612633917},
      {"another impedance code is 50 ohm", -40, kDbm, kDbm, 0, 9, kDbuv, 66.98970004336019},
      {"missing value", kMissing, kDbm, kDbm, 0, 0, kDbuv, kMissing},
      {"same unit keeps even a missing value", kMissing, kDbm, kDbm, 0, 0, kDbm, kMissing},
      {"same unit keeps the value", 3.5, kDb, kNone, 0, 0, kDb, 3.5},
      {"no source unit", -40, kNone, kDbm, 0, 0, kDbuv, kMissing},
      {"no target unit", -40, kDbm, kDbm, 0, 0, kNone, kMissing},
      {"0 W is no logarithm", 0, kWatt, kDbm, 0, 0, kDbm, -1000000},
      {"dB adds the reference", 3, kDb, kDbm, 10, 0, kDbm, 13},
      {"percent with a W reference divides by 10", -10, kDbm, kWatt, 0, 0, kPercent, 10},
      {"percent with a dBm reference divides by 20", -10, kDbm, kDbm, 0, 0, kPercent,
       100 * std::pow(10.0, -0.5)},
      {"percent without a divisor has no value", -10, kDbm, kNone, 0, 0, kPercent, kMissing},
  };
  for (const Case& c : cases) {
    const double got = ConvertSaYvalueToUnit(c.value, c.source, c.referenceUnit, c.reference,
                                             c.impedance, c.target);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.what;
  }
}

TEST(Calculations, PowerMeterReadings) {
  struct Case {
    double watts, reference, offset;
    int16_t target;
    double expected;
  };
  // 0.001 W is 0 dBm, and a reference of 10 makes it -10 dB. 0 W stops at the floor of -120 dBm. A
  // negative reading counts by its magnitude: 0.01 W is 10 dBm, plus an offset of 3 gives 13. An
  // offset of 10 dB multiplies watts by ten, so 2 W becomes 20 W.
  const Case cases[] = {
      {0.001, 0, 0, kDbm, 0},  {0.001, 10, 0, kDb, -10}, {0, 0, 0, kDbm, -120},
      {-0.01, 0, 3, kDbm, 13}, {2, 0, 10, kWatt, 20},
  };
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so a call that writes nothing is noticed.
    double out = 99;
    ConvertPower(c.watts, kWatt, c.reference, c.offset, &out, c.target);
    EXPECT_DOUBLE_EQ(out, c.expected) << c.watts << " W to unit " << c.target;
  }
  double untouched = 99;
  // Volt is not a power unit: the output must keep its 99.
  ConvertPower(1, kWatt, 0, 0, &untouched, kVolt);
  EXPECT_EQ(untouched, 99);

  double forward = 0, reflected = 0;
  // 1 W forward is 30 dBm. A return loss of 10 dB leaves a tenth reflected, which is 0.1 W or, in
  // the next call, 20 dBm.
  ConvertFdwRflPower(1, kWatt, 10, kDb, 0, 0, &forward, kDbm, &reflected, kWatt);
  EXPECT_DOUBLE_EQ(forward, 30);
  EXPECT_DOUBLE_EQ(reflected, 0.1);
  ConvertFdwRflPower(1, kWatt, 10, kDb, 0, 0, &forward, kDbm, &reflected, kDbm);
  EXPECT_DOUBLE_EQ(reflected, 20);
  // 30 - 200 would be -170 dBm; the answer stops at the same -120 floor as for a reading of 0 W.
  ConvertFdwRflPower(1, kWatt, 200, kDb, 0, 0, &forward, kDbm, &reflected, kDbm);
  EXPECT_DOUBLE_EQ(reflected, -120);  // kept off zero
  ConvertFdwRflPower(1, kWatt, 1.5, kVswr, 0, 0, &forward, kDbm, &reflected, kVswr);
  EXPECT_EQ(reflected, 1.5);
  // From VSWR to dB the answer is the largest double, not a converted value. VSWR to VSWR, just
  // above, passes through unchanged.
  ConvertFdwRflPower(1, kWatt, 1.5, kVswr, 0, 0, &forward, kDbm, &reflected, kDb);
  EXPECT_EQ(reflected, std::numeric_limits<double>::max());
  // A marker value, to show that an unsuitable target unit leaves the reflected output alone.
  reflected = 7;
  ConvertFdwRflPower(1, kWatt, 3, kDb, 0, 0, &forward, kDbm, &reflected, kVolt);
  EXPECT_EQ(reflected, 7);
}

TEST(Calculations, EchoDelays) {
  double out = 0;
  ConvertDvbSecondsTo(1e-6, kMetre, &out);
  // The speed is the rounded 3e8 m/s: 1 microsecond is exactly 300 m, where the precise speed of
  // light would give about 299.79 and fail. The miles below are 300 / 1609.344.
  EXPECT_DOUBLE_EQ(out, 300);
  ConvertDvbSecondsTo(1e-6, kMiles, &out);
  EXPECT_DOUBLE_EQ(out, 0.18641135767120018);
  ConvertDvbSecondsTo(1e-6, kSecond, &out);
  EXPECT_DOUBLE_EQ(out, 1e-6);
  ConvertDvbToSeconds(300, kMetre, &out);
  EXPECT_DOUBLE_EQ(out, 1e-6);
}

TEST(Calculations, ArrayConversions) {
  std::vector<double> v = {-6, -20, 4, 8};
  // Only elements 1 and 2 are halved; the -6 and the 8 on either side show that the range is
  // respected.
  IntConvertYvalueToCableLoss(v.data(), v.data(), 1, 3);  // in place, half-open range
  EXPECT_EQ(v, std::vector<double>({-6, -10, 2, 8}));
  // Doubles the whole array, including the two elements that were not halved, so the result is not
  // the starting array.
  IntConvertCableLossToYvalue(v.data(), v.data(), 0, 4);
  EXPECT_EQ(v, std::vector<double>({-12, -20, 4, 16}));

  const std::vector<double> db = {0, 1, -20};
  std::vector<double> rho(3), milli(3);
  // The coefficient is 10^(dB/20), so -20 dB gives 0.1, or 100 in thousandths. +1 dB would give
  // about 1.12 and is cut to 1.
  IntConvertYvalueToReflectionCoefficient(rho.data(), db.data(), 0, 3, kRho);
  IntConvertYvalueToReflectionCoefficient(milli.data(), db.data(), 0, 3, kMilliRho);
  EXPECT_EQ(rho[0], 1.0);
  EXPECT_EQ(rho[1], 1.0);  // limited
  EXPECT_DOUBLE_EQ(rho[2], 0.1);
  EXPECT_DOUBLE_EQ(milli[2], 100);
  std::vector<double> back(3);
  IntConvertReflectionCoefficientToYvalue(back.data(), milli.data(), 2, 3, kMilliRho);
  EXPECT_DOUBLE_EQ(back[2], -20);

  // -20 dB is a coefficient of 0.1, and (1 + 0.1) / (1 - 0.1) is 1.2222. At 0 dB the divisor would
  // be 0, so 1e33 stands in for infinity.
  EXPECT_DOUBLE_EQ(IntConvertYvalueToVswr(-20), 1.2222222222222223);
  EXPECT_EQ(IntConvertYvalueToVswr(0), 1e33);
  // Backwards, a VSWR of 3 gives (3 - 1) / (3 + 1) = 0.5. A VSWR of 1 reflects nothing and gets
  // -1000000 instead of minus infinity; below 1 there is no such ratio, so the answer is missing.
  EXPECT_DOUBLE_EQ(IntConvertVswrToYvalue(3), 20 * std::log10(0.5));
  EXPECT_EQ(IntConvertVswrToYvalue(1), -1000000);
  EXPECT_EQ(IntConvertVswrToYvalue(0.5), kMissing);
  EXPECT_EQ(IntConvertVswrToYvalue(-1), kMissing);
}

TEST(Calculations, PhaseWrap) {
  // 190 - 360 is -170 and 540 - 360 is 180. Both ends, 180 and -180, count as wrapped and keep
  // their sign. The last two values lie outside the range 0 to 6 passed below.
  std::vector<float> in = {190, -190, 180, -180, 540, 1e30f, 7, 3};
  std::vector<float> out(in.size(), 0.5f);
  IntWrapPhase(out.data(), in.data(), 0, 6);
  EXPECT_EQ(out[0], -170);
  EXPECT_EQ(out[1], 170);
  EXPECT_EQ(out[2], 180);
  EXPECT_EQ(out[3], -180);
  EXPECT_EQ(out[4], 180);
  EXPECT_LE(std::fabs(out[5]), 180);  // a huge angle does not take forever
  EXPECT_EQ(out[6], 0.5f);            // outside the range

  // One invalid value makes the whole range invalid; +infinity is one unit above the largest float.
  for (float invalid : {kFloatMissing, std::nextafter(kFloatMissing, 0.0f),
                        std::numeric_limits<float>::infinity(), static_cast<float>(kMissing)}) {
    // The invalid value sits in the middle, so the test sees the valid points before and after it
    // turn missing too.
    std::vector<float> w = {10, invalid, 20};
    IntWrapPhase(w.data(), w.data(), 0, 3);
    EXPECT_EQ(w, std::vector<float>(3, kFloatMissing));
  }
}

TEST(Calculations, PhaseUnwrapFollowsTheSawtooth) {
  // A phase rising by 37 degrees a point, wrapped into +-180.
  std::vector<float> truth(40), wrapped(40);
  for (size_t k = 0; k < truth.size(); ++k) {
    // Starts at -20, already inside +-180, so the unwrapped curve can equal the truth without a
    // constant shift.
    truth[k] = 37.0f * k - 20.0f;
    // The first jump comes at point 6: 202 becomes -158 after 165 at point 5. The step of -323 has
    // to be read as +37.
    wrapped[k] = std::remainder(truth[k], 360.0f);
  }
  std::vector<float> out(40);
  IntUnwrapPhase(out.data(), wrapped.data(), 0, 40);
  for (size_t k = 0; k < truth.size(); ++k) EXPECT_NEAR(out[k], truth[k], 1e-3) << k;

  // In two pieces, the second continuing the first; and in place.
  std::vector<float> pieces(40);
  // The order matters, and both calls need the same output buffer. Point 16 is 572 unwrapped but
  // -148 wrapped, so a second piece that ignored the first would lie 720 degrees too low.
  IntUnwrapPhase(pieces.data(), wrapped.data(), 0, 17);
  IntUnwrapPhase(pieces.data(), wrapped.data(), 17, 40);
  EXPECT_EQ(pieces, out);
  std::vector<float> inPlace = wrapped;
  IntUnwrapPhase(inPlace.data(), inPlace.data(), 0, 40);
  EXPECT_EQ(inPlace, out);

  // An invalid point is bridged with the last step.
  std::vector<float> gap = wrapped;
  // Point 9 is 313, and the last step of 37 gives the expected 350. Point 39 is checked as well,
  // to show that the count of turns survives the gap.
  gap[10] = kFloatMissing;
  IntUnwrapPhase(out.data(), gap.data(), 0, 40);
  EXPECT_NEAR(out[10], truth[10], 1e-3);
  EXPECT_NEAR(out[39], truth[39], 1e-3);
}

TEST(Calculations, GroupDelayOfAPhaseRamp) {
  // phase = -360 x tau x f: a constant delay tau.
  const double tau = 2e-9;
  const double x[2] = {1e9, 2e9};
  const int32_t count = 101;
  // The delays start at -1, so a point that is not written fails the comparison, the two ends
  // included.
  std::vector<float> phase(count), delay(count, -1.0f);
  for (int32_t k = 0; k < count; ++k)
    phase[k] = static_cast<float>(-360.0 * tau * (x[0] + k * (x[1] - x[0]) / (count - 1)));
  // The points are 10 MHz apart and the phase falls 7.2 degrees a point: 7.2 / (360 x 1e7) is 2e-9
  // s.
  IntConvertYvalueToGroupDelay(delay.data(), x, phase.data(), 4, 0, count, count);
  for (int32_t k = 0; k < count; ++k) EXPECT_NEAR(delay[k], tau, tau * 1e-3) << k;

  // Without a step there is no delay, and nothing past the one point is read.
  float one[1] = {5}, single[1] = {0};
  IntConvertYvalueToGroupDelay(single, x, one, 4, 0, 1, 1);
  EXPECT_EQ(single[0], kFloatMissing);
  // An aperture of 0 spans no point.
  IntConvertYvalueToGroupDelay(delay.data(), x, phase.data(), 0, 10, 11, count);
  // This element held tau from the first call, so the missing value proves that it was written.
  EXPECT_EQ(delay[10], kFloatMissing);
}

// A register whose first trace holds the given samples (and nothing else).
class Register : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, and also frees the blocks that
  // SwpSmpsAllocAndLock made.
  ~Register() override {
    for (GenElems* block : {&rg.trace1.samples, &rg.trace1Second.samples, &rg.trace2.samples,
                            &rg.trace2Second.samples})
      GenElemsFree(block);
  }
  void fill(const std::vector<double>& samples, double xFirst, double xLast) {
    rg.trace1.pointCount = static_cast<int32_t>(samples.size());
    // The element size of 8 is that of a double. A failed ASSERT here leaves only fill, not the
    // test that called it.
    ASSERT_EQ(GenElemsAlloc(&rg.trace1.samples, rg.trace1.pointCount, 8, 0), 0);
    // The samples member is a handle; the address is valid only between lock and unlock.
    std::memcpy(GenElemsLock(&rg.trace1.samples), samples.data(), samples.size() * 8);
    GenElemsUnlock(&rg.trace1.samples);
    rg.xFirst = xFirst;
    rg.xLast = xLast;
  }
  // The braces start the register at zero, and gtest builds a new fixture for each test, so no
  // trace carries over.
  SwpSwRg rg{};
};

TEST_F(Register, DescriptorsByKind) {
  SwpYserie* out[2] = {nullptr, nullptr};
  EXPECT_EQ(GetPointerToYseries(&rg, out, 2), 1);
  // Pins the byte offset within the register. A field added before this one, or a change of
  // packing, breaks the layout and fails here.
  EXPECT_EQ(reinterpret_cast<char*>(out[0]) - reinterpret_cast<char*>(&rg), 584);
  EXPECT_EQ(out[1], nullptr);
  EXPECT_EQ(GetPointerToYseries(&rg, out, 1), 2);
  EXPECT_EQ(out[0], &rg.trace2);
  EXPECT_EQ(out[1], &rg.trace2Second);
  SwpYserie* untouched[2] = {&rg.trace1, &rg.trace1};
  // A kind without curves answers 0 and must not clear the outputs, so they start with a real
  // pointer instead of null.
  EXPECT_EQ(GetPointerToYseries(&rg, untouched, 4), 0);
  EXPECT_EQ(untouched[1], &rg.trace1);
}

TEST_F(Register, SampleBlocks) {
  // Both counts must be set before the call, because the blocks are sized from them. The writes to
  // index 1200 below then reach the last element.
  rg.trace1.pointCount = rg.trace1Second.pointCount = 1201;
  double* first = nullptr;
  double* second = nullptr;
  ASSERT_EQ(SwpSmpsAllocAndLock(&rg, 0, &first, &second), 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first[1200] = 1;
  second[1200] = 2;
  SwpSmpsUnlock(&rg, 0, &first, &second);
  // Read back through the handle after the unlock, which shows that the value landed in the second
  // curve's own block.
  EXPECT_EQ(GenElemsDblGet(&rg.trace1Second.samples, 1200), 2);

  // Without a second output the second curve is given up.
  ASSERT_EQ(SwpSmpsAllocAndLock(&rg, 0, &first, nullptr), 0);
  SwpSmpsUnlock(&rg, 0, &first, nullptr);
  EXPECT_EQ(rg.trace1Second.samples, 0u);
  EXPECT_EQ(rg.trace1Second.pointCount, 0);
  EXPECT_NE(rg.trace1.samples, 0u);

  // An unknown kind is refused with -1.
  EXPECT_EQ(SwpSmpsAllocAndLock(&rg, 7, &first, &second), -1);
  SwpSmpsFree(&rg, 0);
  EXPECT_EQ(rg.trace1.samples, 0u);
  EXPECT_EQ(rg.trace1.pointCount, 0);
}

TEST_F(Register, NoiseMarker) {
  fill({-50, -52, -54, -56, -58, -60, kMissing, -64}, 0, 7);
  rg.trace1.detector = 3;  // RMS
  const double bandwidth = 1000;
  // The mean of -50, -52 and -54 is -52: the window is cut at the start of the trace. The 30 is 10
  // log10 of the 1000 Hz bandwidth, and 0.25 is the correction for this detector.
  EXPECT_DOUBLE_EQ(MarkerGetNoiseMarker(0, rg, bandwidth), -52 - (30 + 0.25));  // 0, 1 and 2
  EXPECT_DOUBLE_EQ(MarkerGetNoiseMarker(2, rg, bandwidth), -54 - (30 + 0.25));
  EXPECT_EQ(MarkerGetNoiseMarker(5, rg, bandwidth), kMissing);  // a missing point nearby
  // One past the last point, and below it one before the first: both are outside the trace.
  EXPECT_EQ(MarkerGetNoiseMarker(8, rg, bandwidth), kMissing);
  EXPECT_EQ(MarkerGetNoiseMarker(-1, rg, bandwidth), kMissing);
  // A bandwidth of 0 has no logarithm.
  EXPECT_EQ(MarkerGetNoiseMarker(2, rg, 0), kMissing);
  rg.trace1.detector = 5;  // sample
  // The sample detector has a correction of the opposite sign, so 27.75 is subtracted instead of
  // 30.25.
  EXPECT_DOUBLE_EQ(MarkerGetNoiseMarker(2, rg, bandwidth), -54 - (30 - 2.25));
  rg.trace1.detector = 2;  // max peak
  EXPECT_EQ(MarkerGetNoiseMarker(2, rg, bandwidth), kMissing);
}

TEST_F(Register, NdbDownPair) {
  fill({-40, -30, -21, -20, -22, -25, -24}, 0, 6);
  int16_t left = 0, leftFound = 0, right = 0, rightFound = 0;
  // The marker is at index 3 with -20, so the limit is -23. The answers are indexes of the last
  // points before the limit is crossed, not of the crossing points.
  MarkerGetNdbDownMarker(rg, 3, 3, &left, &leftFound, &right, &rightFound);
  EXPECT_EQ(left, 2);  // the point next to -30, the first below -23
  EXPECT_EQ(leftFound, 1);
  EXPECT_EQ(right, 4);  // the point next to -25
  EXPECT_EQ(rightFound, 1);
  // The limit is now -30. The -30 at index 1 is not below it, so the search goes on to the -40 at
  // index 0. To the right nothing is low enough, and the answer stays at the marker's own index.
  MarkerGetNdbDownMarker(rg, 3, 10, &left, &leftFound, &right, &rightFound);
  EXPECT_EQ(left, 1);  // the point next to -40
  EXPECT_EQ(leftFound, 1);
  EXPECT_EQ(right, 3);  // the trace ends first
  EXPECT_EQ(rightFound, 0);
  // A negative distance looks for a rise: from -40 the limit is -37. The marker is on the first
  // point, so only the right side is checked.
  MarkerGetNdbDownMarker(rg, 0, -3, &left, &leftFound, &right, &rightFound);
  EXPECT_EQ(right, 0);  // above -37: the point next to -30
  EXPECT_EQ(rightFound, 1);
}

TEST_F(Register, MerKMarker) {
  // 1201 points over 1200 kHz are 1 kHz apart, so an index times 1e3 is its position. The three
  // dips differ in depth, and their order by value (10, 12, 15) is not their order along the axis.
  std::vector<double> samples(1201, 30.0);
  samples[600] = 10;
  samples[900] = 15;
  samples[1000] = 12;
  // A missing point must not be taken for a dip.
  samples[5] = kMissing;
  fill(samples, 0, 1200e3);
  EXPECT_DOUBLE_EQ(MarkerGetDvbMerKPosition(0, rg, 0), 600e3);
  // Kind 1 starts from the value under the marker and looks for the next larger dip anywhere on
  // the trace, so the step after this one goes back to the left.
  EXPECT_DOUBLE_EQ(MarkerGetDvbMerKPosition(600e3, rg, 1), 1000e3);        // 12 follows 10
  EXPECT_DOUBLE_EQ(MarkerGetDvbMerKPosition(1000e3 + 400, rg, 1), 900e3);  // nearest point
  EXPECT_EQ(MarkerGetDvbMerKPosition(-1000, rg, 1), kMissing);
  EXPECT_EQ(MarkerGetDvbMerKPosition(1300e3, rg, 1), kMissing);
  EXPECT_DOUBLE_EQ(MarkerGetDvbMerKPosition(700e3, rg, 3), 0);

  // A shorter trace uses its own count and step.
  rg.trace1.pointCount = 601;
  // The step stays 1 kHz and the dip is now the last point. With a fixed count of 1201 points the
  // step would be 500 Hz and the answer 300e3.
  rg.xLast = 600e3;
  EXPECT_DOUBLE_EQ(MarkerGetDvbMerKPosition(0, rg, 0), 600e3);
}

TEST_F(Register, PeakNextPeakAndMinimumMarkers) {
  std::vector<double> samples(101, -80.0);
  samples[20] = -30;
  samples[60] = -50;
  samples[80] = -95;
  fill(samples, 1e6, 101e6);  // 1 MHz a point
  rg.trace1.valueUnit = kDbm;
  rg.trace1.xUnit = kHertz;
  // Zeroed, so the second marker is off unless a test turns it on.
  SwpSuMarkerSettings settings{};
  settings.marker1.on = 1;
  // 5 MHz is not the answer to any search below, so a marker that stayed where it was can be told
  // from one that moved.
  settings.marker1.frequencyPosition = 5e6;
  settings.marker2.frequencyPosition = 42e6;

  // Index 20 is at 1 MHz + 20 MHz = 21 MHz.
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 0, settings, 0, kMissing), 21e6);
  // The marker has to sit on the highest peak first, because the next peak is searched from the
  // marker.
  settings.marker1.frequencyPosition = 21e6;
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 0, settings, 1, kMissing), 61e6);
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 0, settings, 2, kMissing), 81e6);
  // A marker that is off keeps its position; so does a peak below the threshold.
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 1, settings, 0, kMissing), 42e6);
  settings.marker1.frequencyPosition = 5e6;
  // The highest peak, -30, does not reach the threshold of -20.
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 0, settings, 0, -20), 5e6);
  // The search range of the frequency axis.
  settings.markerListOn = 1;
  settings.searchFrequencyStart = 40e6;
  settings.searchFrequencyStop = 101e6;
  // The highest peak at 21 MHz is outside the range from 40 MHz, so the lower one at 61 MHz wins.
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 0, settings, 0, kMissing), 61e6);
  EXPECT_EQ(MarkerGetPosition(rg, 6, settings, 0, kMissing), kMissing);

  // On a time axis the marker's time position is the one read and written.
  rg.trace1.xUnit = kSecond;
  settings.markerListOn = 0;
  settings.marker1.timePosition = 3e6;
  // Kind 9 is no search, so the position comes back unchanged: 3e6 from the time field, not the
  // 5e6 of the frequency field.
  EXPECT_DOUBLE_EQ(MarkerGetPosition(rg, 0, settings, 9, kMissing), 3e6);
}

TEST(Calculations, MarkerValueConversions) {
  const double span = 1e6, centre = 100e6, offset = 5e3;
  // Point i lies at span x ((i + 0.5) / points - 0.5) from the centre. With 631 points, 315.5 /
  // 631 is exactly one half, so point 315 has no rounding error to allow for.
  const int16_t points = 631;
  // The centre is point 315, the middle of the trace.
  EXPECT_DOUBLE_EQ(
      ConvertAbsoluteFreqToMarkerType(2, centre + offset, 0, points, 0, span, centre, offset),
      centre + offset);
  // Type 1 is relative to centre plus offset, so the same frequency that type 2 returns unchanged
  // gives 0 here.
  EXPECT_DOUBLE_EQ(
      ConvertAbsoluteFreqToMarkerType(1, centre + offset, 0, points, 0, span, centre, offset), 0);
  // Outside the span the first point.
  EXPECT_DOUBLE_EQ(ConvertAbsoluteFreqToMarkerType(1, 0, 0, points, 0, span, centre, offset),
                   span * (0.5 / points - 0.5));
  // Without a span the middle point.
  EXPECT_DOUBLE_EQ(ConvertAbsoluteFreqToMarkerType(1, 0, 0, points, 0, 0, centre, offset), 0);
  EXPECT_DOUBLE_EQ(ConvertMarkerTypeToAbsoluteFreq(1, 0, 0, points, 0, span, centre, offset),
                   centre + offset);
  const double x = ConvertMarkerTypeToAbsoluteFreq(1, 2e5, 0, points, 0, span, centre, offset);
  // The frequency is moved to a point of the trace, so it may differ from the request by up to one
  // point spacing, about 1585 Hz.
  EXPECT_NEAR(x, centre + offset + 2e5, span / points);
  // Bins counted from the far end for direction code 1.
  const double normal =
      ConvertAbsoluteFreqToMarkerType(0, centre - 4e5, 1000, points, 0, span, centre, 0);
  const double reversed =
      ConvertAbsoluteFreqToMarkerType(0, centre - 4e5, 1000, points, 1, span, centre, 0);
  // 400 kHz below the centre is a tenth of the way into the span, so of 1000 bins the two answers
  // are near 100 and 899. Mirrored indexes add up to 999; the 2 allows for rounding to trace
  // points.
  EXPECT_NEAR(normal + reversed, 999, 2);
}

}  // namespace

}  // namespace calculations_test
}  // namespace
