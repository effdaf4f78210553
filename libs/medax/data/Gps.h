// The instrument's GPS position and receiver status (the system data of every dataset).
//
// File form (a composite), ids in ascending order: 0 longitude degrees (code 6), 1 minutes
// (code 7), 2 seconds (double), 3 to 5 the same of the latitude, 6 signalStrength (code 20),
// 7 count, 8 state (code 20), 9 positionValid, 10 factor, 11 byteValue (code 2), 12 valueA
// (float), 13 to 15 hour, minute, second (code 5), 16 flag, 17 valueB, 18 valueC, 19 longitude
// negative, 20 latitude negative, 21 signFormat.
//
// signFormat tells how a coordinate keeps its hemisphere: 1 in `negative` (degrees not negative),
// 0 in the sign of `degrees` (older files, which lack member 21). Reading converts the older form;
// writing always stores form 1.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/DOB.h"
#include "Serialization/Serializeable.h"
#include "data/PackedDouble.h"
#include "values/StoredDOB.h"

namespace Sys::SA {

#pragma pack(push, 4)
struct GpsCoordinate {
  int32_t degrees;
  uint32_t minutes;
  PackedDouble seconds;
  bool negative;  // west for the longitude, south for the latitude
};

struct GpsTime {
  uint16_t year;
  uint16_t month;
  uint16_t dayOfWeek;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
};

#pragma pack(pop)

class Gps {
 public:
  // Stored and returned as read; their values are not interpreted.
  struct SignalStrength {
    enum Type : uint32_t {};
  };
  struct State {
    enum Type : uint32_t {};
  };

  virtual ~Gps() = default;
  virtual GpsCoordinate getLongitude() const = 0;
  virtual GpsCoordinate getLatitude() const = 0;
  virtual SignalStrength::Type getSignalStrength() const = 0;
  virtual uint32_t getCount() const = 0;
  virtual State::Type getState() const = 0;
  virtual double getFactor() const = 0;
  virtual uint8_t getByteValue() const = 0;
  virtual float getValueA() const = 0;
  virtual GpsTime getTime() const = 0;
  virtual float getValueB() const = 0;
  virtual float getValueC() const = 0;
  virtual void setLongitude(const GpsCoordinate& c) = 0;
  virtual void setLatitude(const GpsCoordinate& c) = 0;
  virtual void setSignalStrength(SignalStrength::Type v) = 0;
  virtual void setCount(uint32_t v) = 0;
  virtual void setState(State::Type v) = 0;
  virtual void setFactor(double v) = 0;
  virtual void setByteValue(uint8_t v) = 0;
  virtual void setValueA(float v) = 0;
  virtual void setTime(const GpsTime& t) = 0;
  virtual void setValueB(float v) = 0;
  virtual void setValueC(float v) = 0;
  virtual void setFlag(bool v) = 0;
  virtual bool getFlag() const = 0;
  virtual void setPositionValid(bool v) = 0;
  virtual bool isPositionValid() const = 0;
  // Coordinates, signal strength, count, state, byte value, the three floats, the time of day
  // and the flag to 0, factor 1.0, signFormat 1; positionValid and the date stay.
  virtual void reset() = 0;
};

#pragma pack(push, 4)
struct GpsRecord {
  bool positionValid;
  GpsCoordinate longitude;
  GpsCoordinate latitude;
  Gps::SignalStrength::Type signalStrength;
  uint32_t count;
  Gps::State::Type state;
  PackedDouble factor;
  uint8_t byteValue;
  float valueA;
  GpsTime gpsTime;
  bool flag;
  uint32_t signFormat;
  float valueB;
  float valueC;
};
#pragma pack(pop)

class GpsData : public Gps, public Serialization::Serializeable {
 public:
  explicit GpsData(GpsRecord* record) : storage_(record) {}

  GpsCoordinate getLongitude() const override { return storage_->longitude; }
  GpsCoordinate getLatitude() const override { return storage_->latitude; }
  SignalStrength::Type getSignalStrength() const override { return storage_->signalStrength; }
  uint32_t getCount() const override { return storage_->count; }
  State::Type getState() const override { return storage_->state; }
  double getFactor() const override { return storage_->factor; }
  uint8_t getByteValue() const override { return storage_->byteValue; }
  float getValueA() const override { return storage_->valueA; }
  GpsTime getTime() const override { return storage_->gpsTime; }
  float getValueB() const override { return storage_->valueB; }
  float getValueC() const override { return storage_->valueC; }
  void setLongitude(const GpsCoordinate& c) override { storage_->longitude = c; }
  void setLatitude(const GpsCoordinate& c) override { storage_->latitude = c; }
  void setSignalStrength(SignalStrength::Type v) override { storage_->signalStrength = v; }
  void setCount(uint32_t v) override { storage_->count = v; }
  void setState(State::Type v) override { storage_->state = v; }
  void setFactor(double v) override { storage_->factor = v; }
  void setByteValue(uint8_t v) override { storage_->byteValue = v; }
  void setValueA(float v) override { storage_->valueA = v; }
  void setTime(const GpsTime& t) override { storage_->gpsTime = t; }
  void setValueB(float v) override { storage_->valueB = v; }
  void setValueC(float v) override { storage_->valueC = v; }
  void setFlag(bool v) override { storage_->flag = v; }
  bool getFlag() const override { return storage_->flag; }
  void setPositionValid(bool v) override { storage_->positionValid = v; }
  bool isPositionValid() const override { return storage_->positionValid; }
  void reset() override;

  void registerMembers(Serialization::MemberMap& map) override;
  void beforeSerialize() override { storage_->signFormat = 1; }
  void beforeUnserialize() override { storage_->signFormat = 0; }
  // Without member 21 the hemisphere came in the sign of the degrees.
  void afterUnserialize() override;

  GpsRecord* gpsRecord() const { return storage_; }

 private:
  GpsRecord* storage_;
};

class GpsDOB final : public StoredDOB<GpsData, GpsRecord> {
 public:
  // Data-object id 0; a block that this object created starts with factor 1.0.
  explicit GpsDOB(const std::string& name);
  std::string typeName() const override { return "GpsDOB"; }
};

}  // namespace Sys::SA
