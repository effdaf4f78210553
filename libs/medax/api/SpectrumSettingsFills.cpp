// Settings records from the spectrum setup's groups.
#include <algorithm>
#include <cstring>

#include "api/CodeTables.h"
#include "api/Frame.h"
#include "api/SettingsFills.h"
#include "setups/AcpFrequencyMediator.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaTraceMarkerSettings.h"
#include "setups/UnitMappings.h"
#include "tables/TableSettings.h"

namespace Kdl::Api {

namespace {

// Fills the API records from the spectrum analyzer's setup groups, including its digital-TV,
// emission-mask and adjacent-channel settings. Where a shared block exists, the spectrum fill
// calls it and then adds the fields that only its own group has. Lists are copied up to the
// shorter of record array and stored list, and whatever is not written keeps the caller's content.
// The functions keep no state, but the adjacent-channel fill first has the group's frequency lists
// recalculated, so it changes the setup it reads.
constexpr size_t kTextChars = 32;  // of the 33-byte text fields, whose last byte stays

// Accepts a pointer to whatever setting type has getItem, and the cast brings the different item
// types to the one number type that the code tables take.
uint32_t Item(const auto* setting) {
  return static_cast<uint32_t>(setting->getItem());
}

uint8_t Flag(const Kdl::Common::BoolSetting* s) {
  return s->getValue() ? 1 : 0;
}

// Amplitude units are stored in their own enumeration, so the item is mapped to the general unit
// type before the unit table turns it into the record's code.
uint8_t AmplitudeUnitCode(uint32_t item) {
  return Codes::kUnit.forward(static_cast<uint32_t>(Kdl::SA::AmptUnitToUnitType(item)));
}

// Elements 0 to n - 1 of a list, never past what it holds.
void CopyList(double* out, size_t n, const Kdl::Common::DoubleVectorSetting& list) {
  // A short list fills only the front of the array. With n = 12 and a list of 4 values, elements 0
  // to 3 are written and 4 to 11 keep the caller's content; an empty list writes nothing. A longer
  // list is cut at n, so n must not exceed the size of the array behind out.
  const size_t held = std::min(n, list.values.size());
  for (size_t i = 0; i < held; ++i) {
    const double v = list.getValue(static_cast<uint32_t>(i));
    std::memcpy(out + i, &v, sizeof v);  // the records are packed: no aligned store
  }
}

void CopyFlags(double* out, size_t n, const Kdl::Common::EnumVectorSettingBase& l) {
  const size_t held = std::min(n, l.heldSize());
  for (size_t i = 0; i < held; ++i) {
    // The record holds these flags as doubles, so item number 1 is stored as 1.0. No code table is
    // involved.
    const double v = l.getItemNumber(static_cast<uint32_t>(i));
    std::memcpy(out + i, &v, sizeof v);
  }
}

}  // namespace

void FillFrequencySettings(SwpSuFrequencySettings& r, const Kdl::SA::SaFrequencySettings& group) {
  // Passing false keeps the auto span as its stored item, where the network analyzer asks for the
  // on/off code. The cast and the third argument lead to the common block.
  FillFrequencySettings(r, static_cast<const Kdl::SA::FrequencyGroup&>(group), false);
  r.visionCarrier = group.getVisionCarrier(0)->getValue();
  r.pilotCarrier = group.getPilotCarrier(0)->getValue();
  r.sidebandPosition = Codes::kSideband.forward(Item(group.getSidebandPosition(0)));
  const Kdl::SA::ChannelTableSetting& table = *group.getChannelTable();
  CopyFixedText(r.channelTableName, table.getTableName(), kTextChars);
  const uint32_t channel = group.getChannelNr(0)->getValue();
  // The same channel number goes into a 16-bit and a 32-bit field. A number above 32767 comes
  // through intact only in the long one.
  r.channelNumber = static_cast<int16_t>(channel);
  r.channelNumberLong = static_cast<int32_t>(channel);
  // The name is looked up only for a channel that the table accepts. Otherwise channelName is left
  // as the caller passed it, so it is not a sign of whether a name was found.
  if (table.isValidChannel(static_cast<int32_t>(channel)))
    CopyFixedText(r.channelName, table.getChannelName(static_cast<int32_t>(channel)), kTextChars);
}

void FillAmplitudeSettings(SwpSuAmplitudeSettings& r, const Kdl::SA::SaAmplitudeSettings& group,
                           uint32_t trace) {
  r.referenceOffset = group.getReferenceOffset()->getValue();
  const Kdl::SA::TransducerSetting& primary = *group.getPrimaryTransducer();
  const Kdl::SA::TransducerSetting& secondary = *group.getSecondaryTransducer();
  r.primaryTransducerOn = primary.getEnabled() ? 1 : 0;
  NarrowChars(r.primaryTransducerName, primary.getTransducerName().c_str(), kTextChars);
  r.secondaryTransducerOn = secondary.getEnabled() ? 1 : 0;
  NarrowChars(r.secondaryTransducerName, secondary.getTransducerName().c_str(), kTextChars);
  // This depends on the primary transducer alone and needs it to be both valid and enabled. A
  // primary that is enabled but not valid gives primaryTransducerOn = 1 and transducerActive = 0;
  // the secondary has no influence.
  r.transducerActive = primary.isValid() && primary.getEnabled() ? 1 : 0;
  FillHardwareAmplitude(r, *group.getHwRelatedAmplitudeSetup());
  r.refLevelIndicator = Flag(group.getRefLevelIndicator(0));
  // The reference level is read at index 0, while unit, position, range and scale type follow the
  // requested trace. Two traces can therefore report one level with different units.
  r.referenceLevel = group.getReferenceLevel(0)->getValue();
  r.amplitudeUnit = AmplitudeUnitCode(Item(group.getAmplitudeUnit(trace)));
  r.referencePosition = group.getReferencePosition(trace)->getValue();
  r.scaleRange = group.getScaleRange(trace)->getValue();
  r.scaleType = Codes::kScaleType.forward(Item(group.getScaleType(trace)));
}

void FillTraceSettings(SwpSuTraceSettings& r, const Kdl::SA::SaTraceSettings& group,
                       uint32_t trace) {
  // The argument is the inner trace setup, so this resolves to the overload for the fields shared
  // by the modes and not back to this function.
  FillTraceSettings(r, *group.getTraceSetup(), trace);
  // The program draws a trace only while this flag is set (as for the other kinds).
  r.showTrace = OnOffCode(Item(group.getShowTrace(trace)));
  r.traceMath = OnOffCode(Item(group.getTraceMathState(trace)));
  r.traceMathMode = Codes::kTraceMath.forward(Item(group.getTraceMathMode(trace)));
}

void FillLineSettings(SwpSuLineSettings& r, const Kdl::SA::SaLineSettings& group) {
  // The limit lines occupy their own entries of the record, so the display line below can be added
  // without disturbing them.
  FillLimitLines(r, group);
  r.displayLine.on = OnOffCode(Item(group.getDisplayLineState(0)));
  r.displayLine.level = group.getDisplayLinePosition(0)->getValue();
}

void FillMeasurementSettings(SwpSuMeasurementSettings& r,
                             const Kdl::SA::SaMeasurementSettings& group) {
  // The spectrum has its own table of measurement modes, so a measMode code must be read together
  // with the kind of setup: the network analyzer and distance-to-fault fills use a different table
  // for this field.
  r.measMode = Codes::kSpectrumMeasMode.forward(Item(group.getMeasurementMode()));
  r.channelPowerUnit = AmplitudeUnitCode(Item(group.getChannelPowerUnit()));
  r.channelPowerMode = Codes::kThreeState.forward(Item(group.getChannelPowerMode()));
  r.powerBandwidthPercent = group.getPercentPowerBandwidth()->getValue();
  r.burstLength = group.getBurstLength()->getValue();
  NarrowChars(r.standardName, group.getCurrentStandardName()->getValue().c_str(), kTextChars);
  r.standardNonCompliant = Flag(group.getStandardNonCompliancyIndicator());
  // Frequency limits and the time limits below are stored side by side whatever the measurement
  // mode is; the reader picks the pair that suits measMode.
  r.chpStartFrequency = group.getChpStartFrequency()->getValue();
  r.chpStopFrequency = group.getChpStopFrequency()->getValue();
  r.tdmaStartTime = group.getTdmaStartTime()->getValue();
  r.tdmaStopTime = group.getTdmaStopTime()->getValue();
  r.channelBandwidth = group.getChannelBandwidth(0)->getValue();
}

void FillMarkerSettings(SwpSuMarkerSettings& r, const Kdl::SA::SaMarkerSettings& group) {
  r.markerListOn = OnOffCode(Item(group.getMarkerSetup()->getMarkerList()));
  r.searchFrequencyStart = group.getSearchRangeFrequencyStart()->getValue();
  r.searchFrequencyStop = group.getSearchRangeFrequencyStop()->getValue();
  r.searchTimeStart = group.getSearchRangeTimeStart()->getValue();
  r.searchTimeStop = group.getSearchRangeTimeStop()->getValue();
  r.displayMode = Codes::kFourState.forward(Item(group.getDisplayMode()));
  r.audioDemodulationTime = group.getAudioDemodulationTime()->getValue();
  r.audioDemodulationFrequency = group.getAudioDemodulationFrequency()->getValue();
  r.audioDemodulationOn = OnOffCode(Item(group.getAudioDemodulationEnabled()));
  r.frequencyCountOn = OnOffCode(Item(group.getFrequencyCountEnabled()));
  r.frequencyCountFrequency = group.getFrequencyCountFrequency()->getValue();
  // Gives the six named markers an index, so that entry i of the group lands in marker i + 1. The
  // order of the pointers must match the names.
  SwpSuMarker* markers[] = {&r.marker1, &r.marker2, &r.marker3, &r.marker4, &r.marker5, &r.marker6};
  for (uint32_t i = 0; i < 6; ++i) {
    SwpSuMarker& m = *markers[i];
    // Has to come before countOn at the end of the loop body, which reads this field back.
    m.on = OnOffCode(Item(group.getMarkerEnabled(i)));
    m.type = Codes::kThreeState.forward(Item(group.getMarkerTypeSetting(i)));
    m.frequencyPosition = group.getMarkerFrequencyAbsPosition(i)->getValue();
    m.timePosition = group.getMarkerTimeAbsPosition(i)->getValue();
    m.noiseOn = OnOffCode(Item(group.getNoiseState(i)));
    m.nDbDownOn = OnOffCode(Item(group.getNdbDownState(i)));
    m.nDbDown = group.getNdbDownValue(i)->getValue();
    // The count state of a marker is reported only while the marker itself is on. A marker that is
    // off but still has its count state set gives 0, so countOn = 1 implies on = 1.
    m.countOn = m.on == 1 ? OnOffCode(Item(group.getFreqCountState(i))) : 0;
  }
}

void FillDvbSpectrumSettings(SwpSuDvbSettings& r, const Kdl::SA::SaMeasurementSettings& m,
                             const Kdl::SA::SaAmplitudeSettings& amplitude) {
  r.shoulderAttenuationOn = OnOffCode(Item(m.getDvbShoulderAttenuationEnabled()));
  r.carrierNoiseOn = OnOffCode(Item(m.getDvbCarrierNoiseEnabled()));
  r.frequencyResponseOn = OnOffCode(Item(m.getDvbFrequencyResponseEnabled()));
  r.occupiedBandwidthOn = OnOffCode(Item(m.getDvbOccupiedBandwidthEnabled()));
  r.carrierNoiseOffset = m.getCarrierNoiseFrequencyOffset()->getValue();
  r.carrierNoiseBandwidth = m.getCarrierNoiseBandwidth()->getValue();
  r.occupiedBandwidth = m.getOccupiedBandwidth(0)->getValue();
  // The scale code comes from the amplitude group and not from the measurement group, and it is
  // read at index 0 because this function takes no trace argument.
  r.spectrumScaleCode = SpectrumScaleCode(Item(amplitude.getScaleUnit(0)));
  r.occupiedBandwidthExt = m.getOccupiedBandwidthExt(0)->getValue();
}

void FillSemSettings(SwpSuSEMSettings& r, const Kdl::SA::SaSemSettings& sem,
                     const Kdl::SA::SaMeasurementSettings& measurement) {
  // The size is taken from the record's own array at compile time, so the copies follow if the
  // array changes. Only rangeStart is measured; rangeStop, segmentRbw and segmentCheckMode must
  // have at least as many elements, since CopyList sees just a pointer.
  constexpr size_t kSegments = std::size(SwpSuSEMSettings{}.rangeStart);
  CopyList(r.rangeStart, kSegments, *sem.getRangeStartStandard());
  CopyList(r.rangeStop, kSegments, *sem.getRangeStopStandard());
  CopyList(r.segmentRbw, kSegments, *sem.getRbwStandard());
  const auto& modes = *sem.getLimitCheckModeStandard();
  // The modes need a code table, so they cannot go through CopyFlags. The bound is the same as
  // there: the smaller of array size and list length.
  for (uint32_t i = 0; i < std::min(kSegments, modes.heldSize()); ++i)
    r.segmentCheckMode[i] = Codes::kLimitCheckMode.forward(modes.getItemNumber(i));
  // The count is a setting of its own and does not limit the copies above, so entries past
  // segmentCount may hold values and should not be taken as segments.
  r.segmentCount = static_cast<int16_t>(sem.getNrOfSegmentsInStandard()->getValue());
  NarrowChars(r.standardName, measurement.getSemStandardSetting()->getStandard().getName().c_str(),
              kTextChars);
}

void FillAcpAclrSettings(SwpSuAcpAclrSettings& r, const Kdl::SA::SaAcpSettings& g,
                         Kdl::Common::DoubleSetting* centerFrequency) {
  // Must run before the start and stop lists are copied, or the record would get limits that
  // belong to an earlier centre frequency or channel layout. The group is passed as const, yet the
  // settings reached through it are updated, so the change outlasts this call.
  Kdl::SA::MakeAcpFrequencyMediator(centerFrequency, g)->mediate({}, 0);
  r.referenceMode = Codes::kFiveState.forward(Item(g.getAcpReferenceMode()));
  r.referenceTxChannel = g.getAcpReferenceTxChannel()->getValue();
  r.txChannelCount = g.getAcpNumberOfTxChannels()->getValue();
  r.adjChannelCount = g.getAcpNumberOfAdjChannels()->getValue();
  r.displayMode = Codes::kThreeState.forward(Item(g.getAcpDisplayMode()));
  r.powerMode = Codes::kThreeState.forward(Item(g.getAcpPowerMode()));
  r.perHertzMode = OnOffCode(Item(g.getAcpPerHertzMode()));
  r.limitsCheckingEnabled = OnOffCode(Item(g.getAcpLimitsCheckingEnabled()));
  r.powerUnit = AmplitudeUnitCode(Item(g.getAcpPowerUnit()));
  r.standardCompliant = Flag(g.getAcpStandardCompliant());
  // Set to a fixed value, so this byte does not depend on what the caller passed, unlike fields
  // that are left alone.
  r.spare49 = 0;
  // Measured from the first list; the other arrays filled with kChannels must be at least as long.
  // The spacings below use one element less, which makes eleven for twelve channels.
  constexpr size_t kChannels = std::size(SwpSuAcpAclrSettings{}.txChannelStartFreqs);
  CopyList(r.txChannelStartFreqs, kChannels, *g.getAcpTxChannelStartFreqs());
  CopyList(r.txChannelStopFreqs, kChannels, *g.getAcpTxChannelStopFreqs());
  CopyList(r.adjChannelBandwidths, kChannels, *g.getAcpAdjChannelBandwidths());
  CopyList(r.adjChannelSpacings, kChannels, *g.getAcpAdjChannelSpacings());
  CopyList(r.lowerAdjChannelStartFreqs, kChannels, *g.getAcpLowerAdjChannelStartFreqs());
  CopyList(r.lowerAdjChannelStopFreqs, kChannels, *g.getAcpLowerAdjChannelStopFreqs());
  CopyList(r.upperAdjChannelStartFreqs, kChannels, *g.getAcpUpperAdjChannelStartFreqs());
  CopyList(r.upperAdjChannelStopFreqs, kChannels, *g.getAcpUpperAdjChannelStopFreqs());
  CopyList(r.adjChannelAbsLimits, kChannels, *g.getAcpAdjChannelAbsLimits());
  CopyList(r.adjChannelRelLimits, kChannels, *g.getAcpAdjChannelRelLimits());
  // Switches for the limits, kept apart from the limit values above. A limit value is copied even
  // when its switch is off, so the two must be read together.
  CopyFlags(r.adjChannelAbsLimitsEnabled, kChannels, *g.getAcpAdjChannelAbsLimitsEnabled());
  CopyFlags(r.adjChannelRelLimitsEnabled, kChannels, *g.getAcpAdjChannelRelLimitsEnabled());
  // Comes from the same list as adjChannelBandwidths, so both fields receive the same values.
  CopyList(r.bandwidthList, kChannels, *g.getAcpAdjChannelBandwidths());
  // The transmit spacings lie between neighbouring channels: eleven of them.
  CopyList(r.txChannelSpacings, kChannels - 1, *g.getAcpTxChannelSpacings());
}

}  // namespace Kdl::Api
