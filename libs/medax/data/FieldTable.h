// Storage records described by one table. A data class over a packed storage record names each
// field of the record once, in record order, in a table of rows {member id, record field, reset};
// the objects it keeps over fields of the record, its reset() and its registerMembers() all follow
// from that table, so no class lists its fields by hand.
//
//   inline constexpr auto kFreqCountFields = MakeFieldTable<FreqCountRecord>(
//       KeptRow(0, &FreqCountRecord::valid),        // member 0; a reset leaves it
//       NumericRows(1, &FreqCountRecord::numeric1),  // member 1, a NumericData over the field
//       NumericRows(2, &FreqCountRecord::numeric2));
//
//   class CFreqCountData : public RecordData<CFreqCount, kFreqCountFields> { ... accessors ... };
//   using FreqCountDOB = NamedDOB<CFreqCountData, "SAFreqCountDOB">;   // StoredDOB.h
//
// Rows (R the record, f a field of it, id the member id the field is stored under):
//   ValueRow(id, &R::f, v)   a number, an enumeration, or an array of them, stored as one member
//                            (an array as one collection); a reset sets v (in every element)
//   KeptRow(id, &R::f)       the same, but a reset leaves the field as it is
//   TextRow(id, &R::f)       a char array stored as one collection; a reset empties the text (it
//                            clears the first character only)
//   WideTextRow(id, &R::f)   a char16_t array holding a zero-terminated text, stored as a wide
//                            text (code 16); a read keeps what fits (see StoreWideText); a reset
//                            empties the text
//   CountRow(id, &R::f, n)   a uint32_t count of places, stored as it is read and written no
//                            larger than n; a reset sets 0
//   NumericRows(id, &R::f)   a NumericField<T>, or an array of K of them: one NumericData<T> per
//                            element, stored as composites under id .. id + K - 1, each reset by
//                            its own reset()
//   ObjectRows<O>(id, &R::f) the same for any class O that is built over a pointer to the element
//                            and is Serializeable with a reset()
//   BaseRow(&R::f)           the record of the base class, which stores and resets it itself
// A row whose id is kNotStored is reset but kept out of the stored form.
//
// RecordData<Interface, table> is the base of a data class whose whole record is in its table;
// ExtendedRecordData<Base, table> extends a data class Base that keeps the table's BaseRow part;
// a class that needs more holds a RecordFields<table> member.
//
// A table that leaves out a field of its record, names one twice, lists the fields out of record
// order, or gives two stored members one id does not compile (RecordFields checks it).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Serialization/Codec.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Member.h"
#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"
#include "data/FieldAddresses.h"
#include "data/Numeric.h"
#include "data/PackedDouble.h"

namespace Sys {

// The id of a field that is not stored (255 is the composite end byte, never a member id).
inline constexpr uint8_t kNotStored = 255;

// The rows of a table and the objects over its fields are held in a plain aggregate tuple:
// std::tuple's converting constructors instantiate several type traits per element, which
// every source that names a table paid for, most of its compile time.
namespace detail {
template <size_t I, class T>
struct TupleLeaf {
  [[no_unique_address]] T value;
};
template <class Indexes, class... T>
struct TupleLeaves;
template <size_t... I, class... T>
struct TupleLeaves<std::index_sequence<I...>, T...> : TupleLeaf<I, T>... {};
}  // namespace detail

template <class... T>
struct FieldTuple : detail::TupleLeaves<std::index_sequence_for<T...>, T...> {
  // fn(element) for every element in order.
  template <class Fn>
  constexpr void forEach(Fn&& fn) const {
    forEachAt(fn, std::index_sequence_for<T...>());
  }

 private:
  template <class Fn, size_t... I>
  constexpr void forEachAt(Fn& fn, std::index_sequence<I...>) const {
    (fn(static_cast<const detail::TupleLeaf<I, T>&>(*this).value), ...);
  }
};

// Element I (found by its leaf, so no recursion over the elements).
template <size_t I, class T>
constexpr T& TupleGet(detail::TupleLeaf<I, T>& leaf) {
  return leaf.value;
}
template <size_t I, class T>
constexpr const T& TupleGet(const detail::TupleLeaf<I, T>& leaf) {
  return leaf.value;
}

// The type of element I.
template <size_t I, class T>
T ElementTypeOf(const detail::TupleLeaf<I, T>&);
template <size_t I, class Tuple>
using FieldTupleElement = decltype(ElementTypeOf<I>(std::declval<const Tuple&>()));

// A class O whose objects read exactly as the table `table` over the record element they are
// built over (their composite holds the table's member entries; no hooks of their own) declares
//   template <> struct PlainObjectTable<O> { static constexpr const auto& table = kTable; };
// so that a record holding such objects can be read in one pass (RecordFields::readFields). The
// declaration names O itself; classes derived from O do not inherit it.
template <class O>
struct PlainObjectTable {};

template <class O>
concept HasPlainObjectTable = requires {
  PlainObjectTable<O>::table;
};

// How the field of a row is stored and reset.
namespace rule {
template <class V>
struct ResetTo {
  V value;
};
struct Kept {};
struct EmptyText {};
struct WideText {};
struct Count {
  uint32_t limit;
};
template <class O>
struct Objects {
  using Object = O;
};
struct Base {};
}  // namespace rule

// One row of a table: the member id (the first of consecutive ids for the objects over an
// array), the field of the record, and how the field is stored and reset.
template <class Rule, class R, class F>
struct FieldRow {
  using Record = R;
  using Field = F;
  using RuleType = Rule;

