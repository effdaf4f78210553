// Older-generation (PLX3) datasets: the code mappers from old codes to current values, the trace
// resampling and the staged records that the conversion reads.
#pragma once

#include <medax/exports_plx3.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kdl::Api::Plx3 {

// Old code to current value. Each table mapper takes the first row whose code equals the byte;
// without one, its default. They never fail.
uint32_t MapUnit(uint8_t code);  // a Sys::Unit::Type value
uint32_t MapOffOn(uint8_t code);
uint32_t MapThreeWay(uint8_t code);
uint32_t MapThreeLevels(uint8_t code);
uint32_t MapSweepMode(uint8_t code);
double MapRbw(uint8_t code);         // Hz
double MapVbw(uint8_t code);         // Hz
double MapScaleRange(uint8_t code);  // dB or linear range
uint32_t MapMarkerType(uint8_t code);
uint32_t MapAudioDemodMode(uint8_t code);
uint32_t MapAudioDemodSelect(uint8_t code);
uint32_t MapPmStandardExt(uint8_t code);
uint32_t MapPmUserVbw(uint8_t code);
// The sensor model: "A44" 4, else "A18" 2, else "A14" 3, else "A1" 1, else 0.
uint32_t MapPowerSensor(std::string_view text);
uint32_t MapTriggerMode(uint8_t code);
uint32_t MapTriggerSource(uint8_t code);
uint32_t MapTriggerSlope(uint8_t code);
uint32_t MapRfInput(uint8_t code);
uint32_t MapTraceMode(uint8_t code);
uint32_t MapDetector(uint8_t code);
uint32_t MapSaMeasurementMode(uint8_t code);
uint32_t MapChannelPowerMode(uint8_t code);
uint32_t MapDynamicRange(uint8_t code);
uint32_t MapFreqInputMode(uint8_t code);
uint32_t MapNaFormat(uint8_t code);
uint32_t MapMagnitudeRange(uint8_t code);
uint32_t MapVswrRange(uint8_t code);
uint32_t MapReflectionRange(uint8_t code);
double MapCableLossRange(uint8_t code);  // dB
uint32_t MapGroupDelayRange(uint8_t code);
// Degrees to a range item: <= 90 0, <= 180 1, ... <= 50000 8, else (NaN too) 9.
uint32_t MapPhaseRange(double degrees);
uint32_t MapReflectionUnit(uint8_t code);

// Piecewise-linear through the table (x ascending): one y per target. One table point gives y[0]
// everywhere; targets outside the table extrapolate from the end segments; the segment moves
// forward only. Equal x at a segment's ends gives y[lo]. `result` holds at least targets.size().
void Interpolate(std::span<const double> targets, std::span<float> result,
                 std::span<const double> tableX, std::span<const float> tableY);
// Two series over one table x: as two calls of the one above, each target's segment found once
// where the sizes agree.
void Interpolate(std::span<const double> targets, std::span<float> result0,
                 std::span<float> result1, std::span<const double> tableX,
                 std::span<const float> tableY0, std::span<const float> tableY1);

// The 631-point target grid of a converted trace: x(i) = start + i * span / 631, or i * sweep
// time / 631 when the span is exactly 0.
inline constexpr size_t kGridPoints = 631;
double GridX(size_t i, double start, double stop, double sweepTime);

// The staged records (zero until staged).
struct Staged {
  Plx3TableRecord info;
  Plx3TableRecord channelTable;
  Plx3TableRecord cableModel;
  Plx3TableRecord standard;
  Plx3TableRecord isoAntenna1;
  Plx3TableRecord isoAntenna2;
  Plx3TraceRecord trace;
};
Staged& StagedRecords();

// Copies a table record; every text field ends with a NUL within its field.
void Stage(Plx3TableRecord& target, const Plx3TableRecord& source);
// After every conversion: information, channel table, cable model and standard back to zero.
void ResetStaged();

// Converts the old dataset of the settings record with the staged records and the spectrum's
// limit lines (l1, l2) and transducers (t1, t2), and writes it at `path`: 0, 6 for an
// unsupported old mode (nothing written), 52, 54, 55, or 7 with the error text (an unwritable
// path: "Error opening file for writing"; a table of more than 300 points or 15 bands).
// Afterwards the staged information, channel table, cable model and standard are zero again.
// Writes back into `s` (and the spectrum's flat transducers into t1, t2 and the first staged
// antenna record) as the conversions do.
int16_t Convert(const std::string& path, Plx3SettingsRecord& s, Plx3AuxRecord& r2,
                Plx3TableRecord& l2, Plx3TableRecord& l1, Plx3TableRecord& t1, Plx3TableRecord& t2);

// A text field of a record up to its NUL (at most the field).
std::string_view FieldText(const char* field, size_t size);

}  // namespace Kdl::Api::Plx3
