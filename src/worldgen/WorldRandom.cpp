#include "worldgen/WorldRandom.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "quorant/Mathz.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace varnel {

namespace world_random_detail {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The seed of a number that floors to n: the low 32 bits of its 64-bit value, read as signed;
// 0 beyond the 64-bit range.
int32_t low32(double floored) {
  if (!(floored >= -9223372036854775808.0 && floored < 9223372036854775808.0)) return 0;
  auto wide = static_cast<int64_t>(floored);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

}  // namespace world_random_detail

WorldRandom::Range::Range(double lo, double hi) : min(lo), max(hi) {
  // Small whole bounds only: the product, the sum and the result stay far inside the ranges the
  // exactness argument needs (below 2^21 each).
  constexpr double LIMIT = 1 << 20;
  const double n = hi - lo + 1;
  if (lo == std::floor(lo) && hi == std::floor(hi) && n >= 1 && n <= LIMIT && lo >= -LIMIT && lo <= LIMIT) {
    span = static_cast<uint64_t>(n);
    low = static_cast<int32_t>(lo);
  }
}

WorldRandom::Chance::Chance(double lo, double hi, int32_t atMost) : min(lo), max(hi), limit(atMost) {
  auto drawOf = [&](uint32_t whole) {
    double v = (hi - lo + 1) * (static_cast<double>(whole) / MODULUS);
    v = v + lo;
    return floorToInt(v);
  };
  // The first whole state whose draw passes the limit.
  uint32_t first = 0, last = static_cast<uint32_t>(MODULUS);
  while (first < last) {
    const uint32_t mid = first + (last - first) / 2;
    if (drawOf(mid) > atMost)
      last = mid;
    else
      first = mid + 1;
  }
  below = first;
}

double WorldRandom::nextOfAnyState(double state) {
  // A whole-number state beyond [0, 233280) (a seed) takes the integer path, which gives exactly
  // what the floating-point remainder gives (the product stays far below 2^53).
  constexpr double WHOLE_LIMIT = 4294967296.0;
  const auto whole = state >= -WHOLE_LIMIT && state <= WHOLE_LIMIT ? static_cast<int64_t>(state) : 0;
  if (state >= -WHOLE_LIMIT && state <= WHOLE_LIMIT && static_cast<double>(whole) == state) {
    const int64_t value = whole * static_cast<int64_t>(MULTIPLIER) + static_cast<int64_t>(INCREMENT);
    int64_t r = value % static_cast<int64_t>(MODULUS);
    if (r < 0) r += static_cast<int64_t>(MODULUS);
    // fmod keeps the sign of a zero remainder of a negative value.
    if (r == 0 && value < 0) return -0.0;
    return static_cast<double>(r);
  }
  return quorant::Mathz::modulus(state * MULTIPLIER + INCREMENT, MODULUS);
}

double WorldRandom::leadingNumber(std::string_view text) {
  using world_random_detail::isDigit;
  size_t i = 0;
  while (i < text.size() && world_random_detail::isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  size_t digits = 0;
  // Where the first non-zero digit stands against the decimal point: how large the number is,
  // to tell an overflow from an underflow.
  int64_t magnitude = 0;
  bool seenNonZero = false;
  int64_t position = 0;  // digits before the point so far, then minus leading fraction zeros
  while (i < text.size() && isDigit(text[i])) {
    if (text[i] != '0' && !seenNonZero) seenNonZero = true;
    if (seenNonZero) ++position;
    ++digits;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) {
      if (!seenNonZero) {
        if (text[i] != '0')
          seenNonZero = true;
        else
          --position;
      }
      ++digits;
      ++i;
    }
  }
  if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
  size_t end = i;
  int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) {
        if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
        ++j;
      }
      if (negativeExponent) exponent = -exponent;
      end = j;
    }
  }
  magnitude = position + exponent;
  double value = 0;
  std::from_chars_result read = std::from_chars(text.data() + start, text.data() + end, value);
  if (read.ec == std::errc::result_out_of_range) {
    value = seenNonZero && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (read.ec != std::errc() || read.ptr != text.data() + end) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return negative ? -value : value;
}

int32_t WorldRandom::stringToSeed(std::string_view text) {
  double p = leadingNumber(text);
  if (std::isfinite(p)) {
    int32_t n = world_random_detail::low32(std::floor(p));
    if (n != 0 || p == 0) return n;
  }
  // The sum over the text's UTF-16 code units, as the seed texts of other players' worlds count.
  uint32_t sum = 0;
  uint32_t position = 0;
  auto add = [&](uint32_t code) {
    uint32_t term = (position + 1) * code;
    quorant::trace(quorant::cat(static_cast<double>(term)));
    sum += term;
    ++position;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = quorant::utf8Next(text, pos);
    if (cp >= 0x10000) {
      uint32_t v = static_cast<uint32_t>(cp) - 0x10000;
      add(0xD800 + (v >> 10));
      add(0xDC00 + (v & 0x3FF));
    } else {
      add(static_cast<uint32_t>(cp));
    }
  }
  return static_cast<int32_t>(sum);
}

}  // namespace varnel
