// The cowctus charge: a cowctus hit by a blow (or by the shot of someone still there) gets angry,
// stands a second winding up, then runs at whoever hit it three times as hard as it walks; the
// one it meets is thrown up and hurt, and a player's thorns shirt hurts it back. Every cow's
// anger counts down here; only the cowctus charges.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/ThornsRules.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "particles/Particle_Dust.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/EffectRecord.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace cow_detail {

constexpr std::string_view COWCTUS = "cowctus";
constexpr double ANGER_SECONDS = 10;
constexpr double RUN_MULTIPLIER = 3.9;
constexpr double CHARGE_WALK_SPEED = 2;  // faster than this it shows the running frames
constexpr double BLOW = 5;
constexpr double LIFT = 1.0 / 3;
constexpr double THROW_SPEED = 20;

double r() { return quorant::Random::uniform(); }

// n puffs of dust within 2/3 of a block to either side and up to a block above the feet.
void dust(GameShared& game, const MobRecord& cow, int32_t n) {
  const double x = cow.x();
  const double y = cow.y();
  const double drift = cow.numberOr0(MobRecord::SPEED_X);
  for (int32_t i = 0; i < n; ++i) {
    const double px = x + (r() * 40 - 20) / 30;
    const double py = y - r();
    Particle_Dust::create(game, px, py, drift);
  }
}
// The puff of a hit or of a finished wind-up: none at the two lowest settings.
int32_t bigPuff() { return 4 * GlobalSave::particles - 4; }

void pressToward(const MobRecord& cow, int32_t direction) { setKeys(cow, direction == 0, direction == 1, false); }

// The followed point's x: where the charge aims (none without one).
std::optional<double> aim(const MobTmpRecord& tmp) {
  const Dyn point = tmp.get(MobTmpRecord::FOLLOW_POINT);
  if (!point.isKeyed()) return std::nullopt;
  return MobValue::number(point.get(MobTmpRecord::FOLLOW_POINT_X));
}

// The blow: 5 and the cow's strength and weakness, each level x its step cut to an integer.
double blow(const GameShared& game, const MobRecord& cow) {
  double damage = BLOW;
  const Dyn effects = cow.get(MobRecord::EFFECTS);
  if (!effects.isKeyed()) return damage;
  for (std::string_view name : {std::string_view("strength"), std::string_view("weakness")}) {
    const Dyn effect = effects.get(name);
    if (effect.isNull()) continue;
    const double level = EffectRecord(effect).hasLevel() ? EffectRecord(effect).level() : 0;
    const double perLevel = MobValue::number(game.tables.effectData.get(name).get(EffectData::PER_LEVEL)).value_or(0);
    damage += quorant::Mathz::truncateToInt(level * perLevel);
  }
  return damage;
}

void calm(const MobRecord& cow) {
  cow.set(MobRecord::AGGRESSIVENESS, Dyn(0));
  cow.set(MobRecord::CHARGE_TIMER, Dyn(0));
  cow.set(MobRecord::TARGET, Dyn());
}

void shockwave(GameShared& game, const MobRecord& cow) {
  const double o = cow.integerOr0(MobRecord::DIRECTION) > 0 ? 0 : -40.0 / 30;
  game.addParticles("shockwave", 4, 2, {cow.x() + o, 4.0 / 3}, {cow.y() - 5.0 / 3, 1});
}

std::optional<bool> specialOnHit(World& w, const std::string& victim, std::string_view cause,
                                 std::string_view attacker) {
  GameShared* game = screenOf(w);
  MobRecord cow(w.mobs.get(victim));
  if (!game || cow.textOrEmpty(MobRecord::VARIANT) != COWCTUS) return std::nullopt;
  const bool shooterHere = attacker == Entity_Mob_Player::PLAYER_ID || w.mobs.get(std::string(attacker)).isKeyed();
  if (!(cause == "attack" || (cause == "projectile" && shooterHere))) return std::nullopt;
  // Already angry: a second blow neither restarts the wind-up nor changes the anger here.
  if (cow.integerOr0(MobRecord::AGGRESSIVENESS) > 0) return std::nullopt;
  const double fps = FrameRate::get();
  cow.set(MobRecord::AGGRESSIVENESS, Dyn(quorant::Mathz::truncateToInt(fps * ANGER_SECONDS)));
  // A blow from no one leaves nothing to charge at.
  cow.set(MobRecord::TARGET, attacker.empty() ? Dyn() : Dyn(attacker));
  cow.set(MobRecord::CHARGE_TIMER, Dyn(fps));
  MobTmpRecord tmp(w.mobTmpData.get(victim));
  const std::optional<double> at = tmp.exists() ? aim(tmp) : std::nullopt;
  const int32_t direction = at && cow.x() < *at ? 1 : 0;
  cow.set(MobRecord::DIRECTION, Dyn(direction));
  pressToward(cow, direction);
  dust(*game, cow, bigPuff());
  return std::nullopt;
}

