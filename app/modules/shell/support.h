// What the program uses of the general helper library (kxgen), behind one small interface so that
// tests can stand in for the library.
#pragma once

#include <string>

namespace vdk {

class Support {
 public:
  virtual ~Support() = default;
  // The multiple of `step` nearest to `value` (0 when the step is 0).
  virtual double GenMultiple(double value, double step) const = 0;
  // Date number (days as an automation date) of a date text "y?m?d" and a time text "h?m?s".
  virtual double GenStrToDate(const std::string& date, const std::string& time) const = 0;
};

}  // namespace vdk
