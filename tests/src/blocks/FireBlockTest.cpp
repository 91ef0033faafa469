// The fire block's step (burning, spreading, ageing, TNT, light, contact, putting it out) and
// the fires that go out when the world around them changes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "blocks/terrain/Block_Fire.hpp"
#include "render/Lighting.hpp"
#include "src/blocks/BlockWorldFixture.hpp"

namespace fire_block_test {

using quorant::Dyn;

class FireBlock : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    clear(0, 10, 39, 30);
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
    fallback = 0.99;  // no chance passes unless scripted
  }
  // A fire at a cell with a life (none: no record).
  void fire(int32_t x, int32_t y, std::optional<int32_t> life = std::nullopt) {
    put(x, y, "fire");
    if (life) world->states.set(x, y, Dyn(*life));
  }
  int32_t life(int32_t x, int32_t y) const { return world->states.get(x, y).asInt(); }
  int count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == sound;
    return n;
  }
  std::vector<std::string> sounds;
};

// [SECTION] fires going out with the world around them

TEST_F(FireBlock, AFireWhoseOtherNeighboursCarryNoFuelGoesWithTheBlockBesideIt) {
  put(20, 10, "wd");
  fire(21, 10);
  game->extinguishBlock(20, 10);  // the wood is still there: only the fire's other sides count
  EXPECT_EQ(at(21, 10), "air");
  // A fire with fuel on another side stays.
  put(23, 10, "wd");
  put(24, 11, "wp");
  fire(24, 10);
  game->extinguishBlock(23, 10);
  EXPECT_EQ(at(24, 10), "fire");
}

TEST_F(FireBlock, AChangeNextToAFireThatMayNoLongerStandPutsItOut) {
  put(20, 10, "wd");
  fire(20, 11);
  game->removeFiresAround(20, 10);  // the wood still feeds it
  EXPECT_EQ(at(20, 11), "fire");
  put(20, 10, "r");
  game->removeFiresAround(20, 10);
  EXPECT_EQ(at(20, 11), "air");
}

// Taking the floor from under a burning row puts the whole row out in one call, however long:
// the chain of removals drains from a work list instead of nesting.
TEST_F(FireBlock, ARowOfFiresGoesOutInOneCallWithoutDeepCalls) {
  struct Case {
    int32_t length;
  };
  for (const Case c : {Case{30}, Case{5000}}) {
    auto w = std::make_shared<varnel::World>();
    w->worldWidth = 5100;
    w->worldHeight = 20;
    for (int32_t x = 0; x < c.length; ++x) {
      w->setFG(x, 9, "wd");
      w->setFG(x, 10, "fire");
    }
    game = makeGame(w);
    world = w;
    game->requestRemove(0, 9, true, false, true);  // the first plank goes and its fire with it
    for (int32_t x = 1; x < c.length; ++x) w->setFG(x, 9, "r");
    // The rest of the floor turned to stone: one more removal puts out every fire on it.
    game->requestRemove(0, 10, true, false, true);
    int burning = 0;
    for (int32_t x = 0; x < c.length; ++x) burning += w->getFG(x, 10) == "fire";
    EXPECT_EQ(burning, 0) << c.length;
  }
}

// [SECTION] the fire's step

TEST_F(FireBlock, ABurnStepAgesSpreadsAndBurnsItsSides) {
  put(20, 9, "wd");   // bottom
  put(19, 10, "wp");  // left
  fire(20, 10, 5);
  // burn chance, bottom stays (0.5 is not below wood's 0.2), left stays, dy 0 and dx 1: (21, 10)
  // is air but next to nothing that catches: no spread.
  script = {0.0, 0.5, 0.5, 0.3, 0.9};
  blockFrames();
  EXPECT_EQ(at(20, 10), "fire");
  EXPECT_EQ(life(20, 10), 4);
  EXPECT_EQ(at(21, 10), "air");
  // dy 1, dx -1: (19, 11) over the planks catches, with the spreading fire's life + 1.
  script = {0.0, 0.99, 0.99, 0.5, 0.0};
  blockFrames();
  EXPECT_EQ(at(19, 11), "fire");
  EXPECT_EQ(life(19, 11), 4);
  EXPECT_EQ(life(20, 10), 3);
  // The bottom burns (0.1 is below 0.2) and drops its wood; the planks keep the fire standing.
  put(19, 11, "air");
  script = {0.0, 0.1};
  blockFrames();
  EXPECT_EQ(at(20, 9), "air");
  EXPECT_EQ(drops()["wd"], 1);
  EXPECT_EQ(at(20, 10), "fire");
  EXPECT_EQ(life(20, 10), 2);
}

TEST_F(FireBlock, TheLastFuelBurntEndsTheStepWithTheFireGone) {
  put(20, 9, "wd");
  put(22, 12, "wd");  // the unscripted spread would light (21, 12) beside this wood
  fire(20, 10, 5);
  script = {0.0, 0.1};  // burn chance, the wood burns
  blockFrames();
  EXPECT_EQ(at(20, 9), "air");
  EXPECT_EQ(at(20, 10), "air");
  EXPECT_EQ(at(21, 12), "air") << "no spread after the fire went out";
  EXPECT_FALSE(game->lighting->lQuads.count(varnel::Block::getID(20, 10)));
}

