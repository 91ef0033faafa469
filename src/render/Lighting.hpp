// The light overlay of the world view: the darkness and the lights, drawn into a scene of its
// own that is laid over the world.
//
// For now the overlay draws nothing; the lighting subsystem builds it.
#pragma once

#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Game;

class Lighting : public quorant::Object {
 public:
  explicit Lighting(Game& game);

  Game& game;

  // Advances the flicker and queues the overlay for this frame.
  void update();
  // Fits the overlay to the screen's new size.
  void resize();
  // Forgets the light of a position whose block is removed (its key "blockX" + x + "Y" + y).
  // There are no lights yet, so nothing to forget.
  void removeLight(std::string_view key);
};

}  // namespace varnel