  uint8_t id;
  F R::*field;
  Rule rule;
};

namespace detail {

// The type a reset value is kept as in a table (tables are constant expressions).
template <class E>
struct ResetValueOf {
  using type = E;
};
template <>
struct ResetValueOf<PackedDouble> {
  using type = double;
};

template <class Rule>
inline constexpr bool kIsResetTo = false;
template <class V>
inline constexpr bool kIsResetTo<rule::ResetTo<V>> = true;

template <class F>
inline constexpr size_t kElements = std::is_array_v<F> ? std::extent_v<F> : 1;

// The NumericData class over a NumericField<T>.
template <class T>
NumericData<T> NumericOf(NumericField<T>*);

}  // namespace detail

template <class R, class F, class V>
constexpr auto ValueRow(uint8_t id, F R::*field, V value) {
  using Value = typename detail::ResetValueOf<std::remove_all_extents_t<F>>::type;
  return FieldRow<rule::ResetTo<Value>, R, F>{id, field, {static_cast<Value>(value)}};
}

template <class R, class F>
constexpr auto KeptRow(uint8_t id, F R::*field) {
  return FieldRow<rule::Kept, R, F>{id, field, {}};
}

template <class R, size_t N>
constexpr auto TextRow(uint8_t id, char (R::*field)[N]) {
  return FieldRow<rule::EmptyText, R, char[N]>{id, field, {}};
}

template <class R, size_t N>
constexpr auto WideTextRow(uint8_t id, char16_t (R::*field)[N]) {
  return FieldRow<rule::WideText, R, char16_t[N]>{id, field, {}};
}

template <class R>
constexpr auto CountRow(uint8_t id, uint32_t R::*field, uint32_t limit) {
  return FieldRow<rule::Count, R, uint32_t>{id, field, {limit}};
}

// The text of a char16_t array up to its first zero (all of it when there is none).
template <size_t N>
std::u16string LoadWideText(const char16_t (&field)[N]) {
  return std::u16string(field, std::find(field, field + N, u'\0'));
}

// The first N - 1 code units of the text (one fewer where the last would be the first half of a
// surrogate pair) and a terminating zero.
template <size_t N>
void StoreWideText(char16_t (&field)[N], const std::u16string& text) {
  static_assert(N > 0);
  size_t n = std::min(text.size(), N - 1);
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::copy_n(text.data(), n, field);
  field[n] = u'\0';
}

template <class O, class R, class F>
constexpr auto ObjectRows(uint8_t id, F R::*field) {
  static_assert(std::is_constructible_v<O, std::remove_extent_t<F>*>,
                "an object is built over a pointer to its element of the field");
  return FieldRow<rule::Objects<O>, R, F>{id, field, {}};
}

template <class R, class F>
constexpr auto NumericRows(uint8_t id, F R::*field) {
  using O = decltype(detail::NumericOf(std::declval<std::remove_extent_t<F>*>()));
  return ObjectRows<O>(id, field);
}

template <class R, class F>
constexpr auto BaseRow(F R::*field) {
  return FieldRow<rule::Base, R, F>{kNotStored, field, {}};
}

template <class R, class... Rows>
struct FieldTable {
  using Record = R;
  static constexpr size_t kRows = sizeof...(Rows);
  FieldTuple<Rows...> rows;
};

template <class R, class... Rows>
constexpr FieldTable<R, Rows...> MakeFieldTable(Rows... rows) {
  static_assert((std::is_same_v<typename Rows::Record, R> && ...),
                "every row of a table names a field of the table's record");
  return {{{{rows}...}}};
}

namespace detail {

// Every field of the record is named once, in record order.
template <class R, class Rows, size_t... I>
constexpr bool NamesEveryFieldInOrder(const Rows& rows, std::index_sequence<I...>) {
  R record{};
  const auto fields = FieldAddresses<sizeof...(I)>(record);
  return ((fields[I] == static_cast<const void*>(&(record.*TupleGet<I>(rows).field))) && ...);
}

// N objects of class O built in place, one after the other, and destroyed in reverse order.
template <class O, size_t N>
class InlineObjects {
 public:
  using value_type = O;

