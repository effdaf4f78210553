#include "modules/instrument/transfer.h"

#include <dirent.h>
#include <fcntl.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/text.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <tuple>

#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/link.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/regional.h"
#include "modules/shell/serialDate.h"

namespace vdk {

namespace {

constexpr int32_t kTextUploading = 12618;    // "Uploading %s"
constexpr int32_t kTextDownloading = 12619;  // "Downloading %s"
constexpr int32_t kTextDeleting = 12620;     // "Deleting %s"
constexpr int32_t kTextExists = 10407;       // "%s Exists\n\nOverwrite?"
constexpr int32_t kTextCommError = 10356;    // "Communication error."
constexpr int32_t kTextNoOverwrite = 10423;  // "Could not overwrite file %s"
// "Overwriting %s did not finish. The new data is on the instrument as %s."
constexpr int32_t kTextNewDataAside = 10422;
constexpr int32_t kTextNotAccepted = 10395;   // "Instrument does not accept %s"
constexpr int32_t kTextNoUploadDir = 10421;   // "Could not upload directory %s to instrument."
constexpr int32_t kTextCannotDelete = 10396;  // "Instrument can't delete %s"
constexpr int32_t kTextDeleteLocked = 10397;  // "Instrument can't delete locked file %s"
constexpr int32_t kTextNoDeleteDir = 10418;   // "Could not delete directory %s from instrument."
constexpr int32_t kTextReadOnly = 10401;      // "%s is read only"
constexpr int32_t kTextDatasetExt = 10179;    // ".set"
constexpr int32_t kTimeoutFile = 10000;
constexpr int32_t kTimeoutActivePut = 100000;
constexpr int32_t kTimeoutActiveGet = 15000;
constexpr int32_t kTimeoutLock = 3000;
// The link takes at most this many entries from one catalog reply.
constexpr int kCatalogLimit = 2000;

QString InstrumentJoin(const QString& folder, const QString& name) {
  return folder.endsWith('\\') ? folder + name : folder + '\\' + name;
}

// A free temporary name beside `path`: hidden, so that no list shows it, and with the mark of the
// program's temporary files (`.NAME.vdk-XXXXXX`), so that a later download or save of that name
// removes it when a killed run left it.
QString TempBeside(const QString& path) {
  const QFileInfo info(path);
  const std::string target = QFile::encodeName(info.absoluteFilePath()).toStdString();
  for (;;) {
    const QString candidate =
        QFile::decodeName(QByteArray::fromStdString(platform::files::TempNameBeside(target)));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

// Removes the part files that killed downloads (or saves) left beside `path`. A download of a
// name is not run twice at once, so any part file of that name is a leftover.
void RemoveLeftParts(const QString& path) {
  const QFileInfo info(path);
  platform::files::RemoveStaleTemporaries(QFile::encodeName(info.absolutePath()).toStdString(),
                                          QFile::encodeName(info.fileName()).toStdString(), 0);
}

// Whether `path` can be written: a file of that name is made and removed again. The reason when
// it cannot.
bool CanWrite(const QString& path, QString& why) {
  QFile probe(path);
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    why = probe.errorString();
    return false;
  }
  probe.remove();
  return true;
}

// Puts `from` in the place of `to`, replacing it.
bool ReplaceFile(const QString& from, const QString& to) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A name or path that can stand between quotes in a command.
bool IsQuotable(const QString& name) {
  if (name.isEmpty()) return false;
  for (const QChar c : name)
    if (c == '"' || c == ';' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  return platform::text::Utf16ToCp1252(name.toStdU16String()).has_value();
}

}  // namespace

QString TrExtensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot);
}

QString TrBaseOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? name : name.left(dot);
}

// ---- free helpers -------------------------------------------------------------------------------

namespace {

// A number's last two digits, "0" before one digit; a negative one keeps its sign ("-5").
QString TwoDigits(int v) {
  v %= 100;
  if (v < 0) return QString::number(v).rightJustified(2, '0');
  const QChar digits[2] = {QChar(u'0' + v / 10), QChar(u'0' + v % 10)};
  return QString(digits, 2);
}

// Three numbers' two digits joined by `by`, made in one piece: a list makes two such texts for
// every file.
QString Joined(int a, int b, int c, char16_t by) {
  const int v[3] = {a % 100, b % 100, c % 100};
  if (v[0] < 0 || v[1] < 0 || v[2] < 0)
    return TwoDigits(a) + QChar(by) + TwoDigits(b) + QChar(by) + TwoDigits(c);
  QChar text[8];
  for (int k = 0; k < 3; ++k) {
    text[3 * k] = QChar(u'0' + v[k] / 10);
    text[3 * k + 1] = QChar(u'0' + v[k] % 10);
  }
  text[2] = text[5] = QChar(by);
  return QString(text, 8);
}

}  // namespace

