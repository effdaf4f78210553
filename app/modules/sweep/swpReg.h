// Registers: the range lists of the traces' y scales (level, phase, VSWR, reflection coefficient
// in rho and mrho, cable loss, group delay), each a stored number and a language text per entry.
#pragma once

#include <medax/records.h>

#include <QString>
#include <cstdint>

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

}  // namespace vdk
