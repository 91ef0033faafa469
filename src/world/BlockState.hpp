// A snapshot of one position: its block id and its entries in the world's per-position maps.
//
// It lifts a block's data off one position to put it down on another (pistons, the copying
// commands), wipes a position in one step (removal applies an empty snapshot), and is what a
// block object hands its renderer. A snapshot taken with fromBlock refers to the world's own
// values; apply writes deep copies, so one snapshot can go to many positions without them sharing
// a list or record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;

class BlockState {
 public:
  // All fields null, except firstTimes false.
  BlockState() = default;

  // The snapshot of (x, y) of the world.
  static BlockState fromBlock(int32_t x, int32_t y, const World& world);
  // Writes the snapshot onto (x, y): each field into its map, or removes the map's entry when the
  // field is null. A null state writes a new empty snapshot. Returns the snapshot written. The
  // grid is not touched: the caller sets the id and rebuilds the block object.
  static BlockState apply(int32_t x, int32_t y, World& world, const BlockState* state);
  // Whether the position has an entry in any of the maps a snapshot carries (no copies made).
  static bool hasRecords(int32_t x, int32_t y, const World& world);

  std::optional<std::string> type;  // the block id
  quorant::Dyn states1;             // World::states
  quorant::Dyn states2;             // World::states2
  quorant::Dyn states3;             // World::states3
  quorant::Dyn firstTimes = false;  // World::firstTimes (a boolean in practice)
  quorant::Dyn chests;              // container contents, a list
  quorant::Dyn toSmelt;             // furnace record
  quorant::Dyn toGrow;              // growth registration (a boolean in practice)
  quorant::Dyn water;               // liquid level pair
  quorant::Dyn wheat;               // growth stage, an int
  quorant::Dyn toBrew;              // brewing stand record
  quorant::Dyn signs;               // sign text
  quorant::Dyn hasSignal;           // [strength, direction]
  std::optional<int32_t> x;
  std::optional<int32_t> y;
};

}  // namespace varnel
