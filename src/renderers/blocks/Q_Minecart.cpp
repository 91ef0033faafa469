/*
 * Writes one quad per update, or none without a picture or a reserved quad.
 */
#include "renderers/blocks/Q_Minecart.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Minecart, "renderers.blocks.Q_Minecart");

Q_Minecart::Q_Minecart() : Q_Base(classInfo()) {}

void Q_Minecart::update() {
  if (!textureClip || !reserveQuads(1)) return;
  // At x = 3 the picture spans 2.5 to 4.5, centred on the cell's middle, 3.5.
  writeAt(0, quorant::Vector3(destination.x - 0.5, destination.y, destination.z), *textureClip, false,
          quorant::Point(2, 1));
}

}  // namespace varnel
