/*
 * Draws half of a texture into half of a cell. fromBlock or fromItem settles state and isItem,
 * which update then reads to place the quad.
 */
#include "renderers/blocks/Q_Slab.hpp"

#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Slab, "renderers.blocks.Q_Slab");

Q_Slab::Q_Slab() : Q_Base(classInfo()) {}

void Q_Slab::update() {
  if (!textureClip || !reserveQuads(1)) return;
  const quorant::Rectangle& clip = *textureClip;
  const double ch = clip.get_height();
  const bool lower = state == 1;
  // Drawing y grows downward: with destination.y 4 a lower slab covers 4.5 to 5, and as an item
  // 4.25 to 4.75.
  double y = lower ? destination.y + 0.5 : destination.y;
  if (isItem) y -= 0.25;
  entity->updateQuad(quadPositions[0], quorant::Vector3(destination.x, y, 0),
                     quorant::Point(clip.x, lower ? clip.y + ch * 0.5 : clip.y),
                     quorant::Point(clip.get_width(), ch * 0.5), quorant::Point(1, 0.5));
}

Q_Base& Q_Slab::fromBlock(const BlockState& blockState) {
  const quorant::Dyn& s = blockState.states1;
  state = s.isNull() || state_values::numberValue(s) == 1 ? 1 : 2;
  return Q_Base::fromBlock(blockState);
}

Q_Base& Q_Slab::fromItem(const quorant::Dyn& item) {
  isItem = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
