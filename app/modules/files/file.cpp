/*
 * Opens and saves files by the extension of their name: a table maps the extension to an action,
 * and the action runs a hook that another area has filled in. An open command goes from the dialog
 * through FileOpenFiles to one FileOpen per file, while Save As loops over its dialog and hands
 * each chosen path to save(). The remembered folder and name are kept in the Ini settings, and the
 * answers given during a batch in Messages, so the first file of a batch must be opened with
 * `first` set. The functions after these are small path, folder and file-date helpers that the
 * commands and other areas share.
 */
#include "modules/files/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "modules/files/atomicFile.h"
#include "modules/shell/ini.h"
#include "modules/shell/instrumentLink.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/serialDate.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {

namespace {

constexpr int32_t kTextBadExtension = 10431;      // "Invalid file extension specified."
constexpr int32_t kTextCannotMakeFolder = 10433;  // "Unable to create the folder %s\n\n%s"
constexpr int32_t kTextOpenTitle = 10170;         // "File Open"
constexpr int32_t kTextSaveTitle = 10207;         // "File Save"
const QString kNotAvailable = QStringLiteral("This command is not available yet.");

// clang-format off
constexpr FileOpenEntry kOpen[] = {
  {10173, ".bmp", OpenAction::Picture, 0},
  {10187, ".jpg", OpenAction::Picture, 0},
  {10185, ".png", OpenAction::Picture, 0},
  {10189, ".pcx", OpenAction::Picture, 0},
  {10177, ".swp", OpenAction::SweepFile, 0},
  {10179, ".set", OpenAction::Dataset, 0},
  {10183, ".wmf", OpenAction::Picture, 0},
  {10175, ".csv", OpenAction::Csv, 0},
  {10191, ".txt", OpenAction::Text, 0},
  {12810, ".CBLMOD", OpenAction::TableEditor, 0},
  {12816, ".ABSLIM", OpenAction::TableEditor, 1},
  {12817, ".RELLIM", OpenAction::TableEditor, 2},
  {12825, ".PRITRD", OpenAction::TableEditor, 3},
  {12826, ".SECTRD", OpenAction::TableEditor, 4},
  {12827, ".ISOTRD", OpenAction::TableEditor, 5},
  {12833, ".CHNTAB", OpenAction::TableEditor, 6},
  {12839, ".OBWSTD", OpenAction::TableEditor, 8},
  {12840, ".CHPSTD", OpenAction::TableEditor, 7},
  {12841, ".TDMSTD", OpenAction::TableEditor, 9},
  {12844, ".SEMSTD", OpenAction::TableEditor, 12},
  {12842, ".CTNSTD", OpenAction::TableEditor, 10},
};
// Shorter than the open table: .jpg, .set and the table files can be opened but are refused by
// save(), while .S1P can be saved but has no entry for opening. The last column names the
// permission that the caller of save() must grant.
constexpr FileSaveEntry kSave[] = {
  {10173, ".bmp", SaveAllowed::Always},
  {10185, ".png", SaveAllowed::Always},
  {10189, ".pcx", SaveAllowed::Always},
  {10183, ".wmf", SaveAllowed::Always},
  {10177, ".swp", SaveAllowed::SweepFiles},
  {10175, ".csv", SaveAllowed::Csv},
  {10191, ".txt", SaveAllowed::Csv},
  {10193, ".S1P", SaveAllowed::Touchstone},
};
// clang-format on

// The table file that drops do not take (it is opened by File > Open only).
constexpr int32_t kTextSemStandard = 12844;

// Table files open an editor instead of a window, so FileOpen does not arrange the windows after
// them.
bool IsWindowOpener(OpenAction a) {
  return a != OpenAction::TableEditor;
}

}  // namespace

std::span<const FileOpenEntry> FileOpenTable() {
  return kOpen;
}

std::span<const FileSaveEntry> FileSaveTable() {
  return kSave;
}

