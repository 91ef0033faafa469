// A shared array of numbers: the form in which uniform values are handed to programs and
// entities. Whoever keeps a reference sees later changes to the numbers.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "quorant/Dyn.hpp"

namespace quorant {

class NumberArray : public HeapObject {
 public:
  NumberArray() = default;
  NumberArray(std::initializer_list<double> v) : values(v) {}
  explicit NumberArray(std::vector<double> v) : values(std::move(v)) {}

  std::vector<double> values;
};

}  // namespace quorant
