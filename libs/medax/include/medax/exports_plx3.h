// libmedax, older-generation (PLX3) datasets: the records the program fills from an old dataset
// file and the staging exports that hand them to the library before a conversion.
//
// The records are byte images, little-endian, doubles aligned to 4 bytes at most. Only the fields
// the library reads or writes are named; every other byte is reserved and left as it came.
//
// Texts: the old records referred to their texts through 32-bit pointers, which a 64-bit process
// cannot carry. Those slots stay reserved; a table record carries its texts after byte 5432 as
// NUL-terminated 8-bit (Windows-1252) fields. The dataset information record uses name,
// description and band name 0 for the dataset header texts 12, 10 and 11.
//
// Calling order for one old dataset: stage the two antenna records, the trace and the dataset
// information; then each of the standard, the channel table and the cable model that the old
// file holds. A table that was not staged reads as a zero record (no name, no points). The
// staging exports copy the record whole (texts included, each cut to its field) and never touch
// their status argument; a null record stages nothing.
#pragma once

#include <platform/export.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)

// One of markers 2 to 6 of the old settings (40 bytes from offset 436 + 40 k).
typedef struct Plx3Marker {
  uint8_t reserved0;
  uint8_t enabled;  // 0 off
  uint8_t type;     // marker type code
  uint8_t reserved3;
  double frequencyPosition;  // Hz
  double timePosition;       // s
  double distancePosition;   // m
  uint8_t reserved28[12];
} Plx3Marker;

