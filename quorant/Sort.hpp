// Keeps an array sorted by inserting one value at its place (binary search, then one insertion).
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace quorant {

class Sort {
 public:
  // The default comparison on numbers: value - element.
  struct Difference {
    template <class T>
    double operator()(const T& value, const T& element) const {
      return static_cast<double>(value) - static_cast<double>(element);
    }
  };

  // `comparison`(value, element) returns a number: negative when value belongs before element, 0
  // when equal, positive when after; not-a-number counts as negative. Without `keepOrder` the
  // value lands right after whichever equal element the search meets first; with it, after all
  // equal elements, so equal values keep their insertion order. An empty array takes the value
  // without calling the comparison.
  template <class T, class Compare = Difference>
  static void insert(std::vector<T>& array, const std::type_identity_t<T>& value, Compare comparison = {},
                     bool keepOrder = false) {
    if (array.empty()) {
      array.push_back(value);
      return;
    }
    size_t lo = 0;
    size_t hi = array.size() - 1;
    size_t position;
    while (true) {
      const size_t mid = (lo + hi) / 2;
      const double f = static_cast<double>(comparison(value, array[mid]));
      if (hi - lo < 1) {
        position = f >= 0 ? mid + 1 : mid;
        break;
      }
      if (!keepOrder && f == 0) {
        position = mid + 1;
        break;
      }
      if (f >= 0) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    array.insert(array.begin() + static_cast<ptrdiff_t>(position), value);
  }
};

}  // namespace quorant
