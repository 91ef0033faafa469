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

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/GameRules.hpp"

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

double numberIn(const Dyn& v) { return MobValue::number(v).value_or(0); }

}  // namespace

Dyn* const* MobTick::motionPlaces() {
  Dyn* const* at = places.fields.places(mob.value(), RECORD_SLOT_KEYS, RECORD_SLOT_HASHES);
  if (!at) return nullptr;
  for (size_t s = R_X; s <= R_WAS_FALLING; ++s)
    if (!at[s]) return nullptr;
  return at;
}

void MobTick::loadMotion() {
  if (Dyn* const* at = motionPlaces()) {
    x = numberIn(*at[R_X]);
    y = numberIn(*at[R_Y]);
    speedX = numberIn(*at[R_SPEED_X]);
    speedY = numberIn(*at[R_SPEED_Y]);
  } else {
    x = numberOr0(R_X);
    y = numberOr0(R_Y);
    speedX = numberOr0(R_SPEED_X);
    speedY = numberOr0(R_SPEED_Y);
  }
  // A speed from a save, a command or a blow that is no finite number would ask for endless
  // sub-steps: it counts as standing still, and is stored so.
  if (!std::isfinite(speedX)) {
    speedX = 0;
    write(R_SPEED_X, Dyn(0.0));
  }
  if (!std::isfinite(speedY)) {
    speedY = 0;
    write(R_SPEED_Y, Dyn(0.0));
  }
  if (Dyn* const* at = motionPlaces()) {
    wasFallingSpeed = numberIn(*at[R_WAS_FALLING_SPEED]);
    falling = *at[R_FALLING];
    wasFalling = isTrue(*at[R_WAS_FALLING]);
    return;
  }
  wasFallingSpeed = numberOr0(R_WAS_FALLING_SPEED);
  falling = read(R_FALLING);
  wasFalling = isTrue(read(R_WAS_FALLING));
}

void MobTick::storeMotion() {
  if (Dyn* const* at = motionPlaces()) {
    *at[R_X] = Dyn(x);
    *at[R_Y] = Dyn(y);
    *at[R_SPEED_X] = Dyn(speedX);
    *at[R_SPEED_Y] = Dyn(speedY);
    *at[R_WAS_FALLING_SPEED] = Dyn(wasFallingSpeed);
    *at[R_FALLING] = falling;
    *at[R_WAS_FALLING] = Dyn(wasFalling);
    return;
  }
  // A field missing: each written plainly (the first that adds one moves the others).
  write(R_X, Dyn(x));
  write(R_Y, Dyn(y));
  write(R_SPEED_X, Dyn(speedX));
  write(R_SPEED_Y, Dyn(speedY));
  write(R_WAS_FALLING_SPEED, Dyn(wasFallingSpeed));
  write(R_FALLING, falling);
  write(R_WAS_FALLING, Dyn(wasFalling));
}

Dyn lookUpKept(const Dyn& all, FieldPlaces<1>& place, const std::string& id, uint32_t idHash) {
  return keptValue(all, place, id, idHash);
}

Dyn MobTick::lookUp(const Dyn& all, FieldPlaces<1>& place) const { return lookUpKept(all, place, id, idHash); }

bool MobTick::lookRecordUp() {
  mob = MobRecord(lookUp(w.mobs, places.record));
  return mob.exists();
}

