// Rounders: the allowed value nearest to x, the next one up or down, and whether x is allowed.
// Negative values are mirrored: up and down mean away from and towards zero.
#pragma once

#include <cstdint>
#include <memory>

namespace Kdl::Common {

class DoubleRounder {
 public:
  virtual ~DoubleRounder() = default;
  virtual double round(double x) const = 0;
  virtual double roundUp(double x) const { return x; }
  virtual double roundDown(double x) const { return x; }
  virtual bool accepts(double /*x*/) const { return false; }
};

class IntegerDoubleRounder;

// Step mode: multiples of `step`. Scaled mode: multiples of 1 / multiplier, through an integer
// rounder on x * multiplier (multipliers up to 10^10 and beyond are exact). The inner rounders
// hold nothing of their own: all rounders share one of each.
class SingleRangeDoubleRounder : public DoubleRounder {
 public:
  explicit SingleRangeDoubleRounder(double step);
  explicit SingleRangeDoubleRounder(uint64_t multiplier);
  ~SingleRangeDoubleRounder() override;

  double round(double x) const override;
  double roundUp(double x) const override;
  double roundDown(double x) const override;
  // Exact multiples are accepted also when the remainder comes out a few ulps below the step
  // (0.3 with step 0.1).
  bool accepts(double x) const override;

  double step = 0;
  uint64_t multiplier = 1;
  bool scaled = false;

 private:
  double roundMagnitude(double x) const;
  double upMagnitude(double x) const;
  double downMagnitude(double x) const;
  bool acceptsMagnitude(double x) const;
};

// Whole numbers; halves round away from zero.
class IntegerDoubleRounder : public DoubleRounder {
 public:
  IntegerDoubleRounder();
  ~IntegerDoubleRounder() override;

  double round(double x) const override;
  double roundUp(double x) const override;
  double roundDown(double x) const override;
  bool accepts(double x) const override;

 private:
  double roundMagnitude(double x) const;
};

}  // namespace Kdl::Common
