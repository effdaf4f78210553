// Setting the connected instrument's clock to the PC's (Options > Synchronize).
#pragma once

#include <QDateTime>

namespace vdk {

class Messages;
class StatusBar;
struct LinkPort;

// Sends the date, then the time, as a command of its own (the status bar's command bracket), and
// tells the outcome.
void InstrSyncClock(StatusBar& sb, const LinkPort& link, Messages& msg,
                    const QDateTime& now = QDateTime::currentDateTime());

}  // namespace vdk
