/*
 * Writes one quad tinted with a fixed grey, built on first use and shared by all instances.
 */
#include "renderers/blocks/Q_Backdrop.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Backdrop, "renderers.blocks.Q_Backdrop");

Q_Backdrop::Q_Backdrop() : Q_Base(classInfo()) {}

void Q_Backdrop::update() {
  if (!textureClip || !reserveQuads(1)) return;
  static const auto darker = colorValues(0.6, 0.6, 0.6, 1);
  writeWhole(0, *textureClip, &darker);
}

}  // namespace varnel
