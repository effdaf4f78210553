#include "modules/shell/instrumentMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace vdk {
namespace {

// The numbers are stored in register records and sweep-window files and come from the dataset
// library: each row pins one, with the name a failing test prints.
TEST(InstrumentModeTest, NumbersAreTheStoredOnesAndNamesAreDistinct) {
  struct Row {
    InstrumentMode mode;
    int number;
    const char* name;
  };
  const Row rows[] = {
      {InstrumentMode::None, 0, "None"},
      {InstrumentMode::Spectrum, 1, "Spectrum"},
      {InstrumentMode::Network, 2, "Network"},
      {InstrumentMode::DigitalStandard, 3, "DigitalStandard"},
      {InstrumentMode::Distance, 4, "Distance"},
      {InstrumentMode::PowerMeter, 5, "PowerMeter"},
      {InstrumentMode::Receiver, 6, "Receiver"},
      {InstrumentMode::Tv, 7, "Tv"},
      {InstrumentMode::Wcdma, 8, "Wcdma"},
      {InstrumentMode::Cdma2000, 9, "Cdma2000"},
      {InstrumentMode::CableTest, 10, "CableTest"},
      {InstrumentMode::Unknown, 11, "Unknown"},
  };
  std::set<std::string> names;
  for (const Row& r : rows) {
    EXPECT_EQ(InstrumentModeNumber(r.mode), r.number) << r.name;
    EXPECT_EQ(InstrumentModeOf(r.number), r.mode);
    ASSERT_NE(InstrumentModeName(r.mode), nullptr) << r.number;
    EXPECT_STREQ(InstrumentModeName(r.mode), r.name);
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
  }
  // A number outside the list keeps its value and has no name.
  EXPECT_EQ(InstrumentModeNumber(InstrumentModeOf(12)), 12);
  EXPECT_EQ(InstrumentModeName(InstrumentModeOf(12)), nullptr);
}

TEST(InstrumentModeTest, PrintsNameAndNumber) {
  EXPECT_EQ(::testing::PrintToString(InstrumentMode::Tv), "Tv (7)");
  EXPECT_EQ(::testing::PrintToString(InstrumentModeOf(-3)), "InstrumentMode(-3)");
}

TEST(InstrumentModeTest, WindowModeIsUnknownWhileTheHookIsNotWired) {
  std::function<int16_t(int16_t)> hook;
  EXPECT_EQ(InstrumentModeOfWindow(hook, 4), InstrumentMode::Unknown);
  hook = [](int16_t winId) { return static_cast<int16_t>(winId == 4 ? 7 : 0); };
  EXPECT_EQ(InstrumentModeOfWindow(hook, 4), InstrumentMode::Tv);
  EXPECT_EQ(InstrumentModeOfWindow(hook, 5), InstrumentMode::None);
}

}  // namespace
}  // namespace vdk
