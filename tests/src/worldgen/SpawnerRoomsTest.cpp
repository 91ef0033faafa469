#include <gtest/gtest.h>

#include "src/worldgen/WorldGenFixture.hpp"

namespace varnel_test {

class SpawnerRooms : public WorldGenTest {
 protected:
  void SetUp() override {
    WorldGenTest::SetUp();
    fill(0, 0, 24, 10, "r");
    fill(2, 3, 6, 5, "wr");  // water inside the box is overwritten too
  }
  // The chests standing in the room's floor row + 1.
  std::vector<int32_t> chestColumns(int32_t y) const {
    std::vector<int32_t> columns;
    for (int32_t x = 0; x <= 24; ++x)
      if (world->getFG(x, y) == "chest") columns.push_back(x);
    return columns;
  }
};

TEST_F(SpawnerRooms, ANarrowRoomWithTwoChests) {
  // State 3: w = 0, two chests.
  game->worldGen.seed = 3;
  game->makeMobSpawner(16, 2);
  expectGolden("spawner_room_two_chests", "makeMobSpawner(16, 2) in stone from state 3", 0, 0, 24, 10);
  EXPECT_EQ(chestColumns(3), (std::vector<int32_t>{7, 13}));
  for (int32_t x : {7, 13}) EXPECT_EQ(world->chests.get(x, 3).size(), 27u);
  EXPECT_EQ(world->getFG(10, 3), "mobSpawner");
  // Column x itself and the one left of the room stay stone.
  for (int32_t y = 0; y <= 10; ++y) {
    EXPECT_EQ(world->getFG(16, y), "r");
    EXPECT_EQ(world->getFG(5, y), y >= 3 && y <= 5 ? "wr" : "r");
  }
  // w, t, then each chest's eight passes of 27 draws.
  EXPECT_EQ(stepsBetween(3, game->worldGen.seed), 2 + 2 * 8 * 27);
}

TEST_F(SpawnerRooms, AWideRoomWithOneChestOnTheRight) {
  // State 11: w = 1, one chest, side 0: right.
  game->worldGen.seed = 11;
  game->makeMobSpawner(16, 2);
  expectGolden("spawner_room_wide", "makeMobSpawner(16, 2) in stone from state 11", 0, 0, 24, 10);
  EXPECT_EQ(chestColumns(3), (std::vector<int32_t>{14}));
  EXPECT_EQ(world->chests.size(), 1u);
  EXPECT_EQ(world->getFG(15, 3), "cs");  // the wall reaches x - 1
  EXPECT_EQ(world->getFG(5, 3), "cs");   // and x - 11
  EXPECT_EQ(stepsBetween(11, game->worldGen.seed), 3 + 8 * 27);
}

}  // namespace varnel_test
