/*
 * Answers the regional questions from one QLocale, taking separators and date order from its
 * format strings where the locale has no direct value; the default printer comes from the print
 * system instead.
 */
#include "modules/shell/regional.h"

#include <QPrinterInfo>

namespace vdk {

QString LocaleRegional::decimalSep() const {
  const QString s = locale_.decimalPoint();
  return s.isEmpty() ? QStringLiteral(".") : s.left(1);
}

QString LocaleRegional::listSep() const {
  // The locale has no list separator of its own; regions that write decimal commas separate
  // lists with semicolons, the others with commas.
  return decimalSep() == QStringLiteral(",") ? QStringLiteral(";") : QStringLiteral(",");
}

QString LocaleRegional::timeSep() const {
  // Characters before the hour are passed over, so "AP h:mm" yields ":" and not the space after
  // AP.
  const QString f = locale_.timeFormat(QLocale::LongFormat);
  bool seenHour = false;
  for (QChar c : f) {
    if (c == 'h' || c == 'H') {
      seenHour = true;
    } else if (seenHour && !c.isLetter()) {
      return QString(c);
    }
  }
  return QStringLiteral(":");
}

// The first places of the letters are compared, and case matters because "M" is the month:
// "yyyy-MM-dd" gives 2, "dd.MM.yy" 1 and "M/d/yy" 0.
int DateOrderOfFormat(const QString& format) {
  const auto d = format.indexOf('d');
  const auto m = format.indexOf('M');
  const auto y = format.indexOf('y');
  if (d < 0 || m < 0 || y < 0) return 0;
  if (y < m && m < d) return 2;
  if (d < m) return 1;
  return 0;
}

int LocaleRegional::dateOrder() const {
  return DateOrderOfFormat(locale_.dateFormat(QLocale::ShortFormat));
}

QString LocaleRegional::defaultPrinter() const {
  return QPrinterInfo::defaultPrinterName();
}

bool LocaleRegional::isMetric() const {
  // Both imperial systems of QLocale, US and UK, answer false.
  return locale_.measurementSystem() == QLocale::MetricSystem;
}

QString LocaleRegional::formatShortDate(const QDate& d) const {
  return locale_.toString(d, QLocale::ShortFormat);
}

QString LocaleRegional::formatLongTime(const QTime& t) const {
  return locale_.toString(t, QLocale::LongFormat);
}

}  // namespace vdk
