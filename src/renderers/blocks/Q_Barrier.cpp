/*
 * Draws one quad whose size alone separates an item from a placed barrier: 1 by 1 when visible, 0
 * by 0 otherwise.
 */
#include "renderers/blocks/Q_Barrier.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Barrier, "renderers.blocks.Q_Barrier");

Q_Barrier::Q_Barrier() : Q_Base(classInfo()) {}

void Q_Barrier::update() {
  if (!textureClip || !entity) return;
  const quorant::Rectangle& c = *textureClip;
  const quorant::Point size = visible ? quorant::Point(1, 1) : quorant::Point(0, 0);
  if (quadPositions.empty()) {
    quadPositions.push_back(entity->addQuad(destination, quorant::Point(c.x, c.y),
                                            quorant::Point(c.get_width(), c.get_height()), true, size));
    return;
  }
  // Later updates pass only the place and size; the clip's position and extent were given when the
  // quad was added.
  entity->updateQuad(quadPositions[0], destination, std::nullopt, std::nullopt, size);
}

Q_Base& Q_Barrier::fromItem(const quorant::Dyn& item) {
  visible = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
