/*
 * Writes files with the system's own calls and turns error numbers into readable reasons.
 * AtomicWriteFile joins the parts: open a temporary file, fill it through WriteIntoFile, then
 * commit it over the target.
 */
#include "modules/files/atomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <system_error>

namespace vdk {

QString FileSystemErrorText(int code) {
  if (code == 0) return {};
  return QString::fromStdString(std::generic_category().message(code));
}

AtomicFileWriter::AtomicFileWriter(QString target) : target_(std::move(target)) {}

bool AtomicFileWriter::open(QString& reason) {
  // Cleared first, so a failed open leaves no path from an earlier one.
  temp_.clear();
  if (const int e = file_.open(QFile::encodeName(target_).toStdString())) {
    reason = FileSystemErrorText(e);
    return false;
  }
  temp_ = QFile::decodeName(QByteArray::fromStdString(file_.openPath()));
  return true;
}

bool AtomicFileWriter::commit(QString& reason) {
  temp_.clear();
  if (const int e = file_.commit()) {
    reason = FileSystemErrorText(e);
    return false;
  }
  return true;
}

bool WriteIntoFile(const QString& path, const QByteArray& bytes, QString& reason) {
  // The system's own calls: a buffered device reports a write refused after a short one as an
  // unknown error.
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = FileSystemErrorText(errno);
    return false;
  }
  const char* at = bytes.constData();
  qsizetype left = bytes.size();
  int error = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno; treating it as a full disk also keeps the loop from
      // running forever.
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    at += n;
    left -= n;
  }
  // Closes after a failed write too, but the first error is the one reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return true;
  reason = FileSystemErrorText(error);
  return false;
}

bool AtomicWriteFile(const QString& path, const QByteArray& bytes, QString& reason) {
  AtomicFileWriter writer(path);
  if (!writer.open(reason)) return false;
  // A failed write skips the commit, so the target is not replaced.
  return WriteIntoFile(writer.tempPath(), bytes, reason) && writer.commit(reason);
}

}  // namespace vdk
