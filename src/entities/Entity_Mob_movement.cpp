// How a mob moves: its keys, speeds and the blocks round it turned into motion. Currents and
// bubble columns push, webs and soft ground slow, the move runs in sub-steps of at most a
// thirtieth of a block with probes below, above and at both sides, a landing bounces, hurts and
// snaps the feet to the half-block grid; then gravity, friction, ladders, the flight limit, the
// walking force, wall climbing and the jump. One routine for every kind: they differ by their
// definition alone.
//
// Speeds are thirtieths of a block per tick, positive speedY upward; positions y downward.
#include <algorithm>
#include <cmath>
#include <string>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/EffectRecord.hpp"
#include "world/FrameRate.hpp"
#include "world/LiquidLevelsView.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_movement_detail {

constexpr double PROBE_STEP = 2.0 / 15;
constexpr double CLIMB_PROBE_STEP = 0.2;
// No tick moves a mob more than 20 blocks: 600 sub-steps of a thirtieth.
constexpr int32_t MAX_SUB_STEPS = 600;
constexpr int32_t LANDING_QUIET_TICKS = 6;
constexpr double MAX_COUNTED_FALL_SPEED = 10000;
constexpr double WALL_CLIMB_TOGGLE_CHANCE = 1.0 / 60;
constexpr double WALL_PUSH_CHANCE = 0.1;
constexpr double CLIMB_LET_GO_CHANCE = 0.05;

double acc(double a, double d) { return FrameRate::migrateAcc(a, d); }
double damp(double d) { return FrameRate::migrateDampening(d); }
double speed(double s) { return FrameRate::migrateSpeed(s); }

bool isSlime(const MobDefinition& def) { return def.kind == MobKind::SLIME || def.kind == MobKind::MAGMACUBE; }

// The block at a point of the mob's motion, "air" off the grid.
const std::string& blockAt(const World& w, double x, double y) {
  static const std::string AIR = "air";
  const int32_t c = CellCoords::floor(x);
  const int32_t r = CellCoords::floor(-y);
  if (c == CellCoords::OUTSIDE || r == CellCoords::OUTSIDE) return AIR;
  return w.getFG(c, r);
}

bool climbable(const mob_tick::MobTick& t, int32_t dy) { return t.propTrue(0, dy, BlockProp::CLIMBABLE); }
bool inWeb(const mob_tick::MobTick& t) { return t.cell(0, 0) == "web" || t.cell(0, 1) == "web"; }

// The level of an effect the mob has, none without it.
std::optional<double> effectLevel(const mob_tick::MobTick& t, std::string_view name) {
  Dyn e = t.effect(name);
  if (e.isNull()) return std::nullopt;
  return EffectRecord(e).level();
}

// Depth strider on the shoes eases the currents. The armour is stored first when missing (four
// empty items), as the view's own read of it does.
double shoeBonus(mob_tick::MobTick& t) {
  Dyn armor = t.read(mob_tick::R_ARMOR);
  if (armor.isNull()) armor = t.view.get_armor();
  Dyn shoes = armor.get(MobRecord::SHOES);
  if (!shoes.isArray() && !shoes.isList()) return 0;
  // In a list of pieces the shoes are the piece's own extras.
  Dyn extras = armor.isArray() || armor.isList() ? ItemView(shoes).extras() : t.view.getArmorExtras(MobRecord::SHOES);
  if (!extras.isKeyed()) return 0;
  if (extras.has("depthStrider1")) return 0.4;
  if (extras.has("depthStrider2")) return 0.7;
  if (extras.has("depthStrider3")) return 1.0;
  return 0;
}

}  // namespace entity_mob_movement_detail

void Entity_Mob::wallReaction(mob_tick::MobTick& t, std::string_view sideKey) {
  using namespace entity_mob_movement_detail;
  if (t.def.climbsWalls) {
    if (quorant::Random::uniform() < WALL_CLIMB_TOGGLE_CHANCE) t.setKey(MobRecord::KEY_UP, !t.key(MobRecord::KEY_UP));
    return;
  }
  // Now and then a walker jumps at the wall and keeps pushing; as often it lets go of both.
  if (quorant::Random::uniform() < WALL_PUSH_CHANCE) {
    t.setKey(MobRecord::KEY_UP, true);
    t.setKey(sideKey, true);
  }
  if (quorant::Random::uniform() < WALL_PUSH_CHANCE) {
    t.setKey(MobRecord::KEY_UP, false);
    t.setKey(sideKey, false);
  }
}

