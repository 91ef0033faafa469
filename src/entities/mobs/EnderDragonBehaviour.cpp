// The dragon alive: one call a frame, in a fixed order of steps, on its record.
#include "entities/mobs/EnderDragonBehaviour.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Flameball.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "entities/mobs/ScreenHook.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using R = MobRecord;

namespace ender_dragon_detail {

constexpr int32_t END = 3;
constexpr int32_t SPECTATOR = 3;
constexpr double BURN_TOGGLE_CHANCE = 0.005;
constexpr double FLY_BOB_STEP = 5;
constexpr double ARRIVED = 5;  // whole blocks on each axis
constexpr double PLAYER_SPOT_SPREAD = 50;
constexpr double ISLAND_MARGIN = 15;
constexpr double ISLAND_TOP_ROW = 65;
constexpr double ISLAND_ROWS = 10;
constexpr double TOP_SPEED = 50;         // what the stored speeds may reach, before conversion
constexpr double MOVE_SPEED = 8;         // what a frame moves by at most, before conversion
constexpr double FLAME_REACH = 5.0 / 3;  // a flame ball starts this far out along the head
constexpr double FLAME_SPEED = 20;
constexpr double BITE_REACH = 1;

double r() { return quorant::Random::uniform(); }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }
int32_t whole(double v) { return quorant::Mathz::truncateToInt(v); }

// A stored number less one, an integer staying an integer (at the bottom of the range it stays).
Dyn lessOne(const Dyn& v) {
  if (v.isInt()) return Dyn(v.asInt() > std::numeric_limits<int32_t>::min() ? v.asInt() - 1 : v.asInt());
  return Dyn(v.asFloat() - 1);
}
// A stored number plus a whole step, modulo m, an integer staying an integer.
Dyn plusModulo(const Dyn& v, double step, double m) {
  const double next = std::fmod(v.asFloat() + step, m);
  return v.isInt() || v.isNull() ? Dyn(static_cast<int32_t>(next)) : Dyn(next);
}

Entity_Mob_EnderDragon* viewOf(const World& w, const std::string& id) {
  const Dyn view = w.entities.get(id);
  return view.isInstance() ? dynamic_cast<Entity_Mob_EnderDragon*>(&view.object()) : nullptr;
}

