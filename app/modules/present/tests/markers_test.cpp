// The markers of a window: positions in the window's x unit, switching on, stepping by keys,
// labels and types.
#include "modules/sweep/markers.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <cstring>

#include "modules/present/tests/present_fakes.h"
#include "modules/shell/services.h"

namespace vdk {
namespace {

using test::PresentWindow;

struct Markers : PresentWindow {
  // Sweeps over `first` .. `last` in x unit `unit`, 101 samples.
  explicit Markers(uint8_t unit = 10, double first = 0, double last = 1000, int sweeps = 1)
      : PresentWindow(sweeps) {
    for (int16_t s : Sweeps()) {
      Register& r = Reg(s);
      r.SwRgTab.trace1.xUnit = unit == 30 ? 27 : unit;
      if (unit == 30) r.RgAdminSettings.lengthUnit = 30;
      r.SwRgTab.xFirst = first;
      r.SwRgTab.xLast = last;
      r.SwRgTab.xStep = (last - first) / 100;
      Plot(s).xStart = first;
      Plot(s).xStop = last;
    }
    m.swp.win(winId)->showMarkers = 2;
    p.Wire(m.nb);
  }
  SwpSuMarkerSettings& Settings() { return Reg(Sweeps()[0]).RgMarkerSettings; }
  int Redraws() {
    int n = 0;
    for (const std::string& e : m.windows.log) n += e.rfind("redraw", 0) == 0 ? 1 : 0;
    return n;
  }
  // The double stored at a byte offset of the record, as the dataset library reads it.
  double At(size_t offset) {
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&Settings()) + offset, sizeof v);
    return v;
  }
};

TEST(Markers, PositionsByUnit) {
  // Feet are shown and taken in feet, kept in metres at the record's distance bytes.
  Markers f(30, 0, 1000);
  for (int16_t k : {1, 4}) {
    double x = 100;
    SwSetMarkerPosition(f.m.swp, f.winId, k, x, true);
    EXPECT_DOUBLE_EQ(f.At(116 + 60 * static_cast<size_t>(k - 1)), 30.48) << k;
    EXPECT_NEAR(SwGetMarkerPosition(f.m.swp, f.winId, k), 100, 1e-9);
  }
  // The same position again does not redraw.
  EXPECT_EQ(f.Redraws(), 2);
  double again = 100;
  SwSetMarkerPosition(f.m.swp, f.winId, 1, again, true);
  EXPECT_EQ(f.Redraws(), 2);
  // A position outside the x range is limited, and the caller sees the limited value.
  double far = 5000;
  SwSetMarkerPosition(f.m.swp, f.winId, 2, far, false);
  EXPECT_DOUBLE_EQ(far, 1000);

  // Miles: the marker has its own field, the search range stays in the distance fields as
  // entered.
  Markers mi(42, 0, 50);
  double x = 12.5;
  SwSetMarkerPosition(mi.m.swp, mi.winId, 1, x, false);
  EXPECT_DOUBLE_EQ(mi.Settings().marker1.distanceMiles, 12.5);
  EXPECT_DOUBLE_EQ(mi.Settings().marker1.distance, 0);
  SwSetSearchRangeStartPosition(mi.m.swp, mi.winId, 3);
  EXPECT_DOUBLE_EQ(mi.Settings().distanceSearchStart, 3);
  EXPECT_DOUBLE_EQ(SwGetSearchRangeStartPosition(mi.m.swp, mi.winId), 3);

  // A unit without a field: the missing value, writes do nothing.
  Markers db(25, 0, 10);
  double y = 5;
  SwSetMarkerPosition(db.m.swp, db.winId, 1, y, true);
  EXPECT_EQ(SwGetMarkerPosition(db.m.swp, db.winId, 1), platform::kMissingValue);
  EXPECT_EQ(db.Redraws(), 0);
}

