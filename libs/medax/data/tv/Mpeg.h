// What the instrument's MPEG decoder found in the transport stream: the network and its name, a
// table of up to five services, and the decoded service with its name, audio and video, in one
// block of 7868 bytes (MpegRecord) that MpegDOB owns. Each part is an interface and a data class
// over its record inside the block.
//
// File form (composites): video 10 valid (0), 11, 12 (7), 13 frameRate, 14 format (20), 15, 16
// (7); audio 10 valid, 11 .. 13 (7), 14 format (20), 15 language (16); service and network
// 10 valid, 11 number (7), 12 name (16); table entry 10, 11 (7), 12 infoValues (four, code 7),
// 13 the service; table 10 valid, 11 serviceCount (7), 12 + i entry i; decoded service
// 10 valid, 11 service, 12 audio, 13 video; the block 0 valid, 1 network, 2 decoded service,
// 3 table. The decoded service's text and the two extra flags are not stored.
//
// Texts are kept up to 256 (names), 4 (language) or 2000 (text) UTF-16 code units, without
// splitting a surrogate pair. The table writes its first serviceCount entries (at most five)
// and reads any of the five that a file carries. An entry index beyond 4 or an element index
// beyond 3 raises std::out_of_range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Serialization/Serializeable.h"
#include "data/FieldTable.h"
#include "values/StoredDOB.h"

namespace Sys::Ta::Dvb {

class MpegBase {
 public:
  struct Enum {
    struct VidFormat {
      enum Type : uint32_t {};
    };
    struct VidFrameRate {
      enum Type : uint32_t {};
    };
    struct AudFormat {
      enum Type : uint32_t {};
    };
  };

  virtual void* getStorage() = 0;
  virtual const void* getStorage() const = 0;
  virtual uint32_t getStorageSize() const = 0;
  virtual void setValid(bool valid) = 0;
  virtual bool isValid() const = 0;
  virtual ~MpegBase() = default;
};

#pragma pack(push, 4)
struct MpegVideoRecord {
  bool valid;
  uint32_t videoValue1;
  uint32_t videoValue2;
  MpegBase::Enum::VidFrameRate::Type frameRate;
  MpegBase::Enum::VidFormat::Type format;
  uint32_t videoValue3;
  uint32_t videoValue4;
};

struct MpegAudioRecord {
  static constexpr uint32_t kLanguageLength = 4;
  bool valid;
  uint32_t audioValue1;
  uint32_t audioValue2;
  uint32_t audioValue3;
  MpegBase::Enum::AudFormat::Type format;
  char16_t language[kLanguageLength + 1];
};

struct MpegServiceRecord {
  static constexpr uint32_t kNameLength = 256;
  bool valid;
  uint32_t number;
  char16_t name[kNameLength + 1];
};

struct MpegServiceInfoRecord {
  static constexpr uint32_t kInfoValues = 4;
  uint32_t infoValue1;
  uint32_t infoValue2;
  uint32_t infoValues[kInfoValues];
  MpegServiceRecord service;
};

struct MpegServiceInfoArrRecord {
  static constexpr uint32_t kEntries = 5;
  bool valid;
  uint32_t serviceCount;
  MpegServiceInfoRecord entries[kEntries];
};

struct MpegDecodedServiceInfoRecord {
  static constexpr uint32_t kTextLength = 2000;
  MpegServiceRecord service;
  MpegAudioRecord audio;
  MpegVideoRecord video;
  bool valid;
  char16_t text[kTextLength + 1];
};

struct MpegRecord {
  bool valid;
  MpegServiceRecord network;
  MpegServiceInfoArrRecord serviceTable;
  MpegDecodedServiceInfoRecord decodedService;
  uint8_t extraFlag1;
  uint8_t extraFlag2;
};
#pragma pack(pop)
static_assert(sizeof(MpegVideoRecord) == 28 && sizeof(MpegAudioRecord) == 32);
static_assert(sizeof(MpegServiceRecord) == 524 && sizeof(MpegServiceInfoRecord) == 548);
static_assert(sizeof(MpegServiceInfoArrRecord) == 2748);
static_assert(sizeof(MpegDecodedServiceInfoRecord) == 4588);
static_assert(offsetof(MpegDecodedServiceInfoRecord, text) == 586);
static_assert(sizeof(MpegRecord) == 7868);
static_assert(offsetof(MpegRecord, decodedService) == 3276);

class MpegVidInfo : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual uint32_t getVideoValue1() const = 0;
  virtual void setVideoValue1(uint32_t v) = 0;
  virtual uint32_t getVideoValue2() const = 0;
  virtual void setVideoValue2(uint32_t v) = 0;
  virtual Enum::VidFrameRate::Type getFrameRate() const = 0;
  virtual void setFrameRate(Enum::VidFrameRate::Type v) = 0;
  virtual Enum::VidFormat::Type getFormat() const = 0;
  virtual void setFormat(Enum::VidFormat::Type v) = 0;
  virtual uint32_t getVideoValue3() const = 0;
  virtual void setVideoValue3(uint32_t v) = 0;
  virtual uint32_t getVideoValue4() const = 0;
  virtual void setVideoValue4(uint32_t v) = 0;
};