double distance(const quorant::Point& a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

// The nearest crystal within reach links to the dragon: its beam shows, and it heals the dragon
// on the frames the hover's phase starts a period.
void crystals(const World& w, const MobRecord& s) {
  const double sx = s.x();
  const double sy = s.y();
  if (!w.enderCrystals.isKeyed()) return;
  double best = 10000;
  const std::string* linked = nullptr;
  double kx = 0;
  double ky = 0;
  w.enderCrystals.fields().forEach([&](const std::string& crystalId, const Dyn& record) {
    const EnderCrystalRecord crystal(record);
    const double dx = whole(sx) - crystal.x();
    const double dy = crystal.y() + whole(sy);
    const double d2 = dx * dx + dy * dy;
    // The last of equally near crystals wins.
    if (best * best >= d2) {
      best = std::sqrt(d2);
      linked = &crystalId;
      kx = crystal.x();
      ky = crystal.y();
    }
  });
  if (!linked || best * best > EnderDragonBehaviour::CRYSTAL_REACH_SQUARED) return;
  const Dyn view = w.entities.get(*linked);
  if (auto* beam = view.isInstance() ? dynamic_cast<Entity_EHC*>(&view.object()) : nullptr) {
    beam->hAlpha = 1.0;
    beam->hWidth = best;
    beam->hRotation = degrees(std::atan2(sy + ky, sx - kx));
  }
  if (std::fmod(s.numberOr0(R::FLY_BOB), EnderDragonBehaviour::period(80)) == 0)
    s.set(R::HEALTH, Dyn(std::min(s.health() + 1, EnderDragonBehaviour::MAX_HEALTH)));
}

// Every LAVA_PERIOD frames: lava or acid at the two cells above the dragon's own hurt it.
void hazards(GameShared& game, const World& w, const MobRecord& s, const std::string& id, int32_t cx, int32_t cy) {
  const Dyn cooldown = lessOne(s.raw(R::HIT_COOLDOWN).isNumber() ? s.raw(R::HIT_COOLDOWN) : Dyn(0));
  s.set(R::HIT_COOLDOWN, cooldown);
  if (cooldown.asFloat() > 0) return;
  s.set(R::HIT_COOLDOWN, Dyn(EnderDragonBehaviour::LAVA_PERIOD));
  if (cx == CellCoords::OUTSIDE || cy == CellCoords::OUTSIDE) return;
  for (const char* liquid : {"la", "ad"}) {
    if (w.getFG(cx, cy + 1) != liquid && w.getFG(cx, cy + 2) != liquid) continue;
    const MobRecord now(w.mobs.get(id));
    now.set(R::HEALTH, Dyn(whole(now.health()) - 5));
    Entity_Mob::hurtMob(game, id, std::floor(1 + 2 * r()), liquid[0] == 'l' ? "lava" : "acid", Dyn());
  }
}

// In the End the dragon tears through the nine cells around its own, each with a wave.
void breakBlocks(GameShared& game, World& w, const MobRecord& s, int32_t cx, int32_t cy) {
  if (w.sceneNum != END || cx == CellCoords::OUTSIDE || cy == CellCoords::OUTSIDE) return;
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (BlockTraits::isTrue(w.getFG(cx + dx, cy + dy), BlockProp::DRAGON_DONT_BREAK)) continue;
      // The cell goes too, or the wave would repeat every frame the dragon stays over it.
      game.requestRemove(cx + dx, cy + dy, true, false, true);
      game.addParticles("shockwave", 1, 0, {s.x() + dx, 1}, {static_cast<double>(whole(s.y()) - dy), 1}, false);
    }
  }
}

// A new destination: around the player (outside the End always, in it one time in three), or
// over the island.
void newDestination(const GameShared& game, const World& w, const MobRecord& s) {
  if (w.sceneNum != END || r() < 1.0 / 3) {
    const double spread = 1.5 - game.playerControls().visibility;
    const double x = spread * (r() * PLAYER_SPOT_SPREAD - PLAYER_SPOT_SPREAD / 2) + w.worldX;
    const double y = spread * (r() * PLAYER_SPOT_SPREAD - PLAYER_SPOT_SPREAD / 2) + w.worldY - 2;
    s.set(R::NEXT_SPOT_X, Dyn(x));
    s.set(R::NEXT_SPOT_Y, Dyn(y));
    return;
  }
  const double x = r() * (w.worldWidth / 3.0 - 2 * ISLAND_MARGIN) + ISLAND_MARGIN;
  const double y = -(r() * ISLAND_ROWS) - ISLAND_TOP_ROW;
  s.set(R::NEXT_SPOT_X, Dyn(x));
  s.set(R::NEXT_SPOT_Y, Dyn(y));
}

// Toward the destination, with a jitter and the hover's wobble. The speeds are stored with the
// sign opposite to the motion.
void steer(const MobRecord& s) {
  const double a =
      std::atan2(whole(s.numberOr0(R::NEXT_SPOT_Y)) - whole(s.y()), whole(s.numberOr0(R::NEXT_SPOT_X)) - whole(s.x()));
  const double bob = radians(s.numberOr0(R::FLY_BOB));
  double speedX = s.numberOr0(R::SPEED_X);
  double speedY = s.numberOr0(R::SPEED_Y);
  speedX -= FrameRate::migrateAcc(0.5 * (2 * r() - 1) + 3 * std::cos(a) + std::cos(bob) / 10, 0.98);
  speedY -= FrameRate::migrateAcc(0.5 * (2 * r() - 1) + 3 * std::sin(a) + std::sin(bob) / 10, 0.98);
  s.set(R::SPEED_X, Dyn(speedX * FrameRate::migrateDampening(0.98)));
  s.set(R::SPEED_Y, Dyn(speedY * FrameRate::migrateDampening(0.98)));
}

