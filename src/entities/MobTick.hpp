// What the steps of one mob's tick share: the mob's records and kind, found once, the cell it
// stands in, its box, and its motion while the movement steps work on it.
//
// The motion (position, speeds, falling state) is read into locals when movement begins and
// written back before every call that may read or change the record (damage, hooks, attacks,
// explosions), then read again; the other fields are read and written in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/MobFieldPlaces.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"
#include "world/BlockIds.hpp"
#include "world/CellCoords.hpp"
#include "world/MobDefinition.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

class Entity_Mob;
class GameShared;

namespace mob_tick {

// The three truth tests of the mob rules: a stored true; any value but null, false, 0, NaN and
// ""; and anything but a stored false.
inline bool isTrue(const quorant::Dyn& v) { return v.isBool() && v.asBool(); }
bool truthy(const quorant::Dyn& v);
inline bool notFalse(const quorant::Dyn& v) { return !(v.isBool() && !v.asBool()); }

// A mob's alignment: its record's `aggro` when set, else its kind's; OTHER for an `aggro` that
// names none of the three (it is neither hostile nor passive to the rules).
enum class Alignment { HOSTILE, NEUTRAL, PASSIVE, OTHER };
Alignment alignmentOf(const MobRecord& mob, const MobDefinition* def);

// int() of the rules: toward zero, saturated to the int range, NaN as 0.
int32_t cut(double v);
// The whole-block squared distance: each coordinate cut toward zero, then squared in doubles.
double wholeBlockD2(double ax, double ay, double bx, double by);
double wholeBlockD2(const MobRecord& a, const MobRecord& b);

// The effects the tick itself reads.
inline constexpr std::string_view JUMP_BOOST = "jumpboost";
inline constexpr std::string_view WATER_BREATHING = "waterbreathing";
inline constexpr std::string_view SPEED = "speed";
inline constexpr std::string_view SLOWNESS = "slowness";
inline constexpr std::string_view INVISIBILITY = "invisibility";
inline constexpr std::string_view STRENGTH = "strength";
inline constexpr std::string_view WEAKNESS = "weakness";

// The keys of the places' fields, in the order of their slots.
inline constexpr std::array<std::string_view, R_COUNT> RECORD_SLOT_KEYS{
    MobRecord::X.key,
    MobRecord::Y.key,
    MobRecord::SPEED_X.key,
    MobRecord::SPEED_Y.key,
    MobRecord::WAS_FALLING_SPEED.key,
    MobRecord::FALLING.key,
    MobRecord::WAS_FALLING.key,
    MobRecord::KEYS.key,
    MobRecord::TICKS_SINCE_LAST_DAMAGE_ID.key,
    MobRecord::DEAD.key,
    MobRecord::HEALTH.key,
    MobRecord::EFFECTS.key,
    MobRecord::HIT_COOLDOWN.key,
    MobRecord::AIR.key,
    MobRecord::AIR_TIMER.key,
    MobRecord::START_UNDERWATER_TIMER.key,
    MobRecord::ATTACK_COOLDOWN.key,
    MobRecord::ARMOR.key,
    MobRecord::BABY_TIMER.key,
    MobRecord::RIDDEN_BY.key,
    MobRecord::DIRECTION.key,
    MobRecord::TARGET.key,
    MobRecord::FOCUS.key,
    MobRecord::AGGRESSIVENESS.key,
    MobRecord::TAMED.key,
    MobRecord::BREED_TIMER.key,
};
inline constexpr std::array<std::string_view, T_COUNT> TMP_SLOT_KEYS{
    MobTmpRecord::ON_SCREEN.key,
    MobTmpRecord::LEFTABLE.key,
    MobTmpRecord::RIGHTABLE.key,
    MobTmpRecord::FOLLOWING.key,
    MobTmpRecord::IS_FRIGHTENED.key,
    MobTmpRecord::FOLLOW_POINT.key,
    MobTmpRecord::FOLLOW_MIN_DISTANCE.key,
    MobTmpRecord::WAS_FALLING_AND_NOT_FALLING.key,
    MobTmpRecord::DISTANCE_X.key,
    MobTmpRecord::FORCE_SPEED_MULTIPLIER.key,
    MobTmpRecord::IMMOBILE.key,
    MobTmpRecord::IN_WATER.key,
    MobTmpRecord::LOOT.key,
    MobTmpRecord::HURT_ANIMATION.key,
    MobTmpRecord::FOLLOW_MAX_DISTANCE.key,
    MobTmpRecord::TELEPORT_WHEN_AWAY.key,
    MobTmpRecord::OVERRIDE_MOVEMENT.key,
};
inline constexpr std::array<uint32_t, R_COUNT> RECORD_SLOT_HASHES = hashesOf(RECORD_SLOT_KEYS);
inline constexpr std::array<uint32_t, T_COUNT> TMP_SLOT_HASHES = hashesOf(TMP_SLOT_KEYS);

struct MobTick {
  MobTick(Entity_Mob& v, TickPlaces& kept, GameShared& g, World& world, const std::string& mobId, uint32_t mobIdHash,
          const MobDefinition& kind)
      : view(v),
        places(kept),
        game(g),
        w(world),
        id(mobId),
        idHash(mobIdHash),
        def(kind),
        mob(quorant::Dyn()),
        tmp(quorant::Dyn()) {}

