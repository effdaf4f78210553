// Registers: the range lists of the traces' y scales (level, phase, VSWR, reflection coefficient
// in rho and mrho, cable loss, group delay), each a stored number and a language text per entry.
#pragma once

#include <medax/records.h>

#include <QString>
#include <cstdint>
#include <functional>

#include "modules/sweep/swpScale.h"

namespace vdk {

class Lang;

// Level scale types.
inline constexpr uint8_t kScaleLog = 0;
inline constexpr uint8_t kScaleLinear = 1;

// Number to text: the entry nearest to the number (a number on the midpoint of two entries takes
// the smaller one; numbers beyond either end take the end entry).
QString SwScaleRangeValueToString(const Lang& lang, uint8_t scaleType, double range);
QString SwPhaseRangeValueToString(const Lang& lang, double range);
QString SwVswrRangeValueToString(const Lang& lang, double range);
QString SwReflCoefRhoRangeValueToString(const Lang& lang, double range);
QString SwReflCoefMilliRhoRangeValueToString(const Lang& lang, double range);
QString SwCableLossRangeValueToString(const Lang& lang, double range);
// The number is in seconds, the texts in nanoseconds.
QString SwGroupDelayRangeValueToString(const Lang& lang, double range);

// Text to number: the entry whose text equals `text` exactly; a text outside the list gives the
// list's fallback (level: logarithmic 100 dB; phase 360; VSWR 21; rho 1; mrho 1000; cable loss
// 100; group delay 100 ns).
void SwStringToScaleRange(const Lang& lang, const QString& text, uint8_t& scaleType, double& range);
void SwStringToPhaseRange(const Lang& lang, const QString& text, double& range);
void SwStringToVswrRange(const Lang& lang, const QString& text, double& range);
void SwStringToReflCoefRhoRange(const Lang& lang, const QString& text, double& range);
void SwStringToReflCoefMilliRhoRange(const Lang& lang, const QString& text, double& range);
void SwStringToCableLossRange(const Lang& lang, const QString& text, double& range);
void SwStringToGroupDelayRange(const Lang& lang, const QString& text, double& range);

}  // namespace vdk

namespace vdk {

class Swp;

// The settings records that the sweep-settings dialog writes back into a register at once.
struct RegisterSettings {
  SwpSuAdminSettings admin;
  SwpSuFrequencySettings frequency;
  SwpSuAmplitudeSettings amplitude;
  SwpSuBandwidthSettings bandwidth;
  SwpSuSweepSettings sweep;
  SwpSuTraceSettings trace;
  SwpSuLineSettings line;
  SwpSuMeasurementSettings measurement;
  SwpSuPowerMeterSettings powerMeter;
  SwpSuDvbSettings dvb;
  SwpSuWCDMASettings wcdma;
  SwpSuCDMA2000Settings cdma2000;
};

// Identity and administrative defaults of a register record, after SwRgInit: ranges 0, ids and
// source (kindB) from the arguments, names empty, the operator the current responsible person
// (kept as it was when the name cannot be held in Windows-1252).
void SwRgInitAdmin(SwpSwRg& rec, int16_t swId, int16_t rgId, int16_t source, const QString& person);
// True when trace 2 holds points.
bool SwRgIsDualTrace(const SwpSwRg& rec);
// Writes a whole set of settings records into the register of `rgId`.
void SwRgCopyForSettings(Swp& swp, int16_t rgId, const RegisterSettings& settings);

// ---- y scales ----------------------------------------------------------------------------------
//
// A trace block (SwpYserie) is a per-trace copy of the register's scale settings, in this
// program's field names: valueA the reference offset, impedance the RF input, valueB the RBW,
// traceMode, detector, traceMath (the trace-math mode), countB and codeD..reserved46 the display
// word and bytes (as in trace 1a), application the instrument mode, measurementKind (the TV
// measurement kind in mode 7, else the measurement mode), codeH the bridge mode, format the
// measurement format, phaseUnwrapped, countC the aperture steps; levelReference, displayUnit,
// levelAux, levelRange, scaleMode the reference level, amplitude unit, reference position, scale
// range and scale type; the phase, VSWR (valueC), reflection, cable-loss and group-delay scales.
// Register record: valueA MeasDate; trace1ValueA/B/C Y1Resolution, Y1Min, Y1Max (trace 2
// likewise); xStep, xFirst, xLast XResolution, XStart, XStop. Settings read: the sweep settings'
// triggerSource is the time-axis mode (the byte after the trigger mode); the measurement
// settings' value24/value25 the start and stop distance of an antenna and cable test; the TV
// settings' occupiedBandwidth the OFDM bandwidth; the channel-analysis settings' display the
// phase or group-delay format (0 phase), trace1* the amplitude trace, trace2* the phase or
// group-delay trace.

// An echo-pattern time (s) in a unit (27 m, 42 miles): the dataset library's conversion.
using DvbSecondsTo = std::function<double(double seconds, int16_t unit)>;

// What the y scales need of the program: texts, the y-value conversion and the echo-pattern
// time conversion.
struct YScaleServices {
  const Lang& lang;
  YConvert convert;
  DvbSecondsTo dvbSecondsTo;
};

// Copies the register's scale settings into one of its trace blocks.
void SwRgFillTraceBlock(Swp& swp, SwpYserie& block, int16_t rgId);
// The fixed shape of a TV channel analysis's trace block: trace 1 (which 0, amplitude) or trace 2
// (which 1, phase or group delay), block a (t 0) or b (t 1); a block b whose detector is 0 is
// emptied.
void SwRgSetChannelTraceScale(Swp& swp, int16_t which, int16_t rgId, int16_t t);
// The marker settings of the window's first sweep to every sweep of the window; each register
// keeps its own byte after each marker's noise state.
void SwRgShareMarkers(Swp& swp, int16_t rgId);
// Brings a filled register's trace blocks, full x and y ranges and measurement date up to date.
// A register without markers, vector voltmeter or WCDMA measurement only gets its date.
void SwRgSetYScales(Swp& swp, const YScaleServices& services, int16_t rgId);

}  // namespace vdk
