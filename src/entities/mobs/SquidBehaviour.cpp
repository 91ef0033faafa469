// The squid moves itself (its kind's movement is "custom"): it swims in pulses along a slowly
// turning heading, bounces off walls, is held under the surface and carried by currents, lies
// flat and slowly suffocates on land, and tests for lava and acid on a timer it shares with the
// tick's hazard step. Its speeds point against its motion: x falls by speedX / 30 a tick.
// None of its periods follows the frame rate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/LiquidLevelsView.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace squid_detail {

constexpr double THRUST = 2;
constexpr double PULSE_AT = 200;
constexpr int32_t CLOSE_TICKS = 10;
constexpr double PROBE = 1.0 / 30;
constexpr double REACH = 2.0 / 3;  // the edge probes stand this far from the centre
constexpr double HALF = 1.0 / 3;
constexpr int32_t FULL_AIR = 11;
constexpr int32_t AIR_STEP_TICKS = 60;
constexpr int32_t HAZARD_TICKS = 40;
constexpr double HAZARD_COST = 5;

bool cellIs(const World& w, int32_t x, int32_t y, std::string_view id) { return w.getFG(x, y) == id; }

void specialFunction(GameShared& game, const std::string& id) {
  using R = MobRecord;
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (!mob.exists() || !tmp.exists()) return;
  double x = mob.x();
  double y = mob.y();
  double speedX = mob.numberOr0(R::SPEED_X);
  double speedY = mob.numberOr0(R::SPEED_Y);
  double rotation = mob.numberOr0(R::ACTUAL_ROTATION);
  double turning = mob.numberOr0(R::ROTATION_SPEED);
  // What the damage below reads of the squid stands in its record first.
  auto store = [&] {
    mob.set(R::X, Dyn(x));
    mob.set(R::Y, Dyn(y));
    mob.set(R::SPEED_X, Dyn(speedX));
    mob.set(R::SPEED_Y, Dyn(speedY));
    mob.set(R::ACTUAL_ROTATION, Dyn(rotation));
    mob.set(R::ROTATION_SPEED, Dyn(turning));
  };
  auto reload = [&] {
    mob = MobRecord(w.mobs.get(id));
    if (!mob.exists()) return false;
    speedX = mob.numberOr0(R::SPEED_X);
    speedY = mob.numberOr0(R::SPEED_Y);
    return true;
  };

  // 1 to 3. The pulse, and the tentacles closing after it.
  mob.set(R::ACTUAL_SPEED, Dyn(THRUST));
  double cooldownSpeed = mob.numberOr0(R::COOLDOWN_SPEED);
  double cooldown = mob.numberOr0(R::MOVEMENT_COOLDOWN) + cooldownSpeed * 3;
  int32_t closing = tmp.integerOr0(MobTmpRecord::CLOSE_ANIMATION);
  if (cooldown >= PULSE_AT) {
    cooldown = 0;
    // Pulled back toward [1, 2) by its whole part.
    cooldownSpeed += quorant::Random::uniform() * 0.2 - 0.1 + (1 - quorant::Mathz::truncateToInt(cooldownSpeed)) / 5.0;
    turning += quorant::Random::uniform() - 0.5 - turning / 5;
    closing = CLOSE_TICKS;
    const double heading = rotation * std::numbers::pi / 180;
    speedX -= FrameRate::migrateSpeed(THRUST * std::cos(heading));
    speedY -= FrameRate::migrateSpeed(THRUST * std::sin(heading));
  }
  mob.set(R::COOLDOWN_SPEED, Dyn(cooldownSpeed));
  mob.set(R::MOVEMENT_COOLDOWN, Dyn(cooldown));
  if (closing > 0) --closing;
  tmp.set(MobTmpRecord::CLOSE_ANIMATION, Dyn(closing));

  // 4 and 5. Walls push it off; between two it stops on that axis.
  auto blocked = [&](double px, double py) { return game.collision(px, py, PROBE, PROBE, PROBE, true); };
  const bool right = blocked(x + REACH, y);
  const bool below = blocked(x, y + REACH);
  const bool left = blocked(x - REACH, y);
  const bool above = blocked(x, y - REACH);
  const double off = FrameRate::migrateSpeed(0.1);
  auto bounce = [off](double speed, bool near, bool far) {
    if (near && far) return 0.0;
    if (near) return std::max(off, speed / 3);
    if (far) return std::min(-off, speed / 3);
    return speed;
  };
  speedX = bounce(speedX, right, left);
  speedY = bounce(speedY, below, above);

  // 6. In a liquid it breathes and is held under the surface; on land it loses air, falls,
  // drags and lies flat.
  const int32_t column = CellCoords::floor(x);
  const bool inLiquid = BlockTraits::isSet(w.getFG(column, CellCoords::floor(-y)), BlockProp::LIQUID_COLLISION);
  if (inLiquid) {
    mob.set(R::AIR_TIMER, Dyn(AIR_STEP_TICKS));
    mob.set(R::AIR, Dyn(FULL_AIR));
    if (!BlockTraits::isSet(w.getFG(column, CellCoords::floor(-y + REACH)), BlockProp::LIQUID_COLLISION))
      speedY -= FrameRate::migrateAcc(0.3, 0.97);
  } else {
    int32_t timer = mob.integerOr0(R::AIR_TIMER) - 1;
    int32_t air = mob.integerOr0(R::AIR);
    if (timer <= 0) {
      timer = AIR_STEP_TICKS;
      --air;
    }
    mob.set(R::AIR_TIMER, Dyn(timer));
    mob.set(R::AIR, Dyn(air));
    if (air < 0) {
      mob.set(R::AIR, Dyn(0));
      store();
      Entity_Mob::hurtMob(game, id, 1, "drown");
      if (!reload()) return;
    }
    if (game.collision(x - HALF, y + HALF, 2 * HALF, PROBE, 4 * PROBE, true)) {
      speedY = 0;
    } else {
      speedY -= FrameRate::migrateAcc(0.3, 0.97);
    }
    speedX *= FrameRate::migrateDampening(0.9);
    // 20 % of the way toward lying level, facing whichever way is nearer.
    const double a = quorant::Mathz::modulus(rotation + 90, 360);
    rotation = a < 180 ? (a - 90) * 0.8 : (a - 90 - 180) * 0.8 + 180;
  }

  // 7. Lava and acid in the two rows below its cut row, every 20 ticks with the hazard step.
  const int32_t hazardTimer = mob.integerOr0(R::HIT_COOLDOWN) - 1;
  mob.set(R::HIT_COOLDOWN, Dyn(hazardTimer));
  if (hazardTimer <= 0) {
    mob.set(R::HIT_COOLDOWN, Dyn(HAZARD_TICKS));
    const int32_t c = CellCoords::floor(x);
    // -floor(y), as the rule has it: one row above floor(-y) for a y that is not whole.
    const int32_t r = CellCoords::floor(y) == CellCoords::OUTSIDE ? CellCoords::OUTSIDE : -CellCoords::floor(y);
    for (std::string_view cause : {std::string_view("lava"), std::string_view("acid")}) {
      const std::string_view block = cause == "lava" ? "la" : "ad";
      if (r == CellCoords::OUTSIDE || !(cellIs(w, c, r + 1, block) || cellIs(w, c, r + 2, block))) continue;
      // The cut health less the cost, an integer held to the integer range.
      const double cut = quorant::Mathz::truncateToInt(mob.health());
      mob.set(R::HEALTH, Dyn(quorant::Mathz::truncateToInt(cut - HAZARD_COST)));
      store();
      Entity_Mob::hurtMob(game, id, std::floor(quorant::Random::uniform() * 2 + 1), cause);
      if (!reload()) return;
    }
  }

  // 8 and 9. Turning, friction and the move.
  turning *= FrameRate::migrateDampening(0.97);
  rotation = quorant::Mathz::modulus(rotation + turning * 10 * 0.5, 360);
  speedX *= FrameRate::migrateDampening(0.97);
  speedY *= FrameRate::migrateDampening(0.97);
  x -= speedX / 30;
  y -= speedY / 30;

  // 10 to 12. Where it now is: a current draws it toward the lower side; cobweb and soul sand or
  // slime below hold it back.
  const int32_t c = CellCoords::floor(x);
  const int32_t r = CellCoords::floor(-y);
  if (r != CellCoords::OUTSIDE) {
    const Dyn levels = w.water.get(c, r + 1);
    if (levels.isArray()) {
      const LiquidLevelsView pair(levels);
      const double a = quorant::Mathz::truncateToInt(pair.left());
      if (a > pair.right()) {
        speedX -= FrameRate::migrateAcc(1, 0.97) / 5;
      } else if (pair.right() > a) {
        speedX += FrameRate::migrateAcc(1, 0.97) / 5;
      }
    }
    if (cellIs(w, c, r + 1, "web") || cellIs(w, c, r + 2, "web")) {
      speedX *= FrameRate::migrateDampening(0.2);
      speedY *= FrameRate::migrateDampening(0.2);
    }
    if (cellIs(w, c, r - 1, "ssd") || cellIs(w, c, r - 1, "slimeb")) speedX *= FrameRate::migrateDampening(0.5);
  }
  store();
}

}  // namespace squid_detail

void squid(MobDefinition& def, World& world) { def.specialFunction = onScreen(world, squid_detail::specialFunction); }

}  // namespace varnel::mob_behaviours
