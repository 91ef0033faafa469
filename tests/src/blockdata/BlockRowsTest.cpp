// Full rows of every family, property by property, against the rows as the design gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "quorant/Json.hpp"
#include "src/blockdata/BlockTableFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockData;
using varnel::BlockProp;

// One expected row, made of pointers to string literals, so nothing is owned or freed. Leaving a
// property out of the JSON is itself an expectation: expectRow then requires the table to read
// null for it. A new property on a row must therefore be added here as well.
struct ExpectedRow {
  // The key used for lookups. It must not be null, since expectRow appends it to a std::string,
  // but it may be empty, as one terrain row shows.
  const char* id;
  // Every property the row sets and nothing else, as JSON. Class references are written as their
  // registry names, dropsWith as the name of its group.
  const char* json;
};

// Compares a row in both directions by walking the full property list instead of the JSON keys: a
// missing property fails because something was wanted, and an extra one fails because null was
// wanted. For "dm", which lists name, identifier and tool, each other property must be null. Fatal
// assertions return from this helper alone, so the calling loop goes on to its next row.
void expectRow(const ExpectedRow& row) {
  // Adds the row id to each failure reported until this function returns; without it, a message
  // such as "color: got ..." would not say which row it came from.
  SCOPED_TRACE(std::string("row \"") + row.id + "\"");
  // Stops early for an unknown id. Otherwise each property would read null and one missing row
  // would produce a long list of failures.
  ASSERT_TRUE(BlockData::has(row.id));
  Dyn expected = quorant::Json::parse(row.json);
  // Guards against typing errors in the expectations. The loop below looks up known names only, so
  // a misspelt key such as "flamrate" would never be read, and its value would go unchecked if the
  // table also lacked the property.
  for (const std::string& key : expected.keys())
    EXPECT_NE(varnel::findBlockProp(key), BlockProp::COUNT) << "the expectation names no property: " << key;
  for (const varnel::BlockPropName& p : varnel::BLOCK_PROP_NAMES) {
    // Null when the JSON leaves the property out. An explicit false or 0 is not null, so
    // "flammable": false and no "flammable" at all are different expectations.
    Dyn want = expected.get(p.name);
    Dyn got = BlockData::get(row.id, p.prop);
    std::string name(p.name);
    // These three properties hold class references, which JSON cannot express, so they are
    // compared through the class's registered name. A further property that holds a class needs to
    // join this condition, or its reference would be compared with a plain string.
    if (p.prop == BlockProp::CONSTRUCTOR || p.prop == BlockProp::RENDERER || p.prop == BlockProp::ITEM_RENDERER) {
      if (want.isNull()) {
        EXPECT_TRUE(got.isNull()) << name;
      } else {
        // Fatal because the next line follows the class pointer. On failure the remaining
        // properties of this row are not compared.
        ASSERT_TRUE(got.isClass()) << name;
        EXPECT_EQ(got.classInfo()->name, want.asString()) << name;
      }
    } else if (p.prop == BlockProp::DROPS_WITH) {
      // The JSON gives a group name such as "pickaxesPastGold", while the row holds the group map
      // itself, so the name is first resolved through BlockData::dropsWith.
      if (want.isNull()) {
        EXPECT_TRUE(got.isNull()) << name;
      } else {
        // Tests identity, not content: a copy with the same members fails, since rows are meant to
        // refer to the shared object.
        EXPECT_TRUE(got.same(BlockData::dropsWith.get(want.asString()))) << name << " is not the shared group";
      }
    } else {
      // Handles plain values and nested ones alike, and also the case where both sides are null.
      // The message prints the kind next to the JSON text, so a mismatch can be understood even
      // when the two texts look the same.
      EXPECT_TRUE(got.deepEquals(want)) << name << ": got " << quorant::Json::stringify(got) << " ("
                                        << quorant::kindName(got.kind()) << "), want " << quorant::Json::stringify(want)
                                        << " (" << quorant::kindName(want.kind()) << ")";
    }
  }
}

using BlockRowsTest = varnel_test::BlockTableTest;

