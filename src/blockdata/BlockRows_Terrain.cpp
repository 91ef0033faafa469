// The ground of the world: bounds and special cells, soil, sand, snow and ice, stone, ores,
// the blocks of the Nether and the End, and cobweb.
#include <iterator>

#include "blockdata/BlockRows.hpp"

namespace varnel::blockrows {
namespace {

// clang-format off
constexpr RowDef TERRAIN_ROW_DEFS[] = {
    // Bounds and special rows
    {1, "br", "Bedrock", "bedrock", {.hand = 1, .pick = {_, _, _, _, _, 1}},
     {isStone, pistonDontPush, dragonDontBreak, placeable, color("black"), tool(false)}},
    {2, "b", "Barrier", "barrier", {},
     {constructor("Block_Barrier"), renderer("Q_Barrier"), isStone, pistonDontPush, dragonDontBreak, placeable,
      color("black"), tool(false)}},
    {3, "air", "Air", "air", {},
     {renderer("Q_Nothing"), walkThroughBlock, waterWalkThroughBlock, walkThroughBlockHit, dragonDontBreak, replaceable,
      color("white"), tool(false)}},
    {242, "", "", "", {},
     {walkThroughBlock, waterWalkThroughBlock, walkThroughBlockHit, replaceable, color("white"), tool(false)}},
    {243, "j", "J", nullptr, {.hand = 25, .pick = {_, _, _, _, _, 1}},
     {textureID("j"), constructor("Block_J"), isMush, pistonDontPush, dragonDontBreak, unstackable, shiftClickBlock,
      shiftClickSpectator, placeable, color("pink"), tool(false)}},

    // Ground: soil, sand, gravel, clay, snow and ice
    {5, "dt", "Dirt", "dirt", {.hand = 20, .pick = {_, _, _, _, _, 1}, .shovel = {13, 8, 4, 1, 1}},
     {constructor("Block_Dirt"), renderer("Q_Dirt"), isMush, placeable, acidBurn, endermenCanChange, color("brown"),
      tool(false)}},
    {6, "dtg", "Grass", "grass", {}, {textureID("dirt"), renderer("Q_Dirt"), placeable, color("green"), tool(false)}},
    {7, "cdt", "Coarse Dirt", "coarse_dirt", {.hand = 20, .pick = {_, _, _, _, _, 1}, .shovel = {13, 8, 4, 1, 1}},
     {renderer("Q_RandomRotation"), isMush, placeable, endermenCanChange, color("brown"), tool(false)}},
    {8, "gdt", "Gold Soil", "gold_soil", {.hand = 20, .pick = {_, _, _, _, _, 1}, .shovel = {13, 8, 4, 1, 1}},
     {renderer("Q_RandomRotation"), isMush, placeable, color("brown"), tool(false)}},
    {9, "farm", "Farmland", "farmland", {.hand = 20, .pick = {_, _, _, _, _, 1}, .shovel = {13, 8, 4, 1, 1}},
     {constructor("Block_Farmland"), isMush, dropDifferent("dt"), placeable, color("brown"), tool(false)}},
    {10, "myc", "Mycelium", "mycelium", {.hand = 20, .pick = {_, _, _, _, _, 1}, .shovel = {13, 8, 4, 1, 1}},
     {constructor("Block_Mycelium"), isGrass, dropDifferent("dt"), placeable, endermenCanChange, color("purple"),
      tool(false)}},
    {31, "sd", "Sand", "sand", {.hand = 25, .pick = {_, _, _, _, _, 1}, .shovel = {15, 15, 1, 1, 1}},
     {constructor("Block_Sand"), isMush, smeltsInto("gs"), acidBurn, placeable, endermenCanChange, color("yellow"),
      tool(false)}},
    {150, "snow", "Snow", "snow", {.hand = 7, .pick = {_, _, _, _, _, 1}, .shovel = {7, 7, 1, 1, 1}, .shear = 1},
     {constructor("Block_Snow"), isMush, walkThroughBlock, waterWalkThroughBlock, walkThroughBlockHit, placeable,
      placeOn([] { return arr({rec({{"SOLID", 1}}), arr(), arr()}); }), replaceable, dropDifferent("snowb"),
      color("white"), tool(false)}},
    {152, "snowblock", "Snow Block", "snow_block", {.hand = 7, .pick = {_, _, _, _, _, 1}, .shovel = {7, 15, 1, 1, 1}},
     {isMush, dropDifferent("snowb"), placeable, color("white"), tool(false)}},
    {153, "ice", "Ice", "ice", {.hand = 15, .pick = {15, 7, 7, 1, 1, 1}},
     {isStone, placeable, color("white"), tool(false)}},
    {154, "fice", "Frosted Ice", "frosted_ice", {.hand = 1, .pick = {_, _, _, _, _, 1}},
     {constructor("Block_FrostedIce"), renderer("Q_FrostedIce"), isStone, placeable, color("white"), tool(false)}},
    {174, "cy1", "Clay Block", "clay_block", {.hand = 25, .pick = {_, _, _, _, _, 1}, .shovel = {15, 15, 7, 1, 1}},
     {placeable, isMush, endermenCanChange, dropDifferent("cy"), color("lightgray"), tool(false)}},
    {179, "gv", "Gravel", "gravel", {.hand = 20, .pick = {_, _, _, _, _, 1}, .shovel = {13, 8, 4, 1, 1}},
     {constructor("Block_Sand"), isMush, placeable, acidBurn, endermenCanChange, color("gray"), tool(false)}},

    // Stone
    {4, "r", "Stone", "stone", {.hand = 200, .pick = {25, 15, 7, 1, 1, 1}},
     {dropsWith("pickaxes"), isStone, dropDifferent("cs"), placeable, color("gray"), tool(false)}},
    {34, "cs", "Cobblestone", "cobblestone", {.hand = 200, .pick = {25, 15, 7, 1, 1, 1}},
     {dropsWith("pickaxes"), isStone, smeltsInto("r"), placeable, color("gray"), tool(false)}},
    {35, "ms", "Moss Stone", "moss_stone", {.hand = 200, .pick = {25, 15, 7, 1, 1, 1}},
     {dropsWith("pickaxes"), isStone, placeable, color("green"), tool(false)}},
    {36, "ob", "Obsidian", "obsidian", {.hand = 420, .pick = {_, _, _, _, 260, 1}},
     {dropsWith("pickaxesPastGold"), dragonDontBreak, pistonDontPush, isStone, placeable, color("brown"), tool(false)}},
    {137, "coral", "Coral", "coral", {.hand = 200, .pick = {120, 60, 25, 7, 15, 1}},
     {dropsWith("pickaxesPastWooden"), isStone, placeable, color("magenta"), tool(false)}},
    {235, "ss", "Sandstone", "sandstone", {.hand = 120, .pick = {25, 15, 7, 1, 1, 1}},
     {dropsWith("pickaxes"), isStone, placeable, color("yellow"), tool(false)}},

    // Ores
    {20, "dmore", "Diamond Ore", "diamond_ore", {.pick = {_, _, 15, 7, 7, 1}},
     {dropsWith("pickaxesPastStone"), isStone, color("gray"), dropDifferent("dm"), placeable, tool(false)}},
    {21, "gd", "Gold Ore", "gold_ore", {.pick = {_, _, 15, 7, 7, 1}},
     {dropsWith("pickaxesPastStone"), isStone, smeltsInto("gi"), placeable, color("gray"), tool(false)}},
    {22, "in", "Iron Ore", "iron_ore", {.hand = 120, .pick = {120, 25, 15, 1, 7, 1}},
     {dropsWith("pickaxesPastWooden"), isStone, smeltsInto("ii"), placeable, color("gray"), tool(false)}},
    {24, "clore", "Coal Ore", "coal_ore", {.hand = 120, .pick = {25, 15, 7, 1, 1, 1}},
     {placeable, dropsWith("pickaxes"), isStone, dropDifferent("cl"), color("gray"), tool(false)}},
    {28, "rs", "Redstone Ore", "redstone_ore", {.hand = 120, .pick = {_, 120, 15, 25, 7, 1}},
     {dropsWith("pickaxesPastStone"), isStone, dropDifferent("rsd"), placeable, color("red"), tool(false)}},
    {30, "lap", "Lapis Lazuli Ore", "lapis_ore", {.hand = 120, .pick = {120, 120, 15, 1, 7, 1}},
     {dropsWith("pickaxesPastStone"), isStone, dropDifferent("ll"), placeable, color("gray"), tool(false)}},
    {200, "os", "Odd Rock Ore", "odd_rock_ore", {.hand = 120, .pick = {_, _, 30, 1, 4, 1}},
     {dropsWith("pickaxesPastStone"), dropDifferent("oddrock"), placeable, color("gray"), tool(false)}},
    {240, "to", "Topaz Ore", "topaz_ore", {.hand = 200, .pick = {_, _, 25, 5, 10, 1}},
     {dropsWith("pickaxesPastStone"), isStone, dropDifferent("topaz"), placeable, color("gray"), tool(false)}},
    {326, "egem", "Ender Gem Ore", "ender_gem_ore", {.hand = 120, .pick = {120, 25, 7, 1, 1, 1}},
     {dropsWith("pickaxesPastStone"), dragonDontBreak, isStone, dropDifferent("egemd"), placeable, color("lightgray"),
      tool(false)}},

    // Nether and End
    {32, "ssd", "Soul Sand", "soul_sand", {.hand = 25, .pick = {_, _, _, _, _, 1}, .shovel = {15, 15, 1, 1, 1}},
     {isMush, smeltsInto("gs"), placeable, color("brown"), tool(false)}},
    {37, "dsb", "Dragon Scale Block", "dragon_scale_block", {.hand = 320, .pick = {280, 240, 200, 150, 160, 1}},
     {dragonDontBreak, isStone, placeable, color("purple"), tool(false)}},
    {206, "n", "Netherrack", "netherrack", {.hand = 120, .pick = {60, 25, 7, 1, 1, 1}},
     {renderer("Q_RandomRotation"), dropsWith("pickaxes"), isStone, flammable, smeltsInto("nbr"), placeable,
      endermenCanChange, color("brown"), tool(false)}},
    {207, "magma", "Magma Block", "magma_block", {.hand = 120, .pick = {40, 20, 5, 1, 1, 1}},
     {renderer("Q_Magma"), dropsWith("pickaxes"), isStone, flammable, fuel(80), placeable, color("brown"),
      tool(false)}},
    {212, "portalstone", "Portal Stone", "portal_stone", {.hand = 120, .pick = {_, _, _, _, _, 1}},
     {dropsWith("pickaxesPastGold"), isStone, flamRate(0), pistonDontPush, shiftClickBlock, placeable, color("purple"),
      tool(false)}},
    {213, "glow", "Glowstone", "glowstone", {.hand = 60, .pick = {25, 15, 7, 1, 1, 1}},
     {constructor("Block_Glowstone"), emitsLight, dropsWith("pickaxes"), isStone, dropDifferent("yellowdust"),
      placeable, color("yellow"), tool(false)}},
    {307, "es", "Enderstone", "enderstone", {.hand = 120, .pick = {15, 7, 1, 1, 1, 1}},
     {dropsWith("pickaxes"), dragonDontBreak, isStone, placeable, color("lightgray"), tool(false)}},

    // Cobweb
    {309, "web", "Cobweb", "cobweb", {.hand = 120, .pick = {_, _, _, _, _, 1}, .sword = {15, 7, 1, 1, 1}, .shear = 1},
     {isMush, walkThroughBlock, walkThroughBlockHit, usable, dropDifferent("fiber"), placeable, color("white"),
      tool(false)}},
};
// clang-format on

static_assert(std::size(TERRAIN_ROW_DEFS) == TERRAIN_ROW_COUNT);

}  // namespace

// Constant initialisation matters here because a static initialiser in another source file may run
// first; it still finds the pointer and length set. Rows are grouped by theme, so search by id or
// number, never by position: element 2 is 3, but element 3 is 242. Small differences between rows
// steer BlockTraits. flamRate(0) on portalstone still makes feedsFire true, since that test asks
// whether the property is set, not whether it is above zero. Snow has waterWalkThroughBlock, so
// liquidFlowsInto accepts it, while web has only walkThroughBlock and walkThroughBlockHit, so
// liquids stop there although isSolid is false for both.
constinit const std::span<const RowDef> TERRAIN_ROWS{TERRAIN_ROW_DEFS};

}  // namespace varnel::blockrows
