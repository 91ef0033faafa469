// Raindrops: where they land, and what their landing does.
#include "particles/Particle_Rain.hpp"

#include <gtest/gtest.h>

#include "entities/Entity_Mob.hpp"
#include "src/particles/ParticleFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Particle_Rain;

// The draw that neither speeds the fall up (0.4 blocks a frame) nor drifts the drop.
constexpr double STILL = 0.47;

class RainDrops : public varnel_test::ParticleFixture {
 protected:
  // A drop started in the middle of the cell (column, row), its id drawn first, then one coin
  // for each leaves row that its scan meets.
  quorant::Ref<Particle_Rain> dropAt(int32_t column, int32_t row, std::vector<double> leafCoins = {}) {
    leafCoins.insert(leafCoins.begin(), 0.25);
    varnel_test::scriptRandom(leafCoins);
    return quorant::makeRef<Particle_Rain>(column + 0.5, -row - 1.0, game.get(), world.get());
  }
  // Lets the drop fall straight down until it lands, then lands it with these draws.
  void land(Particle_Rain& drop, std::vector<double> landingDraws) {
    varnel_test::fixRandom(STILL);
    while (-std::floor(drop.y + 0.4 + 0.5) - 1 > drop.endY) game->runParticles();
    landingDraws.insert(landingDraws.begin(), {STILL, STILL});
    varnel_test::scriptRandom(landingDraws);
    game->runParticles();
    EXPECT_FALSE(alive(drop));
  }
};

TEST_F(RainDrops, ADropKnowsAtBirthWhereItLands) {
  world->setFG(5, 10, "wr");
  world->setFG(5, 11, "wr");
  world->setFG(6, 10, "th");
  for (int32_t row = 10; row <= 12; ++row) world->setFG(7, row, "lv");
  struct Case {
    const char* what;
    int32_t column;
    std::vector<double> leafCoins;
    int32_t endY;
  } cases[] = {
      {"on the stone", 3, {}, 9},
      {"on a water surface", 5, {}, 11},
      {"through a torch", 6, {}, 9},
      {"through three leaves (1 in 8)", 7, {0.2, 0.2, 0.2}, 9},
      {"in the second leaves", 7, {0.2, 0.7}, 11},
      {"in the first leaves", 7, {0.5}, 12},
      {"beyond the world: row 0", 45, {}, 0},
  };
  for (const Case& c : cases) {
    auto drop = dropAt(c.column, 15, c.leafCoins);
    EXPECT_TRUE(alive(*drop)) << c.what;
    EXPECT_EQ(drop->bX, c.column) << c.what;
    EXPECT_EQ(drop->bY, 15) << c.what;
    EXPECT_EQ(drop->endY, c.endY) << c.what;
    EXPECT_EQ(drop->distY, 15 - c.endY) << c.what;
    drop->remove();
  }
  // Started inside its stopping block, or at row 0 with nothing below: gone at once.
  EXPECT_FALSE(alive(*dropAt(3, 4)));
  EXPECT_FALSE(alive(*dropAt(45, 0)));
  EXPECT_TRUE(game->particles.empty());
}

TEST_F(RainDrops, ADropFallsAndDriftsUntilItsRowAndIsDrawnAsAStreak) {
  auto drop = dropAt(3, 12);
  // The fall's draw first, then the drift's: 0.33 to 0.48 blocks down, -0.15 to 0.17 sideways.
  varnel_test::scriptRandom({0.99, 0.99});
  const double x0 = drop->x, y0 = drop->y;
  game->runParticles();
  EXPECT_DOUBLE_EQ(drop->y, y0 + 29 / 30.0 * 0.5);
  EXPECT_DOUBLE_EQ(drop->x, x0 + 10 / 30.0 * 0.5);
  // Its lower end at the snapped position, 0.05 wide and 0.8 long.
  const std::vector<double>& v = drop->entity->vertices();
  const size_t at = static_cast<size_t>(drop->quadPosition) * 18;
  EXPECT_DOUBLE_EQ(v[at], std::floor(drop->x * 30) / 30 - 1.0 / 40);
  EXPECT_DOUBLE_EQ(v[at + 1], std::floor(drop->y * 30) / 30 - 0.8);
  // Paused, it hangs where it is and is still drawn.
  game->set_pawsed(true);
  varnel_test::scriptRandom({});
  const double y1 = drop->y;
  game->runParticles();
  EXPECT_EQ(drop->y, y1);
  EXPECT_TRUE(alive(*drop));
  EXPECT_FALSE(pool().isFree(drop->quadPosition));
}