// The air row and the empty-id row are close but not the same: air also sets a renderer and
// dragonDontBreak, and the empty id must leave both null. "portalstone" sets flamRate to 0 without
// setting flammable, so the zero has to survive as a value. "j" has no identifier and so does not
// appear in the identifier map.
TEST_F(BlockRowsTest, TerrainRows) {
  // placeOn is an array of three slots in which position matters: "snow" fills the first with
  // {"SOLID": 1} and writes the other two as empty arrays. Dropping the empty slots from an
  // expectation would change the length and fail the comparison.
  const ExpectedRow rows[] = {
      {"br", R"({"name": "Bedrock", "identifier": "bedrock", "mining": {"None": 1, "ObsidianPickaxe": 1},
          "isStone": true, "pistonDontPush": true, "dragonDontBreak": true, "placeable": true, "color": "black",
          "tool": false})"},
      {"air", R"({"name": "Air", "identifier": "air", "renderer": "renderers.Q_Nothing", "walkThroughBlock": true,
          "waterWalkThroughBlock": true, "walkThroughBlockHit": true, "dragonDontBreak": true, "replaceable": true,
          "color": "white", "tool": false})"},
      {"", R"({"name": "", "identifier": "", "walkThroughBlock": true, "waterWalkThroughBlock": true,
          "walkThroughBlockHit": true, "replaceable": true, "color": "white", "tool": false})"},
      {"j", R"({"name": "J", "mining": {"None": 25, "ObsidianPickaxe": 1}, "textureID": "j",
          "constructor": "blocks.Block_J", "isMush": true, "pistonDontPush": true, "dragonDontBreak": true,
          "unstackable": true, "shiftClickBlock": true, "shiftClickSpectator": true, "placeable": true,
          "color": "pink", "tool": false})"},
      {"snow", R"({"name": "Snow", "identifier": "snow", "mining": {"None": 7, "ObsidianPickaxe": 1,
          "WoodenShovel": 7, "StoneShovel": 7, "IronShovel": 1, "GoldShovel": 1, "DiamondShovel": 1, "Shear": 1},
          "constructor": "blocks.Block_Snow", "isMush": true, "walkThroughBlock": true, "waterWalkThroughBlock": true,
          "walkThroughBlockHit": true, "placeable": true, "placeOn": [{"SOLID": 1}, [], []], "replaceable": true,
          "dropDifferent": "snowb", "color": "white", "tool": false})"},
      {"portalstone", R"({"name": "Portal Stone", "identifier": "portal_stone",
          "mining": {"None": 120, "ObsidianPickaxe": 1}, "dropsWith": "pickaxesPastGold", "isStone": true,
          "flamRate": 0, "pistonDontPush": true, "shiftClickBlock": true, "placeable": true, "color": "purple",
          "tool": false})"},
      {"web", R"({"name": "Cobweb", "identifier": "cobweb", "mining": {"None": 120, "ObsidianPickaxe": 1,
          "WoodenSword": 15, "StoneSword": 7, "IronSword": 1, "GoldSword": 1, "DiamondSword": 1, "Shear": 1},
          "isMush": true, "walkThroughBlock": true, "walkThroughBlockHit": true, "usable": true,
          "dropDifferent": "fiber", "placeable": true, "color": "white", "tool": false})"},
  };
  // Each row is checked on its own, so a fatal failure in one does not hide problems in those
  // after it.
  for (const ExpectedRow& r : rows) expectRow(r);
}

