// The marker dialog's logic over fixture windows: which frames show, the slot rules of the
// marker and delta boxes, the searches (through the dataset library on real traces), the search
// range and the marker modes.
#include "modules/present/selectMarker.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <cstring>

#include "fakes.h"
#include "marker_dialog_fakes.h"
#include "modules/shell/lib.h"
#include "modules/shell/shell.h"

namespace vdk {
namespace {

using test::MarkerWindow;

struct Dialog : MarkerWindow {
  explicit Dialog(int sweeps = 1, uint8_t unit = 10) : MarkerWindow(sweeps, unit) {
    for (int16_t s : Sweeps()) Reg(s).RgFrequencySettings.stopFreq = 1000;
  }
  SelectMarker sm{m.swp, p, lang, str, regional, mlib};
  const SelectMarker::View& V() { return sm.view(); }
  Register& First() { return Reg(Sweeps()[0]); }
};

// A two-sweep network-analyzer window from one Smith-chart measurement: magnitude, then phase.
void MakeSmithPair(Dialog& d) {
  for (int16_t s : d.Sweeps()) {
    Register& r = d.Reg(s);
    r.RgAdminSettings.instrumentMode = 2;
    r.RgMeasurementSettings.measMode = 1;
    r.RgMeasurementSettings.measFormat = s == d.Sweeps()[0] ? 5 : 1;
  }
}

TEST(SelectMarker, FramesByMeasurement) {
  struct Case {
    const char* name;
    int sweeps;
    std::function<void(Dialog&)> setup;
    bool traceFrame, noise, ndb, markerMode, dvb, merK;
  } cases[] = {
      {"one spectrum sweep", 1, [](Dialog&) {}, false, false, true, false, false, false},
      {"two spectrum sweeps", 2, [](Dialog&) {}, true, false, true, false, false, false},
      {"a Smith pair lists one sweep", 2, MakeSmithPair, false, false, false, true, false, false},
      {"RMS detector", 1, [](Dialog& d) { d.First().RgTraceSettings.detector = 3; }, false, true,
       true, false, false, false},
      {"Sample detector", 1, [](Dialog& d) { d.First().RgTraceSettings.detector = 5; }, false, true,
       true, false, false, false},
      {"auto peak detector", 1, [](Dialog& d) { d.First().RgTraceSettings.detector = 1; }, false,
       false, true, false, false, false},
      {"zero span", 1, [](Dialog& d) { d.First().RgFrequencySettings.stopFreq = 0; }, false, false,
       false, false, false, false},
      {"noise flag on M1", 1,
       [](Dialog& d) {
         d.First().RgTraceSettings.detector = 3;
         d.Put(1, 0, 100);
         d.Mk(1).noiseOn = 1;
       },
       false, true, false, false, false, false},
      {"network analyzer magnitude", 1,
       [](Dialog& d) { d.First().RgAdminSettings.instrumentMode = 2; }, false, false, true, false,
       false, false},
      {"MER(k)", 1,
       [](Dialog& d) {
         d.First().RgAdminSettings.instrumentMode = 7;
         d.First().RgDvbSettings.tvMeasKind = 5;
       },
       false, false, false, false, true, true},
      {"echo pattern diagram", 1,
       [](Dialog& d) {
         d.First().RgAdminSettings.instrumentMode = 7;
         d.First().RgDvbSettings.tvMeasKind = 4;
       },
       false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    Dialog d(c.sweeps);
    c.setup(d);
    d.sm.Load();
    const SelectMarker::View& v = d.V();
    EXPECT_EQ(v.traceFrame, c.traceFrame) << c.name;
    EXPECT_EQ(v.noiseFrame, c.noise) << c.name;
    EXPECT_EQ(v.ndbFrame, c.ndb) << c.name;
    EXPECT_EQ(v.markerModeFrame, c.markerMode) << c.name;
    EXPECT_EQ(v.dvbFrame, c.dvb) << c.name;
    // MER(k): no minimum, no deltas, no search range.
    EXPECT_EQ(v.minShown, !c.merK) << c.name;
    EXPECT_EQ(v.allDeltaOffShown, !c.merK) << c.name;
    EXPECT_EQ(v.limitFrameShown, !c.merK) << c.name;
    EXPECT_EQ(v.deltaEnabled[3], !c.merK) << c.name;
  }
}

TEST(SelectMarker, MarkerAndDeltaBoxes) {
  // Unchecking M on a slot that holds a delta marker changes nothing.
  {
    Dialog d;
    d.Put(1, 0, 100);
    d.Put(3, 1, 300);
    d.sm.Load();
    EXPECT_TRUE(d.V().delta[3]);
    const auto before = d.Bytes();
    d.sm.MarkerBox(3, false);
    EXPECT_EQ(d.Bytes(), before);
    // Unchecking M1 takes every delta marker with it.
    d.Put(5, 1, 500);
    d.sm.MarkerBox(1, false);
    EXPECT_EQ(d.Mk(3).on, 0);
    EXPECT_EQ(d.Mk(5).on, 0);
    EXPECT_FALSE(d.V().delta[3]);
  }
  // Checking D3 while M1 is off switches M1 on, inside the x range.
  {
    Dialog d;
    d.Mk(1).frequencyPosition = 5000;
    d.sm.Load();
    d.sm.DeltaBox(3, true);
    EXPECT_EQ(d.Mk(3).on, 1);
    EXPECT_EQ(d.Mk(3).type, 1);
    EXPECT_EQ(d.Mk(1).on, 1);
    EXPECT_EQ(d.Mk(1).type, 0);
    EXPECT_NEAR(d.Mk(1).frequencyPosition, 1000.0 / 7, 1e-9);
    EXPECT_TRUE(d.V().marker[1]);
    EXPECT_TRUE(d.V().delta[3]);
    EXPECT_FALSE(d.V().option[3]);
  }
  // A delta marker found without M1 gets its reference at opening.
  {
    Dialog d;
    d.Put(2, 1, 200);
    d.sm.Load();
    EXPECT_EQ(d.Mk(1).on, 1);
    EXPECT_TRUE(d.V().marker[1]);
    EXPECT_TRUE(d.V().delta[2]);
  }
  // No normal marker: the searches are off and the limited search is cleared.
  {
    Dialog d;
    d.Settings().markerListOn = 1;
    d.sm.Load();
    EXPECT_FALSE(d.V().searches);
    EXPECT_EQ(d.Settings().markerListOn, 0);
    EXPECT_FALSE(d.V().limitEnabled);
    EXPECT_FALSE(d.V().rangeEnabled);
    EXPECT_EQ(d.V().selected, 0);
  }
  // The selection goes back to the lowest normal marker at every refresh.
  {
    Dialog d;
    d.Put(2, 0, 200);
    d.Put(4, 0, 400);
    d.sm.Load();
    EXPECT_EQ(d.V().selected, 2);
    d.sm.SelectOption(4);
    EXPECT_EQ(d.V().selected, 4);
    d.sm.SelectOption(3);  // not a normal marker
    EXPECT_EQ(d.V().selected, 4);
    d.sm.MarkerBox(5, true);
    EXPECT_EQ(d.V().selected, 2);
    d.sm.AllDeltasOff();
    d.sm.AllMarkersOff();
    for (int16_t k = 1; k <= 6; ++k) EXPECT_EQ(d.Mk(k).on, 0) << k;
  }
}

TEST(SelectMarker, RestoreAndCancel) {
  Dialog d;
  d.Put(1, 0, 100);
  d.Settings().markerListOn = 255;
  d.Settings().referenceImpedance = 0;
  d.First().mem.RgMarkerSettings = d.Settings();
  d.First().mem.RgMarkerSettings.marker1.frequencyPosition = 700;
  d.First().mem.RgMarkerSettings.referenceImpedance = 50;
  const auto opening = d.Bytes();
  d.sm.Load();
  d.sm.MarkerBox(2, true);
  d.sm.Restore();
  const auto once = d.Bytes();
  EXPECT_DOUBLE_EQ(d.Mk(1).frequencyPosition, 700);
  EXPECT_EQ(d.Mk(2).on, 0);
  d.sm.Restore();
  EXPECT_EQ(d.Bytes(), once);
  // Cancel gives back the record of the opening, not the restored one.
  d.sm.Cancel();
  EXPECT_EQ(d.Bytes(), opening);
}

TEST(SelectMarker, SearchRange) {
  Dialog d;
  for (int16_t s : d.Sweeps()) {
    d.Reg(s).SwRgTab.xFirst = 1e9;
    d.Reg(s).SwRgTab.xLast = 3e9;
  }
  d.Put(1, 0, 2e9);
  d.Settings().markerListOn = 1;
  d.Settings().searchFrequencyStart = 1e9;
  d.Settings().searchFrequencyStop = 3e9;
  d.sm.Load();
  EXPECT_EQ(d.V().unitItems, (QStringList{"Hz", "kHz", "MHz", "GHz"}));
  EXPECT_TRUE(d.V().rangeEnabled);
  struct Case {
    bool start;
    const char* text;
    double start_, stop_;
  } cases[] = {
      {true, "2", 2e9, 3e9},         // in GHz
      {true, "5", 3e9, 3e9},         // beyond the range: its end
      {false, "2,5", 3e9, 3e9},      // the stop is raised to the start
      {true, "1.5", 1.5e9, 3e9},     //
      {false, "2,5", 1.5e9, 2.5e9},  // a decimal comma reads as a point
      {false, "abc", 1.5e9, 1.5e9},  // no number: 0, the lower end, raised to the start
  };
  for (const Case& c : cases) {
    if (c.start) {
      d.sm.StartEdited(c.text);
      d.sm.TakeStart("GHz");
    } else {
      d.sm.StopEdited(c.text);
      d.sm.TakeStop("GHz");
    }
    EXPECT_DOUBLE_EQ(d.Settings().searchFrequencyStart, c.start_) << c.text;
    EXPECT_DOUBLE_EQ(d.Settings().searchFrequencyStop, c.stop_) << c.text;
  }
  EXPECT_EQ(d.V().startText, "1.5");
  EXPECT_EQ(d.V().startUnit, "GHz");

  // Units without prefixes: metres are metres, not milli.
  EXPECT_DOUBLE_EQ(d.sm.ParseXValue("2", "m", "m"), 2);
  EXPECT_DOUBLE_EQ(d.sm.ParseXValue("2", "s", "ms"), 2e-3);
  EXPECT_DOUBLE_EQ(d.sm.ParseXValue("2", "Hz", "xHz"), 2);

  // Switching the limit off and on.
  d.sm.LimitSearch(false);
  EXPECT_EQ(d.Settings().markerListOn, 0);
  EXPECT_FALSE(d.V().rangeEnabled);
  d.sm.LimitSearch(true);
  EXPECT_EQ(d.Settings().markerListOn, 255);
  // A search drops a typed start that was not taken over.
  d.sm.StartEdited("2.9");
  d.sm.Search(kSearchPeak);
  EXPECT_DOUBLE_EQ(d.Settings().searchFrequencyStart, 1.5e9);
  EXPECT_EQ(d.V().startText, "1.5");
}

TEST(SelectMarker, MarkerModes) {
  // n dB down: the record of the window's markers.
  {
    Dialog d(2);
    d.sm.Load();
    d.sm.NdbText("250");
    EXPECT_EQ(d.V().ndbText, "100");
    EXPECT_DOUBLE_EQ(d.Mk(1).nDbDown, 100);
    d.sm.NdbText("abc");
    EXPECT_DOUBLE_EQ(d.Mk(1).nDbDown, 100);
    d.Mk(1).countOn = 1;
    d.sm.NdbBox(true);  // "abc" in the box: 3, and M1 on
    EXPECT_DOUBLE_EQ(d.Mk(1).nDbDown, 3);
    EXPECT_EQ(d.Mk(1).nDbDownOn, 1);
    EXPECT_EQ(d.Mk(1).countOn, 0);
    EXPECT_EQ(d.Mk(1).on, 1);
    EXPECT_TRUE(d.V().marker[1]);
    // With the second sweep active the box still writes the window's marker record.
    d.sm.SelectTrace(2);
    d.sm.NdbBox(false);
    EXPECT_EQ(d.Mk(1).nDbDownOn, 0);
    EXPECT_EQ(d.Reg(d.Sweeps()[1]).RgMarkerSettings.marker1.nDbDownOn, 0);
    d.sm.NdbText("99");
    d.sm.NdbStep(1);
    d.sm.NdbStep(1);
    EXPECT_DOUBLE_EQ(d.Mk(1).nDbDown, 100);
  }
  // The reference impedance, limited and rounded at every refresh.
  {
    struct Case {
      double stored, z;
      const char* text;
      const char* unit;
    } cases[] = {
        {0, 0.001, "1", "mOhm"},       {12345.6, 10000, "10", "kOhm"},
        {2500.5, 2500, "2.5", "kOhm"}, {0.0125, 0.012, "12", "mOhm"},
        {50.0004, 50, "50", "Ohm"},    {-3, 0.001, "1", "mOhm"},
    };
    for (const Case& c : cases) {
      Dialog d;
      d.Settings().referenceImpedance = c.stored;
      d.sm.Load();
      EXPECT_DOUBLE_EQ(d.Settings().referenceImpedance, c.z) << c.stored;
      EXPECT_EQ(d.V().impedanceText, c.text) << c.stored;
      EXPECT_EQ(d.V().impedanceUnit, c.unit) << c.stored;
    }
    // Steps are 1 Ohm whatever the unit shown.
    Dialog d;
    d.Settings().referenceImpedance = 2000;
    d.sm.Load();
    EXPECT_EQ(d.V().impedanceText, "2");
    d.sm.ImpedanceStep(1);
    EXPECT_DOUBLE_EQ(d.Settings().referenceImpedance, 2001);
    EXPECT_EQ(d.V().impedanceText, "2.001");
    // Typed, and read in another unit.
    d.sm.ImpedanceText("75");
    d.sm.ImpedanceUnit("Ohm");
    EXPECT_DOUBLE_EQ(d.Settings().referenceImpedance, 75);
    d.sm.ImpedanceText("x");
    d.sm.ImpedanceValidate();
    EXPECT_DOUBLE_EQ(d.Settings().referenceImpedance, 75);
    EXPECT_EQ(d.V().impedanceText, "75");
  }
  // The TV marker mode of the selected marker.
  {
    Dialog d;
    d.First().RgAdminSettings.instrumentMode = 7;
    d.First().RgDvbSettings.tvMeasKind = 5;
    d.Put(1, 0, 100);
    d.Put(2, 0, 200);
    d.sm.Load();
    EXPECT_EQ(d.V().dvbItems, (QStringList{"Carrier", "Relative", "Absolute"}));
    d.sm.SelectOption(2);
    d.sm.DvbMarkerMode("Absolute");
    EXPECT_EQ(d.Mk(2).index, 2);
    EXPECT_EQ(d.Mk(1).index, 0);
    d.First().RgDvbSettings.tvMeasKind = 4;
    d.sm.Refresh();
    EXPECT_EQ(d.V().dvbItems, (QStringList{"Relative", "Absolute"}));
  }
  // The noise marker: all six slots.
  {
    Dialog d;
    d.First().RgTraceSettings.detector = 3;
    d.sm.Load();
    d.sm.NoiseMarker("On");
    for (int16_t k = 1; k <= 6; ++k) EXPECT_EQ(d.Mk(k).noiseOn, 1) << k;
    d.sm.NoiseMarker("Off");
    EXPECT_EQ(d.Mk(4).noiseOn, 0);
  }
}

// A register's trace 1 as a block of the helper library.
struct RealTrace {
  RealTrace(Libraries& libs, Register& r, std::vector<double> samples, double first, double last,
            uint8_t xUnit)
      : libs_(libs), r_(r) {
    const auto& gen = libs.kxgen().api();
    GenElems h = 0;
    EXPECT_EQ(gen.GenElemsAlloc(&h, static_cast<int32_t>(samples.size()), 8, 0), 0);
    std::memcpy(gen.GenElemsLock(&h), samples.data(), samples.size() * sizeof(double));
    gen.GenElemsUnlock(&h);
    r.SwRgTab.trace1.samples = h;
    r.SwRgTab.trace1.pointCount = static_cast<int32_t>(samples.size());
    r.SwRgTab.trace1.valueUnit = 22;
    r.SwRgTab.trace1.xUnit = xUnit;
    r.SwRgTab.xFirst = first;
    r.SwRgTab.xLast = last;
    r.SwRgTab.xStep = (last - first) / static_cast<double>(samples.size() - 1);
  }
  ~RealTrace() {
    GenElems h = r_.SwRgTab.trace1.samples;
    libs_.kxgen().api().GenElemsFree(&h);
    r_.SwRgTab.trace1.samples = 0;
  }
  Libraries& libs_;
  Register& r_;
};

struct Searches : ::testing::Test {
  test::TestShell shell{kProgramType, VDK_BIN_DIR};
  MedaxMarkerDialogLibrary medax{shell->libs};
  // Peaks at samples 20 (-30), 60 (-50) and 40 (-60); the minimum at 80.
  static std::vector<double> Trace() {
    std::vector<double> v(101, -80.0);
    v[20] = -30;
    v[40] = -60;
    v[60] = -50;
    v[80] = -95;
    return v;
  }
};

TEST_F(Searches, PeaksThroughTheDatasetLibrary) {
  Dialog d;
  SelectMarker sm{d.m.swp, d.p, d.lang, d.str, d.regional, medax};
  RealTrace trace(shell->libs, d.First(), Trace(), 0, 1000, 10);
  d.Put(1, 0, 50);
  d.Put(2, 0, 900);
  d.Put(3, 0, 950);
  d.Put(4, 0, 100);
  sm.Load();

  // Peak with M4 selected moves only M4.
  sm.SelectOption(4);
  sm.Search(kSearchPeak);
  EXPECT_DOUBLE_EQ(d.Mk(4).frequencyPosition, 200);
  EXPECT_DOUBLE_EQ(d.Mk(1).frequencyPosition, 50);
  sm.SelectOption(4);
  sm.Search(kSearchNextPeak);
  EXPECT_DOUBLE_EQ(d.Mk(4).frequencyPosition, 600);
  sm.SelectOption(4);
  sm.Search(kSearchMinimum);
  EXPECT_DOUBLE_EQ(d.Mk(4).frequencyPosition, 800);

  // All To Peak chains: M1 on the peak, M2 next from M1, M3 next from M2.
  sm.AllToPeak();
  EXPECT_DOUBLE_EQ(d.Mk(1).frequencyPosition, 200);
  EXPECT_DOUBLE_EQ(d.Mk(2).frequencyPosition, 600);
  EXPECT_DOUBLE_EQ(d.Mk(3).frequencyPosition, 400);

  // An M2 that is off lands on M1's peak; M3 goes on from there.
  d.Mk(2).on = 0;
  d.Mk(2).frequencyPosition = 0;
  d.Mk(3).frequencyPosition = 0;
  sm.AllToPeak();
  EXPECT_DOUBLE_EQ(d.Mk(2).frequencyPosition, 200);
  EXPECT_DOUBLE_EQ(d.Mk(3).frequencyPosition, 600);
}

TEST_F(Searches, FeetWindowsSearchInMetres) {
  Dialog d(1, 27);
  d.First().RgAdminSettings.lengthUnit = 30;
  d.First().RgAdminSettings.instrumentMode = 4;
  SelectMarker sm{d.m.swp, d.p, d.lang, d.str, d.regional, medax};
  // 0 .. 1000 ft, kept in metres by the trace's x unit.
  RealTrace trace(shell->libs, d.First(), Trace(), 0, 1000, 27);
  d.Put(1, 0, 0);
  d.Mk(1).distance = 10 * 0.3048;
  sm.Load();
  sm.Search(kSearchPeak);
  EXPECT_NEAR(d.Mk(1).distance, 200 * 0.3048, 1e-9);
  EXPECT_NEAR(SwGetMarkerPosition(d.m.swp, d.winId, 1), 200, 1e-9);
}

TEST(SelectMarker, TvSearches) {
  // Minimum on an echo pattern searches the next peak, as Next Peak does.
  Dialog d;
  d.First().RgAdminSettings.instrumentMode = 7;
  d.First().RgDvbSettings.tvMeasKind = 4;
  d.First().RgDvbSettings.echoSpanUnit = 7;
  d.Put(1, 0, 0);
  d.Mk(1).timePosition = 3e-6;
  d.sm.Load();
  d.mlib.calls.clear();
  d.sm.Search(kSearchMinimum);
  EXPECT_EQ(d.mlib.calls, std::vector<std::string>{"echo 1"});
  d.mlib.calls.clear();
  d.sm.Search(kSearchPeak);
  EXPECT_EQ(d.mlib.calls.size(), 1u);
  EXPECT_EQ(d.mlib.calls[0].rfind("trace", 0), 0u);

  // MER(k): Peak and Next Peak use the MER(k) search.
  Dialog k;
  k.First().RgAdminSettings.instrumentMode = 7;
  k.First().RgDvbSettings.tvMeasKind = 5;
  k.Put(1, 0, 100);
  k.sm.Load();
  k.mlib.calls.clear();
  k.sm.Search(kSearchPeak);
  k.sm.Search(kSearchNextPeak);
  EXPECT_EQ(k.mlib.calls, (std::vector<std::string>{"merk 0", "merk 1"}));
}

}  // namespace
}  // namespace vdk
