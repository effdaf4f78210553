// Typed binary streams. A stream is the plain little-endian concatenation of its values; the
// versioned family puts a one-byte type code in front of each value and member ids around the
// members of an object, the unversioned family carries neither.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace Sys::Serialization {

static_assert(std::endian::native == std::endian::little,
              "values are stored little-endian and copied as they lie in memory");

// Copies n bytes (the regions do not overlap). A large copy whose target lies 1 to 63 bytes past
// its source's offset within a page is made in steps of 64 bytes: the string copy that memcpy
// makes of large sizes ran some fifteen times slower there (a trace of 111 kB out of a read-ahead
// block: 40 us instead of 2.5; 5 in steps), and where a trace lands against the block depends on
// where the heap put the trace's block.
void CopyInSteps(void* to, const void* from, size_t n);
inline void CopyBytes(void* to, const void* from, size_t n) {
  constexpr size_t kLargeCopy = 2048;
  const auto gap = (reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from)) & 4095;
  if (n >= kLargeCopy && gap != 0 && gap < 64)
    CopyInSteps(to, from, n);
  else if (n)
    std::memcpy(to, from, n);
}

// Type codes written in front of a value on a versioned stream.
enum TypeCode : int {
  kCodeBool = 0,
  kCodeChar = 1,
  kCodeUChar = 2,
  kCodeWChar = 3,
  kCodeInt16 = 4,
  kCodeUInt16 = 5,
  kCodeInt = 6,
  kCodeUInt = 7,
  kCodeLong = 8,
  kCodeULong = 9,
  kCodeInt64 = 10,
  kCodeUInt64 = 11,
  kCodeFloat = 12,
  kCodeDouble = 13,
  kCodeLongDouble = 14,
  kCodeString = 15,
  kCodeWString = 16,
  kCodeComposite = 17,
  kCodeCollection = 18,
  kCodePair = 19,
  kCodeEnum = 20,
  kCodeBlob = 21,
};

// The composite end byte; never a member id.
inline constexpr uint8_t kEndOfComposite = 0xFF;

// How deep composites, collections and pairs may nest in one stream.
inline constexpr int kMaxNesting = 64;

// A 32-bit signed or unsigned value stored with the codes 8 and 9 ("long" and "unsigned long"
// on the instruments), which differ from the codes 6 and 7 of int and unsigned int.
struct LongInt {
  int32_t value = 0;
  constexpr LongInt() = default;
  constexpr LongInt(int32_t v) : value(v) {}  // NOLINT: converts like the number it stands for
  constexpr operator int32_t() const { return value; }
};
struct ULongInt {
  uint32_t value = 0;
  constexpr ULongInt() = default;
  constexpr ULongInt(uint32_t v) : value(v) {}  // NOLINT
  constexpr operator uint32_t() const { return value; }
};
static_assert(sizeof(LongInt) == 4 && sizeof(ULongInt) == 4);

// Format and version tags of the concrete streams.
struct Binary {};
struct Versioned {};
struct Unversioned {};

class ReadMemberMap;
class WriteMemberMap;

// The parameter that the creator of a stream chooses; member maps copy it so that a class's
// registration can depend on it.
class SerializationParams {
 public:
  explicit SerializationParams(int32_t p) : param(p) {}
  virtual ~SerializationParams() = default;
  int32_t param;
};

// Every output stream.
class Destination : public SerializationParams {
 public:
  using SerializationParams::SerializationParams;

  virtual void writeTypeCode(int code) = 0;
  virtual void writeComposite(WriteMemberMap& map) = 0;
  virtual void write(const std::stringstream& blob) = 0;
  virtual void write(const std::u16string& v) = 0;
  virtual void write(const std::string& v) = 0;
  virtual void write(long double v) = 0;
  virtual void write(double v) = 0;
  virtual void write(float v) = 0;
  virtual void write(uint64_t v) = 0;
  virtual void write(int64_t v) = 0;
  virtual void write(ULongInt v) = 0;
  virtual void write(LongInt v) = 0;
  virtual void write(uint32_t v) = 0;
  virtual void write(int32_t v) = 0;
  virtual void write(uint16_t v) = 0;
  virtual void write(int16_t v) = 0;
  virtual void write(char16_t v) = 0;
  virtual void write(unsigned char v) = 0;
  virtual void write(char v) = 0;
  virtual void write(bool v) = 0;
  // Bytes as they are: the elements of a collection of plain numbers, in one go.
  virtual void writeRaw(const void* data, size_t n) = 0;
  // True when values carry type codes and objects carry member ids.
  virtual bool isVersioned() const = 0;

