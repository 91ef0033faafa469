/*
 * Draws the skeleton's body, bow and flame into three quad slots requested from the base render.
 * The animation frame is turned into a body column once, and that column drives both the sheet
 * region and the height of the bow, so the two stay in step. The flame does not depend on the
 * column.
 */
#include "entities/mobs/Entity_Mob_Skeleton.hpp"

#include <array>
#include <numbers>

#include "entities/mobs/MobDrawing.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

namespace entity_mob_skeleton_detail {
constexpr double U = MobDrawing::UNIT;
// 21 sheet texels become two blocks.
constexpr double SIZE = 2.858276;
// Standing column 0; walking 1, 2, 1, 3, 0.
constexpr std::array<int32_t, 7> FRAMES{0, 0, 1, 2, 1, 3, 0};
}  // namespace entity_mob_skeleton_detail

Entity_Mob_Skeleton::Entity_Mob_Skeleton() : Entity_Mob(classInfo()) {}

int32_t Entity_Mob_Skeleton::column(int32_t frame) {
  return MobDrawing::tableAt(entity_mob_skeleton_detail::FRAMES, frame);
}

// SIZE and the vertical scale are multiplied in here because the bow's chain closes with 1, not
// SIZE. Columns 1 and 2 lift it, which are frames 2 to 4; at scaleY 1 the lift is 2.858276 U.
double Entity_Mob_Skeleton::bowLift(int32_t column, double scaleY) {
  // One body texel while the stride lifts the arms.
  return column == 1 || column == 2 ? entity_mob_skeleton_detail::SIZE * scaleY * MobDrawing::UNIT : 0;
}

const std::vector<int32_t>& Entity_Mob_Skeleton::render(int32_t) {
  using namespace entity_mob_skeleton_detail;
  Entity_Mob::render(3);
  if (!entity) return quadPositions;
  const int32_t c = column(currentFrame);
  MobDrawing::begin(*this).translate(-6 * U, -21 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, quorant::Rectangle(12.0 * c, 0, 12, 21));
  // The bow keeps its slant whatever the skeleton does.
  MobDrawing::begin(*this)
      .translate(-8 * U, -8 * U)
      .scale(2, 2)
      .rotate2D(std::numbers::pi / 4)
      .translate(-5 * U, -22 * U - bowLift(c, scaleY));
  // The lift was added after the rotation, so the bow rises straight up and not along its slant.
  MobDrawing::closeChain(*this, 1);
  MobDrawing::atlasPart(*this, 1, Textures::getTexture("bow"));
  MobDrawing::flame(*this, 2, MobDrawing::FLAME_SCALE, 0, -67.1 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Skeleton, "entities.Entity_Mob_Skeleton");

}  // namespace varnel
