#include <gtest/gtest.h>

#include <string>

#include "src/worldgen/WorldGenFixture.hpp"

namespace varnel_test {

class StrongholdPieces : public WorldGenTest {
 protected:
  void SetUp() override {
    WorldGenTest::SetUp();
    fill(0, 0, 16, 16, "r");
  }
  void fresh() {
    newWorld();
    fill(0, 0, 16, 16, "r");
  }
};

TEST_F(StrongholdPieces, EveryKindOfRoom) {
  struct Case {
    const char* kind;
    const char* golden;
    int steps;  // -1: checked below
  };
  // A 12 x 6 room at (2, 2): 55 inner cells that each draw once; only "empty2" draws for its
  // border (36 cells); the library draws again where the first draw is not 1; the chest room
  // fills its chest.
  const Case cases[] = {
      {"library", "room_library", -1},   {"chest1", "room_chest", 55 + 8 * 27},
      {"fountain", "room_fountain", 55}, {"mob spawner", "room_spawner", 55},
      {"lava", "room_lava", 55},         {"acid", "room_acid", 55},
      {"portal", "room_portal", 55},     {"empty2", "room_empty2", 55 + 36},
      {"hall", "room_plain", 55},  // any other text: the plain room
  };
  for (const Case& c : cases) {
    fresh();
    game->worldGen.seed = 2024;
    game->buildRoom(2, 2, 12, 6, c.kind);
    expectGolden(c.golden, std::string("buildRoom(2, 2, 12, 6, \"") + c.kind + "\") in stone from state 2024", 0, 0, 16,
                 10);
    int steps = stepsBetween(2024, game->worldGen.seed);
    if (c.steps >= 0)
      EXPECT_EQ(steps, c.steps) << c.kind;
    else
      EXPECT_TRUE(steps > 55 && steps <= 110) << c.kind << ": " << steps;
  }
}

TEST_F(StrongholdPieces, TorchesAndChestsCarryTheirRecords) {
  game->worldGen.seed = 2024;
  game->buildRoom(2, 2, 12, 6, "library");
  EXPECT_EQ(world->getFG(5, 6), "th");
  EXPECT_TRUE(isInt(world->states.get(5, 6), 2));
  EXPECT_TRUE(isInt(world->states.get(11, 6), 3));
  fresh();
  game->buildRoom(2, 2, 12, 6, "chest1");
  EXPECT_TRUE(isInt(world->states.get(7, 5), 1));
  EXPECT_TRUE(isInt(world->states.get(9, 5), 1));
  EXPECT_EQ(world->getFG(8, 4), "chest");
  EXPECT_EQ(world->chests.get(8, 4).size(), 27u);
}

TEST_F(StrongholdPieces, Halls) {
  // From state 5 both ends get iron doors, from 11 wooden doors, from 8 only the left end a door
  // (iron); from state 0 the hall is tall.
  struct Case {
    double state;
    const char* golden;
    const char* what;
  };
  for (const Case& c : {Case{5, "hall_iron_doors", "a low hall with two iron doors"},
                        Case{11, "hall_wooden_doors", "a low hall with two wooden doors"},
                        Case{8, "hall_one_door", "a low hall with an iron door on the left only"},
                        Case{0, "hall_tall", "a tall hall"}}) {
    fresh();
    game->worldGen.seed = c.state;
    game->buildHall(4, 2);
    expectGolden(c.golden, std::string("buildHall(4, 2) in stone: ") + c.what, 2, 0, 12, 10);
  }
}

TEST_F(StrongholdPieces, LaddersAndStaircases) {
  const double before = game->worldGen.seed;
  game->buildLadder(3, 1);
  expectGolden("ladder", "buildLadder(3, 1) in stone", 0, 0, 6, 12);

  fresh();
  game->buildStaircase("up", 3, 1);
  expectGolden("staircase_up", "buildStaircase(\"up\", 3, 1) in stone", 1, 0, 11, 15);
  EXPECT_EQ(world->getFG(9, 2), "air");  // (x + 6, y + 1)

  fresh();
  game->buildStaircase("down", 3, 11);
  expectGolden("staircase_down", "buildStaircase(\"down\", 3, 11) in stone", 1, 0, 11, 15);

  fresh();
  game->buildStaircase("Up", 3, 1);
  game->buildStaircase("", 3, 1);
  for (int32_t x = 0; x <= 16; ++x)
    for (int32_t y = 0; y <= 16; ++y) EXPECT_EQ(world->getFG(x, y), "r");
  EXPECT_EQ(game->worldGen.seed, before);
}

}  // namespace varnel_test
