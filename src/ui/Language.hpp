// Texts of time for the interface: the short countdown of the multiplayer screens and the
// rich-presence line, and the date of skin uploads and multiplayer games.
//
// Both read no state but the machine's time zone.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

class Language {
 public:
  // "59s", "1m 0s", "62m 5s": minutes only from 60 seconds on, no hours, no leading zeros.
  // Meant for 0 seconds or more; below that the remainder keeps its sign ("-5s").
  static std::string shortCountdownString(int32_t seconds);
  // The local calendar date of an instant in seconds since 1970-01-01 00:00 UTC, as
  // "Sep. 5, 2021"; the fraction of a second is dropped. "" for an instant that is no number,
  // lies outside 64-bit milliseconds, or has no calendar date on this machine.
  static std::string dateString(double seconds);
};

}  // namespace varnel
