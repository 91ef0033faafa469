// The countdown and date texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "ui/Language.hpp"

namespace {

using varnel::Language;

// Checks countdown and date texts against fixed tables, with the process put in a named time zone
// around each date check, since local dates depend on it.
TEST(Language, ShortCountdowns) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  // Minutes never roll over into hours: 3725 is 62 * 60 + 5, so "62m 5s".
  const Case cases[] = {{0, "0s"}, {59, "59s"}, {60, "1m 0s"}, {125, "2m 5s"}, {3725, "62m 5s"}, {-5, "-5s"}};
  for (const Case& c : cases) EXPECT_EQ(Language::shortCountdownString(c.seconds), c.text) << c.seconds;
}

// Puts the process in a time zone for one test and back afterwards.
class InZone {
 public:
  explicit InZone(const char* tz) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~InZone() {
    // An empty optional means TZ was unset, which differs from set but empty.
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  InZone(const InZone&) = delete;
  InZone& operator=(const InZone&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(Language, DatesInTheLocalZone) {
  // 00:00 UTC on 5 September 2021.
  const double instant = 1630800000;
  struct Case {
    const char* zone;  // POSIX form: the offset is west of Greenwich
    double seconds;
    const char* text;
  };
  // Fourteen hours ahead, the instant is 14:00 the same day; one hour behind, it is 23:00 on the
  // 4th. Half a second before 1970 belongs to the day before, so seconds round down.
  const Case cases[] = {
      {"UTC0", instant, "Sep. 5, 2021"},    {"<+14>-14", instant, "Sep. 5, 2021"},
      {"<-01>1", instant, "Sep. 4, 2021"},  {"UTC0", instant + 0.999, "Sep. 5, 2021"},
      {"UTC0", 0, "Jan. 1, 1970"},          {"UTC0", -0.5, "Dec. 31, 1969"},
      {"UTC0", 1136073600, "Jan. 1, 2006"}, {"UTC0", 1149120000, "June 1, 2006"},
      {"UTC0", 1151712000, "July 1, 2006"}, {"UTC0", 1146441600, "May 1, 2006"},
  };
  for (const Case& c : cases) {
    InZone zone(c.zone);
    EXPECT_EQ(Language::dateString(c.seconds), c.text) << c.zone << " " << c.seconds;
  }
}

TEST(Language, InstantsWithoutADateGiveNoText) {
  InZone zone("UTC0");
  // 9.3e15 seconds is 9.3e18 milliseconds, past the signed 64-bit limit of about 9.22e18.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1e300, -1e300, 9.3e15, -9.3e15})
    EXPECT_EQ(Language::dateString(bad), "") << bad;
  // The last instants of 64-bit milliseconds still have a date.
  EXPECT_NE(Language::dateString(9.2e15), "");
}

}  // namespace
