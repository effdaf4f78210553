#include "data/Gps.h"

#include <cstddef>

#include "Serialization/Members.h"

namespace Sys::SA {

static_assert(sizeof(GpsCoordinate) == 20 && offsetof(GpsCoordinate, seconds) == 8);
static_assert(sizeof(GpsRecord) == 104 && offsetof(GpsRecord, factor) == 56);
static_assert(offsetof(GpsRecord, gpsTime) == 72 && offsetof(GpsRecord, signFormat) == 92);

namespace {

// Moves the hemisphere from the sign of the degrees into `negative`. The most negative degree
// value, which has no positive counterpart, keeps its bits.
void TakeSign(GpsCoordinate& c) {
  const int32_t degrees = c.degrees;
  c.negative = degrees < 0;
  if (degrees < 0) c.degrees = static_cast<int32_t>(0u - static_cast<uint32_t>(degrees));
}

}  // namespace

void GpsData::reset() {
  storage_->longitude.degrees = 0;
  storage_->longitude.minutes = 0;
  storage_->longitude.seconds = 0.0;
  storage_->longitude.negative = false;
  storage_->latitude.degrees = 0;
  storage_->latitude.minutes = 0;
  storage_->latitude.seconds = 0.0;
  storage_->latitude.negative = false;
  storage_->signalStrength = SignalStrength::Type{};
  storage_->count = 0;
  storage_->state = State::Type{};
  storage_->factor = 1.0;
  storage_->byteValue = 0;
  storage_->valueA = 0.0f;
  storage_->gpsTime.hour = 0;
  storage_->gpsTime.minute = 0;
  storage_->gpsTime.second = 0;
  storage_->flag = false;
  storage_->signFormat = 1;
  storage_->valueB = 0.0f;
  storage_->valueC = 0.0f;
}

void GpsData::registerMembers(Serialization::MemberMap& map) {
  GpsRecord& r = *storage_;
  map.add(0, Serialization::Var(r.longitude.degrees));
  map.add(1, Serialization::Var(r.longitude.minutes));
  map.add(2, Serialization::Var(r.longitude.seconds));
  map.add(3, Serialization::Var(r.latitude.degrees));
  map.add(4, Serialization::Var(r.latitude.minutes));
  map.add(5, Serialization::Var(r.latitude.seconds));
  map.add(6, Serialization::Var(r.signalStrength));
  map.add(7, Serialization::Var(r.count));
  map.add(8, Serialization::Var(r.state));
  map.add(9, Serialization::Var(r.positionValid));
  map.add(10, Serialization::Var(r.factor));
  map.add(11, Serialization::Var(r.byteValue));
  map.add(12, Serialization::Var(r.valueA));
  map.add(13, Serialization::Var(r.gpsTime.hour));
  map.add(14, Serialization::Var(r.gpsTime.minute));
  map.add(15, Serialization::Var(r.gpsTime.second));
  map.add(16, Serialization::Var(r.flag));
  map.add(17, Serialization::Var(r.valueB));
  map.add(18, Serialization::Var(r.valueC));
  map.add(19, Serialization::Var(r.longitude.negative));
  map.add(20, Serialization::Var(r.latitude.negative));
  map.add(21, Serialization::Var(r.signFormat));
}

void GpsData::afterUnserialize() {
  if (storage_->signFormat != 0) return;
  TakeSign(storage_->latitude);
  TakeSign(storage_->longitude);
}

GpsDOB::GpsDOB(const std::string& name) : StoredDOB(name) {
  if (header()->referenceCount == 1) record()->factor = 1.0;
}

}  // namespace Sys::SA
