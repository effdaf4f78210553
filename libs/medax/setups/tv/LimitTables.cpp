/*
 * Keeps the limit tables of three families of standards, with their checks and their storage. The
 * values lie in a record within a data block, and the limit objects work on the fields of that
 * record. The constructors bind the limits and collect the standard's own ones in a list, so
 * clearing, checking and storing can loop over them without knowing the standard. Members are
 * stored through a registration or through an equivalent sorted list shared per kind. Loading a
 * file checks its tag first, reads into a fresh table and then copies the block.
 */
#include "setups/tv/LimitTables.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "Serialization/DirectMembers.h"
#include "Serialization/File.h"
#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

namespace {

// The text of a char array of n places, up to its terminator or its end.
std::string ArrayText(const char* text, size_t n) {
  if (n == 0) return {};  // an empty collection from a file has no array at all
  return std::string(text, strnlen(text, n));
}

// The first 32 characters, zero-terminated (the arrays hold 33). The array is stored whole, so
// the places after the terminator are zeroed: nothing of an earlier text stays in a file.
void StoreText(char* target, const std::string& text) {
  // A text of 40 characters is cut to 32 and one zero follows; for "abc" 3 characters are copied
  // and 30 places zeroed. The target must have all 33 places.
  const size_t n = std::min(text.size(), kLimitTableTextLength);
  std::memcpy(target, text.data(), n);
  std::memset(target + n, 0, kLimitTableTextLength + 1 - n);
}

// A char array of n places stored as a collection of all n (the tag, whose length differs per
// table kind).
class CharArrayMember final : public Sys::Serialization::Member {
 public:
  CharArrayMember(char* text, size_t n) : text_(text), n_(static_cast<uint32_t>(n)) {}
  void read(Sys::Serialization::Source& source) override {
    // The collection wraps the table's own array, so the codec works on it in place.
    Collection places(text_, n_, n_);
    Sys::Serialization::Codec<Collection>::readTagged(source, places);
  }
  void write(Sys::Serialization::Destination& destination) override {
    Sys::Serialization::Codec<Collection>::writeTagged(destination, Collection(text_, n_, n_));
  }

 private:
  using Collection = Sys::Serialization::TruncatedCollection<char>;
  // Not owned: the array must outlive this member.
  char* text_;
  uint32_t n_;
};

}  // namespace

// The whole text up to the terminator must match, so a tag that merely begins like a known one
// gives None, as an empty one does.
LimitTableKind LimitTableKindOfTag(const char* tag, size_t n) {
  const std::string text = ArrayText(tag, n);
  if (text == kDvbTHTag) return LimitTableKind::DvbTH;
  if (text == kIsdbTTag) return LimitTableKind::IsdbT;
  if (text == kDvbT2Tag) return LimitTableKind::DvbT2;
  return LimitTableKind::None;
}

// A limit's range value in its type, converted once per table kind (an error rate from a double
// takes a logarithm and a power).
#define SYS_TA_DVB_VALUE(T, x) \
  ([] {                        \
    static const T value(x);   \
    return value;              \
  }())

// The limits' initializers: `record` is the table's record (the common one for the common
// limits). The error-rate rows carry their range in one macro: expand the arguments first.
#define SYS_TA_DVB_INIT_LIMIT(Name, id, T, ...) SYS_TA_DVB_INIT_LIMIT_(Name, id, T, __VA_ARGS__)
// The expansion begins with a comma because it continues a constructor's initializer list. The
// limit gets the address of its field in `record`, which is why a variable of that name must be in
// scope.
#define SYS_TA_DVB_INIT_LIMIT_(Name, id, T, lo, hi, res, low, high)          \
  , Name##_(&record->Name, SYS_TA_DVB_VALUE(T, lo), SYS_TA_DVB_VALUE(T, hi), \
            SYS_TA_DVB_VALUE(T, res), low, high)
#define SYS_TA_DVB_INIT_LAYER_ONE(Name, T, layer, lo, hi, res, low, high)              \
  LimitData<T>(&record->Name[layer], SYS_TA_DVB_VALUE(T, lo), SYS_TA_DVB_VALUE(T, hi), \
               SYS_TA_DVB_VALUE(T, res), low, high)
