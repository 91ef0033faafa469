// The records of a live mob: the mob record (saved, in World::mobs) and the transient record
// (never saved, in World::mobTmpData), both keyed by the mob id. They stay value-model records;
// game code reads and writes them through these views, whose keys are written once here, each
// with the type its readers expect.
//
// Reading rules, the same for every field: a value of the wrong kind reads as absent (a text
// "12" is no number); an integer field reads a number truncated toward zero and saturated to the
// int range (NaN reads as 0), so a value from a save or a data tag never reaches an unchecked
// cast; a number field reads any int or float as it is. Writes store the value given, so a field
// keeps the int or float kind its writer chose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

// A field of a mob record and the type its readers see.
// The key's hash is worked out when the program is built: the tick reads dozens of fields per
// mob, and hashing their names again on every read was a large share of its time.
template <class T>
struct MobField {
  constexpr MobField(std::string_view k) : key(k), hash(quorant::textKeyHash(k)) {}
  std::string_view key;
  uint32_t hash;
};

// The conversions every mob field, drop rule and definition read goes through.
struct MobValue {
  static std::optional<int32_t> integer(const quorant::Dyn& v);
  static std::optional<double> number(const quorant::Dyn& v);
  static std::optional<bool> flag(const quorant::Dyn& v);
  static std::optional<std::string> text(const quorant::Dyn& v);
};

// The typed access shared by both records.
class MobRecordView {
 public:
  explicit MobRecordView(quorant::Dyn record) : record_(std::move(record)) {}

  const quorant::Dyn& value() const { return record_; }
  // Whether the view holds a record at all (a missing id gives null).
  bool exists() const { return record_.isKeyed(); }

  std::optional<int32_t> get(MobField<int32_t> f) const { return MobValue::integer(record_.get(f.key, f.hash)); }
  std::optional<double> get(MobField<double> f) const { return MobValue::number(record_.get(f.key, f.hash)); }
  std::optional<bool> get(MobField<bool> f) const { return MobValue::flag(record_.get(f.key, f.hash)); }
  std::optional<std::string> get(MobField<std::string> f) const { return MobValue::text(record_.get(f.key, f.hash)); }
  // Records, lists, item values and the fields of no fixed kind: as stored, null when absent.
  quorant::Dyn get(MobField<quorant::Dyn> f) const { return record_.get(f.key, f.hash); }

  // Absent values as 0, false or the empty text, as the behaviour code treats them.
  int32_t integerOr0(MobField<int32_t> f) const { return get(f).value_or(0); }
  double numberOr0(MobField<double> f) const { return get(f).value_or(0); }
  // True only for a stored true.
  bool isSet(MobField<bool> f) const { return get(f).value_or(false); }
  std::string textOrEmpty(MobField<std::string> f) const { return get(f).value_or(std::string()); }
  // The same text without a copy, for a look-up or a comparison on the spot: valid while the
  // record keeps that value (the next write of the field may end it). Only a record that
  // exists() has fields to show; any other value reads "".
  std::string_view textView(MobField<std::string> f) const {
    const quorant::Dyn* v = record_.isKeyed() ? record_.fields().findHashed(f.key, f.hash) : nullptr;
    return v && v->isString() ? std::string_view(v->asString()) : std::string_view();
  }

  // The stored value itself, whatever its kind (null when absent).
  template <class T>
  quorant::Dyn raw(MobField<T> f) const {
    return record_.get(f.key, f.hash);
  }
  // Whether the key is present, even with null.
  template <class T>
  bool has(MobField<T> f) const {
    return record_.isKeyed() && record_.has(f.key);
  }
  template <class T>
  void set(MobField<T> f, quorant::Dyn v) const {
    record_.set(f.key, f.hash, std::move(v));
  }
  template <class T>
  void remove(MobField<T> f) const {
    record_.remove(f.key);
  }

 protected:
  quorant::Dyn record_;
};

// The saved record of one mob.
class MobRecord : public MobRecordView {
 public:
  using MobRecordView::MobRecordView;

