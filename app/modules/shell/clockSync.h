// Setting the connected instrument's clock to the PC's (Options > Synchronize).
#pragma once

#include <QDateTime>

namespace vdk {

class Shell;

namespace instrument {

void InstrSyncClock(Shell& shell, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace instrument
}  // namespace vdk
