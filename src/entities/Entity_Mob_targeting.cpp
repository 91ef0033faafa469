// Whom a mob attacks, whom it walks to, and where: the target, the focus and the follow fields
// of its transient record, decided anew each tick; and whether a mob is angry at its target.
//
// Scans over all mobs walk `World::mobs` in key order and keep the first match. Whole-block
// distances cut every coordinate toward zero (mob y is negative, so -0.4 and 0.4 are 0 apart)
// and square in doubles, so a position from a save far out cannot overflow.
#include <cmath>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace mob_tick {

Alignment alignmentOf(const MobRecord& mob, const MobDefinition* def) {
  Dyn aggro = mob.raw(MobRecord::AGGRO);
  if (aggro.isNull()) {
    if (def && def->isHostile()) return Alignment::HOSTILE;
    if (def && def->isNeutral()) return Alignment::NEUTRAL;
    return Alignment::PASSIVE;
  }
  const std::string text = ItemView::text(aggro);
  if (text == "hostile") return Alignment::HOSTILE;
  if (text == "neutral") return Alignment::NEUTRAL;
  if (text == "passive") return Alignment::PASSIVE;
  return Alignment::OTHER;
}

int32_t cut(double v) { return quorant::Mathz::truncateToInt(v); }

double wholeBlockD2(double ax, double ay, double bx, double by) {
  const double dx = static_cast<double>(cut(bx)) - cut(ax);
  const double dy = static_cast<double>(cut(by)) - cut(ay);
  return dx * dx + dy * dy;
}

double wholeBlockD2(const MobRecord& a, const MobRecord& b) { return wholeBlockD2(a.x(), a.y(), b.x(), b.y()); }

}  // namespace mob_tick

