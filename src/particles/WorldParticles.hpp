// The world screen's particles: spawning them by kind name at the player's particle setting, and
// their pass of each frame (move, age, draw the one pool, end).
//
// Owned by the world screen (`Game::worldParticles`), which forwards `addParticles` and
// `runParticles` to it. The live particles and their pool are the screen's own fields
// (`Game::particles`, `Game::particleEntity`), which other subsystems read too; this part keeps
// the pass's snapshot buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "contract/ParticleSpan.hpp"
#include "particles/ParticlePass.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/QuadBatchEntity.hpp"

namespace quorant {
class QuadPoolEntity;
class Scene;
}  // namespace quorant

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
  void addParticles(std::string_view kind, int32_t base, int32_t perLevel, ParticleSpan x, ParticleSpan y, bool force,
                    const quorant::Dyn& options);
  // The pass: the pool's camera transform, every particle's update (its quad kept inside the view
  // while `fitQuadsToView`), the pool's reset, and its one draw.
  void runParticles();

  // Whether the pass keeps the quads inside the view (see `Particle_Base::ViewBounds`); off, the
  // pool holds each quad as its particle wrote it, wherever it lies.
  bool fitQuadsToView = true;

  // The world rectangle (in blocks) whose pixels a draw of `pool` into `scene` can cover, for the
  // pass to keep its quads inside; none unless the view is a flat, unturned one.
  static std::optional<Particle_Base::ViewBounds> viewOf(const quorant::QuadPoolEntity& pool, quorant::Scene& scene);

  // How the pool's one draw call sends its quads: the pool's own six vertices a quad, four
  // indexed corners, or one point sprite (see `quorant::QuadBatchEntity`). On the software
  // rasteriser the indexed corners are the cheapest: its points go through the same triangle
  // setup at a larger size, and its cost per quad is in the blocks of pixels it sets up rather
  // than in the vertices. The corners are indexed into the pool's own arrays (nothing copied)
  // while it has at most `MAX_OVER_POOL_SLOTS` slots, copied out past that. Points need a flat
  // view; under any other the pool draws its triangles.
  enum class DrawForm : uint8_t { POOL, INDEXED, POINTS };
  DrawForm drawForm = DrawForm::INDEXED;
  // What the last pass drew when it drew the pool through a batch (null before).
  const quorant::QuadBatchEntity* batch() const { return batch_.get(); }

  // The most particles one pass has held (the snapshot's kept size).
  size_t passCapacity() const { return pass_.capacity(); }

 private:
  void drawPool(const quorant::Ref<quorant::QuadPoolEntity>& pool,
                const std::optional<Particle_Base::ViewBounds>& view);

  GameShared& game_;
  ParticlePass pass_;
  quorant::Ref<quorant::QuadBatchEntity> batch_;
};

}  // namespace varnel