std::pair<QString, QString> TrFormatListDateTime(int y, int mo, int d, int h, int mi, int s,
                                                 int dateOrder) {
  QString date;
  switch (dateOrder) {
    case 0:
      date = Joined(mo, d, y, u'/');
      break;
    case 1:
      date = Joined(d, mo, y, u'/');
      break;
    case 2:
      date = Joined(y, mo, d, u'/');
      break;
    default:
      break;
  }
  return {date, Joined(h, mi, s, u':')};
}

int TrCountSelected(const FileList& list) {
  return static_cast<int>(std::count_if(list.rows.begin(), list.rows.end(),
                                        [](const FileRow& r) { return r.selected; }));
}

bool TrHasSelection(const FileList& list) {
  return std::any_of(list.rows.begin(), list.rows.end(),
                     [](const FileRow& r) { return r.selected; });
}

void TrSelectAll(FileList& list) {
  for (FileRow& r : list.rows) r.selected = true;
}

void TrApplySort(FileList& list) {
  if (!list.sorted) return;
  const int16_t column = list.sortColumn;
  const auto cell = [column](const FileRow& r) -> QString {
    switch (column) {
      case 0:
        return r.text;
      case 1:
        return r.stamp.isValid() ? r.stamp.toString("yyyyMMddHHmmss") : QString();
      case 2:
        return r.time;
      default:
        return r.sortKey;
    }
  };
  std::stable_sort(list.rows.begin(), list.rows.end(), [&](const FileRow& a, const FileRow& b) {
    const QString ca = cell(a);
    const QString cb = cell(b);
    return list.descending ? cb < ca : ca < cb;
  });
}

void TrSortListByColumn(FileList& list, int16_t column,
                        const std::function<QString(const QDate&)>& shortDate) {
  list.sortColumn = column;
  list.descending = !list.descending;
  list.sorted = true;
  TrApplySort(list);
  if (column != 1 || !shortDate) return;
  for (FileRow& r : list.rows)
    if (!r.date.isEmpty() && r.stamp.isValid()) r.date = shortDate(r.stamp.date());
}

bool TrIsPcFileReadOnly(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && (info.permissions() & QFileDevice::WriteOwner) == 0;
}

QString TrPcPathInside(const QString& folder, const QString& instrumentName) {
  const std::string name = instrumentName.toStdString();
  if (!platform::paths::IsSafeRelativePath(name)) return {};
  QString out = QDir(folder).absolutePath();
  for (const std::string& part : platform::paths::SplitPath(name))
    out += '/' + QString::fromStdString(part);
  return out;
}

bool TrashAvailable() {
  // Without a trash folder of its own Qt would make one in the working folder: that is not a
  // trash.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return false;
  const QString trash = data + QStringLiteral("/Trash");
  return QDir().mkpath(trash + QStringLiteral("/files")) &&
         QDir().mkpath(trash + QStringLiteral("/info"));
}

bool TrKeepInTrash(const QString& path) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return false;
  const QString trash = data + QStringLiteral("/Trash");
  const QFileInfo fi(path);
  const QString suffix = fi.suffix().isEmpty() ? QString() : "." + fi.suffix();
  for (int n = 1; n < 1000; ++n) {
    const QString leaf =
        n == 1 ? fi.fileName() : fi.completeBaseName() + "." + QString::number(n) + suffix;
    // The entry first, made exclusively, which reserves the name in the trash.
    QFile info(trash + "/info/" + leaf + ".trashinfo");
    if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (info.exists()) continue;
      return false;
    }
    const QByteArray entry =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(fi.absoluteFilePath(), "/") +
        "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() +
        "\n";
    const bool written = info.write(entry) == entry.size() && info.flush();
    info.close();
    if (!written) {
      info.remove();
      return false;
    }
    const QString kept = trash + "/files/" + leaf;
    if (::link(QFile::encodeName(fi.absoluteFilePath()).constData(),
               QFile::encodeName(kept).constData()) == 0)
      return true;
    const int error = errno;
    if (error != EEXIST && QFile::copy(path, kept)) return true;
    info.remove();
    if (error != EEXIST) return false;
  }
  return false;
}

bool TrIsSendableName(const QString& name) {
  if (!FileIsValidName(name)) return false;
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  return platform::text::Utf16ToCp1252(name.toStdU16String()).has_value();
}

// ---- lists --------------------------------------------------------------------------------------

Transfers::Transfers(InstrumentLink& link, Messages& msg, const Lang& lang,
                     const Regional& regional, Files& files, ModelTypes& model,
                     DatasetControl& datasets)
    : link_(link),
      msg_(msg),
      lang_(lang),
      regional_(regional),
      files_(files),
      model_(model),
      datasets_(datasets) {}

QString Transfers::currentPcFolder() const {
  return datasets_.FcPcFolder;
}

void Transfers::TrAddFileItem(FileList& list, const QString& name, const QDateTime& when,
                              bool locked) {
  for (const FileRow& r : list.rows)
    if (r.key == name) return;  // a taken key: the row is left out
  addFileRow(list, name, when, locked, lang_.LangGetStr(kTextDatasetExt));
}

