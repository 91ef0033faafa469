// The world screen's particles: spawning them by kind name at the player's particle setting, and
// their pass of each frame (move, age, draw the one pool, end).
//
// Owned by the world screen (`Game::worldParticles`), which forwards `addParticles` and
// `runParticles` to it. The live particles and their pool are the screen's own fields
// (`Game::particles`, `Game::particleEntity`), which other subsystems read too; this part keeps
// the pass's snapshot buffer.
#pragma once

#include <cstdint>
#include <string_view>

#include "particles/ParticlePass.hpp"
#include "particles/ParticleSpan.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class GameShared;


class WorldParticles {
 public:
  explicit WorldParticles(GameShared& game) : game_(game) {}
  WorldParticles(const WorldParticles&) = delete;
  WorldParticles& operator=(const WorldParticles&) = delete;

  // Spawns base + (setting - 1) x perLevel particles of the kind (none at setting 0 unless
  // forced), each at a fresh random point of the spans; "torchtip" makes exactly one at the
  // spans' starts. A kind outside the kind table spawns nothing.
  void addParticles(std::string_view kind, int32_t base, int32_t perLevel, ParticleSpan x, ParticleSpan y,
                    bool force, const quorant::Dyn& options);
  // The pass: every particle's update, the pool's reset, its camera transform, and its one draw.
  void runParticles();

  // The most particles one pass has held (the snapshot's kept size).
  size_t passCapacity() const { return pass_.capacity(); }

 private:
  GameShared& game_;
  ParticlePass pass_;
};

}  // namespace varnel
