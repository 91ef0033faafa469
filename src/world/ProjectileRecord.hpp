// The record of a shot of `World::arrows`, `World::spears`, `World::shurikens`,
// `World::snowballs` and `World::fireballs`: a string-keyed record, positions in blocks with y
// downward, speeds in thirtieths of a block per frame (a positive speedY falls). Its writers (the
// player's bow and throws, dispensers, mobs) only make new records; the flying view
// (Entity_Projectile) reads and writes it here, and the player's pointer can turn a fireball back.
// These keys are its one spelling, with those of `stuckIn`, the target a shot sticks in.
//
// Reading rules: a missing number reads as 0 (and a speed or a timer that is not finite too, as a
// save may hold one); a flag is set by true or the number 1, nothing else; `stuckIn` counts only
// when it is a record; texts read "" when missing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"

namespace varnel {

class ProjectileRecord {
 public:
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";  // grows downward
  static constexpr std::string_view SPEED_X = "speedX";
  static constexpr std::string_view SPEED_Y = "speedY";  // positive downward
  static constexpr std::string_view ROTATION = "rotation";
  static constexpr std::string_view TIMER = "timer";
  static constexpr std::string_view COOLDOWN = "cooldown";           // frames it spares its shooter
  static constexpr std::string_view HURT_COOLDOWN = "hurtCooldown";  // frames it hits nothing after a hit
  static constexpr std::string_view SHOT_BY = "shotBy";          // a mob's id, the player's, "dispenser" + a cell key
  static constexpr std::string_view RETURNED_BY = "returnedBy";  // fireballs the player sent back
  static constexpr std::string_view POWER = "power";             // arrows: the bow's power level
  static constexpr std::string_view PUNCH = "punch";             // arrows: the bow's punch level
  static constexpr std::string_view FLAME = "flame";             // burning
  static constexpr std::string_view INFINITY_ = "infinity";      // arrows that cannot be picked up
  static constexpr std::string_view STUCK_IN = "stuckIn";
  static constexpr std::string_view WASNT_HITTING = "wasntHitting";  // flew free last frame
  static constexpr std::string_view TYPE = "type";                   // shurikens: the material, "bone"

  // The kind words: the maps' key prefixes and the views' `entityType`.
  static constexpr std::string_view ARROW = "arrow";
  static constexpr std::string_view SPEAR = "spear";
  static constexpr std::string_view SHURIKEN = "shuriken";
  static constexpr std::string_view SNOWBALL = "snowball";
  static constexpr std::string_view FIREBALL = "fireball";
  // The prefix of `shotBy` of a dispenser's shot.
  static constexpr std::string_view DISPENSER = "dispenser";

  explicit ProjectileRecord(quorant::Dyn record) : record_(std::move(record)) {}

  const quorant::Dyn& value() const { return record_; }
  bool exists() const { return record_.isKeyed(); }

  double get_x() const { return number(X, X_HASH); }
  double get_y() const { return number(Y, Y_HASH); }
  double set_x(double v) const { return put(X, X_HASH, v); }
  double set_y(double v) const { return put(Y, Y_HASH, v); }
  double get_speedX() const { return finite(SPEED_X, SPEED_X_HASH); }
  double get_speedY() const { return finite(SPEED_Y, SPEED_Y_HASH); }
  double set_speedX(double v) const { return put(SPEED_X, SPEED_X_HASH, v); }
  double set_speedY(double v) const { return put(SPEED_Y, SPEED_Y_HASH, v); }
  double get_rotation() const { return number(ROTATION, ROTATION_HASH); }
  double set_rotation(double v) const { return put(ROTATION, ROTATION_HASH, v); }

