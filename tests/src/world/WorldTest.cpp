// The world object: its fields and resets, the block grid, chunk lookup and block objects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/ClassRegistry.hpp"
#include "src/world/WorldFixture.hpp"
#include "support/TraceCapture.hpp"
#include "world/BlockIds.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockIds;
using varnel::CellCoords;
using varnel::World;
using varnel_test::WorldTest;

TEST_F(WorldTest, ABlankWorld) {
  EXPECT_EQ(world->getFG(0, 0), "air");
  EXPECT_EQ(world->getFG(500.5, 60.5), "air");
  EXPECT_EQ(world->inventoryList.size(), 45u);
  for (int32_t slot = 0; slot < 45; ++slot)
    EXPECT_TRUE(world->inventoryItem(slot).deepEquals(varnel::ItemView::emptyItem()));
  ASSERT_EQ(world->armors.size(), 4u);
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_TRUE(world->armors.get(i).deepEquals(Dyn::array({Dyn("air"), Dyn(0), Dyn::record()})));
  EXPECT_FALSE(world->armors.get(0).get(2).same(world->armors.get(1).get(2)));  // a record of their own
  EXPECT_EQ(world->food, 1000);
  EXPECT_EQ(world->health, 20);
  EXPECT_EQ(world->air, 11);
  EXPECT_EQ(world->worldX, 500.0);
  EXPECT_EQ(world->worldY, 120.0);
  EXPECT_EQ(world->worldWidth, 1000);
  EXPECT_EQ(world->worldHeight, 120);
  EXPECT_EQ(world->sceneNum, 1);
  EXPECT_EQ(world->numberOfScenes, 3);
  EXPECT_FALSE(world->cheats.has_value());  // saved as -1: not decided
  EXPECT_EQ(world->worldVer, "1.31.1");
  EXPECT_EQ(world->fileName, "New World");
  EXPECT_EQ(world->difficulty, "normal");
  EXPECT_FALSE(world->portalCoords.has_value());
  EXPECT_TRUE(world->worldData.isNull());
  EXPECT_TRUE(world->getSaveData("scene2").isNull());
  ASSERT_TRUE(world->player);
  EXPECT_EQ(world->player->entityType, "mob");
  EXPECT_EQ(world->player->id, "char");
  EXPECT_TRUE(world->player->data.isNull());
  EXPECT_EQ(world->player->world, world.get());
  EXPECT_GT(world->lastSaveDate, 1.5e12);  // after 2017: a wall-clock date
}

TEST_F(WorldTest, SeedsAreWholeNumbersOfTheirOwn) {
  varnel_test::scriptRandom({0.123456789, 0.99999});
  World first;
  World second;
  EXPECT_EQ(first.seed, 12345.0);
  EXPECT_EQ(second.seed, 99999.0);
}

TEST_F(WorldTest, ClearingPropertiesKeepsThePlayerAndTheMobNumbering) {
  world->mobNum = 17;
  world->zombieNum = 3;
  world->batNum = 2;
  world->worldX = 12.5;
  world->worldY = -40;
  world->xSpeed = 0.3;
  world->health = 7;
  world->air = 4;
  world->fly = true;
  world->gamemode = 1;
  world->dead = 5;
  world->food = 10;
  world->tick = 99;
  world->cheats = true;
  world->setFG(3, 4, "dt");
  world->states.set(3, 4, Dyn(1));
  Dyn oldInventory = world->inventoryList;
  world->inventoryList.set(45, Dyn("kept"));
  world->inventoryList.get(0).set(0, Dyn("dt"));
  Dyn oldMobs = world->mobs;

  world->clearWorldProperties();
  EXPECT_EQ(world->mobNum, 17);
  EXPECT_EQ(world->zombieNum, 0);
  EXPECT_EQ(world->batNum, 0);
  EXPECT_EQ(world->worldX, 12.5);
  EXPECT_EQ(world->worldY, -40);
  EXPECT_EQ(world->xSpeed, 0.3);
  EXPECT_EQ(world->health, 7);
  EXPECT_EQ(world->air, 4);
  EXPECT_TRUE(world->fly);
  EXPECT_EQ(world->gamemode, 1);
  EXPECT_EQ(world->dead, 5);
  EXPECT_EQ(world->food, 1000);
  EXPECT_EQ(world->tick, 0);
  EXPECT_FALSE(world->cheats.has_value());
  EXPECT_EQ(world->getFG(3, 4), "air");
  EXPECT_TRUE(world->states.empty());
  // The inventory list stays the same object; past its 45 slots nothing is touched.
  EXPECT_TRUE(world->inventoryList.same(oldInventory));
  EXPECT_EQ(world->inventoryList.get(45).asString(), "kept");
  EXPECT_EQ(world->getInventoryItemType(0).asString(), "air");
  // Record maps are new objects: an old reference keeps what it held.
  EXPECT_FALSE(world->mobs.same(oldMobs));
}