  // A text literal would otherwise become a bool.
  void write(const char*) = delete;

  // Puts n bytes into the destination's write-behind block without a virtual call; false, with
  // nothing put, when the block has less room (or the destination writes without one). Only a
  // versioned destination whose fixed-size values (and type codes) are stored as their bytes
  // keeps such a block, so bytes put here, or written in place, are what the typed writes give.
  bool putBuffered(const void* data, size_t n) {
    if (static_cast<size_t>(roomEnd_ - roomPos_) < n) return false;
    if (n) std::memcpy(roomPos_, data, n);
    roomPos_ += n;
    return true;
  }
  // The free room of the block (none without one), for a writer that writes in place; it marks
  // what it wrote with fillBuffered before it calls the destination again.
  char* roomBegin() const { return roomPos_; }
  char* roomEnd() const { return roomEnd_; }
  void fillBuffered(size_t n) { roomPos_ += n; }

 protected:
  // The free part of the write-behind block.
  char* roomPos_ = nullptr;
  char* roomEnd_ = nullptr;
};

// Every input stream.
class Source : public SerializationParams {
 public:
  using SerializationParams::SerializationParams;

  virtual void readTypeCode(int& code) = 0;
  virtual void readComposite(ReadMemberMap& map) = 0;
  virtual void read(std::stringstream& blob) = 0;
  virtual void read(std::u16string& v) = 0;
  virtual void read(std::string& v) = 0;
  virtual void read(long double& v) = 0;
  virtual void read(double& v) = 0;
  virtual void read(float& v) = 0;
  virtual void read(uint64_t& v) = 0;
  virtual void read(int64_t& v) = 0;
  virtual void read(ULongInt& v) = 0;
  virtual void read(LongInt& v) = 0;
  virtual void read(uint32_t& v) = 0;
  virtual void read(int32_t& v) = 0;
  virtual void read(uint16_t& v) = 0;
  virtual void read(int16_t& v) = 0;
  virtual void read(char16_t& v) = 0;
  virtual void read(unsigned char& v) = 0;
  virtual void read(char& v) = 0;
  virtual void read(bool& v) = 0;
  // Exactly n bytes, or ReadError.
  virtual void readRaw(void* data, size_t n) = 0;
  // Passes over n bytes, or ReadError.
  virtual void skipRaw(uint64_t n) = 0;
  // The bytes left before the end of the data, when the source knows it.
  virtual std::optional<uint64_t> remaining() const = 0;
  // True when values carry type codes and objects carry member ids.
  virtual bool isVersioned() const = 0;

  // Raises ReadError when the source knows that fewer than n bytes are left. Every length and
  // count taken from the data passes here before anything is allocated for it.
  void requireAvailable(uint64_t n) const;

  // Takes n bytes from the source's read-ahead block without a virtual call; false, with nothing
  // taken, when the block holds fewer (or the source reads without one). Only sources whose
  // fixed-size values (and type codes) are stored as their bytes keep such a block, so bytes
  // taken here, or parsed in place, are what the typed reads would give.
  bool takeBuffered(void* data, size_t n) {
    if (static_cast<size_t>(aheadEnd_ - aheadPos_) < n) return false;
    CopyBytes(data, aheadPos_, n);
    aheadPos_ += n;
    pos_ += n;
    return true;
  }

  // The unread bytes of the read-ahead block (none without one), for a reader that parses them
  // in place; it marks what it parsed with consumeBuffered before it calls the source again.
  const char* bufferedBegin() const { return aheadPos_; }
  const char* bufferedEnd() const { return aheadEnd_; }
  void consumeBuffered(size_t n) {
    aheadPos_ += n;
    pos_ += n;
  }
  // Makes the read-ahead block hold at least n unread bytes when it can (nothing is taken): true
  // when it then does. False without a block, for more than the block holds, or at the end.
  bool ensureBuffered(size_t n) {
    return static_cast<size_t>(aheadEnd_ - aheadPos_) >= n || topUp(n);
  }

  // The work of ensureBuffered when the block holds fewer than n bytes.
  virtual bool topUp(size_t) { return false; }

  // True when `levels` further composites may nest here without passing kMaxNesting.
  bool canNest(int levels) const { return depth_ + levels <= kMaxNesting; }