bool Entity_Mob::tickMovement(mob_tick::MobTick& t) {
  using namespace entity_mob_movement_detail;
  using mob_tick::isTrue;
  using mob_tick::truthy;
  GameShared& g = t.game;
  World& w = t.w;
  const MobDefinition& def = t.def;

  // Currents of flowing water and bubble columns in the legs' and the head's rows.
  const double o = shoeBonus(t);
  for (int32_t row = 1; row <= 2; ++row) {
    if (t.bx == CellCoords::OUTSIDE || t.by == CellCoords::OUTSIDE) break;
    const int32_t r = t.by + row;
    if (w.water.has(t.bx, r)) {
      const LiquidLevelsView levels(w.water.get(t.bx, r));
      const double first = std::trunc(levels.left());
      if (levels.right() < first) t.speedX += acc(1 - o, 0.7);
      if (levels.right() > first) t.speedX -= acc(1 - o, 0.7);
    }
    Dyn column = w.states.get(t.bx, r);
    if (column.isNumber() && column.asFloat() == 1) t.speedY += acc(3, 0.6);
    if (column.isNumber() && column.asFloat() == -1 && truthy(t.falling)) t.speedY -= acc(2, 0.6);
  }
  // A body stuck in a block is pushed out toward an open side; any other body may fall.
  if (!BlockTraits::isSet(t.cell(0, 1), BlockProp::WALK_THROUGH_BLOCK_HIT)) {
    if (t.propTrue(-1, 1, BlockProp::WALK_THROUGH_BLOCK_HIT)) {
      t.speedX -= acc(1, 0.7);
    } else if (t.propTrue(1, 1, BlockProp::WALK_THROUGH_BLOCK_HIT)) {
      t.speedX += acc(1, 0.7);
    }
  } else {
    t.falling = Dyn(true);
  }
  if (!def.ignoreWeb && (t.cell(0, 1) == "web" || t.cell(0, 2) == "web")) {
    t.speedX *= damp(0.2);
    t.speedY *= damp(0.2);
  }
  if (t.cell(0, 0) == "ssd" || t.cell(0, 0) == "slimeb") t.speedX *= damp(0.5);
  // Feet sunk into a block with room above: up half a block at once.
  if (g.collision(t.x + 0.7 * t.L, t.y - 1.0 / 3, 0.7 * t.W, 0, PROBE_STEP, false) &&
      !g.collision(t.x + 0.7 * t.L, t.y - 1.5, 0.7 * t.W, 0, PROBE_STEP, false))
    t.y -= 0.5;

  // The move, in sub-steps; horizontal and vertical movement stop on their own.
  t.wasFalling = isTrue(t.falling);
  t.falling = Dyn(true);
  bool leftable = true;
  bool rightable = true;
  t.clear = true;
  const double len = std::ceil(std::sqrt(t.speedX * t.speedX + t.speedY * t.speedY));
  const int32_t n = static_cast<int32_t>(std::clamp(len, 1.0, static_cast<double>(MAX_SUB_STEPS)));
  const double x0 = t.x;
  const double y0 = t.y;
  double xp = x0;
  double yp = y0;
  bool horizontalStopped = false;
  bool verticalStopped = false;
  const double sideHeight = std::max(0.0, t.H - 0.6);
  // Each probe remembers the cells it last met: most sub-steps move less than a cell. A move of
  // one sub-step (a mob standing or strolling) asks each probe once.
  mob_tick::ProbeMemo below, above, leftSide, rightSide;
  below.again = above.again = leftSide.again = rightSide.again = n > 1;
  for (int32_t k = 1; k <= n; ++k) {
    if (!horizontalStopped) xp = x0 + k * t.speedX / n / 30;
    if (!verticalStopped) {
      yp = y0 - k * t.speedY / n / 30;
      if (mob_tick::rowProbe(g, below, xp + 0.7 * t.L, yp + 1.0 / 30, 0.7 * t.W, PROBE_STEP)) {
        verticalStopped = true;
        t.falling = Dyn(false);
        if (t.wasFalling) t.wasFallingSpeed = -t.speedY;
        t.speedY = 0;
      }
      if (mob_tick::rowProbe(g, above, xp + 0.7 * t.L, yp + t.T, 0.7 * t.W, PROBE_STEP)) {
        t.clear = false;
        if (t.speedY > 0) {
          verticalStopped = true;
          t.speedY = -std::fabs(t.speedY * 0.5);
        }
      }
    }
    if (!horizontalStopped) {
      if (mob_tick::sideProbe(g, leftSide, xp + t.L, yp + t.T, sideHeight, PROBE_STEP)) {
        leftable = false;
        wallReaction(t, MobRecord::KEY_LEFT);
        if (t.speedX < 0) {
          t.speedX = 0;
          horizontalStopped = true;
        }
      }
      if (mob_tick::sideProbe(g, rightSide, xp + t.R, yp + t.T, sideHeight, PROBE_STEP)) {
        rightable = false;
        wallReaction(t, MobRecord::KEY_RIGHT);
        if (t.speedX > 0) {
          t.speedX = 0;
          horizontalStopped = true;
        }
      }
    }
  }
  t.write(mob_tick::T_LEFTABLE, Dyn(leftable));
  t.write(mob_tick::T_RIGHTABLE, Dyn(rightable));
  // A follower stops on reaching the band round its follow point.
  if (isTrue(t.read(mob_tick::T_FOLLOWING)) && !isTrue(t.read(mob_tick::T_IS_FRIGHTENED))) {
    Dyn point = t.read(mob_tick::T_FOLLOW_POINT);
    const double fx = point.isKeyed() ? point.get(MobTmpRecord::FOLLOW_POINT_X).asFloat() : 0;
    const double band = t.numberOr0(mob_tick::T_FOLLOW_MIN_DISTANCE);
    if (std::fabs(x0 - fx) >= band && std::fabs(xp - fx) < band) {
      t.setKey(MobRecord::KEY_LEFT, false);
      t.setKey(MobRecord::KEY_RIGHT, false);
    }
  }
  t.x = xp;
  t.y = yp;

  // Landing. A mob on the ground lands every tick: the sounds wait for 6 ticks in the air, the
  // fall speed of a standing mob is 0, and the snap keeps it on the grid.
  int32_t quiet = t.integerOr0(mob_tick::T_WAS_FALLING_AND_NOT_FALLING);
  if (t.wasFalling && !isTrue(t.falling)) {
    if (quiet <= 0) {
      if (blockAt(w, t.x, t.y + 1.0 / 30) == "slimeb") {
        g.addParticles("slime", 0, 5, {t.x, 0}, {t.y, 0});
        g.requestSound("slimeblockland", t.playerDX(t.x), t.playerDY(t.y), 1, 1);
      } else {
        g.blockSound(t.bx, t.by, t.playerDX(t.x), t.playerDY(t.y));
      }
      if (int32_t reach = mob_tick::frostWalkerRadius(t.mob); reach > 0)
        g.doFrostWalker(CellCoords::floor(t.x), CellCoords::floor(-t.y), reach);
    }
    quiet = LANDING_QUIET_TICKS;
    const std::string& ground = blockAt(w, t.x, t.y + 1);
    if (ground.starts_with("bed")) {
      t.wasFallingSpeed *= damp(0.6);
    } else if (ground == "slimeb") {
      if (t.wasFallingSpeed > speed(6)) {
        t.speedY = std::max(0.0, t.wasFallingSpeed - speed(5)) * 0.78;
        t.wasFallingSpeed = 0;
        t.y -= t.speedY * 0.5 / 30;
      } else {
        t.speedY = 0;
      }
    }
    if (def.get_takesFallDamage()) {
      // Up to migrateSpeed(23) a landing is harmless; beyond, each further slice of 9, 7, 5, 3,
      // then 1 after 1 (in migrated speed) costs a point.
      int32_t points = 0;
      if (t.wasFallingSpeed > speed(23)) {
        // A speed beyond any fall (a command's, a save's) still ends the count: past this
        // every mob is dead many times over.
        t.wasFallingSpeed = std::min(t.wasFallingSpeed, MAX_COUNTED_FALL_SPEED) - speed(14);
        int32_t slice = 11;
        while (t.wasFallingSpeed >= 0) {
          slice -= 2;
          t.wasFallingSpeed -= speed(std::max(slice, 1));
          ++points;
        }
      }
      if (std::optional<double> level = effectLevel(t, mob_tick::JUMP_BOOST))
        points -= static_cast<int32_t>(std::clamp(std::ceil(*level * 1.75), -1e6, 1e6));
      if (points >= 1) {
        t.write(mob_tick::T_WAS_FALLING_AND_NOT_FALLING, Dyn(quiet));
        t.storeMotion();
        hurtMob(g, t.id, points, "fall");
        if (!t.refresh(true)) return false;
      }
    }
    if (t.speedY <= 0) t.y = 1.0 / 6 + 0.5 * std::floor(2 * t.y + 0.5);
  } else {
    quiet = quiet > INT32_MIN ? quiet - 1 : quiet;
  }
  t.write(mob_tick::T_WAS_FALLING_AND_NOT_FALLING, Dyn(quiet));

  // Footsteps, one a block.
  double walked = t.numberOr0(mob_tick::T_DISTANCE_X) + std::fabs(t.speedX) / 30;
  if (walked > 1) {
    walked = 0;
    if (!def.floats) g.blockSound(t.bx, t.by, t.playerDX(t.x), t.playerDY(t.y));
    if (int32_t reach = mob_tick::frostWalkerRadius(t.mob); reach > 0)
      g.doFrostWalker(CellCoords::floor(t.x), CellCoords::floor(-t.y), reach);
  }
  t.write(mob_tick::T_DISTANCE_X, Dyn(walked));
  return true;
}

