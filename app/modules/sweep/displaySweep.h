// Copying a loaded dataset into the registers and sweeps of a window, trace by trace (shared by
// every loader of a dataset), and Display Sweep: fetching the instrument's active dataset into a
// sweep window, fetched again while the instrument still averages or completes the trace, in the
// loop of the repeated acquisition. The numbered temporary files of the program folder.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace vdk {

class Acquisition;
class InstrumentLink;
class Lang;
class Libraries;
class Messages;
class Project;
class StatusBar;
class Swp;
class Windows;

// What copying a loaded dataset reads of it: the settings and results of one trace into a
// register (the dataset library's status, 0 on success), and which traces it shows.
class DatasetReader {
 public:
  virtual ~DatasetReader() = default;
  // Loads the dataset file into the dataset library (status 0 on success) and discards it.
  virtual void DatasetLoadFile(int16_t& status, const QString& path) = 0;
  virtual void DatasetUnloadFile() = 0;
  virtual int16_t DvGetDatasetSettings(int16_t rgId, int16_t trace) = 0;
  // `complete` receives the library's flag: the trace is complete.
  virtual int16_t DvGetDatasetResults(int16_t rgId, int16_t firstRead, int16_t& complete,
                                      int16_t trace) = 0;
  // 1 when trace 0 to 3 is shown.
  virtual int16_t DatasetIsTraceEnabled(int16_t& status, int16_t trace) = 0;
  // 1 for a network-analyzer dataset that shows two traces.
  virtual int16_t DatasetIsDualTraceEnabled() = 0;
};

// Copies the loaded dataset into the window from the sweep and register given (both advanced as
// sweeps are added); titles the sweeps "Sweep" or "Sweep (Tn)". Stops at the first failing
// status (nothing is done for a status that is not 0 on entry). Sweeps of the window after the
// last one filled are freed.
void SwCopyDatasetToSweeps(Swp& swp, const Lang& lang, DatasetReader& reader, bool& firstComplete,
                           bool& secondComplete, int16_t& rgId, int16_t& swId, int16_t winId,
                           bool keep, int16_t& status);

// The instrument's active dataset as the link library fetches it.
class ActiveDatasetSource {
 public:
  virtual ~ActiveDatasetSource() = default;
  // Fetches the active dataset into the local file; status 0 on success, kFetchCancelled when
  // the user cancelled the wait (the link is then closed and nothing is to be told).
  virtual void GetActiveDatasetFile(int16_t& status, const QString& path, int32_t timeoutMs) = 0;
  static constexpr int16_t kFetchCancelled = -1;
};

// The fetch through the program's link, waited for while the windows run on: the busy state's
// Cancel, or a stop of the run (`running` false), ends the wait.
class WaitedActiveDataset : public ActiveDatasetSource {
 public:
  WaitedActiveDataset(InstrumentLink& link, std::function<bool()> running)
      : link_(link), running_(std::move(running)) {}
  void GetActiveDatasetFile(int16_t& status, const QString& path, int32_t timeoutMs) override;

 private:
  InstrumentLink& link_;
  std::function<bool()> running_;
};

// The instrument link library kxscpi.
class KxscpiActiveDataset : public ActiveDatasetSource {
 public:
  explicit KxscpiActiveDataset(Libraries& libs) : libs_(libs) {}
  void GetActiveDatasetFile(int16_t& status, const QString& path, int32_t timeoutMs) override;

 private:
  Libraries& libs_;
};

class DisplaySweep {
 public:
  DisplaySweep(Swp& swp, Windows& win, Messages& msg, StatusBar& sb, const Lang& lang,
               const Project& prj, DatasetReader& reader, ActiveDatasetSource& link,
               Acquisition& ms);

  // Whether the sweep drawing library can be loaded (the check reports a missing one).
  std::function<bool()> sweepLibraryPresent;
  // Lets pending window events run (the Stop button and Esc are seen there); by default the
  // application's event loop.
  std::function<void()> pumpMessages;
  // Scrolls a window's result list back to its first row (the list comes with the presentation).
  std::function<void(int16_t winId)> listToTop;
  // After a fetch that failed on the link: tests the link and closes it when it no longer
  // answers; true then.
  std::function<bool()> linkLost;

  // The command: the loop between the command bracket.
  void SwCmdDisplaySweep(bool& useDialogSettings);
  // The acquisition loop, with the dialog's settings or as a single Display Sweep.
  void SwDisplaySweeps(bool& useDialogSettings);
  // One acquisition, fetched again until the trace is complete and averaged: the window id, -1
  // when nothing was shown.
  int16_t SwDisplaySweep(bool keep, int16_t& target);
  // The window for a new acquisition; 0 when none.
  int16_t SwGetDisplayWinId(int16_t target, bool& keep, std::array<int32_t, 8>& placement);

 private:
  void pump();

  Swp& swp_;
  Windows& win_;
  Messages& msg_;
  StatusBar& sb_;
  const Lang& lang_;
  const Project& prj_;
  DatasetReader& reader_;
  ActiveDatasetSource& link_;
  Acquisition& ms_;
};

}  // namespace vdk
