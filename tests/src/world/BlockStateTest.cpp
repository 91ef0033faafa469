// Snapshots of a position: taking one, and writing it back as deep copies.
#include <gtest/gtest.h>

#include "src/world/WorldFixture.hpp"
#include "world/BlockState.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockState;
using varnel::CellMap;
using varnel::World;
using varnel_test::WorldTest;

// Fixture for tests that move whole sets of records between cells. The list from maps() and the
// writes in fill() must cover the same twelve maps: a map listed but not filled fails the checks
// that each target got an entry, and a map filled but not listed goes unchecked in those loops.
class BlockStateTest : public WorldTest {
 protected:
  // Every map a snapshot carries, in its field order.
  std::vector<CellMap*> maps() {
    World& w = *world;
    return {&w.states, &w.states2, &w.states3, &w.firstTimes, &w.chests, &w.toSmelt,
            &w.toGrow, &w.water,   &w.wheat,   &w.toBrew,     &w.signs,  &w.hasSignal};
  }
  // Gives the cell an entry in every listed map, with nested lists and records among them, so both
  // a lost entry and a container shared by reference can be noticed.
  void fill(int32_t x, int32_t y) {
    world->setFG(x, y, "chest");
    world->states.set(x, y, Dyn("red"));
    world->states2.set(x, y, Dyn::array({Dyn(1)}));
    world->states3.set(x, y, Dyn("name"));
    world->firstTimes.set(x, y, Dyn(true));
    world->chests.set(x, y, Dyn::array({varnel_test::item("dt", 3)}));
    world->toSmelt.set(x, y, Dyn::map({{"fuelTimer", Dyn(4)}}));
    world->toGrow.set(x, y, Dyn(true));
    world->water.set(x, y, Dyn::array({Dyn(10), Dyn(9)}));
    world->wheat.set(x, y, Dyn(6));
    world->toBrew.set(x, y, Dyn::map({{"time", Dyn(2)}}));
    world->signs.set(x, y, Dyn("hello"));
    world->hasSignal.set(x, y, Dyn::array({Dyn(16), Dyn(1)}));
  }
};

TEST_F(BlockStateTest, ASnapshotRefersToTheWorldsValues) {
  fill(3, 4);
  BlockState s = BlockState::fromBlock(3, 4, *world);
  EXPECT_EQ(s.type, "chest");
  EXPECT_EQ(s.x, 3);
  EXPECT_EQ(s.y, 4);
  // Identity, not equality: the snapshot holds the very list the world holds. Taking a snapshot
  // copies no contents; the deep copy is made when it is applied.
  EXPECT_TRUE(s.chests.same(world->chests.get(3, 4)));
  EXPECT_EQ(s.states3.asString(), "name");
  EXPECT_EQ(s.wheat.asInt(), 6);
  // A position without entries: every field null (firstTimes too, read from its map).
  BlockState empty = BlockState::fromBlock(9, 9, *world);
  EXPECT_EQ(empty.type, "air");
  EXPECT_TRUE(empty.states1.isNull());
  EXPECT_TRUE(empty.firstTimes.isNull());
  // A snapshot made from nothing starts with firstTimes false, while one read from an empty cell
  // has it null. Applying the two therefore gives different results.
  EXPECT_TRUE(BlockState().firstTimes.asBool() == false && BlockState().firstTimes.isBool());
}

TEST_F(BlockStateTest, ApplyingCopiesDeeplyToEachTarget) {
  fill(3, 4);
  BlockState s = BlockState::fromBlock(3, 4, *world);
  // Two targets from one snapshot, so that sharing between the targets shows as well as sharing
  // with the source.
  BlockState::apply(10, 4, *world, &s);
  BlockState::apply(11, 4, *world, &s);
  for (CellMap* map : maps()) {
    EXPECT_TRUE(map->has(10, 4));
    EXPECT_TRUE(map->has(11, 4));
  }
  // Each target has its own container contents.
  world->chests.get(10, 4).get(0).set(1, Dyn(1));
  // Index 1 of a slot is its count. After 1 is written into the slot at (10, 4), the other two
  // cells must still read 3; with a shared list all three would read 1.
  EXPECT_EQ(world->chests.get(11, 4).get(0).get(1).asInt(), 3);
  EXPECT_EQ(world->chests.get(3, 4).get(0).get(1).asInt(), 3);
  EXPECT_FALSE(world->toSmelt.get(10, 4).same(world->toSmelt.get(3, 4)));
  // The grid is not touched.
  EXPECT_EQ(world->getFG(10, 4), "air");
}

TEST_F(BlockStateTest, ValuesAreStoredInTheirKinds) {
  // Each field gets a value of another kind than its map keeps. The numbers 2.0 and 7 become true,
  // 3.9 is cut to 3 and not rounded to 4, 12 becomes text, and the water pair 10.0 and 4.5 becomes
  // 10 and 4, element by element.
  BlockState s;
  s.firstTimes = Dyn(2.0);
  s.toGrow = Dyn(7);
  s.wheat = Dyn(3.9);
  s.signs = Dyn(12);
  s.water = Dyn::array({Dyn(10.0), Dyn(4.5)});
  BlockState::apply(0, 0, *world, &s);
  EXPECT_TRUE(world->firstTimes.get(0, 0).isBool() && world->firstTimes.get(0, 0).asBool());
  EXPECT_TRUE(world->toGrow.get(0, 0).isBool() && world->toGrow.get(0, 0).asBool());
  EXPECT_TRUE(world->wheat.get(0, 0).isInt());
  EXPECT_EQ(world->wheat.get(0, 0).asInt(), 3);
  EXPECT_EQ(world->signs.get(0, 0).asString(), "12");
  EXPECT_TRUE(world->water.get(0, 0).deepEquals(Dyn::array({Dyn(10), Dyn(4)})));
  s.firstTimes = Dyn(0);
  BlockState::apply(0, 0, *world, &s);
  EXPECT_FALSE(world->firstTimes.get(0, 0).asBool());
}

