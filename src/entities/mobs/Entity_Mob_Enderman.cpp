/*
 * Writes the enderman's quads anew on each render: the base class goes first, the held item is
 * settled next, then the parts follow from the legs to the flame. Legs take their pose from the
 * current frame, arms from whether an item is held. Each limb is centred, scaled, turned and only
 * then moved to its joint. A carried item lies between the arms, so the front arm's and flame's
 * slots are counted from its last quad.
 */
#include "entities/mobs/Entity_Mob_Enderman.hpp"

#include <array>
#include <numbers>

#include "entities/mobs/MobDrawing.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_enderman_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t OWN_QUADS = 8;
constexpr int32_t BEFORE_ITEM = 6;  // legs, body, the arm behind
constexpr std::size_t ARM_BEHIND = 5, ARM_IN_FRONT = 6, FLAME = 7;
const quorant::Rectangle LIMB(247, 112, 2, 12);
// The body's clip stops short of the sheet cell's outer columns.
const quorant::Rectangle BODY(233.1, 112, 6.8, 17);
const quorant::Rectangle BODY_RECTANGLE(0, 0, 7 * U, 17 * U);
constexpr double BODY_SIZE = 3;

struct Segment {
  std::array<double, 8> x, y, r;
};
// "leg11", "leg12" (the leg behind), "leg21", "leg22" (the one in front); frame 1 stands.
constexpr std::array<Segment, 4> LEGS{{
    {{-5.2, -3.2, -4.0, -4.7, -5.2, -4.9, -5.0, -3.3},
     {-37.8, -39.7, -40.4, -38.3, -37.9, -37.6, -38.2, -39.7},
     {0.0, 28.4, 15.0, 10.3, -4.7, -22.5, -14.5, 15.5}},
    {{-5.2, -12.6, -8.9, -8.4, -3.7, 2.4, -0.7, -10.0},
     {-21.1, -24.6, -21.7, -19.8, -18.8, -19.2, -21.9, -24.0},
     {0.0, -19.3, 10.2, -15.5, -25.2, -27.9, -64.9, -60.6}},
    {{4.3, 3.6, 3.6, 3.1, 2.5, 1.4, 2.8, 3.4},
     {-37.8, -37.1, -38.6, -38.9, -40.4, -39.4, -48.3, -37.9},
     {0.0, 0.0, 1.5, 31.5, 46.5, 25.1, 14.3, 8.1}},
    {{4.3, 3.4, 2.3, -4.6, -10.7, -6.7, -1.8, 0.6},
     {-21.1, -20.4, -21.1, -24.5, -29.6, -22.3, -20.8, -20.0},
     {0.0, -15.0, -43.2, -58.2, -13.2, 22.8, 8.2, -13.1}},
}};
// Vertical stretch per segment, in the order of LEGS: the 12-texel limb of segment 0 becomes about
// 20.1 texels long (12 * 1.674622).
constexpr std::array<double, 4> LEG_LENGTH{1.674622, 1.725159, 1.629059, 1.725159};
// "arm1", "arm2": empty-handed, then carrying.
constexpr std::array<std::array<Entity_Mob_Enderman::Joint, 2>, 2> ARMS{{
    {{{-8.9, -62.8, 7.5}, {-7.1, -61.7, 22.5}}},
    {{{7.5, -62.5, -7.7}, {7.0, -61.8, 17.5}}},
}};
constexpr double ITEM_SIZE = 0.4875;
constexpr double ITEM_TURN = 8.5;
}  // namespace entity_mob_enderman_detail

Entity_Mob_Enderman::Entity_Mob_Enderman() : Entity_Mob_Holding(classInfo()) {}

Entity_Mob_Enderman::Joint Entity_Mob_Enderman::leg(std::size_t segment, int32_t frame) {
  using namespace entity_mob_enderman_detail;
  const Segment& s = LEGS[segment];
  // Frames count from 1: frame 2 of segment 0 reads index 1, giving x -3.2, y -39.7 and 28.4
  // degrees. Widening first keeps the subtraction from overflowing.
  const int64_t i = static_cast<int64_t>(frame) - 1;
  return {MobDrawing::tableAt(s.x, i), MobDrawing::tableAt(s.y, i), MobDrawing::tableAt(s.r, i)};
}

Entity_Mob_Enderman::Joint Entity_Mob_Enderman::arm(std::size_t which, bool holding) {
  return entity_mob_enderman_detail::ARMS[which][holding ? 1 : 0];
}

const std::vector<int32_t>& Entity_Mob_Enderman::render(int32_t) {
  using namespace entity_mob_enderman_detail;
  Entity_Mob::render(OWN_QUADS);
  if (!entity) return quadPositions;
  // Drawn at the record's position itself (not lifted) plus the shaking's jitter.
  const MobRecord mob(record());
  const MobTmpRecord tmp(world && world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());
  if (mob.exists()) {
    movieX = mob.x() + tmp.numberOr0(MobTmpRecord::OFFSET_X);
    movieY = mob.y() + tmp.numberOr0(MobTmpRecord::OFFSET_Y);
  }
  // Must precede the drawing of parts: it may replace quadPositions with a new run, and it decides
  // whether `item` is set for the arm poses below.
  refreshHeldItem(BEFORE_ITEM, OWN_QUADS);

  for (std::size_t k = 0; k < 4; ++k) {
    const Joint j = leg(k, currentFrame);
    // Shifting by half the limb's width of 2 makes the turn pivot on the middle of its top edge,
    // which the last translate puts on the joint.
    MobDrawing::turn(MobDrawing::begin(*this).translate(-1 * U, 0).scale(3 * scaleX, LEG_LENGTH[k] * scaleY), j.r)
        .translate(j.x * U, j.y * U);
    MobDrawing::closeChain(*this, 1);
    MobDrawing::part(*this, k, LIMB);
  }
  MobDrawing::begin(*this).translate(-3.5 * U, -29 * U);
  MobDrawing::closeChain(*this, BODY_SIZE);
  MobDrawing::part(*this, 4, BODY, &BODY_RECTANGLE);

  const bool holding = static_cast<bool>(item);
  const auto armAt = [this, holding](std::size_t which, std::size_t slot) {
    const Joint j = arm(which, holding);
    MobDrawing::turn(MobDrawing::begin(*this).translate(-1 * U, 0).scale(3, 3), j.r).translate(j.x * U, j.y * U);
    MobDrawing::closeChain(*this, 1);
    MobDrawing::part(*this, slot, LIMB);
  };
  armAt(0, ARM_BEHIND);
  std::size_t front = ARM_IN_FRONT, flame = FLAME;
  if (holding) {
    // The half-unit shift comes before the scaling and the turn, so both act about that point;
    // rotate2D takes radians, hence the conversion.
    MobDrawing::begin(*this)
        .translate(-0.5, -0.5)
        .scale2D(ITEM_SIZE)
        .rotate2D(ITEM_TURN / 180 * std::numbers::pi)
        .translate(-11.3 * U, -31.9 * U);
    MobDrawing::closeChain(*this, 1);
    drawHeldItem(2);
    // With a run starting at 40 and item quads 46 and 47, the front arm gets quad 48 (slot 8) and
    // the flame 49 (slot 9). Quads outside the run fall back to the empty-handed slots.
    const int32_t last = lastItemQuad();
    front = slotOf(last + 1, ARM_IN_FRONT);
    flame = slotOf(last + 2, FLAME);
  }
  armAt(1, front);
  MobDrawing::flame(*this, flame, MobDrawing::FLAME_SCALE, 0, -3.06);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Enderman, "entities.Entity_Mob_Enderman");

}  // namespace varnel