// The old dataset's measurement settings (1380 bytes). The conversion writes back into it: the
// network analyzer's start-frequency floor, the distance-to-fault marker clamp, and the spectrum
// analyzer's mode (148) and antenna flag (902).
typedef struct Plx3SettingsRecord {
  double startFrequency;   // 0: Hz, or the start of the x axis
  double stopFrequency;    // 8
  uint8_t centerStepMode;  // 16
  uint8_t reserved17[3];
  double centerStepSize;  // 20: Hz
  uint8_t reserved28;
  uint8_t sweepMode;      // 29
  uint8_t autoSweepTime;  // 30: 0 off
  uint8_t reserved31;
  double sweepTime;  // 32: s
  uint8_t trigger;   // 40: trigger mode, source and slope in one code
  uint8_t reserved41;
  int16_t triggerLevel;  // 42: percent (spectrum only)
  double triggerDelay;   // 44: s
  uint8_t autoRbw;       // 52: 0 off
  uint8_t rbwCode;       // 53
  uint8_t autoVbw;       // 54: 0 off
  uint8_t vbwCode;       // 55
  uint8_t reserved56[70];
  uint8_t amplitudeUnit;   // 126: unit code
  uint8_t scaleRange;      // 127: scale-range code
  double referenceLevel;   // 128: in the unit at 126
  double referenceOffset;  // 136: dB
  uint8_t rfInput;         // 144
  uint8_t traceMode;       // 145
  uint8_t reserved146;
  uint8_t detector;         // 147
  uint8_t measurementMode;  // 148: selects the conversion
  uint8_t reserved149[3];
  double channelBandwidth;  // 152: channel power, Hz
  uint8_t reserved160[4];
  double burstLength;  // 164: s
  uint8_t reserved172[4];
  double pmFrequency;  // 176: power meter, Hz
  uint8_t pmUnit;      // 184: unit code
  uint8_t reserved185[3];
  double pmReference;  // 188
  uint8_t pmMeasTime;  // 196
  uint8_t reserved197[3];
  double pmReferenceOffset;    // 200
  char cableModelName[16];     // 208: space-padded; "<none>" and ten spaces when none
  uint8_t dtfMeasurementMode;  // 224: also the 17th byte of the cable-model name comparison
  uint8_t reserved225[11];
  double cableLength;  // 236
  uint8_t reserved244;
  uint8_t limitLineBeep;  // 245: 0 off
  uint8_t reserved246;
  uint8_t limitLine1;  // 247: 0 absent
  uint8_t limitLine2;  // 248: 0 absent
  uint8_t reserved249[32];
  uint8_t primaryTransducer;    // 281: 0 absent
  uint8_t secondaryTransducer;  // 282: 0 absent
  uint8_t reserved283[33];
  double displayLineTerm;  // 316: added to the display-line level
  uint8_t displayLineOn;   // 324: 0 off
  uint8_t reserved325[3];
  double displayLineLevel;  // 328
  uint8_t rfAttenuation;    // 336: dB
  uint8_t reserved337[3];
  double frequencyOffset;  // 340: Hz
  uint8_t reserved348[16];
  uint8_t naMeasurementMode;  // 364
  uint8_t naPort1;            // 365
  uint8_t naPort2;            // 366
  uint8_t reserved367;
  double obwChannelBandwidth;  // 368: Hz
  uint8_t reserved376[2];
  uint8_t preamplifier;   // 378: 0 off
  uint8_t tgAttenuation;  // 379: dB
  uint8_t reserved380;
  char powerSensor[10];       // 381: sensor model text
  uint8_t dtfMarkerRotation;  // 391
  uint8_t reserved392[2];
  uint8_t marker1Enabled;  // 394
  uint8_t marker1Type;     // 395
  uint8_t reserved396[4];
  double marker1Frequency;  // 400
  double marker1Time;       // 408
  double marker1Distance;   // 416
  uint8_t audioOn;          // 424: 0 off
  uint8_t audioCode;        // 425
  uint8_t reserved426[2];
  double audioTime;       // 428: s
  Plx3Marker markers[5];  // 436: markers 2 to 6
  uint8_t reserved636[28];
  uint8_t pmReflectionDisplay;  // 664: unit code
  uint8_t pmStandard;           // 665
  uint8_t reserved666[59];
  uint8_t dynamicRange;   // 725
  uint8_t freqInputMode;  // 726: 1 also means a channel table is in use
  uint8_t reserved727[64];
  uint8_t searchRangeOn;    // 791: 0 off
  double searchRangeStart;  // 792
  double searchRangeStop;   // 800
  uint8_t reserved808[12];
  uint8_t pmUserVbw;  // 820
  uint8_t reserved821;
  int16_t sweepCount;  // 822
  uint8_t reserved824[70];
  uint8_t channelPowerMode;  // 894
  uint8_t reserved895[6];
  uint8_t forceMode4;     // 901: non-zero forces old mode 4
  uint8_t isoAntenna[3];  // 902, 903, 904
  uint8_t reserved905[292];
  uint8_t preselectorMissing;  // 1197: 0 means a preselector is available
  uint8_t reserved1198[30];
  double powerBandwidthPercent;  // 1228
  uint8_t naFormat;              // 1236
  uint8_t reserved1237;
  int16_t groupDelayAperture;  // 1238
  uint8_t groupDelayScale;     // 1240
  uint8_t reserved1241[3];
  double groupDelayReference;  // 1244
  uint8_t phaseUnwrap;         // 1252: 1 means unwrap off
  uint8_t reserved1253[3];
  double phaseScaleRange;  // 1256: degrees
  double phaseReference;   // 1264
  uint8_t reserved1272[60];
  double marker1NdbDown;  // 1332
  uint8_t reserved1340[36];
  uint8_t autoDetector;  // 1376: 0 off
  uint8_t reserved1377[3];
} Plx3SettingsRecord;

// The fourth argument of the conversion (1140 bytes, used in place).
typedef struct Plx3AuxRecord {
  uint8_t reserved0;
  uint8_t channelPowerUnit;  // 1: unit code
  uint8_t reserved2[42];
  double referenceLevelOffset;  // 44: added to the network analyzer's reference level
  uint8_t reserved52[28];
  uint8_t pmForwardMode;  // 80
  uint8_t reserved81[1059];
} Plx3AuxRecord;

// A channel-table band of a table record (28 bytes from 4844 + 28 k).
typedef struct Plx3Band {
  uint32_t nameSlot;         // reserved (the old text reference)
  int32_t firstChannel;      // 4
  double firstFrequency;     // 8: Hz
  int32_t numberOfChannels;  // 16
  double spacing;            // 20: Hz
} Plx3Band;

enum {
  kPlx3Points = 300,      // rows of the point arrays that count
  kPlx3Bands = 15,        // bands a table record holds
  kPlx3NameSize = 33,     // bytes of the name and description fields
  kPlx3BandNameSize = 16  // bytes of a band name field
};

