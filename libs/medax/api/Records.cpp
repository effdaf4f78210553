#include "api/Records.h"

#include <kxgen/kxgen.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#include <tmmintrin.h>
#endif

#include "Serialization/Codec.h"
#include "Serialization/Errors.h"
#include "Serialization/Member.h"
#include "Serialization/Skip.h"

namespace Kdl::Swp {

namespace ser = Sys::Serialization;

namespace {

// Unlocks a locked sample block when it goes out of scope, also when a read or write through it
// fails; a null block is left alone.
class BlockUnlock {
 public:
  explicit BlockUnlock(GenElems* block) : block_(block) {}
  ~BlockUnlock() {
    if (block_) GenElemsUnlock(block_);
  }
  BlockUnlock(const BlockUnlock&) = delete;
  BlockUnlock& operator=(const BlockUnlock&) = delete;

 private:
  GenElems* block_;
};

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

// The samples of a descriptor, as Codec<std::vector<double>>::readTagged reads them.
void ReadSampleValues(ser::Source& s, std::vector<double, UnsetAllocator<double>>& values) {
  std::vector<double> read;
  ser::Codec<std::vector<double>>::readTagged(s, read);
  values.assign(read.begin(), read.end());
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

// The byte stored in place of a block handle: whether a block is there (1) or not (0), never
// the handle's number, so that equal documents give equal files.
uint8_t HandleByte(const uint8_t* at) {
  return Load<GenElems>(at) != 0 ? 1 : 0;
}

// A block handle means nothing outside this process: the value read back is dropped.
class HandleMember final : public ser::Member {
 public:
  explicit HandleMember(uint8_t* at) : at_(at) {}
  void write(ser::Destination& d) override {
    d.writeTypeCode(ser::kCodeUChar);
    d.write(HandleByte(at_));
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
    BlockUnlock unlock(data ? &block : nullptr);
    if (cells_) {
      const auto* p = static_cast<const uint8_t*>(data);
      std::vector<unsigned char> v(p, p ? p + count : p);
      ser::Codec<std::vector<unsigned char>>::writeTagged(d, v);
    } else {
      const auto* p = static_cast<const double*>(data);
      std::vector<double> v(p, p ? p + count : p);
      ser::Codec<std::vector<double>>::writeTagged(d, v);
    }
  }

  void read(ser::Source& s) override {
    if (cells_)
      ser::Codec<std::vector<unsigned char>>::readTagged(s, pending_.cells);
    else
      ReadSampleValues(s, pending_.values);
  }

 private:
  uint8_t* at_;
  bool cells_;
  PendingSamples& pending_;
};

// ---- Straight from the layout: the same entries as the members above, without member objects.

// Whether the bytes at `at` equal `expect` where `mask` is set, over `words` 8-byte words (an
// even number).
bool Matches(const char* at, const uint64_t* expect, const uint64_t* mask, size_t words) {
#if defined(__SSE2__)
  __m128i differ = _mm_setzero_si128();
  for (size_t w = 0; w < words; w += 2) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + w * 8));
    const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(expect + w));
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + w));
    differ = _mm_or_si128(differ, _mm_and_si128(_mm_xor_si128(bytes, e), m));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) == 0xFFFF;
#else
  uint64_t differ = 0;
  for (size_t w = 0; w < words; ++w) {
    uint64_t word = 0;
    std::memcpy(&word, at + w * 8, 8);
    differ |= (word ^ expect[w]) & mask[w];
  }
  return differ == 0;
#endif
}

// `count` values of S bytes, one every S + 2 bytes from `from` (the id and code of the next entry
// between them), to consecutive places at `to`.
template <size_t S>
void Spread(uint8_t* to, const char* from, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) std::memcpy(to + k * S, from + k * (S + 2), S);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i Load16(const void* at) {
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

// The bytes at `at` that a piece keeps (only a piece with bytes to keep reads the record).
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i Kept(const uint8_t* at,
                                                                 const ScalarRun::Piece& piece) {
  return _mm_and_si128(Load16(at), Load16(piece.keep));
}

// Those of the last piece, read before any piece is stored: a read of bytes that the store of
// the piece before overlaps would wait for that store.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i LastKept(const uint8_t* base,
                                                                     const ScalarRun::Piece& last) {
  return last.whole ? _mm_setzero_si128() : Kept(base + last.offset, last);
}

// The run's pieces of the record gathered from the entries at `from` with byte shuffles.
[[gnu::target("ssse3"), gnu::always_inline]] inline void GatherPieces(uint8_t* base,
                                                                      const char* from,
                                                                      const ScalarRun& run) {
  const ScalarRun::Window* windows = run.windows.data();
  const ScalarRun::Piece* const lastPiece = &run.pieces.back();
  const __m128i lastKept = LastKept(base, *lastPiece);
  for (const ScalarRun::Piece& piece : run.pieces) {
    __m128i got = _mm_setzero_si128();
    const ScalarRun::Window* const last = windows + piece.firstWindow + piece.windows;
    for (const ScalarRun::Window* w = windows + piece.firstWindow; w != last; ++w)
      got = _mm_or_si128(got, _mm_shuffle_epi8(Load16(from + w->wire), Load16(w->shuffle)));
    uint8_t* const at = base + piece.offset;
    if (!piece.whole) got = _mm_or_si128(got, &piece == lastPiece ? lastKept : Kept(at, piece));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), got);
  }
}

