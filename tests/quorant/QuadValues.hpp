// Value arrays of quad pool slots as the tests write and read them.
#pragma once

#include <vector>

namespace varnel_test {

using Values = std::vector<double>;

// The values of slot `index` in an array of `per` values per slot.
inline Values slotOf(const Values& all, int index, int per) {
  return Values(all.begin() + index * per, all.begin() + (index + 1) * per);
}

// The six vertices of a w x h quad with its top-left corner at (x, y), in the pool's order.
inline Values corners(double x, double y, double w, double h, double z = 0) {
  return {x, y, z, x, y + h, z, x + w, y, z, x + w, y, z, x, y + h, z, x + w, y + h, z};
}

// One vertex's values for all six vertices of a quad.
inline Values sixTimes(const Values& v) {
  Values out;
  for (int k = 0; k < 6; ++k) out.insert(out.end(), v.begin(), v.end());
  return out;
}

}  // namespace varnel_test
