// Fragments: their looks, motion, fading and end.
#include "particles/Particle_Mining.hpp"

#include <gtest/gtest.h>

#include "src/particles/ParticleFixture.hpp"

namespace {

using quorant::Dyn;

class MiningFragments : public varnel_test::ParticleFixture {};

TEST_F(MiningFragments, EachLookHasItsColourGravityAndLifetime) {
  struct Case {
    const char* kind;
    Dyn options;
    uint32_t argb;
    double g;
    int frames;  // steps until it ends, that one included: about 200 / alph
  } cases[] = {
      {"mining", Dyn(), 0xFFFFFFFF, 0.5, 40},    {"slime", Dyn(), 0xFF00FF00, 0.5, 40},
      {"magmacube", Dyn(), 0xFFFF0000, 0.5, 40}, {"snowball", Dyn(), 0xFFFFFFFF, 0.5, 29},
      {"chicken", Dyn(), 0xFF990000, -0.5, 67},  {"portal", Dyn(), 0xFFCC00FF, -0.5, 23},
      {"mining", Dyn::record({{"mycelium", true}}), 0xFF443355, 0, 200},
  };
  varnel::GlobalSave::particles = 1;
  for (const Case& c : cases) {
    game->particles.clear();
    varnel_test::fixRandom(0.35);
    game->addParticles(c.kind, 1, 0, {10, 0}, {-5, 0}, false, c.options);
    ASSERT_EQ(game->particles.size(), 1u) << c.kind;
    quorant::Ref<varnel::Particle_Base> p = game->particles.begin()->second;
    auto& chip = static_cast<varnel::Particle_Mining&>(*p);
    EXPECT_EQ(chip.color->get_hex(), c.argb) << c.kind;
    EXPECT_EQ(chip.g, c.g) << c.kind;
    int steps = 0;
    double lastAlpha = 1;
    while (alive(chip) && steps < 1000) {
      lastAlpha = chip.alpha;
      game->runParticles();
      ++steps;
    }
    EXPECT_EQ(steps, c.frames) << c.kind;
    // Never drawn at a non-positive alpha: the frame that reaches it frees the quad instead.
    EXPECT_GT(lastAlpha, 0) << c.kind;
    EXPECT_LE(chip.alpha, 0) << c.kind;
    EXPECT_TRUE(pool().isFree(chip.quadPosition == -1 ? 0 : chip.quadPosition)) << c.kind;
  }
}

TEST_F(MiningFragments, TheyFlyFallOrRiseFromTheirSpeeds) {
  varnel::GlobalSave::particles = 1;
  // r1 0.95, r2 0.95: the default look throws right (int(9.5) - 4 = 5) and up (-int(4.75) = -4).
  varnel_test::fixRandom(0.95);
  game->addParticles("mining", 1, 0, {10, 0}, {-5, 0});
  auto& chip = static_cast<varnel::Particle_Mining&>(*game->particles.begin()->second);
  EXPECT_EQ(chip.xSpeed, 2.5);
  EXPECT_EQ(chip.ySpeed, -2);
  const double x0 = chip.x, y0 = chip.y;
  game->runParticles();
  // Gravity first (g / 4), the horizontal damping of 0.8 a thirtieth-second, then the move.
  EXPECT_DOUBLE_EQ(chip.ySpeed, -2 + 0.125);
  EXPECT_DOUBLE_EQ(chip.xSpeed, 2.5 * std::sqrt(0.8));
  EXPECT_DOUBLE_EQ(chip.x, x0 + 2.5 * std::sqrt(0.8) / 30);
  EXPECT_DOUBLE_EQ(chip.y, y0 + (-2 + 0.125) / 30);
  EXPECT_DOUBLE_EQ(chip.alpha, 1 - 0.025);
  // A square of 0.1 block centred on the snapped position.
  EXPECT_DOUBLE_EQ(corner(chip).x, std::floor(chip.x * 30) / 30 - 0.05);

  // Portal sparkles rise faster and faster; spores drift straight up at a constant pace.
  game->particles.clear();
  game->addParticles("portal", 1, 0, {10, 0}, {-5, 0});
  auto& spark = static_cast<varnel::Particle_Mining&>(*game->particles.begin()->second);
  const double before = spark.ySpeed;
  game->runParticles();
  EXPECT_LT(spark.ySpeed, before);
  game->particles.clear();
  game->addParticles("mining", 1, 0, {10, 0}, {-5, 0}, false, Dyn::record({{"mycelium", true}}));
  auto& spore = static_cast<varnel::Particle_Mining&>(*game->particles.begin()->second);
  const double sporeX = spore.x, sporeY = spore.y;
  game->runParticles();
  game->runParticles();
  EXPECT_EQ(spore.x, sporeX);
  EXPECT_DOUBLE_EQ(spore.y, sporeY - 2 * 0.1 / 30);
}

TEST_F(MiningFragments, MiningABlockThrowsFragmentsInItsColour) {
  open();
  world->setFG(20, 10, "dt");
  Dyn rgb = game->getBlockColor(20, 10);
  const quorant::Color colour = quorant::Color().fromRGB(rgb.get(0).asFloat(), rgb.get(1).asFloat(), rgb.get(2).asFloat());
  quorant::Random::reset(7);
  game->mineBlock(20, 10);
  // Ten at the default setting, around the middle of the cell.
  ASSERT_EQ(game->particles.size(), 10u);
  for (const auto& [id, p] : game->particles) {
    auto& chip = static_cast<varnel::Particle_Mining&>(*p);
    EXPECT_NEAR(chip.x, 20.5, 0.5);
    EXPECT_NEAR(chip.y, -10.5, 0.5);
    EXPECT_TRUE(chip.color->equals(colour)) << chip.color->get_hex();
  }
}

}  // namespace
