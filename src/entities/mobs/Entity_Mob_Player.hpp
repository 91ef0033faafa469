// The player's entity.
//
// What the world makes and keeps: the entity type and id "char", no entity record, and the
// world it belongs to; the world screen sets `game` to itself. Other entities test against the
// player's hit box; the player itself moves and draws through the world screen.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace varnel {

class Game;
class World;

class Entity_Mob_Player {
 public:
  // The id that names the player wherever an entity id is asked for (effects, riding, targets).
  static constexpr std::string_view PLAYER_ID = "char";

  Entity_Mob_Player(std::string entityType, quorant::Dyn record, World* owner)
      : type(std::move(entityType)), data(std::move(record)), world(owner) {}

  // The hit box that entities test against, in blocks with y downward: 1.4544 wide (wider than
  // the 0.6 of the block collisions) and 1.9998 tall, standing on the feet. Refreshed on every read.
  const quorant::Rectangle& get_hit();
  // Moves the player to a free spot within `distance` of the target (y downward), trying
  // `attempts` times. For now the player is put on the target point itself: the search for a
  // free spot comes with the entity core.
  void teleportMob(const quorant::Point& target, double distance, int32_t attempts, bool third, bool fourth);

  std::string type;
  std::string id{PLAYER_ID};  // names the player among the entities
  quorant::Dyn data;  // the entity record; null for the player
  World* world;
  Game* game = nullptr;
  quorant::Rectangle hit;
};

}  // namespace varnel
