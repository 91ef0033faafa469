// A mob's own wishes: when to set off, turn, stop and jump, when to pursue its follow point, and
// the stop before a drop. They press and release the mob's keys, which persist in its record:
// a wandering mob keeps walking its way until a later decision, a wall or a ledge stops it.
#include <algorithm>
#include <cmath>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Random.hpp"
#include "world/EffectRecord.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_wandering_detail {

using mob_tick::isTrue;
using mob_tick::notFalse;

constexpr double FRIGHTENED_MOVE = 3;
constexpr double FRIGHTENED_STOP = 0.5;
constexpr double FRIGHTENED_TURN = 4;
constexpr double FRIGHTENED_JUMP = 3;
constexpr double JUMP_ATTACK_REACH = 3;
constexpr double JUMP_ATTACKS_PER_SECOND = 2;
constexpr double TELEPORT_DISTANCE = 4;
constexpr int32_t TELEPORT_SPREAD = 2;
constexpr double LEDGE_PROBE_STEP = 0.5;
constexpr double LEDGE_SAFE_DROP = 3;  // blocks a mob walks down, plus its jump boost

double r() { return quorant::Random::uniform(); }

struct Keys {
  Dyn record;
  void set(std::string_view k, bool down) const { record.set(k, Dyn(down)); }
  bool get(std::string_view k) const { return isTrue(record.get(k)); }
};

Keys keysOf(const MobRecord& mob) {
  Dyn k = mob.get(MobRecord::KEYS);
  if (!k.isKeyed()) {
    k = Dyn::record();
    mob.set(MobRecord::KEYS, k);
  }
  return Keys{k};
}

void loseInterest(const MobRecord& mob) {
  const int32_t anger = mob.integerOr0(MobRecord::AGGRESSIVENESS);
  if (anger > 0) mob.set(MobRecord::AGGRESSIVENESS, Dyn(anger - 1));
}

}  // namespace entity_mob_wandering_detail

void Entity_Mob::mobDecide(GameShared& game, std::string_view mobId) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  MobTmpRecord tmp(w.mobTmpData.get(mobId));
  if (!mob.exists() || !tmp.exists()) return;
  mob_tick::decide(game, mobId, mob, tmp);
}

