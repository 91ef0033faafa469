// Where a mob's tick found its records and their fields, kept by the mob's view from one tick to
// the next: the tick reads and writes the same few dozen fields of the same two records every
// tick, and looking each up by name was most of its work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "world/FieldPlaces.hpp"
#include "world/GameRules.hpp"

namespace varnel::mob_tick {

// The fields of the mob record the tick reads and writes through places.
enum RecordSlot : size_t {
  R_X,
  R_Y,
  R_SPEED_X,
  R_SPEED_Y,
  R_WAS_FALLING_SPEED,
  R_FALLING,
  R_WAS_FALLING,
  R_KEYS,
  R_TICKS_SINCE_LAST_DAMAGE_ID,
  R_DEAD,
  R_HEALTH,
  R_EFFECTS,
  R_HIT_COOLDOWN,
  R_AIR,
  R_AIR_TIMER,
  R_START_UNDERWATER_TIMER,
  R_ATTACK_COOLDOWN,
  R_ARMOR,
  R_BABY_TIMER,
  R_RIDDEN_BY,
  R_DIRECTION,
  R_TARGET,
  R_FOCUS,
  R_AGGRESSIVENESS,
  R_TAMED,
  R_BREED_TIMER,
  R_COUNT
};
// And those of the transient record.
enum TmpSlot : size_t {
  T_ON_SCREEN,
  T_LEFTABLE,
  T_RIGHTABLE,
  T_FOLLOWING,
  T_IS_FRIGHTENED,
  T_FOLLOW_POINT,
  T_FOLLOW_MIN_DISTANCE,
  T_WAS_FALLING_AND_NOT_FALLING,
  T_DISTANCE_X,
  T_FORCE_SPEED_MULTIPLIER,
  T_IMMOBILE,
  T_IN_WATER,
  T_LOOT,
  T_HURT_ANIMATION,
  T_FOLLOW_MAX_DISTANCE,
  T_TELEPORT_WHEN_AWAY,
  T_OVERRIDE_MOVEMENT,
  T_COUNT
};

struct TickPlaces {
  FieldPlaces<1> record;  // the record's place among all mobs' (keyed by id)
  FieldPlaces<1> tmp;     // the transient record's
  FieldPlaces<R_COUNT> fields;
  FieldPlaces<T_COUNT> tmpFields;
  game_rules::RuleReader passiveMobs{game_rules::PASSIVE_MOBS};  // the rule every tick reads
};

}  // namespace varnel::mob_tick
