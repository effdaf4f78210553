// Amplitude unit conversion: every pair of units against a physical model written here (levels
// as powers into the reference impedance), the pairs with operations of their own, the pairs
// without one, values without a logarithm, and the impedances and reference units without
// offsets or divisors.

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "data/UnitConverter.h"

namespace {
namespace data_units_test {

using Kdl::SA::UnitConverter;
using Sys::Unit::Type;

namespace {

constexpr double kNoValue = -1000000.0;
const double kZ0 = 4 * std::numbers::pi * 1e-7 * 299792458.0;

// What the reference impedance, the reference level (dBm) and the percentage's divisor are.
struct Model {
  double ohms;
  double reference;
  double divisor;
};

double DbmToWatts(double dbm) {
  return std::pow(10.0, (dbm - 30.0) / 10.0);
}
double WattsToDbm(double watts) {
  return 10.0 * std::log10(watts) + 30.0;
}

// The power that a value of unit u stands for: voltages and field strengths across the
// impedance, a current through it, a power density over the free-space impedance, dB and %
// relative to the reference level.
double ToWatts(int u, double v, const Model& m) {
  switch (u) {
    case 1:
      return DbmToWatts(v);
    case 2:
      return std::pow(std::pow(10.0, v / 20.0) * 1e-3, 2) / m.ohms;
    case 3:
    case 8:
      return std::pow(std::pow(10.0, v / 20.0) * 1e-6, 2) / m.ohms;
    case 4:
      return DbmToWatts(v + m.reference);
    case 5:
    case 10:
      return v * v / m.ohms;
    case 7:
      return v;
    case 9:
      return std::pow(std::pow(10.0, v / 20.0) * 1e-6, 2) * m.ohms;
    case 11:
      return v * kZ0 / m.ohms;
    case 17:
      return DbmToWatts(m.divisor * std::log10(v / 100.0) + m.reference);
  }
  ADD_FAILURE() << "unit " << u;
  return 0;
}

double FromWatts(int u, double p, const Model& m) {
  switch (u) {
    case 1:
      return WattsToDbm(p);
    case 2:
      return 20.0 * std::log10(std::sqrt(p * m.ohms) / 1e-3);
    case 3:
    case 8:
      return 20.0 * std::log10(std::sqrt(p * m.ohms) / 1e-6);
    case 4:
      return WattsToDbm(p) - m.reference;
    case 5:
    case 10:
      return std::sqrt(p * m.ohms);
    case 7:
      return p;
    case 9:
      return 20.0 * std::log10(std::sqrt(p / m.ohms) / 1e-6);
    case 11:
      return p * m.ohms / kZ0;
    case 17:
      return 100.0 * std::pow(10.0, (WattsToDbm(p) - m.reference) / m.divisor);
  }
  ADD_FAILURE() << "unit " << u;
  return 0;
}

constexpr int kUnits[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 17};

// Rows: from, columns: to, both in the order of kUnits. c: through dBm, x: an operation of its
// own, -: none (the value stays), =: the same unit.
constexpr const char* kMatrix[] = {
    "=cccccccccc",  // 1 dBm
    "c=ccccccccc",  // 2 dBmV
    "cc=cccccccc",  // 3 dBuV
    "ccc=cc----x",  // 4 dB
    "cccc=cccccc",  // 5 V
    "ccccc=ccccc",  // 7 W
    "ccc-cc=cccx",  // 8 dBuV/m
    "ccc-ccc=ccx",  // 9 dBuA/m
    "ccc-cccc=c-",  // 10 V/m
    "ccc-ccccc=-",  // 11 W/m^2
    "cccxccxx--=",  // 17 %
};

// A value of each unit to convert (all positive).
double Sample(int u) {
  switch (u) {
    case 1:
      return -10.0;
    case 2:
      return 40.0;
    case 3:
      return 80.0;
    case 4:
      return 6.0;
    case 5:
      return 0.05;
    case 7:
      return 0.002;
    case 8:
      return 70.0;
    case 9:
      return 30.0;
    case 10:
      return 0.3;
    case 11:
      return 1e-4;
    default:
      return 50.0;  // %
  }
}

// The expected result of one pair in the model.
double Expected(char kind, int from, int to, double v, const Model& m) {
  switch (kind) {
    case '=':
    case '-':
      return v;
    case 'c':
      return FromWatts(to, ToWatts(from, v, m), m);
    default:  // x
      if (from == 4) return 100.0 * std::pow(10.0, v / 20.0);
      if (to == 4) return 20.0 * std::log10(v / 100.0);
      if (to == 17) return FromWatts(17, DbmToWatts(v), m);  // dBuV/m, dBuA/m taken as dBm
      return WattsToDbm(ToWatts(17, v, m));                  // to dBuV/m, dBuA/m: the level
  }
}

double Convert(int from, int to, int impedance, double reference, Type referenceUnit, double v) {
  UnitConverter c;
  c.setFromUnit(static_cast<Type>(from));
  c.setToUnit(static_cast<Type>(to));
  c.setImpedanceIndex(impedance);
  c.setReference(reference);
  c.setReferenceUnit(referenceUnit);
  return c.convert(v);
}

::testing::AssertionResult Near(double actual, double expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(expected));
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

}  // namespace

// Every pair of the eleven units at 50 and 75 ohms, with the percentage divisors 20 (reference
// in dBm) and 10 (reference in W); then impedance index 2 and a reference unit without divisor,
// which give the missing-value marker exactly where the result would depend on them.
TEST(UnitConverter, EveryPairAgainstThePhysicalModel) {
  const double reference = -20.0;
  for (size_t a = 0; a < std::size(kUnits); ++a) {
    for (size_t b = 0; b < std::size(kUnits); ++b) {
      const int from = kUnits[a];
      const int to = kUnits[b];
      const char kind = kMatrix[a][b];
      const double v = Sample(from);
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to) + " (" + kind + ")");
      const auto op =
          UnitConverter::selectConverter(static_cast<Type>(from), static_cast<Type>(to));
      EXPECT_EQ(op == nullptr, kind == '-');

      const Model at50{50, reference, 20}, at75{75, reference, 20}, at50w{50, reference, 10};
      const double e50 = Expected(kind, from, to, v, at50);
      const double e75 = Expected(kind, from, to, v, at75);
      const double e50w = Expected(kind, from, to, v, at50w);
      EXPECT_TRUE(Near(Convert(from, to, 0, reference, Sys::Unit::dBm, v), e50));
      EXPECT_TRUE(Near(Convert(from, to, 1, reference, Sys::Unit::dBm, v), e75));
      EXPECT_TRUE(Near(Convert(from, to, 0, reference, Sys::Unit::Watt, v), e50w));
      EXPECT_TRUE(Near(Convert(from, to, 0, reference, Sys::Unit::Watt_m2, v), e50w));

      // Impedance index 2: a result that depends on the impedance is missing, never read
      // from outside the offset tables; one that does not converts as at 50 ohms.
      const bool impedanceFree = Near(e50, e75);
      EXPECT_TRUE(Near(Convert(from, to, 2, reference, Sys::Unit::dBm, v),
                       impedanceFree ? e50 : platform::kMissingValue));
      EXPECT_TRUE(Near(Convert(from, to, -1, reference, Sys::Unit::dBm, v),
                       impedanceFree ? e50 : platform::kMissingValue));

      // Reference unit 28 (no divisor): a result that depends on the divisor is missing.
      const bool divisorFree = Near(e50, e50w);
      const double unknown = Convert(from, to, 0, reference, Sys::Unit::Unknown, v);
      EXPECT_TRUE(Near(unknown, divisorFree ? e50 : platform::kMissingValue));
      EXPECT_FALSE(std::isinf(unknown) || std::isnan(unknown));
    }
  }
}

