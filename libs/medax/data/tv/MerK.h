// The MER(k) result of a digital-TV measurement: the modulation error ratio per carrier (up to
// 27842 values), reduced to two 631-point display traces, with six markers, over a 116624-byte
// record inside the result's block.
//
// File form (a composite): 5 valid, 10 sampleCount (7), 11 merValues (27842 floats), 15, 16
// (13), 17 traceMode, 18 detector (20), 19 (7), 30 displayTrace1, 31 displayTrace2 (631 floats
// each), 32 merRms (13), 33 (0), 34 .. 36 (13), 37 (0), 38 acquisition (7), 39 (0), 40 fftMode
// (20), 41 carrierCount, 42 extendedCarrierCount (7), 220 .. 225 markers.
//
// The display traces are computed by the reduction of data/DvbTraceResults.h: the carrier values
// are merValues (sampleCount of them in use), the orientation is merKCount19.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "Serialization/Serializeable.h"
#include "data/FieldTable.h"
#include "data/PackedDouble.h"
#include "data/tv/Markers.h"
#include "data/tv/TvEnums.h"

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
struct MerKRecord {
  static constexpr uint32_t kCarrierCapacity = 27842;
  static constexpr uint32_t kTracePoints = 631;
  static constexpr uint32_t kMarkers = 6;

  bool valid;
  uint32_t sampleCount;
  float merValues[kCarrierCapacity];
  uint32_t unused[4];
  MarkerRecord markers[kMarkers];
  PackedDouble merKValue15;
  PackedDouble merKValue16;
  Ta::Enum::MERk::TraceMode::Type traceMode;
  Ta::Enum::MERk::Detector::Type detector;
  uint32_t merKCount19;
  float displayTrace1[kTracePoints];
  float displayTrace2[kTracePoints];
  PackedDouble merRms;
  bool merKFlag33;
  PackedDouble merKValue34;
  PackedDouble merKValue35;
  PackedDouble merKValue36;
  bool merKFlag37;
  uint32_t acquisition;
  bool merKFlag39;
  Ta::Enum::FFT::Type fftMode;
  uint32_t carrierCount;
  uint32_t extendedCarrierCount;
};
#pragma pack(pop)
static_assert(sizeof(MerKRecord) == 116624);
static_assert(offsetof(MerKRecord, markers) == 111392);
static_assert(offsetof(MerKRecord, displayTrace1) == 111516);
static_assert(offsetof(MerKRecord, merRms) == 116564);
static_assert(offsetof(MerKRecord, merKValue34) == 116576);
static_assert(offsetof(MerKRecord, fftMode) == 116612);

inline constexpr auto kMerKFields = MakeFieldTable<MerKRecord>(
    ValueRow(5, &MerKRecord::valid, false),
    CountRow(10, &MerKRecord::sampleCount, MerKRecord::kCarrierCapacity),
    ValueRow(11, &MerKRecord::merValues, 0.0f), ValueRow(kNotStored, &MerKRecord::unused, 0),
    ObjectRows<MarkerData>(220, &MerKRecord::markers), ValueRow(15, &MerKRecord::merKValue15, 0.0),
    ValueRow(16, &MerKRecord::merKValue16, 0.0), ValueRow(17, &MerKRecord::traceMode, 0),
    ValueRow(18, &MerKRecord::detector, 0), ValueRow(19, &MerKRecord::merKCount19, 0),
    ValueRow(30, &MerKRecord::displayTrace1, 0.0f), ValueRow(31, &MerKRecord::displayTrace2, 0.0f),
    ValueRow(32, &MerKRecord::merRms, 0.0), ValueRow(33, &MerKRecord::merKFlag33, false),
    ValueRow(34, &MerKRecord::merKValue34, 0.0), ValueRow(35, &MerKRecord::merKValue35, 0.0),
    ValueRow(36, &MerKRecord::merKValue36, 0.0), ValueRow(37, &MerKRecord::merKFlag37, false),
    ValueRow(38, &MerKRecord::acquisition, 0), ValueRow(39, &MerKRecord::merKFlag39, false),
    ValueRow(40, &MerKRecord::fftMode, 0), ValueRow(41, &MerKRecord::carrierCount, 0),
    ValueRow(42, &MerKRecord::extendedCarrierCount, 0));

