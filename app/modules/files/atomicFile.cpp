#include "modules/files/atomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <cerrno>
#include <system_error>

namespace vdk {

QString FileSystemErrorText(int code) {
  if (code == 0) return {};
  return QString::fromStdString(std::generic_category().message(code));
}

AtomicFileWriter::AtomicFileWriter(QString target) : target_(std::move(target)) {}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

void AtomicFileWriter::discard() {
  if (temp_.isEmpty()) return;
  ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
}

bool AtomicFileWriter::open(QString& reason) {
  discard();
  const QFileInfo info(target_);
  // A hidden name beside the target, so that the rename stays within one file system.
  QByteArray pattern =
      QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX.tmp");
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) {
    reason = FileSystemErrorText(errno);
    return false;
  }
  ::close(fd);
  temp_ = QFile::decodeName(pattern);
  return true;
}

bool AtomicFileWriter::commit(QString& reason) {
  if (temp_.isEmpty()) {
    reason = FileSystemErrorText(EBADF);
    return false;
  }
  const QByteArray temp = QFile::encodeName(temp_);
  const QByteArray target = QFile::encodeName(target_);
  // The new file keeps the old one's permissions; a new one gets the usual ones.
  struct stat st {};
  mode_t mode = 0666;
  if (::stat(target.constData(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  const int fd = ::open(temp.constData(), O_RDWR | O_CLOEXEC);
  bool ok = fd >= 0 && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (fd >= 0) ::close(fd);
  if (ok && ::rename(temp.constData(), target.constData()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    reason = FileSystemErrorText(error);
    discard();
    return false;
  }
  temp_.clear();
  return true;
}

}  // namespace vdk
