// The byte-image records that medax, kxswp and the program share: the sweep settings records
// (SwpSu...), the result records (SwpMt...), the register with its y-series descriptors and the
// window and plot records. Plain C; little-endian; fixed texts are 8-bit (Windows-1252) padded
// with NUL and may fill their field without a terminator; members are aligned to their own size
// but never to more than 4 bytes. The program's own twins hold texts as 16-bit characters and
// pass the libraries temporary 8-bit copies in these layouts.
//
// A double equal to 1.7976931348623e308 is a missing value. Fields marked "not stored" are copied
// across the boundary but never written to a sweep-window file or a drag-and-drop block. Members
// from 240 on are fields that older files do not hold; reading such a file leaves them reset.
#pragma once

#include <kxgen/kxgen.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)

// Settings records: the setup of one displayed sweep, one record per settings group.
// Administration: dataset date, header texts, application and length unit.
typedef struct SwpSuAdminSettings {
  char typeText[16];  // record type text; the dataset getter writes "Dataset"
  int16_t year;       // dataset date: year (low 16 bits of dataset header member 20); default 2000
  int16_t month;      // month (header member 21); default 1
  int16_t day;        // day (header member 22); default 1
  int16_t hour;       // hour (header member 23); default 0
  int16_t minute;     // minute (header member 24); default 0
  int16_t second;     // second (header member 25); default 0
  char headerText1[16];  // dataset header text member 10, narrowed, at most 16 characters; one of
                         // the three texts by which the main program pairs registers of one dataset
  char headerText2[16];  // dataset header text member 11
  char headerText3[16];  // text kept for the main program (the dataset getter leaves it unchanged)
  char headerText4[16];  // dataset header text member 12
  uint8_t instrumentMode;  // DatasetApplication number of the dataset's application name; for a
                           // loaded dataset 1 spectrum, 2 network analyzer, 4 distance to fault, 5
                           // power meter or 7 TV analyzer; 0 after a reset
  uint8_t lengthUnit;      // unit number of the dataset's length unit (27 m, 30 ft); default 27
  uint8_t bnc1Mode;        // BNC 1 mode of the dataset, 0 to 3 (member 240)
} SwpSuAdminSettings;

// Frequency settings (channel 1 unless named).
typedef struct SwpSuFrequencySettings {
  uint8_t freqInputMode;       // frequency input mode (frequency input mode table)
  uint8_t stepSizeMode;        // centre-frequency step size mode (three-state table)
  double stepSize;             // manual centre-frequency step size (Hz)
  double freqOffset;           // frequency offset (Hz)
  char channelTableName[33];   // name of the channel table (network analyzer: of channel 1)
  char channelTableName2[33];  // name of the channel table of channel 2 (network analyzer only)
  double startFreq;            // start frequency of channel 1 (Hz)
  double stopFreq;             // stop frequency of channel 1 (Hz)
  uint8_t autoSpan;            // auto-span setting of channel 1
  double visionCarrier;        // vision-carrier frequency of channel 1 (spectrum only)
  double pilotCarrier;         // pilot-carrier frequency of channel 1 (spectrum only)
  uint8_t sidebandPosition;    // sideband position of channel 1 (sideband table: 0, 1, 3)
  int16_t channelNumber;       // channel number in the channel table (spectrum only)
  char channelName[33];        // name of that channel when the table holds it
  uint8_t freqIndicator;       // frequency indicator flag of channel 1
  int32_t channelNumberLong;   // the channel number again as a 32-bit value; default -1
} SwpSuFrequencySettings;

// Amplitude settings of the selected trace.
typedef struct SwpSuAmplitudeSettings {
  double referenceOffset;            // reference offset (spectrum)
  uint8_t rfInput;                   // RF input (six-state identity table)
  uint8_t primaryTransducerOn;       // primary transducer in use (spectrum)
  char primaryTransducerName[33];    // name of the primary transducer
  uint8_t secondaryTransducerOn;     // secondary transducer in use
  char secondaryTransducerName[33];  // name of the secondary transducer
  uint8_t autoRfAttenuationMode;  // automatic RF attenuation mode of channel 1 (four-state identity
                                  // table)
  double rfAttenuation;           // RF attenuation (dB)
  uint8_t rfAttenuationIndicator;       // RF attenuation indicator flag
  uint8_t dynamicRange;                 // dynamic range (three-state table)
  uint8_t autoRfAttenuation;            // automatic RF attenuation (on/off table)
  uint8_t preAmplifierAvailable;        // pre-amplifier available flag
  uint8_t preAmplifierEnabled;          // pre-amplifier on (on/off table)
  uint8_t preselectorAvailable;         // preselector available flag
  uint8_t preselectorEnabled;           // preselector on (on/off table)
  uint8_t refLevelIndicator;            // reference level indicator flag
  double referenceLevel;                // reference level of the selected trace
  uint8_t amplitudeUnit;                // unit number of the amplitude (y) unit
  double referencePosition;             // reference position
  double scaleRange;                    // scale range
  uint8_t scaleType;                    // scale type (scale type table: instrument 0 -> 1, 1 -> 0)
  double phaseReferenceLevel;           // phase reference level (network analyzer)
  double phaseReferencePosition;        // phase reference position
  double phaseScaleRange;               // phase scale range
  double vswrScaleRange;                // VSWR scale range
  double reflectionCoefficientRange;    // reflection-coefficient range
  uint8_t reflectionCoefficientUnit;    // unit number of the reflection coefficient (rho or mrho)
  double cableLossReferenceLevel;       // cable-loss reference level
  double cableLossReferencePosition;    // cable-loss reference position
  double cableLossScaleRange;           // cable-loss scale range
  double groupDelayReferenceLevel;      // group-delay reference level
  double groupDelayReferencePosition;   // group-delay reference position
  double groupDelayScaleRange;          // group-delay scale range
  double trackingGeneratorAttenuation;  // network analyzer: tracking generator attenuation
  uint8_t trackingGeneratorOn;          // network analyzer: tracking generator on (on/off table)
  uint8_t transducerActive;             // primary transducer active and enabled (spectrum)
  double rfImpedanceManual;             // manual RF impedance value (member 240)
} SwpSuAmplitudeSettings;

// Resolution and video bandwidth of channel 1.
typedef struct SwpSuBandwidthSettings {
  double rbw;            // resolution bandwidth of channel 1 (Hz)
  uint8_t rbwAuto;       // RBW coupling (on/off table)
  uint8_t rbwIndicator;  // RBW indicator flag
  double vbw;            // video bandwidth of channel 1 (Hz)
  uint8_t vbwAuto;       // VBW coupling (on/off table)
  uint8_t vbwIndicator;  // VBW indicator flag
} SwpSuBandwidthSettings;

// Sweep and trigger settings of channel 1.
typedef struct SwpSuSweepSettings {
  double sweepTime;             // sweep time of channel 1 (s)
  uint8_t autoSweepTime;        // automatic sweep time (on/off table)
  uint8_t sweepTimeIndicator;   // sweep time indicator flag
  uint8_t sweepMode;            // sweep mode (three-state table)
  int16_t sweepCount;           // sweep count
  uint8_t triggerMode;          // trigger mode (six-state identity table)
  uint8_t triggerSource;        // trigger source (trigger source table)
  uint8_t triggerSlope;         // trigger slope (three-state table)
  double triggerValue1;         // first value of the spectrum gated-trigger entry of channel 1
  double triggerValue2;         // second value of that entry
  double triggerDelay;          // trigger delay (s)
  uint8_t gatedTriggerEnabled;  // gated trigger on (on/off table)
  uint8_t gateMode;             // gate mode (three-state table)
  double gateDelay;             // gate delay (s)
  double gateLength;            // gate length (s)
} SwpSuSweepSettings;

// Trace settings.
typedef struct SwpSuTraceSettings {
  uint8_t traceChanged;  // spectrum: 1 when the dataset's dirty flag is set or its trace status has
                         // bit 0x8000, 0x4000 or 0x0100; network analyzer and distance to fault: a
                         // status byte of the trace data
  uint8_t traceMode;     // trace mode (five-state identity table)
  uint8_t viewMode;      // view mode (on/off table)
  uint8_t detector;      // trace detector (detector table)
  uint8_t autoDetector;  // automatic detector (on/off table)
  uint8_t detectorIndicator;  // detector indicator flag
  uint8_t showTrace;          // memory trace shown (on/off table)
  uint8_t traceMath;          // trace math on (on/off table)
  uint8_t traceMathMode;      // trace math mode (trace math table: instrument 0..3 -> 1..4)
  uint8_t traceStatusBit9;    // spectrum: 1 when bit 0x0200 of the trace status is set
} SwpSuTraceSettings;

// The two traces of a TV channel analysis.
typedef struct SwpSuChannelAnalysisTraceSettings {
  uint8_t display;  // channel-analysis type: which of the two channel-analysis setups is reported
                    // (three-state table)
  uint8_t trace1Mode;          // trace mode of trace 1 (five-state identity table); default 1
  uint8_t trace1Detector;      // detector of trace 1 (channel-analysis scale table)
  uint8_t trace1ModeIsZero;    // 1 when trace1Mode is 0; default 1
  uint8_t trace1ModeNotThree;  // 1 when trace1Mode is not 3; default 1
  uint8_t trace1Spare;         // kept for the main program
  double trace1Range;          // range of trace 1; default 50.0
  double trace1Reference;      // reference of trace 1
  int16_t trace1SweepCount;    // sweep count of trace 1 (low 16 bits)
  uint8_t trace2Mode;          // trace mode of trace 2; default 1
  uint8_t trace2Detector;      // detector of trace 2
  uint8_t trace2ModeIsZero;    // 1 when trace2Mode is 0; default 1
  uint8_t trace2ModeNotThree;  // 1 when trace2Mode is not 3; default 1
  uint8_t trace2Spare;         // kept for the main program
  double trace2Range;          // range of trace 2
  double trace2Reference;      // reference of trace 2
  int16_t trace2SweepCount;    // sweep count of trace 2 (low 16 bits)
} SwpSuChannelAnalysisTraceSettings;