  InlineObjects() = default;
  InlineObjects(const InlineObjects&) = delete;
  InlineObjects& operator=(const InlineObjects&) = delete;
  ~InlineObjects() {
    while (built_ > 0) (*this)[--built_].~O();
  }

  // Builds the next object.
  template <class... Args>
  void emplace(Args&&... args) {
    ::new (static_cast<void*>(bytes_ + built_ * sizeof(O))) O(std::forward<Args>(args)...);
    ++built_;
  }
  static constexpr size_t size() { return N; }
  O& operator[](size_t k) { return *std::launder(reinterpret_cast<O*>(bytes_ + k * sizeof(O))); }
  O* begin() { return &(*this)[0]; }
  O* end() { return begin() + built_; }

 private:
  alignas(O) unsigned char bytes_[N * sizeof(O)];
  size_t built_ = 0;
};

template <class Row>
struct RowObjects {
  using type = std::tuple<>;
};
template <class O, class R, class F>
struct RowObjects<FieldRow<rule::Objects<O>, R, F>> {
  using type = InlineObjects<O, kElements<F>>;
};

template <class Row>
inline constexpr bool kHasObjects =
    !std::is_same_v<typename RowObjects<std::remove_cvref_t<Row>>::type, std::tuple<>>;

// The ids a row stores under: one per object, one for any other stored field.
template <class Row>
constexpr size_t StoredIdCount(const Row& row) {
  if (std::is_same_v<typename Row::RuleType, rule::Base> || row.id == kNotStored) return 0;
  return kHasObjects<Row> ? kElements<typename Row::Field> : 1;
}

// No two stored members share an id, and no id runs into the end byte.
template <class Rows, size_t... I>
constexpr bool StoredIdsAreDistinct(const Rows& rows, std::index_sequence<I...>) {
  bool used[256] = {};
  bool distinct = true;
  auto mark = [&](const auto& row) {
    for (size_t k = 0; k < StoredIdCount(row); ++k) {
      const size_t id = row.id + k;
      if (id >= kNotStored || used[id]) distinct = false;
      if (id < kNotStored) used[id] = true;
    }
  };
  (mark(TupleGet<I>(rows)), ...);
  return distinct;
}

template <class F, class Fn>
void ForEachElement(F& field, Fn&& fn) {
  if constexpr (std::is_array_v<F>) {
    for (auto& element : field) ForEachElement(element, fn);
  } else {
    fn(field);
  }
}

template <class F>
auto* ElementAt(F& field, size_t k) {
  if constexpr (std::is_array_v<F>)
    return &field[k];
  else
    return &field;
}

// The index of the table's one BaseRow; the number of rows when there is none or more than one.
template <class Rows, size_t... I>
constexpr size_t BaseRowIndex(std::index_sequence<I...>) {
  size_t found = sizeof...(I);
  size_t count = 0;
  ((std::is_same_v<typename FieldTupleElement<I, Rows>::RuleType, rule::Base> ? (found = I, ++count)
                                                                              : count),
   ...);
  return count == 1 ? found : sizeof...(I);
}

// The number of member ids the rows store under.
template <class Rows, size_t... I>
constexpr size_t StoredIdTotal(const Rows& rows, std::index_sequence<I...>) {
  return (size_t{0} + ... + StoredIdCount(TupleGet<I>(rows)));
}

// Sorts a member list by id (ids are distinct).
template <size_t N>
constexpr std::array<Serialization::DirectMember, N> SortedById(
    std::array<Serialization::DirectMember, N> list) {
  for (size_t i = 1; i < N; ++i)
    for (size_t j = i; j > 0 && list[j].id < list[j - 1].id; --j) std::swap(list[j], list[j - 1]);
  return list;
}

// The members of two lists, the second's ids all above the first's (else no constant).
template <size_t A, size_t B>
constexpr std::array<Serialization::DirectMember, A + B> Joined(
    const std::array<Serialization::DirectMember, A>& first,
    const std::array<Serialization::DirectMember, B>& second) {
  std::array<Serialization::DirectMember, A + B> list{};
  for (size_t k = 0; k < A; ++k) list[k] = first[k];
  for (size_t k = 0; k < B; ++k) {
    if (A > 0 && second[k].id <= first[A - 1].id) throw "the second list's ids follow the first's";
    list[A + k] = second[k];
  }
  return list;
}

template <class A, class B>
constexpr bool SameField(A a, B b) {
  if constexpr (std::is_same_v<A, B>)
    return a == b;
  else
    return false;
}

}  // namespace detail

// The table's work over one record: builds the objects of the object rows (and deletes them),
// resets every field, and registers every stored field. Data classes hold it as a base
// (RecordData) or, when a base class of theirs already keeps a part of the record, as a member.
template <const auto& Table>
class RecordFields {
  using TableType = std::remove_cvref_t<decltype(Table)>;
  static constexpr auto kRowIndexes = std::make_index_sequence<TableType::kRows>();