TEST(UnitConverter, ExamplesAndValuesWithoutALogarithm) {
  struct Case {
    int from, to, impedance;
    double reference;
    Type referenceUnit;
    double value, expected;
  };
  const Case cases[] = {
      {1, 2, 0, 0, Sys::Unit::dBm, 0.0, 46.98970004336019},
      {1, 2, 1, 0, Sys::Unit::dBm, 0.0, 48.750612633917},
      {1, 5, 0, 0, Sys::Unit::dBm, 0.0, std::pow(10.0, -13.010299956639813 / 20)},
      {7, 1, 0, 0, Sys::Unit::dBm, 1.0, 30.0},
      {7, 1, 0, 0, Sys::Unit::dBm, 0.0, kNoValue},
      {7, 1, 0, 0, Sys::Unit::dBm, -1.0, kNoValue},
      {7, 2, 0, 0, Sys::Unit::dBm, 0.0, kNoValue + 46.98970004336019},
      {5, 2, 0, 0, Sys::Unit::dBm, 0.0, kNoValue + 46.98970004336019},
      {11, 1, 0, 0, Sys::Unit::dBm, -1.0, kNoValue},  // the square root of a negative
      {17, 1, 0, 0, Sys::Unit::dBm, 0.0, kNoValue},
      {17, 4, 0, 0, Sys::Unit::dBm, -5.0, kNoValue},
      {1, 4, 0, -20, Sys::Unit::dBm, -10.0, 10.0},
      {4, 1, 0, -20, Sys::Unit::dBm, 10.0, -10.0},
      {17, 1, 0, 0, Sys::Unit::dBm, 50.0, 20 * std::log10(0.5)},
      {17, 1, 0, 0, Sys::Unit::Watt, 50.0, 10 * std::log10(0.5)},
      {4, 17, 0, std::nan(""), Sys::Unit::Unknown, 6.0, 100 * std::pow(10.0, 0.3)},
      {4, 17, 2, 55, Sys::Unit::dBm, 6.0, 100 * std::pow(10.0, 0.3)},
      {8, 4, 0, 0, Sys::Unit::dBm, 30.0, 30.0},
      {10, 11, 0, 0, Sys::Unit::dBm, 1.0, 1 / 376.73031346177066},
      // Equal units, also unit numbers without operations; pairs with such a unit.
      {6, 6, 2, 0, Sys::Unit::Unknown, 1.5, 1.5},
      {28, 28, 0, 0, Sys::Unit::dBm, -7.0, -7.0},
      {16, 1, 0, 0, Sys::Unit::dBm, 2.5, 2.5},
      {1, 0, 0, 0, Sys::Unit::dBm, 2.5, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    EXPECT_TRUE(Near(Convert(c.from, c.to, c.impedance, c.reference, c.referenceUnit, c.value),
                     c.expected));
  }
}

TEST(UnitConverter, InitialStateAndTheCachedOperation) {
  UnitConverter c;
  EXPECT_EQ(c.fromUnit, Sys::Unit::Unknown);
  EXPECT_EQ(c.toUnit, Sys::Unit::Unknown);
  EXPECT_EQ(c.impedanceIndex, 2);
  EXPECT_TRUE(std::isnan(c.reference));
  EXPECT_EQ(c.referenceUnit, Sys::Unit::Unknown);
  EXPECT_TRUE(c.dirty);
  EXPECT_EQ(c.convertFunction, nullptr);

  c.init(Sys::Unit::dBm, Sys::Unit::dBuV, 1, -3.0);
  EXPECT_EQ(c.referenceUnit, Sys::Unit::Unknown);
  EXPECT_EQ(c.convert(0.0), 108.750612633917);
  EXPECT_FALSE(c.dirty);
  // The chosen operation is kept until a setter runs; operations read the fields at each call.
  c.impedanceIndex = 0;
  EXPECT_EQ(c.convert(0.0), 106.98970004336019);
  c.setToUnit(Sys::Unit::dBmV);
  EXPECT_TRUE(c.dirty);
  EXPECT_EQ(c.convert(0.0), 46.98970004336019);
  c.setToUnit(Sys::Unit::Hertz);  // no operation: the value stays
  EXPECT_EQ(c.convert(12.0), 12.0);
  c.init();
  EXPECT_EQ(c.toUnit, Sys::Unit::Unknown);
  EXPECT_TRUE(c.dirty);
}

}  // namespace data_units_test
}  // namespace