[[gnu::target("ssse3")]] void Gather(uint8_t* base, const char* from, const ScalarRun& run) {
  GatherPieces(base, from, run);
}

// Whole composites of the run's layout one after the other from `from`, each `count` of them
// `stride` record bytes after the one before, while each has the fixed form (checked by words)
// and their bytes lie before `end`; the number taken. The run has pieces and its whole form.
[[gnu::target("ssse3")]] size_t GatherWhole(uint8_t* base, size_t stride, const char* from,
                                            const char* end, size_t count, const ScalarRun& run) {
  const size_t step = size_t{run.wireBytes} + 2;
  const size_t need = run.wholeReadBytes;
  const uint64_t* const expect = run.wholeExpect.data();
  const uint64_t* const mask = run.wholeMask.data();
  const size_t words = run.wholeExpect.size();
  size_t k = 0;
  for (; k < count && static_cast<size_t>(end - from) >= need; ++k, from += step, base += stride) {
    __m128i differ = _mm_setzero_si128();
    for (size_t w = 0; w < words; w += 2)
      differ = _mm_or_si128(
          differ,
          _mm_and_si128(_mm_xor_si128(Load16(from + w * 8), Load16(expect + w)), Load16(mask + w)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xFFFF) break;
    GatherPieces(base, from + 1, run);
  }
  return k;
}
// Taken while the library's objects are constructed: the CPU is asked in full first.
const bool kGathers = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}();
// GatherWhole with 32-byte operations: two windows to a shuffle, the check by 32 bytes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load32(const void* at) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(at));
}
[[gnu::target("avx2")]] size_t GatherWholeWide(uint8_t* base, size_t stride, const char* from,
                                               const char* end, size_t count,
                                               const ScalarRun& run) {
  const size_t step = size_t{run.wireBytes} + 2;
  const size_t need = run.wholeReadBytes;
  const uint64_t* const expect = run.wholeExpect.data();
  const uint64_t* const mask = run.wholeMask.data();
  const size_t words = run.wholeExpect.size();
  const ScalarRun::WindowPair* const pairs = run.windowPairs.data();
  const ScalarRun::WindowPair* const pairsEnd = pairs + run.windowPairs.size();
  const ScalarRun::Piece* const pieces = run.pieces.data();
  const ScalarRun::Piece& lastPiece = run.pieces.back();
  size_t k = 0;
  for (; k < count && static_cast<size_t>(end - from) >= need; ++k, from += step, base += stride) {
    __m256i differ = _mm256_setzero_si256();
    size_t w = 0;
    for (; w + 4 <= words; w += 4)
      differ = _mm256_or_si256(
          differ, _mm256_and_si256(_mm256_xor_si256(Load32(from + w * 8), Load32(expect + w)),
                                   Load32(mask + w)));
    __m128i differ16 =
        _mm_or_si128(_mm256_castsi256_si128(differ), _mm256_extracti128_si256(differ, 1));
    if (w < words)
      differ16 = _mm_or_si128(
          differ16,
          _mm_and_si128(_mm_xor_si128(Load16(from + w * 8), Load16(expect + w)), Load16(mask + w)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ16, _mm_setzero_si128())) != 0xFFFF) break;
    const char* const entries = from + 1;
    const __m128i lastKept = LastKept(base, lastPiece);
    // All pairs of the run in one loop; a piece is stored after its last pair.
    __m256i got = _mm256_setzero_si256();
    for (const ScalarRun::WindowPair* p = pairs; p != pairsEnd; ++p) {
      const __m256i bytes = _mm256_inserti128_si256(
          _mm256_castsi128_si256(Load16(entries + p->wire[0])), Load16(entries + p->wire[1]), 1);
      got = _mm256_or_si256(got, _mm256_shuffle_epi8(bytes, Load32(p->shuffle)));
      if (p->end == ScalarRun::WindowPair::kMore) continue;
      __m128i got16 = _mm_or_si128(_mm256_castsi256_si128(got), _mm256_extracti128_si256(got, 1));
      uint8_t* const at = base + p->offset;
      if (p->end == ScalarRun::WindowPair::kKeep)
        got16 = _mm_or_si128(got16, Kept(at, pieces[p->piece]));
      else if (p->end == ScalarRun::WindowPair::kKeepLast)
        got16 = _mm_or_si128(got16, lastKept);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at), got16);
      got = _mm256_setzero_si256();
    }
  }
  return k;
}
const bool kCpuWide = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
bool wideGathers = kCpuWide;
#else
void Gather(uint8_t*, const char*, const ScalarRun&) {}
size_t GatherWholeWide(uint8_t*, size_t, const char*, const char*, size_t, const ScalarRun&) {
  return 0;
}
constexpr bool kCpuWide = false;
bool wideGathers = false;
size_t GatherWhole(uint8_t*, size_t, const char*, const char*, size_t, const ScalarRun&) {
  return 0;
}
constexpr bool kGathers = false;
#endif

