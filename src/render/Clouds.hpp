// The cloud layer of the world view.
//
// For now there are no clouds; the sky subsystem builds them.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;
class World;

class Clouds : public quorant::Object {
 public:
  Clouds(Game& game, World& world);

  Game& game;
  World& world;

  // Moves, fades and queues the clouds; they stand still while the world is paused.
  void update();
};

}  // namespace varnel
