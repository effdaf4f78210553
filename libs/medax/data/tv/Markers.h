// The markers of the echo patterns and MER(k) results, and the channel-analysis markers: views
// onto records inside the result's block.
//
// File form (a composite): 5 valid, 10 enabled (code 0), 11 type (7), 12 position (13); the
// channel-analysis marker adds 13 extraValue (7). Its extraFlag is not stored.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "Serialization/Serializeable.h"
#include "data/FieldTable.h"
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
  bool valid;
  bool enabled;
  uint32_t type;
  PackedDouble position;
  uint32_t extraValue;
  bool extraFlag;
};
#pragma pack(pop)
static_assert(sizeof(MarkerRecord) == 16 && sizeof(ChannelAnalysisMarkerRecord) == 24);

inline constexpr auto kMarkerFields = MakeFieldTable<MarkerRecord>(
    ValueRow(5, &MarkerRecord::valid, false), ValueRow(10, &MarkerRecord::enabled, false),
    ValueRow(11, &MarkerRecord::type, 0), ValueRow(12, &MarkerRecord::position, 0.0));

inline constexpr auto kChannelAnalysisMarkerFields = MakeFieldTable<ChannelAnalysisMarkerRecord>(
    ValueRow(5, &ChannelAnalysisMarkerRecord::valid, false),
    ValueRow(10, &ChannelAnalysisMarkerRecord::enabled, false),
    ValueRow(11, &ChannelAnalysisMarkerRecord::type, 0),
    ValueRow(12, &ChannelAnalysisMarkerRecord::position, 0.0),
    ValueRow(13, &ChannelAnalysisMarkerRecord::extraValue, 0),
    ValueRow(kNotStored, &ChannelAnalysisMarkerRecord::extraFlag, false));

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

// The shared operations over either marker record.
template <class Interface, const auto& Table>
class MarkerDataBase : public virtual Interface {
 public:
  using Record = typename RecordFields<Table>::Record;

  explicit MarkerDataBase(Record* record) : fields_(record) {}

  bool getEnabled() const override { return record()->enabled; }
  void setEnabled(bool enabled) override { record()->enabled = enabled; }
  uint32_t getType() const override { return record()->type; }
  void setType(uint32_t type) override { record()->type = type; }
  double getPosition() const override { return record()->position; }
  void setPosition(double position) override { record()->position = position; }
  void setValid(bool valid) override { record()->valid = valid; }
  bool getValid() const override { return record()->valid; }
  void Clear() override { fields_.resetFields(); }
  // The reset of the part that holds the marker.
  void reset() { Clear(); }

  void registerMembers(Serialization::MemberMap& map) override { fields_.registerFields(map); }

  Record* record() const { return fields_.storage(); }

 protected:
  void assignFields(const MarkerFields& other) {
    setValid(other.getValid());
    setEnabled(other.getEnabled());
    setPosition(other.getPosition());
    setType(other.getType());
  }

  RecordFields<Table> fields_;
};

class MarkerData : public MarkerDataBase<Marker, kMarkerFields> {
 public:
  explicit MarkerData(Record* record);
  ~MarkerData() override;
  void Assign(const Marker& other) override { assignFields(other); }
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override;
};

class ChannelAnalysisMarkerData
    : public MarkerDataBase<ChannelAnalysisMarker, kChannelAnalysisMarkerFields> {
 public:
  explicit ChannelAnalysisMarkerData(Record* record);
  ~ChannelAnalysisMarkerData() override;
  void setExtraFlag(bool flag) override { record()->extraFlag = flag; }
  bool getExtraFlag() const override { return record()->extraFlag; }
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override;
  void Assign(const ChannelAnalysisMarker& other) override {
    assignFields(other);
    setExtraFlag(other.getExtraFlag());
  }
};

}  // namespace Sys::Ta::Dvb
