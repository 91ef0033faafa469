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

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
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

// Places of some fields of one keyed value, found once and read or written through for as long
// as the value keeps its shape (no field added or removed since): the tick looks the same fields
// of the same records up again after every call out, and reads and writes its motion several
// times. A field missing at the look-up leaves the places unset, so the plain reads and writes
// (which add it) run instead.
template <size_t N>
struct FieldPlaces {
  quorant::Dyn owner;  // held, so that no other map can take the address the places point into
  uint32_t shape = 0;
  bool complete = false;
  std::array<quorant::Dyn*, N> at{};

  bool valid(const quorant::Dyn& value) const {
    return complete && value.same(owner) && owner.fields().shape() == shape;
  }
  // Finds the fields (keys and their textKeyHash) in the value; false when it is no keyed value
  // or lacks one of them.
  bool find(const quorant::Dyn& value, const std::array<std::string_view, N>& keys,
            const std::array<uint32_t, N>& hashes) {
    complete = false;
    if (!value.isKeyed()) return false;
    owner = value;
    auto& fields = value.fields();
    shape = fields.shape();
    for (size_t i = 0; i < N; ++i)
      if (!(at[i] = fields.findHashed(keys[i], hashes[i]))) return false;
    complete = true;
    return true;
  }
};

struct MobTick {
  MobTick(Entity_Mob& v, GameShared& g, World& world, const std::string& mobId, uint32_t mobIdHash,
          const MobDefinition& kind)
      : view(v), game(g), w(world), id(mobId), idHash(mobIdHash), def(kind), mob(quorant::Dyn()), tmp(quorant::Dyn()) {}

  Entity_Mob& view;  // held by the entity pass for the whole tick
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

  bool burning() const { return w.burningEntities.has(id); }
  bool key(std::string_view k) const { return isTrue(keys.get(k)); }
  void setKey(std::string_view k, bool down) const { keys.set(k, quorant::Dyn(down)); }
  // The mob's effect record of that name, null when it has none.
  quorant::Dyn effect(std::string_view name) const;
  double playerDX(double px) const { return px - w.worldX; }
  double playerDY(double py) const { return py - w.worldY; }

  void loadMotion();
  void storeMotion();
  // After a call out: the records looked up anew, the motion read again; false when the mob is
  // gone (nothing of it may be touched then).
  bool refresh(bool motion);

 private:
  // The record's and the transient record's places among all mobs' (keyed by id), and the
  // motion fields' and the key record's in the record.
  FieldPlaces<1> recordPlace;
  FieldPlaces<1> tmpPlace;
  FieldPlaces<8> motionPlaces;
  quorant::Dyn lookUp(const quorant::Dyn& all, FieldPlaces<1>& place) const;
  bool motionPlacesValid();
};

// Steps of the tick that other callers reach through Entity_Mob by the mob's id: the tick hands
// them the records it holds instead of having them looked up again by id and by text.
// The body box of a mob of the kind `def` (none for no kind or the player's), smaller for a baby.
quorant::Rectangle collisionBounds(const MobDefinition* def, const MobRecord& mob);
// Entity_Mob::mobCalculateTarget, mobDecide and mobCheckLedge on records that exist.
void calculateTarget(GameShared& game, const std::string& id, const MobRecord& mob, const MobTmpRecord& tmp);
void decide(GameShared& game, std::string_view id, const MobRecord& mob, const MobTmpRecord& tmp);
void checkLedge(GameShared& game, const MobRecord& mob);

// The shoes' frost walking reach: 3 with "frostWalker2", 2 with "frostWalker1", else 0.
int32_t frostWalkerRadius(const MobRecord& mob);

}  // namespace mob_tick
}  // namespace varnel
