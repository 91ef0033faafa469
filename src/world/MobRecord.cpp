/*
 * Turns dynamic values into the typed optionals that the record views' getters return, and builds
 * the starting record of a mob. Each conversion checks the stored kind before it calls an
 * accessor, so a mismatch becomes an empty optional, which helpers such as integerOr0 then replace
 * with their default.
 */
#include "world/MobRecord.hpp"

#include "quorant/Mathz.hpp"

namespace varnel {

using quorant::Dyn;

std::optional<int32_t> MobValue::integer(const Dyn& v) {
  if (v.isInt()) return v.asInt();
  // A plain cast of NaN or an out-of-range float would be undefined; -2.7 reads as -2.
  if (v.isFloat()) return quorant::Mathz::truncateToInt(v.asFloat());
  // Bools end here too: a sheep's `eating` of false gives none, so integerOr0 yields 0.
  return std::nullopt;
}

std::optional<double> MobValue::number(const Dyn& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asFloat();
}

std::optional<bool> MobValue::flag(const Dyn& v) {
  // Numbers are not taken as truth values: a stored 1 gives none, and isSet then reads false.
  if (!v.isBool()) return std::nullopt;
  return v.asBool();
}

std::optional<std::string> MobValue::text(const Dyn& v) {
  if (!v.isString()) return std::nullopt;
  return v.asString();
}

// The arguments are stored unchecked, so a health given as text would later read as 0 through
// health().
Dyn MobRecord::fresh(const Dyn& type, const Dyn& id, const Dyn& scene, const Dyn& name, const Dyn& x, const Dyn& y,
                     const Dyn& health) {
  const double dropChance = 0.085;
  // Null fields such as `target` are still present: has() is true while get() gives none. `dead`
  // is left out, which isDead() reads as alive.
  return Dyn::record({
      {TYPE.key, type},
      {ID.key, id},
      {SCENE.key, scene},
      {NAME.key, name},
      {VARIANT.key, Dyn("")},
      {BABY_TIMER.key, Dyn(0)},
      {BREED_TIMER.key, Dyn(0)},
      {X.key, x},
      {Y.key, y},
      {SPEED_X.key, Dyn(0)},
      {SPEED_Y.key, Dyn(0)},
      {DIRECTION.key, Dyn(1)},
      {HEALTH.key, health},
      {KEYS.key, Dyn::record({{KEY_LEFT, Dyn(false)}, {KEY_RIGHT, Dyn(false)}, {KEY_UP, Dyn(false)}})},
      {TARGET.key, Dyn()},
      {FOCUS.key, Dyn()},
      {RIDDEN_BY.key, Dyn()},
      {RIDING.key, Dyn()},
      {LEASH.key, Dyn()},
      {INVENTORY.key, Dyn::array()},
      {HAND_ITEMS.key, Dyn::array()},
      {ARMOR.key, Dyn::array()},
      {DEFAULT_DROPS.key, Dyn(true)},
      {HAND_DROP_CHANCES.key, Dyn::array({Dyn(dropChance), Dyn(dropChance)})},
      {ARMOR_DROP_CHANCES.key,
       Dyn::array({Dyn(dropChance), Dyn(dropChance), Dyn(dropChance), Dyn(dropChance)})},
      {PERSISTS.key, Dyn(false)},
      {AIR.key, Dyn(0)},
      {AIR_TIMER.key, Dyn(0)},
      {START_UNDERWATER_TIMER.key, Dyn(0)},
      {ANIMATION_TYPE.key, Dyn("idle")},
      {ANIMATION_FRAME.key, Dyn(0)},
      {ATTACK_COOLDOWN.key, Dyn(0)},
      {HIT_COOLDOWN.key, Dyn(0)},
      {LAST_DAMAGE_TYPE.key, Dyn("")},
      {LAST_DAMAGE_ID.key, Dyn("")},
      {TICKS_SINCE_LAST_DAMAGE_ID.key, Dyn(0)},
      {FALLING.key, Dyn(false)},
      {WAS_FALLING.key, Dyn(false)},
      {WAS_FALLING_SPEED.key, Dyn(0)},
      {EFFECTS.key, Dyn::record()},
  });
}

}  // namespace varnel