void Transfers::addFileRow(FileList& list, const QString& name, const QDateTime& when, bool locked,
                           const QString& datasetExt) const {
  FileRow row;
  row.key = row.text = name;
  const QDate d = when.date();
  const QTime t = when.time();
  std::tie(row.date, row.time) = TrFormatListDateTime(
      d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), regional_.dateOrder());
  row.sortKey = '-' + name;
  row.stamp = when;
  const bool dataset = TrExtensionOf(name).compare(datasetExt, Qt::CaseInsensitive) == 0;
  row.icon = dataset && locked ? kIconLockedFile : kIconFile;
  list.rows.push_back(std::move(row));
}

namespace {

void AddFolderRow(FileList& list, const QString& name) {
  FileRow row;
  row.key = 'F' + name;
  row.text = name;
  row.icon = kIconFolder;
  row.sortKey = '+' + name;
  list.rows.push_back(std::move(row));
}

// The keys listed so far: a row whose key is taken is left out. One look-up per row keeps the
// fill of a large folder linear.
class TakenKeys {
 public:
  explicit TakenKeys(size_t expected) { keys_.reserve(static_cast<qsizetype>(expected)); }
  bool take(const QString& key) {
    const qsizetype before = keys_.size();
    keys_.insert(key);
    return keys_.size() != before;
  }

 private:
  QSet<QString> keys_;
};

}  // namespace

void Transfers::TrFillInstrumentList(FileList& list, int32_t mask) {
  list.rows.clear();
  list.current = -1;
  fillCancel_ = false;
  fillStopped_ = false;
  const bool datasets = mask == (int32_t{1} << kModelDataset);
  lockQueriesAnswered_ = true;
  // Everything that waits for the instrument runs aside, so that the window keeps repainting.
  std::vector<InstrumentLink::CatalogEntry> entries;
  link_.RunAside([&] {
    int16_t status = 1;
    int16_t listStatus = 1;
    link_.StartFindAllFiles(status, listStatus);
    if (status != 0 || listStatus != 0) return;
    for (;;) {
      InstrumentLink::CatalogEntry e = link_.GetNextFile(status);
      if (status != 0) break;
      const bool last = e.last;
      entries.push_back(std::move(e));
      if (last) break;
    }
  });
  int files = 0;
  const QString datasetExt = lang_.LangGetStr(kTextDatasetExt);
  TakenKeys keys(entries.size());
  tzset();  // the zone of the rows' times, read once
  std::vector<size_t> datasetRows;
  for (const InstrumentLink::CatalogEntry& e : entries) {
    if (!e.folder) ++files;
    // A name that is not one plain entry of this folder, or that no command can name, is
    // never listed: nothing could be done with it.
    if (e.name.isEmpty() || !TrIsPlainName(e.name) || !IsQuotable(e.name)) continue;
    if (e.folder) {
      if (keys.take('F' + e.name)) AddFolderRow(list, e.name);
    } else if (model_.IsModelFileName(e.name, mask)) {
      if (!datasets && !IsValidModelName(TrBaseOf(e.name))) continue;
      if (!keys.take(e.name)) continue;
      const QDateTime when = TrLocalStamp(e.year, e.month, e.day, e.hour, e.minute, e.second);
      if (datasets) datasetRows.push_back(list.rows.size());
      addFileRow(list, e.name, when, false, datasetExt);
    }
  }
  if (!datasetRows.empty()) {
    // The rows are there before their lock states: they show while the states are read.
    if (onRowsRead) onRowsRead(list);
    std::vector<FileRow*> rows;
    for (const size_t i : datasetRows) rows.push_back(&list.rows[i]);
    link_.RunAside([&] {
      for (FileRow* r : rows) {
        if (fillCancel_) {
          fillStopped_ = true;
          break;
        }
        if (TrIsInstrumentFileLocked(r->key)) r->icon = kIconLockedFile;
      }
    });
  }
  if (statusText) {
    if (fillStopped_)
      statusText(
          QStringLiteral("The instrument list was stopped: the lock states of some "
                         "datasets were not read."));
    else if (files >= kCatalogLimit)
      statusText(QStringLiteral("The instrument folder holds more files than the list "
                                "can show: only the first %1 are listed.")
                     .arg(kCatalogLimit));
  }
  TrApplySort(list);
}

namespace {

// The local date and time of `t` with its offset from UTC: the same moment as a local-time
// QDateTime, without the time-zone look-up that one makes for every value (localtime_r takes the
// zone that tzset last read, where localtime and mktime read it on every call: without TZ, a
// stat of /etc/localtime each). A list reads the zone once a fill.
QDateTime LocalStampOf(std::time_t t, int msecs = 0) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return QDateTime::fromMSecsSinceEpoch(t * qint64{1000} + msecs);
  return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                   QTime(tm.tm_hour, tm.tm_min, tm.tm_sec, msecs), Qt::OffsetFromUTC,
                   static_cast<int>(tm.tm_gmtoff));
}

