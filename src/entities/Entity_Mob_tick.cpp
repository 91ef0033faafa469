// A mob's tick: the one routine that makes every mob act, in a fixed order of steps. The kinds
// differ only by their definition and hooks; the steps' larger parts live beside this file
// (hazards and breathing, movement, decisions).
//
// Several calls may remove the mob, and this view with it: removeMob, the entity's remove, the
// kind's hooks. The entity pass holds the view for the call; after each such call the record is
// looked up again and nothing of the mob is touched once it is gone.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"

namespace varnel {

using quorant::Dyn;

namespace mob_tick {

bool truthy(const Dyn& v) {
  if (v.isNull()) return false;
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) {
    const double d = v.asFloat();
    return d == d && d != 0;
  }
  if (v.isString()) return !v.asString().empty();
  return true;
}

Dyn MobTick::effect(std::string_view name) const {
  Dyn effects = mob.get(MobRecord::EFFECTS);
  return effects.isKeyed() ? effects.get(name) : Dyn();
}

namespace {

// The motion fields and the key record, in the order they are written.
enum MotionField : size_t { M_X, M_Y, M_SPEED_X, M_SPEED_Y, M_WAS_FALLING_SPEED, M_FALLING, M_WAS_FALLING, M_KEYS };
constexpr std::array<std::string_view, 8> MOTION_KEYS{MobRecord::X.key,
                                                      MobRecord::Y.key,
                                                      MobRecord::SPEED_X.key,
                                                      MobRecord::SPEED_Y.key,
                                                      MobRecord::WAS_FALLING_SPEED.key,
                                                      MobRecord::FALLING.key,
                                                      MobRecord::WAS_FALLING.key,
                                                      MobRecord::KEYS.key};
constexpr std::array<uint32_t, 8> MOTION_HASHES{MobRecord::X.hash,
                                                MobRecord::Y.hash,
                                                MobRecord::SPEED_X.hash,
                                                MobRecord::SPEED_Y.hash,
                                                MobRecord::WAS_FALLING_SPEED.hash,
                                                MobRecord::FALLING.hash,
                                                MobRecord::WAS_FALLING.hash,
                                                MobRecord::KEYS.hash};

double numberOr0(const Dyn& v) { return MobValue::number(v).value_or(0); }

}  // namespace

bool MobTick::motionPlacesValid() {
  return motionPlaces.valid(mob.value()) || motionPlaces.find(mob.value(), MOTION_KEYS, MOTION_HASHES);
}

void MobTick::loadMotion() {
  if (motionPlacesValid()) {
    const auto& at = motionPlaces.at;
    x = numberOr0(*at[M_X]);
    y = numberOr0(*at[M_Y]);
    speedX = numberOr0(*at[M_SPEED_X]);
    speedY = numberOr0(*at[M_SPEED_Y]);
  } else {
    x = mob.x();
    y = mob.y();
    speedX = mob.numberOr0(MobRecord::SPEED_X);
    speedY = mob.numberOr0(MobRecord::SPEED_Y);
  }
  // A speed from a save, a command or a blow that is no finite number would ask for endless
  // sub-steps: it counts as standing still, and is stored so.
  if (!std::isfinite(speedX)) {
    speedX = 0;
    mob.set(MobRecord::SPEED_X, Dyn(0.0));
  }
  if (!std::isfinite(speedY)) {
    speedY = 0;
    mob.set(MobRecord::SPEED_Y, Dyn(0.0));
  }
  if (motionPlacesValid()) {
    const auto& at = motionPlaces.at;
    wasFallingSpeed = numberOr0(*at[M_WAS_FALLING_SPEED]);
    falling = *at[M_FALLING];
    wasFalling = isTrue(*at[M_WAS_FALLING]);
  } else {
    wasFallingSpeed = mob.numberOr0(MobRecord::WAS_FALLING_SPEED);
    falling = mob.raw(MobRecord::FALLING);
    wasFalling = isTrue(mob.raw(MobRecord::WAS_FALLING));
  }
}

void MobTick::storeMotion() {
  if (motionPlacesValid()) {
    const auto& at = motionPlaces.at;
    *at[M_X] = Dyn(x);
    *at[M_Y] = Dyn(y);
    *at[M_SPEED_X] = Dyn(speedX);
    *at[M_SPEED_Y] = Dyn(speedY);
    *at[M_WAS_FALLING_SPEED] = Dyn(wasFallingSpeed);
    *at[M_FALLING] = falling;
    *at[M_WAS_FALLING] = Dyn(wasFalling);
    return;
  }
  mob.set(MobRecord::X, Dyn(x));
  mob.set(MobRecord::Y, Dyn(y));
  mob.set(MobRecord::SPEED_X, Dyn(speedX));
  mob.set(MobRecord::SPEED_Y, Dyn(speedY));
  mob.set(MobRecord::WAS_FALLING_SPEED, Dyn(wasFallingSpeed));
  mob.set(MobRecord::FALLING, falling);
  mob.set(MobRecord::WAS_FALLING, Dyn(wasFalling));
}

Dyn MobTick::lookUp(const Dyn& all, FieldPlaces<1>& place) const {
  if (place.valid(all) || place.find(all, {id}, {idHash})) return *place.at[0];
  return all.get(id, idHash);
}

bool MobTick::refresh(bool motion) {
  mob = MobRecord(lookUp(w.mobs, recordPlace));
  if (!mob.exists()) return false;
  tmp = MobTmpRecord(lookUp(w.mobTmpData, tmpPlace));
  if (!tmp.exists()) {
    Entity_Mob::setMobTmpData(w, id);
    tmp = MobTmpRecord(lookUp(w.mobTmpData, tmpPlace));
  }
  // The places are found by the motion's first load; a tick that never moves reads the keys plainly.
  Dyn k = motionPlaces.valid(mob.value()) ? *motionPlaces.at[M_KEYS] : mob.get(MobRecord::KEYS);
  if (!k.isKeyed()) {
    k = Dyn::record();
    mob.set(MobRecord::KEYS, k);
  }
  keys = k;
  if (motion) loadMotion();
  return true;
}

int32_t frostWalkerRadius(const MobRecord& mob) {
  Dyn armor = mob.get(MobRecord::ARMOR);
  if (!armor.isArray() && !armor.isList()) return 0;
  ItemView shoes(armor.get(MobRecord::SHOES));
  if (shoes.hasExtra("frostWalker2")) return 3;
  if (shoes.hasExtra("frostWalker1")) return 2;
  return 0;
}

}  // namespace mob_tick

