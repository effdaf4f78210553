// Index of a value in an equally spaced set of points.
#pragma once

#include <cstdint>

namespace vdk::set {

// Round((x - start) / step) + base when that index lies in 0 .. count - 1, else -1.
int16_t SetFindIndex(double x, int16_t base, double start, int16_t count, double step);

}  // namespace vdk::set
