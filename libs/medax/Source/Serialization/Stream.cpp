#include "Serialization/Stream.h"

#include <platform/text.h>

#include <algorithm>
#include <limits>
#include <new>

#include "Serialization/Errors.h"
#include "Serialization/Member.h"
#include "Serialization/Skip.h"

namespace Sys::Serialization {
namespace {

// Without a known end, lengths are read in steps of this many bytes, so that a length larger
// than the data never allocates more than the data plus one step.
constexpr size_t kStepBytes = size_t{1} << 20;

// Blobs are copied in chunks of this size.
constexpr size_t kBlobChunk = 512;

// Reads of at least this many bytes beyond what the read-ahead block holds, and at least a
// quarter of the block, go straight into their place instead of through the block. Every refill,
// and the read ahead that comes with a read into place, takes a whole block: a copy out of a
// block in the cache costs less than a read of the file, so a few smaller values in a row (the
// samples of a register's curves) are taken through the block rather than each with a read of
// its own, while larger ones are not copied twice.
constexpr size_t kDirectBytes = 4096;

// Sets error bits on a stream; a stream that raises on them is not allowed to replace our error.
void markFailed(std::ios& s, std::ios::iostate bits) {
  try {
    s.setstate(bits);
  } catch (...) {
  }
}

}  // namespace

void CopyInSteps(void* to, const void* from, size_t n) {
  // Four 16-byte loads, then their stores: plain vector moves, no string copy.
  using Step = uint64_t __attribute__((vector_size(16)));
  auto* out = static_cast<char*>(to);
  const auto* in = static_cast<const char*>(from);
  size_t k = 0;
  for (; k + 64 <= n; k += 64) {
    Step a, b, c, d;
    std::memcpy(&a, in + k, 16);
    std::memcpy(&b, in + k + 16, 16);
    std::memcpy(&c, in + k + 32, 16);
    std::memcpy(&d, in + k + 48, 16);
    std::memcpy(out + k, &a, 16);
    std::memcpy(out + k + 16, &b, 16);
    std::memcpy(out + k + 32, &c, 16);
    std::memcpy(out + k + 48, &d, 16);
  }
  std::memcpy(out + k, in + k, n - k);
}

// ---- Source ------------------------------------------------------------------------------

void Source::requireAvailable(uint64_t n) const {
  const auto left = remaining();
  if (left && n > *left) throw ReadError(kErrReading);
}

void Source::NestingGuard::tooDeep() {
  --source_.depth_;
  throw ReadError(kErrReading);
}

// ---- Bases over standard streams ----------------------------------------------------------

namespace {
constexpr size_t kPageBytes = 4096;
constexpr std::align_val_t kPageAlignment{kPageBytes};
}  // namespace

void PageBlockDelete::operator()(char* block) const {
  ::operator delete[](block, kPageAlignment);
}

PageBlock NewPageBlock(size_t bytes) {
  return PageBlock(static_cast<char*>(::operator new[](bytes, kPageAlignment)));
}

StreamDestinationBase::StreamDestinationBase(std::ostream& out, int32_t p)
    : Destination(p), stream(&out) {}

StreamDestinationBase::~StreamDestinationBase() {
  try {
    stream->flush();
  } catch (...) {
  }
}

StreamSourceBase::StreamSourceBase(std::istream& in, int32_t p) : Source(p), stream(&in) {
  // Learn where the data ends when the stream can tell, so that lengths and counts can be
  // checked before anything is allocated for them.
  if (!in) return;
  const std::streampos start = in.tellg();
  if (start == std::streampos(-1)) return;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  if (!in || end == std::streampos(-1) || end < start) {
    in.clear();
    in.seekg(start);
    in.clear();
    return;
  }
  in.seekg(start);
  end_ = static_cast<uint64_t>(end - start);
}

StreamSourceBase::StreamSourceBase(std::istream& in, int32_t p, std::optional<uint64_t> size)
    : Source(p), stream(&in), end_(size) {}

namespace {

// The read-ahead block of a finished source, kept for the thread's next one: a block of the
// general heap's large sizes costs more to get and give back than a small file takes to read.
struct SpareBlock {
  PageBlock block;
  size_t size = 0;
  ~SpareBlock();
};
// Set once the thread's spare is gone (a source ending later frees its own block). Trivially
// destructible, so it stays readable to the end of the thread.
thread_local bool spareGone = false;
thread_local SpareBlock spare;

SpareBlock::~SpareBlock() {
  spareGone = true;
}

}  // namespace

StreamSourceBase::~StreamSourceBase() {
  if (ahead_ && !inPlace_ && !spareGone && aheadSize_ > spare.size) {
    spare.block = std::move(ahead_);
    spare.size = aheadSize_;
  }
}

void StreamSourceBase::readAhead(size_t bytes) {
  aheadPos_ = aheadEnd_ = nullptr;
  // Only a versioned source keeps a block: the reads in place take type codes from it.
  if (!isVersioned()) bytes = 0;
  if (bytes && !spareGone && spare.block && spare.size >= bytes) {
    ahead_ = std::move(spare.block);
    aheadSize_ = spare.size;
    spare.size = 0;
  } else {
    ahead_ = bytes ? NewPageBlock(bytes) : PageBlock();
    aheadSize_ = bytes;
  }
  direct_ = std::max(kDirectBytes, aheadSize_ / 4);
}

void StreamSourceBase::readInPlace(std::span<const char> bytes) {
  ahead_.reset();
  aheadPos_ = bytes.data();
  aheadEnd_ = bytes.data() + bytes.size();
  aheadSize_ = bytes.size();
  end_ = pos_ + bytes.size();
  inPlace_ = true;
}

size_t StreamSourceBase::upToEnd(uint64_t at, size_t n) const {
  // Not past the known end: no read is made only to learn that nothing follows.
  if (end_) n = static_cast<size_t>(std::min<uint64_t>(n, at >= *end_ ? 0 : *end_ - at));
  return n;
}

std::streamsize StreamSourceBase::readPlaced(char* data, size_t n, char* ahead, size_t more) {
  auto* buffer = stream->rdbuf();
  if (buffer->sgetn(data, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n))
    return -1;
  return more ? buffer->sgetn(ahead, static_cast<std::streamsize>(more)) : 0;
}

void StreamSourceBase::fail() {
  aheadPos_ = aheadEnd_ = nullptr;
  markFailed(*stream, std::ios::eofbit | std::ios::failbit);
  throw ReadError(kErrReading);
}

bool StreamSourceBase::refill() {
  if (inPlace_ || stream->rdstate() != std::ios::goodbit) return false;
  const size_t want = upToEnd(pos_, aheadSize_);
  if (want == 0) return false;
  std::streamsize got = 0;
  try {
    got = stream->rdbuf()->sgetn(ahead_.get(), static_cast<std::streamsize>(want));
  } catch (...) {
    return false;
  }
  aheadPos_ = ahead_.get();
  aheadEnd_ = aheadPos_ + got;
  return got > 0;
}

bool StreamSourceBase::topUp(size_t n) {
  const auto have = static_cast<size_t>(aheadEnd_ - aheadPos_);
  if (have >= n) return true;
  if (inPlace_ || n > aheadSize_ || stream->rdstate() != std::ios::goodbit) return false;
  // The unread bytes towards the front of the block, at the offset within a page at which they
  // lie now (so that the bytes read behind them, and every refill after, keep the file's pages
  // at the block's, as a refill from its front does); at its front when that leaves too little
  // room.
  size_t lead = have ? static_cast<size_t>(aheadPos_ - ahead_.get()) % kPageBytes : 0;
  if (lead + n > aheadSize_) lead = 0;
  if (have) std::memmove(ahead_.get() + lead, aheadPos_, have);
  aheadPos_ = ahead_.get() + lead;
  aheadEnd_ = aheadPos_ + have;
  const size_t want = upToEnd(pos_ + have, aheadSize_ - lead - have);
  if (want == 0) return false;
  std::streamsize got = 0;
  try {
    got = stream->rdbuf()->sgetn(ahead_.get() + lead + have, static_cast<std::streamsize>(want));
  } catch (...) {
    return false;
  }
  aheadEnd_ += got;
  return have + static_cast<size_t>(got) >= n;
}

void StreamSourceBase::takeSlow(void* data, size_t n) {
  auto* out = static_cast<char*>(data);
  const auto have = static_cast<size_t>(aheadEnd_ - aheadPos_);
  if (inPlace_) {
    // The data ends before n bytes: what is left is taken, as a stream's short read would.
    CopyBytes(out, aheadPos_, have);
    aheadPos_ = aheadEnd_;
    pos_ += have;
    fail();
  }
  if (aheadSize_ == 0 || n - have >= direct_) {
    // What the read-ahead block holds first, then straight from the stream's buffer (no sentry
    // per value) together with the start of the next block; a short read marks the stream as at
    // its end, as std::istream::read would.
    CopyBytes(out, aheadPos_, have);
    aheadPos_ = aheadEnd_;
    pos_ += have;
    const size_t want = n - have;
    if (stream->rdstate() != std::ios::goodbit) fail();
    const size_t more = upToEnd(pos_ + want, aheadSize_);
    std::streamsize placed = -1;
    try {
      placed = readPlaced(out + have, want, ahead_.get(), more);
    } catch (...) {
    }
    if (placed < 0) fail();
    pos_ += want;
    if (aheadSize_ != 0) {
      aheadPos_ = ahead_.get();
      aheadEnd_ = aheadPos_ + placed;
    }
    return;
  }
  while (n > 0) {
    if (aheadPos_ == aheadEnd_ && !refill()) fail();
    const size_t step = std::min(n, static_cast<size_t>(aheadEnd_ - aheadPos_));
    CopyBytes(out, aheadPos_, step);
    aheadPos_ += step;
    out += step;
    pos_ += step;
    n -= step;
  }
}

void StreamSourceBase::pass(uint64_t n) {
  if (aheadSize_ != 0) {
    while (n > 0) {
      if (aheadPos_ == aheadEnd_ && !refill()) fail();
      const auto step = static_cast<size_t>(std::min<uint64_t>(n, uint64_t(aheadEnd_ - aheadPos_)));
      aheadPos_ += step;
      pos_ += step;
      n -= step;
    }
    return;
  }
  while (n > 0) {
    const auto step = static_cast<std::streamsize>(std::min<uint64_t>(n, kStepBytes));
    if (stream->rdstate() != std::ios::goodbit) fail();
    stream->ignore(step);
    if (stream->gcount() != step || stream->rdstate() != std::ios::goodbit) fail();
    pos_ += static_cast<uint64_t>(step);
    n -= static_cast<uint64_t>(step);
  }
}

std::optional<uint64_t> StreamSourceBase::remaining() const {
  if (!end_) return std::nullopt;
  return pos_ >= *end_ ? 0 : *end_ - pos_;
}

// ---- Binary destination -------------------------------------------------------------------

void BinaryStreamDestination::writeRaw(const void* data, size_t n) {
  put(data, n);
}

void BinaryStreamDestination::putSlow(const void* data, size_t n) {
  // Straight to the buffer (no sentry per value); a short write marks the stream bad, as a
  // failed std::ostream::write would.
  if (stream->rdstate() == std::ios::goodbit) {
    const auto want = static_cast<std::streamsize>(n);
    try {
      auto* buffer = stream->rdbuf();
      // A single byte (ids, type codes) through the buffer's inline put, without a virtual call
      // while the buffer has room.
      if (n == 1) {
        if (!std::ostream::traits_type::eq_int_type(buffer->sputc(*static_cast<const char*>(data)),
                                                    std::ostream::traits_type::eof()))
          return;
      } else if (buffer->sputn(static_cast<const char*>(data), want) == want) {
        return;
      }
    } catch (...) {
    }
    markFailed(*stream, std::ios::badbit);
  }
  throw WriteError(kErrWriting);
}

void BinaryStreamDestination::writeTypeCode(int code) {
  const auto c = static_cast<unsigned char>(code);
  put(&c, 1);
}

void BinaryStreamDestination::write(const std::string& v) {
  if (v.size() > std::numeric_limits<uint32_t>::max()) throw WriteError(kErrWriting);
  write(static_cast<uint32_t>(v.size()));
  writeRaw(v.data(), v.size());
}

void BinaryStreamDestination::write(const std::u16string& v) {
  // Stored as UTF-8; an unpaired surrogate becomes U+FFFD.
  write(platform::text::Utf16ToUtf8(v));
}

void BinaryStreamDestination::write(const std::stringstream& blob) {
  write(blob.str());
}

void BinaryStreamDestination::write(long double v) {
  write(static_cast<double>(v));
}
void BinaryStreamDestination::write(double v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(float v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(uint64_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(int64_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(ULongInt v) {
  put(&v.value, sizeof v.value);
}
void BinaryStreamDestination::write(LongInt v) {
  put(&v.value, sizeof v.value);
}
void BinaryStreamDestination::write(uint32_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(int32_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(uint16_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(int16_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(char16_t v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(unsigned char v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(char v) {
  put(&v, sizeof v);
}
void BinaryStreamDestination::write(bool v) {
  const auto b = static_cast<unsigned char>(v ? 1 : 0);
  put(&b, 1);
}

// ---- Binary source ------------------------------------------------------------------------

void BinaryStreamSource::readRaw(void* data, size_t n) {
  take(data, n);
}

void BinaryStreamSource::skipRaw(uint64_t n) {
  requireAvailable(n);
  pass(n);
}

void BinaryStreamSource::readCounted(std::string& out) {
  uint32_t n = 0;
  read(n);
  requireAvailable(n);
  out.clear();
  const size_t step = remaining() ? size_t{n} : kStepBytes;
  size_t done = 0;
  while (done < n) {
    const size_t part = std::min<size_t>(n - done, step);
    out.resize(done + part);
    readRaw(out.data() + done, part);
    done += part;
  }
}

void BinaryStreamSource::readTypeCode(int& code) {
  unsigned char c = 0;
  take(&c, 1);
  code = c;
}

void BinaryStreamSource::read(std::string& v) {
  readCounted(v);
}

void BinaryStreamSource::read(std::u16string& v) {
  // Ill-formed UTF-8 becomes U+FFFD.
  readCounted(work);
  v = platform::text::Utf8ToUtf16(work);
}

void BinaryStreamSource::read(std::stringstream& blob) {
  uint32_t n = 0;
  read(n);
  requireAvailable(n);
  blob.str(std::string());
  blob.clear();
  char chunk[kBlobChunk];
  for (uint32_t done = 0; done < n;) {
    const size_t part = std::min<size_t>(n - done, kBlobChunk);
    readRaw(chunk, part);
    blob.write(chunk, static_cast<std::streamsize>(part));
    done += static_cast<uint32_t>(part);
  }
}

void BinaryStreamSource::read(long double& v) {
  double d = 0;
  read(d);
  v = d;
}
void BinaryStreamSource::read(double& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(float& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(uint64_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(int64_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(ULongInt& v) {
  take(&v.value, sizeof v.value);
}
void BinaryStreamSource::read(LongInt& v) {
  take(&v.value, sizeof v.value);
}
void BinaryStreamSource::read(uint32_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(int32_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(uint16_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(int16_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(char16_t& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(unsigned char& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(char& v) {
  take(&v, sizeof v);
}
void BinaryStreamSource::read(bool& v) {
  unsigned char b = 0;
  take(&b, 1);
  v = b != 0;
}

// ---- Composites ---------------------------------------------------------------------------

void VersionedDestination::writeComposite(WriteMemberMap& map) {
  for (const auto& entry : map.members()) {
    put(&entry.id, 1);
    entry.write(*this);
  }
  const auto end = static_cast<unsigned char>(kEndOfComposite);
  put(&end, 1);
}

void VersionedSource::readComposite(ReadMemberMap& map) {
  // A merge of the ascending ids in the stream with the ascending registered ids. Stored ids
  // without a member (unknown, repeated or out of order) are skipped; registered ids that the
  // stream lacks keep their fields as they were.
  NestingGuard guard(*this);
  const auto members = map.members();
  const MemberMap::Entry* member = members.data();
  const MemberMap::Entry* const end = member + members.size();
  unsigned char id = readId();
  for (;;) {
    // Mostly the stream holds the registered ids in their order: each the next one.
    while (member != end && id == member->id) {
      member->read(*this);
      id = readId();
      ++member;
    }
    if (member != end && id > member->id) {
      // The stream lacks this member (the end byte is above every member id).
      ++member;
    } else if (member == end && id == kEndOfComposite) {
      return;
    } else {
      int code = 0;
      readTypeCode(code);
      SkipValue(*this, code);
      id = readId();
    }
  }
}

void UnversionedDestination::writeTypeCode(int) {}

void UnversionedDestination::writeComposite(WriteMemberMap& map) {
  for (const auto& entry : map.members()) entry.write(*this);
}

void UnversionedSource::readTypeCode(int&) {}

void UnversionedSource::readComposite(ReadMemberMap& map) {
  NestingGuard guard(*this);
  for (const auto& entry : map.members()) entry.read(*this);
}

}  // namespace Sys::Serialization