// One entry of a PC folder: its name and what its status says.
struct PcEntry {
  QString name;
  bool folder = false;
  bool writable = false;
  std::time_t modified = 0;
  int msecs = 0;  // of the modification time
};

// The folders and the files of `folder` that are not hidden (links followed, as a listing shows
// them), each in name order; nothing when it cannot be read.
void ReadPcFolder(const QString& folder, std::vector<PcEntry>& folders,
                  std::vector<PcEntry>& files) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return;
  const int dfd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.') continue;  // hidden, and the folder itself and its parent
    struct stat st {};
    if (::fstatat(dfd, n, &st, 0) != 0) continue;  // a dangling link or a name gone meanwhile
    const bool isFolder = S_ISDIR(st.st_mode);
    if (!isFolder && !S_ISREG(st.st_mode)) continue;
    (isFolder ? folders : files)
        .push_back({QFile::decodeName(n), isFolder, (st.st_mode & S_IWUSR) != 0, st.st_mtim.tv_sec,
                    static_cast<int>(st.st_mtim.tv_nsec / 1000000)});
  }
  ::closedir(dir);
  const auto byName = [](const PcEntry& a, const PcEntry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
}

}  // namespace

QDateTime TrLocalStamp(int year, int month, int day, int hour, int minute, int second) {
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (!date.isValid() || !time.isValid()) return QDateTime(date, time);
  // The moment whose local time this is: taken for UTC first, then moved by the offset found
  // there (twice, for a value near a change of the offset).
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  const std::time_t wall = timegm(&utc);
  std::time_t t = wall;
  for (int round = 0; round < 2; ++round) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return QDateTime(date, time);
    t = wall - tm.tm_gmtoff;
  }
  const QDateTime stamp = LocalStampOf(t);
  // A local time that does not exist (skipped when the clocks went forward) keeps Qt's answer.
  return stamp.date() == date && stamp.time() == time ? stamp : QDateTime(date, time);
}

void Transfers::TrFillPcList(FileList& list, int32_t mask) {
  list.rows.clear();
  list.current = -1;
  const bool datasets = mask == (int32_t{1} << kModelDataset);
  // One reading of the folder: the folders first, then the files, each in name order.
  std::vector<PcEntry> folders, files;
  ReadPcFolder(currentPcFolder(), folders, files);
  tzset();
  list.rows.reserve(folders.size() + files.size());
  // The names of one folder differ: only a file named as a folder's key ("F" and its name)
  // would take a key already listed.
  QSet<QString> folderKeys;
  for (const PcEntry& f : folders) {
    folderKeys.insert('F' + f.name);
    AddFolderRow(list, f.name);
  }
  const QString datasetExt = lang_.LangGetStr(kTextDatasetExt);
  for (const PcEntry& f : files) {
    // Every file of the kind is listed, whatever its name: the program can open it.
    if (!model_.IsModelFileName(f.name, mask)) continue;
    if (f.name.startsWith('F') && folderKeys.contains(f.name)) continue;
    addFileRow(list, f.name, LocalStampOf(f.modified, f.msecs), datasets && !f.writable,
               datasetExt);
  }
  TrApplySort(list);
}

bool Transfers::TrIsInstrumentFileLocked(const QString& name) {
  // A fill asks no more after the first query without a reply.
  if (!lockQueriesAnswered_ || !IsQuotable(name)) return false;
  int16_t status = 1;
  const QString reply =
      link_.SendRecvCommand(status, "SYST:SET:LOCK? \"" + name + '"', kTimeoutLock);
  if (status != 0) {
    lockQueriesAnswered_ = false;
    return false;
  }
  return reply.trimmed() == "1";
}

void Transfers::TrSetInstrumentFileLock(const QString& name, bool lock) {
  if (!IsQuotable(name)) return;
  int16_t status = 1;
  link_.Send(status,
             (lock ? QStringLiteral("SYST:SET:LOCK \"") : QStringLiteral("SYST:SET:UNLOCK \"")) +
                 name + '"');
}

// ---- the batch frame ----------------------------------------------------------------------------

void Transfers::item(int32_t textId, const QString& name) {
  if (progress) progress->setItem(lang_.LangGetStr1Arg(textId, name));
}

void Transfers::pump() {
  if (progress)
    progress->pump();
  else
    QCoreApplication::processEvents();
}

void Transfers::communicationLost() {
  msg_.MsgShow(kTextTimeOut);
  pump();
  if (link_.CheckConnection() == 1) {
    link_.Disconnect();
    linkLost_ = true;  // the batch ends here: every later item would fail the same way
  }
}