bool MobTick::refresh(bool motion) {
  mob = MobRecord(lookUp(w.mobs, places.record));
  if (!mob.exists()) return false;
  tmp = MobTmpRecord(lookUp(w.mobTmpData, places.tmp));
  if (!tmp.exists()) {
    Entity_Mob::setMobTmpData(w, id);
    tmp = MobTmpRecord(lookUp(w.mobTmpData, places.tmp));
  }
  Dyn k = read(R_KEYS);
  if (!k.isKeyed()) {
    k = Dyn::record();
    write(R_KEYS, k);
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

// The empty id a mob's memory of its attacker fades to, written every tick once it has faded: one
// text shared by all (a text value never changes), not a new one each time.
const Dyn& forgottenAttacker() {
  static const Dyn empty("");
  return empty;
}

// Removal by the world's rules: monsters on "peaceful", animals when the rule "passivemobs" is
// off. A mob named by a name tag stays, and so does a tamed mob of a kind that can be tamed.
bool removedByWorldRules(GameShared& game, mob_tick::MobTick& t) {
  const MobDefinition& def = t.def;
  const MobRecord& mob = t.mob;
  const std::string& id = t.id;
  // Both rules are read before the alignment: in most worlds neither applies, and the alignment
  // is the dearer look-up of the three.
  const bool peaceful = game.world->difficulty == "peaceful";
  Dyn rule = t.places.passiveMobs.get(*game.world);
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
  const MobRecord data(mob_tick::lookUpKept(w.mobs, tickPlaces.record, mobId, idHash));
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
  if (!mob_tick::lookUpKept(w.mobTmpData, tickPlaces.tmp, mobId, idHash).isKeyed()) setMobTmpData(w, mobId);
  // 4. The kind's first-run hook, once per view.
  if (!hasInit) {
    if (def.specialInit) {
      def.specialInit(mobId);
      if (recordGone(w, mobId)) return;
    }
    hasInit = true;
  }

  MobTick t(*this, tickPlaces, g, w, mobId, idHash, def);
  if (!t.refresh(false)) return;

  // 5. The activity gate.
  if (!def.alwaysActive) {
    if (removedByWorldRules(g, t)) {
      removeMob(g, mobId);
      return;
    }
    // The view's place is its record's, held here.
    if (!onScreenAt(t.numberOr0(mob_tick::R_X), t.numberOr0(mob_tick::R_Y), ACTIVE_MARGIN)) {
      if (mob_tick::isTrue(t.read(mob_tick::T_ON_SCREEN))) {
        t.write(mob_tick::T_ON_SCREEN, Dyn(false));
        hideRendering();
      }
      // Out of the active area the mob does nothing at all, but it may despawn.
      if (mob_tick::canDespawn(g, t) && quorant::Random::uniform() < def.despawnChance.value_or(0)) removeMob(g, mobId);
      return;
    }
    t.write(mob_tick::T_ON_SCREEN, Dyn(true));
  }

  // 6. The memory of the last attacker fades after 20 seconds.
  const int32_t fps = static_cast<int32_t>(FrameRate::get());
  const int32_t since = t.integerOr0(mob_tick::R_TICKS_SINCE_LAST_DAMAGE_ID);
  const int32_t ticks = since < INT32_MAX ? since + 1 : since;
  t.write(mob_tick::R_TICKS_SINCE_LAST_DAMAGE_ID, Dyn(ticks));
  if (ticks >= fps * FORGET_ATTACKER_SECONDS) t.mob.set(MobRecord::LAST_DAMAGE_ID, forgottenAttacker());

  // 7. Dying: the body tips over, tinted, and is gone in smoke once `dead` passes DEATH_TICKS.
  if (t.integerOr0(mob_tick::R_DEAD) > 0) {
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
      holdDyingFrame(def, mob);
      movieX = mob.x();
      movieY = mob.y() - 1.0 / 6;
      render();
    }
    return;
  }

  // 8. Death: the loot and the start of the animation.
  if (std::optional<double> health = MobValue::number(t.read(mob_tick::R_HEALTH)); health && *health <= 0) {
    killMob(g, mobId);
    return;
  }

  // 9. Effects: a mob without any has nothing to count down.
  if (const Dyn effects = t.read(mob_tick::R_EFFECTS); effects.isKeyed() && effects.size() > 0) {
    g.manageEffects(mobId);
    if (!t.refresh(false)) return;
  }

  // 10. An idle sound now and then; the angry one while the player is the target.
  if (quorant::Random::uniform() * def.get_idleSoundFrequency() <= 1 && !def.sounds.idle.empty()) {
    const bool angry =
        !def.sounds.aggroIdle.empty() && t.mob.textOrEmpty(MobRecord::TARGET) == Entity_Mob_Player::PLAYER_ID;
    const auto& list = angry ? def.sounds.aggroIdle : def.sounds.idle;
    const size_t pick = std::min(list.size() - 1, static_cast<size_t>(quorant::Random::uniform() * list.size()));
    g.requestSound(list[pick], t.playerDX(t.mob.x()), t.playerDY(t.mob.y()), 1, 1, t.mob.isBaby() ? 1.3 : 1);
  }

  // The mob's cell and box, fixed for the rest of the tick.
  t.bx = CellCoords::floor(t.numberOr0(mob_tick::R_X));
  t.by = CellCoords::floor(-t.numberOr0(mob_tick::R_Y));
  const quorant::Rectangle box = mob_tick::collisionBounds(w.mobData.find(t.mob.typeView()), t.mob);
  t.L = box.x;
  t.T = box.y;
  t.W = box.get_width();
  t.H = box.get_height();
  t.R = t.L + t.W;

  // 11. Sun, heat and the hazards.
  if (!tickHazards(t)) return;
  // 12. Target, focus and the follow point (fields of the records only: nothing is removed).
  mob_tick::calculateTarget(g, mobId, t.mob, t.tmp, &t);

  // 13. A kind with its own movement skips to riding.
  if (def.aiType != "custom") {
    // 14 to 16. Decisions, breeding and the ledge.
    // Targeting and the decisions change fields only: the records stay the tick's.
    mob_tick::decide(g, mobId, t.mob, t.tmp, &t);
    // A birth adds a mob: the record is looked up again (its place among the mobs may move).
    if (mob_tick::breedAndGrow(g, mobId, idHash, t.mob) && !t.refresh(false)) return;
    // The ledge check changes keys only.
    mob_tick::checkLedge(g, t.mob);
    t.loadMotion();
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
    } else if (const int32_t cooldown = t.integerOr0(mob_tick::R_ATTACK_COOLDOWN); cooldown <= 0) {
      mob_tick::attack(g, mobId, t.mob);
      if (!t.refresh(false)) return;
    } else {
      t.write(mob_tick::R_ATTACK_COOLDOWN, Dyn(cooldown - 1));
    }
    // 21. Climbing and jumping.
    t.loadMotion();
    tickClimbAndJump(t);
    t.storeMotion();
  }

  // 22 and 23. Riding, and the kind's own step.
  mob_tick::ride(g, mobId, t.mob);
  if (def.specialFunction) {
    def.specialFunction(mobId);
    if (!t.lookRecordUp()) return;
  }
  // 24 to 26. The display update, the loot flag and the hurt tint.
  renderMob(mobId, t.mob);
  if (!t.refresh(false)) return;
  t.write(mob_tick::T_LOOT, Dyn(0));
  const int32_t hurt = t.integerOr0(mob_tick::T_HURT_ANIMATION);
  if (hurt > 0) {
    t.write(mob_tick::T_HURT_ANIMATION, Dyn(hurt - 1));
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