  // The id of the player's own record in `World::mobs`, which names the player wherever an
  // entity id is asked for (effects, riding, targets, the ender chest's slots).
  static constexpr std::string_view PLAYER_ID = "char";

  // Fields every record gets, in the order a new record has them.
  static constexpr MobField<std::string> TYPE{"type"};  // the kind key
  static constexpr MobField<std::string> ID{"id"};
  static constexpr MobField<int32_t> SCENE{"scene"};
  static constexpr MobField<std::string> NAME{"name"};  // the name tag; "" for none
  static constexpr MobField<std::string> VARIANT{"variant"};
  static constexpr MobField<double> BABY_TIMER{"babyTimer"};
  static constexpr MobField<double> BREED_TIMER{"breedTimer"};
  static constexpr MobField<double> X{"x"};
  static constexpr MobField<double> Y{"y"};  // grows downward
  static constexpr MobField<double> SPEED_X{"speedX"};
  static constexpr MobField<double> SPEED_Y{"speedY"};  // positive upward
  static constexpr MobField<int32_t> DIRECTION{"direction"};
  static constexpr MobField<double> HEALTH{"health"};
  static constexpr MobField<quorant::Dyn> KEYS{"keys"};  // {left, right, up}
  static constexpr MobField<std::string> TARGET{"target"};
  static constexpr MobField<std::string> FOCUS{"focus"};
  static constexpr MobField<std::string> RIDDEN_BY{"riddenBy"};
  static constexpr MobField<std::string> RIDING{"riding"};
  static constexpr MobField<quorant::Dyn> LEASH{"leash"};
  static constexpr MobField<quorant::Dyn> INVENTORY{"inventory"};
  static constexpr MobField<quorant::Dyn> HAND_ITEMS{"handItems"};
  static constexpr MobField<quorant::Dyn> ARMOR{"armor"};
  static constexpr MobField<bool> DEFAULT_DROPS{"defaultDrops"};
  static constexpr MobField<quorant::Dyn> HAND_DROP_CHANCES{"handDropChances"};
  static constexpr MobField<quorant::Dyn> ARMOR_DROP_CHANCES{"armorDropChances"};
  static constexpr MobField<bool> PERSISTS{"persists"};
  static constexpr MobField<int32_t> AIR{"air"};
  static constexpr MobField<int32_t> AIR_TIMER{"airTimer"};
  static constexpr MobField<int32_t> START_UNDERWATER_TIMER{"startUnderwaterTimer"};
  static constexpr MobField<std::string> ANIMATION_TYPE{"animationType"};
  static constexpr MobField<double> ANIMATION_FRAME{"animationFrame"};
  static constexpr MobField<int32_t> ATTACK_COOLDOWN{"attackCooldown"};
  static constexpr MobField<int32_t> HIT_COOLDOWN{"hitCooldown"};
  static constexpr MobField<std::string> LAST_DAMAGE_TYPE{"lastDamageType"};
  static constexpr MobField<std::string> LAST_DAMAGE_ID{"lastDamageID"};
  static constexpr MobField<int32_t> TICKS_SINCE_LAST_DAMAGE_ID{"ticksSinceLastDamageID"};
  static constexpr MobField<bool> FALLING{"falling"};
  static constexpr MobField<bool> WAS_FALLING{"wasFalling"};
  static constexpr MobField<double> WAS_FALLING_SPEED{"wasFallingSpeed"};
  static constexpr MobField<quorant::Dyn> EFFECTS{"effects"};
  // Places in `handItems` and `armor`.
  static constexpr int32_t MAIN_HAND = 0;
  static constexpr int32_t CAP = 0;
  static constexpr int32_t SHIRT = 1;
  static constexpr int32_t PANTS = 2;
  static constexpr int32_t SHOES = 3;
  static constexpr int32_t ARMOR_SLOTS = 4;
  // The movement keys inside `keys`.
  static constexpr std::string_view KEY_LEFT = "left";
  static constexpr std::string_view KEY_RIGHT = "right";
  static constexpr std::string_view KEY_UP = "up";