namespace entity_mob_tick_detail {

constexpr int32_t FORGET_ATTACKER_SECONDS = 20;
constexpr double FUSE_REACH_SQUARED = 25;  // a target within 5 blocks keeps the fuse burning
constexpr double CREEPER_POWER = 4;
constexpr double CHARGED_CREEPER_POWER = 8;

bool recordGone(const World& w, const std::string& id) { return !w.mobs.get(id).isKeyed(); }

// Removal by the world's rules: monsters on "peaceful", animals when the rule "passivemobs" is
// off. A mob named by a name tag stays, and so does a tamed mob of a kind that can be tamed.
bool removedByWorldRules(GameShared& game, const MobDefinition& def, const MobRecord& mob, const std::string& id) {
  // Both rules are read before the alignment: in most worlds neither applies, and the alignment
  // is the dearer look-up of the three.
  const bool peaceful = game.world->difficulty == "peaceful";
  Dyn rule = game.getGameRule("passivemobs");
  const bool noAnimals = rule.isBool() && !rule.asBool();
  if (!peaceful && !noAnimals) return false;
  const std::string alignment = Entity_Mob::mobGetAlignment(game, id);
  bool qualifies = false;
  if (alignment == "hostile" || alignment == "neutral") {
    qualifies = peaceful;
  } else if (alignment == "passive") {
    qualifies = noAnimals;
  }
  if (!qualifies) return false;
  // A name that is null is no empty name: only a stored "" leaves the mob unprotected.
  Dyn name = mob.raw(MobRecord::NAME);
  if (!name.isString() || !name.asString().empty()) return false;
  return !(def.isTameable() && mob.isSet(MobRecord::TAMED));
}

}  // namespace entity_mob_tick_detail

