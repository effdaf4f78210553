// The markers of missing values and invalid coordinates. Nobody writes these literals elsewhere.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// A missing sample in the double arrays handed to the program, and in the program itself.
// It lies just below the largest double and is not the same value.
inline constexpr double kMissingValue = 1.7976931348623e308;

// A missing point in the dataset library's float traces.
inline constexpr float kMissingFloat = std::numeric_limits<float>::max();

// A missing point in the dataset library's double series.
inline constexpr double kMissingDouble = std::numeric_limits<double>::max();

// A missing point in the dataset library's unsigned series (the constellation diagram).
inline constexpr uint32_t kMissingUInt32 = std::numeric_limits<uint32_t>::max();

// An echo-pattern display bin that no sample reached.
inline constexpr float kEmptyEchoBin = -999999.0f;

// An invalid pixel coordinate.
inline constexpr int32_t kInvalidPixel = static_cast<int32_t>(0x80000001u);

inline bool IsMissingValue(double v) {
  return v == kMissingValue;
}

}  // namespace platform