  static_assert(detail::NamesEveryFieldInOrder<typename TableType::Record>(Table.rows, kRowIndexes),
                "a table names every field of its record once, in record order");
  static_assert(detail::StoredIdsAreDistinct(Table.rows, kRowIndexes),
                "every stored member of a table has an id of its own, below 255");

 public:
  using Record = typename TableType::Record;

  explicit RecordFields(Record* record) : storage_(record) {
    forEachRow(kRowIndexes, [&](const auto& row, auto& objects) {
      if constexpr (detail::kHasObjects<decltype(row)>) {
        for (size_t k = 0; k < objects.size(); ++k)
          objects.emplace(detail::ElementAt(record->*row.field, k));
      }
    });
  }
  RecordFields(const RecordFields&) = delete;
  RecordFields& operator=(const RecordFields&) = delete;

  Record* storage() const { return storage_; }

  // Every field as its row says.
  void resetFields() {
    forEachRow(kRowIndexes, [&](const auto& row, auto& objects) {
      using Rule = typename std::remove_cvref_t<decltype(row)>::RuleType;
      if constexpr (detail::kHasObjects<decltype(row)>) {
        for (auto& object : objects) object.reset();
      } else if constexpr (std::is_same_v<Rule, rule::EmptyText> ||
                           std::is_same_v<Rule, rule::WideText>) {
        (storage_->*row.field)[0] = 0;
      } else if constexpr (std::is_same_v<Rule, rule::Count>) {
        storage_->*row.field = 0;
      } else if constexpr (!std::is_same_v<Rule, rule::Kept> && !std::is_same_v<Rule, rule::Base>) {
        detail::ForEachElement(storage_->*row.field,
                               [&](auto& element) { element = row.rule.value; });
      }
    });
  }

  // Every stored field under its id (the objects over an array under consecutive ids).
  void registerFields(Serialization::MemberMap& map) {
    using Serialization::Var;
    forEachRow(kRowIndexes, [&](const auto& row, auto& objects) {
      using Rule = typename std::remove_cvref_t<decltype(row)>::RuleType;
      if constexpr (!std::is_same_v<Rule, rule::Base>) {
        if (row.id == kNotStored) return;
        if constexpr (detail::kHasObjects<decltype(row)>) {
          for (size_t k = 0; k < objects.size(); ++k)
            map.add(static_cast<uint8_t>(row.id + k), Var(objects[k]));
        } else if constexpr (std::is_same_v<Rule, rule::WideText>) {
          using Field = typename std::remove_cvref_t<decltype(row)>::Field;
          map.add(row.id,
                  Serialization::Fun(storage_->*row.field, &LoadWideText<std::extent_v<Field>>,
                                     &StoreWideText<std::extent_v<Field>>));
        } else if constexpr (std::is_same_v<Rule, rule::Count>) {
          map.add(row.id, Serialization::CountVar(storage_->*row.field, row.rule.limit));
        } else {
          map.add(row.id, Var(storage_->*row.field));
        }
      }
    });
  }

  // The stored fields as a direct member list over this object as part `part` (Serialization/
  // DirectMembers.h): the members registerFields registers, in ascending id order.
  static constexpr auto DirectList(uint8_t part) {
    std::array<Serialization::DirectMember, kStoredIds> list{};
    size_t n = 0;
    addDirect(list, n, part, kRowIndexes);
    return detail::SortedById(list);
  }

  // Reads (writes) the member entries of the composite that registerFields' members would.
  // Entries laid out exactly as a write gives them are taken from the source's read-ahead block
  // in one pass; any other bytes take the merge of ReadDirectComposite.
  void readFields(Serialization::Source& source) {
    if (readFixed(source)) return;
    static constexpr auto kList = DirectList(0);
    void* const parts[] = {this};
    Serialization::ReadDirectComposite(source, kList, parts);
  }
  void writeFields(Serialization::Destination& destination) {
    static constexpr auto kList = DirectList(0);
    void* const parts[] = {this};
    Serialization::WriteDirectComposite(destination, kList, parts);
  }

