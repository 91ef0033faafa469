// The set-up of a scene's generation and what the generation step does with the clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "quorant/Clock.hpp"
#include "src/worldgen/GenerationFixture.hpp"
#include "worldgen/WorldGenerator.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel_test {

using GenerationSetUp = GenerationTest;

TEST_F(GenerationSetUp, FirstBiomeCountdownHeightAndSlopePerSeedText) {
  struct Case {
    const char* text;
    const char* biome;
    int32_t countdown;
    double height;
    int32_t slope;
    int draws;
  };
  for (const Case& c : {Case{"0", "water", 55, 94, -1, 6}, Case{"12345", "forest", 40, 89, -1, 4},
                        Case{"abc", "desert", 42, 89, 0, 7}}) {
    SCOPED_TRACE(c.text);
    newGame(1000);
    game->initializeWorldGen(std::string(c.text), quorant::Dyn(false), 0, true, true);
    EXPECT_EQ(game->worldGen.biome.value_or("-"), c.biome);
    EXPECT_EQ(game->worldGen.timeUntilNextBiome, c.countdown);
    EXPECT_EQ(game->worldGen.lastWorldHeight, c.height);
    EXPECT_EQ(game->worldGen.slope, c.slope);
    EXPECT_EQ(stepsBetween(varnel::WorldRandom::stringToSeed(c.text), game->worldGen.seed), c.draws);
    EXPECT_EQ(game->worldGen.currentY, static_cast<int32_t>(c.height));
    EXPECT_EQ(game->worldGen.currentX, 0);
    EXPECT_EQ(game->worldGen.generatingWorld, 1);
    // The overworld keeps the new world's settings.
    EXPECT_EQ(world->seedNum, c.text);
    EXPECT_EQ(world->seed, varnel::WorldRandom::stringToSeed(c.text));
    EXPECT_EQ(world->cheats, std::optional<bool>(false));
    EXPECT_EQ(world->gamemode, 0);
    EXPECT_TRUE(world->hardcore);
    EXPECT_EQ(world->difficulty, "hard");
    EXPECT_TRUE(game->worldGen.bonusChest);
    // Columns 0 to width + 5 exist, empty.
    EXPECT_EQ(world->scene.width(), 1006u);
  }
}

TEST_F(GenerationSetUp, AnAbsentSeedTextIsDrawnAndAnEmptyOneKept) {
  newGame(100);
  game->initializeWorldGen(std::nullopt);
  EXPECT_LE(world->seedNum.size(), 6u);
  EXPECT_FALSE(world->seedNum.empty());
  EXPECT_EQ(world->seedNum.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(world->cheats, std::optional<bool>(true));  // cheats are on when not given
  EXPECT_EQ(world->gamemode, 1);
  EXPECT_EQ(world->difficulty, "normal");

  newGame(100);
  game->initializeWorldGen(std::string());
  EXPECT_EQ(world->seedNum, "");
  EXPECT_EQ(world->seed, 0);
}

TEST_F(GenerationSetUp, AnotherSceneKeepsTheWorldsSettingsAndRestartsFromTheSeed) {
  newGame(100);
  game->initializeWorldGen(std::string("12345"), quorant::Dyn(false), 0, false, true);
  const double afterOverworld = game->worldGen.seed;
  world->gameRules.set("keepinventory", quorant::Dyn(true));
  game->worldGen.bonusChest = false;
  game->worldGen.seed = 777;  // wherever the overworld left the sequence
  world->sceneNum = 2;
  game->initializeWorldGen(std::string("12345"), quorant::Dyn(true), 1, true, true);
  EXPECT_EQ(game->worldGen.seed, afterOverworld);
  EXPECT_EQ(world->seedNum, "12345");
  EXPECT_EQ(world->cheats, std::optional<bool>(false));
  EXPECT_EQ(world->gamemode, 0);
  EXPECT_FALSE(world->hardcore);
  EXPECT_TRUE(world->gameRules.has("keepinventory"));
  EXPECT_FALSE(game->worldGen.bonusChest);
}

TEST_F(GenerationSetUp, GetBiomeReadsTheRecordedListOnly) {
  newGame(100);
  world->biomeList = {"forest", "water"};
  EXPECT_EQ(game->getBiome(0), std::optional<std::string>("forest"));
  EXPECT_EQ(game->getBiome(1), std::optional<std::string>("water"));
  EXPECT_EQ(game->getBiome(-1), std::nullopt);
  EXPECT_EQ(game->getBiome(2), std::nullopt);
}

TEST_F(GenerationSetUp, AColumnPassRunsHalfASecondPerCallReadingTheClockEveryFewHundredSteps) {
  // A world so high that the first column holds every step of both calls: each step moves the
  // row cursor one down.
  newGame(100, 3000);
  game->initializeWorldGen(std::string("12345"));
  const int32_t top = game->worldGen.currentY;
  constexpr int32_t K = varnel::WorldGenerator::STEPS_PER_CLOCK_READ;
  ASSERT_GT(top, 7 * K);
  int64_t reads = 0;
  // The clock moves 100 ms at every read: the deadline is read first (600 ms), then once after
  // each run of K steps, and the call stops at the first read past the deadline, the sixth.
  quorant::Clock::setSource([&reads, t = int64_t{0}]() mutable {
    ++reads;
    return t += 100;
  });
  game->ef2();
  EXPECT_EQ(reads, 7);
  EXPECT_EQ(game->worldGen.currentY, top - 6 * K);
  // A clock that is always past the deadline still lets one run of K steps go.
  reads = 0;
  quorant::Clock::setSource([&reads, t = int64_t{0}]() mutable {
    ++reads;
    return t += 1000;
  });
  game->ef2();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(game->worldGen.currentY, top - 7 * K);
}

}  // namespace varnel_test
