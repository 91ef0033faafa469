/*
 * Adds a block's light again when the overlay's epoch differs from the remembered one.
 */
#include "blocks/OwnLight.hpp"

#include "blocks/Block.hpp"

namespace varnel {

void OwnLight::keep(Block& block, LightType type) {
  if (!block.access) return;
  const uint64_t now = block.access->lightEpoch();
  // Epoch 0 adds nothing and leaves epoch_ unchanged.
  if (now == 0 || now == epoch_) return;
  block.access->addLight(block.get_blockID(), type, block.x + 0.5, block.y + 0.5);
  epoch_ = now;
}

}  // namespace varnel
