// The file managers' work without widgets: the lists of the instrument's and the PC's current
// folders as plain rows, the lock states they show, the transfers between PC and instrument, the
// deletes, new folders and renames. The managers' list views show these rows.
#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "modules/instrument/datasetControl.h"

namespace vdk {

class Files;
class InstrumentLink;
class Lang;
class Messages;
class ModelTypes;
class Regional;

// Text 10358, "Communication error:\nTime out waiting for response ...": the instrument did not
// answer a file manager's command.
inline constexpr int32_t kTextTimeOut = 10358;

// The rows of one list and how it is sorted. `current` is the row whose label is edited or that
// was double-clicked (-1: none).
struct FileList {
  std::vector<FileRow> rows;
  bool sorted = false;
  int16_t sortColumn = 3;
  bool descending = true;  // the first sort gives the ascending order
  int current = -1;
};

// The dialog a transfer reports to: the item in hand, the progress bar, and the pause between
// items in which pending window messages (the Cancel button) run.
class TransferProgress {
 public:
  virtual ~TransferProgress() = default;
  virtual void setItem(const QString& text) = 0;
  virtual void setMax(float max) = 0;
  virtual void setValue(float value) = 0;
  virtual void pump() = 0;
};

// The operations the transfer dialog runs.
enum TransferTypes : int16_t {
  kTrUploadDatasets = 1,
  kTrDownloadDatasets = 2,
  kTrUploadActive = 3,
  kTrDownloadActive = 4,
  kTrDeleteInstrumentDatasets = 5,
  kTrDeletePcDatasets = 6,
  kTrUploadTables = 7,
  kTrDownloadTables = 8,
  kTrDeleteInstrumentTables = 9,
  kTrDeletePcTables = 10,
};

// The local date and time given as the moment it is here, with its offset from UTC (a value
// that cannot be a date and time gives an invalid one).
QDateTime TrLocalStamp(int year, int month, int day, int hour, int minute, int second);

// Date and time texts of a list row: two-digit numbers joined by "/" in the date order (0 m/d/y,
// 1 d/m/y, 2 y/m/d; another order gives no date text) and "hh:mm:ss".
std::pair<QString, QString> TrFormatListDateTime(int y, int mo, int d, int h, int mi, int s,
                                                 int dateOrder);
int TrCountSelected(const FileList& list);
bool TrHasSelection(const FileList& list);
void TrSelectAll(FileList& list);
// Sorts by a column (0 name, 1 date, 2 time, 3 sort key), reversing the order of the sort before.
// The date column sorts by the date; its cells then show the short date form.
void TrSortListByColumn(FileList& list, int16_t column,
                        const std::function<QString(const QDate&)>& shortDate);
// The list's order again after a refill, when it has been sorted.
void TrApplySort(FileList& list);
// Read-only on the PC is a file whose owner may not write it.
bool TrIsPcFileReadOnly(const QString& path);
// The PC path of a name from the instrument inside `folder` (both separators split, every
// component a plain name); empty when it would leave the folder.
QString TrPcPathInside(const QString& folder, const QString& instrumentName);
// True when the user's trash can take files (a trash folder under the desktop's data folder).
bool TrashAvailable();
// Puts the old file `path` into the trash before a download replaces it, leaving it in its
// place: a link to it (a copy where the trash is on another file system) with its trash entry.
// The name then holds a file at every step, as the one rename of the new file replaces it.
// False when the trash took nothing.
bool TrKeepInTrash(const QString& path);
// True when a name may go into a command between quotes: a valid file name without control
// characters that Windows-1252 can hold.
bool TrIsSendableName(const QString& name);
// A file name's extension with its dot ("" for a name without one), and the name before it.
QString TrExtensionOf(const QString& name);
QString TrBaseOf(const QString& name);

class Transfers {
 public:
  Transfers(InstrumentLink& link, Messages& msg, const Lang& lang, const Regional& regional,
            Files& files, ModelTypes& model, DatasetControl& datasets);

  // The link the operations run on.
  InstrumentLink& link() const { return link_; }

  int16_t TransferType = 0;
  int16_t TransferCancel = 0;  // -1 once the user cancels
  TransferProgress* progress = nullptr;

