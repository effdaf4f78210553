/*
 * Hands out numbered temporary files from ten slots per name, and removes them and outdated
 * folders again.
 */
#include "modules/shell/tempFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vdk {
namespace {

constexpr int kTempNames = 10;

// The number is filled in before name is joined on, so a '%' in name stays untouched: "log" with 7
// and "txt" gives "log07.txt".
QString TempName(const QString& name, int n, const QString& extension) {
  return name + QStringLiteral("%1.").arg(n, 2, 10, QChar('0')) + extension;
}

}  // namespace

bool SwTryCreateFile(const QString& path) {
  QFile f(path);
  // NewOnly makes the existence test and the creation one step, so two callers cannot claim the
  // same name.
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  f.close();
  return true;
}

bool SwDeleteFile(const QString& path) {
  return QFile::remove(path);
}

// Returns the bare name of a file that now exists, empty; the result is empty if no slot could be
// created.
QString SwGetTempFileName(const QString& folder, const QString& name, const QString& extension) {
  QDir().mkpath(folder);  // made private at start-up; here only where that did not run
  const QDir dir(folder);
  for (int n = 0; n < kTempNames; ++n) {
    const QString file = TempName(name, n, extension);
    if (SwTryCreateFile(dir.filePath(file))) return file;
  }
  return {};
}

void SwDeleteTempFiles(const QString& folder, const QString& name, const QString& extension) {
  const QDir dir(folder);
  for (int n = 0; n < kTempNames; ++n) {
    const QString path = dir.filePath(TempName(name, n, extension));
    if (QFileInfo(path).isFile()) SwDeleteFile(path);
  }
}

int SwDeleteStaleFolders(const QString& folder, const QString& prefix, int minAgeSeconds) {
  const QDir dir(folder);
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  int removed = 0;
  for (const QString& name : dir.entryList(
           {prefix + '*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
    const QString path = dir.filePath(name);
    // lstat does not follow links. A folder dated in the future has a negative age and stays,
    // unless minAgeSeconds is negative too.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || now - st.st_mtime < minAgeSeconds)
      continue;
    if (QDir(path).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace vdk
