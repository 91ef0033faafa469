/*
 * Reads loosely typed stored values in two ways. `integerValue` and `numberValue` go by the
 * value's kind and take a text only when all of it is a number, while `parsedInteger` turns the
 * value into text first and reads the digits it starts with. Both integer readers end in
 * `clampToInt`, so a huge number stops at the int32_t limits.
 */
#include "renderers/StateValues.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "items/ItemView.hpp"
#include "quorant/Text.hpp"

namespace varnel::state_values {

namespace state_values_detail {

std::optional<double> wholeNumber(const std::string& text) {
  try {
    return quorant::decimalToDouble(text);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// Converting a NaN or out-of-range double to int32_t is undefined behaviour, so these cases are
// settled before the cast: 3e9 gives 2147483647.
int32_t clampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace state_values_detail

int32_t integerValue(const quorant::Dyn& value) {
  if (value.isNumber()) return state_values_detail::clampToInt(std::trunc(value.asFloat()));
  if (value.isBool()) return value.asBool() ? 1 : 0;
  if (value.isString()) {
    std::optional<double> n = state_values_detail::wholeNumber(value.asString());
    return n ? state_values_detail::clampToInt(std::trunc(*n)) : 0;
  }
  return 0;
}

int32_t parsedInteger(const quorant::Dyn& value) {
  if (value.isArray() || value.isList()) return value.size() == 0 ? 0 : parsedInteger(value.get(0));
  const std::string t = text(value);
  size_t i = 0;
  while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  bool negative = false;
  // The sign is taken by hand because from_chars accepts no '+': " +12a" skips the blank and the
  // sign, then reads 12.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  int64_t n = 0;
  const char* begin = t.data() + i;
  auto [end, error] = std::from_chars(begin, t.data() + t.size(), n);
  if (end == begin) return 0;
  // On overflow from_chars leaves n at 0; the largest value stands in so that the clamp yields the
  // int32_t limit on the sign's side.
  if (error == std::errc::result_out_of_range) n = std::numeric_limits<int64_t>::max();
  return state_values_detail::clampToInt(static_cast<double>(negative ? -n : n));
}

double numberValue(const quorant::Dyn& value) {
  if (value.isNumber()) return value.asFloat();
  if (value.isBool()) return value.asBool() ? 1 : 0;
  if (value.isString()) {
    std::optional<double> n = state_values_detail::wholeNumber(value.asString());
    if (n) return *n;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

std::string text(const quorant::Dyn& value) { return ItemView::text(value); }

quorant::Dyn extrasRecord(const quorant::Dyn& item) {
  if (!item.isArray() && !item.isList()) return quorant::Dyn();
  return ItemView(item).extrasRecord();
}

}  // namespace varnel::state_values
