/*
 * Sends the date and then the time over the instrument link, and shows one message for the
 * outcome. The time goes out only if the date returned status 0.
 */
#include "modules/shell/clockSync.h"

#include "modules/shell/message.h"
#include "modules/shell/services.h"
#include "modules/shell/statusBar.h"

namespace vdk {

void InstrSyncClock(StatusBar& sb, const LinkPort& link, Messages& msg, const QDateTime& now) {
  CommandBracket command(sb);
  constexpr int32_t kTimeoutMs = 3000;
  const QDate d = now.date();
  const QTime t = now.time();
  // Only the year is padded here: 5 March 2024 gives "SYST:DATE 2024,3,5", while 09:05:07 below
  // gives "SYST:TIME 09,05,07".
  const QString date =
      QString("SYST:DATE %1,%2,%3").arg(d.year(), 4, 10, QChar('0')).arg(d.month()).arg(d.day());
  QString reply;
  int16_t status = CallOr<int16_t>(link.scpiSendRecvCommand, int16_t{1}, date, kTimeoutMs, &reply);
  if (status == 0) {
    const QString time = QString("SYST:TIME %1,%2,%3")
                             .arg(t.hour(), 2, 10, QChar('0'))
                             .arg(t.minute(), 2, 10, QChar('0'))
                             .arg(t.second(), 2, 10, QChar('0'));
    status = CallOr<int16_t>(link.scpiSendRecvCommand, int16_t{1}, time, kTimeoutMs, &reply);
  }
  msg.MsgShow(status == 0 ? 10357 : 10356);
}

}  // namespace vdk
