// Windows of the printed pages as a table: kind and the heights the shares are made of.
#pragma once

#include <map>
#include <optional>

#include "modules/files/printPages.h"

namespace vdk::test {

struct FakePrnWindow {
  int16_t kind = kPrnKindSweep;
  int32_t graphWidth = 400;
  int32_t graphHeight = 200;
  int32_t descriptionHeight = 0;
  int32_t statusHeight = 0;
};

class FakePrnWindows : public PrnWindowInfo {
 public:
  std::map<int16_t, FakePrnWindow> windows;
  std::optional<double> title = 16.0;

  const FakePrnWindow& at(int16_t id) const {
    static const FakePrnWindow none{0, 0, 0, 0, 0};
    const auto it = windows.find(id);
    return it == windows.end() ? none : it->second;
  }
  int16_t kind(int16_t id) const override { return at(id).kind; }
  int32_t graphWidth(int16_t id) const override { return at(id).graphWidth; }
  int32_t graphHeight(int16_t id) const override { return at(id).graphHeight; }
  int32_t descriptionHeight(int16_t id) const override { return at(id).descriptionHeight; }
  int32_t statusHeight(int16_t id) const override { return at(id).statusHeight; }
  std::optional<double> titleTextHeight() const override { return title; }
};

}  // namespace vdk::test
