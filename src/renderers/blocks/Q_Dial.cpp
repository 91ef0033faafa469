/*
 * Draws a turned dial under a frame, with the angle coming either from the derived class's reading
 * or from a random wander. update settles the angle first, then builds the dial's corners from it.
 * The angle lives in the renderer, so motion carries on from one update to the next.
 */
#include "renderers/blocks/Q_Dial.hpp"

#include <cstdint>
#include <numbers>

#include "items/ItemView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

Q_Dial::Q_Dial(const quorant::ClassInfo* cls, double turn, double scale) : Q_Base(cls), turn_(turn), scale_(scale) {}

Q_Base& Q_Dial::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), true);
  hasFrameEvent = true;
  textureClip = Textures::getTexture(textureName(), "dial");
  textureClipFrame = Textures::getTexture(textureName(), "frame");
  return *this;
}

// The angle is first shifted by a full turn when the target is more than half a turn away. From 6
// toward 0.5 it becomes 6 - 2pi = -0.28, then moves a tenth of the way to -0.20.
void Q_Dial::wander() {
  constexpr double pi = std::numbers::pi;
  const uint32_t tick = quorant::Quorant::instance ? quorant::Quorant::instance->tick : 0;
  if (tick % 8 == 0) targetRotation = 2 * pi * quorant::Random::uniform();
  double a = rotation;
  if (a - pi > targetRotation)
    a -= 2 * pi;
  else if (a + pi < targetRotation)
    a += 2 * pi;
  rotation = a + (targetRotation - a) / 10;
}

void Q_Dial::update() {
  if (!textureClip || !reserveQuads(2)) return;
  // With no world open (an icon in a menu) the dial keeps its angle.
  if (access) {
    randomize = access->get_sceneNum() != 1;
    if (randomize)
      wander();
    else
      rotation = reading(*access);
  }
  quorant::Matrix4 m;
  // The cell's centre is moved to the origin before turning and scaling; without that the dial
  // would swing about its corner. The last two moves put it back and carry it to the destination.
  m.translate(-0.5, -0.5).rotate2D(rotation + turn_);
  if (scale_ != 1) m.scale2D(scale_);
  m.translate(0.5, 0.5).scale2D(1).translate(destination.x, destination.y);
  const std::vector<double> corners = quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 1, 1), m);
  const quorant::Rectangle& dial = *textureClip;
  entity->updateQuad(quadPositions[0], std::nullopt, quorant::Point(dial.x, dial.y),
                     quorant::Point(dial.get_width(), dial.get_height()), std::nullopt, &corners, nullptr, nullptr);
  if (textureClipFrame)
    writeWhole(1, *textureClipFrame);
  else
    writeEmpty(1);
}

}  // namespace varnel
