// The echo pattern of a digital-TV result: the channel impulse response as up to 8192 level
// samples over time, the peak list (strongest first) and six markers, over a 34624-byte record
// inside the result's block (or a record of the caller's).
//
// File form (a composite): 5 valid, 10 firstSampleTime, 11 sampleStepSize, 12 guardStart,
// 13 guardStop (floats), 14 levelDataLength (7), 15 levelData (8192 floats), 16 levelOffset,
// 17 echoDetectionThreshold, 18 peakCount (7), 19 peakTimes, 20 peakLevels (200 floats each),
// 21 centerPositionInSeconds, 22 spanInSeconds, 23 referenceLevel (13), 220 .. 225 markers.
// extraData is not stored.
//
// The two counts are kept as they are set or read and reported (and written) no larger than
// their arrays. Marker(i) is null for i beyond the six markers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "Serialization/Serializeable.h"
#include "data/FieldTable.h"
#include "data/PackedDouble.h"
#include "data/tv/Markers.h"

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
struct EchoPatternRecord {
  static constexpr uint32_t kLevelCapacity = 8192;
  static constexpr uint32_t kPeakCapacity = 200;
  static constexpr uint32_t kExtraBytes = 100;
  static constexpr uint32_t kMarkers = 6;

  bool valid;
  float firstSampleTime;
  float sampleStepSize;
  float guardStart;
  float guardStop;
  uint32_t levelDataLength;
  float levelData[kLevelCapacity];
  float levelOffset;
  float echoDetectionThreshold;
  uint32_t peakCount;
  float peakTimes[kPeakCapacity];
  float peakLevels[kPeakCapacity];
  uint8_t extraData[kExtraBytes];
  PackedDouble centerPositionInSeconds;
  PackedDouble spanInSeconds;
  PackedDouble referenceLevel;
  MarkerRecord markers[kMarkers];
};
#pragma pack(pop)
static_assert(sizeof(EchoPatternRecord) == 34624);
static_assert(offsetof(EchoPatternRecord, levelData) == 24);
static_assert(offsetof(EchoPatternRecord, levelOffset) == 32792);
static_assert(offsetof(EchoPatternRecord, peakTimes) == 32804);
static_assert(offsetof(EchoPatternRecord, extraData) == 34404);
static_assert(offsetof(EchoPatternRecord, centerPositionInSeconds) == 34504);
static_assert(offsetof(EchoPatternRecord, markers) == 34528);

inline constexpr auto kEchoPatternFields = MakeFieldTable<EchoPatternRecord>(
    ValueRow(5, &EchoPatternRecord::valid, false),
    ValueRow(10, &EchoPatternRecord::firstSampleTime, 0.0f),
    ValueRow(11, &EchoPatternRecord::sampleStepSize, 0.0f),
    ValueRow(12, &EchoPatternRecord::guardStart, 0.0f),
    ValueRow(13, &EchoPatternRecord::guardStop, 0.0f),
    CountRow(14, &EchoPatternRecord::levelDataLength, EchoPatternRecord::kLevelCapacity),
    ValueRow(15, &EchoPatternRecord::levelData, 0.0f),
    ValueRow(16, &EchoPatternRecord::levelOffset, 0.0f),
    ValueRow(17, &EchoPatternRecord::echoDetectionThreshold, 0.0f),
    CountRow(18, &EchoPatternRecord::peakCount, EchoPatternRecord::kPeakCapacity),
    ValueRow(19, &EchoPatternRecord::peakTimes, 0.0f),
    ValueRow(20, &EchoPatternRecord::peakLevels, 0.0f),
    ValueRow(kNotStored, &EchoPatternRecord::extraData, 0),
    ValueRow(21, &EchoPatternRecord::centerPositionInSeconds, 0.0),
    ValueRow(22, &EchoPatternRecord::spanInSeconds, 0.0),
    ValueRow(23, &EchoPatternRecord::referenceLevel, 0.0),
    ObjectRows<MarkerData>(220, &EchoPatternRecord::markers));

class EchoPattern : public virtual Serialization::Serializeable {
 public:
  static constexpr uint32_t kLevelCapacity = EchoPatternRecord::kLevelCapacity;
  static constexpr uint32_t kPeakCapacity = EchoPatternRecord::kPeakCapacity;
  static constexpr uint32_t kExtraBytes = EchoPatternRecord::kExtraBytes;
  static constexpr uint32_t kMarkers = EchoPatternRecord::kMarkers;