// Parses the source's read-ahead block in place where it holds the bytes, and goes through the
// source's reads otherwise (block ends, sources without a block). While it parses it holds the
// block's unread part as [p_, end_); it hands back what it took before each call into the source
// and when it ends, also by an error.
class FieldReader {
 public:
  explicit FieldReader(ser::Source& s) : s_(s), versioned_(s.isVersioned()) { acquire(); }
  ~FieldReader() { release(); }
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  // The entries of one composite (the end byte on a versioned source), as the source's
  // readComposite merges them with the members RegisterFields gives.
  void composite(uint8_t* base, const Layout& layout, std::span<PendingSamples> pending) {
    ser::Source::NestingGuard guard(s_);
    const StoredField* next = layout.stored.data();
    const StoredField* const last = next + layout.stored.size();
    if (!versioned_) {
      while (next != last) {
        if (next->run != StoredField::kNoRun &&
            static_cast<size_t>(end_ - p_) >= layout.runs[next->run].valueBytes) {
          // Values alone, one after the other.
          const ScalarRun& run = layout.runs[next->run];
          for (uint32_t k = 0; k < run.count; ++k, ++next) {
            put(base + next->offset, p_, next->scalarBytes);
            p_ += next->scalarBytes;
          }
          continue;
        }
        if (next->scalarBytes && end_ - p_ >= next->scalarBytes) {
          put(base + next->offset, p_, next->scalarBytes);
          p_ += next->scalarBytes;
        } else {
          field(base, layout, *next, pending);
        }
        ++next;
      }
      return;
    }
    uint8_t id = byte();
    for (;;) {
      if (next == last) {
        if (id == ser::kEndOfComposite) return;
        skip();
        id = byte();
      } else if (id == next->id) {
        if (next->run != StoredField::kNoRun && takeRun(base, layout.runs[next->run], next)) {
          id = static_cast<uint8_t>(*p_++);
          continue;
        }
        // A nested record in its fixed form, lying whole in the block.
        if (next->fixedForm && p_ != end_ && static_cast<uint8_t>(*p_) == ser::kCodeComposite &&
            s_.canNest(1)) {
          ++p_;
          if (fixedComposite(base + next->offset, *next->fixedForm)) {
            id = byte();
            ++next;
            continue;
          }
          --p_;
        }
        // A single number whose code, value and the next id lie in the block.
        if (next->scalarBytes && end_ - p_ >= 2 + next->scalarBytes) {
          if (static_cast<uint8_t>(*p_++) != next->code)
            throw ser::TypeMismatch(ser::kErrUnexpectedType);
          put(base + next->offset, p_, next->scalarBytes);
          p_ += next->scalarBytes;
          id = static_cast<uint8_t>(*p_++);
        } else {
          field(base, layout, *next, pending);
          id = byte();
        }
        ++next;
      } else if (id < next->id) {
        skip();
        id = byte();
      } else {
        ++next;
      }
    }
  }

 private:
  // The entries of a run, when the block holds them and the next id, and they carry exactly the
  // run's ids and codes: their values are copied, `next` passes the run. Otherwise nothing is
  // taken and the entries are read one by one.
  bool takeRun(uint8_t* base, const ScalarRun& run, const StoredField*& next) {
    const size_t words = run.expect.size();
    // The words, the next id and the 8 bytes a whole copy takes lie in the block.
    if (static_cast<size_t>(end_ - p_) < std::max<size_t>(words * 8, run.wireBytes + 8))
      return false;
    const char* const from = p_;
    if (!Matches(from, run.expect.data(), run.mask.data(), words)) return false;
    next += run.count;
    p_ = from + run.wireBytes;
    copyRun(base, from, run);
    return true;
  }

  // The values of a run whose entries from its first code lie at `from` (checked) into the record.
  void copyRun(uint8_t* base, const char* from, const ScalarRun& run) const {
    if (kGathers && !run.pieces.empty() && static_cast<size_t>(end_ - from) >= run.readBytes) {
      Gather(base, from, run);
      return;
    }
    for (const ScalarRun::Copy& c : run.copies) {
      uint8_t* const to = base + c.offset;
      const char* const value = from + c.wire;
      switch (c.size) {
        case 1:
          Spread<1>(to, value, c.count);
          break;
        case 2:
          Spread<2>(to, value, c.count);
          break;
        case 4:
          Spread<4>(to, value, c.count);
          break;
        default:
          Spread<8>(to, value, c.count);
          break;
      }
    }
  }

  // Whether a composite of this layout can be taken by fixedComposite: every stored field is a
  // single number of one run.
  static bool OneRun(const Layout& layout) {
    return layout.runs.size() == 1 && !layout.stored.empty() && layout.stored[0].run == 0 &&
           layout.runs[0].count == layout.stored.size();
  }

  // GatherWhole (GatherWholeWide where the CPU has it) from the block's unread part, which it
  // passes.
  size_t Gathered(uint8_t* base, size_t stride, size_t count, const ScalarRun& run) {
    const size_t taken =
        (wideGathers ? GatherWholeWide : GatherWhole)(base, stride, p_, end_, count, run);
    p_ += taken * (size_t{run.wireBytes} + 2);
    return taken;
  }

