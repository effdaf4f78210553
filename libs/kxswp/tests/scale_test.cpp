// The conversions between sample index, x value, y value and pixel, the readouts, the series count,
// the validity test and the value converters, over small records built here.
#include <gtest/gtest.h>
#include <kxswp/kxswp.h>
#include <medax/medax.h>

#include <cmath>
#include <limits>

#include "fixtures.h"

namespace {
namespace scale_test {

using namespace kxswp::test;

// C linkage keeps the name unmangled, so the linker can match it with a function compiled as plain
// C.
extern "C" int16_t CDoorMissingIsInvalid(void);

namespace {

// Network-analyzer descriptors of one format.
enum : uint8_t { kNa = 2, kDtf = 4, kCableTester = 10 };
// On kind 0 the format decides how a stored value is converted before it meets the y axis. The
// conversion also depends on the application, so the tests set both through Format.
enum : uint8_t { kPhase = 1, kVswr = 3, kReflection = 4, kCableLoss = 6, kGroupDelay = 7 };

// Sets these two fields and leaves the rest of the descriptor alone. A test that reuses a
// descriptor must reset fields such as reflectionUnit or phaseUnwrapped itself.
void Format(SwpYserie& d, uint8_t application, uint8_t format) {
  d.application = application;
  d.format = format;
}

// A register of 101 samples at x 0 .. 100.
struct Sweep101 : Register {
  // The step is 100 / (101 - 1) = 1, so a sample index equals its x value. Only pointCount is set
  // and no sample block exists, which is enough for axis conversions but not for reading values.
  Sweep101() : Register(101, 0, 100) {}
};

// The index is x / step + 0.5, truncated toward zero, so halves go up and negative values move
// toward zero: -2.6 gives -2.1 and then -2, -10.7 gives -10.2 and then -10. The result is not
// clamped to the samples, as 150 shows.
TEST(Samples, XvalueToXsampleRoundsByAddingHalf) {
  Sweep101 r;
  struct Case {
    double x;
    int32_t sample;
  };
  const Case cases[] = {
      {0, 0},
      {100, 100},
      {2.5, 3},
      {2.4999, 2},
      {-10.7, -10},
      {-2.5, -2},
      {-2.6, -2},
      {-3.6, -3},
      {150, 150},
      {kMissing, kInvalidPixel},
      {std::numeric_limits<double>::quiet_NaN(), kInvalidPixel},
  };
  for (const Case& c : cases) EXPECT_EQ(SwpXvalueToXsample(c.x, &r.rg), c.sample) << c.x;

  r.rg.xLast = r.rg.xFirst;  // no x span
  EXPECT_EQ(SwpXvalueToXsample(0, &r.rg), kInvalidPixel);
  // Pins the bit pattern of the failure value: as a signed number it is -2147483647, one above the
  // smallest int32_t.
  EXPECT_EQ(static_cast<uint32_t>(SwpXvalueToXsample(0, &r.rg)), 0x80000001u);
  // A span that runs backwards is refused like an empty one.
  r.rg.xLast = -5;
  EXPECT_EQ(SwpXvalueToXsample(0, &r.rg), kInvalidPixel);
}

// The step is the span over one less than the count, (200 - 100) / (11 - 1) = 10. Indexes outside
// the sweep continue the line, so -1 gives 100 - 10 = 90.
TEST(Samples, XsampleToXvalueExtrapolatesAndNeedsTwoSamples) {
  Register r(11, 100, 200);  // step 10
  EXPECT_DOUBLE_EQ(SwpXsampleToXvalue(0, &r.rg), 100);
  EXPECT_DOUBLE_EQ(SwpXsampleToXvalue(10, &r.rg), 200);
  EXPECT_DOUBLE_EQ(SwpXsampleToXvalue(-1, &r.rg), 90);
  EXPECT_DOUBLE_EQ(SwpXsampleToXvalue(11, &r.rg), 210);
  // Fewer than two samples leave no step to divide the span by, so even index 0 has no x value.
  for (int32_t n : {1, 0, -3}) {
    r.rg.trace1.pointCount = n;
    EXPECT_EQ(SwpXsampleToXvalue(0, &r.rg), kMissing) << n;
  }
  EXPECT_EQ(SwpXsampleToXvalue(0, nullptr), kMissing);
}

TEST(XAxis, LinearPixelsAndValues) {
  const SwpSwPlot plot = Plot({10, 0, 110, 50}, 0, 1000, 0, 1);  // 10 units a pixel
  struct Case {
    double x;
    int32_t pixel;
  };
  // A pixel is left + (x - xStart) / 10, plus 0.5, truncated toward zero. So 5 gives 10.5 + 0.5 =
  // 11, 4.9 gives 10.99 and then 10, and -117 gives -1.7 + 0.5 = -1.2 and then -1. Values outside
  // the plot get pixels outside its rectangle.
  const Case cases[] = {{0, 10},
                        {1000, 110},
                        {500, 60},
                        {5, 11},
                        {4.9, 10},
                        {-107, 0},
                        {-117, -1},
                        {-200, -9},
                        {kMissing, kInvalidPixel},
                        {-kMissing, kInvalidPixel}};
  for (const Case& c : cases) EXPECT_EQ(SwpXvalueToXpixel(c.x, &plot), c.pixel) << c.x;
  EXPECT_DOUBLE_EQ(SwpXpixelToXvalue(10, &plot), 0);
  EXPECT_DOUBLE_EQ(SwpXpixelToXvalue(60, &plot), 500);
  EXPECT_DOUBLE_EQ(SwpXpixelToXvalue(0, &plot), -100);

  // Each direction divides by a different length: value to pixel by the axis span, pixel to value
  // by the pixel width. Each is therefore tried with its own divisor at zero.
  SwpSwPlot still = plot;
  still.xStop = still.xStart;
  EXPECT_EQ(SwpXvalueToXpixel(0, &still), kInvalidPixel);
  SwpSwPlot narrow = plot;
  narrow.pixelRect.right = narrow.pixelRect.left;
  EXPECT_DOUBLE_EQ(SwpXpixelToXvalue(10, &narrow), 0.0);
}

// Pixels are the quotient rounded, also where a value lands on or next to a half pixel, on axes
// whose spans have no exact reciprocal, and far outside the plot.
TEST(Axes, PixelsAreTheRoundedQuotientAtHalves) {
  struct Axis {
    double from, to;
    int32_t pixels;
  };
  // The pairs cover spans that are not exact in binary, a large offset, a very small span and,
  // with 5 to 4.9, an axis that runs downwards. A descending linear axis is still placed; only a
  // zero span fails.
  const Axis axes[] = {{0, 3, 1},        {0, 3, 7},       {-120, 0, 460}, {0.1, 0.7, 3},
                       {1e9, 2e10, 524}, {-1e-3, 49, 97}, {5, 4.9, 1000}, {0, 1e-300, 100}};
  Sweep101 r;
  // Both units must be set or the y conversion has no pixel. Making them equal lets the value
  // reach the axis unchanged, so the same v serves for x and y.
  r.rg.trace1.valueUnit = kDbm;
  r.rg.trace1.displayUnit = kDbm;
  for (const Axis& a : axes) {
    const SwpSwPlot plot = Plot({0, 0, a.pixels, a.pixels}, a.from, a.to, a.from, a.to);
    const double span = a.to - a.from;
    // Runs three plot lengths to either side, so that both signs of the pixel, and with them the
    // truncation toward zero, are covered.
    for (int64_t k = -3 * int64_t{a.pixels}; k <= 3 * int64_t{a.pixels}; ++k) {
      // The value at pixel k + 1/2 and its neighbours one and a few units of the last place off.
      const double half = a.from + (static_cast<double>(k) + 0.5) * span / a.pixels;
      for (double v : {half, std::nextafter(half, -1e308), std::nextafter(half, 1e308),
                       half * (1 + 4e-16), half * (1 - 4e-16)}) {
        // The expectation multiplies before it divides. Scaling by a precomputed reciprocal could
        // differ in the last place and move a value at a half to the next pixel. The y form
        // measures from the upper limit, since pixel 0 is at the top.
        const double x = static_cast<double>(a.pixels) * (v - a.from) / span;
        const double y = static_cast<double>(a.pixels) * (a.to - v) / span;
        EXPECT_EQ(SwpXvalueToXpixel(v, &plot), Rounded(x)) << a.from << " " << a.to << " " << v;
        EXPECT_EQ(SwpYvalueToYpixel(v, &plot, &r.rg, 0), Rounded(y))
            << a.from << " " << a.to << " " << v;
      }
    }
  }
}

TEST(XAxis, LogarithmicStartAndFailures) {
  struct Case {
    const char* what;
    double xStart, xLogFloor, start;  // start 0: none usable
  };
  // With floor 10 the limit is 10 / 1e9 = 1e-8: a start of 1e-9 lies below it and is replaced by
  // 10, while 2e-8 lies above it and stays.
  const Case cases[] = {
      {"start 0 takes the floor", 0, 10, 10},
      {"start below floor / 1e9 takes the floor", 1e-9, 10, 10},
      {"start above floor / 1e9 is kept", 2e-8, 10, 2e-8},
      {"a positive start is kept", 5, 10, 5},
      {"no positive start nor floor", 0, 0, 0},
      {"negative floor", -1, -10, 0},
  };
  for (const Case& c : cases) {
    SwpSwPlot plot = Plot({0, 0, 400, 100}, c.xStart, 1e4, 0, 1);
    // Selects the logarithmic x axis; the zeroed plot would be linear.
    plot.xScale = 1;
    plot.xLogFloor = c.xLogFloor;
    if (c.start == 0) {
      EXPECT_EQ(SwpXvalueToXpixel(100, &plot), kInvalidPixel) << c.what;
      // SwpXpixelToXvalue reports failure as 0.0 and not as kMissing. A logarithmic axis cannot
      // reach 0, so here the result is unambiguous.
      EXPECT_EQ(SwpXpixelToXvalue(100, &plot), 0.0) << c.what;
      continue;
    }
    EXPECT_EQ(SwpXvalueToXpixel(c.start, &plot), 0) << c.what;
    EXPECT_EQ(SwpXvalueToXpixel(1e4, &plot), 400) << c.what;
    EXPECT_NEAR(SwpXpixelToXvalue(0, &plot), c.start, c.start * 1e-12) << c.what;
    // The axis ends at 1e4, whose logarithm is 4. With start 10 it spans 3 decades and 1e3 lies 2
    // decades in, at 400 * 2 / 3 = 266.7, which is pixel 267.
    const double decades = 4 - std::log10(c.start);
    EXPECT_EQ(SwpXvalueToXpixel(1e3, &plot), Rounded(400 * (3 - std::log10(c.start)) / decades))
        << c.what;
  }

  SwpSwPlot plot = Plot({0, 0, 400, 100}, 10, 1e4, 0, 1);
  plot.xScale = 1;
  EXPECT_EQ(SwpXvalueToXpixel(0, &plot), kInvalidPixel);  // no logarithm of 0
  EXPECT_EQ(SwpXvalueToXpixel(-5, &plot), kInvalidPixel);
  // Pixel 200 is half of the 3 decades from 10, so the value is 10^(1 + 1.5), about 316.2.
  EXPECT_NEAR(SwpXpixelToXvalue(200, &plot), 1000 / std::sqrt(10.0), 1e-9);
  // The stop has no floor to fall back on, so 0 there makes both directions fail.
  plot.xStop = 0;
  EXPECT_EQ(SwpXvalueToXpixel(100, &plot), kInvalidPixel);
  EXPECT_EQ(SwpXpixelToXvalue(100, &plot), 0.0);
}

// Joins the two steps tested above: index 50 is x 50, and 200 pixels over 100 units put it at
// pixel 100. With a single sample there is no x value and hence no pixel.
TEST(XAxis, SampleToPixel) {
  Sweep101 r;
  const SwpSwPlot plot = Plot({0, 0, 200, 100}, 0, 100, 0, 1);
  EXPECT_EQ(SwpXsampleToXpixel(0, &plot, &r.rg), 0);
  EXPECT_EQ(SwpXsampleToXpixel(50, &plot, &r.rg), 100);
  EXPECT_EQ(SwpXsampleToXpixel(-1, &plot, &r.rg), -1);  // -2 + 0.5 truncated
  r.rg.trace1.pointCount = 1;
  EXPECT_EQ(SwpXsampleToXpixel(0, &plot, &r.rg), kInvalidPixel);
}

// A plot 100 pixels high from top 0, over yMin .. yMax.
SwpSwPlot Tall(double yMin, double yMax, int32_t bottom = 100) {
  // Plot copies the limits to y2Min and y2Max as well, so kind 1 is placed on the same scale until
  // a test changes those two.
  return Plot({0, 0, 100, bottom}, 0, 100, yMin, yMax);
}

TEST(YAxis, FormatsArePlacedInDisplayUnits) {
  Sweep101 r;
  Format(r.rg.trace1, kNa, kVswr);
  Format(r.rg.trace2, kNa, kVswr);
  const SwpSwPlot plot = Tall(1, 2);
  // -20 dB is a reflection of 10^(-20 / 20) = 0.1, and (1 + 0.1) / (1 - 0.1) = 1.2222. On the axis
  // 1 .. 2 this is 77.8 pixels below the top, so pixel 78, which reads back as 1.22.
  const double vswr = IntConvertYvalueToVswr(-20);  // 1.2222
  EXPECT_NEAR(vswr, 1.2222222222222223, 1e-12);
  const int32_t pixel = SwpYvalueToYpixel(-20, &plot, &r.rg, 0);
  EXPECT_EQ(pixel, Rounded(100 * (2 - vswr)));
  // Read back as VSWR, not dB.
  EXPECT_DOUBLE_EQ(SwpYpixelToYvalue(pixel, &plot, &r.rg, 0), 2 - pixel / 100.0);
  // Kind 1 of the same register is placed as stored, on the second axis.
  SwpSwPlot second = plot;
  // The second trace has the VSWR format too, yet -20 is placed as dB: 100 * 20 / 30 = 66.7, pixel
  // 67.
  second.y2Min = -30;
  second.y2Max = 0;
  EXPECT_EQ(SwpYvalueToYpixel(-20, &second, &r.rg, 1), Rounded(100 * 20 / 30.0));
  EXPECT_DOUBLE_EQ(SwpYpixelToYvalue(50, &second, &r.rg, 1), -15);

  struct Case {
    const char* what;
    uint8_t application, format, reflectionUnit;
    double stored, shown;
  };
  // With reflectionUnit 35, -6 dB is shown as about 0.501; with 0 the network analyzer shows 1000
  // * 10^(-40 / 20) = 10. Cable loss is half of the stored dB value.
  const Case cases[] = {
      {"rho", kDtf, kReflection, 35, -6, std::pow(10, -6 / 20.0)},
      {"milli-rho", kNa, kReflection, 0, -40, 10},
      {"cable loss", kCableTester, kCableLoss, 0, -8, -4},
      {"group delay unchanged", kNa, kGroupDelay, 0, 0.5, 0.5},
      {"VSWR of a cable tester", kCableTester, kVswr, 0, -20, vswr},
  };
  for (const Case& c : cases) {
    Format(r.rg.trace1, c.application, c.format);
    // Set in each round, or the 35 of the first case would stay for the later ones.
    r.rg.trace1.reflectionUnit = c.reflectionUnit;
    // The window is centred on the shown value with one unit a pixel, so the value sits at pixel
    // 50 and adding 0.5 leaves room for small errors in either direction. A value placed without
    // its conversion would miss the pixel or the window.
    const SwpSwPlot p = Tall(c.shown - 50, c.shown + 50);
    EXPECT_EQ(SwpYvalueToYpixel(c.stored, &p, &r.rg, 0), 50) << c.what;
    EXPECT_NEAR(SwpYpixelToYvalue(50, &p, &r.rg, 0), c.shown, 1e-9) << c.what;
  }
}

TEST(YAxis, PhaseIsWrappedUnlessUnwrapped) {
  Sweep101 r;
  Format(r.rg.trace1, kNa, kPhase);
  Format(r.rg.trace2, kNa, kPhase);
  const SwpSwPlot plot = Tall(-180, 180, 360);              // one pixel a degree, 180 at the top
  // 190 - 360 = -170, which is 180 + 170 = 350 pixels below the top. -190 + 360 = 170 is 10 below
  // it.
  EXPECT_EQ(SwpYvalueToYpixel(190, &plot, &r.rg, 0), 350);  // at -170
  EXPECT_EQ(SwpYvalueToYpixel(-190, &plot, &r.rg, 0), 10);  // at 170
  EXPECT_EQ(SwpYvalueToYpixel(190, &plot, &r.rg, 1), -9);   // not wrapped; -10 + 0.5 truncated
  r.rg.trace1.phaseUnwrapped = 1;
  EXPECT_EQ(SwpYvalueToYpixel(190, &plot, &r.rg, 0), -9);
  r.rg.trace1.phaseUnwrapped = 0;
  // Beyond the float range, and the missing values, have no pixel.
  for (double v : {1e300, -1e300, kMissing, -kMissing})
    EXPECT_EQ(SwpYvalueToYpixel(v, &plot, &r.rg, 0), kInvalidPixel) << v;
}

TEST(YAxis, UnitConversionByScaleMode) {
  Sweep101 r;
  SwpYserie& d = r.rg.trace1;
  const SwpSwPlot percent = Tall(0, 100, 1000);
  // Puts 100 percent at pixel 0 and 0 percent at pixel 1000, ten pixels a percent.
  auto percentPixel = [](double p) { return Rounded(1000 * (100 - p) / 100); };

  // Linear scale in W: the reference unit is W (10 per decade); in dBm it is dBm (20).
  d.valueUnit = kDbm;
  // A linear scale places the level as a percentage of the reference. With levelReference 0, -10
  // dBm is 100 * 10^(-10 / 10) = 10 percent in W, pixel 900, but 31.6 percent with the divisor 20,
  // pixel 684.
  d.scaleMode = 1;
  d.displayUnit = kWatt;
  EXPECT_EQ(SwpYvalueToYpixel(-10, &percent, &r.rg, 0), percentPixel(10));
  d.displayUnit = kDbm;
  EXPECT_EQ(SwpYvalueToYpixel(-10, &percent, &r.rg, 0),
            percentPixel(100 * std::pow(10, -10 / 20.0)));
  // A dB trace on a linear scale is taken as dBm against the reference.
  d.valueUnit = kDb;
  d.displayUnit = kDb;
  // The value is 15 dB below this reference, 17.8 percent, pixel 822. The field stays 5 for the
  // rest of the test without moving the pixels of scale modes 0 and 2.
  d.levelReference = 5;
  EXPECT_EQ(SwpYvalueToYpixel(-10, &percent, &r.rg, 0),
            percentPixel(100 * std::pow(10, (-10 - 5) / 20.0)));

  // Logarithmic scale: a display unit in V is shown in dBm.
  d.valueUnit = kDbuv;
  d.scaleMode = 0;
  d.displayUnit = kVolt;
  const SwpSwPlot dbm = Tall(-100, 0);
  // -40 dBm into 50 ohm is sqrt(1e-7 * 50) = 2.236 mV, or 2236 microvolts, and 20 * log10(2236) =
  // 66.99.
  const double dbuv = 66.98970004336019;  // -40 dBm at 50 ohm
  EXPECT_EQ(SwpYvalueToYpixel(dbuv, &dbm, &r.rg, 0), 40);
  EXPECT_NEAR(SwpYpixelToYvalue(40, &dbm, &r.rg, 0), dbuv, 1e-9);  // back in the stored unit
  d.impedance = 1;                                                 // 75 ohm
  // The pixel still stands for -40 dBm, but the same power into 75 ohm needs 10 * log10(75 / 50) =
  // 1.76 dB more voltage.
  EXPECT_NEAR(SwpYpixelToYvalue(40, &dbm, &r.rg, 0), 68.750612633917, 1e-9);

  // Without a stored or a display unit there is no pixel.
  d.valueUnit = 0;
  EXPECT_EQ(SwpYvalueToYpixel(-40, &dbm, &r.rg, 0), kInvalidPixel);
  d.valueUnit = kDbm;
  // Mode 2 also needs a display unit. Once it has one, the level is placed in dBm as in mode 0.
  d.scaleMode = 2;
  d.displayUnit = 0;
  EXPECT_EQ(SwpYvalueToYpixel(-40, &dbm, &r.rg, 0), kInvalidPixel);
  d.displayUnit = kDbm;
  EXPECT_EQ(SwpYvalueToYpixel(-40, &dbm, &r.rg, 0), 40);
}

TEST(YAxis, DegenerateAxesAndKinds) {
  Sweep101 r;
  r.rg.trace1.valueUnit = kDbm;
  r.rg.trace1.displayUnit = kDbm;
  const SwpSwPlot plot = Tall(-100, 0);
  EXPECT_EQ(SwpYvalueToYpixel(-10.7, &plot, &r.rg, 0), 11);
  EXPECT_EQ(SwpYvalueToYpixel(10.7, &plot, &r.rg, 0), -10);  // -10.7 + 0.5 truncated
  EXPECT_EQ(SwpYvalueToYpixel(kMissing, &plot, &r.rg, 0), kInvalidPixel);
  EXPECT_EQ(SwpYvalueToYpixel(-kMissing, &plot, &r.rg, 0), kInvalidPixel);
  EXPECT_EQ(SwpYvalueToYpixel(1e300, &plot, &r.rg, 0), kInvalidPixel);  // beyond 32 bits
  // Kinds run from 0 to 3. Outside them each direction returns its own failure value, an invalid
  // pixel or a missing value.
  for (int16_t kind : {-1, 4, 7}) {
    EXPECT_EQ(SwpYvalueToYpixel(-10, &plot, &r.rg, kind), kInvalidPixel) << kind;
    EXPECT_EQ(SwpYpixelToYvalue(10, &plot, &r.rg, kind), kMissing) << kind;
  }
  const SwpSwPlot flat = Tall(-50, -50);
  EXPECT_EQ(SwpYvalueToYpixel(-50, &flat, &r.rg, 0), kInvalidPixel);
  EXPECT_EQ(SwpYpixelToYvalue(10, &flat, &r.rg, 0), kMissing);
  // The value axis is sound here, but a plot with top and bottom both 0 has no height to divide
  // the pixel by.
  const SwpSwPlot noHeight = Tall(-100, 0, 0);
  EXPECT_EQ(SwpYpixelToYvalue(10, &noHeight, &r.rg, 0), kMissing);
  EXPECT_DOUBLE_EQ(SwpYpixelToYvalue(25, &plot, &r.rg, 0), -25);
}

TEST(Series, CountByKindAndDetector) {
  Sweep101 r;
  struct Case {
    int16_t kind;
    uint8_t measurementKind, detector;
    int16_t count;
  };
  // With measurement kind 0, detector 0 gives the two series of a band, 1, 3 and 6 give one and 7
  // gives none. With kind 6 the meaning shifts: 0 gives one and 1 gives two. Limit lines count one
  // even with detector 9.
  const Case cases[] = {
      {0, 0, 0, 2}, {0, 0, 1, 1}, {0, 0, 6, 1},  {0, 0, 7, 0}, {1, 0, 0, 2},
      {1, 0, 3, 1}, {0, 6, 0, 1}, {0, 6, 1, 2},  {0, 6, 2, 0}, {2, 0, 9, 1},
      {3, 6, 1, 1}, {7, 0, 1, 0}, {-1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // Writes the first descriptor of all four kinds, so that each case finds its settings
    // whichever kind it asks for.
    for (int k = 0; k < 4; ++k) {
      r.series(k).measurementKind = c.measurementKind;
      r.series(k).detector = c.detector;
    }
    EXPECT_EQ(SwpGetNofYseries(&r.rg, c.kind), c.count)
        << c.kind << " " << int(c.measurementKind) << " " << int(c.detector);
  }
}

// Valid is -1 and invalid is 0. The test is for the two marker values and not for a range: the
// largest double, about 1.6e294 above the marker, passes, and so does NaN. A caller must look for
// NaN itself.
TEST(Series, ValidityOfValues) {
  EXPECT_EQ(SwpYvalueIsValid(1.7976931348623e308), 0);
  EXPECT_EQ(SwpYvalueIsValid(-1.7976931348623e308), 0);
  EXPECT_EQ(SwpYvalueIsValid(std::numeric_limits<double>::max()), -1);
  EXPECT_EQ(SwpYvalueIsValid(std::numeric_limits<double>::quiet_NaN()), -1);
  EXPECT_EQ(SwpYvalueIsValid(0), -1);
}

TEST(Series, ConvertersAreTheCalculationsOfOneValue) {
  // NaN where the calculation gives NaN.
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  // Runs an Int converter that writes through a pointer on a single value and returns the result.
  // The trailing pack is empty for cable loss and carries the unit for reflection, 35 for rho and
  // 36 for milli-rho.
  auto one = [](auto convert, double v, auto... unit) {
    double out = 0;
    convert(&out, &v, 0, 1, unit...);
    return out;
  };
  for (double v : {-200.0, -20.0, -6.0, 0.0, 0.5, 1.0, 3.0, 1000.0, kMissing}) {
    SCOPED_TRACE(v);
    EXPECT_PRED2(same, SwpConvertYvalueToVSWR(v), IntConvertYvalueToVswr(v));
    EXPECT_PRED2(same, SwpConvertVSWRtoYvalue(v), IntConvertVswrToYvalue(v));
    EXPECT_PRED2(same, SwpConvertYvalueToReflCoefRho(v),
                 one(IntConvertYvalueToReflectionCoefficient, v, int16_t{35}));
    EXPECT_PRED2(same, SwpConvertReflCoefRhoToYvalue(v),
                 one(IntConvertReflectionCoefficientToYvalue, v, int16_t{35}));
    EXPECT_PRED2(same, SwpConvertYvalueToReflCoefMilliRho(v),
                 one(IntConvertYvalueToReflectionCoefficient, v, int16_t{36}));
    EXPECT_PRED2(same, SwpConvertReflCoefMilliRhoToYvalue(v),
                 one(IntConvertReflectionCoefficientToYvalue, v, int16_t{36}));
    EXPECT_PRED2(same, SwpConvertYvalueToCableLoss(v), one(IntConvertYvalueToCableLoss, v));
    EXPECT_PRED2(same, SwpConvertCableLossToYvalue(v), one(IntConvertCableLossToYvalue, v));
  }
  // 0 dB is full reflection, rho 1, hence 1000 milli-rho.
  EXPECT_DOUBLE_EQ(SwpConvertYvalueToReflCoefMilliRho(0), 1000);
  EXPECT_DOUBLE_EQ(SwpConvertYvalueToCableLoss(-8), -4);
}

TEST(Samples, StoredValueOfASeries) {
  Register r(0, 0, 100);
  r.fill(0, 0, {1, 2, 3, 4});
  r.fill(0, 1, {-1, -2});  // shorter than the kind's first series
  r.fill(2, 0, {7, 8, 9, 10, 11});
  struct Case {
    int32_t sample;
    int16_t series, kind;
    double value;
  };
  // Sample 2 of series 1 is inside the first series' 4 samples but past its own 2, so both counts
  // limit it. Limit lines have no second series, and kind 1 was never filled and has no block.
  const Case cases[] = {
      {0, 0, 0, 1},        {3, 0, 0, 4},        {4, 0, 0, kMissing}, {-1, 0, 0, kMissing},
      {1, 1, 0, -2},       {2, 1, 0, kMissing}, {2, 2, 0, kMissing}, {3, 0, 2, 10},
      {0, 1, 2, kMissing}, {0, 0, 1, kMissing}, {0, 0, 4, kMissing}, {0, -1, 0, kMissing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SwpXsampleToYvalue(c.sample, c.series, &r.rg, c.kind), c.value)
        << c.sample << " " << c.series << " " << c.kind;
  // The kind's first series bounds the index of the second, too.
  r.rg.limitLine1.pointCount = 2;
  EXPECT_EQ(SwpXsampleToYvalue(3, 0, &r.rg, 2), kMissing);
}

TEST(Samples, YpixelOfASampleWithTraceMath) {
  Register r(0, 0, 4);
  r.fill(0, 0, {-10, kMissing, -30, -40, -50});
  r.fill(1, 0, {-20, -20, kMissing, -20, -kMissing});
  // The zeroed register has no units, and without them no sample would get a pixel. Equal units
  // keep the values as they are.
  for (int k : {0, 1}) r.series(k).valueUnit = r.series(k).displayUnit = kDbm;
  const SwpSwPlot plot = Tall(-100, 100, 200);  // one pixel a dB, 100 at the top
  EXPECT_EQ(SwpXsampleToYpixel(0, 0, &plot, &r.rg, 0), 110);
  // Sample 0 becomes -10 - (-20) = 10, which is 90 pixels below the top at 100. Sample 3 becomes
  // -40 + 20 = -20, pixel 120; swapping the operands gives 20, pixel 80.
  r.rg.trace1.traceMath = 2;                                  // trace 1 minus trace 2
  EXPECT_EQ(SwpXsampleToYpixel(0, 0, &plot, &r.rg, 0), 90);   // 10
  EXPECT_EQ(SwpXsampleToYpixel(3, 0, &plot, &r.rg, 0), 120);  // -20
  r.rg.trace1.traceMath = 3;                                  // trace 2 minus trace 1
  EXPECT_EQ(SwpXsampleToYpixel(3, 0, &plot, &r.rg, 0), 80);
  // Sample 1 is missing in trace 1, samples 2 and 4 in trace 2 (4 with the negative marker), and 5
  // lies past the end. One missing operand is enough to lose the pixel.
  for (int32_t i : {1, 2, 4, 5})
    EXPECT_EQ(SwpXsampleToYpixel(i, 0, &plot, &r.rg, 0), kInvalidPixel) << i;
  // Trace math and the missing sample of trace 1 do not touch kind 1: -20 is still at pixel 120.
  EXPECT_EQ(SwpXsampleToYpixel(1, 0, &plot, &r.rg, 1), 120);  // kind 1 alone
}

TEST(Readout, ValueAtAnX) {
  Register r(0, 0, 40);  // 5 samples, step 10
  r.fill(0, 0, {-10, -20, kMissing, -40, -50});
  r.fill(1, 0, {-1, -2, -3, kMissing, -5});
  // A zeroed detector would mean a band, whose second series has no samples here.
  r.rg.trace1.detector = r.rg.trace2.detector = 1;  // one series each
  struct Case {
    const char* what;
    uint8_t traceMath;
    int16_t kind;
    double x, value;
  };
  // x 5 gives 0.5 + 0.5 = index 1. x -0.1 would round to index 0 as well, yet it is missing, so
  // the start of the sweep is checked on x and not on the index. At x 10 the differences are -20 +
  // 2 = -18 and its opposite.
  const Case cases[] = {
      {"a sample", 0, 0, 10, -20},
      {"rounded to the nearest sample", 0, 0, 14.9, -20},
      {"rounded up half-way", 0, 0, 5, -20},
      {"before the first sample", 0, 0, -0.1, kMissing},
      {"a missing sample", 0, 0, 20, kMissing},
      {"beyond the samples", 0, 0, 60, kMissing},
      {"kind 1", 0, 1, 40, -5},
      {"trace minus memory", 2, 0, 10, -18},
      {"memory minus trace", 3, 0, 10, 18},
      {"a missing partner", 2, 0, 30, kMissing},
      {"kind 1 has no trace math", 2, 1, 40, -5},
      {"kind outside", 0, 5, 10, kMissing},
  };
  for (const Case& c : cases) {
    r.rg.trace1.traceMath = c.traceMath;
    EXPECT_EQ(SwpXvalueToYvalue(c.x, 0, &r.rg, c.kind), c.value) << c.what;
  }
  r.rg.trace1.traceMath = 0;
  // With a series count of zero the readout is 0.0, which a caller cannot tell from a measured 0.
  r.rg.trace1.detector = 9;  // no series to read
  EXPECT_EQ(SwpXvalueToYvalue(10, 0, &r.rg, 0), 0.0);
}

TEST(Readout, ConvertedByTheFirstTrace) {
  Register r(0, 0, 40);
  r.fill(0, 0, {190, -20, kMissing, 0, 0});
  r.fill(1, 0, {-6, -20, -20, 0, 0});
  r.rg.trace1.detector = r.rg.trace2.detector = 1;
  Format(r.rg.trace1, kNa, kPhase);
  // 190 degrees is wrapped to 190 - 360 = -170, as for the pixels.
  EXPECT_DOUBLE_EQ(SwpXvalueToYvalue(0, 0, &r.rg, 0), -170);
  EXPECT_EQ(SwpXvalueToYvalue(20, 0, &r.rg, 0), kMissing);  // a missing phase stays missing
  Format(r.rg.trace1, kNa, kVswr);
  EXPECT_DOUBLE_EQ(SwpXvalueToYvalue(10, 0, &r.rg, 0), IntConvertYvalueToVswr(-20));
  EXPECT_EQ(SwpXvalueToYvalue(20, 0, &r.rg, 0), kMissing);    // not the VSWR of a missing value
  EXPECT_DOUBLE_EQ(SwpXvalueToYvalue(10, 0, &r.rg, 1), -20);  // kind 1 unconverted
  // The limit line of a VSWR trace is read in VSWR too.
  r.fill(2, 0, {-20, -20, -20, -20, -20});
  // Trace 1 sets the format here; the limit line's own descriptor has none.
  EXPECT_DOUBLE_EQ(SwpXvalueToYvalue(10, 0, &r.rg, 2), IntConvertYvalueToVswr(-20));
  // With trace math the partner converts by its own format.
  Format(r.rg.trace2, kNa, kVswr);
  r.rg.trace1.traceMath = 2;
  EXPECT_DOUBLE_EQ(SwpXvalueToYvalue(10, 0, &r.rg, 0), 0);
  Format(r.rg.trace2, 1, 0);
  // Application 1 with format 0 leaves the partner at -20, so the result is 1.2222 - (-20) =
  // 21.2222. Both operands are converted before they are subtracted.
  EXPECT_DOUBLE_EQ(SwpXvalueToYvalue(10, 0, &r.rg, 0), IntConvertYvalueToVswr(-20) + 20);
}

TEST(Readout, BandTakesTheLargerDifference) {
  Register r(0, 0, 20);  // 3 samples
  r.fill(0, 0, {-10, -10, -10});
  r.fill(0, 1, {-30, -30, kMissing});
  r.fill(1, 0, {-15, -15, -15});
  r.fill(1, 1, {-20, -20, -20});
  r.rg.trace1.detector = 0;  // a band
  EXPECT_EQ(SwpXvalueToYvalue(0, 0, &r.rg, 0), -10);
  // One missing series makes the whole band missing, although the other still holds -10.
  EXPECT_EQ(SwpXvalueToYvalue(20, 0, &r.rg, 0), kMissing);
  // The larger difference is the larger signed number and not the larger magnitude: 5 wins over
  // -10.
  r.rg.trace1.traceMath = 2;
  EXPECT_EQ(SwpXvalueToYvalue(0, 0, &r.rg, 0), 5);  // max(-10 + 15, -30 + 20)
  r.rg.trace1.traceMath = 3;
  EXPECT_EQ(SwpXvalueToYvalue(0, 0, &r.rg, 0), 10);  // max(-15 + 10, -20 + 30)
}

TEST(Readout, OnlyTheFirst1201Samples) {
  Register r(0, 0, 1999);  // 2000 samples, step 1
  r.flat(0, 0, 2000, -3);
  r.rg.trace1.detector = 1;
  // Index 1200 is the last one read, even though the series holds 2000 samples. 1200.6 + 0.5
  // truncates to 1201 and is already outside.
  EXPECT_EQ(SwpXvalueToYvalue(1200, 0, &r.rg, 0), -3);
  EXPECT_EQ(SwpXvalueToYvalue(1200.6, 0, &r.rg, 0), kMissing);  // index 1201
  EXPECT_EQ(SwpXvalueToYvalue(1201, 0, &r.rg, 0), kMissing);
}

TEST(Door, PlainC) {
  // The C function reports success as 0.
  EXPECT_EQ(CDoorMissingIsInvalid(), 0);
}

// Each function answers a null record with its usual failure value: an invalid pixel or index, a
// missing y value, 0.0 for an x value and 0 for a count.
TEST(Door, NullRecords) {
  EXPECT_EQ(SwpXvalueToXsample(1, nullptr), kInvalidPixel);
  EXPECT_EQ(SwpXvalueToXpixel(1, nullptr), kInvalidPixel);
  EXPECT_EQ(SwpXpixelToXvalue(1, nullptr), 0.0);
  EXPECT_EQ(SwpYvalueToYpixel(1, nullptr, nullptr, 0), kInvalidPixel);
  EXPECT_EQ(SwpYpixelToYvalue(1, nullptr, nullptr, 0), kMissing);
  EXPECT_EQ(SwpXsampleToYvalue(0, 0, nullptr, 0), kMissing);
  EXPECT_EQ(SwpXvalueToYvalue(0, 0, nullptr, 0), kMissing);
  EXPECT_EQ(SwpGetNofYseries(nullptr, 0), 0);
}

}  // namespace

}  // namespace scale_test
}  // namespace
