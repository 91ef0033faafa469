/*
 * Draws the pig into three fixed quad slots, which the base render is asked for first. The
 * animation frame picks the body column, and that column also decides whether the saddle is
 * lifted. The saddle is read from the mob's record on each drawing.
 */
#include "entities/mobs/Entity_Mob_Pig.hpp"

#include <array>

#include "entities/mobs/MobDrawing.hpp"
#include "items/ItemView.hpp"
#include "renderers/Textures.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_pig_detail {
constexpr double U = MobDrawing::UNIT;
// Standing column 0; walking 1, 0 and three steps of 2.
constexpr std::array<int32_t, 5> FRAMES{0, 0, 1, 0, 2};
constexpr double SIZE = 3;
}  // namespace entity_mob_pig_detail

Entity_Mob_Pig::Entity_Mob_Pig() : Entity_Mob(classInfo()) {}

int32_t Entity_Mob_Pig::column(int32_t frame) { return MobDrawing::tableAt(entity_mob_pig_detail::FRAMES, frame); }

const std::vector<int32_t>& Entity_Mob_Pig::render(int32_t) {
  using namespace entity_mob_pig_detail;
  Entity_Mob::render(3);
  if (!entity) return quadPositions;
  // Frame 2 gives column 1, so the region starts at x 20; frame 4 gives column 2, at x 40.
  const int32_t c = column(currentFrame);
  MobDrawing::begin(*this).translate(-10 * U, -15 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, quorant::Rectangle(20.0 * c, 63, 20, 15));

  // The slot is hidden, not dropped, so the flame keeps slot 2 with or without a saddle.
  if (ItemView::isEmptyItem(MobRecord(record()).get(MobRecord::SADDLE_ITEM))) {
    MobDrawing::hide(*this, 1);
  } else {
    // The saddle rides a texel (of the body's) higher while the back rises in column 1.
    const double rise = c == 1 ? scaleY * 3 * U : 0;
    MobDrawing::begin(*this).scale(2, 2).translate(-101.0 / 300, -107.0 / 200).translate(0, -431.0 / 600 - rise);
    // The scale of 2 is already in the chain, so it closes with 1, where the body closes with
    // SIZE.
    MobDrawing::closeChain(*this, 1);
    MobDrawing::atlasPart(*this, 1, Textures::getTexture("saddle"));
  }
  MobDrawing::flame(*this, 2, MobDrawing::FLAME_SCALE, -97.0 / 150, -4.0 / 3);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Pig, "entities.Entity_Mob_Pig");

}  // namespace varnel
