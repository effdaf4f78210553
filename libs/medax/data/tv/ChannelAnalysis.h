// The channel analysis of a digital-TV result: two traces of per-carrier values (up to 6817 each)
// reduced to 631-point display traces, with six markers, over a 64936-byte record inside the
// result's block.
//
// File form of a trace (a composite): 10 values (6817 floats), 15 (13), 16 traceMode,
// 17 detector, 18 unit (20), 20 displayTrace1, 21 displayTrace2 (631 floats each), 22 (7),
// 23 (13); the trace counter and the trace flag are not stored.
// File form of the analysis: 5 valid, 10 valueCount (7), 12 channelAnalysisType (20), 19 (7),
// 20 .. 22 (13), 23, 25 (0), 26 fftMode (20), 27 sampleCount, 28 additionalSampleCount (7),
// 29 (short, code 4), 200 .. 205 markers, 210 and 211 the traces. channelExtraValue is not
// stored.
//
// The display traces are computed by the reduction of data/DvbTraceResults.h: the bins are the
// trace's values (valueCount of them in use), the orientation is channelValue19, the sweeps done
// the trace counter, the average count traceValue22 and the complete mark the trace flag.
//
// A trace index other than 0 and 1 raises std::out_of_range; Marker(i) is null beyond the six.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "Runtime/Unit.h"
#include "Serialization/Serializeable.h"
#include "data/FieldTable.h"
#include "data/PackedDouble.h"
#include "data/tv/Markers.h"
#include "data/tv/TvEnums.h"

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
// The memory image of one trace. Packing to 4 bytes limits the alignment of the members, and the
// assertions below pin the offsets, so members cannot be added, reordered or resized without
// changing the layout of the whole block.
struct ChannelAnalysisTraceRecord {
  static constexpr uint32_t kValueCapacity = 6817;
  static constexpr uint32_t kTracePoints = 631;

  // One value per bin, of which the analysis's valueCount says how many are in use. That count is
  // common to both traces.
  float values[kValueCapacity];
  PackedDouble traceValue15;
  // Reaches the reduction as a plain int32_t, as does the detector, so the numeric values of these
  // enumerations matter there as well as in the file.
  Ta::Enum::ChannelAnalysisMode::TraceMode::Type traceMode;
  Ta::Enum::ChannelAnalysisMode::Detector::Type detector;
  Unit::Type unit;
  // Both display traces are outputs of updateTraces, but they are also stored in the file and
  // copied by Assign, so they can be shown without reducing the values again.
  float displayTrace1[kTracePoints];
  float displayTrace2[kTracePoints];
  // Sweeps already averaged, read and written back by the reduction. It has no file id.
  uint32_t traceCounter;
  // The number of sweeps to average over, as the reduction sees it.
  uint32_t traceValue22;
  PackedDouble traceValue23;
  // Set by the reduction as its complete mark. It takes one byte, and three bytes of padding bring
  // the record to a multiple of 4.
  bool traceFlag;
};

// The memory image of the whole analysis, with traces and markers embedded rather than pointed to,
// so one block of 64936 bytes holds everything.
struct ChannelAnalysisRecord {
  static constexpr uint32_t kTraces = 2;
  static constexpr uint32_t kMarkers = 6;

  bool valid;
  // Keeps valueCount at offset 20: one byte for valid, three of padding and four words of 4 bytes.
  // It has a row in the field table but is not stored.
  uint32_t unused[4];
  // Kept as it was set, possibly above the capacity. Code that reads the record directly must
  // limit it as getValueCount does.
  uint32_t valueCount;
  ChannelAnalysisTraceRecord traces[kTraces];
  ChannelAnalysisMarkerRecord markers[kMarkers];
  // Unsigned here and in the file, but handed to the reduction as a signed orientation code. Clear
  // leaves 0, which is neither normal (1) nor reversed (2).
  uint32_t channelValue19;
  PackedDouble channelValue20;
  PackedDouble channelValue21;
  PackedDouble channelValue22;
  bool channelFlag23;
  bool channelFlag25;
  Ta::Enum::FFT::Type fftMode;
  uint32_t sampleCount;
  uint32_t additionalSampleCount;
  // Neither stored in the file nor copied by Assign.
  uint32_t channelExtraValue;
  Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type channelAnalysisType;
  int16_t channelValue29;
};
#pragma pack(pop)
// 6817 floats take 27268 bytes; the packed double and three 4-byte fields bring displayTrace1 to
// 27288. Two arrays of 2524 bytes lead to traceCounter at 32336, and 16 bytes later comes
// traceFlag at 32352.
static_assert(sizeof(ChannelAnalysisTraceRecord) == 32356);
static_assert(offsetof(ChannelAnalysisTraceRecord, displayTrace1) == 27288);
static_assert(offsetof(ChannelAnalysisTraceRecord, traceCounter) == 32336);
static_assert(offsetof(ChannelAnalysisTraceRecord, traceFlag) == 32352);
static_assert(sizeof(ChannelAnalysisRecord) == 64936);
static_assert(offsetof(ChannelAnalysisRecord, traces) == 24);
// Two traces of 32356 bytes after offset 24 end at 24 + 64712 = 64736, where the markers begin.
static_assert(offsetof(ChannelAnalysisRecord, markers) == 64736);
static_assert(offsetof(ChannelAnalysisRecord, fftMode) == 64912);
static_assert(offsetof(ChannelAnalysisRecord, channelValue29) == 64932);

