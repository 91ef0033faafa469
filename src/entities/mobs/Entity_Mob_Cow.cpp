/*
 * Draws the cow as one body quad, whose cut cell works out from currentFrame, and a flame quad
 * placed on its own.
 */
#include "entities/mobs/Entity_Mob_Cow.hpp"

#include "entities/mobs/MobDrawing.hpp"

namespace varnel {

namespace entity_mob_cow_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t PER_ROW = 4;
constexpr double CELL_W = 27, CELL_H = 20, TOP = 122;
}  // namespace entity_mob_cow_detail

Entity_Mob_Cow::Entity_Mob_Cow() : Entity_Mob(classInfo()) {}

quorant::Rectangle Entity_Mob_Cow::cell(int32_t frame) {
  using namespace entity_mob_cow_detail;
  // The column keeps the sign of the number (remainder), the row rounds down.
  const int64_t n = static_cast<int64_t>(frame) - 1;
  // The second form rounds down where plain division would round towards zero: n -1 gives -((1 +
  // 3) / 4) = -1, not row 0. Frame 7 gives n 6, so row 1 and column 2: (54, 142).
  const int64_t row = n >= 0 ? n / PER_ROW : -((-n + PER_ROW - 1) / PER_ROW);
  return {static_cast<double>(n % PER_ROW) * CELL_W, static_cast<double>(row) * CELL_H + TOP, CELL_W, CELL_H};
}

const std::vector<int32_t>& Entity_Mob_Cow::render(int32_t) {
  using namespace entity_mob_cow_detail;
  Entity_Mob::render(2);
  if (!entity) return quadPositions;
  MobDrawing::begin(*this).translate(-16 * U, -20 * U);
  MobDrawing::closeChain(*this, 3);
  MobDrawing::part(*this, 0, cell(currentFrame));
  MobDrawing::flame(*this, 1, MobDrawing::SMALL_FLAME_SCALE, -22 * U, -58 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Cow, "entities.Entity_Mob_Cow");

}  // namespace varnel
