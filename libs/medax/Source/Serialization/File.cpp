#include "Serialization/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "Serialization/Codec.h"
#include "Serialization/Errors.h"
#include "Serialization/Skip.h"

namespace Sys::Serialization {
namespace {

constexpr size_t kFileBufferBytes = size_t{1} << 16;
// A file of up to this size is saved with one write: the write-behind block of a save. The block
// is taken whole at the start (it is not zeroed, so a small save touches only the pages it
// fills): growing it from a smaller one copied what that held, a tenth of a small dataset's
// save beside a plain write of the same bytes.
constexpr size_t kWholeFileBytes = size_t{1} << 19;
// A file of up to this size is loaded with one read into a block of its own size. A TV-analyzer
// dataset (about 830 kB) is one: read in blocks, its large traces straight into place, it took a
// tenth longer (a read per trace and per refill, and the traces that a read ahead had already
// taken were copied out of the block all the same).
constexpr size_t kWholeLoadBytes = size_t{1} << 20;

}  // namespace

// ---- AtomicFileBuf ------------------------------------------------------------------------

AtomicFileBuf::AtomicFileBuf() : bufferSize_(kFileBufferBytes) {}

void AtomicFileBuf::startBuffer() {
  if (!buffer_) buffer_.reset(new char[bufferSize_]);
  setp(buffer_.get(), buffer_.get() + bufferSize_);
}

int AtomicFileBuf::open(const std::string& target) {
  return writer_.open(target);
}

bool AtomicFileBuf::drain() {
  const auto n = static_cast<size_t>(pptr() - pbase());
  if (n > 0 && writer_.write(pbase(), n) != 0) return false;
  written_ += n;
  if (buffer_) setp(buffer_.get(), buffer_.get() + bufferSize_);
  return true;
}

AtomicFileBuf::int_type AtomicFileBuf::overflow(int_type ch) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    startBuffer();
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

std::streamsize AtomicFileBuf::xsputn(const char* s, std::streamsize n) {
  const auto size = static_cast<size_t>(n);
  if (size == 0) return 0;
  if (size <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
  }
  if (!drain()) return 0;
  if (size >= bufferSize_) {
    // Large blocks (collections of numbers) go straight to the file.
    if (writer_.write(s, size) != 0) return 0;
    written_ += size;
    return n;
  }
  startBuffer();
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(size));
  return n;
}

int AtomicFileBuf::sync() {
  return drain() ? 0 : -1;
}

int AtomicFileBuf::commit() {
  if (!drain()) return writer_.error();
  return writer_.commit();
}

int AtomicFileBuf::writeThrough(const char* data, size_t n) {
  if (!drain()) return writer_.error();
  if (const int error = writer_.write(data, n)) return error;
  written_ += n;
  return 0;
}

// ---- Files --------------------------------------------------------------------------------

FileDestinationBase::FileDestinationBase(const std::filesystem::path& path) : file(&buffer) {
  const std::string target = path.string();
  // Refuse what could not be opened for writing: a folder, or a file we may not change.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) throw WriteError(kErrOpenWrite);
  if (std::filesystem::exists(status) && ::access(target.c_str(), W_OK) != 0)
    throw WriteError(kErrOpenWrite);
  if (const int error = buffer.open(target)) throw WriteError(kErrOpenWrite, error);
}

FileDestination::FileDestination(const std::filesystem::path& path, int32_t param)
    : FileDestinationBase(path),
      StreamDestination<Binary, Versioned>(file, param),
      // Not zeroed: only the bytes put into it are written out.
      block_(new char[kWholeFileBytes]),
      blockSize_(kWholeFileBytes) {
  roomPos_ = block_.get();
  roomEnd_ = roomPos_ + blockSize_;
}

bool FileDestination::writeBlock() {
  const auto n = static_cast<size_t>(roomPos_ - block_.get());
  if (n > 0 && buffer.writeThrough(block_.get(), n) != 0) return false;
  roomPos_ = block_.get();
  roomEnd_ = roomPos_ + blockSize_;
  return true;
}