// One row per member, in the order of the record: file id, member and reset value. The table
// serves reset, registration and direct reading alike, so a member is described in one place. The
// ids are the file format; changing one makes existing files lose that field. Rows with kNotStored
// take part in the reset but have no id, which is how the sweep counter and the complete mark stay
// out of the file.
inline constexpr auto kChannelAnalysisTraceFields = MakeFieldTable<ChannelAnalysisTraceRecord>(
    ValueRow(10, &ChannelAnalysisTraceRecord::values, 0.0f),
    ValueRow(15, &ChannelAnalysisTraceRecord::traceValue15, 0.0),
    ValueRow(16, &ChannelAnalysisTraceRecord::traceMode, 0),
    ValueRow(17, &ChannelAnalysisTraceRecord::detector, 0),
    ValueRow(18, &ChannelAnalysisTraceRecord::unit, Unit::None),
    ValueRow(20, &ChannelAnalysisTraceRecord::displayTrace1, 0.0f),
    ValueRow(21, &ChannelAnalysisTraceRecord::displayTrace2, 0.0f),
    ValueRow(kNotStored, &ChannelAnalysisTraceRecord::traceCounter, 0),
    ValueRow(22, &ChannelAnalysisTraceRecord::traceValue22, 0),
    ValueRow(23, &ChannelAnalysisTraceRecord::traceValue23, 0.0),
    ValueRow(kNotStored, &ChannelAnalysisTraceRecord::traceFlag, false));

// The interface of one trace without a trace index. The unit is not part of it; it is reached
// through ChannelAnalysisTraceData or through the analysis.
class ChannelAnalysisTrace : public virtual Serialization::Serializeable {
 public:
  using TraceMode = Ta::Enum::ChannelAnalysisMode::TraceMode::Type;
  using Detector = Ta::Enum::ChannelAnalysisMode::Detector::Type;

  // Points to the first of 6817 values. The count in use is not known at this level; it has to be
  // asked of the analysis.
  virtual float* Values() = 0;
  virtual const float* Values() const = 0;
  virtual float* DisplayTrace1() = 0;
  virtual const float* DisplayTrace1() const = 0;
  virtual float* DisplayTrace2() = 0;
  virtual const float* DisplayTrace2() const = 0;
  virtual void setTraceValue15(double v) = 0;
  virtual void setTraceMode(TraceMode mode) = 0;
  virtual void setDetector(Detector detector) = 0;
  virtual double getTraceValue15() const = 0;
  virtual TraceMode getTraceMode() const = 0;
  virtual Detector getDetector() const = 0;
  // Changes the averaging state alone; values and display traces stay as they are.
  virtual void setTraceCounter(uint32_t n) = 0;
  virtual void setTraceValue22(uint32_t v) = 0;
  virtual void setTraceFlag(bool v) = 0;
  virtual uint32_t getTraceCounter() const = 0;
  virtual uint32_t getTraceValue22() const = 0;
  virtual bool getTraceFlag() const = 0;
  virtual void setTraceValue23(double v) = 0;
  virtual double getTraceValue23() const = 0;
};

// A view of one trace record. It holds no data of its own, so whatever is set here is at once
// visible to other users of the same record, such as the analysis that contains it.
class ChannelAnalysisTraceData : public virtual ChannelAnalysisTrace {
 public:
  using Record = ChannelAnalysisTraceRecord;

