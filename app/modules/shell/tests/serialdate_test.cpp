#include "modules/shell/serialDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vdk {
namespace {

QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Known days both ways: the epoch, the days around 1 March 1900 (no 29 February 1900 in the
// calendar), leap days, days before the epoch with their forward-counting fraction, and the
// last day of year 9999.
TEST(SerialDate, KnownDaysBothWays) {
  const struct {
    double day;
    QDateTime when;
  } rows[] = {
      {0, At(1899, 12, 30)},
      {0.5, At(1899, 12, 30, 12)},
      {1, At(1899, 12, 31)},
      {2, At(1900, 1, 1)},
      {60, At(1900, 2, 28)},
      {61, At(1900, 3, 1)},
      {36585, At(2000, 2, 29)},
      {45351.75, At(2024, 2, 29, 18)},
      {-1, At(1899, 12, 29)},
      {-1.25, At(1899, 12, 29, 6)},
      {-36522.5, At(1800, 1, 1, 12)},
      {2958465 + 86399999 / 86400000.0, At(9999, 12, 31, 23, 59, 59, 999)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.when.toString(Qt::ISODateWithMs).toStdString());
    EXPECT_DOUBLE_EQ(SerialDayOf(r.when), r.day);
    EXPECT_EQ(DateTimeOfSerialDay(r.day), r.when);
  }
}

// Before the epoch the fraction counts forwards from the whole day: -0.25 is the epoch's 06:00,
// as 0.25 is.
TEST(SerialDate, FractionsBeforeTheEpochCountForwards) {
  EXPECT_EQ(DateTimeOfSerialDay(-0.25), At(1899, 12, 30, 6));
  EXPECT_EQ(DateTimeOfSerialDay(-2.75), At(1899, 12, 28, 18));
}

// Every millisecond of a day survives the round trip, on both sides of the epoch.
TEST(SerialDate, RoundTripsToTheMillisecond) {
  for (const QDate d : {QDate(1899, 12, 30), QDate(1899, 12, 29), QDate(1850, 6, 1),
                        QDate(2026, 12, 19), QDate(2400, 2, 29)})
    for (int ms : {0, 1, 999, 43200000, 86399998, 86399999}) {
      const QDateTime t(d, QTime::fromMSecsSinceStartOfDay(ms));
      EXPECT_EQ(DateTimeOfSerialDay(SerialDayOf(t)), t)
          << t.toString(Qt::ISODateWithMs).toStdString();
    }
}

// Rounding to the resolution; a time that rounds up to midnight is the next day's.
TEST(SerialDate, RoundsToTheResolutionAndCarriesMidnight) {
  const double noon = 45000.5;
  EXPECT_EQ(DateTimeOfSerialDay(noon + 0.4 / 86400, 1000), At(2023, 3, 15, 12));
  EXPECT_EQ(DateTimeOfSerialDay(noon + 0.6 / 86400, 1000), At(2023, 3, 15, 12, 0, 1));
  EXPECT_EQ(DateTimeOfSerialDay(noon + 0.6 / 86400), At(2023, 3, 15, 12, 0, 0, 600));
  EXPECT_EQ(DateTimeOfSerialDay(45000 + 86399.6 / 86400, 1000), At(2023, 3, 16));
  EXPECT_EQ(DateTimeOfSerialDay(45000 + 86399999.7 / 86400000), At(2023, 3, 16));
  EXPECT_EQ(DateTimeOfSerialDay(-1 - 86399999.7 / 86400000), At(1899, 12, 30));
}

TEST(SerialDate, NumbersThatAreNoDayGiveNoDate) {
  for (double d :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, -1e300})
    EXPECT_FALSE(DateTimeOfSerialDay(d).isValid()) << d;
}

}  // namespace
}  // namespace vdk