class MerK : public virtual Serialization::Serializeable {
 public:
  static constexpr uint32_t kCarrierCapacity = MerKRecord::kCarrierCapacity;
  static constexpr uint32_t kTracePoints = MerKRecord::kTracePoints;
  static constexpr uint32_t kMarkers = MerKRecord::kMarkers;

  virtual uint32_t getAcquisition() const = 0;
  virtual bool getMerKFlag39() const = 0;
  virtual Ta::Enum::FFT::Type getFFTMode() const = 0;
  virtual void setAcquisition(uint32_t v) = 0;
  // Also sets the carrier counts from the FFT mode (UpdateCarrierCounts).
  virtual void setMerKFlag39(bool v) = 0;
  virtual void setFFTMode(Ta::Enum::FFT::Type mode) = 0;
  virtual uint32_t getCarrierCount() const = 0;
  virtual uint32_t getExtendedCarrierCount() const = 0;
  virtual void setCarrierCount(uint32_t n) = 0;
  virtual void setExtendedCarrierCount(uint32_t n) = 0;
  // The 27842 carrier values; getSampleCount of them are in use.
  virtual float* MerValues() = 0;
  virtual const float* MerValues() const = 0;
  // As set or read, but no more than the carrier values hold.
  virtual uint32_t getSampleCount() const = 0;
  virtual float* DisplayTrace1() = 0;
  virtual const float* DisplayTrace1() const = 0;
  virtual float* DisplayTrace2() = 0;
  virtual const float* DisplayTrace2() const = 0;
  // Writes the 32 bits of `pattern` into every point of both display traces.
  virtual void FillDisplayTraces(uint32_t pattern) = 0;
  virtual Dvb::Marker* Marker(uint32_t index) = 0;
  virtual const Dvb::Marker* Marker(uint32_t index) const = 0;
  virtual void setSampleCount(uint32_t n) = 0;
  virtual double getMerKValue15() const = 0;
  virtual double getMerKValue16() const = 0;
  virtual Ta::Enum::MERk::TraceMode::Type getTraceMode() const = 0;
  virtual Ta::Enum::MERk::Detector::Type getDetector() const = 0;
  virtual uint32_t getMerKCount19() const = 0;
  virtual double getMerRms() const = 0;
  virtual bool getMerKFlag33() const = 0;
  virtual void setMerKFlag33(bool v) = 0;
  virtual void setMerRms(double v) = 0;
  virtual void setMerKCount19(uint32_t v) = 0;
  virtual void setMerKValue15(double v) = 0;
  virtual void setMerKValue16(double v) = 0;
  virtual void setTraceMode(Ta::Enum::MERk::TraceMode::Type mode) = 0;
  virtual void setDetector(Ta::Enum::MERk::Detector::Type detector) = 0;
  virtual double getMerKValue34() const = 0;
  virtual double getMerKValue35() const = 0;
  virtual double getMerKValue36() const = 0;
  virtual bool getMerKFlag37() const = 0;
  virtual void setMerKValue34(double v) = 0;
  virtual void setMerKValue35(double v) = 0;
  virtual void setMerKValue36(double v) = 0;
  virtual void setMerKFlag37(bool v) = 0;
  // Reduces the carrier values into the display traces by detector and trace mode.
  virtual void updateTraces() = 0;
  // The MER over the carrier values in dB: negative values are left out; 0 when none is left,
  // 750 for a mean of exactly 0.
  virtual float getAverageMer() const = 0;
  virtual void setValid(bool valid) = 0;
  virtual bool getValid() const = 0;
  // Zeroes the whole record.
  virtual void Clear() = 0;
  // Copies everything but the FFT mode and MerKFlag39 (markers through their Assign).
  virtual void Assign(const MerK& other) = 0;
};

class MerKData : public virtual MerK {
 public:
  using Record = MerKRecord;

  // Leaves the record as it is.
  explicit MerKData(Record* record);
  ~MerKData() override;
  MerKData(const MerKData&) = delete;
  MerKData& operator=(const MerKData&) = delete;

