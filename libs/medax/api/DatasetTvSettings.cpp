// The TV setup's settings in the program's settings records: the getters that serve only TV
// datasets, and the TV parts of the getters that serve every kind.
#include <cmath>
#include <string>

#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "api/Frame.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "tables/TableSettings.h"

namespace Kdl::Api {

namespace {

using Row = Kdl::Ta::Dvb::Setup::Row;
using Kdl::Ta::Dvb::Setup;

constexpr size_t kNameLength = 32;  // of the 33-byte name fields, whose last byte stays

// Any nonzero code counts as on: a row holding 2 gives 1 here just as 1 does.
uint8_t Flag(const Setup& s, Row row) {
  return TvCode(s, row) != 0 ? 1 : 0;
}

// A name the setup holds in 16-bit form, narrowed: the copy stops after the terminator.
void NarrowName(char* field, const std::u16string& name) {
  NarrowChars(field, name.c_str(), kNameLength);
}

// The name of the limit table of the TV standard in use ("" for no standard).
std::string LimitTableName(const Setup& s) {
  // Each standard has a limit-table row of its own, and only the row of the standard in use is
  // read. A code above 3 ends in the default, as 0 does.
  switch (TvCode(s, Row::TvStandard)) {
    case 1:
      return s.get<Kdl::Ta::Dvb::LimitTableSettingBase>(Row::LimitTableDvbTH).getName();
    case 2:
      return s.get<Kdl::Ta::Dvb::LimitTableSettingBase>(Row::LimitTableIsdbT).getName();
    case 3:
      return s.get<Kdl::Ta::Dvb::LimitTableSettingBase>(Row::LimitTableDvbT2).getName();
    default:
      return {};
  }
}

// The record holds six separately named markers and no array, so this maps a loop index to a
// member: 0 gives marker1, 5 gives marker6. The caller must keep i below 6. The result refers into
// r, so writing to it fills the record itself.
SwpSuMarker& MarkerOf(SwpSuMarkerSettings& r, uint32_t i) {
  SwpSuMarker* markers[] = {&r.marker1, &r.marker2, &r.marker3, &r.marker4, &r.marker5, &r.marker6};
  return *markers[i];
}

}  // namespace

// Status becomes 0 even when there is no TV dataset or no record to fill; a record passed in then
// keeps its earlier contents.
void GetDvbSettings(int16_t* status, SwpSuDvbSettings* record) {
  if (status) *status = 0;
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!d || !record) return;
  const Setup& s = d->getSetup();
  SwpSuDvbSettings& r = *record;
  // An active MPEG decoder takes precedence over the measurement mode: code 15 goes through the
  // table in place of the mode's own code.
  r.tvMeasKind = Codes::kTvMeasKind.forward(
      TvCode(s, Row::MpegDecoderActivate) == 1 ? 15u : TvCode(s, Row::MeasurementMode));
  r.reserved1 = 0;
  r.preselectorOn = Flag(s, Row::PreSelectorEnabled);
  r.tsOutputOn = Flag(s, Row::TsOutputEnabled);
  r.useChannelBandwidth = Flag(s, Row::UseChannelBandwidth);
  r.constellationTraceMode =
      Codes::kFourState.forward(TvCode(s, Row::ConstellationDiagramTraceMode));
  r.constellationSymbolCount =
      static_cast<int32_t>(TvCode(s, Row::ConstellationDiagramSymbolCount));
  r.linesLimitCheckOn = Flag(s, Row::LinesLimitCheckOn);
  r.bitstream = Codes::kBitstream.forward(TvCode(s, Row::DemodBitStream));
  r.channelAdaption = Codes::kChannelAdaption.forward(TvCode(s, Row::DemodChannelAdaption));
  r.symbolLoop = Codes::kSymbolLoop.forward(TvCode(s, Row::DemodSymbolLoop));
  r.lockCondition = Codes::kLockCondition.forward(TvCode(s, Row::DemodLockCondition));
  // This field and the next must be filled before rfFrequency, which is computed from the record's
  // copies. Both stay unrounded and only the sum is rounded: 474000000.3 and 166666.4 give
  // 474166667.
  r.rfWithoutOffset = TvValue(s, Row::RfWithoutOffset);
  r.freqOffset = TvValue(s, Row::FreqOffset);
  // A file keeps "RF Without Offset" and "FreqOffset" but not "RF", which a read dataset leaves at
  // its initial value; the frequency mediator holds RF at their sum, rounded to whole hertz.
  r.rfFrequency = std::nearbyint(r.rfWithoutOffset + r.freqOffset);
  r.freqEntryMode = Codes::kThreeState.forward(TvCode(s, Row::FreqEntryMode));
  const auto& channels = s.get<Kdl::SA::ChannelTableSetting>(Row::ChannelTable);
  CopyFixedText(r.channelTableName, channels.getTableName(), kNameLength);
  const auto channel = static_cast<int32_t>(TvCode(s, Row::ChannelNumber));
  r.channelNumber = channel;
  // For a channel the table does not hold, channelName keeps what the caller had there, while
  // channelNumber still carries the setup's number.
  if (channels.isValidChannel(channel))
    CopyFixedText(r.channelName, channels.getChannelName(channel), kNameLength);
  // A fixed code, whatever the setup says; the setup's own amplitude unit goes into amplitudeUnit
  // below.
  r.levelUnit = 22;
  r.gainControlStatus = Codes::kFourState.forward(TvCode(s, Row::GainControlStatus));
  r.attenuation = TvValue(s, Row::RfAttenuation);
  r.occupiedBandwidth = TvValue(s, Row::OccupiedBandwidth);
  r.channelBandwidth = TvValue(s, Row::ChannelBandwidth);
  r.amplitudeUnit = Codes::kUnit.forward(TvCode(s, Row::AmptUnit));
  r.detector = Codes::kDetector.forward(TvCode(s, Row::TraceDetector));
  r.sweepTime = TvValue(s, Row::SweepTime);
  r.rfInput = Codes::kRfInput.forward(TvCode(s, Row::RfInput));
  r.referenceOffset = TvValue(s, Row::RefOffset);
  r.rfImpedanceManual = TvValue(s, Row::RfImpedanceManual);
  NarrowName(r.standardSettingName,
             s.get<Kdl::Ta::Dvb::DVBStandardSetting>(Row::Standard).getStandardName());
  // The limit-table setting reads its name under the table's lock.
  CopyFixedText(r.standardName, LimitTableName(s), kNameLength);
  // The two compliance flags come from separate rows; neither is derived from the other.
  r.standardCompliant = Flag(s, Row::DvbStandardCompliant);
  r.standardNonCompliant = Flag(s, Row::DvbStandardNonCompliant);
  r.primaryTransducerOn = Flag(s, Row::PrimaryTransducerEnable);
  r.secondaryTransducerOn = Flag(s, Row::SecondaryTransducerEnabled);
  NarrowName(r.primaryTransducerName,
             s.get<Kdl::SA::TransducerSetting>(Row::PrimaryTransducer).getTransducerName());
  NarrowName(r.secondaryTransducerName,
             s.get<Kdl::SA::TransducerSetting>(Row::SecondaryTransducer).getTransducerName());
  // Span and centre are passed on in seconds whatever echoSpanUnit says. The echo-pattern
  // functions rely on this, as they multiply both by 1e6 before a search.
  r.echoSpanSeconds = TvValue(s, Row::EchoPatternSpanInSeconds);
  r.echoCentreSeconds = TvValue(s, Row::EchoPatternCenterPositionInSeconds);
  r.echoSpanUnit = Codes::kUnit.forward(TvCode(s, Row::EchoPatternSpanUnit));
  r.echoDisplay = 0;
  r.constellationCellCount = static_cast<int32_t>(TvCode(s, Row::ConstellationDiagramCellCount));
  // Repeats the field filled above, so it has to come after that assignment.
  r.occupiedBandwidthExt = r.occupiedBandwidth;
}

