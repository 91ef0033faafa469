// A water droplet or bubble: in air it falls as a spinning droplet and dies on the first block
// that is neither air nor water; in water it becomes a bubble that rises ("up") or sinks swaying
// ("down") and bursts where the water ends. Splashes of the player, mobs, rafts, bobbers and rain,
// and the bubbles of water blocks. Frozen, still shown, while paused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Water : public Particle_Base {
 public:
  // The state the particle is in: new (its first unpaused frame is to come), a bubble, a droplet.
  static constexpr int32_t NEW = 1;
  static constexpr int32_t BUBBLE = 2;
  static constexpr int32_t DROPLET = 3;

  // Near (x, y): moved by up to a sixth of a block each way after the registration.
  Particle_Water(double x, double y, GameShared* game, World* world);

  // Thirtieths of a block per frame, y downward; the horizontal one unset until the first set-up
  // picks both.
  std::optional<double> xqSpeed;
  double yqSpeed = 0;
  // Once in water, leaving it ends the particle: a bubble never turns back into a droplet.
  bool wasABubble = false;
  // How a bubble moves: "up" straight, "down" sinking and swaying.
  std::string bubbleDirection = "up";
  // The phase of a sinking bubble's sway.
  double randomStartingNumber = 0;
  int32_t currentFrame = NEW;
  // A droplet's frame count, and its spin in degrees.
  int32_t frame = 1;
  double rotation = 0;
  // A bubble's life left; never a tint: water particles draw opaque.
  double alpha = 1;
  quorant::Rectangle texture;

  // Picks the speeds the first time; each run halves them (a spawner that sets the direction
  // runs it again, so its particles start at a quarter of the picked speeds).
  void init() override;
  void update() override;

 private:
  // Takes a new state: a frame with neither motion nor a shown quad.
  void become(int32_t state);
};

}  // namespace varnel
