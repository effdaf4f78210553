#include "modules/shell/set.h"

#include <cmath>

#include "modules/shell/general.h"

namespace vdk::set {

int16_t SetFindIndex(double x, int16_t base, double start, int16_t count, double step) {
  if (step == 0.0) return -1;
  const double i = general::RoundHalfEven((x - start) / step);
  if (!(i >= 0.0 && i < count)) return -1;
  return static_cast<int16_t>(static_cast<int32_t>(i) + base);
}

}  // namespace vdk::set