// Some properties take more than one shape. smeltsInto is a plain id for "wd" ("cl2") but a pair
// for "ct" (["dye", "green"]), so code reading it must handle a string and an array. compostChance
// is the integer 1 for "lv3" and a fraction for the others that set it.
TEST_F(BlockRowsTest, PlantRows) {
  // The long fractions are deliberate: 0.16666666666666666 reads back as the same double as 1.0 /
  // 6, and fewer digits would give a different number. Ids inside placeOn may name the row itself,
  // as "ct" and "sw" do, and associatedCropBlock on "pseed" names another row, "pk".
  const ExpectedRow rows[] = {
      {"wd", R"({"name": "Wood", "identifier": "wood", "mining": {"None": 45, "ObsidianPickaxe": 1,
          "WoodenAxe": 28, "StoneAxe": 15, "IronAxe": 7, "GoldAxe": 1, "DiamondAxe": 1},
          "renderer": "renderers.blocks.Q_CanPlaceSideways", "isWood": true, "flammable": true, "flamRate": 0.2,
          "smeltsInto": "cl2", "fuel": 10, "placeable": true, "acidBurn": true, "color": "brown", "tool": false})"},
      {"sl", R"({"name": "Sapling", "identifier": "sapling", "constructor": "blocks.Block_Sapling",
          "mining": {"None": 1, "ObsidianPickaxe": 1}, "isGrass": true, "walkThroughBlock": true,
          "waterWalkThroughBlock": true, "walkThroughBlockHit": true, "placeOn": [{"dt": 1, "cdt": 1}, [], []],
          "fuel": 5, "flammable": true, "flamRate": 0.2, "placeable": true, "compostChance": 0.16666666666666666,
          "color": "green", "tool": false})"},
      {"lv3", R"({"name": "Golden Apple in Leaves", "identifier": "leaves_golden_apple",
          "constructor": "blocks.Block_Leaves", "mining": {"None": 7, "ObsidianPickaxe": 1}, "isGrass": true,
          "walkThroughBlockHit": true, "flammable": true, "flamRate": 0.2, "dropDifferent": "gap",
          "placeable": true, "acidBurn": true, "compostChance": 1, "color": "green", "tool": false})"},
      {"ct", R"({"name": "Cactus", "identifier": "cactus", "constructor": "blocks.Block_Cactus",
          "renderer": "renderers.blocks.Q_Cactus", "mining": {"None": 25, "ObsidianPickaxe": 1},
          "placeOn": [{"sd": 1, "ct": 1}, [], []], "isMush": true, "walkThroughBlock": true,
          "walkThroughBlockHit": true, "pistonDrop": true, "smeltsInto": ["dye", "green"], "placeable": true,
          "acidBurn": true, "endermenCanChange": true, "compostChance": 0.25, "color": "green", "tool": false})"},
      {"sw", R"({"name": "Seaweed", "identifier": "seaweed", "constructor": "blocks.Block_Seaweed",
          "mining": {"None": 25, "ObsidianPickaxe": 1}, "placeOn": [{"sd": 1, "dt": 1, "sw": 1}, [], []],
          "itemTextureID": "seaweed[item]", "itemRenderer": "renderers.Q_Base", "isMush": true,
          "walkThroughBlock": true, "walkThroughBlockHit": true, "liquidCollision": true, "waterCollision": true,
          "placeNextToWater": true, "climbable": true, "usable": true, "placeable": true,
          "compostChance": 0.16666666666666666, "color": "green", "tool": false})"},
      {"pseed", R"({"name": "Pumpkin Seed", "identifier": "pumpkin_seed", "constructor": "blocks.Block_CropStem",
          "renderer": "renderers.blocks.Q_CropStem", "maxGrowState": 6, "placeOn": [{"farm": 1}, [], []],
          "itemRenderer": "renderers.Q_Base", "associatedCropBlock": "pk", "mining": {"None": 5},
          "walkThroughBlock": true, "waterWalkThroughBlock": true, "walkThroughBlockHit": true, "isMush": true,
          "placeable": true, "compostChance": 0.16666666666666666, "color": "orange", "tool": false})"},
  };
  for (const ExpectedRow& r : rows) expectRow(r);
}

