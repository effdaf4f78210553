/*
 * Answers dataset list and recall requests, with the clipboard carrying both the request and the
 * answer. Each recall reads a name or path from the clipboard text, opens the data through the
 * injected services and expects a picture to take the request's place. If the request text is
 * still there afterwards, the recall counts as failed. Names meant for the instrument are checked
 * before a file is fetched.
 */
#include "modules/shell/ddeRecall.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <tuple>

namespace vdk {

namespace {

constexpr int16_t kRecallOk = 0;
constexpr int16_t kRecallFailed = 99;

}  // namespace

QString DlFormatList(const std::vector<CatalogEntry>& entries,
                     const std::function<bool(const QString&)>& isDatasetName) {
  QString text;
  for (const CatalogEntry& e : entries) {
    // Without a name test no entry is listed.
    if (e.folder || !isDatasetName || !isDatasetName(e.name)) continue;
    text += e.name + ',';
    // Numbers are unpadded and the last one also ends in a comma: "NAME,5,3,2024,9,7,0," for 5
    // March 2024, 09:07:00.
    for (const int16_t v : {e.day, e.month, e.year, e.hour, e.minute, e.second})
      text += QString::number(v) + ',';
  }
  return text;
}

bool DlIsSafeInstrumentName(const QString& name,
                            const std::function<bool(const QString&)>& isDatasetName) {
  if (name.isEmpty() || name.startsWith('.') || !isDatasetName || !isDatasetName(name))
    return false;
  for (const QChar c : name) {
    // A blank (0x20) passes. The comma is refused too, being the separator DlFormatList writes
    // between fields.
    const char16_t u = c.unicode();
    // Printable ASCII only, and nothing that separates, quotes or leaves a folder.
    if (u < 0x20 || u > 0x7e || QStringLiteral(";'\"\\/:*?<>|,").contains(c)) return false;
  }
  return true;
}

QString DatasetRecall::clipboardText() const {
  return s_.clipboard ? s_.clipboard->text() : QString();
}

bool DatasetRecall::DlListDatasets() {
  if (s_.imageLibraryPresent && !s_.imageLibraryPresent()) return true;
  // Stays true if the link is down, because DlBuildDatasetList then returns before it writes the
  // flag.
  bool taken = true;
  std::ignore = DlBuildDatasetList(&taken);  // the caller has made sure the link is up
  if (s_.stopAcquisition) s_.stopAcquisition();
  return taken;
}

bool DatasetRecall::DlBuildDatasetList(bool* taken) {
  if (!s_.linkUp || !s_.linkUp()) return true;
  std::optional<std::vector<CatalogEntry>> entries;
  if (s_.catalog) entries = s_.catalog();
  const QString text = entries ? DlFormatList(*entries, s_.isDatasetName) : QString();
  // When no catalog could be read, the empty text is still put on the clipboard, so an older list
  // does not remain there.
  const bool ok = s_.clipboard && s_.clipboard->setText(text);
  if (!ok && s_.clipboardFailed) s_.clipboardFailed();
  if (taken) *taken = ok;
  return false;
}

int16_t DatasetRecall::pictureOf(const QString& file, const QString& request) {
  const auto mark = [this](bool on) {
    if (s_.setRecallMark) s_.setRecallMark(on);
    if (s_.command) s_.command(on);
  };
  // The mark and the command stay on until mark(false) below; an early return in between would
  // leave both set.
  mark(true);
  const int16_t before = s_.activeWindow ? s_.activeWindow() : int16_t{0};
  const bool opened = s_.openDataset && s_.openDataset(file);
  const int16_t winId = s_.activeWindow ? s_.activeWindow() : int16_t{0};
  bool copied = false;
  // Only the window this recall opened is drawn and closed, never one the user had open.
  if (opened && winId > 0 && winId != before) {
    copied = s_.copyWindowPicture && s_.copyWindowPicture(winId);
    if (!copied && s_.clipboardFailed) s_.clipboardFailed();
    if (s_.closeWindow) s_.closeWindow(winId);
  }
  mark(false);
  // Even a copy reported as done fails if the clipboard still holds the request text.
  return !copied || clipboardText() == request ? kRecallFailed : kRecallOk;
}

int16_t DatasetRecall::DlRecallFromInstrument() {
  const QString name = clipboardText();
  if (!DlIsSafeInstrumentName(name, s_.isDatasetName) || !s_.getFile) return kRecallFailed;
  // The local copy lives in a folder of this recall's own under a fixed name.
  QTemporaryDir folder(QFileInfo(s_.tempFolder).absoluteFilePath() + "/recall-XXXXXX");
  if (!folder.isValid()) return kRecallFailed;
  // Keeps the last four characters, so "TRACE.abc" is stored as "recall.abc". The folder is
  // deleted when this method returns, which is after pictureOf has finished with the file.
  const QString local = folder.filePath(QStringLiteral("recall") + name.right(4));
  if (s_.getFile(name, local) != 0) return kRecallFailed;
  return pictureOf(local, name);
}

int16_t DatasetRecall::DlRecallDatasetFromPc() {
  const QString path = clipboardText();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return kRecallFailed;
  return pictureOf(path, path);
}

int16_t DatasetRecall::DlRecallSweepFromPc() {
  // The request is kept in a member, which still holds it after the call.
  dlRecallFile = clipboardText();
  if (s_.setRecallMark) s_.setRecallMark(true);
  const bool loaded = !dlRecallFile.isEmpty() && s_.sweepFileLoad && s_.sweepFileLoad(dlRecallFile);
  if (s_.setRecallMark) s_.setRecallMark(false);
  if (!loaded) return kRecallFailed;
  // No copy result is available here, so the changed clipboard text alone tells success.
  return clipboardText() == dlRecallFile ? kRecallFailed : kRecallOk;
}

}  // namespace vdk