bool Transfers::rowsSelectedFrame(FileList& list, int32_t textId,
                                  const std::function<bool(const FileRow&)>& step) {
  if (progress) {
    progress->setMax(static_cast<float>(TrCountSelected(list)));
    progress->setValue(0);
  }
  done_ = 0;
  // The rows are copied: a step may not change the list it walks.
  const std::vector<FileRow> rows = list.rows;
  for (const FileRow& row : rows) {
    if (!row.selected) continue;
    item(textId, row.text);
    if (!step(row)) return false;
    ++done_;
    if (progress) progress->setValue(static_cast<float>(done_));
    pump();
    if (stopped()) return false;
  }
  return true;
}

void Transfers::fileTransfer(const std::function<void()>& call) {
  FileWork work;
  work.progress = [this](int32_t percent) {
    if (progress) progress->setValue(static_cast<float>(done_) + static_cast<float>(percent) / 100);
  };
  work.cancelled = [this] { return TransferCancel == -1; };
  link_.fileWork = &work;
  call();
  link_.fileWork = nullptr;
}

void Transfers::fileFailed(int16_t status, const QString& instrumentName, const QString& pcPath,
                           bool download) {
  if (status == 1 && link_.GetConnected() == 0) {
    // The link is in step: the user stopped the file, or the PC side failed.
    if (TransferCancel != -1)
      msg_.MsgShowText(download ? QStringLiteral("%1 could not be written on the PC.").arg(pcPath)
                                : QStringLiteral("%1 could not be read on the PC.").arg(pcPath),
                       0);
    return;
  }
  if (status == 2) {
    if (download)
      msg_.MsgShowText(QStringLiteral("The instrument did not deliver %1.").arg(instrumentName), 0);
    else
      msg_.MsgShow1Arg(kTextNotAccepted, instrumentName);  // "Instrument does not accept %s"
    return;
  }
  communicationLost();
}

bool Transfers::overwrite(const QString& target) {
  if (msg_.MsgYesToAll()) return true;
  if (msg_.MsgNoToAll()) return false;
  return msg_.MsgAskYesAllNoAll1Arg(kTextExists, target) == kAnswerYes;
}

void Transfers::TrRun(FileList& pcList, FileList& instrList) {
  TransferCancel = 0;
  linkLost_ = false;
  switch (TransferType) {
    case kTrUploadDatasets:
    case kTrUploadTables:
      TrUploadSelected(pcList);
      break;
    case kTrDownloadDatasets:
    case kTrDownloadTables:
      TrDownloadSelected(instrList);
      break;
    case kTrUploadActive:
      TrUploadActiveDataset(pcList);
      break;
    case kTrDownloadActive:
      TrDownloadActiveDataset();
      break;
    case kTrDeleteInstrumentDatasets:
    case kTrDeleteInstrumentTables:
      TrDeleteInstrumentSelected(instrList);
      break;
    case kTrDeletePcDatasets:
    case kTrDeletePcTables:
      TrDeletePcSelected(pcList);
      break;
    default:
      break;
  }
}

// ---- upload -------------------------------------------------------------------------------------

void Transfers::TrUploadSelected(FileList& pcList) {
  msg_.setYesToAll(false);
  msg_.setNoToAll(false);
  int16_t status = 1;
  // The upload's folder queries wait on the link's thread while the dialog runs on.
  QString instrFolder;
  link_.RunAside([&] { instrFolder = link_.GetCurrentDirectory(status); });
  if (status != 0) {
    communicationLost();
    return;
  }
  const QString pcFolder = currentPcFolder();
  rowsSelectedFrame(pcList, kTextUploading, [&](const FileRow& row) {
    uploadItem(pcFolder, instrFolder, row.text, row.key);
    return true;
  });
  if (linkLost_) return;
  link_.RunAside([&] { link_.SetCurrentDirectory(status, instrFolder); });
  datasets_.FcPcFolder = pcFolder;
  msg_.setYesToAll(false);
  msg_.setNoToAll(false);
}

void Transfers::uploadItem(const QString& pcFolder, const QString& instrFolder, const QString& name,
                           const QString& key) {
  if (stopped()) return;
  if (!TrIsPlainName(name)) return;
  const QString pcPath = QDir(pcFolder).filePath(name);
  if (key != 'F' + name) {
    uploadFile(pcPath, instrFolder, name, key);
    return;
  }
  if (!TrIsSendableName(name)) {
    msg_.MsgShow1Arg(kTextNoUploadDir, name);
    return;
  }
  int16_t status = 1;
  bool created = true;
  const QString target = InstrumentJoin(instrFolder, name);
  link_.RunAside([&] {
    bool folder = false;
    const bool found = link_.FindFile(status, name, folder);
    if (status == 0 && !found) {
      link_.CreateDirectory(status, name);
      created = status == 0;
    }
    if (created) link_.SetCurrentDirectory(status, target);
  });
  if (!created) {
    msg_.MsgShow(kTextCommError);
    return;
  }
  if (status != 0) {
    // Its files would land in the folder above: the folder is skipped.
    msg_.MsgShow(kTextCommError);
    return;
  }
  const QDir sub(pcPath);
  for (const QFileInfo& f : sub.entryInfoList(QDir::Files, QDir::Name)) {
    if (stopped()) break;
    if (model_.IsModelFileName(f.fileName(), model_.CgModelMask))
      uploadItem(pcPath, target, f.fileName(), f.fileName());
  }
  for (const QString& d : sub.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (stopped()) break;
    uploadItem(pcPath, target, d, 'F' + d);
  }
  if (!linkLost_) link_.RunAside([&] { link_.SetCurrentDirectory(status, instrFolder); });
}

