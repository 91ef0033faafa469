// A thrown egg, kept in `World::entities` under its id ("egg" and a number). Unlike arrows and
// spears it has no record in a World map: the entity is all there is of it.
//
// For now only what the throw gives it (its kind, id, position and speed): its flight, its
// landing (a chick now and then) and its drawing come with the other entities.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class World;

class Entity_Egg : public quorant::Object {
 public:
  Entity_Egg(std::string entityType, quorant::Dyn record, std::string id, quorant::Dyn container, Game* game,
             World* world);

  std::string type;        // "egg", "fireegg" or "enderpearl"
  quorant::Dyn data;       // none: thrown things keep no record
  std::string id;          // its key in World::entities
  quorant::Dyn container;  // none
  Game* game;
  World* world;
  double xSpeed = 0;
  double ySpeed = 0;

  // The position in blocks, y downward.
  double get_x() const { return x_; }
  double get_y() const { return y_; }
  void set_x(double x) { x_ = x; }
  void set_y(double y) { y_ = y; }

 private:
  double x_ = 0;
  double y_ = 0;
};

}  // namespace varnel
