// A mob's attack on its target once its cooldown is over: contact blows on the player (and the
// thorns that answer them) or on another mob, arrows, snowballs, a blaze's volleys and a ghast's
// charge. The creeper's fuse is part of the tick.
//
// `attackCooldown` -30 marks "no target within reach": the next tick calls the attack again,
// and the charges know the target has just come back.
#include <cmath>
#include <numbers>
#include <string>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/MobTick.hpp"
#include "entities/ThornsRules.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/EffectRecord.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/UniqueKey.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_attacks_detail {

using P = ProjectileRecord;

constexpr int32_t OUT_OF_RANGE = -30;
constexpr double RANGE = 10;
constexpr double SHOT_SPEED = 20;
constexpr double FIREBALL_SPEED = 9;
constexpr int32_t SHOT_COOLDOWN = 10;
constexpr int32_t CREATIVE = 1;
constexpr int32_t SPECTATOR = 3;
constexpr double VOLLEY_STEP = 20;  // a burning blaze fires at cooldown 0 and -20

// level x perLevel of strength and weakness on the attacker, both cut to integers.
double effectBonus(const GameShared& game, const MobRecord& mob) {
  Dyn effects = mob.get(MobRecord::EFFECTS);
  if (!effects.isKeyed()) return 0;
  double bonus = 0;
  for (std::string_view name : {mob_tick::STRENGTH, mob_tick::WEAKNESS}) {
    Dyn effect = effects.get(name);
    if (effect.isNull()) continue;
    const double level = mob_tick::cut(EffectRecord(effect).level());
    const double perLevel = mob_tick::cut(game.tables.effectData.get(name).get(EffectData::PER_LEVEL).asFloat());
    bonus += level * perLevel;
  }
  return bonus;
}

double baseDamage(const MobRecord& mob, const MobDefinition& def) {
  if (std::optional<int32_t> own = mob.get(MobRecord::ATTACK_DAMAGE)) return *own;
  return def.get_attackDamage();
}

double r() { return quorant::Random::uniform(); }

// An arrow or a snowball at the target, aimed a little above it the further it stands.
void shoot(GameShared& game, const Dyn& map, std::string_view prefix, std::string_view sound, const std::string& id,
           double x, double y, double tx, double ty) {
  const double aimY = ty - std::abs(tx - x) / 5;
  const double angle = std::atan2(aimY - y, tx - x) + (2 * r() - 1) / 20;
  Dyn shot = Dyn::record({
      {P::X, Dyn(x)},
      {P::Y, Dyn(y - 1.5)},
      {P::SPEED_X, Dyn(FrameRate::migrateSpeed(SHOT_SPEED * std::cos(angle)))},
      {P::SPEED_Y, Dyn(FrameRate::migrateSpeed(SHOT_SPEED * std::sin(angle)))},
      {P::ROTATION, Dyn(std::numbers::pi)},
      {P::TIMER, Dyn(0)},
      {P::COOLDOWN, Dyn(SHOT_COOLDOWN)},
      {P::SHOT_BY, Dyn(id)},
  });
  map.set(uniqueRecordKey(map, prefix), shot);
  const World& w = *game.world;
  game.requestSound(sound, x - w.worldX, y - w.worldY);
}

// A fireball `reach` blocks out along the angle, from `lift` rows above the mob's cut row.
void fireball(GameShared& game, const std::string& id, double x, double y, double angle, double reach, double lift) {
  World& w = *game.world;
  Dyn ball = Dyn::record({
      {P::X, Dyn(x + reach * std::cos(angle))},
      {P::Y, Dyn(reach * std::sin(angle) + (mob_tick::cut(y) - lift))},
      {P::SPEED_X, Dyn(FrameRate::migrateSpeed(FIREBALL_SPEED * std::cos(angle)))},
      {P::SPEED_Y, Dyn(FrameRate::migrateSpeed(FIREBALL_SPEED * std::sin(angle)))},
      {P::SHOT_BY, Dyn(id)},
      {P::FLAME, Dyn(true)},
      {P::COOLDOWN, Dyn(SHOT_COOLDOWN)},
  });
  w.fireballs.set(uniqueRecordKey(w.fireballs, P::FIREBALL), ball);
  game.requestSound("firethrow", x - w.worldX, y - w.worldY);
}

}  // namespace entity_mob_attacks_detail

void Entity_Mob::mobAttack(GameShared& game, std::string_view mobId) {
  const std::string id(mobId);
  MobRecord mob(game.world->mobs.get(id));
  if (!mob.exists()) return;
  mob_tick::attack(game, id, mob);
}

