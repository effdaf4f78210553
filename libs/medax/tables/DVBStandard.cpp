/*
 * Checks, registers and reads a digital-TV standard from one member table,
 * KDL_DVB_STANDARD_MEMBERS. The macro handed to the table decides whether an entry becomes a
 * validity rule, a map registration or an item of the constant list for direct reading, so the
 * three stay in step. A replaceable clock, shared by all instances, supplies the time stamp that
 * afterLoad sets.
 */
#include "tables/DVBStandard.h"

#include <array>
#include <ctime>
#include <iterator>
#include <limits>

#include "Serialization/DirectFields.h"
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
  // 1700000 is in the set but below the 5 MHz minimum, so it passes for DvbT2 alone.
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
  // Stored 1000 and clock 1000 give 1001; clock 1005 gives 1005. At the largest 32-bit value now +
  // 1 wraps to 0, which still differs from the stored stamp.
  TimeStamp = now == TimeStamp.value ? now + 1 : now;
}

void DVBStandard::registerMembers(Sys::Serialization::MemberMap& map) {
  Standard::registerMembers(map);
  // The separate read and write registrations are empty in this class, so the own members must be
  // added here, and are added once.
  registerOwn(map);
}

void DVBStandard::beforeUnserialize() {
  typeName.clear();
}

void DVBStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  KDL_DVB_STANDARD_MEMBERS(KDL_STANDARD_REGISTER, KDL_STANDARD_REGISTER)
}

// The members of registerMembers (the standard's, then the own ones), in id order.
bool DVBStandard::readMembersDirect(Sys::Serialization::Source& source) {
  using C = DVBStandard;
#define KDL_DVB_DIRECT(id, T, N, initial, rule) \
  Sys::Serialization::DirectFields::Field<C, &C::N>(id),
  static constexpr Sys::Serialization::DirectMember kMembers[] = {
      Sys::Serialization::DirectFields::Field<C, &C::name>(0),
      Sys::Serialization::DirectFields::Field<C, &C::description>(1),
      Sys::Serialization::DirectFields::Field<C, &C::version>(2),
      KDL_DVB_STANDARD_MEMBERS(KDL_DVB_DIRECT, KDL_DVB_DIRECT)};
#undef KDL_DVB_DIRECT
  static_assert(kMembers[3].id == 4 && kMembers[4].id == 6, "the type name (5) is inserted below");
  static constexpr auto kSorted = [] {
    std::array<Sys::Serialization::DirectMember, std::size(kMembers) + 1> list{};
    size_t n = 0;
    for (const auto& m : kMembers) {
      // Ids 0, 1, 2 and 4 fill slots 0 to 3. Id 6 then arrives with n at 4, so the type name takes
      // slot 4 and id 6 slot 5; n has moved on, so nothing is inserted twice.
      if (m.id > 5 && n == 4)
        list[n++] = Sys::Serialization::DirectFields::Field<C, &C::typeName>(5);
      list[n++] = m;
    }
    return list;
  }();
  // A derived class may register more members than this list holds, so it is refused before
  // anything is read from the source.
  if (typeid(*this) != typeid(C)) return false;
  void* const parts[] = {this};
  Sys::Serialization::ReadDirectComposite(source, kSorted, parts);
  return true;
}

}  // namespace Kdl::Ta::Dvb