// One limit line of SwpSuLineSettings.
typedef struct SwpSuLimitLine {
  uint8_t valid;      // limit line valid (validated on demand)
  uint8_t enabled;    // limit line setting's on flag
  char name[33];      // limit line name
  uint8_t xUnit;      // unit number of the x unit
  uint8_t yUnit;      // unit number of the y unit
  uint8_t xScale;     // x scale (three-state table)
  uint8_t limitType;  // limit type (three-state table)
  uint8_t traceId;    // trace the limit applies to (three-state table)
} SwpSuLimitLine;

// The display line of SwpSuLineSettings.
typedef struct SwpSuDisplayLine {
  uint8_t on;    // display line on (on/off table)
  double level;  // display line level
} SwpSuDisplayLine;

// Limit lines and display line.
typedef struct SwpSuLineSettings {
  SwpSuLimitLine limitLine1;     // limit line 1
  SwpSuLimitLine limitLine2;     // limit line 2
  SwpSuDisplayLine displayLine;  // display line (spectrum only)
} SwpSuLineSettings;

// Measurement settings.
typedef struct SwpSuMeasurementSettings {
  uint8_t measMode;  // measurement mode: spectrum measurement mode code (spectrum), else the
                     // network-analyzer / distance-to-fault mode (four-state identity table)
  uint8_t channelPowerUnit;      // unit number of the channel power unit (spectrum)
  uint8_t channelPowerMode;      // channel power mode (three-state table)
  double powerBandwidthPercent;  // occupied-bandwidth power percentage (spectrum)
  double burstLength;            // TDMA burst length (spectrum)
  char standardName[33];         // name of the current standard (spectrum)
  uint8_t standardNonCompliant;  // standard non-compliancy indicator (spectrum)
  double chpStartFrequency;      // channel-power start frequency (Hz)
  double chpStopFrequency;       // channel-power stop frequency (Hz)
  double tdmaStartTime;          // TDMA start time (s)
  double tdmaStopTime;           // TDMA stop time (s)
  double channelBandwidth;       // channel bandwidth of channel 1 (Hz)
  uint8_t measFormat;  // measurement format code: network analyzer the client measurement format of
                       // the channel (measurement format table, then adjusted), distance to fault
                       // its measurement format (distance-to-fault format table)
  uint8_t bridgeMode;  // network analyzer: client bridge mode of the channel; distance to fault:
                       // measurement port (five-state identity table)
  double cableLength;  // cable length (distance to fault)
  char cableModelName[33];  // name of the user cable model (distance to fault)
  double velocityFactor;  // propagation velocity divided by the speed of light (distance to fault)
  double naValue2;        // kept for the main program
  double naValue3;        // kept for the main program
  uint8_t naFlag1;        // kept for the main program
  uint8_t electricalCableLengthOn;  // network analyzer: electrical cable length on (on/off table)
  uint8_t phaseUnwrap;              // phase unwrap (on/off table)
  int16_t groupDelayApertureSteps;  // network analyzer: group delay aperture steps (low 16 bits)
  double zoomCentreX;  // network analyzer: Smith-chart zoom centre, first coordinate (Smith-chart
                       // move in x)
  double zoomCentreY;  // network analyzer: Smith-chart zoom centre, second coordinate (Smith-chart
                       // move in y)
  uint8_t zoomCode;    // network analyzer: Smith-chart zoom factor code (four-state identity table)
  uint8_t zoomOn;      // network analyzer: Smith-chart zoom activated (on/off table)
  double value24;      // kept for the main program
  double value25;      // kept for the main program
} SwpSuMeasurementSettings;

// One marker of SwpSuMarkerSettings.
typedef struct SwpSuMarker {
  uint8_t on;                // marker on (on/off table)
  uint8_t type;              // marker type (three-state table)
  double frequencyPosition;  // marker position in frequency (absolute)
  double timePosition;       // marker position in time (absolute); TV echo pattern: marker time
  double distance;  // distance position (distance to fault; TV echo pattern: time x 300000000.0)
  double distanceMiles;  // TV echo pattern: time x 186411.35767120018 (member 240)
  uint8_t noiseOn;       // spectrum: noise marker state
  uint8_t countOn;       // spectrum: frequency count state (0 when the marker is off)
  uint8_t nDbDownOn;     // n-dB-down state
  double nDbDown;        // n-dB-down value
  double value48;        // kept for the main program
  uint8_t index;         // TV markers: integer setting of the marker (low byte)
} SwpSuMarker;

// Marker settings and the six markers.
typedef struct SwpSuMarkerSettings {
  uint8_t markerListOn;  // marker list on (on/off table); MarkerGetPosition reads it as the switch
                         // of the search range
  double searchFrequencyStart;        // search range frequency start
  double searchFrequencyStop;         // search range frequency stop
  double searchTimeStart;             // search range time start
  double searchTimeStop;              // search range time stop
  double distanceSearchStart;         // distance-to-fault search range start (m)
  double distanceSearchStop;          // distance-to-fault search range stop
  uint8_t displayMode;                // spectrum: marker display mode (four-state identity table)
  double audioDemodulationTime;       // spectrum: audio demodulation time
  double audioDemodulationFrequency;  // spectrum: audio demodulation frequency
  uint8_t audioDemodulationOn;        // spectrum: audio demodulation on (on/off table)
  uint8_t frequencyCountOn;           // spectrum: frequency count on (on/off table)
  double frequencyCountFrequency;     // spectrum: frequency count frequency
  double referenceImpedance;          // network analyzer: reference impedance
  uint8_t naMarkerMode;  // network analyzer: marker mode of channel [0] (network-analyzer marker
                         // mode table)
  SwpSuMarker marker1;   // marker 1
  SwpSuMarker marker2;   // marker 2 (delta 2)
  SwpSuMarker marker3;   // marker 3
  SwpSuMarker marker4;   // marker 4
  SwpSuMarker marker5;   // marker 5
  SwpSuMarker marker6;   // marker 6
  uint8_t zoomOn;        // distance to fault: marker zoom on (on/off table)
  uint8_t zoomFactor;    // distance to fault: marker zoom factor (integer, low byte)
  double zoomCenter;     // distance to fault: marker zoom centre
  double zoomSpan;       // distance to fault: marker zoom span
} SwpSuMarkerSettings;

// Power-meter identification and settings.
typedef struct SwpSuPowerMeterSettings {
  char text1[50];                // text 1 of the power meter's identification data
  char text2[50];                // text 2 of the power meter's identification data
  char text3[50];                // text 3 of the power meter's identification data
  char text4[50];                // text 4 of the power meter's identification data
  char text5[50];                // text 5 of the power meter's identification data
  char text6[50];                // text 6 of the power meter's identification data
  uint8_t sensorKind;            // power sensor kind (power sensor table; 3 and 4 directional)
  double frequency;              // power-meter frequency
  uint8_t displayUnit;           // unit number of the display unit (dBm, W or dB)
  double reference;              // power-meter reference value
  double referenceOffset;        // power-meter reference offset
  uint8_t measTime;              // power-meter measurement time (four-state identity table)
  uint8_t forwardDisplayUnit;    // unit number of the external forward display mode (dBm, W or dB)
  uint8_t forwardMeasMode;       // forward measurement mode (three-state table)
  uint8_t reflectedDisplayUnit;  // unit number of the reflected display mode (dBm, W, VSWR or dB)
  uint8_t standardExt;  // power-meter standard, extended list (eleven-state identity table)
  uint8_t userVbw;      // user video bandwidth selection (five-state identity table)
} SwpSuPowerMeterSettings;

