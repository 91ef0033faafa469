// How many taps a blur takes: the loop half-width of the blur program (10, 25 or 100 texel
// steps along each axis), so its cost grows with the square of the step count.
#pragma once

#include <cstdint>

namespace quorant::shader {

enum class Quality : uint8_t {
  LOW,
  MEDIUM,
  HIGH,
};

}  // namespace quorant::shader