void FileDestination::fail() {
  roomPos_ = roomEnd_ = nullptr;
  try {
    file.setstate(std::ios::badbit);
  } catch (const std::ios_base::failure&) {
    // A stream that throws on errors: the WriteError below says what failed.
  }
  throw WriteError(kErrWriting, buffer.error());
}

void FileDestination::putSlow(const void* data, size_t n) {
  // After a failure or the commit the block is gone: nothing more is written.
  if (!roomEnd_ || file.rdstate() != std::ios::goodbit) fail();
  const auto* bytes = static_cast<const char*>(data);
  if (n >= 4 * kFileBufferBytes) {
    // A long run goes to the file from a multiple of kFileBufferBytes to a multiple: the block
    // takes the bytes before the first and starts again with those after the last. The page
    // cache builds a file's large pages where writes begin and end on their boundaries; each
    // run written from wherever it lay made a save of 50 collections of 1 MiB a tenth slower
    // than one write of the same bytes (now 4 to 8 %), for a copy of under 64 KiB a run.
    const auto leadTo = [&] {
      const uint64_t at = buffer.position() + static_cast<uint64_t>(roomPos_ - block_.get());
      return static_cast<size_t>((kFileBufferBytes - at % kFileBufferBytes) % kFileBufferBytes);
    };
    size_t lead = leadTo();
    if (lead > static_cast<size_t>(roomEnd_ - roomPos_)) {
      if (!writeBlock()) fail();
      lead = leadTo();  // less than an empty block holds
    }
    std::memcpy(roomPos_, bytes, lead);
    roomPos_ += lead;
    const size_t middle = (n - lead) / kFileBufferBytes * kFileBufferBytes;
    if (!writeBlock() || buffer.writeThrough(bytes + lead, middle) != 0) fail();
    std::memcpy(roomPos_, bytes + lead + middle, n - lead - middle);
    roomPos_ += n - lead - middle;
    return;
  }
  if (!writeBlock()) fail();
  if (n >= kFileBufferBytes) {
    if (buffer.writeThrough(bytes, n) != 0) fail();
    return;
  }
  std::memcpy(roomPos_, data, n);
  roomPos_ += n;
}

void FileDestination::commit() {
  if (!roomEnd_ || !writeBlock()) fail();
  roomPos_ = roomEnd_ = nullptr;
  file.flush();
  if (file.rdstate() != std::ios::goodbit) throw WriteError(kErrWriting, buffer.error());
  if (const int error = buffer.commit()) {
    file.setstate(std::ios::badbit);
    throw WriteError(kErrWriting, error);
  }
}

FileReadBuf::~FileReadBuf() {
  if (fd_ >= 0) ::close(fd_);
}

int FileReadBuf::open(const std::string& file, std::optional<uint64_t>& size) {
  size.reset();
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return error;
  }
  if (S_ISREG(st.st_mode)) size = static_cast<uint64_t>(st.st_size);
  fd_ = fd;
  return 0;
}

