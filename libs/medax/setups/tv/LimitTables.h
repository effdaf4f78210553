// The TV limit tables: the limits a digital-TV measurement is judged by, one table per family of
// standards (DVB-T/H, ISDB-T with layers A to C, DVB-T2). A table is a data object whose block
// holds the whole table (name, description, power-level unit, two flags, the limit records and
// a tag that names the kind), so that it can live in a shared mapping.
//
// Blocks: 648 bytes (DVB-T/H), 1144 (ISDB-T), 816 (DVB-T2). The common part:
//   0 name char[33]   33 description char[33]   68 power-level unit (u32)
//   72 DemodulatorUnlocked   73 FECUnlocked   74, 75 their changed markers
//   76 PowerLevel   124 CrestFactor   172 tag, then the standard's limits (4-aligned)
//
// File form (a composite, ascending ids): 5 tag, 15 PowerLevel, 21 name, 22 description (the
// texts as char collections of their full array length), 23 power-level unit, 24 CrestFactor,
// 40 DemodulatorUnlocked, 41 FECUnlocked, then the standard's limits under the ids of the tables
// below. Reading empties the tag first, so a file without member 5 gives an invalid table.
//
// Each table's limits are one X-macro table: name, member id, value type, minimum, maximum,
// resolution, low side, high side. They yield the record, the accessors, the limit objects, the
// registration, clear, the validity and the change test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Runtime/Unit.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"
#include "setups/tv/Limits.h"
#include "values/ErrorRate.h"
#include "values/StoredDOB.h"