TEST_F(WorldTest, ClearingEntitiesWithoutAGame) {
  world->entities.set("e1", Dyn(1));
  world->mobs.set("m1", Dyn(2));
  world->clearWorldEntities();
  EXPECT_EQ(world->entities.size(), 0u);
  EXPECT_EQ(world->mobs.size(), 1u);
}

TEST_F(WorldTest, ReadingAndWritingCells) {
  struct Case {
    double x, y;
    std::string write;  // "" for a read only
    bool written;
    int32_t cellX, cellY;  // where the write landed
  };
  const std::vector<Case> cases{
      {3.9, 7.2, "dt", true, 3, 7},
      {-0.5, 10, "r", true, 0, 10},  // the write takes the whole part towards zero
      {-1, 10, "r", false, 0, 0},
      {2, -0.5, "r", true, 2, 0},
      {2, -1, "r", false, 0, 0},
      {CellCoords::MAX_COLUMNS - 1, 0, "r", true, CellCoords::MAX_COLUMNS - 1, 0},
      {CellCoords::MAX_COLUMNS, 0, "r", false, 0, 0},
      {0, CellCoords::MAX_ROWS - 1, "r", true, 0, CellCoords::MAX_ROWS - 1},
      {0, CellCoords::MAX_ROWS, "r", false, 0, 0},
      {1e300, 5, "r", false, 0, 0},
      {std::nan(""), 5, "r", false, 0, 0},
      {5, std::numeric_limits<double>::infinity(), "r", false, 0, 0},
  };
  for (const Case& c : cases) {
    World w;
    EXPECT_EQ(w.setFG(c.x, c.y, c.write), c.written) << c.x << ", " << c.y;
    if (c.written) {
      EXPECT_EQ(w.getFG(c.cellX, c.cellY), c.write);
      EXPECT_GE(w.scene.width(), static_cast<size_t>(c.cellX) + 1);
    } else {
      EXPECT_EQ(w.scene.width(), 0u) << c.x << ", " << c.y;
    }
  }
  // Reads floor their coordinates; anything outside the grid or not a number is air.
  world->setFG(3, 7, "dt");
  world->setFG(0, 10, "r");
  EXPECT_EQ(world->getFG(3.9, 7.2), "dt");
  EXPECT_EQ(world->getFG(-0.5, 10), "air");
  EXPECT_EQ(world->getFG(0.5, 10.99), "r");
  EXPECT_EQ(world->getFG(std::nan(""), 10), "air");
  EXPECT_EQ(world->getFG(0, -1e300), "air");
  EXPECT_EQ(world->getFG(int64_t{3}, 7), "dt");  // other number types take the float path
}

