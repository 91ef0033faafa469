/*
 * Checks that a compiled pattern strips its matches from UTF-8 text, that a bad pattern yields no
 * object, and that copies stay usable after their source is destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quorant/Regex.hpp"

using quorant::Regex;

namespace {

TEST(Regex, RemovesEveryMatchAndStepsOverEmptyOnes) {
  struct Case {
    std::string pattern, text;
    std::optional<std::string> out;
  };
  const std::vector<Case> cases = {
      {"[\n\r]", "a\nb\r\nc", "abc"},
      {"[^0-9]", "a1b2", "12"},
      {"[^a-zé]", "ÉtéX", "té"},  // whole characters in UTF mode
      {"^", "abc", "abc"},        // an empty match removes nothing
      {"x*", "axxbx", "ab"},
      {"b|", "abcb", "ac"},
      {"[^a]",
       "\xFF"
       "a",
       std::nullopt},  // the matcher refuses invalid UTF-8
  };
  for (const Case& c : cases) {
    std::optional<Regex> re = Regex::compile(c.pattern);
    ASSERT_TRUE(re) << c.pattern;
    EXPECT_EQ(re->pattern(), c.pattern);
    // An empty match must still move the search on: "b|" on "abcb" matches nothing at a and c, yet
    // both b's go, leaving "ac".
    EXPECT_EQ(re->removeAll(c.text), c.out) << c.pattern << " on " << c.text;
  }
}

TEST(Regex, APatternThatDoesNotCompileGivesNoneAndTheReason) {
  std::string error;
  // The reason is optional: the later call passes no string and just gets an empty result.
  EXPECT_FALSE(Regex::compile("[z-a]", &error));
  EXPECT_NE(error.find("range out of order"), std::string::npos) << error;
  EXPECT_NE(error.find("at offset 3"), std::string::npos) << error;
  EXPECT_FALSE(Regex::compile("[abc"));
  // Copies share the compiled code and outlive the original.
  std::optional<Regex> copy;
  {
    std::optional<Regex> re = Regex::compile("[ab]");
    copy = re;
  }
  EXPECT_EQ(copy->removeAll("abc"), "c");
}

}  // namespace