// Reads the same row that makes GetDvbSettings replace the measurement mode. As there, status is 0
// even if nothing is filled.
void GetDvbMpegDecoderSettings(int16_t* status, SwpSuDvbMpegDecoderSettings* record) {
  if (status) *status = 0;
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!d || !record) return;
  record->decoderOn = OnOffCode(TvCode(d->getSetup(), Row::MpegDecoderActivate));
}

void GetChannelAnalysisTraceSettings(int16_t* status, SwpSuChannelAnalysisTraceSettings* record) {
  if (status) *status = 0;
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!d || !record) return;
  const Setup& s = d->getSetup();
  // In any other mode the whole record stays as the caller passed it, with status 0.
  if (TvCode(s, Row::MeasurementMode) != kTvChannelAnalysis) return;
  SwpSuChannelAnalysisTraceSettings& r = *record;
  r.display = Codes::kThreeState.forward(TvCode(s, Row::ChannelAnalysisType));
  // The test is on the converted code. Above 1 there is no view to read from, so display is the
  // only field written and the trace fields keep their contents.
  if (r.display > 1) return;
  const auto& analysis = s.get<Kdl::Ta::Dvb::ChannelAnalysis::CommonChannelAnalysisSetup>(
      r.display == 0 ? Row::ChannelAnalysis0 : Row::ChannelAnalysis1);
  const auto& one = analysis.getTrace(0);
  r.trace1Mode = Codes::kFiveState.forward(one.getTraceMode().getItem());
  r.trace1Detector = Codes::kChannelAnalysisScale.forward(one.getDetector().getItem());
  // Both flags derive from the converted mode, so they must follow it. Mode 0 gives 1 and 1, mode
  // 3 gives 0 and 0, and other modes give 0 and 1.
  r.trace1ModeIsZero = r.trace1Mode == 0 ? 1 : 0;
  r.trace1ModeNotThree = r.trace1Mode != 3 ? 1 : 0;
  r.trace1Range = one.getRange().getValue();
  r.trace1Reference = one.getReference().getValue();
  // Keeps the low 16 bits of the count: 100 stays 100, 65536 becomes 0, and 40000 comes out as
  // -25536.
  r.trace1SweepCount = static_cast<int16_t>(one.getSweepCount().getValue() & 0xFFFFu);
  const auto& two = analysis.getTrace(1);
  r.trace2Mode = Codes::kFiveState.forward(two.getTraceMode().getItem());
  r.trace2Detector = Codes::kChannelAnalysisScale.forward(two.getDetector().getItem());
  r.trace2ModeIsZero = r.trace2Mode == 0 ? 1 : 0;
  r.trace2ModeNotThree = r.trace2Mode != 3 ? 1 : 0;
  r.trace2Range = two.getRange().getValue();
  r.trace2Reference = two.getReference().getValue();
  r.trace2SweepCount = static_cast<int16_t>(two.getSweepCount().getValue() & 0xFFFFu);
}

