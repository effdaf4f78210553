#include <dirent.h>
#include <fcntl.h>
#include <platform/files.h>
#include <platform/numtext.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <tuple>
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

// The process's umask, read from /proc where the kernel shows it: setting it to learn it would
// change it for a moment under every other thread's file creation.
mode_t currentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t m = umask(0);
  umask(m);
  return m;
}

// The link under /proc through which a descriptor's file can be opened and linked by name.
std::string descriptorLink(int fd) {
  std::string link = "/proc/self/fd/";
  numtext::Append(link, fd);
  return link;
}

// Unnamed files are linked by their descriptor's link, so they need /proc.
bool procFdAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Six characters as mkstemp makes them.
std::string uniqueSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^
                                      (static_cast<uint64_t>(getpid()) << 32)};
  std::string s(6, 'a');
  for (char& c : s) c = kChars[random() % (sizeof kChars - 1)];
  return s;
}

// The mark that tells the program's own temporary files from a user's: `.LEAF.vdk-XXXXXX`.
constexpr std::string_view kMark = ".vdk-";

std::string temporaryPrefix(const std::string& folder, const std::string& leaf) {
  return folder + "/." + leaf + std::string(kMark);
}

// `.LEAF.vdk-XXXXXX` (any non-empty LEAF when `leaf` is empty). A temporary file of one of the
// target's temporary files (a download's part file saved through a writer) counts as the
// target's too.
bool isTemporaryName(std::string_view name, const std::string& leaf) {
  const size_t tail = kMark.size() + 6;
  if (name.size() < tail + 2 || name[0] != '.') return false;
  if (name.substr(name.size() - tail, kMark.size()) != kMark) return false;
  for (const char c : name.substr(name.size() - 6))
    if (!isNameChar(c)) return false;
  const std::string_view middle = name.substr(1, name.size() - tail - 1);
  if (leaf.empty()) return !middle.empty();
  return middle == leaf || isTemporaryName(middle, leaf);
}

}  // namespace

std::string TempNameBeside(const std::string& target) {
  return temporaryPrefix(folderOf(target), leafOf(target)) + uniqueSuffix();
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

int AtomicFileWriter::open(const std::string& target) {
  discard();
  error_ = 0;
  target_ = target;
  const std::string folder = folderOf(target);
  const std::string leaf = leafOf(target);
  RemoveStaleTemporaries(folder, leaf);
  // Keep the permissions of the file being replaced; a new file gets the usual ones.
  struct stat st {};
  const mode_t mode =
      (::stat(target.c_str(), &st) == 0) ? (st.st_mode & 07777) : (0666 & ~currentUmask());
  if (procFdAvailable()) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      fchmod(fd_, mode);
      return 0;
    }
  }
  // File systems without unnamed files: a hidden sibling with a unique name.
  std::string pattern = temporaryPrefix(folder, leaf) + "XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  fd_ = mkostemp(buf.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return error_;
  }
  temp_ = buf.data();
  fchmod(fd_, mode);
  return 0;
}

std::string AtomicFileWriter::openPath() const {
  if (!temp_.empty()) return temp_;
  if (fd_ < 0) return {};
  return descriptorLink(fd_);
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
  // An unnamed file gets its name only now, just before the rename.
  if (!error_ && temp_.empty()) {
    const std::string link = descriptorLink(fd_);
    const std::string prefix = temporaryPrefix(folderOf(target_), leafOf(target_));
    for (int attempt = 0;; ++attempt) {
      std::string name = prefix + uniqueSuffix();
      if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temp_ = std::move(name);
        break;
      }
      if (errno != EEXIST || attempt == 100) {
        error_ = errno;
        break;
      }
    }
  }
  // The rename follows the link at once, the descriptor is closed only after it: a process
  // killed between the two leaves a complete copy under the marked name (removed by a later
  // save of the target), and that window is two system calls wide.
  if (!error_ && std::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
  // fsync above is what tells whether the data reached the disk; close has nothing to add.
  ::close(fd_);
  fd_ = -1;
  if (error_) {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return error_;
  }
  temp_.clear();
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    std::ignore = fsync(dir);
    ::close(dir);
  }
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

int RemoveStaleTemporaries(const std::string& folder, const std::string& leaf, int minAgeSeconds) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  const int dfd = ::dirfd(dir);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const uid_t me = geteuid();
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (!isTemporaryName(name, leaf)) continue;
    struct stat st {};
    if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
    if (now.tv_sec - st.st_mtim.tv_sec < minAgeSeconds) continue;
    if (unlinkat(dfd, e->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter w;
  if (int e = w.open(path)) return e;
  if (int e = w.write(bytes.data(), bytes.size())) return e;
  return w.commit();
}

int ReadFile(const std::string& path, std::string& out, uint64_t maxBytes) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  const auto fail = [fd](int e) {
    ::close(fd);
    return e;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (S_ISREG(st.st_mode)) {
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return fail(EFBIG);
    out.reserve(static_cast<size_t>(st.st_size));
  }
  char buf[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (r == 0) break;
    // A file that grew since, or one without a size: no further than the limit.
    if (static_cast<uint64_t>(r) > maxBytes - out.size()) {
      out.clear();
      out.shrink_to_fit();
      return fail(EFBIG);
    }
    out.append(buf, static_cast<size_t>(r));
  }
  ::close(fd);
  return 0;
}

int ReadFile(const std::string& path, std::string& out) {
  return ReadFile(path, out, UINT64_MAX);
}

}  // namespace platform::files
