// A thrown egg, kept in `World::entities` under its id ("egg" and a number). Unlike arrows and
// spears it has no record in a World map: the entity is all there is of it.
//
// For now only what the throw gives it (its kind, id, position and speed): its flight, its
// landing (a chick now and then) and its drawing come with the other entities.
#pragma once

#include <string>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Egg : public Entity_Base {
 public:
  Entity_Egg();
  explicit Entity_Egg(const quorant::ClassInfo* cls);
  // The registry entry "entities.Entity_Egg".
  static const quorant::ClassInfo* classInfo();
  // Constructs a new egg of a kind ("egg", "fireegg", "enderpearl") under its id in the world's
  // entities, at (x, y) with its speeds.
  static void launch(const quorant::Ref<Entity_Egg>& entity, std::string kind, const std::string& id, GameShared* game,
                     World* world, double x, double y, double xSpeed, double ySpeed);

  double xSpeed = 0;
  double ySpeed = 0;

  // The position in blocks, y downward.
  double get_x() const override { return x_; }
  double get_y() const override { return y_; }
  void set_x(double x) { x_ = x; }
  void set_y(double y) { y_ = y; }

 private:
  double x_ = 0;
  double y_ = 0;
};

}  // namespace varnel
