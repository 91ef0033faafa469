// Whole generations: the same seed text gives the same world, sliced or not; what the settings
// change; the Nether and the End; golden pictures of a seeded world around its landmarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ios>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "src/worldgen/GenerationFixture.hpp"
#include "world/BlockIds.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel_test {

using Generation = GenerationTest;

TEST_F(Generation, TheSameSeedTextGivesTheSameWorldWithAndWithoutSlicing) {
  frozenClock();
  overworld("12345");
  const int64_t wholeCalls = 3;  // the columns, the stronghold, the features
  const uint64_t whole = worldHash();
  EXPECT_TRUE(game->worldGen.making);
  EXPECT_TRUE(world->chunks.empty());  // generation makes no chunk, so no block object exists

  racingClock();
  newGame(300);
  game->worldGen.firstTime = true;
  game->initializeWorldGen(std::string("12345"), quorant::Dyn(false), 0, false, false);
  const int64_t slicedCalls = runPasses();
  EXPECT_EQ(worldHash(), whole);
  // One run of steps between two clock reads per call.
  EXPECT_GT(slicedCalls, 300 * 80 / varnel::WorldGenerator::STEPS_PER_CLOCK_READ + wholeCalls);

  frozenClock();
  overworld("12346");
  EXPECT_NE(worldHash(), whole);
}

