#include "api/Records.h"

#include <kxgen/kxgen.h>

#include <algorithm>
#include <memory>

#include "Serialization/Codec.h"
#include "Serialization/Errors.h"
#include "Serialization/Member.h"
#include "Serialization/Skip.h"

namespace Kdl::Swp {

namespace ser = Sys::Serialization;

namespace {

int CodeOf(Kind kind) {
  switch (kind) {
    case Kind::Char:
      return ser::kCodeChar;
    case Kind::Short:
      return ser::kCodeInt16;
    case Kind::Long:
      return ser::kCodeLong;
    case Kind::ULong:
      return ser::kCodeULong;
    case Kind::Float:
      return ser::kCodeFloat;
    case Kind::Double:
      return ser::kCodeDouble;
    case Kind::Composite:
      return ser::kCodeComposite;
    case Kind::Samples:
      return ser::kCodeCollection;
    case Kind::UChar:
    case Kind::Handle:
      break;
  }
  return ser::kCodeUChar;
}

template <class T>
T Load(const uint8_t* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

template <class T>
void Store(uint8_t* at, T v) {
  std::memcpy(at, &v, sizeof v);
}

// One value of a scalar kind, in its stored form.
void WriteOne(ser::Destination& d, Kind kind, const uint8_t* at) {
  switch (kind) {
    case Kind::Char:
      d.write(Load<char>(at));
      break;
    case Kind::Short:
      d.write(Load<int16_t>(at));
      break;
    case Kind::Long:
      d.write(ser::LongInt(Load<int32_t>(at)));
      break;
    case Kind::ULong:
      d.write(ser::ULongInt(Load<uint32_t>(at)));
      break;
    case Kind::Float:
      d.write(Load<float>(at));
      break;
    case Kind::Double:
      d.write(Load<double>(at));
      break;
    default:
      d.write(Load<unsigned char>(at));
      break;
  }
}

template <class T, class W = T>
void ReadInto(ser::Source& s, uint8_t* at) {
  W v{};
  s.read(v);
  Store<T>(at, static_cast<T>(v));
}

void ReadOne(ser::Source& s, Kind kind, uint8_t* at) {
  switch (kind) {
    case Kind::Char:
      ReadInto<char>(s, at);
      break;
    case Kind::Short:
      ReadInto<int16_t>(s, at);
      break;
    case Kind::Long:
      ReadInto<int32_t, ser::LongInt>(s, at);
      break;
    case Kind::ULong:
      ReadInto<uint32_t, ser::ULongInt>(s, at);
      break;
    case Kind::Float:
      ReadInto<float>(s, at);
      break;
    case Kind::Double:
      ReadInto<double>(s, at);
      break;
    default:
      ReadInto<unsigned char>(s, at);
      break;
  }
}

// A number or a fixed array of numbers (texts included).
class ValueMember final : public ser::Member {
 public:
  ValueMember(uint8_t* at, const Field& field) : at_(at), field_(field) {}

  void write(ser::Destination& d) override {
    const int code = CodeOf(field_.kind);
    if (!field_.array) {
      d.writeTypeCode(code);
      WriteOne(d, field_.kind, at_);
      return;
    }
    d.writeTypeCode(ser::kCodeCollection);
    d.write(field_.count);
    d.writeTypeCode(code);
    d.writeRaw(at_, size_t{field_.count} * field_.elementSize);
  }

  void read(ser::Source& s) override {
    const int code = CodeOf(field_.kind);
    if (!field_.array) {
      ser::CheckCode(s, code);
      ReadOne(s, field_.kind, at_);
      return;
    }
    ser::CheckCode(s, ser::kCodeCollection);
    uint32_t stored = 0;
    s.read(stored);
    ser::CheckCode(s, code);
    const uint32_t n = std::min(stored, field_.count);
    s.readRaw(at_, size_t{n} * field_.elementSize);
    ser::SkipElements(s, code, stored - n);
  }

 private:
  uint8_t* at_;
  const Field& field_;
};

// The stored fields of a nested record, seen inside the record that holds it.
class FieldView final : public ser::Serializeable {
 public:
  FieldView(uint8_t* base, const Layout& layout) : base_(base), layout_(layout) {}
  void registerMembers(ser::MemberMap& map) override { RegisterFields(map, base_, layout_, {}); }

 private:
  uint8_t* base_;
  const Layout& layout_;
};

class CompositeMember final : public ser::Member {
 public:
  CompositeMember(uint8_t* at, const Layout& layout) : view_(at, layout) {}
  void write(ser::Destination& d) override {
    d.writeTypeCode(ser::kCodeComposite);
    ser::Serialize(view_, d);
  }
  void read(ser::Source& s) override {
    ser::CheckCode(s, ser::kCodeComposite);
    ser::Unserialize(view_, s);
  }

 private:
  FieldView view_;
};

// A fixed array of nested records as one collection of composites.
class CompositeArrayMember final : public ser::Member {
 public:
  CompositeArrayMember(uint8_t* at, const Field& field) : at_(at), field_(field) {}

  void write(ser::Destination& d) override {
    d.writeTypeCode(ser::kCodeCollection);
    d.write(field_.count);
    d.writeTypeCode(ser::kCodeComposite);
    for (uint32_t k = 0; k < field_.count; ++k) {
      FieldView view(at_ + size_t{k} * field_.elementSize, *field_.nested);
      ser::Serialize(view, d);
    }
  }

  void read(ser::Source& s) override {
    ser::CheckCode(s, ser::kCodeCollection);
    uint32_t stored = 0;
    s.read(stored);
    ser::CheckCode(s, ser::kCodeComposite);
    const uint32_t n = std::min(stored, field_.count);
    for (uint32_t k = 0; k < n; ++k) {
      FieldView view(at_ + size_t{k} * field_.elementSize, *field_.nested);
      ser::Unserialize(view, s);
    }
    ser::SkipElements(s, ser::kCodeComposite, stored - n);
  }

 private:
  uint8_t* at_;
  const Field& field_;
};

// A block handle means nothing outside this process: its low byte is written in its place and
// the value read back is dropped.
class HandleMember final : public ser::Member {
 public:
  explicit HandleMember(uint8_t* at) : at_(at) {}
  void write(ser::Destination& d) override {
    d.writeTypeCode(ser::kCodeUChar);
    d.write(static_cast<unsigned char>(Load<GenElems>(at_) & 0xFFu));
  }
  void read(ser::Source& s) override {
    ser::CheckCode(s, ser::kCodeUChar);
    unsigned char ignored = 0;
    s.read(ignored);
  }

 private:
  uint8_t* at_;
};

// The samples of the descriptor at `at`: written from its block, read into `pending`.
class SamplesMember final : public ser::Member {
 public:
  SamplesMember(uint8_t* at, bool cells, PendingSamples& pending)
      : at_(at), cells_(cells), pending_(pending) {}

  void write(ser::Destination& d) override {
    const int32_t count = Load<int32_t>(at_ + offsetof(SwpYserie, pointCount));
    GenElems block = Load<GenElems>(at_ + offsetof(SwpYserie, samples));
    const void* data = count > 0 && block != 0 ? GenElemsLock(&block) : nullptr;
    if (cells_) {
      const auto* p = static_cast<const uint8_t*>(data);
      std::vector<unsigned char> v(p, p ? p + count : p);
      ser::Codec<std::vector<unsigned char>>::writeTagged(d, v);
    } else {
      const auto* p = static_cast<const double*>(data);
      std::vector<double> v(p, p ? p + count : p);
      ser::Codec<std::vector<double>>::writeTagged(d, v);
    }
    if (data) GenElemsUnlock(&block);
  }

  void read(ser::Source& s) override {
    if (cells_)
      ser::Codec<std::vector<unsigned char>>::readTagged(s, pending_.cells);
    else
      ser::Codec<std::vector<double>>::readTagged(s, pending_.values);
  }

 private:
  uint8_t* at_;
  bool cells_;
  PendingSamples& pending_;
};

}  // namespace

void ResetFields(uint8_t* base, const Layout& layout) {
  if (layout.noReset) return;
  if (layout.resetClearsAll) std::memset(base, 0, layout.size);
  for (const Field& f : layout.fields) {
    uint8_t* at = base + f.offset;
    if (f.reset.mode == ResetRule::kKeep || f.kind == Kind::Samples) continue;
    for (uint32_t k = 0; k < f.count; ++k) {
      uint8_t* element = at + size_t{k} * f.elementSize;
      const double v = f.reset.mode == ResetRule::kValue ? f.reset.value : 0.0;
      switch (f.kind) {
        case Kind::Composite:
          ResetFields(element, *f.nested);
          break;
        case Kind::Char:
          // A text becomes the empty text.
          if (k == 0) *element = 0;
          break;
        case Kind::Short:
          Store(element, static_cast<int16_t>(v));
          break;
        case Kind::Long:
          Store(element, static_cast<int32_t>(v));
          break;
        case Kind::ULong:
        case Kind::Handle:
          Store(element, static_cast<uint32_t>(v));
          break;
        case Kind::Float:
          Store(element, static_cast<float>(v));
          break;
        case Kind::Double:
          Store(element, v);
          break;
        default:
          Store(element, static_cast<uint8_t>(v));
          break;
      }
    }
  }
}

size_t SamplesFieldCount(const Layout& layout) {
  return static_cast<size_t>(std::count_if(layout.fields.begin(), layout.fields.end(),
                                           [](const Field& f) { return f.kind == Kind::Samples; }));
}

void RegisterFields(ser::MemberMap& map, uint8_t* base, const Layout& layout,
                    std::span<PendingSamples> pending) {
  size_t next = 0;
  for (const Field& f : layout.fields) {
    if (f.kind == Kind::Samples) {
      PendingSamples& p = pending[next++];
      map.add(static_cast<uint8_t>(f.id),
              std::make_unique<SamplesMember>(base + f.offset, f.byteCells, p));
      continue;
    }
    if (f.id == kNotStored) continue;
    uint8_t* at = base + f.offset;
    std::unique_ptr<ser::Member> member;
    if (f.kind == Kind::Composite && f.array)
      member = std::make_unique<CompositeArrayMember>(at, f);
    else if (f.kind == Kind::Composite)
      member = std::make_unique<CompositeMember>(at, *f.nested);
    else if (f.kind == Kind::Handle)
      member = std::make_unique<HandleMember>(at);
    else
      member = std::make_unique<ValueMember>(at, f);
    map.add(static_cast<uint8_t>(f.id), std::move(member));
  }
}

void FinishSamples(uint8_t* base, const Layout& layout, std::span<PendingSamples> pending) {
  size_t next = 0;
  for (const Field& f : layout.fields) {
    if (f.kind != Kind::Samples) continue;
    PendingSamples& p = pending[next++];
    uint8_t* series = base + f.offset;
    const size_t stored = f.byteCells ? p.cells.size() : p.values.size();
    int32_t count = Load<int32_t>(series + offsetof(SwpYserie, pointCount));
    // Samples that the file does not hold do not exist: the series ends with the stored ones.
    if (count > 0 && static_cast<size_t>(count) > stored) {
      count = static_cast<int32_t>(stored);
      Store(series + offsetof(SwpYserie, pointCount), count);
    }
    if (count > 0) {
      const int16_t cellSize = f.byteCells ? 1 : 8;
      GenElems block = 0;
      void* data = GenElemsAlloc(&block, count, cellSize, 0) == 0 ? GenElemsLock(&block) : nullptr;
      if (!data) {
        GenElemsFree(&block);
        throw ser::ReadError("Out of memory for the samples of a series");
      }
      std::memcpy(data, f.byteCells ? static_cast<const void*>(p.cells.data()) : p.values.data(),
                  size_t{static_cast<uint32_t>(count)} * cellSize);
      GenElemsUnlock(&block);
      Store(series + offsetof(SwpYserie, samples), block);
    }
    p = PendingSamples{};
  }
}

}  // namespace Kdl::Swp