std::streamsize FileReadBuf::xsgetn(char* s, std::streamsize n) {
  std::streamsize done = 0;
  // What a single-character read left buffered first.
  if (gptr() < egptr()) {
    done = std::min<std::streamsize>(n, egptr() - gptr());
    std::memcpy(s, gptr(), static_cast<size_t>(done));
    gbump(static_cast<int>(done));
  }
  while (done < n) {
    const ssize_t got = ::read(fd_, s + done, static_cast<size_t>(n - done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  return done;
}

std::streamsize FileReadBuf::readSplit(char* data, size_t n, char* ahead, size_t more) {
  if (gptr() < egptr()) {
    // After a single-character read: through the small buffer first.
    if (xsgetn(data, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n)) return -1;
    return more ? xsgetn(ahead, static_cast<std::streamsize>(more)) : 0;
  }
  size_t done = 0;
  size_t placed = 0;
  while (done < n) {
    iovec parts[2] = {{data + done, n - done}, {ahead, more}};
    const ssize_t got = ::readv(fd_, parts, more ? 2 : 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return -1;
    const auto size = static_cast<size_t>(got);
    if (size > n - done) placed = size - (n - done);
    done = std::min(n, done + size);
  }
  return static_cast<std::streamsize>(placed);
}

FileReadBuf::int_type FileReadBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  ssize_t got;
  do {
    got = ::read(fd_, one_, sizeof one_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return traits_type::eof();
  setg(one_, one_, one_ + got);
  return traits_type::to_int_type(*gptr());
}

FileReadBuf::pos_type FileReadBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                           std::ios_base::openmode) {
  if (fd_ < 0) return pos_type(off_type(-1));
  // The file's position is ahead of the reader's by what is still buffered.
  const off_type buffered = egptr() - gptr();
  if (dir == std::ios_base::cur) off -= buffered;
  const int whence = dir == std::ios_base::beg   ? SEEK_SET
                     : dir == std::ios_base::cur ? SEEK_CUR
                                                 : SEEK_END;
  const off_t at = ::lseek(fd_, static_cast<off_t>(off), whence);
  if (at < 0) return pos_type(off_type(-1));
  setg(one_, one_, one_);
  return pos_type(static_cast<off_type>(at));
}

FileReadBuf::pos_type FileReadBuf::seekpos(pos_type pos, std::ios_base::openmode mode) {
  return seekoff(off_type(pos), std::ios_base::beg, mode);
}

FileSourceBase::FileSourceBase(const std::filesystem::path& path) : file(&buffer) {
  if (buffer.open(path.string(), size) != 0) throw ReadError(kErrOpenRead);
}

FileSource::FileSource(const std::filesystem::path& path, int32_t param)
    : FileSourceBase(path), StreamSource<Binary, Versioned>(file, param, size) {
  // A file of up to kWholeLoadBytes is read into a block of its own size in one read (no block
  // larger than itself: one of the general heap's large sizes costs more to get and give back
  // than most setups take to read); a larger one, or one of unknown size, in blocks.
  readAhead(size && *size <= kWholeLoadBytes ? static_cast<size_t>(std::max<uint64_t>(*size, 64))
                                             : kFileBufferBytes);
}

std::streamsize FileSource::readPlaced(char* data, size_t n, char* ahead, size_t more) {
  return buffer.readSplit(data, n, ahead, more);
}

// ---- Header -------------------------------------------------------------------------------

void SerializeFile(Serializeable& root, Destination& destination, const std::string& creator) {
  destination.writeTypeCode(kCodeString);
  destination.write(kFileMagic);
  destination.writeTypeCode(kCodeString);
  destination.write(creator);
  destination.writeTypeCode(kCodeComposite);
  Serialize(root, destination);
}

void CheckFileMagic(Source& source) {
  CheckType<std::string>(source);
  std::string magic;
  source.read(magic);
  if (magic != kFileMagic) throw ReadError(kErrNotContainer);
}

void SkipFileCreator(Source& source) {
  CheckType<std::string>(source);
  std::string creator;
  source.read(creator);
}

void SaveFile(Serializeable& root, const std::filesystem::path& path, const std::string& creator,
              int32_t param) {
  FileDestination destination(path, param);
  SerializeFile(root, destination, creator);
  destination.commit();
}

void LoadContainer(Serializeable& root, Source& source) {
  CheckFileMagic(source);
  SkipFileCreator(source);
  CheckType<Serializeable>(source);
  Unserialize(root, source);
}

void LoadFile(Serializeable& root, const std::filesystem::path& path, int32_t param) {
  FileSource source(path, param);
  LoadContainer(root, source);
}

}  // namespace Sys::Serialization
