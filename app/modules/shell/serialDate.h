// Serial days (automation dates): days since 30 December 1899 with the time of day as the
// fraction. Before that day the whole part counts back and the fraction still counts the time
// forwards: -1.25 is 29 December 1899, 06:00. Day 60 is 28 February 1900 and 61 is 1 March 1900
// (the calendar has no 29 February 1900).
#pragma once

#include <QDateTime>

namespace vdk {

// The serial day of a date-time, to the millisecond of its time of day.
double SerialDayOf(const QDateTime& t);
// The date-time of a serial day, rounded to `resolutionMs` milliseconds (1 or 1000); a time that
// rounds up to midnight is the next day's 00:00. Invalid for a number that is not finite or
// lies beyond the calendar's days.
QDateTime DateTimeOfSerialDay(double day, int resolutionMs = 1);

}  // namespace vdk
