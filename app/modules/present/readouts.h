// Marker readouts of network-analyzer pairs: the reflection coefficient's derived quantities at a
// marker (impedance, admittance, normalised forms) and their texts with units.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace vdk {

class Lang;
namespace strings {
class Strings;
}

// The twelve values of a magnitude (dB) and phase (degrees) pair for a readout mode; the missing
// value where a quantity cannot be had.
struct SmithValues {
  double magnitude, phase, re, im, r, x, g, b, rn, xn, gn, bn;
};
// `toTraceUnit` converts the magnitude for readout mode 1 (VSWR, rho, mrho, cable loss traces).
SmithValues SwCalcSmithMarkerValues(double magnitudeDb, double phaseDeg, double z0, int mode,
                                    const std::function<double(double)>& toTraceUnit = {});

// A text and its unit.
struct ValueText {
  QString value;
  QString unit;
};

// The complex pairs: resistance/reactance (Ohm), conductance/susceptance (S) and the normalised
// forms (no unit). Three significant digits; either part beyond 999 gives "inf"; parts below 1
// in magnitude are shown in milli units (not the normalised forms). The real text ends with a
// blank; the imaginary text starts with "+ j" or "- j".
enum class ComplexKind { Impedance, Admittance, Normalised };
struct ComplexText {
  QString real;
  QString imag;
  QString unit;
};
ComplexText SwFormatMarkerComplex(const strings::Strings& str, const Lang& lang, double re,
                                  double im, ComplexKind kind);

// The single readouts: dB, VSWR (±inf beyond ±1e33), rho, mrho, phase, group delay (ns),
// linear magnitude, real and imaginary parts.
ValueText SwFormatMarkerDb(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerVswr(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerRho(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerMilliRho(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerPhase(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerGroupDelay(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerReal(const strings::Strings& str, const Lang& lang, double v);
ValueText SwFormatMarkerImag(const strings::Strings& str, const Lang& lang, double v);

// The readout of a complex network-analyzer marker for a readout mode: `smith` composes both
// values on one line, `phaseTrace` shows the second value, else the first. "--.-" for an
// unknown mode or missing values.
ValueText SwComplexReadout(const strings::Strings& str, const Lang& lang, const SmithValues& v,
                           int mode, bool smith, bool phaseTrace);

}  // namespace vdk
