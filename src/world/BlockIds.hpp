// The id table: every block id a cell can hold, each under a small number.
//
// A cell of the grid and a block object keep the number instead of the id's text, so that a
// 1000 x 300 scene is a few hundred KB and reading a cell is an array read that hands back the
// table's own string without making one. Number 0 is "air" (an empty cell); the block table's ids
// follow in table order (row r has number r + 1); any other id that a save or a command writes
// is added after them the first time it is used, and keeps its number for the whole run.
//
// The table only grows. Names are read without a lock and stay where they are, so a reference
// from name() stays valid for the whole run, on any thread; adding takes a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "blockdata/BlockProp.hpp"

namespace varnel {

class BlockIds {
 public:
  using Index = uint16_t;
  static constexpr Index AIR = 0;
  // Room for the block table and some sixty thousand ids that only saves or commands use.
  static constexpr size_t CAPACITY = 65536;

  // The id under a number; "air" for a number that was never handed out.
  static const std::string& name(Index index);
  // The number of an id, or none when it was never added.
  static std::optional<Index> find(std::string_view id);
  // The number of an id, adding it on first use; none when the table is full.
  static std::optional<Index> intern(std::string_view id);
  // The number of the block table row r ("air"'s row answers AIR).
  static Index ofRow(size_t row);
  // How many numbers are handed out.
  static size_t size();
  // The block table row of the id under a number; none for an id from outside the table.
  static std::optional<size_t> rowOf(Index index);
  // What BlockTraits::isTrue says of the id under the number, without looking the id up: the
  // probes that read many cells a tick (collision) ask this.
  static bool propIsTrue(Index index, BlockProp prop);
  // Every property the id under the number holds as the Bool true, bit p for property p (see
  // BlockData::trueProps); 0 for an id from outside the table.
  static uint64_t trueProps(Index index);
  static constexpr uint64_t bit(BlockProp prop) { return uint64_t{1} << static_cast<size_t>(prop); }
};

}  // namespace varnel
