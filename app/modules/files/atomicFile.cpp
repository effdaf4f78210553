#include "modules/files/atomicFile.h"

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

bool AtomicWriteFile(const QString& path, const QByteArray& bytes, QString& reason) {
  AtomicFileWriter writer(path);
  if (!writer.open(reason)) return false;
  QFile f(writer.tempPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
      !f.flush()) {
    reason = f.errorString();
    return false;
  }
  f.close();
  return writer.commit(reason);
}

}  // namespace vdk
