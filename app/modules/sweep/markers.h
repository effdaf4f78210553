// The markers of a window: the six markers of the register of the window's first sweep (the
// dataset library's SwpSuMarkerSettings), read and written in the window's x unit, stepped by
// keys, labelled and coloured.
//
// Positions by x unit: Hz the frequency field, s the time field, m the distance field, ft the
// distance field in metres (converted both ways), miles the miles field; any other unit has no
// field (reads give the missing value, writes do nothing). The search range uses the same
// fields, except that miles are kept in the distance fields as entered (the dataset library reads
// those bytes in the trace's own unit for that x kind).
#pragma once

#include <medax/records.h>

#include <QString>
#include <cstdint>
#include <optional>

namespace vdk {

class Swp;

// Sample conversions of the sweep drawing library that stepping a marker needs.
class MarkerSamples {
 public:
  virtual ~MarkerSamples() = default;
  virtual int32_t XvalueToXsample(double x, const SwpSwRg& rg) = 0;
  virtual double XsampleToXvalue(int32_t sample, const SwpSwRg& rg) = 0;
};

// Marker types and the value that answers "no register".
inline constexpr uint8_t kMarkerNormal = 0;
inline constexpr uint8_t kMarkerDelta = 1;
inline constexpr uint8_t kMarkerNone = 2;
inline constexpr int16_t kMarkers = 6;

// The marker of a record by number 1 to 6; null for another number.
SwpSuMarker* SwMarkerOf(SwpSuMarkerSettings& s, int16_t marker);
const SwpSuMarker* SwMarkerOf(const SwpSuMarkerSettings& s, int16_t marker);

// The marker settings of the window (of its first sweep's register); null when there is none.
SwpSuMarkerSettings* SwWindowMarkers(Swp& swp, int16_t winId);
const SwpSuMarkerSettings* SwWindowMarkers(const Swp& swp, int16_t winId);

bool SwGetMarkerEnabled(const Swp& swp, int16_t winId, int16_t marker);
int16_t SwGetNrOfMarkers(const Swp& swp, int16_t winId);
uint8_t SwGetMarkerType(const Swp& swp, int16_t winId, int16_t marker);
void SwSetMarkerType(Swp& swp, int16_t winId, int16_t marker, uint8_t type);
uint8_t SwGetMarkerNoiseState(const Swp& swp, int16_t winId, int16_t marker);
void SwSetMarkerNoiseState(Swp& swp, int16_t winId, int16_t marker, uint8_t state);

// The position in the window's x unit; the missing value when it has none.
double SwGetMarkerPosition(const Swp& swp, int16_t winId, int16_t marker);
// Stores a position limited to the window's x range (echo patterns are not limited); `value`
// becomes the stored value in the window's unit. Redraws the window (when asked) only when the
// field changed.
void SwSetMarkerPosition(Swp& swp, int16_t winId, int16_t marker, double& value, bool redraw);
// Switches a marker on or off; a marker switched on outside the x range is placed at
// xmin + k/7 (xmax - xmin).
void SwSetMarkerEnabled(Swp& swp, int16_t winId, int16_t marker, bool on);

double SwGetSearchRangeStartPosition(const Swp& swp, int16_t winId);
double SwGetSearchRangeStopPosition(const Swp& swp, int16_t winId);
void SwSetSearchRangeStartPosition(Swp& swp, int16_t winId, double value);
void SwSetSearchRangeStopPosition(Swp& swp, int16_t winId, double value);

// "M1" ... "M6", "D2" ... "D6"; empty for a marker that is off.
QString SwGetMarkerLabel(const Swp& swp, int16_t marker, int16_t winId);
inline QString SwGetMarkerLabelTemplate() {
  return QStringLiteral("M5");
}
// The window's first marker colour for a normal marker, its second for a delta marker.
std::optional<int32_t> SwGetMarkerColor(const Swp& swp, int16_t fmId, int16_t marker);

// Marker 1 on with its counter (or n-dB-down) switch in any sweep of the window.
bool SwIsCounterMarkerMode(const Swp& swp, int16_t fmId);
bool SwIsNdbDownMode(const Swp& swp, int16_t fmId);
// Marker 1 on with its noise switch in the window's marker settings.
bool SwIsNoiseMarkerMode(const Swp& swp, int16_t winId);

// A network-analyzer register whose markers read complex values from the pair.
bool SwIsNaComplexMarker(const Swp& swp, int16_t rgId);
bool SwMarkersEqualMemory(const Swp& swp, int16_t rgId);

// Moves a marker by keys: |step| 1 one sample of the active sweep, a larger step a tenth of the
// shown x span (down for a negative step).
void SwStepMarker(Swp& swp, MarkerSamples& lib, int16_t winId, int16_t marker, int16_t step);
}  // namespace vdk