  // Leaves the record's content as it is. The pointer is kept, not owned, and is used by the
  // accessors without a null check.
  explicit ChannelAnalysisTraceData(Record* record);
  ~ChannelAnalysisTraceData() override;
  // A copy would be a second view of the same record, not a second trace. Content is copied with
  // the analysis's Assign.
  ChannelAnalysisTraceData(const ChannelAnalysisTraceData&) = delete;
  ChannelAnalysisTraceData& operator=(const ChannelAnalysisTraceData&) = delete;

  float* Values() override { return storage_->values; }
  const float* Values() const override { return storage_->values; }
  float* DisplayTrace1() override { return storage_->displayTrace1; }
  const float* DisplayTrace1() const override { return storage_->displayTrace1; }
  float* DisplayTrace2() override { return storage_->displayTrace2; }
  const float* DisplayTrace2() const override { return storage_->displayTrace2; }
  void setTraceValue15(double v) override { storage_->traceValue15 = v; }
  void setTraceMode(TraceMode mode) override { storage_->traceMode = mode; }
  void setDetector(Detector detector) override { storage_->detector = detector; }
  double getTraceValue15() const override { return storage_->traceValue15; }
  TraceMode getTraceMode() const override { return storage_->traceMode; }
  Detector getDetector() const override { return storage_->detector; }
  void setTraceCounter(uint32_t n) override { storage_->traceCounter = n; }
  void setTraceValue22(uint32_t v) override { storage_->traceValue22 = v; }
  void setTraceFlag(bool v) override { storage_->traceFlag = v; }
  uint32_t getTraceCounter() const override { return storage_->traceCounter; }
  uint32_t getTraceValue22() const override { return storage_->traceValue22; }
  bool getTraceFlag() const override { return storage_->traceFlag; }
  void setTraceValue23(double v) override { storage_->traceValue23 = v; }
  double getTraceValue23() const override { return storage_->traceValue23; }
  // Not virtual and not in the interface; the analysis calls them on the concrete class that at
  // returns.
  Unit::Type getUnit() const { return storage_->unit; }
  void setUnit(Unit::Type unit) { storage_->unit = unit; }

  // Zeroes the record (the channel analysis's Clear).
  void reset();

  void registerMembers(Serialization::MemberMap& map) override;
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override;

  // Gives mutable access even from a const object, as the record lies outside it.
  Record* record() const { return storage_; }

 private:
  // Works on the same record as storage_, by way of the table.
  RecordFields<kChannelAnalysisTraceFields> fields_;
  // Not owned; the destructor does not free it.
  Record* storage_;
};

// Rows follow the members of the record, not the ids, which is why the traces (from 210) stand
// before the markers (from 200). Each array element gets an id of its own, counted up from the one
// given: traces 210 and 211, markers 200 to 205. The reset values are zero or false throughout, so
// a cleared analysis is invalid and has no values in use. An id must stay unique within this
// table, and it must not change once files hold it.
inline constexpr auto kChannelAnalysisFields = MakeFieldTable<ChannelAnalysisRecord>(
    ValueRow(5, &ChannelAnalysisRecord::valid, false),
    ValueRow(kNotStored, &ChannelAnalysisRecord::unused, 0),
    CountRow(10, &ChannelAnalysisRecord::valueCount, ChannelAnalysisTraceRecord::kValueCapacity),
    ObjectRows<ChannelAnalysisTraceData>(210, &ChannelAnalysisRecord::traces),
    ObjectRows<ChannelAnalysisMarkerData>(200, &ChannelAnalysisRecord::markers),
    ValueRow(19, &ChannelAnalysisRecord::channelValue19, 0),
    ValueRow(20, &ChannelAnalysisRecord::channelValue20, 0.0),
    ValueRow(21, &ChannelAnalysisRecord::channelValue21, 0.0),
    ValueRow(22, &ChannelAnalysisRecord::channelValue22, 0.0),
    ValueRow(23, &ChannelAnalysisRecord::channelFlag23, false),
    ValueRow(25, &ChannelAnalysisRecord::channelFlag25, false),
    ValueRow(26, &ChannelAnalysisRecord::fftMode, 0),
    ValueRow(27, &ChannelAnalysisRecord::sampleCount, 0),
    ValueRow(28, &ChannelAnalysisRecord::additionalSampleCount, 0),
    ValueRow(kNotStored, &ChannelAnalysisRecord::channelExtraValue, 0),
    ValueRow(12, &ChannelAnalysisRecord::channelAnalysisType, 0),
    ValueRow(29, &ChannelAnalysisRecord::channelValue29, 0));

