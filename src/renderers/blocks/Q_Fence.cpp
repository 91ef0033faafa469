#include "renderers/blocks/Q_Fence.hpp"

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "render/Textures.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Fence, "renderers.blocks.Q_Fence");

Q_Fence::Q_Fence() : Q_Base(classInfo()) {}

void Q_Fence::update() {
  if (!textureClip || !reserveQuads(1)) return;
  // The ground is looked at only for a fence joined on one side, so an item (joined on both)
  // never reads the world.
  if (attachLeft != attachRight && Textures::hasTexture(textureName(), "end") &&
      !BlockTraits::isTrue(openWorldCell(static_cast<int32_t>(worldLocation.x), static_cast<int32_t>(worldLocation.y) - 1),
                           BlockProp::WALK_THROUGH_BLOCK_HIT)) {
    // The end post stays the clip: a later crop (a neighbour gone) cuts the end picture.
    textureClip = Textures::getTexture(textureName(), "end");
    if (attachLeft)
      writeMirrored(0, *textureClip);
    else
      writeWhole(0, *textureClip);
    return;
  }
  const double left = attachLeft ? 0 : 0.4375;
  const double right = attachRight ? 0 : 0.4375;
  writePart(0, *textureClip, left, 0, 1 - left - right, 1);
}

Q_Base& Q_Fence::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  const int32_t x = blockState.x.value_or(0);
  const int32_t y = blockState.y.value_or(0);
  worldLocation = quorant::Point(x, y);
  // Without an open world both neighbours read as air.
  joinNeighbours(*this, type, x, y);
  setTexture(type, false);
  return *this;
}

Q_Base& Q_Fence::fromItem(const quorant::Dyn& item) {
  const std::string type(ItemView(item).type());
  joinBoth(type);
  setTexture(type, true);
  return *this;
}

}  // namespace varnel