  // The object over element `index` of the field; std::out_of_range beyond the array.
  template <auto Field>
  auto& object(size_t index = 0) const {
    constexpr size_t row = RowOf<Field>(kRowIndexes);
    static_assert(row < TableType::kRows, "no row of the table names this field");
    auto& objects = TupleGet<row>(objects_);
    if (index >= objects.size())
      throw std::out_of_range("RecordFields::object: index out of range");
    return objects[index];
  }

 private:
  static constexpr size_t kStoredIds = detail::StoredIdTotal(Table.rows, kRowIndexes);

  template <const auto&>
  friend class RecordFields;

  // The one layout a write gives the member entries when every stored member is a value whose
  // bytes are stored as they lie in memory (type code and value) or an object of a class with a
  // PlainObjectTable whose own entries have such a layout (id, code 17, entries, end byte), ids
  // ascending in row order: its size with the end byte (0: no such layout), the composites it
  // nests (its own included) and where each row's first entry starts.
  struct FixedLayout {
    size_t bytes = 0;
    int depth = 0;
    std::array<size_t, TableType::kRows> at{};
  };

  template <class Row>
  static constexpr bool IsFixedValueRow() {
    using Rule = typename Row::RuleType;
    using Field = typename Row::Field;
    if constexpr ((std::is_same_v<Rule, rule::Kept> ||
                   detail::kIsResetTo<Rule>)&&!std::is_array_v<Field>)
      return Serialization::Codec<Field>::bulk;
    else
      return false;
  }

  template <size_t... I>
  static constexpr FixedLayout MakeFixedLayout(std::index_sequence<I...>) {
    FixedLayout layout;
    size_t at = 0;
    int depth = 1;
    int lastId = -1;
    bool fixed = true;
    auto add = [&](auto index) {
      constexpr size_t J = decltype(index)::value;
      constexpr const auto& row = TupleGet<J>(Table.rows);
      using Row = std::remove_cvref_t<decltype(row)>;
      layout.at[J] = at;
      if constexpr (std::is_same_v<typename Row::RuleType, rule::Base>) {
        fixed = false;
      } else if constexpr (row.id == kNotStored) {
      } else if constexpr (detail::kHasObjects<Row>) {
        using O = typename detail::RowObjects<Row>::type::value_type;
        if constexpr (HasPlainObjectTable<O>) {
          using Nested = RecordFields<PlainObjectTable<O>::table>;
          static_assert(
              std::is_same_v<typename Nested::Record, std::remove_extent_t<typename Row::Field>>);
          constexpr size_t count = detail::kElements<typename Row::Field>;
          if (Nested::kFixed.bytes == 0 || row.id <= lastId) fixed = false;
          lastId = row.id + static_cast<int>(count) - 1;
          at += count * (2 + Nested::kFixed.bytes);
          depth = std::max(depth, 1 + Nested::kFixed.depth);
        } else {
          fixed = false;
        }
      } else if constexpr (IsFixedValueRow<Row>()) {
        if (row.id <= lastId) fixed = false;
        lastId = row.id;
        at += 2 + sizeof(typename Row::Field);
      } else {
        fixed = false;
      }
    };
    (add(std::integral_constant<size_t, I>{}), ...);
    if (!fixed) return FixedLayout{};
    layout.bytes = at + 1;
    layout.depth = depth;
    return layout;
  }

  static constexpr FixedLayout kFixed = MakeFixedLayout(kRowIndexes);

  // The expected bytes of the fixed layout; mask 0xFF where a byte is an id, a code or an end
  // byte, 0 where it belongs to a value. The words hold them eight at a time (little-endian, the
  // last word padded with mask 0) for the comparison.
  static constexpr size_t kFixedWords = (kFixed.bytes + 7) / 8;
  struct FixedPattern {
    std::array<unsigned char, kFixedWords * 8> bytes{};
    std::array<unsigned char, kFixedWords * 8> mask{};
    std::array<uint64_t, kFixedWords> wordBytes{};
    std::array<uint64_t, kFixedWords> wordMask{};
  };