  // Kind extras.
  static constexpr MobField<bool> HANGING{"hanging"};                         // bat
  static constexpr MobField<int32_t> FUSE{"fuse"};                            // creeper: -1 until primed
  static constexpr MobField<bool> CHARGED{"charged"};                         // creeper
  static constexpr MobField<double> NEXT_SPOT_X{"nextSpotX"};                 // ender dragon
  static constexpr MobField<double> NEXT_SPOT_Y{"nextSpotY"};                 // ender dragon
  static constexpr MobField<bool> OFFICIAL{"official"};                       // ender dragon
  static constexpr MobField<quorant::Dyn> END_TIMER{"endTimer"};              // ender dragon
  static constexpr MobField<double> ENDING_X{"endingX"};                      // ender dragon
  static constexpr MobField<double> ENDING_Y{"endingY"};                      // ender dragon
  static constexpr MobField<double> FLY_BOB{"flyBob"};                        // ender dragon
  static constexpr MobField<double> FLAME_BALL_THREAD{"flameBallThread"};     // ender dragon
  static constexpr MobField<double> FLAME_BALL_DELAY{"flameBallDelay"};       // ender dragon
  static constexpr MobField<double> TELEPORT_DISTANCE{"teleportDistance"};    // enderman
  static constexpr MobField<quorant::Dyn> SADDLE_ITEM{"saddleItem"};          // pig: an item value
  static constexpr MobField<int32_t> RABBIT_TYPE{"rabbitType"};               // rabbit: coat 1 to 6
  static constexpr MobField<std::string> COLOR{"color"};                      // sheep: wool colour
  static constexpr MobField<bool> SHEARED{"sheared"};                         // sheep
  static constexpr MobField<int32_t> EATING{"eating"};                        // sheep: grazing 1 to 32, or false
  static constexpr MobField<int32_t> SIZE{"size"};                            // slime, magma cube
  static constexpr MobField<int32_t> SKIN{"skin"};                            // spawn skin
  static constexpr MobField<double> ACTUAL_ROTATION{"actualRotation"};        // squid
  static constexpr MobField<double> ROTATION_DIRECTION{"rotationDirection"};  // squid
  static constexpr MobField<double> COOLDOWN_SPEED{"cooldownSpeed"};          // squid
  static constexpr MobField<double> ACTUAL_SPEED{"actualSpeed"};              // squid
  static constexpr MobField<double> MOVEMENT_COOLDOWN{"movementCooldown"};    // squid
  static constexpr MobField<double> ROTATION_SPEED{"rotationSpeed"};          // squid
  static constexpr MobField<bool> TAMEABLE{"tameable"};                       // wolf
  static constexpr MobField<bool> TAMED{"tamed"};                             // wolf
  static constexpr MobField<std::string> TAMED_BY{"tamedBy"};                 // wolf
  static constexpr MobField<bool> SITTING{"sitting"};                         // wolf
  static constexpr MobField<std::string> COLLAR_COLOR{"collarColor"};         // wolf
  static constexpr MobField<int32_t> AGGRESSIVENESS{"aggressiveness"};        // zombie pigman, any angered mob
  static constexpr MobField<double> CHARGE_TIMER{"chargeTimer"};              // cowctus: wind-up left

  // Fields that other operations add later.
  static constexpr MobField<int32_t> DEAD{"dead"};  // absent or 0 while alive
  static constexpr MobField<std::string> AGGRO{"aggro"};
  static constexpr MobField<int32_t> ATTACK_DAMAGE{"attackDamage"};  // a summoned mob's own strength
  static constexpr MobField<std::string> BREED_TARGET{"breedTarget"};
  static constexpr MobField<quorant::Dyn> PARENTS{"parents"};
  static constexpr MobField<quorant::Dyn> DROPS{"drops"};  // the mob's own drop rules (DropRule)

