// Water, lava and acid: the flow cell by cell, drying up, falling, gap filling, what the liquids
// wash away or eat, the meeting of water with lava and acid, and what each does besides flowing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/fluids/Block_Water.hpp"
#include "blocks/fluids/LiquidLevels.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Text.hpp"
#include "render/Lighting.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "world/FrameRate.hpp"

namespace liquids_test {

using quorant::Dyn;

constexpr int PERIOD = 24;  // frames between two flow steps at 50 frames per second

class LiquidBlocks : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    // A free floor row: stone at row 9, air from row 10 up.
    clear(0, 10, 39, 30);
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }

  // The pair of a cell as text, "-" for none.
  std::string pair(int32_t x, int32_t y) const {
    std::optional<varnel::LevelPair> p = varnel::LiquidLevels::at(*world, x, y);
    if (!p) return "-";
    return quorant::cat(p->left, ",", p->right);
  }
  std::vector<std::string> row(int32_t x0, int32_t x1, int32_t y) const {
    std::vector<std::string> out;
    for (int32_t x = x0; x <= x1; ++x) out.push_back(at(x, y) == "air" ? "air" : at(x, y) + " " + pair(x, y));
    return out;
  }
  // A record of everything the liquids wrote, to see that nothing more is.
  std::string snapshot(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const {
    std::string out;
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) out += at(x, y) + pair(x, y) + ";";
    return out;
  }
  int count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == sound;
    return n;
  }

  std::vector<std::string> sounds;
};

// [SECTION] flow

TEST_F(LiquidBlocks, ASourceSettlesIntoItsRowWithinSevenPeriodsAndThenStays) {
  struct Case {
    const char* id;
    std::vector<std::string> settled;  // from 6 cells left of the source to 6 right
  };
  const std::vector<Case> cases{
      {"wr",
       {"wr 3,4", "wr 4,5", "wr 5,6", "wr 6,7", "wr 7,8", "wr 8,9", "wr 10,10", "wr 9,8", "wr 8,7", "wr 7,6", "wr 6,5",
        "wr 5,4", "wr 4,3"}},
      {"la",
       {"air", "air", "la 5,6", "la 6,7", "la 7,8", "la 8,9", "la 10,10", "la 9,8", "la 8,7", "la 7,6", "la 6,5", "air",
        "air"}},
      {"ad",
       {"air", "air", "ad 5,6", "ad 6,7", "ad 7,8", "ad 8,9", "ad 10,10", "ad 9,8", "ad 8,7", "ad 7,6", "ad 6,5", "air",
        "air"}},
  };
  for (const Case& c : cases) {
    clear(0, 10, 39, 12);
    world->water.clear();
    put(20, 10, c.id);
    blockFrames(7 * PERIOD);
    EXPECT_EQ(row(14, 26, 10), c.settled) << c.id;
    EXPECT_EQ(at(13, 10), "air") << c.id;
    EXPECT_EQ(at(27, 10), "air") << c.id;
    const std::string settled = snapshot(10, 30, 10, 11);
    blockFrames(5 * PERIOD);
    EXPECT_EQ(snapshot(10, 30, 10, 11), settled) << c.id << ": nothing more is written";
  }
}

TEST_F(LiquidBlocks, WithoutItsSourceARowDriesOutwardACellAPeriod) {
  put(20, 10, "wr");
  blockFrames(7 * PERIOD);
  game->requestRemove(20, 10, true, false, true);
  blockFrames(PERIOD);
  EXPECT_EQ(at(19, 10), "air");
  EXPECT_EQ(at(21, 10), "air");
  EXPECT_EQ(at(17, 10), "wr");  // the outer cells still stand
  EXPECT_EQ(at(23, 10), "wr");
  blockFrames(6 * PERIOD);
  for (int32_t x = 14; x <= 26; ++x) EXPECT_EQ(at(x, 10), "air") << x;
  EXPECT_TRUE(world->water.empty());
}

