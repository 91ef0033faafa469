// How a text entity places each of its lines.
#pragma once

#include <cstdint>

namespace quorant {

enum class TextAlignment : uint8_t {
  LEFT = 0,
  CENTER = 1,
  RIGHT = 2,
};

}  // namespace quorant
