// Error rates: from and to doubles, the rounding to a step, the text form and the stored form.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>

#include "data/tv/Parameter.h"
#include "test_util.h"

namespace {
namespace tv_error_rate_test {

using Sys::Ta::ErrorRateType;
using namespace medax_test;

namespace {

ErrorRateType Rate(uint32_t mantissa, int32_t exponent) {
  ErrorRateType r;
  r.mantissa = mantissa;
  r.exponent = exponent;
  return r;
}

std::string Text(const ErrorRateType& r) {
  std::ostringstream os;
  os << r;
  return os.str();
}

}  // namespace

TEST(ErrorRate, SetValue) {
  struct Case {
    double rate;
    uint32_t mantissa;
    int32_t exponent;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {5e-324, 0, 0},  // within 10 ulps of zero
      {1.0, 10, 0},
      {1.5, 10, 0},
      {-0.001, 10, 0},
      {nan, 10, 0},
      {std::nextafter(1.0, 0.0), 10, 0},  // within 10 ulps below 1
      {0.0015, 15, 3},
      {0.1, 10, 1},
      {0.5, 50, 1},
      {1e-12, 10, 12},
      {0.0999, 100, 2},  // rounds up to 10.0 and keeps the exponent
      {0.0995, 100, 2},
      {0.09949, 99, 2},
      {0.99999, 100, 1},
      {3.05e-7, 30, 7},  // 3.05e-7 * 1e7 lies just below 3.05
      {2.4e-5, 24, 5},
      {1e-308, 10, 308},
      {1e-310, 0, 0},  // below the range of the power of ten
      {DBL_TRUE_MIN * 11, 0, 0},
  };
  for (const Case& c : cases) {
    ErrorRateType r(c.rate);
    EXPECT_EQ(r.mantissa, c.mantissa) << c.rate;
    EXPECT_EQ(r.exponent, c.exponent) << c.rate;
  }
  EXPECT_EQ(ErrorRateType().mantissa, 0u);
  EXPECT_EQ(ErrorRateType().exponent, 1);
}

TEST(ErrorRate, GetValue) {
  EXPECT_EQ(ErrorRateType().getValue(), 0.0);
  EXPECT_EQ(Rate(0, 0).getValue(), 0.0);
  EXPECT_EQ(Rate(10, 0).getValue(), 1.0);
  EXPECT_EQ(Rate(100, 1).getValue(), 1.0);
  EXPECT_NEAR(Rate(24, 5).getValue(), 2.4e-5, 1e-20);
  // Exponents from a file: no overflow when negated.
  EXPECT_EQ(Rate(10, INT32_MIN).getValue(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Rate(10, INT32_MAX).getValue(), 0.0);
}

TEST(ErrorRate, RoundToStep) {
  EXPECT_EQ(Sys::RoundToStep(2.5, 1.0), 3.0);
  EXPECT_EQ(Sys::RoundToStep(-2.5, 1.0), -3.0);
  EXPECT_EQ(Sys::RoundToStep(2.4999999999999996, 1.0), 3.0);  // a few ulps below a half
  EXPECT_EQ(Sys::RoundToStep(2.49, 1.0), 2.0);
  EXPECT_EQ(Sys::RoundToStep(-0.26, 0.5), -0.5);
}

TEST(ErrorRate, Text) {
  struct Case {
    ErrorRateType rate;
    const char* text;
  };
  const Case cases[] = {
      {Rate(15, 3), "1.5E-03"},
      {Rate(0, 0), "0.0E+00"},
      {Rate(10, 0), "1.0E+00"},
      {Rate(10, 12), "1.0E-12"},
      {Rate(100, 2), "10.0E-02"},
      // Exponents that setValue never makes, from a file: sign and magnitude apart.
      {Rate(15, -3), "1.5E+03"},
      {Rate(15, 123), "1.5E-123"},
      {Rate(1, INT32_MIN), "0.1E+2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.rate), c.text);

  // The stream's format state is as it was.
  std::ostringstream os;
  os.fill('*');
  os.precision(4);
  os << Rate(15, 3) << '|';
  os.width(4);
  os << 7 << '|' << 2.0 / 3;
  EXPECT_EQ(os.str(), "1.5E-03|***7|0.6667");
}

TEST(ErrorRate, StoredForm) {
  // After the member id: code 17, member 0 code 9 mantissa, member 1 code 8 exponent, end.
  ErrorRateType rate = Rate(15, 3);
  Probe probe;
  probe.both = [&](ser::MemberMap& m) { m.add(4, ser::Var(rate)); };
  EXPECT_EQ(ToHex(WriteObject(probe)), "11 04 11 00 09 0F 00 00 00 01 08 03 00 00 00 FF FF");

  // A composite without member 1 leaves the exponent.
  ErrorRateType read = Rate(1, 7);
  probe.both = [&](ser::MemberMap& m) { m.add(4, ser::Var(read)); };
  ReadObject(probe, FromHex("11 04 11 00 09 22 00 00 00 FF FF"));
  EXPECT_EQ(read, Rate(34, 7));
  EXPECT_THROW(ReadObject(probe, FromHex("11 04 11 00 07 22 00 00 00 FF FF")), ser::TypeMismatch);
}

}  // namespace tv_error_rate_test
}  // namespace
