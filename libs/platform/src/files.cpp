#include <fcntl.h>
#include <platform/files.h>
#include <platform/numtext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::files {
namespace {

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string leafOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t currentUmask() {
  const mode_t m = umask(0);
  umask(m);
  return m;
}

}  // namespace

std::string TempNameBeside(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = folderOf(target) + "/." + leafOf(target) + ".";
  numtext::Append(name, static_cast<int>(getpid()));
  name += '.';
  numtext::Append(name, counter++);
  return name + ".tmp";
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

int AtomicFileWriter::open(const std::string& target) {
  discard();
  error_ = 0;
  target_ = target;
  std::string pattern = folderOf(target) + "/." + leafOf(target) + ".XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  fd_ = mkstemp(buf.data());
  if (fd_ < 0) {
    error_ = errno;
    return error_;
  }
  temp_ = buf.data();
  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat st {};
  const mode_t mode =
      (::stat(target.c_str(), &st) == 0) ? (st.st_mode & 07777) : (0666 & ~currentUmask());
  fchmod(fd_, mode);
  return 0;
}

int AtomicFileWriter::write(const void* data, size_t n) {
  if (error_) return error_;
  if (fd_ < 0) return error_ = EBADF;
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return error_ = errno;
    }
    if (w == 0) return error_ = ENOSPC;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return 0;
}

int AtomicFileWriter::commit() {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  if (!error_ && fsync(fd_) != 0) error_ = errno;
  if (::close(fd_) != 0 && !error_) error_ = errno;
  fd_ = -1;
  if (!error_ && std::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return error_;
  }
  temp_.clear();
  return 0;
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter w;
  if (int e = w.open(path)) return e;
  if (int e = w.write(bytes.data(), bytes.size())) return e;
  return w.commit();
}

int ReadFile(const std::string& path, std::string& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buf[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return e;
    }
    if (r == 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  return 0;
}

}  // namespace platform::files
