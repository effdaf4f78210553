#include "modules/present/libs.h"

#include <platform/missing.h>

#include "modules/shell/lib.h"
#include "modules/sweep/libs.h"

namespace vdk {
namespace {

template <class R, class F>
R Bound(R otherwise, F call) {
  try {
    return call();
  } catch (const platform::BindError&) {
    return otherwise;
  }
}

}  // namespace

int32_t KxswpPresentLibrary::XvalueToXsample(double x, const SwpSwRg& rg) {
  return Bound(platform::kInvalidPixel,
               [&] { return libs_.kxswp().api().SwpXvalueToXsample(x, &rg); });
}

double KxswpPresentLibrary::XsampleToXvalue(int32_t sample, const SwpSwRg& rg) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.kxswp().api().SwpXsampleToXvalue(sample, &rg); });
}

double KxswpPresentLibrary::ConvertYvalueToUnit(double value, int16_t fromUnit,
                                                int16_t referenceUnit, double reference,
                                                int16_t impedance, int16_t toUnit) {
  return vdk::ConvertYvalueToUnit(libs_, value, fromUnit, referenceUnit, reference, impedance,
                                  toUnit);
}

double KxswpPresentLibrary::ConvertDb(double dB, uint8_t toUnit) {
  return Bound(platform::kMissingValue, [&] {
    const auto& api = libs_.kxswp().api();
    switch (toUnit) {
      case 26:
        return api.SwpConvertYvalueToVSWR(dB);
      case 35:
        return api.SwpConvertYvalueToReflCoefRho(dB);
      case 36:
        return api.SwpConvertYvalueToReflCoefMilliRho(dB);
      case 25:
        return api.SwpConvertYvalueToCableLoss(dB);
      default:
        return dB;
    }
  });
}

int32_t KxswpPresentLibrary::XvalueToXpixel(double x, const SwpSwPlot& plot) {
  return Bound(platform::kInvalidPixel,
               [&] { return libs_.kxswp().api().SwpXvalueToXpixel(x, &plot); });
}

int32_t KxswpPresentLibrary::YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) {
  return Bound(platform::kInvalidPixel,
               [&] { return libs_.kxswp().api().SwpYvalueToYpixel(y, &plot, &rg, 0); });
}

double KxswpPresentLibrary::XvalueToYvalue(double x, int16_t series, const SwpSwRg& rg) {
  return Bound(platform::kMissingValue,
               [&] { return libs_.kxswp().api().SwpXvalueToYvalue(x, series, &rg, 0); });
}

int16_t KxswpPresentLibrary::NofYseries(const SwpSwRg& rg) {
  return Bound(int16_t{0}, [&] { return libs_.kxswp().api().SwpGetNofYseries(&rg, 0); });
}

}  // namespace vdk
