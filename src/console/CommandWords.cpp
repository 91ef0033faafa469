/*
 * Turns the text of a command line into words, numbers, coordinates and tag text, and numbers back
 * into text. The number readers differ in strictness: some accept a leading number and ignore what
 * follows, while coordinates must match their own printed form exactly. Unreadable input gives
 * none, NaN or 0, depending on the reader.
 */
#include "console/CommandWords.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "quorant/Text.hpp"

namespace varnel {

std::vector<std::string> CommandWords::split(std::string_view line) {
  std::vector<std::string> words;
  size_t from = 0;
  while (from <= line.size()) {
    size_t at = line.find(' ', from);
    if (at == std::string_view::npos) at = line.size();
    // An empty stretch is skipped, so repeated, leading or trailing spaces make no empty words.
    if (at > from) words.emplace_back(line.substr(from, at - from));
    from = at + 1;
  }
  return words;
}

std::string CommandWords::lower(std::string_view line) { return quorant::lowerAscii(line); }

std::optional<double> CommandWords::number(std::string_view word) {
  // The program never changes its locale from "C", so strtod reads "." as the decimal point.
  std::string text(word);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Only a word with no number at its start fails: "5abc" reads as 5.
  if (end == text.c_str()) return std::nullopt;
  return v;
}

std::optional<double> CommandWords::wholeNumber(std::string_view word) {
  std::optional<double> v = number(word);
  if (!v || !std::isfinite(*v) || std::floor(*v) != *v) return std::nullopt;
  return v;
}

int32_t CommandWords::integerValue(std::string_view word) {
  size_t i = 0;
  while (i < word.size() && (word[i] == ' ' || (word[i] >= '\t' && word[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  // Past 2^32 the value only saturates: stop growing it there.
  constexpr int64_t LIMIT = int64_t{1} << 32;
  int64_t magnitude = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i)
    magnitude = std::min(LIMIT, magnitude * 10 + (word[i] - '0'));
  // No digits give 0 and a value out of range stops at the nearest limit: "12abc" is 12,
  // "-9999999999" is the lowest int32.
  return static_cast<int32_t>(std::clamp<int64_t>(
      negative ? -magnitude : magnitude, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t CommandWords::saturate(double v) {
  // NaN and values out of range are settled first, because casting them to an integer is
  // undefined.
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// Rounds down, also below zero: 2.999 gives "2.99" and -1.001 gives "-1.01".
std::string CommandWords::hundredths(double v) { return format(std::floor(v * 100) / 100); }

std::string CommandWords::format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

bool CommandWords::isExact(std::string_view word) {
  std::optional<double> v = number(word);
  // The number must print back as the same text, so "1.5" passes while "1.50", "+5" and "5abc" do
  // not.
  return v && format(*v) == word;
}

// With relativeTo 10, "~" gives 10 and "~3" gives 13, while a plain "3" stays 3. The limit itself
// is already out of range.
double CommandWords::coordinate(std::string_view word, double relativeTo, double limit) {
  double v = NAN;
  if (word.starts_with('~')) {
    std::string_view rest = word.substr(1);
    if (rest.empty())
      v = relativeTo;
    else if (isExact(rest))
      v = *number(rest) + relativeTo;
  } else if (isExact(word)) {
    v = *number(word);
  }
  // Also catches "inf", which passes the exact test.
  if (!std::isfinite(v) || std::abs(v) >= limit) return NAN;
  return v;
}

std::string CommandWords::parseSlashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (text.empty()) return out;
  out.push_back(text[0]);
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
    } else if (i + 1 < text.size()) {
      // A backslash and n become a line break; before another character the backslash is dropped
      // and that character kept.
      out.push_back(text[i + 1] == 'n' ? '\n' : text[i + 1]);
      ++i;
    }
  }
  return out;
}

std::string_view CommandWords::tagText(std::string_view typed, std::string_view lowered) {
  size_t at = lowered.find('{');
  if (at == std::string_view::npos || at >= typed.size()) return {};
  // One offset serves both texts, since lowering ASCII letters moves no character; the tags keep
  // their typed case.
  return typed.substr(at);
}

}  // namespace varnel