  // Counts the nesting of composites, collections and pairs; ReadError beyond kMaxNesting.
  class NestingGuard {
   public:
    explicit NestingGuard(Source& s) : source_(s) {
      if (++source_.depth_ > kMaxNesting) tooDeep();
    }
    ~NestingGuard() { --source_.depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

   private:
    // Undoes the count (the guard is not made) and raises ReadError.
    [[noreturn]] void tooDeep();

    Source& source_;
  };

 protected:
  // The unread part of the read-ahead block, and the bytes taken so far.
  const char* aheadPos_ = nullptr;
  const char* aheadEnd_ = nullptr;
  uint64_t pos_ = 0;

 private:
  int depth_ = 0;
};

// Base of the streams over a standard output stream (not owned; it must outlive this).
class StreamDestinationBase : public Destination {
 public:
  StreamDestinationBase(std::ostream& out, int32_t param);
  // Flushes the output stream; a failing flush is not reported.
  ~StreamDestinationBase() override;

 protected:
  std::ostream* stream;
};

// A read-ahead block: page-aligned, so that the kernel copies a file's bytes into it at the
// offsets within a page at which they lie in the file's pages. A read into a block that starts
// a few bytes into a page (as the general heap places a large block) ran up to ten times slower
// (a TV-analyzer dataset: 0.7 ms instead of 0.16 ms, in some runs of a program and not others).
struct PageBlockDelete {
  void operator()(char* block) const;
};
using PageBlock = std::unique_ptr<char[], PageBlockDelete>;
// Not zeroed.
PageBlock NewPageBlock(size_t bytes);

// Base of the streams over a standard input stream (not owned).
class StreamSourceBase : public Source {
 public:
  StreamSourceBase(std::istream& in, int32_t param);
  // For a stream whose size from its current position is already known (nullopt: unknown), so
  // that the stream is not sought to its end and back.
  StreamSourceBase(std::istream& in, int32_t param, std::optional<uint64_t> size);
  ~StreamSourceBase() override;
  StreamSourceBase(const StreamSourceBase&) = delete;
  StreamSourceBase& operator=(const StreamSourceBase&) = delete;

  std::optional<uint64_t> remaining() const override;
  bool topUp(size_t n) override;

 protected:
  // Reads ahead in blocks of at least `bytes` from the stream's buffer. Only for a source that
  // owns its stream: the stream's own position then runs ahead of what has been read.
  void readAhead(size_t bytes);
  // Reads `bytes` (which outlive the source) instead of the stream: they are the read-ahead
  // block, whole, so every value is taken where it lies and nothing is copied into a block. Only
  // for a versioned source (the reads in place take type codes from the block).
  void readInPlace(std::span<const char> bytes);

  // n bytes or ReadError; small reads are served from the read-ahead block.
  void take(void* data, size_t n) {
    if (!takeBuffered(data, n)) takeSlow(data, n);
  }
  void takeSlow(void* data, size_t n);
  // Passes over n bytes or raises ReadError.
  void pass(uint64_t n);

  // Exactly n bytes from the stream's buffer into `data`, then up to `more` further bytes into
  // `ahead`: the number placed in `ahead`, or -1 when `data` could not be filled. A source over a
  // stream that can fill both in one call (a file) does so.
  virtual std::streamsize readPlaced(char* data, size_t n, char* ahead, size_t more);

  std::istream* stream;
  std::string work;  // reused by the wide-string conversion
  std::optional<uint64_t> end_;

 private:
  [[noreturn]] void fail();
  bool refill();

  // n bytes, or fewer where the stream's known end comes sooner after position `at`.
  size_t upToEnd(uint64_t at, size_t n) const;

  // Not zeroed: only bytes taken from the stream are read from it.
  PageBlock ahead_;
  size_t aheadSize_ = 0;
  // Reads of this many bytes beyond the block's go straight into place (see kDirectBytes).
  size_t direct_ = 0;
  // Set by readInPlace: the block is all there is, the stream is never read.
  bool inPlace_ = false;
};

// Every value of the binary format; composites are left to the two families.
class BinaryStreamDestination : public StreamDestinationBase {
 public:
  using Destination::write;
  using StreamDestinationBase::StreamDestinationBase;

  void writeTypeCode(int code) override;
  void write(const std::stringstream& blob) override;
  void write(const std::u16string& v) override;
  void write(const std::string& v) override;
  void write(long double v) override;
  void write(double v) override;
  void write(float v) override;
  void write(uint64_t v) override;
  void write(int64_t v) override;
  void write(ULongInt v) override;
  void write(LongInt v) override;
  void write(uint32_t v) override;
  void write(int32_t v) override;
  void write(uint16_t v) override;
  void write(int16_t v) override;
  void write(char16_t v) override;
  void write(unsigned char v) override;
  void write(char v) override;
  void write(bool v) override;
  void writeRaw(const void* data, size_t n) override;

