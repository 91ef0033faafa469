#include "entities/mobs/Entity_Mob_Bat.hpp"

#include <cmath>

#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_bat_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t HANGING_FRAME = 6;
constexpr double BEATS = 5;
// Phase steps per drawing: a beat takes 100 drawings gliding, 10 climbing.
constexpr double GLIDE_STEP = 0.05;
constexpr double CLIMB_STEP = 0.5;
constexpr double SIZE = 1.5;
}  // namespace entity_mob_bat_detail

Entity_Mob_Bat::Entity_Mob_Bat() : Entity_Mob(classInfo()) {}

const std::vector<int32_t>& Entity_Mob_Bat::render(int32_t) {
  using namespace entity_mob_bat_detail;
  Entity_Mob::render(2);
  if (!entity || !world) return quadPositions;
  MobRecord mob(record());
  if (mob.isSet(MobRecord::HANGING)) {
    gotoAndStop(HANGING_FRAME);
  } else {
    const bool climbing = get_keys().get(MobRecord::KEY_UP).truthy();
    MobTmpRecord tmp(world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());
    const double phase =
        quorant::Mathz::modulus(tmp.numberOr0(MobTmpRecord::FLY_FRAME) + (climbing ? CLIMB_STEP : GLIDE_STEP), BEATS);
    if (tmp.exists()) tmp.set(MobTmpRecord::FLY_FRAME, quorant::Dyn(phase));
    gotoAndStop(quorant::Mathz::truncateToInt(std::floor(phase + 1)));
  }
  // The sheet faces smaller x: a bat flying that way keeps it, any other is turned.
  scaleX = mob.numberOr0(MobRecord::SPEED_X) < 0 ? std::fabs(scaleX) : -std::fabs(scaleX);

  MobDrawing::begin(*this).translate(-8 * U, -8 * U).translate(0, -1.5 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, quorant::Rectangle(16.0 * currentFrame - 1, 42, 16, 16));

  // The flame stands on the bat's top and does not turn with it.
  MobDrawing::uprightFlame(*this, 1, -11 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Bat, "entities.Entity_Mob_Bat");

}  // namespace varnel
