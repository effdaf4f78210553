/*
 * Reads and changes the marker settings that lie in the registers behind a sweep window. Most
 * calls go from the window to its first sweep, from there to that sweep's register, and then to
 * one marker by number. The unit of the window's x axis decides which stored field holds a
 * position or search bound, so the same call may touch a frequency, a time or a distance. Feet are
 * never stored: they are converted to metres on writing and back on reading. Getters answer a
 * neutral value and setters do nothing when a step of that path fails.
 */
#include "modules/sweep/markers.h"

#include <platform/missing.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "modules/codes/unitCodes.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/services.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {
namespace {

// Colour slots of the marker colours ("ColC1", "ColC2").
constexpr int kSlotMarker = 7, kSlotDelta = 8;

// Fields of the packed records by offset: read and written by copy, never through a typed
// pointer.
using Field = std::optional<size_t>;

// Metres and feet share one field, which holds metres, while miles have a field of their own. For
// a unit without a field the getter answers the missing value and the setter writes nothing.
Field PositionField(uint8_t unit) {
  switch (unit) {
    case unit::kHz:
      return offsetof(SwpSuMarker, frequencyPosition);
    case unit::kSecond:
      return offsetof(SwpSuMarker, timePosition);
    case unit::kMetre:
    case unit::kFeet:
      return offsetof(SwpSuMarker, distance);
    case unit::kMiles:
      return offsetof(SwpSuMarker, distanceMiles);
    default:
      return std::nullopt;
  }
}

Field SearchField(uint8_t unit, bool start) {
  switch (unit) {
    case unit::kHz:
      return start ? offsetof(SwpSuMarkerSettings, searchFrequencyStart)
                   : offsetof(SwpSuMarkerSettings, searchFrequencyStop);
    case unit::kSecond:
      return start ? offsetof(SwpSuMarkerSettings, searchTimeStart)
                   : offsetof(SwpSuMarkerSettings, searchTimeStop);
    case unit::kMetre:
    case unit::kFeet:
    case unit::kMiles:
      return start ? offsetof(SwpSuMarkerSettings, distanceSearchStart)
                   : offsetof(SwpSuMarkerSettings, distanceSearchStop);
    default:
      return std::nullopt;
  }
}

// A double in a packed record may lie at an address not aligned for it, hence the byte copy. The
// offset must belong to a double field of this same record type: PositionField goes with a marker,
// SearchField with the marker settings. Nothing checks this.
template <class R>
double Read(const R& record, size_t offset) {
  double v;
  std::memcpy(&v, reinterpret_cast<const char*>(&record) + offset, sizeof v);
  return v;
}
template <class R>
void Write(R& record, size_t offset, double v) {
  std::memcpy(reinterpret_cast<char*>(&record) + offset, &v, sizeof v);
}

double SearchBound(const Swp& swp, int16_t winId, bool start) {
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  if (!s) return platform::kMissingValue;
  const uint8_t unit = SwGetXUnit(swp, winId);
  const Field f = SearchField(unit, start);
  if (!f) return platform::kMissingValue;
  const double v = Read(*s, *f);
  return unit == unit::kFeet ? SwMetreToFeet(v) : v;
}

// Stores the value as given: it is not limited to the x range or compared with the other bound,
// and no redraw is requested.
void SetSearchBound(Swp& swp, int16_t winId, double value, bool start) {
  SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  if (!s) return;
  const uint8_t unit = SwGetXUnit(swp, winId);
  if (const Field f = SearchField(unit, start))
    Write(*s, *f, unit == unit::kFeet ? SwFeetToMetre(value) : value);
}

// Marker 1 on with a switch, in the register of any sweep of the window.
template <class F>
bool AnySweepMarker1(const Swp& swp, int16_t fmId, F test) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return false;
  for (int16_t s : swp.chain(*w)) {
    const Register* r = swp.regOfSweep(s);
    // A sweep without a register ends the search with false; later sweeps are not looked at.
    if (!r) return false;
    const SwpSuMarker& m = r->RgMarkerSettings.marker1;
    if (m.on != 0 && test(m)) return true;
  }
  return false;
}

}  // namespace

// Markers are numbered from 1 to 6. Any other number gives nullptr, which callers taking a number
// from outside must test.
SwpSuMarker* SwMarkerOf(SwpSuMarkerSettings& s, int16_t marker) {
  switch (marker) {
    case 1:
      return &s.marker1;
    case 2:
      return &s.marker2;
    case 3:
      return &s.marker3;
    case 4:
      return &s.marker4;
    case 5:
      return &s.marker5;
    case 6:
      return &s.marker6;
    default:
      return nullptr;
  }
}
const SwpSuMarker* SwMarkerOf(const SwpSuMarkerSettings& s, int16_t marker) {
  // Casting const away is harmless here because the other overload only forms an address, and the
  // result becomes a pointer to const again.
  return SwMarkerOf(const_cast<SwpSuMarkerSettings&>(s), marker);
}

