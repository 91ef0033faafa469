// A lightning strike: a transient entity of the open world, kept in `World::entities` under its id
// until its own logic removes it.
//
// For now a strike is only its identity: where it lands, its bolt, the close thunder and the
// damage come with the other entities. `play` starts it, and a strike with nothing to run ends
// at once: it leaves `World::entities`.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class World;

class Entity_Lightning : public quorant::Object {
 public:
  Entity_Lightning(std::string entityType, quorant::Dyn container, std::string id, quorant::Dyn data, Game* game,
                   World* world);

  std::string type;        // "lightning"
  quorant::Dyn container;  // the strike's record (a string-keyed map)
  std::string id;          // its key in World::entities
  quorant::Dyn data;       // extra data, a list
  Game* game;
  World* world;
  bool played = false;

  void play();
};

}  // namespace varnel
