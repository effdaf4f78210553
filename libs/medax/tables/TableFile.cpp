/*
 * Keeps a point table's texts, points and cached check results in step, and puts the check before
 * writing and after reading. A change drops the cached results; isValid then runs validate, which
 * asks the kind's contentValid. The order of the points is cached apart from the validity, so it
 * is computed only when asked for.
 */
#include "tables/TableFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Runtime/Compare.h"
#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;

void SaveTableFile(ser::Serializeable& table, const std::filesystem::path& file) {
  ser::SaveFile(table, file, ser::kCreatorUnknown);
}

std::u16string CutTableText(const std::u16string& text) {
  size_t n = std::min(text.size(), kMaxTableTextLength);
  // With 33 units and the first half of a pair at index 31, n drops from 32 to 31 so that the pair
  // is not split.
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return text.substr(0, n);
}

PointTable::PointTable(const char* kind, const char* invalidText)
    : typeName(kind), kind_(kind), invalidText_(invalidText) {}

void PointTable::setName(const std::string& text) {
  name = text;
  forgetChecks();
}

void PointTable::setDescription(const std::string& text) {
  description = text;
  forgetChecks();
}

size_t PointTable::insertPoint() {
  points.emplace_back(0.0, 0.0);
  forgetChecks();
  return points.size() - 1;
}

void PointTable::clearShape() {
  name.clear();
  description.clear();
  points.clear();
  forgetChecks();
}

DataPoint& PointTable::pointAt(size_t row) {
  if (row >= points.size()) throw std::out_of_range("row index out of range");
  return points[row];
}

const DataPoint& PointTable::pointAt(size_t row) const {
  if (row >= points.size()) throw std::out_of_range("row index out of range");
  return points[row];
}

bool PointTable::isValid() const {
  return validityKnown ? valid : validate();
}

bool PointTable::validate() const {
  // Without points contentValid is not called: an empty table with the right type name is valid
  // whatever its name.
  valid = typeName == kind_ && (points.empty() || contentValid());
  validityKnown = true;
  return valid;
}

bool PointTable::textsFit() const {
  return !name.empty() && name.size() <= kMaxTableTextLength &&
         description.size() <= kMaxTableTextLength;
}

void PointTable::checkOrder() const {
  ascending = true;
  nonDecreasing = true;
  for (size_t i = 0; i < points.size() && ascending; ++i) {
    const double x = points[i].x;
    if (!std::isfinite(x)) {
      ascending = false;
    } else if (i > 0 && x < points[i - 1].x) {
      nonDecreasing = false;
      // A step back of up to 10 ulps clears nonDecreasing only; a larger one clears ascending too
      // and ends the loop.
      ascending = Sys::UlpDistance(points[i - 1].x, x) <= kTableUlps;
    }
  }
  orderKnown = true;
}

bool PointTable::isAscending() const {
  if (!orderKnown) checkOrder();
  return ascending;
}

bool PointTable::isNonDecreasing() const {
  if (!orderKnown) checkOrder();
  return nonDecreasing;
}

void PointTable::saveFile(const std::filesystem::path& file) {
  if (!isValid()) throw ser::WriteError(invalidText_);
  SaveTableFile(*this, file);
}

void PointTable::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(typeName));
  map.add(1, ser::Var(name));
}

void PointTable::registerUnserializeMembers(ser::MemberMap& map) {
  registerContent(map);
}

void PointTable::registerSerializeMembers(ser::MemberMap& map) {
  if (!points.empty()) registerContent(map);
}

void PointTable::beforeSerialize() {
  if (!isValid()) throw ser::WriteError(invalidText_);
}

void PointTable::beforeUnserialize() {
  clear();
  // clear leaves the type name, so it is emptied here: a source that lacks member 0 must fail the
  // check, not pass on the old name.
  typeName.clear();
}

void PointTable::afterUnserialize() {
  // Reading fills the members without the setters, so a cached order could belong to other points.
  forgetChecks();
  if (!validate()) throw ser::ReadError(invalidText_);
}

}  // namespace Kdl::SA
