// The block and item table: the definition of every block and item kind by id.
//
// Built once at start-up by generateBlockData and only read afterwards. Lookups by property name
// (get(id, "flamRate")) serve code that names properties as text; code that knows the property
// when it is compiled uses get(id, BlockProp::FLAM_RATE), which skips the name lookup. A value is
// the table's own object (nested records and lists included): readers never change it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "blockdata/BlockProp.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class BlockData {
 public:
  static constexpr size_t ROW_COUNT = 380;

  // Identifier -> block id (a string map), filled by generateIdentifierMap.
  static quorant::Dyn identifierToID;
  // The ids that have an identifier (an array), filled by generateIdentifierMap.
  static quorant::Dyn blockIDList;
  // Group name -> group, each a string map from pickaxe id to the Int 1. Made once; rows share
  // these very maps.
  static const quorant::Dyn dropsWith;

  // Builds the whole table from the rows compiled into the program, replaces the old table at
  // once and then fills the identifier map.
  static void generateBlockData();
  // Adds every row with an identifier to identifierToID and blockIDList. Never empties them, so
  // a second call appends every id to blockIDList again.
  static void generateIdentifierMap();

  // The value that the row of id holds for the property; null for an unknown id, an unknown
  // property or one that the row does not set, and for everything before the build.
  static quorant::Dyn get(std::string_view id, std::string_view property);
  static quorant::Dyn get(std::string_view id, BlockProp property);
  // Whether table row `row` holds the Bool true for the property (false past the table and
  // before the build): what BlockTraits::isTrue says of the row's id, without looking it up, for
  // the loops that hold a cell's id number (BlockIds::propIsTrue).
  static bool isTrueAtRow(size_t row, BlockProp property);
  // All of them at once: bit p set for each property p that row holds as the Bool true.
  static uint64_t trueProps(size_t row);

  // The class that draws the kind as an item: `itemRenderer`, else `renderer`, else Q_Base.
  static const quorant::ClassInfo* getItemRenderer(std::string_view id);
  // 1 for a kind whose `unstackable` is true, else 64 (unknown ids included).
  static int32_t getMaxStack(std::string_view id);

  // The ids of the rows in table order, straight from the rows compiled into the program: the
  // same before the build, after it and after reset.
  static std::span<const std::string_view> rowIds();

  // The table itself, in the order in which it is filled: 0 rows before the build.
  static size_t size();
  static bool has(std::string_view id);
  static std::string_view idAt(size_t index);

  // Back to the state before the build: no rows and an empty identifier map and id list (the
  // same objects, emptied). The groups stay.
  static void reset();
};

}  // namespace varnel