// The first sweep's register stands for the whole window. The pointer leads into that register, so
// a write through it changes the register itself, and it must not be kept longer than the
// register.
SwpSuMarkerSettings* SwWindowMarkers(Swp& swp, int16_t winId) {
  Register* r = swp.regOfSweep(swp.SwGetFirstSweep(winId));
  return r ? &r->RgMarkerSettings : nullptr;
}
const SwpSuMarkerSettings* SwWindowMarkers(const Swp& swp, int16_t winId) {
  const Register* r = swp.regOfSweep(swp.SwGetFirstSweep(winId));
  return r ? &r->RgMarkerSettings : nullptr;
}

bool SwGetMarkerEnabled(const Swp& swp, int16_t winId, int16_t marker) {
  const int16_t rgId = swp.SwGetRgId(swp.SwGetFirstSweep(winId));
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  // The register must support delta markers whatever the type of the marker asked for. A marker
  // whose on flag is set still counts as off without that support.
  if (!s || !SwIsDeltaMarkerSupported(swp, rgId)) return false;
  const SwpSuMarker* m = SwMarkerOf(*s, marker);
  return m && m->on != 0;
}

int16_t SwGetNrOfMarkers(const Swp& swp, int16_t winId) {
  int16_t n = 0;
  for (int16_t k = 1; k <= kMarkers; ++k)
    if (SwGetMarkerEnabled(swp, winId, k)) ++n;
  return n;
}

// Does not look at the on flag, so a marker that is switched off still reports its stored type.
// kMarkerNone also stands for a window without a register and for an unknown marker number.
uint8_t SwGetMarkerType(const Swp& swp, int16_t winId, int16_t marker) {
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  const SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr;
  return m ? m->type : kMarkerNone;
}

void SwSetMarkerType(Swp& swp, int16_t winId, int16_t marker, uint8_t type) {
  SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  if (SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr) m->type = type;
}

uint8_t SwGetMarkerNoiseState(const Swp& swp, int16_t winId, int16_t marker) {
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  const SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr;
  return m ? m->noiseOn : uint8_t{0};
}

void SwSetMarkerNoiseState(Swp& swp, int16_t winId, int16_t marker, uint8_t state) {
  SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  if (SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr) m->noiseOn = state;
}

double SwGetMarkerPosition(const Swp& swp, int16_t winId, int16_t marker) {
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  const SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr;
  if (!m) return platform::kMissingValue;
  const uint8_t unit = SwGetXUnit(swp, winId);
  const Field f = PositionField(unit);
  if (!f) return platform::kMissingValue;
  const double v = Read(*m, *f);
  return unit == unit::kFeet ? SwMetreToFeet(v) : v;
}

// value goes in and out: the caller gets back the position after limiting, in the unit of the x
// axis, even when nothing is stored.
void SwSetMarkerPosition(Swp& swp, int16_t winId, int16_t marker, double& value, bool redraw) {
  const int16_t rgId = swp.SwGetRgId(swp.SwGetFirstSweep(winId));
  SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr;
  if (!m) return;
  // For an echo pattern the position is stored without being limited to the window's x range.
  if (!SwIsDvbEchoPattern(swp, rgId))
    value = general::GnlLimitDouble(value, swp.SwGetXMin(winId), swp.SwGetXMax(winId));
  const uint8_t unit = SwGetXUnit(swp, winId);
  const Field f = PositionField(unit);
  if (!f) return;
  const double stored = unit == unit::kFeet ? SwFeetToMetre(value) : value;
  // Compared in the stored unit, after feet have become metres. An unchanged position ends here,
  // which spares the window a redraw.
  if (Read(*m, *f) == stored) return;
  Write(*m, *f, stored);
  if (redraw) swp.changes().WindowRedrawNow(winId, false);
}

void SwSetMarkerEnabled(Swp& swp, int16_t winId, int16_t marker, bool on) {
  SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  SwpSuMarker* m = s ? SwMarkerOf(*s, marker) : nullptr;
  if (!m) return;
  m->on = on ? 1 : 0;
  // Switching off keeps the stored position, so the marker comes back at the same place if that is
  // still inside the x range.
  if (!on) return;
  const double x = SwGetMarkerPosition(swp, winId, marker);
  const double lo = swp.SwGetXMin(winId), hi = swp.SwGetXMax(winId);
  if (x < lo || x > hi) {
    // Spreads the markers evenly and keeps them off the edges: with x from 0 to 700, marker 1 goes
    // to 100, marker 3 to 300 and marker 6 to 600. The divisor must stay a floating-point number,
    // since the integer division marker / 7 would give 0 for all six.
    double placed = lo + marker / 7.0 * (hi - lo);
    SwSetMarkerPosition(swp, winId, marker, placed, true);
  }
}