void mob_tick::decide(GameShared& game, std::string_view mobId, const MobRecord& mob, const MobTmpRecord& tmp,
                      MobTick* tick) {
  using namespace entity_mob_wandering_detail;
  const SlotAccess f{tick, mob, tmp};
  World& w = *game.world;
  const MobDefinition* found = w.mobData.find(mob.typeView());
  if (!found) return;
  const MobDefinition& def = *found;
  const Keys keys = keysOf(mob);

  // 1. A charge or another kind's own move holds the decisions for one tick only: the flag is
  // spent here, so a mob that charged once wanders and pursues again afterwards.
  if (isTrue(f.read(T_OVERRIDE_MOVEMENT))) {
    f.write(T_OVERRIDE_MOVEMENT, Dyn(false));
    return;
  }
  if (def.hops && notFalse(f.read(R_FALLING))) {
    keys.set(MobRecord::KEY_UP, false);
    return;
  }

  // 2. Wandering; a frightened mob does all of it more hastily.
  const bool fr = isTrue(f.read(T_IS_FRIGHTENED));
  if (r() < def.percentageChanceToDoMovement.value_or(0) * (fr ? FRIGHTENED_MOVE : 1)) {
    if (r() < def.percentageChanceToStopMoving.value_or(0) * (fr ? FRIGHTENED_STOP : 1)) {
      if (def.hops) keys.set(MobRecord::KEY_UP, false);
      keys.set(MobRecord::KEY_LEFT, false);
      keys.set(MobRecord::KEY_RIGHT, false);
    }
    const double turn = r();
    const double p = def.percentageChanceToChangeDirection.value_or(0) * (fr ? FRIGHTENED_TURN : 1);
    if (turn < p) {
      keys.set(MobRecord::KEY_LEFT, true);
      keys.set(MobRecord::KEY_RIGHT, false);
      if (def.hops) keys.set(MobRecord::KEY_UP, true);
    } else if (turn < 2 * p) {
      keys.set(MobRecord::KEY_LEFT, false);
      keys.set(MobRecord::KEY_RIGHT, true);
      if (def.hops) keys.set(MobRecord::KEY_UP, true);
    }
    if (r() < def.percentageChanceToJump.value_or(0) * (fr ? FRIGHTENED_JUMP : 1)) {
      keys.set(MobRecord::KEY_UP, true);
    } else if (!def.hops) {
      keys.set(MobRecord::KEY_UP, false);
    }
  }

  const bool following = isTrue(f.read(T_FOLLOWING));
  Dyn point = f.read(T_FOLLOW_POINT);
  static constexpr uint32_t POINT_X_HASH = quorant::textKeyHash(MobTmpRecord::FOLLOW_POINT_X);
  static constexpr uint32_t POINT_Y_HASH = quorant::textKeyHash(MobTmpRecord::FOLLOW_POINT_Y);
  const double px = point.get(MobTmpRecord::FOLLOW_POINT_X, POINT_X_HASH).asFloat();
  const double py = point.get(MobTmpRecord::FOLLOW_POINT_Y, POINT_Y_HASH).asFloat();
  const double minDistance = f.numberOr0(T_FOLLOW_MIN_DISTANCE);
  const double maxDistance = f.numberOr0(T_FOLLOW_MAX_DISTANCE);
  const double x = f.numberOr0(R_X);
  const double y = f.numberOr0(R_Y);

  // 3. The leap at a close target.
  if (def.jumpAttack && following && std::abs(x - px) < JUMP_ATTACK_REACH && maxDistance >= JUMP_ATTACK_REACH &&
      r() < JUMP_ATTACKS_PER_SECOND / FrameRate::get())
    keys.set(MobRecord::KEY_UP, true);

  // 4. Pursuit.
  if (!following || fr) return;
  const double dx = std::abs(x - px);
  const double dy = y - py;
  if (std::abs(dy) < 0.5 * maxDistance) {
    if (dx <= maxDistance) {
      if (dx >= minDistance && r() < def.get_percentageChanceToUpdatePursuit()) {
        const bool left = x > px;
        keys.set(MobRecord::KEY_LEFT, left);
        keys.set(MobRecord::KEY_RIGHT, !left);
        if (def.hops) keys.set(MobRecord::KEY_UP, true);
      }
    } else {
      loseInterest(mob);
    }
    if (def.followVertically && -0.5 * maxDistance < dy && dy < 0) keys.set(MobRecord::KEY_UP, false);
  } else {
    loseInterest(mob);
  }
  // The owner teleport: a tamed follower far away jumps back near the player.
  const double away = mob_tick::cut(f.numberOr0(T_TELEPORT_WHEN_AWAY));
  if (away > 0 && !mob_tick::truthy(mob.raw(MobRecord::SITTING)) &&
      (y - py) * (y - py) + (x - px) * (x - px) > away * away) {
    if (quorant::Ref<Entity_Mob> view = game.getMob(mobId))
      view->teleportMob(Entity_Mob::mobPosition(game, Entity_Mob_Player::PLAYER_ID), TELEPORT_DISTANCE, TELEPORT_SPREAD,
                        false, true);
  }
}

void Entity_Mob::mobCheckLedge(GameShared& game, std::string_view mobId) {
  MobRecord mob(game.world->mobs.get(mobId));
  if (!mob.exists()) return;
  mob_tick::checkLedge(game, mob);
}

void mob_tick::checkLedge(GameShared& game, const MobRecord& mob) {
  using namespace entity_mob_wandering_detail;
  World& w = *game.world;
  const MobDefinition* def = w.mobData.find(mob.typeView());
  if (!def || def->ignoreCliffs) return;
  const Keys keys = keysOf(mob);
  double d = 0;
  if (keys.get(MobRecord::KEY_RIGHT)) d += 0.5;
  if (keys.get(MobRecord::KEY_LEFT)) d -= 0.5;
  // Standing still, the probe could release nothing: it is not taken.
  if (d == 0) return;
  double jump = 0;
  if (Dyn effects = mob.get(MobRecord::EFFECTS); effects.isKeyed()) {
    Dyn boost = effects.get(mob_tick::JUMP_BOOST);
    if (!boost.isNull()) jump = EffectRecord(boost).level();
  }
  if (!std::isfinite(jump)) jump = 0;
  const double x = mob.x();
  const double y = mob.y();
  // Below row 0 everything is air: the probe ends there with the same answer, however great a
  // jump boost a command or a save gave the mob.
  const double depth = std::min(jump + LEDGE_SAFE_DROP, std::max(0.0, -y) + LEDGE_PROBE_STEP);
  if (game.collision(x + d, y, 0, depth, LEDGE_PROBE_STEP, true, true, true)) return;
  keys.set(d > 0 ? MobRecord::KEY_RIGHT : MobRecord::KEY_LEFT, false);
  if (def->hops) keys.set(MobRecord::KEY_UP, true);
}

}  // namespace varnel
