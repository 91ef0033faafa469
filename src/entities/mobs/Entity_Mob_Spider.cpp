/*
 * Draws the spider as six quads: four posed legs, the body over them and the flame. After the base
 * render has set the view up, each part starts its transform with MobDrawing::begin, ends it with
 * closeChain and is written by part. The parts share one matrix, so each has to be finished before
 * the next begins. The leg poses come from a constant table, looked up by leg and by currentFrame.
 */
#include "entities/mobs/Entity_Mob_Spider.hpp"

#include <array>
#include <numbers>

#include "entities/mobs/MobDrawing.hpp"
#include "entities/mobs/MobLegs.hpp"

namespace varnel {

namespace entity_mob_spider_detail {
constexpr double U = MobDrawing::UNIT;
const quorant::Rectangle LEG(20, 112, 2, 8);
const quorant::Rectangle BODY(0, 112, 20, 8);
constexpr double LEG_SCALE = 2.471;
constexpr double BODY_SCALE = 2.471039;
// Where the legs hang from (thirtieths), before the table's offsets.
constexpr double HIP_X = 6, HIP_Y = -18.55;
constexpr double FLAME_SCALE = 1.05001736;

// Frames 1 (standing) to 8 (the walk): offsets from the hip (thirtieths) and the angle.
const MobLegs<8> LEGS{{{
    {{1, 0, 1, 2.2, 2.5, 2.15, 2.4, 1.05},
     {3.15, 1.35, 3.15, 3.8, 4.8, 4.6, 3.5, 1.9},
     {45, 46.6, 45, 47.9, 52.4, 57.4, 60.3, 53.1}},
    {{-0.35, 0.1, -0.95, -2.1, -0.35, 0.4, 0.1, -0.5},
     {-1.05, -1.7, -2.15, -2.5, -1.05, -0.8, -0.35, -0.85},
     {12.9, 31.5, 24.8, 20.3, 12.9, 18.7, 24.4, 29.6}},
    {{-0.3, -1.45, -2.95, -3.15, -2.9, -2.9, -0.05, -1.5},
     {-1.0, -1.15, -2.5, -2.4, -2.6, -3.3, -0.7, -1.0},
     {-17, -1, 9.9, 13.9, 3.5, -3.7, -17, -6}},
    {{-2.2, -2.2, -1.75, -1.05, -0.9, -0.4, -1.8, -2.5},
     {2.95, 2.95, 1.7, 1.1, -0.45, -2.1, -2.2, -0.7},
     {-45, -45, -38.3, -35.3, -30.9, -29.2, -34.6, -39.6}},
}}};
}  // namespace entity_mob_spider_detail

Entity_Mob_Spider::Entity_Mob_Spider() : Entity_Mob(classInfo()) {}

const MobLegs<8>& Entity_Mob_Spider::legs() { return entity_mob_spider_detail::LEGS; }

const std::vector<int32_t>& Entity_Mob_Spider::render(int32_t) {
  using namespace entity_mob_spider_detail;
  // The indexes 0 to 5 are used below, so a new part needs a higher count here.
  Entity_Mob::render(6);
  if (!entity) return quadPositions;
  for (std::size_t i = 0; i < 4; ++i) {
    // Leg 0 at frame 1 has the offsets 1 and 3.15 and the angle 45: it is turned by 45 degrees and
    // hung at (1 + 6, 3.15 - 18.55) = (7, -15.4).
    const LegPose p = LEGS.pose(i, currentFrame);
    // The table's angle turns the leg's foot away from the head: the other way from the
    // creeper's.
    MobDrawing::begin(*this)
        .translate(-1 * U, 0)
        .rotate2D(p.rotation / 180 * std::numbers::pi)
        .scale(LEG_SCALE, LEG_SCALE)
        .translate((p.x + HIP_X) * U, (p.y + HIP_Y) * U);
    // The size is 1 because LEG_SCALE is already in the chain, applied before the hip offset so
    // that the offset is not enlarged with the leg.
    MobDrawing::closeChain(*this, 1);
    MobDrawing::part(*this, i, LEG);
  }
  // Scaled first and moved after, so -13.1 and -29 are final distances that BODY_SCALE does not
  // multiply.
  MobDrawing::begin(*this).scale(BODY_SCALE, BODY_SCALE).translate(-13.1 * U, -29 * U);
  MobDrawing::closeChain(*this, 1);
  MobDrawing::part(*this, 4, BODY);
  MobDrawing::flame(*this, 5, FLAME_SCALE, -3 * U, -33 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Spider, "entities.Entity_Mob_Spider");

}  // namespace varnel