void Entity_Mob::run() {
  using namespace entity_mob_tick_detail;
  using mob_tick::MobTick;
  if (!game || !world) return;
  GameShared& g = *game;
  World& w = *world;
  // The id outlives the view: several steps below may delete it.
  const std::string mobId = id;
  const uint32_t idHash = quorant::textKeyHash(mobId);

  // 1 and 2. The record and its kind.
  const MobRecord data(w.mobs.get(mobId, idHash));
  const MobDefinition* found = w.mobData.find(data.exists() ? data.typeView() : std::string_view(data.type()));
  if (!found || found->kind == MobKind::PLAYER) {
    remove();
    return;
  }
  if (!data.exists()) {
    removeMob(g, mobId);
    return;
  }
  const MobDefinition& def = *found;
  // 3. The transient record.
  if (!w.mobTmpData.get(mobId, idHash).isKeyed()) setMobTmpData(w, mobId);
  // 4. The kind's first-run hook, once per view.
  if (!hasInit) {
    if (def.specialInit) {
      def.specialInit(mobId);
      if (recordGone(w, mobId)) return;
    }
    hasInit = true;
  }

  MobTick t(*this, g, w, mobId, idHash, def);
  if (!t.refresh(false)) return;

  // 5. The activity gate.
  if (!def.alwaysActive) {
    if (removedByWorldRules(g, def, t.mob, mobId)) {
      removeMob(g, mobId);
      return;
    }
    // The view's place is its record's, held here.
    if (!onScreenAt(t.mob.x(), t.mob.y(), ACTIVE_MARGIN)) {
      if (mob_tick::isTrue(t.tmp.raw(MobTmpRecord::ON_SCREEN))) {
        t.tmp.set(MobTmpRecord::ON_SCREEN, Dyn(false));
        hideRendering();
      }
      // Out of the active area the mob does nothing at all, but it may despawn.
      if (canDespawn(g, t.mob, &def) && quorant::Random::uniform() < def.despawnChance.value_or(0)) removeMob(g, mobId);
      return;
    }
    t.tmp.set(MobTmpRecord::ON_SCREEN, Dyn(true));
  }

  // 6. The memory of the last attacker fades after 20 seconds.
  const int32_t fps = static_cast<int32_t>(FrameRate::get());
  const int32_t since = t.mob.integerOr0(MobRecord::TICKS_SINCE_LAST_DAMAGE_ID);
  const int32_t ticks = since < INT32_MAX ? since + 1 : since;
  t.mob.set(MobRecord::TICKS_SINCE_LAST_DAMAGE_ID, Dyn(ticks));
  if (ticks >= fps * FORGET_ATTACKER_SECONDS) t.mob.set(MobRecord::LAST_DAMAGE_ID, Dyn(""));

  // 7. Dying: the body tips over, tinted, and is gone in smoke once `dead` passes DEATH_TICKS.
  if (t.mob.isDead()) {
    // A count from a save may stand anywhere in the int range. A kind with its own death
    // animation counts on past DEATH_TICKS.
    const int32_t counted = t.mob.integerOr0(MobRecord::DEAD);
    const int32_t dead =
        def.specialDeathAnimation ? (counted < INT32_MAX ? counted + 1 : counted) : std::min(counted, DEATH_TICKS) + 1;
    t.mob.set(MobRecord::DEAD, Dyn(dead));
    if (def.specialDeathAnimation) {
      def.specialDeathAnimation(mobId);
      if (recordGone(w, mobId)) return;
    } else {
      const bool right = t.mob.integerOr0(MobRecord::DIRECTION) == 1;
      colorTransform = DYING_TINT;
      rotation = std::sqrt(std::min(1.0, dead / static_cast<double>(TIP_TICKS))) * (right ? 1 : -1) * 90;
      if (dead > DEATH_TICKS) {
        const double c = right ? 30 : 10;
        const double x = t.mob.x();
        const double y = t.mob.y();
        g.addParticles("smoke", 0, 5, {x - c / 30, 4.0 / 3}, {y - 2.0 / 3, 1}, false);
        removeMob(g, mobId);
        return;
      }
    }
    if (mobOnScreen()) {
      // A kind with its own death animation fades itself.
      if (!def.specialDeathAnimation) updateAlpha();
      MobRecord mob(w.mobs.get(mobId));
      movieX = mob.x();
      movieY = mob.y() - 1.0 / 6;
      render();
    }
    return;
  }

  // 8. Death: the loot and the start of the animation.
  if (std::optional<double> health = t.mob.get(MobRecord::HEALTH); health && *health <= 0) {
    killMob(g, mobId);
    return;
  }

  // 9. Effects.
  g.manageEffects(mobId);
  if (!t.refresh(false)) return;

  // 10. An idle sound now and then; the angry one while the player is the target.
  if (quorant::Random::uniform() * def.get_idleSoundFrequency() <= 1 && !def.sounds.idle.empty()) {
    const bool angry =
        !def.sounds.aggroIdle.empty() && t.mob.textOrEmpty(MobRecord::TARGET) == Entity_Mob_Player::PLAYER_ID;
    const auto& list = angry ? def.sounds.aggroIdle : def.sounds.idle;
    const size_t pick = std::min(list.size() - 1, static_cast<size_t>(quorant::Random::uniform() * list.size()));
    g.requestSound(list[pick], t.playerDX(t.mob.x()), t.playerDY(t.mob.y()), 1, 1, t.mob.isBaby() ? 1.3 : 1);
  }

  // The mob's cell and box, fixed for the rest of the tick.
  t.bx = CellCoords::floor(t.mob.x());
  t.by = CellCoords::floor(-t.mob.y());
  const quorant::Rectangle box = mob_tick::collisionBounds(w.mobData.find(t.mob.typeView()), t.mob);
  t.L = box.x;
  t.T = box.y;
  t.W = box.get_width();
  t.H = box.get_height();
  t.R = t.L + t.W;

  // 11. Sun, heat and the hazards.
  if (!tickHazards(t)) return;
  // 12. Target, focus and the follow point (fields of the records only: nothing is removed).
  mob_tick::calculateTarget(g, mobId, t.mob, t.tmp);

  // 13. A kind with its own movement skips to riding.
  if (def.aiType != "custom") {
    // 14 to 16. Decisions, breeding and the ledge.
    // Targeting and the decisions change fields only: the records stay the tick's.
    mob_tick::decide(g, mobId, t.mob, t.tmp);
    mobBreedAndGrow(g, mobId);
    // A birth adds a mob: the record is looked up again (its place among the mobs may move).
    if (!t.refresh(false)) return;
    mob_tick::checkLedge(g, t.mob);
    if (!t.refresh(true)) return;
    // 17 to 19. Movement, then the swimming reflex and breathing, then gravity and walking.
    if (!tickMovement(t)) return;
    tickSwimReflex(t);
    t.storeMotion();
    // Breathing reads the motion and looks the records up again after any damage.
    if (!tickBreathing(t)) return;
    if (!tickGravityAndWalking(t)) return;
    t.storeMotion();
    // 20. The attack, or the creeper's fuse.
    if (def.attackExplode) {
      if (!tickFuse(t)) return;
    } else if (t.mob.integerOr0(MobRecord::ATTACK_COOLDOWN) <= 0) {
      mobAttack(g, mobId);
      if (!t.refresh(false)) return;
    } else {
      t.mob.set(MobRecord::ATTACK_COOLDOWN, Dyn(t.mob.integerOr0(MobRecord::ATTACK_COOLDOWN) - 1));
    }
    // 21. Climbing and jumping.
    t.loadMotion();
    tickClimbAndJump(t);
    t.storeMotion();
  }

  // 22 and 23. Riding, and the kind's own step.
  mobRiding(g, mobId);
  if (def.specialFunction) {
    def.specialFunction(mobId);
    if (recordGone(w, mobId)) return;
  }
  // 24 to 26. The display update, the loot flag and the hurt tint.
  renderMob(mobId);
  if (!t.refresh(false)) return;
  t.tmp.set(MobTmpRecord::LOOT, Dyn(0));
  const int32_t hurt = t.tmp.integerOr0(MobTmpRecord::HURT_ANIMATION);
  if (hurt > 0) {
    t.tmp.set(MobTmpRecord::HURT_ANIMATION, Dyn(hurt - 1));
    colorTransform = hurt - 1 > 0 ? HURT_TINT : NO_TINT;
  }
}