// Digital-TV settings (and the DVB measurements of a spectrum dataset).
typedef struct SwpSuDvbSettings {
  uint8_t tvMeasKind;                // TV measurement kind (TV measurement kind table)
  uint8_t reserved1;                 // written 0
  uint8_t preselectorOn;             // preselector enabled
  uint8_t tsOutputOn;                // transport-stream output enabled
  uint8_t useChannelBandwidth;       // use channel bandwidth (flag)
  uint8_t constellationTraceMode;    // constellation-diagram trace mode (four-state identity table)
  int32_t constellationSymbolCount;  // constellation-diagram symbol count
  uint8_t linesLimitCheckOn;         // limit check of the lines on
  uint8_t bitstream;                 // bitstream (bitstream table)
  uint8_t channelAdaption;           // channel adaption (channel adaption table)
  uint8_t symbolLoop;                // symbol loop (symbol loop table)
  uint8_t lockCondition;             // lock condition (lock condition table)
  double rfFrequency;                // RF frequency
  double rfWithoutOffset;            // RF frequency without the frequency offset
  double freqOffset;                 // frequency offset
  uint8_t freqEntryMode;             // frequency entry mode (three-state table)
  char channelTableName[33];         // channel table name
  int32_t channelNumber;             // channel number
  char channelName[33];              // name of that channel when the table holds it (member 240)
  uint8_t levelUnit;                 // always 22 (dBm)
  uint8_t gainControlStatus;         // gain control status (four-state identity table)
  double attenuation;                // attenuation
  double occupiedBandwidth;          // occupied bandwidth; the spectrum getter writes the occupied
                                     // bandwidth of channel 1
  double channelBandwidth;           // channel bandwidth
  uint8_t amplitudeUnit;             // unit number of the amplitude unit
  uint8_t detector;                  // trace detector (detector table)
  double sweepTime;                  // sweep time
  uint8_t rfInput;                   // RF input (RF input table)
  double referenceOffset;            // reference offset
  char standardName[33];  // name of the limit table of the TV standard in use (DVB-T/H, ISDB-T or
                          // DVB-T2)
  char standardSettingName[33];      // name of the digital-TV standard held by the standard setting
  uint8_t standardCompliant;         // DVB standard compliant flag
  uint8_t standardNonCompliant;      // DVB standard non-compliant flag
  uint8_t primaryTransducerOn;       // primary transducer enabled
  uint8_t secondaryTransducerOn;     // secondary transducer enabled
  char primaryTransducerName[33];    // primary transducer name
  char secondaryTransducerName[33];  // secondary transducer name
  double echoCentreSeconds;          // echo-pattern centre position in seconds
  double echoSpanSeconds;            // echo-pattern span in seconds
  uint8_t echoSpanUnit;              // unit number of the echo-pattern span unit
  uint8_t echoDisplay;  // written 0 (member 241; the main program keeps its echo-pattern display
                        // choice here)
  uint8_t shoulderAttenuationOn;  // DVB shoulder attenuation on (spectrum)
  uint8_t carrierNoiseOn;         // DVB carrier/noise on (spectrum)
  uint8_t frequencyResponseOn;    // DVB frequency response on (spectrum)
  uint8_t occupiedBandwidthOn;    // DVB occupied bandwidth on (spectrum)
  double carrierNoiseOffset;      // carrier/noise frequency offset (spectrum)
  double carrierNoiseBandwidth;   // carrier/noise bandwidth (spectrum)
  uint8_t spectrumScaleCode;  // spectrum: scale unit of trace 1 (0, 1 and 2 kept, anything else 3);
                              // default 3
  int32_t constellationCellCount;  // constellation-diagram cell count
  double occupiedBandwidthExt;  // spectrum: extended occupied bandwidth of channel 1; TV: copy of
                                // occupiedBandwidth (member 242)
  double rfImpedanceManual;     // manual RF impedance value
} SwpSuDvbSettings;

// GPS state and position.
typedef struct SwpSuGPSSettings {
  uint8_t gpsState;          // GPS state byte of the GPS data object
  uint8_t gpsOn;             // GPS on/off setting of the dataset (on/off table)
  uint8_t positionFormat;    // GPS position format setting (value as stored)
  int32_t coordA;            // first coordinate: degrees
  int32_t coordAMinutes;     // first coordinate: minutes
  double coordASeconds;      // first coordinate: seconds
  uint8_t coordAHemisphere;  // first coordinate: hemisphere code (member 240)
  int32_t coordB;            // second coordinate: degrees
  int32_t coordBMinutes;     // second coordinate: minutes
  double coordBSeconds;      // second coordinate: seconds
  uint8_t coordBHemisphere;  // second coordinate: hemisphere code (member 241)
  float gpsValue;            // single-precision value of the GPS data object
} SwpSuGPSSettings;

// WCDMA settings: kept for the program, never filled from a dataset.
typedef struct SwpSuWCDMASettings {
  uint8_t flag0;   // kept for the main program
  uint8_t flag1;   // kept for the main program
  int32_t value4;  // kept for the main program
  int32_t value8;  // kept for the main program
  uint8_t flag12;  // kept for the main program
  uint8_t flag13;  // kept for the main program
} SwpSuWCDMASettings;

// cdma2000 settings: kept in documents only.
typedef struct SwpSuCDMA2000Settings {
  int32_t value0;    // kept for the main program
  int32_t value4;    // kept for the main program
  int32_t value8;    // kept for the main program
  int32_t value12;   // kept for the main program
  int32_t value16;   // kept for the main program
  int32_t value20;   // kept for the main program
  double double24;   // kept for the main program
  double double32;   // kept for the main program
  double double40;   // kept for the main program
  double double48;   // kept for the main program
  double double56;   // kept for the main program
  double double64;   // kept for the main program
  double double72;   // kept for the main program
  uint8_t flag80;    // kept for the main program
  uint8_t flag81;    // kept for the main program
  uint8_t flag82;    // kept for the main program
  int32_t value84;   // kept for the main program
  int32_t value88;   // kept for the main program
  int32_t value92;   // kept for the main program
  char text96[20];   // kept for the main program
  char text116[20];  // kept for the main program
  char text136[20];  // kept for the main program
} SwpSuCDMA2000Settings;

// Spectrum-emission-mask segments of the loaded standard.
typedef struct SwpSuSEMSettings {
  double rangeStart[20];  // per segment: range start of the loaded standard (20 segments)
  double rangeStop[20];   // per segment: range stop
  double segmentRbw[20];  // per segment: resolution bandwidth
  uint8_t
      segmentCheckMode[20];  // per segment: limit check mode (limit check mode table); default 6
  int16_t segmentCount;      // number of segments in use
  char standardName[33];     // name of the emission-mask standard
} SwpSuSEMSettings;

// Adjacent-channel power settings.
typedef struct SwpSuAcpAclrSettings {
  uint8_t referenceMode;            // ACP reference mode (five-state identity table)
  double referenceTxChannel;        // reference transmit channel (integer as double)
  uint8_t displayMode;              // ACP display mode (three-state table)
  uint8_t perHertzMode;             // per-hertz mode (on/off table)
  uint8_t powerUnit;                // unit number of the ACP power unit
  uint8_t powerMode;                // power mode (three-state table)
  uint8_t reserved16[32];           // kept for the main program (not written by the getter)
  uint8_t standardCompliant;        // standard compliance flag
  uint8_t spare49;                  // written 0 (member 240)
  uint8_t limitsCheckingEnabled;    // limit checking on (on/off table)
  double txChannelCount;            // number of transmit channels (integer as double)
  double bandwidthList[12];         // filled from the adjacent-channel bandwidth list (12 values)
  double txChannelSpacings[12];     // transmit-channel spacings (11 values written; the 12th stays)
  double txChannelStartFreqs[12];   // transmit-channel start frequencies
  double txChannelStopFreqs[12];    // transmit-channel stop frequencies
  double adjChannelCount;           // number of adjacent channels (integer as double)
  double adjChannelBandwidths[12];  // adjacent-channel bandwidths
  double adjChannelSpacings[12];    // adjacent-channel spacings
  double lowerAdjChannelStartFreqs[12];  // lower adjacent-channel start frequencies
  double lowerAdjChannelStopFreqs[12];   // lower adjacent-channel stop frequencies
  double upperAdjChannelStartFreqs[12];  // upper adjacent-channel start frequencies
  double upperAdjChannelStopFreqs[12];   // upper adjacent-channel stop frequencies
  double adjChannelAbsLimits[12];        // adjacent-channel absolute limits
  double
      adjChannelAbsLimitsEnabled[12];  // adjacent-channel absolute limits on (integers as doubles)
  double adjChannelRelLimits[12];      // adjacent-channel relative limits
  double
      adjChannelRelLimitsEnabled[12];  // adjacent-channel relative limits on (integers as doubles)
} SwpSuAcpAclrSettings;

// MPEG decoder setting.
typedef struct SwpSuDvbMpegDecoderSettings {
  uint8_t decoderOn;   // MPEG decoder setting (on/off table)
  int32_t reserved4;   // kept for the main program (not stored)
  int32_t reserved8;   // kept for the main program (not stored)
  int32_t reserved12;  // kept for the main program (not stored)
} SwpSuDvbMpegDecoderSettings;

// Register records. A y-series descriptor: one series of samples of a register. `samples` is an
// elements block (kxgen) of pointCount doubles (one-byte cells for the constellation raster); it
// belongs to the holder of the record, who frees it with GenElemsFree.
typedef struct SwpYserie {
  int32_t pointCount;  // number of samples (cells for the raster); 0 = no data
  uint8_t seriesOn;    // 1 when the series is on (the trace getter copies the trace's on state,
                       // limit-line sampling sets 1)
  GenElems samples;    // the sample block (see above)
  int16_t pointsB;     // how far the sweep has filled the trace (end of its updated points)
  uint8_t valueUnit;   // unit code of the stored sample values
  uint8_t xUnit;       // unit code of the x values
  double valueA;       // value filled by the trace getter
  uint8_t impedance;   // impedance code used by unit conversion
  double valueB;       // a value stored with the trace
  uint8_t traceMode;   // trace mode code of the trace
  uint8_t detector;    // detector code of the trace; it also decides the number of curves of the
                       // kind: 0 = both curves (drawn as a band), 1 to 6 = the first curve only,
                       // other values none; 5 for a sampled limit line
  uint8_t traceMath;  // trace-math mode, read in trace1: 2 = trace 1 minus trace 2 ("Trace - Mem"),
                      // 3 = trace 2 minus trace 1 ("Mem - Trace"), any other value = none
  int16_t countB;     // the trace's update counter
  uint8_t codeD;      // network analyzer, distance to fault: bridge group (0: modes 0, 1; 1: 2, 3)
  uint8_t codeE;      // bridge class (1: modes 0, 3; 0: 1, 2; else 2)
  uint8_t codeF;      // network analyzer: the trace's field group
  uint8_t codeG;      // the trace's status code (0 to 4)
  uint8_t reserved46;   // not stored
  uint8_t application;  // application of the dataset (1 spectrum analyzer, 2 network analyzer, 4
                        // distance to fault, 5 power meter, 10 cable and antenna tester, as
                        // DatasetLoadFile numbers them)
  uint8_t measurementKind;  // measurement kind; with the value 6, detector 0 means the first curve
                            // only, 1 both curves, other values none
  uint8_t codeH;            // network analyzer: bridge mode
  uint8_t format;  // measurement format: 1 phase, 3 VSWR, 4 reflection coefficient, 6 cable loss, 7
                   // group delay
  uint8_t phaseUnwrapped;  // 1 when phase values are already unwrapped
  int16_t countC;          // network analyzer: the trace's unsigned value (low 16 bits)
  double levelReference;   // reference level of level formats; the reference value handed to unit
                           // conversion
  uint8_t displayUnit;     // unit code in which the values are shown
  double levelAux;         // second scale value of level formats
  double levelRange;       // y range of level formats
  uint8_t scaleMode;       // 0 logarithmic, 1 linear y scale
  double phaseReference;   // reference of phase traces
  double phaseAux;         // second scale value of phase traces
  double phaseRange;       // range of phase and VSWR traces
  double valueC;           // value kept for the main program
  double reflectionRange;  // range of reflection-coefficient traces in rho (shown times 1000 in
                           // milli-rho)
  uint8_t reflectionUnit;  // 35 = rho, any other value = milli-rho
  double cableLossReference;   // reference of cable-loss traces
  double cableLossAux;         // second scale value of cable-loss traces
  double cableLossRange;       // range of cable-loss traces
  double groupDelayReference;  // reference of group-delay traces
  double groupDelayAux;        // second scale value of group-delay traces
  double groupDelayRange;      // range of group-delay traces
} SwpYserie;