namespace Sys::Ta::Dvb {

// The error-rate limits: 0 to 0.99 on a grid of 1e-15.
#define SYS_TA_DVB_BER 0.0, 0.99, 1e-15, false, true

#define SYS_TA_DVB_COMMON_LIMITS(X)                        \
  X(PowerLevel, 15, double, -199.9, 99.0, 0.1, true, true) \
  X(CrestFactor, 24, double, 0.0, 30.0, 0.01, true, true)

#define SYS_TA_DVB_DVBTH_LIMITS(X)                                            \
  X(BERbeforeViterbi, 10, ErrorRateType, SYS_TA_DVB_BER)                      \
  X(BERbeforeReedSolomon, 11, ErrorRateType, SYS_TA_DVB_BER)                  \
  X(CarrierFrequencyOffset, 12, double, -999999.9, 999999.9, 0.1, true, true) \
  X(EVMpeak, 13, double, 0.1, 100.0, 0.01, false, true)                       \
  X(EVMrms, 14, double, 0.1, 100.0, 0.01, false, true)                        \
  X(MERpeak, 16, double, 0.0, 60.0, 0.1, true, false)                         \
  X(MERrms, 17, double, 0.0, 60.0, 0.1, true, false)                          \
  X(PER, 18, ErrorRateType, SYS_TA_DVB_BER)                                   \
  X(PE, 19, uint32_t, 0, 99999, 1, false, true)                               \
  X(SymbolRateOffset, 20, double, -99.9, 99.9, 0.1, true, true)

#define SYS_TA_DVB_ISDBT_LIMITS(X)                                            \
  X(CarrierFrequencyOffset, 12, double, -999999.9, 999999.9, 0.1, true, true) \
  X(SymbolRateOffset, 20, double, -99.9, 99.9, 0.1, true, true)               \
  X(MERTotalrms, 42, double, 0.0, 60.0, 0.1, true, false)                     \
  X(MERTotalpeak, 43, double, 0.0, 60.0, 0.1, true, false)                    \
  X(MERTMCCrms, 44, double, 0.0, 60.0, 0.1, true, false)                      \
  X(MERACrms, 45, double, 0.0, 60.0, 0.1, true, false)

// Per layer i = 0, 1, 2: member id first + 5 i.
#define SYS_TA_DVB_ISDBT_LAYER_LIMITS(X)                 \
  X(LayMERrms, 49, double, 0.0, 60.0, 0.1, true, false)  \
  X(LayBERBefViterbi, 46, ErrorRateType, SYS_TA_DVB_BER) \
  X(LayBERBefRs, 47, ErrorRateType, SYS_TA_DVB_BER)      \
  X(LayBERaftRs, 48, ErrorRateType, SYS_TA_DVB_BER)      \
  X(LayPE, 50, uint32_t, 0, 99999, 1, false, true)

#define SYS_TA_DVB_DVBT2_LIMITS(X)                                            \
  X(BERbfLDPC, 11, ErrorRateType, SYS_TA_DVB_BER)                             \
  X(BERbfBCH, 13, ErrorRateType, SYS_TA_DVB_BER)                              \
  X(CarrierFrequencyOffset, 12, double, -999999.9, 999999.9, 0.1, true, true) \
  X(EVMPLPpeak, 14, double, 0.1, 100.0, 0.01, false, true)                    \
  X(EVMPLPrms, 16, double, 0.1, 100.0, 0.01, false, true)                     \
  X(MERL1peak, 17, double, 0.0, 60.0, 0.1, true, false)                       \
  X(MERL1rms, 18, double, 0.0, 60.0, 0.1, true, false)                        \
  X(MERPLPpeak, 19, double, 0.0, 60.0, 0.1, true, false)                      \
  X(MERPLPrms, 25, double, 0.0, 60.0, 0.1, true, false)                       \
  X(SymbolRateOffset, 20, double, -99.9, 99.9, 0.1, true, true)               \
  X(LDPCIterations, 26, double, 0.0, 64.0, 0.1, false, true)                  \
  X(BBFRAMEErrorRatio, 27, ErrorRateType, SYS_TA_DVB_BER)                     \
  X(TSPacketErrorRatio, 28, ErrorRateType, SYS_TA_DVB_BER)

inline constexpr uint32_t kIsdbTLayers = 3;
inline constexpr size_t kLimitTableTextLength = 32;

// The kind a table's tag names; None for no tag or an unknown one.
enum class LimitTableKind : uint32_t { None = 0, DvbTH = 1, IsdbT = 2, DvbT2 = 3 };
inline constexpr const char* kDvbTHTag = "DVBLimitTable";
inline constexpr const char* kIsdbTTag = "DVBLimitTable_ISDB_T";
inline constexpr const char* kDvbT2Tag = "DVBLimitTable_DVBT2";
// The kind of the text in a tag array of n places (no terminator needed).
LimitTableKind LimitTableKindOfTag(const char* tag, size_t n);

#define SYS_TA_DVB_LIMIT_FIELD(Name, id, T, ...) LimitRecord<T> Name;
#define SYS_TA_DVB_LAYER_FIELD(Name, id, T, ...) LimitRecord<T> Name[kIsdbTLayers];

#pragma pack(push, 4)
struct LimitsCommonRecord {
  char name[33];
  char description[33];
  uint8_t padding[2];
  Sys::Unit::Type powerLevelUnit;
  bool demodulatorUnlocked;
  bool fecUnlocked;
  bool demodulatorUnlockedChanged;
  bool fecUnlockedChanged;
  SYS_TA_DVB_COMMON_LIMITS(SYS_TA_DVB_LIMIT_FIELD)
};
struct LimitsDvbTHRecord {
  LimitsCommonRecord common;
  char tag[14];
  SYS_TA_DVB_DVBTH_LIMITS(SYS_TA_DVB_LIMIT_FIELD)
};
struct LimitsIsdbTRecord {
  LimitsCommonRecord common;
  char tag[21];
  SYS_TA_DVB_ISDBT_LIMITS(SYS_TA_DVB_LIMIT_FIELD)
  SYS_TA_DVB_ISDBT_LAYER_LIMITS(SYS_TA_DVB_LAYER_FIELD)
};
struct LimitsDvbT2Record {
  LimitsCommonRecord common;
  char tag[20];
  SYS_TA_DVB_DVBT2_LIMITS(SYS_TA_DVB_LIMIT_FIELD)
};
#pragma pack(pop)
static_assert(sizeof(LimitsCommonRecord) == 172);
static_assert(offsetof(LimitsCommonRecord, powerLevelUnit) == 68);
static_assert(offsetof(LimitsCommonRecord, PowerLevel) == 76);
static_assert(offsetof(LimitsCommonRecord, CrestFactor) == 124);
static_assert(sizeof(LimitsDvbTHRecord) == 648 &&
              offsetof(LimitsDvbTHRecord, BERbeforeViterbi) == 188);
static_assert(offsetof(LimitsDvbTHRecord, PE) == 572 &&
              offsetof(LimitsDvbTHRecord, SymbolRateOffset) == 600);
static_assert(sizeof(LimitsIsdbTRecord) == 1144 &&
              offsetof(LimitsIsdbTRecord, CarrierFrequencyOffset) == 196);
static_assert(offsetof(LimitsIsdbTRecord, LayMERrms) == 484 &&
              offsetof(LimitsIsdbTRecord, LayBERBefViterbi) == 628);
static_assert(offsetof(LimitsIsdbTRecord, LayBERaftRs) == 916 &&
              offsetof(LimitsIsdbTRecord, LayPE) == 1060);
static_assert(sizeof(LimitsDvbT2Record) == 816 && offsetof(LimitsDvbT2Record, BERbfLDPC) == 192);
static_assert(offsetof(LimitsDvbT2Record, SymbolRateOffset) == 624 &&
              offsetof(LimitsDvbT2Record, TSPacketErrorRatio) == 768);

#define SYS_TA_DVB_LIMIT_ACCESSORS(Name, id, T, ...) \
  virtual Limit<T>& get##Name() = 0;                 \
  virtual const Limit<T>& get##Name() const = 0;
// Layer 0 to 2; std::out_of_range above.
#define SYS_TA_DVB_LAYER_ACCESSORS(Name, id, T, ...) \
  virtual Limit<T>& get##Name(uint32_t layer) = 0;   \
  virtual const Limit<T>& get##Name(uint32_t layer) const = 0;

// The common part of every table.
class Limits_Common : public virtual Sys::Serialization::Serializeable {
 public:
  SYS_TA_DVB_COMMON_LIMITS(SYS_TA_DVB_LIMIT_ACCESSORS)
  virtual bool getDemodulatorUnlocked() const = 0;
  virtual bool getFECUnlocked() const = 0;
  // Sets the flag's changed marker when the value moves.
  virtual void setDemodulatorUnlocked(bool value) = 0;
  virtual void setFECUnlocked(bool value) = 0;
  // Every limit off at the ends of its range, empty texts, flags false, unit dBm; the tag stays.
  virtual void clear() = 0;
  // The first 32 characters.
  virtual void setName(const std::string& text) = 0;
  virtual std::string getName() const = 0;
  virtual void setDescription(const std::string& text) = 0;
  virtual std::string getDescription() const = 0;
  virtual uint32_t getMaxTextLength() const { return kLimitTableTextLength; }
  // Every limit valid and the tag the table's own.
  virtual bool isValid() const = 0;
  // A limit or one of the two flags changed since the last read or write.
  virtual bool isChanged() const = 0;
  virtual Sys::Unit::Type getPowerLevelUnit() const = 0;
  virtual void setPowerLevelUnit(Sys::Unit::Type unit) = 0;