namespace entity_mob_targeting_detail {

using mob_tick::Alignment;
using mob_tick::isTrue;
using mob_tick::notFalse;
using mob_tick::truthy;
using mob_tick::wholeBlockD2;

constexpr double FOLLOW_MIN_DISTANCE = 0.5;
constexpr double FOLLOW_MAX_DISTANCE = 12;
constexpr int32_t TAMED_MIN_DISTANCE = 4;
constexpr int32_t TAMED_MAX_DISTANCE = 20;
constexpr int32_t TAMED_TELEPORT_DISTANCE = 20;
constexpr double CALM_DOWN_SECONDS = 30;
constexpr double RANDOM_HOSTILITY_START = 1000;
constexpr double RANDOM_HOSTILITY_REACH = 64;  // squared: 8 blocks
constexpr double PARTNER_REACH = 25;           // squared: 5 blocks
constexpr double TEMPT_REACH = 49;             // squared: 7 blocks
constexpr double PARENT_REACH = 64;            // squared: 8 blocks
constexpr double ADOPTION_CHANCE = 0.02;
constexpr double ADOPTION_REACH = 25;
constexpr int32_t BREED_PAIR_SECONDS = 5;
constexpr int32_t SPECTATOR = 3;
constexpr int32_t CREATIVE = 1;

// The first record of `World::mobs` (in key order) for which `test` holds; its id, or "".
template <class Test>
std::string firstMob(const World& w, Test&& test) {
  std::string found;
  if (!w.mobs.isKeyed()) return found;
  w.mobs.fields().forEach([&](const std::string& key, const Dyn& value) {
    if (found.empty() && test(key, MobRecord(value))) found = key;
  });
  return found;
}

bool isList(const Dyn& v) { return v.isArray() || v.isList(); }

// A kind of the wolf family: the parents it follows must stand.
bool sits(const MobRecord& parent) { return notFalse(parent.raw(MobRecord::SITTING)); }

// Whether `p` could be this mob's partner. The scan asks it of every record each tick while no
// partner is found, so the texts are compared where they are stored, without copies; `type` and
// `variant` are this mob's.
bool partnerRemains(const MobRecord& p, const std::string& type, const std::string& variant, const std::string& id) {
  if (!p.exists() || p.raw(MobRecord::TYPE).asString() != type) return false;
  if (p.numberOr0(MobRecord::BREED_TIMER) == 0) return false;
  if (p.raw(MobRecord::VARIANT).asString() != variant) return false;
  if (p.numberOr0(MobRecord::BABY_TIMER) > 0) return false;
  const Dyn theirs = p.raw(MobRecord::BREED_TARGET);
  return theirs.asString().empty() || theirs.asString() == id;
}

// Step 7a: the partner kept or found; true when the mob now walks to one.
bool choosePartner(World& w, const MobRecord& mob, const std::string& id) {
  const std::string current = mob.textOrEmpty(MobRecord::BREED_TARGET);
  const std::string type = mob.type();
  const std::string variant = mob.textOrEmpty(MobRecord::VARIANT);
  if (!current.empty() && partnerRemains(MobRecord(w.mobs.get(current)), type, variant, id)) {
    mob.set(MobRecord::FOCUS, Dyn(current));
    return true;
  }
  mob.set(MobRecord::BREED_TARGET, Dyn(""));
  const std::string partner = firstMob(w, [&](const std::string& key, const MobRecord& p) {
    return partnerRemains(p, type, variant, id) && key != id && wholeBlockD2(mob, p) <= PARTNER_REACH;
  });
  if (partner.empty()) return false;
  const int32_t timer = static_cast<int32_t>(FrameRate::get()) * BREED_PAIR_SECONDS;
  MobRecord p(w.mobs.get(partner));
  p.set(MobRecord::BREED_TIMER, Dyn(timer));
  p.set(MobRecord::BREED_TARGET, Dyn(id));
  mob.set(MobRecord::BREED_TIMER, Dyn(timer));
  mob.set(MobRecord::BREED_TARGET, Dyn(partner));
  mob.set(MobRecord::FOCUS, Dyn(partner));
  return true;
}

// Step 7c: a baby keeps near its parents, drops the ones that are gone, and adopts an adult
// when it has none left.
void followParents(World& w, const MobRecord& mob, const std::string& id, bool wolf) {
  Dyn parents = mob.raw(MobRecord::PARENTS);
  // Saves and commands may hold anything here: what is no list counts as no parents.
  if (!isList(parents)) return;
  std::vector<Dyn>& list = parents.items();
  auto parent = [&](size_t i) { return MobRecord(w.mobs.get(ItemView::text(list[i]))); };
  auto focusOn = [&](size_t i) { mob.set(MobRecord::FOCUS, Dyn(ItemView::text(list[i]))); };
  if (list.size() == 2) {
    MobRecord p0 = parent(0);
    MobRecord p1 = parent(1);
    if (!p0.exists()) {
      list.erase(list.begin());
      return;
    }
    if (!p1.exists()) {
      list.pop_back();
      return;
    }
    const double d0 = wholeBlockD2(mob, p0);
    const double d1 = wholeBlockD2(mob, p1);
    if (d0 < d1 && !(wolf && sits(p0))) {
      if (d0 < PARENT_REACH) focusOn(0);
      return;
    }
    if (wolf && sits(p1)) return;
    if (d1 < PARENT_REACH) focusOn(1);
    return;
  }
  if (list.size() == 1) {
    MobRecord p0 = parent(0);
    if (!p0.exists()) {
      list.clear();
      return;
    }
    if (!(wolf && sits(p0)) && wholeBlockD2(mob, p0) < PARENT_REACH) focusOn(0);
    return;
  }
  // Only an emptied list takes an adopted parent: a longer one would grow without end.
  if (!list.empty()) return;
  if (quorant::Random::uniform() >= ADOPTION_CHANCE) return;
  const std::string type = mob.type();
  const std::string variant = mob.textOrEmpty(MobRecord::VARIANT);
  const std::string adult = firstMob(w, [&](const std::string& key, const MobRecord& p) {
    return p.raw(MobRecord::TYPE).asString() == type && key != id && p.raw(MobRecord::VARIANT).asString() == variant &&
           wholeBlockD2(mob, p) <= ADOPTION_REACH;
  });
  if (!adult.empty()) list.push_back(Dyn(adult));
}

// Whether the mob is hostile toward its current target (its record and kind already found).
bool angry(const World& w, const MobRecord& mob, const MobDefinition* def, std::string_view id) {
  if (mob_tick::alignmentOf(mob, def) == Alignment::HOSTILE) return true;
  if (mob.integerOr0(MobRecord::AGGRESSIVENESS) > 0) return true;
  if (!def) return false;
  if (def->hostileOnFire && w.burningEntities.has(id)) return true;
  if (def->randomlyHostileTowards.empty()) return false;
  Dyn target = mob.raw(MobRecord::TARGET);
  if (!target.isString()) return false;
  MobRecord victim(w.mobs.get(target.asString()));
  return victim.exists() && def->randomlyHostileTo(victim.type());
}

}  // namespace entity_mob_targeting_detail

bool mob_tick::isAngry(const World& w, const MobRecord& mob, const MobDefinition* def, std::string_view id) {
  return entity_mob_targeting_detail::angry(w, mob, def, id);
}

bool Entity_Mob::mobIsAggro(const GameShared& game, std::string_view mobId) {
  const World& w = *game.world;
  MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists()) return false;
  return entity_mob_targeting_detail::angry(w, mob, w.mobData.find(mob.type()), mobId);
}

