/*
 * Picks one of four numbered pictures from the world tick; the first update adds the quad and asks
 * for frame events, and later ones rewrite that same quad.
 */
#include "renderers/blocks/Q_Magma.hpp"

#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Magma, "renderers.blocks.Q_Magma");

Q_Magma::Q_Magma() : Q_Base(classInfo()) {}

void Q_Magma::update() {
  if (!entity || textureID.isNull()) return;
  const int64_t tick = access ? access->get_tick() : 0;
  // Tick 50 gives 50 / 20 = 2, so picture "3"; tick 80 is back at picture "1".
  int64_t frame = (tick / 20) % 4;
  // The remainder keeps the sign of a negative tick: -20 gives -1, which becomes 3.
  if (frame < 0) frame += 4;
  textureClip = Textures::getTexture(textureName(), quorant::cat(frame + 1));
  const quorant::Rectangle& clip = *textureClip;
  if (quadPositions.empty()) {
    hasFrameEvent = true;
    quadPositions.push_back(entity->addQuad(destination, quorant::Point(clip.x, clip.y),
                                            quorant::Point(clip.get_width(), clip.get_height()), true,
                                            quorant::Point(1, 1)));
    return;
  }
  writeWhole(0, clip);
}

}  // namespace varnel