  static constexpr void FillPattern(unsigned char* bytes, unsigned char* mask, size_t base) {
    auto mark = [&](size_t k, unsigned char value) {
      bytes[base + k] = value;
      mask[base + k] = 0xFF;
    };
    auto fill = [&](auto index) {
      constexpr size_t J = decltype(index)::value;
      constexpr const auto& row = TupleGet<J>(Table.rows);
      using Row = std::remove_cvref_t<decltype(row)>;
      if constexpr (std::is_same_v<typename Row::RuleType, rule::Base> || row.id == kNotStored) {
      } else if constexpr (detail::kHasObjects<Row>) {
        using O = typename detail::RowObjects<Row>::type::value_type;
        using Nested = RecordFields<PlainObjectTable<O>::table>;
        for (size_t k = 0; k < detail::kElements<typename Row::Field>; ++k) {
          const size_t at = kFixed.at[J] + k * (2 + Nested::kFixed.bytes);
          mark(at, static_cast<unsigned char>(row.id + k));
          mark(at + 1, Serialization::kCodeComposite);
          Nested::FillPattern(bytes, mask, base + at + 2);
        }
      } else {
        mark(kFixed.at[J], row.id);
        mark(kFixed.at[J] + 1,
             static_cast<unsigned char>(Serialization::Codec<typename Row::Field>::code));
      }
    };
    [&]<size_t... I>(std::index_sequence<I...>) {
      (fill(std::integral_constant<size_t, I>{}), ...);
    }
    (kRowIndexes);
    mark(kFixed.bytes - 1, Serialization::kEndOfComposite);
  }

  static constexpr FixedPattern MakeFixedPattern() {
    FixedPattern pattern;
    if constexpr (kFixed.bytes > 0) FillPattern(pattern.bytes.data(), pattern.mask.data(), 0);
    for (size_t k = 0; k < kFixedWords * 8; ++k) {
      pattern.wordBytes[k / 8] |= uint64_t{pattern.bytes[k]} << (8 * (k % 8));
      pattern.wordMask[k / 8] |= uint64_t{pattern.mask[k]} << (8 * (k % 8));
    }
    return pattern;
  }

  // The values of the fixed layout at `at` into the record: straight-line copies at constant
  // offsets, nested tables included (inlined so that `at` and `record` stay in registers).
  [[gnu::always_inline]] static inline void CopyFixed(const char* at, Record* record) {
    CopyFixedRows(at, record, kRowIndexes);
  }
  template <size_t... I>
  [[gnu::always_inline]] static inline void CopyFixedRows(const char* at, Record* record,
                                                          std::index_sequence<I...>) {
    (CopyFixedRow<I>(at, record), ...);
  }
  template <size_t I>
  [[gnu::always_inline]] static inline void CopyFixedRow(const char* at, Record* record) {
    constexpr const auto& row = TupleGet<I>(Table.rows);
    using Row = std::remove_cvref_t<decltype(row)>;
    if constexpr (std::is_same_v<typename Row::RuleType, rule::Base> || row.id == kNotStored) {
    } else if constexpr (detail::kHasObjects<Row>) {
      using O = typename detail::RowObjects<Row>::type::value_type;
      using Nested = RecordFields<PlainObjectTable<O>::table>;
      for (size_t k = 0; k < detail::kElements<typename Row::Field>; ++k)
        Nested::CopyFixed(at + kFixed.at[I] + k * (2 + Nested::kFixed.bytes) + 2,
                          detail::ElementAt(record->*row.field, k));
    } else {
      std::memcpy(static_cast<void*>(&(record->*row.field)), at + kFixed.at[I] + 2,
                  sizeof(typename Row::Field));
    }
  }

  bool readFixed(Serialization::Source& source) { return ReadFixed(source, storage_); }

 public:
  // The entries in their fixed layout from the read-ahead block into the record (no objects
  // needed); false, with nothing taken, when the block holds other bytes (or too few), the source
  // is unversioned, or the composites would nest too deep.
  static bool ReadFixed(Serialization::Source& source, Record* record) {
    return ReadFixedAt<0>(source, record);
  }

  // The same for an object stored as a member: its type code 17, then the fixed layout.
  static bool ReadTaggedFixed(Serialization::Source& source, Record* record) {
    return ReadFixedAt<1>(source, record);
  }

  // ReadFixed for the leading records of a stored array, the source's own conditions (versioned,
  // room to nest) checked once for the run: the number of records taken. `recordAt(k)` gives
  // record k, or null to end the run there.
  template <class RecordAt>
  static size_t ReadFixedRun(Serialization::Source& source, size_t n, RecordAt recordAt) {
    if constexpr (kFixed.bytes == 0) {
      return 0;
    } else {
      if (!source.isVersioned() || !source.canNest(kFixed.depth)) return 0;
      size_t k = 0;
      for (Record* record;
           k < n && (record = recordAt(k)) && ReadFixedAt<0, false>(source, record);)
        ++k;
      return k;
    }
  }

