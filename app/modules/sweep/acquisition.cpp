/*
 * Runs a sweep command as an update counter and a running flag that is mirrored into the menu's
 * run state. MsInit picks the settings, MsStart clears the counter, and MsWaitInterval, called
 * after an update, tells whether another follows.
 */
#include "modules/sweep/acquisition.h"

#include <utility>

#include "modules/shell/menu.h"
#include "modules/shell/message.h"

namespace vdk {

SingleShotAcquisition::SingleShotAcquisition(Menu& mnu, Messages& msg,
                                             std::function<int16_t()> linkState)
    : mnu_(mnu), msg_(msg), linkState_(std::move(linkState)) {}

void SingleShotAcquisition::MsInit(bool fromDialog) {
  active_ = fromDialog ? MsDialogSettings : MsSettings{};
}

void SingleShotAcquisition::MsStart() {
  msg_.MsgResetAnswer();
  running_ = true;
  counter_ = 0;
  MsUpdateState();
}

void SingleShotAcquisition::MsStop() {
  running_ = false;
  MsUpdateState();
}

bool SingleShotAcquisition::MsIsRunning() {
  // Without a link callback the link counts as down.
  if (!linkState_ || linkState_() != 0) running_ = false;
  if (mnu_.MnuRunState == kRunStopRequested) {
    running_ = false;
    return false;
  }
  return running_;
}

void SingleShotAcquisition::MsUpdateState() {
  running_ = MsIsRunning();
  mnu_.MnuSetRunState(running_ ? kRunRunning : kRunIdle);
}

bool SingleShotAcquisition::MsWaitInterval() {
  ++counter_;
  // With acqTimes 1 the first call counts to 1 and ends the run; a stop request or a lost link
  // ends it too.
  running_ = MsIsRunning();
  // The interval wait comes with the repeated acquisition; a counted run ends here.
  if (active_.acqMode == 0 && counter_ >= active_.acqTimes) running_ = false;
  MsUpdateState();
  return running_;
}

}  // namespace vdk