void mob_tick::attack(GameShared& game, const std::string& id, const MobRecord& record) {
  using namespace entity_mob_attacks_detail;
  World& w = *game.world;
  MobRecord mob = record;
  const MobDefinition* found = w.mobData.find(mob.typeView());
  if (!found) return;
  const MobDefinition& def = *found;
  const std::string_view player = Entity_Mob_Player::PLAYER_ID;

  // 1. Only an angry mob attacks, and a sitting pet not at all.
  if (!mob_tick::isAngry(w, mob, found, id)) return;
  if (mob_tick::truthy(mob.raw(MobRecord::TAMED)) && mob_tick::truthy(mob.raw(MobRecord::SITTING))) return;

  // 2. The side.
  Dyn targetValue = mob.raw(MobRecord::TARGET);
  const std::string target = targetValue.isNull() ? std::string() : ItemView::text(targetValue);
  const bool atPlayer = w.gamemode != SPECTATOR && ((!targetValue.isNull() && target == player) ||
                                                    (targetValue.isNull() && w.gamemode != CREATIVE));
  bool aimed = false;
  double tx = 0;
  double ty = 0;
  if (atPlayer) {
    // 3. Against the player.
    const bool harmlessSlime = mob.type() == "slime" && mob.integerOr0(MobRecord::SIZE) <= 1;
    if (def.attackContact && !harmlessSlime && Entity_Mob::mobCollision(game, id, player)) {
      mob.set(MobRecord::ATTACK_COOLDOWN, Dyn(def.get_attackFrequency()));
      MobTmpRecord tmp(w.mobTmpData.get(id));
      tmp.set(MobTmpRecord::MINING_ANIMATION, Dyn(true));
      tmp.set(MobTmpRecord::STOP_MINING_ANIMATION, Dyn(true));
      if (game.playerControls().visibility > 0)
        game.ouch(1, std::max(1.0, baseDamage(mob, def) + effectBonus(game, mob)), "attack");
      thorns_rules::answerBlow(game, id);
    }
    aimed = true;
    tx = w.worldX;
    ty = w.worldY;
  } else if (!targetValue.isNull() && MobRecord(w.mobs.get(target)).exists()) {
    // 4. Against a mob: the blow has no floor, so weakness may heal.
    if (def.attackContact && Entity_Mob::mobCollision(game, id, target)) {
      mob.set(MobRecord::ATTACK_COOLDOWN, Dyn(def.get_attackFrequency()));
      Entity_Mob::hurtMob(game, target, baseDamage(mob, def) + effectBonus(game, mob), "attack", Dyn(id));
    }
    MobRecord victim(w.mobs.get(target));
    if (victim.exists()) {
      aimed = true;
      tx = victim.x();
      ty = victim.y();
    }
  }

  // The record once more: the blows above may have changed it.
  mob = MobRecord(w.mobs.get(id));
  if (!mob.exists()) return;
  const double x = mob.x();
  const double y = mob.y();
  // 5. The reach.
  const bool inRange = aimed && std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y)) < RANGE;
  auto setCooldown = [&](int32_t v) { mob.set(MobRecord::ATTACK_COOLDOWN, Dyn(v)); };

  // 6 and 7. Bow and snowballs.
  auto ranged = [&](const Dyn& map, std::string_view prefix, std::string_view sound) {
    if (inRange) {
      shoot(game, map, prefix, sound, id, x, y, tx, ty);
      setCooldown(def.get_attackFrequency());
    } else {
      setCooldown(OUT_OF_RANGE);
    }
  };
  if (def.attackBow) ranged(w.arrows, P::ARROW, "bowsfx");
  if (def.attackSnowball) ranged(w.snowballs, P::SNOWBALL, "throwsfx");
  // 8. A blaze's volleys: while burning, a fireball at cooldown 0 and -20, then a new wait.
  if (def.attackTripleCharge) {
    if (!inRange) {
      setCooldown(OUT_OF_RANGE);
    } else {
      const int32_t cooldown = mob.integerOr0(MobRecord::ATTACK_COOLDOWN);
      if (cooldown != OUT_OF_RANGE && w.burningEntities.has(id) && std::fmod(cooldown, VOLLEY_STEP) == 0) {
        const double angle = std::atan2(ty - y, tx - x) + r() * 15 / 180 * std::numbers::pi;
        fireball(game, id, x, y, angle, 1, 1);
      }
      if (cooldown <= OUT_OF_RANGE) {
        setCooldown(mob_tick::cut(def.get_attackFrequency() * (r() - 0.5)));
      } else {
        setCooldown(cooldown - 1);
      }
    }
  }
  // 9. A ghast's charge: the first tick back in reach only starts the wait.
  if (def.attackCharge) {
    if (!inRange) {
      setCooldown(OUT_OF_RANGE);
      return;
    }
    if (mob.integerOr0(MobRecord::ATTACK_COOLDOWN) != OUT_OF_RANGE) {
      const double angle = std::atan2(ty - y, tx - x) + r() * 5 / 180 * std::numbers::pi;
      fireball(game, id, x, y, angle, 3, 2);
    }
    setCooldown(def.get_attackFrequency());
  }
}

}  // namespace varnel
