/*
 * Draws a placed door cell as one quad and a door icon as two. fromBlock or fromItem must run
 * first: they choose the clips, the mirroring and isItem, and update follows isItem to the
 * matching writer.
 */
#include "renderers/blocks/Q_Door.hpp"

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Door, "renderers.blocks.Q_Door");

Q_Door::Q_Door() : Q_Base(classInfo()) {}

void Q_Door::update() {
  if (isItem)
    updateItem();
  else
    updateBlock();
}

void Q_Door::updateBlock() {
  if (!textureClip || !reserveQuads(1)) return;
  writeAt(0, destination, *textureClip, flip);
}

void Q_Door::updateItem() {
  if (!textureClip || !textureClip2 || !reserveQuads(2)) return;
  const quorant::Point half(0.5, 0.5);
  // Half-size quads: 0.25 + 0.5 + 0.25 fills the cell's width, and the second starts 0.5 further
  // down, as y grows downward here.
  writeAt(0, quorant::Vector3(destination.x + 0.25, destination.y, 0), *textureClip, false, half);
  writeAt(1, quorant::Vector3(destination.x + 0.25, destination.y + 0.5, 0), *textureClip2, false, half);
}

Q_Base& Q_Door::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  setTexture(type, false);
  // Row 0 means this cell holds the hanging state itself; any other value is the offset in y to
  // the cell that does.
  const int32_t row = BlockTraits::doorStateRow(type);
  if (row == 0) {
    flip = BlockTraits::doorFlipped(blockState.states1);
  } else {
    // An upper cell hangs as its lower cell does.
    flip = access &&
           BlockTraits::doorFlipped(access->getState(blockState.x.value_or(0), blockState.y.value_or(0) + row));
  }
  isItem = false;
  return *this;
}

Q_Base& Q_Door::fromItem(const quorant::Dyn& item) {
  const std::string type = ItemView(item).type();
  setTexture(type, true, "open_top");
  textureClip2 = Textures::getTexture(textureName(), "open_bottom");
  flip = false;
  isItem = true;
  return *this;
}

}  // namespace varnel
