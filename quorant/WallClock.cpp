/*
 * Gives the current time as milliseconds since 1970 and as local calendar fields. Both come from
 * millisSince1970(), so a source set with setSource() governs the dates as well.
 */
#include "quorant/WallClock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "quorant/StaticReset.hpp"

namespace quorant {

namespace wall_clock_detail {
std::function<double()>& source() {
  static std::function<double()> s;
  return s;
}
}  // namespace wall_clock_detail

double WallClock::millisSince1970() {
  if (wall_clock_detail::source()) return wall_clock_detail::source()();
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

WallClock::Date WallClock::localDate() { return localDateAndTime().date; }

WallClock::DateAndTime WallClock::localDateAndTime() {
  const double ms = millisSince1970();
  DateAndTime when;
  // Such times yield the default, midnight on 1 January 1970; the bound also keeps the cast below
  // within a 64-bit time_t.
  if (!std::isfinite(ms) || std::abs(ms) > 9.0e15) return when;
  // Whole seconds toward the past, so a moment before 1970 falls on the day it belongs to.
  auto seconds = static_cast<std::time_t>(std::floor(ms / 1000));
  std::tm local{};
  // localtime_r need not look at the time zone setting itself, so it is loaded again before the
  // conversion.
  tzset();
  if (!localtime_r(&seconds, &local)) return when;
  when.date.day = local.tm_mday;
  when.date.month = local.tm_mon + 1;
  when.date.year = local.tm_year + 1900;
  when.time.hour = local.tm_hour;
  when.time.minute = local.tm_min;
  when.time.second = local.tm_sec;
  return when;
}

void WallClock::setSource(std::function<double()> source) { wall_clock_detail::source() = std::move(source); }

VARNEL_RESET_STATICS(WallClock::reset);

}  // namespace quorant
