/*
 * Turns loosely typed save values into plain numbers, truth values and texts. Two scanners,
 * leadingInteger and leadingNumber, skip blanks, take a sign and then read until the first
 * character that does not fit, so whatever trails the number is ignored. toInt and toNumber switch
 * on the value's kind and hand texts to a scanner; toTruth goes through toInt, which cuts wider
 * results with saturate32. No state is kept between calls.
 */
#include "globalsave/SaveReading.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace varnel::save_reading {

using quorant::Dyn;

namespace save_reading_detail {

// Plain comparisons keep the locale out and accept negative char values. Tab to carriage return
// also covers vertical tab and form feed.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace save_reading_detail

std::optional<int64_t> leadingInteger(std::string_view text, bool hex) {
  using namespace save_reading_detail;
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  // The prefix counts only when a hexadecimal digit follows it: "0x1F" gives 31, while "0x" or
  // "0xg" stays decimal and reads the 0 before the x.
  if (hex && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      hexValue(text[i + 2]) >= 0) {
    base = 16;
    i += 2;
  }
  // Accumulated as a negative number, which reaches the lowest value without overflow.
  constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
  int64_t value = 0;
  bool any = false;
  bool saturated = false;
  for (; i < text.size(); ++i) {
    int digit = base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) break;
    any = true;
    if (saturated) continue;
    // The division truncates toward zero, which makes the test exact: it holds just when the step
    // below would pass LOWEST. With value -922337203685477580 in base 10, digit 8 lands on LOWEST
    // itself, while digit 9 compares against -922337203685477579 and saturates.
    if (value < (LOWEST + digit) / base) {
      saturated = true;
      value = LOWEST;
      continue;
    }
    value = value * base - digit;
  }
  if (!any) return std::nullopt;
  if (negative) return value;
  // LOWEST has no positive counterpart, so negating it would overflow.
  return value == LOWEST ? std::numeric_limits<int64_t>::max() : -value;
}

std::optional<double> leadingNumber(std::string_view text) {
  using namespace save_reading_detail;
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // from_chars accepts no plus sign, so the sign stays outside the span and is applied at the end.
  size_t start = i;
  bool digits = false;
  while (i < text.size() && isDigit(text[i])) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  // An exponent without digits is left outside the span, so "2e" and "2e+" read as 2.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && isDigit(text[e])) {
      while (e < text.size() && isDigit(text[e])) ++e;
      i = e;
    }
  }
  double value = 0;
  // from_chars reads the C locale's form only; the span holds digits, point and exponent alone.
  auto result = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large gives the infinity of its sign, too small zero, as a decimal reading would: too
    // small has a negative exponent or no digit but 0 before the point.
    std::string_view span = text.substr(start, i - start);
    size_t ePos = span.find_first_of("eE");
    std::string_view whole = span.substr(0, std::min(span.find('.'), ePos));
    bool tiny = (ePos != std::string_view::npos && span[ePos + 1] == '-') ||
                whole.find_first_not_of('0') == std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

int32_t saturate32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t saturate32(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t toInt(const Dyn& v) {
  switch (v.kind()) {
    case quorant::DynKind::INT: return v.asInt();
    case quorant::DynKind::FLOAT: return saturate32(v.asFloat());
    case quorant::DynKind::BOOL: return v.asBool() ? 1 : 0;
    // Read in decimal up to the first non-digit: "3.9" gives 3, "1e3" gives 1, and "3000000000" is
    // cut to 2147483647.
    case quorant::DynKind::STRING: return saturate32(leadingInteger(v.asString()).value_or(0));
    default: return 0;
  }
}

bool toTruth(const Dyn& v) { return toInt(v) != 0; }

std::optional<std::string> toText(const Dyn& v) {
  if (v.isNull()) return std::nullopt;
  if (v.isString()) return v.asString();
  return v.toString();
}

std::string printed(const Dyn& v) { return v.isString() ? v.asString() : v.toString(); }

double toNumber(const Dyn& v) {
  switch (v.kind()) {
    case quorant::DynKind::INT:
    case quorant::DynKind::FLOAT: return v.asFloat();
    case quorant::DynKind::BOOL: return v.asBool() ? 1.0 : 0.0;
    // Unlike toInt, this takes in fraction and exponent: "1e3" gives 1000, and "1e400" gives
    // infinity.
    case quorant::DynKind::STRING: return leadingNumber(v.asString()).value_or(0.0);
    default: return 0.0;
  }
}

}  // namespace varnel::save_reading
