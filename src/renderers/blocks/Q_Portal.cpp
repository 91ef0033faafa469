#include "renderers/blocks/Q_Portal.hpp"

#include <cmath>
#include <numbers>

#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Portal, "renderers.blocks.Q_Portal");

Q_Portal::Q_Portal() : Q_Base(classInfo()) {}

std::vector<double> Q_Portal::turningUVs(double a) {
  // Corners on the circle of radius 0.5 about the picture's centre, a quarter turn apart:
  // top-left at a, bottom-left a + pi/2, bottom-right a + pi, top-right a + 3pi/2.
  auto u = [a](double quarter) { return 0.5 + 0.5 * std::cos(a + quarter * std::numbers::pi / 2); };
  auto v = [a](double quarter) { return 0.5 + 0.5 * std::sin(a + quarter * std::numbers::pi / 2); };
  const double tlU = u(0), tlV = v(0), blU = u(1), blV = v(1), brU = u(2), brV = v(2), trU = u(3), trV = v(3);
  return {tlU, tlV, blU, blV, trU, trV, trU, trV, blU, blV, brU, brV};
}

double Q_Portal::angle() const {
  // An icon in a menu has no world: it stands at tick 0.
  const int32_t tick = access ? access->get_tick() : 0;
  return rotSpeed * tick;
}

void Q_Portal::update() {
  if (!textureClip || !entity) return;
  if (!quadPositions.empty() && !isItem) {
    frameEvent();
    return;
  }
  reserveQuads(2);
  textureClip = Textures::getTexture(textureName());
  const quorant::Rectangle& glow = Textures::getTexture(textureName(), "gradient");
  // Cells of even coordinate sum turn one way, the others the other (the remainder keeps the
  // sign of the sum, so (-1, 0) turns like (1, 0)).
  const double c = std::fmod(worldLocation.x + worldLocation.y, 2) == 0 ? -3 : 3;
  rotSpeed = c / 180 * std::numbers::pi * 0.5;
  const quorant::Rectangle& clip = *textureClip;
  const std::vector<double> uvs = turningUVs(angle());
  entity->updateQuad(quadPositions[0], quorant::Vector3(destination.x, destination.y, 0),
                     quorant::Point(clip.x, clip.y), quorant::Point(clip.get_width(), clip.get_height()),
                     quorant::Point(1, 1), nullptr, &uvs);
  if (isItem) {
    entity->updateQuad(quadPositions[1], quorant::Vector3(0, 0, 0), quorant::Point(0, 0), quorant::Point(0, 0),
                       std::nullopt, nullptr, nullptr);
    return;
  }
  // The glow stands upright over the cell above, whatever is there.
  entity->updateQuad(quadPositions[1], quorant::Vector3(destination.x, destination.y - 1, 0),
                     quorant::Point(glow.x, glow.y), quorant::Point(clip.get_width(), clip.get_height()),
                     quorant::Point(1, 1), nullptr, nullptr);
}

void Q_Portal::frameEvent() {
  if (quadPositions.empty() || !entity) return;
  const std::vector<double> uvs = turningUVs(angle());
  entity->updateQuad(quadPositions[0], std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, &uvs);
}

Q_Base& Q_Portal::fromBlock(const BlockState& blockState) {
  setTexture(blockState.type.value_or(""), false);
  hasFrameEvent = true;
  if (blockState.x) worldLocation.x = *blockState.x;
  if (blockState.y) worldLocation.y = *blockState.y;
  isItem = false;
  return *this;
}

Q_Base& Q_Portal::fromItem(const quorant::Dyn& item) {
  Q_Base::fromItem(item);
  isItem = true;
  return *this;
}

}  // namespace varnel
