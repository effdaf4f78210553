// A transducer table: the correction factors of an antenna or other transducer over frequency,
// one list of points per direction (1, or 3 for the x, y and z components), as the instrument
// keeps it in a table file (".PRITRD", ".SECTRD", ".ISOTRD", type name "SaTransducer").
//
// Stored members (TableFile.h; 2 to 4 are written only for a valid, named transducer):
//   0 type name (15)   1 name (16, wide)   2 description (16, wide)   3 unit (20)
//   4 directions (18 of 18 of 17: per direction its points, 0 frequency in Hz, 1 factor)
//
// Name and description are cut to 32 UTF-16 units when set (never inside a surrogate pair); no
// other setter tests its value. The validity is computed on every request; validate reports the
// first failing test as the reason. Reading in place clears the transducer (keeping the number
// of directions) and empties its type name. A direction index beyond the directions raises
// std::out_of_range and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Unit.h"
#include "Serialization/Serializeable.h"
#include "values/DataPoint.h"

namespace Sys::SA {

class Transducer : public Sys::Serialization::Serializeable {
 public:
  using Point = Sys::DataPoint<double>;
  using Direction = std::vector<Point>;

  static constexpr size_t kMaxPoints = 1000;
  static constexpr size_t kMinPoints = 2;
  static constexpr double kMaxFrequency = 2e11;
  static constexpr double kMaxFactor = 200.0;

  // n empty directions (every user passes 1).
  explicit Transducer(size_t directions = 1);
  // Copies name, description, unit and directions; the type name is the kind's own.
  Transducer(const Transducer& other);
  Transducer(Transducer&&) = default;
  Transducer& operator=(Transducer&&) = default;
  Transducer& operator=(const Transducer&) = delete;

  // A copy owned by the caller; an error while copying passes on.
  std::unique_ptr<Transducer> clone() const;

  // Removes every point (the directions stay), empties the texts, unit 0.
  void clear();

  void setName(const std::u16string& text);
  std::u16string getName() const { return name; }
  void setDescription(const std::u16string& text);
  std::u16string getDescription() const { return description; }
  void setUnit(Sys::Unit::Type u) { unit = u; }
  Sys::Unit::Type getUnit() const { return unit; }

  // New directions are empty; surplus ones go with their points.
  void setNrOfDirections(uint32_t n) { directions.resize(n); }
  size_t getNrOfDirections() const { return directions.size(); }
  // The points of direction 0 (0 without directions).
  size_t getNumberOfPoints() const;
  const Direction& getDirection(size_t direction) const;
  // Appends a copy of the point to the direction.
  void insertPoint(const Point& point, size_t direction);
  // Sorts the direction by ascending frequency; equal frequencies keep their order.
  void sortDirection(size_t direction);

  // Type name "SaTransducer"; an unnamed transducer is valid; otherwise every single test.
  bool isValid() const;
  // dBuV/m and dBuA/m always; dB unless there are exactly 3 directions.
  bool isUnitValid() const;
  // 1 or 3 directions.
  bool isNumberOfDirectionsValid() const;
  // At least one direction, each of 2 to 1000 points, all as many as the first.
  bool isNumberOfFactorsValid() const;
  // Frequencies 0 to 2e11 Hz and factors -200 to 200.
  bool areFactorsValid() const;
  // Each frequency more than 10 ulps above the one before, in every direction.
  bool areFactorsAscending() const;
  // Returns when valid; otherwise FileError "Invalid transducer" with the reason of the first
  // failing test (unit, number of factors, factor, order, number of directions), or ".".
  void validate() const;

  // Reads a transducer file; the transducer changes only when the whole file reads and
  // validates.
  void loadFile(const std::filesystem::path& file);
  // Validates, then writes the table file.
  void saveFile(const std::filesystem::path& file);

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
  void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  void beforeSerialize() override { validate(); }
  void beforeUnserialize() override;
  void afterUnserialize() override { validate(); }

 private:
  Direction& directionAt(size_t direction);

  std::string typeName = "SaTransducer";
  std::u16string name;
  std::u16string description;
  Sys::Unit::Type unit = Sys::Unit::None;
  std::vector<Direction> directions;
};

}  // namespace Sys::SA
