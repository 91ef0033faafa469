/*
 * Tries random numbers first, then a linear scan, asking the caller's test about each candidate
 * key before returning it.
 */
#include "world/UniqueKey.hpp"

#include <cmath>
#include <cstdint>

#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"

namespace varnel {

std::string uniqueKey(std::string_view prefix, const std::function<bool(const std::string&)>& taken) {
  int64_t n = 0;
  std::string key;
  for (int draw = 0; draw < UNIQUE_KEY_DRAWS; ++draw) {
    n = static_cast<int64_t>(std::floor(quorant::Random::uniform() * quorant::Mathz::MAX_INT));
    key = quorant::cat(prefix, static_cast<int32_t>(n));
    if (!taken(key)) return key;
  }
  const int64_t limit = quorant::Mathz::MAX_INT;
  for (int64_t step = 1; step <= limit; ++step) {
    // The sum is 64-bit, so it cannot overflow before the modulo: from n = 2147483646, step 1
    // gives 0. The full run of steps visits each number once, ending on n itself.
    key = quorant::cat(prefix, static_cast<int32_t>((n + step) % limit));
    if (!taken(key)) return key;
  }
  return key;  // every key is taken: not reachable with memory to hold them
}

std::string uniqueRecordKey(const quorant::Dyn& container, std::string_view prefix) {
  return uniqueKey(prefix, [&](const std::string& id) { return !container.get(id).isNull(); });
}

}  // namespace varnel