double SwGetSearchRangeStartPosition(const Swp& swp, int16_t winId) {
  return SearchBound(swp, winId, true);
}
double SwGetSearchRangeStopPosition(const Swp& swp, int16_t winId) {
  return SearchBound(swp, winId, false);
}
void SwSetSearchRangeStartPosition(Swp& swp, int16_t winId, double value) {
  SetSearchBound(swp, winId, value, true);
}
void SwSetSearchRangeStopPosition(Swp& swp, int16_t winId, double value) {
  SetSearchBound(swp, winId, value, false);
}

// Marker 1 of normal type reads M1 and marker 2 of delta type reads D2. With another type only the
// number is left, and a marker that is not enabled has an empty label.
QString SwGetMarkerLabel(const Swp& swp, int16_t marker, int16_t winId) {
  if (!SwGetMarkerEnabled(swp, winId, marker)) return {};
  const uint8_t type = SwGetMarkerType(swp, winId, marker);
  const QString letter = type == kMarkerNormal  ? QStringLiteral("M")
                         : type == kMarkerDelta ? QStringLiteral("D")
                                                : QString();
  return letter + QString::number(marker);
}

std::optional<int32_t> SwGetMarkerColor(const Swp& swp, int16_t fmId, int16_t marker) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return std::nullopt;
  // The settings are found by window id, not by fmId, so the id is taken from the window record
  // first.
  switch (SwGetMarkerType(swp, w->winId, marker)) {
    case kMarkerNormal:
      return SwColorSlot(*w, kSlotMarker);
    case kMarkerDelta:
      return SwColorSlot(*w, kSlotDelta);
    default:
      return std::nullopt;
  }
}

bool SwIsCounterMarkerMode(const Swp& swp, int16_t fmId) {
  return AnySweepMarker1(swp, fmId, [](const SwpSuMarker& m) { return m.countOn != 0; });
}
bool SwIsNdbDownMode(const Swp& swp, int16_t fmId) {
  return AnySweepMarker1(swp, fmId, [](const SwpSuMarker& m) { return m.nDbDownOn != 0; });
}
// Unlike the two modes above, this takes a window id and looks only at the first sweep's register,
// not at every sweep in the window.
bool SwIsNoiseMarkerMode(const Swp& swp, int16_t winId) {
  const SwpSuMarkerSettings* s = SwWindowMarkers(swp, winId);
  return s && s->marker1.on != 0 && s->marker1.noiseOn != 0;
}

bool SwIsNaComplexMarker(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r || InstrumentModeOf(r->RgAdminSettings.instrumentMode) != InstrumentMode::Network)
    return false;
  const SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
  return m.measMode == 1 && (m.bridgeMode == 0 || m.bridgeMode == 3) &&
         SwGetPartnerRgId(swp, rgId) >= 0;
}

// Compares frequency positions only, and exactly: markers that differ from memory in type, on flag
// or time position still count as equal.
bool SwMarkersEqualMemory(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return false;
  // The pointers below are used without a test, so kMarkers must not exceed the six numbers that
  // SwMarkerOf knows.
  for (int16_t k = 1; k <= kMarkers; ++k) {
    const double a = SwMarkerOf(r->RgMarkerSettings, k)->frequencyPosition;
    const double b = SwMarkerOf(r->mem.RgMarkerSettings, k)->frequencyPosition;
    if (a != b) return false;
  }
  return true;
}

// A step of 1 or -1 moves the marker by one sample of the active sweep. A larger step moves it by
// a tenth of the first sweep's x span, and only its sign counts: with a span of 1000, a step of 5
// adds 100 and a step of -2 takes 100 away.
void SwStepMarker(Swp& swp, MarkerSamples& lib, int16_t winId, int16_t marker, int16_t step) {
  const int16_t first = swp.SwGetFirstSweep(winId);
  const Register* active = swp.regOfSweep(swp.SwGetActiveSweep(winId));
  if (!swp.regOfSweep(first) || !active || !SwGetMarkerEnabled(swp, winId, marker) ||
      !WinGetMarkersVisible(swp, winId) || swp.SwGetNrOfSweeps(winId) < 1)
    return;
  double x = SwGetMarkerPosition(swp, winId, marker);
  // Without a position for this x unit there is nothing to step from, and arithmetic on the
  // missing value would yield a false position.
  if (x == platform::kMissingValue) return;
  if (std::abs(step) > 1) {
    const SwpSwPlot& p = *swp.plot(first);
    const double tenth = (p.xStop - p.xStart) / 10;
    x += step < 0 ? -tenth : tenth;
  } else {
    const int32_t s = lib.XvalueToXsample(x, active->SwRgTab);
    if (s == platform::kInvalidPixel) return;
    // Going through the sample number puts the marker exactly on a sample, even if it stood
    // between two before.
    x = lib.XsampleToXvalue(s + step, active->SwRgTab);
  }
  // SwSetMarkerPosition does not limit echo patterns, so this line is what keeps a stepped marker
  // inside their x range.
  x = general::GnlLimitDouble(x, swp.SwGetXMin(winId), swp.SwGetXMax(winId));
  SwSetMarkerPosition(swp, winId, marker, x, true);
}

}  // namespace vdk
