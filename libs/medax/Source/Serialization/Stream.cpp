#include "Serialization/Stream.h"

#include <platform/text.h>

#include <algorithm>
#include <limits>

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

}  // namespace

// ---- Source ------------------------------------------------------------------------------

void Source::requireAvailable(uint64_t n) const {
  const auto left = remaining();
  if (left && n > *left) throw ReadError(kErrReading);
}

Source::NestingGuard::NestingGuard(Source& s) : source_(s) {
  if (++source_.depth_ > kMaxNesting) {
    --source_.depth_;
    throw ReadError(kErrReading);
  }
}

// ---- Bases over standard streams ----------------------------------------------------------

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

std::optional<uint64_t> StreamSourceBase::remaining() const {
  if (!end_) return std::nullopt;
  return pos_ >= *end_ ? 0 : *end_ - pos_;
}

// ---- Binary destination -------------------------------------------------------------------

void BinaryStreamDestination::writeRaw(const void* data, size_t n) {
  stream->write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  if (stream->rdstate() != std::ios::goodbit) throw WriteError(kErrWriting);
}

void BinaryStreamDestination::writeTypeCode(int code) {
  write(static_cast<unsigned char>(code));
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
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(float v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(uint64_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(int64_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(ULongInt v) {
  writeRaw(&v.value, sizeof v.value);
}
void BinaryStreamDestination::write(LongInt v) {
  writeRaw(&v.value, sizeof v.value);
}
void BinaryStreamDestination::write(uint32_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(int32_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(uint16_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(int16_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(char16_t v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(unsigned char v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(char v) {
  writeRaw(&v, sizeof v);
}
void BinaryStreamDestination::write(bool v) {
  write(static_cast<unsigned char>(v ? 1 : 0));
}

// ---- Binary source ------------------------------------------------------------------------

void BinaryStreamSource::readRaw(void* data, size_t n) {
  stream->read(static_cast<char*>(data), static_cast<std::streamsize>(n));
  if (stream->rdstate() != std::ios::goodbit) throw ReadError(kErrReading);
  pos_ += n;
}

void BinaryStreamSource::skipRaw(uint64_t n) {
  requireAvailable(n);
  while (n > 0) {
    const auto step = static_cast<std::streamsize>(std::min<uint64_t>(n, kStepBytes));
    stream->ignore(step);
    if (stream->gcount() != step || stream->rdstate() != std::ios::goodbit)
      throw ReadError(kErrReading);
    pos_ += static_cast<uint64_t>(step);
    n -= static_cast<uint64_t>(step);
  }
}

void BinaryStreamSource::readCounted(std::string& out) {
  uint32_t n = 0;
  read(n);
  requireAvailable(n);
  out.clear();
  const size_t step = remaining() ? size_t{n} : kStepBytes;
  size_t done = 0;
  while (done < n) {
    const size_t take = std::min<size_t>(n - done, step);
    out.resize(done + take);
    readRaw(out.data() + done, take);
    done += take;
  }
}

void BinaryStreamSource::readTypeCode(int& code) {
  unsigned char c = 0;
  readRaw(&c, 1);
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
    const size_t take = std::min<size_t>(n - done, kBlobChunk);
    readRaw(chunk, take);
    blob.write(chunk, static_cast<std::streamsize>(take));
    done += static_cast<uint32_t>(take);
  }
}

void BinaryStreamSource::read(long double& v) {
  double d = 0;
  read(d);
  v = d;
}
void BinaryStreamSource::read(double& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(float& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(uint64_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(int64_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(ULongInt& v) {
  readRaw(&v.value, sizeof v.value);
}
void BinaryStreamSource::read(LongInt& v) {
  readRaw(&v.value, sizeof v.value);
}
void BinaryStreamSource::read(uint32_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(int32_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(uint16_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(int16_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(char16_t& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(unsigned char& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(char& v) {
  readRaw(&v, sizeof v);
}
void BinaryStreamSource::read(bool& v) {
  unsigned char b = 0;
  readRaw(&b, 1);
  v = b != 0;
}

// ---- Composites ---------------------------------------------------------------------------

void VersionedDestination::writeComposite(WriteMemberMap& map) {
  for (const auto& [id, member] : map.members()) {
    write(static_cast<unsigned char>(id));
    member->write(*this);
  }
  write(static_cast<unsigned char>(kEndOfComposite));
}

void VersionedSource::readComposite(ReadMemberMap& map) {
  // A merge of the ascending ids in the stream with the ascending registered ids. Stored ids
  // without a member (unknown, repeated or out of order) are skipped; registered ids that the
  // stream lacks keep their fields as they were.
  NestingGuard guard(*this);
  const auto& members = map.members();
  size_t cursor = 0;
  unsigned char id = 0;
  read(id);
  for (;;) {
    if (cursor == members.size() && id == kEndOfComposite) return;
    if (cursor == members.size() || id < members[cursor].first) {
      int code = 0;
      readTypeCode(code);
      SkipValue(*this, code);
      read(id);
    } else if (id == members[cursor].first) {
      members[cursor].second->read(*this);
      read(id);
      ++cursor;
    } else {
      ++cursor;
    }
  }
}

void UnversionedDestination::writeTypeCode(int) {}

void UnversionedDestination::writeComposite(WriteMemberMap& map) {
  for (const auto& entry : map.members()) entry.second->write(*this);
}

void UnversionedSource::readTypeCode(int&) {}

void UnversionedSource::readComposite(ReadMemberMap& map) {
  NestingGuard guard(*this);
  for (const auto& entry : map.members()) entry.second->read(*this);
}

}  // namespace Sys::Serialization
