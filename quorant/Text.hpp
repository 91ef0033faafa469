// Text helpers shared by the whole program: the one number-to-text conversion, UTF-8 walking,
// and concatenation of mixed values into a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quorant {

// The system's conversion of a floating-point number to text: "%.15g" (whole values without a
// point, exponent form where %g picks it); NaN and the infinities as "NaN", "Infinity",
// "-Infinity".
std::string numberToString(double v);
std::string intToString(int64_t v);

// UTF-8. Invalid sequences decode one byte at a time as U+FFFD, so a walk always advances.
char32_t utf8Next(std::string_view s, size_t& pos);
// Writes the 1 to 4 bytes of `cp` to `out` (room for 4) and returns how many; allocates nothing.
size_t utf8EncodeTo(char32_t cp, char* out);
void utf8Append(std::string& out, char32_t cp);
std::string utf8Encode(char32_t cp);
size_t utf8Length(std::string_view s);
// The text with every byte that starts no valid sequence replaced by U+FFFD, as `utf8Next` reads
// it; valid text comes back unchanged. For text from outside (typing, the clipboard, files).
std::string utf8MakeValid(std::string_view s);
bool utf8IsValid(std::string_view s);
std::vector<char32_t> utf8Codepoints(std::string_view s);
std::string utf8FromCodepoints(const std::vector<char32_t>& cps);
// Byte offset of the code point at index `cp` (or s.size() past the end).
size_t utf8Offset(std::string_view s, size_t cp);
// The code points [from, from + count) of s, clipped to its end.
std::string utf8Substr(std::string_view s, size_t from, size_t count = std::string::npos);

// The text with its ASCII letters in lower case; every other byte (UTF-8 included) keeps its place.
std::string lowerAscii(std::string_view text);

// URL decoding: "+" as a space and "%" with two hexadecimal digits as that byte; everything else,
// a "%" without two digits included, as it is.
std::string urlDecode(std::string_view text);

// A decimal number in the form [-] digits [. digits] [(e|E) [+|-] digits], read exactly (the
// nearest double). A magnitude past the largest double gives an infinity of its sign, one below
// the smallest denormal a zero of its sign. Anything else raises std::invalid_argument.
double decimalToDouble(std::string_view text);
// The shortest text that reads back as the same double; whole values below 1e15 as plain
// integers ("100", "-3"), never with a fraction or an exponent. Only for finite values.
void appendShortestNumber(std::string& out, double v);

namespace detail {
inline void catOne(std::string& out, std::string_view s) { out.append(s); }
inline void catOne(std::string& out, const char* s) { out.append(s ? s : "null"); }
inline void catOne(std::string& out, const std::string& s) { out.append(s); }
inline void catOne(std::string& out, char c) { out.push_back(c); }
inline void catOne(std::string& out, bool b) { out.append(b ? "true" : "false"); }
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) void catOne(std::string& out,
                                                                                                    T v) {
  out.append(intToString(static_cast<int64_t>(v)));
}
template <class T>
requires std::is_floating_point_v<T>
void catOne(std::string& out, T v) { out.append(numberToString(static_cast<double>(v))); }
template <class T>
requires requires(const T& t) { t.toString(); }
void catOne(std::string& out, const T& v) { out.append(v.toString()); }
}  // namespace detail

// Joins the texts of its arguments: numbers through the system's number conversion.
template <class... A>
std::string cat(const A&... a) {
  std::string out;
  (detail::catOne(out, a), ...);
  return out;
}

}  // namespace quorant