class MpegAudioInfo : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual uint32_t getAudioValue1() const = 0;
  virtual void setAudioValue1(uint32_t v) = 0;
  virtual uint32_t getAudioValue2() const = 0;
  virtual void setAudioValue2(uint32_t v) = 0;
  virtual uint32_t getAudioValue3() const = 0;
  virtual void setAudioValue3(uint32_t v) = 0;
  virtual Enum::AudFormat::Type getFormat() const = 0;
  virtual void setFormat(Enum::AudFormat::Type v) = 0;
  virtual std::u16string getLanguage() const = 0;
  virtual void setLanguage(const std::u16string& language) = 0;
};

class MpegService : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual uint32_t getNumber() const = 0;
  virtual void setNumber(uint32_t number) = 0;
  virtual std::u16string getName() const = 0;
  virtual void setName(const std::u16string& name) = 0;
};

class MpegNetworkInfo : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual void setNumber(uint32_t number) = 0;
  virtual uint32_t getNumber() const = 0;
  virtual std::u16string getName() const = 0;
  virtual void setName(const std::u16string& name) = 0;
};

class MpegServiceInfo : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual MpegService* Service() = 0;
  virtual const MpegService* Service() const = 0;
  virtual uint32_t getInfoValue1() const = 0;
  virtual void setInfoValue1(uint32_t v) = 0;
  virtual uint32_t getInfoValue2() const = 0;
  virtual void setInfoValue2(uint32_t v) = 0;
  virtual uint32_t getInfoValue(uint32_t element) const = 0;
  virtual void setInfoValue(uint32_t element, uint32_t v) = 0;
};

class MpegServiceInfoArr : public MpegBase, public virtual Serialization::Serializeable {
 public:
  // As set or read, but no more than the five entries.
  virtual uint32_t getServiceCount() const = 0;
  virtual void setServiceCount(uint32_t count) = 0;
  virtual MpegServiceInfo* ServiceInfo(uint32_t entry) = 0;
  virtual const MpegServiceInfo* ServiceInfo(uint32_t entry) const = 0;
  virtual uint32_t getInfoValue1(uint32_t entry) const = 0;
  virtual void setInfoValue1(uint32_t entry, uint32_t v) = 0;
  virtual uint32_t getInfoValue2(uint32_t entry) const = 0;
  virtual void setInfoValue2(uint32_t entry, uint32_t v) = 0;
  virtual uint32_t getInfoValue(uint32_t entry, uint32_t element) const = 0;
  virtual void setInfoValue(uint32_t entry, uint32_t element, uint32_t v) = 0;
  virtual MpegService* Service(uint32_t entry) = 0;
  virtual const MpegService* Service(uint32_t entry) const = 0;
};

class MpegDecodedServiceInfo : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual MpegService* Service() = 0;
  virtual const MpegService* Service() const = 0;
  virtual MpegAudioInfo* Audio() = 0;
  virtual const MpegAudioInfo* Audio() const = 0;
  virtual MpegVidInfo* Video() = 0;
  virtual const MpegVidInfo* Video() const = 0;
  virtual std::u16string getText() const = 0;
  virtual void setText(const std::u16string& text) = 0;
};

class Mpeg : public MpegBase, public virtual Serialization::Serializeable {
 public:
  virtual void setExtraFlag2(uint8_t v) = 0;
  virtual uint8_t getExtraFlag2() const = 0;
  virtual MpegNetworkInfo* NetworkInfo() = 0;
  virtual const MpegNetworkInfo* NetworkInfo() const = 0;
  virtual MpegServiceInfoArr* ServiceInfoArr() = 0;
  virtual const MpegServiceInfoArr* ServiceInfoArr() const = 0;
  virtual MpegDecodedServiceInfo* DecodedServiceInfo() = 0;
  virtual const MpegDecodedServiceInfo* DecodedServiceInfo() const = 0;
};