bool Transfers::instrumentRenamesKind(const QString& name) const {
  // Datasets, screenshots and data logs: kinds the instrument can move.
  for (const int16_t t : {kModelDataset, kModelScreenPng, kModelScreenJpg, kModelDataLog})
    if (model_.IsModelFileName(name, int32_t{1} << t)) return true;
  return false;
}

void Transfers::uploadFile(const QString& pcPath, const QString& instrFolder, const QString& name,
                           const QString& key) {
  item(kTextUploading, name);
  if (!TrIsSendableName(name)) {
    msg_.MsgShow1Arg(kTextNotAccepted, key);
    return;
  }
  int16_t status = 1;
  bool folder = false;
  bool found = false;
  link_.RunAside([&] { found = link_.FindFile(status, name, folder); });
  if (status != 0) {
    msg_.MsgShow(kTextCommError);
    return;
  }
  bool replaced = false;
  if (found) {
    if (!overwrite(name)) return;
    pump();
    if (instrumentRenamesKind(name)) {
      replaced = true;
    } else {
      link_.RemoveFile(status, name);
      pump();
      if (status != 0) {
        msg_.MsgShow1Arg(kTextNoOverwrite, name);
        return;
      }
    }
  } else {
    pump();
  }
  if (!QFileInfo(pcPath).isReadable()) {
    msg_.MsgShowText(QStringLiteral("%1 could not be read on the PC.").arg(pcPath), 0);
    return;
  }
  if (!replaced) {
    fileTransfer([&] { link_.PutFile(status, pcPath, name, kTimeoutFile); });
  } else {
    // The new file goes under a temporary name first: a cut link leaves the old one whole.
    const QString temp = '~' + name;
    fileTransfer([&] { link_.PutFile(status, pcPath, temp, kTimeoutFile); });
    if (status == 0) {
      int16_t removed = 1;
      link_.RemoveFile(removed, name);
      if (removed != 0) {
        // A removal whose answer was lost may have gone through: only an old file seen still
        // standing lets the new copy go.
        int16_t looked = 1;
        bool isFolder = false;
        const bool oldStands = link_.FindFile(looked, name, isFolder);
        if (looked == 0 && oldStands) {
          int16_t ignored = 1;
          link_.RemoveFile(ignored, temp);
          msg_.MsgShow1Arg(kTextNoOverwrite, name);  // "Could not overwrite file %s"
          return;
        }
      }
      int16_t renamed = 1;
      link_.Rename(renamed, temp, name);
      if (renamed != 0) {
        // The new data stands under its temporary name, the old file may be gone. The next
        // connect gives it its name where it stands alone.
        pendingMoves_.removeAll(InstrumentJoin(instrFolder, name));
        pendingMoves_ << InstrumentJoin(instrFolder, name);
        // "Overwriting %s did not finish. The new data is on the instrument as %s."
        msg_.MsgShow2Arg(kTextNewDataAside, name, temp);
        if (link_.GetConnected() != 0) communicationLost();
        return;
      }
    }
  }
  if (status == 0) {
    const QFileInfo info(pcPath);
    const QDateTime when = info.lastModified();
    files_.FileSetInstrumentFileTime(name, SerialDayOf(when), TrIsPcFileReadOnly(pcPath));
  } else {
    fileFailed(status, key, pcPath, false);
  }
}

void Transfers::TrFinishOverwrites() {
  if (pendingMoves_.isEmpty()) return;
  int16_t status = 1;
  const QString current = link_.GetCurrentDirectory(status);
  if (status != 0) return;
  QStringList left;
  for (const QString& path : std::as_const(pendingMoves_)) {
    const qsizetype sep = path.lastIndexOf('\\');
    const QString folder = sep > 0 ? path.left(sep) : QStringLiteral("\\");
    const QString name = path.mid(sep + 1);
    const QString temp = '~' + name;
    link_.SetCurrentDirectory(status, folder);
    if (status != 0) {
      left << path;
      continue;
    }
    // Only a temporary copy standing alone is given its name: where the name was given again
    // meanwhile, or the copy is gone, nothing is ours to finish.
    int16_t listStatus = 1;
    link_.StartFindAllFiles(status, listStatus);
    bool nameFound = false, tempFound = false;
    for (int guard = 0; status == 0 && listStatus == 0 && guard < 2 * kCatalogLimit; ++guard) {
      const InstrumentLink::CatalogEntry e = link_.GetNextFile(status);
      if (status != 0) break;
      if (!e.folder && e.name.compare(name, Qt::CaseInsensitive) == 0) nameFound = true;
      if (!e.folder && e.name.compare(temp, Qt::CaseInsensitive) == 0) tempFound = true;
      if (e.last) break;
    }
    if (status != 0) {
      left << path;
      continue;
    }
    if (tempFound && !nameFound) {
      link_.Rename(status, temp, name);
      if (status != 0) left << path;
    }
  }
  pendingMoves_ = left;
  link_.SetCurrentDirectory(status, current);
}

