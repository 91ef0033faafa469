/*
 * Keeps one hit box for the player and recomputes it from the world's position on each read.
 */
#include "entities/mobs/Entity_Mob_Player.hpp"

#include <utility>

#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_Mob_Player, "entities.Entity_Mob_Player");

Entity_Mob_Player::Entity_Mob_Player() : Entity_Mob(classInfo()) {}

Entity_Mob_Player& Entity_Mob_Player::construct(std::string playerId, GameShared* screen, World* owner) {
  hit = quorant::Rectangle();
  Entity_Mob::construct(std::move(playerId), screen, owner);
  return *this;
}

const quorant::Rectangle& Entity_Mob_Player::get_hit() {
  // 0.7272 is half the width: worldX 10 and worldY 64 give x 9.2728 to 10.7272, y 62.0002 to 64.
  hit.set(world->worldX - 0.7272, world->worldY - 1.9998, 1.4544, 1.9998);
  return hit;
}

}  // namespace varnel