// One table (cable model, limit line, transducer, standard, channel table, antenna axis) or the
// dataset information: the old 5432-byte layout, then the texts.
typedef struct Plx3TableRecord {
  uint32_t nameSlot;  // 0: reserved (the old text reference)
  uint8_t reserved4[4];
  uint32_t descriptionSlot;  // 8: reserved (the old text reference)
  double velocity;           // 12: cable model, m/s
  uint8_t reserved20;
  uint8_t xUnit;   // 21: limit line x unit, transducer unit
  uint8_t xScale;  // 22: limit line
  uint8_t yUnit;   // 23: limit line
  uint8_t reserved24[4];
  double x[kPlx3Points];     // 28: Hz
  double y[kPlx3Points];     // 2428: attenuation, limit or factor
  int16_t count;             // 4828: points, or bands of a channel table
  int16_t headerNumbers[6];  // 4830: dataset information, header numbers 20 to 25
  uint8_t reserved4842[2];
  Plx3Band bands[kPlx3Bands];  // 4844
  uint8_t reserved5264[4];
  uint8_t autoRbw;          // 5268: standard
  uint8_t rbwCode;          // 5269
  uint8_t autoVbw;          // 5270
  uint8_t vbwCode;          // 5271
  double channelBandwidth;  // 5272: Hz
  uint8_t autoSweepTime;    // 5280
  uint8_t reserved5281[3];
  double sweepTime;  // 5284: s
  uint8_t detector;  // 5292
  uint8_t autoSpan;  // 5293
  uint8_t reserved5294[2];
  double span;  // 5296: Hz
  uint8_t reserved5304[4];
  double burstLength;  // 5308: s
  uint8_t reserved5316[116];
  char name[kPlx3NameSize];                       // 5432: NUL-terminated
  char description[kPlx3NameSize];                // 5465
  char bandNames[kPlx3Bands][kPlx3BandNameSize];  // 5498
  uint8_t reserved5738[2];
} Plx3TableRecord;

// The old trace (9632 bytes): 301 entries each, of which the first 300 count.
typedef struct Plx3TraceRecord {
  double x[301];
  double y1[301];
  double y2[301];
  double y3[301];  // not read
} Plx3TraceRecord;

#pragma pack(pop)