void Entity_Mob::tickSwimReflex(mob_tick::MobTick& t) {
  // Liquid a body's height below: the box starts at y - T, under the feet of a standing mob.
  if (t.game.collisionWithLiquid(t.x + 0.7 * t.L, t.y - t.T, 0.7 * t.W, t.H, 0.5, false))
    t.setKey(MobRecord::KEY_UP, true);
}

bool Entity_Mob::tickGravityAndWalking(mob_tick::MobTick& t) {
  using namespace entity_mob_movement_detail;
  using mob_tick::isTrue;
  using mob_tick::truthy;
  const MobDefinition& def = t.def;
  if (def.specialGravityFunction) {
    t.storeMotion();
    def.specialGravityFunction(t.id);
    if (!t.refresh(true)) return false;
  } else if (isTrue(t.falling)) {
    t.speedX *= t.propTrue(0, 1, BlockProp::LIQUID_COLLISION) ? damp(0.55) : damp(0.65);
    t.speedY -= acc(def.get_fallSpeed(), 0.97);
  } else {
    const std::string& ground = t.cell(0, 0);
    t.speedX *= ground == "ice" || ground == "fice" ? damp(0.9) : damp(0.7);
  }
  if (t.propTrue(0, 1, BlockProp::CLIMBABLE)) t.speedY *= damp(0.6);
  if (def.floats) {
    const double m = def.get_floatMaxSpeed();
    t.speedY = std::max(speed(-m), std::min(speed(m), t.speedY));
  }

  // The walking force.
  double walk = def.get_walkSpeed();
  if (isSlime(def)) walk = 0.3 + 0.6 * t.mob.integerOr0(MobRecord::SIZE);
  if (!t.read(mob_tick::R_RIDDEN_BY).isNull()) walk = def.walkSpeedWhenRidden.value_or(0);
  double bonus = 0;
  // Most mobs have no effect at all: the effect record is read once for both.
  const Dyn effects = t.read(mob_tick::R_EFFECTS);
  for (std::string_view name : {mob_tick::SPEED, mob_tick::SLOWNESS}) {
    if (!effects.isKeyed() || effects.size() == 0) break;
    const Dyn e = effects.get(name);
    if (e.isNull()) continue;
    const double level = EffectRecord(e).level();
    const double perLevel = std::trunc(t.game.tables.effectData.get(name).get(EffectData::PER_LEVEL).asFloat());
    bonus += perLevel * std::trunc(level) / 100;
  }
  double force = walk * (1 + bonus);
  Dyn forced = t.read(mob_tick::T_FORCE_SPEED_MULTIPLIER);
  if (truthy(forced)) {
    force += walk * (std::trunc(forced.asFloat()) - 1);
    t.write(mob_tick::T_FORCE_SPEED_MULTIPLIER, Dyn());
  } else if (truthy(t.read(mob_tick::T_IS_FRIGHTENED))) {
    force += walk * (std::trunc(def.sprintMultiplier.value_or(0)) - 1);
  }
  if (t.numberOr0(mob_tick::R_BABY_TIMER) > 0) force *= 1.2;
  if (isTrue(t.read(mob_tick::T_IMMOBILE))) {
    t.setKey(MobRecord::KEY_UP, false);
    t.setKey(MobRecord::KEY_LEFT, false);
    t.setKey(MobRecord::KEY_RIGHT, false);
    t.write(mob_tick::T_IMMOBILE, Dyn(false));
  }
  // A hopping kind gains horizontal speed only in the air.
  const bool pushes = !(def.hops && !isTrue(t.falling));
  if (t.key(MobRecord::KEY_LEFT) && isTrue(t.read(mob_tick::T_LEFTABLE))) {
    if (pushes) t.speedX -= acc(force, 0.97);
    t.write(mob_tick::R_DIRECTION, Dyn(0));
  }
  if (t.key(MobRecord::KEY_RIGHT) && isTrue(t.read(mob_tick::T_RIGHTABLE))) {
    if (pushes) t.speedX += acc(force, 0.97);
    t.write(mob_tick::R_DIRECTION, Dyn(1));
  }
  return true;
}

