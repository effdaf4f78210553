// The markers of the echo patterns and MER(k) results, and the channel-analysis markers: views
// onto records inside the result's block.
//
// File form (a composite): 5 valid, 10 enabled (code 0), 11 type (7), 12 position (13); the
// channel-analysis marker adds 13 extraValue (7). Its extraFlag is not stored.
#pragma once

#include <cstdint>
#include <cstring>

#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"
#include "data/PackedDouble.h"

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
struct MarkerRecord {
  bool valid;
  bool enabled;
  uint32_t type;
  PackedDouble position;
};

struct ChannelAnalysisMarkerRecord {
  MarkerRecord marker;
  uint32_t extraValue;
  bool extraFlag;
};
#pragma pack(pop)
static_assert(sizeof(MarkerRecord) == 16 && sizeof(ChannelAnalysisMarkerRecord) == 24);

// The operations both kinds of marker share.
class MarkerFields : public virtual Serialization::Serializeable {
 public:
  virtual bool getEnabled() const = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual uint32_t getType() const = 0;
  virtual void setType(uint32_t type) = 0;
  virtual double getPosition() const = 0;
  virtual void setPosition(double position) = 0;
  virtual void setValid(bool valid) = 0;
  virtual bool getValid() const = 0;
  // Zeroes the whole record.
  virtual void Clear() = 0;
};

class Marker : public virtual MarkerFields {
 public:
  // Copies valid, enabled, position and type.
  virtual void Assign(const Marker& other) = 0;
};

class ChannelAnalysisMarker : public virtual MarkerFields {
 public:
  virtual void setExtraFlag(bool flag) = 0;
  virtual bool getExtraFlag() const = 0;
  // Copies valid, enabled, position, type and the extra flag; the extra value stays.
  virtual void Assign(const ChannelAnalysisMarker& other) = 0;
};

inline MarkerRecord& markerFieldsOf(MarkerRecord& record) {
  return record;
}
inline MarkerRecord& markerFieldsOf(ChannelAnalysisMarkerRecord& record) {
  return record.marker;
}

// The shared operations over a marker record.
template <class Interface, class Record>
class MarkerDataBase : public virtual Interface {
 public:
  explicit MarkerDataBase(Record* record) : storage_(record) {}
  MarkerDataBase(const MarkerDataBase&) = delete;
  MarkerDataBase& operator=(const MarkerDataBase&) = delete;

  bool getEnabled() const override { return fields().enabled; }
  void setEnabled(bool enabled) override { fields().enabled = enabled; }
  uint32_t getType() const override { return fields().type; }
  void setType(uint32_t type) override { fields().type = type; }
  double getPosition() const override { return fields().position; }
  void setPosition(double position) override { fields().position = position; }
  void setValid(bool valid) override { fields().valid = valid; }
  bool getValid() const override { return fields().valid; }
  void Clear() override { std::memset(static_cast<void*>(storage_), 0, sizeof(Record)); }

  void registerMembers(Serialization::MemberMap& map) override {
    using Serialization::Var;
    map.add(5, Var(fields().valid));
    map.add(10, Var(fields().enabled));
    map.add(11, Var(fields().type));
    map.add(12, Var(fields().position));
  }

  Record* record() const { return storage_; }

 protected:
  MarkerRecord& fields() const { return markerFieldsOf(*storage_); }
  void assignFields(const MarkerFields& other) {
    setValid(other.getValid());
    setEnabled(other.getEnabled());
    setPosition(other.getPosition());
    setType(other.getType());
  }

  Record* storage_;
};

class MarkerData : public MarkerDataBase<Marker, MarkerRecord> {
 public:
  using MarkerDataBase::MarkerDataBase;
  void Assign(const Marker& other) override { assignFields(other); }
};

class ChannelAnalysisMarkerData
    : public MarkerDataBase<ChannelAnalysisMarker, ChannelAnalysisMarkerRecord> {
 public:
  using MarkerDataBase::MarkerDataBase;
  void setExtraFlag(bool flag) override { storage_->extraFlag = flag; }
  bool getExtraFlag() const override { return storage_->extraFlag; }
  void Assign(const ChannelAnalysisMarker& other) override {
    assignFields(other);
    setExtraFlag(other.getExtraFlag());
  }
  void registerMembers(Serialization::MemberMap& map) override {
    MarkerDataBase::registerMembers(map);
    map.add(13, Serialization::Var(storage_->extraValue));
  }
};

}  // namespace Sys::Ta::Dvb