// A register: one loaded dataset as a sweep window shows it. Descriptors by kind: 0 trace1 and
// trace1Second, 1 trace2 and trace2Second, 2 limitLine1, 3 limitLine2.
typedef struct SwpSwRg {
  int16_t rgId;             // register number; -1 when the register is free (reset value)
  int16_t swId;             // number of the sweep that shows the register
  char labelA[32];          // text kept for the main program
  char labelB[32];          // text kept for the main program
  int16_t kindA;            // value kept for the main program
  char title[61];           // graph title of the register
  char operatorName[32];    // name of the measuring person set when the main program fills the
                            // register
  int16_t kindB;            // value kept for the main program
  double valueA;            // value kept for the main program
  double xStep;             // x distance between samples as the main program keeps it
  double xFirst;            // x value (frequency, time or distance) of the first sample
  double xLast;             // x value of the last sample
  double trace1ValueA;      // value of trace 1 kept for the main program
  double trace1ValueB;      // value of trace 1 kept for the main program
  double trace1ValueC;      // value of trace 1 kept for the main program
  SwpYserie trace1;         // trace 1, first curve; its unit and format fields describe trace 1
  SwpYserie trace1Second;   // trace 1, second curve (lower curve of a band)
  SwpYserie limitLine1;     // limit line 1 sampled over the x range
  SwpYserie limitLine2;     // limit line 2 sampled over the x range
  double trace2ValueA;      // value of trace 2 kept for the main program
  double trace2ValueB;      // value of trace 2 kept for the main program
  double trace2ValueC;      // value of trace 2 kept for the main program
  SwpYserie trace2;         // trace 2, first curve; its unit and format fields describe trace 2
  SwpYserie trace2Second;   // trace 2, second curve
  SwpYserie constellation;  // constellation raster: count of cells and a block of one-byte cells
                            // (values 0 to 3)
} SwpSwRg;

// Result records. Channel power, TDMA power, carrier-to-noise and cable loss share one layout.
typedef struct SwpMtChannelPowerDob {
  uint8_t valid;  // 1 when the result is present, 0 when not
  double value;   // channel power, TDMA burst power, carrier-to-noise ratio or cable loss, in the
                  // unit of unit
  uint8_t unit;   // unit number of value
  uint8_t settingCode;  // SwpMtChannelPowerDob only: three-valued code (0, 1, 2) of a channel-power
                        // measurement setting as the getter reads it; the other three records do
                        // not use the byte; member 240 of SwpMtChannelPowerDob
} SwpMtChannelPowerDob;
typedef SwpMtChannelPowerDob SwpMtTdmaPowerDob;
typedef SwpMtChannelPowerDob SwpMtCarrierNoiseDob;
typedef SwpMtChannelPowerDob SwpMtCableLossDob;

// Occupied bandwidth.
typedef struct SwpMtOccupiedBwDob {
  uint8_t valid;        // 1 when the result is present
  double bandwidth;     // occupied bandwidth in the unit of unit (the main program shows Hz)
  uint8_t unit;         // unit number of bandwidth
  double resultValue2;  // second numeric value of the occupied-bandwidth result
  double resultValue3;  // third numeric value of the occupied-bandwidth result
} SwpMtOccupiedBwDob;

// Total harmonic distortion.
typedef struct SwpMtHarmonicDistortionDob {
  uint8_t valid;      // 1 when the result is present (the main program shows the values only for 1)
  double thdPower;    // total harmonic distortion as a level ratio, dB
  double thdPercent;  // total harmonic distortion in percent
} SwpMtHarmonicDistortionDob;

// AM modulation depth.
typedef struct SwpMtAMModulationDepthDob {
  uint8_t valid;           // 1 when the modulation depth is present
  double modulationDepth;  // AM modulation depth, percent
  double thresholdLevel;   // modulation-depth threshold level, dBm
  uint8_t thresholdCode;   // three-valued code (0, 1, 2) of the threshold setting; the main program
                           // shows thresholdLevel only when it is 1
} SwpMtAMModulationDepthDob;

// DVB shoulder attenuation.
typedef struct SwpMtShoulderAttenuationDob {
  uint8_t valid;              // nonzero when the shoulder values are present
  uint8_t freqResponseValid;  // nonzero when the frequency response is present
  double lowerShoulder;       // lower shoulder attenuation, dB
  double upperShoulder;       // upper shoulder attenuation, dB
  double freqResponse;        // frequency response, dB
  double upperStartFreq;      // upper shoulder start frequency, Hz
  double upperStopFreq;       // upper shoulder stop frequency, Hz
  double lowerStartFreq;      // lower shoulder start frequency, Hz
  double lowerStopFreq;       // lower shoulder stop frequency, Hz
} SwpMtShoulderAttenuationDob;

// Power-meter values.
typedef struct SwpMtPowerMeterDob {
  uint8_t valid;  // nonzero when the power-meter result is present
  double power;   // measured power; also the forward value of the forward/reflected display
  double powerB;  // second power value, passed with power to the forward/reflected power conversion
  double powerC;  // third power value
  double powerD;  // fourth power value
  double reflectedPower;  // reflected power, shown as power, VSWR or return loss
  double powerF;          // sixth power value
} SwpMtPowerMeterDob;

// Vector voltmeter.
typedef struct SwpMtVectorVoltMeterDob {
  uint8_t valid;        // 1 when magnitude and phase are valid and the result's third flag is set
  double magnitude;     // vector-voltmeter magnitude, dB
  double phase;         // vector-voltmeter phase, degrees
  double refMagnitude;  // reference magnitude, dB
  double refPhase;      // reference phase, degrees
  uint8_t refEnabled;   // reference enabled: three-valued code (0, 1, 2) of the reference setting;
                        // nonzero: the main program shows the reference values beside the result
} SwpMtVectorVoltMeterDob;

// Adjacent-channel power.
typedef struct SwpMtAcpAclrDob {
  uint8_t valid;           // nonzero when the result is present
  double reserved4;        // not filled by the library
  double reserved12;       // not filled by the library
  double lowerRefChannel;  // zero-based number of the transmit channel that is the reference of the
                           // lower adjacent channels, as a double
  double upperRefChannel;  // zero-based number of the transmit channel that is the reference of the
                           // upper adjacent channels, as a double
  double reserved36;       // not filled by the library
  double reservedArray[12];  // not filled by the library
  double txPower[12];        // power of transmit channels 1 to 12
  double totalPower;         // total power of the transmit channels
  double lowerAdjPower[12];  // power of lower adjacent channels 0 to 11
  double upperAdjPower[12];  // power of upper adjacent channels 0 to 11
} SwpMtAcpAclrDob;

// One marker of SwpMtMarkerDob.
typedef struct SwpMtMarker {
  uint8_t state;         // marker state as the dataset's marker reports it
  double xValue;         // marker position (x value)
  uint8_t xUnit;         // unit number of xValue
  double attachedValue;  // marker 1: a further value of the spectrum result that the getter
                         // attaches; 0.0 for markers 2 to 6
  double yValue;         // marker level
  double hvmValue;       // value of the marker as a frequency-selective (Hvm) marker
  uint8_t yUnit;         // unit number of yValue
} SwpMtMarker;

// Markers 1 to 6.
typedef struct SwpMtMarkerDob {
  SwpMtMarker markers[6];  // markers 1 to 6
} SwpMtMarkerDob;

// One limit-line result of SwpMtLimitLineDob.
typedef struct SwpMtLimitLine {
  uint8_t enabled;  // 1 when the limit line is on in the dataset
  uint8_t result;   // limit-check result code
} SwpMtLimitLine;

// Limit-line results of limit lines 1 and 2.
typedef struct SwpMtLimitLineDob {
  SwpMtLimitLine limitLines[2];  // limit lines 1 and 2
} SwpMtLimitLineDob;

// One entry of SwpMtElectricalCableLengthDob.
typedef struct SwpMtElectricalCableLength {
  uint8_t valid;  // 1 when the length is present
  double length;  // electrical cable length in the unit of unit
  uint8_t unit;   // unit number of length: 27 metre, 30 foot
} SwpMtElectricalCableLength;

// Electrical cable length (the program shows entry 0).
typedef struct SwpMtElectricalCableLengthDob {
  SwpMtElectricalCableLength entries[2];
} SwpMtElectricalCableLengthDob;

