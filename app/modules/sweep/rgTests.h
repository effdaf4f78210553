// What a register holds: tests on its records that decide which graph, table, marker readout,
// axis and unit a sweep shows, the y-axis quantities of its traces, the search for the partner
// register of a network analyzer's dual-trace dataset, and a few small conversions.
//
// Every test is a pure read. A register id of -1 (or of a sweep not in use) gives false, 0 or -1.
// A test with a trace index reads the register's second trace block for index 1 and the first
// for any other index. The display fields of a trace block (a register descriptor, trace1 or
// trace2) as the program keeps them: `application` the instrument mode of the trace, `format` the
// measurement format, `displayUnit` the y unit, `scaleMode` (0 logarithmic, 1 linear),
// `levelReference`, `levelAux` and `levelRange` the reference level, its position and the level
// range, `phaseReference`, `phaseAux`, `phaseRange` the same for phase, `valueC` the VSWR range,
// `reflectionRange` and `reflectionUnit` (35 rho, else milli-rho), and the cable-loss and
// group-delay reference, position (`...Aux`) and range.
#pragma once

#include <medax/records.h>

#include <cstdint>

namespace vdk {

class Swp;

// The trace block a trace index selects.
const SwpYserie* SwTraceBlock(const Swp& swp, int16_t rgId, int16_t trace);

// ---- by instrument mode and measurement settings ----------------------------------------------
// Tests of one instrument mode and one value of the TV measurement kind (the TV analyzer's), or
// of the measurement mode: X(name, InstrumentMode enumerator, value).
#define VDK_TV_KIND_TESTS(X)     \
  X(SwIsDvbMeasList, Tv, 0)      \
  X(SwIsDvbConstellation, Tv, 1) \
  X(SwIsDvbEchoPattern, Tv, 4)   \
  X(SwIsDvbMerK, Tv, 5)          \
  X(SwIsDvbAmplPhaseGd, Tv, 6)
#define VDK_MEAS_MODE_TESTS(X)                 \
  X(SwIsWcdma, Wcdma, 0)                       \
  X(SwIsCdma2000SpectrumOverview, Cdma2000, 0) \
  X(SwIsCdma2000CodeDomainPower, Cdma2000, 1)  \
  X(SwIsCdma2000ChannelTable, Cdma2000, 2)     \
  X(SwIsCdma2000ResultSummary, Cdma2000, 3)    \
  X(SwIsDvbSpectrum, Spectrum, 5)              \
  X(SwIsAclr, Spectrum, 6)                     \
  X(SwIsSem, Spectrum, 7)                      \
  X(SwIsAmModulationDepth, Spectrum, 9)        \
  X(SwIsTvEmissionMask, Spectrum, 11)
#define VDK_REGISTER_TEST_DECLARATION(name, mode, value) bool name(const Swp& swp, int16_t rgId);
VDK_TV_KIND_TESTS(VDK_REGISTER_TEST_DECLARATION)
VDK_MEAS_MODE_TESTS(VDK_REGISTER_TEST_DECLARATION)
#undef VDK_REGISTER_TEST_DECLARATION

bool SwIsTvAnalyzer(const Swp& swp, int16_t rgId);
bool SwIsDvbEchoPatternGraph(const Swp& swp, int16_t rgId);
bool SwIsDvbMpegDecoderSet(const Swp& swp, int16_t rgId);
bool SwIsWcdmaScCpichPower(const Swp& swp, int16_t rgId);
bool SwIsAclrResultDisplay(const Swp& swp, int16_t rgId);
bool SwIsSmithChart(const Swp& swp, int16_t rgId);
bool SwIsVectorVoltmeter(const Swp& swp, int16_t rgId);
// The register's trace-shown flag; false for the phase and group-delay traces (measurement kind 1
// or 7) of Smith-chart and vector-voltmeter registers.
bool SwIsMemTraceOn(const Swp& swp, int16_t rgId);
bool SwIsZeroSpan(const Swp& swp, int16_t rgId);
bool SwIsDirectionalPowerSensor(const Swp& swp, int16_t rgId);

// ---- composite ---------------------------------------------------------------------------------
bool SwIsSemOrTvEmissionMask(const Swp& swp, int16_t rgId);
bool SwIsEmissionMask(const Swp& swp, int16_t rgId);
bool SwIsElectricalLength(const Swp& swp, int16_t rgId);
bool SwHasTraceDiagram(const Swp& swp, int16_t rgId);
bool SwIsMarkerSupported(const Swp& swp, int16_t rgId);
bool SwIsDeltaMarkerSupported(const Swp& swp, int16_t rgId);
bool SwHasYScale(const Swp& swp, int16_t rgId);

// ---- traces ------------------------------------------------------------------------------------
bool SwIsPhase(const Swp& swp, int16_t rgId, int16_t trace);
bool SwIsVswr(const Swp& swp, int16_t rgId, int16_t trace);
bool SwIsReflCoefRho(const Swp& swp, int16_t rgId, int16_t trace);
bool SwIsReflCoefMilliRho(const Swp& swp, int16_t rgId, int16_t trace);
bool SwIsCableLoss(const Swp& swp, int16_t rgId, int16_t trace);
bool SwIsGroupDelay(const Swp& swp, int16_t rgId, int16_t trace);

// ---- windows -----------------------------------------------------------------------------------
bool SwWindowHasSmithChart(const Swp& swp, int16_t fmId);
bool SwWindowHasElectricalLength(const Swp& swp, int16_t fmId);
// The active window is a sweep window whose first sweep's register passes the test.
bool SwIsActiveDvbMerK(const Swp& swp);
bool SwIsActiveDvbEchoPattern(const Swp& swp);
bool SwIsActiveDvbSpectrum(const Swp& swp);

// ---- register searches -------------------------------------------------------------------------
// Another sweep of the same window whose register comes from the same dataset; the last one in
// chain order; -1 when none.
int16_t SwGetSameDatasetRgId(const Swp& swp, int16_t rgId);
// The register that holds the other half of a network analyzer's magnitude and phase pair.
int16_t SwGetPartnerRgId(const Swp& swp, int16_t rgId);

// ---- y-axis quantities -------------------------------------------------------------------------
uint8_t SwGetYUnit(const Swp& swp, int16_t rgId, int16_t trace);
double SwGetRefLevel(const Swp& swp, int16_t rgId, int16_t trace);
double SwGetRefPosition(const Swp& swp, int16_t rgId, int16_t trace);
double SwGetRange(const Swp& swp, int16_t rgId, int16_t trace);
uint8_t SwGetScaleMode(const Swp& swp, int16_t rgId, int16_t trace);
uint8_t SwGetYvalueBaseUnit(uint8_t unit, uint8_t scaleMode);
double SwGetRfImpedance(uint8_t code);

// ---- other small operations --------------------------------------------------------------------
bool SwIsDisplayLineOn(const Swp& swp, int16_t swId);
void SwSetDisplayLine(Swp& swp, bool on, int16_t swId);
inline int16_t SwGetMarkerExtraLines(int16_t /*swId*/) {
  return 0;
}
// A channel index outside the record's entries is not valid.
bool SwIsWcdmaChannelValid(const Swp& swp, int16_t swId, int16_t channel);
void SwGetWcdmaChannelCode(const Swp& swp, int16_t swId, int16_t channel, int16_t& group,
                           int16_t& rest, double& power);
// The missing value where the result would not be finite (a zero frequency or reactance).
double SwReactanceToCapacitance(double frequency, double reactance);
double SwReactanceToInductance(double frequency, double reactance);

}  // namespace vdk
