#include "entities/mobs/Entity_Mob_MagmaCube.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "entities/MobRecord.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_magma_cube_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t SLICES = 8;
// The jump frame for each step of the counter (one step per 1/25 s in the air).
constexpr std::array<int32_t, 17> JUMP_FRAMES{1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
constexpr int32_t LAST_STEP = 16;
// The landing's particles are counted as for this size at most: a size from a save or a tag
// can be any number, and the count grows with it.
constexpr int32_t MOST_PARTICLE_SIZE = 16;
}  // namespace entity_mob_magma_cube_detail

Entity_Mob_MagmaCube::Entity_Mob_MagmaCube()
    : Entity_Mob(classInfo()),
      frameScales{{4, 0},          {4, 0},          {3.075012, 5.0 / 14}, {2.754868, 0.75},
                  {2.599915, 31.0 / 28}, {2.754868, 0.75}, {3.075012, 5.0 / 14}} {}

int32_t Entity_Mob_MagmaCube::jumpFrame(double counter, double fps) {
  using namespace entity_mob_magma_cube_detail;
  const double step = std::floor(counter / (fps / 25));
  if (!(step < LAST_STEP)) return JUMP_FRAMES[LAST_STEP];
  return JUMP_FRAMES[static_cast<std::size_t>(std::max(0.0, step))];
}

int32_t Entity_Mob_MagmaCube::particlesPerLevel(int32_t size) {
  using namespace entity_mob_magma_cube_detail;
  return 2 * std::clamp(size, 0, MOST_PARTICLE_SIZE);
}

void Entity_Mob_MagmaCube::jumpBookkeeping(int32_t& frame) {
  using namespace entity_mob_magma_cube_detail;
  frame = 1;
  if (!world || !game) return;
  MobRecord mob(record());
  MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());
  if (!mob.exists() || !tmp.exists()) return;
  if (!tmp.has(MobTmpRecord::JUMP_FRAME)) tmp.set(MobTmpRecord::JUMP_FRAME, quorant::Dyn(0));
  const double counter = tmp.numberOr0(MobTmpRecord::JUMP_FRAME);
  const double dx = mob.x() - world->worldX, dy = mob.y() - world->worldY;
  if (mob.isSet(MobRecord::FALLING)) {
    if (counter == 0) {
      const int32_t pick = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 2 + 1));
      game->requestSound(quorant::cat("slimejump", pick), dx, dy, 1, 1);
    }
    tmp.set(MobTmpRecord::JUMP_FRAME, quorant::Dyn(counter + 1));
    frame = jumpFrame(counter + 1, Game::get_fps());
  } else if (quorant::Mathz::truncateToInt(counter) >= 1) {
    tmp.set(MobTmpRecord::JUMP_FRAME, quorant::Dyn(0));
    const int32_t size = mob.integerOr0(MobRecord::SIZE);
    const double spread = size * 15.0 / 30;
    game->addParticles("magmacube", 0, particlesPerLevel(size), {mob.x() - spread * 0.5, spread}, {mob.y(), 0});
    const int32_t pick = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4 + 1));
    game->requestSound(quorant::cat("slimeland", pick), dx, dy, 1, 1);
  }
}

const std::vector<int32_t>& Entity_Mob_MagmaCube::render(int32_t) {
  using namespace entity_mob_magma_cube_detail;
  Entity_Mob::render(9);
  if (!entity) return quadPositions;
  int32_t e = 1;
  jumpBookkeeping(e);
  const int32_t size = MobRecord(record()).integerOr0(MobRecord::SIZE);
  // Size 1 is 15 thirtieths across, each size up twice the last.
  const double u = std::pow(2.0, static_cast<double>(size) - 1) * 15 * 0.015625;
  const FrameScale s = frameScales[static_cast<std::size_t>(std::clamp(e, 1, 7) - 1)];
  // The cube's own scale comes before its turn: the mob's mirror and baby size go into it.
  for (int32_t t = 0; t < SLICES; ++t) {
    MobDrawing::begin(*this)
        .translate(-8 * U, (2 * t - 16 - (7 - t) * s.y) * U)
        .scale(s.x * scaleX, 4 * scaleY)
        .scale2D(u);
    MobDrawing::turn(entityMatrix, rotation);
    MobDrawing::toSnappedPosition(*this);
    MobDrawing::part(*this, static_cast<std::size_t>(t), quorant::Rectangle(161, 112 + 2 * t, 16, 2));
  }
  if (MobDrawing::beginFlame(*this, 8)) {
    entityMatrix.translate(-8 * U, -16 * U).translate(0, (-16 - 7 * s.y) * U).scale(u * s.x * scaleX, u * 4 * scaleY);
    MobDrawing::turn(entityMatrix, rotation);
    MobDrawing::toSnappedPosition(*this);
    MobDrawing::writeFlame(*this, 8);
  }
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_MagmaCube, "entities.Entity_Mob_MagmaCube");

}  // namespace varnel
