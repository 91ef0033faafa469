// The classes that rows name: which rows name each one, that each is registered under its full
// name with a factory of the right base, and that none is a stand-in.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockRowClasses.hpp"
#include "blocks/Block.hpp"
#include "quorant/ClassRegistry.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Q_Nothing.hpp"
#include "src/blockdata/BlockTableFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockData;
using varnel::BlockProp;

using BlockClassesTest = varnel_test::BlockTableTest;

using ClassRows = std::map<std::string, std::set<std::string>>;

// Short class name -> the ids of the rows that name it.
ClassRows rowsByClass(BlockProp prop) {
  ClassRows out;
  varnel_test::forEachSet(prop, [&](std::string_view id, const Dyn& v) {
    // Both strings are copied into the result, so it does not depend on the views handed to the
    // callback. The first row of a class creates its set through operator[], and later rows join
    // it.
    out[std::string(varnel::blockrows::shortClassName(v.classInfo()->name))].emplace(id);
  });
  return out;
}

// The same from a table of space-separated id lists.
ClassRows classRows(const std::map<std::string, std::string>& table) {
  // The words are split at white space, so "sd gv" becomes the set {"gv", "sd"} and the order in
  // the list does not matter. A class with an empty list gets no entry at all, because the entry
  // is created only when a word is read. That matches rowsByClass, where a class appears only once
  // a row names it.
  ClassRows out;
  for (const auto& [cls, ids] : table) {
    std::istringstream words(ids);
    for (std::string id; words >> id;) out[cls].insert(id);
  }
  return out;
}

// The table is compared as a whole, so it fails when a row changes its class, when a class gains
// or loses a row, and when a row starts or stops naming a class. A change to the block rows
// therefore has to be repeated here.
TEST_F(BlockClassesTest, BehaviourClassesAndTheirRows) {
  const std::map<std::string, std::string> expected{
      {"Block_Acid", "ad"},
      {"Block_Anvil", "anvil"},
      {"Block_Attached", "fw1 fw2 ms1 ms2 carpet moss lgr shrub ds"},
      {"Block_Bamboo", "bb"},
      {"Block_Barrier", "b"},
      {"Block_Bed", "bed1 bed2"},
      {"Block_BrewingStand", "brew"},
      {"Block_Button", "button"},
      {"Block_Cactus", "ct"},
      {"Block_Cake", "cake"},
      {"Block_Cake_Cactus", "ccake"},
      {"Block_Cauldron", "cauldron"},
      {"Block_Chest", "chest"},
      {"Block_Chest_Ender", "echest"},
      {"Block_Composter", "cmp"},
      {"Block_CraftingTable", "craft"},
      {"Block_Crop", "seed carrot potato bseed"},
      {"Block_CropStem", "pseed wseed"},
      {"Block_Crop_Netherwart", "nw"},
      {"Block_Dirt", "dt"},
      {"Block_Dispenser", "dispense"},
      {"Block_Door", "dr1 idr1 bdr1 dr2 idr2 bdr2 dr3 idr3 bdr3 dr4 idr4 bdr4"},
      {"Block_Dropper", "dropper"},
      {"Block_EnchantmentTable", "enchant"},
      {"Block_EnderDragonEgg", "degg"},
      {"Block_Farmland", "farm"},
      {"Block_Fence", "fnc nfnc ibar"},
      {"Block_FenceGate", "fncg nfncg"},
      {"Block_Fire", "fire"},
      {"Block_FrostedIce", "fice"},
      {"Block_Furnace", "oven"},
      {"Block_Glowstone", "jl glow"},
      {"Block_HealingCrystal", "hcl"},
      {"Block_J", "j"},
      {"Block_Lava", "la"},
      {"Block_Leaves", "lv lv1 lv2 lv3 lv4"},
      {"Block_Lever", "lever"},
      {"Block_LilyPad", "lp"},
      {"Block_MobSpawner", "mobSpawner"},
      {"Block_Mycelium", "myc"},
      {"Block_NoteBlock", "note"},
      {"Block_PistonArm", "piston2 spiston2"},
      {"Block_PistonBase", "piston1 spiston1"},
      {"Block_PistonRetracted", "piston spiston"},
      {"Block_Portal", "portal"},
      {"Block_PortalFrame", "pf"},
      {"Block_PressurePlate", "pp wpp"},
      {"Block_Pumpkin", "pk"},
      {"Block_Rail", "rail"},
      {"Block_RailDetector", "raild"},
      {"Block_RailPowered", "railp raila"},
      {"Block_Redstone", "rsd"},
      {"Block_RedstoneLamp", "light"},
      {"Block_Rope", "rp"},
      {"Block_Sand", "sd gv"},
      {"Block_Sapling", "sl gasd"},
      {"Block_Seaweed", "sw"},
      {"Block_Sign", "sign"},
      {"Block_Snow", "snow"},
      {"Block_Sugarcane", "sc"},
      {"Block_TNT", "TNT"},
      {"Block_Torch", "th lant"},
      {"Block_TorchOdd", "ortorch"},
      {"Block_TorchRedstone", "rstorch"},
      {"Block_TrapDoor", "td1 td2"},
      {"Block_Water", "wr"},
  };
  // Guards the table itself: std::map silently keeps only the first of two entries with the same
  // key, so a class typed twice would lose its second list. The count then comes out one short.
  EXPECT_EQ(expected.size(), 66u);
  EXPECT_EQ(rowsByClass(BlockProp::CONSTRUCTOR), classRows(expected));
}