  uint32_t getAcquisition() const override { return storage_->acquisition; }
  bool getMerKFlag39() const override { return storage_->merKFlag39; }
  Ta::Enum::FFT::Type getFFTMode() const override { return storage_->fftMode; }
  void setAcquisition(uint32_t v) override { storage_->acquisition = v; }
  void setMerKFlag39(bool v) override;
  void setFFTMode(Ta::Enum::FFT::Type mode) override { storage_->fftMode = mode; }
  uint32_t getCarrierCount() const override { return storage_->carrierCount; }
  uint32_t getExtendedCarrierCount() const override { return storage_->extendedCarrierCount; }
  void setCarrierCount(uint32_t n) override { storage_->carrierCount = n; }
  void setExtendedCarrierCount(uint32_t n) override { storage_->extendedCarrierCount = n; }
  float* MerValues() override { return storage_->merValues; }
  const float* MerValues() const override { return storage_->merValues; }
  uint32_t getSampleCount() const override;
  float* DisplayTrace1() override { return storage_->displayTrace1; }
  const float* DisplayTrace1() const override { return storage_->displayTrace1; }
  float* DisplayTrace2() override { return storage_->displayTrace2; }
  const float* DisplayTrace2() const override { return storage_->displayTrace2; }
  void FillDisplayTraces(uint32_t pattern) override;
  Dvb::Marker* Marker(uint32_t index) override;
  const Dvb::Marker* Marker(uint32_t index) const override;
  void setSampleCount(uint32_t n) override { storage_->sampleCount = n; }
  double getMerKValue15() const override { return storage_->merKValue15; }
  double getMerKValue16() const override { return storage_->merKValue16; }
  Ta::Enum::MERk::TraceMode::Type getTraceMode() const override { return storage_->traceMode; }
  Ta::Enum::MERk::Detector::Type getDetector() const override { return storage_->detector; }
  uint32_t getMerKCount19() const override { return storage_->merKCount19; }
  double getMerRms() const override { return storage_->merRms; }
  bool getMerKFlag33() const override { return storage_->merKFlag33; }
  void setMerKFlag33(bool v) override { storage_->merKFlag33 = v; }
  void setMerRms(double v) override { storage_->merRms = v; }
  void setMerKCount19(uint32_t v) override { storage_->merKCount19 = v; }
  void setMerKValue15(double v) override { storage_->merKValue15 = v; }
  void setMerKValue16(double v) override { storage_->merKValue16 = v; }
  void setTraceMode(Ta::Enum::MERk::TraceMode::Type mode) override { storage_->traceMode = mode; }
  void setDetector(Ta::Enum::MERk::Detector::Type detector) override {
    storage_->detector = detector;
  }
  double getMerKValue34() const override { return storage_->merKValue34; }
  double getMerKValue35() const override { return storage_->merKValue35; }
  double getMerKValue36() const override { return storage_->merKValue36; }
  bool getMerKFlag37() const override { return storage_->merKFlag37; }
  void setMerKValue34(double v) override { storage_->merKValue34 = v; }
  void setMerKValue35(double v) override { storage_->merKValue35 = v; }
  void setMerKValue36(double v) override { storage_->merKValue36 = v; }
  void setMerKFlag37(bool v) override { storage_->merKFlag37 = v; }
  void updateTraces() override;
  float getAverageMer() const override;
  void setValid(bool valid) override { storage_->valid = valid; }
  bool getValid() const override { return storage_->valid; }
  void Clear() override;
  // The reset of the result that holds it.
  void reset() { Clear(); }
  void Assign(const MerK& other) override;

  // The carrier counts of the FFT mode: 1 1705, 2 3409, 3 6817 + 96, 4 853, 5 13633 + 288,
  // 6 27265 + 576; 0 and 0 for any other mode.
  void UpdateCarrierCounts();

  void registerMembers(Serialization::MemberMap& map) override;
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override;

  Record* record() const { return storage_; }

 private:
  RecordFields<kMerKFields> fields_;
  Record* storage_;
};

}  // namespace Sys::Ta::Dvb
