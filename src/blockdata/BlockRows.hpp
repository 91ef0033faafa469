// How the rows of the block table are written down.
//
// Each family file holds a constant array of `RowDef`s, one line per kind: position in the table
// order, id, name, identifier (null when the kind has none), the mining map and then the other
// properties as cells. The build turns these constants into the table's values in one pass;
// nested maps and lists are made by small functions so that every build gets new ones.
//
// Cells read like the properties they set:
//   placeable              Bool true           placeable(false)      Bool false
//   fuel(10)               Int                 flamRate(0.2)         Float (flamRate(0) is an Int)
//   color("gray")          String              constructor("Block_Dirt"), renderer("Q_Dirt")
//   dropsWith("pickaxes")  the shared group    food([] { return rec({{"hunger", 150}}); })
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockRowClasses.hpp"
#include "quorant/Dyn.hpp"

namespace varnel::blockrows {

using DynMaker = quorant::Dyn (*)();

enum class CellKind : uint8_t { BOOL, INT, FLOAT, STRING, CLASS, GROUP, MAKE };

// One property of one row.
struct Cell {
  BlockProp prop;
  CellKind kind;
  union {
    bool b;
    int32_t i;
    double d;
    const char* s;
    uint8_t index;  // CLASS: entry of ROW_CLASSES; GROUP: entry of DROPS_WITH_GROUPS
    DynMaker make;
  };

  constexpr Cell(BlockProp p, bool v) : prop(p), kind(CellKind::BOOL), b(v) {}
  constexpr Cell(BlockProp p, int32_t v) : prop(p), kind(CellKind::INT), i(v) {}
  constexpr Cell(BlockProp p, double v) : prop(p), kind(CellKind::FLOAT), d(v) {}
  constexpr Cell(BlockProp p, const char* v) : prop(p), kind(CellKind::STRING), s(v) {}
  constexpr Cell(BlockProp p, CellKind k, uint8_t at) : prop(p), kind(k), index(at) {}
  constexpr Cell(BlockProp p, DynMaker v) : prop(p), kind(CellKind::MAKE), make(v) {}
};

// A tool that a mining map does not hold.
inline constexpr int16_t _ = -1;

// The `mining` map: twenty-fifths of a second per tool, in the order hand ("None"); pickaxes
// Wooden, Stone, Iron, Gold, Diamond, Obsidian; axes, shovels and swords Wooden to Diamond;
// shears ("Shear"). A map with no tool at all means the row sets no `mining`.
struct Mining {
  int16_t hand = _;
  int16_t pick[6] = {_, _, _, _, _, _};
  int16_t axe[5] = {_, _, _, _, _};
  int16_t shovel[5] = {_, _, _, _, _};
  int16_t sword[5] = {_, _, _, _, _};
  int16_t shear = _;

