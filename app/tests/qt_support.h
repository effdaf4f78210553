// The shared test helpers (testsupport) over the program's QString paths and texts, and readable
// failures for Qt texts.
#pragma once

#include <testsupport/files.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <ostream>
#include <string_view>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace vdk::test {

// The folder's path as the program keeps folders: with a closing '/'.
inline QString FolderOf(const TempDir& dir) {
  return QString::fromStdString(dir.path().string()) + '/';
}

// The whole file; empty when it cannot be read.
inline QByteArray FileBytes(const QString& file) {
  return QByteArray::fromStdString(ReadAll(file.toStdString()));
}

// Replaces the file with the bytes; throws when it cannot be written.
inline void WriteFile(const QString& file, QByteArrayView bytes) {
  WriteAll(file.toStdString(), std::string_view(bytes.data(), size_t(bytes.size())));
}

}  // namespace vdk::test