TEST(Markers, SwitchedOnOutsideTheRangeLandsInside) {
  struct Case {
    uint8_t unit;
    double first, last;
    int16_t marker;
    double expected;
  };
  for (const Case& c : {Case{10, 100e6, 200e6, 3, 100e6 + 3.0 / 7 * 100e6}, Case{27, 0, 70, 3, 30},
                        Case{10, 0, 700, 6, 600}}) {
    Markers w(c.unit, c.first, c.last);
    // Stored below the x minimum, in the unit's own field.
    SwMarkerOf(w.Settings(), c.marker)->frequencyPosition = c.first - 1;
    SwMarkerOf(w.Settings(), c.marker)->distance = c.first - 1;
    SwSetMarkerEnabled(w.m.swp, w.winId, c.marker, true);
    EXPECT_NEAR(SwGetMarkerPosition(w.m.swp, w.winId, c.marker), c.expected, 1e-6);
    EXPECT_TRUE(SwGetMarkerEnabled(w.m.swp, w.winId, c.marker));
  }
  // Inside the range the position stays.
  Markers w(10, 0, 1000);
  w.Settings().marker2.frequencyPosition = 250;
  SwSetMarkerEnabled(w.m.swp, w.winId, 2, true);
  EXPECT_DOUBLE_EQ(SwGetMarkerPosition(w.m.swp, w.winId, 2), 250);
}

TEST(Markers, KeysStepBySampleOrTenthOfSpan) {
  Markers w(10, 0, 1000);
  w.Settings().marker1.on = 1;
  w.Settings().marker1.frequencyPosition = 500;
  w.Plot(w.Sweeps()[0]).xStart = 200;  // a zoomed view of 200 .. 600
  w.Plot(w.Sweeps()[0]).xStop = 600;
  const auto step = [&](int16_t s) {
    w.m.nb.WinMoveMarker(w.winId, 1, s);
    return SwGetMarkerPosition(w.m.swp, w.winId, 1);
  };
  EXPECT_DOUBLE_EQ(step(1), 510);  // one sample of 10
  EXPECT_DOUBLE_EQ(step(-1), 500);
  EXPECT_DOUBLE_EQ(step(120), 540);  // a tenth of the shown span
  EXPECT_DOUBLE_EQ(step(-121), 500);
  w.Settings().marker1.frequencyPosition = 995;
  EXPECT_DOUBLE_EQ(step(120), 1000);  // kept in the x range
  // A marker that is off, or hidden markers, do not move.
  EXPECT_DOUBLE_EQ(step(-1), 990);
  w.m.swp.win(w.winId)->showMarkers = 0;
  EXPECT_DOUBLE_EQ(step(-1), 990);
}

TEST(Markers, TypesLabelsAndCounts) {
  Markers w;
  SwpSuMarkerSettings& s = w.Settings();
  s.marker1.on = 1;
  s.marker2.on = 1;
  s.marker2.type = kMarkerDelta;
  s.marker5.on = 1;
  EXPECT_EQ(SwGetNrOfMarkers(w.m.swp, w.winId), 3);
  EXPECT_EQ(SwGetMarkerLabel(w.m.swp, 1, w.winId), "M1");
  EXPECT_EQ(SwGetMarkerLabel(w.m.swp, 2, w.winId), "D2");
  EXPECT_EQ(SwGetMarkerLabel(w.m.swp, 3, w.winId), "");
  EXPECT_EQ(*SwGetMarkerColor(w.m.swp, w.fmId, 1), SwColorSlot(w.W(), 7));
  EXPECT_EQ(*SwGetMarkerColor(w.m.swp, w.fmId, 2), SwColorSlot(w.W(), 8));
  EXPECT_EQ(w.m.nb.SwGetMarkerType(w.winId, 2), kMarkerDelta);
  // A window whose first sweep has no register: type 2, nothing enabled.
  EXPECT_EQ(w.m.nb.SwGetMarkerType(77, 1), kMarkerNone);
  EXPECT_FALSE(w.m.nb.SwGetMarkerEnabled(77, 1));
  EXPECT_FALSE(SwGetMarkerColor(w.m.swp, 99, 1).has_value());
  // Counter and n-dB-down modes: marker 1 of any sweep.
  EXPECT_FALSE(SwIsNdbDownMode(w.m.swp, w.fmId));
  s.marker1.nDbDownOn = 1;
  EXPECT_TRUE(w.m.nb.SwIsNdbDownMode(w.winId));
  s.marker1.on = 0;
  EXPECT_FALSE(SwIsNdbDownMode(w.m.swp, w.fmId));
}

}  // namespace
}  // namespace vdk