  constexpr bool empty() const {
    if (hand != _ || shear != _) return false;
    for (int16_t v : pick)
      if (v != _) return false;
    for (const int16_t* group : {axe, shovel, sword})
      for (size_t k = 0; k < 5; ++k)
        if (group[k] != _) return false;
    return true;
  }
};

struct RowDef {
  int16_t pos;  // 1 to 380: the order in which the table is filled
  const char* id;
  const char* name;
  const char* identifier;  // null: the row has no identifier
  Mining mining;
  std::initializer_list<Cell> cells;
};

// The four shared `dropsWith` groups, by name.
inline constexpr std::array<std::string_view, 4> DROPS_WITH_GROUPS{"pickaxes", "pickaxesPastWooden",
                                                                   "pickaxesPastStone", "pickaxesPastGold"};

// --- the property tags that rows are written with ---

struct BoolTag {
  BlockProp prop;
  constexpr operator Cell() const { return Cell(prop, true); }
  constexpr Cell operator()(bool v) const { return Cell(prop, v); }
};
struct IntTag {
  BlockProp prop;
  constexpr Cell operator()(int32_t v) const { return Cell(prop, v); }
  Cell operator()(double) const = delete;  // this property only ever holds Ints
};
// Int or Float, as the row writes the number: 0 stays an Int, 0.5 and 1.0 / 6 are Floats.
struct NumberTag {
  BlockProp prop;
  constexpr Cell operator()(int32_t v) const { return Cell(prop, v); }
  constexpr Cell operator()(double v) const { return Cell(prop, v); }
};
struct StringTag {
  BlockProp prop;
  constexpr Cell operator()(const char* v) const { return Cell(prop, v); }
};
struct StringOrMadeTag {
  BlockProp prop;
  constexpr Cell operator()(const char* v) const { return Cell(prop, v); }
  constexpr Cell operator()(DynMaker v) const { return Cell(prop, v); }
};
struct MadeTag {
  BlockProp prop;
  constexpr Cell operator()(DynMaker v) const { return Cell(prop, v); }
};
struct ClassTag {
  BlockProp prop;
  RowClassBase base;
  consteval Cell operator()(std::string_view shortName) const {
    return Cell(prop, CellKind::CLASS, rowClassIndex(shortName, base));
  }
};
struct GroupTag {
  BlockProp prop;
  consteval Cell operator()(std::string_view group) const {
    for (size_t i = 0; i < DROPS_WITH_GROUPS.size(); ++i)
      if (DROPS_WITH_GROUPS[i] == group) return Cell(prop, CellKind::GROUP, static_cast<uint8_t>(i));
    throw "no such dropsWith group";
  }
};

inline constexpr StringTag color{BlockProp::COLOR};
inline constexpr ClassTag constructor{BlockProp::CONSTRUCTOR, RowClassBase::BLOCK};
inline constexpr ClassTag renderer{BlockProp::RENDERER, RowClassBase::RENDERER};
inline constexpr ClassTag itemRenderer{BlockProp::ITEM_RENDERER, RowClassBase::RENDERER};
inline constexpr StringTag textureID{BlockProp::TEXTURE_ID};
inline constexpr StringTag itemTextureID{BlockProp::ITEM_TEXTURE_ID};
inline constexpr StringTag secondaryTextureID{BlockProp::SECONDARY_TEXTURE_ID};
inline constexpr MadeTag defaultItemExtra{BlockProp::DEFAULT_ITEM_EXTRA};

inline constexpr BoolTag tool{BlockProp::TOOL};
inline constexpr GroupTag dropsWith{BlockProp::DROPS_WITH};
inline constexpr StringTag dropDifferent{BlockProp::DROP_DIFFERENT};
inline constexpr BoolTag isStone{BlockProp::IS_STONE};
inline constexpr BoolTag isWood{BlockProp::IS_WOOD};
inline constexpr BoolTag isGrass{BlockProp::IS_GRASS};
inline constexpr BoolTag isMush{BlockProp::IS_MUSH};
inline constexpr BoolTag unstackable{BlockProp::UNSTACKABLE};
inline constexpr IntTag life{BlockProp::LIFE};
inline constexpr NumberTag hitStrength{BlockProp::HIT_STRENGTH};
inline constexpr BoolTag enchantable{BlockProp::ENCHANTABLE};
inline constexpr StringTag enchantType{BlockProp::ENCHANT_TYPE};

inline constexpr BoolTag placeable{BlockProp::PLACEABLE};
inline constexpr MadeTag placeOn{BlockProp::PLACE_ON};
inline constexpr BoolTag replaceable{BlockProp::REPLACEABLE};
inline constexpr BoolTag walkThroughBlock{BlockProp::WALK_THROUGH_BLOCK};
inline constexpr BoolTag walkThroughBlockHit{BlockProp::WALK_THROUGH_BLOCK_HIT};
inline constexpr BoolTag waterWalkThroughBlock{BlockProp::WATER_WALK_THROUGH_BLOCK};
inline constexpr BoolTag actuallyHasCollisionThough{BlockProp::ACTUALLY_HAS_COLLISION_THOUGH};
inline constexpr BoolTag liquidCollision{BlockProp::LIQUID_COLLISION};
inline constexpr BoolTag waterCollision{BlockProp::WATER_COLLISION};
inline constexpr BoolTag climbable{BlockProp::CLIMBABLE};
inline constexpr MadeTag blockAttach{BlockProp::BLOCK_ATTACH};
inline constexpr BoolTag halfBlock{BlockProp::HALF_BLOCK};
inline constexpr BoolTag stairBlock{BlockProp::STAIR_BLOCK};
inline constexpr BoolTag backdrop{BlockProp::BACKDROP};
inline constexpr BoolTag shiftClickBlock{BlockProp::SHIFT_CLICK_BLOCK};
inline constexpr BoolTag shiftClickSpectator{BlockProp::SHIFT_CLICK_SPECTATOR};
inline constexpr BoolTag placeNextToWater{BlockProp::PLACE_NEXT_TO_WATER};

inline constexpr BoolTag pistonDontPush{BlockProp::PISTON_DONT_PUSH};
inline constexpr BoolTag pistonDrop{BlockProp::PISTON_DROP};
inline constexpr BoolTag dragonDontBreak{BlockProp::DRAGON_DONT_BREAK};
inline constexpr BoolTag endermenCanChange{BlockProp::ENDERMEN_CAN_CHANGE};
inline constexpr BoolTag acidBurn{BlockProp::ACID_BURN};
inline constexpr BoolTag flammable{BlockProp::FLAMMABLE};
inline constexpr NumberTag flamRate{BlockProp::FLAM_RATE};
inline constexpr BoolTag emitsLight{BlockProp::EMITS_LIGHT};
inline constexpr BoolTag liquid{BlockProp::LIQUID};
inline constexpr IntTag liquidStates{BlockProp::LIQUID_STATES};
inline constexpr IntTag maxGrowState{BlockProp::MAX_GROW_STATE};
inline constexpr IntTag maxState{BlockProp::MAX_STATE};
inline constexpr StringTag associatedCropBlock{BlockProp::ASSOCIATED_CROP_BLOCK};
inline constexpr StringTag blockAssociation{BlockProp::BLOCK_ASSOCIATION};
inline constexpr BoolTag poweredTypeRail{BlockProp::POWERED_TYPE_RAIL};

inline constexpr BoolTag usable{BlockProp::USABLE};
inline constexpr IntTag timerToUse{BlockProp::TIMER_TO_USE};
inline constexpr MadeTag food{BlockProp::FOOD};
inline constexpr IntTag fuel{BlockProp::FUEL};
inline constexpr StringOrMadeTag smeltsInto{BlockProp::SMELTS_INTO};
inline constexpr BoolTag brewIngredient{BlockProp::BREW_INGREDIENT};
inline constexpr NumberTag compostChance{BlockProp::COMPOST_CHANCE};

// Nested values, written as the rows show them: records {"key": value} and lists [a, b].
inline quorant::Dyn rec(std::initializer_list<std::pair<std::string_view, quorant::Dyn>> fields) {
  return quorant::Dyn::record(fields);
}
inline quorant::Dyn arr(std::initializer_list<quorant::Dyn> items = {}) { return quorant::Dyn::array(items); }

// --- the families; each file checks its own count ---

inline constexpr size_t TERRAIN_ROW_COUNT = 41;
inline constexpr size_t PLANT_ROW_COUNT = 40;
inline constexpr size_t BUILDING_ROW_COUNT = 61;
inline constexpr size_t TOOL_ROW_COUNT = 62;
inline constexpr size_t FOOD_ROW_COUNT = 50;
inline constexpr size_t MECHANISM_ROW_COUNT = 46;
inline constexpr size_t SPECIAL_ROW_COUNT = 26;
inline constexpr size_t MATERIAL_ROW_COUNT = 54;
inline constexpr size_t ROW_COUNT = TERRAIN_ROW_COUNT + PLANT_ROW_COUNT + BUILDING_ROW_COUNT + TOOL_ROW_COUNT +
                                    FOOD_ROW_COUNT + MECHANISM_ROW_COUNT + SPECIAL_ROW_COUNT + MATERIAL_ROW_COUNT;
static_assert(ROW_COUNT == 380, "the block table has 380 rows");

extern const std::span<const RowDef> TERRAIN_ROWS;    // ground, stone, ores, Nether and End, specials
extern const std::span<const RowDef> PLANT_ROWS;      // wood, plants, crops and plant blocks
extern const std::span<const RowDef> BUILDING_ROWS;   // building blocks, fences, slabs, stairs, backdrops
extern const std::span<const RowDef> TOOL_ROWS;       // tools, weapons, armour and hats
extern const std::span<const RowDef> FOOD_ROWS;       // food and drink
extern const std::span<const RowDef> MECHANISM_ROWS;  // redstone, doors, pistons, rails, carts
extern const std::span<const RowDef> SPECIAL_ROWS;    // containers, workstations, liquids, specials
extern const std::span<const RowDef> MATERIAL_ROWS;   // materials and other items

}  // namespace varnel::blockrows
