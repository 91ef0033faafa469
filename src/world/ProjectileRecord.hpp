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
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "world/FieldPlaces.hpp"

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

  // The fields the view reads, in the order of their places.
  enum Field : size_t {
    F_X,
    F_Y,
    F_SPEED_X,
    F_SPEED_Y,
    F_ROTATION,
    F_TIMER,
    F_COOLDOWN,
    F_HURT_COOLDOWN,
    F_SHOT_BY,
    F_RETURNED_BY,
    F_POWER,
    F_PUNCH,
    F_FLAME,
    F_INFINITY,
    F_STUCK_IN,
    F_WASNT_HITTING,
    F_TYPE,
    F_COUNT
  };
  static constexpr std::array<std::string_view, F_COUNT> FIELD_KEYS{
      X,           Y,     SPEED_X, SPEED_Y, ROTATION,  TIMER,    COOLDOWN,      HURT_COOLDOWN, SHOT_BY,
      RETURNED_BY, POWER, PUNCH,   FLAME,   INFINITY_, STUCK_IN, WASNT_HITTING, TYPE};
  static constexpr std::array<uint32_t, F_COUNT> FIELD_HASHES = hashesOf(FIELD_KEYS);
  // Where a shot's view keeps its record's fields from frame to frame (FieldPlaces).
  using Places = FieldPlaces<F_COUNT>;

  explicit ProjectileRecord(quorant::Dyn record) : record_(std::move(record)) {}
  // The same, reading and writing through the view's places.
  ProjectileRecord(quorant::Dyn record, Places& places) : record_(std::move(record)), places_(&places) {}

  const quorant::Dyn& value() const { return record_; }
  bool exists() const { return record_.isKeyed(); }

  double get_x() const { return number(F_X); }
  double get_y() const { return number(F_Y); }
  double set_x(double v) const { return put(F_X, v); }
  double set_y(double v) const { return put(F_Y, v); }
  double get_speedX() const { return finite(F_SPEED_X); }
  double get_speedY() const { return finite(F_SPEED_Y); }
  double set_speedX(double v) const { return put(F_SPEED_X, v); }
  double set_speedY(double v) const { return put(F_SPEED_Y, v); }
  double get_rotation() const { return number(F_ROTATION); }
  double set_rotation(double v) const { return put(F_ROTATION, v); }

  // The age as stored (an integer from the writers); null when missing.
  quorant::Dyn get_timer() const { return read(F_TIMER); }
  // Adds to the age, keeping an integer an integer; a missing or not finite age counts as 0.
  // Returns the new age.
  double addToTimer(int32_t frames) const {
    const quorant::Dyn t = get_timer();
    if (t.isInt()) {
      const int64_t sum = static_cast<int64_t>(t.asInt()) + frames;
      const int32_t held = static_cast<int32_t>(std::min<int64_t>(sum, quorant::Mathz::MAX_INT));
      write(F_TIMER, quorant::Dyn(held));
      return held;
    }
    const double base = t.isNumber() && std::isfinite(t.asFloat()) ? t.asFloat() : 0;
    return put(F_TIMER, base + frames);
  }

  std::string get_shotBy() const { return text(F_SHOT_BY); }
  std::string get_returnedBy() const { return text(F_RETURNED_BY); }
  void set_returnedBy(std::string_view id) const { write(F_RETURNED_BY, quorant::Dyn(id)); }
  // The cooldown read as an integer, toward zero.
  int32_t get_cooldown() const { return quorant::Mathz::truncateToInt(number(F_COOLDOWN)); }
  void set_cooldown(int32_t v) const { write(F_COOLDOWN, quorant::Dyn(v)); }
  // As stored; null when missing.
  quorant::Dyn get_hurtCooldown() const { return read(F_HURT_COOLDOWN); }
  void set_hurtCooldown(int32_t v) const { write(F_HURT_COOLDOWN, quorant::Dyn(v)); }
  // Counts a running hurt cooldown down by one (an integer stays an integer); false, and nothing
  // changed, when none runs.
  bool lowerHurtCooldown() const {
    const quorant::Dyn v = get_hurtCooldown();
    if (!(v.isNumber() && v.asFloat() > 0)) return false;
    write(F_HURT_COOLDOWN, v.isInt() ? quorant::Dyn(v.asInt() - 1) : quorant::Dyn(v.asFloat() - 1));
    return true;
  }
  double get_power() const { return number(F_POWER); }
  double get_punch() const { return number(F_PUNCH); }
  bool get_flame() const { return flag(F_FLAME); }
  void set_flame(bool v) const { write(F_FLAME, quorant::Dyn(v)); }
  bool get_infinity() const { return flag(F_INFINITY); }
  // The target record; null when none (also for a stored value that is no record).
  quorant::Dyn get_stuckIn() const {
    quorant::Dyn v = read(F_STUCK_IN);
    return v.isKeyed() ? v : quorant::Dyn();
  }
  void set_stuckIn(quorant::Dyn v) const { write(F_STUCK_IN, std::move(v)); }
  bool get_wasntHitting() const { return flag(F_WASNT_HITTING); }
  void set_wasntHitting(bool v) const { write(F_WASNT_HITTING, quorant::Dyn(v)); }
  std::string get_type() const { return text(F_TYPE); }

  // The flag rule of the shots: true and the number 1 are set.
  static bool isSet(const quorant::Dyn& v) { return v.isBool() ? v.asBool() : v.isNumber() && v.asFloat() == 1; }

 private:
  double number(Field f) const {
    const quorant::Dyn v = read(f);
    return v.isNumber() ? v.asFloat() : 0;
  }
  double finite(Field f) const {
    const double v = number(f);
    return std::isfinite(v) ? v : 0;
  }
  bool flag(Field f) const { return isSet(read(f)); }
  std::string text(Field f) const {
    const quorant::Dyn v = read(f);
    return v.isString() ? v.asString() : std::string();
  }
  double put(Field f, double v) const {
    write(f, quorant::Dyn(v));
    return v;
  }
  // A field as the record holds it (null when absent), and the plain write: through the view's
  // places when it has them.
  quorant::Dyn read(Field f) const {
    if (places_) {
      if (const quorant::Dyn* p = places_->place(record_, f, FIELD_KEYS, FIELD_HASHES)) return *p;
      if (places_->missing(record_, f)) return quorant::Dyn();
    }
    return record_.get(FIELD_KEYS[f], FIELD_HASHES[f]);
  }
  void write(Field f, quorant::Dyn v) const {
    if (places_) {
      if (quorant::Dyn* p = places_->place(record_, f, FIELD_KEYS, FIELD_HASHES)) {
        *p = std::move(v);
        return;
      }
      record_.set(FIELD_KEYS[f], FIELD_HASHES[f], std::move(v));
      places_->added(record_, f, FIELD_KEYS, FIELD_HASHES);
      return;
    }
    record_.set(FIELD_KEYS[f], FIELD_HASHES[f], std::move(v));
  }

  quorant::Dyn record_;
  Places* places_ = nullptr;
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