TEST(CellCoordsTest, FloorAndWholePart) {
  const double inf = std::numeric_limits<double>::infinity();
  const int32_t OUT = CellCoords::OUTSIDE;
  struct Case {
    double v;
    int32_t floor, trunc;
  };
  for (const Case& c : std::vector<Case>{{3.9, 3, 3},
                                         {-0.5, -1, 0},
                                         {-1.0, -1, -1},
                                         {-1.5, -2, -1},
                                         {-0.0, 0, 0},
                                         {7.0, 7, 7},
                                         {-1073741823.5, -1073741824, -1073741823},
                                         {1073741823.5, 1073741823, 1073741823},
                                         {CellCoords::LIMIT, OUT, OUT},
                                         {-CellCoords::LIMIT, OUT, OUT},
                                         {1e300, OUT, OUT},
                                         {-inf, OUT, OUT},
                                         {std::nan(""), OUT, OUT}}) {
    EXPECT_EQ(CellCoords::floor(c.v), c.floor) << c.v;
    EXPECT_EQ(CellCoords::trunc(c.v), c.trunc) << c.v;
  }
}

TEST_F(WorldTest, TheGridGrowsWithGapsOfAir) {
  EXPECT_TRUE(world->setFG(50, 3, "dt"));
  EXPECT_EQ(world->scene.width(), 51u);
  EXPECT_EQ(world->getFG(20, 0), "air");  // a missing column
  EXPECT_EQ(world->getFG(50, 2), "air");  // a gap in the column
  EXPECT_EQ(world->getFG(50, 4), "air");  // past the column's end
  // Writing air stores the empty cell.
  EXPECT_TRUE(world->setFG(50, 3, "air"));
  EXPECT_EQ(world->getFGIndex(50, 3), BlockIds::AIR);
  EXPECT_EQ(world->getFG(50, 3), "air");
  // A cell read is the id table's own string: the same object every time, none made.
  world->setFG(1, 1, "dt");
  EXPECT_EQ(&world->getFG(1, 1), &BlockIds::name(*BlockIds::find("dt")));
}

TEST_F(WorldTest, UndefinedAndForeignIds) {
  EXPECT_TRUE(world->setFG(1, 1, "dt"));
  EXPECT_TRUE(world->setFG(1, 1, "undefined"));
  EXPECT_TRUE(varnel_test::traced("Warning: type is undefined"));
  EXPECT_EQ(world->getFG(1, 1), "air");
  // An id the block table does not know, as a save or a command may write it, is kept as it is.
  EXPECT_TRUE(world->setFG(2, 2, "someOldBlock"));
  EXPECT_EQ(world->getFG(2, 2), "someOldBlock");
  EXPECT_GT(*BlockIds::find("someOldBlock"), BlockIds::ofRow(varnel::BlockData::ROW_COUNT - 1));
}

TEST_F(WorldTest, SaplingsAndGoldenSeedsRegisterForGrowth) {
  world->setFG(4, 5, "sl");
  world->setFG(6, 5, "gasd");
  world->setFG(8, 5, "dt");
  world->setFG(-1, 5, "sl");  // refused: no registration either
  EXPECT_EQ(world->toGrow.size(), 2u);
  EXPECT_TRUE(world->toGrow.get(4, 5).asBool());
  EXPECT_TRUE(world->toGrow.get(6, 5).asBool());
}

TEST_F(WorldTest, ChunkKeysAndTiles) {
  struct Case {
    double x, y;
    int32_t cx, cy;
  };
  for (const Case& c :
       std::vector<Case>{{0, 8, 0, 1}, {7.9, 15.9, 0, 1}, {-1, 0, -1, 0}, {-8, -8.5, -1, -2}, {8, 0, 1, 0}}) {
    varnel::WorldChunk* chunk = world->getChunk(c.x, c.y, true);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->chunkX, c.cx) << c.x;
    EXPECT_EQ(chunk->chunkY, c.cy) << c.y;
    EXPECT_EQ(world->chunks.count(varnel::ChunkKey{1, c.cx, c.cy}), 1u);
  }
  EXPECT_EQ((varnel::ChunkKey{1, 0, 1}.text()), "1:0,1");
  // Without create nothing is added.
  size_t before = world->chunks.size();
  EXPECT_EQ(world->getChunk(100, 100), nullptr);
  EXPECT_EQ(world->getChunk(std::nan(""), 0, true), nullptr);
  EXPECT_EQ(world->chunks.size(), before);
  // Another scene keeps chunks of its own.
  EXPECT_NE(world->getChunkIn(2, 0, 8, true), world->getChunk(0, 8));

  varnel::WorldChunk* chunk = world->getChunk(0, 8);
  varnel::Block* tile = chunk->tile(2, 5)->asBlock();
  EXPECT_EQ(tile->x, 2);
  EXPECT_EQ(tile->y, 13);
  EXPECT_EQ(tile->get_blockID(), "blockX2Y13");
  EXPECT_EQ(tile->worldChunk, chunk);
  EXPECT_EQ(tile->world, world.get());
  EXPECT_EQ(tile->getClass(), varnel::Block::classInfo());  // air gets a plain block
}

