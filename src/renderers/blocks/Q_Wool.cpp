/*
 * Draws a grey texture through a tint that can change each frame. fromBlock and fromItem store the
 * colour, cell and clip; update then adds the quad once, and frameEvent rewrites that same quad
 * afterwards. Subclasses change the result through placement and tint, which both write paths
 * call.
 */
#include "renderers/blocks/Q_Wool.hpp"

#include <cmath>

#include "items/ItemView.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Wool, "renderers.blocks.Q_Wool");

Q_Wool::Q_Wool() : Q_Base(classInfo()) {}
Q_Wool::Q_Wool(const quorant::ClassInfo* cls) : Q_Base(cls) {}

void Q_Wool::update() {
  if (!quadPositions.empty()) {
    frameEvent();
    return;
  }
  addTheQuad();
}

void Q_Wool::frameEvent() {
  if (!textureClip || !entity) return;
  // This cannot loop: addTheQuad never calls back into frameEvent.
  if (quadPositions.empty()) {
    addTheQuad();
    return;
  }
  const Placement p = placement();
  const auto colour = tint(false);
  entity->updateQuad(quadPositions[0], p.position, p.clipAt, p.clipSize, p.size, nullptr, nullptr,
                     colour ? &*colour : nullptr);
}

void Q_Wool::addTheQuad() {
  if (!textureClip || !entity) return;
  const Placement p = placement();
  const auto colour = tint(true);
  quadPositions.push_back(
      entity->addQuad(p.position, p.clipAt, p.clipSize, true, p.size, nullptr, nullptr, colour ? &*colour : nullptr));
}

Q_Wool::Placement Q_Wool::placement() const {
  const quorant::Rectangle& clip = *textureClip;
  return {destination, quorant::Point(clip.x, clip.y), quorant::Point(clip.get_width(), clip.get_height()),
          quorant::Point(1, 1)};
}

// The flag is ignored here, so the quad gets the same tint when added as when rewritten.
std::optional<quorant::QuadPoolEntity::AttribValues> Q_Wool::tint(bool) const {
  if (color.empty()) return std::nullopt;
  if (color == RAINBOW) {
    const auto [r, g, b] = rainbowNow();
    return colorValues(r, g, b, 1);
  }
  return tableColorValues(color);
}

// Each channel is a sine moved into 0 to 1 with its own period: red repeats after about 239 ticks,
// green 314, blue 201. At cell (0, 0) and tick 0 every sine is 0, which gives the grey (0.5, 0.5,
// 0.5).
std::array<double, 3> Q_Wool::rainbow(quorant::Point cell, double tick) {
  const double t = 0.5 * tick;
  const double x = 30 * cell.x;
  const double y = 30 * cell.y;
  return {0.5 + 0.5 * std::sin((t + x / 5 - y / 7) / 19), 0.5 + 0.5 * std::sin((t - 0.25 * x - y / 9) / 25),
          0.5 + 0.5 * std::sin(0.0625 * (y / 5 + t + x / 3))};
}

std::array<double, 3> Q_Wool::rainbowNow() const {
  // An item drawn outside a world (a menu's icon) shows the colour of tick 0.
  return rainbow(worldLocation, access ? access->get_tick() : 0);
}

void Q_Wool::takeColor(const quorant::Dyn& value) {
  std::optional<std::string> name = tableColorName(value);
  if (!name) return;
  color = std::move(*name);
  if (color == RAINBOW) hasFrameEvent = true;
}

Q_Base& Q_Wool::fromBlock(const BlockState& blockState) {
  setBlockTextureID(blockState.type.value_or(""), false);
  takeColor(blockState.states1);
  // The cell shifts the rainbow's phase, which makes neighbouring blocks differ; an absent
  // coordinate keeps the value already held.
  if (blockState.x) worldLocation.x = *blockState.x;
  if (blockState.y) worldLocation.y = *blockState.y;
  textureClip = Textures::getTexture(textureName());
  return *this;
}

Q_Base& Q_Wool::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), true);
  takeColor(itemVariant(item));
  textureClip = Textures::getTexture(textureName());
  return *this;
}

}  // namespace varnel
