// The light a block keeps at the centre of its cell (lava, acid, fire), under its position key.
//
// Such blocks make sure of their light every frame. Asking the overlay each time would make the
// key and search the overlay's lights once per cell per frame; instead the block remembers the
// overlay's light epoch at which it last added the light, and adds it again only once the overlay
// has lost lights since (one removed, all cleared, a new overlay).
#pragma once

#include <cstdint>

#include "world/LightType.hpp"

namespace varnel {

class Block;

class OwnLight {
 public:
  // Adds the light when the overlay may have lost it since the last time.
  void keep(Block& block, LightType type = LightType::BLOCK);
  // The next keep adds the light again.
  void forget() { epoch_ = 0; }

 private:
  uint64_t epoch_ = 0;
};

}  // namespace varnel
