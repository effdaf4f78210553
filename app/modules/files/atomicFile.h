// Safe writing of a file: the content goes into a temporary file in the target's folder, which
// is renamed over the target only when everything was written. A writer that fails leaves the
// old file byte-identical and no temporary file behind; so does a process killed while writing
// where the file system has unnamed files (the temporary file gets its name only at commit).
#pragma once

#include <platform/files.h>

#include <QByteArray>
#include <QString>

namespace vdk {

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(QString target);
  // Removes the temporary file unless it was committed.
  ~AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Makes the temporary file (empty, owner read and write); false with the system's reason.
  [[nodiscard]] bool open(QString& reason);
  // A path through which a writer opens the temporary file (write-only, truncating), once open.
  // It is not a name in the target's folder: it only serves to open the file.
  const QString& tempPath() const { return temp_; }
  // Flushes the temporary file to disk and renames it over the target; false with the reason
  // (the temporary file is then removed and the target left as it was).
  [[nodiscard]] bool commit(QString& reason);

 private:
  QString target_;
  QString temp_;
  platform::files::AtomicFileWriter file_;
};

// Writes `bytes` as the content of the file `path` (made when missing), every byte or false with
// the system's reason (a full disk: "No space left on device").
[[nodiscard]] bool WriteIntoFile(const QString& path, const QByteArray& bytes, QString& reason);

// Writes `bytes` as the whole file `path` through an AtomicFileWriter; false with the reason.
[[nodiscard]] bool AtomicWriteFile(const QString& path, const QByteArray& bytes, QString& reason);

// The system's description of an error number ("" for 0).
QString FileSystemErrorText(int code);

}  // namespace vdk