// Spectrum emission mask. `trace` is the 1201-point mask trace; its block belongs to the holder.
typedef struct SwpMtSEMDob {
  uint8_t valid;                 // validity flag; the getter does not fill it
  double txPower;                // transmit power, dBm; the missing-value marker when absent
  SwpYserie trace;               // descriptor of the 1201-point emission-mask trace; stored as a
                                 // SwpSwRgYserieData composite under id 6, its samples under id 7
  double rangeFrequency[20];     // frequency of mask ranges 1 to 20, Hz
  double rangePowerAbs[20];      // absolute power per range, dBm
  double rangePowerRel[20];      // relative power per range, dB
  double rangePowerLimit[20];    // power limit per range, dB
  uint8_t rangeLimitResult[20];  // limit-check result code per range
} SwpMtSEMDob;

// One scrambling code of SwpMtWCDMADob.
typedef struct SwpMtWCDMAScramblingCodeDob {
  uint8_t valid;  // 1 when this scrambling code was found
  int32_t code;   // scrambling code number
  float power;    // power of the code
} SwpMtWCDMAScramblingCodeDob;

// WCDMA results: kept for the program, never filled from a dataset.
typedef struct SwpMtWCDMADob {
  uint8_t inSync;                                 // nonzero: "SYNC OK"; 0: "SYNC NOT FOUND"
  float value4;                                   // result not shown by the main program
  float totalPower;                               // total power, dBm
  float carrierFreqError;                         // carrier frequency error, Hz
  int16_t activeChannels;                         // number of active channels
  float pschPower;                                // P-SCH power, dBm
  float sschPower;                                // S-SCH power, dBm
  float cpichPower;                               // CPICH power, dBm
  float cpichEcIo;                                // CPICH Ec/Io, dB
  float cpichEvm;                                 // CPICH symbol EVM rms, percent
  float pccpchPower;                              // P-CCPCH power, dBm
  float pccpchEcIo;                               // P-CCPCH Ec/Io, dB
  float pccpchEvm;                                // P-CCPCH symbol EVM rms, percent
  SwpMtWCDMAScramblingCodeDob scramblingCode[8];  // scrambling codes 1 to 8 at 52 + 12 i; member 13
                                                  // + i is entry i as a nested record
  float pschPowerRel;                             // P-SCH power relative, dB
  float sschPowerRel;                             // S-SCH power relative, dB
  float pccpchPowerRel;                           // P-CCPCH power relative, dB
} SwpMtWCDMADob;

// One code-domain channel of SwpMtCDMA2000Dob.
typedef struct SwpMtCDMA2000OutCDPDob {
  double value0;
  double value8;
  double value16;
  double value24;
  double value32;
  double value40;
  uint32_t count48;
  uint32_t count52;
  uint32_t count56;
  uint32_t count60;
  uint32_t count64;
  uint32_t count68;
  double value72;
  uint8_t flag80;
  uint8_t flag81;
  int32_t code84;
  int32_t code88;
  uint8_t flag92;
  int32_t code96;
} SwpMtCDMA2000OutCDPDob;

// cdma2000 results: kept in documents only.
typedef struct SwpMtCDMA2000Dob {
  uint8_t state0;          // status byte
  uint8_t inSync;          // nonzero: the results are valid; 0: the main program shows "--.-"
  float rho;               // rho
  float tau;               // tau
  float compositeEvm;      // composite EVM, percent
  float totalPower;        // total power, dBm
  int16_t activeChannels;  // number of active channels
  float carrierFreqError;  // carrier frequency error, Hz
  float value28;           // further result
  float peakToAverage;     // peak-to-average ratio, dB
  float value36;           // further result
  float value40;           // further result
  float pilotPower;        // pilot channel power, dBm
  float pilotRelTotal;     // pilot power relative to total, dB
  float syncPower;         // sync channel power, dBm
  float syncRelTotal;      // sync power relative to total, dB
  float syncRelPilot;      // sync power relative to pilot, dB
  float value64;           // in no member list; not stored
  float pageRelTotal;      // paging channel power relative to total, dB
  float pageRelPilot;      // paging channel power relative to pilot, dB
  int32_t value76;         // further result
  SwpMtCDMA2000OutCDPDob codeChannel[128];  // code-domain channel entries at 80 + 100 i; member 40
                                            // + i is entry i as a nested record
  int32_t codeIndex[128];                   // 128 signed 32-bit values, one member
} SwpMtCDMA2000Dob;

// Digital-TV result records. An error ratio: mantissa / 10 x 10^-exponent.
typedef struct SwpMtDvbErrorRate {
  int32_t mantissa;  // mantissa of the error ratio in tenths (ratio = mantissa / 10 x 10^-exponent,
                     // the error-rate form of
  int32_t exponent;  // decimal exponent of the error ratio
} SwpMtDvbErrorRate;

// One entry of the DVB-T2 PLP table.
typedef struct SwpMtDvbt2PLP {
  uint8_t firstValue;  // first value of the entry as the measurement gives it (not shown by the
                       // main program)
  uint8_t firstValueState;              // state code; member 3 repeats this byte
  uint8_t plpId;                        // PLP id
  uint8_t plpIdState;                   // state code; member 240 (member 3 carries byte 1)
  uint8_t plpType;                      // PLP type code; member 12 repeats this byte
  uint8_t plpTypeState;                 // state code; member 13 repeats this byte
  uint8_t modulation;                   // PLP constellation code
  uint8_t modulationState;              // state code
  uint8_t rotation;                     // constellation rotation (off/on code)
  uint8_t rotationState;                // state code
  uint8_t fecType;                      // FEC type code
  uint8_t fecTypeState;                 // state code
  uint8_t codeRate;                     // code rate code
  uint8_t codeRateState;                // state code
  uint8_t payloadType;                  // payload type code
  uint8_t payloadTypeState;             // state code
  uint8_t timeInterleavingType;         // time interleaving type code
  uint8_t timeInterleavingTypeState;    // state code
  uint8_t timeInterleavingLength;       // time interleaving length
  uint8_t timeInterleavingLengthState;  // state code
  int16_t numBlocksMax;                 // maximum number of FEC blocks
  uint8_t numBlocksMaxState;            // state code
  uint8_t plpMode;                      // PLP mode code
  uint8_t plpModeState;                 // state code
  uint8_t staticFlag;                   // static flag (off/on code)
  uint8_t staticFlagState;              // state code
  uint8_t staticPaddingFlag;            // static padding flag
  uint8_t staticPaddingFlagState;       // state code
  uint8_t fixedFrequencyFlag;           // fixed frequency flag
  uint8_t fixedFrequencyFlagState;      // state code
  uint8_t firstRfIndex;                 // first RF index
  uint8_t firstRfIndexState;            // state code
  uint8_t inBandA;                      // in-band signalling A flag
  uint8_t inBandAState;                 // state code
  uint8_t inBandB;                      // in-band signalling B flag
  uint8_t inBandBState;                 // state code
  uint8_t reserved1;                    // reserved_1 bits (shown in hex)
  uint8_t reserved1State;               // state code
  uint8_t firstFrameIndex;              // first frame index
  uint8_t firstFrameIndexState;         // state code
  uint8_t frameInterval;                // frame interval
  uint8_t frameIntervalState;           // state code
} SwpMtDvbt2PLP;

// DVB-T2 L1-pre signalling, value and state pairs.
typedef struct SwpMtDvbt2L1Pre {
  uint8_t item01;              // code (first L1-pre field)
  uint8_t item01State;         // state code
  uint8_t item02;              // code
  uint8_t item02State;         // state code
  uint8_t guardInterval;       // guard interval code
  uint8_t guardIntervalState;  // state code
  uint8_t pilotPattern;        // pilot pattern code
  uint8_t pilotPatternState;   // state code
  uint8_t item05;              // off/on code
  uint8_t item05State;         // state code
  int32_t item06;              // 32-bit value
  uint8_t item06State;         // state code
  uint8_t item07;              // byte value
  uint8_t item07State;         // state code
  uint8_t item08;              // code
  uint8_t item08State;         // state code
  int16_t item09;              // 16-bit value
  uint8_t item09State;         // state code
  int16_t item10;              // 16-bit value
  uint8_t item10State;         // state code
  int16_t item11;              // 16-bit value
  uint8_t item11State;         // state code
  uint8_t item12;              // byte value
  uint8_t item12State;         // state code
  uint8_t item13;              // byte value
  uint8_t item13State;         // state code
  int32_t item14;              // 32-bit value
  uint8_t item14State;         // state code
  uint8_t l1Modulation;        // L1 constellation code
  uint8_t l1ModulationState;   // state code
  uint8_t l1CodeRate;          // L1 code rate code
  uint8_t l1CodeRateState;     // state code
  uint8_t item17;              // code
  uint8_t item17State;         // state code
  uint8_t item18;              // off/on code
  uint8_t item18State;         // state code
  int32_t item19;              // 32-bit value
  uint8_t item19State;         // state code
  int32_t item20;              // 32-bit value
  uint8_t item20State;         // state code
  uint8_t item21;              // off/on code
  uint8_t item21State;         // state code
  uint8_t item22;              // code
  uint8_t item22State;         // state code
  uint8_t item23;              // byte value
  uint8_t item23State;         // state code
  uint8_t item24;              // byte value
  uint8_t item24State;         // state code
  uint8_t item25;              // byte value
  uint8_t item25State;         // state code
  uint8_t item26;              // byte value
  uint8_t item26State;         // state code
  uint8_t item27;              // byte value
  uint8_t item27State;         // state code
} SwpMtDvbt2L1Pre;

// One DVB-T2 auxiliary stream.
typedef struct SwpMtDvbt2PLPAuxStream {
  uint8_t streamType;          // auxiliary stream type code
  uint8_t streamTypeState;     // state code
  int32_t privateConfig;       // 32-bit private configuration of the stream
  uint8_t privateConfigState;  // state code
} SwpMtDvbt2PLPAuxStream;