  // The kind this table is, and the kind its tag names now.
  virtual LimitTableKind kind() const = 0;
  virtual LimitTableKind tagKind() const = 0;
};

class Limits_DVBT_H : public virtual Limits_Common {
 public:
  SYS_TA_DVB_DVBTH_LIMITS(SYS_TA_DVB_LIMIT_ACCESSORS)
};
class Limits_ISDB_T : public virtual Limits_Common {
 public:
  SYS_TA_DVB_ISDBT_LIMITS(SYS_TA_DVB_LIMIT_ACCESSORS)
  SYS_TA_DVB_ISDBT_LAYER_LIMITS(SYS_TA_DVB_LAYER_ACCESSORS)
};
class Limits_DVBT2 : public virtual Limits_Common {
 public:
  SYS_TA_DVB_DVBT2_LIMITS(SYS_TA_DVB_LIMIT_ACCESSORS)
};

#define SYS_TA_DVB_LIMIT_OVERRIDES(Name, id, T, ...) \
  Limit<T>& get##Name() override {                   \
    return Name##_;                                  \
  }                                                  \
  const Limit<T>& get##Name() const override {       \
    return Name##_;                                  \
  }
// The limits live in their table object (no block of their own).
#define SYS_TA_DVB_LIMIT_MEMBER(Name, id, T, ...) LimitData<T> Name##_;

