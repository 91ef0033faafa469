#include "entities/mobs/Entity_Mob_Player.hpp"

#include "world/World.hpp"

namespace varnel {

const quorant::Rectangle& Entity_Mob_Player::get_hit() {
  hit.set(world->worldX - 0.7272, world->worldY - 1.9998, 1.4544, 1.9998);
  return hit;
}

}  // namespace varnel