// One entry of the DVB-T2 RF list.
typedef struct SwpMtDvbt2PLPAuxRF {
  uint8_t rfIndex;         // RF index
  uint8_t rfIndexState;    // state code
  int32_t frequency;       // RF frequency
  uint8_t frequencyState;  // state code
} SwpMtDvbt2PLPAuxRF;

// Digital-TV measurement results. Per-layer arrays hold layers A, B, C (ISDB-T); the other
// standards use entry 0.
typedef struct SwpMtDvbDob {
  uint8_t standard;  // TV standard code of the result: 0 DVB-T/H, 1 ISDB-T (whose results come per
                     // layer), 2 DVB-T2, 3 other
  uint8_t resultValid;            // nonzero when the measurement result is valid
  uint8_t bitstream;              // bitstream code of the result
  double level;                   // channel power / level in the unit of levelUnit
  uint8_t levelState;             // state code
  uint8_t levelLimit;             // limit-check code
  uint8_t levelUnit;              // unit number of level
  double crestFactor;             // crest factor, dB
  double carrierOffset;           // carrier frequency offset, Hz
  uint8_t carrierOffsetState;     // state code
  uint8_t carrierOffsetLimit;     // limit-check code
  double symbolRateOffset;        // symbol rate offset, ppm
  uint8_t symbolRateOffsetState;  // state code
  uint8_t symbolRateOffsetLimit;  // limit-check code
  int32_t symbolsProcessed;       // symbols (DVB-T2: cells) processed
  uint8_t symbolsProcessedState;  // state code
  uint8_t fftMode;                // FFT mode (DVB-T/H) or ISDB-T mode code
  uint8_t fftModeState;           // state code
  uint8_t guardInterval;          // guard interval code
  uint8_t guardIntervalState;     // state code
  int32_t tpsReserved;  // TPS reserved bits of frames 1 to 4, four bits per frame (16-bit value)
  uint8_t tpsReservedState;       // state code
  uint8_t sidebandPosition;       // sideband position code (0 normal, 1 inverse)
  uint8_t sidebandPositionState;  // state code
  uint8_t sidebandPositionLimit;  // limit-check code
  uint8_t demodulatorLock;        // OFDM demodulator lock code
  uint8_t demodulatorLockState;   // state code
  uint8_t fecDecoderLock;         // FEC decoder lock code
  uint8_t fecDecoderLockState;    // state code
  int16_t measurementShort72;     // 16-bit result as the measurement gives it
  int32_t constellationRows;  // number of rows of the constellation raster that the register holds;
                              // rows x columns cells
  int32_t constellationColumns;  // number of columns of the constellation raster
  double merKSamples;            // number of MER(k) samples, an unsigned count stored as a double
  uint8_t merKValid;             // nonzero when the MER(k) result is valid
  double merKRms;                // MER(k) rms, dB
  int32_t measurementLong104;    // 32-bit result of the measurement
  int32_t measurementLong108;    // 32-bit result of the measurement
  uint8_t acquisition;           // acquisition code of the measurement
  double tsBitrate[3];  // MPEG transport-stream bit rate per layer A, B, C (single-layer standards
                        // use entry 0)
  uint8_t tsBitrateState[3];            // state code, per layer
  double merRms[3];                     // MER rms per layer, dB
  uint8_t merRmsState[3];               // state code, per layer
  uint8_t merRmsLimit[3];               // limit-check code, per layer
  double merPeak[3];                    // MER peak per layer, dB
  uint8_t merPeakState[3];              // state code
  uint8_t merPeakLimit[3];              // limit-check code
  SwpMtDvbErrorRate berViterbi[3];      // BER before Viterbi per layer (members for layers A, B, C)
  uint8_t berViterbiState[3];           // state code
  uint8_t berViterbiLimit[3];           // limit-check code
  SwpMtDvbErrorRate berReedSolomon[3];  // BER before Reed-Solomon per layer
  uint8_t berReedSolomonState[3];       // state code
  uint8_t berReedSolomonLimit[3];       // limit-check code
  SwpMtDvbErrorRate per[3];             // packet error ratio per layer
  uint8_t perState[3];                  // state code
  uint8_t perLimit[3];                  // limit-check code
  int32_t packetErrors[3];              // packet errors per layer
  uint8_t packetErrorsState[3];         // state code
  uint8_t packetErrorsLimit[3];         // limit-check code
  uint8_t constellation[3];             // constellation (modulation) code per layer
  uint8_t constellationState[3];        // state code
  int32_t segments[3];                  // number of segments per layer (ISDB-T)
  uint8_t segmentsState[3];             // state code
  double evmRms;                        // EVM rms, %
  uint8_t evmRmsState;                  // state code
  uint8_t evmRmsLimit;                  // limit-check code
  double evmPeak;                       // EVM peak, %
  uint8_t evmPeakState;                 // state code
  uint8_t evmPeakLimit;                 // limit-check code
  uint8_t hierarchy;                    // hierarchy code (shown before the constellation)
  uint8_t hierarchyState;               // state code
  int32_t cellId;                       // cell id (16-bit value)
  uint8_t cellIdState;                  // state code
  uint8_t mpeFecHp;                     // MPE-FEC high priority (off/on code)
  uint8_t mpeFecHpState;                // state code
  uint8_t mpeFecLp;                     // MPE-FEC low priority
  uint8_t mpeFecLpState;                // state code
  uint8_t timeSlicingHp;                // time slicing high priority
  uint8_t timeSlicingHpState;           // state code
  uint8_t timeSlicingLp;                // time slicing low priority
  uint8_t timeSlicingLpState;           // state code
  uint8_t lengthIndicator;              // TPS length indicator
  uint8_t lengthIndicatorState;         // state code
  uint8_t codeRateHp;                   // code rate high priority
  uint8_t codeRateHpState;              // state code
  uint8_t codeRateLp;                   // code rate low priority
  uint8_t codeRateLpState;              // state code
  uint8_t interleaver;                  // interleaver code
  uint8_t interleaverState;             // state code
  double merTotalRms;                   // MER total rms, dB
  uint8_t merTotalRmsState;             // state code
  uint8_t merTotalRmsLimit;             // limit-check code (member 240)
  double merTotalPeak;                  // MER total peak, dB
  uint8_t merTotalPeakState;            // state code
  uint8_t merTotalPeakLimit;            // limit-check code (member 241)
  double merTmcc;                       // MER of the TMCC carriers, dB (ISDB-T)
  uint8_t merTmccState;                 // state code
  uint8_t merTmccLimit;                 // limit-check code (member 242)
  double merAc;                         // MER of the AC carriers, dB (ISDB-T)
  uint8_t merAcState;                   // state code
  uint8_t merAcLimit;                   // limit-check code (member 243)
  SwpMtDvbErrorRate berAfterReedSolomon[3];  // BER after Reed-Solomon per layer
  uint8_t berAfterReedSolomonState[3];       // state code
  uint8_t berAfterReedSolomonLimit[3];       // limit-check code
  uint8_t systemIdentification;              // ISDB-T TMCC system identification code
  uint8_t systemIdentificationState;         // state code
  uint8_t parameterSwitching;                // ISDB-T parameter switching indicator
  uint8_t parameterSwitchingState;           // state code
  uint8_t emergencyAlarm;                    // ISDB-T emergency alarm broadcasting flag
  uint8_t emergencyAlarmState;               // state code
  uint8_t partialReception;                  // ISDB-T partial reception flag
  uint8_t partialReceptionState;             // state code
  double phaseShiftCorrection;  // ISDB-T phase shift correction value (unsigned value stored as a
                                // double)
  uint8_t phaseShiftCorrectionState;  // state code
  double reservedBits;                // ISDB-T TMCC reserved bits (16-bit value stored as a double)
  uint8_t reservedBitsState;          // state code
  uint8_t timeInterleaving[3];        // time interleaving code per layer (ISDB-T)
  uint8_t timeInterleavingState[3];   // state code
  uint8_t layerCodeRate[3];           // code rate per layer (ISDB-T)
  uint8_t layerCodeRateState[3];      // state code
  uint8_t pilotPattern;               // DVB-T2 pilot pattern code
  uint8_t pilotPatternState;          // state code
  uint8_t bandwidthExtension;         // DVB-T2 bandwidth extension (off/on code)
  uint8_t bandwidthExtensionState;    // state code
  uint8_t decodedPlpId;               // id of the decoded PLP
  uint8_t decodedPlpIdState;          // state code
  uint8_t rotation;                   // constellation rotation of the decoded PLP (off/on code)
  uint8_t rotationState;              // state code
  uint8_t t2Code521;                  // DVB-T2 code byte shown with the TS packet error ratio
  uint8_t t2Code521State;             // state code
  double merL1Rms;                    // MER of the L1 signalling rms, dB
  uint8_t merL1RmsState;              // state code
  uint8_t merL1RmsLimit;              // limit-check code
  double merL1Peak;                   // MER of the L1 signalling peak, dB
  uint8_t merL1PeakState;             // state code
  uint8_t merL1PeakLimit;             // limit-check code
  double merPlpRms;                   // MER of the PLP rms, dB
  uint8_t merPlpRmsState;             // state code
  uint8_t merPlpRmsLimit;             // limit-check code
  double merPlpPeak;                  // MER of the PLP peak, dB
  uint8_t merPlpPeakState;            // state code
  uint8_t merPlpPeakLimit;            // limit-check code
  double evmPlpRms;                   // EVM of the PLP rms, %
  uint8_t evmPlpRmsState;             // state code
  uint8_t evmPlpRmsLimit;             // limit-check code
  double evmPlpPeak;                  // EVM of the PLP peak, %
  uint8_t evmPlpPeakState;            // state code
  uint8_t evmPlpPeakLimit;            // limit-check code
  double ldpcIterations;              // LDPC iterations
  uint8_t ldpcIterationsState;        // state code
  uint8_t ldpcIterationsLimit;        // limit-check code
  SwpMtDvbErrorRate berLdpc;          // BER before LDPC
  uint8_t berLdpcState;               // state code
  uint8_t berLdpcLimit;               // limit-check code
  SwpMtDvbErrorRate berBch;           // BER before BCH
  uint8_t berBchState;                // state code
  uint8_t berBchLimit;                // limit-check code
  SwpMtDvbErrorRate tsPacketErrorRatio;  // TS packet error ratio
  uint8_t tsPacketErrorRatioState;       // state code
  uint8_t tsPacketErrorRatioLimit;       // limit-check code
  SwpMtDvbErrorRate bbFrameErrorRatio;   // BBFRAME error ratio
  uint8_t bbFrameErrorRatioState;        // state code
  uint8_t bbFrameErrorRatioLimit;        // limit-check code
  uint8_t decodedPlpIndex;  // index in plp of the entry whose PLP id equals decodedPlpId with state
                            // 2; 0 when none
  uint8_t t2Value655;       // DVB-T2 byte result
  uint8_t t2Value655State;  // state code
  uint8_t reserved657;      // not stored
  SwpMtDvbt2PLP plp[255];   // PLP table, 255 entries of 44 bytes
  SwpMtDvbt2L1Pre l1Pre;    // DVB-T2 L1-pre signalling
  int32_t l1PostValue11964;       // L1-post value (16-bit) of the measurement
  uint8_t l1PostValue11964State;  // state code
  uint8_t l1PostValue11969;       // L1-post byte value
  uint8_t l1PostValue11969State;  // state code
  uint8_t l1PostValue11971;       // L1-post byte value
  uint8_t l1PostValue11971State;  // state code
  int32_t l1PostValue11976;       // L1-post 32-bit value
  uint8_t l1PostValue11976State;  // state code
  uint8_t l1PostValue11981;       // L1-post byte value
  uint8_t l1PostValue11981State;  // state code
  int32_t l1PostValue11984;       // L1-post 32-bit value
  uint8_t l1PostValue11984State;  // state of the value, the low byte of the measurement's state as
                                  // stored (not through the state table; equals the state code for
                                  // states 0 to 5)
  uint8_t l1PostValue11989;       // L1-post byte value
  uint8_t l1PostValue11989State;  // state code
  SwpMtDvbt2PLPAuxStream auxStream[15];  // auxiliary streams, 15 entries of 12 bytes
  SwpMtDvbt2PLPAuxRF auxRf[8];           // RF list, 8 entries of 12 bytes
  double phaseGdSamples;  // number of phase/group-delay samples, as a double; the getter takes it
                          // from the dataset setup
  double amplitudePeakToPeak;  // amplitude peak-to-peak value; the main program fills it from the
                               // phase/group-delay peak-to-peak export
  double phaseGdPeakToPeak;  // phase or group-delay peak-to-peak value, filled the same way; shown
                             // as phase or group-delay peak-to-peak
  int32_t esr5;              // ESR5 value (percent); member 244
  uint8_t esr5State;         // state code; member 245
} SwpMtDvbDob;