TEST_F(LiquidBlocks, WaterFallsAndItsColumnGoesFromTheTopWithoutItsSource) {
  for (int32_t x = 18; x <= 22; ++x) put(x, 14, "r");  // a ledge with a hole under the source
  put(20, 14, "air");
  put(20, 15, "wr");
  blockFrames(PERIOD);
  EXPECT_EQ(at(20, 14), "wr");
  EXPECT_EQ(pair(20, 14), "9,9");
  blockFrames(6 * PERIOD);
  for (int32_t y = 10; y <= 14; ++y) EXPECT_EQ(at(20, y), "wr") << y;
  // Water standing on water does not spread; the fall spreads only at the floor.
  EXPECT_EQ(at(19, 13), "air");
  EXPECT_EQ(at(19, 10), "wr");
  game->requestRemove(20, 15, true, false, true);
  blockFrames(PERIOD);
  EXPECT_EQ(at(20, 14), "air");
  EXPECT_EQ(at(20, 13), "wr");
}

TEST_F(LiquidBlocks, ASourceFillsAOneCellGapWithANewSource) {
  put(18, 10, "wr");
  put(20, 10, "wr");
  blockFrames(PERIOD);
  EXPECT_EQ(at(19, 10), "wr");
  EXPECT_EQ(pair(19, 10), "10,10");
  // Lava never fills gaps.
  clear(0, 10, 39, 10);
  world->water.clear();
  put(18, 10, "la");
  put(20, 10, "la");
  blockFrames(PERIOD);
  EXPECT_NE(pair(19, 10), "10,10");
}

TEST_F(LiquidBlocks, WaterWashesThingsAwayAsDropsAndLavaClearsThem) {
  put(19, 9, "dt");  // the flower's soil
  put(19, 10, "fw1");
  put(21, 10, "th");
  put(22, 10, "r");
  put(20, 10, "wr");
  blockFrames(PERIOD);
  EXPECT_EQ(at(19, 10), "wr");
  EXPECT_EQ(at(21, 10), "wr");
  EXPECT_EQ(at(22, 10), "r");  // stone stops water
  EXPECT_EQ(drops()["fw1"], 1);
  EXPECT_EQ(drops()["th"], 1);

  world->drops = Dyn::map();
  clear(0, 10, 39, 10);
  world->water.clear();
  put(19, 10, "fw1");
  put(20, 10, "la");
  blockFrames(PERIOD);
  EXPECT_EQ(at(19, 10), "la");
  EXPECT_TRUE(drops().empty());
}

TEST_F(LiquidBlocks, AcidEatsDownWithDropsAndSidewaysWithout) {
  for (int32_t y = 10; y <= 12; ++y) put(20, y, "dt");
  put(19, 10, "r");
  put(21, 10, "wp");
  put(20, 13, "ad");
  blockFrames(PERIOD);
  EXPECT_EQ(at(20, 12), "ad");
  EXPECT_EQ(drops()["dt"], 1);
  blockFrames(2 * PERIOD);
  EXPECT_EQ(at(20, 10), "ad");
  EXPECT_EQ(drops()["dt"], 3);
  blockFrames(2 * PERIOD);
  EXPECT_EQ(at(21, 10), "ad");  // planks eaten, without a drop
  EXPECT_EQ(at(19, 10), "r");
  EXPECT_EQ(drops().size(), 1u);
}

TEST_F(LiquidBlocks, WaterSetsLavaAndAcidHardOnEverySide) {
  struct Case {
    int32_t dx, dy;
    const char* id;
    bool source;
    const char* becomes;
  };
  const std::vector<Case> cases{
      {-1, 0, "la", true, "ob"}, {1, 0, "la", false, "cs"}, {0, 1, "la", true, "ob"},
      {0, 1, "ad", true, "cs"},  {1, 0, "ad", false, "cs"},
  };
  for (const Case& c : cases) {
    clear(0, 10, 39, 14);
    world->water.clear();
    sounds.clear();
    for (int32_t x = 15; x <= 25; ++x) put(x, 10, "r");  // a floor that keeps the lava where it is
    put(20, 11, "wr");
    world->water.set(20 + c.dx, 11 + c.dy, c.source ? Dyn::array({Dyn(10), Dyn(10)}) : Dyn::array({Dyn(8), Dyn(7)}));
    put(20 + c.dx, 11 + c.dy, c.id);
    blockFrames();
    EXPECT_EQ(at(20 + c.dx, 11 + c.dy), c.becomes) << c.id << " at " << c.dx << "," << c.dy;
    EXPECT_EQ(at(20, 11), "wr") << "the water is not used up";
    EXPECT_EQ(count("sizzle"), 1);
  }
}

