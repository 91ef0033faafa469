// The product of two 4 x 4 transforms in column-major order, as `Matrix4::multiply` makes it:
// `out` = `a` x `b`, term by term in one fixed order, so every caller gets the same bits. `out`
// may be either factor.
#pragma once

#include <array>

namespace quorant {

void multiplyValues(const std::array<double, 16>& a, const std::array<double, 16>& b, std::array<double, 16>& out);

}  // namespace quorant
