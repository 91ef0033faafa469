// Materials and miscellaneous items.
#include <iterator>

#include "blockdata/BlockRows.hpp"

namespace varnel::blockrows {
namespace {

// clang-format off
constexpr RowDef MATERIAL_ROW_DEFS[] = {
    // **Data model**
    {19, "dm", "Diamond", "diamond", {}, {tool(false)}},
    {23, "cl", "Coal", "coal", {}, {fuel(80), tool(false)}},
    {26, "cl2", "Charcoal", "charcoal", {}, {fuel(80), tool(false)}},
    {29, "ll", "Lapis Lazuli", "lapis", {}, {usable, tool(false)}},
    {42, "st", "Stick", "stick", {.hand = 7, .pick = {1, 1, 1, 1, 1, 1}, .axe = {1, 1, 1, 1, 1}},
     {textureID("stick"), itemTextureID("stick[item]"), isWood, walkThroughBlock, walkThroughBlockHit, flammable,
      flamRate(0.2), fuel(5), placeable, acidBurn, color("brown"), tool(false)}},
    {122, "ii", "Iron Ingot", "iron_ingot", {}, {tool(false)}},
    {123, "gi", "Gold Ingot", "gold_ingot", {}, {tool(false)}},
    {144, "gss", "Glass Shard", "glass_shard", {}, {tool(false)}},
    {151, "snowb", "Snow Ball", "snow_ball", {}, {usable, tool(false)}},
    {155, "fiber", "String", "string", {}, {tool(false)}},
    {156, "tag", "Name Tag", "name_tag", {}, {usable, tool(false)}},
    {159, "dye", "Dye", "dye", {},
     {renderer("Q_Wool"), usable, defaultItemExtra([] { return rec({{"type", "gray"}}); }), tool(false)}},
    {167, "sugar", "Sugar", "sugar", {}, {smeltsInto("crml"), brewIngredient, tool(false)}},
    {173, "cy", "Clay", "clay", {}, {textureID("clay[item]"), smeltsInto("brick"), tool(false)}},
    {175, "brick", "Brick", "brick", {}, {tool(false)}},
    {177, "clock", "Clock", "clock", {}, {textureID("clock"), renderer("Q_Clock"), tool(false)}},
    {178, "compass", "Compass", "compass", {}, {textureID("compass"), renderer("Q_Compass"), tool(false)}},
    {180, "flint", "Flint", "flint", {}, {tool(false)}},
    {182, "feather", "Feather", "feather", {}, {tool(false)}},
    {183, "ink", "Ink Sac", "ink_sac", {}, {usable, tool(false)}},
    {190, "gp", "Gunpowder", "gunpowder", {}, {usable, brewIngredient, tool(false)}},
    {191, "gt", "Ghast Tear", "ghast_tear", {}, {brewIngredient, tool(false)}},
    {192, "leather", "Leather", "leather", {}, {tool(false)}},
    {193, "rleather", "Rabbit Hide", "rabbit_hide", {}, {tool(false)}},
    {199, "oddrock", "Odd Rock", "odd_rock", {}, {tool(false)}},
    {208, "nbr", "Nether Brick", "nether_brick", {}, {tool(false)}},
    {214, "yellowdust", "Glowstone Dust", "glowstone_dust", {}, {brewIngredient, tool(false)}},
    {239, "topaz", "Topaz", "topaz", {}, {tool(false)}},
    {248, "wheat", "Wheat", "wheat", {}, {tool(false)}},
    {255, "paper", "Paper", "paper", {}, {tool(false)}},
    {256, "book", "Book", "book", {}, {tool(false)}},
    {257, "ebook", "Book", " enchanted_book", {},
     {itemTextureID("book[enchanted]"), enchantable, enchantType("Random"), unstackable, tool(false)}},
    {258, "cbook", "Command Book", "command_book", {}, {unstackable, usable, tool(false)}},
    {297, "bone", "Bone", "bone", {}, {usable, tool(false)}},
    {298, "bonem", "Bone Meal", "bone_meal", {}, {usable, tool(false)}},
    {303, "ccb", "Cocoa Bean", "cocoa_bean", {}, {walkThroughBlock, walkThroughBlockHit, usable, tool(false)}},
    {305, "ep", "Ender Pearl", "ender_pearl", {}, {renderer("Q_EnderPearl"), timerToUse(50), usable, tool(false)}},
    {306, "eoe", "Eye of Ender", "eye_of_ender", {}, {usable, tool(false)}},
    {310, "bp", "Blaze Powder", "blaze_powder", {}, {brewIngredient, tool(false)}},
    {311, "blazer", "Blaze Rod", "blaze_rod", {}, {tool(false)}},
    {314, "goldn", "Gold Nugget", "gold_nugget", {}, {tool(false)}},
    {315, "ironn", "Iron Nugget", "iron_nugget", {}, {tool(false)}},
    {327, "egemd", "Ender Gem", "ender_gem", {}, {tool(false)}},
    {329, "dscl", "Dragon Scale", "dragon_scale", {}, {tool(false)}},
    {331, "scepters", "(Useless) Scepter Stone", nullptr, {}, {tool(false)}},
    {351, "megg", "Spawn Egg", "spawn_egg", {},
     {renderer("Q_SpawnEgg"), usable, defaultItemExtra([] { return rec({{"type", "pig"}}); }), tool(false)}},
    {354, "boe", "Bottle of Enchanting", "bottle_of_enchanting", {}, {usable, tool(false)}},
    {357, "slimeball", "Slimeball", "slimeball", {}, {tool(false)}},
    {358, "magmac", "Magma Cream", "magma_cream", {}, {brewIngredient, tool(false)}},
    {361, "potion", "Potion", "potion", {},
     {renderer("Q_Potion"), usable, timerToUse(50), defaultItemExtra([] { return rec({{"type", "empty"}}); }),
      tool(false)}},
    {370, "gmels", "Glistering Melon", "glistering_melon", {}, {compostChance(1.0 / 12), brewIngredient, tool(false)}},
    {372, "fse", "Fermented Spider Eye", "fermented_spider_eye", {}, {brewIngredient, tool(false)}},
    {376, "rfoot", "Rabbit's Foot", "rabbits_foot", {}, {brewIngredient, tool(false)}},
    {377, "mh", "Mob Head", "mob_head", {.hand = 15, .pick = {5, 1, 1, 1, 1, 1}},
     {renderer("Q_MobHead"), isStone, halfBlock, placeable, shiftClickBlock, color("black"),
      defaultItemExtra([] { return rec({{"type", "zombie"}}); }), tool(false)}},
};
// clang-format on

static_assert(std::size(MATERIAL_ROW_DEFS) == MATERIAL_ROW_COUNT);

}  // namespace

// The row array is private to this source file, so other code reaches it through this span, which
// only points at the array and owns nothing. The extern declaration in BlockRows.hpp gives the
// const object external linkage; without it the name would stay local and users would fail to
// link. constinit makes the compiler set the span before any start-up code runs, so
// BlockData::rowIds can work before the table is built. The order here does not decide the table
// order: `pos` does, and the numbers skipped between rows, such as 20 to 22 after "dm" at 19, are
// left to the other families.
constinit const std::span<const RowDef> MATERIAL_ROWS{MATERIAL_ROW_DEFS};

}  // namespace varnel::blockrows