 protected:
  // What writeRaw does, for the typed writes: into the write-behind block while it has room.
  void put(const void* data, size_t n) {
    if (!putBuffered(data, n)) putSlow(data, n);
  }
  // The bytes that the block has no room for (all of them without a block): to the stream's
  // buffer, or WriteError.
  virtual void putSlow(const void* data, size_t n);
};

class BinaryStreamSource : public StreamSourceBase {
 public:
  using Source::read;
  using StreamSourceBase::StreamSourceBase;

  void readTypeCode(int& code) override;
  void read(std::stringstream& blob) override;
  void read(std::u16string& v) override;
  void read(std::string& v) override;
  void read(long double& v) override;
  void read(double& v) override;
  void read(float& v) override;
  void read(uint64_t& v) override;
  void read(int64_t& v) override;
  void read(ULongInt& v) override;
  void read(LongInt& v) override;
  void read(uint32_t& v) override;
  void read(int32_t& v) override;
  void read(uint16_t& v) override;
  void read(int16_t& v) override;
  void read(char16_t& v) override;
  void read(unsigned char& v) override;
  void read(char& v) override;
  void read(bool& v) override;
  void readRaw(void* data, size_t n) override;
  void skipRaw(uint64_t n) override;

 protected:
  // Reads a length-prefixed byte sequence into `out` (strings, wide strings, blobs).
  void readCounted(std::string& out);
};

class VersionedDestination : public BinaryStreamDestination {
 public:
  using BinaryStreamDestination::BinaryStreamDestination;
  void writeComposite(WriteMemberMap& map) override;
  bool isVersioned() const override { return true; }
};

class VersionedSource : public BinaryStreamSource {
 public:
  using BinaryStreamSource::BinaryStreamSource;
  void readComposite(ReadMemberMap& map) override;
  bool isVersioned() const override { return true; }

 private:
  // A member id, from the read-ahead block when it holds one.
  [[gnu::always_inline]] unsigned char readId() {
    if (aheadPos_ != aheadEnd_) {
      ++pos_;
      return static_cast<unsigned char>(*aheadPos_++);
    }
    unsigned char id = 0;
    read(id);
    return id;
  }
};

class UnversionedDestination : public BinaryStreamDestination {
 public:
  using BinaryStreamDestination::BinaryStreamDestination;
  void writeTypeCode(int code) override;
  void writeComposite(WriteMemberMap& map) override;
  bool isVersioned() const override { return false; }
};

class UnversionedSource : public BinaryStreamSource {
 public:
  using BinaryStreamSource::BinaryStreamSource;
  void readTypeCode(int& code) override;
  void readComposite(ReadMemberMap& map) override;
  bool isVersioned() const override { return false; }
};

// The concrete streams that callers create.
template <class Format, class Version>
class StreamDestination;
template <class Format, class Version>
class StreamSource;

template <>
class StreamDestination<Binary, Versioned> : public VersionedDestination {
 public:
  StreamDestination(std::ostream& out, int32_t param) : VersionedDestination(out, param) {}
};
template <>
class StreamDestination<Binary, Unversioned> : public UnversionedDestination {
 public:
  StreamDestination(std::ostream& out, int32_t param) : UnversionedDestination(out, param) {}
};
template <>
class StreamSource<Binary, Versioned> : public VersionedSource {
 public:
  StreamSource(std::istream& in, int32_t param) : VersionedSource(in, param) {}
  StreamSource(std::istream& in, int32_t param, std::optional<uint64_t> size)
      : VersionedSource(in, param, size) {}
};
// Holds the stream of a source that reads from memory: one without a buffer, never read.
struct NoStream {
  std::istream none{nullptr};
};

// A versioned source over bytes in memory of known size (not owned: they must outlive it), read
// in place as a file's read-ahead block is.
class SpanSource : private NoStream, public VersionedSource {
 public:
  SpanSource(std::span<const char> bytes, int32_t param)
      : VersionedSource(none, param, bytes.size()) {
    readInPlace(bytes);
  }
};

template <>
class StreamSource<Binary, Unversioned> : public UnversionedSource {
 public:
  StreamSource(std::istream& in, int32_t param) : UnversionedSource(in, param) {}
};

}  // namespace Sys::Serialization
