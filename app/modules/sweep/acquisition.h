// The repeated-acquisition state and services that the Display Sweep loop runs on: the settings
// of the running command, its run state and update counter, the interval wait and the saving of
// each update. The loop sees them only through `Acquisition`; `SingleShotAcquisition` serves a
// plain Display Sweep (one update into a new window, nothing saved) until the repeated
// acquisition with its dialog replaces it.
#pragma once

#include <cstdint>
#include <functional>

namespace vdk {

class Menu;
class Messages;

// The settings of one Display Sweep command.
struct MsSettings {
  // 0 a counted number of updates, 1 continuous.
  int16_t acqMode = 0;
  // Updates in the counted mode, 1 to 9999.
  int32_t acqTimes = 1;
  // Seconds between the starts of two updates.
  int16_t acqInterval = 0;
  // 0 one new window overwritten by every later update; 1 a new window for every update; 2 the
  // window active at the start, overwritten by every update.
  int16_t displayMode = 1;
  bool autoSave = false;
  // Auto-save appends each update's results to one results file.
  bool saveInOneFile = false;
};

class Acquisition {
 public:
  virtual ~Acquisition() = default;
  // The settings of the command: the dialog's (true) or a single update into a new window.
  virtual void MsInit(bool fromDialog) = 0;
  virtual void MsStart() = 0;
  virtual void MsStop() = 0;
  // False once the link is down or the user asked to stop (Stop button, Esc).
  virtual bool MsIsRunning() = 0;
  // Counts the finished update and waits out the interval; true when another update follows.
  virtual bool MsWaitInterval() = 0;
  // Saves the update's window as a file; true when it was saved.
  virtual bool MsSaveResultFile(int16_t winId) = 0;
  // Builds the result lines of the update's window for the results file; false when the
  // window's measurement cannot be written there.
  virtual bool MsAddResultLines(int16_t winId) = 0;
  // Appends the lines built to the results file; true on success.
  virtual bool MsWriteCsvResults() = 0;

  virtual const MsSettings& MsActiveSettings() const = 0;
  // Updates finished in the running command.
  virtual int32_t MsUpdateCounter() const = 0;
};

// A plain Display Sweep: counted mode, one update, no interval, a new window, no saving.
class SingleShotAcquisition : public Acquisition {
 public:
  // `linkState` answers 0 while the instrument is connected.
  SingleShotAcquisition(Menu& mnu, Messages& msg, std::function<int16_t()> linkState);

  void MsInit(bool fromDialog) override;
  void MsStart() override;
  void MsStop() override;
  bool MsIsRunning() override;
  bool MsWaitInterval() override;
  bool MsSaveResultFile(int16_t) override { return false; }
  bool MsAddResultLines(int16_t) override { return false; }
  bool MsWriteCsvResults() override { return false; }
  const MsSettings& MsActiveSettings() const override { return active_; }
  int32_t MsUpdateCounter() const override { return counter_; }

  // What the settings dialog edits; a command started from the dialog runs with it.
  MsSettings MsDialogSettings;

 private:
  void MsUpdateState();

  Menu& mnu_;
  Messages& msg_;
  std::function<int16_t()> linkState_;
  MsSettings active_;
  bool running_ = false;
  int32_t counter_ = 0;
};

}  // namespace vdk