// The walk-through flags are independent of each other. "fnc" sets walkThroughBlockHit together
// with actuallyHasCollisionThough but not walkThroughBlock, while "rp" sets walkThroughBlock and
// walkThroughBlockHit without waterWalkThroughBlock. Setting one must not be taken to imply the
// rest.
TEST_F(BlockRowsTest, BuildingRows) {
  // Nested maps do not share one value style: blockAttach on "fnc" uses true, while placeOn uses
  // the integer 1, and each has to be written as the table stores it. "rp" shows a placeOn whose
  // first slot is the empty one and whose third holds two keys.
  const ExpectedRow rows[] = {
      {"gs", R"({"name": "Glass", "identifier": "glass", "mining": {"None": 1, "ObsidianPickaxe": 1},
          "renderer": "renderers.blocks.Q_Glass", "isStone": true, "placeable": true, "color": "state",
          "tool": false})"},
      {"fnc", R"({"name": "Wooden Fence", "identifier": "fence", "mining": {"None": 7, "WoodenPickaxe": 1,
          "StonePickaxe": 1, "IronPickaxe": 1, "GoldPickaxe": 1, "DiamondPickaxe": 1, "ObsidianPickaxe": 1,
          "WoodenAxe": 1, "StoneAxe": 1, "IronAxe": 1, "GoldAxe": 1, "DiamondAxe": 1},
          "constructor": "blocks.Block_Fence", "renderer": "renderers.blocks.Q_Fence",
          "blockAttach": {"fnc": true, "fncg": true}, "isWood": true, "walkThroughBlockHit": true,
          "actuallyHasCollisionThough": true, "flammable": true, "flamRate": 0.2, "fuel": 10, "placeable": true,
          "color": "brown", "tool": false})"},
      {"rp", R"({"name": "Rope", "identifier": "rope", "mining": {"None": 7, "ObsidianPickaxe": 1},
          "constructor": "blocks.Block_Rope", "renderer": "renderers.blocks.Q_Rope", "isMush": true,
          "walkThroughBlock": true, "walkThroughBlockHit": true, "flammable": true, "flamRate": 0.2,
          "climbable": true, "placeable": true, "acidBurn": true,
          "placeOn": [[], {"SOLID": 1}, {"SOLID": 1, "rp": 1}], "color": "brown", "tool": false})"},
      {"halfbr", R"({"name": "Bedrock Slab", "identifier": "slab_bedrock", "mining": {"ObsidianPickaxe": 1},
          "textureID": "bedrock", "renderer": "renderers.blocks.Q_Slab", "pistonDontPush": true,
          "dragonDontBreak": true, "halfBlock": true, "isStone": true, "placeable": true, "color": "black",
          "tool": false})"},
      {"bdcloth", R"({"name": "Wool Backdrop", "identifier": "backdrop_wool",
          "mining": {"None": 10, "ObsidianPickaxe": 1}, "textureID": "wool",
          "renderer": "renderers.blocks.Q_Backdrop_Wool", "backdrop": true, "isMush": true, "walkThroughBlock": true,
          "walkThroughBlockHit": true, "replaceable": true, "placeable": true, "color": "state",
          "defaultItemExtra": {"type": "white"}, "tool": false})"},
      {"slimeb", R"({"name": "Slime Block", "identifier": "slime_block", "mining": {"None": 1,
          "ObsidianPickaxe": 1, "WoodenShovel": 1, "IronShovel": 1, "GoldShovel": 1, "DiamondShovel": 1,
          "WoodenSword": 1, "StoneSword": 1, "IronSword": 1, "GoldSword": 1, "DiamondSword": 1},
          "isMush": true, "placeable": true, "color": "green", "tool": false})"},
  };
  // The JSON is parsed anew for each row, so no expected value is carried over from one row to the
  // next.
  for (const ExpectedRow& r : rows) expectRow(r);
}

// The tool flag does not follow from other properties. "spear" has a hitStrength and "SnowCap" is
// unstackable, yet both say false, while "scepter" says true without being enchantable. As "spear"
// does not set unstackable, getMaxStack gives it 64, against 1 for the pickaxes.
TEST_F(BlockRowsTest, ToolRows) {
  // None of these rows has a mining map, because mining speeds are stored on the block being
  // mined, with tool ids such as "WoodenPickaxe" as the keys. Renaming a tool id therefore also
  // means renaming it in those maps and in the dropsWith groups. "ObsidianPickaxe" is the one
  // pickaxe here without an identifier.
  const ExpectedRow rows[] = {
      {"WoodenPickaxe", R"({"name": "Wooden Pickaxe", "identifier": "wooden_pickaxe", "life": 60,
          "hitStrength": 1.5, "enchantType": "Pickaxes", "tool": true, "enchantable": true, "fuel": 30,
          "unstackable": true})"},
      {"ObsidianPickaxe", R"({"name": "Obsidian Pickaxe", "life": 3000, "hitStrength": 6,
          "enchantType": "Pickaxes", "tool": true, "enchantable": true, "unstackable": true})"},
      {"IronSword", R"({"name": "Iron Sword", "identifier": "iron_sword", "life": 251, "hitStrength": 5.5,
          "enchantType": "Swords", "tool": true, "enchantable": true, "smeltsInto": "ironn", "unstackable": true})"},
      {"LeatherShirt", R"({"name": "Leather Tunic", "identifier": "leather_tunic", "life": 60,
          "enchantType": "Shirts", "textureID": "leather_tunic", "renderer": "renderers.blocks.Q_ArmorLeather",
          "tool": true, "enchantable": true, "usable": true, "unstackable": true})"},
      {"SnowCap", R"({"name": "Santa Hat", "identifier": "santa_hat", "usable": true, "unstackable": true,
          "tool": false})"},
      {"spear", R"({"name": "Spear", "identifier": "spear", "hitStrength": 2, "usable": true, "timerToUse": 80,
          "tool": false})"},
      {"scepter", R"({"name": "(Useless) Scepter", "life": 60, "tool": true, "unstackable": true})"},
  };
  for (const ExpectedRow& r : rows) expectRow(r);
}

