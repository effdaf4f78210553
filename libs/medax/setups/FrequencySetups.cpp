#include "setups/FrequencySetups.h"

#include <limits>

#include "Runtime/Compare.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum GroupSlot : size_t {
  kFreqInputMode,
  kCenterFreqStepSizeMode,
  kCenterFreqStepSizeManual,
  kFreqOffset
};
enum ChannelSlot : size_t {
  kCenterFreq,
  kSpan,
  kStartFreq,
  kStopFreq,
  kInternalStartFreq,
  kInternalStopFreq,
  kLastSpan,
  kZeroSpan,
  kFullSpan,
  kAutoSpan,
  kFreqIndicator,
};

constexpr auto kCenterFreqNames = KDL_NAMES2("CenterFreq");
constexpr auto kSpanNames = KDL_NAMES2("Span");
constexpr auto kStartFreqNames = KDL_NAMES2("StartFreq");
constexpr auto kStopFreqNames = KDL_NAMES2("StopFreq");
constexpr auto kInternalStartFreqNames = KDL_NAMES2("InternalStartFreq");
constexpr auto kInternalStopFreqNames = KDL_NAMES2("InternalStopFreq");
constexpr auto kLastSpanNames = KDL_NAMES2("LastSpan");
constexpr auto kZeroSpanNames = KDL_NAMES2("ZeroSpan");
constexpr auto kFullSpanNames = KDL_NAMES2("FullSpan");
constexpr auto kAutoSpanNames = KDL_NAMES2("AutoSpan");
constexpr auto kFreqIndicatorNames = KDL_NAMES2("FreqIndicator");

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Equal to 10 units in the last place.
bool Same(double a, double b) {
  return Sys::AlmostEqual<double>(a, b, 10);
}

std::vector<SettingRow> GroupRows() {
  using namespace rows;
  return {
      // Pilot and vision carrier entry are not offered.
      Enum<FreqInputMode>("FreqInputMode", 0, kNoWrap, Id(0), 0b00111),
      Enum<CenterFreqStepSizeMode>("CenterFreqStepSizeMode", 0, kNoWrap, Id(1)),
      Double("CenterFreqStepSizeManual", 1'000'000, 1, 200'000'000'000, Sys::Unit::Hertz, Id(2)),
      Double("FreqOffset", 0, -100'000'000'000, 100'000'000'000, Sys::Unit::Hertz, Id(3)),
  };
}

std::vector<SettingRow> ChannelRows(uint32_t i, double fmin, double fmax, double smin, double f1,
                                    double f2) {
  using namespace rows;
  const auto hz = Sys::Unit::Hertz;
  const uint32_t zeroSpan = Same(f1, f2) ? 1 : 0;
  const uint32_t fullSpan = Same(f1, fmin) && Same(f2, fmax) ? 1 : 0;
  return {
      Double(kCenterFreqNames.at(i), (f1 + f2) / 2, fmin + smin / 2, fmax - smin / 2, hz, Id(0)),
      Double(kSpanNames.at(i), f2 - f1, 0, fmax - fmin, hz, Id(1)),
      Double(kStartFreqNames.at(i), f1, fmin, fmax - smin, hz, Id(2)),
      Double(kStopFreqNames.at(i), f2, fmin + smin, fmax, hz, Id(3)),
      Double(kInternalStartFreqNames.at(i), f1, -kInfinity, kInfinity, hz, Id(100)),
      Double(kInternalStopFreqNames.at(i), f2, -kInfinity, kInfinity, hz, Id(101)),
      Double(kLastSpanNames.at(i), fmax - fmin, -kInfinity, kInfinity, hz, Id(4)),
      Enum<OffOnType>(kZeroSpanNames.at(i), zeroSpan, kNoWrap, Id(5)),
      Enum<OffOnType>(kFullSpanNames.at(i), fullSpan, kNoWrap, Id(6)),
      Enum<OffOnType>(kAutoSpanNames.at(i), 0, kNoWrap, Id(7), 0b01),
      Bool(kFreqIndicatorNames.at(i), false, Id(8)),
  };
}

}  // namespace

CenterFrequencySetup::Channel::Channel(SettingFlags flags, uint32_t index, double minFrequency,
                                       double maxFrequency, double minSpan, double start,
                                       double stop)
    : SettingsGroup(flags, ChannelRows(index, minFrequency, maxFrequency, minSpan, start, stop)) {}