#define SYS_TA_DVB_INIT_LAYER(Name, id, T, ...) SYS_TA_DVB_INIT_LAYER_(Name, id, T, __VA_ARGS__)
// Writes out the three elements for layers 0, 1 and 2, each bound to its own place in the record's
// array. A change in the number of layers has to be made here too.
#define SYS_TA_DVB_INIT_LAYER_(Name, id, T, ...)              \
  , Name##_ {                                                 \
    {                                                         \
      SYS_TA_DVB_INIT_LAYER_ONE(Name, T, 0, __VA_ARGS__),     \
          SYS_TA_DVB_INIT_LAYER_ONE(Name, T, 1, __VA_ARGS__), \
          SYS_TA_DVB_INIT_LAYER_ONE(Name, T, 2, __VA_ARGS__)  \
    }                                                         \
  }
#define SYS_TA_DVB_ADD_LIMIT(Name, id, ...) addLimit(id, Name##_);
// Uses the variable `layer` of the loop around it. A limit with base id n gets n, n + 5 and n + 10
// for the three layers, so two base ids must not differ by 5 or 10.
#define SYS_TA_DVB_ADD_LAYER_LIMIT(Name, id, ...) \
  addLimit(static_cast<uint8_t>(id + 5 * layer), Name##_[layer]);

// The common record and the tag are passed separately because the tag array belongs to the
// standard's record and its length differs per kind.
Limits_Common_Data::Limits_Common_Data(LimitsCommonRecord* record, char* tag, size_t tagSize,
                                       const char* tagText)
    : common_(record),
      tag_(tag),
      tagSize_(tagSize) SYS_TA_DVB_COMMON_LIMITS(SYS_TA_DVB_INIT_LIMIT) {
  common_->name[0] = '\0';
  common_->description[0] = '\0';
  common_->demodulatorUnlocked = false;
  common_->fecUnlocked = false;
  // The markers start off, so the flags of a new table do not count as changed.
  common_->demodulatorUnlockedChanged = false;
  common_->fecUnlockedChanged = false;
  std::memset(tag_, 0, tagSize_);
  // At most tagSize_ - 1 characters are copied over the zeroed array, so a terminator remains: a
  // tag of 4 characters in an array of 10 is followed by 6 zeros.
  std::memcpy(tag_, tagText, std::min(std::strlen(tagText), tagSize_ - 1));
}

// Called from the standards' constructors. The position in the list matters: limit k becomes part
// k + 1 of the direct members. The entry points at a limit inside this same table, so it holds as
// long as the table stays where it is.
void Limits_Common_Data::addLimit(uint8_t id, LimitBase& limit) {
  if (standardCount_ == kMaxStandardLimits) throw std::logic_error("limit table: too many limits");
  standard_[standardCount_++] = Entry{id, &limit};
}

Limits_Common_Data::~Limits_Common_Data() = default;

// The marker is set when the value really differs and then stays: going from off to on and back to
// off still counts as changed until clearFlagMarkers.
void Limits_Common_Data::setDemodulatorUnlocked(bool value) {
  const bool before = common_->demodulatorUnlocked;
  common_->demodulatorUnlocked = value;
  if (common_->demodulatorUnlocked != before) common_->demodulatorUnlockedChanged = true;
}

void Limits_Common_Data::setFECUnlocked(bool value) {
  const bool before = common_->fecUnlocked;
  common_->fecUnlocked = value;
  if (common_->fecUnlocked != before) common_->fecUnlockedChanged = true;
}

// The flags go through their setters, so clearing one that was on marks it as changed. The tag is
// left alone, and the table keeps its kind.
void Limits_Common_Data::clear() {
  PowerLevel_.clear();
  CrestFactor_.clear();
  setName("");
  setDescription("");
  setDemodulatorUnlocked(false);
  setFECUnlocked(false);
  common_->powerLevelUnit = Sys::Unit::Type(1);  // dBm
  for (const Entry* entry = standardBegin(); entry != standardEnd(); ++entry) entry->limit->clear();
}

void Limits_Common_Data::setName(const std::string& text) {
  StoreText(common_->name, text);
}

std::string Limits_Common_Data::getName() const {
  // Just the first 32 of the 33 places are searched, so a stored array without a terminator gives
  // 32 characters and no read past its end.
  return ArrayText(common_->name, kLimitTableTextLength);
}

void Limits_Common_Data::setDescription(const std::string& text) {
  StoreText(common_->description, text);
}

std::string Limits_Common_Data::getDescription() const {
  return ArrayText(common_->description, kLimitTableTextLength);
}

bool Limits_Common_Data::isValid() const {
  if (!PowerLevel_.isValid() || !CrestFactor_.isValid()) return false;
  // The tag is a stored member, so reading another kind's file into this table replaces it. The
  // table is then invalid even if all its limits are in order.
  if (tagKind() != kind()) return false;
  return std::all_of(standardBegin(), standardEnd(),
                     [](const Entry& entry) { return entry.limit->isValid(); });
}

// Looks at the limits and the two flags; name, description and unit take no part.
bool Limits_Common_Data::isChanged() const {
  if (PowerLevel_.isChanged() || CrestFactor_.isChanged()) return true;
  if (common_->demodulatorUnlockedChanged || common_->fecUnlockedChanged) return true;
  return std::any_of(standardBegin(), standardEnd(),
                     [](const Entry& entry) { return entry.limit->isChanged(); });
}

// Resets the markers of the two flags; the limits keep their own state of change.
void Limits_Common_Data::clearFlagMarkers() {
  common_->demodulatorUnlockedChanged = false;
  common_->fecUnlockedChanged = false;
}

// The ids of the common members appear again in sortMembers. The two must agree, or the two ways
// of storing a table would differ.
void Limits_Common_Data::registerMembers(Sys::Serialization::MemberMap& map) {
  using Sys::Serialization::Var;
  // The tag: a char collection of the array's full length; of a longer stored one the array's
  // length is taken and the rest skipped.
  map.add(5, std::make_unique<CharArrayMember>(tag_, tagSize_));
  map.add(15, Var(PowerLevel_));
  map.add(21, Var(common_->name));
  map.add(22, Var(common_->description));
  map.add(23, Var(common_->powerLevelUnit));
  map.add(24, Var(CrestFactor_));
  map.add(40, Var(common_->demodulatorUnlocked));
  map.add(41, Var(common_->fecUnlocked));
  for (const Entry* entry = standardBegin(); entry != standardEnd(); ++entry)
    map.add(entry->id, Var(*entry->limit));
}

namespace {

// The parts of Limits_Common_Data's direct members: part 0 is the table (its fields by number),
// part k > 0 the standard limit k - 1.
enum CommonField : uint32_t { kTag, kPowerLevel, kName, kDescription, kUnit, kCrest, kDemod, kFec };

}  // namespace

// The callback of the common entries in the direct list. `table` is part 0 and `field` a
// CommonField number; each branch must read the type that registerMembers gives the same member.
void Limits_Common_Data::readField(void* table, uint32_t field,
                                   Sys::Serialization::Source& source) {
  using Sys::Serialization::Codec;
  auto& t = *static_cast<Limits_Common_Data*>(table);
  LimitsCommonRecord& c = *t.common_;
  switch (field) {
    case kTag: {
      Sys::Serialization::TruncatedCollection<char> places(
          t.tag_, static_cast<uint32_t>(t.tagSize_), static_cast<uint32_t>(t.tagSize_));
      Codec<decltype(places)>::readTagged(source, places);
      break;
    }
    case kPowerLevel:
      // The fixed form is tried first and the general codec takes over when it answers false. The
      // codec then starts from the member's tag, so a false answer must leave the source where it
      // was.
      if (!t.PowerLevel_.readTaggedFixed(source))
        Codec<LimitData<double>>::readTagged(source, t.PowerLevel_);
      break;
    case kName:
      Codec<char[33]>::readTagged(source, c.name);
      break;
    case kDescription:
      Codec<char[33]>::readTagged(source, c.description);
      break;
    case kUnit: {
      Sys::Unit::Type unit{};
      // Read into a local first: if the codec throws, the record keeps its former unit.
      Codec<Sys::Unit::Type>::readTagged(source, unit);
      c.powerLevelUnit = unit;
      break;
    }
    case kCrest:
      if (!t.CrestFactor_.readTaggedFixed(source))
        Codec<LimitData<double>>::readTagged(source, t.CrestFactor_);
      break;
    // Serves both flags. The value goes straight into the record and not through the setter, so a
    // read does not set the changed markers.
    default: {
      bool value = false;
      Codec<bool>::readTagged(source, value);
      if (field == kDemod)
        c.demodulatorUnlocked = value;
      else
        c.fecUnlocked = value;
      break;
    }
  }
}

// The counterpart of readField, with the same numbers and types. The default branch again serves
// both flags.
void Limits_Common_Data::writeField(void* table, uint32_t field,
                                    Sys::Serialization::Destination& destination) {
  using Sys::Serialization::Codec;
  auto& t = *static_cast<Limits_Common_Data*>(table);
  LimitsCommonRecord& c = *t.common_;
  switch (field) {
    case kTag:
      // The array is written at its full length, with the zeros after the text.
      Codec<Sys::Serialization::TruncatedCollection<char>>::writeTagged(
          destination,
          Sys::Serialization::TruncatedCollection<char>(t.tag_, static_cast<uint32_t>(t.tagSize_),
                                                        static_cast<uint32_t>(t.tagSize_)));
      break;
    case kPowerLevel:
      Codec<LimitData<double>>::writeTagged(destination, t.PowerLevel_);
      break;
    case kName:
      Codec<char[33]>::writeTagged(destination, c.name);
      break;
    case kDescription:
      Codec<char[33]>::writeTagged(destination, c.description);
      break;
    case kUnit: {
      const Sys::Unit::Type unit = c.powerLevelUnit;
      Codec<Sys::Unit::Type>::writeTagged(destination, unit);
      break;
    }
    case kCrest:
      Codec<LimitData<double>>::writeTagged(destination, t.CrestFactor_);
      break;
    default: {
      const bool value = field == kDemod ? bool{c.demodulatorUnlocked} : bool{c.fecUnlocked};
      Codec<bool>::writeTagged(destination, value);
      break;
    }
  }
}

namespace {

void ReadStandardLimit(void* limit, uint32_t, Sys::Serialization::Source& source) {
  // The part was stored as a LimitBase pointer, and a void pointer must be cast back to that same
  // type.
  auto& l = *static_cast<LimitBase*>(limit);
  if (!l.readTaggedFixed(source)) Sys::Serialization::Codec<LimitBase>::readTagged(source, l);
}
void WriteStandardLimit(void* limit, uint32_t, Sys::Serialization::Destination& destination) {
  Sys::Serialization::Codec<LimitBase>::writeTagged(destination, *static_cast<LimitBase*>(limit));
}

}  // namespace

// The members of registerMembers: the common ones, then the standard limits, ordered by id (the
// first of an id wins). The list depends only on the standard's ids, the same for every table of
// a kind: it is sorted once per kind, and again only for a table whose ids differ from its kind's.
struct Limits_Common_Data::SortedMembers {
  // The standard limits' ids in the order they were added, not sorted; they show which tables the
  // list fits.
  std::array<uint8_t, kMaxStandardLimits> ids{};
  size_t idCount = 0;
  DirectList members{};
  // Entries in use, which is fewer than 8 + idCount when an id occurred twice.
  size_t count = 0;

  // The order counts as well as the ids: the entries hold part numbers, so the same ids added in
  // another order would lead to the wrong limits.
  bool sameIds(const Limits_Common_Data& table) const {
    if (table.standardCount_ != idCount) return false;
    for (size_t k = 0; k < idCount; ++k)
      if (table.standard_[k].id != ids[k]) return false;
    return true;
  }
};

void Limits_Common_Data::sortMembers(SortedMembers& list) const {
  if (standardCount_ + 8 > list.members.size())
    throw std::logic_error("limit table: too many limits for the direct member list");
  using M = Sys::Serialization::DirectMember;
  size_t n = 0;
  // Indexed by CommonField, so the order must follow the enum: kTag is 0 and gives 5, kFec is 7
  // and gives 41.
  const uint8_t ids[] = {5, 15, 21, 22, 23, 24, 40, 41};
  for (uint32_t field = kTag; field <= kFec; ++field)
    list.members[n++] = M{ids[field], 0, field, &readField, &writeField};
  list.idCount = standardCount_;
  for (size_t k = 0; k < standardCount_; ++k) {
    list.ids[k] = standard_[k].id;
    // The third standard limit (k = 2) becomes part 3, because part 0 is the table itself.
    list.members[n++] =
        M{standard_[k].id, static_cast<uint8_t>(k + 1), 0, &ReadStandardLimit, &WriteStandardLimit};
  }
  auto* const begin = list.members.data();
  // A stable sort keeps entries of equal id in the order they were put in, and std::unique keeps
  // the first of them. The common members went in first, so a standard limit with id 24 would give
  // way to the crest factor.
  std::stable_sort(begin, begin + static_cast<std::ptrdiff_t>(n),
                   [](const M& a, const M& b) { return a.id < b.id; });
  const auto end = std::unique(begin, begin + static_cast<std::ptrdiff_t>(n),
                               [](const M& a, const M& b) { return a.id == b.id; });
  list.count = static_cast<size_t>(end - begin);
}

// Gives the list for this table and fills `parts` with its objects. The list holds no object
// pointers, which is what lets tables share it, while the parts are filled anew on each call. The
// result may point into `own`, so the caller must keep both alive while using it.
std::span<const Sys::Serialization::DirectMember> Limits_Common_Data::directMembers(
    SortedMembers& own, PartList& parts) const {
  if (standardCount_ + 1 > parts.size())
    throw std::logic_error("limit table: too many limits for the direct member list");
  // The parts are untyped, non-const pointers because reading and writing share them, so the const
  // of this method is cast away here.
  parts[0] = const_cast<Limits_Common_Data*>(this);
  for (size_t k = 0; k < standardCount_; ++k)
    parts[k + 1] = static_cast<LimitBase*>(standard_[k].limit);
  static constexpr size_t kKinds = 4;
  static std::array<SortedMembers, kKinds> byKind;
  static std::array<std::once_flag, kKinds> sorted;
  const auto kindIndex = static_cast<size_t>(kind());
  const SortedMembers* list = &own;
  if (kindIndex < kKinds) {
    // Tables may be stored from several threads: the first of a kind sorts and the others wait. If
    // the sorting throws, the flag stays open and the next call tries again. Afterwards the shared
    // list is just read.
    std::call_once(sorted[kindIndex], [&] { sortMembers(byKind[kindIndex]); });
    list = &byKind[kindIndex];
  }
  // The shared list comes from the first table of the kind that got here. A table with other ids
  // gets its own list and leaves the shared one as it is.
  if (!list->sameIds(*this)) {
    sortMembers(own);
    list = &own;
  }
  return {list->members.data(), list->count};
}

bool Limits_Common_Data::readMembersDirect(Sys::Serialization::Source& source) {
  // Both live on the stack until the composite has been read, as the list and its parts require.
  SortedMembers own;
  PartList parts;
  Sys::Serialization::ReadDirectComposite(source, directMembers(own, parts), parts.data());
  return true;
}

bool Limits_Common_Data::writeMembersDirect(Sys::Serialization::Destination& destination) {
  SortedMembers own;
  PartList parts;
  Sys::Serialization::WriteDirectComposite(destination, directMembers(own, parts), parts.data());
  return true;
}

// The list of limits is expanded twice: once to initialize them on the record, once in the body to
// add them. The length of the tag comes from sizeof, so the record must hold it as an array and
// not as a pointer.
Limits_DVBT_H_Data::Limits_DVBT_H_Data(Record* record)
    : Limits_Common_Data(&record->common, record->tag, sizeof(record->tag), kDvbTHTag)
          SYS_TA_DVB_DVBTH_LIMITS(SYS_TA_DVB_INIT_LIMIT){SYS_TA_DVB_DVBTH_LIMITS(
              SYS_TA_DVB_ADD_LIMIT)} Limits_DVBT_H_Data::~Limits_DVBT_H_Data() = default;

Limits_DVBT2_Data::Limits_DVBT2_Data(Record* record)
    : Limits_Common_Data(&record->common, record->tag, sizeof(record->tag), kDvbT2Tag)
          SYS_TA_DVB_DVBT2_LIMITS(SYS_TA_DVB_INIT_LIMIT){SYS_TA_DVB_DVBT2_LIMITS(
              SYS_TA_DVB_ADD_LIMIT)} Limits_DVBT2_Data::~Limits_DVBT2_Data() = default;

Limits_ISDB_T_Data::Limits_ISDB_T_Data(Record* record)
    : Limits_Common_Data(&record->common, record->tag, sizeof(record->tag), kIsdbTTag)
          SYS_TA_DVB_ISDBT_LIMITS(SYS_TA_DVB_INIT_LIMIT)
              SYS_TA_DVB_ISDBT_LAYER_LIMITS(SYS_TA_DVB_INIT_LAYER) {
  // The plain limits are added first, then those of the layers, layer by layer.
  SYS_TA_DVB_ISDBT_LIMITS(SYS_TA_DVB_ADD_LIMIT)
  for (uint32_t layer = 0; layer < kIsdbTLayers; ++layer) {
    SYS_TA_DVB_ISDBT_LAYER_LIMITS(SYS_TA_DVB_ADD_LAYER_LIMIT)
  }
}
Limits_ISDB_T_Data::~Limits_ISDB_T_Data() = default;

namespace {

template <class Table>
void Save(Table& table, const std::filesystem::path& file) {
  Sys::Serialization::SaveFile(table, file, Sys::Serialization::kCreatorPlx4View);
}

// The kind the tag (member 5) of a limit-table file names, whatever its length; the other
// members are skipped, so a damaged file raises here.
LimitTableKind FileKind(const std::filesystem::path& file) {
  // A root that knows member 5 alone. The vector takes a tag of any length, so one type fits the
  // files of all kinds.
  class TagOnly : public Sys::Serialization::Serializeable {
   public:
    void registerMembers(Sys::Serialization::MemberMap& map) override {
      map.add(5, Sys::Serialization::Var(tag));
    }
    std::vector<char> tag;
  } root;
  Sys::Serialization::LoadFile(root, file);
  // Without a tag in the file the vector is empty and its data pointer may be null; the length 0
  // then gives None before the pointer is used.
  return LimitTableKindOfTag(root.tag.data(), root.tag.size());
}

template <class Table>
LimitTableKind Load(Table& table, const std::filesystem::path& file) {
  const LimitTableKind found = FileKind(file);
  // A file of another kind leaves the table untouched. The caller learns of it by comparing the
  // result with the table's kind.
  if (found != table.kind()) return found;
  // Reading into a fresh table keeps the caller's one intact when the file raises half-way.
  // Members missing from the file get their constructed values and not what the caller's table
  // held before.
  Table fresh("LimitTable", 0, false);
  Sys::Serialization::LoadFile(fresh, file);
  // Same kind, same fixed data: the block is the whole table.
  table.lockWrite();
  // The file has been read by now, so the write lock covers just the copy. The limits of the
  // caller's table still refer to its own block and see the new values there.
  std::memcpy(table.data(), fresh.data(), table.dataSize());
  table.unlockWrite();
  return found;
}

}  // namespace

// One overload per table type keeps the templates private to the implementation.
void SaveLimitTableFile(Limits_DVBT_H_DOB& table, const std::filesystem::path& file) {
  Save(table, file);
}
void SaveLimitTableFile(Limits_ISDB_T_DOB& table, const std::filesystem::path& file) {
  Save(table, file);
}
void SaveLimitTableFile(Limits_DVBT2_DOB& table, const std::filesystem::path& file) {
  Save(table, file);
}
LimitTableKind LoadLimitTableFile(Limits_DVBT_H_DOB& table, const std::filesystem::path& file) {
  return Load(table, file);
}
LimitTableKind LoadLimitTableFile(Limits_ISDB_T_DOB& table, const std::filesystem::path& file) {
  return Load(table, file);
}
LimitTableKind LoadLimitTableFile(Limits_DVBT2_DOB& table, const std::filesystem::path& file) {
  return Load(table, file);
}

}  // namespace Sys::Ta::Dvb
