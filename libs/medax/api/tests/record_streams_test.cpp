// Every stored record kind against a member stream written out by hand: each field's offset,
// member id and value type as the record tables give them, and one distinct value per field, so
// that a field stored under another field's id (or at another place, or in another type) no
// longer gives the same bytes in either direction.

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Serialization/File.h"
#include "api/Records.h"

namespace {
namespace record_streams_test {

namespace ser = Sys::Serialization;
using Kdl::Swp::Record;

namespace {

// What a member holds: a number (its type code), a nested record, the placeholder byte of a
// descriptor's block handle, or the file-only samples of a descriptor.
enum class E : uint8_t { U8, Char, I16, I32, U32, F32, F64, Part, Handle, Samples, Cells };

// Declared ahead because the two types refer to each other: M points at the Spec of a nested
// record, and Spec holds its rows of M by value. A pointer needs only the name.
struct Spec;

// One member, or `repeat` members under consecutive ids `stride` bytes apart. `count` above 0
// makes a collection of that many elements (texts, arrays, arrays of nested records).
struct M {
  // Goes only into the text that names a failing byte and takes no part in the stream, so two rows
  // may share a name, as the rows that store one byte under two ids do.
  const char* name;
  // Counted from the start of the record that directly holds the member. For a nested record the
  // offset of the enclosing member is added on the way down.
  uint32_t offset;
  // Written as one byte in the versioned form, where 0xFF closes a record. The ids of a row, with
  // its repeats counted in, therefore have to stay below 255.
  int id;
  E type;
  // 0 and 1 are different things: 0 writes a plain value, while 1 would write a collection header
  // with one element. Sizes are worked out with at least one element, so a plain value still takes
  // its full width.
  uint32_t count = 0;
  // Has to be set on E::Part rows, where it is followed without a check. Other rows leave it null,
  // and spell the null out only when they need the two columns after it.
  const Spec* part = nullptr;
  // Unlike `count`, this gives separate members, each with its own id and type code. Six repeats
  // from id 0 stand for ids 0 to 5, with no collection header.
  uint32_t repeat = 1;
  // Matters only when `repeat` is above 1. Left at 0 there, all the copies would lie on the same
  // bytes.
  uint32_t stride = 0;
};

// Serves three uses: Filler takes it to number a record, Composite to write the expected stream,
// and CheckKind to set the record up. A wrong row thus shows up as a difference from the real
// reader or writer.
struct Spec {
  const char* name;
  // Compared with sizeof of the real type before any bytes are copied. It is also the step from
  // one element to the next in an array of nested records, so padding at the end of an element has
  // to be included.
  uint32_t size;
  // Rows may stand in any order, since users go through InIdOrder. The tables mostly follow the
  // offsets, which makes gaps easy to spot: bytes covered by no row are expected to keep the
  // reader's old value.
  std::vector<M> members;
};

// The records' stored fields: {field, offset, member id, type[, elements of a collection[, nested
// record[, repeated under consecutive ids, bytes apart]]]}. Fields without an id are left out;
// the fields older files lacked have their ids from 240 on.
// clang-format off
const Spec kSwpSuAdminSettings{"SwpSuAdminSettings", 96, {
    {"typeText", 0, 0, E::Char, 16},
    {"year", 16, 1, E::I16},
    {"month", 18, 2, E::I16},
    {"day", 20, 3, E::I16},
    {"hour", 22, 4, E::I16},
    {"minute", 24, 5, E::I16},
    {"second", 26, 6, E::I16},
    {"headerText1", 28, 7, E::Char, 16},
    {"headerText2", 44, 8, E::Char, 16},
    {"headerText3", 60, 9, E::Char, 16},
    {"headerText4", 76, 10, E::Char, 16},
    {"instrumentMode", 92, 11, E::U8},
    {"lengthUnit", 93, 12, E::U8},
    {"bnc1Mode", 94, 240, E::U8},
}};
// channelTableName2 lies right behind the first table name (20 + 33 = 53) but has id 15, so it is
// the last member in the stream. Bytes 2, 3, 86 and 87 are gaps. The doubles at 4, 12 and 20 show
// that eight-byte values start on multiples of four here, not eight.
const Spec kSwpSuFrequencySettings{"SwpSuFrequencySettings", 168, {
    {"freqInputMode", 0, 0, E::U8},
    {"stepSizeMode", 1, 1, E::U8},
    {"stepSize", 4, 2, E::F64},
    {"freqOffset", 12, 3, E::F64},
    {"channelTableName", 20, 4, E::Char, 33},
    {"channelTableName2", 53, 15, E::Char, 33},
    {"startFreq", 88, 5, E::F64},
    {"stopFreq", 96, 6, E::F64},
    {"autoSpan", 104, 7, E::U8},
    {"visionCarrier", 108, 8, E::F64},
    {"pilotCarrier", 116, 9, E::F64},
    {"sidebandPosition", 124, 10, E::U8},
    {"channelNumber", 126, 11, E::I16},
    {"channelName", 128, 12, E::Char, 33},
    {"freqIndicator", 161, 13, E::U8},
    {"channelNumberLong", 164, 14, E::I32},
}};
// Ids follow the offsets up to 35, then jump to 240 for the last double. Byte 79 and bytes 230 and
// 231 belong to no row, so a read must leave them alone.
const Spec kSwpSuAmplitudeSettings{"SwpSuAmplitudeSettings", 240, {
    {"referenceOffset", 0, 0, E::F64},
    {"rfInput", 8, 1, E::U8},
    {"primaryTransducerOn", 9, 2, E::U8},
    {"primaryTransducerName", 10, 3, E::Char, 33},
    {"secondaryTransducerOn", 43, 4, E::U8},
    {"secondaryTransducerName", 44, 5, E::Char, 33},
    {"autoRfAttenuationMode", 77, 6, E::U8},
    {"rfAttenuation", 80, 7, E::F64},
    {"rfAttenuationIndicator", 88, 8, E::U8},
    {"dynamicRange", 89, 9, E::U8},
    {"autoRfAttenuation", 90, 10, E::U8},
    {"preAmplifierAvailable", 91, 11, E::U8},
    {"preAmplifierEnabled", 92, 12, E::U8},
    {"preselectorAvailable", 93, 13, E::U8},
    {"preselectorEnabled", 94, 14, E::U8},
    {"refLevelIndicator", 95, 15, E::U8},
    {"referenceLevel", 96, 16, E::F64},
    {"amplitudeUnit", 104, 17, E::U8},
    {"referencePosition", 108, 18, E::F64},
    {"scaleRange", 116, 19, E::F64},
    {"scaleType", 124, 20, E::U8},
    {"phaseReferenceLevel", 128, 21, E::F64},
    {"phaseReferencePosition", 136, 22, E::F64},
    {"phaseScaleRange", 144, 23, E::F64},
    {"vswrScaleRange", 152, 24, E::F64},
    {"reflectionCoefficientRange", 160, 25, E::F64},
    {"reflectionCoefficientUnit", 168, 26, E::U8},
    {"cableLossReferenceLevel", 172, 27, E::F64},
    {"cableLossReferencePosition", 180, 28, E::F64},
    {"cableLossScaleRange", 188, 29, E::F64},
    {"groupDelayReferenceLevel", 196, 30, E::F64},
    {"groupDelayReferencePosition", 204, 31, E::F64},
    {"groupDelayScaleRange", 212, 32, E::F64},
    {"trackingGeneratorAttenuation", 220, 33, E::F64},
    {"trackingGeneratorOn", 228, 34, E::U8},
    {"transducerActive", 229, 35, E::U8},
    {"rfImpedanceManual", 232, 240, E::F64},
}};
// Two groups of the same shape: a double, then two single bytes and two bytes of padding. The gaps
// are 10 to 11 and 22 to 23, which brings the size to 24.
const Spec kSwpSuBandwidthSettings{"SwpSuBandwidthSettings", 24, {
    {"rbw", 0, 0, E::F64},
    {"rbwAuto", 8, 1, E::U8},
    {"rbwIndicator", 9, 2, E::U8},
    {"vbw", 12, 3, E::F64},
    {"vbwAuto", 20, 4, E::U8},
    {"vbwIndicator", 21, 5, E::U8},
}};
// The stream order differs from memory order near the end: gateDelay at 48 has id 11 and is
// written before gatedTriggerEnabled at 44 with id 12, then come gateLength (13) and gateMode
// (14).
const Spec kSwpSuSweepSettings{"SwpSuSweepSettings", 64, {
    {"sweepTime", 0, 0, E::F64},
    {"autoSweepTime", 8, 1, E::U8},
    {"sweepTimeIndicator", 9, 2, E::U8},
    {"sweepMode", 10, 3, E::U8},
    {"sweepCount", 12, 4, E::I16},
    {"triggerMode", 14, 5, E::U8},
    {"triggerSource", 15, 6, E::U8},
    {"triggerSlope", 16, 7, E::U8},
    {"triggerValue1", 20, 8, E::F64},
    {"triggerValue2", 28, 9, E::F64},
    {"triggerDelay", 36, 10, E::F64},
    {"gatedTriggerEnabled", 44, 12, E::U8},
    {"gateMode", 45, 14, E::U8},
    {"gateDelay", 48, 11, E::F64},
    {"gateLength", 56, 13, E::F64},
}};
// With ids equal to offsets and no gaps this is the simplest table to count by hand. Versioned, a
// member takes three bytes (id, type code, value), so ten members and the end byte make 31;
// unversioned it is just the ten values.
const Spec kSwpSuTraceSettings{"SwpSuTraceSettings", 10, {
    {"traceChanged", 0, 0, E::U8},
    {"traceMode", 1, 1, E::U8},
    {"viewMode", 2, 2, E::U8},
    {"detector", 3, 3, E::U8},
    {"autoDetector", 4, 4, E::U8},
    {"detectorIndicator", 5, 5, E::U8},
    {"showTrace", 6, 6, E::U8},
    {"traceMath", 7, 7, E::U8},
    {"traceMathMode", 8, 8, E::U8},
    {"traceStatusBit9", 9, 9, E::U8},
}};
// The two sweep counts break the pattern: the first one, at 24, has id 16 and the second one, at
// 48, has id 15. The second is therefore written first, and swapping these two ids would exchange
// the values without changing the length.
const Spec kSwpSuChannelAnalysisTraceSettings{"SwpSuChannelAnalysisTraceSettings", 52, {
    {"display", 0, 0, E::U8},
    {"trace1Mode", 1, 1, E::U8},
    {"trace1Detector", 2, 2, E::U8},
    {"trace1ModeIsZero", 3, 3, E::U8},
    {"trace1ModeNotThree", 4, 4, E::U8},
    {"trace1Spare", 5, 5, E::U8},
    {"trace1Range", 8, 6, E::F64},
    {"trace1Reference", 16, 7, E::F64},
    {"trace1SweepCount", 24, 16, E::I16},
    {"trace2Mode", 26, 8, E::U8},
    {"trace2Detector", 27, 9, E::U8},
    {"trace2ModeIsZero", 28, 10, E::U8},
    {"trace2ModeNotThree", 29, 11, E::U8},
    {"trace2Spare", 30, 12, E::U8},
    {"trace2Range", 32, 13, E::F64},
    {"trace2Reference", 40, 14, E::F64},
    {"trace2SweepCount", 48, 15, E::I16},
}};
const Spec kSwpSuLimitLine{"SwpSuLimitLine", 40, {
    {"valid", 0, 0, E::U8},
    {"enabled", 1, 1, E::U8},
    {"name", 2, 2, E::Char, 33},
    {"xUnit", 35, 3, E::U8},
    {"yUnit", 36, 4, E::U8},
    {"xScale", 37, 5, E::U8},
    {"limitType", 38, 6, E::U8},
    {"traceId", 39, 7, E::U8},
}};
// Versioned, this record is 14 bytes: 3 for the flag, 10 for the double (id, type code, eight
// bytes) and the end byte. Unversioned it is 9, as the padding at 1 to 3 is left out in both
// forms.
const Spec kSwpSuDisplayLine{"SwpSuDisplayLine", 12, {
    {"on", 0, 0, E::U8},
    {"level", 4, 1, E::F64},
}};
// The nested parts fill the record without gaps: 40 + 40 + 12 = 92. Ids start again at 0 inside
// each part, so an id has a meaning only within its own record.
const Spec kSwpSuLineSettings{"SwpSuLineSettings", 92, {
    {"limitLine1", 0, 0, E::Part, 0, &kSwpSuLimitLine},
    {"limitLine2", 40, 1, E::Part, 0, &kSwpSuLimitLine},
    {"displayLine", 80, 2, E::Part, 0, &kSwpSuDisplayLine},
}};
// The members from 144 to 168 have ids 23 and 26 to 28, although they lie ahead of ids 16 to 22.
// They come late in the stream, on either side of value24 and value25.
const Spec kSwpSuMeasurementSettings{"SwpSuMeasurementSettings", 212, {
    {"measMode", 0, 0, E::U8},
    {"channelPowerUnit", 1, 1, E::U8},
    {"channelPowerMode", 2, 2, E::U8},
    {"powerBandwidthPercent", 4, 3, E::F64},
    {"burstLength", 12, 4, E::F64},
    {"standardName", 20, 5, E::Char, 33},
    {"standardNonCompliant", 53, 6, E::U8},
    {"chpStartFrequency", 56, 7, E::F64},
    {"chpStopFrequency", 64, 8, E::F64},
    {"tdmaStartTime", 72, 9, E::F64},
    {"tdmaStopTime", 80, 10, E::F64},
    {"channelBandwidth", 88, 11, E::F64},
    {"measFormat", 96, 12, E::U8},
    {"bridgeMode", 97, 13, E::U8},
    {"cableLength", 100, 14, E::F64},
    {"cableModelName", 108, 15, E::Char, 33},
    {"velocityFactor", 144, 23, E::F64},
    {"naValue2", 152, 26, E::F64},
    {"naValue3", 160, 27, E::F64},
    {"naFlag1", 168, 28, E::U8},
    {"electricalCableLengthOn", 169, 16, E::U8},
    {"phaseUnwrap", 170, 17, E::U8},
    {"groupDelayApertureSteps", 172, 18, E::I16},
    {"zoomCentreX", 176, 19, E::F64},
    {"zoomCentreY", 184, 20, E::F64},
    {"zoomCode", 192, 21, E::U8},
    {"zoomOn", 193, 22, E::U8},
    {"value24", 196, 24, E::F64},
    {"value25", 204, 25, E::F64},
}};
// distanceMiles sits at 28, between distance and noiseOn, but its id of 240 puts it behind index
// in the stream. Bytes 57 to 59 are padding that still counts when markers lie one after another.
const Spec kSwpSuMarker{"SwpSuMarker", 60, {
    {"on", 0, 0, E::U8},
    {"type", 1, 1, E::U8},
    {"frequencyPosition", 4, 2, E::F64},
    {"timePosition", 12, 3, E::F64},
    {"distance", 20, 4, E::F64},
    {"noiseOn", 36, 5, E::U8},
    {"countOn", 37, 6, E::U8},
    {"nDbDownOn", 38, 7, E::U8},
    {"nDbDown", 40, 8, E::F64},
    {"value48", 48, 9, E::F64},
    {"index", 56, 10, E::U8},
    {"distanceMiles", 28, 240, E::F64},
}};
// The six markers are 60 bytes apart, from 96 to 396, and end at 456 where zoomOn begins. They are
// separate rows for the sake of their names; one row repeated six times from id 15 would give the
// same bytes.
const Spec kSwpSuMarkerSettings{"SwpSuMarkerSettings", 476, {
    {"markerListOn", 0, 0, E::U8},
    {"searchFrequencyStart", 4, 1, E::F64},
    {"searchFrequencyStop", 12, 2, E::F64},
    {"searchTimeStart", 20, 3, E::F64},
    {"searchTimeStop", 28, 4, E::F64},
    {"distanceSearchStart", 36, 5, E::F64},
    {"distanceSearchStop", 44, 6, E::F64},
    {"displayMode", 52, 7, E::U8},
    {"audioDemodulationTime", 56, 8, E::F64},
    {"audioDemodulationFrequency", 64, 9, E::F64},
    {"audioDemodulationOn", 72, 10, E::U8},
    {"frequencyCountOn", 73, 11, E::U8},
    {"frequencyCountFrequency", 76, 12, E::F64},
    {"referenceImpedance", 84, 13, E::F64},
    {"naMarkerMode", 92, 14, E::U8},
    {"marker1", 96, 15, E::Part, 0, &kSwpSuMarker},
    {"marker2", 156, 16, E::Part, 0, &kSwpSuMarker},
    {"marker3", 216, 17, E::Part, 0, &kSwpSuMarker},
    {"marker4", 276, 18, E::Part, 0, &kSwpSuMarker},
    {"marker5", 336, 19, E::Part, 0, &kSwpSuMarker},
    {"marker6", 396, 20, E::Part, 0, &kSwpSuMarker},
    {"zoomOn", 456, 21, E::U8},
    {"zoomFactor", 457, 22, E::U8},
    {"zoomCenter", 460, 23, E::F64},
    {"zoomSpan", 468, 24, E::F64},
}};
// Six texts of 50 characters fill bytes 0 to 299. A text is stored at its full length, whatever
// its content, so each takes 50 bytes in the stream besides its header.
const Spec kSwpSuPowerMeterSettings{"SwpSuPowerMeterSettings", 340, {
    {"text1", 0, 0, E::Char, 50},
    {"text2", 50, 1, E::Char, 50},
    {"text3", 100, 2, E::Char, 50},
    {"text4", 150, 3, E::Char, 50},
    {"text5", 200, 4, E::Char, 50},
    {"text6", 250, 5, E::Char, 50},
    {"sensorKind", 300, 6, E::U8},
    {"frequency", 304, 7, E::F64},
    {"displayUnit", 312, 8, E::U8},
    {"reference", 316, 9, E::F64},
    {"referenceOffset", 324, 10, E::F64},
    {"measTime", 332, 11, E::U8},
    {"forwardDisplayUnit", 333, 12, E::U8},
    {"forwardMeasMode", 334, 13, E::U8},
    {"reflectedDisplayUnit", 335, 14, E::U8},
    {"standardExt", 336, 15, E::U8},
    {"userVbw", 337, 16, E::U8},
}};
// Three members inside the layout have ids from 240 on: channelName at 84, echoDisplay at 321 and
// occupiedBandwidthExt at 352. They are written after rfImpedanceManual, the member at the highest
// offset, which has id 47.
const Spec kSwpSuDvbSettings{"SwpSuDvbSettings", 368, {
    {"tvMeasKind", 0, 0, E::U8},
    {"reserved1", 1, 1, E::U8},
    {"preselectorOn", 2, 2, E::U8},
    {"tsOutputOn", 3, 3, E::U8},
    {"useChannelBandwidth", 4, 4, E::U8},
    {"constellationTraceMode", 5, 5, E::U8},
    {"constellationSymbolCount", 8, 6, E::I32},
    {"linesLimitCheckOn", 12, 7, E::U8},
    {"bitstream", 13, 8, E::U8},
    {"channelAdaption", 14, 9, E::U8},
    {"symbolLoop", 15, 10, E::U8},
    {"lockCondition", 16, 11, E::U8},
    {"rfFrequency", 20, 12, E::F64},
    {"rfWithoutOffset", 28, 13, E::F64},
    {"freqOffset", 36, 14, E::F64},
    {"freqEntryMode", 44, 15, E::U8},
    {"channelTableName", 45, 16, E::Char, 33},
    {"channelNumber", 80, 17, E::I32},
    {"levelUnit", 117, 18, E::U8},
    {"gainControlStatus", 118, 19, E::U8},
    {"attenuation", 120, 20, E::F64},
    {"occupiedBandwidth", 128, 21, E::F64},
    {"channelBandwidth", 136, 22, E::F64},
    {"amplitudeUnit", 144, 23, E::U8},
    {"detector", 145, 24, E::U8},
    {"sweepTime", 148, 25, E::F64},
    {"rfInput", 156, 26, E::U8},
    {"referenceOffset", 160, 27, E::F64},
    {"standardName", 168, 28, E::Char, 33},
    {"standardSettingName", 201, 29, E::Char, 33},
    {"standardCompliant", 234, 30, E::U8},
    {"standardNonCompliant", 235, 31, E::U8},
    {"primaryTransducerOn", 236, 32, E::U8},
    {"secondaryTransducerOn", 237, 33, E::U8},
    {"primaryTransducerName", 238, 34, E::Char, 33},
    {"secondaryTransducerName", 271, 35, E::Char, 33},
    {"echoCentreSeconds", 304, 36, E::F64},
    {"echoSpanSeconds", 312, 37, E::F64},
    {"echoSpanUnit", 320, 38, E::U8},
    {"shoulderAttenuationOn", 322, 39, E::U8},
    {"carrierNoiseOn", 323, 40, E::U8},
    {"frequencyResponseOn", 324, 41, E::U8},
    {"occupiedBandwidthOn", 325, 42, E::U8},
    {"carrierNoiseOffset", 328, 43, E::F64},
    {"carrierNoiseBandwidth", 336, 44, E::F64},
    {"spectrumScaleCode", 344, 45, E::U8},
    {"constellationCellCount", 348, 46, E::I32},
    {"rfImpedanceManual", 360, 47, E::F64},
    {"channelName", 84, 240, E::Char, 33},
    {"echoDisplay", 321, 241, E::U8},
    {"occupiedBandwidthExt", 352, 242, E::F64},
}};
// The coordB values (ids 2 to 4) are written before the coordA values (ids 5 to 7), although
// coordA comes first in memory. As both groups have the same types, a mix-up shows only through
// the distinct values.
const Spec kSwpSuGPSSettings{"SwpSuGPSSettings", 48, {
    {"gpsState", 0, 0, E::U8},
    {"gpsOn", 1, 1, E::U8},
    {"positionFormat", 2, 8, E::U8},
    {"coordA", 4, 5, E::I32},
    {"coordAMinutes", 8, 6, E::I32},
    {"coordASeconds", 12, 7, E::F64},
    {"coordB", 24, 2, E::I32},
    {"coordBMinutes", 28, 3, E::I32},
    {"coordBSeconds", 32, 4, E::F64},
    {"gpsValue", 44, 9, E::F32},
    {"coordAHemisphere", 20, 240, E::U8},
    {"coordBHemisphere", 40, 241, E::U8},
}};
// The first two flags are crossed: offset 1 has id 0 and offset 0 has id 1, so the stream starts
// with the record's second byte.
const Spec kSwpSuWCDMASettings{"SwpSuWCDMASettings", 16, {
    {"flag0", 0, 1, E::U8},
    {"flag1", 1, 0, E::U8},
    {"value4", 4, 2, E::I32},
    {"value8", 8, 3, E::I32},
    {"flag12", 12, 4, E::U8},
    {"flag13", 13, 5, E::U8},
}};
// Ids start at 1 and skip 18. Nothing in this test asks for consecutive ids; closing the gap would
// change the id bytes of the members that follow.
const Spec kSwpSuCDMA2000Settings{"SwpSuCDMA2000Settings", 156, {
    {"value0", 0, 1, E::I32},
    {"value4", 4, 2, E::I32},
    {"value8", 8, 3, E::I32},
    {"value12", 12, 4, E::I32},
    {"value16", 16, 5, E::I32},
    {"value20", 20, 6, E::I32},
    {"double24", 24, 7, E::F64},
    {"double32", 32, 8, E::F64},
    {"double40", 40, 9, E::F64},
    {"double48", 48, 10, E::F64},
    {"double56", 56, 11, E::F64},
    {"double64", 64, 12, E::F64},
    {"double72", 72, 13, E::F64},
    {"flag80", 80, 14, E::U8},
    {"flag81", 81, 15, E::U8},
    {"flag82", 82, 16, E::U8},
    {"value84", 84, 17, E::I32},
    {"value88", 88, 19, E::I32},
    {"value92", 92, 20, E::I32},
    {"text96", 96, 21, E::Char, 20},
    {"text116", 116, 22, E::Char, 20},
    {"text136", 136, 23, E::Char, 20},
}};
// The arrays are collections under one id each. Versioned, rangeStart takes 167 bytes: id,
// collection code, four bytes of count, one element code, then 20 doubles. segmentCount lies
// behind the arrays but has id 0 and opens the stream.
const Spec kSwpSuSEMSettings{"SwpSuSEMSettings", 536, {
    {"rangeStart", 0, 2, E::F64, 20},
    {"rangeStop", 160, 3, E::F64, 20},
    {"segmentRbw", 320, 4, E::F64, 20},
    {"segmentCheckMode", 480, 1, E::U8, 20},
    {"segmentCount", 500, 0, E::I16},
    {"standardName", 502, 5, E::Char, 33},
}};
// The block that starts with adjChannelCount at 444 has ids 0 to 6 in part, so the stream begins
// in the middle of the record. Byte 49 is stored under id 240, between two flags with ids 14 and
// 15.
const Spec kSwpSuAcpAclrSettings{"SwpSuAcpAclrSettings", 1412, {
    {"referenceMode", 0, 7, E::U8},
    {"referenceTxChannel", 4, 8, E::F64},
    {"displayMode", 12, 9, E::U8},
    {"perHertzMode", 13, 10, E::U8},
    {"powerUnit", 14, 11, E::U8},
    {"powerMode", 15, 12, E::U8},
    {"reserved16", 16, 13, E::U8, 32},
    {"standardCompliant", 48, 14, E::U8},
    {"limitsCheckingEnabled", 50, 15, E::U8},
    {"txChannelCount", 52, 16, E::F64},
    {"bandwidthList", 60, 17, E::F64, 12},
    {"txChannelSpacings", 156, 18, E::F64, 12},
    {"txChannelStartFreqs", 252, 19, E::F64, 12},
    {"txChannelStopFreqs", 348, 20, E::F64, 12},
    {"adjChannelCount", 444, 0, E::F64},
    {"adjChannelBandwidths", 452, 1, E::F64, 12},
    {"adjChannelSpacings", 548, 2, E::F64, 12},
    {"lowerAdjChannelStartFreqs", 644, 21, E::F64, 12},
    {"lowerAdjChannelStopFreqs", 740, 22, E::F64, 12},
    {"upperAdjChannelStartFreqs", 836, 23, E::F64, 12},
    {"upperAdjChannelStopFreqs", 932, 24, E::F64, 12},
    {"adjChannelAbsLimits", 1028, 3, E::F64, 12},
    {"adjChannelAbsLimitsEnabled", 1124, 4, E::F64, 12},
    {"adjChannelRelLimits", 1220, 5, E::F64, 12},
    {"adjChannelRelLimitsEnabled", 1316, 6, E::F64, 12},
    {"spare49", 49, 240, E::U8},
}};
// Only the first byte of 16 is stored. The test mostly checks the rest here: the other 15 bytes
// must come through a read unchanged.
const Spec kSwpSuDvbMpegDecoderSettings{"SwpSuDvbMpegDecoderSettings", 16, {
    {"decoderOn", 0, 0, E::U8},
}};
// CheckKind and CheckForm rely on two places in this layout: the point count at 0 and the
// four-byte handle at 8. If either moves, the fixed offsets there have to move too. codeG at 45
// has id 39 and is the last member; byte 46 is not stored.
const Spec kSwpYserie{"SwpYserie", 180, {
    {"pointCount", 0, 0, E::I32},
    {"seriesOn", 4, 1, E::U8},
    {"samples", 8, 2, E::Handle},
    {"pointsB", 12, 3, E::I16},
    {"valueUnit", 14, 4, E::U8},
    {"xUnit", 15, 5, E::U8},
    {"valueA", 16, 6, E::F64},
    {"impedance", 24, 7, E::U8},
    {"valueB", 28, 8, E::F64},
    {"traceMode", 36, 9, E::U8},
    {"detector", 37, 10, E::U8},
    {"traceMath", 38, 11, E::U8},
    {"countB", 40, 12, E::I16},
    {"codeD", 42, 13, E::U8},
    {"codeE", 43, 14, E::U8},
    {"codeF", 44, 15, E::U8},
    {"codeG", 45, 39, E::U8},
    {"application", 47, 16, E::U8},
    {"measurementKind", 48, 17, E::U8},
    {"codeH", 49, 18, E::U8},
    {"format", 50, 19, E::U8},
    {"phaseUnwrapped", 51, 20, E::U8},
    {"countC", 52, 21, E::I16},
    {"levelReference", 56, 22, E::F64},
    {"displayUnit", 64, 23, E::U8},
    {"levelAux", 68, 24, E::F64},
    {"levelRange", 76, 25, E::F64},
    {"scaleMode", 84, 26, E::U8},
    {"phaseReference", 88, 27, E::F64},
    {"phaseAux", 96, 28, E::F64},
    {"phaseRange", 104, 29, E::F64},
    {"valueC", 112, 30, E::F64},
    {"reflectionRange", 120, 31, E::F64},
    {"reflectionUnit", 128, 32, E::U8},
    {"cableLossReference", 132, 33, E::F64},
    {"cableLossAux", 140, 34, E::F64},
    {"cableLossRange", 148, 35, E::F64},
    {"groupDelayReference", 156, 36, E::F64},
    {"groupDelayAux", 164, 37, E::F64},
    {"groupDelayRange", 172, 38, E::F64},
}};
// The sample rows repeat the offsets of their descriptors, because samples are looked up by
// descriptor offset and are not part of the record's own bytes. Their ids (25 and up, without 27
// and 30) exceed those of the nested descriptors (18 to 24), so each descriptor with its point
// count is in the stream before its samples.
const Spec kSwpSwRg{"SwpSwRg", 1508, {
    {"rgId", 0, 0, E::I16},
    {"swId", 2, 1, E::I16},
    {"labelA", 4, 2, E::Char, 32},
    {"labelB", 36, 3, E::Char, 32},
    {"kindA", 68, 4, E::I16},
    {"title", 70, 5, E::Char, 61},
    {"operatorName", 131, 6, E::Char, 32},
    {"kindB", 164, 7, E::I16},
    {"valueA", 168, 8, E::F64},
    {"xStep", 176, 15, E::F64},
    {"xFirst", 184, 16, E::F64},
    {"xLast", 192, 17, E::F64},
    {"trace1ValueA", 200, 9, E::F64},
    {"trace1ValueB", 208, 10, E::F64},
    {"trace1ValueC", 216, 11, E::F64},
    {"trace1", 224, 18, E::Part, 0, &kSwpYserie},
    {"trace1Second", 404, 19, E::Part, 0, &kSwpYserie},
    {"limitLine1", 584, 22, E::Part, 0, &kSwpYserie},
    {"limitLine2", 764, 23, E::Part, 0, &kSwpYserie},
    {"trace2ValueA", 944, 12, E::F64},
    {"trace2ValueB", 952, 13, E::F64},
    {"trace2ValueC", 960, 14, E::F64},
    {"trace2", 968, 20, E::Part, 0, &kSwpYserie},
    {"trace2Second", 1148, 21, E::Part, 0, &kSwpYserie},
    {"constellation", 1328, 24, E::Part, 0, &kSwpYserie},
    {"trace1 samples", 224, 25, E::Samples},
    {"trace1Second samples", 404, 26, E::Samples},
    {"trace2 samples", 968, 28, E::Samples},
    {"trace2Second samples", 1148, 29, E::Samples},
    {"limitLine1 samples", 584, 31, E::Samples},
    {"limitLine2 samples", 764, 32, E::Samples},
    {"constellation cells", 1328, 33, E::Cells},
}};
const Spec kSwpMtChannelPowerDob{"SwpMtChannelPowerDob", 16, {
    {"valid", 0, 0, E::U8},
    {"value", 4, 1, E::F64},
    {"unit", 12, 2, E::U8},
    {"settingCode", 13, 240, E::U8},
}};
const Spec kSwpMtOccupiedBwDob{"SwpMtOccupiedBwDob", 32, {
    {"valid", 0, 0, E::U8},
    {"bandwidth", 4, 1, E::F64},
    {"unit", 12, 2, E::U8},
    {"resultValue2", 16, 3, E::F64},
    {"resultValue3", 24, 4, E::F64},
}};
const Spec kSwpMtHarmonicDistortionDob{"SwpMtHarmonicDistortionDob", 20, {
    {"valid", 0, 0, E::U8},
    {"thdPower", 4, 1, E::F64},
    {"thdPercent", 12, 2, E::F64},
}};
const Spec kSwpMtAMModulationDepthDob{"SwpMtAMModulationDepthDob", 24, {
    {"valid", 0, 0, E::U8},
    {"modulationDepth", 4, 1, E::F64},
    {"thresholdLevel", 12, 2, E::F64},
    {"thresholdCode", 20, 3, E::U8},
}};
// freqResponseValid is the second byte of the record but has id 8, the highest, so it is written
// last.
const Spec kSwpMtShoulderAttenuationDob{"SwpMtShoulderAttenuationDob", 60, {
    {"valid", 0, 0, E::U8},
    {"freqResponseValid", 1, 8, E::U8},
    {"lowerShoulder", 4, 1, E::F64},
    {"upperShoulder", 12, 2, E::F64},
    {"freqResponse", 20, 3, E::F64},
    {"upperStartFreq", 28, 4, E::F64},
    {"upperStopFreq", 36, 5, E::F64},
    {"lowerStartFreq", 44, 6, E::F64},
    {"lowerStopFreq", 52, 7, E::F64},
}};
const Spec kSwpMtPowerMeterDob{"SwpMtPowerMeterDob", 52, {
    {"valid", 0, 0, E::U8},
    {"power", 4, 1, E::F64},
    {"powerB", 12, 2, E::F64},
    {"powerC", 20, 3, E::F64},
    {"powerD", 28, 4, E::F64},
    {"reflectedPower", 36, 5, E::F64},
    {"powerF", 44, 6, E::F64},
}};
// refEnabled lies behind both reference values but has id 3, so it is written ahead of them (ids 4
// and 5).
const Spec kSwpMtVectorVoltMeterDob{"SwpMtVectorVoltMeterDob", 40, {
    {"valid", 0, 0, E::U8},
    {"magnitude", 4, 1, E::F64},
    {"phase", 12, 2, E::F64},
    {"refMagnitude", 20, 4, E::F64},
    {"refPhase", 28, 5, E::F64},
    {"refEnabled", 36, 3, E::U8},
}};
// reservedArray has id 0 and opens the stream; the valid flag at offset 0 comes second. Three
// arrays of twelve doubles take 96 bytes each, as in 44 + 96 = 140, where txPower starts.
const Spec kSwpMtAcpAclrDob{"SwpMtAcpAclrDob", 436, {
    {"valid", 0, 1, E::U8},
    {"reserved4", 4, 5, E::F64},
    {"reserved12", 12, 4, E::F64},
    {"lowerRefChannel", 20, 3, E::F64},
    {"upperRefChannel", 28, 10, E::F64},
    {"reserved36", 36, 7, E::F64},
    {"reservedArray", 44, 0, E::F64, 12},
    {"txPower", 140, 8, E::F64, 12},
    {"totalPower", 236, 6, E::F64},
    {"lowerAdjPower", 244, 2, E::F64, 12},
    {"upperAdjPower", 340, 9, E::F64, 12},
}};
const Spec kSwpMtMarker{"SwpMtMarker", 44, {
    {"state", 0, 0, E::U8},
    {"xValue", 4, 1, E::F64},
    {"xUnit", 12, 2, E::U8},
    {"attachedValue", 16, 3, E::F64},
    {"yValue", 24, 4, E::F64},
    {"hvmValue", 32, 5, E::F64},
    {"yUnit", 40, 6, E::U8},
}};
// One row for six nested records: ids 0 to 5 at offsets 0, 44 and so on to 220, which ends at 264.
// With `count` 0 there is no collection header, and each marker has its own id.
const Spec kSwpMtMarkerDob{"SwpMtMarkerDob", 264, {
    {"marker", 0, 0, E::Part, 0, &kSwpMtMarker, 6, 44},
}};
const Spec kSwpMtLimitLine{"SwpMtLimitLine", 2, {
    {"enabled", 0, 0, E::U8},
    {"result", 1, 1, E::U8},
}};
const Spec kSwpMtLimitLineDob{"SwpMtLimitLineDob", 4, {
    {"limitLine", 0, 0, E::Part, 0, &kSwpMtLimitLine, 2, 2},
}};
const Spec kSwpMtElectricalCableLength{"SwpMtElectricalCableLength", 16, {
    {"valid", 0, 0, E::U8},
    {"length", 4, 1, E::F64},
    {"unit", 12, 2, E::U8},
}};
const Spec kSwpMtElectricalCableLengthDob{"SwpMtElectricalCableLengthDob", 32, {
    {"entry", 0, 0, E::Part, 0, &kSwpMtElectricalCableLength, 2, 16},
}};
// The trace is followed at once by its samples (ids 6 and 7), and both rows name offset 12. The
// five arrays have ids out of memory order: rangePowerLimit lies fourth but has id 2.
const Spec kSwpMtSEMDob{"SwpMtSEMDob", 852, {
    {"valid", 0, 0, E::U8},
    {"txPower", 4, 5, E::F64},
    {"trace", 12, 6, E::Part, 0, &kSwpYserie},
    {"rangeFrequency", 192, 1, E::F64, 20},
    {"rangePowerAbs", 352, 3, E::F64, 20},
    {"rangePowerRel", 512, 4, E::F64, 20},
    {"rangePowerLimit", 672, 2, E::F64, 20},
    {"rangeLimitResult", 832, 8, E::U8, 20},
    {"trace samples", 12, 7, E::Samples},
}};
const Spec kSwpMtWCDMAScramblingCodeDob{"SwpMtWCDMAScramblingCodeDob", 12, {
    {"valid", 0, 0, E::U8},
    {"code", 4, 2, E::I32},
    {"power", 8, 1, E::F32},
}};
// The repeated row takes ids 13 to 20 and offsets 52 to 147, so the next members go on at id 21
// and offset 148. Raising the repeat by one would run into both.
const Spec kSwpMtWCDMADob{"SwpMtWCDMADob", 160, {
    {"inSync", 0, 3, E::U8},
    {"value4", 4, 11, E::F32},
    {"totalPower", 8, 12, E::F32},
    {"carrierFreqError", 12, 0, E::F32},
    {"activeChannels", 16, 4, E::I16},
    {"pschPower", 20, 5, E::F32},
    {"sschPower", 24, 6, E::F32},
    {"cpichPower", 28, 8, E::F32},
    {"cpichEcIo", 32, 10, E::F32},
    {"cpichEvm", 36, 2, E::F32},
    {"pccpchPower", 40, 7, E::F32},
    {"pccpchEcIo", 44, 9, E::F32},
    {"pccpchEvm", 48, 1, E::F32},
    {"scramblingCode", 52, 13, E::Part, 0, &kSwpMtWCDMAScramblingCodeDob, 8, 12},
    {"pschPowerRel", 148, 21, E::F32},
    {"sschPowerRel", 152, 22, E::F32},
    {"pccpchPowerRel", 156, 23, E::F32},
}};
// Two repeated rows follow each other without a gap: ids 0 to 5 are doubles at 0 to 47, ids 6 to
// 11 are unsigned numbers at 48 to 71. value72 then has id 12. The null is there only to reach the
// repeat columns.
const Spec kSwpMtCDMA2000OutCDPDob{"SwpMtCDMA2000OutCDPDob", 100, {
    {"value0", 0, 0, E::F64, 0, nullptr, 6, 8},
    {"count48", 48, 6, E::U32, 0, nullptr, 6, 4},
    {"value72", 72, 12, E::F64},
    {"flag80", 80, 13, E::U8},
    {"flag81", 81, 14, E::U8},
    {"code84", 84, 15, E::I32},
    {"code88", 88, 16, E::I32},
    {"flag92", 92, 17, E::U8},
    {"code96", 96, 18, E::I32},
}};
// Bytes 64 to 67 have no row, and id 17 is not used. codeChannel is one collection under id 40:
// 128 elements of 100 bytes from 80 to 12880, where codeIndex starts and adds 512 bytes for a
// total of 13392.
const Spec kSwpMtCDMA2000Dob{"SwpMtCDMA2000Dob", 13392, {
    {"state0", 0, 0, E::U8},
    {"inSync", 1, 1, E::U8},
    {"rho", 4, 2, E::F32},
    {"tau", 8, 3, E::F32},
    {"compositeEvm", 12, 4, E::F32},
    {"totalPower", 16, 5, E::F32},
    {"activeChannels", 20, 6, E::I16},
    {"carrierFreqError", 24, 7, E::F32},
    {"value28", 28, 8, E::F32},
    {"peakToAverage", 32, 9, E::F32},
    {"value36", 36, 10, E::F32},
    {"value40", 40, 11, E::F32},
    {"pilotPower", 44, 12, E::F32},
    {"pilotRelTotal", 48, 13, E::F32},
    {"syncPower", 52, 14, E::F32},
    {"syncRelTotal", 56, 15, E::F32},
    {"syncRelPilot", 60, 16, E::F32},
    {"pageRelTotal", 68, 21, E::F32},
    {"pageRelPilot", 72, 20, E::F32},
    {"value76", 76, 19, E::I32},
    {"codeChannel", 80, 40, E::Part, 0, &kSwpMtCDMA2000OutCDPDob, 128, 100},
    {"codeIndex", 12880, 18, E::I32, 128},
}};
const Spec kSwpMtDvbErrorRate{"SwpMtDvbErrorRate", 8, {
    {"mantissa", 0, 0, E::I32},
    {"exponent", 4, 1, E::I32},
}};
// Three bytes are stored twice, each under two ids: offset 1 (ids 1 and 3), offset 4 (4 and 12)
// and offset 5 (5 and 13). Both ids must carry the same value when written. On reading, the later
// id puts the same byte in place again.
const Spec kSwpMtDvbt2PLP{"SwpMtDvbt2PLP", 44, {
    {"firstValue", 0, 0, E::U8},
    {"firstValueState", 1, 1, E::U8},
    {"firstValueState", 1, 3, E::U8},
    {"plpId", 2, 2, E::U8},
    {"plpType", 4, 4, E::U8},
    {"plpType", 4, 12, E::U8},
    {"plpTypeState", 5, 5, E::U8},
    {"plpTypeState", 5, 13, E::U8},
    {"modulation", 6, 6, E::U8},
    {"modulationState", 7, 7, E::U8},
    {"rotation", 8, 8, E::U8},
    {"rotationState", 9, 9, E::U8},
    {"fecType", 10, 10, E::U8},
    {"fecTypeState", 11, 11, E::U8},
    {"codeRate", 12, 14, E::U8},
    {"codeRateState", 13, 15, E::U8},
    {"payloadType", 14, 16, E::U8},
    {"payloadTypeState", 15, 17, E::U8},
    {"timeInterleavingType", 16, 18, E::U8},
    {"timeInterleavingTypeState", 17, 19, E::U8},
    {"timeInterleavingLength", 18, 20, E::U8},
    {"timeInterleavingLengthState", 19, 21, E::U8},
    {"numBlocksMax", 20, 22, E::I16},
    {"numBlocksMaxState", 22, 23, E::U8},
    {"plpMode", 23, 24, E::U8},
    {"plpModeState", 24, 25, E::U8},
    {"staticFlag", 25, 26, E::U8},
    {"staticFlagState", 26, 27, E::U8},
    {"staticPaddingFlag", 27, 28, E::U8},
    {"staticPaddingFlagState", 28, 29, E::U8},
    {"fixedFrequencyFlag", 29, 30, E::U8},
    {"fixedFrequencyFlagState", 30, 31, E::U8},
    {"firstRfIndex", 31, 32, E::U8},
    {"firstRfIndexState", 32, 33, E::U8},
    {"inBandA", 33, 34, E::U8},
    {"inBandAState", 34, 35, E::U8},
    {"inBandB", 35, 36, E::U8},
    {"inBandBState", 36, 37, E::U8},
    {"reserved1", 37, 38, E::U8},
    {"reserved1State", 38, 39, E::U8},
    {"firstFrameIndex", 39, 40, E::U8},
    {"firstFrameIndexState", 40, 41, E::U8},
    {"frameInterval", 41, 42, E::U8},
    {"frameIntervalState", 42, 43, E::U8},
    {"plpIdState", 3, 240, E::U8},
}};
// Values and their states alternate, with even ids for values and odd ids for states. Wider values
// leave gaps: item06 is at 12 because 10 and 11 are padding, and item09 at 22 skips byte 21.
const Spec kSwpMtDvbt2L1Pre{"SwpMtDvbt2L1Pre", 84, {
    {"item01", 0, 0, E::U8},
    {"item01State", 1, 1, E::U8},
    {"item02", 2, 2, E::U8},
    {"item02State", 3, 3, E::U8},
    {"guardInterval", 4, 4, E::U8},
    {"guardIntervalState", 5, 5, E::U8},
    {"pilotPattern", 6, 6, E::U8},
    {"pilotPatternState", 7, 7, E::U8},
    {"item05", 8, 8, E::U8},
    {"item05State", 9, 9, E::U8},
    {"item06", 12, 10, E::I32},
    {"item06State", 16, 11, E::U8},
    {"item07", 17, 12, E::U8},
    {"item07State", 18, 13, E::U8},
    {"item08", 19, 14, E::U8},
    {"item08State", 20, 15, E::U8},
    {"item09", 22, 16, E::I16},
    {"item09State", 24, 17, E::U8},
    {"item10", 26, 18, E::I16},
    {"item10State", 28, 19, E::U8},
    {"item11", 30, 20, E::I16},
    {"item11State", 32, 21, E::U8},
    {"item12", 33, 22, E::U8},
    {"item12State", 34, 23, E::U8},
    {"item13", 35, 24, E::U8},
    {"item13State", 36, 25, E::U8},
    {"item14", 40, 26, E::I32},
    {"item14State", 44, 27, E::U8},
    {"l1Modulation", 45, 28, E::U8},
    {"l1ModulationState", 46, 29, E::U8},
    {"l1CodeRate", 47, 30, E::U8},
    {"l1CodeRateState", 48, 31, E::U8},
    {"item17", 49, 32, E::U8},
    {"item17State", 50, 33, E::U8},
    {"item18", 51, 34, E::U8},
    {"item18State", 52, 35, E::U8},
    {"item19", 56, 36, E::I32},
    {"item19State", 60, 37, E::U8},
    {"item20", 64, 38, E::I32},
    {"item20State", 68, 39, E::U8},
    {"item21", 69, 40, E::U8},
    {"item21State", 70, 41, E::U8},
    {"item22", 71, 42, E::U8},
    {"item22State", 72, 43, E::U8},
    {"item23", 73, 44, E::U8},
    {"item23State", 74, 45, E::U8},
    {"item24", 75, 46, E::U8},
    {"item24State", 76, 47, E::U8},
    {"item25", 77, 48, E::U8},
    {"item25State", 78, 49, E::U8},
    {"item26", 79, 50, E::U8},
    {"item26State", 80, 51, E::U8},
    {"item27", 81, 52, E::U8},
    {"item27State", 82, 53, E::U8},
}};
const Spec kSwpMtDvbt2PLPAuxStream{"SwpMtDvbt2PLPAuxStream", 12, {
    {"streamType", 0, 0, E::U8},
    {"streamTypeState", 1, 1, E::U8},
    {"privateConfig", 4, 2, E::I32},
    {"privateConfigState", 8, 3, E::U8},
}};
const Spec kSwpMtDvbt2PLPAuxRF{"SwpMtDvbt2PLPAuxRF", 12, {
    {"rfIndex", 0, 0, E::U8},
    {"rfIndexState", 1, 1, E::U8},
    {"frequency", 4, 2, E::I32},
    {"frequencyState", 8, 3, E::U8},
}};
// The error-rate triples are three rows each, since their ids are not consecutive (76, 103 and 104
// for berViterbi) and a repeated row could not say so. The large arrays set the later offsets: plp
// takes 255 * 44 = 11220 bytes from 658 and ends at 11878, so l1Pre starts at 11880 after two
// bytes of padding.
const Spec kSwpMtDvbDob{"SwpMtDvbDob", 12300, {
    {"standard", 0, 109, E::U8},
    {"resultValid", 1, 0, E::U8},
    {"bitstream", 2, 93, E::U8},
    {"level", 4, 50, E::F64},
    {"levelState", 12, 51, E::U8},
    {"levelLimit", 13, 52, E::U8},
    {"levelUnit", 14, 53, E::U8},
    {"crestFactor", 16, 102, E::F64},
    {"carrierOffset", 24, 56, E::F64},
    {"carrierOffsetState", 32, 57, E::U8},
    {"carrierOffsetLimit", 33, 58, E::U8},
    {"symbolRateOffset", 36, 59, E::F64},
    {"symbolRateOffsetState", 44, 60, E::U8},
    {"symbolRateOffsetLimit", 45, 61, E::U8},
    {"symbolsProcessed", 48, 88, E::I32},
    {"symbolsProcessedState", 52, 89, E::U8},
    {"fftMode", 53, 1, E::U8},
    {"fftModeState", 54, 2, E::U8},
    {"guardInterval", 55, 3, E::U8},
    {"guardIntervalState", 56, 4, E::U8},
    {"tpsReserved", 60, 15, E::I32},
    {"tpsReservedState", 64, 16, E::U8},
    {"sidebandPosition", 65, 90, E::U8},
    {"sidebandPositionState", 66, 91, E::U8},
    {"sidebandPositionLimit", 67, 92, E::U8},
    {"demodulatorLock", 68, 54, E::U8},
    {"demodulatorLockState", 69, 55, E::U8},
    {"fecDecoderLock", 70, 74, E::U8},
    {"fecDecoderLockState", 71, 75, E::U8},
    {"measurementShort72", 72, 96, E::I16},
    {"constellationRows", 76, 97, E::I32},
    {"constellationColumns", 80, 98, E::I32},
    {"merKSamples", 84, 99, E::F64},
    {"merKValid", 92, 100, E::U8},
    {"merKRms", 96, 101, E::F64},
    {"measurementLong104", 104, 205, E::I32},
    {"measurementLong108", 108, 206, E::I32},
    {"acquisition", 112, 207, E::U8},
    {"tsBitrate", 116, 94, E::F64, 3},
    {"tsBitrateState", 140, 95, E::U8, 3},
    {"merRms", 144, 62, E::F64, 3},
    {"merRmsState", 168, 63, E::U8, 3},
    {"merRmsLimit", 171, 64, E::U8, 3},
    {"merPeak", 176, 65, E::F64, 3},
    {"merPeakState", 200, 66, E::U8, 3},
    {"merPeakLimit", 203, 67, E::U8, 3},
    {"berViterbi[0]", 208, 76, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berViterbi[1]", 216, 103, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berViterbi[2]", 224, 104, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berViterbiState", 232, 77, E::U8, 3},
    {"berViterbiLimit", 235, 78, E::U8, 3},
    {"berReedSolomon[0]", 240, 79, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berReedSolomon[1]", 248, 105, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berReedSolomon[2]", 256, 106, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berReedSolomonState", 264, 80, E::U8, 3},
    {"berReedSolomonLimit", 267, 81, E::U8, 3},
    {"per[0]", 272, 82, E::Part, 0, &kSwpMtDvbErrorRate},
    {"per[1]", 280, 107, E::Part, 0, &kSwpMtDvbErrorRate},
    {"per[2]", 288, 108, E::Part, 0, &kSwpMtDvbErrorRate},
    {"perState", 296, 83, E::U8, 3},
    {"perLimit", 299, 84, E::U8, 3},
    {"packetErrors", 304, 85, E::I32, 3},
    {"packetErrorsState", 316, 86, E::U8, 3},
    {"packetErrorsLimit", 319, 87, E::U8, 3},
    {"constellation", 322, 5, E::U8, 3},
    {"constellationState", 325, 6, E::U8, 3},
    {"segments", 328, 115, E::I32, 3},
    {"segmentsState", 340, 116, E::U8, 3},
    {"evmRms", 344, 68, E::F64},
    {"evmRmsState", 352, 69, E::U8},
    {"evmRmsLimit", 353, 70, E::U8},
    {"evmPeak", 356, 71, E::F64},
    {"evmPeakState", 364, 72, E::U8},
    {"evmPeakLimit", 365, 73, E::U8},
    {"hierarchy", 366, 7, E::U8},
    {"hierarchyState", 367, 8, E::U8},
    {"cellId", 368, 13, E::I32},
    {"cellIdState", 372, 14, E::U8},
    {"mpeFecHp", 373, 19, E::U8},
    {"mpeFecHpState", 374, 20, E::U8},
    {"mpeFecLp", 375, 21, E::U8},
    {"mpeFecLpState", 376, 22, E::U8},
    {"timeSlicingHp", 377, 23, E::U8},
    {"timeSlicingHpState", 378, 24, E::U8},
    {"timeSlicingLp", 379, 25, E::U8},
    {"timeSlicingLpState", 380, 26, E::U8},
    {"lengthIndicator", 381, 27, E::U8},
    {"lengthIndicatorState", 382, 28, E::U8},
    {"codeRateHp", 383, 9, E::U8},
    {"codeRateHpState", 384, 10, E::U8},
    {"codeRateLp", 385, 11, E::U8},
    {"codeRateLpState", 386, 12, E::U8},
    {"interleaver", 387, 17, E::U8},
    {"interleaverState", 388, 18, E::U8},
    {"merTotalRms", 392, 117, E::F64},
    {"merTotalRmsState", 400, 118, E::U8},
    {"merTotalPeak", 404, 119, E::F64},
    {"merTotalPeakState", 412, 120, E::U8},
    {"merTmcc", 416, 121, E::F64},
    {"merTmccState", 424, 122, E::U8},
    {"merAc", 428, 123, E::F64},
    {"merAcState", 436, 124, E::U8},
    {"berAfterReedSolomon[0]", 440, 110, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berAfterReedSolomon[1]", 448, 111, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berAfterReedSolomon[2]", 456, 112, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berAfterReedSolomonState", 464, 113, E::U8, 3},
    {"berAfterReedSolomonLimit", 467, 114, E::U8, 3},
    {"systemIdentification", 470, 125, E::U8},
    {"systemIdentificationState", 471, 126, E::U8},
    {"parameterSwitching", 472, 127, E::U8},
    {"parameterSwitchingState", 473, 128, E::U8},
    {"emergencyAlarm", 474, 129, E::U8},
    {"emergencyAlarmState", 475, 130, E::U8},
    {"partialReception", 476, 131, E::U8},
    {"partialReceptionState", 477, 132, E::U8},
    {"phaseShiftCorrection", 480, 133, E::F64},
    {"phaseShiftCorrectionState", 488, 134, E::U8},
    {"reservedBits", 492, 135, E::F64},
    {"reservedBitsState", 500, 136, E::U8},
    {"timeInterleaving", 501, 137, E::U8, 3},
    {"timeInterleavingState", 504, 138, E::U8, 3},
    {"layerCodeRate", 507, 139, E::U8, 3},
    {"layerCodeRateState", 510, 140, E::U8, 3},
    {"pilotPattern", 513, 174, E::U8},
    {"pilotPatternState", 514, 175, E::U8},
    {"bandwidthExtension", 515, 176, E::U8},
    {"bandwidthExtensionState", 516, 177, E::U8},
    {"decodedPlpId", 517, 178, E::U8},
    {"decodedPlpIdState", 518, 179, E::U8},
    {"rotation", 519, 181, E::U8},
    {"rotationState", 520, 182, E::U8},
    {"t2Code521", 521, 183, E::U8},
    {"t2Code521State", 522, 184, E::U8},
    {"merL1Rms", 524, 141, E::F64},
    {"merL1RmsState", 532, 142, E::U8},
    {"merL1RmsLimit", 533, 143, E::U8},
    {"merL1Peak", 536, 144, E::F64},
    {"merL1PeakState", 544, 145, E::U8},
    {"merL1PeakLimit", 545, 146, E::U8},
    {"merPlpRms", 548, 147, E::F64},
    {"merPlpRmsState", 556, 148, E::U8},
    {"merPlpRmsLimit", 557, 149, E::U8},
    {"merPlpPeak", 560, 150, E::F64},
    {"merPlpPeakState", 568, 151, E::U8},
    {"merPlpPeakLimit", 569, 152, E::U8},
    {"evmPlpRms", 572, 153, E::F64},
    {"evmPlpRmsState", 580, 154, E::U8},
    {"evmPlpRmsLimit", 581, 155, E::U8},
    {"evmPlpPeak", 584, 156, E::F64},
    {"evmPlpPeakState", 592, 157, E::U8},
    {"evmPlpPeakLimit", 593, 158, E::U8},
    {"ldpcIterations", 596, 159, E::F64},
    {"ldpcIterationsState", 604, 160, E::U8},
    {"ldpcIterationsLimit", 605, 161, E::U8},
    {"berLdpc", 608, 162, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berLdpcState", 616, 163, E::U8},
    {"berLdpcLimit", 617, 164, E::U8},
    {"berBch", 620, 165, E::Part, 0, &kSwpMtDvbErrorRate},
    {"berBchState", 628, 166, E::U8},
    {"berBchLimit", 629, 167, E::U8},
    {"tsPacketErrorRatio", 632, 171, E::Part, 0, &kSwpMtDvbErrorRate},
    {"tsPacketErrorRatioState", 640, 172, E::U8},
    {"tsPacketErrorRatioLimit", 641, 173, E::U8},
    {"bbFrameErrorRatio", 644, 168, E::Part, 0, &kSwpMtDvbErrorRate},
    {"bbFrameErrorRatioState", 652, 169, E::U8},
    {"bbFrameErrorRatioLimit", 653, 170, E::U8},
    {"decodedPlpIndex", 654, 180, E::U8},
    {"t2Value655", 655, 200, E::U8},
    {"t2Value655State", 656, 201, E::U8},
    {"plp", 658, 202, E::Part, 255, &kSwpMtDvbt2PLP},
    {"l1Pre", 11880, 185, E::Part, 0, &kSwpMtDvbt2L1Pre},
    {"l1PostValue11964", 11964, 186, E::I32},
    {"l1PostValue11964State", 11968, 187, E::U8},
    {"l1PostValue11969", 11969, 188, E::U8},
    {"l1PostValue11969State", 11970, 189, E::U8},
    {"l1PostValue11971", 11971, 190, E::U8},
    {"l1PostValue11971State", 11972, 191, E::U8},
    {"l1PostValue11976", 11976, 192, E::I32},
    {"l1PostValue11976State", 11980, 193, E::U8},
    {"l1PostValue11981", 11981, 194, E::U8},
    {"l1PostValue11981State", 11982, 195, E::U8},
    {"l1PostValue11984", 11984, 196, E::I32},
    {"l1PostValue11984State", 11988, 197, E::U8},
    {"l1PostValue11989", 11989, 198, E::U8},
    {"l1PostValue11989State", 11990, 199, E::U8},
    {"auxStream", 11992, 203, E::Part, 15, &kSwpMtDvbt2PLPAuxStream},
    {"auxRf", 12172, 204, E::Part, 8, &kSwpMtDvbt2PLPAuxRF},
    {"phaseGdSamples", 12268, 208, E::F64},
    {"amplitudePeakToPeak", 12276, 209, E::F64},
    {"phaseGdPeakToPeak", 12284, 210, E::F64},
    {"merTotalRmsLimit", 401, 240, E::U8},
    {"merTotalPeakLimit", 413, 241, E::U8},
    {"merTmccLimit", 425, 242, E::U8},
    {"merAcLimit", 437, 243, E::U8},
    {"esr5", 12292, 244, E::I32},
    {"esr5State", 12296, 245, E::U8},
}};
// The 8192 floats of `pattern` take 32768 bytes, from 24 to 32792. This is the longest single
// collection in the tables, and a count that needs the second byte of the length: 8192 is stored
// as 00 20 00 00.
const Spec kSwpMtDvbEchoPattern{"SwpMtDvbEchoPattern", 34508, {
    {"valid", 0, 0, E::U8},
    {"firstSampleTime", 4, 1, E::F32},
    {"sampleStepSize", 8, 2, E::F32},
    {"guardStart", 12, 3, E::F32},
    {"guardStop", 16, 4, E::F32},
    {"levelDataLength", 20, 5, E::I32},
    {"pattern", 24, 6, E::F32, 8192},
    {"value32792", 32792, 7, E::F32},
    {"echoDetectionThreshold", 32796, 8, E::F32},
    {"count32800", 32800, 9, E::I32},
    {"listA", 32804, 10, E::F32, 200},
    {"listB", 33604, 11, E::F32, 200},
    {"setupValueA", 34404, 12, E::F64},
    {"peakListThreshold", 34412, 13, E::F64},
    {"extraA", 34420, 240, E::F64},
    {"extraB", 34428, 241, E::F64},
    {"tail", 34436, 242, E::U8, 72},
}};
// The last row takes in the rest of the record as plain bytes: 89 + 1043 = 1132. Any padding in
// that range is thus stored as well, unlike the gaps between the other members.
const Spec kSwpMtMpegDob{"SwpMtMpegDob", 1132, {
    {"valid", 0, 0, E::U8},
    {"networkId", 4, 1, E::I32},
    {"networkProvider", 8, 2, E::Char, 20},
    {"serviceId", 28, 3, E::I32},
    {"serviceName", 32, 4, E::Char, 20},
    {"videoPid", 52, 10, E::I32},
    {"videoDataRate", 56, 13, E::I32},
    {"videoFrameRate", 60, 12, E::U8},
    {"videoFormat", 61, 11, E::U8},
    {"videoWidth", 64, 14, E::I32},
    {"videoHeight", 68, 15, E::I32},
    {"audioPid", 72, 5, E::I32},
    {"audioDataRate", 76, 7, E::I32},
    {"audioSampling", 80, 8, E::I32},
    {"audioFormat", 84, 6, E::U8},
    {"audioLanguage", 85, 9, E::Char, 4},
    {"mainProgramPart", 89, 240, E::U8, 1043},
}};
const Spec kSwpSwRect{"SwpSwRect", 16, {
    {"left", 0, 0, E::I32},
    {"top", 4, 1, E::I32},
    {"right", 8, 2, E::I32},
    {"bottom", 12, 3, E::I32},
}};
const Spec kSwpSwFont{"SwpSwFont", 24, {
    {"fontName", 0, 0, E::Char, 20},
    {"fontSize", 20, 1, E::F32},
}};
// Five fonts of 24 bytes as separate members with ids 0 to 4. As part of SwpSwWin they stand under
// one id there, and the inner ids start from 0 again.
const Spec kSwpSwMdiFonts{"SwpSwMdiFonts", 120, {
    {"font", 0, 0, E::Part, 0, &kSwpSwFont, 5, 24},
}};
// placementA covers ids 5 to 12 and offsets 16 to 47, right up to referenceHeight with id 13. The
// description ends at 1241, so one byte of padding precedes windowWord.
const Spec kSwpWin{"SwpWin", 1248, {
    {"windowKind", 0, 0, E::I16},
    {"formId", 2, 1, E::I16},
    {"drawingEnabled", 4, 2, E::U8},
    {"sizing", 5, 3, E::U8},
    {"windowValue", 8, 4, E::F64},
    {"placementA", 16, 5, E::I32, 0, nullptr, 8, 4},
    {"referenceHeight", 48, 13, E::I32},
    {"referenceWidth", 52, 14, E::I32},
    {"windowTitle", 56, 15, E::Char, 56},
    {"modified", 112, 16, E::U8},
    {"windowFlag", 113, 17, E::U8},
    {"contentSource", 114, 18, E::I16},
    {"showStatusPane", 116, 19, E::U8},
    {"showResultsPane", 117, 20, E::U8},
    {"showMarkers", 118, 21, E::U8},
    {"showResultTable", 119, 22, E::U8},
    {"showDescription", 120, 23, E::U8},
    {"description", 121, 24, E::Char, 1120},
    {"windowWord", 1242, 25, E::I16},
    {"layoutValue", 1244, 26, E::I16},
}};
// The repeated rows interlock: colourA takes ids 6 to 18, fonts id 19, paneRectA 23 to 30, layoutI
// 31 to 35, layoutA 37 to 39 and layoutD 40 to 44. Bytes 80 to 83 and 356 to 371 are between
// stored members but have no id, so a read must keep them.
const Spec kSwpSwWin{"SwpSwWin", 396, {
    {"winId", 0, 0, E::I16},
    {"swWinWord", 2, 1, E::I16},
    {"activeSwId", 4, 2, E::I16},
    {"firstSwId", 6, 3, E::I16},
    {"backgroundColour", 8, 4, E::I32},
    {"textColour", 12, 5, E::I32},
    {"colourA", 16, 6, E::I32, 0, nullptr, 13, 4},
    {"layoutA", 68, 37, E::I32, 0, nullptr, 3, 4},
    {"layoutD", 84, 40, E::I32, 0, nullptr, 5, 4},
    {"fonts", 104, 19, E::Part, 0, &kSwpSwMdiFonts},
    {"paneFlagA", 224, 20, E::U8},
    {"paneFlagB", 225, 21, E::U8},
    {"zoomState", 226, 22, E::U8},
    {"paneRectA", 228, 23, E::Part, 0, &kSwpSwRect, 8, 16},
    {"layoutI", 372, 31, E::I32, 0, nullptr, 5, 4},
    {"layoutWord", 392, 36, E::I16},
}};
// plotLongA takes ids 7 to 12 at 32 to 55, and plotValueA goes on with id 13 at 56. The three
// rectangles are nested records of 16 bytes; the last two follow each other and end the record at
// 164.
const Spec kSwpSwPlot{"SwpSwPlot", 164, {
    {"winId", 0, 0, E::I16},
    {"fmId", 2, 1, E::I16},
    {"swId", 4, 2, E::I16},
    {"nextSwId", 6, 3, E::I16},
    {"rgId", 8, 4, E::I16},
    {"plotRect", 12, 5, E::Part, 0, &kSwpSwRect},
    {"colour", 28, 6, E::I32},
    {"plotLongA", 32, 7, E::I32, 0, nullptr, 6, 4},
    {"plotValueA", 56, 13, E::F64},
    {"yMin", 64, 14, E::F64},
    {"yMax", 72, 15, E::F64},
    {"plotValueB", 80, 16, E::F64},
    {"y2Min", 88, 17, E::F64},
    {"y2Max", 96, 18, E::F64},
    {"xLogFloor", 104, 19, E::F64},
    {"xStart", 112, 20, E::F64},
    {"xStop", 120, 21, E::F64},
    {"xScale", 128, 22, E::U8},
    {"plotByteA", 129, 23, E::U8},
    {"plotByteB", 130, 24, E::U8},
    {"pixelRect", 132, 25, E::Part, 0, &kSwpSwRect},
    {"smithRect", 148, 26, E::Part, 0, &kSwpSwRect},
}};
// clang-format on

// Type code and width of one element.
struct Encoding {
  // Goes through Stream::tag, so it appears in the versioned form only. In a collection it is
  // written once, ahead of the elements.
  uint8_t code;
  // Bytes of one element in both record and stream. Two rows are special: a nested record has 0
  // because its size comes from its Spec, and a handle has 1 for the byte in the stream although
  // the field takes four bytes in the record.
  uint32_t width;
};
// Indexed by the value of E, so the rows must stand in the order of its enumerators. No check ties
// the two together: an enumerator inserted in the middle without a row here would shift all the
// codes after it. The collection code 18 is not in this table, as it is written ahead of an
// element's code.
constexpr Encoding kEncodings[] = {
    {2, 1},  {1, 1}, {4, 2}, {8, 4}, {9, 4}, {12, 4}, {13, 8},  // numbers and characters
    {17, 0},                                                    // nested record
    {2, 1},                                                     // a handle: 1 or 0
    {13, 8}, {2, 1},                                            // samples, cells
};
const Encoding& Of(E type) {
  return kEncodings[static_cast<size_t>(type)];
}

// One member as it appears in the stream, after repeated rows have been spread out: a row with
// `repeat` 8 gives eight of these.
struct Entry {
  int id;
  uint32_t offset;
  // Points into the members of the Spec passed to InIdOrder, so that Spec must outlive the
  // entries. The tables are constants with static lifetime.
  const M* member;
  uint32_t index;  // within a repeated row
};

// Expected streams hold members by ascending id, whatever their place in memory. For
// SwpSuWCDMASettings this turns offsets 0, 1, 4 into 1, 0, 4. Nested records are not opened here;
// each is sorted when its own Spec is visited.
std::vector<Entry> InIdOrder(const Spec& spec) {
  std::vector<Entry> entries;
  // Repeats are spread out before sorting, because rows may fall between or after each other's id
  // ranges. In SwpSwWin the row with ids 37 to 39 stands ahead of the one with id 19.
  for (const M& m : spec.members)
    for (uint32_t k = 0; k < m.repeat; ++k)
      entries.push_back({m.id + static_cast<int>(k), m.offset + k * m.stride, &m, k});
  // Sorting by id alone would leave rows with the same id in no fixed order; the stable sort keeps
  // them in table order, so the result does not depend on the library.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.id < b.id; });
  return entries;
}

// The samples given to each descriptor that carries them, by the descriptor's offset.
using Samples = std::map<uint32_t, std::vector<uint8_t>>;
// Goes into the point count of each descriptor that carries samples and sets the length of its
// block. The two have to agree, so both are taken from here.
constexpr int32_t kPoints = 3;

// A member stream byte by byte, with the member each byte belongs to. The unversioned form (the
// drag-and-drop block) has no id bytes, type codes or end bytes.
struct Stream {
  explicit Stream(bool versioned) : versioned(versioned) {}
  // The one place that adds to the stream. It appends to `bytes` and `owners` together, which
  // keeps them the same length, so a byte position can be looked up directly in `owners`.
  void byte(uint8_t b) {
    bytes.push_back(static_cast<char>(b));
    owners.push_back(owner);
  }
  // For ids, type codes, collection codes and end bytes, which the unversioned form lacks. Lengths
  // and values do not go through here: without tags, the reader still needs the element count.
  void tag(uint8_t b) {
    if (versioned) byte(b);
  }
  // Takes the bytes in the order they have in memory, so numbers get the byte order of the machine
  // running the test.
  void raw(const uint8_t* p, size_t n) {
    for (size_t k = 0; k < n; ++k) byte(p[k]);
  }
  // Writes the low byte first by shifting, independent of the machine: 20 becomes 14 00 00 00 in
  // hexadecimal.
  void u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) byte(static_cast<uint8_t>(v >> (8 * k)));
  }
  bool versioned;
  std::string bytes;
  // One label per byte, by position. It costs memory on the large records but lets a difference be
  // named without parsing the stream again.
  std::vector<std::string> owners;
  // The label given to the bytes that follow. It has to be set before a member's first byte, or
  // that byte would be put down to the member before it.
  std::string owner;
};

// Builds the expected stream from the table and the raw record bytes, without using the serializer
// under test. Nested records call it again with their own Spec, a pointer to their first byte and
// a longer path; `samples` is passed on unchanged.
void Composite(Stream& out, const Spec& spec, const uint8_t* rec, const Samples& samples,
               const std::string& path) {
  for (const Entry& e : InIdOrder(spec)) {
    const M& m = *e.member;
    // Builds labels such as "plp (id 202)[3].modulation (id 6)" for a collection element or
    // "marker[2] (id 2).xValue (id 1)" for a repeated row. The index before the id comes from
    // `repeat`, the one after it from `count`.
    out.owner = path + m.name + (m.repeat > 1 ? "[" + std::to_string(e.index) + "]" : "") +
                " (id " + std::to_string(e.id) + ")";
    out.tag(static_cast<uint8_t>(e.id));
    const uint8_t* at = rec + e.offset;
    const Encoding& enc = Of(m.type);
    // Samples live in a block outside the record, so `at` is of no use for them and the values
    // come from the map. The key is the row's offset in its own record, which works because only
    // records checked at the top level have such rows. A row without an entry in the map throws.
    if (m.type == E::Samples || m.type == E::Cells) {
      const std::vector<uint8_t>& values = samples.at(e.offset);
      out.tag(18);
      // The map holds bytes while the stream needs elements: 24 bytes of samples at width 8 give
      // 3, and 3 bytes of cells at width 1 give 3 as well.
      out.u32(static_cast<uint32_t>(values.size() / enc.width));
      out.tag(enc.code);
      out.raw(values.data(), values.size());
      // The run is complete with its own header. Going on would also write the descriptor's bytes
      // at the same offset as if they were a value.
      continue;
    }
    // Header of a collection: the code 18, then the number of elements, with the code of the
    // element type following below. In the unversioned form only the number is left of it.
    if (m.count > 0) {
      out.tag(18);
      out.u32(m.count);
    }
    out.tag(enc.code);
    if (m.type == E::Part) {
      // The nested call changes out.owner with each member it writes. Without this copy the second
      // element's path would be built on the last label of the first one.
      const std::string owner = out.owner;
      // A plain nested record has `count` 0 but must still be written once, hence the lower bound
      // of 1.
      for (uint32_t k = 0; k < std::max(m.count, 1u); ++k)
        Composite(out, *m.part, at + k * m.part->size, samples,
                  owner + (m.count ? "[" + std::to_string(k) + "]." : "."));
    } else if (m.type == E::Handle) {
      // In place of a block handle: whether there is a block, never the run's number.
      uint32_t handle = 0;
      // Copied instead of read through a cast pointer, because the record is held as raw bytes and
      // the field need not be aligned for a direct read.
      std::memcpy(&handle, at, 4);
      out.byte(handle != 0 ? 1 : 0);
    } else {
      // Array elements lie without gaps in the record as in the stream, so one copy does for the
      // whole collection. A text of 33 characters gives 33 bytes, a single double 8.
      out.raw(at, enc.width * std::max(m.count, 1u));
    }
  }
  // Gives the closing byte its own label. A writer that leaves a member out, or adds one at the
  // end, is then reported at the end of the record where it happened.
  out.owner = path + "end";
  // Closes nested records as well as the outermost one, so a record inside another adds one such
  // byte per element in the versioned form.
  out.tag(0xFF);
}

// Gives every stored number its own value and marks its bytes. One-byte numbers count apart
// from wider ones and from characters, so that any two differ while a record has fewer than 256.
struct Filler {
  // Starts at 1 so that the first value is not zero. The values are multiples of 29 kept to one
  // byte; as 29 is odd, they repeat only after 256 steps. The ninth is 261, stored as 5.
  uint32_t narrow = 1;
  // Kept in full in the two low bytes of a number, so wide values stay distinct up to 65535 of
  // them. That covers the 8192 floats of the longest array.
  uint32_t wide = 1;
  // Gives printable characters from 0x20 to 0x7E and repeats after 95. The first is 0x21.
  // Neighbouring characters differ, so a text shifted by one place is noticed.
  uint32_t chars = 1;
  // Not owned, and set by the caller, who must supply one flag per byte of the outermost record.
  // Nested calls mark bytes in the same vector by way of `base`.
  std::vector<bool>* stored;
  // `rec` points at the current record and `base` is its offset in the outermost one. For
  // displayLine in SwpSuLineSettings base is 80, so its level at 4 marks bytes 84 to 91. The
  // counters run on through nested records, so two parts of the same kind get different values.
  void fill(const Spec& spec, uint8_t* rec, size_t base) {
    // Where one byte is stored under two ids it is filled twice and the value for the higher id
    // stays. The expected stream is built only afterwards, so both ids then show that value.
    for (const Entry& e : InIdOrder(spec)) {
      const M& m = *e.member;
      uint8_t* at = rec + e.offset;
      const uint32_t n = std::max(m.count, 1u);
      if (m.type == E::Part) {
        for (uint32_t k = 0; k < n; ++k)
          fill(*m.part, at + k * m.part->size, base + e.offset + k * m.part->size);
        continue;
      }
      // These take no filler value. A handle keeps the bytes CheckKind started with or gets a real
      // block later, and it stays unmarked, because a read is not expected to bring back the
      // number that was written.
      if (m.type == E::Handle || m.type == E::Samples || m.type == E::Cells) continue;
      const uint32_t w = Of(m.type).width;
      for (uint32_t k = 0; k < n; ++k) {
        uint8_t* p = at + k * w;
        if (m.type == E::Char) {
          p[0] = static_cast<uint8_t>(0x20 + chars++ % 0x5F);
        } else if (w == 1) {
          p[0] = static_cast<uint8_t>(narrow++ * 29);
        } else {
          // The first two bytes hold the counter, the others depend on their position, so swapped
          // bytes show as well. The first double is 01 00 63 74 85 96 A7 B8. The two top bytes
          // differ by 17, which for a double rules out infinities and NaN, whose bits a copy as a
          // number might not keep.
          p[0] = static_cast<uint8_t>(wide);
          p[1] = static_cast<uint8_t>(wide >> 8);
          for (uint32_t j = 2; j < w; ++j) p[j] = static_cast<uint8_t>(0x40 + j * 17 + wide);
          ++wide;
        }
        // Marks all the bytes of the element. What stays unmarked at the end is padding, members
        // without an id and handles, and CheckForm expects the reader's old bytes there.
        std::fill_n(stored->begin() + static_cast<ptrdiff_t>(base + e.offset + k * w), w, true);
      }
    }
  }
};

// Returns an empty text when the streams are equal, else the first place where they part and the
// member it belongs to. Comparing this text with "" gives a short failure message instead of a
// dump of thousands of bytes.
std::string FirstDifference(const Stream& expected, const std::string& actual) {
  // The form with both ends is needed, as the written stream may be shorter or longer than the
  // expected one; it stops at the end of the shorter.
  const auto at =
      std::mismatch(expected.bytes.begin(), expected.bytes.end(), actual.begin(), actual.end());
  const size_t k = static_cast<size_t>(at.first - expected.bytes.begin());
  // Both lengths have to be tested. A written stream that matches but goes on has no mismatch
  // within the expected bytes, and one that breaks off early stops before their end.
  if (k == expected.bytes.size() && k == actual.size()) return "";
  std::ostringstream text;
  // "nothing" stands for bytes written after the expected end, where there is no owner to look up.
  text << "streams differ at byte " << k << " of " << expected.bytes.size() << " (written "
       << actual.size() << "), in "
       << (k < expected.owners.size() ? expected.owners[k] : std::string("nothing"));
  return text.str();
}

// Checks writing and reading separately against the same expected stream. A plain round trip would
// miss a member that is written and read under the same wrong id, as the two mistakes cancel out.
template <class R, class Tag>
void CheckForm(const Spec& spec, const std::vector<uint8_t>& written,
               const std::vector<bool>& stored, const Samples& samples) {
  constexpr bool kVersioned = std::is_same_v<Tag, ser::Versioned>;
  SCOPED_TRACE(kVersioned ? "versioned" : "unversioned");
  Stream expected(kVersioned);
  Composite(expected, spec, written.data(), samples, "");

  R r;
  Record<R> from;
  // Fills the whole structure, padding included. This relies on the size check in CheckKind, which
  // comes before the call.
  std::memcpy(&r, written.data(), sizeof r);
  from.copyIn(r);
  std::ostringstream out;
  {
    // The destination lives in its own block so that it is destroyed, and has passed on whatever
    // it may hold back, before the text of `out` is taken.
    ser::StreamDestination<ser::Binary, Tag> d(out, 0);
    ser::Serialize(from, d);
  }
  EXPECT_EQ(FirstDifference(expected, out.str()), "");

  // Read over other bytes: every stored byte comes to its place, every other keeps the reader's.
  std::vector<uint8_t> before(sizeof r);
  // A pattern that changes from byte to byte (101, 108, 115 and so on), unlike the constant 0xA5
  // in the unstored bytes of `written`. Bytes copied from the wrong place or cleared by the reader
  // stand out against it.
  for (size_t k = 0; k < sizeof r; ++k) before[k] = static_cast<uint8_t>(k * 7 + 101);
  Record<R> into;
  std::memcpy(&r, before.data(), sizeof r);
  into.copyIn(r);
  // Reads the stream built by hand, not the one just written, so a fault in the writer does not
  // carry over into the reading check.
  std::istringstream in(expected.bytes);
  {
    ser::StreamSource<ser::Binary, Tag> s(in, 0);
    ser::Unserialize(into, s);
  }
  // A reader that stops early could still have filled the record correctly. In the unversioned
  // form no end byte would reveal this, so the leftover is looked for here.
  EXPECT_EQ(in.peek(), EOF) << "stream not read to its end";
  into.copyOut(r);
  std::vector<uint8_t> back(sizeof r);
  std::memcpy(back.data(), &r, sizeof r);
  // Samples come back in new blocks; the handles are the reader's business.
  for (const auto& [descriptor, values] : samples) {
    GenElems block = 0;
    // 8 is the offset of `samples` in the SwpYserie table, and the handle is four bytes wide.
    std::memcpy(&block, back.data() + descriptor + 8, 4);
    // On failure this leaves CheckForm only; CheckKind goes on with the other form and still frees
    // its own blocks.
    ASSERT_NE(block, 0u) << "no block at " << descriptor;
    const auto* p = static_cast<const uint8_t*>(GenElemsLock(&block));
    // Compares contents and not handles, since the reader makes its own block. The expected length
    // decides how many bytes are looked at.
    EXPECT_EQ(std::vector<uint8_t>(p, p + values.size()), values) << "samples at " << descriptor;
    GenElemsUnlock(&block);
    // The block made by the read belongs to this test once the record has been copied out, so it
    // is freed here, after the lock is released.
    GenElemsFree(&block);
    // Puts the reader's old bytes back over the new handle. Handles are not marked as stored, so
    // the comparison below would otherwise report the new block's number as a changed byte.
    std::memcpy(back.data() + descriptor + 8, before.data() + descriptor + 8, 4);
  }
  for (size_t k = 0; k < sizeof r; ++k) {
    // A marked byte has to equal the written record, any other the pattern from before the read.
    // One loop thus finds both values that did not arrive and values that ended up where they do
    // not belong.
    const uint8_t want = stored[k] ? written[k] : before[k];
    if (back[k] == want) continue;
    ADD_FAILURE() << "byte " << k << " read as " << int{back[k]} << ", expected " << int{want}
                  << (stored[k] ? " (stored)" : " (not stored)");
    // Stops at the first wrong byte, as a single misplaced member would otherwise give a failure
    // for each byte behind it.
    break;
  }
}

// Sets up one record and runs both stream forms on it. The order matters: numbers are filled in
// first, then the point counts and handles of descriptors with samples are put over them, and only
// then is the expected stream built.
template <class R>
void CheckKind(const Spec& spec) {
  SCOPED_TRACE(spec.name);
  // Has to hold before anything is copied, since the checks copy sizeof(R) bytes to and from
  // vectors. A mismatch ends the check of this kind only.
  ASSERT_EQ(sizeof(R), spec.size);
  // Starts from a value other than zero, so a handle that gets no block counts as set and is
  // expected in the stream as 1.
  std::vector<uint8_t> written(sizeof(R), 0xA5);
  std::vector<bool> stored(sizeof(R), false);
  // Names only `stored`; the three counters start at 1 for each kind, so the values of a record do
  // not depend on the kinds checked before it.
  Filler{.stored = &stored}.fill(spec, written.data(), 0);
  // Descriptors with samples get a block of three values (cells) each; elsewhere a handle is
  // only a number, stored as whether it is set.
  Samples samples;
  std::vector<GenElems> blocks;
  // Looks at the record's own rows only. Nested descriptors get their samples through rows of the
  // enclosing record, as in SwpSwRg, where these rows have the descriptor's offset.
  for (const M& m : spec.members) {
    if (m.type != E::Samples && m.type != E::Cells) continue;
    const int16_t cell = static_cast<int16_t>(Of(m.type).width);
    std::vector<uint8_t>& values = samples[m.offset];
    // The start depends on the id, so runs given to the wrong descriptor differ. For trace1 in
    // SwpSwRg (id 25) the 24 bytes are 125 to 148, for trace1Second (id 26) they are 130 to 153.
    for (int k = 0; k < kPoints * cell; ++k) values.push_back(static_cast<uint8_t>(m.id * 5 + k));
    GenElems block = 0;
    // Returns 0 on success. The arguments give three elements of 8 bytes for samples or of 1 byte
    // for cells, which matches the bytes collected in `values`.
    ASSERT_EQ(GenElemsAlloc(&block, kPoints, cell, 0), 0);
    std::memcpy(GenElemsLock(&block), values.data(), values.size());
    GenElemsUnlock(&block);
    // Kept apart from the record so that these blocks can be freed at the end, whatever a read
    // does with handles.
    blocks.push_back(block);
    // Replaces the filler number in the descriptor's point count, which has to agree with the
    // block's length. The bytes stay marked as stored, so the reader must bring back 3.
    std::memcpy(written.data() + m.offset, &kPoints, 4);
    std::memcpy(written.data() + m.offset + 8, &block, 4);
  }
  CheckForm<R, ser::Versioned>(spec, written, stored, samples);
  CheckForm<R, ser::Unversioned>(spec, written, stored, samples);
  // Freed only after both forms are done, as both write from the same blocks. The blocks made by
  // reading are separate and are freed in CheckForm.
  for (GenElems& b : blocks) GenElemsFree(&b);
}

TEST(RecordStreams, EveryKindWritesAndReadsItsMembersUnderTheirIds) {
// Joins the type name to a leading k to find its table: SwpSuMarker becomes
// CheckKind<SwpSuMarker>(kSwpSuMarker). A kind in the list without a table here does not compile,
// so a new kind cannot be passed over unnoticed.
#define MEDAX_CHECK_KIND(R) CheckKind<R>(k##R);
  MEDAX_RECORD_KINDS(MEDAX_CHECK_KIND)
#undef MEDAX_CHECK_KIND
}

}  // namespace

}  // namespace record_streams_test
}  // namespace
