#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "src/worldgen/WorldGenFixture.hpp"

namespace varnel_test {

class ChestLoot : public WorldGenTest {
 protected:
  using Loot = std::map<int, std::tuple<std::string, int32_t, int32_t>>;
  // The non-empty slots of the chest at a cell; every other slot must be the empty item.
  Loot contents(int32_t x, int32_t y) {
    quorant::Dyn slots = world->chests.get(x, y);
    EXPECT_EQ(slots.size(), 27u);
    Loot loot;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
      quorant::Dyn item = slots.get(i);
      if (item.get(0).asString() == "air") {
        EXPECT_EQ(item.size(), 4u);
        EXPECT_TRUE(isInt(item.get(1), 0));
        EXPECT_TRUE(item.get(3).isRecord() || item.get(3).isKeyed());
        continue;
      }
      // A loot entry has no extras element.
      EXPECT_EQ(item.size(), 3u);
      loot[i] = {item.get(0).asString(), item.get(1).asInt(), item.get(2).asInt()};
    }
    return loot;
  }
};

TEST_F(ChestLoot, TheNormalTableFromAKnownState) {
  game->worldGen.seed = 0;
  game->prizeChest(4, 7);
  // Eight passes; two chose the same slot (the later one stays) or slot 27 (nothing).
  EXPECT_EQ(contents(4, 7), (Loot{{6, {"gp", 1, 0}},
                                  {8, {"bk", 1, 0}},
                                  {12, {"gp", 1, 0}},
                                  {20, {"cl", 3, 0}},
                                  {23, {"StoneAxe", 1, 82}},
                                  {25, {"fw1", 2, 0}},
                                  {26, {"tag", 1, 0}}}));
  // Per pass: the table's 25 ranges, the entry and the slot.
  EXPECT_EQ(game->worldGen.seed, 105192);
  EXPECT_EQ(stepsBetween(0, game->worldGen.seed), 8 * 27);
}

TEST_F(ChestLoot, TheBonusTableFromAKnownState) {
  game->worldGen.seed = 0;
  game->prizeChest(4, 7, "bonus");
  EXPECT_EQ(contents(4, 7), (Loot{{1, {"StonePickaxe", 1, 50}},
                                  {3, {"StonePickaxe", 1, 45}},
                                  {6, {"bb", 14, 0}},
                                  {11, {"bread", 1, 0}},
                                  {14, {"sl", 2, 0}},
                                  {15, {"bb", 18, 0}},
                                  {20, {"bb", 5, 0}},
                                  {21, {"th", 3, 0}}}));
  EXPECT_EQ(stepsBetween(0, game->worldGen.seed), 8 * 10);
}

TEST_F(ChestLoot, OnlyTheExactTextBonusSelectsTheBonusTable) {
  for (const char* kind : {"Bonus", "normal", ""}) {
    game->worldGen.seed = 0;
    game->prizeChest(4, 7, kind);
    EXPECT_EQ(game->worldGen.seed, 105192) << kind;
  }
}

TEST_F(ChestLoot, AChestFilledAgainLosesItsOldContents) {
  game->worldGen.seed = 0;
  game->prizeChest(4, 7, "bonus");
  quorant::Dyn first = world->chests.get(4, 7);
  game->worldGen.seed = 1234;
  game->prizeChest(4, 7);
  EXPECT_EQ(contents(4, 7), (Loot{{3, {"or", 2, 0}},
                                  {6, {"pseed", 3, 0}},
                                  {15, {"bk", 1, 0}},
                                  {20, {"bb", 15, 0}},
                                  {22, {"fw1", 3, 0}},
                                  {26, {"tag", 1, 0}}}));
  // A new list, not the old one changed in place.
  EXPECT_EQ(first.get(14).get(0).asString(), "sl");
  EXPECT_EQ(world->chests.size(), 1u);
}

}  // namespace varnel_test
