/*
 * Narrows the inherited wool quad to a strip, placed by whether fromItem has run.
 */
#include "renderers/blocks/Q_Carpet.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Carpet, "renderers.blocks.Q_Carpet");

Q_Carpet::Q_Carpet() : Q_Wool(classInfo()) {}

Q_Base& Q_Carpet::fromItem(const quorant::Dyn& item) {
  isItem = true;
  return Q_Wool::fromItem(item);
}

Q_Wool::Placement Q_Carpet::placement() const {
  const quorant::Rectangle& clip = *textureClip;
  // For the item 0.875 - 0.4375 = 0.4375, so the 0.125 strip has 0.4375 of a cell on either side.
  const double lift = isItem ? -0.4375 : 0;
  return {quorant::Vector3(destination.x, destination.y + 0.875 + lift, 0), quorant::Point(clip.x, clip.y + 0.875),
          quorant::Point(clip.get_width(), 0.125 * clip.get_height()), quorant::Point(1, 0.125)};
}

}  // namespace varnel
