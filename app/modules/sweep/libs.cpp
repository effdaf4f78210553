/*
 * Forwards sweep calls to the shared kxgen, medax, kxswp and kximg libraries and gives each caller
 * a harmless answer when a library cannot be bound. The bind failure is stopped here, so callers
 * see a zero handle, the missing value, an invalid pixel or an empty drawing instead of an
 * exception. Every class keeps only a reference to the Libraries object, which must outlive it.
 */
#include "modules/sweep/libs.h"

#include <platform/missing.h>

#include "modules/shell/lib.h"

namespace vdk {

// Answers a new block that the caller owns and gives back through Free. An empty source, a count
// or element size of zero or less, a failed allocation and an unbound library all answer 0.
GenElems KxgenSampleBlocks::Copy(GenElems source, int32_t count, int16_t elementSize) {
  if (!source || count <= 0 || elementSize <= 0) return 0;
  try {
    const auto& gen = libs_.kxgen().api();
    GenElems copy = 0;
    if (gen.GenElemsAlloc(&copy, count, elementSize, 0) != 0) return 0;
    if (gen.GenElemsCopy(&source, &copy, count, elementSize) != 0) {
      // The new block's handle is known only here, so a failed copy must free it before 0 is
      // answered, or the block would leak.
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
  // Reached after a bind failure too, so the handle is 0 in every case and a second Free on it
  // returns at once.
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

double ConvertDbToUnit(Libraries& libs, double dB, uint8_t toUnit) {
  return Bound(platform::kMissingValue, [&] {
    const auto& api = libs.kxswp().api();
    // The library is asked for before the unit is looked at, so even a unit that keeps its dB
    // value depends on the library being there.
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

double ConvertDvbSecondsTo(Libraries& libs, double seconds, int16_t unit) {
  try {
    // Preset because the call's own result is not looked at: if the library leaves out unwritten,
    // the caller gets the missing value.
    double out = platform::kMissingValue;
    libs.medax().api().ConvertDvbSecondsTo(seconds, unit, &out);
    return out;
  } catch (const platform::BindError&) {
    return platform::kMissingValue;
  }
}

// The two functions hold libs by reference and bind at call time, so libs must live as long as the
// returned services.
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

bool KxswpDrawLibrary::ImageLibraryPresent() {
  // Checked once: a missing library is reported once, not at every redraw.
  if (!imageChecked_) {
    // Set before the check, so a negative answer is kept as well: this object does not notice a
    // library that turns up later.
    imageChecked_ = true;
    imagePresent_ = libs_.LibCheckLoad(kLibKximg);
  }
  return imagePresent_;
}

void KxswpDrawLibrary::DrawTraces(platform::Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot,
                                  int16_t kind, uint32_t colour) {
  try {
    libs_.kxswp().api().SwpDrawTraces(platform::AsVdkDc(&dc), &rg, &plot, kind, colour);
  } catch (const platform::BindError&) {
  }
}

void KxswpDrawLibrary::DrawSmithChart(platform::Dc& dc, const SwpSwRg& rg, const SwpSwRg& partner,
                                      int16_t kind, const SwpSwPlot& plot,
                                      const SwpSuMeasurementSettings& settings, uint32_t colour) {
  try {
    libs_.kxswp().api().SwpDrawSmithChart(platform::AsVdkDc(&dc), &rg, &partner, kind, &plot,
                                          &settings, colour);
  } catch (const platform::BindError&) {
  }
}

int32_t KxswpDrawLibrary::XvalueToXpixel(double x, const SwpSwPlot& plot) {
  try {
    return libs_.kxswp().api().SwpXvalueToXpixel(x, &plot);
  } catch (const platform::BindError&) {
    // The result is an integer, so failure is kInvalidPixel here and not the missing value;
    // callers must test for it before they draw.
    return platform::kInvalidPixel;
  }
}

double KxswpDrawLibrary::XsampleToXvalue(int32_t sample, const SwpSwRg& rg) {
  try {
    return libs_.kxswp().api().SwpXsampleToXvalue(sample, &rg);
  } catch (const platform::BindError&) {
    return platform::kMissingValue;
  }
}

void KxswpDrawLibrary::DrawConstellation(platform::Dc& dc, const ConstellationCall& c) {
  if (!ImageLibraryPresent()) return;
  try {
    // The library takes the handle by pointer. The copy keeps the caller's const record unchanged
    // whatever the library does to it.
    GenElems raster = c.raster;
    libs_.kximg().api().ImgConstellationDivToDC(
        &raster, platform::AsVdkDc(&dc), c.columns, c.rows, c.columns, c.rows, 0, 0, c.width,
        c.height, c.left, c.top, c.background, static_cast<int32_t>(c.colour), c.grid, c.layers[0],
        c.layers[1], c.layers[2], c.hierarchy, c.standard, c.rotation);
  } catch (const platform::BindError&) {
  }
}

uint8_t KxswpDrawLibrary::LimitLineResult(int16_t& status, const SwpSwRg& rg, int16_t kind,
                                          int16_t test) {
  try {
    const int16_t r =
        libs_.medax().api().SweepFileWindowGetLimitLineResult(&status, &rg, kind, test);
    return static_cast<uint8_t>(r);
  } catch (const platform::BindError&) {
    // status is written on this path as well, so a caller never reads it unset; the 0 answered
    // with it does not come from a limit test.
    status = 1;
    return 0;
  }
}

}  // namespace vdk