// The whole worlds of three seeds, each of its three scenes at the full size, hashed: any change
// in what a seed makes, however small and wherever it lands, fails here.
TEST_F(Generation, ThreeSeedsMakeTheSameThreeScenesAsBefore) {
  frozenClock();
  struct Case {
    const char* seed;
    uint64_t overworld, nether, end;
  };
  const Case cases[] = {
      {"12345", 0xc4b2dc77999a759bull, 0x0a3b3c94bca34f57ull, 0xfa8d16de119f2118ull},
      {"hello world seed", 0x778b064b0c9f5be0ull, 0x5c10aa67a6cbfa0aull, 0x9333ae6bd3f56ddfull},
      // A negative seed: the sequence's state goes through a negative value first.
      {"-77", 0xecaeb290db448acbull, 0xd711191a2e74712cull, 0x25dd97ee77829172ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    overworld(c.seed, 1000, false, quorant::Dyn(false), 0, true);
    EXPECT_EQ(worldHash(), c.overworld) << std::hex << worldHash();
    newGame(1000);
    otherScene(2, c.seed);
    EXPECT_EQ(worldHash(), c.nether) << std::hex << worldHash();
    newGame(1000);
    otherScene(3, c.seed);
    EXPECT_EQ(worldHash(), c.end) << std::hex << worldHash();
  }
}

TEST_F(Generation, APartyGameWorldDrawsMoreAndDiffers) {
  frozenClock();
  overworld("12345");
  const uint64_t plain = worldHash();
  overworld("12345", 300, true);
  EXPECT_NE(worldHash(), plain);
}

TEST_F(Generation, CheatsAndCreativeChangeOnlyTheJCell) {
  frozenClock();
  overworld("abc", 300, false, quorant::Dyn(false), 0);
  std::shared_ptr<varnel::World> fair = world;  // the next generation makes a new world
  for (auto [cheats, mode] : {std::pair{quorant::Dyn(true), 0}, std::pair{quorant::Dyn(false), 1}}) {
    overworld("abc", 300, false, cheats, mode);
    int differences = 0;
    for (int32_t x = 0; x < 300; ++x) {
      for (int32_t y = 0; y < 40; ++y) {
        if (fair->getFG(x, y) == world->getFG(x, y)) continue;
        ++differences;
        EXPECT_EQ(fair->getFG(x, y), "j");
        EXPECT_EQ(world->getFG(x, y), "r");
      }
    }
    EXPECT_EQ(differences, 1);
  }
}

TEST_F(Generation, AnOreFrequencyTakesEffectAndANewScreensDefaultsComeBack) {
  frozenClock();
  const varnel::BlockIds::Index diamond = varnel::BlockIds::intern("dmore").value_or(varnel::BlockIds::AIR);
  auto diamonds = [&] {
    int32_t n = 0;
    for (size_t x = 0; x < world->scene.width(); ++x)
      for (varnel::BlockIds::Index cell : world->scene.column(static_cast<int32_t>(x))) n += cell == diamond;
    return n;
  };
  overworld("12345");
  const uint64_t plain = worldHash();
  const int32_t plainDiamonds = diamonds();
  newGame(300);
  game->worldGen.firstTime = true;
  game->worldGen.diamondFrequency = 200;
  game->initializeWorldGen(std::string("12345"), quorant::Dyn(false), 0, false, false);
  runPasses();
  EXPECT_GT(diamonds(), 2 * plainDiamonds + 50);
  // The chances prepared for the last frequencies must not outlive them.
  overworld("12345");
  EXPECT_EQ(worldHash(), plain);
}

TEST_F(Generation, TheNetherAndTheEndRestartFromTheSeed) {
  frozenClock();
  for (int32_t sceneNum : {2, 3}) {
    SCOPED_TRACE(sceneNum);
    newGame(300);
    otherScene(sceneNum, "12345");
    const uint64_t fresh = worldHash();
    // The same scene reached after the overworld was generated (and the save was made).
    overworld("12345");
    world->savee();
    world->biomeList.clear();
    world->snowRegions = quorant::Dyn::intMap();
    world->firstTimes.clear();
    world->chests.clear();
    world->water.clear();
    world->states.clear();
    world->endPortal = {};
    game->worldGen.caves = quorant::Dyn::array();
    otherScene(sceneNum, "12345");
    EXPECT_EQ(worldHash(), fresh);
    EXPECT_TRUE(game->worldGen.making);
    EXPECT_FALSE(game->worldGen.generateNether || game->worldGen.generateEnder);
  }
}

TEST_F(Generation, TheOverworldAroundTheSpawnColumn) {
  frozenClock();
  overworld("12345", 1000, false, quorant::Dyn(false), 0, true);
  // Column x's biome is at x + 1; index 0 was written by the column left of the world.
  ASSERT_EQ(world->biomeList.size(), 1001u);
  EXPECT_EQ(game->getBiome(500 + 1), world->biomeList[501]);
  expectGolden("overworld_spawn", "the overworld of \"12345\" (1000 x 120, bonus chest) around the spawn column 500",
               470, 60, 530, 125);
  // Bedrock: the floor from 0 to W - 2, the walls in columns 0 and W - 1 up to row 300.
  for (int32_t x : {0, 1, 500, 998, 999}) EXPECT_EQ(world->getFG(x, 0), "br") << x;
  for (int32_t y : {1, 150, 300}) {
    EXPECT_EQ(world->getFG(0, y), "br");
    EXPECT_EQ(world->getFG(999, y), "br");
  }
  EXPECT_NE(world->getFG(0, 301), "br");
  // The height stays between 0.7 and 1.1 of the world's height (and a little for the steps).
  for (int32_t x = 1; x < 999; ++x) {
    int32_t top = static_cast<int32_t>(world->scene.column(x).size());
    int32_t ground = 0;
    for (int32_t y = std::min(top, 140); y > 0 && ground == 0; --y)
      if (world->getFG(x, y) == "dt" || world->getFG(x, y) == "sd" || world->getFG(x, y) == "myc" ||
          world->getFG(x, y) == "cs")
        ground = y;
    if (ground != 0) {
      EXPECT_GE(ground, 60) << x;
    }
  }
}

TEST_F(Generation, TheStrongholdsRoomsAndPortal) {
  frozenClock();
  newGame(1000);
  game->initializeWorldGen(std::string("12345"));
  game->worldGen.generatingWorld = 2;  // the stronghold alone, on an empty world
  game->ef2();
  EXPECT_EQ(game->worldGen.generatingWorld, 3);
  const auto sx = static_cast<int32_t>(world->endPortal.x) - 132;
  EXPECT_EQ(world->endPortal.y, 249);
  // Everything stands within the grid's columns, from the lowest room row up to the highest.
  int32_t top = 0;
  for (size_t x = 0; x < world->scene.width(); ++x) {
    const int32_t length = static_cast<int32_t>(world->scene.column(static_cast<int32_t>(x)).size());
    if (length > 0) {
      EXPECT_GE(static_cast<int32_t>(x), sx - 6);
      EXPECT_LE(static_cast<int32_t>(x), sx + 18 * 15 + 18);
    }
    top = std::max(top, length - 1);
  }
  EXPECT_EQ(top, 256);  // this walk was once forced up to row 10 of the grid
  expectGolden("stronghold", "the stronghold of \"12345\" on an empty world 1000 wide", sx - 6, 150, sx + 18 * 15 + 18,
               top);
}

TEST_F(Generation, TheNether) {
  frozenClock();
  newGame(1000);
  otherScene(2, "12345");
  expectGolden("nether_arrival", "the Nether of \"12345\" (1000 x 120) around the arrival room", 485, 20, 515, 45);
  // Bedrock: the left wall, the floor and the ceiling up to W - 2, the right wall at W - 2.
  for (int32_t y : {0, 60, 119}) {
    EXPECT_EQ(world->getFG(0, y), "br");
    EXPECT_EQ(world->getFG(998, y), "br");
  }
  for (int32_t x : {0, 500, 998}) {
    EXPECT_EQ(world->getFG(x, 0), "br");
    EXPECT_EQ(world->getFG(x, 119), "br");
  }
  EXPECT_NE(world->getFG(999, 119), "br");
  EXPECT_NE(world->getFG(999, 0), "br");
  EXPECT_EQ(world->mobs.size(), 0u);
}

TEST_F(Generation, TheEnd) {
  frozenClock();
  newGame(1000);
  otherScene(3, "12345");
  expectGolden("end_arrival", "the End of \"12345\" (1000 x 120) around the arrival platform at 167", 155, 40, 180, 70);
  expectGolden("end_structure", "the End of \"12345\": the floating structure beyond the last column", 330, 50, 360, 66);
  EXPECT_EQ(world->signs.get(355, 62).asString(), "\nYou found the edge of the End!");
  // Sixteen pillars, each with its crystal above it.
  EXPECT_EQ(world->enderCrystals.size(), 16u);
  for (const std::string& key : world->enderCrystals.keys()) {
    const quorant::Dyn cell = world->enderCrystals.get(key);
    EXPECT_EQ(key, varnel::CellMap::positionKey(cell.get(0).asInt(), cell.get(1).asInt()));
    EXPECT_EQ(world->getFG(cell.get(0).asInt(), cell.get(1).asInt() - 1), "ob");
  }
  // The dragon.
  ASSERT_EQ(world->mobs.size(), 1u);
  const quorant::Dyn dragon = world->mobs.get("mob1");
  EXPECT_EQ(dragon.get("type").asString(), "enderdragon");
  EXPECT_EQ(dragon.get("health").asInt(), 333);
  EXPECT_TRUE(dragon.get("official").asBool());
  EXPECT_EQ(dragon.get("x").asFloat(), 50);
  EXPECT_EQ(dragon.get("y").asFloat(), 80);
  EXPECT_EQ(world->mobNum, 1);
}

}  // namespace varnel_test
