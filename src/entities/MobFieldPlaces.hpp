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
#include "world/GameRules.hpp"

namespace varnel::mob_tick {

// Places of some fields of one keyed value, found once and read or written through for as long
// as the value keeps its shape (no field added or removed since). A field missing at the look-up
// has no place (null): its plain read or write runs instead, and a write that adds it ends the
// places unless `added` can keep them. `complete` says every field was found.
template <size_t N>
struct FieldPlaces {
  quorant::Dyn owner;  // held, so that no other map can take the address the places point into
  const quorant::OrderedMap<std::string>* map = nullptr;
  uint32_t shape = 0;
  const void* storage = nullptr;  // where the map kept its entries at the look-up
  bool found = false;
  bool complete = false;
  std::array<quorant::Dyn*, N> at{};

  // Whether the places are the value's own: found in it, and its shape unchanged since.
  bool current(const quorant::Dyn& value) const {
    return found && value.heap() == owner.heap() && map->shape() == shape;
  }
  // The same, with every field found.
  bool valid(const quorant::Dyn& value) const { return complete && current(value); }
  // Finds the fields (keys and their textKeyHash) in the value; false when it is no keyed value
  // or lacks one of them (the places of the others are kept).
  bool find(const quorant::Dyn& value, const std::array<std::string_view, N>& keys,
            const std::array<uint32_t, N>& hashes) {
    found = false;
    complete = false;
    if (!value.isKeyed()) {
      owner = quorant::Dyn();
      return false;
    }
    owner = value;
    auto& fields = value.fields();
    map = &fields;
    shape = fields.shape();
    storage = fields.rawEntries().data();
    bool all = true;
    for (size_t i = 0; i < N; ++i)
      if (!(at[i] = fields.findHashed(keys[i], hashes[i]))) all = false;
    found = true;
    complete = all;
    return all;
  }
  // The places of the fields in `value` (found anew when it changed shape), a missing field's
  // null; null when it is no keyed value. Valid until a field is added or removed.
  quorant::Dyn* const* places(const quorant::Dyn& value, const std::array<std::string_view, N>& keys,
                              const std::array<uint32_t, N>& hashes) {
    if (!current(value)) find(value, keys, hashes);
    return found ? at.data() : nullptr;
  }
  // After the plain write that added the missing field i to `value`: when that write was the
  // map's only change and its entries stayed where they were, the other places still hold and
  // only the new one is looked up. A mob's first ticks add many fields one by one, and finding
  // them all again after each was the dearest part of those ticks.
  void added(const quorant::Dyn& value, size_t i, const std::array<std::string_view, N>& keys,
             const std::array<uint32_t, N>& hashes) {
    if (!found || at[i] || value.heap() != owner.heap() || map->shape() != shape + 1 ||
        map->rawEntries().data() != storage)
      return;
    shape = map->shape();
    at[i] = value.fields().findHashed(keys[i], hashes[i]);
    complete = true;
    for (quorant::Dyn* p : at)
      if (!p) complete = false;
  }
  // The place of field i in `value`, found anew when the value changed shape; null when the
  // field is missing.
  quorant::Dyn* place(const quorant::Dyn& value, size_t i, const std::array<std::string_view, N>& keys,
                      const std::array<uint32_t, N>& hashes) {
    if (!current(value)) find(value, keys, hashes);
    return found ? at[i] : nullptr;
  }
};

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
