// The sweep area's calls into the shared libraries: the registers' sample blocks (kxgen) and the
// conversion of y values between units (medax).
#pragma once

#include <cstdint>

#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/swpScale.h"

namespace vdk {

class Lang;
class Libraries;

class KxgenSampleBlocks : public SampleBlocks {
 public:
  explicit KxgenSampleBlocks(Libraries& libs) : libs_(libs) {}
  GenElems Copy(GenElems source, int32_t count, int16_t elementSize) override;
  void Free(GenElems& handle) override;

 private:
  Libraries& libs_;
};

// A value from one unit to another (the dataset library's conversion; the reference quantity in
// its own unit, the impedance code of the RF input). The missing value when the library is absent.
double ConvertYvalueToUnit(Libraries& libs, double value, int16_t fromUnit, int16_t referenceUnit,
                           double reference, int16_t impedance, int16_t toUnit);

// A level in dB as VSWR (26), rho (35), milli-rho (36) or cable loss (25), by the sweep drawing
// library; other units keep the dB value. The missing value when the library is absent.
double ConvertDbToUnit(Libraries& libs, double dB, uint8_t toUnit);

// An echo-pattern time (s) in a unit (27 m, 42 miles), by the dataset library; the missing value
// when the library is absent.
double ConvertDvbSecondsTo(Libraries& libs, double seconds, int16_t unit);
// The register y scales' services over the libraries.
YScaleServices LibYScaleServices(Libraries& libs, const Lang& lang);

// The graph's pixel conversions of the sweep drawing library; the missing value when the library
// is absent.
class KxswpPlotMapping : public PlotMapping {
 public:
  explicit KxswpPlotMapping(Libraries& libs) : libs_(libs) {}
  double XValue(int32_t pixel, const SwpSwPlot& plot) override;
  double YValue(int32_t pixel, const SwpSwPlot& plot, const Register& reg) override;

 private:
  Libraries& libs_;
};

// The sweep drawing library and the image library's constellation raster for the graph. A
// library that cannot be bound draws nothing (the start-up check has reported it).
class KxswpDrawLibrary : public SweepDrawLibrary {
 public:
  explicit KxswpDrawLibrary(Libraries& libs) : libs_(libs) {}
  bool ImageLibraryPresent() override;
  void DrawTraces(platform::Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind,
                  uint32_t colour) override;
  void DrawSmithChart(platform::Dc& dc, const SwpSwRg& rg, const SwpSwRg& partner, int16_t kind,
                      const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings,
                      uint32_t colour) override;
  int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) override;
  double XsampleToXvalue(int32_t sample, const SwpSwRg& rg) override;
  void DrawConstellation(platform::Dc& dc, const ConstellationCall& call) override;
  uint8_t LimitLineResult(int16_t& status, const SwpSwRg& rg, int16_t kind, int16_t test) override;

 private:
  Libraries& libs_;
  bool imageChecked_ = false;
  bool imagePresent_ = false;
};

}  // namespace vdk