// getStorage, getStorageSize, setValid and isValid over a record with a `valid` field, and the
// record's table.
template <class Interface, const auto& Table>
class MpegPart : public virtual Interface {
 public:
  using Record = typename RecordFields<Table>::Record;

  explicit MpegPart(Record* record) : fields_(record), storage_(record) {}

  void* getStorage() override { return storage_; }
  const void* getStorage() const override { return storage_; }
  uint32_t getStorageSize() const override { return sizeof(Record); }
  void setValid(bool valid) override { validField() = valid; }
  bool isValid() const override { return validField(); }

  void registerMembers(Serialization::MemberMap& map) override { fields_.registerFields(map); }

 protected:
  bool& validField() const {
    if constexpr (requires { storage_->valid; })
      return storage_->valid;
    else
      return storage_->service.valid;
  }

  RecordFields<Table> fields_;
  Record* storage_;
};

inline constexpr auto kMpegVideoFields = MakeFieldTable<MpegVideoRecord>(
    ValueRow(10, &MpegVideoRecord::valid, false), ValueRow(11, &MpegVideoRecord::videoValue1, 0),
    ValueRow(12, &MpegVideoRecord::videoValue2, 0), ValueRow(13, &MpegVideoRecord::frameRate, 0),
    ValueRow(14, &MpegVideoRecord::format, 0), ValueRow(15, &MpegVideoRecord::videoValue3, 0),
    ValueRow(16, &MpegVideoRecord::videoValue4, 0));

// Leaves its record as it is.
class MpegVideoInfoData : public MpegPart<MpegVidInfo, kMpegVideoFields> {
 public:
  using MpegPart::MpegPart;
  uint32_t getVideoValue1() const override { return storage_->videoValue1; }
  void setVideoValue1(uint32_t v) override { storage_->videoValue1 = v; }
  uint32_t getVideoValue2() const override { return storage_->videoValue2; }
  void setVideoValue2(uint32_t v) override { storage_->videoValue2 = v; }
  Enum::VidFrameRate::Type getFrameRate() const override { return storage_->frameRate; }
  void setFrameRate(Enum::VidFrameRate::Type v) override { storage_->frameRate = v; }
  Enum::VidFormat::Type getFormat() const override { return storage_->format; }
  void setFormat(Enum::VidFormat::Type v) override { storage_->format = v; }
  uint32_t getVideoValue3() const override { return storage_->videoValue3; }
  void setVideoValue3(uint32_t v) override { storage_->videoValue3 = v; }
  uint32_t getVideoValue4() const override { return storage_->videoValue4; }
  void setVideoValue4(uint32_t v) override { storage_->videoValue4 = v; }
};

inline constexpr auto kMpegAudioFields = MakeFieldTable<MpegAudioRecord>(
    ValueRow(10, &MpegAudioRecord::valid, false), ValueRow(11, &MpegAudioRecord::audioValue1, 0),
    ValueRow(12, &MpegAudioRecord::audioValue2, 0), ValueRow(13, &MpegAudioRecord::audioValue3, 0),
    ValueRow(14, &MpegAudioRecord::format, 0), WideTextRow(15, &MpegAudioRecord::language));

// Leaves its record as it is.
class MpegAudioInfoData : public MpegPart<MpegAudioInfo, kMpegAudioFields> {
 public:
  using MpegPart::MpegPart;
  uint32_t getAudioValue1() const override { return storage_->audioValue1; }
  void setAudioValue1(uint32_t v) override { storage_->audioValue1 = v; }
  uint32_t getAudioValue2() const override { return storage_->audioValue2; }
  void setAudioValue2(uint32_t v) override { storage_->audioValue2 = v; }
  uint32_t getAudioValue3() const override { return storage_->audioValue3; }
  void setAudioValue3(uint32_t v) override { storage_->audioValue3 = v; }
  Enum::AudFormat::Type getFormat() const override { return storage_->format; }
  void setFormat(Enum::AudFormat::Type v) override { storage_->format = v; }
  std::u16string getLanguage() const override { return LoadWideText(storage_->language); }
  void setLanguage(const std::u16string& language) override {
    StoreWideText(storage_->language, language);
  }
};

