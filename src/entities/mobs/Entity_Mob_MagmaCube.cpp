#include "entities/mobs/Entity_Mob_MagmaCube.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "entities/mobs/MobDrawing.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_magma_cube_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t SLICES = 8;
// The jump frame for each step of the counter (one step per 1/25 s in the air).
constexpr std::array<int32_t, 17> JUMP_FRAMES{1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
}  // namespace entity_mob_magma_cube_detail

Entity_Mob_MagmaCube::Entity_Mob_MagmaCube()
    : Entity_Mob(classInfo()),
      frameScales{{4, 0},          {4, 0},          {3.075012, 5.0 / 14}, {2.754868, 0.75},
                  {2.599915, 31.0 / 28}, {2.754868, 0.75}, {3.075012, 5.0 / 14}} {}

int32_t Entity_Mob_MagmaCube::jumpFrame(double counter, double fps) {
  return MobDrawing::hopFrame(entity_mob_magma_cube_detail::JUMP_FRAMES, counter, fps);
}

int32_t Entity_Mob_MagmaCube::particlesPerLevel(int32_t size) { return MobDrawing::landingParticlesPerLevel(size); }

const std::vector<int32_t>& Entity_Mob_MagmaCube::render(int32_t) {
  using namespace entity_mob_magma_cube_detail;
  Entity_Mob::render(9);
  if (!entity) return quadPositions;
  const int32_t e = MobDrawing::hop(*this, JUMP_FRAMES, "magmacube");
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
