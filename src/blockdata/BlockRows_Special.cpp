// Workstations and containers, beds, the sign, special blocks, liquids and buckets.
#include <iterator>

#include "blockdata/BlockRows.hpp"

namespace varnel::blockrows {
namespace {

// clang-format off
constexpr RowDef SPECIAL_ROW_DEFS[] = {
    // Workstations and containers
    {49, "craft", "Crafting Table", "crafting_table", {.hand = 60, .pick = {_, _, _, _, _, 1}, .axe = {40, 30, 15, 1, 2}},
     {constructor("Block_CraftingTable"), isWood, walkThroughBlockHit, shiftClickBlock, shiftClickSpectator, placeable,
      color("brown"), tool(false)}},
    {118, "oven", "Furnace", "furnace", {.hand = 120, .pick = {60, 25, 7, 7, 1, 1}},
     {constructor("Block_Furnace"), renderer("Q_Furnace"), dropsWith("pickaxes"), isStone, walkThroughBlockHit,
      shiftClickBlock, shiftClickSpectator, placeable, color("gray"), tool(false)}},
    {119, "brew", "Brewing Stand", "brewing_stand", {.hand = 120, .pick = {60, 25, 7, 7, 1, 1}},
     {constructor("Block_BrewingStand"), renderer("Q_BrewingStand"), isStone, walkThroughBlockHit, shiftClickBlock,
      shiftClickSpectator, placeable, color("gray"), tool(false)}},
    {120, "anvil", "Anvil", "anvil", {.hand = 120, .pick = {80, 45, 22, 10, 12, 1}},
     {constructor("Block_Anvil"), renderer("Q_Anvil"), unstackable, dropsWith("pickaxesPastStone"), isStone,
      walkThroughBlockHit, shiftClickBlock, shiftClickSpectator, placeable, color("gray"), tool(false)}},
    {121, "cauldron", "Cauldron", "cauldron", {.hand = 120, .pick = {80, 45, 22, 10, 12, 1}},
     {constructor("Block_Cauldron"), renderer("Q_Cauldron"), unstackable, dropsWith("pickaxes"), isStone,
      walkThroughBlockHit, shiftClickBlock, placeable, color("gray"), tool(false)}},
    {139, "chest", "Chest", "chest", {.hand = 60, .pick = {_, _, _, _, _, 1}, .axe = {60, 25, 15, 15, 15}},
     {constructor("Block_Chest"), isWood, walkThroughBlockHit, flammable, shiftClickBlock, shiftClickSpectator,
      placeable, color("brown"), tool(false)}},
    {350, "enchant", "Enchantment Table", "enchantment_table", {.hand = 60, .pick = {_, 25, 15, 7, 7, 1}},
     {constructor("Block_EnchantmentTable"), renderer("Q_EnchantmentTable"), isStone, walkThroughBlockHit,
      shiftClickBlock, shiftClickSpectator, placeable, color("purple"), tool(false)}},
    {375, "echest", "Ender Chest", "ender_chest", {.hand = 460, .pick = {400, 320, 280, 150, 200, 1}},
     {constructor("Block_Chest_Ender"), isStone, placeable, walkThroughBlockHit, shiftClickBlock, shiftClickSpectator,
      color("black"), tool(false)}},

    // Beds, signs and special blocks
    {160, "bed", "Bed", "bed", {},
     {renderer("Q_Bed"), unstackable, placeable, placeOn([] { return arr({rec({{"SOLID", 1}}), arr(), arr()}); }),
      defaultItemExtra([] { return rec({{"type", "white"}}); }), tool(false)}},
    {161, "bed1", "Bed", nullptr, {.hand = 60, .pick = {_, _, _, _, _, 1}, .axe = {25, 15, 15, 15, 7}},
     {constructor("Block_Bed"), renderer("Q_Bed"), textureID("bed"), isWood, pistonDrop, flammable, flamRate(0.02),
      shiftClickBlock, dropDifferent("bed"), color("brown"), tool(false)}},
    {162, "bed2", "Bed", nullptr, {.hand = 60, .pick = {_, _, _, _, _, 1}, .axe = {25, 15, 15, 15, 7}},
     {constructor("Block_Bed"), renderer("Q_Bed"), textureID("bed"), isWood, pistonDrop, flammable, flamRate(0.02),
      shiftClickBlock, dropDifferent("bed"), color("brown"), tool(false)}},
    {204, "mobSpawner", "Monster Spawner", "monster_spawner", {.hand = 120, .pick = {_, _, _, _, _, 1}},
     {constructor("Block_MobSpawner"), emitsLight, isStone, dropDifferent("na"), placeable, color("purple"),
      tool(false)}},
    {211, "portal", "Portal", nullptr, {.hand = 7},
     {constructor("Block_Portal"), renderer("Q_Portal"), textureID("portal"), walkThroughBlock, walkThroughBlockHit,
      pistonDontPush, dropDifferent("na"), placeable, color("purple")}},
    {253, "sign", "Sign", "sign", {.hand = 7, .pick = {_, _, _, _, _, 1}, .axe = {7, 7, 1, 1, 1}},
     {constructor("Block_Sign"), isWood, walkThroughBlock, walkThroughBlockHit, pistonDrop, flammable,
      unstackable(false), shiftClickBlock, placeable, placeOn([] { return arr({rec({{"SOLID", 1}}), arr(), arr()}); }),
      color("brown"), tool(false)}},
    {308, "pf", "Portal Frame", "portal_frame", {},
     {constructor("Block_PortalFrame"), renderer("Q_PortalFrame"), isStone, pistonDontPush, dragonDontBreak,
      shiftClickBlock, placeable, color("lightblue"), tool(false)}},
    {328, "degg", "Ender Dragon Egg", "ender_dragon_egg", {.hand = 30, .pick = {_, 15, 10, 4, 4, 1}},
     {constructor("Block_EnderDragonEgg"), shiftClickBlock, dragonDontBreak, placeable, isStone, pistonDrop,
      color("purple"), tool(false)}},
    {332, "hcl", "Healing Crystal", "healing_crystal", {.hand = 75, .pick = {_, _, _, _, _, 1}},
     {constructor("Block_HealingCrystal"), renderer("Q_HealingCrystal"), itemRenderer("Q_Base"), isStone,
      walkThroughBlock, walkThroughBlockHit, placeable, color("purple"), tool(false)}},
    {378, "fire", "Fire", "fire", {.hand = 1},
     {constructor("Block_Fire"), renderer("Q_Fire"), walkThroughBlock, waterWalkThroughBlock, walkThroughBlockHit,
      dragonDontBreak, replaceable, placeable(false), dropDifferent("na"), color("orange"), tool(false)}},

    // Liquids and buckets
    {145, "bk", "Empty Bucket", "bucket_empty", {}, {unstackable, usable, tool(false)}},
    {146, "mbk", "Bucket of Milk", "bucket_milk", {},
     {unstackable, usable, timerToUse(50), color("white"), tool(false)}},
    {147, "wbk", "Bucket of Water", "bucket_water", {},
     {placeNextToWater, placeable, unstackable, usable, tool(false)}},
    {148, "lbk", "Bucket of Lava", "bucket_lava", {},
     {placeNextToWater, fuel(1280), placeable, unstackable, usable, tool(false)}},
    {149, "abk", "Bucket of Acid", "bucket_acid", {}, {placeNextToWater, placeable, unstackable, usable, tool(false)}},
    {201, "wr", "Water", "water", {},
     {constructor("Block_Water"), renderer("Q_Liquid"), liquidStates(7), dropDifferent("na"), pistonDrop, liquid,
      liquidCollision, waterCollision, placeNextToWater, replaceable, climbable, walkThroughBlock, walkThroughBlockHit,
      placeable, tool(false)}},
    {202, "la", "Lava", "lava", {},
     {constructor("Block_Lava"), renderer("Q_Liquid"), liquidStates(5), dropDifferent("na"), emitsLight, pistonDrop,
      liquid, liquidCollision, placeNextToWater, replaceable, climbable, walkThroughBlock, walkThroughBlockHit,
      placeable, tool(false)}},
    {203, "ad", "Acid", "acid", {},
     {constructor("Block_Acid"), renderer("Q_Liquid"), liquidStates(5), dropDifferent("na"), emitsLight, pistonDrop,
      liquid, liquidCollision, placeNextToWater, replaceable, climbable, walkThroughBlock, walkThroughBlockHit,
      placeable, tool(false)}},
};
// clang-format on

static_assert(std::size(SPECIAL_ROW_DEFS) == SPECIAL_ROW_COUNT);

}  // namespace

// The table sits in the unnamed namespace, so other source files reach its rows through this view.
// The span owns nothing and takes its length from the array, which has static storage, so the view
// stays valid for the whole run. constinit makes the compiler reject any initialiser that would
// need to run at startup, so static initialisers elsewhere can read the rows in any order. Index
// and leading number are unrelated: element 0 is 49 and element 8 is 160. Adding or removing a row
// also means changing SPECIAL_ROW_COUNT. BlockTraits::pickedType relies on dropDifferent("bed") in
// bed1 and bed2 to turn either half into "bed".
constinit const std::span<const RowDef> SPECIAL_ROWS{SPECIAL_ROW_DEFS};

}  // namespace varnel::blockrows