inline constexpr auto kMpegServiceFields = MakeFieldTable<MpegServiceRecord>(
    ValueRow(10, &MpegServiceRecord::valid, false), ValueRow(11, &MpegServiceRecord::number, 0),
    WideTextRow(12, &MpegServiceRecord::name));

// A number and a name; zeroes its record when constructed.
template <class Interface>
class MpegNamedPart : public MpegPart<Interface, kMpegServiceFields> {
 public:
  explicit MpegNamedPart(MpegServiceRecord* record)
      : MpegPart<Interface, kMpegServiceFields>(record) {
    std::memset(static_cast<void*>(record), 0, sizeof(MpegServiceRecord));
  }
  uint32_t getNumber() const override { return this->storage_->number; }
  void setNumber(uint32_t number) override { this->storage_->number = number; }
  std::u16string getName() const override { return LoadWideText(this->storage_->name); }
  void setName(const std::u16string& name) override { StoreWideText(this->storage_->name, name); }
};

using MpegServiceData = MpegNamedPart<MpegService>;
using MpegNetworkInfoData = MpegNamedPart<MpegNetworkInfo>;

inline constexpr auto kMpegServiceInfoFields = MakeFieldTable<MpegServiceInfoRecord>(
    ValueRow(10, &MpegServiceInfoRecord::infoValue1, 0),
    ValueRow(11, &MpegServiceInfoRecord::infoValue2, 0),
    ValueRow(12, &MpegServiceInfoRecord::infoValues, 0),
    ObjectRows<MpegServiceData>(13, &MpegServiceInfoRecord::service));

class MpegServiceInfoData : public MpegPart<MpegServiceInfo, kMpegServiceInfoFields> {
 public:
  using MpegPart::MpegPart;
  MpegService* Service() override { return &fields_.object<&Record::service>(); }
  const MpegService* Service() const override { return &fields_.object<&Record::service>(); }
  uint32_t getInfoValue1() const override { return storage_->infoValue1; }
  void setInfoValue1(uint32_t v) override { storage_->infoValue1 = v; }
  uint32_t getInfoValue2() const override { return storage_->infoValue2; }
  void setInfoValue2(uint32_t v) override { storage_->infoValue2 = v; }
  uint32_t getInfoValue(uint32_t element) const override;
  void setInfoValue(uint32_t element, uint32_t v) override;
};

// The entries are stored by count (see registerSerializeMembers), not by the table.
inline constexpr auto kMpegServiceInfoArrFields = MakeFieldTable<MpegServiceInfoArrRecord>(
    ValueRow(10, &MpegServiceInfoArrRecord::valid, false),
    CountRow(11, &MpegServiceInfoArrRecord::serviceCount, MpegServiceInfoArrRecord::kEntries),
    ObjectRows<MpegServiceInfoData>(kNotStored, &MpegServiceInfoArrRecord::entries));

class MpegServiceInfoArrData : public MpegPart<MpegServiceInfoArr, kMpegServiceInfoArrFields> {
 public:
  static constexpr uint32_t kEntries = MpegServiceInfoArrRecord::kEntries;

  using MpegPart::MpegPart;
  uint32_t getServiceCount() const override;
  void setServiceCount(uint32_t count) override { storage_->serviceCount = count; }
  MpegServiceInfo* ServiceInfo(uint32_t entry) override { return &at(entry); }
  const MpegServiceInfo* ServiceInfo(uint32_t entry) const override { return &at(entry); }
  uint32_t getInfoValue1(uint32_t entry) const override { return at(entry).getInfoValue1(); }
  void setInfoValue1(uint32_t entry, uint32_t v) override { at(entry).setInfoValue1(v); }
  uint32_t getInfoValue2(uint32_t entry) const override { return at(entry).getInfoValue2(); }
  void setInfoValue2(uint32_t entry, uint32_t v) override { at(entry).setInfoValue2(v); }
  uint32_t getInfoValue(uint32_t entry, uint32_t element) const override {
    return at(entry).getInfoValue(element);
  }
  void setInfoValue(uint32_t entry, uint32_t element, uint32_t v) override {
    at(entry).setInfoValue(element, v);
  }
  MpegService* Service(uint32_t entry) override { return at(entry).Service(); }
  const MpegService* Service(uint32_t entry) const override { return at(entry).Service(); }
  // Entries 12 .. 16 are read whatever the count; the count's entries are written.
  void registerUnserializeMembers(Serialization::MemberMap& map) override;
  void registerSerializeMembers(Serialization::MemberMap& map) override;

