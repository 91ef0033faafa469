// The entity object of a mob: its drawing and behaviour over the mob's record in `World::mobs`.
//
// For now a mob entity is only a handle on its record: it neither moves nor draws. Making a mob
// adds its record and removing one takes the record away; the mob kinds, their table and their
// counters come with the entity and mob subsystems.
#pragma once

#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;

class Entity_Mob : public quorant::Object {
 public:
  Entity_Mob(Game& game, std::string id);

  Game& game;
  std::string id;

  // Adds the record of a new mob of `kind` at (x, y) with the name; returns its id.
  static std::string spawnMob(Game& game, std::string_view kind, double x, double y,
                              const quorant::Dyn& name = quorant::Dyn());
  // Removes the mob's record and entity.
  void removeMob(std::string_view mobId);
};

}  // namespace varnel