// Each filter adds two fields and every field ends in a bar, the last one too. A sweep filter with
// its built-in description gives "Sweep Files (*.SWP)|*.swp|"; no filters give an empty text.
QString SaveDialogRequest::filterText() const {
  QString out;
  for (const SaveFilter& f : filters) out += f.description + "|*" + f.ext + "|";
  return out;
}

QDateTime FileDateOfNumber(double date) {
  return DateTimeOfSerialDay(date, 1000);
}

// Meant for a bare name, not a path: both kinds of slash are refused.
bool FileIsValidName(const QString& name) {
  static const QString kForbidden = QStringLiteral("\\/:*?\"<>|,");
  if (name.isEmpty()) return false;
  for (const QChar c : name)
    if (kForbidden.contains(c)) return false;
  return true;
}

bool FileFolderExists(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

// Just the last suffix is replaced: source "/a/run.1.swp", folder "/out" and ext ".csv" give
// "/out/run.1.csv". `ext` must bring its own dot. An empty `folder` would give a path in the root,
// so callers need to have a folder by now.
QString FileMakeTargetPath(const QString& source, const QString& folder, const QString& ext) {
  QString out = folder;
  if (!out.endsWith('/')) out += '/';
  return out + QFileInfo(source).completeBaseName() + ext;
}

Files::Files(Messages& msg, const Lang& lang, Ini& ini, Windows& win, StatusBar& sb,
             const Project& prj, InstrumentLink& link)
    : msg_(msg), lang_(lang), ini_(ini), win_(win), sb_(sb), prj_(prj), link_(link) {}

QString Files::FileLastFolder() const {
  return ini_.settings().lastFolder;
}

QString Files::FileLastName() const {
  return ini_.settings().lastName;
}

QString Files::FileLastExt() const {
  return extOf(FileLastName());
}

// The language table may replace the built-in extension. The result is lower case because extOf()
// gives lower case too, which makes the comparison of the two ignore case.
QString Files::extText(int32_t textId, const char* ext) const {
  return lang_.LangGetStrDef(textId, QLatin1String(ext)).toLower();
}

// The last suffix with its dot, in lower case: "a.b.SWP" gives ".swp" and "a" gives an empty text.
// The table searches test for that empty result, so a name without an extension matches no entry.
QString Files::extOf(const QString& path) const {
  const QString suffix = QFileInfo(path.trimmed()).suffix();
  return suffix.isEmpty() ? QString() : "." + suffix.toLower();
}

void Files::notAvailable() {
  msg_.MsgShowText(kNotAvailable, 0);
}

// ---- opening ----------------------------------------------------------------------------------

bool Files::FileOpen(const QString& path, bool first, bool tableCsvEditor) {
  // This must come before the test of the remembered answer, or a No from an earlier batch would
  // skip the first file of this one.
  if (first) msg_.MsgResetAnswer();
  // A No to "overwrite the oldest window?" skips the rest of the batch.
  if (msg_.MsgRememberedAnswer() == kAnswerNo) return false;
  // Counted before a hook runs, so that the comparison at the end can tell whether the file added
  // a window.
  const int16_t before = win_.WinCountByKind(0);
  const QString ext = extOf(path);
  const FileOpenEntry* entry = nullptr;
  // The table's extensions go through the language texts, so the match depends on the language in
  // use; the first match ends the search.
  for (const FileOpenEntry& e : kOpen)
    if (!ext.isEmpty() && ext == extText(e.textId, e.ext)) {
      entry = &e;
      break;
    }
  bool opened = false;
  if (prj_.PrjIsServerMode() && (!entry || entry->action == OpenAction::TableEditor)) {
    // A server start shows no dialog (a table file's editor, the message of an unknown
    // extension): nobody could close it, and every remote command would wait.
    std::fprintf(stderr,
                 "%s: %s not opened: it opens in a dialog, which the server mode does "
                 "not show\n",
                 prj_.PrjProgramName.toLocal8Bit().constData(),
                 QFile::encodeName(path).constData());
  } else if (!entry) {
    msg_.MsgShow(kTextBadExtension);
  } else {
    // Calls a hook and gives its result as a bool. An empty hook must not be called, as
    // std::function would throw, so it shows the message and counts as not opened.
    const auto run = [this](const auto& hook, auto&&... args) {
      if (!hook) {
        notAvailable();
        return false;
      }
      return static_cast<bool>(hook(args...));
    };
    switch (entry->action) {
      case OpenAction::Picture:
        opened = run(openPicture, path, ext);
        break;
      case OpenAction::SweepFile:
        opened = run(openSweepFile, path);
        break;
      case OpenAction::Dataset:
        opened = run(openDataset, path);
        break;
      case OpenAction::Csv:
        opened = run(importCsv, path, tableCsvEditor);
        break;
      case OpenAction::Text:
        opened = run(importText, path);
        break;
      case OpenAction::TableEditor:
        // A table file opens its editor; it counts as nothing opened.
        if (openTableEditor)
          openTableEditor(entry->modelType, path);
        else
          notAvailable();
        break;
    }
    // The windows are tiled again just when their number changed. A file that took the place of
    // another window leaves the count as it was, and the user's layout with it.
    if (opened && IsWindowOpener(entry->action) && win_.WinCountByKind(0) != before)
      win_.WinAutoTile();
  }
  sb_.SbClearBusy();
  return opened;
}

// Answers without opening anything or showing a message. It searches the same table in the same
// order as FileOpen, so the two agree on what an extension means.
bool Files::FileIsOpenable(const QString& path, bool tablesAccepted) const {
  const int16_t type = prj_.PrjGetProjectType();
  // Outside project types 2 to 4 no file is accepted, whatever its extension.
  if (type < 2 || type > 4) return false;
  const QString ext = extOf(path);
  if (ext.isEmpty()) return false;
  for (const FileOpenEntry& e : kOpen) {
    if (ext != extText(e.textId, e.ext)) continue;
    if (e.action != OpenAction::TableEditor) return true;
    // The first matching entry decides. With `tablesAccepted` a .CBLMOD file is taken, but the
    // entry 12844 is refused even then.
    return e.textId != kTextSemStandard && tablesAccepted;
  }
  return false;
}

void Files::FileOpenFiles() {
  if (!openDialog) {
    notAvailable();
    return;
  }
  QString folder = FileLastFolder();
  // The settings keep the folder with its closing slash and the dialog gets it without. The root
  // "/" must stay, or the folder would become empty.
  if (folder.endsWith('/') && folder.size() > 1) folder.chop(1);
  const QStringList files = openDialog(lang_.LangGetStr(kTextOpenTitle), folder, FileLastName());
  if (files.isEmpty()) return;
  // Sets the folder from the first file; the loop below changes the name alone. The folder
  // therefore fits the remembered name as long as the dialog's files come from one folder.
  FileRememberPath(files.front());
  // Every file of the batch is tried; only a No to the overwrite-oldest-window question ends it.
  for (qsizetype i = 0; i < files.size(); ++i) {
    // Set before the file is opened and whether or not that succeeds, so after the batch the name
    // is that of the last file tried.
    ini_.settings().lastName = QFileInfo(files[i]).fileName();
    std::ignore = FileOpen(files[i], i == 0, true);
    // FileOpen returns false for many reasons, so the remembered answer is what tells a No from a
    // file that merely failed.
    if (msg_.MsgRememberedAnswer() == kAnswerNo) break;
  }
  // A "to all" answer holds for one batch; left set, it would answer the questions of a later
  // command unasked.
  msg_.setYesToAll(false);
  msg_.setNoToAll(false);
}

// Builds the list in one pass: each type's patterns go into its own entry and also into the joined
// first entry. With the built-in texts the sweep entry reads "Sweep Files (*.SWP) (*.swp *.SWP)".
QStringList Files::FileOpenFilters() const {
  struct Type {
    int32_t textId;
    const char* description;
    int32_t extId;
    const char* ext;
  };
  // The order here is the order in the dialog. The list is separate from kOpen, so a new
  // window-opening extension has to be added to both; table files are not among these types.
  static constexpr Type kTypes[] = {{10172, "Graphics Files (*.BMP)", 10173, ".bmp"},
                                    {10186, "Graphics Files (*.JPG)", 10187, ".jpg"},
                                    {10184, "Graphics Files (*.PNG)", 10185, ".png"},
                                    {10188, "Graphics Files (*.PCX)", 10189, ".pcx"},
                                    {10182, "Windows Metafiles (*.WMF)", 10183, ".wmf"},
                                    {10176, "Sweep Files (*.SWP)", 10177, ".swp"},
                                    {10178, "Dataset Files (*.SET)", 10179, ".set"},
                                    {10174, "ASCII Files (*.CSV)", 10175, ".csv"},
                                    {10190, "ASCII Files (*.TXT)", 10191, ".txt"}};
  QStringList all, each;
  for (const Type& t : kTypes) {
    // Both cases: the file system tells them apart.
    const QString ext = extText(t.extId, t.ext);
    const QString patterns = "*" + ext + " *" + ext.toUpper();
    all << patterns;
    each << lang_.LangGetStrDef(t.textId, QLatin1String(t.description)) + " (" + patterns + ")";
  }
  return QStringList{lang_.LangGetStrDef(10171, "All Files") + " (" + all.join(' ') + ")"} + each;
}

void Files::FileCmdOpen() {
  // The bracket object lives until the function returns, so the dialog and the whole batch run
  // inside it.
  CommandBracket command(sb_);
  FileOpenFiles();
}

void Files::FileCmdSaveAs() {
  CommandBracket command(sb_);
  std::ignore = FileSaveAs(win_.WinGetActiveId());
}

// ---- saving -----------------------------------------------------------------------------------

Files::SaveOutcome Files::save(const QString& path, int16_t winId, bool sweepAllowed,
                               bool csvAllowed, bool touchstoneAllowed) {
  // The steps go from cheap to final: extension, writer, target, then the write itself, so a
  // refused save leaves the disk untouched. Each failure has been shown to the user by the time it
  // is returned, and callers need no message of their own.
  const QString ext = extOf(path);
  const FileSaveEntry* entry = nullptr;
  for (const FileSaveEntry& e : kSave)
    if (!ext.isEmpty() && ext == extText(e.textId, e.ext)) {
      entry = &e;
      break;
    }
  // Being in the table is not enough: ".csv" with `csvAllowed` false is refused just like an
  // unknown extension.
  const bool allowed = entry && (entry->allowed == SaveAllowed::Always ||
                                 (entry->allowed == SaveAllowed::SweepFiles && sweepAllowed) ||
                                 (entry->allowed == SaveAllowed::Csv && csvAllowed) ||
                                 (entry->allowed == SaveAllowed::Touchstone && touchstoneAllowed));
  if (!allowed) {
    msg_.MsgShow(kTextBadExtension);
    // Kept apart from Failed because FileSaveAs shows its dialog again for this outcome alone.
    return SaveOutcome::BadExtension;
  }
  FileWriter writer;
  switch (entry->allowed) {
    // The picture hook takes the extension as well, so a lambda fits it to FileWriter. It is made
    // only when the hook is set: a lambda around an empty hook would itself count as set and pass
    // the test for a missing writer below.
    case SaveAllowed::Always:
      if (savePicture)
        writer = [this, ext](const QString& p, int16_t id, QString& reason) {
          return savePicture(p, id, ext, reason);
        };
      break;
    case SaveAllowed::SweepFiles:
      writer = saveSweepFile;
      break;
    case SaveAllowed::Csv:
      // Both text types share one permission, so the extension is compared once more to choose
      // between their writers.
      writer = ext == extText(10191, ".txt") ? saveText : saveCsv;
      break;
    case SaveAllowed::Touchstone:
      writer = saveTouchstone;
      break;
  }
  if (!writer) {
    notAvailable();
    return SaveOutcome::Failed;
  }
  // FileIsWritable shows its own reason, hence no second message here.
  if (!FileIsWritable(path)) return SaveOutcome::Failed;
  // Sweep files and pictures are saved safely by their writers (mostly through a library's own
  // safe save, which takes the path as the file system's bytes); the text writers write into
  // this save's temporary file. Either way one temporary file serves the save.
  const bool safeWriter =
      entry->allowed == SaveAllowed::SweepFiles || entry->allowed == SaveAllowed::Always;
  // Opened on the text route alone; on the other route the writer gets `path` and this object is
  // not opened.
  AtomicFileWriter file(path);
  QString reason;
  // A text writer is handed the temporary path, so this is where it can learn the file's real
  // name. It is valid just while the writer runs and is cleared after a failure too.
  FileSaveTarget = path;
  bool written = false;
  // On the text route && keeps the order open, write, commit and stops at the first failure, so a
  // file whose writer failed is not committed over the old one.
  if (safeWriter)
    written = writer(path, winId, reason);
  else
    written = file.open(reason) && writer(file.tempPath(), winId, reason) && file.commit(reason);
  FileSaveTarget.clear();
  if (!written) {
    // The marker is no text for the user, so it has to be caught before the message is put
    // together.
    if (reason == kFileFailureShown) return SaveOutcome::Failed;
    // A writer may fail without giving a reason; the general input/output error then keeps the
    // message from ending in nothing.
    if (reason.isEmpty()) reason = FileSystemErrorText(EIO);
    msg_.MsgShowErrorText(0, QFileInfo(path).fileName() + "\n\n" + reason);
    return SaveOutcome::Failed;
  }
  if (entry->allowed == SaveAllowed::Always && pictureSaved) pictureSaved(path, winId);
  // Saved as a sweep file, the window is that file from now on (as when it is opened).
  if (entry->allowed == SaveAllowed::SweepFiles) {
    win_.WinSetTitle(QFileInfo(path).fileName(), winId);
    win_.WinShowCaption(winId);
    win_.WinSetModified(false, winId);
  }
  return SaveOutcome::Saved;
}

bool Files::FileSave(const QString& path, int16_t winId, bool sweepAllowed, bool csvAllowed,
                     bool touchstoneAllowed) {
  // Both kinds of failure become false here; a caller that must tell them apart uses save().
  return save(path, winId, sweepAllowed, csvAllowed, touchstoneAllowed) == SaveOutcome::Saved;
}

// Offers what this window can be saved as. The remembered name is kept as a proposal, but cleared
// in the cases below where its type is not offered.
SaveDialogRequest Files::FileSaveAsRequest(int16_t winId) const {
  SaveDialogRequest r;
  r.title = lang_.LangGetStr(kTextSaveTitle);
  r.name = FileLastName();
  r.folder = FileLastFolder();
  if (r.folder.endsWith('/') && r.folder.size() > 1) r.folder.chop(1);
  const QString last = FileLastExt();
  // A dataset can be opened but has no entry for saving, so its name is no use as a proposal.
  if (last == extText(10179, ".set")) r.name.clear();
  // Adds a filter and preselects it when it matches the remembered extension. The index is the
  // size after adding, so it counts from 1: for a sweep window with sweeps and a last file of type
  // .png, that filter is the seventh and the index is 7. Without a match it stays 0.
  const auto add = [&](int32_t textId, const char* description, const char* ext) {
    r.filters.push_back(
        {textId, lang_.LangGetStrDef(textId, QLatin1String(description)), QLatin1String(ext)});
    if (last == QString::fromLatin1(ext).toLower())
      r.filterIndex = static_cast<int16_t>(r.filters.size());
  };
  const bool sweepWindow = win_.WinGetKind(winId) == swp::kKindSweep;
  if (sweepWindow)
    add(10210, "Sweep Files (*.SWP)", ".swp");
  else if (last == ".swp")
    r.name.clear();
  // The text formats need at least one sweep to write, which is the same condition FileSaveAs
  // passes on to save().
  if (sweepWindow && !win_.WinHasNoSweeps(winId)) {
    add(10209, "ASCII Files (*.CSV)", ".csv");
    add(10214, "ASCII Files (*.TXT)", ".txt");
    add(10216, "TouchStone Files (*.S1P)", ".S1P");
  } else if (last == ".csv" || last == ".txt") {
    r.name.clear();
  }
  add(10208, "Graphics Files (*.BMP)", ".bmp");
  add(10213, "Graphics Files (*.PCX)", ".pcx");
  add(10212, "Graphics Files (*.PNG)", ".png");
  add(10211, "Windows Metafiles (*.WMF)", ".wmf");
  return r;
}

bool Files::FileSaveAs(int16_t winId) {
  // These two conditions match those of FileSaveAsRequest, so that a type offered in the dialog is
  // also allowed by save(). Change them together.
  const bool sweepWindow = win_.WinGetKind(winId) == swp::kKindSweep;
  const bool hasSweeps = sweepWindow && !win_.WinHasNoSweeps(winId);
  bool saved = false;
  if (!saveDialog) {
    notAvailable();
  } else {
    SaveDialogRequest request = FileSaveAsRequest(winId);
    // Only a bad extension goes round again; a cancel, a finished save and any other failure leave
    // the loop.
    for (;;) {
      const QString path = saveDialog(request).trimmed();
      if (path.isEmpty()) break;
      const SaveOutcome outcome = save(path, winId, sweepWindow, hasSweeps, hasSweeps);
      if (outcome == SaveOutcome::BadExtension) {
        // The dialog opens again where the user was.
        request.folder = QFileInfo(path).absolutePath();
        request.name = QFileInfo(path).fileName();
        continue;
      }
      if (outcome == SaveOutcome::Saved) {
        // Remembered after success alone, so a cancelled or failed save keeps the earlier folder
        // and name.
        FileRememberPath(path);
        saved = true;
      }
      break;
    }
  }
  sb_.SbClearBusy();
  return saved;
}

// Splits the path into the two settings: "/data/run1.SWP" gives the folder "/data/" and the name
// "run1.SWP". A relative path is made absolute first, and a blank one changes nothing.
void Files::FileRememberPath(const QString& path) {
  const QString first = path.trimmed();
  if (first.isEmpty()) return;
  const QFileInfo fi(first);
  // The folder keeps its letter case: the file system tells case apart.
  ini_.settings().lastFolder = fi.absolutePath() + '/';
  ini_.settings().lastName = fi.fileName().trimmed();
}

// The tests run from the folder to the file and the first that fails gives the reason, as a system
// error number turned into text.
bool Files::FileIsWritable(const QString& path) {
  const QFileInfo fi(path.trimmed());
  int error = 0;
  // A path that ends in a slash has no file name and is caught here as well.
  if (path.trimmed().isEmpty() || fi.fileName().isEmpty()) {
    error = ENOENT;
  } else if (!QFileInfo(fi.absolutePath()).isDir()) {
    // Making or replacing an entry in a folder takes both the right to write to it and the right
    // to enter it, hence the two flags.
    error = ENOENT;
  } else if (::access(QFile::encodeName(fi.absolutePath()).constData(), W_OK | X_OK) != 0) {
    // Read at once, as a later system call could change errno.
    error = errno;
  } else if (fi.exists() && fi.isDir()) {
    error = EISDIR;
  } else if (fi.exists() &&
             ::access(QFile::encodeName(fi.absoluteFilePath()).constData(), W_OK) != 0) {
    error = errno;  // a read-only (locked) file is not replaced
  }
  if (error == 0) return true;
  msg_.MsgShowErrorText(0, fi.fileName() + "\n\n" + FileSystemErrorText(error));
  return false;
}

bool Files::FileCreateFolder(const QString& path, bool report) {
  // Made absolute and cleaned first, so the loop sees plain levels: "/a/./b/../c" becomes "/a/c",
  // and no folder "b" is made on the way.
  const QString target = QDir::cleanPath(QFileInfo(path.trimmed()).absoluteFilePath());
  const QStringList parts = target.split('/', Qt::SkipEmptyParts);
  QString level;
  // Works down from the root: for "/data/x/y" it looks at "/data", "/data/x" and "/data/x/y" in
  // turn, and makes those that do not exist.
  for (const QString& part : parts) {
    level += '/' + part;
    const QByteArray name = QFile::encodeName(level);
    struct stat st {};
    // stat() follows links, so a link to a folder counts as a folder.
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    int error = 0;
    // The process's umask takes its bits off this mode.
    if (::mkdir(name.constData(), 0777) != 0) {
      error = errno;
      // Made meanwhile by someone else: fine.
      if (error == EEXIST && ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      // Something other than a folder has this name. "Not a directory" tells the user more than
      // "exists".
      if (error == EEXIST) error = ENOTDIR;
    }
    if (error != 0) {
      if (report) msg_.MsgShow2Arg(kTextCannotMakeFolder, part, FileSystemErrorText(error));
      // Levels made before the failing one are left in place.
      return false;
    }
  }
  return true;
}

// Silent: a file that is missing or cannot be removed gives no message.
void Files::FileKill(const QString& path) {
  QFile::remove(path);
}

void Files::FileCheckPath(int32_t textId, const QString& path) {
  msg_.MsgShow1Arg(textId, QFileInfo(path).fileName());
}

void Files::FileMsgWithNameAndNumber(int32_t textId, const QString& path, int16_t number) {
  msg_.MsgShow2Arg(textId, QFileInfo(path).fileName(), QString::number(number));
}

// The time is set before the write permission goes, because the file has to be opened for writing
// to set it. An invalid date skips the time but still lets `readOnly` take effect.
void Files::FileSetPcFileTime(const QString& path, double date, bool readOnly) {
  const QDateTime when = FileDateOfNumber(date);
  QFile file(path);
  // Opening this way would create a missing file, so callers pass the path of one that exists.
  if (when.isValid() && file.open(QIODevice::ReadWrite)) {
    std::ignore = file.setFileTime(when, QFileDevice::FileModificationTime);
    file.close();
  }
  if (readOnly)
    std::ignore = QFile::setPermissions(
        path, QFile::permissions(path) & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                           QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

void Files::FileSetInstrumentFileTime(const QString& name, double date, bool lock) {
  // The name goes between quotes: one that could end the text or the command is not sent.
  for (const QChar c : name)
    if (c == '"' || c.unicode() < 0x20 || c == ';') return;
  const QDateTime when = FileDateOfNumber(date);
  // Without a valid date nothing is sent and the lock is skipped too, unlike FileSetPcFileTime,
  // which still makes its file read-only.
  if (!when.isValid()) return;
  const QDate d = when.date();
  const QTime t = when.time();
  int16_t status = 0;
  // One pass of arg(): a "%2" in the name stays text.
  const auto n = [](int v) { return QString::number(v); };
  // For the name A.SWP and the number 45356.25 the two commands end in "2024, 3, 5" and "6, 0, 0":
  // the whole part gives the day and the fraction .25 gives six o'clock.
  link_.Send(status, QStringLiteral("MMEM:FILE:DATE \"%1\", %2, %3, %4")
                         .arg(name, n(d.year()), n(d.month()), n(d.day())));
  link_.Send(status, QStringLiteral("MMEM:FILE:TIME \"%1\", %2, %3, %4")
                         .arg(name, n(t.hour()), n(t.minute()), n(t.second())));
  if (!lock) return;
  if (setInstrumentFileLock)
    setInstrumentFileLock(name, true);
  else
    notAvailable();
}

}  // namespace vdk
