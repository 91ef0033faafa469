// How an entity's colour combines with what lies under it. `NORMAL` and `ADD` are GL blend
// functions of the draw; every other mode is computed in the fragment shader from a background
// texture.
#pragma once

#include <cstdint>

namespace quorant::shader {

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

}  // namespace quorant::shader
