// Steppers of the TV setup and the MER(k) grid options.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Settings/Stepper.h"
#include "setups/tv/SetupHost.h"

namespace Sys::Ta::Dvb {
class MeasurementDOB;
}

namespace Kdl::Ta::Dvb {

// Steps through six ascending values. A value counts as above or below another only by more than
// 10 ulps; values below zero are mirrored; a negative count steps the other way. Up from above
// the last value gives the last, down from below the first the first.
class FixedRangeDoubleStepper : public Kdl::Common::DoubleStepper {
 public:
  explicit FixedRangeDoubleStepper(const std::array<double, 6>& values);
  double up(double x, int n) const override;
  double up(double x) const override { return up(x, 1); }
  double down(double x, int n) const override;
  double down(double x) const override { return down(x, 1); }

  uint32_t count = 6;
  std::array<double, 6> values;

 private:
  double upFrom(double x, uint32_t n) const;
  double downFrom(double x, uint32_t n) const;
};

// Steps a PLP id through the DVB-T2 PLP list of a measurement (each entry counts only in
// parameter state 2). Without a measurement, without a valid list, or for an id not in it, the
// given id is the answer; with one PLP, that PLP's id.
class PLPIdStepper : public Kdl::Common::UnsignedIntegerStepper {
 public:
  PLPIdStepper(uint32_t value, SetupHost* host);
  uint32_t up(uint32_t x, int n) const override;
  uint32_t up(uint32_t x) const override { return up(x, 1); }
  uint32_t down(uint32_t x, int n) const override;
  uint32_t down(uint32_t x) const override { return down(x, 1); }

  // Not owned; null unless a live setup attaches its measurement.
  Sys::Ta::Dvb::MeasurementDOB* measurement = nullptr;
  SetupHost* host;

 private:
  uint32_t step(uint32_t x, int n) const;
};

}  // namespace Kdl::Ta::Dvb

namespace Sys::Ta::Dvb {

// The MER(k) grid of a TV standard; the marker mediators divide the span by gridDivisions.
struct MERkGridOptions {
  virtual ~MERkGridOptions() = default;
  MERkGridOptions(int32_t divisions, int32_t value2, int32_t value3, bool flag, std::u16string text)
      : gridDivisions(divisions),
        gridValue2(value2),
        gridValue3(value3),
        gridFlag(flag),
        label(std::move(text)) {}

  int32_t gridDivisions;
  int32_t gridValue2;
  int32_t gridValue3;
  bool gridFlag;
  std::u16string label;
};
struct MERkGridOptions_DVB_TH : MERkGridOptions {
  using MERkGridOptions::MERkGridOptions;
};
struct MERkGridOptions_ISDB_T : MERkGridOptions {
  using MERkGridOptions::MERkGridOptions;
};
struct MERkGridOptions_DVB_T2 : MERkGridOptions {
  using MERkGridOptions::MERkGridOptions;
};

// The options of a TV standard item: 3 DVB-T2, 2 ISDB-T, any other DVB-T/H.
const MERkGridOptions& MERkGridOptionsOf(uint32_t tvStandard);

}  // namespace Sys::Ta::Dvb
