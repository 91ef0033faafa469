#include "entities/mobs/Entity_Mob_Blaze.hpp"

#include <cmath>
#include <numbers>

#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"

namespace varnel {

namespace entity_mob_blaze_detail {
constexpr double U = MobDrawing::UNIT;
const quorant::Rectangle HEAD(218, 112, 12, 19);
const quorant::Rectangle ROD(230, 112, 3, 10);
constexpr double HEAD_SCALE = 2.858337;
constexpr double ROD_SCALE = 2;
}  // namespace entity_mob_blaze_detail

// Three rods in the upper ring, two in the middle, one below.
Entity_Mob_Blaze::Entity_Mob_Blaze()
    : Entity_Mob(classInfo()),
      arms{{0, -33.15, 0, 7, 16},  {0, -33.15, 130, 7, 20}, {0, -33.15, 310, 7, 23},
           {0, -23.1, 50, 5, 13},  {0, -23.1, 200, 5, 14},  {0, -14.5, -0.3, 3, 12}} {}

const std::vector<int32_t>& Entity_Mob_Blaze::render(int32_t) {
  using namespace entity_mob_blaze_detail;
  Entity_Mob::render(8);
  if (!entity) return quadPositions;
  MobDrawing::begin(*this).translate(-6 * U, -9.5 * U).scale2D(HEAD_SCALE).translate(-1.5 * U, -30 * U);
  MobDrawing::closeChain(*this, 1);
  MobDrawing::part(*this, 0, HEAD);

  // Each rod swings side to side at its own speed; together they seem to circle the head.
  for (std::size_t i = 0; i < arms.size(); ++i) {
    Rod& a = arms[i];
    a.s = quorant::Mathz::modulus(a.s + a.ss * 0.5, 360);
    a.x = 2 * a.r * (std::sin(a.s / 180 * std::numbers::pi) - 0.5) + 6;
    MobDrawing::begin(*this).translate(-1.5 * U, -5 * U).scale(ROD_SCALE, ROD_SCALE).translate(a.x * U, a.y * U);
    MobDrawing::closeChain(*this, 1);
    MobDrawing::part(*this, i + 1, ROD);
  }
  MobDrawing::flame(*this, 7, MobDrawing::FLAME_SCALE, 0, -65.35 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Blaze, "entities.Entity_Mob_Blaze");

}  // namespace varnel