  Entity_Mob& view;    // held by the entity pass for the whole tick
  TickPlaces& places;  // the view's: they last from tick to tick
  GameShared& game;
  World& w;
  const std::string& id;
  uint32_t idHash;  // textKeyHash(id): the records are looked up again after every call out
  const MobDefinition& def;
  MobRecord mob;
  MobTmpRecord tmp;
  quorant::Dyn keys;  // the record's own key record: writes land in the record

  // The cell the mob stands in or on, from its position at the start of the hazards; every
  // cell test of the tick reads round it, also after the mob has moved.
  int32_t bx = CellCoords::OUTSIDE;
  int32_t by = CellCoords::OUTSIDE;
  // The body box relative to the position (y downward): left, top, width, height, right.
  double L = 0, T = 0, W = 0, H = 0, R = 0;

  // The motion while the movement steps hold it.
  double x = 0, y = 0, speedX = 0, speedY = 0, wasFallingSpeed = 0;
  quorant::Dyn falling;
  bool wasFalling = false;
  bool clear = true;  // no ceiling met in this tick's movement

  // The number of the block id at (bx + dx, by + dy); air off the grid.
  BlockIds::Index cellIndex(int32_t dx, int32_t dy) const {
    if (bx == CellCoords::OUTSIDE || by == CellCoords::OUTSIDE) return BlockIds::AIR;
    return w.getFGIndex(bx + dx, by + dy);
  }
  // The block id at (bx + dx, by + dy); "air" off the grid.
  const std::string& cell(int32_t dx, int32_t dy) const { return BlockIds::name(cellIndex(dx, dy)); }
  // A property of the cell, null when unset.
  quorant::Dyn prop(int32_t dx, int32_t dy, BlockProp p) const { return BlockData::get(cell(dx, dy), p); }
  bool propTrue(int32_t dx, int32_t dy, BlockProp p) const { return BlockIds::propIsTrue(cellIndex(dx, dy), p); }

  // A field of the record or the transient record through its place (the plain read or write
  // when the field is missing): null when absent.
  quorant::Dyn* place(RecordSlot s) {
    return places.fields.place(mob.value(), s, RECORD_SLOT_KEYS, RECORD_SLOT_HASHES);
  }
  quorant::Dyn* place(TmpSlot s) { return places.tmpFields.place(tmp.value(), s, TMP_SLOT_KEYS, TMP_SLOT_HASHES); }
  quorant::Dyn read(RecordSlot s) {
    if (quorant::Dyn* p = place(s)) return *p;
    if (places.fields.missing(mob.value(), s)) return quorant::Dyn();
    return mob.value().get(RECORD_SLOT_KEYS[s], RECORD_SLOT_HASHES[s]);
  }
  quorant::Dyn read(TmpSlot s) {
    if (quorant::Dyn* p = place(s)) return *p;
    if (places.tmpFields.missing(tmp.value(), s)) return quorant::Dyn();
    return tmp.value().get(TMP_SLOT_KEYS[s], TMP_SLOT_HASHES[s]);
  }
  void write(RecordSlot s, quorant::Dyn v) {
    if (quorant::Dyn* p = place(s)) {
      *p = std::move(v);
      return;
    }
    mob.value().set(RECORD_SLOT_KEYS[s], RECORD_SLOT_HASHES[s], std::move(v));
    places.fields.added(mob.value(), s, RECORD_SLOT_KEYS, RECORD_SLOT_HASHES);
  }
  void write(TmpSlot s, quorant::Dyn v) {
    if (quorant::Dyn* p = place(s)) {
      *p = std::move(v);
      return;
    }
    tmp.value().set(TMP_SLOT_KEYS[s], TMP_SLOT_HASHES[s], std::move(v));
    places.tmpFields.added(tmp.value(), s, TMP_SLOT_KEYS, TMP_SLOT_HASHES);
  }
  // The typed reads of MobRecordView, through the places.
  template <class Slot>
  int32_t integerOr0(Slot s) {
    return MobValue::integer(read(s)).value_or(0);
  }
  template <class Slot>
  double numberOr0(Slot s) {
    return MobValue::number(read(s)).value_or(0);
  }
  template <class Slot>
  bool isSet(Slot s) {
    return MobValue::flag(read(s)).value_or(false);
  }

  bool burning() const { return w.burningEntities.has(id); }
  bool key(std::string_view k) const { return isTrue(keys.get(k)); }
  void setKey(std::string_view k, bool down) const { keys.set(k, quorant::Dyn(down)); }
  // The mob's effect record of that name, null when it has none.
  quorant::Dyn effect(std::string_view name) const;
  double playerDX(double px) const { return px - w.worldX; }
  double playerDY(double py) const { return py - w.worldY; }