// The grouping is independent of the behaviour classes. "wr", "la" and "ad" have three behaviours
// but share Q_Liquid, and the two tables need not cover the same ids: "dr2" has a behaviour and no
// renderer, while "bed" has a renderer and no behaviour.
TEST_F(BlockClassesTest, RendererClassesAndTheirRows) {
  const std::map<std::string, std::string> expected{
      {"Q_Anvil", "anvil"},
      {"Q_ArmorLeather", "LeatherCap LeatherShirt"},
      {"Q_ArmorLeather_Boots", "LeatherShoes"},
      {"Q_ArmorLeather_Pants", "LeatherPants"},
      {"Q_Armor_Boots", "IronShoes GoldShoes DiamondShoes DragonShoes"},
      {"Q_Armor_Leggings", "IronPants GoldPants DiamondPants DragonPants"},
      {"Q_Backdrop", "bdr bdwp bddt bdcs bdbricks bdnb bdsb bdbooks bdob bdbbb"},
      {"Q_Backdrop_Glass", "bdgs"},
      {"Q_Backdrop_Wool", "bdcloth"},
      {"Q_Balloon", "bl"},
      {"Q_Barrier", "b"},
      {"Q_Bed", "bed bed1 bed2"},
      {"Q_BrewingStand", "brew"},
      {"Q_Cactus", "ct"},
      {"Q_Cake", "cake ccake"},
      {"Q_CanPlaceSideways", "wd hay"},
      {"Q_Carpet", "carpet"},
      {"Q_Cauldron", "cauldron cmp"},
      {"Q_Clock", "clock"},
      {"Q_Compass", "compass"},
      {"Q_CoralLantern", "lant"},
      {"Q_Crop", "seed nw carrot potato bseed"},
      {"Q_CropStem", "pseed wseed"},
      {"Q_Dirt", "dt dtg"},
      {"Q_Dispenser", "dispense dropper"},
      {"Q_Door", "dr idr bbdr dr1 dr3 idr3 bdr3 dr4 idr4 bdr4"},
      {"Q_EnchantmentTable", "enchant"},
      {"Q_EnderPearl", "ep"},
      {"Q_Fence", "fnc nfnc ibar"},
      {"Q_Fire", "fire"},
      {"Q_FishingRod", "fr"},
      {"Q_Foliage", "fw1 fw2 ms1 ms2 lgr ds gasd"},
      {"Q_FrostedIce", "fice"},
      {"Q_Furnace", "oven"},
      {"Q_Gate", "fncg nfncg"},
      {"Q_Glass", "gs"},
      {"Q_HealingCrystal", "hcl"},
      {"Q_Lever", "button pp wpp lever"},
      {"Q_LilyPad", "lp"},
      {"Q_Liquid", "wr la ad"},
      {"Q_Magma", "magma"},
      {"Q_Minecart", "raft cart"},
      {"Q_Minecart_Block", "cartTNT cartchest cartoven"},
      {"Q_MobHead", "mh"},
      {"Q_Nothing", "air"},
      {"Q_Piston", "piston piston1 piston2 spiston spiston1 spiston2"},
      {"Q_Portal", "portal"},
      {"Q_PortalFrame", "pf"},
      {"Q_Potion", "potion"},
      {"Q_Pumpkin", "pk"},
      {"Q_Rail", "rail railp raila raild"},
      {"Q_RandomRotation", "cdt gdt n"},
      {"Q_Redstone", "rsd"},
      {"Q_RedstoneLamp", "light"},
      {"Q_Rope", "rp"},
      {"Q_Shrub", "shrub"},
      {"Q_Slab", "halfcs halfr halfbrick halfn halfwp halfsb halfib halfgb halfdb halfob halfbr halfbbb"},
      {"Q_SpawnEgg", "megg"},
      {"Q_Stairs", "staircs stairr stairbrick stairn stairwp stairsb stairib stairgb stairdb stairob stairbr stairbbb"},
      {"Q_TNT", "TNT"},
      {"Q_Torch", "th ortorch"},
      {"Q_TorchRedstone", "rstorch"},
      {"Q_Wool", "cloth dye"},
  };
  EXPECT_EQ(expected.size(), 63u);
  EXPECT_EQ(rowsByClass(BlockProp::RENDERER), classRows(expected));
  // Q_Base is the only class named as an item renderer. The id list is two adjacent literals that
  // the compiler joins, so the space at the end of the first is needed: without it "raila" and
  // "raild" would merge into one id.
  EXPECT_EQ(rowsByClass(BlockProp::ITEM_RENDERER),
            classRows({{"Q_Base",
                        "rsd th sw rstorch seed gasd carrot potato nw bseed hcl lp lant pseed wseed rail railp raila "
                        "raild"}}));
}

