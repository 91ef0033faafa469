// The three sound channels, each with its own volume.
#pragma once

#include <cstdint>

namespace quorant {

enum class AudioTag : uint8_t {
  SFX = 0,
  MUSIC = 1,
  AMBIENCE = 2,
};

}  // namespace quorant
