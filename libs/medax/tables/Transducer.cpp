/*
 * Keeps lists of frequency and factor points, one per direction, and decides whether they form a
 * usable table. Setters and insertPoint store what they are given; the judgement comes later, when
 * isValid combines the single tests and validate turns a failure into a FileError. Saving and both
 * serialization directions pass through validate, so an invalid table stops there with an
 * exception. The member ids are listed twice, once for the registered maps and once for the direct
 * read, and both lists must agree.
 */
#include "tables/Transducer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "Serialization/DirectFields.h"
#include "Serialization/Members.h"
#include "tables/TableFile.h"

namespace Sys::SA {

namespace ser = Sys::Serialization;

namespace {

constexpr const char* kTypeName = "SaTransducer";

}  // namespace

Transducer::Transducer(size_t n) : directions(n) {}

// typeName is left to its initializer. A transducer whose read stopped before member 0 has an
// empty type name and is invalid, yet its copy carries the proper one.
Transducer::Transducer(const Transducer& other)
    : Serializeable(other),
      name(other.name),
      description(other.description),
      unit(other.unit),
      directions(other.directions) {}

std::unique_ptr<Transducer> Transducer::clone() const {
  return std::make_unique<Transducer>(*this);
}

void Transducer::clear() {
  for (Direction& d : directions) d.clear();
  name.clear();
  description.clear();
  unit = Sys::Unit::None;
}

void Transducer::setName(const std::u16string& text) {
  name = Kdl::SA::CutTableText(text);
}

void Transducer::setDescription(const std::u16string& text) {
  description = Kdl::SA::CutTableText(text);
}

size_t Transducer::getNumberOfPoints() const {
  // setNrOfDirections(0) leaves no directions, and front() on an empty vector is undefined.
  return directions.empty() ? 0 : directions.front().size();
}

const Transducer::Direction& Transducer::getDirection(size_t direction) const {
  if (direction >= directions.size()) throw std::out_of_range("direction index out of range");
  return directions[direction];
}

Transducer::Direction& Transducer::directionAt(size_t direction) {
  if (direction >= directions.size()) throw std::out_of_range("direction index out of range");
  return directions[direction];
}

void Transducer::insertPoint(const Point& point, size_t direction) {
  directionAt(direction).push_back(point);
}

void Transducer::sortDirection(size_t direction) {
  // A total order: NaN frequencies after all others.
  std::stable_sort(directionAt(direction).begin(), directionAt(direction).end(),
                   [](const Point& a, const Point& b) {
                     // With a plain a.x < b.x a NaN would count as equal to both 1 and 2 although
                     // 1 < 2, which breaks the ordering stable_sort requires. Here (5, NaN) gives
                     // true, (NaN, 5) false and (NaN, NaN) false.
                     if (std::isnan(a.x) || std::isnan(b.x))
                       return !std::isnan(a.x) && std::isnan(b.x);
                     return a.x < b.x;
                   });
}

bool Transducer::isUnitValid() const {
  switch (unit) {
    case Sys::Unit::dBuV_m:
    case Sys::Unit::dBuA_m:
      return true;
    case Sys::Unit::dB:
      return directions.size() != 3;
    default:
      return false;
  }
}

bool Transducer::isNumberOfDirectionsValid() const {
  return directions.size() == 1 || directions.size() == 3;
}

bool Transducer::isNumberOfFactorsValid() const {
  if (directions.empty()) return false;
  const size_t n = directions.front().size();
  return std::all_of(directions.begin(), directions.end(), [n](const Direction& d) {
    return d.size() >= kMinPoints && d.size() <= kMaxPoints && d.size() == n;
  });
}

bool Transducer::areFactorsValid() const {
  // The range is written as a negated conjunction so that NaN fails: each comparison with NaN is
  // false, and the negation rejects the point.
  for (const Direction& d : directions)
    for (const Point& p : d)
      if (!(p.x >= 0 && p.x <= kMaxFrequency && p.y >= -kMaxFactor && p.y <= kMaxFactor))
        return false;
  return true;
}

// Equal neighbours fail, so a direction with duplicate frequencies is rejected even after
// sortDirection. Directions of 0 or 1 points pass here; isNumberOfFactorsValid rejects those.
bool Transducer::areFactorsAscending() const {
  for (const Direction& d : directions)
    for (size_t i = 1; i < d.size(); ++i)
      if (!Sys::IsDefinitelyGreater(d[i].x, d[i - 1].x, Kdl::SA::kTableUlps)) return false;
  return true;
}

bool Transducer::isValid() const {
  // Tested before the name, because a failed read can leave both empty and must not pass as a
  // valid unnamed transducer.
  if (typeName != kTypeName) return false;
  if (name.empty()) return true;
  return isNumberOfDirectionsValid() && isUnitValid() && isNumberOfFactorsValid() &&
         areFactorsValid() && areFactorsAscending();
}

void Transducer::validate() const {
  if (isValid()) return;
  // The bare "." remains when only the type name is wrong. With a valid unit, zero directions are
  // reported as an invalid number of factors, since that test comes before the direction count.
  const char* reason = ".";
  if (!isUnitValid()) {
    reason = ": Invalid Unit.";
  } else if (!isNumberOfFactorsValid()) {
    reason = ": Invalid number of factors.";
  } else if (!areFactorsValid()) {
    reason = ": Invalid factor detected.";
  } else if (!areFactorsAscending()) {
    reason = ": Factors not in ascending order.";
  } else if (!isNumberOfDirectionsValid()) {
    reason = ": Invalid number of directions.";
  }
  throw Kdl::Common::FileError(std::string("Invalid transducer") + reason);
}

void Transducer::loadFile(const std::filesystem::path& file) {
  Kdl::SA::LoadTableFile(*this, Transducer(1), file);
}

void Transducer::saveFile(const std::filesystem::path& file) {
  // Throws before SaveTableFile is called, so an invalid transducer does not reach the file.
  validate();
  Kdl::SA::SaveTableFile(*this, file);
}

void Transducer::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(typeName));
  map.add(1, ser::Var(name));
}

void Transducer::registerUnserializeMembers(ser::MemberMap& map) {
  map.add(2, ser::Var(description));
  map.add(3, ser::Var(unit));
  map.add(4, ser::Var(directions));
}

void Transducer::registerSerializeMembers(ser::MemberMap& map) {
  // The name is tested separately because isValid accepts an unnamed transducer, whose points may
  // be anything.
  if (name.empty() || !isValid()) return;
  registerUnserializeMembers(map);
}

bool Transducer::readMembersDirect(ser::Source& source) {
  using C = Transducer;
  // The ids must match those in registerMembers and registerUnserializeMembers.
  static constexpr ser::DirectMember kMembers[] = {
      ser::DirectFields::Field<C, &C::typeName>(0), ser::DirectFields::Field<C, &C::name>(1),
      ser::DirectFields::Field<C, &C::description>(2), ser::DirectFields::Field<C, &C::unit>(3),
      ser::DirectFields::Field<C, &C::directions>(4)};
  return ser::DirectFields::Read(*this, kMembers, source);
}

void Transducer::beforeUnserialize() {
  // An unnamed transducer is stored without members 2 to 4; without this clearing, the old
  // description, unit and points would survive such a read.
  clear();
  // A stream without member 0 now leaves the type name empty, so validate rejects it after the
  // read.
  typeName.clear();
}

}  // namespace Sys::SA