  // Whether composites of a OneRun layout are taken by GatherWhole.
  static bool Whole(const ScalarRun& run) {
    return kGathers && !run.pieces.empty() && !run.wholeExpect.empty();
  }

  // One composite of a OneRun layout that lies whole in the block in exactly its run's form
  // (first id, the run's entries, the end byte): taken as composite() takes it, without the
  // walk; false, with nothing taken, for any other form or when it is not whole in the block.
  // The caller has checked that one more level of nesting is allowed and that the source is
  // versioned.
  bool fixedComposite(uint8_t* base, const Layout& layout) {
    const ScalarRun& run = layout.runs[0];
    if (Whole(run)) {
      return Gathered(base, 0, 1, run) == 1;
    }
    const size_t words = run.expect.size();
    // As composite() reads it: the id, then what takeRun needs from the first code.
    const size_t need = 1 + std::max<size_t>(words * 8, run.wireBytes + 8);
    const char* const from = p_;
    if (static_cast<size_t>(end_ - from) < need ||
        from[0] != static_cast<char>(layout.stored[0].id) ||
        from[1 + run.wireBytes] != static_cast<char>(ser::kEndOfComposite) ||
        !Matches(from + 1, run.expect.data(), run.mask.data(), words))
      return false;
    copyRun(base, from + 1, run);
    p_ = from + 2 + run.wireBytes;
    return true;
  }

  // The first n elements of an array of composites: each in its fixed form where it has it (a
  // OneRun layout), else by the walk. Before an element that the block's end cuts, the block is
  // topped up where the source can, so that one cut element does not send the rest to the walk.
  void composites(uint8_t* at, const Field& f, uint32_t n) {
    const Layout& nested = *f.nested;
    const bool fixed = versioned_ && OneRun(nested) && s_.canNest(1);
    const ScalarRun* const run = fixed ? &nested.runs[0] : nullptr;
    const bool whole = fixed && Whole(*run);
    uint32_t k = 0;
    while (k < n) {
      if (whole) {
        const size_t taken = Gathered(at + size_t{k} * f.elementSize, f.elementSize, n - k, *run);
        k += static_cast<uint32_t>(taken);
        if (k == n) break;
        if (static_cast<size_t>(end_ - p_) < run->wholeReadBytes && topUp(run->wholeReadBytes))
          continue;
      }
      uint8_t* const element = at + size_t{k} * f.elementSize;
      if (!(fixed && fixedComposite(element, nested))) composite(element, nested, {});
      ++k;
    }
  }

  // Source::ensureBuffered for the unread part of the block.
  bool topUp(size_t bytes) {
    bool held = false;
    throughSource([&] { held = s_.ensureBuffered(bytes); });
    return held;
  }

  void acquire() {
    p_ = s_.bufferedBegin();
    end_ = s_.bufferedEnd();
  }
  void release() {
    if (p_) s_.consumeBuffered(static_cast<size_t>(p_ - s_.bufferedBegin()));
    p_ = end_ = nullptr;
  }
  // Runs a read of the source itself.
  template <class Read>
  void throughSource(Read&& read) {
    release();
    read();
    acquire();
  }

  // A single number of n bytes (1, 2, 4 or 8).
  static void put(uint8_t* at, const char* from, uint8_t n) {
    switch (n) {
      case 1:
        *at = static_cast<uint8_t>(*from);
        break;
      case 2:
        std::memcpy(at, from, 2);
        break;
      case 4:
        std::memcpy(at, from, 4);
        break;
      default:
        std::memcpy(at, from, 8);
        break;
    }
  }

  uint8_t byte() {
    if (p_ != end_) return static_cast<uint8_t>(*p_++);
    unsigned char c = 0;
    throughSource([&] { s_.read(c); });
    return c;
  }

  // ser::CheckCode.
  void code(int expected) {
    if (!versioned_) return;
    int code = 0;
    if (p_ != end_)
      code = static_cast<uint8_t>(*p_++);
    else
      throughSource([&] { s_.readTypeCode(code); });
    if (code != expected) throw ser::TypeMismatch(ser::kErrUnexpectedType);
  }

  uint32_t count() {
    uint32_t n = 0;
    if (end_ - p_ >= 4) {
      std::memcpy(&n, p_, 4);
      p_ += 4;
    } else {
      throughSource([&] { s_.read(n); });
    }
    return n;
  }

  // ReadSampleValues without setting the values before they are read over: straight from the
  // read-ahead block into a sample block of their own when it holds them (FinishSamples hands
  // that over without a second copy), else counted against the bytes left before they are
  // allocated.
  void sampleValues(PendingSamples& pending) {
    code(ser::kCodeCollection);
    const uint32_t n = count();
    code(ser::kCodeDouble);
    const size_t bytes = size_t{n} * sizeof(double);
    auto& values = pending.values;
    values.clear();
    GenElemsFree(&pending.block);
    pending.blockCount = 0;
    if (static_cast<size_t>(end_ - p_) >= bytes) {
      if (IntoBlock(pending, n, [&](void* data) { std::memcpy(data, p_, bytes); })) {
        p_ += bytes;
        return;
      }
      values.resize(n);
      if (bytes) std::memcpy(values.data(), p_, bytes);
      p_ += bytes;
      return;
    }
    throughSource([&] {
      s_.requireAvailable(bytes);
      if (!s_.remaining()) {
        // No known end: the codec grows the values as data arrives.
        std::vector<double> read;
        ser::detail::appendElements(s_, read, n);
        values.assign(read.begin(), read.end());
        return;
      }
      if (IntoBlock(pending, n, [&](void* data) { s_.readRaw(data, bytes); })) return;
      values.resize(n);
      s_.readRaw(values.data(), bytes);
    });
  }

