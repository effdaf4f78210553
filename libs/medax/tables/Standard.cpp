/*
 * Implements what the table standards share: texts, type name, cached validity and the reading and
 * writing hooks. Derived classes supply hasValidValues and registerOwn. Whatever changes a member
 * must call touch, or isValid may return an outdated result.
 */
#include "tables/Standard.h"

#include "Runtime/Compare.h"
#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;

namespace StandardRules {

bool InRange(double v, double lo, double hi) {
  // Both ends are inclusive and widened by kTableUlps, so rounding at a bound does not reject a
  // value.
  return Sys::IsGreaterOrAlmostEqual(v, lo, kTableUlps) &&
         Sys::IsLessOrAlmostEqual(v, hi, kTableUlps);
}

bool AtLeast(double v, double lo) {
  return Sys::IsGreaterOrAlmostEqual(v, lo, kTableUlps);
}

bool IsDetector(TraceDetector detector) {
  return OneOf(kStandardDetectorSet, static_cast<uint32_t>(detector));
}

}  // namespace StandardRules

Standard::Standard(const char* kind, const char* invalidText)
    : typeName(kind), kind_(kind), invalidText_(invalidText) {}

void Standard::setName(const std::u16string& text) {
  name = CutTableText(text);
  // The name matters to validity: an empty one skips the value rules in isValid.
  touch();
}

void Standard::setDescription(const std::u16string& text) {
  description = CutTableText(text);
  touch();
}

bool Standard::isValid() const {
  if (dirty) {
    valid = hasValidTypeName() && (name.empty() || hasValidValues());
    dirty = false;
  }
  return valid;
}

bool Standard::hasValidTypeName() const {
  return typeName == kind_;
}

void Standard::saveFile(const std::filesystem::path& file) {
  checkWritable();
  ser::SaveFile(*this, file, ser::kCreatorPlx4View);
}

void Standard::checkWritable() {
  if (!isValid()) throw ser::WriteError(invalidText_);
}

void Standard::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(name));
  map.add(1, ser::Var(description));
  map.add(2, ser::Var(version));
  map.add(5, ser::Var(typeName));
}

void Standard::registerUnserializeMembers(ser::MemberMap& map) {
  // Own members are registered unconditionally for reading, because the name and validity are not
  // known until the source has been read.
  registerOwn(map);
}

void Standard::registerSerializeMembers(ser::MemberMap& map) {
  // An unnamed standard can be valid with unchecked values, so only its shared members are
  // written.
  if (!name.empty() && isValid()) registerOwn(map);
}

void Standard::beforeSerialize() {
  checkWritable();
  version = 1;
}

void Standard::beforeUnserialize() {
  name.clear();
  description.clear();
  // A source without a type name leaves this empty, and the check after reading then fails.
  typeName.clear();
  version = 1;
}

void Standard::afterUnserialize() {
  // Reading fills the fields without the setters, so the cached validity must be dropped before
  // isValid is asked.
  touch();
  if (!isValid()) throw ser::ReadError(invalidText_);
}

}  // namespace Kdl::SA
