// The properties a block table row can set, and their names as the game reads them by text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "blockdata/StringIndex.hpp"

namespace varnel {

// Grouped by topic: identity and drawing, mining and drops, placement and collision, world
// rules, use and processing. The value is the slot of the property in a row.
enum class BlockProp : uint8_t {
  // Slots count up from 0 here without gaps, and each one also serves as the index into
  // BLOCK_PROP_NAMES and as the bit number in BlockData::trueProps. A new property therefore
  // shifts the slots after it, and its name entry has to go in at the same place.
  NAME,
  IDENTIFIER,
  COLOR,
  CONSTRUCTOR,
  RENDERER,
  ITEM_RENDERER,
  TEXTURE_ID,
  ITEM_TEXTURE_ID,
  SECONDARY_TEXTURE_ID,
  // Made by a function in the row, so each table build gets a new record, for example {"type":
  // "gray"} for the dye row.
  DEFAULT_ITEM_EXTRA,

  TOOL,
  MINING,
  // Holds one of the shared group maps of BlockData::dropsWith and not a copy, so a change made
  // through one row would show in the others of that group.
  DROPS_WITH,
  DROP_DIFFERENT,
  IS_STONE,
  IS_WOOD,
  IS_GRASS,
  IS_MUSH,
  UNSTACKABLE,
  LIFE,
  HIT_STRENGTH,
  ENCHANTABLE,
  ENCHANT_TYPE,

  PLACEABLE,
  PLACE_ON,
  REPLACEABLE,
  WALK_THROUGH_BLOCK,
  WALK_THROUGH_BLOCK_HIT,
  WATER_WALK_THROUGH_BLOCK,
  ACTUALLY_HAS_COLLISION_THOUGH,
  LIQUID_COLLISION,
  WATER_COLLISION,
  CLIMBABLE,
  BLOCK_ATTACH,
  HALF_BLOCK,
  STAIR_BLOCK,
  BACKDROP,
  SHIFT_CLICK_BLOCK,
  SHIFT_CLICK_SPECTATOR,
  PLACE_NEXT_TO_WATER,

  PISTON_DONT_PUSH,
  PISTON_DROP,
  DRAGON_DONT_BREAK,
  ENDERMEN_CAN_CHANGE,
  ACID_BURN,
  FLAMMABLE,
  // Int or Float, depending on how the row writes the number: flamRate(0) gives an Int and
  // flamRate(0.2) a Float, so a reader has to accept both.
  FLAM_RATE,
  EMITS_LIGHT,
  LIQUID,
  LIQUID_STATES,
  MAX_GROW_STATE,
  MAX_STATE,
  ASSOCIATED_CROP_BLOCK,
  BLOCK_ASSOCIATION,
  POWERED_TYPE_RAIL,

  USABLE,
  TIMER_TO_USE,
  FOOD,
  FUEL,
  // Either a String, as in the sugar row, or a value made by a function, so a reader has to check
  // which kind it got.
  SMELTS_INTO,
  BREW_INGREDIENT,
  COMPOST_CHANCE,

