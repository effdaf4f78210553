// The user's regional values (separators, date order, date and time formats, measurement system,
// default printer), read from the system locale through one provider so that tests can pin them.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace vdk {

class Regional {
 public:
  virtual ~Regional() = default;
  // Each separator is one character.
  virtual QString decimalSep() const = 0;
  virtual QString listSep() const = 0;
  virtual QString timeSep() const = 0;
  // 0 month-day-year, 1 day-month-year, 2 year-month-day.
  virtual int dateOrder() const = 0;
  virtual QString defaultPrinter() const = 0;
  virtual bool isMetric() const = 0;
  virtual QString formatShortDate(const QDate& d) const = 0;
  virtual QString formatLongTime(const QTime& t) const = 0;
};

// The values of a locale (the system locale by default).
class LocaleRegional : public Regional {
 public:
  explicit LocaleRegional(QLocale locale = QLocale::system()) : locale_(std::move(locale)) {}
  QString decimalSep() const override;
  QString listSep() const override;
  QString timeSep() const override;
  int dateOrder() const override;
  QString defaultPrinter() const override;
  bool isMetric() const override;
  QString formatShortDate(const QDate& d) const override;
  QString formatLongTime(const QTime& t) const override;

 private:
  QLocale locale_;
};

// The date order of a date format such as "dd.MM.yy" (0 when it cannot be told).
int DateOrderOfFormat(const QString& format);

}  // namespace vdk
