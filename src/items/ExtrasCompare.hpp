// How two extras records of items compare: the rule that decides whether two stacks, or a worn
// piece and the one its renderer shows, are the same. Defined in ItemView.cpp.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

// Two extras records (or any two values) compared deeply: a blank value (null or "") equals
// another blank one and an empty record or array; records by the values of every key either has,
// arrays element by element over the longer one, other values loosely (looselyEqual).
bool deepCompare(const quorant::Dyn& a, const quorant::Dyn& b);
// Whether `extras` (null: an empty record) holds every key of `required` with a loosely equal
// value: numbers and booleans by value, texts by content, records and arrays only when they are
// the very same object. True when `required` is null or holds no key.
bool holdsExtras(const quorant::Dyn& extras, const quorant::Dyn& required);

}  // namespace varnel