// Fields inside food are optional, so readers must cope with gaps: "puff" has no health, "ccane"
// gives regeneration no duration, and "mels" has no effects at all. The whole object is compared,
// so an additional nested field fails just like a missing one.
TEST_F(BlockRowsTest, FoodRows) {
  // In "puff" the word hunger occurs at two levels: as a number directly under food, and as the
  // name of an effect with its own duration. "cake" and "dtb" stand with the food rows but set no
  // food property, so its absence is what gets checked for them.
  const ExpectedRow rows[] = {
      {"gap", R"({"name": "Golden Apple", "identifier": "golden_apple", "food": {"hunger": 300, "health": 2,
          "effects": {"regeneration": {"duration": 60, "showParticles": true}}}, "color": "yellow", "usable": true,
          "timerToUse": 50, "tool": false})"},
      {"puff", R"({"name": "Pufferfish", "identifier": "pufferfish", "food": {"hunger": 50,
          "effects": {"poison": {"duration": 25}, "hunger": {"duration": 25}}}, "color": "brown", "usable": true,
          "brewIngredient": true, "timerToUse": 50, "tool": false})"},
      {"ccane", R"({"name": "Candy Cane", "identifier": "candy_cane", "food": {"hunger": 250,
          "effects": {"regeneration": {"showParticles": true}}}, "color": "white", "usable": true,
          "timerToUse": 50, "tool": false})"},
      {"cake", R"({"name": "Cake", "identifier": "cake", "constructor": "blocks.Block_Cake",
          "renderer": "renderers.blocks.Q_Cake", "maxState": 7, "mining": {"None": 1, "ObsidianPickaxe": 1},
          "isMush": true, "walkThroughBlock": true, "waterWalkThroughBlock": true, "walkThroughBlockHit": true,
          "unstackable": true, "shiftClickBlock": true, "dropDifferent": "na", "placeable": true, "tool": false})"},
      {"dtb", R"({"name": "Dirt Ball", "textureID": "dirt_ball", "timerToUse": 50, "usable": true,
          "tool": false})"},
      {"mels", R"({"name": "Melon", "identifier": "melon", "food": {"hunger": 150}, "color": "red",
          "usable": true, "timerToUse": 50, "compostChance": 0.041666666666666664, "tool": false})"},
  };
  for (const ExpectedRow& r : rows) expectRow(r);
}

