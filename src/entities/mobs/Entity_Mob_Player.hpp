// The player's entity: what stands for the player in mob logic (`World::player`).
//
// The world makes it once, with the id "char" and no world screen (the screen that opens the
// world sets `game` to itself and clears it when it goes); its record is whatever `World::mobs`
// holds under "char" then, which is usually nothing. The player's own state lives in World
// fields; other entities test against the player's hit box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "entities/Entity_Mob.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

class GameShared;
class World;

class Entity_Mob_Player : public Entity_Mob {
 public:
  // The id that names the player wherever an entity id is asked for (effects, riding, targets).
  static constexpr std::string_view PLAYER_ID = MobRecord::PLAYER_ID;

  Entity_Mob_Player();
  // The registry entry "entities.Entity_Mob_Player".
  static const quorant::ClassInfo* classInfo();

  // A new hit box, then the mob view of `id` over `World::mobs`.
  Entity_Mob_Player& construct(std::string id, GameShared* game, World* world);

  // The hit box that entities test against, in blocks with y downward: 1.4544 wide (wider than
  // the 0.6 of the block collisions) and 1.9998 tall, standing on the feet. The same rectangle on
  // every read, refreshed to the player's position.
  const quorant::Rectangle& get_hit();

  quorant::Rectangle hit;
};

}  // namespace varnel
