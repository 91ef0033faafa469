// Random keys for the records and particles of a container.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

// How many taken draws in a row `uniqueKey` accepts before it counts up instead.
inline constexpr int UNIQUE_KEY_DRAWS = 16;

// prefix + int(random x 2147483647), drawn again while `taken` holds the key. A random source
// that keeps giving the same numbers (a scripted one, or a container close to full) would draw
// for ever: after UNIQUE_KEY_DRAWS taken draws the number counts up from the last draw (wrapping
// below 2147483647) until a free key comes, so the call always ends while any key is free.
std::string uniqueKey(std::string_view prefix, const std::function<bool(const std::string&)>& taken);
// prefix + a random whole number below 2147483647 that no record of the container holds yet (a
// key holding null is free). The world screen's uniqueID is this.
std::string uniqueRecordKey(const quorant::Dyn& container, std::string_view prefix);

}  // namespace varnel