// The interface of the whole analysis, with flat access to the traces by index. Setters take the
// value first and the trace index last. The two kinds of index behave differently: a bad trace
// index throws, while a bad marker index gives null and has to be tested by the caller.
class ChannelAnalysis : public virtual Serialization::Serializeable {
 public:
  static constexpr uint32_t kTraces = ChannelAnalysisRecord::kTraces;
  static constexpr uint32_t kMarkers = ChannelAnalysisRecord::kMarkers;
  static constexpr uint32_t kValueCapacity = ChannelAnalysisTraceRecord::kValueCapacity;
  static constexpr uint32_t kTracePoints = ChannelAnalysisTraceRecord::kTracePoints;
  using TraceMode = Ta::Enum::ChannelAnalysisMode::TraceMode::Type;
  using Detector = Ta::Enum::ChannelAnalysisMode::Detector::Type;
  using AnalysisType = Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type;

  // The interface can read this value but has no setter for it; the concrete class has one.
  virtual uint32_t getChannelExtraValue() const = 0;
  virtual bool getChannelFlag25() const = 0;
  virtual Ta::Enum::FFT::Type getFFTMode() const = 0;
  // The phase and group-delay samples are getSampleCount, plus getAdditionalSampleCount when
  // getChannelFlag25 is set.
  virtual uint32_t getSampleCount() const = 0;
  // Counts only together with the flag: with 1000 samples and 200 additional ones there are 1200
  // when getChannelFlag25 is set and 1000 otherwise.
  virtual uint32_t getAdditionalSampleCount() const = 0;
  virtual double getChannelValue20() const = 0;
  virtual double getChannelValue21() const = 0;
  virtual double getChannelValue22() const = 0;
  virtual bool getChannelFlag23() const = 0;
  virtual uint32_t getChannelValue19() const = 0;
  virtual TraceMode getTraceMode(uint32_t trace) const = 0;
  virtual Detector getDetector(uint32_t trace) const = 0;
  virtual Unit::Type getUnit(uint32_t trace) const = 0;
  virtual void setChannelFlag25(bool v) = 0;
  virtual void setFFTMode(Ta::Enum::FFT::Type mode) = 0;
  virtual void setSampleCount(uint32_t n) = 0;
  virtual void setAdditionalSampleCount(uint32_t n) = 0;
  virtual void setChannelValue20(double v) = 0;
  virtual void setChannelValue21(double v) = 0;
  virtual void setChannelValue22(double v) = 0;
  virtual void setChannelFlag23(bool v) = 0;
  virtual void setChannelValue19(uint32_t v) = 0;
  // Does not recompute the display traces or restart the average; the new mode is used at the next
  // updateTraces.
  virtual void setTraceMode(TraceMode mode, uint32_t trace) = 0;
  virtual void setDetector(Detector detector, uint32_t trace) = 0;
  // Applies to both traces. The number is not limited here, but getValueCount never reports more
  // than 6817.
  virtual void setValueCount(uint32_t n) = 0;
  virtual void setChannelAnalysisType(AnalysisType type) = 0;
  virtual void setUnit(Unit::Type unit, uint32_t trace) = 0;
  virtual AnalysisType getChannelAnalysisType() const = 0;
  // As set or read, but no more than a trace's values hold.
  virtual uint32_t getValueCount() const = 0;
  // Direct access to the stored array. After writing to it the display traces are out of date
  // until updateTraces runs.
  virtual float* Values(uint32_t trace) = 0;
  virtual const float* Values(uint32_t trace) const = 0;
  virtual float* DisplayTrace1(uint32_t trace) = 0;
  virtual const float* DisplayTrace1(uint32_t trace) const = 0;
  virtual float* DisplayTrace2(uint32_t trace) = 0;
  virtual const float* DisplayTrace2(uint32_t trace) const = 0;
  // Writes the 32 bits of `pattern` into every point of both display traces of the trace.
  virtual void FillDisplayTraces(uint32_t pattern, uint32_t trace) = 0;
  // Null for an index of 6 or more, so test the result before using it.
  virtual ChannelAnalysisMarker* Marker(uint32_t index) = 0;
  virtual const ChannelAnalysisMarker* Marker(uint32_t index) const = 0;
  virtual double getTraceValue15(uint32_t trace) const = 0;
  virtual void setTraceValue15(double v, uint32_t trace) = 0;
  // Points into the record itself, so writing through it has the same effect as setChannelValue29.
  virtual int16_t* ChannelValue29() = 0;
  virtual const int16_t* ChannelValue29() const = 0;
  virtual void setChannelValue29(int16_t v) = 0;
  virtual uint32_t getTraceCounter(uint32_t trace) const = 0;
  // Both parameters are uint32_t, so a swapped call compiles. Meant as count 0 for trace 1, (1, 0)
  // sets the counter of trace 0 to 1; a swapped count of 2 or more throws as a bad trace index.
  virtual void setTraceCounter(uint32_t n, uint32_t trace) = 0;
  virtual uint32_t getTraceValue22(uint32_t trace) const = 0;
  // Has the same parameter types as setTraceCounter, so here too the order needs care.
  virtual void setTraceValue22(uint32_t v, uint32_t trace) = 0;
  // Sets the trace counter of that trace to 0.
  virtual void ClearTraceCounter(uint32_t trace) = 0;
  // Written by the reduction as the complete mark of the trace. ClearTraceCounter does not reset
  // it.
  virtual bool getTraceFlag(uint32_t trace) const = 0;
  virtual void setTraceFlag(bool v, uint32_t trace) = 0;
  virtual double getTraceValue23(uint32_t trace) const = 0;
  virtual void setTraceValue23(double v, uint32_t trace) = 0;
  // Reduces both traces' values into their display traces and counts the averaged sweeps.
  virtual void updateTraces() = 0;
  // Marks the results as usable or not. The flag blocks nothing: the getters and updateTraces work
  // the same whatever it says.
  virtual void setValid(bool valid) = 0;
  virtual bool getValid() const = 0;
  // Zeroes the whole record, traces and markers included.
  virtual void Clear() = 0;
  // Copies the results; the FFT mode, the analysis type, channelValue29, channelExtraValue and
  // each trace's counter, traceValue22, traceValue23 and flag stay.
  virtual void Assign(const ChannelAnalysis& other) = 0;
};

