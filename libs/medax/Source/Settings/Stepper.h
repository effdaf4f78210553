// Steppers: the value n steps above or below x. Small immutable objects that the setup groups own
// and lend to any number of settings.
//
// The decade, 1-2-5 and zero-zone steppers mirror negative values (up(-x) = -down(x)) and turn a
// negative n into the other direction; the linear double steppers use n as it comes.
#pragma once

#include <cstdint>

namespace Kdl::Common {

class DoubleSettingBase;

class DoubleStepper {
 public:
  virtual ~DoubleStepper() = default;
  virtual double up(double x, int n) const = 0;
  virtual double up(double x) const = 0;
  virtual double down(double x, int n) const = 0;
  virtual double down(double x) const = 0;
};

class LinearDoubleStepper : public DoubleStepper {
 public:
  explicit LinearDoubleStepper(double s) : step(s) {}
  double up(double x, int n) const override { return x + n * step; }
  double up(double x) const override { return x + step; }
  double down(double x, int n) const override { return x - n * step; }
  double down(double x) const override { return x - step; }

  double step;
};

// Steps by the linked setting's current value times factor, kept within the limits (0: none).
class LinkedLinearDoubleStepper : public DoubleStepper {
 public:
  LinkedLinearDoubleStepper(const DoubleSettingBase* setting, double factor, double lowerLimit,
                            double upperLimit)
      : linkedSetting(setting), factor(factor), lowerLimit(lowerLimit), upperLimit(upperLimit) {}
  double up(double x, int n) const override { return x + n * currentStep(); }
  double up(double x) const override { return x + currentStep(); }
  double down(double x, int n) const override { return x - n * currentStep(); }
  double down(double x) const override { return x - currentStep(); }

  double currentStep() const;

  const DoubleSettingBase* linkedSetting;
  double factor;
  double lowerLimit;
  double upperLimit;
};

// `divisions` equal steps per decade: 9 steps 1, 2, ... 10; 90 steps 1.0, 1.1, ... 10.
class LogDecadeFractionDoubleStepper : public DoubleStepper {
 public:
  explicit LogDecadeFractionDoubleStepper(int divisions) : divisions(divisions) {}
  double up(double x, int n) const override;
  double up(double x) const override { return up(x, 1); }
  double down(double x, int n) const override;
  double down(double x) const override { return down(x, 1); }

  int divisions;

 private:
  double upFrom(double x, int n) const;
  double downFrom(double x, int n) const;
};

// The series 1, 2, 5, 10, 20, 50 ...
class LogSemi125DoubleStepper : public DoubleStepper {
 public:
  double up(double x, int n) const override;
  double up(double x) const override { return up(x, 1); }
  double down(double x, int n) const override;
  double down(double x) const override { return down(x, 1); }
};

// A dead zone of half-width `zone` around zero; outside it the inner stepper steps, by at least
// `minimumStep`. `crossZone`: a value inside the zone jumps to its edge; `zeroAllowed`: a step
// into the zone lands on 0, else on the far edge.
class ZeroZoneDoubleStepper : public DoubleStepper {
 public:
  ZeroZoneDoubleStepper(const DoubleStepper* inner, double minimumStep, double zone,
                        bool zeroAllowed, bool crossZone)
      : inner(inner),
        minimumStep(minimumStep),
        zone(zone),
        zeroAllowed(zeroAllowed),
        crossZone(crossZone) {}
  double up(double x, int n) const override;
  double up(double x) const override { return up(x, 1); }
  double down(double x, int n) const override;
  double down(double x) const override { return down(x, 1); }

  const DoubleStepper* inner;
  double minimumStep;
  double zone;
  bool zeroAllowed;
  bool crossZone;

 private:
  double upFrom(double x, int n) const;
  double downFrom(double x, int n) const;
};

class UnsignedIntegerStepper {
 public:
  virtual ~UnsignedIntegerStepper() = default;
  virtual uint32_t up(uint32_t x, int n) const = 0;
  virtual uint32_t up(uint32_t x) const = 0;
  virtual uint32_t down(uint32_t x, int n) const = 0;
  virtual uint32_t down(uint32_t x) const = 0;
};

// 32-bit unsigned steps: up wraps modulo 2^32, down stops at 0.
class LinearUnsignedIntegerStepper : public UnsignedIntegerStepper {
 public:
  explicit LinearUnsignedIntegerStepper(uint32_t s) : step(s) {}
  uint32_t up(uint32_t x, int n) const override { return x + static_cast<uint32_t>(n) * step; }
  uint32_t up(uint32_t x) const override { return x + step; }
  uint32_t down(uint32_t x, int n) const override;
  uint32_t down(uint32_t x) const override { return step > 0 && x < step ? 0 : x - step; }

  uint32_t step;
};

}  // namespace Kdl::Common
