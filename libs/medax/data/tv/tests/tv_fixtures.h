// Digital-TV results whose every stored value follows from formulas, for tests of this library
// and of the TV dataset built on it.
//
//   Sys::Ta::Dvb::MeasurementDOB measurement("Ta::Dvb::MeasurementDOB");
//   medax_tv_fixtures::FillMeasurement(measurement);
//   std::string bytes = medax_tv_fixtures::ContainerBytes(measurement);
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Serialization/Serializeable.h"
#include "data/tv/Measurement.h"
#include "data/tv/Mpeg.h"

namespace medax_tv_fixtures {

// The value a parameter with member id `id` holds in record or layer k: double id + 0.25 +
// 1000 k, integers id * 3 + k (16 bits), id * 7 + k (32 bits), bytes and enumerations
// (id + k) % 9, bool odd ids, error rates (15 + id % 80, 3 + (id + k) % 9).
double FixtureDouble(uint32_t id, uint32_t k);
Sys::Ta::ErrorRateType FixtureErrorRate(uint32_t id, uint32_t k);

// The level of sample i of echo pattern e, and the MER of carrier i of MER(k) result r.
float FixtureEchoLevel(uint32_t e, uint32_t i);
float FixtureMer(uint32_t r, uint32_t i);

// Fills every stored member of the result (and the values and flags that are never stored):
// parameters by the formulas above, second values id / 2, units 1 + id % 27, states id % 6,
// limit results id % 3; PLP k, auxiliary stream k, auxiliary RF k with record index k; the
// constellation word i = i * 2654435761 with 9216 - 400 used points; echo patterns, MER(k)
// results and channel analyses from their index.
void FillMeasurement(Sys::Ta::Dvb::MeasurementData& measurement);

// The network "Netz 1 \u00e4" number 4660, three services "Service <k>" (k = 0 to 2, numbers
// 100 + k), the decoded service "Decoded" number 99 with audio "deu" and video values 1 to 4.
void FillMpeg(Sys::Ta::Dvb::MpegData& mpeg);

// The object as the root of a container file, and read back from one.
std::string ContainerBytes(Sys::Serialization::Serializeable& root);
void LoadBytes(Sys::Serialization::Serializeable& root, const std::string& bytes);

// A root that registers the members of `object` whose ids `keep` accepts (for files of older
// layouts).
class FilteredRoot : public Sys::Serialization::Serializeable {
 public:
  FilteredRoot(Sys::Serialization::Serializeable& object, std::function<bool(int)> keep)
      : object_(object), keep_(std::move(keep)) {}
  void registerMembers(Sys::Serialization::MemberMap& map) override;

 private:
  Sys::Serialization::Serializeable& object_;
  std::function<bool(int)> keep_;
};

}  // namespace medax_tv_fixtures
