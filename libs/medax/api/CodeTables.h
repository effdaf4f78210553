// The code tables of the flat interface: every enumerated value that crosses it passes one of
// them, between the instrument's numbering (32-bit values, Sys::Unit::Type for units) and the
// program's one-byte codes.
//
// A forward lookup (value to code) takes the first row whose value equals all 32 bits of the
// argument; a reverse lookup (code to value) the first row whose code equals the argument's low 8
// bits. Without a matching row each gives its table's default. The first row wins where rows
// share a value (the unit table relies on it).
#pragma once

#include <cstdint>
#include <span>

namespace Kdl::Api {

struct CodeRow {
  uint32_t value;  // instrument value
  uint8_t code;    // program code
};

struct CodeTable {
  std::span<const CodeRow> rows;
  uint8_t forwardDefault;
  uint32_t reverseDefault;

  uint8_t forward(uint32_t value) const;
  uint32_t reverse(int32_t code) const;
};

namespace Codes {

// Units: program unit numbers 0 to 43 (22 dBm, 25 dB, 27 m, ...) and Sys::Unit::Type.
extern const CodeTable kUnit;
extern const CodeTable kDetector;
extern const CodeTable kFreqInputMode;
extern const CodeTable kSideband;
extern const CodeTable kRfInput;
extern const CodeTable kFourState;
extern const CodeTable kTraceMath;
extern const CodeTable kSixState;
extern const CodeTable kTriggerSource;
extern const CodeTable kSpectrumMeasMode;
extern const CodeTable kTvMeasKind;
extern const CodeTable kMeasFormat;
extern const CodeTable kDtfFormat;
extern const CodeTable kNaMarkerMode;
extern const CodeTable kScaleType;
extern const CodeTable kThreeState;
extern const CodeTable kLimitResult;
extern const CodeTable kBitstream;
extern const CodeTable kChannelAdaption;
extern const CodeTable kSymbolLoop;
extern const CodeTable kLockCondition;
extern const CodeTable kTvStandard;
extern const CodeTable kLayer;
extern const CodeTable kSidebandPosition;
extern const CodeTable kDvbt2Profile;
// Reverse only: marker x type 0, 1, 2 to 1, 2, 3 (also the direction code of the marker
// conversions).
extern const CodeTable kMarkerKind;
extern const CodeTable kPowerSensor;
extern const CodeTable kElevenState;
extern const CodeTable kFiveState;
extern const CodeTable kTvDetector;
extern const CodeTable kTvTraceMode;
extern const CodeTable kBncMode;
extern const CodeTable kLimitCheckMode;
extern const CodeTable kChannelAnalysisScale;

// The digital-TV result codes.
extern const CodeTable kDvbConstellation;
extern const CodeTable kDvbHierarchy;
extern const CodeTable kDvbFftMode;
extern const CodeTable kDvbGuardInterval;
extern const CodeTable kDvbCodeRate;
extern const CodeTable kDvbTimeInterleaving;
extern const CodeTable kDvbParameterSwitching;
extern const CodeTable kDvbFlag;
extern const CodeTable kDvbPilotPattern;
extern const CodeTable kDvbFecType;
extern const CodeTable kDvbL1PreItem08;
extern const CodeTable kDvbPlpType;
extern const CodeTable kDvbPayloadType;
extern const CodeTable kDvbAuxStreamType;
extern const CodeTable kDvbL1PreItem01;
extern const CodeTable kDvbT2Code521;

}  // namespace Codes

// On/off: 0 and 1 forward, anything else 2; reverse 0 gives 0 and any other code 1.
uint8_t OnOffCode(uint32_t value);
uint32_t OnOffValue(int32_t code);

// The reverse rule of the sideband-position, DVB-T2 profile and emission-mask type setters:
// code 0 gives 0, 1 gives 1, any other 2.
uint32_t ThreeWayValue(int32_t code);

// The scale unit of a spectrum trace: 0, 1 and 2 kept, anything else 3.
uint8_t SpectrumScaleCode(uint32_t value);

// The dataset's length unit setting (0 metre, 1 foot) as a program unit number.
uint8_t LengthUnitCode(uint32_t lengthUnit);

}  // namespace Kdl::Api
