// The remote-control commands that use the clipboard as their data channel: the instrument's
// dataset list as text, and a dataset or sweep-window file, named on the clipboard, recalled as a
// picture of its graph.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vdk {

// The clipboard as the recalls see it.
class DdeClipboard {
 public:
  virtual ~DdeClipboard() = default;
  virtual QString text() const = 0;
  // Puts the text on the clipboard in place of what is there; false when it did not take it.
  virtual bool setText(const QString& text) = 0;
};

// One entry of the instrument's catalog of its current folder.
struct CatalogEntry {
  QString name;
  bool folder = false;
  int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The list text: name, day, month, year, hour, minute and second of every dataset file in
// catalog order, each followed by ","; folders and other files are left out.
QString DlFormatList(const std::vector<CatalogEntry>& entries,
                     const std::function<bool(const QString&)>& isDatasetName);

// A name the instrument may be asked for: a plain dataset name of printable ASCII that cannot
// reach another folder or end the command it is put into.
bool DlIsSafeInstrumentName(const QString& name,
                            const std::function<bool(const QString&)>& isDatasetName);

struct RecallServices {
  DdeClipboard* clipboard = nullptr;
  std::function<bool()> linkUp;
  // The catalog of the instrument's current folder; nothing when it cannot be started.
  std::function<std::optional<std::vector<CatalogEntry>>()> catalog;
  // Copies an instrument file to a local file; the link's status (0 on success).
  std::function<int16_t(const QString& instrumentFile, const QString& localFile)> getFile;
  // Opens a dataset file in a new sweep window that becomes the active one.
  std::function<bool(const QString& path)> openDataset;
  std::function<int16_t()> activeWindow;
  // Puts the window's picture on the clipboard; false when it did not take it.
  std::function<bool(int16_t winId)> copyWindowPicture;
  // Closes a window without a question.
  std::function<void(int16_t winId)> closeWindow;
  // Loads a sweep-window file; while a remote command runs the loader puts the window's picture
  // on the clipboard and closes the window. False when it could not be loaded.
  std::function<bool(const QString& file)> sweepFileLoad;
  // The remote-recall mark (dialogs show modeless) and the command bracket.
  std::function<void(bool on)> setRecallMark;
  std::function<void(bool begin)> command;
  std::function<bool(const QString& name)> isDatasetName;
  // The picture library can be loaded (reports it when not).
  std::function<bool()> imageLibraryPresent;
  // Stops a running repeated acquisition.
  std::function<void()> stopAcquisition;
  // Says that the clipboard did not take a list or a picture ("Insufficient Memory.").
  std::function<void()> clipboardFailed;
  // Where the private folder of a recall's local copy is made.
  QString tempFolder;
};

class DatasetRecall {
 public:
  explicit DatasetRecall(RecallServices services) : s_(std::move(services)) {}
  RecallServices& services() { return s_; }

  // False when the clipboard did not take the list.
  bool DlListDatasets();
  // The list to the clipboard; true (and nothing done) when the link is not up. `taken` tells
  // whether the clipboard took the list.
  bool DlBuildDatasetList(bool* taken = nullptr);
  int16_t DlRecallFromInstrument();
  int16_t DlRecallDatasetFromPc();
  int16_t DlRecallSweepFromPc();

  // The sweep-window file of the last sweep recall.
  QString dlRecallFile;

 private:
  // Opens the file, puts its graph on the clipboard in place of `request` and closes the window.
  int16_t pictureOf(const QString& file, const QString& request);
  QString clipboardText() const;

  RecallServices s_;
};

}  // namespace vdk
