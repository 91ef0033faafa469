/*
 * Applies reported throws and endings to the world's entity map. Both functions build the same
 * key, ID_PREFIX plus the id, so an ending finds the ball its throw stored.
 */
#include "scavenger/DirtBalls.hpp"

#include <cmath>

#include "contract/GameShared.hpp"
#include "quorant/Dyn.hpp"
#include "scavenger/Entity_Dirt_Ball.hpp"
#include "world/World.hpp"

namespace varnel::dirt_balls {

void throwDirtBall(GameShared& game, const std::string& id, double x, double y, double speed, double angle,
                   const std::string& ownerMemberID) {
  if (!game.world || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(speed) || !std::isfinite(angle)) return;
  World& w = *game.world;
  const std::string key = std::string(Entity_Dirt_Ball::ID_PREFIX) + id;
  auto ball = quorant::makeRef<Entity_Dirt_Ball>();
  ball->construct("dirtball", quorant::Dyn(), key, quorant::Dyn(), &game, &w);
  w.entities.set(key, quorant::Dyn::instance(ball));
  // Speed is in blocks per 30 steps: speed 30 at angle 0 starts the ball 3 blocks to the right and
  // 1.5 above y.
  ball->set_x(x + std::cos(angle) * speed / 30 * 3);
  ball->set_y(y - 1.5 + std::sin(angle) * speed / 30 * 3);
  ball->xSpeed = std::cos(angle) * speed;
  ball->ySpeed = std::sin(angle) * speed;
  ball->ownerMemberID = ownerMemberID;
}

void removeDirtBall(GameShared& game, const std::string& id, bool hit) {
  if (!game.world) return;
  const quorant::Dyn view = game.world->entities.get(std::string(Entity_Dirt_Ball::ID_PREFIX) + id);
  auto* ball = view.isInstance() ? dynamic_cast<Entity_Dirt_Ball*>(&view.object()) : nullptr;
  if (!ball) return;
  // Removal may drop the map's reference, so this one keeps the ball alive until the calls return.
  quorant::Ref<Entity_Dirt_Ball> keep(ball);
  ball->hitEffects(hit, false);
  ball->remove();
}

}  // namespace varnel::dirt_balls
