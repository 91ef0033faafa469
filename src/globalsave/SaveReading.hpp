// How loading reads the values of a save object: numbers, truth values and texts from whatever a
// save (an old one, an edited one, an imported file) holds under a key.
//
// Every reading is total: a value of another kind gives the reading's zero instead of raising,
// nothing reads "inf" or "nan" from a text, the locale plays no part, and every number that is
// cut to 32 bits saturates at the limits (NaN gives 0) before the cast.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel::save_reading {

// The whole number a text begins with: optional blanks (space, tab, line ends), an optional sign,
// then decimal digits; with hex, "0x" or "0X" after the sign gives hexadecimal digits. None when
// no digit follows. Saturates at the 64-bit limits.
std::optional<int64_t> leadingInteger(std::string_view text, bool hex = false);
// The decimal number a text begins with (blanks, sign, digits with an optional fraction and
// exponent); none when it begins with no digit. Never "inf" or "nan".
std::optional<double> leadingNumber(std::string_view text);

int32_t saturate32(int64_t value);
int32_t saturate32(double value);  // truncated toward zero; NaN gives 0

// "to an integer": a number loses its fraction toward zero, true 1, false 0, a text the whole
// number it begins with (0 when none); anything else 0.
int32_t toInt(const quorant::Dyn& v);
// "to a truth value": the integer reading is not 0 (so the text "true" is false).
bool toTruth(const quorant::Dyn& v);
// "to a text": a text as it is, any other present value its printed form; null stays none.
std::optional<std::string> toText(const quorant::Dyn& v);
// The text reading, "null" for null (what printing an absent value gives).
std::string printed(const quorant::Dyn& v);
// A number as itself, true 1, false 0, a text the number it begins with (0 when none); anything
// else, null included, 0.
double toNumber(const quorant::Dyn& v);
// The save object a stored world entry holds under "data" (a stored file's whole value); null
// when the entry is no keyed value.
inline quorant::Dyn saveObjectOf(const quorant::Dyn& entry) {
  return entry.isKeyed() ? entry.get("data") : quorant::Dyn();
}

}  // namespace varnel::save_reading