  void loadMotion();
  void storeMotion();
  // The places of the record's fields when the motion's are all found, else null.
  quorant::Dyn* const* motionPlaces();
  // After a call out: the records looked up anew, the motion read again; false when the mob is
  // gone (nothing of it may be touched then).
  bool refresh(bool motion);
  // The record alone looked up again; false when it is gone.
  bool lookRecordUp();

 private:
  quorant::Dyn lookUp(const quorant::Dyn& all, FieldPlaces<1>& place) const;
};

// The value of the mob `id` in one of the world's maps of mobs (its records, its transient
// records), through the view's kept place of it.
quorant::Dyn lookUpKept(const quorant::Dyn& all, FieldPlaces<1>& place, const std::string& id, uint32_t idHash);

// For the steps that also run without a tick (their entry points look the records up by id): a
// field through the tick's places when there is one, else plainly.
struct SlotAccess {
  MobTick* tick;
  const MobRecord& mob;
  const MobTmpRecord& tmp;

  quorant::Dyn read(RecordSlot s) const {
    return tick ? tick->read(s) : mob.value().get(RECORD_SLOT_KEYS[s], RECORD_SLOT_HASHES[s]);
  }
  quorant::Dyn read(TmpSlot s) const {
    return tick ? tick->read(s) : tmp.value().get(TMP_SLOT_KEYS[s], TMP_SLOT_HASHES[s]);
  }
  void write(RecordSlot s, quorant::Dyn v) const {
    if (tick)
      tick->write(s, std::move(v));
    else
      mob.value().set(RECORD_SLOT_KEYS[s], RECORD_SLOT_HASHES[s], std::move(v));
  }
  void write(TmpSlot s, quorant::Dyn v) const {
    if (tick)
      tick->write(s, std::move(v));
    else
      tmp.value().set(TMP_SLOT_KEYS[s], TMP_SLOT_HASHES[s], std::move(v));
  }
  template <class Slot>
  double numberOr0(Slot s) const {
    return MobValue::number(read(s)).value_or(0);
  }
};

// Steps of the tick that other callers reach through Entity_Mob by the mob's id: the tick hands
// them the records it holds instead of having them looked up again by id and by text.
// The body box of a mob of the kind `def` (none for no kind or the player's), smaller for a baby.
quorant::Rectangle collisionBounds(const MobDefinition* def, const MobRecord& mob);
// Entity_Mob::mobCalculateTarget, mobDecide and mobCheckLedge on records that exist.
// The tick passes itself (its records are `mob` and `tmp`), the entry points none.
void calculateTarget(GameShared& game, const std::string& id, const MobRecord& mob, const MobTmpRecord& tmp,
                     MobTick* tick = nullptr);
void decide(GameShared& game, std::string_view id, const MobRecord& mob, const MobTmpRecord& tmp,
            MobTick* tick = nullptr);
void checkLedge(GameShared& game, const MobRecord& mob);
// Entity_Mob::mobIsAggro on a record that exists, with its kind found (null for none).
bool isAngry(const World& w, const MobRecord& mob, const MobDefinition* def, std::string_view id);
// Entity_Mob::mobAttack, mobRiding and mobBreedAndGrow on a record that exists.
void attack(GameShared& game, const std::string& id, const MobRecord& mob);
void ride(GameShared& game, std::string_view id, const MobRecord& mob);
// breedAndGrow says whether a mood was counting down (a birth may have added a mob).
bool breedAndGrow(GameShared& game, const std::string& id, uint32_t idHash, const MobRecord& mob);

// The sub-steps of one tick's move probe the same cells again and again: a probe keeps what the
// last one met when its answer cannot depend on where the samples fall inside the cells (no
// slab, stair or lily pad, and for the row probe no fence or gate either), and answers the next
// probe over the same cells (and, at the side, the same place across the column) from it.
struct ProbeMemo {
  bool known = false;
  double length = -1, step = 0;         // the probe's length (its height or width) and step
  int32_t samples = 0;                  // the number of its last sample
  int32_t at = 0, first = 0, last = 0;  // side: column, first and last row; row: row, columns
  bool post = false;
  bool answer = false;
  // False for a probe asked once (a move of one sub-step): it is the plain collision test, with
  // nothing worth remembering.
  bool again = true;
};
// game.collision(x, y, 0, height, step): a side of the body, fence tops counted.
bool sideProbe(GameShared& game, ProbeMemo& memo, double x, double y, double height, double step);
// game.collision(x, y, width, 0, step, false): under the feet or over the head.
bool rowProbe(GameShared& game, ProbeMemo& memo, double x, double y, double width, double step);

// Entity_Mob::canDespawn of the tick's mob, its fields read through the tick's places.
bool canDespawn(const GameShared& game, MobTick& t);

// Whether the id under the number is a fence, a fence gate or iron bars ("...fnc", "...fncg",
// "ibar").
bool isFenceCell(BlockIds::Index index);

// The shoes' frost walking reach: 3 with "frostWalker2", 2 with "frostWalker1", else 0.
int32_t frostWalkerRadius(const MobRecord& mob);

}  // namespace mob_tick
}  // namespace varnel
