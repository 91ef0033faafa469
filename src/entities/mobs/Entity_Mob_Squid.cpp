/*
 * Draws the squid as four tentacles and a body that turn together by the stored heading. Each
 * drawing reads the heading, cooldown and turning speed from the mob's record and the closing
 * count from its temporary record. One opening amount is worked out for all the tentacles, and
 * each one's phase then makes its own angle of it. Every part ends its chain in closeSquidChain,
 * which must come before the part is written.
 */
#include "entities/mobs/Entity_Mob_Squid.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_squid_detail {
constexpr double U = MobDrawing::UNIT;
constexpr double PART_SCALE = 2.4;
const quorant::Rectangle BODY(195, 112, 10, 15);
// The same size as BODY, so one placement serves both.
const quorant::Rectangle GHOST_BODY(205, 112, 10, 15);
const quorant::Rectangle TENTACLE(215, 112, 3, 15);
// Degrees every tentacle sweeps aside per whole unit of turning speed.
constexpr double SWEEP = 80;
}  // namespace entity_mob_squid_detail

// Hinges that mirror each other have phases adding up to 5 (1 and 4, 2 and 3), which gives them
// opposite angles in tentacleAngle.
Entity_Mob_Squid::Entity_Mob_Squid()
    : Entity_Mob(classInfo()),
      tentaclePositions{{-7.2, 16.45}, {7.2, 16.45}, {-2.5, 19.65}, {2.5, 19.65}},
      tentNum{1, 4, 2, 3} {}

double Entity_Mob_Squid::opening(const quorant::Dyn& closeAnimation, double movementCooldown) {
  // A missing closing count reads as 0 and leaves the cooldown to decide. A count of 5 gives 30
  // and a count of 1 gives -10; with no count, a cooldown of 100 gives 30 and one of 0 gives -20.
  const int32_t closing = MobValue::integer(closeAnimation).value_or(0);
  return closing > 0 ? (closing - 2) * 10.0 : movementCooldown * 0.5 - 20;
}

double Entity_Mob_Squid::tentacleAngle(int32_t phase, double opening, double rotationSpeed) {
  using namespace entity_mob_squid_detail;
  // The phases 1 to 4 become -1.5, -0.5, 0.5 and 1.5 radians, so an opening of 30 turns phase 4 by
  // about 15 degrees and phase 1 by about -15. A turning speed of 0.9 adds nothing, one of 1.5
  // adds 80 degrees to all four.
  return opening * std::sin(phase - 2.5) / 2 + SWEEP * quorant::Mathz::truncateToInt(rotationSpeed);
}

bool Entity_Mob_Squid::isGhost(const std::optional<std::string>& name) {
  return name && MobDrawing::nameIs(*name, "ghost");
}

void Entity_Mob_Squid::closeSquidChain(double heading) {
  // A heading of -90 leaves the part unturned. The absolute value drops the sign of scaleX, which
  // would otherwise mirror the squid.
  entityMatrix.rotate2D(-(heading + 90) / 180 * std::numbers::pi).scale(std::fabs(scaleX), scaleY);
  MobDrawing::toSnappedPosition(*this);
}

const std::vector<int32_t>& Entity_Mob_Squid::render(int32_t) {
  using namespace entity_mob_squid_detail;
  Entity_Mob::render(7);
  if (!entity || !world) return quadPositions;
  MobRecord mob(record());
  MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());
  const double heading = mob.numberOr0(MobRecord::ACTUAL_ROTATION);
  const double d = opening(tmp.raw(MobTmpRecord::CLOSE_ANIMATION), mob.numberOr0(MobRecord::MOVEMENT_COOLDOWN));
  const double speed = mob.numberOr0(MobRecord::ROTATION_SPEED);
  // The shorter list ends the loop. Quad 4 is the body's, so the lists must not grow beyond four
  // entries without moving it.
  for (std::size_t k = 0; k < tentaclePositions.size() && k < tentNum.size(); ++k) {
    const Hinge& p = tentaclePositions[k];
    // The tentacle is turned about a point on its centre line, 1.5 texels below its top edge, and
    // only then moved to its hinge, so PART_SCALE does not stretch the hinge's distance.
    MobDrawing::begin(*this)
        .translate(-1.5 * U, -1.5 * U)
        .scale2D(PART_SCALE)
        .rotate2D(tentacleAngle(tentNum[k], d, speed) / 180 * std::numbers::pi)
        .translate(p.x * U, p.y * U);
    closeSquidChain(heading);
    MobDrawing::part(*this, k, TENTACLE);
  }
  MobDrawing::begin(*this).translate(-5 * U, -7.5 * U).scale2D(PART_SCALE).translate(0, 1.8 * U);
  closeSquidChain(heading);
  MobDrawing::part(*this, 4, isGhost(mob.get(MobRecord::NAME)) ? GHOST_BODY : BODY);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Squid, "entities.Entity_Mob_Squid");

}  // namespace varnel
