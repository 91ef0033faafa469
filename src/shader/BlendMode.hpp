// The game's own blend modes, keying the programs of its mode-keyed shaders. The names and the
// order are the engine's, and each value compiles into the formula of the engine's value with
// the same index; it is a type of its own and never equals an engine value.
#pragma once

#include <cstdint>

namespace varnel::shader {

enum class BlendMode : uint8_t {
  NORMAL,
  ADD,
  MULTIPLY,
  SUBTRACT,
  DARKEN,
  COLOR_BURN,
  LINEAR_BURN,
  LIGHTEN,
  SCREEN,
  COLOR_DODGE,
  OVERLAY,
  SOFT_LIGHT,
  HARD_LIGHT,
  VIVID_LIGHT,
  LINEAR_LIGHT,
  PIN_LIGHT,
  DIFFERENCE,
  EXCLUSION,
};

}  // namespace varnel::shader