void Entity_Mob::mobCalculateTarget(GameShared& game, std::string_view mobId) {
  World& w = *game.world;
  const std::string id(mobId);
  MobRecord mob(w.mobs.get(id));
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (!mob.exists() || !tmp.exists()) return;
  mob_tick::calculateTarget(game, id, mob, tmp);
}

void mob_tick::calculateTarget(GameShared& game, const std::string& id, const MobRecord& mob, const MobTmpRecord& tmp,
                               MobTick* tick) {
  using namespace entity_mob_targeting_detail;
  const SlotAccess f{tick, mob, tmp};
  World& w = *game.world;
  const MobDefinition* def = w.mobData.find(mob.typeView());
  if (!def) return;
  const std::string_view player = Entity_Mob_Player::PLAYER_ID;
  const double fps = FrameRate::get();
  const Alignment alignment = mob_tick::alignmentOf(mob, def);
  auto targetText = [&] {
    Dyn t = f.read(R_TARGET);
    return t.isNull() ? std::string() : ItemView::text(t);
  };
  auto hasTarget = [&] { return !f.read(R_TARGET).isNull(); };
  auto dropTarget = [&] {
    f.write(R_TARGET, Dyn());
    f.write(R_AGGRESSIVENESS, Dyn(0));
  };

  // 1. A calm animal forgets whom it ran from: at once, or now and then when it flees.
  if (alignment == Alignment::PASSIVE && !angry(w, mob, def, id)) {
    if (!def->doFrightenedRunning || quorant::Random::uniform() < 1 / (fps * CALM_DOWN_SECONDS)) {
      f.write(R_TARGET, Dyn());
      f.write(R_FOCUS, Dyn());
    }
  }
  // 2. A target that is dead or gone is dropped, and the anger with it.
  if (hasTarget()) {
    const std::string target = targetText();
    if (target == player) {
      if (w.dead >= 1) dropTarget();
    } else {
      MobRecord victim(w.mobs.get(target));
      if (!victim.exists() || victim.isDead()) dropTarget();
    }
  } else {
    f.write(R_AGGRESSIVENESS, Dyn(0));
  }
  // 3. A tamed mob never turns on its owner.
  if (truthy(f.read(R_TAMED)) && hasTarget() && targetText() == ItemView::text(mob.raw(MobRecord::TAMED_BY)))
    dropTarget();
  // 4. Nothing hunts or follows a spectator.
  if (w.gamemode == SPECTATOR) {
    if (hasTarget() && targetText() == player) dropTarget();
    Dyn focus = f.read(R_FOCUS);
    if (focus.isString() && focus.asString() == player) f.write(R_FOCUS, Dyn());
  }
  // 5. Random hostility toward other kinds; a tamed mob of a tameable kind has none.
  const bool tamedKind = def->isTameable() && truthy(f.read(R_TAMED));
  if (!def->randomlyHostileTowards.empty() && !tamedKind) {
    if (hasTarget()) {
      const double r = quorant::Random::uniform();
      const std::string target = targetText();
      if (def->randomlyForgetHostility && *def->randomlyForgetHostility > r && target != player &&
          def->randomlyHostileTo(MobRecord(w.mobs.get(target)).type()))
        f.write(R_TARGET, Dyn());
    } else {
      const double r = quorant::Random::uniform();
      if (def->randomlyHostileChance && *def->randomlyHostileChance > r) {
        double best = RANDOM_HOSTILITY_START;
        std::string prey;
        w.mobs.fields().forEach([&](const std::string& key, const Dyn& value) {
          MobRecord other(value);
          if (!def->randomlyHostileTo(other.raw(MobRecord::TYPE).asString())) return;
          const double d = wholeBlockD2(mob, other);
          if (d < best) {
            best = d;
            prey = key;
          }
        });
        if (!prey.empty() && best < RANDOM_HOSTILITY_REACH) f.write(R_TARGET, Dyn(prey));
      }
    }
  }

  // 6. The follow fields start from their defaults each tick.
  f.write(T_IS_FRIGHTENED, Dyn(def->doFrightenedRunning && hasTarget()));
  double minDistance = FOLLOW_MIN_DISTANCE;
  double maxDistance = FOLLOW_MAX_DISTANCE;
  bool bandIsInteger = false;
  int32_t teleportWhenAway = 0;
  bool scaleFollow = true;

  // 7. The focus.
  bool choosingDone = false;
  if (angry(w, mob, def, id)) {
    if (hasTarget()) {
      f.write(R_FOCUS, f.read(R_TARGET));
    } else if (w.gamemode != CREATIVE && w.gamemode != SPECTATOR) {
      f.write(R_FOCUS, Dyn(player));
      f.write(R_TARGET, Dyn(player));
    }
  } else if (f.numberOr0(R_BREED_TIMER) > 0 && choosePartner(w, mob, id)) {
    choosingDone = true;
  } else if (def->followItems && w.gamemode != SPECTATOR && def->follows(w.get_selectedInventoryItemType()) && [&] {
               const double dx = mob.x() - w.worldX;
               const double dy = mob.y() - w.worldY;
               return dx * dx + dy * dy < TEMPT_REACH;
             }()) {
    f.write(R_FOCUS, Dyn(player));
    choosingDone = true;
  } else if (f.numberOr0(R_BABY_TIMER) > 0) {
    followParents(w, mob, id, def->kind == MobKind::WOLF);
    choosingDone = true;
  }

  // 8. A tamed mob follows its owner; an animal whose anger ran out loses its focus.
  if (!choosingDone) {
    if (def->isTameable() && truthy(f.read(R_TAMED))) {
      if (!hasTarget()) {
        f.write(R_FOCUS, mob.raw(MobRecord::TAMED_BY));
        minDistance = TAMED_MIN_DISTANCE;
        maxDistance = TAMED_MAX_DISTANCE;
        bandIsInteger = true;
        scaleFollow = false;
        if (!truthy(mob.raw(MobRecord::SITTING))) teleportWhenAway = TAMED_TELEPORT_DISTANCE;
      }
    } else if (alignment != Alignment::HOSTILE) {
      // "Set" as the rules read it: a number other than 0.
      Dyn anger = f.read(R_AGGRESSIVENESS);
      if (anger.isNumber() && anger.asFloat() != 0 && anger.asFloat() <= 0) f.write(R_FOCUS, Dyn());
    }
  }

  // 9. The follow point: the centre of the focused body.
  bool following = false;
  double pointX = 0;
  double pointY = 0;
  Dyn focus = f.read(R_FOCUS);
  const std::string focusId = focus.isNull() ? std::string() : ItemView::text(focus);
  if (!focus.isNull() && focusId == player) {
    if (scaleFollow) {
      const double visibility = game.playerControls().visibility;
      minDistance *= visibility;
      maxDistance *= visibility;
      bandIsInteger = false;
    }
    const quorant::Rectangle box = Entity_Mob::mobCollisionBounds(game, player);
    pointX = w.worldX + (box.x + box.get_right()) * 0.5;
    pointY = w.worldY + (box.y + box.get_bottom()) * 0.5;
    following = true;
  } else if (!focus.isNull()) {
    MobRecord other(w.mobs.get(focusId));
    if (other.exists()) {
      if (scaleFollow) {
        Dyn effects = other.get(MobRecord::EFFECTS);
        const int32_t factor = effects.isKeyed() && effects.has(mob_tick::INVISIBILITY) ? 0 : 1;
        minDistance = factor * mob_tick::cut(minDistance);
        maxDistance = factor * mob_tick::cut(maxDistance);
        bandIsInteger = true;
      }
      const quorant::Rectangle box = Entity_Mob::mobCollisionBounds(game, focusId);
      pointX = other.x() + (box.x + box.get_right()) * 0.5;
      pointY = other.y() + (box.y + box.get_bottom()) * 0.5;
      following = true;
    }
  }

  auto band = [&](double v) { return bandIsInteger ? Dyn(static_cast<int32_t>(v)) : Dyn(v); };
  f.write(T_FOLLOW_MIN_DISTANCE, band(minDistance));
  f.write(T_FOLLOW_MAX_DISTANCE, band(maxDistance));
  // The point record is kept from tick to tick: only its place changes.
  Dyn point = f.read(T_FOLLOW_POINT);
  if (!point.isKeyed()) {
    point = Dyn::record();
    f.write(T_FOLLOW_POINT, point);
  }
  static constexpr uint32_t POINT_X_HASH = quorant::textKeyHash(MobTmpRecord::FOLLOW_POINT_X);
  static constexpr uint32_t POINT_Y_HASH = quorant::textKeyHash(MobTmpRecord::FOLLOW_POINT_Y);
  point.set(MobTmpRecord::FOLLOW_POINT_X, POINT_X_HASH, Dyn(pointX));
  point.set(MobTmpRecord::FOLLOW_POINT_Y, POINT_Y_HASH, Dyn(pointY));
  f.write(T_FOLLOWING, Dyn(following));
  f.write(T_TELEPORT_WHEN_AWAY, Dyn(teleportWhenAway));
}

}  // namespace varnel
