#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorant/Text.hpp"

namespace {

TEST(Text, InvalidUtf8BecomesOneReplacementCharacterPerByteThatStartsNoCharacter) {
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"plain", "plain"},
      {"\xC3\xA9t\xC3\xA9 \xE2\x84\xA2 \xF0\x9F\x99\x82", "\xC3\xA9t\xC3\xA9 \xE2\x84\xA2 \xF0\x9F\x99\x82"},
      {"a" + R + "b", "a" + R + "b"},  // a real U+FFFD stays as it is
      {"a\xFF"
       "b",
       "a" + R + "b"},                      // a byte that starts nothing
      {"\x80\x80", R + R},                  // stray continuation bytes
      {"x\xC3", "x" + R},                   // cut short at the end
      {"\xE2\x84z", R + R + "z"},           // cut short before an ASCII character
      {"\xC0\xAF", R + R},                  // an overlong form
      {"\xED\xA0\x80", R + R + R},          // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // past U+10FFFF
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xF5\x80\x80", R + R + R},                      // no lead byte comes after F4
      {"\xF8\x88\x80\x80\x80", R + R + R + R + R},  // once read as U+8000
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quorant::utf8MakeValid(c.in), c.out) << c.in;
    EXPECT_EQ(quorant::utf8IsValid(c.in), c.in == c.out) << c.in;
    EXPECT_TRUE(quorant::utf8IsValid(quorant::utf8MakeValid(c.in)));
  }
}

}  // namespace