// Doors use separate rows for the item and its placed parts. "dr" has an identifier but neither a
// constructor nor a mining map, whereas "idr3" has both of those, no identifier, and a
// dropDifferent that points back to "idr".
TEST_F(BlockRowsTest, MechanismRows) {
  // Mining speed and drops are set apart from each other. "idr3" lists WoodenPickaxe at 60 and
  // StonePickaxe at 25, but its group, pickaxesPastStone, contains neither of them. Changing one
  // of the two properties does not adjust the other.
  const ExpectedRow rows[] = {
      {"rsd", R"({"name": "Redstone Dust", "identifier": "redstone", "constructor": "blocks.Block_Redstone",
          "renderer": "renderers.blocks.Q_Redstone", "itemTextureID": "redstone[item]",
          "itemRenderer": "renderers.Q_Base", "mining": {"None": 1, "ObsidianPickaxe": 1}, "isMush": true,
          "walkThroughBlock": true, "waterWalkThroughBlock": true, "walkThroughBlockHit": true, "pistonDrop": true,
          "placeable": true, "placeOn": [{"SOLID": 1}, [], []], "color": "red", "brewIngredient": true,
          "tool": false})"},
      {"dr", R"({"name": "Wooden Door", "identifier": "wooden_door", "renderer": "renderers.blocks.Q_Door",
          "placeable": true, "tool": false})"},
      {"idr3", R"({"name": "Iron Door", "textureID": "iron_door[closed_bottom]", "mining": {"None": 120,
          "WoodenPickaxe": 60, "StonePickaxe": 25, "IronPickaxe": 7, "GoldPickaxe": 7, "DiamondPickaxe": 1,
          "ObsidianPickaxe": 1}, "dropDifferent": "idr", "constructor": "blocks.Block_Door",
          "renderer": "renderers.blocks.Q_Door", "blockAssociation": "bottom", "dropsWith": "pickaxesPastStone",
          "isStone": true, "walkThroughBlock": true, "pistonDontPush": true, "color": "gray", "tool": false})"},
      {"raild", R"({"name": "Detector Minecart Rail", "identifier": "rail_detector",
          "constructor": "blocks.Block_RailDetector", "renderer": "renderers.blocks.Q_Rail",
          "itemTextureID": "rail_detector[item]", "itemRenderer": "renderers.Q_Base", "poweredTypeRail": true,
          "mining": {"None": 1, "WoodenPickaxe": 7, "StonePickaxe": 1, "IronPickaxe": 1, "GoldPickaxe": 1},
          "isStone": true, "walkThroughBlock": true, "waterWalkThroughBlock": true, "walkThroughBlockHit": true,
          "placeable": true, "placeOn": [{"SOLID": 1}, [], []], "color": "brown", "tool": false})"},
      {"spiston", R"({"name": "Sticky Piston", "identifier": "piston_sticky",
          "constructor": "blocks.Block_PistonRetracted", "dropDifferent": "spiston",
          "renderer": "renderers.blocks.Q_Piston", "mining": {"None": 150, "WoodenPickaxe": 30, "StonePickaxe": 20,
          "IronPickaxe": 10, "GoldPickaxe": 1, "DiamondPickaxe": 1, "ObsidianPickaxe": 1}, "dropsWith": "pickaxes",
          "isStone": true, "placeable": true, "color": "gray", "tool": false})"},
      {"TNT", R"({"name": "TNT", "identifier": "tnt", "constructor": "blocks.Block_TNT",
          "renderer": "renderers.blocks.Q_TNT", "mining": {"None": 1, "ObsidianPickaxe": 1}, "smeltsInto": "gp",
          "flammable": false, "flamRate": 0, "placeable": true, "endermenCanChange": true, "color": "red",
          "tool": false})"},
      {"cartoven", R"({"name": "Furnace Minecart", "identifier": "minecart_furnace",
          "renderer": "renderers.blocks.Q_Minecart_Block", "textureID": "minecart",
          "secondaryTextureID": "furnace[off]", "unstackable": true, "usable": true, "tool": false})"},
  };
  // "TNT" depends on the explicit values being kept: flammable false and flamRate 0 must both come
  // back as set, since a null in either place fails.
  for (const ExpectedRow& r : rows) expectRow(r);
}

// The bed follows the same split as the doors: "bed" is the placeable, unstackable row, and "bed1"
// carries the constructor and the mining map and drops "bed". These rows also hold exceptions that
// other tests rely on, such as "sign" with unstackable false and "fire" with placeable false.
TEST_F(BlockRowsTest, SpecialRows) {
  // "portal" leaves out tool on purpose, as it is the one row that does not set it; adding "tool":
  // false here would fail. "wr" sets liquid and several water flags but no waterWalkThroughBlock
  // and no mining map, and those gaps are checked as well.
  const ExpectedRow rows[] = {
      {"bed", R"({"name": "Bed", "identifier": "bed", "renderer": "renderers.blocks.Q_Bed", "unstackable": true,
          "placeable": true, "placeOn": [{"SOLID": 1}, [], []], "defaultItemExtra": {"type": "white"},
          "tool": false})"},
      {"bed1", R"({"name": "Bed", "constructor": "blocks.Block_Bed", "renderer": "renderers.blocks.Q_Bed",
          "mining": {"None": 60, "ObsidianPickaxe": 1, "WoodenAxe": 25, "StoneAxe": 15, "IronAxe": 15,
          "GoldAxe": 15, "DiamondAxe": 7}, "textureID": "bed", "isWood": true, "pistonDrop": true,
          "flammable": true, "flamRate": 0.02, "shiftClickBlock": true, "dropDifferent": "bed", "color": "brown",
          "tool": false})"},
      {"portal", R"({"name": "Portal", "constructor": "blocks.Block_Portal", "renderer": "renderers.blocks.Q_Portal",
          "mining": {"None": 7}, "textureID": "portal", "walkThroughBlock": true, "walkThroughBlockHit": true,
          "pistonDontPush": true, "dropDifferent": "na", "placeable": true, "color": "purple"})"},
      {"sign", R"({"name": "Sign", "identifier": "sign", "constructor": "blocks.Block_Sign",
          "mining": {"None": 7, "ObsidianPickaxe": 1, "WoodenAxe": 7, "StoneAxe": 7, "IronAxe": 1, "GoldAxe": 1,
          "DiamondAxe": 1}, "isWood": true, "walkThroughBlock": true, "walkThroughBlockHit": true,
          "pistonDrop": true, "flammable": true, "unstackable": false, "shiftClickBlock": true, "placeable": true,
          "placeOn": [{"SOLID": 1}, [], []], "color": "brown", "tool": false})"},
      {"fire", R"({"name": "Fire", "identifier": "fire", "constructor": "blocks.Block_Fire",
          "renderer": "renderers.blocks.Q_Fire", "mining": {"None": 1}, "walkThroughBlock": true,
          "waterWalkThroughBlock": true, "walkThroughBlockHit": true, "dragonDontBreak": true, "replaceable": true,
          "placeable": false, "dropDifferent": "na", "color": "orange", "tool": false})"},
      {"wr", R"({"name": "Water", "identifier": "water", "constructor": "blocks.Block_Water",
          "renderer": "renderers.blocks.Q_Liquid", "liquidStates": 7, "dropDifferent": "na", "pistonDrop": true,
          "liquid": true, "liquidCollision": true, "waterCollision": true, "placeNextToWater": true,
          "replaceable": true, "climbable": true, "walkThroughBlock": true, "walkThroughBlockHit": true,
          "placeable": true, "tool": false})"},
      {"lbk", R"({"name": "Bucket of Lava", "identifier": "bucket_lava", "placeNextToWater": true, "fuel": 1280,
          "placeable": true, "unstackable": true, "usable": true, "tool": false})"},
  };
  for (const ExpectedRow& r : rows) expectRow(r);
}