void Entity_Mob::tickClimbAndJump(mob_tick::MobTick& t) {
  using namespace entity_mob_movement_detail;
  using mob_tick::isTrue;
  using mob_tick::truthy;
  GameShared& g = t.game;
  const MobDefinition& def = t.def;
  if (def.climbsWalls) {
    // The wall on the left is felt only while falling; the one on the right always.
    const double reach = std::max(0.0, t.H + 0.3);
    const bool wall = (isTrue(t.falling) && g.collision(t.x + t.L - 1.0 / 6, t.y + t.T, 0, reach, CLIMB_PROBE_STEP)) ||
                      g.collision(t.x + t.R + 1.0 / 6, t.y + t.T, 0, reach, CLIMB_PROBE_STEP);
    if (wall) {
      t.speedY *= damp(0.7);
      if (t.key(MobRecord::KEY_UP)) t.speedY += acc(3, 0.97);
    } else if (quorant::Random::uniform() < CLIMB_LET_GO_CHANCE) {
      t.setKey(MobRecord::KEY_UP, false);
    }
  }
  if (!t.key(MobRecord::KEY_UP)) return;

  if (def.floats) {
    double j = def.get_floatJump();
    if (!def.ignoreWeb && inWeb(t)) j /= 2;
    if (!t.clear) j = 0;
    t.speedY += acc(j, 0.97);
    t.y -= j * 0.5 / 30;
    return;
  }
  const bool ladder = (climbable(t, 0) && !climbable(t, 1) && !climbable(t, 2) && !climbable(t, 3)) ||
                      (climbable(t, 1) && t.propTrue(0, 2, BlockProp::WALK_THROUGH_BLOCK_HIT));
  if (ladder) {
    if (t.clear) {
      const double c = 3 * def.get_jumpSpeedMultiplier();
      t.speedY += acc(c, 0.7);
      if (!isTrue(t.falling)) t.y -= c * 0.5 / 30;
    }
    return;
  }
  if (!t.clear) return;
  const bool grounded = !truthy(t.falling);
  const std::string& here = t.cell(0, 0);
  double j = 0;
  if (here.starts_with("bed") && grounded) {
    j = 17;
  } else if (!def.ignoreWeb && inWeb(t)) {
    j = 2;  // a web lets a mob climb, even in the air
  } else if (grounded) {
    j = 15;
  }
  if (here == "slimeb" && grounded) g.requestSound("slimeblockjump", 0, 0, 1, 1);
  if (j <= 0) return;
  j *= def.get_jumpSpeedMultiplier();
  if (j != 0)
    if (std::optional<double> level = effectLevel(t, mob_tick::JUMP_BOOST)) j += 3.5 * *level;
  if (isSlime(def)) j *= 0.6 + 0.2 * t.mob.integerOr0(MobRecord::SIZE);
  // The jump's own figure against the speed as stored: a mob already rising faster keeps it.
  if (j > t.speedY) {
    t.speedY = speed(j);
    t.y -= j * 0.5 / 30;
  }
}

}  // namespace varnel
