#include "renderers/blocks/Q_Fence.hpp"

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Fence, "renderers.blocks.Q_Fence");

Q_Fence::Q_Fence() : Q_Base(classInfo()) {}

void Q_Fence::update() {
  if (!textureClip) return;
  const bool fresh = quadPositions.empty();
  if (!reserveQuads(1)) return;
  // The ground is looked at only for a fence joined on one side, so an item (joined on both)
  // never reads the world.
  if (attachLeft != attachRight && Textures::hasTexture(textureName(), "end") &&
      !BlockTraits::isTrue(openWorldCell(static_cast<int32_t>(worldLocation.x), static_cast<int32_t>(worldLocation.y) - 1),
                           BlockProp::WALK_THROUGH_BLOCK_HIT)) {
    // The end post stays the clip: a later crop (a neighbour gone) cuts the end picture.
    textureClip = Textures::getTexture(textureName(), "end");
    writeOnce(*this, fresh, attachLeft ? Form::MIRRORED : Form::WHOLE, *textureClip);
    return;
  }
  const double left = attachLeft ? 0 : 0.4375;
  const double right = attachRight ? 0 : 0.4375;
  writeOnce(*this, fresh, Form::PART, *textureClip, left, right);
}

Q_Base& Q_Fence::fromBlock(const BlockState& blockState) {
  const std::string_view type = blockState.type ? std::string_view(*blockState.type) : std::string_view();
  const int32_t x = blockState.x.value_or(0);
  const int32_t y = blockState.y.value_or(0);
  worldLocation = quorant::Point(x, y);
  // Without an open world both neighbours read as air.
  joinNeighbours(*this, type, x, y);
  blockTexture(*this, type);
  return *this;
}

Q_Base& Q_Fence::fromItem(const quorant::Dyn& item) {
  const std::string type(ItemView(item).type());
  joinBoth(type);
  setTexture(type, true);
  return *this;
}

}  // namespace varnel