 private:
  // The fixed layout `Lead` bytes into the read-ahead block, the lead being the composite's
  // type code when there is one; `CheckSource`: false when the caller has checked the source's
  // own conditions.
  template <size_t Lead, bool CheckSource = true>
  static bool ReadFixedAt(Serialization::Source& source, Record* record) {
    if constexpr (kFixed.bytes == 0) {
      return false;
    } else {
      static constexpr FixedPattern kPattern = MakeFixedPattern();
      // A layout that runs past the end of the block is moved to its front and completed.
      if (!source.ensureBuffered(Lead + kFixed.bytes)) return false;
      const char* at = source.bufferedBegin();
      if constexpr (Lead == 1) {
        if (static_cast<unsigned char>(*at) != Serialization::kCodeComposite) return false;
        ++at;
      }
      // Pairs of words (one 16-byte vector operation each) while they lie inside the layout, then
      // a last whole word, then the rest byte by byte; only words holding an id, a code or an end
      // byte are compared.
      using Pair = uint64_t __attribute__((vector_size(16)));
      Pair differPairs = {0, 0};
      constexpr size_t kPairs = kFixed.bytes / 16;
      [&]<size_t... P>(std::index_sequence<P...>) {
        auto pair = [&](auto index) {
          constexpr size_t k = decltype(index)::value;
          if constexpr (kPattern.wordMask[2 * k] != 0 || kPattern.wordMask[2 * k + 1] != 0) {
            Pair bytes;
            std::memcpy(&bytes, at + 16 * k, 16);
            const Pair expected = {kPattern.wordBytes[2 * k], kPattern.wordBytes[2 * k + 1]};
            const Pair mask = {kPattern.wordMask[2 * k], kPattern.wordMask[2 * k + 1]};
            differPairs |= (bytes ^ expected) & mask;
          }
        };
        (pair(std::integral_constant<size_t, P>{}), ...);
      }
      (std::make_index_sequence<kPairs>{});
      uint64_t differ = differPairs[0] | differPairs[1];
      constexpr size_t kWhole = kFixed.bytes / 8;
      if constexpr (kWhole > 2 * kPairs && kPattern.wordMask[2 * kPairs] != 0) {
        uint64_t bytes;
        std::memcpy(&bytes, at + 16 * kPairs, 8);
        differ |= (bytes ^ kPattern.wordBytes[2 * kPairs]) & kPattern.wordMask[2 * kPairs];
      }
      for (size_t b = kWhole * 8; b < kFixed.bytes; ++b)
        differ |= (static_cast<unsigned char>(at[b]) ^ kPattern.bytes[b]) & kPattern.mask[b];
      if (differ != 0) return false;
      if constexpr (CheckSource)
        if (!source.canNest(kFixed.depth) || !source.isVersioned()) return false;
      CopyFixed(at, record);
      source.consumeBuffered(Lead + kFixed.bytes);
      return true;
    }
  }

  template <size_t N, size_t... I>
  static constexpr void addDirect(std::array<Serialization::DirectMember, N>& list, size_t& n,
                                  uint8_t part, std::index_sequence<I...>) {
    (addRow<I>(list, n, part), ...);
  }
  template <size_t I, size_t N>
  static constexpr void addRow(std::array<Serialization::DirectMember, N>& list, size_t& n,
                               uint8_t part) {
    constexpr const auto& row = TupleGet<I>(Table.rows);
    if constexpr (detail::StoredIdCount(row) > 0) {
      for (size_t k = 0; k < detail::StoredIdCount(row); ++k)
        list[n++] = {static_cast<uint8_t>(row.id + k), part, static_cast<uint32_t>(k), &readRow<I>,
                     &writeRow<I>};
    }
  }