  // ---- lists --------------------------------------------------------------------------------
  void TrFillInstrumentList(FileList& list, int32_t mask);
  void TrFillPcList(FileList& list, int32_t mask);
  void TrAddFileItem(FileList& list, const QString& name, const QDateTime& when, bool locked);
  bool TrIsInstrumentFileLocked(const QString& name);
  // Asks a running instrument list fill to stop before its next lock query (any thread).
  void TrCancelFill() { fillCancel_ = true; }
  // Told on the calling thread when the instrument list's rows are read and before their lock
  // states are asked for.
  std::function<void(const FileList& list)> onRowsRead;
  void TrSetInstrumentFileLock(const QString& name, bool lock);

  // ---- transfers (the transfer dialog runs one per opening) ---------------------------------
  // Runs TransferType on the manager's lists.
  void TrRun(FileList& pcList, FileList& instrList);
  void TrUploadSelected(FileList& pcList);
  void TrDownloadSelected(FileList& instrList);
  void TrUploadActiveDataset(FileList& pcList);
  void TrDownloadActiveDataset();
  void TrDeleteInstrumentSelected(FileList& instrList);
  void TrDeletePcSelected(FileList& pcList);
  // True once a transfer found the link gone and closed it.
  bool linkLost() const { return linkLost_; }
  // Gives each dataset whose overwrite stopped between the removal of the old file and the move
  // of the new one (left as "~name") its name, where "~name" stands and the name does not. Runs
  // once a connect has identified the instrument; the instrument's current folder is kept.
  void TrFinishOverwrites();

  // ---- new folders and renaming --------------------------------------------------------------
  void TrNewPcFolder(FileList& list);
  void TrNewInstrumentFolder(FileList& list);
  // The label edit of the list's current row ended with `newName`; `cancel` keeps the old label.
  void TrRenameInstrumentItem(FileList& list, QString& newName, bool& cancel);
  void TrRenamePcItem(FileList& list, QString& newName, bool& cancel);
  void TrRenamePcSelection(FileList& list, QString& newName, bool& cancel);
  bool TrRenamePcFolder(const QString& oldName, const QString& newName);
  bool TrInstrumentRename(const QString& oldName, const QString& newName);

  // Shows a text in the main window's status bar (that an instrument list is incomplete).
  std::function<void(const QString& text)> statusText;

  // The rewrite of a renamed table file's stored name (the table-name rules set it).
  std::function<void(const QString& path, const QString& newName)> renameModelFile;

 private:
  void uploadItem(const QString& pcFolder, const QString& instrFolder, const QString& name,
                  const QString& key);
  void uploadFile(const QString& pcPath, const QString& instrFolder, const QString& name,
                  const QString& key);
  void downloadItem(const QString& instrFolder, const QString& name, const QString& key,
                    const QDateTime& when);
  void downloadFile(const QString& name, const QString& pcPath, const QString& instrPath,
                    const QDateTime& when);
  // Fetches into a temporary file beside `pcPath`, then replaces the old file; false (with the
  // reason shown) when nothing changed.
  bool fetchReplacing(const QString& pcPath, const std::function<void(const QString&)>& fetch);
  // Runs one file's transfer with progress within the file and the stop request passed on.
  void fileTransfer(const std::function<void()>& call);
  // Reports a file transfer that ended with `status` (not 0): a stop, a local failure, the
  // instrument's refusal, or the link lost.
  void fileFailed(int16_t status, const QString& instrumentName, const QString& pcPath,
                  bool download);
  // Yes (overwrite) or No (skip) for an existing target, with Yes to All and No to All.
  bool overwrite(const QString& target);
  void communicationLost();
  void item(int32_t textId, const QString& name);
  void pump();
  bool stopped() const { return TransferCancel == -1 || linkLost_; }
  bool instrumentRenamesKind(const QString& name) const;
  void addFileRow(FileList& list, const QString& name, const QDateTime& when, bool locked,
                  const QString& datasetExt) const;
  bool rowsSelectedFrame(FileList& list, int32_t textId,
                         const std::function<bool(const FileRow&)>& step);
  QString currentPcFolder() const;

  InstrumentLink& link_;
  Messages& msg_;
  const Lang& lang_;
  const Regional& regional_;
  Files& files_;
  ModelTypes& model_;
  DatasetControl& datasets_;
  bool linkLost_ = false;
  // Instrument paths of datasets left as "~name" by an overwrite that did not finish.
  QStringList pendingMoves_;
  bool lockQueriesAnswered_ = true;
  std::atomic<bool> fillCancel_{false};
  bool fillStopped_ = false;
  int done_ = 0;  // rows of the batch done
};

}  // namespace vdk
