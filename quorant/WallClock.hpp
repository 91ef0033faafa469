// The calendar clock: the time of day since 1970, and the local date. `Clock` only counts from
// the program's start. Tests (and scripted runs) fix it.
#pragma once

#include <cstdint>
#include <functional>

namespace quorant {

class WallClock {
 public:
  struct Date {
    int32_t day = 1;    // 1 to 31
    int32_t month = 1;  // 1 to 12
    int32_t year = 1970;
  };
  struct TimeOfDay {
    int32_t hour = 0;    // 0 to 23
    int32_t minute = 0;  // 0 to 59
    int32_t second = 0;  // 0 to 60 (a leap second)
  };
  struct DateAndTime {
    Date date;
    TimeOfDay time;
  };

  // Milliseconds since 1970-01-01 00:00 UTC.
  static double millisSince1970();
  // The date in the machine's time zone.
  static Date localDate();
  // The date and the time of day in the machine's time zone, read at one moment.
  static DateAndTime localDateAndTime();
  // Replaces the clock with one that gives milliseconds since 1970 (null: the system's again).
  static void setSource(std::function<double()> source);
  static void reset() { setSource(nullptr); }
};

}  // namespace quorant
