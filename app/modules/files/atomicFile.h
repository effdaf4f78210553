// Safe writing of a file: the content goes into a temporary file in the target's folder, which
// is renamed over the target only when everything was written. A writer that fails leaves the
// old file byte-identical and no temporary file behind.
#pragma once

#include <QString>

namespace vdk {

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(QString target);
  // Removes the temporary file unless it was committed.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Makes the temporary file (empty, owner read and write); false with the system's reason.
  [[nodiscard]] bool open(QString& reason);
  // Where the writer writes, once open.
  const QString& tempPath() const { return temp_; }
  // Flushes the temporary file to disk and renames it over the target; false with the reason
  // (the temporary file is then removed and the target left as it was).
  [[nodiscard]] bool commit(QString& reason);

 private:
  void discard();

  QString target_;
  QString temp_;
};

// The system's description of an error number ("" for 0).
QString FileSystemErrorText(int code);

}  // namespace vdk
