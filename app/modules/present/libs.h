// The presentation's calls into the sweep drawing and dataset libraries, bound at run time; a
// library that cannot be bound answers the missing value (the start-up check has reported it).
#pragma once

#include "modules/present/present.h"

namespace vdk {

class Libraries;

// Implements the PresentLibrary interface, so presentation code can ask for pixels, samples and
// marker values without knowing how the libraries are bound.
class KxswpPresentLibrary : public PresentLibrary {
 public:
  // Keeps a reference, not a copy: the Libraries object must outlive this one.
  explicit KxswpPresentLibrary(Libraries& libs) : libs_(libs) {}
  int32_t XvalueToXsample(double x, const SwpSwRg& rg) override;
  double XsampleToXvalue(int32_t sample, const SwpSwRg& rg) override;
  double ConvertYvalueToUnit(double value, int16_t fromUnit, int16_t referenceUnit,
                             double reference, int16_t impedance, int16_t toUnit) override;
  double ConvertDb(double dB, uint8_t toUnit) override;
  int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) override;
  int32_t YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) override;
  double XvalueToYvalue(double x, int16_t series, const SwpSwRg& rg) override;
  int16_t NofYseries(const SwpSwRg& rg) override;
  double XsampleToYvalue(int32_t sample, int16_t series, const SwpSwRg& rg) override;
  // Writes x and y only when it returns true; on false they still hold what the caller put there.
  bool SmithPixel(double magnitude, double phase, const SwpSwPlot& plot,
                  const SwpSuMeasurementSettings& settings, int32_t& x, int32_t& y) override;
  // Read left and right only when the matching found flag is true, as the two sides are reported
  // separately.
  void NdbDown(const SwpSwRg& rg, int16_t sample, int16_t n, int16_t& left, bool& leftFound,
               int16_t& right, bool& rightFound) override;
  double NoiseMarker(int16_t sample, const SwpSwRg& rg, double bandwidth) override;
  // The result's meaning depends on type, so callers must not treat it as a frequency without
  // looking at the type they passed.
  double AbsoluteFreqToMarkerType(int16_t type, double frequency, int16_t bins, int16_t points,
                                  int16_t direction, double span, double centre,
                                  double offset) override;
  double DvbSecondsTo(double seconds, int16_t unit) override;

 private:
  Libraries& libs_;
};

}  // namespace vdk
