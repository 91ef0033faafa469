// What the steps of one mob's tick share: the mob's records and kind, found once, the cell it
// stands in, its box, and its motion while the movement steps work on it.
//
// The motion (position, speeds, falling state) is read into locals when movement begins and
// written back before every call that may read or change the record (damage, hooks, attacks,
// explosions), then read again; the other fields are read and written in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/Dyn.hpp"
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

struct MobTick {
  MobTick(Entity_Mob& v, GameShared& g, World& world, const std::string& mobId, const MobDefinition& kind)
      : view(v), game(g), w(world), id(mobId), def(kind), mob(quorant::Dyn()), tmp(quorant::Dyn()) {}

  Entity_Mob& view;  // held by the entity pass for the whole tick
  GameShared& game;
  World& w;
  const std::string& id;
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

  // The block id at (bx + dx, by + dy); "air" off the grid.
  const std::string& cell(int32_t dx, int32_t dy) const;
  // A property of the cell, null when unset.
  quorant::Dyn prop(int32_t dx, int32_t dy, BlockProp p) const { return BlockData::get(cell(dx, dy), p); }
  bool propTrue(int32_t dx, int32_t dy, BlockProp p) const { return BlockTraits::isTrue(cell(dx, dy), p); }

  bool burning() const { return w.burningEntities.has(id); }
  bool key(std::string_view k) const { return isTrue(keys.get(k)); }
  void setKey(std::string_view k, bool down) const { keys.set(k, quorant::Dyn(down)); }
  // The mob's effect record of that name, null when it has none.
  quorant::Dyn effect(std::string_view name) const;
  double playerDX(double px) const { return px - w.worldX; }
  double playerDY(double py) const { return py - w.worldY; }

  void loadMotion();
  void storeMotion() const;
  // After a call out: the records looked up anew, the motion read again; false when the mob is
  // gone (nothing of it may be touched then).
  bool refresh(bool motion);
};

// The shoes' frost walking reach: 3 with "frostWalker2", 2 with "frostWalker1", else 0.
int32_t frostWalkerRadius(const MobRecord& mob);

}  // namespace mob_tick
}  // namespace varnel