TEST_F(BlockStateTest, EmptySnapshotsRemoveEntries) {
  // A new snapshot (or none) clears every map but leaves firstTimes false.
  fill(3, 4);
  BlockState::apply(3, 4, *world, nullptr);
  for (CellMap* map : maps()) {
    // False is a value and is stored as an entry, whereas null removes one. That is why this map
    // alone is left out of the loop and checked separately below.
    if (map == &world->firstTimes) continue;
    EXPECT_FALSE(map->has(3, 4));
  }
  EXPECT_TRUE(world->firstTimes.has(3, 4));
  EXPECT_FALSE(world->firstTimes.get(3, 4).asBool());
  // The snapshot of a position without entries removes firstTimes as well.
  fill(5, 4);
  // Here firstTimes is null like the other fields, so the loop below needs no exception.
  BlockState bare = BlockState::fromBlock(9, 9, *world);
  BlockState::apply(5, 4, *world, &bare);
  for (CellMap* map : maps()) EXPECT_FALSE(map->has(5, 4));
}

TEST_F(BlockStateTest, ABlockObjectKeepsTheSnapshotOfItsMaking) {
  fill(3, 4);
  varnel::Block* chest = world->getBlock(3, 4, true);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->get_blockState().signs.asString(), "hello");
  // Setting replaces the map's entry and leaves the old value alone, so the snapshot taken when
  // the block was made still reads the old text.
  world->signs.set(3, 4, Dyn("changed"));
  EXPECT_EQ(chest->get_blockState().signs.asString(), "hello");
  // A cell without records gets the bare snapshot of its id and position when asked.
  world->setFG(5, 4, "dt");
  varnel::Block* dirt = world->getBlock(5, 4, true);
  EXPECT_EQ(dirt->get_blockState().type, "dt");
  EXPECT_EQ(dirt->get_blockState().x, 5);
  // Null and not false: this snapshot matches one read from a cell without entries, not a
  // default-made one.
  EXPECT_TRUE(dirt->get_blockState().firstTimes.isNull());
  // The world screen's forwards.
  EXPECT_EQ(game->createBlockStateObject(3, 4).signs.asString(), "changed");
  game->applyBlockState(3, 4, nullptr);
  EXPECT_FALSE(world->signs.has(3, 4));
}

// The suffix for layer 1 is left out when writing and assumed when reading, so a key without a
// suffix parses to layer 1.
TEST(PositionKeys, TextAndBack) {
  EXPECT_EQ(CellMap::positionKey(12, 64), "blockX12Y64");
  EXPECT_EQ(CellMap::positionKey(-1, -20), "blockX-1Y-20");
  EXPECT_EQ(CellMap::positionKey(3, 7, 2), "blockX3Y7_2");
  EXPECT_EQ(CellMap::parsePositionKey("blockX-1Y-20"), (varnel::PositionKey{-1, -20, 1}));
  EXPECT_EQ(CellMap::parsePositionKey("blockX3Y7_3"), (varnel::PositionKey{3, 7, 3}));
  // Only the exact form the writer produces is accepted. Leading zeros, a negative zero, a plus
  // sign, fractions, trailing blanks, a layer of 4 and numbers beyond 32 bits are all refused, so
  // two different texts cannot name the same cell.
  for (const char* bad : {"blockX3Y", "blockXY7", "blockX3Y7_4", "blockX03Y7", "blockX-0Y7", "blockX+3Y7",
                          "blockX3.5Y7", "blockX3Y7 ", "blockX99999999999Y1", "blocky3Y7", ""})
    EXPECT_FALSE(CellMap::parsePositionKey(bad).has_value()) << bad;
}

TEST(CellMaps, KeepInsertionOrderAndTellCellsApart) {
  CellMap map;
  // Many cells of one row and one column: the packed key keeps x and y apart.
  for (int32_t i = 0; i < 40; ++i) map.set(i, 5, Dyn(i));
  for (int32_t i = 0; i < 40; ++i) map.set(5, i + 100, Dyn(1000 + i));
  map.set(-3, -7, Dyn("negative"));
  // 40 cells in the row, 40 in the column and the negative one; the row and the column do not
  // overlap.
  EXPECT_EQ(map.size(), 81u);
  EXPECT_EQ(map.get(7, 5).asInt(), 7);
  EXPECT_EQ(map.get(5, 107).asInt(), 1007);
  EXPECT_EQ(map.get(-3, -7).asString(), "negative");
  // The mirror image of (7, 5), which is set. A key that mixed up x and y would find a value here.
  EXPECT_TRUE(map.get(5, 7).isNull());
  map.set(0, 5, Dyn(-1));  // set again: keeps its place
  for (int32_t i = 1; i < 40; ++i) map.remove(i, 5);
  std::vector<std::pair<int32_t, int32_t>> cells = map.cells();
  // 39 of the 81 entries were removed. The survivors keep their order: (0, 5) still leads although
  // it was set a second time, and the column follows it.
  ASSERT_EQ(cells.size(), 42u);
  EXPECT_EQ(cells.front(), std::make_pair(0, 5));
  EXPECT_EQ(cells[1], std::make_pair(5, 100));
  EXPECT_EQ(cells.back(), std::make_pair(-3, -7));
  // Already removed by the loop above, so there is nothing to remove and the result is false.
  EXPECT_FALSE(map.remove(1, 5));
}

}  // namespace