// The charge meets its target: a wave in front of the cow, the target thrown up and hurt.
void hitTest(GameShared& game, World& w, const std::string& id, const MobRecord& cow) {
  const Dyn targetValue = cow.raw(MobRecord::TARGET);
  if (targetValue.isNull()) return;
  const std::string target = ItemView::text(targetValue);
  const std::string player(Entity_Mob_Player::PLAYER_ID);
  if (target == player) {
    if (!Entity_Mob::mobCollision(game, id, player)) return;
    shockwave(game, cow);
    w.worldY -= LIFT;
    w.ySpeed = FrameRate::migrateSpeed(THROW_SPEED);
    game.ouch(1, blow(game, cow), "attack");
    // A thorns shirt strikes back (and the cow then hunts the player, till it calms below).
    thorns_rules::answerBlow(game, id);
    if (!w.mobs.has(id)) return;
    calm(MobRecord(w.mobs.get(id)));
    return;
  }
  MobRecord victim(w.mobs.get(target));
  if (!victim.exists() || !Entity_Mob::mobCollision(game, id, target)) return;
  shockwave(game, cow);
  victim.set(MobRecord::Y, Dyn(victim.y() - LIFT));
  victim.set(MobRecord::SPEED_Y, Dyn(FrameRate::migrateSpeed(THROW_SPEED)));
  // The target's own armour and teleport answer the blow: hurtMob works on the victim's id.
  Entity_Mob::hurtMob(game, target, blow(game, cow), "attack", Dyn(id));
  if (MobRecord after(w.mobs.get(id)); after.exists()) calm(after);
}

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord cow(w.mobs.get(id));
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (!cow.exists() || !tmp.exists()) return;
  int32_t anger = cow.integerOr0(MobRecord::AGGRESSIVENESS);
  if (anger > 0) cow.set(MobRecord::AGGRESSIVENESS, Dyn(--anger));
  if (cow.textOrEmpty(MobRecord::VARIANT) != COWCTUS) return;
  if (anger <= 0) {
    cow.set(MobRecord::CHARGE_TIMER, Dyn(0));
    tmp.set(MobTmpRecord::ANIMATION_OVERRIDE, Dyn(""));
    return;
  }
  tmp.set(MobTmpRecord::OVERRIDE_MOVEMENT, Dyn(true));
  const int32_t particles = GlobalSave::particles;
  const double timer = cow.numberOr0(MobRecord::CHARGE_TIMER);
  if (timer > 0) {
    // The wind-up: it stands, and raises a cloud as it sets off.
    cow.set(MobRecord::CHARGE_TIMER, Dyn(timer - 1));
    tmp.set(MobTmpRecord::IMMOBILE, Dyn(true));
    tmp.set(MobTmpRecord::ANIMATION_OVERRIDE, Dyn("chargeidle"));
    if (timer - 1 <= 0) dust(game, cow, bigPuff());
  } else {
    int32_t direction = cow.integerOr0(MobRecord::DIRECTION);
    pressToward(cow, direction);
    tmp.set(MobTmpRecord::FORCE_SPEED_MULTIPLIER, Dyn(RUN_MULTIPLIER));
    if (const std::optional<double> at = aim(tmp)) {
      const Dyn keys = keysOf(cow);
      if ((cow.x() < *at) == (direction == 1)) {
        // Still ahead: a side the tick reports closed ends the charge.
        const bool leftClosed = keys.get(MobRecord::KEY_LEFT).truthy() && !tmp.isSet(MobTmpRecord::LEFTABLE);
        const bool rightClosed = keys.get(MobRecord::KEY_RIGHT).truthy() && !tmp.isSet(MobTmpRecord::RIGHTABLE);
        if (leftClosed || rightClosed) calm(cow);
      } else {
        // Run past its aim: half a second's wind-up, then back the other way.
        cow.set(MobRecord::CHARGE_TIMER, Dyn(FrameRate::get() * 0.5));
        direction = cow.x() < *at ? 1 : 0;
        cow.set(MobRecord::DIRECTION, Dyn(direction));
        pressToward(cow, direction);
      }
    }
    const Dyn keys = keysOf(cow);
    const bool running = keys.get(MobRecord::KEY_LEFT).truthy() || keys.get(MobRecord::KEY_RIGHT).truthy();
    if (running && std::abs(cow.numberOr0(MobRecord::SPEED_X)) > CHARGE_WALK_SPEED) {
      tmp.set(MobTmpRecord::ANIMATION_OVERRIDE, Dyn("chargewalk"));
      if (w.tick % 2 != 0) dust(game, cow, particles - 1);
    } else {
      tmp.set(MobTmpRecord::ANIMATION_OVERRIDE, Dyn("chargeidle"));
    }
  }
  hitTest(game, w, id, cow);
}

}  // namespace cow_detail

void cow(MobDefinition& def, World& world) {
  World* w = &world;
  def.specialOnHit = [w](const std::string& victim, double, std::string_view cause, std::string_view attacker) {
    return cow_detail::specialOnHit(*w, victim, cause, attacker);
  };
  def.specialFunction = onScreen(world, cow_detail::specialFunction);
}

}  // namespace varnel::mob_behaviours
