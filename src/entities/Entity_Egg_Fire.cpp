/*
 * Flies a thrown fire egg one step a frame until it breaks or falls out of the world. run tests
 * the mobs first, then a block, and only a frame that meets neither moves and draws the egg.
 * Either break rolls the hatch, throws a burst and calls spreadFire before the egg is removed.
 */
#include "entities/Entity_Egg_Fire.hpp"

#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/ThrownFlight.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Egg_Fire, "entities.Entity_Egg_Fire");

namespace fire_egg_detail {
constexpr int32_t FIRE_TRIES = 2;
// An offset of 0 two times in three, else 1 (-1 only for a draw of exactly 0).
int32_t offset() { return quorant::Mathz::truncateToInt(3 * quorant::Random::uniform() - 1); }
}  // namespace fire_egg_detail

Entity_Egg_Fire::Entity_Egg_Fire() : Entity_Base(classInfo()) {}

void Entity_Egg_Fire::init() { entityPoolID = std::string(Entity_Projectile::POOL); }

void Entity_Egg_Fire::run() {
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Egg_Fire> self(this);
  World& w = *world;
  if (thrown_flight::fellOutOfWorld(y_)) {
    remove();
    return;
  }
  // With 0 it leaves the trail, with 5 it makes the burst of a break.
  const auto burst = [&](int32_t perLevel) { game->addParticles("chicken", 1, perLevel, {x_, 0}, {y_, 0}, true); };
  // A mob is met only in its body; it burns, unhurt.
  for (const std::string& mobId : w.mobs.keys()) {
    // A key whose mob cannot be found is passed over. The first hit ends the loop and the frame,
    // so one egg sets one mob alight.
    if (!game->getMob(mobId) || !Entity_Mob::mobCollisionPoint(*game, mobId, quorant::Point(x_, y_))) continue;
    thrown_flight::hatch(*game, x_, y_);
    w.burningEntities.set(mobId, quorant::Dyn(true));
    burst(5);
    spreadFire();
    remove();
    return;
  }
  burst(0);
  if (thrown_flight::hitsBlock(*game, x_, y_, xSpeed, ySpeed)) {
    thrown_flight::hatch(*game, x_, y_);
    burst(5);
    spreadFire();
    remove();
    return;
  }
  thrown_flight::fly(x_, y_, xSpeed, ySpeed);
  render();
}

void Entity_Egg_Fire::spreadFire() {
  using namespace fire_egg_detail;
  World& w = *world;
  for (int32_t i = 0; i < FIRE_TRIES; ++i) {
    const int32_t dx = offset();
    const int32_t dy = offset();
    const int32_t cx = CellCoords::floor(x_ + dx);
    // Rows count upward, so a dy of 1 is the cell above: at y_ = -64.3 the row is 64 for dy 0 and
    // 65 for dy 1.
    const int32_t cy = CellCoords::floor(-y_ + dy);
    if (cx == CellCoords::OUTSIDE || cy == CellCoords::OUTSIDE) continue;
    const std::string& id = w.getFG(cx, cy);
    // The burnable block stays. The fire goes into the cell over it, and only where that is air,
    // so no other block is replaced.
    if (id != "air" && BlockTraits::isTrue(id, BlockProp::FLAMMABLE) && w.getFG(cx, cy + 1) == "air")
      w.setFG(cx, cy + 1, "fire");
  }
}

const std::vector<int32_t>& Entity_Egg_Fire::render(int32_t) {
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!quads.empty()) thrown_flight::drawSprite(*this, entityMatrix, quads[0], "egg_fire", x_, y_);
  return quads;
}

}  // namespace varnel