TEST_F(WorldTest, BlockObjectsFollowTheGrid) {
  world->setFG(2, 13, "dt");
  // Reading a block object creates nothing unless asked.
  EXPECT_EQ(world->getBlock(2, 13), nullptr);
  EXPECT_TRUE(world->chunks.empty());
  varnel::Block* dirt = world->getBlock(2, 13, true);
  ASSERT_NE(dirt, nullptr);
  EXPECT_EQ(dirt->get_fg(), "dt");
  EXPECT_EQ(world->getBlock(2.7, 13.2), dirt);
  // An air cell answers null although its chunk holds an object for it.
  EXPECT_EQ(world->getBlock(3, 13, true), nullptr);
  EXPECT_NE(world->getChunk(3, 13)->tile(3, 5), nullptr);

  // A write to a loaded cell replaces its object: the old one is destroyed first.
  varnel_test::LoggingBlock& old = plant(2, 13, "old");
  quorant::Ref<varnel::Block> keep(&old);
  world->setFG(2, 13, "r");
  EXPECT_EQ(old.destroyed, 1);
  varnel::Block* stone = world->getBlock(2, 13);
  ASSERT_NE(stone, nullptr);
  EXPECT_NE(stone, keep.get());
  EXPECT_EQ(stone->get_fg(), "r");

  // After the chunks are dropped, the lookup makes a chunk again only when asked.
  world->resetWorldChunks();
  EXPECT_TRUE(world->chunks.empty());
  EXPECT_EQ(world->getBlock(2, 13), nullptr);
  EXPECT_NE(world->getBlock(2, 13, true), nullptr);
  // The dropped object that someone still held no longer points at its chunk.
  EXPECT_EQ(keep->worldChunk, nullptr);
}

TEST_F(WorldTest, ABlockOutsideItsChunkIsRefused) {
  varnel::WorldChunk* chunk = world->getChunk(0, 0, true);
  varnel::CellObject* before = chunk->tile(0, 0);
  chunk->createBlock(8, 0);
  EXPECT_TRUE(varnel_test::traced("ERROR: Block (8, 0) does not belong to chunk (0, 0)"));
  EXPECT_EQ(chunk->tile(0, 0), before);
}

TEST_F(WorldTest, EachCellIsMadeOfTheClassItsRowNames) {
  world->setFG(1, 1, "r");   // no class of its own
  world->setFG(2, 1, "dt");  // Block_Dirt
  EXPECT_EQ(world->getBlock(1, 1, true)->getClass(), varnel::Block::classInfo());
  EXPECT_EQ(world->getBlock(2, 1, true)->getClass()->name, "blocks.Block_Dirt");

  // A named class whose objects are no cell objects gives the plain block, and says so.
  const quorant::ClassInfo saved = *quorant::ClassRegistry::findClass("blocks.Block_Dirt");
  struct Restore {
    const quorant::ClassInfo& info;
    ~Restore() { quorant::ClassRegistry::registerClass(info); }
  } restore{saved};
  quorant::ClassInfo odd = saved;
  odd.factory = [] { return quorant::Ref<quorant::Object>(new quorant::Object()); };
  quorant::ClassRegistry::registerClass(odd);
  world->setFG(3, 1, "dt");
  varnel::Block* made = world->getBlock(3, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getClass(), varnel::Block::classInfo());
  EXPECT_EQ(made->get_fg(), "dt");
  EXPECT_TRUE(varnel_test::traced("Warning: class blocks.Block_Dirt of \"dt\" does not make blocks"));
}