  std::string type() const { return textOrEmpty(TYPE); }
  std::string_view typeView() const { return textView(TYPE); }
  std::string id() const { return textOrEmpty(ID); }
  double x() const { return numberOr0(X); }
  double y() const { return numberOr0(Y); }
  double health() const { return numberOr0(HEALTH); }
  bool isBaby() const { return numberOr0(BABY_TIMER) > 0; }
  bool isDead() const { return integerOr0(DEAD) > 0; }

  // The fields every mob record has, at a new mob's first values, with the kind, id, scene, name,
  // position and health given as they are. The save upgrade builds the records of old mobs on it.
  static quorant::Dyn fresh(const quorant::Dyn& type, const quorant::Dyn& id, const quorant::Dyn& scene,
                            const quorant::Dyn& name, const quorant::Dyn& x, const quorant::Dyn& y,
                            const quorant::Dyn& health);
};

// The transient record of one mob, rebuilt when missing.
class MobTmpRecord : public MobRecordView {
 public:
  using MobRecordView::MobRecordView;

  // Fields every transient record gets.
  static constexpr MobField<double> LOOT{"loot"};
  static constexpr MobField<double> DISTANCE_X{"distanceX"};
  static constexpr MobField<int32_t> WAS_FALLING_AND_NOT_FALLING{"wasFallingAndNotFalling"};
  static constexpr MobField<bool> IN_WATER{"inWater"};
  // Fields that appear when first written.
  static constexpr MobField<bool> ON_SCREEN{"onScreen"};
  static constexpr MobField<int32_t> HURT_ANIMATION{"hurtAnimation"};
  static constexpr MobField<bool> FOLLOWING{"following"};
  static constexpr MobField<quorant::Dyn> FOLLOW_POINT{"followPoint"};  // {x, y}
  static constexpr std::string_view FOLLOW_POINT_X = "x";
  static constexpr std::string_view FOLLOW_POINT_Y = "y";
  static constexpr MobField<double> FOLLOW_MIN_DISTANCE{"followMinDistance"};
  static constexpr MobField<double> FOLLOW_MAX_DISTANCE{"followMaxDistance"};
  static constexpr MobField<double> TELEPORT_WHEN_AWAY{"teleportWhenAway"};
  static constexpr MobField<bool> IS_FRIGHTENED{"isFrightened"};
  static constexpr MobField<quorant::Dyn> OVERRIDE_MOVEMENT{"overrideMovement"};
  static constexpr MobField<bool> IMMOBILE{"immobile"};
  static constexpr MobField<double> FORCE_SPEED_MULTIPLIER{"forceSpeedMultiplier"};
  static constexpr MobField<bool> LEFTABLE{"leftable"};
  static constexpr MobField<bool> RIGHTABLE{"rightable"};
  static constexpr MobField<std::string> ANIMATION_OVERRIDE{"animationOverride"};
  static constexpr MobField<int32_t> ANIMATION_OFFSET{"animationOffset"};
  static constexpr MobField<bool> MINING_ANIMATION{"miningAnimation"};
  static constexpr MobField<bool> STOP_MINING_ANIMATION{"stopMiningAnimation"};
  // The kinds' own.
  static constexpr MobField<int32_t> CLOSE_ANIMATION{"closeAnimation"};   // squid: 10 to 0
  static constexpr MobField<int32_t> STARING{"staring"};                  // enderman: 1 once stared at
  static constexpr MobField<double> OFFSET_X{"offsetX"};                  // enderman
  static constexpr MobField<double> OFFSET_Y{"offsetY"};                  // enderman
  static constexpr MobField<double> FLY_FRAME{"flyFrame"};                // bat
  static constexpr MobField<bool> LOOKING_BACKWARDS{"lookingBackwards"};  // chicken
  // The slime's and the magma cube's jump counter, not the mob record's animationFrame.
  static constexpr MobField<double> JUMP_FRAME{"animationFrame"};
};

}  // namespace varnel
