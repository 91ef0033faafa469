#include "entities/mobs/FlyingGravity.hpp"

#include <algorithm>
#include <cmath>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/ScreenHook.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace flying_gravity_detail {

// The ghast looks 7 cells down and, from 3 above its own, 7 up.
constexpr int32_t GHAST_BELOW = 7;
constexpr int32_t GHAST_ABOVE_FROM = 3;
constexpr int32_t GHAST_ABOVE = 7;
// The bat looks 10 cells down and 4 up, both from its own.
constexpr int32_t BAT_BELOW = 10;
constexpr int32_t BAT_ABOVE = 4;
constexpr double BAT_FLEE_REACH = 5;
constexpr double BAT_HANG_DEPTH = 0.36666666666666664;  // below the ceiling's bottom edge
constexpr double BAT_WAKE_CHANCE = 1.0 / 30;            // a tick, whatever the frame rate
constexpr int32_t CREATIVE = 1;
constexpr double NETHEREYE_LIFT = 1.0 / 15;

double r() { return quorant::Random::uniform(); }
bool chance(double twentyFifths) { return r() < FrameRate::oncePer(twentyFifths); }

bool open(const World& w, int32_t column, int32_t row) {
  const std::string& id = w.getFG(column, row);
  return BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK_HIT) &&
         !BlockTraits::isTrue(id, BlockProp::LIQUID_COLLISION);
}

bool liquid(const World& w, int32_t column, int32_t row) {
  return BlockTraits::isTrue(w.getFG(column, row), BlockProp::LIQUID_COLLISION);
}

// The record's movement keys, stored first when it has none.
Dyn keysOf(const MobRecord& mob) {
  Dyn keys = mob.get(MobRecord::KEYS);
  if (!keys.isKeyed()) {
    keys = Dyn::record();
    mob.set(MobRecord::KEYS, keys);
  }
  return keys;
}
bool key(const Dyn& keys, std::string_view k) {
  const Dyn v = keys.get(k);
  return v.isBool() && v.asBool();
}

// The speeds of a record, read and written back as doubles.
struct Speeds {
  explicit Speeds(const MobRecord& m)
      : mob(m), x(m.numberOr0(MobRecord::SPEED_X)), y(m.numberOr0(MobRecord::SPEED_Y)) {}
  void damp(double d) {
    x *= FrameRate::migrateDampening(d);
    y *= FrameRate::migrateDampening(d);
  }
  void store() const {
    mob.set(MobRecord::SPEED_X, Dyn(x));
    mob.set(MobRecord::SPEED_Y, Dyn(y));
  }
  const MobRecord& mob;
  double x, y;
};

}  // namespace flying_gravity_detail

int32_t FlyingGravity::openRun(const World& world, int32_t column, int32_t row, int32_t step, int32_t limit) {
  // A position that is no number stands outside the grid, where every cell is air.
  if (column == CellCoords::OUTSIDE || row == CellCoords::OUTSIDE) return limit;
  int32_t n = 0;
  while (n < limit && flying_gravity_detail::open(world, column, row + step * n)) ++n;
  return n;
}

void FlyingGravity::ghast(GameShared& game, const std::string& id) {
  using namespace flying_gravity_detail;
  const World& w = *game.world;
  const MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  const int32_t c = CellCoords::floor(mob.x());
  const int32_t row = CellCoords::floor(-mob.y());
  const int32_t below = openRun(w, c, row, -1, GHAST_BELOW);
  const int32_t above =
      row == CellCoords::OUTSIDE ? GHAST_ABOVE : openRun(w, c, row + GHAST_ABOVE_FROM, 1, GHAST_ABOVE);
  const Dyn keys = keysOf(mob);
  // Too high over the ground: it stops climbing after a while; low with room above: soon up.
  if (below - above >= 3 || below >= 6) {
    if (chance(120)) keys.set(MobRecord::KEY_UP, Dyn(false));
  } else if (below - above <= -3) {
    if (chance(5)) keys.set(MobRecord::KEY_UP, Dyn(true));
  }
  Speeds s(mob);
  s.y += key(keys, MobRecord::KEY_UP) ? FrameRate::migrateSpeed(0.5) : -FrameRate::migrateSpeed(0.15);
  if (liquid(w, c, row)) s.damp(0.8);
  s.damp(0.9);
  s.store();
}

void FlyingGravity::nethereye(GameShared& game, const std::string& id) {
  using namespace flying_gravity_detail;
  const World& w = *game.world;
  const MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  const double x = mob.x();
  const double y = mob.y();
  Speeds s(mob);
  // The strip a third of a block under its middle, two thirds wide.
  if (game.collision(x - 1.0 / 3, y + 1.0 / 3, 2.0 / 3, 0, 1.0 / 6, false)) {
    mob.set(MobRecord::Y, Dyn(y - NETHEREYE_LIFT));
    s.y += FrameRate::migrateSpeed(2);
  } else {
    s.y -= FrameRate::migrateSpeed(1);
  }
  if (liquid(w, CellCoords::floor(x), CellCoords::floor(-y))) s.damp(0.8);
  s.damp(0.9);
  s.store();
}

