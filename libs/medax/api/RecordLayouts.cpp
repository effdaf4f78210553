// The field tables of every record of <medax/records.h>: one entry per field with its member id
// (or none) and its reset. Kind and element count follow from the field's C type.
//
// The fields of the register records that older files do not hold (the BNC mode, the GPS
// hemispheres, the program's own parts of the results, ...) are stored under ids from 240 on, so
// that a sweep file or a dragged sweep gives back every field as it was. Older readers skip these
// ids; an older file leaves the fields as the document's reset made them.
#include <platform/missing.h>

#include <initializer_list>
#include <stdexcept>
#include <type_traits>

#include "api/Records.h"

namespace Kdl::Swp {

namespace {

// Declared without a body on purpose of the lookup: a field whose C type has no specialization
// below, such as bool or uint16_t, stops the build instead of being stored under a wrong kind.
template <class T>
struct ScalarKind;
template <>
struct ScalarKind<uint8_t> {
  static constexpr Kind value = Kind::UChar;
};
template <>
struct ScalarKind<char> {
  static constexpr Kind value = Kind::Char;
};
template <>
struct ScalarKind<int16_t> {
  static constexpr Kind value = Kind::Short;
};
template <>
struct ScalarKind<int32_t> {
  static constexpr Kind value = Kind::Long;
};
template <>
struct ScalarKind<uint32_t> {
  static constexpr Kind value = Kind::ULong;
};
template <>
struct ScalarKind<float> {
  static constexpr Kind value = Kind::Float;
};
template <>
struct ScalarKind<double> {
  static constexpr Kind value = Kind::Double;
};

// Kind, size and nested layout of one element of type T.
template <class T>
Field Element(uint32_t offset) {
  // Only offset, size, kind and nested layout are settled here. Describe adds the array data, and
  // Table::add then adds the id and the reset rule.
  Field f;
  f.offset = offset;
  f.elementSize = sizeof(T);
  if constexpr (std::is_class_v<T>) {
    f.kind = Kind::Composite;
    // Asking for the nested layout builds it if this is its first use. Keeping its address is
    // sound because each LayoutOf returns a function-local static, which stays at one place until
    // the program ends. The recursion ends because a record cannot contain itself.
    f.nested = &LayoutOf<T>();
  } else {
    f.kind = ScalarKind<T>::value;
  }
  return f;
}

// Turns a member's declared type into a field. A char[20] gives Kind::Char, an element size of 1
// and a count of 20, while a plain double gives one element of size 8.
template <class T>
Field Describe(uint32_t offset) {
  if constexpr (std::is_array_v<T>) {
    // remove_extent strips a single dimension. For a two-dimensional scalar array the element
    // would itself be an array, which has no ScalarKind, so such a member does not compile.
    Field f = Element<std::remove_extent_t<T>>(offset);
    f.count = static_cast<uint32_t>(std::extent_v<T>);
    // The count alone cannot tell T[1] from a plain T, so the array form is noted separately.
    f.array = true;
    return f;
  } else {
    return Element<T>(offset);
  }
}

// Collects the fields of record R through chained calls and hands over the finished layout. Calls
// return the table itself, so a whole layout is one expression. That expression must end with
// done(), as only it yields a Layout.
template <class R>
class Table {
 public:
  explicit Table(std::string_view name) {
    layout_.name = name;
    // The size is that of the C record, including any padding and any member that has no entry in
    // the table.
    layout_.size = sizeof(R);
  }

  // T cannot be deduced from the arguments, so the macros below name it through decltype of the
  // member. Type and offset thus come from the same member and cannot drift apart when the record
  // changes.
  template <class T>
  Table& add(size_t offset, int id, ResetRule rule) {
    Field f = Describe<T>(static_cast<uint32_t>(offset));
    // Ids are kept in 16 bits; the highest one used in these tables is 245.
    f.id = static_cast<int16_t>(id);
    f.reset = rule;
    layout_.fields.push_back(f);
    return *this;
  }
  // An array of nested records whose elements are stored one by one under the given ids.
  template <class T>
  Table& each(size_t offset, std::initializer_list<int> ids) {
    using E = std::remove_extent_t<T>;
    // Only arrays of records are split up. A scalar array goes through add() and is described as
    // one field with a count.
    static_assert(std::is_class_v<E>);
    uint32_t at = static_cast<uint32_t>(offset);
    // The list needs one id per array element, in element order, because the offset advances by
    // one element for each id. The ids 76, 103 and 104 describe elements 0, 1 and 2 at the array's
    // offset plus 0, 1 and 2 element sizes.
    for (int id : ids) {
      add<E>(at, id, {});
      at += sizeof(E);
    }
    return *this;
  }
  template <class T>
  Table& eachFrom(size_t offset, int first, int last) {
    // Both ends belong to the range: 40 to 167 fits an array of 128 elements, since 167 - 40 + 1 =
    // 128. A mismatch shows at run time, when the layout is first asked for. The static in
    // LayoutOf then stays unbuilt, and the next call tries and throws again.
    if (last - first + 1 != static_cast<int>(std::extent_v<T>))
      throw std::logic_error("Member ids do not match the array");
    uint32_t at = static_cast<uint32_t>(offset);
    using E = std::remove_extent_t<T>;
    // Element k gets the id first + k, so with a range of 13 to 20 element 3 is stored under 16.
    // Each element becomes a field of its own, and no entry stands for the array as a whole.
    for (size_t k = 0; k < std::extent_v<T>; ++k) {
      add<E>(at, first + static_cast<int>(k), {});
      at += sizeof(E);
    }
    return *this;
  }
  // The kind and size are set by hand, not derived from the member's type, since the member is to
  // be treated as a block handle and not as the plain value it is declared as. The reset rule
  // stays at the default of Field.
  Table& handle(size_t offset, int id) {
    Field f;
    f.offset = static_cast<uint32_t>(offset);
    f.kind = Kind::Handle;
    f.elementSize = sizeof(GenElems);
    f.id = static_cast<int16_t>(id);
    layout_.fields.push_back(f);
    return *this;
  }
  // Describes data that lies outside the record. The offset leads to the descriptor of the
  // samples, not to the samples themselves, and no element size is set.
  Table& samples(size_t descriptor, int id, bool cells) {
    Field f;
    f.offset = static_cast<uint32_t>(descriptor);
    f.kind = Kind::Samples;
    f.id = static_cast<int16_t>(id);
    // This entry shares its offset with the descriptor's own FIELD entry, which already carries
    // the reset of that place. The rule here must therefore leave the bytes alone.
    f.reset.mode = ResetRule::kKeep;
    f.byteCells = cells;
    layout_.fields.push_back(f);
    return *this;
  }
  // Marks the layout as a whole, beside the rules of the single fields. It has to stand before
  // done(), which returns a Layout that has no such call.
  Table& clearsAll() {
    layout_.resetClearsAll = true;
    return *this;
  }
  // Also a mark on the whole layout. The fields keep the rules they were added with, so a FIELD in
  // such a table does not by itself mean that the record is zeroed.
  Table& noReset() {
    layout_.noReset = true;
    return *this;
  }
  Layout done() {
    // Runs after the last field has been added, because the ordering needs the complete list. The
    // tables below may therefore list their fields in an order other than that of the ids.
    OrderStoredFields(layout_);
    // The layout is moved out, not copied, so the builder is spent after this call and must not be
    // used again.
    return std::move(layout_);
  }