  // The 8192 level samples; getLevelDataLength of them are valid.
  virtual float* LevelData() = 0;
  virtual const float* LevelData() const = 0;
  virtual uint32_t getLevelDataLength() const = 0;
  // The 200 entries of the peak list; getPeakCount of them are used.
  virtual float* PeakLevels() = 0;
  virtual const float* PeakLevels() const = 0;
  virtual float* PeakTimes() = 0;
  virtual const float* PeakTimes() const = 0;
  virtual uint8_t* ExtraData() = 0;
  virtual const uint8_t* ExtraData() const = 0;
  virtual uint32_t getPeakCount() const = 0;
  virtual float* FirstSampleTime() = 0;
  virtual const float* FirstSampleTime() const = 0;
  virtual float* SampleStepSize() = 0;
  virtual const float* SampleStepSize() const = 0;
  virtual float* GuardStart() = 0;
  virtual const float* GuardStart() const = 0;
  virtual float* GuardStop() = 0;
  virtual const float* GuardStop() const = 0;
  // Subtracted from the power level when the pattern is scaled.
  virtual float* LevelOffset() = 0;
  virtual const float* LevelOffset() const = 0;
  virtual float* EchoDetectionThreshold() = 0;
  virtual const float* EchoDetectionThreshold() const = 0;
  virtual Dvb::Marker* Marker(uint32_t index) = 0;
  virtual const Dvb::Marker* Marker(uint32_t index) const = 0;
  virtual void setFirstSampleTime(float v) = 0;
  virtual void setSampleStepSize(float v) = 0;
  virtual void setGuardStart(float v) = 0;
  virtual void setGuardStop(float v) = 0;
  virtual void setLevelOffset(float v) = 0;
  virtual void setEchoDetectionThreshold(float v) = 0;
  virtual void setLevelDataLength(uint32_t n) = 0;
  virtual void setPeakCount(uint32_t n) = 0;
  virtual double getCenterPositionInSeconds() const = 0;
  virtual double getSpanInSeconds() const = 0;
  virtual void setCenterPositionInSeconds(double v) = 0;
  virtual void setSpanInSeconds(double v) = 0;
  // Added to the peak levels for absolute levels.
  virtual double getReferenceLevel() const = 0;
  virtual void setReferenceLevel(double v) = 0;
  virtual void setValid(bool valid) = 0;
  virtual bool getValid() const = 0;
  // Zeroes the whole record, markers included.
  virtual void Clear() = 0;
  // Copies everything but the reference level (markers through their Assign).
  virtual void Assign(const EchoPattern& other) = 0;
};

class EchoPatternData : public virtual EchoPattern {
 public:
  using Record = EchoPatternRecord;

  // Leaves the record as it is.
  explicit EchoPatternData(Record* record);
  ~EchoPatternData() override;
  EchoPatternData(const EchoPatternData&) = delete;
  EchoPatternData& operator=(const EchoPatternData&) = delete;

  float* LevelData() override { return storage_->levelData; }
  const float* LevelData() const override { return storage_->levelData; }
  uint32_t getLevelDataLength() const override;
  float* PeakLevels() override { return storage_->peakLevels; }
  const float* PeakLevels() const override { return storage_->peakLevels; }
  float* PeakTimes() override { return storage_->peakTimes; }
  const float* PeakTimes() const override { return storage_->peakTimes; }
  uint8_t* ExtraData() override { return storage_->extraData; }
  const uint8_t* ExtraData() const override { return storage_->extraData; }
  uint32_t getPeakCount() const override;
  float* FirstSampleTime() override { return &storage_->firstSampleTime; }
  const float* FirstSampleTime() const override { return &storage_->firstSampleTime; }
  float* SampleStepSize() override { return &storage_->sampleStepSize; }
  const float* SampleStepSize() const override { return &storage_->sampleStepSize; }
  float* GuardStart() override { return &storage_->guardStart; }
  const float* GuardStart() const override { return &storage_->guardStart; }
  float* GuardStop() override { return &storage_->guardStop; }
  const float* GuardStop() const override { return &storage_->guardStop; }
  float* LevelOffset() override { return &storage_->levelOffset; }
  const float* LevelOffset() const override { return &storage_->levelOffset; }
  float* EchoDetectionThreshold() override { return &storage_->echoDetectionThreshold; }
  const float* EchoDetectionThreshold() const override { return &storage_->echoDetectionThreshold; }
  Dvb::Marker* Marker(uint32_t index) override;
  const Dvb::Marker* Marker(uint32_t index) const override;
  void setFirstSampleTime(float v) override { storage_->firstSampleTime = v; }
  void setSampleStepSize(float v) override { storage_->sampleStepSize = v; }
  void setGuardStart(float v) override { storage_->guardStart = v; }
  void setGuardStop(float v) override { storage_->guardStop = v; }
  void setLevelOffset(float v) override { storage_->levelOffset = v; }
  void setEchoDetectionThreshold(float v) override { storage_->echoDetectionThreshold = v; }
  void setLevelDataLength(uint32_t n) override { storage_->levelDataLength = n; }
  void setPeakCount(uint32_t n) override { storage_->peakCount = n; }
  double getCenterPositionInSeconds() const override { return storage_->centerPositionInSeconds; }
  double getSpanInSeconds() const override { return storage_->spanInSeconds; }
  void setCenterPositionInSeconds(double v) override { storage_->centerPositionInSeconds = v; }
  void setSpanInSeconds(double v) override { storage_->spanInSeconds = v; }
  double getReferenceLevel() const override { return storage_->referenceLevel; }
  void setReferenceLevel(double v) override { storage_->referenceLevel = v; }
  void setValid(bool valid) override { storage_->valid = valid; }
  bool getValid() const override { return storage_->valid; }
  void Clear() override;
  // The reset of the result that holds the pattern.
  void reset() { Clear(); }
  void Assign(const EchoPattern& other) override;

  void registerMembers(Serialization::MemberMap& map) override;
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override;

  Record* record() const { return storage_; }

 private:
  RecordFields<kEchoPatternFields> fields_;
  Record* storage_;
};

}  // namespace Sys::Ta::Dvb