TEST_F(BlockClassesTest, EveryNamedClassIsRegisteredWithAFactoryOfItsBase) {
  // Goes through the list of row classes rather than the rows, so a listed class is checked even
  // if no row names it. The second loop then covers the classes as the rows hold them.
  for (const varnel::blockrows::RowClass& c : varnel::blockrows::ROW_CLASSES) {
    const quorant::ClassInfo* info = quorant::ClassRegistry::findClass(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    // Finding the class information is not enough: the factory is run as well, since a class could
    // be registered under the right name and still make an object of the wrong kind.
    quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create(c.name);
    ASSERT_TRUE(made) << c.name;
    // The dynamic_cast accepts a class at any depth below the base, so a subclass of another block
    // or renderer passes too. Whatever is not marked BLOCK is expected to be a renderer.
    if (c.base() == varnel::blockrows::RowClassBase::BLOCK) {
      EXPECT_NE(dynamic_cast<varnel::Block*>(made.get()), nullptr) << c.name;
    } else {
      EXPECT_NE(dynamic_cast<varnel::Q_Base*>(made.get()), nullptr) << c.name;
    }
  }
  // The rows hold the registry's own entries.
  for (BlockProp prop : {BlockProp::CONSTRUCTOR, BlockProp::RENDERER, BlockProp::ITEM_RENDERER}) {
    varnel_test::forEachSet(prop, [&](std::string_view id, const Dyn& v) {
      // Looks the class up again by its own name and compares the pointers. A separate entry with
      // the same name would fail, which matters because class information is compared by address
      // elsewhere, as in the checks for "air" and "rsd" below.
      EXPECT_EQ(v.classInfo(), quorant::ClassRegistry::findClass(v.classInfo()->name)) << id;
    });
  }
  // The package is part of the full name and differs between classes: Q_Torch is under
  // "renderers.blocks" while Q_Nothing is directly under "renderers". The short names in the
  // tables above do not show this.
  EXPECT_EQ(BlockData::get("dt", "constructor").classInfo()->name, "blocks.Block_Dirt");
  EXPECT_EQ(BlockData::get("th", "renderer").classInfo()->name, "renderers.blocks.Q_Torch");
  EXPECT_EQ(BlockData::get("air", "renderer").classInfo(), varnel::Q_Nothing::classInfo());
  EXPECT_EQ(BlockData::get("rsd", "itemRenderer").classInfo(), varnel::Q_Base::classInfo());
}

// Every class a row names has its own code: none is left to the plain base that stands in for a
// class not written yet (a row class added without its code fails here, by name).
TEST_F(BlockClassesTest, NoRowClassIsAStandIn) {
  // Names are collected rather than checked one at a time, so a single run lists every class that
  // still lacks its code.
  std::vector<std::string> standIns;
  for (const varnel::blockrows::RowClass& c : varnel::blockrows::ROW_CLASSES)
    if (!quorant::ClassRegistry::findClass(c.name)->built) standIns.emplace_back(c.name);
  EXPECT_EQ(standIns, std::vector<std::string>{})
      << standIns.size() << " of " << varnel::blockrows::ROW_CLASSES.size() << " row classes are stand-ins";
  // Drawing nothing is the finished behaviour of this class, so it must count as built although it
  // has so little to do.
  EXPECT_TRUE(quorant::ClassRegistry::findClass("renderers.Q_Nothing")->built);
}

TEST_F(BlockClassesTest, NothingDrawsNothing) {
  // The object is made by name, through the registry. "made" holds the reference that keeps it
  // alive, and "nothing" is a plain pointer into it, so "made" has to last until the end of the
  // test.
  quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create("renderers.Q_Nothing");
  auto* nothing = dynamic_cast<varnel::Q_Nothing*>(made.get());
  ASSERT_NE(nothing, nullptr);
  nothing->update();
  // Checked after update and again after destroy, because either call could add quads. The texture
  // check has to come before the item step at the end, which does set a texture.
  EXPECT_TRUE(nothing->quadPositions.empty());
  EXPECT_TRUE(nothing->textureID.isNull());
  EXPECT_FALSE(nothing->hasFrameEvent);
  nothing->destroy();
  EXPECT_TRUE(nothing->quadPositions.empty());
  // As an item it picks its texture like any renderer.
  nothing->fromItem(Dyn::array({"air", 1, 0, Dyn::record()}));
  EXPECT_EQ(nothing->textureID.asString(), "air");
}

// Each case gives an id, whether it is drawn as an item, and the key expected. "rsd" shows that
// the flag matters: "redstone[item]" as an item, "redstone" otherwise. Keys are compared exactly,
// including the leading space in the one for "ebook" when it is not an item.
TEST_F(BlockClassesTest, TextureKeysFollowItemThenTextureThenIdentifier) {
  struct Case {
    const char* id;
    bool asItem;
    const char* key;  // null: the row names no texture
  } cases[] = {
      {"rsd", true, "redstone[item]"},    {"rsd", false, "redstone"},         {"sw", true, "seaweed[item]"},
      {"sw", false, "seaweed"},           {"halfcs", false, "cobblestone"},   {"dtg", true, "dirt"},
      {"cartoven", true, "minecart"},     {"ebook", true, "book[enchanted]"}, {"ebook", false, " enchanted_book"},
      {"ObsidianPickaxe", true, nullptr}, {"scepter", false, nullptr},        {"nosuchid", true, nullptr},
  };
  // One renderer serves all the cases on purpose of the null ones: "ObsidianPickaxe" comes right
  // after "ebook" has set a key, so it passes only if setBlockTextureID clears the old key when
  // the row names no texture. The unknown id at the end must do the same.
  varnel::Q_Base renderer;
  for (const Case& c : cases) {
    renderer.setBlockTextureID(c.id, c.asItem);
    if (c.key) {
      EXPECT_EQ(renderer.textureID.asString(), c.key) << c.id;
    } else {
      EXPECT_TRUE(renderer.textureID.isNull()) << c.id;
    }
  }
}

TEST_F(BlockClassesTest, ABlockReadsTheRowOfItsKind) {
  varnel::Block block;
  // Only the kind is set, with no world around the block. That is enough for getBlockData to find
  // the row.
  block.set_fg("dt");
  EXPECT_EQ(block.getBlockData("name").asString(), "Dirt");
  // A property that the row does not set reads as null, so callers can ask for it without first
  // checking that it is there.
  EXPECT_TRUE(block.getBlockData("flamRate").isNull());
  // Both counters rest at -1, not 0, and giving the block a kind must not start them.
  EXPECT_EQ(block.miningCountdown, -1);
  EXPECT_EQ(block.goingIn, -1);
  EXPECT_FALSE(block.mining);
  // Setting the kind changes the data the block reads, not its class. The "dt" row names
  // blocks.Block_Dirt, yet this object was made as a plain Block and stays one; getting the
  // behaviour of a row means creating the class it names.
  EXPECT_EQ(block.getClass(), varnel::Block::classInfo());
}

}  // namespace