TEST_F(FireBlock, TNTBesideAFireIsLitAndEndsTheStep) {
  put(21, 10, "TNT");
  put(22, 12, "wd");  // the unscripted spread would light (21, 12) beside this wood
  fire(20, 10, 5);
  script = {0.0, 0.0};  // burn chance; TNT's rate 0 never burns it
  blockFrames();
  EXPECT_EQ(at(21, 10), "air");
  EXPECT_FALSE(world->fallingBlocks.keys().empty());
  EXPECT_EQ(at(21, 12), "air") << "no spread after the TNT";
}

TEST_F(FireBlock, AFireOfLifeOneSpreadsLifeOneAndGoes) {
  put(20, 9, "bbb");  // a bamboo block: fuel that never burns away, and spreads
  put(21, 9, "bbb");
  fire(20, 10, 1);
  script = {0.0, 0.99, 0.3, 0.9};  // burn chance, bottom stays, dy 0, dx 1: (21, 10) over bamboo
  blockFrames();
  EXPECT_EQ(at(20, 10), "air");
  EXPECT_EQ(at(21, 10), "fire");
  EXPECT_EQ(life(21, 10), 1);
}

TEST_F(FireBlock, OnNetherrackAFireNeverAgesNorBurns) {
  put(20, 9, "n");
  put(21, 10, "wd");
  fire(20, 10, 3);
  for (int i = 0; i < 20; ++i) {
    script = {0.0, 0.99, 0.99};  // a burn step each frame; spread draws aim nowhere free
    blockFrames();
  }
  EXPECT_EQ(at(20, 10), "fire");
  EXPECT_EQ(life(20, 10), 3);
  EXPECT_EQ(at(21, 10), "wd");
}

TEST_F(FireBlock, WithoutFireTickNothingHappensButTheLightStays) {
  world->gameRules.set("dofiretick", Dyn(false));
  put(20, 9, "wd");
  fire(20, 10, 1);
  fallback = 0.0;
  blockFrames(50);
  EXPECT_EQ(at(20, 10), "fire");
  EXPECT_EQ(at(20, 9), "wd");
  EXPECT_TRUE(game->lighting->lQuads.count(varnel::Block::getID(20, 10)));
}

TEST_F(FireBlock, AFireWithoutARecordStartsAtFullLife) {
  put(20, 9, "wd");
  fire(20, 10);
  blockFrames();
  EXPECT_EQ(life(20, 10), varnel::Block_Fire::FULL_LIFE);
  // A life from a save that is not a number within reach is no life.
  for (const Dyn& bad : {Dyn("x"), Dyn(1e300), Dyn(std::nan(""))}) {
    world->states.set(20, 10, bad);
    blockFrames();
    EXPECT_EQ(life(20, 10), varnel::Block_Fire::FULL_LIFE);
  }
}

TEST_F(FireBlock, MiningAFirePutsItOutWithASizzleAndNoDrop) {
  put(20, 9, "wd");
  fire(20, 10);
  block(20, 10)->punchEvent();
  EXPECT_EQ(at(20, 10), "air");
  EXPECT_EQ(count("sizzle"), 1);
  EXPECT_TRUE(drops().empty());
}

// [SECTION] seeded averages

TEST_F(FireBlock, APortalstoneFireLastsAboutThreeHundredFrames) {
  quorant::Random::reset(71);
  put(20, 9, "portalstone");
  world->worldX = 5.5;  // out of the fire
  const int trials = 100;
  long frames = 0;
  for (int t = 0; t < trials; ++t) {
    fire(20, 10);
    int n = 0;
    while (at(20, 10) == "fire" && n < 10000) {
      blockFrames();
      ++n;
    }
    frames += n;
  }
  const double mean = static_cast<double>(frames) / trials;
  EXPECT_NEAR(mean, 300, 30);
}

TEST_F(FireBlock, APlayerInsideAFireIsHurtAboutOneAndAQuarterTimesASecond) {
  quorant::Random::reset(72);
  put(20, 9, "n");  // a fire that never goes out
  fire(20, 10);     // the player stands in it, at (20.5, -10)
  const int seconds = 120;
  for (int i = 0; i < 50 * seconds; ++i) {
    world->health = 20;
    blockFrames();
  }
  EXPECT_NEAR(count("ouch1") / static_cast<double>(seconds), 1.25, 0.25);
}

TEST_F(FireBlock, AMobTouchingAFireBurns) {
  put(20, 9, "n");
  fire(20, 10);
  world->mobs.set("mob1", Dyn::record({{"type", "zombie"}, {"x", 20.5}, {"y", -10.0}, {"health", 40}}));
  entityFrames();  // the mob gets its view
  script = {0.99, 0.0, 0.99, 0.5, 0.5};  // no burn step; contact; no crackle; smoke y and x
  blockFrames();
  EXPECT_TRUE(world->burningEntities.has("mob1"));
}

}  // namespace fire_block_test
