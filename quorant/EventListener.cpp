/*
 * Holds the parts of a listener that need no template: handing out token identities, and reading
 * arguments that may be missing or of another number type.
 */
#include "quorant/EventListener.hpp"

#include <atomic>

namespace quorant {

EventListener::Token EventListener::Token::make() {
  // The counter is shared by the whole process and atomic, so tokens made on different threads
  // still differ.
  static std::atomic<uint64_t> next{1};
  return Token(next.fetch_add(1));
}

const Dyn& EventListener::at(Args a, size_t i) {
  static const Dyn none;
  return i < a.size() ? a[i] : none;
}

uint32_t EventListener::Arg<uint32_t>::get(const Dyn& v) {
  // An integer keeps its bits, so -1 arrives as 4294967295. Otherwise the number is range-checked
  // first, because casting an out-of-range double is undefined: 3.7 gives 3, while -1.0,
  // 4294967296.0 and NaN give 0.
  if (v.isInt()) return static_cast<uint32_t>(v.asInt());
  double d = v.asFloat();
  return d >= 0 && d < 4294967296.0 ? static_cast<uint32_t>(d) : 0;
}

}  // namespace quorant
