// How renderers read the values that block code stores at a position (states1, states2, records)
// and the extras of an item. Stored values come from saved worlds and commands, so every reader
// accepts any kind and falls back to a fixed answer; none throws.
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Dyn.hpp"

namespace varnel::state_values {

// The value converted to a whole number: a number truncated, a text that is wholly a number
// truncated, true 1; anything else 0.
int32_t integerValue(const quorant::Dyn& value);
// The value's text read from its leading digits (an optional sign, then digits; leading blanks
// skipped): "3" and "3rd" give 3, 2.7 gives 2; null, "" and a text that does not start with a
// number give 0. A list reads as its first element.
int32_t parsedInteger(const quorant::Dyn& value);
// The value as a number: a number itself, a text that is wholly a number, true 1 and false 0;
// NaN for anything else (null included).
double numberValue(const quorant::Dyn& value);
// The value read as text: a text itself, a number its digits, "" for null.
std::string text(const quorant::Dyn& value);
// The extras record of an item value [type, count, damage, extras], or null when the item has
// none or its extras are not a record (saved worlds and commands can hold anything there).
quorant::Dyn extrasRecord(const quorant::Dyn& item);

}  // namespace varnel::state_values
