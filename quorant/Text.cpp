/*
 * Turns numbers into text and back, and reads and writes UTF-8. utf8Next is the one decoder:
 * validating, repairing, counting, listing and slicing all walk the text through it, so they agree
 * on where a character starts and on how malformed bytes count. utf8EncodeTo is its counterpart
 * for writing. Nothing is kept between calls, and positions in a text are byte offsets.
 */
#include "quorant/Text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace quorant {

std::string numberToString(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[40];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". The longest result is
  // about 22 characters, so n stays below the size of the buffer.
  int n = std::snprintf(buf, sizeof buf, "%.15g", v);
  return std::string(buf, static_cast<size_t>(n));
}

std::string intToString(int64_t v) { return std::to_string(v); }

// `pos` must be below s.size(): the first byte is read without a check.
char32_t utf8Next(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF. They
  // get length 0, as does a continuation byte with no lead.
  int len = (c >= 0xF0 && c <= 0xF4) ? 4 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xC2 && c < 0xE0) ? 2 : 0;
  if (len == 0 || pos + static_cast<size_t>(len) > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The lead byte gives its low bits and each further byte six more: E2 82 AC goes 0x2, 0x82,
  // 0x20AC.
  char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (int i = 1; i < len; ++i) {
    unsigned char cc = byte(pos + static_cast<size_t>(i));
    if ((cc & 0xC0) != 0x80) {
      // Steps over the lead byte alone, so the byte that broke the sequence is read again as a
      // possible start: E2 41 42 gives U+FFFD, "A", "B".
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<size_t>(len);
  return cp;
}

// Expects a valid code point and does not check: a surrogate would come out as three bytes that
// utf8Next reads back as three U+FFFD.
size_t utf8EncodeTo(char32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

void utf8Append(std::string& out, char32_t cp) {
  char buf[4];
  out.append(buf, utf8EncodeTo(cp, buf));
}

std::string utf8Encode(char32_t cp) {
  std::string s;
  utf8Append(s, cp);
  return s;
}

bool utf8IsValid(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    const size_t at = pos;
    // A U+FFFD that is really in the text takes three bytes; a replaced byte takes one.
    if (utf8Next(s, pos) == 0xFFFD && pos - at != 3) return false;
  }
  return true;
}

std::string utf8MakeValid(std::string_view s) {
  if (utf8IsValid(s)) return std::string(s);
  std::string out;
  // A replaced byte grows from one to three, so the spare 8 bytes cover four replacements before
  // the string has to grow.
  out.reserve(s.size() + 8);
  for (size_t pos = 0; pos < s.size();) {
    const size_t at = pos;
    const char32_t cp = utf8Next(s, pos);
    if (cp == 0xFFFD && pos - at != 3) {
      utf8Append(out, cp);
    } else {
      out.append(s.substr(at, pos - at));
    }
  }
  return out;
}

size_t utf8Length(std::string_view s) {
  size_t n = 0;
  for (size_t pos = 0; pos < s.size(); ++n) utf8Next(s, pos);
  return n;
}

std::vector<char32_t> utf8Codepoints(std::string_view s) {
  std::vector<char32_t> out;
  // An upper bound, since a code point takes at least one byte.
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) out.push_back(utf8Next(s, pos));
  return out;
}

std::string utf8FromCodepoints(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) utf8Append(out, c);
  return out;
}

size_t utf8Offset(std::string_view s, size_t cp) {
  size_t pos = 0;
  for (size_t i = 0; i < cp && pos < s.size(); ++i) utf8Next(s, pos);
  return pos;
}

std::string utf8Substr(std::string_view s, size_t from, size_t count) {
  // With `from` past the end this is s.size(), for which substr gives an empty text instead of
  // throwing.
  size_t a = utf8Offset(s, from);
  if (count == std::string::npos) return std::string(s.substr(a));
  size_t b = a;
  for (size_t i = 0; i < count && b < s.size(); ++i) utf8Next(s, b);
  return std::string(s.substr(a, b - a));
}

namespace text_detail {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number the conversion found out of range is too large (rather than too small):
// the position of its first significant digit against the decimal point, plus its exponent.
bool tooLarge(std::string_view digits) {
  size_t i = 0;
  int64_t leadingZeros = 0;  // after the point, before the first significant digit
  int64_t wholeDigits = 0;   // significant digits before the point
  bool seen = false;
  for (; i < digits.size() && isDigit(digits[i]); ++i) {
    // Zeros ahead of the first significant digit do not count: "00123" has three whole digits.
    if (digits[i] != '0') seen = true;
    if (seen) ++wholeDigits;
  }
  if (i < digits.size() && digits[i] == '.') {
    for (++i; i < digits.size() && isDigit(digits[i]); ++i) {
      if (digits[i] != '0') seen = true;
      if (!seen) ++leadingZeros;
    }
  }
  int64_t exponent = 0;
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E')) {
    ++i;
    bool negative = i < digits.size() && digits[i] == '-';
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) ++i;
    for (; i < digits.size() && isDigit(digits[i]); ++i) {
      // Stops growing at ten digits, so a very long exponent cannot overflow; the loop still
      // passes over the remaining digits.
      if (exponent < 1000000000) exponent = exponent * 10 + (digits[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // The power of ten just above the value: "123.4e400" gives 3 + 400 = 403, too large;
  // "0.001e-400" gives -2 - 400 = -402, too small. The sign is enough, as numbers out of range lie
  // far from 1.
  int64_t magnitude = (wholeDigits > 0 ? wholeDigits : -leadingZeros) + exponent;
  return magnitude > 0;
}
}  // namespace text_detail

// The sign is taken off first and put back at the end, so "-0" gives negative zero. Requiring a
// digit or a point in front also keeps out "inf" and "nan", which from_chars would accept.
double decimalToDouble(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  // from_chars takes no sign of its own here, so "--1" and "-+1" stay malformed.
  if (digits.empty() || !(text_detail::isDigit(digits.front()) || digits.front() == '.'))
    throw std::invalid_argument("Not a number: " + std::string(text.substr(0, 40)));
  double value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "1.5x" is caught by `end`. A number
  // out of range is still consumed whole but leaves `value` unset, which is why it is settled
  // separately below.
  if (end != digits.data() + digits.size() || (error != std::errc() && error != std::errc::result_out_of_range))
    throw std::invalid_argument("Not a number: " + std::string(text.substr(0, 40)));
  if (error == std::errc::result_out_of_range)
    value = text_detail::tooLarge(digits) ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

void appendShortestNumber(std::string& out, double v) {
  char buf[64];
  // Without the fixed form, to_chars picks the shorter spelling and 100000 would become "1e+05".
  bool whole = std::abs(v) < 1e15 && v == std::trunc(v);
  auto result = whole ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                      : std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, result.ptr);
}

namespace {
// The digit's value, or -1 for any other character, which urlDecode tests for before combining two
// digits.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string urlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, "A". Output is not decoded again, so "%2541" ends as "%41".
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace quorant