// The implementation over a record inside a larger block. Values of the analysis are read and
// written in the record directly, while values of a trace go through at and the trace object, so
// their index is checked in one place.
class ChannelAnalysisData : public virtual ChannelAnalysis {
 public:
  using Record = ChannelAnalysisRecord;

  // Leaves the record as it is.
  explicit ChannelAnalysisData(Record* record);
  // Leaves the record and its memory alone.
  ~ChannelAnalysisData() override;
  // A copied object would share the record instead of duplicating the results; use Assign for
  // that.
  ChannelAnalysisData(const ChannelAnalysisData&) = delete;
  ChannelAnalysisData& operator=(const ChannelAnalysisData&) = delete;

  uint32_t getChannelExtraValue() const override { return storage_->channelExtraValue; }
  // Outside the interface, so it can be called on the concrete class only.
  void setChannelExtraValue(uint32_t v) { storage_->channelExtraValue = v; }
  bool getChannelFlag25() const override { return storage_->channelFlag25; }
  Ta::Enum::FFT::Type getFFTMode() const override { return storage_->fftMode; }
  uint32_t getSampleCount() const override { return storage_->sampleCount; }
  uint32_t getAdditionalSampleCount() const override { return storage_->additionalSampleCount; }
  double getChannelValue20() const override { return storage_->channelValue20; }
  double getChannelValue21() const override { return storage_->channelValue21; }
  double getChannelValue22() const override { return storage_->channelValue22; }
  bool getChannelFlag23() const override { return storage_->channelFlag23; }
  uint32_t getChannelValue19() const override { return storage_->channelValue19; }
  // at throws before the record is touched, so a bad index cannot read or change memory beyond the
  // two traces. The other accessors with a trace parameter do the same.
  TraceMode getTraceMode(uint32_t trace) const override { return at(trace).getTraceMode(); }
  Detector getDetector(uint32_t trace) const override { return at(trace).getDetector(); }
  Unit::Type getUnit(uint32_t trace) const override { return at(trace).getUnit(); }
  void setChannelFlag25(bool v) override { storage_->channelFlag25 = v; }
  void setFFTMode(Ta::Enum::FFT::Type mode) override { storage_->fftMode = mode; }
  void setSampleCount(uint32_t n) override { storage_->sampleCount = n; }
  void setAdditionalSampleCount(uint32_t n) override { storage_->additionalSampleCount = n; }
  void setChannelValue20(double v) override { storage_->channelValue20 = v; }
  void setChannelValue21(double v) override { storage_->channelValue21 = v; }
  void setChannelValue22(double v) override { storage_->channelValue22 = v; }
  void setChannelFlag23(bool v) override { storage_->channelFlag23 = v; }
  void setChannelValue19(uint32_t v) override { storage_->channelValue19 = v; }
  void setTraceMode(TraceMode mode, uint32_t trace) override { at(trace).setTraceMode(mode); }
  void setDetector(Detector detector, uint32_t trace) override { at(trace).setDetector(detector); }
  // Stores the number as given, so record()->valueCount and getValueCount can differ.
  void setValueCount(uint32_t n) override { storage_->valueCount = n; }
  void setChannelAnalysisType(AnalysisType type) override { storage_->channelAnalysisType = type; }
  void setUnit(Unit::Type unit, uint32_t trace) override { at(trace).setUnit(unit); }
  AnalysisType getChannelAnalysisType() const override { return storage_->channelAnalysisType; }
  uint32_t getValueCount() const override;
  float* Values(uint32_t trace) override { return at(trace).Values(); }
  const float* Values(uint32_t trace) const override { return at(trace).Values(); }
  float* DisplayTrace1(uint32_t trace) override { return at(trace).DisplayTrace1(); }
  const float* DisplayTrace1(uint32_t trace) const override { return at(trace).DisplayTrace1(); }
  float* DisplayTrace2(uint32_t trace) override { return at(trace).DisplayTrace2(); }
  const float* DisplayTrace2(uint32_t trace) const override { return at(trace).DisplayTrace2(); }
  void FillDisplayTraces(uint32_t pattern, uint32_t trace) override;
  ChannelAnalysisMarker* Marker(uint32_t index) override;
  const ChannelAnalysisMarker* Marker(uint32_t index) const override;
  double getTraceValue15(uint32_t trace) const override { return at(trace).getTraceValue15(); }
  void setTraceValue15(double v, uint32_t trace) override { at(trace).setTraceValue15(v); }
  // Stays valid as long as the record does, independent of this object.
  int16_t* ChannelValue29() override { return &storage_->channelValue29; }
  const int16_t* ChannelValue29() const override { return &storage_->channelValue29; }
  void setChannelValue29(int16_t v) override { storage_->channelValue29 = v; }
  uint32_t getTraceCounter(uint32_t trace) const override { return at(trace).getTraceCounter(); }
  void setTraceCounter(uint32_t n, uint32_t trace) override { at(trace).setTraceCounter(n); }
  uint32_t getTraceValue22(uint32_t trace) const override { return at(trace).getTraceValue22(); }
  void setTraceValue22(uint32_t v, uint32_t trace) override { at(trace).setTraceValue22(v); }
  // The next updateTraces then reports 0 sweeps done to the reduction. The display traces and the
  // complete mark are left as they are.
  void ClearTraceCounter(uint32_t trace) override { at(trace).setTraceCounter(0); }
  bool getTraceFlag(uint32_t trace) const override { return at(trace).getTraceFlag(); }
  void setTraceFlag(bool v, uint32_t trace) override { at(trace).setTraceFlag(v); }
  double getTraceValue23(uint32_t trace) const override { return at(trace).getTraceValue23(); }
  void setTraceValue23(double v, uint32_t trace) override { at(trace).setTraceValue23(v); }
  // Changes the record on each call, as the sweep counter is written back. Call it once per new
  // set of values, not once per redraw, or an average counts the same sweep again.
  void updateTraces() override;
  void setValid(bool valid) override { storage_->valid = valid; }
  bool getValid() const override { return storage_->valid; }
  void Clear() override;
  // The reset of the result that holds it.
  void reset() { Clear(); }
  void Assign(const ChannelAnalysis& other) override;

  void registerMembers(Serialization::MemberMap& map) override;
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override;

  // Direct access past the trace index check and the limit on valueCount; the caller has to keep
  // both.
  Record* record() const { return storage_; }

 private:
  // Throws std::out_of_range for an index of 2 or more. The reference is mutable although the
  // method is const; the const accessors narrow it again in their return types.
  ChannelAnalysisTraceData& at(uint32_t trace) const;

  // Also holds the trace and marker objects that at and Marker return, so references to them must
  // not be kept longer than this object.
  RecordFields<kChannelAnalysisFields> fields_;
  // The same record that fields_ was built on; the two must never point to different records.
  Record* storage_;
};

}  // namespace Sys::Ta::Dvb