TEST_F(LiquidBlocks, WaterVanishesInTheNetherWithASizzle) {
  world->sceneNum = 2;
  world->getChunk(20, 10, true);
  put(20, 10, "wr");
  blockFrames();
  EXPECT_EQ(at(20, 10), "air");
  EXPECT_FALSE(world->water.has(20, 10));
  EXPECT_EQ(count("sizzle"), 1);
}

// Saves carry the pairs: anything but two whole levels 0 to 10 is no pair, and becomes a source.
TEST_F(LiquidBlocks, APairThatIsNotTwoLevelsIsMissing) {
  const std::vector<Dyn> bad{Dyn("10,10"),
                             Dyn::array({Dyn(10)}),
                             Dyn::array({Dyn(11), Dyn(10)}),
                             Dyn::array({Dyn(-1), Dyn(3)}),
                             Dyn::array({Dyn(1e300), Dyn(5)}),
                             Dyn::array({Dyn(std::nan("")), Dyn(5)}),
                             Dyn::array({Dyn(4.5), Dyn(5)}),
                             Dyn::array({Dyn("9"), Dyn(9)}),
                             Dyn::array({Dyn(9), Dyn(9), Dyn(9)})};
  for (const Dyn& value : bad) {
    EXPECT_FALSE(varnel::LiquidLevels::read(&value).has_value());
    clear(0, 10, 39, 10);
    world->water.set(20, 10, value);
    put(20, 10, "wr");
    EXPECT_EQ(pair(20, 10), "10,10");
  }
  Dyn whole = Dyn::array({Dyn(8.0), Dyn(9)});
  EXPECT_EQ(varnel::LiquidLevels::read(&whole), (varnel::LevelPair{8, 9}));
}

TEST_F(LiquidBlocks, ANeighbourChangeRestartsTheFlowPeriod) {
  put(20, 10, "wr");
  blockFrames(PERIOD - 2);
  game->requestRemove(20, 11, true, false, true);  // the cell above the source changes
  blockFrames(2);
  EXPECT_EQ(at(19, 10), "air");
  blockFrames(PERIOD - 3);
  EXPECT_EQ(at(19, 10), "wr");
}

TEST_F(LiquidBlocks, APeriodIsAtLeastOneFrame) {
  struct Case {
    double fps, n;
    int64_t frames;
  };
  const std::vector<Case> cases{{50, 12, 24},          {2, 12, 1},   {0, 12, 1},
                                {std::nan(""), 12, 1}, {30, 12, 14}, {1e300, 12, 480000}};
  for (const Case& c : cases) EXPECT_EQ(varnel::FrameRate::periodFrames(c.fps, c.n), c.frames) << c.fps;
  EXPECT_DOUBLE_EQ(varnel::FrameRate::oncePer(50, 20), 1.0 / 40);
  EXPECT_DOUBLE_EQ(varnel::FrameRate::oncePer(1, 20), 1.0);
  // At two frames a second the liquid steps every frame instead of dividing by zero.
  varnel::Game::set_fps(2);
  put(20, 10, "wr");
  blockFrames(2);
  EXPECT_EQ(at(19, 10), "wr");
}

// [SECTION] water's own frame