  // Gives `pending` a block of n values (n > 0) filled by fill(address); false, with no block,
  // when there is none to be had (the values then go the vector's way). A block that fill leaves
  // by an error stays with `pending`, which frees it.
  template <class Fill>
  static bool IntoBlock(PendingSamples& pending, uint32_t n, Fill&& fill) {
    if (n == 0 || n > INT32_MAX ||
        GenElemsAlloc(&pending.block, static_cast<int32_t>(n), 8, 0) != 0)
      return false;
    void* data = GenElemsLock(&pending.block);
    if (!data) {
      GenElemsFree(&pending.block);
      return false;
    }
    {
      BlockUnlock unlock(&pending.block);
      fill(data);
    }
    pending.blockCount = n;
    return true;
  }

  // An entry that no field takes.
  void skip() {
    throughSource([&] {
      int code = 0;
      s_.readTypeCode(code);
      ser::SkipValue(s_, code);
    });
  }

  // One scalar: every scalar kind is stored as its bytes.
  void scalar(const Field& f, uint8_t* at) {
    switch (f.elementSize) {
      case 1:
        if (p_ != end_) {
          *at = static_cast<uint8_t>(*p_++);
          return;
        }
        break;
      case 2:
        if (end_ - p_ >= 2) {
          std::memcpy(at, p_, 2);
          p_ += 2;
          return;
        }
        break;
      case 4:
        if (end_ - p_ >= 4) {
          std::memcpy(at, p_, 4);
          p_ += 4;
          return;
        }
        break;
      case 8:
        if (end_ - p_ >= 8) {
          std::memcpy(at, p_, 8);
          p_ += 8;
          return;
        }
        break;
      default:
        break;
    }
    throughSource([&] { ReadOne(s_, f.kind, at); });
  }

  void field(uint8_t* base, const Layout& layout, const StoredField& sf,
             std::span<PendingSamples> pending) {
    const Field& f = layout.fields[sf.field];
    uint8_t* at = base + f.offset;
    switch (f.kind) {
      case Kind::Samples: {
        if (sf.samples >= pending.size()) throw std::logic_error("Samples without a place");
        PendingSamples& p = pending[sf.samples];
        throughSource([&] {
          if (f.byteCells) ser::Codec<std::vector<unsigned char>>::readTagged(s_, p.cells);
        });
        if (!f.byteCells) sampleValues(p);
        return;
      }
      case Kind::Handle:
        code(ser::kCodeUChar);
        byte();  // a handle read back means nothing
        return;
      case Kind::Composite:
        if (!f.array) {
          code(ser::kCodeComposite);
          if (!(versioned_ && OneRun(*f.nested) && s_.canNest(1) && fixedComposite(at, *f.nested)))
            composite(at, *f.nested, {});
          return;
        }
        {
          code(ser::kCodeCollection);
          const uint32_t stored = count();
          code(ser::kCodeComposite);
          const uint32_t n = std::min(stored, f.count);
          composites(at, f, n);
          if (stored > n)
            throughSource([&] { ser::SkipElements(s_, ser::kCodeComposite, stored - n); });
        }
        return;
      default:
        break;
    }
    if (!f.array) {
      code(sf.code);
      scalar(f, at);
      return;
    }
    code(ser::kCodeCollection);
    const uint32_t stored = count();
    code(sf.code);
    const uint32_t n = std::min(stored, f.count);
    const size_t bytes = size_t{n} * f.elementSize;
    if (static_cast<size_t>(end_ - p_) >= bytes) {
      if (bytes) std::memcpy(at, p_, bytes);
      p_ += bytes;
    } else {
      throughSource([&] { s_.readRaw(at, bytes); });
    }
    if (stored > n) throughSource([&] { ser::SkipElements(s_, sf.code, stored - n); });
  }

  ser::Source& s_;
  const bool versioned_;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
};

// Collects the entries of a record in a block and hands it to the destination in one write; large
// sample blocks go straight through.
class FieldWriter {
 public:
  // The block's memory is kept per thread between records.
  explicit FieldWriter(ser::Destination& d) : d_(d), versioned_(d.isVersioned()) {
    buffer_.swap(Scratch());
  }
  ~FieldWriter() { buffer_.swap(Scratch()); }
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void composite(const uint8_t* base, const Layout& layout) {
    for (const StoredField& sf : layout.stored) {
      if (versioned_) put(sf.id);
      field(base, layout.fields[sf.field]);
    }
    if (versioned_) put(ser::kEndOfComposite);
  }

  void flush() {
    if (used_ > 0) d_.writeRaw(buffer_.data(), used_);
    used_ = 0;
  }

