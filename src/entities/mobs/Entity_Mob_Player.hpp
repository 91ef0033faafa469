// The player's entity.
//
// So far only what the world makes and keeps: the entity type "char", no entity record, and the
// world it belongs to; the world screen sets `game` to itself. The body, its movement and its
// drawing come with the entity core and the player.
#pragma once

#include <string>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class World;

class Entity_Mob_Player {
 public:
  Entity_Mob_Player(std::string entityType, quorant::Dyn record, World* owner)
      : type(std::move(entityType)), data(std::move(record)), world(owner) {}

  std::string type;
  std::string id;     // names the player among the entities
  quorant::Dyn data;  // the entity record; null for the player
  World* world;
  Game* game = nullptr;
};

}  // namespace varnel
