// The explosion: who is hurt and how much, what is pushed and lit, which blocks break, the fire
// it leaves, its particles; lit TNT's fuse and the chain; the ender crystal's blast.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Mob.hpp"
#include "globalsave/GlobalSave.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace explosion_test {

using quorant::Dyn;
using varnel::FallingBlockRecord;
using varnel::MobRecord;

class Explosion : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    varnel::GlobalSave::particles = 1;
    world->gamemode = 0;
    world->health = 20;
    // The player far off, out of every blast's reach.
    world->worldX = 2.5;
    world->worldY = -18;
  }
  void TearDown() override {
    varnel::Game::particleProbe = nullptr;
    BlockWorldTest::TearDown();
  }
  // A pig of plenty of health at (x, y) in entity space, with its view.
  std::string pig(double x, double y) {
    std::string id = varnel::Entity_Mob::spawnMob(*game, "pig", x, y);
    MobRecord(world->mobs.get(id)).set(MobRecord::HEALTH, Dyn(100));
    game->entityLogicMob(id);
    return id;
  }
  double health(const std::string& id) { return MobRecord(world->mobs.get(id)).health(); }
  int airIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) n += at(x, y) == "air";
    return n;
  }
};

TEST_F(Explosion, DamageFallsWithDistanceForMobsAndThePlayer) {
  // The centre cell (20, 15) in the air; its middle is (20.5, -15.5) in entity space.
  const std::string near = pig(21.5, -15.5);    // 1 off: int(3 x 4)
  const std::string middle = pig(20.5, -17);    // 1.5 off: int(2.5 x 4)
  const std::string corner = pig(23.9, -18.9);  // in the square, past the reach: 0
  const std::string noView = varnel::Entity_Mob::spawnMob(*game, "pig", 20.5, -15.5);
  MobRecord(world->mobs.get(noView)).set(MobRecord::HEALTH, Dyn(100));
  world->worldX = 21.5;
  world->worldY = -15.5;
  game->explode(20, 15, 4, false, false, "mob7");
  EXPECT_EQ(health(near), 88);
  EXPECT_EQ(health(middle), 90);
  EXPECT_EQ(health(corner), 100);
  EXPECT_EQ(MobRecord(world->mobs.get(near)).textOrEmpty(MobRecord::LAST_DAMAGE_ID), "mob7");
  EXPECT_EQ(health(noView), 100) << "a record without a view is not hurt";
  EXPECT_EQ(world->health, 8) << "int(3) x 4";
  world->health = 20;
  world->worldY = -17;
  game->explode(20, 15, 4, false, false);
  EXPECT_EQ(world->health, 12) << "int(2.5) x 4";

  // A power that is no positive number does nothing.
  for (double power : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    game->explode(20, 15, power);
    EXPECT_EQ(health(near), 76) << power;
  }
}

TEST_F(Explosion, TheSquareOfBlocksAndWhatStandsInIt) {
  fallback = 0.5;  // no block survives its draw
  // Power 6: the 7 x 7 square round (20, 5); power 4: 5 x 5.
  game->explode(20, 5, 6);
  EXPECT_EQ(airIn(17, 2, 23, 8), 49);
  EXPECT_EQ(airIn(16, 0, 16, 9) + airIn(24, 0, 24, 9), 0);
  game->explode(8, 5, 4);
  EXPECT_EQ(airIn(6, 3, 10, 7), 25);
  EXPECT_EQ(airIn(5, 0, 5, 9) + airIn(11, 0, 11, 9), 0);
  EXPECT_FALSE(drops().empty()) << "broken blocks drop";

  // Blast-proof blocks and liquids stand; a quarter of the others survive their draw.
  put(30, 5, "ob");
  put(31, 5, "br");
  put(30, 6, "b");
  put(31, 6, "portalstone");
  put(29, 6, "halfob");
  game->explode(30, 5, 3);
  for (auto [x, y, id] : {std::tuple{30, 5, "ob"}, {31, 5, "br"}, {30, 6, "b"}, {31, 6, "portalstone"}, {29, 6, "halfob"}})
    EXPECT_EQ(at(x, y), id);
  fallback = 0.1;  // int(4 x 0.1) = 0: every block but the centre survives
  game->explode(36, 5, 3);
  EXPECT_EQ(at(36, 5), "air");
  EXPECT_EQ(airIn(34, 3, 38, 7), 1);
}