 private:
  static std::vector<uint8_t>& Scratch() {
    thread_local std::vector<uint8_t> scratch;
    return scratch;
  }

  uint8_t* room(size_t n) {
    if (buffer_.size() - used_ < n) buffer_.resize(std::max(buffer_.size() * 2, used_ + n + 4096));
    uint8_t* p = buffer_.data() + used_;
    used_ += n;
    return p;
  }
  void put(uint8_t b) { *room(1) = b; }
  void put(const void* data, size_t n) {
    if (n) std::memcpy(room(n), data, n);
  }
  void code(int c) {
    if (versioned_) put(static_cast<uint8_t>(c));
  }
  void count(uint32_t n) { put(&n, sizeof n); }

  void field(const uint8_t* base, const Field& f) {
    const uint8_t* at = base + f.offset;
    switch (f.kind) {
      case Kind::Samples:
        samples(at, f.byteCells);
        return;
      case Kind::Handle:
        code(ser::kCodeUChar);
        put(HandleByte(at));
        return;
      case Kind::Composite:
        if (!f.array) {
          code(ser::kCodeComposite);
          composite(at, *f.nested);
          return;
        }
        code(ser::kCodeCollection);
        count(f.count);
        code(ser::kCodeComposite);
        for (uint32_t k = 0; k < f.count; ++k) composite(at + size_t{k} * f.elementSize, *f.nested);
        return;
      default:
        break;
    }
    if (!f.array) {
      code(CodeOf(f.kind));
      put(at, f.elementSize);
      return;
    }
    code(ser::kCodeCollection);
    count(f.count);
    code(CodeOf(f.kind));
    put(at, size_t{f.count} * f.elementSize);
  }

  // As SamplesMember::write.
  void samples(const uint8_t* at, bool cells) {
    const int32_t n = Load<int32_t>(at + offsetof(SwpYserie, pointCount));
    GenElems block = Load<GenElems>(at + offsetof(SwpYserie, samples));
    const void* data = n > 0 && block != 0 ? GenElemsLock(&block) : nullptr;
    const uint32_t stored = data ? static_cast<uint32_t>(n) : 0;
    const size_t bytes = size_t{stored} * (cells ? 1 : sizeof(double));
    code(ser::kCodeCollection);
    count(stored);
    code(cells ? ser::kCodeUChar : ser::kCodeDouble);
    BlockUnlock unlock(data ? &block : nullptr);
    if (bytes >= kStraightBytes) {
      flush();
      d_.writeRaw(data, bytes);
    } else {
      put(data, bytes);
    }
  }

  static constexpr size_t kStraightBytes = 4096;

  ser::Destination& d_;
  const bool versioned_;
  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
};

}  // namespace

