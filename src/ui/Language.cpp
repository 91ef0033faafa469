#include "ui/Language.hpp"

#include <array>
#include <cmath>
#include <ctime>
#include <string_view>

#include "quorant/Text.hpp"

namespace varnel {

namespace language_detail {

constexpr std::array<std::string_view, 12> MONTHS{"Jan.", "Feb.", "Mar.", "Apr.", "May",  "June",
                                                  "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// 2^63: the first double past the range of 64-bit milliseconds.
constexpr double MILLIS_LIMIT = 9223372036854775808.0;

}  // namespace language_detail

std::string Language::shortCountdownString(int32_t seconds) {
  std::string out;
  if (seconds >= 60) out = quorant::cat(seconds / 60, "m ");
  return quorant::cat(out, seconds % 60, "s");
}

std::string Language::dateString(double seconds) {
  using namespace language_detail;
  // Instants come from servers: one that is no number or too large for 64-bit milliseconds
  // never reaches the integer conversion.
  const double millisExact = seconds * 1000;
  if (!std::isfinite(millisExact) || millisExact >= MILLIS_LIMIT || millisExact < -MILLIS_LIMIT) return "";
  const int64_t millis = static_cast<int64_t>(millisExact);
  // Whole seconds toward the past, so an instant just before the epoch falls on 31 December.
  int64_t whole = millis / 1000;
  if (millis % 1000 < 0) --whole;
  const std::time_t t = static_cast<std::time_t>(whole);
  // Follow a change of the zone while the game runs.
  tzset();
  std::tm local{};
  if (!localtime_r(&t, &local)) return "";
  if (local.tm_mon < 0 || local.tm_mon >= 12) return "";
  return quorant::cat(MONTHS[static_cast<size_t>(local.tm_mon)], " ", local.tm_mday, ", ",
                      static_cast<int64_t>(local.tm_year) + 1900);
}

}  // namespace varnel