TEST_F(Explosion, WaterBesideTheCentreAndNoBreakingSpareTheBlocks) {
  fallback = 0.5;
  put(21, 5, "wr");
  game->explode(20, 5, 4);
  EXPECT_EQ(airIn(18, 3, 22, 7), 0);
  const std::string p = pig(10.5, -5.5);
  game->explode(10, 5, 4, false, false);
  EXPECT_EQ(airIn(8, 3, 12, 7), 0);
  EXPECT_LT(health(p), 100) << "the mobs are hurt all the same";
  // A centre that is no cell's corner (the crystal's) has no centre cell that always breaks.
  fallback = 0.1;
  game->explode(30.5, 5, 1);
  EXPECT_EQ(at(30, 5), "r");
}

TEST_F(Explosion, FireCatchesBesideWhatBurns) {
  clear(15, 10, 25, 19);
  put(22, 12, "wp");
  game->explode(20, 12, 2, true);
  EXPECT_EQ(at(21, 12), "fire");
  int fires = 0;
  for (int32_t x = 15; x <= 25; ++x)
    for (int32_t y = 10; y <= 19; ++y) fires += at(x, y) == "fire";
  EXPECT_EQ(fires, 1);
}

TEST_F(Explosion, ParticlesFollowTheSetting) {
  std::vector<std::string> kinds;
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    kinds.emplace_back(kind);
  };
  fallback = 0.5;
  auto count = [&](const char* kind) { return std::count(kinds.begin(), kinds.end(), kind); };
  for (int32_t setting : {1, 2, 3}) {
    kinds.clear();
    varnel::GlobalSave::particles = setting;
    game->explode(10 * setting, 5, 2);
    EXPECT_EQ(count("shockwave"), setting >= 2 ? 1 : 0) << setting;
    EXPECT_EQ(count("smoke2"), setting >= 3 ? 1 : 0) << setting;
    EXPECT_EQ(count("smoke") > 0, setting >= 2) << setting;
  }
}

TEST_F(Explosion, CartsFallingBlocksAndBalloonsAreStruck) {
  world->carts.set("c1", Dyn::record({{"x", Dyn(21.5)}, {"y", Dyn(-15.5)}, {"type", Dyn("")}, {"health", Dyn(20)}}));
  world->carts.set("c2", Dyn::record({{"x", Dyn(19.5)}, {"y", Dyn(-15.5)}, {"type", Dyn("TNT")}, {"health", Dyn(20)}}));
  // A sand block falling just right of the centre, a lit TNT with no counter and one far along.
  world->fallingBlocks.set("1", FallingBlockRecord::make(1, "sd", 21.5, -15.5));
  world->fallingBlocks.set("2", FallingBlockRecord::litTNT(2, 19, 15, 0.5));
  world->fallingBlocks.set("3", FallingBlockRecord::litTNT(3, 20, 16, 0.5));
  world->litTNTFuses.set(FallingBlockRecord::playingTNTKey(3), Dyn(150));
  world->balloons.set("b1", Dyn::record({{"x", Dyn(22.0)}, {"y", Dyn(-15.0)}, {"speedX", Dyn(0)}, {"speedY", Dyn(0)},
                                        {"life", Dyn(100)}}));
  fallback = 0.5;
  game->explode(20, 15, 4, false, false);
  // 1 off: health - floor(3 x 2).
  EXPECT_EQ(world->carts.get("c1").get("health").asInt(), 14);
  EXPECT_EQ(world->carts.get("c2").get("fuse").asInt(), 2);
  EXPECT_EQ(world->carts.get("c2").get("health").asInt(), 20);
  // Pushed away from the centre: 3 x 4 / 1 x 0.5 to the right.
  EXPECT_DOUBLE_EQ(FallingBlockRecord(world->fallingBlocks.get("1")).speedX(), 6);
  EXPECT_EQ(world->litTNTFuses.get(FallingBlockRecord::playingTNTKey(2)).asInt(), 1 + 20 + 10);
  EXPECT_EQ(world->litTNTFuses.get(FallingBlockRecord::playingTNTKey(3)).asInt(), 98) << "never further than 98";
  EXPECT_GT(world->balloons.get("b1").get("speedX").asFloat(), 0);
}

