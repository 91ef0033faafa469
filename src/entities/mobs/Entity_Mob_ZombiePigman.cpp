/*
 * Draws the mob as two quads of its own, body and flame, followed by those of the held item. Each
 * drawing runs the base mob's pass first, refreshes the item, then builds one chain per picture in
 * the shared entityMatrix, so a picture has to be written before the next chain starts.
 */
#include "entities/mobs/Entity_Mob_ZombiePigman.hpp"

#include <array>
#include <numbers>

#include "entities/mobs/MobDrawing.hpp"

namespace varnel {

namespace entity_mob_zombie_pigman_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t OWN_QUADS = 2;
// 21 sheet texels become two blocks.
constexpr double SIZE = 2.858276;
// Standing column 0; walking 1, 2, 1, 3, 0.
constexpr std::array<int32_t, 7> FRAMES{0, 0, 1, 2, 1, 3, 0};
constexpr double ITEM_SIZE = 0.86675;
constexpr double ITEM_TURN = 60.3;
}  // namespace entity_mob_zombie_pigman_detail

Entity_Mob_ZombiePigman::Entity_Mob_ZombiePigman() : Entity_Mob_Holding(classInfo()) {}

int32_t Entity_Mob_ZombiePigman::column(int32_t frame) {
  return MobDrawing::tableAt(entity_mob_zombie_pigman_detail::FRAMES, frame);
}

// With scaleY 1, columns 1 and 2 give 2.858276 * UNIT and the others 0.
double Entity_Mob_ZombiePigman::itemLift(int32_t column, double scaleY) {
  // One body texel while the stride lifts the arm.
  return column == 1 || column == 2 ? entity_mob_zombie_pigman_detail::SIZE * scaleY * MobDrawing::UNIT : 0;
}

const std::vector<int32_t>& Entity_Mob_ZombiePigman::render(int32_t) {
  using namespace entity_mob_zombie_pigman_detail;
  Entity_Mob::render(OWN_QUADS);
  if (!entity) return quadPositions;
  refreshHeldItem(OWN_QUADS, OWN_QUADS);
  const int32_t c = column(currentFrame);
  // Half the 13 texel width and the full 22 texel height: turn and size then work about the middle
  // of the bottom edge.
  MobDrawing::begin(*this).translate(-6.5 * U, -22 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, quorant::Rectangle(13.0 * c, 213, 13, 22));
  MobDrawing::flame(*this, 1, MobDrawing::FLAME_SCALE, 0, -67.1 * U);
  if (item) {
    MobDrawing::begin(*this)
        .translate(-0.5, -0.5)
        .scale2D(ITEM_SIZE)
        .rotate2D(ITEM_TURN / 180 * std::numbers::pi)
        .translate(-19.3 * U, -43 * U - itemLift(c, scaleY));
    // The factor is 1 because ITEM_SIZE has already sized the item.
    MobDrawing::closeChain(*this, 1);
    drawHeldItem(OWN_QUADS);
  }
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_ZombiePigman, "entities.Entity_Mob_ZombiePigman");

}  // namespace varnel
