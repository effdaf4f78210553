#include "tables/DVBStandard.h"

#include <ctime>
#include <limits>

#include "Serialization/Members.h"

namespace Kdl::Ta::Dvb {

using namespace Kdl::SA::StandardRules;
using Kdl::SA::kStandardDetectorSet;
using Kdl::SA::kStandardRbwSet;

namespace {

constexpr double kLargestDouble = std::numeric_limits<double>::max();
constexpr double kMinChannelBandwidth = 5000000;
constexpr double kMaxChannelBandwidth = 8000000;

uint32_t SystemClock() {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)));
}

StandardClock currentClock = &SystemClock;

bool IsChannelBandwidth(double bandwidth, Sys::Ta::Enum::TvStandard::Type standard) {
  return OneOf(DVBStandard::kChannelBandwidthSet, bandwidth) &&
         (standard == Sys::Ta::Enum::TvStandard::DvbT2 || bandwidth >= kMinChannelBandwidth) &&
         bandwidth <= kMaxChannelBandwidth;
}

}  // namespace

StandardClock SetStandardClock(StandardClock clock) {
  const StandardClock previous = currentClock;
  currentClock = clock ? clock : &SystemClock;
  return previous;
}

DVBStandard::DVBStandard() : Standard("DvbStandard", "Invalid standard") {}

bool DVBStandard::hasValidValues() const {
  return true KDL_DVB_STANDARD_MEMBERS(KDL_STANDARD_RULE, KDL_STANDARD_RULE);
}

void DVBStandard::loadFile(const std::filesystem::path& file) {
  Kdl::SA::LoadStandardFile(*this, file);
}

void DVBStandard::afterLoad() {
  const uint32_t now = currentClock();
  TimeStamp = now == TimeStamp.value ? now + 1 : now;
}

void DVBStandard::registerMembers(Sys::Serialization::MemberMap& map) {
  Standard::registerMembers(map);
  registerOwn(map);
}

void DVBStandard::beforeUnserialize() {
  typeName.clear();
}

void DVBStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  KDL_DVB_STANDARD_MEMBERS(KDL_STANDARD_REGISTER, KDL_STANDARD_REGISTER)
}

}  // namespace Kdl::Ta::Dvb
