/*
 * Keeps the PC and instrument sides of the dataset manager in step: start folders, file name
 * rules, lock state, and opening a dataset in a window. The free functions work on the rows or
 * names they are given, while DatasetControl adds the current PC folder and the language's
 * extension. FcInitActiveFolder sets FcPcFolder, which MakeUniqueFileName and FcPcPath then build
 * on, so it or another writer of that folder has to run before them.
 */
#include "modules/instrument/datasetControl.h"

#include <platform/paths.h>

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <tuple>

#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/link.h"
#include "modules/shell/ini.h"
#include "modules/shell/lang.h"
#include "modules/shell/lib.h"
#include "modules/sweep/window.h"

namespace vdk {

namespace {

constexpr int32_t kTextDatasetExt = 10179;  // ".set"
const QString kPublic = QStringLiteral("\\Public");

namespace fs = std::filesystem;

fs::path PathOf(const QString& s) {
  return fs::path(s.toStdU16String());
}

// The row's action of a lock walk: only files that change state.
bool ActsOn(const FileRow& row, bool lock) {
  // Rows already in the wanted state are skipped, judged by their icon, so the icon has to reflect
  // the file's real state.
  if (!row.selected || TrIsFolderItem(row)) return false;
  return lock ? row.icon == kIconFile : row.icon == kIconLockedFile;
}

}  // namespace

// A folder's key is its text with an F in front: text "Data" and key "FData" make a folder, while
// a file "FData" with the same text does not.
bool TrIsFolderItem(const FileRow& row) {
  return row.key.size() == row.text.size() + 1 && row.key.startsWith('F') &&
         row.key.mid(1) == row.text;
}

bool TrIsPlainName(const QString& name) {
  return platform::paths::IsSafeLeafName(name.toStdString());
}

bool FcIsValidDatasetName(const QString& name, const QString& extension) {
  const auto n = name.size();
  // With a four-character extension this leaves 1 to 23 characters for the stem; "a.SET" has 5 and
  // passes against ".set".
  if (n < 5 || n > 27) return false;
  if (!IsValidModelName(name)) return false;
  if (name[n - 4] != '.') return false;
  return name.right(4).toUpper() == extension.toUpper();
}

QString MakeUniqueFileName(const QString& folder, const QString& name) {
  // A name that has a dot comes back unchanged, even when such a file exists. Otherwise "trace"
  // becomes "trace.000", or "trace.001" if that is taken; after 999 the number simply grows to
  // four digits.
  if (name.contains('.')) return name;
  const QDir dir(folder);
  for (int n = 0;; ++n) {
    const QString candidate = name + '.' + QString::number(n).rightJustified(3, '0');
    if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
  }
}

void SetPcFilesLocked(const QString& folder, std::vector<FileRow>& rows, bool lock) {
  // Locking takes away all three write bits, but unlocking gives back only the owner's, and the
  // owner's bit alone decides the icon below.
  constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (FileRow& row : rows) {
    if (!ActsOn(row, lock) || !TrIsPlainName(row.key)) continue;
    const fs::path path = PathOf(QDir(folder).filePath(row.key));
    std::error_code ec;
    // A file that vanished or cannot be changed keeps its picture; nothing is reported.
    if (lock)
      fs::permissions(path, kWrite, fs::perm_options::remove, ec);
    else
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    // Reads the state back and overwrites the error of the change, so a refused change shows what
    // the file really has.
    const fs::file_status st = fs::status(path, ec);
    if (ec) continue;
    row.icon = (st.permissions() & fs::perms::owner_write) == fs::perms::none ? kIconLockedFile
                                                                              : kIconFile;
  }
}

void SetInstrumentFilesLocked(std::vector<FileRow>& rows, bool lock,
                              const InstrumentFileLocks& locks) {
  for (FileRow& row : rows) {
    if (!ActsOn(row, lock)) continue;
    if (locks.set) locks.set(row.key, lock);
    // Asks the instrument again instead of assuming the change worked; without an isLocked
    // callback the row shows as unlocked.
    const bool locked = locks.isLocked && locks.isLocked(row.key);
    row.icon = locked ? kIconLockedFile : kIconFile;
  }
}

DsButtonState DsComputeButtons(int instrSelected, int pcSelected) {
  DsButtonState s;
  s.download = instrSelected > 0;
  s.upload = pcSelected > 0;
  s.uploadActive = pcSelected == 1;
  return s;
}

DatasetControl::DatasetControl(Ini& ini, const Lang& lang, InstrumentLink& link, Libraries& libs,
                               Windows& win, DatasetViewer& viewer)
    : ini_(ini), lang_(lang), link_(link), libs_(libs), win_(win), viewer_(viewer) {}

void DatasetControl::FcInitActiveFolder() {
  const QString file = ini_.IniGetFileName();
  const QString pc = ini_.IniReadDatasetPcPath(file);
  FcPcFolder = QFileInfo(pc).isDir() ? QDir(pc).absolutePath() : QDir::currentPath();
  // Waited for while the windows run on; a cancelled wait has closed the link.
  InstrumentLink& link = link_;
  const QString folder = ini_.IniReadDatasetInstrPath(file);
  const auto set = [&link, folder] {
    // Starts as a failure, so \Public is tried unless the first call reports 0.
    int16_t status = 1;
    link.SetCurrentDirectory(status, folder);
    if (status != 0) link.SetCurrentDirectory(status, kPublic);  // its outcome is not examined
  };
  // Without a link nothing waits: the calls fail at once.
  if (link.GetConnected() != 0)
    set();
  else
    std::ignore = link.RunWaiting(set);
}

bool DatasetControl::FcIsValidDatasetName(const QString& name) const {
  return vdk::FcIsValidDatasetName(name, lang_.LangGetStr(kTextDatasetExt));
}

QString DatasetControl::MakeUniqueFileName(const QString& name) const {
  return vdk::MakeUniqueFileName(FcPcFolder, name);
}

QString DatasetControl::FcPcPath(const QString& key) const {
  // A key that is no plain file name gives an empty path, which callers have to test for.
  return TrIsPlainName(key) ? QDir(FcPcFolder).filePath(key) : QString();
}

bool DatasetControl::OpenDatasetFile(const QString& path) {
  if (!libs_.LibCheckLoad(kLibKxswp)) return false;    // the check has reported it
  if (!viewer_.DvReadDataset(path, -1)) return false;  // no window left, 10398 shown
  // Copied at once so that every later step addresses the window this read filled, even if the
  // viewer's current id moves on.
  const int16_t winId = viewer_.DvWinId;
  viewer_.DvAdaptToDataset();
  win_.WinSetTitle(QFileInfo(path).fileName(), winId);
  win_.WinShowAndDraw(winId);
  // The window may be gone after it was shown and drawn, so its state is touched only once it is
  // known to exist.
  if (!win_.WinExists(winId)) return false;
  win_.WinSetWindowState(win::kStateNormal, winId, false);
  win_.WinActivate(winId);
  win_.WinSetModified(false, winId);
  return true;
}

bool DatasetControl::DisplayDatasetFile(const QString& path) {
  // Comparing the count before and after tells a new window from a reused one; reuse leaves the
  // user's layout as it is.
  const int16_t before = win_.WinCountByKind(0);
  const bool opened = OpenDatasetFile(path);
  if (opened && win_.WinCountByKind(0) != before) win_.WinAutoTile();
  return opened;
}

}  // namespace vdk