// A burst's flame balls: the first three frames after its start, then one every three frames,
// out along the head.
void flameBalls(World& w, const MobRecord& s, const std::string& id, Entity_Mob_EnderDragon* view) {
  const Dyn thread = s.raw(R::FLAME_BALL_THREAD);
  if (!thread.isNumber() || !(thread.asFloat() > 0)) return;
  const Dyn delay = s.raw(R::FLAME_BALL_DELAY);
  if (!(delay.isNumber() && delay.asFloat() <= 0)) {
    s.set(R::FLAME_BALL_DELAY, lessOne(delay.isNumber() ? delay : Dyn(0)));
    return;
  }
  s.set(R::FLAME_BALL_THREAD, lessOne(thread));
  s.set(R::FLAME_BALL_DELAY, Dyn(2));
  w.flameballNum = w.flameballNum < std::numeric_limits<int32_t>::max() ? w.flameballNum + 1 : w.flameballNum;
  // The head's heading is in degrees.
  const double heading = view ? view->mobMovie.head().rotation : 0;
  const double c = std::cos(radians(heading));
  const double sn = std::sin(radians(heading));
  using F = Entity_Flameball;
  w.flameballs.set(std::to_string(w.flameballNum),
                   Dyn::record({{F::X, Dyn(s.x() + c * FLAME_REACH)},
                                {F::Y, Dyn(s.y() - sn * FLAME_REACH)},
                                {F::SPEED_X, Dyn(FrameRate::migrateSpeed(FLAME_SPEED) * c)},
                                {F::SPEED_Y, Dyn(FrameRate::migrateSpeed(FLAME_SPEED) * -sn)},
                                {F::SHOT_BY, Dyn(id)},
                                {F::ROTATION, Dyn(view ? 180 - heading : 0.0)}}));
  if (view) {
    view->mobMovie.head().frame = 6;
    view->mobMovie.head().playing = true;
  }
}

// The head, a hand or a foot within a block of the middle of the player's body.
bool biteReaches(World& w, const Entity_Mob_EnderDragon& view) {
  if (!w.player) return false;
  const quorant::Rectangle& hit = w.player->get_hit();
  const double px = hit.get_centerX();
  const double py = hit.get_centerY();
  return distance(view.get_headCenter(), px, py) < BITE_REACH ||
         distance(view.getPointOnPart("hand", 0.5, 0.5), px, py) < BITE_REACH ||
         distance(view.getPointOnPart("foot", 0.5, 0.5), px, py) < BITE_REACH;
}

}  // namespace ender_dragon_detail

double EnderDragonBehaviour::period(double twentyFifths) { return std::trunc(FrameRate::get() * twentyFifths) / 25; }

int32_t EnderDragonBehaviour::bossBarFrame(double health) {
  const double frame = std::floor(health / MAX_HEALTH * 100 + 1 + 0.5);
  if (!(frame >= 1)) return 1;
  return frame > 101 ? 101 : static_cast<int32_t>(frame);
}