bool Entity_Mob::tickFuse(mob_tick::MobTick& t) {
  using namespace entity_mob_tick_detail;
  Dyn targetValue = t.mob.raw(MobRecord::TARGET);
  const std::string target = ItemView::text(targetValue);
  const bool burning = t.burning();
  int32_t fuse = t.mob.integerOr0(MobRecord::FUSE);
  if (targetValue.isNull() && !burning) {
    if (fuse > 0) t.mob.set(MobRecord::FUSE, Dyn(fuse - 1));
    return true;
  }
  const double x = t.mob.x();
  const double y = t.mob.y();
  if (fuse == 0) {
    if (!targetValue.isNull() && mobCollision(t.game, t.id, target)) {
      t.game.requestSound("fuse", t.playerDX(x), t.playerDY(y));
      t.mob.set(MobRecord::FUSE, Dyn(1));
    }
    return true;
  }
  const quorant::Point p = mobPosition(t.game, target);
  if ((p.y - y) * (p.y - y) + (p.x - x) * (p.x - x) >= FUSE_REACH_SQUARED && !burning) {
    if (fuse > 0) t.mob.set(MobRecord::FUSE, Dyn(fuse - 1));
    return true;
  }
  if (t.def.fuseLength && fuse >= *t.def.fuseLength) {
    const double power = t.mob.isSet(MobRecord::CHARGED) ? CHARGED_CREEPER_POWER : CREEPER_POWER;
    // The creeper stays in the world through its own blast, which blames it.
    t.game.explode(x, -y, power, false, mob_tick::truthy(t.game.getGameRule("mobgriefing")), t.id);
    if (MobRecord after(t.w.mobs.get(t.id)); after.exists()) after.set(MobRecord::HEALTH, Dyn(0));
    removeMob(t.game, t.id);
    return false;
  }
  t.mob.set(MobRecord::FUSE, Dyn(fuse < INT32_MAX ? fuse + 1 : fuse));
  return true;
}

}  // namespace varnel