namespace {

// Finds the runs of two or more single numbers in the stored order.
// The run's copies (one per field, in the order they are made) as pieces of 16 record bytes,
// when the record holds 16 bytes.
void MakePieces(const Layout& layout, ScalarRun& run) {
  constexpr uint32_t kNone = UINT32_MAX;
  if (layout.size < 16) return;
  // Where each record byte comes from: the last copy that writes it.
  std::vector<uint32_t> source(layout.size, kNone);
  uint32_t lo = layout.size, hi = 0;
  for (const ScalarRun::Copy& c : run.copies)
    for (uint32_t b = 0; b < c.size; ++b) {
      source[c.offset + b] = c.wire + b;
      lo = std::min(lo, c.offset + b);
      hi = std::max(hi, c.offset + b + 1);
    }
  for (uint32_t d = lo; d < hi; d += 16) {
    ScalarRun::Piece piece;
    piece.offset = std::min(d, layout.size - 16);
    piece.firstWindow = static_cast<uint32_t>(run.windows.size());
    std::vector<std::pair<uint32_t, uint32_t>> bytes;  // (source, place in the piece)
    piece.whole = true;
    for (uint32_t j = 0; j < 16; ++j) {
      const uint32_t from = source[piece.offset + j];
      piece.keep[j] = from == kNone ? 0xFF : 0x00;
      if (from != kNone) bytes.emplace_back(from, j);
      if (from == kNone) piece.whole = false;
    }
    std::sort(bytes.begin(), bytes.end());
    for (size_t k = 0; k < bytes.size();) {
      ScalarRun::Window window;
      window.wire = bytes[k].first;
      std::fill(std::begin(window.shuffle), std::end(window.shuffle), uint8_t{0x80});
      for (; k < bytes.size() && bytes[k].first < window.wire + 16; ++k)
        window.shuffle[bytes[k].second] = static_cast<uint8_t>(bytes[k].first - window.wire);
      run.readBytes = std::max(run.readBytes, window.wire + 16);
      run.windows.push_back(window);
    }
    piece.windows = static_cast<uint32_t>(run.windows.size()) - piece.firstWindow;
    piece.firstPair = static_cast<uint32_t>(run.windowPairs.size());
    for (uint32_t w = piece.firstWindow; w < piece.firstWindow + piece.windows; w += 2) {
      ScalarRun::WindowPair pair;
      const ScalarRun::Window& low = run.windows[w];
      std::copy(std::begin(low.shuffle), std::end(low.shuffle), pair.shuffle);
      pair.wire[0] = pair.wire[1] = low.wire;
      std::fill(pair.shuffle + 16, pair.shuffle + 32, uint8_t{0x80});
      if (w + 1 < piece.firstWindow + piece.windows) {
        const ScalarRun::Window& high = run.windows[w + 1];
        std::copy(std::begin(high.shuffle), std::end(high.shuffle), pair.shuffle + 16);
        pair.wire[1] = high.wire;
      }
      run.windowPairs.push_back(pair);
    }
    piece.pairs = static_cast<uint32_t>(run.windowPairs.size()) - piece.firstPair;
    // A piece that the run does not write (a gap between its fields) is left out.
    if (piece.windows > 0) run.pieces.push_back(piece);
  }
  for (size_t k = 0; k < run.pieces.size(); ++k) {
    const ScalarRun::Piece& piece = run.pieces[k];
    for (uint32_t p = piece.firstPair; p < piece.firstPair + piece.pairs; ++p) {
      ScalarRun::WindowPair& pair = run.windowPairs[p];
      pair.offset = piece.offset;
      pair.piece = static_cast<uint16_t>(k);
    }
    run.windowPairs[piece.firstPair + piece.pairs - 1].end =
        piece.whole                  ? ScalarRun::WindowPair::kWhole
        : k + 1 == run.pieces.size() ? ScalarRun::WindowPair::kKeepLast
                                     : ScalarRun::WindowPair::kKeep;
  }
}

void FindScalarRuns(Layout& layout) {
  layout.runs.clear();
  std::vector<StoredField>& stored = layout.stored;
  for (size_t first = 0; first < stored.size();) {
    size_t end = first;
    while (end < stored.size() && stored[end].scalarBytes) ++end;
    if (end - first < 2) {
      first = end + 1;
      continue;
    }
    ScalarRun run;
    run.count = static_cast<uint32_t>(end - first);
    std::vector<uint8_t> expect, mask;
    auto header = [&](uint8_t byte) {
      expect.push_back(byte);
      mask.push_back(0xFF);
    };
    for (size_t k = first; k < end; ++k) {
      if (k > first) header(stored[k].id);
      header(stored[k].code);
      run.copies.push_back(
          {static_cast<uint32_t>(expect.size()), stored[k].offset, 1, stored[k].scalarBytes});
      expect.insert(expect.end(), stored[k].scalarBytes, 0);
      mask.insert(mask.end(), stored[k].scalarBytes, 0);
      run.valueBytes += stored[k].scalarBytes;
    }
    std::stable_sort(
        run.copies.begin(), run.copies.end(),
        [](const ScalarRun::Copy& a, const ScalarRun::Copy& b) { return a.offset < b.offset; });
    MakePieces(layout, run);
    // Fields of one size next to each other in the record and in the entries: one group.
    std::vector<ScalarRun::Copy> groups;
    for (const ScalarRun::Copy& c : run.copies) {
      if (!groups.empty()) {
        ScalarRun::Copy& g = groups.back();
        if (c.size == g.size && c.offset == g.offset + g.count * g.size &&
            c.wire == g.wire + g.count * (g.size + 2u)) {
          ++g.count;
          continue;
        }
      }
      groups.push_back(c);
    }
    run.copies = std::move(groups);
    run.wireBytes = static_cast<uint32_t>(expect.size());
    expect.resize((expect.size() + 15) / 16 * 16, 0);
    mask.resize(expect.size(), 0);
    for (size_t w = 0; w < expect.size(); w += 8) {
      uint64_t e = 0, m = 0;
      std::memcpy(&e, expect.data() + w, 8);
      std::memcpy(&m, mask.data() + w, 8);
      run.expect.push_back(e);
      run.mask.push_back(m);
    }
    if (first == 0 && end == stored.size()) {
      // The whole composite: its first id, the entries, the end byte.
      std::vector<uint8_t> whole{stored[0].id}, wholeMask{0xFF};
      whole.insert(whole.end(), expect.begin(), expect.begin() + run.wireBytes);
      wholeMask.insert(wholeMask.end(), mask.begin(), mask.begin() + run.wireBytes);
      whole.push_back(ser::kEndOfComposite);
      wholeMask.push_back(0xFF);
      whole.resize((whole.size() + 15) / 16 * 16, 0);
      wholeMask.resize(whole.size(), 0);
      for (size_t w = 0; w < whole.size(); w += 8) {
        uint64_t e = 0, m = 0;
        std::memcpy(&e, whole.data() + w, 8);
        std::memcpy(&m, wholeMask.data() + w, 8);
        run.wholeExpect.push_back(e);
        run.wholeMask.push_back(m);
      }
      run.wholeReadBytes =
          std::max<uint32_t>(static_cast<uint32_t>(whole.size()), 1 + run.readBytes);
    }
    stored[first].run = static_cast<uint32_t>(layout.runs.size());
    layout.runs.push_back(std::move(run));
    first = end;
  }
}

}  // namespace