TEST_F(WorldTest, SignalsAndFire) {
  world->hasSignal.set(3, 4, Dyn::array({Dyn(15), Dyn(1)}));
  world->hasSignal.set(5, 4, Dyn::array({Dyn(), Dyn(0)}));
  EXPECT_EQ(world->getSignal(3, 4), 15);
  EXPECT_EQ(world->getSignal(3.5, 4), 0);  // the key of a fraction never matches
  EXPECT_EQ(world->getSignal(5, 4), 0);
  EXPECT_EQ(world->getSignal(9, 9), 0);
  world->setFG(0, 0, "n");
  world->setFG(1, 0, "magma");
  world->setFG(2, 0, "wp");
  world->setFG(3, 0, "r");
  EXPECT_TRUE(world->canBeOnFire(0, 0));
  EXPECT_TRUE(world->canBeOnFire(1, 0));
  EXPECT_EQ(world->canBeOnFire(2, 0), !varnel::BlockData::get("wp", "flamRate").isNull());
  EXPECT_FALSE(world->canBeOnFire(3, 0));
  EXPECT_FALSE(world->canBeOnFire(9, 9));
}

TEST_F(WorldTest, TheIdTable) {
  // Air is 0; the block table's rows follow in order; the table's own air row reads as air too.
  EXPECT_EQ(BlockIds::name(BlockIds::AIR), "air");
  EXPECT_EQ(*BlockIds::find("air"), BlockIds::AIR);
  std::span<const std::string_view> rows = varnel::BlockData::rowIds();
  ASSERT_EQ(rows.size(), varnel::BlockData::ROW_COUNT);
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(BlockIds::name(BlockIds::ofRow(r)), rows[r]);
    EXPECT_EQ(*BlockIds::find(rows[r]), BlockIds::ofRow(r));
    EXPECT_EQ(rows[r], varnel::BlockData::idAt(r));
  }
  EXPECT_FALSE(BlockIds::find("neverWrittenAnywhere").has_value());
  auto added = BlockIds::intern("writtenOnce");
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(BlockIds::intern("writtenOnce"), added);
  EXPECT_EQ(BlockIds::name(*added), "writtenOnce");
  EXPECT_EQ(BlockIds::name(static_cast<BlockIds::Index>(BlockIds::size())), "air");  // never handed out
}

// A cell's number answers its block's true properties as the id's own row does, without
// looking the id up; an id from outside the table has none.
TEST_F(WorldTest, IdNumbersAnswerTheirRowsProperties) {
  std::span<const std::string_view> rows = varnel::BlockData::rowIds();
  std::string wrong;
  for (size_t r = 0; r < rows.size(); ++r) {
    const BlockIds::Index index = BlockIds::ofRow(r);
    EXPECT_EQ(BlockIds::rowOf(index), std::optional<size_t>(r)) << rows[r];
    for (size_t p = 0; p < varnel::BLOCK_PROP_COUNT; ++p) {
      const auto prop = static_cast<varnel::BlockProp>(p);
      const bool expected = varnel::BlockTraits::isTrue(rows[r], prop);
      if (BlockIds::propIsTrue(index, prop) != expected || ((BlockIds::trueProps(index) >> p & 1) != 0) != expected)
        wrong += std::string(rows[r]) + "." + std::string(varnel::blockPropName(prop)) + " ";
    }
  }
  EXPECT_EQ(wrong, "");
  EXPECT_TRUE(BlockIds::propIsTrue(*BlockIds::find("wr"), varnel::BlockProp::LIQUID_COLLISION));
  const BlockIds::Index outside = *BlockIds::intern("neverInTheTable");
  EXPECT_FALSE(BlockIds::rowOf(outside).has_value());
  EXPECT_EQ(BlockIds::trueProps(outside), 0u);
}

}  // namespace
