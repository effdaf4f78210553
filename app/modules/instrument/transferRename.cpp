// New folders and renaming in the file managers.
#include <platform/paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/link.h"
#include "modules/instrument/transfer.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"

namespace vdk {

namespace {

constexpr int32_t kTextTypeName = 10402;      // "You must type a name"
constexpr int32_t kTextExists = 10403;        // "%s already exists"
constexpr int32_t kTextRenameFolder = 10413;  // "Error renaming folder"
constexpr int32_t kTextNewFolder = 10414;     // "Error creating folder"
constexpr int32_t kTextInstrDir = 10419;      // "Could not rename directory %s on the instrument."
constexpr int32_t kTextInstrFile = 10420;     // "Could not rename file %s on the instrument."
constexpr int32_t kTextBadDataset = 10380;    // "%s is not a valid dataset name"
constexpr int32_t kTextBadName = 10392;       // "%s is not a valid %s name"
constexpr int32_t kTextExtension = 10425;     // "Could not rename the extension of a file"
constexpr int32_t kTextDatasetExt = 10179;    // ".set"
const QString kNewFolder = QStringLiteral("New Folder");

// An entry of the folder with this name in any letter case, other than `except` itself.
bool ExistsOther(const QDir& dir, const QString& name, const QString& except) {
  // Names are compared without regard to letter case, but `except` is matched exactly. Renaming
  // "data" to "Data" therefore passes while "data" is the entry itself, and is refused when a
  // separate entry "DATA" also stands in the folder. Hidden entries count too.
  for (const QString& e : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    if (e.compare(name, Qt::CaseInsensitive) == 0 && e != except) return true;
  return false;
}

// The pointer goes into list.rows, so it holds until a row is added or removed. A `current` of -1
// or past the end gives nullptr.
FileRow* CurrentRow(FileList& list) {
  if (list.current < 0 || list.current >= static_cast<int>(list.rows.size())) return nullptr;
  return &list.rows[static_cast<size_t>(list.current)];
}

// The row a rename in place edits, with the typed name trimmed; nullptr and `cancel` when there
// is none or the name is empty (then after "You must type a name").
FileRow* RenameTarget(FileList& list, QString& newName, bool& cancel, Messages& msg) {
  FileRow* row = CurrentRow(list);
  if (!row) {
    cancel = true;
    return nullptr;
  }
  // The trimmed text is written back to the caller, so " Run " goes on as "Run" and a name of
  // blanks counts as empty. On success `cancel` is left as it came.
  newName = newName.trimmed();
  if (newName.isEmpty()) {
    cancel = true;
    msg.MsgShow(kTextTypeName);
    return nullptr;
  }
  return row;
}

void AddSelectedFolderRow(FileList& list, const QString& name) {
  for (FileRow& r : list.rows) r.selected = false;
  FileRow row;
  // A folder's key is its name behind an 'F' while its text is the bare name; the renames below
  // keep this pairing.
  row.key = 'F' + name;
  row.text = name;
  row.icon = kIconFolder;
  row.sortKey = '+' + name;
  row.selected = true;
  list.rows.push_back(row);
  // The new row becomes the current one, so a label edit that follows applies to it. It stays at
  // the end of the list, as nothing is sorted here.
  list.current = static_cast<int>(list.rows.size()) - 1;
}

}  // namespace

void Transfers::TrNewPcFolder(FileList& list) {
  for (FileRow& r : list.rows) r.selected = false;
  const QDir dir(currentPcFolder());
  QString name = kNewFolder;
  // Numbering starts at 2: with "New Folder" and "New Folder (2)" present, the result is "New
  // Folder (3)".
  for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
    name = kNewFolder + QString(" (%1)").arg(n);
  if (!dir.mkdir(name)) {
    msg_.MsgShow(kTextNewFolder);
    return;
  }
  AddSelectedFolderRow(list, name);
}

void Transfers::TrNewInstrumentFolder(FileList& list) {
  for (FileRow& r : list.rows) r.selected = false;
  // Status starts as a failure, so success has to be reported by the link.
  int16_t status = 1;
  bool folder = false;
  QString name = kNewFolder;
  bool exists = link_.FindFile(status, name, folder);
  // Every probe is a query to the instrument, so the search ends at "New Folder (100)", and also
  // at the first probe that fails.
  for (int n = 2; status == 0 && exists && n <= 100; ++n) {
    name = kNewFolder + QString(" (%1)").arg(n);
    exists = link_.FindFile(status, name, folder);
  }
  // A failed probe skips the creation and keeps its status, so one message below covers both
  // failures.
  if (status == 0) link_.CreateDirectory(status, name);
  if (status != 0) {
    msg_.MsgShow(kTextNewFolder);
    return;
  }
  AddSelectedFolderRow(list, name);
}

// Both names are checked before anything is sent. False means either a refused name or a failure
// status from the instrument; no message is shown here, so callers report it.
bool Transfers::TrInstrumentRename(const QString& oldName, const QString& newName) {
  if (!TrIsSendableName(oldName) || !TrIsSendableName(newName)) return false;
  int16_t status = 1;
  link_.Rename(status, oldName, newName);
  return status == 0;
}

// The checks that need no link come first, so a bad name is refused without any query. Then the
// entry is looked up, and the instrument's answer, not the row, decides between the folder and the
// file branch.
void Transfers::TrRenameInstrumentItem(FileList& list, QString& newName, bool& cancel) {
  FileRow* row = RenameTarget(list, newName, cancel, msg_);
  if (!row) return;
  const bool folderRow = TrIsFolderItem(*row);
  const int32_t refusal = folderRow ? kTextInstrDir : kTextInstrFile;
  if (!folderRow) {
    // Only kinds the instrument can move are renamed there; nothing is sent for the others.
    const int16_t t = model_.CgModelType;
    if (t != kModelDataset && t != kModelScreenPng && t != kModelScreenJpg && t != kModelDataLog) {
      msg_.MsgShow1Arg(kTextInstrFile, row->text);
      cancel = true;
      return;
    }
    if (t == kModelDataset && !datasets_.FcIsValidDatasetName(newName)) {
      msg_.MsgShow1Arg(kTextBadDataset, newName);
      cancel = true;
      return;
    }
  }
  // A typed name goes into a command: one that could end or add a command is refused.
  if (!TrIsSendableName(newName)) {
    msg_.MsgShow1Arg(refusal, row->text);
    cancel = true;
    return;
  }
  // A folder's key has the 'F' in front, so its text is the name to look up.
  const QString oldName = folderRow ? row->text : row->key;
  int16_t status = 1;
  bool folder = false;
  const bool found = link_.FindFile(status, oldName, folder);
  if (status != 0) {
    msg_.MsgShow(kTextTimeOut);
    pump();
    if (link_.CheckConnection() == 1) link_.Disconnect();
    cancel = true;
    return;
  }
  // The instrument answered but has no such entry, so the edit is dropped without a message.
  if (!found) {
    cancel = true;
    return;
  }
  if (folder) {
    bool otherFolder = false;
    const bool taken = link_.FindFile(status, newName, otherFolder);
    if (status != 0) return;
    if (taken) {
      msg_.MsgShow1Arg(kTextExists, newName);
      cancel = true;
      return;
    }
    if (!TrInstrumentRename(row->text, newName)) {
      msg_.MsgShow1Arg(kTextInstrDir, row->text);
      cancel = true;
      return;
    }
    row->key = 'F' + newName;
    row->text = newName;
    return;
  }
  if (!TrInstrumentRename(row->text, newName)) {
    msg_.MsgShow1Arg(kTextInstrFile, row->text);
    cancel = true;
    return;
  }
  row->key = row->text = newName;
}

// Both names must be plain, which keeps the rename within the current PC folder. The caller shows
// the message on false.
bool Transfers::TrRenamePcFolder(const QString& oldName, const QString& newName) {
  if (!TrIsPlainName(oldName) || !TrIsPlainName(newName)) return false;
  return QDir(currentPcFolder()).rename(oldName, newName);
}

void Transfers::TrRenamePcItem(FileList& list, QString& newName, bool& cancel) {
  FileRow* row = RenameTarget(list, newName, cancel, msg_);
  if (!row) return;
  const QDir dir(currentPcFolder());
  // The row and the disk must both say folder. A folder row "Data" whose folder is gone falls
  // through to the file part, where its key "FData" is looked up as a file and, if there is none,
  // the edit is cancelled silently.
  if (TrIsPlainName(row->text) && QFileInfo(dir.filePath(row->text)).isDir() &&
      TrIsFolderItem(*row)) {
    if (!FileIsValidName(newName) || !TrIsPlainName(newName)) {
      msg_.MsgShow(kTextRenameFolder);
      cancel = true;
      return;
    }
    if (ExistsOther(dir, newName, row->text)) {
      msg_.MsgShow1Arg(kTextExists, newName);
      cancel = true;
      return;
    }
    if (!TrRenamePcFolder(row->text, newName)) {
      msg_.MsgShow(kTextRenameFolder);
      cancel = true;
      return;
    }
    row->key = 'F' + newName;
    row->text = newName;
    return;
  }
  if (!TrIsPlainName(row->key) || !QFileInfo(dir.filePath(row->key)).isFile()) {
    cancel = true;
    return;
  }
  // Letter case is ignored, so with ".set" as the text, "A.SET" is a dataset as well.
  const bool dataset =
      TrExtensionOf(row->key).toLower() == lang_.LangGetStr(kTextDatasetExt).toLower();
  if (dataset) {
    // The result replaces the typed name, so the validity test, the search for an existing entry
    // and the rename all work on it.
    newName = datasets_.MakeUniqueFileName(newName);
    if (!datasets_.FcIsValidDatasetName(newName)) {
      msg_.MsgShow1Arg(kTextBadDataset, newName);
      cancel = true;
      return;
    }
  } else if (!IsValidModelName(TrBaseOf(newName)) || !TrIsPlainName(newName)) {
    msg_.MsgShow2Arg(kTextBadName, newName, model_.CgModelName());
    cancel = true;
    return;
  }
  if (ExistsOther(dir, newName, row->key)) {
    msg_.MsgShow1Arg(kTextExists, newName);
    cancel = true;
    return;
  }
  const bool sameName = newName.compare(row->key, Qt::CaseInsensitive) == 0;
  if (!dataset) {
    if (sameName) return;
    // The extension must stay the same apart from letter case: "Acid.abc" may become "Base.ABC"
    // but not "Base.xyz".
    if (TrExtensionOf(newName).compare(TrExtensionOf(row->key), Qt::CaseInsensitive) != 0) {
      msg_.MsgShow(kTextExtension);
      cancel = true;
      return;
    }
  }
  if (!sameName) {
    // QFile::rename does not overwrite, so a file that appeared under the new name since the check
    // above is kept.
    if (!QFile::rename(dir.filePath(row->key), dir.filePath(newName))) {
      msg_.MsgShow1Arg(kTextExists, newName);
      cancel = true;
      return;
    }
    // This runs after the file has moved, since it is given the new path. The hook may be unset,
    // and calling an empty std::function would throw.
    if (!dataset && renameModelFile) renameModelFile(dir.filePath(newName), TrBaseOf(newName));
  }
  row->key = row->text = newName;
}

// One typed name is applied to each selected row through TrRenamePcItem. With "Run" typed and
// "a.set" and "b.set" selected, the names become "Run1.set" and "Run2.set"; a single row gets no
// number.
void Transfers::TrRenamePcSelection(FileList& list, QString& newName, bool& cancel) {
  const QDir dir(currentPcFolder());
  const FileRow* edited = CurrentRow(list);
  // This is settled before the loop, which moves list.current and renames entries on disk.
  const bool editedFolder =
      edited && TrIsPlainName(edited->text) && QFileInfo(dir.filePath(edited->text)).isDir();
  const int count = TrCountSelected(list);
  const QString typed = newName;
  int n = 0;
  for (size_t i = 0; i < list.rows.size(); ++i) {
    if (!list.rows[i].selected) continue;
    // Files and folders share the counter, and a row whose rename fails still uses up its number.
    // `cancel` stays true once one of them has failed, while the loop goes on.
    ++n;
    // TrRenamePcItem works on the current row, so that must point here first.
    list.current = static_cast<int>(i);
    const FileRow& row = list.rows[i];
    const bool folder = TrIsPlainName(row.text) && QFileInfo(dir.filePath(row.text)).isDir();
    QString name;
    if (!folder) {
      const QString ext = TrExtensionOf(row.text).mid(1);
      QString base = typed;
      // If a file's label was edited, a typed extension is taken off before the number goes in:
      // "Run.set" gives "Run1.set", not "Run.set1.set". For an edited folder the text is kept
      // whole, as a dot belongs to its name.
      if (!editedFolder && typed.right(3) == ext) base = TrBaseOf(typed);
      base = base.trimmed();
      name = count > 1 ? base + QString::number(n) + '.' + ext : base + '.' + ext;
    } else {
      name = count > 1 ? typed + QString::number(n) : typed;
    }
    TrRenamePcItem(list, name, cancel);
    list.rows[i].selected = false;
  }
}

}  // namespace vdk
