#include "renderers/blocks/Q_Fire.hpp"

#include <cmath>

#include "app/Game.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "render/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Fire, "renderers.blocks.Q_Fire");

namespace q_fire_detail {
std::string framePick() { return quorant::cat(static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4)) + 1); }
}  // namespace q_fire_detail

Q_Fire::Q_Fire() : Q_Base(classInfo()) {}

const quorant::QuadPoolEntity::AttribValues& Q_Fire::alphaReduction() {
  static const quorant::QuadPoolEntity::AttribValues halfOpaque = colorValues(1, 1, 1, 0.5);
  return halfOpaque;
}

void Q_Fire::update() {
  if (!entity) return;
  Game* game = World::openGame();
  // Outside a world (an icon in a menu) the tick reads 0.
  const int32_t tick = game && game->world ? game->world->tick : 0;
  if (quadPositions.empty()) {
    reserveQuads(4);
    randomTexture = q_fire_detail::framePick();
  } else if (tick % 2 == 0) {
    randomTexture = q_fire_detail::framePick();
  }
  // Every flame picks its picture whether it is lit or not, in this order.
  const std::string frames[4] = {randomTexture, q_fire_detail::framePick(), q_fire_detail::framePick(),
                                 q_fire_detail::framePick()};
  const bool lit[4] = {litTop, litLeft, litRight, litBottom};
  const double x = destination.x;
  const double y = destination.y;
  // Top: upside down in the top 0.4; left and right: a quarter turn, base on that side, leaning
  // 0.3 above the cell. Paired with the default uvs.
  const std::vector<double> corners[3] = {
      {x + 1, y + 0.4, 0, x + 1, y, 0, x, y + 0.4, 0, x, y + 0.4, 0, x + 1, y, 0, x, y, 0},
      {x + 0.6, y - 0.3, 0, x, y, 0, x + 0.6, y + 0.7, 0, x + 0.6, y + 0.7, 0, x, y, 0, x, y + 1, 0},
      {x + 0.4, y + 0.7, 0, x + 1, y + 1, 0, x + 0.4, y - 0.3, 0, x + 0.4, y - 0.3, 0, x + 1, y + 1, 0, x + 1, y, 0},
  };
  for (size_t i = 0; i < 4; ++i) {
    if (!lit[i]) {
      writeEmpty(i);
      continue;
    }
    const quorant::Rectangle& clip = Textures::getTexture(textureName(), frames[i]);
    const quorant::Point clipAt(clip.x, clip.y);
    const quorant::Point clipSize(clip.get_width(), clip.get_height());
    if (i < 3)
      entity->updateQuad(quadPositions[i], destination, clipAt, clipSize, std::nullopt, &corners[i], nullptr,
                         &alphaReduction());
    else
      entity->updateQuad(quadPositions[i], destination, clipAt, clipSize, quorant::Point(1, 1), nullptr, nullptr,
                         &alphaReduction());
  }
}

Q_Base& Q_Fire::fromBlock(const BlockState& blockState) {
  setTexture(blockState.type.value_or(""), false);
  hasFrameEvent = true;
  const int32_t x = blockState.x.value_or(0);
  const int32_t y = blockState.y.value_or(0);
  Game* game = World::openGame();
  const World* world = game ? game->world.get() : nullptr;
  litBottom = world && world->canBeOnFire(x, y - 1);
  litLeft = world && world->canBeOnFire(x - 1, y);
  litRight = world && world->canBeOnFire(x + 1, y);
  litTop = world && world->canBeOnFire(x, y + 1);
  return *this;
}

Q_Base& Q_Fire::fromItem(const quorant::Dyn& item) {
  Q_Base::fromItem(item);
  hasFrameEvent = false;
  setLit(true, false, false, false);
  return *this;
}

void Q_Fire::setLit(bool bottom, bool left, bool right, bool top) {
  litBottom = bottom;
  litLeft = left;
  litRight = right;
  litTop = top;
}

}  // namespace varnel