CenterFrequencySetup::CenterFrequencySetup(bool checkOnCommit, bool transactional,
                                           uint32_t channels, double minFrequency,
                                           double maxFrequency, double minSpan)
    : CenterFrequencySetup(checkOnCommit, transactional, channels, minFrequency, maxFrequency,
                           minSpan, minFrequency, maxFrequency) {}

CenterFrequencySetup::CenterFrequencySetup(bool checkOnCommit, bool transactional,
                                           uint32_t channels, double minFrequency,
                                           double maxFrequency, double minSpan, double start,
                                           double stop)
    : SettingsGroup({checkOnCommit, transactional}) {
  build(GroupRows());
  channels_ = addEntries<Channel>(10, channels, [&](uint32_t i) {
    return std::make_unique<Channel>(flags(), i, minFrequency, maxFrequency, minSpan, start, stop);
  });
}

DoubleSetting* CenterFrequencySetup::getCenterFreqStepSizeManual() const {
  return get<DoubleSetting>(kCenterFreqStepSizeManual);
}
EnumSetting<FreqInputMode>* CenterFrequencySetup::getFreqInputMode() const {
  return get<EnumSetting<FreqInputMode>>(kFreqInputMode);
}
EnumSetting<CenterFreqStepSizeMode>* CenterFrequencySetup::getCenterFreqStepSizeMode() const {
  return get<EnumSetting<CenterFreqStepSizeMode>>(kCenterFreqStepSizeMode);
}
DoubleSetting* CenterFrequencySetup::getFreqOffset() const {
  return get<DoubleSetting>(kFreqOffset);
}
DoubleSetting* CenterFrequencySetup::getCenterFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kCenterFreq);
}
DoubleSetting* CenterFrequencySetup::getSpan(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kSpan);
}
DoubleSetting* CenterFrequencySetup::getStartFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kStartFreq);
}
DoubleSetting* CenterFrequencySetup::getStopFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kStopFreq);
}
DoubleSetting* CenterFrequencySetup::getInternalStartFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kInternalStartFreq);
}
DoubleSetting* CenterFrequencySetup::getInternalStopFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kInternalStopFreq);
}
DoubleSetting* CenterFrequencySetup::getLastSpan(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kLastSpan);
}
EnumSetting<OffOnType>* CenterFrequencySetup::getZeroSpan(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kZeroSpan);
}
EnumSetting<OffOnType>* CenterFrequencySetup::getFullSpan(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kFullSpan);
}
EnumSetting<OffOnType>* CenterFrequencySetup::getAutoSpan(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kAutoSpan);
}
BoolSetting* CenterFrequencySetup::getFreqIndicator(uint32_t c) const {
  return channels_.at(c).get<BoolSetting>(kFreqIndicator);
}

FrequencyGroup::FrequencyGroup(SettingFlags flags, std::unique_ptr<CenterFrequencySetup> center)
    : SettingsGroup(flags), center_(addGroup(Id(0), std::move(center))) {}

DoubleSetting* FrequencyGroup::getCenterFreqStepSizeManual() const {
  return center_->getCenterFreqStepSizeManual();
}
EnumSetting<FreqInputMode>* FrequencyGroup::getFreqInputMode() const {
  return center_->getFreqInputMode();
}
EnumSetting<CenterFreqStepSizeMode>* FrequencyGroup::getCenterFreqStepSizeMode() const {
  return center_->getCenterFreqStepSizeMode();
}
DoubleSetting* FrequencyGroup::getFreqOffset() const {
  return center_->getFreqOffset();
}
DoubleSetting* FrequencyGroup::getCenterFreq(uint32_t c) const {
  return center_->getCenterFreq(c);
}
DoubleSetting* FrequencyGroup::getStopFreq(uint32_t c) const {
  return center_->getStopFreq(c);
}
DoubleSetting* FrequencyGroup::getInternalStartFreq(uint32_t c) const {
  return center_->getInternalStartFreq(c);
}
DoubleSetting* FrequencyGroup::getInternalStopFreq(uint32_t c) const {
  return center_->getInternalStopFreq(c);
}
EnumSetting<OffOnType>* FrequencyGroup::getZeroSpan(uint32_t c) const {
  return center_->getZeroSpan(c);
}
EnumSetting<OffOnType>* FrequencyGroup::getFullSpan(uint32_t c) const {
  return center_->getFullSpan(c);
}
EnumSetting<OffOnType>* FrequencyGroup::getAutoSpan(uint32_t c) const {
  return center_->getAutoSpan(c);
}
BoolSetting* FrequencyGroup::getFreqIndicator(uint32_t c) const {
  return center_->getFreqIndicator(c);
}

}  // namespace Kdl::SA
