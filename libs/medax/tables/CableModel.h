// A cable model: a cable's propagation velocity and its attenuation over frequency, as the
// instrument keeps it in a table file (".CBLMOD", type name "SaCableModel").
//
// Stored members (TableFile.h; 2 to 4 are written only when the model has points):
//   0 type name (15)   1 name (15)   2 description (15)   3 propagationVelocity (13)
//   4 points (18 of 17: each point 0 frequency in Hz, 1 attenuation, doubles)
//
// The setters clamp velocity, frequency and attenuation into their ranges and never throw; the
// text lengths and the order of the points are left to the validation.
#pragma once

#include <filesystem>

#include "tables/TableFile.h"

namespace Kdl::SA {

class CableModel : public PointTable {
 public:
  static constexpr double kSpeedOfLight = 299792458.0;
  static constexpr double kMinPropagationVelocity = kSpeedOfLight / 10;  // 29979245.8
  static constexpr double kMaxPropagationVelocity = kSpeedOfLight;
  static constexpr double kMaxFrequency = 2e11;
  static constexpr double kMaxAttenuation = 100.0;

  CableModel();

  // Empty texts, velocity 0, no points.
  void clear() override;

  void setPropagationVelocity(double v);
  double getPropagationVelocity() const { return propagationVelocity; }
  double getSpeedOfLight() const { return kSpeedOfLight; }

  void setPointFrequency(size_t row, double f);
  double getPointFrequency(size_t row) const { return pointAt(row).x; }
  void setPointAttenuation(size_t row, double a);
  double getPointAttenuation(size_t row) const { return pointAt(row).y; }

  // Reads a cable-model file; the model changes only when the whole file reads and validates.
  void loadFile(const std::filesystem::path& file);

 protected:
  void registerContent(Sys::Serialization::MemberMap& map) override;
  bool contentValid() const override;

 private:
  double propagationVelocity = 0;
};

}  // namespace Kdl::SA