TEST_F(RainDrops, LandingChangesTheBlocksItHits) {
  // A one-wide dirt pit at column 12, a two-wide one at 16 and 17, lava at 24.
  world->setFG(12, 9, "dt");
  world->setFG(11, 10, "dt");
  world->setFG(13, 10, "dt");
  world->setFG(16, 9, "dt");
  world->setFG(17, 9, "dt");
  world->setFG(15, 10, "dt");
  world->setFG(18, 10, "dt");
  world->setFG(24, 9, "la");
  struct Case {
    const char* what;
    int32_t column;
    // At setting 3: the pit's coin (over a pit), the lava's two, the hiss's pitch and its puff of
    // smoke (over lava), the moss's (over stone under air), the splash's, the mobs'.
    std::vector<double> draws;
    int32_t changedRow;
    const char* becomes;
  } cases[] = {
      {"stone under air, no luck", 3, {0.5, 0.9, 0.9}, 10, "air"},
      {"moss grows 1 in 400", 3, {1 / 400.0 + 1e-9, 0.9, 0.9}, 10, "moss"},
      {"a one-wide pit fills 1 in 50", 12, {1 / 50.0 + 1e-9, 0.9, 0.9}, 10, "wr"},
      {"a one-wide pit, no luck", 12, {0.5, 0.9, 0.9}, 10, "air"},
      {"a two-wide pit never fills", 16, {1 / 50.0 + 1e-9, 0.9}, 10, "air"},
      {"rain on lava makes no block", 24, then({0.05, 0.05, 0.5}, smokeDraws(1), {0.9, 0.9}), 10, "air"},
  };
  for (const Case& c : cases) {
    auto drop = dropAt(c.column, 15);
    land(*drop, c.draws);
    EXPECT_EQ(world->getFG(c.column, c.changedRow), c.becomes) << c.what;
    world->setFG(c.column, c.changedRow, "air");
  }
  EXPECT_EQ(world->getFG(24, 9), "la");
}

TEST_F(RainDrops, WithFewParticlesTheBlocksStillChangeButNothingSplashes) {
  for (int32_t setting : {0, 1}) {
    varnel::GlobalSave::particles = setting;
    auto drop = dropAt(3, 15);
    // No splash roll: the moss's coin, then the mobs'.
    land(*drop, {1 / 400.0 + 1e-9, 0.9});
    EXPECT_EQ(world->getFG(3, 10), "moss") << setting;
    world->setFG(3, 10, "air");
  }
}

TEST_F(RainDrops, AFireThatAppearedUnderADropIsPutOut) {
  auto drop = dropAt(8, 15);
  // The drop never looks again: the stone it aimed at burns away into fire before it lands.
  world->setFG(8, 9, "fire");
  // The hiss's pitch, three puffs of smoke a block above, the splash's coin, the mobs'.
  land(*drop, then({0.5}, smokeDraws(3), {0.9, 0.9}));
  EXPECT_EQ(world->getFG(8, 9), "air");
  ASSERT_EQ(game->particles.size(), 3u);
  for (const auto& [id, puff] : game->particles) EXPECT_DOUBLE_EQ(puff->y, drop->y - 1);
}

TEST_F(RainDrops, NearDropsAreHeardAndFarFallsOnly) {
  game->weather.closeRains.clear();
  auto drop = dropAt(3, 15);
  land(*drop, {0.5, 0.9, 0.9});
  ASSERT_EQ(game->weather.closeRains.size(), 1u);
  EXPECT_NEAR(game->weather.closeRains[0].x, (3.5 - world->worldX) * 30, 1e-9);
  // A drop that falls two rows or less is not heard.
  auto shortFall = dropAt(4, 11);
  land(*shortFall, {0.5, 0.9, 0.9});
  EXPECT_EQ(game->weather.closeRains.size(), 1u);
}

TEST_F(RainDrops, DropsHurtEndermenAndPutOutBurningMobs) {
  // The boxes are the world's mob table's: the enderman's and the zombie's stand over their feet.
  auto mob = [&](const char* id, const char* type, double x) {
    world->mobs.set(id, Dyn::record({{"type", type}, {"x", x}, {"y", -10.0}, {"health", 40}}));
  };
  mob("mob1", "enderman", 3.5);
  mob("mob2", "zombie", 3.5);
  mob("mob3", "zombie", 9.5);
  world->burningEntities.set("mob2", true);
  world->burningEntities.set("mob3", true);
  game->runWorldLogic();  // the mobs' views
  // Only one landing in three looks at the mobs.
  land(*dropAt(3, 15), {0.9, 0.9, 0.5});
  EXPECT_EQ(world->mobs.get("mob1").get("health").asInt(), 40);
  EXPECT_TRUE(world->burningEntities.has("mob2"));
  // The enderman's hurt draws for its teleport and its hop: neither happens.
  land(*dropAt(3, 15), {0.9, 0.9, 0.2, 0.99, 0.99});
  EXPECT_EQ(world->mobs.get("mob1").get("health").asInt(), 39);
  EXPECT_FALSE(world->burningEntities.has("mob2"));
  EXPECT_TRUE(world->burningEntities.has("mob3"));
}

}  // namespace