void FlyingGravity::bat(GameShared& game, const std::string& id) {
  using namespace flying_gravity_detail;
  const World& w = *game.world;
  const MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  const Dyn keys = keysOf(mob);
  auto press = [&](std::string_view k, bool down) { keys.set(k, Dyn(down)); };
  const double x = mob.x();

  // 1. The player close by scares it off, away from the player.
  bool playerNear = false;
  if (chance(10) && w.gamemode != CREATIVE && std::fabs(w.worldX - x) < BAT_FLEE_REACH) {
    playerNear = true;
    press(MobRecord::KEY_LEFT, w.worldX > x);
    press(MobRecord::KEY_RIGHT, !(w.worldX > x));
  }

  // 2. Room below and above.
  const int32_t c = CellCoords::floor(x);
  const int32_t row = CellCoords::floor(-mob.y());
  const int32_t below = openRun(w, c, row, -1, BAT_BELOW);
  const int32_t above = openRun(w, c, row, 1, BAT_ABOVE);
  auto ceilingSolid = [&] {
    return row != CellCoords::OUTSIDE && !BlockTraits::isTrue(w.getFG(c, row + 1), BlockProp::WALK_THROUGH_BLOCK_HIT);
  };

  // 3. Now and then it takes hold of a ceiling with room under it (never a barrier).
  if (!mob.isSet(MobRecord::HANGING) && chance(20) && below > 2 && ceilingSolid() && w.getFG(c, row + 1) != "b")
    mob.set(MobRecord::HANGING, Dyn(true));

  Speeds s(mob);
  // 4. Hanging: still, at a fixed height under the ceiling, until something wakes it.
  if (mob.isSet(MobRecord::HANGING)) {
    s.x = 0;
    s.y = 0;
    press(MobRecord::KEY_UP, false);
    mob.set(MobRecord::Y, Dyn(-std::floor(-mob.y()) - BAT_HANG_DEPTH));
    // The tick releases its keys for it (and makes its transient record when it has none).
    if (!w.mobTmpData.get(id).isKeyed()) Entity_Mob::setMobTmpData(*game.world, id);
    MobTmpRecord(w.mobTmpData.get(id)).set(MobTmpRecord::IMMOBILE, Dyn(true));
    if (!playerNear && ceilingSolid() && !(r() < BAT_WAKE_CHANCE)) {
      s.store();
      return;
    }
    mob.set(MobRecord::HANGING, Dyn(false));
    s.y = FrameRate::migrateSpeed(-2);
    const bool left = r() < 0.5;
    press(MobRecord::KEY_LEFT, left);
    press(MobRecord::KEY_RIGHT, !left);
  }

  // 5. Climbing and sinking by the room it has.
  if (below > 3) {
    if (below > 7 || above < 3) {
      if (chance(5)) press(MobRecord::KEY_UP, false);
    } else if (chance(20)) {
      press(MobRecord::KEY_UP, !key(keys, MobRecord::KEY_UP));
    }
  } else if (chance(5)) {
    press(MobRecord::KEY_UP, true);
  }
  // 6. Now and then it turns.
  if (chance(40)) {
    press(MobRecord::KEY_LEFT, key(keys, MobRecord::KEY_RIGHT));
    press(MobRecord::KEY_RIGHT, !key(keys, MobRecord::KEY_LEFT));
  }
  // 7 and 8. It sinks unless it climbs; the flutter pushes against the held key, which the
  // tick's walking force outweighs.
  if (!key(keys, MobRecord::KEY_UP)) s.y -= FrameRate::migrateAcc(0.8, 1);
  if (!mob.isSet(MobRecord::HANGING))
    s.x += key(keys, MobRecord::KEY_LEFT) ? FrameRate::migrateAcc(0.4, 1) : -FrameRate::migrateAcc(0.4, 1);
  // 9 and 10. A top speed, and liquids hold it back.
  s.x = std::clamp(s.x, FrameRate::migrateSpeed(-5), FrameRate::migrateSpeed(5));
  if (liquid(w, c, row)) s.damp(0.7);
  s.store();
}

void FlyingGravity::installGhast(World& world, MobDefinition& ghast) {
  ghast.specialGravityFunction = screenHook(world, &FlyingGravity::ghast);
}
void FlyingGravity::installNethereye(World& world, MobDefinition& nethereye) {
  nethereye.specialGravityFunction = screenHook(world, &FlyingGravity::nethereye);
}
void FlyingGravity::installBat(World& world, MobDefinition& bat) {
  bat.specialGravityFunction = screenHook(world, &FlyingGravity::bat);
}

}  // namespace varnel