TEST_F(LiquidBlocks, BubbleColumnsRiseOverSoulSandAndSinkOverMagma) {
  struct Case {
    const char* floor;
    int32_t mark;
  };
  for (const Case& c : {Case{"magma", -1}, Case{"ssd", 1}, Case{"r", 0}}) {
    clear(0, 10, 39, 14);
    world->states.clear();
    world->water.clear();
    for (int32_t x = 17; x <= 23; ++x)
      for (int32_t y = 10; y <= 12; ++y) put(x, y, x == 17 || x == 23 ? "r" : "wr");
    put(20, 9, c.floor);
    blockFrames(3);
    for (int32_t y = 10; y <= 12; ++y) {
      const Dyn mark = world->states.get(20, y);
      EXPECT_EQ(mark.isNull() ? 0 : mark.asInt(), c.mark) << c.floor << " row " << y;
    }
    EXPECT_TRUE(world->states.get(19, 10).isNull());
  }
}

TEST_F(LiquidBlocks, AmbientWaterSoundsKeepElevenTicksApartAndAStampFromAnotherWorldExpires) {
  put(20, 10, "wr");
  put(19, 10, "r");
  put(21, 10, "r");
  fallback = 0;  // every frame tries for the sound
  varnel::Block_Water::lastPlayedWaterSound = 0;
  world->tick = 100;
  for (int i = 0; i < 30; ++i) {
    ++world->tick;
    blockFrames();
  }
  EXPECT_EQ(count("water"), 3);  // ticks 101, 112, 123
  // A larger tick left by another world does not silence this one.
  sounds.clear();
  varnel::Block_Water::lastPlayedWaterSound = 1000000;
  ++world->tick;
  blockFrames();
  EXPECT_EQ(count("water"), 1);
}

// [SECTION] lava

TEST_F(LiquidBlocks, LavaLightsFiresOnlyNearWhatBurnsAndOnlyWithTheRule) {
  for (int32_t x = 15; x <= 25; ++x) put(x, 10, "r");
  put(20, 11, "la");
  put(19, 11, "r");
  put(21, 11, "r");
  put(21, 12, "wd");
  // fire chance, dy (one up), dx (one right): the cell (21, 12) is wood, so try (20, 12) ... dx 0.
  script = {0.0, 0.6, 0.5};
  blockFrames();
  EXPECT_EQ(at(20, 12), "fire");
  EXPECT_EQ(world->states.get(20, 12).asInt(), 15);

  clear(20, 12, 20, 12);
  world->gameRules.set("dofiretick", Dyn(false));
  script = {0.0, 0.6, 0.5};
  blockFrames();
  EXPECT_EQ(at(20, 12), "air");
}

TEST_F(LiquidBlocks, LavaAndAcidLightTheirCellsAndTheLightGoesWithThem) {
  put(20, 10, "la");
  put(22, 10, "ad");
  const std::string lava = varnel::Block::getID(20, 10), acid = varnel::Block::getID(22, 10);
  EXPECT_TRUE(game->lighting->lQuads.count(lava));
  EXPECT_TRUE(game->lighting->lQuads.count(acid));
  // Cleared lights come back on the next frame.
  game->lighting->clearLights();
  blockFrames();
  EXPECT_TRUE(game->lighting->lQuads.count(lava));
  EXPECT_TRUE(game->lighting->lQuads.count(acid));
  game->requestRemove(20, 10, true, false, true);
  blockFrames();
  EXPECT_FALSE(game->lighting->lQuads.count(lava));
}

TEST_F(LiquidBlocks, LavaBubblesOnlyUnderOpenAirWithParticlesOn) {
  std::vector<std::string> kinds;
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    kinds.emplace_back(kind);
  };
  put(19, 10, "r");
  put(21, 10, "r");
  put(20, 10, "la");
  fallback = 0;  // every chance passes (and fires find nothing to light)
  world->gameRules.set("dofiretick", Dyn(false));
  struct Case {
    const char* above;
    int32_t particles;
    bool bubbles;
  };
  for (const Case& c : {Case{"air", 3, true}, Case{"air", 1, false}, Case{"r", 3, false}, Case{"wr", 3, false}}) {
    kinds.clear();
    put(20, 11, c.above);
    varnel::GlobalSave::particles = c.particles;
    blockFrames();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "lavabubble") > 0, c.bubbles) << c.above << " " << c.particles;
    put(20, 11, "air");
    world->water.remove(20, 11);
  }
}

}  // namespace liquids_test