// Ranges from nearly empty rows to full ones. "dm" and "scepters" mainly test that nothing extra
// is set, while "st" is a material that can also be placed and so carries mining, flammability and
// texture values.
TEST_F(BlockRowsTest, MaterialRows) {
  // The space at the start of the "ebook" identifier must stay, because the identifier map uses
  // that exact text as its key. The compostChance of "gmels" is 1/12 written to full precision,
  // twice the 1/24 of "mels" in the food rows.
  const ExpectedRow rows[] = {
      {"dm", R"({"name": "Diamond", "identifier": "diamond", "tool": false})"},
      {"st", R"({"name": "Stick", "identifier": "stick", "textureID": "stick", "itemTextureID": "stick[item]",
          "mining": {"None": 7, "WoodenPickaxe": 1, "StonePickaxe": 1, "IronPickaxe": 1, "GoldPickaxe": 1,
          "DiamondPickaxe": 1, "ObsidianPickaxe": 1, "WoodenAxe": 1, "StoneAxe": 1, "IronAxe": 1, "GoldAxe": 1,
          "DiamondAxe": 1}, "isWood": true, "walkThroughBlock": true, "walkThroughBlockHit": true,
          "flammable": true, "flamRate": 0.2, "fuel": 5, "placeable": true, "acidBurn": true, "color": "brown",
          "tool": false})"},
      {"ebook", R"({"name": "Book", "identifier": " enchanted_book", "itemTextureID": "book[enchanted]",
          "enchantable": true, "enchantType": "Random", "unstackable": true, "tool": false})"},
      {"scepters", R"({"name": "(Useless) Scepter Stone", "tool": false})"},
      {"potion", R"({"name": "Potion", "identifier": "potion", "renderer": "renderers.blocks.Q_Potion",
          "usable": true, "timerToUse": 50, "defaultItemExtra": {"type": "empty"}, "tool": false})"},
      {"mh", R"({"name": "Mob Head", "identifier": "mob_head", "renderer": "renderers.blocks.Q_MobHead",
          "mining": {"None": 15, "WoodenPickaxe": 5, "StonePickaxe": 1, "IronPickaxe": 1, "GoldPickaxe": 1,
          "DiamondPickaxe": 1, "ObsidianPickaxe": 1}, "isStone": true, "halfBlock": true, "placeable": true,
          "shiftClickBlock": true, "color": "black", "defaultItemExtra": {"type": "zombie"}, "tool": false})"},
      {"gmels", R"({"name": "Glistering Melon", "identifier": "glistering_melon",
          "compostChance": 0.08333333333333333, "brewIngredient": true, "tool": false})"},
  };
  for (const ExpectedRow& r : rows) expectRow(r);
}

}  // namespace