  // The age as stored (an integer from the writers); null when missing.
  quorant::Dyn get_timer() const { return record_.get(TIMER, TIMER_HASH); }
  // Adds to the age, keeping an integer an integer; a missing or not finite age counts as 0.
  // Returns the new age.
  double addToTimer(int32_t frames) const {
    const quorant::Dyn t = get_timer();
    if (t.isInt()) {
      const int64_t sum = static_cast<int64_t>(t.asInt()) + frames;
      const int32_t held = static_cast<int32_t>(std::min<int64_t>(sum, quorant::Mathz::MAX_INT));
      record_.set(TIMER, TIMER_HASH, quorant::Dyn(held));
      return held;
    }
    const double base = t.isNumber() && std::isfinite(t.asFloat()) ? t.asFloat() : 0;
    return put(TIMER, TIMER_HASH, base + frames);
  }

  std::string get_shotBy() const { return text(SHOT_BY, SHOT_BY_HASH); }
  std::string get_returnedBy() const { return text(RETURNED_BY, RETURNED_BY_HASH); }
  void set_returnedBy(std::string_view id) const { record_.set(RETURNED_BY, RETURNED_BY_HASH, quorant::Dyn(id)); }
  // The cooldown read as an integer, toward zero.
  int32_t get_cooldown() const { return quorant::Mathz::truncateToInt(number(COOLDOWN, COOLDOWN_HASH)); }
  void set_cooldown(int32_t v) const { record_.set(COOLDOWN, COOLDOWN_HASH, quorant::Dyn(v)); }
  // As stored; null when missing.
  quorant::Dyn get_hurtCooldown() const { return record_.get(HURT_COOLDOWN, HURT_COOLDOWN_HASH); }
  void set_hurtCooldown(int32_t v) const { record_.set(HURT_COOLDOWN, HURT_COOLDOWN_HASH, quorant::Dyn(v)); }
  // Counts a running hurt cooldown down by one (an integer stays an integer); false, and nothing
  // changed, when none runs.
  bool lowerHurtCooldown() const {
    const quorant::Dyn v = get_hurtCooldown();
    if (!(v.isNumber() && v.asFloat() > 0)) return false;
    record_.set(HURT_COOLDOWN, HURT_COOLDOWN_HASH,
                v.isInt() ? quorant::Dyn(v.asInt() - 1) : quorant::Dyn(v.asFloat() - 1));
    return true;
  }
  double get_power() const { return number(POWER, POWER_HASH); }
  double get_punch() const { return number(PUNCH, PUNCH_HASH); }
  bool get_flame() const { return flag(FLAME, FLAME_HASH); }
  void set_flame(bool v) const { record_.set(FLAME, FLAME_HASH, quorant::Dyn(v)); }
  bool get_infinity() const { return flag(INFINITY_, INFINITY_HASH); }
  // The target record; null when none (also for a stored value that is no record).
  quorant::Dyn get_stuckIn() const {
    quorant::Dyn v = record_.get(STUCK_IN, STUCK_IN_HASH);
    return v.isKeyed() ? v : quorant::Dyn();
  }
  void set_stuckIn(quorant::Dyn v) const { record_.set(STUCK_IN, STUCK_IN_HASH, std::move(v)); }
  bool get_wasntHitting() const { return flag(WASNT_HITTING, WASNT_HITTING_HASH); }
  void set_wasntHitting(bool v) const { record_.set(WASNT_HITTING, WASNT_HITTING_HASH, quorant::Dyn(v)); }
  std::string get_type() const { return text(TYPE, TYPE_HASH); }

  // The flag rule of the shots: true and the number 1 are set.
  static bool isSet(const quorant::Dyn& v) { return v.isBool() ? v.asBool() : v.isNumber() && v.asFloat() == 1; }