TEST_F(Explosion, LitTNTBurnsItsFuseAndAChainedOneGoesOff12To60FramesLater) {
  // A lit TNT standing on the floor: its fuse runs from 1 to 200.
  world->fallingBlockNum = 0;
  game->igniteTNT(20, 10);  // (20, 10) is the air over the floor: lit all the same
  ASSERT_TRUE(world->fallingBlocks.has("1"));
  entityFrames(199);
  EXPECT_TRUE(world->fallingBlocks.has("1"));
  EXPECT_EQ(world->litTNTFuses.get(FallingBlockRecord::playingTNTKey(1)).asInt(), 199);
  entityFrames();
  EXPECT_FALSE(world->fallingBlocks.has("1"));
  EXPECT_FALSE(world->litTNTFuses.has(FallingBlockRecord::playingTNTKey(1)));
  EXPECT_EQ(at(20, 9), "air") << "the blast broke the floor below it";

  // TNT in a blast's reach is lit with its fuse far along: (70 + int(25 r)) x 2.
  struct Case {
    double r;
    int frames;
  };
  for (Case c : {Case{0.25, 200 - 152}, Case{0.99, 200 - 188}}) {
    put(5, 5, "TNT");
    fallback = c.r;
    const int32_t number = world->fallingBlockNum + 1;
    game->explode(6, 5, 3, false, true);
    const std::string key = FallingBlockRecord::recordKey(number);
    ASSERT_TRUE(world->fallingBlocks.has(key)) << c.r;
    EXPECT_NE(at(5, 5), "TNT");
    entityFrames(c.frames - 1);
    EXPECT_TRUE(world->fallingBlocks.has(key)) << c.r;
    entityFrames();
    EXPECT_FALSE(world->fallingBlocks.has(key)) << c.r;
    EXPECT_GE(c.frames, 12);
    EXPECT_LE(c.frames, 60);
  }
}

TEST_F(Explosion, AnEnderCrystalLeavesBedrockAndBlastsAboveItsCorner) {
  clear(5, 10, 20, 19);
  world->enderCrystals.set("e1", Dyn::array({Dyn(12), Dyn(15)}));
  auto ehc = quorant::makeRef<varnel::Entity_EHC>();
  ehc->construct("enderCrystal", world->enderCrystals, "e1", world->enderCrystals.get("e1"), game.get(), world.get());
  world->entities.set("e1", Dyn::instance(ehc));
  EXPECT_FALSE(ehc->hVisible);
  EXPECT_EQ(ehc->randomFireTexture, "1");
  // The blast's centre (12.5, 16) has its middle at (13, -16.5) in entity space.
  const std::string atCentre = pig(13, -16.5);
  const std::string oneOff = pig(14, -16.5);
  ehc->explod();
  EXPECT_EQ(at(12, 15), "br");
  EXPECT_EQ(health(atCentre), 100 - 32);
  EXPECT_EQ(health(oneOff), 100 - 28);
  EXPECT_FALSE(world->enderCrystals.has("e1"));
  EXPECT_FALSE(world->entities.has("e1"));
}

}  // namespace explosion_test