#ifdef __cplusplus
#define MEDAX_PLX3_ASSERT(c, m) static_assert(c, m)
#else
#define MEDAX_PLX3_ASSERT(c, m) _Static_assert(c, m)
#endif
MEDAX_PLX3_ASSERT(sizeof(Plx3Marker) == 40, "Plx3Marker");
MEDAX_PLX3_ASSERT(sizeof(Plx3SettingsRecord) == 1380, "Plx3SettingsRecord");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, centerStepSize) == 20, "centerStepSize");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, triggerLevel) == 42, "triggerLevel");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, amplitudeUnit) == 126, "amplitudeUnit");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, measurementMode) == 148, "measurementMode");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, cableModelName) == 208, "cableModelName");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, dtfMeasurementMode) == 224, "dtfMeasurementMode");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, cableLength) == 236, "cableLength");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, primaryTransducer) == 281, "primaryTransducer");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, displayLineTerm) == 316, "displayLineTerm");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, frequencyOffset) == 340, "frequencyOffset");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, naMeasurementMode) == 364, "naMeasurementMode");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, preamplifier) == 378, "preamplifier");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, powerSensor) == 381, "powerSensor");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, dtfMarkerRotation) == 391, "dtfMarkerRotation");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, marker1Enabled) == 394, "marker1Enabled");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, marker1Frequency) == 400, "marker1Frequency");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, marker1Distance) == 416, "marker1Distance");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, audioTime) == 428, "audioTime");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, markers) + 1 == 437, "markers");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, markers[4].type) == 598, "marker 6 type");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, markers[4].distancePosition) == 616, "m6");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, pmReflectionDisplay) == 664, "pmReflection");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, dynamicRange) == 725, "dynamicRange");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, searchRangeOn) == 791, "searchRangeOn");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, searchRangeStop) == 800, "searchRangeStop");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, pmUserVbw) == 820, "pmUserVbw");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, sweepCount) == 822, "sweepCount");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, channelPowerMode) == 894, "channelPowerMode");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, forceMode4) == 901, "forceMode4");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, preselectorMissing) == 1197, "preselector");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, powerBandwidthPercent) == 1228, "obw percent");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, groupDelayAperture) == 1238, "aperture");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, groupDelayReference) == 1244, "gd reference");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, phaseScaleRange) == 1256, "phaseScaleRange");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, marker1NdbDown) == 1332, "marker1NdbDown");
MEDAX_PLX3_ASSERT(offsetof(Plx3SettingsRecord, autoDetector) == 1376, "autoDetector");
MEDAX_PLX3_ASSERT(sizeof(Plx3AuxRecord) == 1140, "Plx3AuxRecord");
MEDAX_PLX3_ASSERT(offsetof(Plx3AuxRecord, referenceLevelOffset) == 44, "referenceLevelOffset");
MEDAX_PLX3_ASSERT(offsetof(Plx3AuxRecord, pmForwardMode) == 80, "pmForwardMode");
MEDAX_PLX3_ASSERT(sizeof(Plx3Band) == 28, "Plx3Band");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, velocity) == 12, "velocity");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, x) == 28, "x");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, y) == 2428, "y");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, count) == 4828, "count");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, headerNumbers) == 4830, "headerNumbers");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, bands) == 4844, "bands");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, autoRbw) == 5268, "autoRbw");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, channelBandwidth) == 5272, "channelBandwidth");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, sweepTime) == 5284, "sweepTime");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, detector) == 5292, "detector");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, span) == 5296, "span");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, burstLength) == 5308, "burstLength");
MEDAX_PLX3_ASSERT(offsetof(Plx3TableRecord, name) == 5432, "name");
MEDAX_PLX3_ASSERT(sizeof(Plx3TableRecord) == 5740, "Plx3TableRecord");
MEDAX_PLX3_ASSERT(sizeof(Plx3TraceRecord) == 9632, "Plx3TraceRecord");

#ifdef __cplusplus
}
#endif

// clang-format off
#define MEDAX_PLX3_EXPORTS(X)                                                                    \
  /* Stages the dataset information (header texts and numbers). */                              \
  X(void, DatasetConvertPLX3SaveDataSetInfoSA, (int16_t* status, const Plx3TableRecord* info))   \
  /* Stages the channel table (name, description, count and bands with their names). */         \
  X(void, DatasetConvertPLX3SaveChannelTableSA, (int16_t* status, const Plx3TableRecord* table)) \
  X(void, DatasetConvertPLX3SaveCableModelSA, (int16_t* status, const Plx3TableRecord* table))   \
  X(void, DatasetConvertPLX3SaveStandardSA, (int16_t* status, const Plx3TableRecord* table))     \
  X(void, DatasetConvertPLX3SaveTraceDataSA, (int16_t* status, const Plx3TraceRecord* trace))    \
  /* Stages two antenna axis records: a as antenna 1, b as antenna 2. */                      \
  X(void, DatasetConvertPLX3SaveIsoAntennaSA,                                                    \
    (int16_t* status, const Plx3TableRecord* a, const Plx3TableRecord* b))                      \
  /* Builds the current dataset of the old one and writes it at *path (UTF-8): status 0;         \
     6 for an unsupported old mode (0, 8, 9, 10, 12 and up), nothing written; 52, 54, 55; 7      \
     with the error text (an unwritable path: "Error opening file for writing"; a table of more   \
     than 300 points or 15 bands), nothing written. The staged information, channel table, cable  \
     model and standard are reset afterwards. The limit-line (l1, l2) and transducer (t1, t2)     \
     records serve the spectrum conversion (null: a zero record); old mode 11 without antenna     \
     flags turns t1, t2 and antenna 1 into flat two-point tables. An old code without an item of  \
     the current setting leaves that setting at its default. */                                  \
  X(void, DatasetConvertPLX3dataset,                                                             \
    (int16_t* status, const char* const* path, Plx3SettingsRecord* settings, Plx3AuxRecord* aux, \
     Plx3TableRecord* l2, Plx3TableRecord* l1, Plx3TableRecord* t1, Plx3TableRecord* t2))
// clang-format on
