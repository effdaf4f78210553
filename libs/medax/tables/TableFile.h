// What the instrument's table files share.
//
// A table file is a container (Serialization/File.h) with the creator "Unknown creator" and the
// table object as its root:
//
//   0F 05 00 00 00 "Tavir"  0F 0F 00 00 00 "Unknown creator"  11 <members> FF
//
// Every table object stores its type name as member 0 ("SaCableModel", "SaLimitLine",
// "SaChannelTable", "SaTransducer") and its name as member 1; its validation refuses another
// type name, which is how a file of one kind is told from another. A table without content
// writes only these two members.
//
// Saving validates first and writes through a temporary file: a refused or failed save leaves an
// existing file byte-identical. Loading (loadFile of each kind) reads into a fresh object and
// moves it into the target only when the whole file read and validated; on any error the target
// is unchanged. Reading a table in place (as a member of a setup) runs the kind's own reset rules
// instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Serialization/File.h"
#include "Serialization/Serializeable.h"
#include "values/DataPoint.h"

namespace Kdl::SA {

// Longest name and description of a table: bytes of 8-bit text, UTF-16 units of wide text.
inline constexpr size_t kMaxTableTextLength = 32;

// Tolerance of the range and order tests of the tables, in units in the last place.
inline constexpr int32_t kTableUlps = 10;

// The first 32 UTF-16 units of a wide name or description; one fewer where the 32nd would be the
// first half of a surrogate pair.
std::u16string CutTableText(const std::u16string& text);

// Writes the table as a table file; the table's own check runs before any member is written.
void SaveTableFile(Sys::Serialization::Serializeable& table, const std::filesystem::path& file);

// Reads the file into `fresh` and, only when that succeeds, moves it into `target`.
template <class Table>
void LoadTableFile(Table& target, Table fresh, const std::filesystem::path& file) {
  Sys::Serialization::LoadFile(fresh, file);
  target = std::move(fresh);
}

// The shape of cable models and limit lines: type name, name and description (8-bit texts),
// points in insertion order, and cached check results. Every change forgets the cached results;
// isValid and the read and write hooks compute them again.
//
// Stored: 0 type name and 1 name always; the kind's content members (2 and up) are always read
// but written only when the table has points. Reading in place first resets the table (clear) and
// empties its type name; a table that fails its check after reading raises ReadError, and one
// that fails it before writing raises WriteError, both with the kind's text ("Invalid cable
// model"). Row indexes count from 0; a row beyond the points raises std::out_of_range.
class PointTable : public Sys::Serialization::Serializeable {
 public:
  // Stored unchanged: the length is tested by the validation only.
  void setName(const std::string& text);
  std::string getName() const { return name; }
  void setDescription(const std::string& text);
  std::string getDescription() const { return description; }

  // Appends the point (0, 0); returns its row, the point count before the call.
  size_t insertPoint();
  size_t getNumberOfPoints() const { return points.size(); }

  // The cached result of validate, computed when unknown.
  bool isValid() const;
  // The full check: the kind's type name, then valid without points, else the kind's rules.
  bool validate() const;

  // Resets the content; the type name stays.
  virtual void clear() = 0;

  // Validates first (the kind's WriteError), then writes the table file.
  void saveFile(const std::filesystem::path& file);

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
  void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;
  void beforeSerialize() override;
  void beforeUnserialize() override;
  void afterUnserialize() override;

 protected:
  // kind: the type name; invalidText: the text of the read and write errors.
  PointTable(const char* kind, const char* invalidText);

  // The kind's members 2 and up.
  virtual void registerContent(Sys::Serialization::MemberMap& map) = 0;
  // The kind's rules for a table with points.
  virtual bool contentValid() const = 0;

  // Called by every change.
  void forgetChecks() { validityKnown = orderKnown = false; }
  // Empties name, description and points and forgets the checks.
  void clearShape();
  // Name of 1 to 32 and description of at most 32 bytes.
  bool textsFit() const;
  // The cached order check: no x lies more than 10 ulps below the x before it, and every x is
  // finite (a line cannot be evaluated through a non-finite x).
  bool isAscending() const;
  // Whether the x values never decrease at all (cached with the order check).
  bool isNonDecreasing() const;

  DataPoint& pointAt(size_t row);
  const DataPoint& pointAt(size_t row) const;

  std::string typeName;
  std::string name;
  std::string description;
  std::vector<DataPoint> points;

 private:
  void checkOrder() const;

  const char* kind_;
  const char* invalidText_;
  mutable bool validityKnown = false;
  mutable bool valid = false;
  mutable bool orderKnown = false;
  mutable bool ascending = false;
  mutable bool nonDecreasing = false;
};

}  // namespace Kdl::SA