void EnderDragonBehaviour::live(GameShared& game, const std::string& id) {
  using namespace ender_dragon_detail;
  World& w = *game.world;
  const MobRecord s(w.mobs.get(id));
  if (!s.exists()) return;
  Entity_Mob_EnderDragon* view = viewOf(w, id);
  const int32_t cx = CellCoords::floor(s.x());
  const int32_t cy = CellCoords::floor(-s.y());

  // 2 and 3. The boss bar, and the crystals' beam and healing.
  if (s.isSet(R::OFFICIAL)) game.setBossBarFrame(bossBarFrame(s.health()));
  crystals(w, s);
  // 4. Now and then it catches fire, or stops burning.
  if (r() < BURN_TOGGLE_CHANCE) {
    if (w.burningEntities.has(id)) {
      w.burningEntities.remove(id);
    } else {
      w.burningEntities.set(id, Dyn(true));
    }
  }
  // 5 and 6. Lava and acid; the blocks in its way.
  hazards(game, w, s, id, cx, cy);
  breakBlocks(game, w, s, cx, cy);
  // 7. The hover's phase.
  s.set(R::FLY_BOB, plusModulo(s.raw(R::FLY_BOB), FLY_BOB_STEP, 360));

  // 8. Arrived, or tired of the way: a new destination; else on toward it.
  const bool arrived = std::fabs(whole(s.numberOr0(R::NEXT_SPOT_X)) - whole(s.x())) < ARRIVED &&
                       std::fabs(whole(s.numberOr0(R::NEXT_SPOT_Y)) - whole(s.y())) < ARRIVED;
  if (arrived || r() < 1 / period(100)) {
    newDestination(game, w, s);
  } else {
    steer(s);
  }
  // 9. The wings beat while it climbs fast, and now and then.
  if (s.numberOr0(R::SPEED_Y) > 3 || r() < 1 / period(100))
    if (view) view->mobMovie.body().playing = true;
  // 10. Now and then a burst of 5 to 9 flame balls begins, never during one. A record of an old
  // save without the count never fires.
  if (r() < 1 / period(200)) {
    const Dyn thread = s.raw(R::FLAME_BALL_THREAD);
    if (thread.isNumber() && thread.asFloat() <= 0) {
      s.set(R::FLAME_BALL_THREAD, Dyn(static_cast<int32_t>(std::floor(5 * r())) + 5));
      s.set(R::FLAME_BALL_DELAY, Dyn(3));
      if (view) {
        view->mobMovie.head().frame = 0;
        view->mobMovie.head().playing = true;
      }
    }
  }
  // 11. The burst's balls.
  flameBalls(w, s, id, view);

  // 12 and 13. The stored speeds are held to 25 either way; a frame moves by at most 4/30.
  const double top = FrameRate::migrateSpeed(TOP_SPEED);
  const double move = FrameRate::migrateSpeed(MOVE_SPEED);
  const double speedY = std::clamp(s.numberOr0(R::SPEED_Y), -top, top);
  const double speedX = std::clamp(s.numberOr0(R::SPEED_X), -top, top);
  s.set(R::SPEED_Y, Dyn(speedY));
  s.set(R::SPEED_X, Dyn(speedX));
  s.set(R::Y, Dyn(s.y() - std::clamp(speedY, -move, move) / 30));
  s.set(R::X, Dyn(s.x() - std::clamp(speedX, -move, move) / 30));

  // The rig where the flight has taken it: the bite below reads the dragon's parts there.
  if (view) view->followFlight();

  // 14 and 15. The bite.
  const Dyn cooldown = lessOne(s.raw(R::ATTACK_COOLDOWN).isNumber() ? s.raw(R::ATTACK_COOLDOWN) : Dyn(0));
  s.set(R::ATTACK_COOLDOWN, cooldown);
  if (!view || w.gamemode == SPECTATOR || !biteReaches(w, *view) || cooldown.asFloat() > 0) return;
  s.set(R::ATTACK_COOLDOWN, Dyn(BITE_COOLDOWN));
  // The player is thrown with half the dragon's speed.
  w.xSpeed = speedX * 0.5;
  game.ouch(1, BITE_DAMAGE, "attack");
  view->mobMovie.head().playing = true;
}

void EnderDragonBehaviour::install(World& world, MobDefinition& dragon) {
  dragon.specialFunction = screenHook(world, &EnderDragonBehaviour::live);
  dragon.specialDeath = screenHook(world, &EnderDragonBehaviour::kill);
  dragon.specialDeathAnimation = screenHook(world, &EnderDragonBehaviour::dying);
}

}  // namespace varnel
