/*
 * Draws a vessel and, while exposed, a background and a fill over it, in three quads reserved
 * together. The first update writes the vessel and leaves the other two blank even when exposed is
 * set, so contents need a second update. Quad order is fixed: vessel, background, fill.
 */
#include "renderers/blocks/Q_Cauldron.hpp"

#include "renderers/Textures.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Cauldron, "renderers.blocks.Q_Cauldron");

Q_Cauldron::Q_Cauldron() : Q_Base(classInfo()) {}

void Q_Cauldron::update() {
  if (!textureClip || !entity) return;
  const quorant::Rectangle& clip = *textureClip;
  if (quadPositions.empty()) {
    // The contents' places are taken, showing nothing, until the block shows them.
    reserveQuads(3);
    writeWhole(0, clip);
    for (size_t slot : {size_t(1), size_t(2)})
      entity->updateQuad(quadPositions[slot], destination, quorant::Point(clip.x, clip.y), quorant::Point(0, 0));
    return;
  }
  writeWhole(0, clip);
  // Blanking gives both contents quads a texture extent of zero but keeps their slots for the next
  // exposure.
  if (!exposed) {
    for (size_t slot : {size_t(1), size_t(2)})
      entity->updateQuad(quadPositions[slot], destination, std::nullopt, quorant::Point(0, 0));
    return;
  }
  const std::string_view name = textureName();
  writeWhole(1, Textures::getTexture(name, "background"));
  const bool finished = state == 1 && Textures::hasTexture(name, "foreground_final");
  const quorant::Rectangle& fill = Textures::getTexture(name, finished ? "foreground_final" : "foreground");
  // The lowest `state` of the cell shows the lowest `state` of the fill.
  const double s = state;
  // With state 0.25 the quad starts 0.75 down the cell, is 0.25 high and samples the picture's
  // last quarter, so the fill is cropped, not squashed.
  entity->updateQuad(quadPositions[2], quorant::Vector3(destination.x, destination.y + 1 - s, destination.z),
                     quorant::Point(fill.x, fill.y + (1 - s) * fill.get_height()),
                     quorant::Point(fill.get_width(), s * fill.get_height()), quorant::Point(1, s));
}

}  // namespace varnel