 private:
  Layout layout_;
};

constexpr ResetRule kKeepRule{ResetRule::kKeep, 0};

// One number type serves byte, integer and floating-point fields. A double holds every 32-bit
// integer exactly, so values such as 1111031 or -1 pass through without loss.
ResetRule Value(double v) {
  return {ResetRule::kValue, v};
}

}  // namespace

// Stored, reset to zero (texts empty, nested records their own reset).
#define FIELD(m, id) .template add<decltype(R::m)>(offsetof(R, m), id, {})
// Stored, reset to a value (every element of an array).
#define VALUE(m, id, v) .template add<decltype(R::m)>(offsetof(R, m), id, Value(v))
// Stored, left as it is by a reset.
#define KEEP(m, id) .template add<decltype(R::m)>(offsetof(R, m), id, kKeepRule)
// Copied in and out only; left as it is by a reset.
#define UNSTORED(m) .template add<decltype(R::m)>(offsetof(R, m), kNotStored, kKeepRule)
// Copied in and out only; zero after a reset.
#define UNSTORED_ZERO(m) .template add<decltype(R::m)>(offsetof(R, m), kNotStored, {})
// An array of nested records stored element by element under consecutive ids, or the ids given.
#define EACH(m, first, last) .template eachFrom<decltype(R::m)>(offsetof(R, m), first, last)
// The ids go in as a braced list, so they may have gaps. Like the other macros, this one takes the
// record from the alias R, which each LayoutOf body has to declare before its table.
#define EACH_ID(m, ...) .template each<decltype(R::m)>(offsetof(R, m), {__VA_ARGS__})
// A descriptor's block handle, and the file-only samples of a descriptor.
#define HANDLE(m, id) .handle(offsetof(R, m), id)
// Needs a FIELD of the same member as well: that one stores the descriptor under its own id, this
// one the samples it describes.
#define SAMPLES(m, id) .samples(offsetof(R, m), id, false)
// As SAMPLES, but with the mark that the samples are byte cells.
#define CELLS(m, id) .samples(offsetof(R, m), id, true)

// clang-format off

template <>
const Layout& LayoutOf<SwpSuAdminSettings>() {
  using R = SwpSuAdminSettings;
  // Built on the first call and kept; C++ makes the initialization of a local static happen once
  // even when threads race for it. A reset gives 1 January 2000 at 00:00:00, because a month or
  // day of zero would be no calendar date. The length unit resets to code 27 instead of 0, and
  // bnc1Mode keeps its value.
  static const Layout layout = Table<R>("SwpSuAdminSettings")
      FIELD(typeText, 0)
      VALUE(year, 1, 2000)
      VALUE(month, 2, 1)
      VALUE(day, 3, 1)
      FIELD(hour, 4)
      FIELD(minute, 5)
      FIELD(second, 6)
      FIELD(headerText1, 7)
      FIELD(headerText2, 8)
      FIELD(headerText3, 9)
      FIELD(headerText4, 10)
      FIELD(instrumentMode, 11)
      VALUE(lengthUnit, 12, 27)
      KEEP(bnc1Mode, 240)
      .done();
  // Callers get the same object every time, so the reference, and a pointer taken from it, may be
  // kept.
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuFrequencySettings>() {
  using R = SwpSuFrequencySettings;
  // The id and not the place in the list identifies a field in the file: channelTableName2 stands
  // between ids 4 and 5 but is stored under 15. After a reset channelNumberLong is -1 while
  // channelNumber is 0, so the two must not be expected to agree.
  static const Layout layout = Table<R>("SwpSuFrequencySettings")
      FIELD(freqInputMode, 0)
      FIELD(stepSizeMode, 1)
      FIELD(stepSize, 2)
      FIELD(freqOffset, 3)
      FIELD(channelTableName, 4)
      FIELD(channelTableName2, 15)
      FIELD(startFreq, 5)
      FIELD(stopFreq, 6)
      FIELD(autoSpan, 7)
      FIELD(visionCarrier, 8)
      FIELD(pilotCarrier, 9)
      FIELD(sidebandPosition, 10)
      FIELD(channelNumber, 11)
      FIELD(channelName, 12)
      FIELD(freqIndicator, 13)
      VALUE(channelNumberLong, 14, -1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuAmplitudeSettings>() {
  using R = SwpSuAmplitudeSettings;
  // Ids 0 to 35 follow the list without a gap. Only rfImpedanceManual stands outside the run and
  // keeps its value over a reset, so code that needs a known impedance state has to set it.
  static const Layout layout = Table<R>("SwpSuAmplitudeSettings")
      FIELD(referenceOffset, 0)
      FIELD(rfInput, 1)
      FIELD(primaryTransducerOn, 2)
      FIELD(primaryTransducerName, 3)
      FIELD(secondaryTransducerOn, 4)
      FIELD(secondaryTransducerName, 5)
      FIELD(autoRfAttenuationMode, 6)
      FIELD(rfAttenuation, 7)
      FIELD(rfAttenuationIndicator, 8)
      FIELD(dynamicRange, 9)
      FIELD(autoRfAttenuation, 10)
      FIELD(preAmplifierAvailable, 11)
      FIELD(preAmplifierEnabled, 12)
      FIELD(preselectorAvailable, 13)
      FIELD(preselectorEnabled, 14)
      FIELD(refLevelIndicator, 15)
      FIELD(referenceLevel, 16)
      FIELD(amplitudeUnit, 17)
      FIELD(referencePosition, 18)
      FIELD(scaleRange, 19)
      FIELD(scaleType, 20)
      FIELD(phaseReferenceLevel, 21)
      FIELD(phaseReferencePosition, 22)
      FIELD(phaseScaleRange, 23)
      FIELD(vswrScaleRange, 24)
      FIELD(reflectionCoefficientRange, 25)
      FIELD(reflectionCoefficientUnit, 26)
      FIELD(cableLossReferenceLevel, 27)
      FIELD(cableLossReferencePosition, 28)
      FIELD(cableLossScaleRange, 29)
      FIELD(groupDelayReferenceLevel, 30)
      FIELD(groupDelayReferencePosition, 31)
      FIELD(groupDelayScaleRange, 32)
      FIELD(trackingGeneratorAttenuation, 33)
      FIELD(trackingGeneratorOn, 34)
      FIELD(transducerActive, 35)
      KEEP(rfImpedanceManual, 240)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuBandwidthSettings>() {
  using R = SwpSuBandwidthSettings;
  // A reset zeroes the automatic flags together with the bandwidths. It does not give a usable
  // automatic setting; whoever resets the record has to fill in both.
  static const Layout layout = Table<R>("SwpSuBandwidthSettings")
      FIELD(rbw, 0)
      FIELD(rbwAuto, 1)
      FIELD(rbwIndicator, 2)
      FIELD(vbw, 3)
      FIELD(vbwAuto, 4)
      FIELD(vbwIndicator, 5)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuSweepSettings>() {
  using R = SwpSuSweepSettings;
  // Take care with the gate fields: gateDelay is 11, gatedTriggerEnabled 12, gateLength 13 and
  // gateMode 14, which is not their order in the list. Numbering them by position would exchange
  // them in stored files without any error from the compiler.
  static const Layout layout = Table<R>("SwpSuSweepSettings")
      FIELD(sweepTime, 0)
      FIELD(autoSweepTime, 1)
      FIELD(sweepTimeIndicator, 2)
      FIELD(sweepMode, 3)
      FIELD(sweepCount, 4)
      FIELD(triggerMode, 5)
      FIELD(triggerSource, 6)
      FIELD(triggerSlope, 7)
      FIELD(triggerValue1, 8)
      FIELD(triggerValue2, 9)
      FIELD(triggerDelay, 10)
      FIELD(gatedTriggerEnabled, 12)
      FIELD(gateMode, 14)
      FIELD(gateDelay, 11)
      FIELD(gateLength, 13)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuTraceSettings>() {
  using R = SwpSuTraceSettings;
  // Every field resets to zero, so traceMode starts at 0. The trace modes of the channel analysis
  // record below start at 1 instead.
  static const Layout layout = Table<R>("SwpSuTraceSettings")
      FIELD(traceChanged, 0)
      FIELD(traceMode, 1)
      FIELD(viewMode, 2)
      FIELD(detector, 3)
      FIELD(autoDetector, 4)
      FIELD(detectorIndicator, 5)
      FIELD(showTrace, 6)
      FIELD(traceMath, 7)
      FIELD(traceMathMode, 8)
      FIELD(traceStatusBit9, 9)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuChannelAnalysisTraceSettings>() {
  using R = SwpSuChannelAnalysisTraceSettings;
  // The two traces are not mirror images. trace1Range resets to 50 but trace2Range to 0, and the
  // sweep counts have their ids crossed: 16 for trace 1 and 15 for trace 2. The modes and the two
  // flags beside each mode reset to 1.
  static const Layout layout = Table<R>("SwpSuChannelAnalysisTraceSettings")
      FIELD(display, 0)
      VALUE(trace1Mode, 1, 1)
      FIELD(trace1Detector, 2)
      VALUE(trace1ModeIsZero, 3, 1)
      VALUE(trace1ModeNotThree, 4, 1)
      FIELD(trace1Spare, 5)
      VALUE(trace1Range, 6, 50.0)
      FIELD(trace1Reference, 7)
      FIELD(trace1SweepCount, 16)
      VALUE(trace2Mode, 8, 1)
      FIELD(trace2Detector, 9)
      VALUE(trace2ModeIsZero, 10, 1)
      VALUE(trace2ModeNotThree, 11, 1)
      FIELD(trace2Spare, 12)
      FIELD(trace2Range, 13)
      FIELD(trace2Reference, 14)
      FIELD(trace2SweepCount, 15)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuLimitLine>() {
  using R = SwpSuLimitLine;
  // A reset clears valid and enabled along with the name, and the unit, scale and type codes all
  // become 0. Code 0 in these fields may thus mean no more than that nothing was filled in.
  static const Layout layout = Table<R>("SwpSuLimitLine")
      FIELD(valid, 0)
      FIELD(enabled, 1)
      FIELD(name, 2)
      FIELD(xUnit, 3)
      FIELD(yUnit, 4)
      FIELD(xScale, 5)
      FIELD(limitType, 6)
      FIELD(traceId, 7)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuDisplayLine>() {
  using R = SwpSuDisplayLine;
  static const Layout layout = Table<R>("SwpSuDisplayLine")
      FIELD(on, 0)
      FIELD(level, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuLineSettings>() {
  using R = SwpSuLineSettings;
  // Each member takes a single id. Where a member is a record, its fields are stored and reset by
  // that record's own layout, so a change there also changes what is stored here.
  static const Layout layout = Table<R>("SwpSuLineSettings")
      FIELD(limitLine1, 0)
      FIELD(limitLine2, 1)
      FIELD(displayLine, 2)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuMeasurementSettings>() {
  using R = SwpSuMeasurementSettings;
  // velocityFactor resets to 1, because a factor of 0 would turn whatever is multiplied by it into
  // 0. Its id is 23, and the three fields after it have 26 to 28 before the list returns to 16. A
  // new field needs an id that is free in the whole list, not merely the next one after its
  // neighbour.
  static const Layout layout = Table<R>("SwpSuMeasurementSettings")
      FIELD(measMode, 0)
      FIELD(channelPowerUnit, 1)
      FIELD(channelPowerMode, 2)
      FIELD(powerBandwidthPercent, 3)
      FIELD(burstLength, 4)
      FIELD(standardName, 5)
      FIELD(standardNonCompliant, 6)
      FIELD(chpStartFrequency, 7)
      FIELD(chpStopFrequency, 8)
      FIELD(tdmaStartTime, 9)
      FIELD(tdmaStopTime, 10)
      FIELD(channelBandwidth, 11)
      FIELD(measFormat, 12)
      FIELD(bridgeMode, 13)
      FIELD(cableLength, 14)
      FIELD(cableModelName, 15)
      VALUE(velocityFactor, 23, 1.0)
      FIELD(naValue2, 26)
      FIELD(naValue3, 27)
      FIELD(naFlag1, 28)
      FIELD(electricalCableLengthOn, 16)
      FIELD(phaseUnwrap, 17)
      FIELD(groupDelayApertureSteps, 18)
      FIELD(zoomCentreX, 19)
      FIELD(zoomCentreY, 20)
      FIELD(zoomCode, 21)
      FIELD(zoomOn, 22)
      FIELD(value24, 24)
      FIELD(value25, 25)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuMarker>() {
  using R = SwpSuMarker;
  // A reset clears distance but leaves distanceMiles, so the two need not match until both are
  // written again. The id 240 stands in the middle of the list, which has no effect on the ids
  // around it.
  static const Layout layout = Table<R>("SwpSuMarker")
      FIELD(on, 0)
      FIELD(type, 1)
      FIELD(frequencyPosition, 2)
      FIELD(timePosition, 3)
      FIELD(distance, 4)
      KEEP(distanceMiles, 240)
      FIELD(noiseOn, 5)
      FIELD(countOn, 6)
      FIELD(nDbDownOn, 7)
      FIELD(nDbDown, 8)
      FIELD(value48, 9)
      FIELD(index, 10)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuMarkerSettings>() {
  using R = SwpSuMarkerSettings;
  // The six markers are separate members and not an array, so each has its own line with ids 15 to
  // 20. EACH could not describe them; compare SwpMtMarkerDob, where the markers form one array.
  static const Layout layout = Table<R>("SwpSuMarkerSettings")
      FIELD(markerListOn, 0)
      FIELD(searchFrequencyStart, 1)
      FIELD(searchFrequencyStop, 2)
      FIELD(searchTimeStart, 3)
      FIELD(searchTimeStop, 4)
      FIELD(distanceSearchStart, 5)
      FIELD(distanceSearchStop, 6)
      FIELD(displayMode, 7)
      FIELD(audioDemodulationTime, 8)
      FIELD(audioDemodulationFrequency, 9)
      FIELD(audioDemodulationOn, 10)
      FIELD(frequencyCountOn, 11)
      FIELD(frequencyCountFrequency, 12)
      FIELD(referenceImpedance, 13)
      FIELD(naMarkerMode, 14)
      FIELD(marker1, 15)
      FIELD(marker2, 16)
      FIELD(marker3, 17)
      FIELD(marker4, 18)
      FIELD(marker5, 19)
      FIELD(marker6, 20)
      FIELD(zoomOn, 21)
      FIELD(zoomFactor, 22)
      FIELD(zoomCenter, 23)
      FIELD(zoomSpan, 24)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuPowerMeterSettings>() {
  using R = SwpSuPowerMeterSettings;
  // Ids follow the list from 0 to 16. After a reset the unit and mode codes are all 0, which says
  // nothing about whether code 0 suits the sensor in use.
  static const Layout layout = Table<R>("SwpSuPowerMeterSettings")
      FIELD(text1, 0)
      FIELD(text2, 1)
      FIELD(text3, 2)
      FIELD(text4, 3)
      FIELD(text5, 4)
      FIELD(text6, 5)
      FIELD(sensorKind, 6)
      FIELD(frequency, 7)
      FIELD(displayUnit, 8)
      FIELD(reference, 9)
      FIELD(referenceOffset, 10)
      FIELD(measTime, 11)
      FIELD(forwardDisplayUnit, 12)
      FIELD(forwardMeasMode, 13)
      FIELD(reflectedDisplayUnit, 14)
      FIELD(standardExt, 15)
      FIELD(userVbw, 16)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuDvbSettings>() {
  using R = SwpSuDvbSettings;
  // Three fields keep their value over a reset: channelName, echoDisplay and occupiedBandwidthExt,
  // under 240 to 242. spectrumScaleCode resets to 3. rfImpedanceManual is an ordinary field here,
  // stored under 47 and zeroed, whereas the member of the same name in SwpSuAmplitudeSettings is
  // kept and stored under 240.
  static const Layout layout = Table<R>("SwpSuDvbSettings")
      FIELD(tvMeasKind, 0)
      FIELD(reserved1, 1)
      FIELD(preselectorOn, 2)
      FIELD(tsOutputOn, 3)
      FIELD(useChannelBandwidth, 4)
      FIELD(constellationTraceMode, 5)
      FIELD(constellationSymbolCount, 6)
      FIELD(linesLimitCheckOn, 7)
      FIELD(bitstream, 8)
      FIELD(channelAdaption, 9)
      FIELD(symbolLoop, 10)
      FIELD(lockCondition, 11)
      FIELD(rfFrequency, 12)
      FIELD(rfWithoutOffset, 13)
      FIELD(freqOffset, 14)
      FIELD(freqEntryMode, 15)
      FIELD(channelTableName, 16)
      FIELD(channelNumber, 17)
      KEEP(channelName, 240)
      FIELD(levelUnit, 18)
      FIELD(gainControlStatus, 19)
      FIELD(attenuation, 20)
      FIELD(occupiedBandwidth, 21)
      FIELD(channelBandwidth, 22)
      FIELD(amplitudeUnit, 23)
      FIELD(detector, 24)
      FIELD(sweepTime, 25)
      FIELD(rfInput, 26)
      FIELD(referenceOffset, 27)
      FIELD(standardName, 28)
      FIELD(standardSettingName, 29)
      FIELD(standardCompliant, 30)
      FIELD(standardNonCompliant, 31)
      FIELD(primaryTransducerOn, 32)
      FIELD(secondaryTransducerOn, 33)
      FIELD(primaryTransducerName, 34)
      FIELD(secondaryTransducerName, 35)
      FIELD(echoCentreSeconds, 36)
      FIELD(echoSpanSeconds, 37)
      FIELD(echoSpanUnit, 38)
      KEEP(echoDisplay, 241)
      FIELD(shoulderAttenuationOn, 39)
      FIELD(carrierNoiseOn, 40)
      FIELD(frequencyResponseOn, 41)
      FIELD(occupiedBandwidthOn, 42)
      FIELD(carrierNoiseOffset, 43)
      FIELD(carrierNoiseBandwidth, 44)
      VALUE(spectrumScaleCode, 45, 3)
      FIELD(constellationCellCount, 46)
      KEEP(occupiedBandwidthExt, 242)
      FIELD(rfImpedanceManual, 47)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuGPSSettings>() {
  using R = SwpSuGPSSettings;
  // The B coordinate has the lower ids, 2 to 4, and the A coordinate 5 to 7, although A is listed
  // first. Exchanging them would still compile and would swap the coordinates of every stored
  // position. A reset zeroes the coordinates but not the hemispheres, so those must be written
  // together with a new position.
  static const Layout layout = Table<R>("SwpSuGPSSettings")
      FIELD(gpsState, 0)
      FIELD(gpsOn, 1)
      FIELD(positionFormat, 8)
      FIELD(coordA, 5)
      FIELD(coordAMinutes, 6)
      FIELD(coordASeconds, 7)
      KEEP(coordAHemisphere, 240)
      FIELD(coordB, 2)
      FIELD(coordBMinutes, 3)
      FIELD(coordBSeconds, 4)
      KEEP(coordBHemisphere, 241)
      FIELD(gpsValue, 9)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuWCDMASettings>() {
  using R = SwpSuWCDMASettings;
  // The first two ids are crossed: flag0 is stored under 1 and flag1 under 0. Putting them in
  // order would swap the flags when existing files are read.
  static const Layout layout = Table<R>("SwpSuWCDMASettings")
      FIELD(flag0, 1)
      FIELD(flag1, 0)
      FIELD(value4, 2)
      FIELD(value8, 3)
      FIELD(flag12, 4)
      FIELD(flag13, 5)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuCDMA2000Settings>() {
  using R = SwpSuCDMA2000Settings;
  // Numbering starts at 1 and leaves out 18, so an id cannot be found by counting lines: value84
  // has 17 and the next field, value88, has 19.
  static const Layout layout = Table<R>("SwpSuCDMA2000Settings")
      FIELD(value0, 1)
      FIELD(value4, 2)
      FIELD(value8, 3)
      FIELD(value12, 4)
      FIELD(value16, 5)
      FIELD(value20, 6)
      FIELD(double24, 7)
      FIELD(double32, 8)
      FIELD(double40, 9)
      FIELD(double48, 10)
      FIELD(double56, 11)
      FIELD(double64, 12)
      FIELD(double72, 13)
      FIELD(flag80, 14)
      FIELD(flag81, 15)
      FIELD(flag82, 16)
      FIELD(value84, 17)
      FIELD(value88, 19)
      FIELD(value92, 20)
      FIELD(text96, 21)
      FIELD(text116, 22)
      FIELD(text136, 23)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuSEMSettings>() {
  using R = SwpSuSEMSettings;
  // segmentCount has id 0 although it comes late in the list. segmentCheckMode resets to 6; if the
  // member is an array, that goes for each element, while the count itself resets to 0.
  static const Layout layout = Table<R>("SwpSuSEMSettings")
      FIELD(rangeStart, 2)
      FIELD(rangeStop, 3)
      FIELD(segmentRbw, 4)
      VALUE(segmentCheckMode, 1, 6)
      FIELD(segmentCount, 0)
      FIELD(standardName, 5)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuAcpAclrSettings>() {
  using R = SwpSuAcpAclrSettings;
  // A reset touches displayMode alone. Channel counts, bandwidths, spacings and limits all survive
  // it, so a caller who wants an empty setup has to clear them itself. The ids run from 0 to 24
  // without a gap but in three blocks: 7 to 20 first, then 0 to 6 mixed with 21 to 24 for the
  // adjacent channels.
  static const Layout layout = Table<R>("SwpSuAcpAclrSettings")
      KEEP(referenceMode, 7)
      KEEP(referenceTxChannel, 8)
      FIELD(displayMode, 9)
      KEEP(perHertzMode, 10)
      KEEP(powerUnit, 11)
      KEEP(powerMode, 12)
      KEEP(reserved16, 13)
      KEEP(standardCompliant, 14)
      KEEP(spare49, 240)
      KEEP(limitsCheckingEnabled, 15)
      KEEP(txChannelCount, 16)
      KEEP(bandwidthList, 17)
      KEEP(txChannelSpacings, 18)
      KEEP(txChannelStartFreqs, 19)
      KEEP(txChannelStopFreqs, 20)
      KEEP(adjChannelCount, 0)
      KEEP(adjChannelBandwidths, 1)
      KEEP(adjChannelSpacings, 2)
      KEEP(lowerAdjChannelStartFreqs, 21)
      KEEP(lowerAdjChannelStopFreqs, 22)
      KEEP(upperAdjChannelStartFreqs, 23)
      KEEP(upperAdjChannelStopFreqs, 24)
      KEEP(adjChannelAbsLimits, 3)
      KEEP(adjChannelAbsLimitsEnabled, 4)
      KEEP(adjChannelRelLimits, 5)
      KEEP(adjChannelRelLimitsEnabled, 6)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSuDvbMpegDecoderSettings>() {
  using R = SwpSuDvbMpegDecoderSettings;
  // Only decoderOn reaches a file. The reserved members still need entries, since otherwise they
  // would be neither copied nor cleared with the record.
  static const Layout layout = Table<R>("SwpSuDvbMpegDecoderSettings")
      FIELD(decoderOn, 0)
      UNSTORED_ZERO(reserved4)
      UNSTORED_ZERO(reserved8)
      UNSTORED_ZERO(reserved12)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpYserie>() {
  using R = SwpYserie;
  // `samples` is described as a block handle, so its number refers to a block and is no sample
  // value. The sample data itself is stored by the record that holds the descriptor, through a
  // SAMPLES entry. codeG has id 39, the highest, although it stands between 15 and 16.
  static const Layout layout = Table<R>("SwpYserie")
      FIELD(pointCount, 0)
      FIELD(seriesOn, 1)
      HANDLE(samples, 2)
      FIELD(pointsB, 3)
      FIELD(valueUnit, 4)
      FIELD(xUnit, 5)
      FIELD(valueA, 6)
      FIELD(impedance, 7)
      FIELD(valueB, 8)
      FIELD(traceMode, 9)
      FIELD(detector, 10)
      FIELD(traceMath, 11)
      FIELD(countB, 12)
      FIELD(codeD, 13)
      FIELD(codeE, 14)
      FIELD(codeF, 15)
      FIELD(codeG, 39)
      FIELD(application, 16)
      FIELD(measurementKind, 17)
      FIELD(codeH, 18)
      FIELD(format, 19)
      FIELD(phaseUnwrapped, 20)
      FIELD(countC, 21)
      FIELD(levelReference, 22)
      FIELD(displayUnit, 23)
      FIELD(levelAux, 24)
      FIELD(levelRange, 25)
      FIELD(scaleMode, 26)
      FIELD(phaseReference, 27)
      FIELD(phaseAux, 28)
      FIELD(phaseRange, 29)
      FIELD(valueC, 30)
      FIELD(reflectionRange, 31)
      FIELD(reflectionUnit, 32)
      FIELD(cableLossReference, 33)
      FIELD(cableLossAux, 34)
      FIELD(cableLossRange, 35)
      FIELD(groupDelayReference, 36)
      FIELD(groupDelayAux, 37)
      FIELD(groupDelayRange, 38)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSwRg>() {
  using R = SwpSwRg;
  // Descriptors appear twice: trace1 is stored under 18 and its samples under 25, both entries at
  // the same offset. The same goes for the other traces and the limit lines, and the constellation
  // uses CELLS for its bytes. Ids 27 and 30 are not used. rgId resets to -1, so a record with rgId
  // 0 has been given that number.
  static const Layout layout = Table<R>("SwpSwRg")
      VALUE(rgId, 0, -1)
      FIELD(swId, 1)
      FIELD(labelA, 2)
      FIELD(labelB, 3)
      FIELD(kindA, 4)
      FIELD(title, 5)
      FIELD(operatorName, 6)
      FIELD(kindB, 7)
      FIELD(valueA, 8)
      FIELD(xStep, 15)
      FIELD(xFirst, 16)
      FIELD(xLast, 17)
      FIELD(trace1ValueA, 9)
      FIELD(trace1ValueB, 10)
      FIELD(trace1ValueC, 11)
      FIELD(trace1, 18)
      FIELD(trace1Second, 19)
      FIELD(limitLine1, 22)
      FIELD(limitLine2, 23)
      FIELD(trace2ValueA, 12)
      FIELD(trace2ValueB, 13)
      FIELD(trace2ValueC, 14)
      FIELD(trace2, 20)
      FIELD(trace2Second, 21)
      FIELD(constellation, 24)
      SAMPLES(trace1, 25)
      SAMPLES(trace1Second, 26)
      SAMPLES(trace2, 28)
      SAMPLES(trace2Second, 29)
      SAMPLES(limitLine1, 31)
      SAMPLES(limitLine2, 32)
      CELLS(constellation, 33)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtChannelPowerDob>() {
  using R = SwpMtChannelPowerDob;
  // settingCode keeps its value when the result is cleared, so it can still be read after a reset,
  // when valid, value and unit are 0.
  static const Layout layout = Table<R>("SwpMtChannelPowerDob")
      FIELD(valid, 0)
      FIELD(value, 1)
      FIELD(unit, 2)
      KEEP(settingCode, 240)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtOccupiedBwDob>() {
  using R = SwpMtOccupiedBwDob;
  // A reset leaves a bandwidth of 0 with valid at 0; the flag and not the number tells that there
  // is no result.
  static const Layout layout = Table<R>("SwpMtOccupiedBwDob")
      FIELD(valid, 0)
      FIELD(bandwidth, 1)
      FIELD(unit, 2)
      FIELD(resultValue2, 3)
      FIELD(resultValue3, 4)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtHarmonicDistortionDob>() {
  using R = SwpMtHarmonicDistortionDob;
  // The two forms of the result have different reset values, -200 for thdPower and 0 for
  // thdPercent. Comparing thdPower with 0 therefore does not show whether the record was reset;
  // valid does.
  static const Layout layout = Table<R>("SwpMtHarmonicDistortionDob")
      FIELD(valid, 0)
      VALUE(thdPower, 1, -200.0)
      FIELD(thdPercent, 2)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtAMModulationDepthDob>() {
  using R = SwpMtAMModulationDepthDob;
  // thresholdCode shows that KEEP is not tied to ids from 240 on: it has the ordinary id 3 and is
  // left alone by a reset all the same, while thresholdLevel is zeroed.
  static const Layout layout = Table<R>("SwpMtAMModulationDepthDob")
      FIELD(valid, 0)
      FIELD(modulationDepth, 1)
      FIELD(thresholdLevel, 2)
      KEEP(thresholdCode, 3)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtShoulderAttenuationDob>() {
  using R = SwpMtShoulderAttenuationDob;
  // Lower and upper change places between the groups: the lower shoulder has id 1 and the upper 2,
  // but the upper frequencies have 4 and 5 and the lower ones 6 and 7. freqResponseValid resets to
  // 1 while valid resets to 0, so it means nothing until valid is set.
  static const Layout layout = Table<R>("SwpMtShoulderAttenuationDob")
      FIELD(valid, 0)
      VALUE(freqResponseValid, 8, 1)
      FIELD(lowerShoulder, 1)
      FIELD(upperShoulder, 2)
      FIELD(freqResponse, 3)
      FIELD(upperStartFreq, 4)
      FIELD(upperStopFreq, 5)
      FIELD(lowerStartFreq, 6)
      FIELD(lowerStopFreq, 7)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtPowerMeterDob>() {
  using R = SwpMtPowerMeterDob;
  static const Layout layout = Table<R>("SwpMtPowerMeterDob")
      FIELD(valid, 0)
      FIELD(power, 1)
      FIELD(powerB, 2)
      FIELD(powerC, 3)
      FIELD(powerD, 4)
      FIELD(reflectedPower, 5)
      FIELD(powerF, 6)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtVectorVoltMeterDob>() {
  using R = SwpMtVectorVoltMeterDob;
  // refEnabled is listed last but has id 3, ahead of the reference values under 4 and 5.
  static const Layout layout = Table<R>("SwpMtVectorVoltMeterDob")
      FIELD(valid, 0)
      FIELD(magnitude, 1)
      FIELD(phase, 2)
      FIELD(refMagnitude, 4)
      FIELD(refPhase, 5)
      FIELD(refEnabled, 3)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtAcpAclrDob>() {
  using R = SwpMtAcpAclrDob;
  // The layout is marked as having no reset, so the zero rules that FIELD gives to its entries
  // must not be relied on to clear old powers. The ids follow neither the list nor the kind of
  // value: the lower adjacent power is 2 and the upper one 9.
  static const Layout layout = Table<R>("SwpMtAcpAclrDob")
      FIELD(valid, 1)
      FIELD(reserved4, 5)
      FIELD(reserved12, 4)
      FIELD(lowerRefChannel, 3)
      FIELD(upperRefChannel, 10)
      FIELD(reserved36, 7)
      FIELD(reservedArray, 0)
      FIELD(txPower, 8)
      FIELD(totalPower, 6)
      FIELD(lowerAdjPower, 2)
      FIELD(upperAdjPower, 9)
      .noReset().done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtMarker>() {
  using R = SwpMtMarker;
  // Value and unit are separate fields for both axes. A reset zeroes the unit codes too, so a unit
  // has to be written along with each new value.
  static const Layout layout = Table<R>("SwpMtMarker")
      FIELD(state, 0)
      FIELD(xValue, 1)
      FIELD(xUnit, 2)
      FIELD(attachedValue, 3)
      FIELD(yValue, 4)
      FIELD(hvmValue, 5)
      FIELD(yUnit, 6)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtMarkerDob>() {
  using R = SwpMtMarkerDob;
  // Six elements stored as six nested records under ids 0 to 5. If the array's length changes, the
  // range must change with it, or the first call throws.
  static const Layout layout = Table<R>("SwpMtMarkerDob")
      EACH(markers, 0, 5)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtLimitLine>() {
  using R = SwpMtLimitLine;
  static const Layout layout = Table<R>("SwpMtLimitLine")
      FIELD(enabled, 0)
      FIELD(result, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtLimitLineDob>() {
  using R = SwpMtLimitLineDob;
  // One id per line, 0 and 1, in array order; the index of a limit line is thus also its id.
  static const Layout layout = Table<R>("SwpMtLimitLineDob")
      EACH(limitLines, 0, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtElectricalCableLength>() {
  using R = SwpMtElectricalCableLength;
  static const Layout layout = Table<R>("SwpMtElectricalCableLength")
      FIELD(valid, 0)
      FIELD(length, 1)
      FIELD(unit, 2)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtElectricalCableLengthDob>() {
  using R = SwpMtElectricalCableLengthDob;
  // Two entries, each with its own valid flag and unit, so one can hold a result while the other
  // is empty.
  static const Layout layout = Table<R>("SwpMtElectricalCableLengthDob")
      EACH(entries, 0, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtSEMDob>() {
  using R = SwpMtSEMDob;
  // txPower resets to the platform's value for missing data and not to 0, so an unmeasured power
  // can be told from a measured 0. The trace has the usual pair, its descriptor under 6 and its
  // samples under 7. Among the ranges the limit has id 2, before the absolute and relative powers
  // under 3 and 4.
  static const Layout layout = Table<R>("SwpMtSEMDob")
      FIELD(valid, 0)
      VALUE(txPower, 5, platform::kMissingValue)
      FIELD(trace, 6)
      FIELD(rangeFrequency, 1)
      FIELD(rangePowerAbs, 3)
      FIELD(rangePowerRel, 4)
      FIELD(rangePowerLimit, 2)
      FIELD(rangeLimitResult, 8)
      SAMPLES(trace, 7)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtWCDMAScramblingCodeDob>() {
  using R = SwpMtWCDMAScramblingCodeDob;
  // The ids of code and power are the reverse of their order here: power is 1 and code is 2.
  static const Layout layout = Table<R>("SwpMtWCDMAScramblingCodeDob")
      FIELD(valid, 0)
      FIELD(code, 2)
      FIELD(power, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtWCDMADob>() {
  using R = SwpMtWCDMADob;
  // The range 13 to 20 requires scramblingCode to have eight elements. The ids right after it
  // belong to the relative powers, so a longer array could not simply extend the range: a ninth
  // element would take 21, which is pschPowerRel.
  static const Layout layout = Table<R>("SwpMtWCDMADob")
      FIELD(inSync, 3)
      FIELD(value4, 11)
      FIELD(totalPower, 12)
      FIELD(carrierFreqError, 0)
      FIELD(activeChannels, 4)
      FIELD(pschPower, 5)
      FIELD(sschPower, 6)
      FIELD(cpichPower, 8)
      FIELD(cpichEcIo, 10)
      FIELD(cpichEvm, 2)
      FIELD(pccpchPower, 7)
      FIELD(pccpchEcIo, 9)
      FIELD(pccpchEvm, 1)
      EACH(scramblingCode, 13, 20)
      FIELD(pschPowerRel, 21)
      FIELD(sschPowerRel, 22)
      FIELD(pccpchPowerRel, 23)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtCDMA2000OutCDPDob>() {
  using R = SwpMtCDMA2000OutCDPDob;
  // Ids run from 0 to 18 in list order, mixing values, counts, flags and codes. The names carry
  // numbers that are not the ids: value72 is stored under 12.
  static const Layout layout = Table<R>("SwpMtCDMA2000OutCDPDob")
      FIELD(value0, 0)
      FIELD(value8, 1)
      FIELD(value16, 2)
      FIELD(value24, 3)
      FIELD(value32, 4)
      FIELD(value40, 5)
      FIELD(count48, 6)
      FIELD(count52, 7)
      FIELD(count56, 8)
      FIELD(count60, 9)
      FIELD(count64, 10)
      FIELD(count68, 11)
      FIELD(value72, 12)
      FIELD(flag80, 13)
      FIELD(flag81, 14)
      FIELD(code84, 15)
      FIELD(code88, 16)
      FIELD(flag92, 17)
      FIELD(code96, 18)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtCDMA2000Dob>() {
  using R = SwpMtCDMA2000Dob;
  // codeChannel takes 128 ids, 40 to 167, one nested record for each element. value64 is neither
  // stored nor reset, so only a copy of the record changes it. The three fields after it are kept
  // over a reset and have descending ids, 21, 20 and 19. Ids 17 and 22 to 39 are unused.
  static const Layout layout = Table<R>("SwpMtCDMA2000Dob")
      FIELD(state0, 0)
      FIELD(inSync, 1)
      FIELD(rho, 2)
      FIELD(tau, 3)
      FIELD(compositeEvm, 4)
      FIELD(totalPower, 5)
      FIELD(activeChannels, 6)
      FIELD(carrierFreqError, 7)
      FIELD(value28, 8)
      FIELD(peakToAverage, 9)
      FIELD(value36, 10)
      FIELD(value40, 11)
      FIELD(pilotPower, 12)
      FIELD(pilotRelTotal, 13)
      FIELD(syncPower, 14)
      FIELD(syncRelTotal, 15)
      FIELD(syncRelPilot, 16)
      UNSTORED(value64)
      KEEP(pageRelTotal, 21)
      KEEP(pageRelPilot, 20)
      KEEP(value76, 19)
      EACH(codeChannel, 40, 167)
      FIELD(codeIndex, 18)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtDvbErrorRate>() {
  using R = SwpMtDvbErrorRate;
  // The rate is split into two numbers that belong together; a reader needs both, and a reset
  // zeroes both.
  static const Layout layout = Table<R>("SwpMtDvbErrorRate")
      FIELD(mantissa, 0)
      FIELD(exponent, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtDvbt2PLP>() {
  using R = SwpMtDvbt2PLP;
  // Most values are followed by their state under the next id. Three members are listed twice, so
  // two entries lead to one place: firstValueState under 1 and 3, plpType under 4 and 12, and
  // plpTypeState under 5 and 13. Each pair of entries therefore has to be kept alike when the
  // member changes. plpIdState has the id 240 and is the only field here that a reset leaves.
  static const Layout layout = Table<R>("SwpMtDvbt2PLP")
      FIELD(firstValue, 0)
      FIELD(firstValueState, 1)
      FIELD(firstValueState, 3)
      FIELD(plpId, 2)
      KEEP(plpIdState, 240)
      FIELD(plpType, 4)
      FIELD(plpType, 12)
      FIELD(plpTypeState, 5)
      FIELD(plpTypeState, 13)
      FIELD(modulation, 6)
      FIELD(modulationState, 7)
      FIELD(rotation, 8)
      FIELD(rotationState, 9)
      FIELD(fecType, 10)
      FIELD(fecTypeState, 11)
      FIELD(codeRate, 14)
      FIELD(codeRateState, 15)
      FIELD(payloadType, 16)
      FIELD(payloadTypeState, 17)
      FIELD(timeInterleavingType, 18)
      FIELD(timeInterleavingTypeState, 19)
      FIELD(timeInterleavingLength, 20)
      FIELD(timeInterleavingLengthState, 21)
      FIELD(numBlocksMax, 22)
      FIELD(numBlocksMaxState, 23)
      FIELD(plpMode, 24)
      FIELD(plpModeState, 25)
      FIELD(staticFlag, 26)
      FIELD(staticFlagState, 27)
      FIELD(staticPaddingFlag, 28)
      FIELD(staticPaddingFlagState, 29)
      FIELD(fixedFrequencyFlag, 30)
      FIELD(fixedFrequencyFlagState, 31)
      FIELD(firstRfIndex, 32)
      FIELD(firstRfIndexState, 33)
      FIELD(inBandA, 34)
      FIELD(inBandAState, 35)
      FIELD(inBandB, 36)
      FIELD(inBandBState, 37)
      FIELD(reserved1, 38)
      FIELD(reserved1State, 39)
      FIELD(firstFrameIndex, 40)
      FIELD(firstFrameIndexState, 41)
      FIELD(frameInterval, 42)
      FIELD(frameIntervalState, 43)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtDvbt2L1Pre>() {
  using R = SwpMtDvbt2L1Pre;
  // Values have even ids and their states the odd id that follows. For a numbered item n the value
  // is under 2(n - 1): item12 under 22 with its state under 23, and item27 under 52 and 53. The
  // members with names take the numbers between, such as guardInterval in third place under 4 and
  // 5.
  static const Layout layout = Table<R>("SwpMtDvbt2L1Pre")
      FIELD(item01, 0)
      FIELD(item01State, 1)
      FIELD(item02, 2)
      FIELD(item02State, 3)
      FIELD(guardInterval, 4)
      FIELD(guardIntervalState, 5)
      FIELD(pilotPattern, 6)
      FIELD(pilotPatternState, 7)
      FIELD(item05, 8)
      FIELD(item05State, 9)
      FIELD(item06, 10)
      FIELD(item06State, 11)
      FIELD(item07, 12)
      FIELD(item07State, 13)
      FIELD(item08, 14)
      FIELD(item08State, 15)
      FIELD(item09, 16)
      FIELD(item09State, 17)
      FIELD(item10, 18)
      FIELD(item10State, 19)
      FIELD(item11, 20)
      FIELD(item11State, 21)
      FIELD(item12, 22)
      FIELD(item12State, 23)
      FIELD(item13, 24)
      FIELD(item13State, 25)
      FIELD(item14, 26)
      FIELD(item14State, 27)
      FIELD(l1Modulation, 28)
      FIELD(l1ModulationState, 29)
      FIELD(l1CodeRate, 30)
      FIELD(l1CodeRateState, 31)
      FIELD(item17, 32)
      FIELD(item17State, 33)
      FIELD(item18, 34)
      FIELD(item18State, 35)
      FIELD(item19, 36)
      FIELD(item19State, 37)
      FIELD(item20, 38)
      FIELD(item20State, 39)
      FIELD(item21, 40)
      FIELD(item21State, 41)
      FIELD(item22, 42)
      FIELD(item22State, 43)
      FIELD(item23, 44)
      FIELD(item23State, 45)
      FIELD(item24, 46)
      FIELD(item24State, 47)
      FIELD(item25, 48)
      FIELD(item25State, 49)
      FIELD(item26, 50)
      FIELD(item26State, 51)
      FIELD(item27, 52)
      FIELD(item27State, 53)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtDvbt2PLPAuxStream>() {
  using R = SwpMtDvbt2PLPAuxStream;
  // Both values carry a state of their own, so one may be usable while the other is not.
  static const Layout layout = Table<R>("SwpMtDvbt2PLPAuxStream")
      FIELD(streamType, 0)
      FIELD(streamTypeState, 1)
      FIELD(privateConfig, 2)
      FIELD(privateConfigState, 3)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtDvbt2PLPAuxRF>() {
  using R = SwpMtDvbt2PLPAuxRF;
  // Follows the same pattern of a value and then its state; a reset zeroes the states together
  // with the values.
  static const Layout layout = Table<R>("SwpMtDvbt2PLPAuxRF")
      FIELD(rfIndex, 0)
      FIELD(rfIndexState, 1)
      FIELD(frequency, 2)
      FIELD(frequencyState, 3)
      .done();
  return layout;
}

// The largest table here, with ids far from the list order: standard comes first but has 109.
// Results come with a state and often a limit, usually under consecutive ids, such as level,
// levelState and levelLimit under 50 to 52. Before adding a field, check the whole list for a free
// id, as neighbouring lines give no hint of which are taken.
template <>
const Layout& LayoutOf<SwpMtDvbDob>() {
  using R = SwpMtDvbDob;
  // The error rates use EACH_ID because the ids of their elements are not consecutive: berViterbi
  // has 76, 103 and 104, as 77 and 78 belong to its state and limit. By contrast plp, auxStream
  // and auxRf are each stored whole under one id. The limits under 240 to 243 and the esr5 pair
  // are marked KEEP in a layout that also carries the clearsAll mark, so look at both when
  // changing what a reset does.
  static const Layout layout = Table<R>("SwpMtDvbDob")
      FIELD(standard, 109)
      FIELD(resultValid, 0)
      FIELD(bitstream, 93)
      FIELD(level, 50)
      FIELD(levelState, 51)
      FIELD(levelLimit, 52)
      FIELD(levelUnit, 53)
      FIELD(crestFactor, 102)
      FIELD(carrierOffset, 56)
      FIELD(carrierOffsetState, 57)
      FIELD(carrierOffsetLimit, 58)
      FIELD(symbolRateOffset, 59)
      FIELD(symbolRateOffsetState, 60)
      FIELD(symbolRateOffsetLimit, 61)
      FIELD(symbolsProcessed, 88)
      FIELD(symbolsProcessedState, 89)
      FIELD(fftMode, 1)
      FIELD(fftModeState, 2)
      FIELD(guardInterval, 3)
      FIELD(guardIntervalState, 4)
      FIELD(tpsReserved, 15)
      FIELD(tpsReservedState, 16)
      FIELD(sidebandPosition, 90)
      FIELD(sidebandPositionState, 91)
      FIELD(sidebandPositionLimit, 92)
      FIELD(demodulatorLock, 54)
      FIELD(demodulatorLockState, 55)
      FIELD(fecDecoderLock, 74)
      FIELD(fecDecoderLockState, 75)
      FIELD(measurementShort72, 96)
      FIELD(constellationRows, 97)
      FIELD(constellationColumns, 98)
      FIELD(merKSamples, 99)
      FIELD(merKValid, 100)
      FIELD(merKRms, 101)
      FIELD(measurementLong104, 205)
      FIELD(measurementLong108, 206)
      FIELD(acquisition, 207)
      FIELD(tsBitrate, 94)
      FIELD(tsBitrateState, 95)
      FIELD(merRms, 62)
      FIELD(merRmsState, 63)
      FIELD(merRmsLimit, 64)
      FIELD(merPeak, 65)
      FIELD(merPeakState, 66)
      FIELD(merPeakLimit, 67)
      EACH_ID(berViterbi, 76, 103, 104)
      FIELD(berViterbiState, 77)
      FIELD(berViterbiLimit, 78)
      EACH_ID(berReedSolomon, 79, 105, 106)
      FIELD(berReedSolomonState, 80)
      FIELD(berReedSolomonLimit, 81)
      EACH_ID(per, 82, 107, 108)
      FIELD(perState, 83)
      FIELD(perLimit, 84)
      FIELD(packetErrors, 85)
      FIELD(packetErrorsState, 86)
      FIELD(packetErrorsLimit, 87)
      FIELD(constellation, 5)
      FIELD(constellationState, 6)
      FIELD(segments, 115)
      FIELD(segmentsState, 116)
      FIELD(evmRms, 68)
      FIELD(evmRmsState, 69)
      FIELD(evmRmsLimit, 70)
      FIELD(evmPeak, 71)
      FIELD(evmPeakState, 72)
      FIELD(evmPeakLimit, 73)
      FIELD(hierarchy, 7)
      FIELD(hierarchyState, 8)
      FIELD(cellId, 13)
      FIELD(cellIdState, 14)
      FIELD(mpeFecHp, 19)
      FIELD(mpeFecHpState, 20)
      FIELD(mpeFecLp, 21)
      FIELD(mpeFecLpState, 22)
      FIELD(timeSlicingHp, 23)
      FIELD(timeSlicingHpState, 24)
      FIELD(timeSlicingLp, 25)
      FIELD(timeSlicingLpState, 26)
      FIELD(lengthIndicator, 27)
      FIELD(lengthIndicatorState, 28)
      FIELD(codeRateHp, 9)
      FIELD(codeRateHpState, 10)
      FIELD(codeRateLp, 11)
      FIELD(codeRateLpState, 12)
      FIELD(interleaver, 17)
      FIELD(interleaverState, 18)
      FIELD(merTotalRms, 117)
      FIELD(merTotalRmsState, 118)
      KEEP(merTotalRmsLimit, 240)
      FIELD(merTotalPeak, 119)
      FIELD(merTotalPeakState, 120)
      KEEP(merTotalPeakLimit, 241)
      FIELD(merTmcc, 121)
      FIELD(merTmccState, 122)
      KEEP(merTmccLimit, 242)
      FIELD(merAc, 123)
      FIELD(merAcState, 124)
      KEEP(merAcLimit, 243)
      EACH_ID(berAfterReedSolomon, 110, 111, 112)
      FIELD(berAfterReedSolomonState, 113)
      FIELD(berAfterReedSolomonLimit, 114)
      FIELD(systemIdentification, 125)
      FIELD(systemIdentificationState, 126)
      FIELD(parameterSwitching, 127)
      FIELD(parameterSwitchingState, 128)
      FIELD(emergencyAlarm, 129)
      FIELD(emergencyAlarmState, 130)
      FIELD(partialReception, 131)
      FIELD(partialReceptionState, 132)
      FIELD(phaseShiftCorrection, 133)
      FIELD(phaseShiftCorrectionState, 134)
      FIELD(reservedBits, 135)
      FIELD(reservedBitsState, 136)
      FIELD(timeInterleaving, 137)
      FIELD(timeInterleavingState, 138)
      FIELD(layerCodeRate, 139)
      FIELD(layerCodeRateState, 140)
      FIELD(pilotPattern, 174)
      FIELD(pilotPatternState, 175)
      FIELD(bandwidthExtension, 176)
      FIELD(bandwidthExtensionState, 177)
      FIELD(decodedPlpId, 178)
      FIELD(decodedPlpIdState, 179)
      FIELD(rotation, 181)
      FIELD(rotationState, 182)
      FIELD(t2Code521, 183)
      FIELD(t2Code521State, 184)
      FIELD(merL1Rms, 141)
      FIELD(merL1RmsState, 142)
      FIELD(merL1RmsLimit, 143)
      FIELD(merL1Peak, 144)
      FIELD(merL1PeakState, 145)
      FIELD(merL1PeakLimit, 146)
      FIELD(merPlpRms, 147)
      FIELD(merPlpRmsState, 148)
      FIELD(merPlpRmsLimit, 149)
      FIELD(merPlpPeak, 150)
      FIELD(merPlpPeakState, 151)
      FIELD(merPlpPeakLimit, 152)
      FIELD(evmPlpRms, 153)
      FIELD(evmPlpRmsState, 154)
      FIELD(evmPlpRmsLimit, 155)
      FIELD(evmPlpPeak, 156)
      FIELD(evmPlpPeakState, 157)
      FIELD(evmPlpPeakLimit, 158)
      FIELD(ldpcIterations, 159)
      FIELD(ldpcIterationsState, 160)
      FIELD(ldpcIterationsLimit, 161)
      FIELD(berLdpc, 162)
      FIELD(berLdpcState, 163)
      FIELD(berLdpcLimit, 164)
      FIELD(berBch, 165)
      FIELD(berBchState, 166)
      FIELD(berBchLimit, 167)
      FIELD(tsPacketErrorRatio, 171)
      FIELD(tsPacketErrorRatioState, 172)
      FIELD(tsPacketErrorRatioLimit, 173)
      FIELD(bbFrameErrorRatio, 168)
      FIELD(bbFrameErrorRatioState, 169)
      FIELD(bbFrameErrorRatioLimit, 170)
      FIELD(decodedPlpIndex, 180)
      FIELD(t2Value655, 200)
      FIELD(t2Value655State, 201)
      FIELD(plp, 202)
      FIELD(l1Pre, 185)
      FIELD(l1PostValue11964, 186)
      FIELD(l1PostValue11964State, 187)
      FIELD(l1PostValue11969, 188)
      FIELD(l1PostValue11969State, 189)
      FIELD(l1PostValue11971, 190)
      FIELD(l1PostValue11971State, 191)
      FIELD(l1PostValue11976, 192)
      FIELD(l1PostValue11976State, 193)
      FIELD(l1PostValue11981, 194)
      FIELD(l1PostValue11981State, 195)
      FIELD(l1PostValue11984, 196)
      FIELD(l1PostValue11984State, 197)
      FIELD(l1PostValue11989, 198)
      FIELD(l1PostValue11989State, 199)
      FIELD(auxStream, 203)
      FIELD(auxRf, 204)
      FIELD(phaseGdSamples, 208)
      FIELD(amplitudePeakToPeak, 209)
      FIELD(phaseGdPeakToPeak, 210)
      KEEP(esr5, 244)
      KEEP(esr5State, 245)
      .clearsAll().done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtDvbEchoPattern>() {
  using R = SwpMtDvbEchoPattern;
  // A reset zeroes valid and levelDataLength but leaves pattern, listA and listB, so their old
  // contents are still in memory. Read them only as far as the lengths and counts allow.
  // peakListThreshold is kept as well, while echoDetectionThreshold is zeroed.
  static const Layout layout = Table<R>("SwpMtDvbEchoPattern")
      FIELD(valid, 0)
      FIELD(firstSampleTime, 1)
      FIELD(sampleStepSize, 2)
      FIELD(guardStart, 3)
      FIELD(guardStop, 4)
      FIELD(levelDataLength, 5)
      KEEP(pattern, 6)
      FIELD(value32792, 7)
      FIELD(echoDetectionThreshold, 8)
      FIELD(count32800, 9)
      KEEP(listA, 10)
      KEEP(listB, 11)
      FIELD(setupValueA, 12)
      KEEP(peakListThreshold, 13)
      KEEP(extraA, 240)
      KEEP(extraB, 241)
      KEEP(tail, 242)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpMtMpegDob>() {
  using R = SwpMtMpegDob;
  // The video fields are listed first but have the higher ids, 10 to 15, and the audio fields have
  // 5 to 9. Within the video group the order differs again: videoDataRate is 13, videoFrameRate 12
  // and videoFormat 11. mainProgramPart combines KEEP with the clearsAll mark of the layout.
  static const Layout layout = Table<R>("SwpMtMpegDob")
      FIELD(valid, 0)
      FIELD(networkId, 1)
      FIELD(networkProvider, 2)
      FIELD(serviceId, 3)
      FIELD(serviceName, 4)
      FIELD(videoPid, 10)
      FIELD(videoDataRate, 13)
      FIELD(videoFrameRate, 12)
      FIELD(videoFormat, 11)
      FIELD(videoWidth, 14)
      FIELD(videoHeight, 15)
      FIELD(audioPid, 5)
      FIELD(audioDataRate, 7)
      FIELD(audioSampling, 8)
      FIELD(audioFormat, 6)
      FIELD(audioLanguage, 9)
      KEEP(mainProgramPart, 240)
      .clearsAll().done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSwRect>() {
  using R = SwpSwRect;
  // After a reset all four edges are 0, which makes a rectangle without area at the origin.
  static const Layout layout = Table<R>("SwpSwRect")
      FIELD(left, 0)
      FIELD(top, 1)
      FIELD(right, 2)
      FIELD(bottom, 3)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSwFont>() {
  using R = SwpSwFont;
  // The size resets to 0 and the name to an empty text, so a reset font names no typeface and
  // needs both before use.
  static const Layout layout = Table<R>("SwpSwFont")
      FIELD(fontName, 0)
      FIELD(fontSize, 1)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSwMdiFonts>() {
  using R = SwpSwMdiFonts;
  // Five separate members, one id each; the ids are one lower than the numbers in the names, so
  // font1 is under 0.
  static const Layout layout = Table<R>("SwpSwMdiFonts")
      FIELD(font1, 0)
      FIELD(font2, 1)
      FIELD(font3, 2)
      FIELD(font4, 3)
      FIELD(font5, 4)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpWin>() {
  using R = SwpWin;
  // Ids match the list from 0 to 26. A reset turns drawingEnabled and all the show flags to 0, so
  // a new window record needs the wanted ones switched on.
  static const Layout layout = Table<R>("SwpWin")
      FIELD(windowKind, 0)
      FIELD(formId, 1)
      FIELD(drawingEnabled, 2)
      FIELD(sizing, 3)
      FIELD(windowValue, 4)
      FIELD(placementA, 5)
      FIELD(placementB, 6)
      FIELD(placementC, 7)
      FIELD(placementD, 8)
      FIELD(placementE, 9)
      FIELD(placementF, 10)
      FIELD(placementG, 11)
      FIELD(placementH, 12)
      FIELD(referenceHeight, 13)
      FIELD(referenceWidth, 14)
      FIELD(windowTitle, 15)
      FIELD(modified, 16)
      FIELD(windowFlag, 17)
      FIELD(contentSource, 18)
      FIELD(showStatusPane, 19)
      FIELD(showResultsPane, 20)
      FIELD(showMarkers, 21)
      FIELD(showResultTable, 22)
      FIELD(showDescription, 23)
      FIELD(description, 24)
      FIELD(windowWord, 25)
      FIELD(layoutValue, 26)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSwWin>() {
  using R = SwpSwWin;
  static const Layout layout = Table<R>("SwpSwWin")
      FIELD(winId, 0)
      FIELD(swWinWord, 1)
      FIELD(activeSwId, 2)
      FIELD(firstSwId, 3)
      FIELD(backgroundColour, 4)
      FIELD(textColour, 5)
      FIELD(colourA, 6)
      FIELD(colourB, 7)
      FIELD(colourC, 8)
      FIELD(colourD, 9)
      FIELD(colourE, 10)
      FIELD(colourF, 11)
      FIELD(colourG, 12)
      FIELD(colourH, 13)
      FIELD(colourI, 14)
      FIELD(colourJ, 15)
      FIELD(colourK, 16)
      FIELD(colourL, 17)
      FIELD(colourM, 18)
      FIELD(layoutA, 37)
      FIELD(layoutB, 38)
      FIELD(layoutC, 39)
      UNSTORED(reserved80)
      FIELD(layoutD, 40)
      FIELD(layoutE, 41)
      FIELD(layoutF, 42)
      FIELD(layoutG, 43)
      FIELD(layoutH, 44)
      FIELD(fonts, 19)
      FIELD(paneFlagA, 20)
      FIELD(paneFlagB, 21)
      FIELD(zoomState, 22)
      FIELD(paneRectA, 23)
      FIELD(paneRectB, 24)
      FIELD(paneRectC, 25)
      FIELD(paneRectD, 26)
      FIELD(paneRectE, 27)
      FIELD(paneRectF, 28)
      FIELD(paneRectG, 29)
      FIELD(paneRectH, 30)
      UNSTORED(reserved356)
      FIELD(layoutI, 31)
      FIELD(layoutJ, 32)
      FIELD(layoutK, 33)
      FIELD(layoutL, 34)
      FIELD(layoutM, 35)
      FIELD(layoutWord, 36)
      .done();
  return layout;
}

template <>
const Layout& LayoutOf<SwpSwPlot>() {
  using R = SwpSwPlot;
  // rgId resets to -1, the same value that SwpSwRg starts with, so a fresh plot and a fresh
  // SwpSwRg carry equal numbers without belonging together. The colour resets to a fixed value
  // instead of 0. The axis limits all reset to 0, which leaves each range with no width, so code
  // that scales by a range must set the limits first.
  static const Layout layout = Table<R>("SwpSwPlot")
      FIELD(winId, 0)
      FIELD(fmId, 1)
      FIELD(swId, 2)
      FIELD(nextSwId, 3)
      VALUE(rgId, 4, -1)
      FIELD(plotRect, 5)
      VALUE(colour, 6, 1111031)
      FIELD(plotLongA, 7)
      FIELD(plotLongB, 8)
      FIELD(plotLongC, 9)
      FIELD(plotLongD, 10)
      FIELD(plotLongE, 11)
      FIELD(plotLongF, 12)
      FIELD(plotValueA, 13)
      FIELD(yMin, 14)
      FIELD(yMax, 15)
      FIELD(plotValueB, 16)
      FIELD(y2Min, 17)
      FIELD(y2Max, 18)
      FIELD(xLogFloor, 19)
      FIELD(xStart, 20)
      FIELD(xStop, 21)
      FIELD(xScale, 22)
      FIELD(plotByteA, 23)
      FIELD(plotByteB, 24)
      FIELD(pixelRect, 25)
      FIELD(smithRect, 26)
      .done();
  return layout;
}

// clang-format on

}  // namespace Kdl::Swp