// Echo pattern.
typedef struct SwpMtDvbEchoPattern {
  uint8_t valid;                 // 1 when the echo pattern is present (reset 0)
  float firstSampleTime;         // time of the first sample of the pattern (reset 0.0)
  float sampleStepSize;          // time step between samples (reset 0.0)
  float guardStart;              // start of the guard interval, seconds (reset 0.0)
  float guardStop;               // end of the guard interval, seconds (reset 0.0)
  int32_t levelDataLength;       // number of valid samples in pattern (reset 0)
  float pattern[8192];           // echo-pattern level samples
  float value32792;              // echo-pattern result (reset 0.0)
  float echoDetectionThreshold;  // echo detection threshold (reset 0.0)
  int32_t count32800;            // 32-bit value of the echo pattern (reset 0)
  float listA[200];              // first list of 200 values
  float listB[200];              // second list of 200 values
  double setupValueA;            // value taken from the dataset setup (reset 0.0)
  double peakListThreshold;      // peak-list threshold, taken from the dataset setup
  double extraA;     // filled only in the second of the two records that the echo-pattern getter
                     // fills: the reference echo pattern; member 240
  double extraB;     // filled like extraA; member 241
  uint8_t tail[72];  // not filled by the library, member 242
} SwpMtDvbEchoPattern;

// MPEG decoder results. Bytes 89 on belong to the program.
typedef struct SwpMtMpegDob {
  uint8_t valid;             // 1 when MPEG decoder results are present (reset 0)
  int32_t networkId;         // network id
  char networkProvider[20];  // network provider name, 8-bit text
  int32_t serviceId;         // service id
  char serviceName[20];      // service name
  int32_t videoPid;          // video PID
  int32_t videoDataRate;     // video data rate
  uint8_t videoFrameRate;    // video frame rate code
  uint8_t videoFormat;       // video format code
  int32_t videoWidth;  // first video size value; the main program shows the size as this value, " x
                       // " and videoHeight
  int32_t videoHeight;            // second video size value
  int32_t audioPid;               // audio PID
  int32_t audioDataRate;          // audio data rate
  int32_t audioSampling;          // audio sampling rate
  uint8_t audioFormat;            // audio format code
  char audioLanguage[4];          // audio language, 8-bit text
  uint8_t mainProgramPart[1043];  // belongs to the main program; copied in and out, not filled by
                                  // the library, member 240 (reset 0)
} SwpMtMpegDob;

// Window records. A rectangle in pixels.
typedef struct SwpSwRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} SwpSwRect;

// A font of the window texts.
typedef struct SwpSwFont {
  char fontName[20];
  float fontSize;
} SwpSwFont;

// The five fonts of a sweep window.
typedef struct SwpSwMdiFonts {
  SwpSwFont font1;
  SwpSwFont font2;
  SwpSwFont font3;
  SwpSwFont font4;
  SwpSwFont font5;
} SwpSwMdiFonts;

// A window: kind, title, panes and description.
typedef struct SwpWin {
  int16_t windowKind;       // 0 free slot, 1 sweep window, 2 screen window
  int16_t formId;           // sweep-window number, or screen-record index of a screen window
  uint8_t drawingEnabled;   // 1 when the window may be drawn
  uint8_t sizing;           // 1 while the main program resizes the window
  double windowValue;       // value kept for the main program
  int32_t placementA;       // window placement values kept for the main program
  int32_t placementB;       // window placement values kept for the main program
  int32_t placementC;       // window placement values kept for the main program
  int32_t placementD;       // window placement values kept for the main program
  int32_t placementE;       // window placement values kept for the main program
  int32_t placementF;       // window placement values kept for the main program
  int32_t placementG;       // window placement values kept for the main program
  int32_t placementH;       // window placement values kept for the main program
  int32_t referenceHeight;  // reference height of the window
  int32_t referenceWidth;   // reference width of the window
  char windowTitle[56];     // window title
  uint8_t modified;         // 1 when the window has unsaved changes
  uint8_t windowFlag;       // flag kept for the main program
  int16_t contentSource;    // where the content came from; 4 = preview of the dataset viewer
  uint8_t showStatusPane;   // status pane shown
  uint8_t showResultsPane;  // results pane shown
  uint8_t showMarkers;      // marker table shown
  uint8_t showResultTable;  // result table shown
  uint8_t showDescription;  // description pane shown
  char description[1120];   // description text
  int16_t windowWord;       // value kept for the main program
  int16_t layoutValue;      // layout value 2 to 4
} SwpWin;

// A sweep window: sweep chain, colours, fonts and pane layout.
typedef struct SwpSwWin {
  int16_t winId;             // window number (1 to 200) of the sweep window
  int16_t swWinWord;         // value kept for the main program
  int16_t activeSwId;        // active sweep of the window
  int16_t firstSwId;         // first sweep of the window's chain
  int32_t backgroundColour;  // background colour, 0x00BBGGRR
  int32_t textColour;        // text colour
  int32_t colourA;  // further colours and drawing values of the window, kept for the main program
  int32_t colourB;  // further colours and drawing values of the window, kept for the main program
  int32_t colourC;  // further colours and drawing values of the window, kept for the main program
  int32_t colourD;  // further colours and drawing values of the window, kept for the main program
  int32_t colourE;  // further colours and drawing values of the window, kept for the main program
  int32_t colourF;  // further colours and drawing values of the window, kept for the main program
  int32_t colourG;  // further colours and drawing values of the window, kept for the main program
  int32_t colourH;  // further colours and drawing values of the window, kept for the main program
  int32_t colourI;  // further colours and drawing values of the window, kept for the main program
  int32_t colourJ;  // further colours and drawing values of the window, kept for the main program
  int32_t colourK;  // further colours and drawing values of the window, kept for the main program
  int32_t colourL;  // further colours and drawing values of the window, kept for the main program
  int32_t colourM;  // further colours and drawing values of the window, kept for the main program
  int32_t layoutA;  // layout values
  int32_t layoutB;  // layout values
  int32_t layoutC;  // layout values
  uint8_t reserved80[4];  // not stored
  int32_t layoutD;        // layout values
  int32_t layoutE;        // layout values
  int32_t layoutF;        // layout values
  int32_t layoutG;        // layout values
  int32_t layoutH;        // layout values
  SwpSwMdiFonts fonts;    // the five fonts of the window texts
  uint8_t paneFlagA;      // pane flag
  uint8_t paneFlagB;      // pane flag
  uint8_t zoomState;      // zoom state of the window
  SwpSwRect paneRectA;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectB;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectC;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectD;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectE;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectF;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectG;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  SwpSwRect paneRectH;    // pane rectangles of the window layout in pixels; the right and bottom of
                          // the first give the graph width and height
  uint8_t reserved356[16];  // not stored
  int32_t layoutI;          // layout values
  int32_t layoutJ;          // layout values
  int32_t layoutK;          // layout values
  int32_t layoutL;          // layout values
  int32_t layoutM;          // layout values
  int16_t layoutWord;       // layout value
} SwpSwWin;

