// Container files: a versioned stream holding the magic text, a creator text and the root object
// as a composite. Every dataset, table file and sweep-window file is one.
//
//   offset 0      0F 05 00 00 00 "Tavir"
//   offset 10     0F <u32 c> <creator, c bytes>
//   offset 15+c   11 <root members> FF
#pragma once

#include <platform/files.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "Serialization/Serializeable.h"
#include "Serialization/Stream.h"

namespace Sys::Serialization {

inline const std::string kFileMagic = "Tavir";
// Creator of cable models, channel tables, limit lines and transducer tables.
inline const std::string kCreatorUnknown = "Unknown creator";
// Creator of standards, digital-TV limit tables, sweep-window files and converted datasets.
inline const std::string kCreatorPlx4View = "PLX4View";

// An output buffer over a temporary file beside the target, renamed over it on commit.
class AtomicFileBuf : public std::streambuf {
 public:
  AtomicFileBuf();
  // Creates the temporary file. Returns 0 or an errno value.
  int open(const std::string& target);
  // Writes what is buffered and renames the temporary file over the target. 0 or an errno value.
  int commit();
  // Writes what is buffered, then n bytes straight to the file. 0 or an errno value.
  int writeThrough(const char* data, size_t n);
  // The first write's errno value that failed, or 0.
  int error() const { return writer_.error(); }
  // The offset in the file at which the next byte put lands.
  uint64_t position() const { return written_ + static_cast<uint64_t>(pptr() - pbase()); }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool drain();
  // Puts the buffer (made at its first use) in place as the empty output area.
  void startBuffer();

  platform::files::AtomicFileWriter writer_;
  // Not zeroed: only the bytes put into it are written out. Made when something is first
  // buffered: a save through its own block writes through without it.
  std::unique_ptr<char[]> buffer_;
  size_t bufferSize_ = 0;
  // The bytes written to the file so far.
  uint64_t written_ = 0;
};

// Opens the target for a save; nothing reaches the target before commit().
class FileDestinationBase {
 public:
  explicit FileDestinationBase(const std::filesystem::path& file);
  virtual ~FileDestinationBase() = default;

 protected:
  AtomicFileBuf buffer;
  std::ostream file;
};

// A save: write through the stream operations, then commit(). Destroyed without commit(), for
// example when an error passes, it removes its temporary file and the target stays as it was.
// Values are put into a write-behind block of its own, which grows as it fills up to the
// largest block (a small file costs no large block), then is written to the file when full.
class FileDestination : public FileDestinationBase, public StreamDestination<Binary, Versioned> {
 public:
  // WriteError "Error opening file for writing" when the file cannot be created.
  FileDestination(const std::filesystem::path& file, int32_t param);
  // Replaces the target with what was written; WriteError "Error writing to stream" on failure.
  void commit();

 protected:
  // Writes the full block out, then the bytes that did not fit: a few start the next block, a
  // large run goes straight to the file (a long one between offsets that are multiples of
  // kFileBufferBytes, its ends through the block).
  void putSlow(const void* data, size_t n) override;

 private:
  // Writes the block's bytes to the file; false when that fails.
  bool writeBlock();
  // Marks the stream bad (nothing is put after a failure) and raises WriteError.
  [[noreturn]] void fail();

  std::unique_ptr<char[]> block_;
  size_t blockSize_;
};

// An input buffer straight over a file descriptor that it owns: reads go to the file without a
// buffer of its own (the file source reads ahead in blocks), a single character through a small
// one. Seeking works from the position read so far.
class FileReadBuf : public std::streambuf {
 public:
  FileReadBuf() = default;
  ~FileReadBuf() override;
  FileReadBuf(const FileReadBuf&) = delete;
  FileReadBuf& operator=(const FileReadBuf&) = delete;

  // Opens the file for reading (one open and one fstat, nothing else). Returns 0 or an errno
  // value; a folder is refused with EISDIR. `size` becomes the file's size when it is a regular
  // file, nullopt otherwise.
  int open(const std::string& file, std::optional<uint64_t>& size);

  // Exactly n bytes into `data`, then, in the same read from the file, up to `more` bytes into
  // `ahead`: the number placed in `ahead`, or -1 when `data` could not be filled.
  std::streamsize readSplit(char* data, size_t n, char* ahead, size_t more);

 protected:
  std::streamsize xsgetn(char* s, std::streamsize n) override;
  int_type underflow() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode) override;

 private:
  int fd_ = -1;
  char one_[64];
};

class FileSourceBase {
 public:
  explicit FileSourceBase(const std::filesystem::path& file);
  virtual ~FileSourceBase() = default;

 protected:
  FileReadBuf buffer;
  std::istream file;
  // The file's size when it is a regular file.
  std::optional<uint64_t> size;
};

// A load. ReadError "Error opening file for reading" when the file cannot be opened or is a
// folder.
class FileSource : public FileSourceBase, public StreamSource<Binary, Versioned> {
 public:
  FileSource(const std::filesystem::path& file, int32_t param);

 protected:
  std::streamsize readPlaced(char* data, size_t n, char* ahead, size_t more) override;
};

// Writes the header and the root object: code 15, the magic, code 15, the creator, code 17, the
// root's members.
void SerializeFile(Serializeable& root, Destination& destination, const std::string& creator);
// Reads the first value and raises ReadError "File not recognized as an Tavir file" unless it is
// exactly the magic text (TypeMismatch when it is not a string).
void CheckFileMagic(Source& source);
// Reads past the creator text.
void SkipFileCreator(Source& source);

// The whole save: temporary file, header, root, rename.
void SaveFile(Serializeable& root, const std::filesystem::path& file, const std::string& creator,
              int32_t param = 0);
// The whole load: magic, creator, root code, root's members. The root keeps what was read when
// an error passes.
void LoadFile(Serializeable& root, const std::filesystem::path& file, int32_t param = 0);
// The same over any source (a block in memory, for example).
void LoadContainer(Serializeable& root, Source& source);

}  // namespace Sys::Serialization