// Channel analysis matches neither branch, so in that mode the record keeps the values it came
// with.
void FillTvAmplitudeSettings(const Kdl::Ta::Dvb::Dataset& d, SwpSuAmplitudeSettings& r) {
  const Setup& s = d.getSetup();
  const uint32_t mode = TvCode(s, Row::MeasurementMode);
  if (mode == kTvMerK) {
    r.referenceLevel = TvValue(s, Row::MerKMerReference);
    // The same code that the trace descriptors use for decibels. This branch leaves scaleType
    // alone, whereas the one below sets it to 0.
    r.amplitudeUnit = 25;
    r.referencePosition = 1.0;
    r.scaleRange = TvValue(s, Row::MerKMerRange);
  } else if (mode != kTvChannelAnalysis) {
    r.amplitudeUnit = 25;
    r.referenceLevel = 0.0;
    r.scaleType = 0;
    r.referencePosition = 1.0;
    r.scaleRange = 50.0;
  }
}

// The dataset is not consulted: the sweep time here is a constant, while GetDvbSettings reports
// the one in the setup.
void FillTvSweepSettings(const Kdl::Ta::Dvb::Dataset&, SwpSuSweepSettings& r) {
  r.sweepTime = 1.0;
}

void FillTvTraceSettings(const Kdl::Ta::Dvb::Dataset& d, SwpSuTraceSettings& r) {
  const Setup& s = d.getSetup();
  if (TvCode(s, Row::MeasurementMode) == kTvMerK) {
    // FillMerK switches to result 2 on this same condition, so the detector reported here belongs
    // to the curve that is drawn.
    const bool view = TvCode(s, Row::MerKTraceView) == 1;
    // Viewing the stored result shows the detector that result reports.
    const uint32_t detector = view
                                  ? static_cast<uint32_t>(d.getMeasurement().MerK(2)->getDetector())
                                  : TvCode(s, Row::MerKDetector);
    r.detector = Codes::kTvDetector.forward(detector);
    r.viewMode = OnOffCode(TvCode(s, Row::MerKTraceView));
    r.showTrace = static_cast<uint8_t>(TvCode(s, Row::MerKShowTrace));
    r.traceMath = static_cast<uint8_t>(TvCode(s, Row::MerKShowMemory));
    r.traceMode = Codes::kTvTraceMode.forward(TvCode(s, Row::MerKTraceMode));
    r.detectorIndicator = 1;
    r.traceChanged = static_cast<uint8_t>(TvCode(s, Row::DirtyFlagIsSet));
  } else {
    // Outside MER(k) only the last two fields come from the setup. The echo-pattern memory row
    // serves all these modes, and viewMode is not written.
    r.showTrace = 1;
    r.traceMode = 0;
    r.detectorIndicator = 1;
    r.detector = 5;
    r.traceChanged = static_cast<uint8_t>(TvCode(s, Row::DirtyFlagIsSet));
    r.traceMath = static_cast<uint8_t>(TvCode(s, Row::EchoPatternShowMemory));
  }
}