// The common part over the front of a block. The standard part hands its limits to addLimit in
// the order of its table.
class Limits_Common_Data : public virtual Limits_Common {
 public:
  SYS_TA_DVB_COMMON_LIMITS(SYS_TA_DVB_LIMIT_OVERRIDES)
  bool getDemodulatorUnlocked() const override { return common_->demodulatorUnlocked; }
  bool getFECUnlocked() const override { return common_->fecUnlocked; }
  void setDemodulatorUnlocked(bool value) override;
  void setFECUnlocked(bool value) override;
  void clear() override;
  void setName(const std::string& text) override;
  std::string getName() const override;
  void setDescription(const std::string& text) override;
  std::string getDescription() const override;
  bool isValid() const override;
  bool isChanged() const override;
  Sys::Unit::Type getPowerLevelUnit() const override { return common_->powerLevelUnit; }
  void setPowerLevelUnit(Sys::Unit::Type unit) override { common_->powerLevelUnit = unit; }
  LimitTableKind tagKind() const override { return LimitTableKindOfTag(tag_, tagSize_); }

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // The members of registerMembers straight from a list (no member objects).
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
  void beforeUnserialize() override { tag_[0] = '\0'; }
  void afterSerialize() override { clearFlagMarkers(); }
  void afterUnserialize() override { clearFlagMarkers(); }

  // The data object's reset.
  void reset() { clear(); }

 protected:
  // Builds the common part and writes the tag text into tag[0 .. tagSize).
  Limits_Common_Data(LimitsCommonRecord* common, char* tag, size_t tagSize, const char* tagText);
  ~Limits_Common_Data() override;

  // The standard part's limits in the order of its table (at most kMaxStandardLimits).
  void addLimit(uint8_t id, LimitBase& limit);

 private:
  struct Entry {
    uint8_t id;
    LimitBase* limit;
  };
  static constexpr size_t kMaxStandardLimits = 24;
  const Entry* standardBegin() const { return standard_; }
  const Entry* standardEnd() const { return standard_ + standardCount_; }
  void clearFlagMarkers();
  using DirectList = std::array<Sys::Serialization::DirectMember, 48>;
  using PartList = std::array<void*, 40>;
  struct SortedMembers;
  void sortMembers(SortedMembers& list) const;
  // The member list, the kind's or else sorted into `own`, and this table's parts.
  std::span<const Sys::Serialization::DirectMember> directMembers(SortedMembers& own,
                                                                  PartList& parts) const;
  static void readField(void* table, uint32_t field, Sys::Serialization::Source& source);
  static void writeField(void* table, uint32_t field, Sys::Serialization::Destination& destination);

  LimitsCommonRecord* common_;
  char* tag_;
  size_t tagSize_;
  Entry standard_[kMaxStandardLimits];
  size_t standardCount_ = 0;
  SYS_TA_DVB_COMMON_LIMITS(SYS_TA_DVB_LIMIT_MEMBER)
};

class Limits_DVBT_H_Data : public Limits_Common_Data, public virtual Limits_DVBT_H {
 public:
  using Record = LimitsDvbTHRecord;
  explicit Limits_DVBT_H_Data(Record* record);
  ~Limits_DVBT_H_Data() override;
  SYS_TA_DVB_DVBTH_LIMITS(SYS_TA_DVB_LIMIT_OVERRIDES)
  LimitTableKind kind() const override { return LimitTableKind::DvbTH; }

