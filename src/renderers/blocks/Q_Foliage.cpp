/*
 * Draws a plant as one quad, with the mirroring picked at random while no quad is held and kept
 * for later updates.
 */
#include "renderers/blocks/Q_Foliage.hpp"

#include "quorant/Random.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Foliage, "renderers.blocks.Q_Foliage");

Q_Foliage::Q_Foliage() : Q_Base(classInfo()) {}
Q_Foliage::Q_Foliage(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_Foliage::update() {
  if (!textureClip || !entity) return;
  if (quadPositions.empty()) {
    reserveQuads(1);
    flip = quorant::Random::uniform() < 0.5;
  }
  // An item draws a random flip too, but isItem masks it here.
  writeAt(0, destination, *textureClip, flip && !isItem);
}

Q_Base& Q_Foliage::fromItem(const quorant::Dyn& item) {
  isItem = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