// ---- download -----------------------------------------------------------------------------------

void Transfers::TrDownloadSelected(FileList& instrList) {
  msg_.setYesToAll(false);
  msg_.setNoToAll(false);
  int16_t status = 1;
  const QString instrFolder = link_.GetCurrentDirectory(status);
  if (status != 0) {
    communicationLost();
    return;
  }
  const QString pcFolder = currentPcFolder();
  rowsSelectedFrame(instrList, kTextDownloading, [&](const FileRow& row) {
    downloadItem(instrFolder, row.text, row.key, row.stamp);
    return true;
  });
  if (linkLost_) return;
  link_.SetCurrentDirectory(status, instrFolder);
  datasets_.FcPcFolder = pcFolder;
}

void Transfers::downloadItem(const QString& instrFolder, const QString& name, const QString& key,
                             const QDateTime& when) {
  if (stopped()) return;
  const QString pcFolder = currentPcFolder();
  if (key != 'F' + name) {
    const QString pcPath = TrPcPathInside(pcFolder, name);
    if (pcPath.isEmpty()) return;
    downloadFile(name, pcPath, InstrumentJoin(instrFolder, name), when);
    return;
  }
  const QString pcRoot = TrPcPathInside(pcFolder, name);
  if (pcRoot.isEmpty() || !TrIsSendableName(name)) return;
  int16_t status = 1;
  int16_t listStatus = 1;
  link_.GetFolder(status, instrFolder, name, kTimeoutFile, listStatus);
  if (!QFileInfo(pcRoot).isDir()) QDir().mkpath(pcRoot);
  QStringList skipped;
  while (status == 0 && listStatus == 0 && !stopped()) {
    const InstrumentLink::CatalogEntry e = link_.GetNextFile(status);
    if (status != 0) break;
    const QString pcPath = TrPcPathInside(pcFolder, e.name);
    if (e.name.isEmpty()) {
    } else if (pcPath.isEmpty()) {
      skipped << e.name;  // a name that would leave the PC folder
    } else if (e.folder) {
      if (!QFileInfo(pcPath).isDir()) QDir().mkpath(pcPath);
      item(kTextDownloading, InstrumentJoin(instrFolder, e.name));
    } else {
      const QDateTime stamp(QDate(e.year, e.month, e.day), QTime(e.hour, e.minute, e.second));
      const QString leaf = QString::fromStdString(platform::paths::LeafName(e.name.toStdString()));
      downloadFile(leaf, pcPath, InstrumentJoin(instrFolder, e.name), stamp);
    }
    if (e.last) break;
  }
  if (!skipped.isEmpty())
    msg_.MsgShowText(
        QStringLiteral("The instrument name %1 cannot be used on the PC; it was skipped.")
            .arg(skipped.first()),
        0);
}

bool Transfers::fetchReplacing(const QString& pcPath,
                               const std::function<void(const QString&)>& fetch) {
  RemoveLeftParts(pcPath);
  const QString temp = TempBeside(pcPath);
  fetch(temp);
  if (!QFileInfo::exists(temp)) return false;
  // The old file goes to the trash when there is one (replacing it was agreed to), kept in its
  // place until the rename: a kill between leaves a file at the name.
  if (QFileInfo::exists(pcPath) && TrashAvailable()) std::ignore = TrKeepInTrash(pcPath);
  if (!ReplaceFile(temp, pcPath)) {
    QFile::remove(temp);
    msg_.MsgShow1Arg(kTextNoOverwrite, QFileInfo(pcPath).fileName());
    return false;
  }
  return true;
}

void Transfers::downloadFile(const QString& name, const QString& pcPath, const QString& instrPath,
                             const QDateTime& when) {
  if (!model_.IsModelFileName(name, model_.CgModelMask)) return;
  item(kTextDownloading, instrPath);
  if (!IsQuotable(instrPath)) {
    msg_.MsgShowText(
        QStringLiteral("The name %1 cannot be sent to the instrument; it was skipped.").arg(name),
        0);
    return;
  }
  if (QFileInfo::exists(pcPath) && !overwrite(pcPath)) return;
  pump();
  QString why;
  if (!CanWrite(TempBeside(pcPath), why)) {
    msg_.MsgShowText(QStringLiteral("%1 cannot be written: %2").arg(pcPath, why), 0);
    return;
  }
  int16_t status = 1;
  const bool done = fetchReplacing(pcPath, [&](const QString& temp) {
    fileTransfer([&] { link_.GetFile(status, instrPath, temp, kTimeoutFile); });
    if (status != 0) QFile::remove(temp);
  });
  if (status != 0) {
    fileFailed(status, instrPath, pcPath, true);
    return;
  }
  if (!done) return;
  const bool locked = TrIsInstrumentFileLocked(instrPath);
  files_.FileSetPcFileTime(pcPath, SerialDayOf(when), locked);
  pump();
}