void OrderStoredFields(Layout& layout) {
  layout.stored.clear();
  bool direct = true;
  uint16_t samples = 0;
  for (size_t k = 0; k < layout.fields.size(); ++k) {
    const Field& f = layout.fields[k];
    const bool isSamples = f.kind == Kind::Samples;
    const uint16_t place = isSamples ? samples++ : 0;
    if (!isSamples && f.id == kNotStored) continue;
    const auto id = static_cast<uint8_t>(f.id);
    if (id == ser::kEndOfComposite) direct = false;
    if (f.kind == Kind::Composite && (!f.nested->direct || SamplesFieldCount(*f.nested) > 0))
      direct = false;
    StoredField sf;
    sf.id = id;
    sf.code = static_cast<uint8_t>(CodeOf(f.kind));
    sf.field = static_cast<uint16_t>(k);
    sf.samples = place;
    sf.offset = f.offset;
    const bool single =
        !f.array && f.kind != Kind::Composite && f.kind != Kind::Handle && !isSamples;
    const uint32_t n = f.elementSize;
    if (single && (n == 1 || n == 2 || n == 4 || n == 8)) sf.scalarBytes = static_cast<uint8_t>(n);
    if (f.kind == Kind::Composite && !f.array && f.nested->runs.size() == 1 &&
        !f.nested->stored.empty() && f.nested->stored[0].run == 0 &&
        f.nested->runs[0].count == f.nested->stored.size())
      sf.fixedForm = f.nested;
    layout.stored.push_back(sf);
  }
  // A member map keeps the first registration of an id.
  std::stable_sort(layout.stored.begin(), layout.stored.end(),
                   [](const StoredField& a, const StoredField& b) { return a.id < b.id; });
  layout.stored.erase(
      std::unique(layout.stored.begin(), layout.stored.end(),
                  [](const StoredField& a, const StoredField& b) { return a.id == b.id; }),
      layout.stored.end());
  FindScalarRuns(layout);
  layout.direct = direct && layout.fields.size() <= UINT16_MAX;
}

bool UseWideGathers(bool use) {
  const bool was = wideGathers;
  wideGathers = use && kCpuWide;
  return was;
}

bool ReadFields(ser::Source& source, uint8_t* base, const Layout& layout,
                std::span<PendingSamples> pending) {
  if (!layout.direct) return false;
  FieldReader(source).composite(base, layout, pending);
  return true;
}

bool WriteFields(ser::Destination& destination, const uint8_t* base, const Layout& layout) {
  if (!layout.direct) return false;
  FieldWriter writer(destination);
  writer.composite(base, layout);
  writer.flush();
  return true;
}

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

ResetImage::ResetImage(const Layout& layout) : image_(layout.size, 0x00) {
  // A byte the reset sets ends equal in a record of 0x00 bytes and one of 0xFF bytes; a byte it
  // keeps differs.
  std::vector<uint8_t> ones(layout.size, 0xFF);
  ResetFields(image_.data(), layout);
  ResetFields(ones.data(), layout);
  for (uint32_t k = 0; k < layout.size;) {
    if (image_[k] != ones[k]) {
      ++k;
      continue;
    }
    const uint32_t begin = k;
    while (k < layout.size && image_[k] == ones[k]) ++k;
    ranges_.push_back({begin, k - begin});
  }
}

void ResetImage::apply(uint8_t* base) const {
  for (const Range& r : ranges_) std::memcpy(base + r.offset, image_.data() + r.offset, r.size);
}

PendingSamples::~PendingSamples() {
  GenElemsFree(&block);
}

PendingSamples::PendingSamples(PendingSamples&& other) noexcept
    : values(std::move(other.values)),
      cells(std::move(other.cells)),
      block(std::exchange(other.block, 0)),
      blockCount(std::exchange(other.blockCount, 0)) {}

PendingSamples& PendingSamples::operator=(PendingSamples&& other) noexcept {
  if (this != &other) {
    GenElemsFree(&block);
    values = std::move(other.values);
    cells = std::move(other.cells);
    block = std::exchange(other.block, 0);
    blockCount = std::exchange(other.blockCount, 0);
  }
  return *this;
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
    // Nothing is left after the last Samples field (most records have none).
    if (next == pending.size()) break;
    if (f.kind != Kind::Samples) continue;
    PendingSamples& p = pending[next++];
    uint8_t* series = base + f.offset;
    const size_t stored = f.byteCells ? p.cells.size()
                          : p.block   ? size_t{p.blockCount}
                                      : p.values.size();
    int32_t count = Load<int32_t>(series + offsetof(SwpYserie, pointCount));
    // Samples that the file does not hold do not exist: the series ends with the stored ones.
    if (count > 0 && static_cast<size_t>(count) > stored) {
      count = static_cast<int32_t>(stored);
      Store(series + offsetof(SwpYserie, pointCount), count);
    }
    if (count > 0 && p.block) {
      // The values were read into a block of their own: it becomes the series' block, cut to
      // the series' points.
      if (static_cast<uint32_t>(count) < p.blockCount && GenElemsAlloc(&p.block, count, 8, 1) != 0)
        throw ser::ReadError("Out of memory for the samples of a series");
      Store(series + offsetof(SwpYserie, samples), p.block);
      p.block = 0;
    } else if (count > 0) {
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
