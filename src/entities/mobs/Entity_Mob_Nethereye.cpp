#include "entities/mobs/Entity_Mob_Nethereye.hpp"

#include <cmath>
#include <numbers>

#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_nethereye_detail {
constexpr double U = MobDrawing::UNIT;
const quorant::Rectangle BODY(22, 112, 10, 10);
}  // namespace entity_mob_nethereye_detail

Entity_Mob_Nethereye::Entity_Mob_Nethereye() : Entity_Mob(classInfo()) {}

double Entity_Mob_Nethereye::heading(double speedX, double speedY) {
  // Only the vertical speed is truncated: a slow climb or fall looks straight ahead.
  return std::atan2(static_cast<double>(quorant::Mathz::truncateToInt(-speedY)), speedX) * 180 / std::numbers::pi;
}

const std::vector<int32_t>& Entity_Mob_Nethereye::render(int32_t) {
  using namespace entity_mob_nethereye_detail;
  Entity_Mob::render(2);
  if (!entity) return quadPositions;
  const MobRecord eye(record());
  // The eye looks along its flight, dying or not.
  rotation = heading(eye.numberOr0(MobRecord::SPEED_X), eye.numberOr0(MobRecord::SPEED_Y));
  // Never mirrored: only the heading turns it.
  MobDrawing::turn(MobDrawing::begin(*this).translate(-5 * U, -5 * U), rotation)
      .scale(2 * std::fabs(scaleX), 2 * scaleY);
  MobDrawing::toSnappedPosition(*this);
  MobDrawing::part(*this, 0, BODY);
  // The flame stays upright and mirrors with the facing.
  MobDrawing::uprightFlame(*this, 1, -11 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Nethereye, "entities.Entity_Mob_Nethereye");

}  // namespace varnel