 private:
  static constexpr uint32_t X_HASH = quorant::textKeyHash(X);
  static constexpr uint32_t Y_HASH = quorant::textKeyHash(Y);
  static constexpr uint32_t SPEED_X_HASH = quorant::textKeyHash(SPEED_X);
  static constexpr uint32_t SPEED_Y_HASH = quorant::textKeyHash(SPEED_Y);
  static constexpr uint32_t ROTATION_HASH = quorant::textKeyHash(ROTATION);
  static constexpr uint32_t TIMER_HASH = quorant::textKeyHash(TIMER);
  static constexpr uint32_t COOLDOWN_HASH = quorant::textKeyHash(COOLDOWN);
  static constexpr uint32_t HURT_COOLDOWN_HASH = quorant::textKeyHash(HURT_COOLDOWN);
  static constexpr uint32_t SHOT_BY_HASH = quorant::textKeyHash(SHOT_BY);
  static constexpr uint32_t RETURNED_BY_HASH = quorant::textKeyHash(RETURNED_BY);
  static constexpr uint32_t POWER_HASH = quorant::textKeyHash(POWER);
  static constexpr uint32_t PUNCH_HASH = quorant::textKeyHash(PUNCH);
  static constexpr uint32_t FLAME_HASH = quorant::textKeyHash(FLAME);
  static constexpr uint32_t INFINITY_HASH = quorant::textKeyHash(INFINITY_);
  static constexpr uint32_t STUCK_IN_HASH = quorant::textKeyHash(STUCK_IN);
  static constexpr uint32_t WASNT_HITTING_HASH = quorant::textKeyHash(WASNT_HITTING);
  static constexpr uint32_t TYPE_HASH = quorant::textKeyHash(TYPE);

  double number(std::string_view key, uint32_t hash) const {
    const quorant::Dyn v = record_.get(key, hash);
    return v.isNumber() ? v.asFloat() : 0;
  }
  double finite(std::string_view key, uint32_t hash) const {
    const double v = number(key, hash);
    return std::isfinite(v) ? v : 0;
  }
  bool flag(std::string_view key, uint32_t hash) const { return isSet(record_.get(key, hash)); }
  std::string text(std::string_view key, uint32_t hash) const {
    const quorant::Dyn v = record_.get(key, hash);
    return v.isString() ? v.asString() : std::string();
  }
  double put(std::string_view key, uint32_t hash, double v) const {
    record_.set(key, hash, quorant::Dyn(v));
    return v;
  }

  quorant::Dyn record_;
};

// The target a shot sticks in: {type, id, direction, rotation, relativeX, relativeY}, written at
// the hit. `direction` is the mob's facing, the balloon's rotation or the player's facing then;
// `rotation` the shot's heading then; the offsets are from the target's position.
class StuckInRecord {
 public:
  static constexpr std::string_view TYPE = "type";
  static constexpr std::string_view ID = "id";
  static constexpr std::string_view DIRECTION = "direction";
  static constexpr std::string_view ROTATION = "rotation";
  static constexpr std::string_view RELATIVE_X = "relativeX";
  static constexpr std::string_view RELATIVE_Y = "relativeY";
  // The kinds of target.
  static constexpr std::string_view MOB = "mob";
  static constexpr std::string_view BALLOON = "balloon";
  static constexpr std::string_view PLAYER = "player";

  explicit StuckInRecord(quorant::Dyn record) : record_(std::move(record)) {}
  static quorant::Dyn make(std::string_view type, std::string_view id, double direction, double rotation,
                           double relativeX, double relativeY) {
    return quorant::Dyn::record({{TYPE, quorant::Dyn(type)},
                                 {ID, quorant::Dyn(id)},
                                 {DIRECTION, quorant::Dyn(direction)},
                                 {ROTATION, quorant::Dyn(rotation)},
                                 {RELATIVE_X, quorant::Dyn(relativeX)},
                                 {RELATIVE_Y, quorant::Dyn(relativeY)}});
  }

  std::string type() const { return text(TYPE); }
  std::string id() const { return text(ID); }
  void set_id(std::string_view id) const { record_.set(ID, quorant::Dyn(id)); }
  double direction() const { return number(DIRECTION); }
  double rotation() const { return number(ROTATION); }
  double relativeX() const { return number(RELATIVE_X); }
  double relativeY() const { return number(RELATIVE_Y); }

 private:
  double number(std::string_view key) const {
    const quorant::Dyn v = record_.get(key);
    return v.isNumber() ? v.asFloat() : 0;
  }
  std::string text(std::string_view key) const {
    const quorant::Dyn v = record_.get(key);
    return v.isString() ? v.asString() : std::string();
  }

  quorant::Dyn record_;
};

}  // namespace varnel
