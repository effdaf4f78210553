#include "modules/sweep/libs.h"

#include <platform/missing.h>

#include "modules/shell/lib.h"

namespace vdk {

GenElems KxgenSampleBlocks::Copy(GenElems source, int32_t count, int16_t elementSize) {
  if (!source || count <= 0 || elementSize <= 0) return 0;
  try {
    const auto& gen = libs_.kxgen().api();
    GenElems copy = 0;
    if (gen.GenElemsAlloc(&copy, count, elementSize, 0) != 0) return 0;
    if (gen.GenElemsCopy(&source, &copy, count, elementSize) != 0) {
      gen.GenElemsFree(&copy);
      return 0;
    }
    return copy;
  } catch (const platform::BindError&) {
    return 0;
  }
}

void KxgenSampleBlocks::Free(GenElems& handle) {
  if (!handle) return;
  try {
    libs_.kxgen().api().GenElemsFree(&handle);
  } catch (const platform::BindError&) {
  }
  handle = 0;
}

double ConvertYvalueToUnit(Libraries& libs, double value, int16_t fromUnit, int16_t referenceUnit,
                           double reference, int16_t impedance, int16_t toUnit) {
  try {
    return libs.medax().api().ConvertSaYvalueToUnit(value, fromUnit, referenceUnit, reference,
                                                    impedance, toUnit);
  } catch (const platform::BindError&) {
    return platform::kMissingValue;
  }
}

double ConvertDvbSecondsTo(Libraries& libs, double seconds, int16_t unit) {
  try {
    double out = platform::kMissingValue;
    libs.medax().api().ConvertDvbSecondsTo(seconds, unit, &out);
    return out;
  } catch (const platform::BindError&) {
    return platform::kMissingValue;
  }
}

YScaleServices LibYScaleServices(Libraries& libs, const Lang& lang) {
  return {
      lang,
      [&libs](double value, int16_t from, int16_t base, double reference, int16_t impedance,
              int16_t to) {
        return ConvertYvalueToUnit(libs, value, from, base, reference, impedance, to);
      },
      [&libs](double seconds, int16_t unit) { return ConvertDvbSecondsTo(libs, seconds, unit); }};
}

double KxswpPlotMapping::XValue(int32_t pixel, const SwpSwPlot& plot) {
  try {
    return libs_.kxswp().api().SwpXpixelToXvalue(pixel, &plot);
  } catch (const platform::BindError&) {
    return platform::kMissingValue;
  }
}

double KxswpPlotMapping::YValue(int32_t pixel, const SwpSwPlot& plot, const Register& reg) {
  try {
    return libs_.kxswp().api().SwpYpixelToYvalue(pixel, &plot, &reg.SwRgTab, 0);
  } catch (const platform::BindError&) {
    return platform::kMissingValue;
  }
}

}  // namespace vdk
