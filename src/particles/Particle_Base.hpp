// A particle of the world view, kept by its world screen in `Game::particles` while it lives.
//
// For now a particle only joins its world screen's list where it starts; moving, drawing and
// ending come with the particles subsystem.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class World;

class Particle_Base : public quorant::Object {
 public:
  // Joins `game`'s particles at (x, y) in world units.
  Particle_Base(double x, double y, Game& game, World& world);

  Game& game;
  World& world;
  std::string id;
  double x = 0;
  double y = 0;

  // Moves the particle by one frame and draws it.
  virtual void update() {}
};

}  // namespace varnel