 private:
  MpegServiceInfoData& at(uint32_t entry) const;
};

inline constexpr auto kMpegDecodedServiceInfoFields = MakeFieldTable<MpegDecodedServiceInfoRecord>(
    ObjectRows<MpegServiceData>(11, &MpegDecodedServiceInfoRecord::service),
    ObjectRows<MpegAudioInfoData>(12, &MpegDecodedServiceInfoRecord::audio),
    ObjectRows<MpegVideoInfoData>(13, &MpegDecodedServiceInfoRecord::video),
    ValueRow(10, &MpegDecodedServiceInfoRecord::valid, false),
    WideTextRow(kNotStored, &MpegDecodedServiceInfoRecord::text));

class MpegDecodedServiceInfoData
    : public MpegPart<MpegDecodedServiceInfo, kMpegDecodedServiceInfoFields> {
 public:
  using MpegPart::MpegPart;
  MpegService* Service() override { return &fields_.object<&Record::service>(); }
  const MpegService* Service() const override { return &fields_.object<&Record::service>(); }
  MpegAudioInfo* Audio() override { return &fields_.object<&Record::audio>(); }
  const MpegAudioInfo* Audio() const override { return &fields_.object<&Record::audio>(); }
  MpegVidInfo* Video() override { return &fields_.object<&Record::video>(); }
  const MpegVidInfo* Video() const override { return &fields_.object<&Record::video>(); }
  std::u16string getText() const override { return LoadWideText(storage_->text); }
  void setText(const std::u16string& text) override { StoreWideText(storage_->text, text); }
};

inline constexpr auto kMpegFields = MakeFieldTable<MpegRecord>(
    ValueRow(0, &MpegRecord::valid, false),
    ObjectRows<MpegNetworkInfoData>(1, &MpegRecord::network),
    ObjectRows<MpegServiceInfoArrData>(3, &MpegRecord::serviceTable),
    ObjectRows<MpegDecodedServiceInfoData>(2, &MpegRecord::decodedService),
    ValueRow(kNotStored, &MpegRecord::extraFlag1, 0),
    ValueRow(kNotStored, &MpegRecord::extraFlag2, 0));

class MpegData : public MpegPart<Mpeg, kMpegFields> {
 public:
  explicit MpegData(MpegRecord* record);
  ~MpegData() override;
  void setExtraFlag2(uint8_t v) override { storage_->extraFlag2 = v; }
  uint8_t getExtraFlag2() const override { return storage_->extraFlag2; }
  virtual uint8_t getExtraFlag1() const { return storage_->extraFlag1; }
  virtual void setExtraFlag1(uint8_t v) { storage_->extraFlag1 = v; }
  MpegNetworkInfo* NetworkInfo() override { return &fields_.object<&Record::network>(); }
  const MpegNetworkInfo* NetworkInfo() const override {
    return &fields_.object<&Record::network>();
  }
  MpegServiceInfoArr* ServiceInfoArr() override { return &fields_.object<&Record::serviceTable>(); }
  const MpegServiceInfoArr* ServiceInfoArr() const override {
    return &fields_.object<&Record::serviceTable>();
  }
  MpegDecodedServiceInfo* DecodedServiceInfo() override {
    return &fields_.object<&Record::decodedService>();
  }
  const MpegDecodedServiceInfo* DecodedServiceInfo() const override {
    return &fields_.object<&Record::decodedService>();
  }
  // Zeroes the whole block.
  void reset() { std::memset(getStorage(), 0, getStorageSize()); }
};

// The data object of the MPEG information: a private block of its own (data-object id 0).
class MpegDOB : public StoredDOB<MpegData, MpegRecord> {
 public:
  explicit MpegDOB(const std::string& name);
  ~MpegDOB() override;
  std::string typeName() const override { return "MpegDOB"; }
  // Zeroes the whole block (the data object's reset).
  void clear() { MpegData::reset(); }
};

}  // namespace Sys::Ta::Dvb

namespace Sys {

// Compiled once, in Mpeg.cpp (with every part's table work).
extern template class StoredDOB<Ta::Dvb::MpegData, Ta::Dvb::MpegRecord>;

}  // namespace Sys
