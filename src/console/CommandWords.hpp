// The words of a command line and how commands read them: splitting, number words, coordinate
// words, the say command's escapes and the format of numbers in replies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class CommandWords {
 public:
  // The pieces of a line between single spaces, empty ones dropped; a tab is part of a word.
  static std::vector<std::string> split(std::string_view line);
  // The line in lower case; only ASCII letters change, so every character keeps its place.
  static std::string lower(std::string_view line);

  // A number word: the decimal (or "0x", "inf", "nan") number a word begins with, after blanks
  // and a sign, read in the C locale; none when it does not begin with a number ("5x" is 5).
  static std::optional<double> number(std::string_view word);
  // A number word whose value is a whole number (3, not 3.5; not infinite).
  static std::optional<double> wholeNumber(std::string_view word);
  // The integer value of a word: the decimal whole number its beginning holds (blanks, a sign,
  // digits; "3x" and "3.7" are 3, "0x10" is 0 and "1e3" is 1), 0 when none; saturated to 32 bits.
  static int32_t integerValue(std::string_view word);
  // A double as a stored or counted integer: its whole part towards zero, saturated to 32 bits;
  // NaN is 0. Nothing a command reads reaches a cast any other way.
  static int32_t saturate(double v);
  // A position in a reply: cut to hundredths towards minus infinity (0.29 shows as 0.28, as the
  // product 28.999... floors so).
  static std::string hundredths(double v);
  // Numbers in replies: "%.15g".
  static std::string format(double v);
  // Whether the word's number written back with format() is the word itself: 5, -3, 2.5 and
  // 100 are; 05, 5.0, +5, 1e2, .5 and 5x are not.
  static bool isExact(std::string_view word);
  // A coordinate word: "~" and an exact offset (or nothing) from `relativeTo`, or an exact
  // number. NaN for anything else, and for a place no world can hold: infinite, or as far from 0
  // as `limit` or farther.
  static double coordinate(std::string_view word, double relativeTo, double limit);

  // The say command's escapes: a backslash and "n" make a line break, a backslash before any
  // other character leaves that character alone (two give one), a backslash at the end goes;
  // the very first character is never an escape.
  static std::string parseSlashes(std::string_view text);

  // The data-tags text of a command: the trimmed line as typed from the first "{" of the
  // lower-cased line on (the two have the same length); empty without one.
  static std::string_view tagText(std::string_view typed, std::string_view lowered);
};

}  // namespace varnel
