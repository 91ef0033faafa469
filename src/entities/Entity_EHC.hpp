// An ender crystal: the view of one record of `World::enderCrystals` ([column, row], the row
// counted upward), kept in `World::entities` under the crystal's id.
//
// For now only its destruction: the crystal's drawing, its beam to the dragon and its frame come
// with the other entities, and the explosion itself is the world screen's (for now a blast of the
// one cell under the crystal).
#pragma once

#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;
class WorldAccess;

class Entity_EHC : public quorant::Object {
 public:
  Entity_EHC(std::string entityType, quorant::Dyn container, std::string id, quorant::Dyn data, WorldAccess* access,
             World* world);

  std::string type;        // "enderCrystal"
  quorant::Dyn container;  // World::enderCrystals
  std::string id;          // its key there and in World::entities
  quorant::Dyn data;       // its record
  // The open world's view its explosion goes through; null outside an open world.
  WorldAccess* access;
  World* world;

  // Column and row of the crystal's record (0 when it holds no number).
  double get_x() const;
  double get_y() const;
  // Destroys the crystal: bedrock where it stood, an explosion of power 8 just above, and the
  // crystal's record and view removed.
  void explod();
};

}  // namespace varnel