// ---- the active dataset -------------------------------------------------------------------------

void Transfers::TrUploadActiveDataset(FileList& pcList) {
  if (progress) progress->setMax(1);
  for (const FileRow& row : pcList.rows) {
    if (!row.selected) continue;
    item(kTextUploading, row.text);
    if (TrIsFolderItem(row)) {
      msg_.MsgShow1Arg(kTextNoUploadDir, row.text);
      continue;
    }
    if (progress) progress->setValue(0);
    const QString path = datasets_.FcPcPath(row.key);
    if (path.isEmpty()) continue;
    int16_t status = 1;
    fileTransfer([&] { link_.PutActiveDatasetFile(status, path, kTimeoutActivePut); });
    if (status == 1) {
      msg_.MsgShow(kTextCommError);
      link_.Disconnect();
      linkLost_ = true;
      return;
    }
    if (status == 2) msg_.MsgShow1Arg(kTextNotAccepted, row.key);
    if (progress) progress->setValue(1);
  }
}

void Transfers::TrDownloadActiveDataset() {
  if (progress) progress->setMax(1);
  const QDir dir(currentPcFolder());
  const QString ext = lang_.LangGetStr(kTextDatasetExt);
  QString target;
  for (int n = 0; n <= 999 && target.isEmpty(); ++n) {
    const QString candidate =
        dir.filePath("Active" + QString::number(n).rightJustified(3, '0') + ext);
    if (!QFileInfo::exists(candidate)) target = candidate;
  }
  if (target.isEmpty()) {
    // Every number taken: the first one is offered for overwriting.
    target = dir.filePath("Active000" + ext);
    if (msg_.MsgAskYesNoDefNo1Arg(kTextExists, target) != kAnswerYes) return;
  }
  QString why;
  if (!CanWrite(TempBeside(target), why)) {
    msg_.MsgShowText(QStringLiteral("%1 cannot be written: %2").arg(target, why), 0);
    return;
  }
  int16_t status = 1;
  fetchReplacing(target, [&](const QString& temp) {
    fileTransfer([&] { link_.GetActiveDatasetFile(status, temp, kTimeoutActiveGet); });
    if (status != 0) QFile::remove(temp);
  });
  if (status == 1 && link_.GetConnected() == 0)
    fileFailed(status, {}, target, true);  // stopped, or the PC side failed
  else if (status != 0)
    communicationLost();
  if (progress) progress->setValue(1);
}

// ---- deletes ------------------------------------------------------------------------------------

void Transfers::TrDeleteInstrumentSelected(FileList& instrList) {
  rowsSelectedFrame(instrList, kTextDeleting, [&](const FileRow& row) {
    int16_t status = 1;
    if (TrIsFolderItem(row)) {
      if (TrIsSendableName(row.text)) link_.RemoveDirectory(status, row.text);
      if (status != 0) msg_.MsgShow1Arg(kTextNoDeleteDir, row.text);
      return true;
    }
    if (TrIsSendableName(row.key)) link_.RemoveFile(status, row.key);
    if (status == 2 && TrIsInstrumentFileLocked(row.key))
      msg_.MsgShow1Arg(kTextDeleteLocked, row.key);
    else if (status != 0)
      msg_.MsgShow1Arg(kTextCannotDelete, row.key);
    return true;
  });
}

void Transfers::TrDeletePcSelected(FileList& pcList) {
  rowsSelectedFrame(pcList, kTextDeleting, [&](const FileRow& row) {
    const bool folder = TrIsFolderItem(row);
    const QString name = folder ? row.text : row.key;
    const QString path = datasets_.FcPcPath(name);
    if (path.isEmpty()) return true;
    const QFileInfo info(path);
    // An item that vanished meanwhile counts as deleted.
    if (folder ? !info.isDir() : !info.isFile()) return true;
    if ((info.permissions() & QFileDevice::WriteOwner) == 0) {
      msg_.MsgShow1Arg(kTextReadOnly, name);
      return true;
    }
    if (TrashAvailable()) {
      if (!QFile::moveToTrash(path))
        msg_.MsgShowText(QStringLiteral("%1 could not be moved to the trash.").arg(name), 0);
    } else if (msg_.MsgAskTextYesNoDefNo(
                   QStringLiteral("There is no trash to move %1 to. Delete it for good?").arg(name),
                   0) == kAnswerYes) {
      if (!(folder ? QDir(path).removeRecursively() : QFile::remove(path)))
        msg_.MsgShowText(QStringLiteral("%1 could not be deleted.").arg(name), 0);
    }
    pump();
    return true;
  });
}

}  // namespace vdk