// Only the echo-pattern and MER(k) modes have markers to report; in other modes the record is left
// unchanged.
void FillTvMarkerSettings(const Kdl::Ta::Dvb::Dataset& d, SwpSuMarkerSettings& r) {
  const Setup& s = d.getSetup();
  const uint32_t mode = TvCode(s, Row::MeasurementMode);
  if (mode == kTvEchoPattern) {
    const auto& markers = s.get<Kdl::Ta::Dvb::CommonMarkerSetup>(Row::EchoPatternMarkers);
    for (uint32_t i = 0; i < Kdl::Ta::Dvb::CommonMarkerSetup::kMarkers; ++i) {
      const auto& marker = markers.getMarker(i);
      SwpSuMarker& m = MarkerOf(r, i);
      const double t = marker.getPosition().getValue();
      m.on = OnOffCode(marker.getEnabled().getItem());
      // Holds the marker's type value, not its number i.
      m.index = static_cast<uint8_t>(marker.getType().getValue());
      m.timePosition = t;
      // The delay in seconds times a rounded speed of light, in metres here and in miles below:
      // 0.00001 s gives 3000 m, or about 1.864 miles.
      m.distance = t * 300000000.0;
      m.distanceMiles = t * 186411.35767120018;
    }
  } else if (mode == kTvMerK) {
    const auto& markers = s.get<Kdl::Ta::Dvb::CommonMarkerSetup>(Row::MERkMarkers);
    // Width and carrier are common to all markers, so they are read once, before the loop.
    const double width = TvValue(s, Row::OccupiedBandwidth);
    const double rf = TvValue(s, Row::RfWithoutOffset);
    const double offset = TvValue(s, Row::FreqOffset);
    for (uint32_t i = 0; i < Kdl::Ta::Dvb::CommonMarkerSetup::kMarkers; ++i) {
      const auto& marker = markers.getMarker(i);
      SwpSuMarker& m = MarkerOf(r, i);
      // The carrier on the 631-point trace, truncated towards zero.
      const double n = std::trunc(marker.getPosition().getValue());
      m.on = OnOffCode(marker.getEnabled().getItem());
      m.index = static_cast<uint8_t>(marker.getType().getValue());
      // The added half puts the marker at the middle of its point, with the 631 points spread
      // evenly over the occupied bandwidth. At a width of 6310000 Hz a point covers 10000 Hz: n =
      // 0 lies 3150000 Hz below the centre, n = 315 exactly on rf + offset, and n = 630 lies
      // 3150000 Hz above.
      m.frequencyPosition = offset + (rf + width * ((n + 0.5) / 631 - 0.5));
    }
  }
}

}  // namespace Kdl::Api