  // Not a property: being last, it equals the number of slots before it, and findBlockProp returns
  // it for an unknown name. It has to stay at the end.
  COUNT
};

inline constexpr size_t BLOCK_PROP_COUNT = static_cast<size_t>(BlockProp::COUNT);
// Has to be raised along with the enum. BlockData::trueProps gives each slot one bit of a
// uint64_t, so 62 slots leave room for two more.
static_assert(BLOCK_PROP_COUNT == 62, "the block table has 62 properties");

// Carries the property next to its name so that the compiler can compare each entry with its
// position.
struct BlockPropName {
  BlockProp prop;
  std::string_view name;
};

// In enum order; checked below so that the two cannot drift apart.
inline constexpr std::array<BlockPropName, BLOCK_PROP_COUNT> BLOCK_PROP_NAMES{{
    {BlockProp::NAME, "name"},
    {BlockProp::IDENTIFIER, "identifier"},
    {BlockProp::COLOR, "color"},
    {BlockProp::CONSTRUCTOR, "constructor"},
    {BlockProp::RENDERER, "renderer"},
    {BlockProp::ITEM_RENDERER, "itemRenderer"},
    {BlockProp::TEXTURE_ID, "textureID"},
    {BlockProp::ITEM_TEXTURE_ID, "itemTextureID"},
    {BlockProp::SECONDARY_TEXTURE_ID, "secondaryTextureID"},
    {BlockProp::DEFAULT_ITEM_EXTRA, "defaultItemExtra"},
    {BlockProp::TOOL, "tool"},
    {BlockProp::MINING, "mining"},
    {BlockProp::DROPS_WITH, "dropsWith"},
    {BlockProp::DROP_DIFFERENT, "dropDifferent"},
    {BlockProp::IS_STONE, "isStone"},
    {BlockProp::IS_WOOD, "isWood"},
    {BlockProp::IS_GRASS, "isGrass"},
    {BlockProp::IS_MUSH, "isMush"},
    {BlockProp::UNSTACKABLE, "unstackable"},
    {BlockProp::LIFE, "life"},
    {BlockProp::HIT_STRENGTH, "hitStrength"},
    {BlockProp::ENCHANTABLE, "enchantable"},
    {BlockProp::ENCHANT_TYPE, "enchantType"},
    {BlockProp::PLACEABLE, "placeable"},
    {BlockProp::PLACE_ON, "placeOn"},
    {BlockProp::REPLACEABLE, "replaceable"},
    {BlockProp::WALK_THROUGH_BLOCK, "walkThroughBlock"},
    {BlockProp::WALK_THROUGH_BLOCK_HIT, "walkThroughBlockHit"},
    {BlockProp::WATER_WALK_THROUGH_BLOCK, "waterWalkThroughBlock"},
    {BlockProp::ACTUALLY_HAS_COLLISION_THOUGH, "actuallyHasCollisionThough"},
    {BlockProp::LIQUID_COLLISION, "liquidCollision"},
    {BlockProp::WATER_COLLISION, "waterCollision"},
    {BlockProp::CLIMBABLE, "climbable"},
    {BlockProp::BLOCK_ATTACH, "blockAttach"},
    {BlockProp::HALF_BLOCK, "halfBlock"},
    {BlockProp::STAIR_BLOCK, "stairBlock"},
    {BlockProp::BACKDROP, "backdrop"},
    {BlockProp::SHIFT_CLICK_BLOCK, "shiftClickBlock"},
    {BlockProp::SHIFT_CLICK_SPECTATOR, "shiftClickSpectator"},
    {BlockProp::PLACE_NEXT_TO_WATER, "placeNextToWater"},
    {BlockProp::PISTON_DONT_PUSH, "pistonDontPush"},
    {BlockProp::PISTON_DROP, "pistonDrop"},
    {BlockProp::DRAGON_DONT_BREAK, "dragonDontBreak"},
    {BlockProp::ENDERMEN_CAN_CHANGE, "endermenCanChange"},
    {BlockProp::ACID_BURN, "acidBurn"},
    {BlockProp::FLAMMABLE, "flammable"},
    {BlockProp::FLAM_RATE, "flamRate"},
    {BlockProp::EMITS_LIGHT, "emitsLight"},
    {BlockProp::LIQUID, "liquid"},
    {BlockProp::LIQUID_STATES, "liquidStates"},
    {BlockProp::MAX_GROW_STATE, "maxGrowState"},
    {BlockProp::MAX_STATE, "maxState"},
    {BlockProp::ASSOCIATED_CROP_BLOCK, "associatedCropBlock"},
    {BlockProp::BLOCK_ASSOCIATION, "blockAssociation"},
    {BlockProp::POWERED_TYPE_RAIL, "poweredTypeRail"},
    {BlockProp::USABLE, "usable"},
    {BlockProp::TIMER_TO_USE, "timerToUse"},
    {BlockProp::FOOD, "food"},
    {BlockProp::FUEL, "fuel"},
    {BlockProp::SMELTS_INTO, "smeltsInto"},
    {BlockProp::BREW_INGREDIENT, "brewIngredient"},
    {BlockProp::COMPOST_CHANCE, "compostChance"},
}};

namespace detail {
// Also catches a missing entry: the array has a fixed size, so leaving one out fills the last
// place with slot 0 and an empty name, and 0 does not match position 61.
constexpr bool blockPropNamesInEnumOrder() {
  for (size_t i = 0; i < BLOCK_PROP_COUNT; ++i)
    if (static_cast<size_t>(BLOCK_PROP_NAMES[i].prop) != i || BLOCK_PROP_NAMES[i].name.empty()) return false;
  return true;
}
constexpr StringIndex<128> makeBlockPropIndex() {
  StringIndex<128> index;
  // Runs only while compiling, where reaching the throw is an error, so a repeated name stops the
  // build.
  for (const BlockPropName& p : BLOCK_PROP_NAMES)
    if (!index.insert(p.name, static_cast<int32_t>(p.prop))) throw "a property name is listed twice";
  return index;
}
}  // namespace detail

// blockPropName relies on this, since it uses the slot as an array index without searching.
static_assert(detail::blockPropNamesInEnumOrder(), "BLOCK_PROP_NAMES must follow the order of BlockProp");

// Property name -> slot, built by the compiler.
inline constexpr StringIndex<128> BLOCK_PROP_INDEX = detail::makeBlockPropIndex();

// Needs a real property: COUNT is one past the last entry, so a result of findBlockProp has to be
// compared with COUNT first.
constexpr std::string_view blockPropName(BlockProp prop) { return BLOCK_PROP_NAMES[static_cast<size_t>(prop)].name; }

// The property of that name, or COUNT when the table has no such property.
constexpr BlockProp findBlockProp(std::string_view name) {
  // The index gives a negative number for a name it does not hold. "flamRate" gives 46, the slot
  // of FLAM_RATE.
  int32_t at = BLOCK_PROP_INDEX.find(name);
  return at < 0 ? BlockProp::COUNT : static_cast<BlockProp>(at);
}

}  // namespace varnel
