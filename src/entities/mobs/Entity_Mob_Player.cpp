#include "entities/mobs/Entity_Mob_Player.hpp"

#include "world/World.hpp"

namespace varnel {

const quorant::Rectangle& Entity_Mob_Player::get_hit() {
  hit.set(world->worldX - 0.7272, world->worldY - 1.9998, 1.4544, 1.9998);
  return hit;
}

void Entity_Mob_Player::teleportMob(const quorant::Point& target, double, int32_t, bool, bool) {
  world->worldX = target.x;
  world->worldY = target.y;
}

}  // namespace varnel
