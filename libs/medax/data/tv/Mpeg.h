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

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Serialization/Serializeable.h"
#include "data/StoredDOB.h"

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

// Stores the first `length` code units of the text (one fewer where the last would be the high
// half of a surrogate pair) and a terminating zero.
void StoreMpegText(char16_t* field, uint32_t length, const std::u16string& text);
// The stored code units up to the first zero (or all `length` when there is none).
std::u16string LoadMpegText(const char16_t* field, uint32_t length);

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

// getStorage, getStorageSize, setValid and isValid over a record with a `valid` field.
template <class Interface, class Record>
class MpegPart : public virtual Interface {
 public:
  explicit MpegPart(Record* record) : storage_(record) {}
  MpegPart(const MpegPart&) = delete;
  MpegPart& operator=(const MpegPart&) = delete;

  void* getStorage() override { return storage_; }
  const void* getStorage() const override { return storage_; }
  uint32_t getStorageSize() const override { return sizeof(Record); }
  void setValid(bool valid) override { validField() = valid; }
  bool isValid() const override { return validField(); }

 protected:
  bool& validField() const {
    if constexpr (requires { storage_->valid; })
      return storage_->valid;
    else
      return storage_->service.valid;
  }

  Record* storage_;
};

// Leaves its record as it is.
class MpegVideoInfoData : public MpegPart<MpegVidInfo, MpegVideoRecord> {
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
  void registerMembers(Serialization::MemberMap& map) override;
};

// Leaves its record as it is.
class MpegAudioInfoData : public MpegPart<MpegAudioInfo, MpegAudioRecord> {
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
  std::u16string getLanguage() const override;
  void setLanguage(const std::u16string& language) override;
  void registerMembers(Serialization::MemberMap& map) override;
};

// A number and a name; zeroes its record when constructed.
template <class Interface>
class MpegNamedPart : public MpegPart<Interface, MpegServiceRecord> {
 public:
  explicit MpegNamedPart(MpegServiceRecord* record);
  uint32_t getNumber() const override { return this->storage_->number; }
  void setNumber(uint32_t number) override { this->storage_->number = number; }
  std::u16string getName() const override;
  void setName(const std::u16string& name) override;
  void registerMembers(Serialization::MemberMap& map) override;
};

using MpegServiceData = MpegNamedPart<MpegService>;
using MpegNetworkInfoData = MpegNamedPart<MpegNetworkInfo>;

class MpegServiceInfoData : public MpegPart<MpegServiceInfo, MpegServiceInfoRecord> {
 public:
  explicit MpegServiceInfoData(MpegServiceInfoRecord* record);
  MpegService* Service() override { return service_.get(); }
  const MpegService* Service() const override { return service_.get(); }
  uint32_t getInfoValue1() const override { return storage_->infoValue1; }
  void setInfoValue1(uint32_t v) override { storage_->infoValue1 = v; }
  uint32_t getInfoValue2() const override { return storage_->infoValue2; }
  void setInfoValue2(uint32_t v) override { storage_->infoValue2 = v; }
  uint32_t getInfoValue(uint32_t element) const override;
  void setInfoValue(uint32_t element, uint32_t v) override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  std::unique_ptr<MpegServiceData> service_;
};

class MpegServiceInfoArrData : public MpegPart<MpegServiceInfoArr, MpegServiceInfoArrRecord> {
 public:
  static constexpr uint32_t kEntries = MpegServiceInfoArrRecord::kEntries;

  explicit MpegServiceInfoArrData(MpegServiceInfoArrRecord* record);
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
  void registerMembers(Serialization::MemberMap& map) override;
  void registerUnserializeMembers(Serialization::MemberMap& map) override;
  void registerSerializeMembers(Serialization::MemberMap& map) override;

 private:
  MpegServiceInfoData& at(uint32_t entry) const;

  std::array<std::unique_ptr<MpegServiceInfoData>, kEntries> entries_;
};

class MpegDecodedServiceInfoData
    : public MpegPart<MpegDecodedServiceInfo, MpegDecodedServiceInfoRecord> {
 public:
  explicit MpegDecodedServiceInfoData(MpegDecodedServiceInfoRecord* record);
  MpegService* Service() override { return service_.get(); }
  const MpegService* Service() const override { return service_.get(); }
  MpegAudioInfo* Audio() override { return audio_.get(); }
  const MpegAudioInfo* Audio() const override { return audio_.get(); }
  MpegVidInfo* Video() override { return video_.get(); }
  const MpegVidInfo* Video() const override { return video_.get(); }
  std::u16string getText() const override;
  void setText(const std::u16string& text) override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  std::unique_ptr<MpegServiceData> service_;
  std::unique_ptr<MpegAudioInfoData> audio_;
  std::unique_ptr<MpegVideoInfoData> video_;
};

class MpegData : public MpegPart<Mpeg, MpegRecord> {
 public:
  explicit MpegData(MpegRecord* record);
  void setExtraFlag2(uint8_t v) override { storage_->extraFlag2 = v; }
  uint8_t getExtraFlag2() const override { return storage_->extraFlag2; }
  virtual uint8_t getExtraFlag1() const { return storage_->extraFlag1; }
  virtual void setExtraFlag1(uint8_t v) { storage_->extraFlag1 = v; }
  MpegNetworkInfo* NetworkInfo() override { return network_.get(); }
  const MpegNetworkInfo* NetworkInfo() const override { return network_.get(); }
  MpegServiceInfoArr* ServiceInfoArr() override { return serviceTable_.get(); }
  const MpegServiceInfoArr* ServiceInfoArr() const override { return serviceTable_.get(); }
  MpegDecodedServiceInfo* DecodedServiceInfo() override { return decodedService_.get(); }
  const MpegDecodedServiceInfo* DecodedServiceInfo() const override {
    return decodedService_.get();
  }
  // Zeroes the whole block.
  void reset();
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  std::unique_ptr<MpegNetworkInfoData> network_;
  std::unique_ptr<MpegServiceInfoArrData> serviceTable_;
  std::unique_ptr<MpegDecodedServiceInfoData> decodedService_;
};

// The data object of the MPEG information: a private block of its own (data-object id 0).
class MpegDOB : public StoredDOB<MpegData, MpegRecord> {
 public:
  explicit MpegDOB(const std::string& name) : StoredDOB(name) {}
  std::string typeName() const override { return "MpegDOB"; }
  // Zeroes the whole block (the data object's reset).
  void clear() { MpegData::reset(); }
};

}  // namespace Sys::Ta::Dvb