// The plot of one sweep: chain link, colour, axis ranges and pixel rectangles.
typedef struct SwpSwPlot {
  int16_t winId;        // window number
  int16_t fmId;         // sweep-window number
  int16_t swId;         // sweep number
  int16_t nextSwId;     // next sweep of the window's chain, 0 ends the chain
  int16_t rgId;         // register shown by the sweep, -1 none
  SwpSwRect plotRect;   // rectangle kept for the main program
  int32_t colour;       // trace colour, 0x00BBGGRR
  int32_t plotLongA;    // values kept for the main program
  int32_t plotLongB;    // values kept for the main program
  int32_t plotLongC;    // values kept for the main program
  int32_t plotLongD;    // values kept for the main program
  int32_t plotLongE;    // values kept for the main program
  int32_t plotLongF;    // values kept for the main program
  double plotValueA;    // value kept for the main program
  double yMin;          // y value at the bottom of the graph, first axis (trace 1)
  double yMax;          // y value at the top of the graph, first axis
  double plotValueB;    // value kept for the main program
  double y2Min;         // bottom of the second y axis (trace 2)
  double y2Max;         // top of the second y axis
  double xLogFloor;     // x start used by a logarithmic x axis when xStart is not positive or lies
                        // below xLogFloor / 1e9
  double xStart;        // x value at the left edge of the graph
  double xStop;         // x value at the right edge
  uint8_t xScale;       // 1 logarithmic (base 10) x axis, 0 linear
  uint8_t plotByteA;    // byte kept for the main program
  uint8_t plotByteB;    // byte kept for the main program
  SwpSwRect pixelRect;  // graph rectangle in pixels (left, top, right, bottom)
  SwpSwRect smithRect;  // Smith-chart rectangle in pixels
} SwpSwPlot;

#pragma pack(pop)

#ifdef __cplusplus
}
#define MEDAX_RECORD_ASSERT(c, m) static_assert(c, m)
#else
#define MEDAX_RECORD_ASSERT(c, m) _Static_assert(c, m)
#endif

// Sizes of every record, and the offsets that kxswp and the calculations read.
MEDAX_RECORD_ASSERT(sizeof(SwpSuAdminSettings) == 96, "SwpSuAdminSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuFrequencySettings) == 168, "SwpSuFrequencySettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuAmplitudeSettings) == 240, "SwpSuAmplitudeSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuBandwidthSettings) == 24, "SwpSuBandwidthSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuSweepSettings) == 64, "SwpSuSweepSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuTraceSettings) == 10, "SwpSuTraceSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuChannelAnalysisTraceSettings) == 52,
                    "SwpSuChannelAnalysisTraceSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuLimitLine) == 40, "SwpSuLimitLine size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuDisplayLine) == 12, "SwpSuDisplayLine size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuLineSettings) == 92, "SwpSuLineSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuMeasurementSettings) == 212, "SwpSuMeasurementSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuMarker) == 60, "SwpSuMarker size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuMarkerSettings) == 476, "SwpSuMarkerSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuPowerMeterSettings) == 340, "SwpSuPowerMeterSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuDvbSettings) == 368, "SwpSuDvbSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuGPSSettings) == 48, "SwpSuGPSSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuWCDMASettings) == 16, "SwpSuWCDMASettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuCDMA2000Settings) == 156, "SwpSuCDMA2000Settings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuSEMSettings) == 536, "SwpSuSEMSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuAcpAclrSettings) == 1412, "SwpSuAcpAclrSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpSuDvbMpegDecoderSettings) == 16, "SwpSuDvbMpegDecoderSettings size");
MEDAX_RECORD_ASSERT(sizeof(SwpYserie) == 180, "SwpYserie size");
MEDAX_RECORD_ASSERT(sizeof(SwpSwRg) == 1508, "SwpSwRg size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtChannelPowerDob) == 16, "SwpMtChannelPowerDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtOccupiedBwDob) == 32, "SwpMtOccupiedBwDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtHarmonicDistortionDob) == 20, "SwpMtHarmonicDistortionDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtAMModulationDepthDob) == 24, "SwpMtAMModulationDepthDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtShoulderAttenuationDob) == 60, "SwpMtShoulderAttenuationDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtPowerMeterDob) == 52, "SwpMtPowerMeterDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtVectorVoltMeterDob) == 40, "SwpMtVectorVoltMeterDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtAcpAclrDob) == 436, "SwpMtAcpAclrDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtMarker) == 44, "SwpMtMarker size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtMarkerDob) == 264, "SwpMtMarkerDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtLimitLine) == 2, "SwpMtLimitLine size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtLimitLineDob) == 4, "SwpMtLimitLineDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtElectricalCableLength) == 16, "SwpMtElectricalCableLength size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtElectricalCableLengthDob) == 32,
                    "SwpMtElectricalCableLengthDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtSEMDob) == 852, "SwpMtSEMDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtWCDMAScramblingCodeDob) == 12, "SwpMtWCDMAScramblingCodeDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtWCDMADob) == 160, "SwpMtWCDMADob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtCDMA2000OutCDPDob) == 100, "SwpMtCDMA2000OutCDPDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtCDMA2000Dob) == 13392, "SwpMtCDMA2000Dob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbErrorRate) == 8, "SwpMtDvbErrorRate size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbt2PLP) == 44, "SwpMtDvbt2PLP size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbt2L1Pre) == 84, "SwpMtDvbt2L1Pre size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbt2PLPAuxStream) == 12, "SwpMtDvbt2PLPAuxStream size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbt2PLPAuxRF) == 12, "SwpMtDvbt2PLPAuxRF size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbDob) == 12300, "SwpMtDvbDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtDvbEchoPattern) == 34508, "SwpMtDvbEchoPattern size");
MEDAX_RECORD_ASSERT(sizeof(SwpMtMpegDob) == 1132, "SwpMtMpegDob size");
MEDAX_RECORD_ASSERT(sizeof(SwpSwRect) == 16, "SwpSwRect size");
MEDAX_RECORD_ASSERT(sizeof(SwpSwFont) == 24, "SwpSwFont size");
MEDAX_RECORD_ASSERT(sizeof(SwpSwMdiFonts) == 120, "SwpSwMdiFonts size");
MEDAX_RECORD_ASSERT(sizeof(SwpWin) == 1248, "SwpWin size");
MEDAX_RECORD_ASSERT(sizeof(SwpSwWin) == 396, "SwpSwWin size");
MEDAX_RECORD_ASSERT(sizeof(SwpSwPlot) == 164, "SwpSwPlot size");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, pointCount) == 0, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, seriesOn) == 4, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, samples) == 8, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, pointsB) == 12, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, valueUnit) == 14, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, xUnit) == 15, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, impedance) == 24, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, detector) == 37, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, traceMath) == 38, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, application) == 47, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, measurementKind) == 48, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, format) == 50, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, phaseUnwrapped) == 51, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, levelReference) == 56, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, displayUnit) == 64, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, levelAux) == 68, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, levelRange) == 76, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, scaleMode) == 84, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, phaseReference) == 88, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, phaseRange) == 104, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, reflectionRange) == 120, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, reflectionUnit) == 128, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, cableLossReference) == 132, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpYserie, groupDelayRange) == 172, "SwpYserie layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, xFirst) == 184, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, xLast) == 192, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, trace1) == 224, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, trace1Second) == 404, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, limitLine1) == 584, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, limitLine2) == 764, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, trace2) == 968, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, trace2Second) == 1148, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwRg, constellation) == 1328, "SwpSwRg layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarkerSettings, searchFrequencyStart) == 4,
                    "SwpSuMarkerSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarkerSettings, searchTimeStart) == 20,
                    "SwpSuMarkerSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarkerSettings, distanceSearchStart) == 36,
                    "SwpSuMarkerSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarkerSettings, marker1) == 96, "SwpSuMarkerSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarkerSettings, marker6) == 396, "SwpSuMarkerSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarker, frequencyPosition) == 4, "SwpSuMarker layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarker, timePosition) == 12, "SwpSuMarker layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarker, distance) == 20, "SwpSuMarker layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuMarker, distanceMiles) == 28, "SwpSuMarker layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuDvbSettings, echoCentreSeconds) == 304,
                    "SwpSuDvbSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSuDvbSettings, echoSpanSeconds) == 312, "SwpSuDvbSettings layout");
MEDAX_RECORD_ASSERT(offsetof(SwpMtDvbEchoPattern, pattern) == 24, "SwpMtDvbEchoPattern layout");
MEDAX_RECORD_ASSERT(offsetof(SwpMtDvbEchoPattern, setupValueA) == 34404,
                    "SwpMtDvbEchoPattern layout");
MEDAX_RECORD_ASSERT(offsetof(SwpMtSEMDob, trace) == 12, "SwpMtSEMDob layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, yMin) == 64, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, yMax) == 72, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, y2Min) == 88, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, y2Max) == 96, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, xLogFloor) == 104, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, xStart) == 112, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, xStop) == 120, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, xScale) == 128, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, pixelRect) == 132, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwPlot, smithRect) == 148, "SwpSwPlot layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwWin, fonts) == 104, "SwpSwWin layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwWin, paneRectA) == 228, "SwpSwWin layout");
MEDAX_RECORD_ASSERT(offsetof(SwpSwWin, layoutWord) == 392, "SwpSwWin layout");

#undef MEDAX_RECORD_ASSERT