  // The value of row I (element k of its objects) as its registered member reads and writes it.
  template <size_t I>
  static void readRow(void* self, uint32_t k, Serialization::Source& source) {
    auto& fields = *static_cast<RecordFields*>(self);
    using Row = std::remove_cvref_t<decltype(TupleGet<I>(Table.rows))>;
    using Rule = typename Row::RuleType;
    using Field = typename Row::Field;
    constexpr auto field = TupleGet<I>(Table.rows).field;
    if constexpr (detail::kHasObjects<Row>) {
      auto& object = TupleGet<I>(fields.objects_)[k];
      Serialization::Codec<std::remove_cvref_t<decltype(object)>>::readTagged(source, object);
    } else if constexpr (std::is_same_v<Rule, rule::WideText>) {
      std::u16string text;
      Serialization::Codec<std::u16string>::readTagged(source, text);
      StoreWideText(fields.storage_->*field, text);
    } else if constexpr (std::is_same_v<Rule, rule::Count>) {
      uint32_t count = 0;
      Serialization::Codec<uint32_t>::readTagged(source, count);
      fields.storage_->*field = count;
    } else if constexpr (!std::is_same_v<Rule, rule::Base>) {
      Serialization::Codec<Field>::readTagged(source, fields.storage_->*field);
    }
  }
  template <size_t I>
  static void writeRow(void* self, uint32_t k, Serialization::Destination& destination) {
    auto& fields = *static_cast<RecordFields*>(self);
    using Row = std::remove_cvref_t<decltype(TupleGet<I>(Table.rows))>;
    using Rule = typename Row::RuleType;
    using Field = typename Row::Field;
    constexpr auto field = TupleGet<I>(Table.rows).field;
    if constexpr (detail::kHasObjects<Row>) {
      auto& object = TupleGet<I>(fields.objects_)[k];
      Serialization::Codec<std::remove_cvref_t<decltype(object)>>::writeTagged(destination, object);
    } else if constexpr (std::is_same_v<Rule, rule::WideText>) {
      Serialization::Codec<std::u16string>::writeTagged(destination,
                                                        LoadWideText(fields.storage_->*field));
    } else if constexpr (std::is_same_v<Rule, rule::Count>) {
      const uint32_t count = fields.storage_->*field;
      const uint32_t limit = TupleGet<I>(Table.rows).rule.limit;
      Serialization::Codec<uint32_t>::writeTagged(destination, count < limit ? count : limit);
    } else if constexpr (!std::is_same_v<Rule, rule::Base>) {
      Serialization::Codec<Field>::writeTagged(destination, fields.storage_->*field);
    }
  }

  template <auto Field, size_t... I>
  static constexpr size_t RowOf(std::index_sequence<I...>) {
    size_t found = TableType::kRows;
    ((detail::SameField(TupleGet<I>(Table.rows).field, Field) ? (found = I) : 0), ...);
    return found;
  }

  template <size_t... I, class Fn>
  void forEachRow(std::index_sequence<I...>, Fn&& fn) {
    (fn(TupleGet<I>(Table.rows), TupleGet<I>(objects_)), ...);
  }

  template <class>
  struct ObjectsOf;
  template <class... Rows>
  struct ObjectsOf<FieldTuple<Rows...>> {
    using type = FieldTuple<typename detail::RowObjects<Rows>::type...>;
  };

  Record* storage_;
  // Mutable: a constant view hands out the objects as it hands out the record's fields.
  mutable typename ObjectsOf<std::remove_cvref_t<decltype(Table.rows)>>::type objects_;
};

// The shared base of the data classes whose whole record is in their table: the interface, the
// stored object, and the table's reset and members. The derived class adds the accessors over
// storage() and object<&Record::field>(index).
template <class Interface, const auto& Table>
class RecordData : public Interface,
                   public Serialization::Serializeable,
                   protected RecordFields<Table> {
 public:
  using Record = typename RecordFields<Table>::Record;
  static constexpr const auto& kTable = Table;

  explicit RecordData(Record* record) : RecordFields<Table>(record) {}

  void reset() override { this->resetFields(); }
  void registerMembers(Serialization::MemberMap& map) override { this->registerFields(map); }
};

// A data class whose base class Base keeps the first part of the record (the table's one
// BaseRow, which Base is built over): the rest of the record comes from the table and is reset
// and stored after Base's part.
template <class Base, const auto& Table>
class ExtendedRecordData : public Base {
  using TableType = std::remove_cvref_t<decltype(Table)>;
  static constexpr size_t kBaseRow =
      detail::BaseRowIndex<std::remove_cvref_t<decltype(Table.rows)>>(
          std::make_index_sequence<TableType::kRows>());
  static_assert(kBaseRow < TableType::kRows,
                "the table names the base class's part in one BaseRow");

 public:
  using Record = typename TableType::Record;
  static constexpr const auto& kTable = Table;

  explicit ExtendedRecordData(Record* record)
      : Base(&(record->*TupleGet<kBaseRow>(Table.rows).field)), fields_(record) {}

  void reset() override {
    Base::reset();
    fields_.resetFields();
  }
  void registerMembers(Serialization::MemberMap& map) override {
    Base::registerMembers(map);
    fields_.registerFields(map);
  }

 protected:
  template <auto Field>
  auto& object(size_t index = 0) const {
    return fields_.template object<Field>(index);
  }

 private:
  RecordFields<Table> fields_;
};

}  // namespace Sys