 private:
  SYS_TA_DVB_DVBTH_LIMITS(SYS_TA_DVB_LIMIT_MEMBER)
};

#define SYS_TA_DVB_LAYER_OVERRIDES(Name, id, T, ...)         \
  Limit<T>& get##Name(uint32_t layer) override {             \
    return Name##_.at(layer);                                \
  }                                                          \
  const Limit<T>& get##Name(uint32_t layer) const override { \
    return Name##_.at(layer);                                \
  }
#define SYS_TA_DVB_LAYER_MEMBER(Name, id, T, ...) std::array<LimitData<T>, kIsdbTLayers> Name##_;

class Limits_ISDB_T_Data : public Limits_Common_Data, public virtual Limits_ISDB_T {
 public:
  using Record = LimitsIsdbTRecord;
  explicit Limits_ISDB_T_Data(Record* record);
  ~Limits_ISDB_T_Data() override;
  SYS_TA_DVB_ISDBT_LIMITS(SYS_TA_DVB_LIMIT_OVERRIDES)
  SYS_TA_DVB_ISDBT_LAYER_LIMITS(SYS_TA_DVB_LAYER_OVERRIDES)
  LimitTableKind kind() const override { return LimitTableKind::IsdbT; }

 private:
  SYS_TA_DVB_ISDBT_LIMITS(SYS_TA_DVB_LIMIT_MEMBER)
  SYS_TA_DVB_ISDBT_LAYER_LIMITS(SYS_TA_DVB_LAYER_MEMBER)
};

class Limits_DVBT2_Data : public Limits_Common_Data, public virtual Limits_DVBT2 {
 public:
  using Record = LimitsDvbT2Record;
  explicit Limits_DVBT2_Data(Record* record);
  ~Limits_DVBT2_Data() override;
  SYS_TA_DVB_DVBT2_LIMITS(SYS_TA_DVB_LIMIT_OVERRIDES)
  LimitTableKind kind() const override { return LimitTableKind::DvbT2; }

 private:
  SYS_TA_DVB_DVBT2_LIMITS(SYS_TA_DVB_LIMIT_MEMBER)
};

// The data objects: (name, data-object id, shared). The block is the table; reset is clear.
// While read from a stream the object holds its write lock, while written its read lock.
class Limits_DVBT_H_DOB : public Sys::StoredDOB<Limits_DVBT_H_Data, LimitsDvbTHRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "TaDvbLimits_DVBT_H_DOB"; }
};
class Limits_ISDB_T_DOB : public Sys::StoredDOB<Limits_ISDB_T_Data, LimitsIsdbTRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "TaDvbLimits_ISDB_T_DOB"; }
};
class Limits_DVBT2_DOB : public Sys::StoredDOB<Limits_DVBT2_Data, LimitsDvbT2Record> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "TaDvbLimits_DVBT2_DOB"; }
};

// Limit-table files: a container file whose root is one table ("PLX4View" as creator).
//
// Saving writes through a temporary file; a failed save leaves the old file as it was.
void SaveLimitTableFile(Limits_DVBT_H_DOB& table, const std::filesystem::path& file);
void SaveLimitTableFile(Limits_ISDB_T_DOB& table, const std::filesystem::path& file);
void SaveLimitTableFile(Limits_DVBT2_DOB& table, const std::filesystem::path& file);

// Loading reads the file into a fresh table; the given table takes its content only when the
// read succeeded and the file's tag names the table's own kind, which is then returned. A file
// whose tag names another kind returns that kind, a complete file without a known tag None; both
// change nothing. A damaged file raises the reader's error and changes nothing.
LimitTableKind LoadLimitTableFile(Limits_DVBT_H_DOB& table, const std::filesystem::path& file);
LimitTableKind LoadLimitTableFile(Limits_ISDB_T_DOB& table, const std::filesystem::path& file);
LimitTableKind LoadLimitTableFile(Limits_DVBT2_DOB& table, const std::filesystem::path& file);

}  // namespace Sys::Ta::Dvb
