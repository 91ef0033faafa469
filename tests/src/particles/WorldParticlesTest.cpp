// Spawning world particles by kind name at the particle setting.
#include "particles/WorldParticles.hpp"

#include <gtest/gtest.h>

#include <typeinfo>

#include "particles/ParticleKinds.hpp"
#include "particles/Particle_Critical.hpp"
#include "particles/Particle_Effect.hpp"
#include "particles/Particle_EnderSparkle.hpp"
#include "particles/Particle_Grow.hpp"
#include "particles/Particle_Heart.hpp"
#include "particles/Particle_LavaBubble.hpp"
#include "particles/Particle_Mining.hpp"
#include "particles/Particle_RayThing.hpp"
#include "particles/Particle_Shockwave.hpp"
#include "particles/Particle_Smoke.hpp"
#include "particles/Particle_Smoke2.hpp"
#include "particles/Particle_Spark.hpp"
#include "particles/Particle_TorchTip.hpp"
#include "particles/Particle_Water.hpp"
#include "src/particles/ParticleFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::GlobalSave;

// Drives addParticles with a kind name, a base count, a count per setting level and a range for
// each axis, then reads what landed in the game's particle map. The setting is a static that
// several tests write before they spawn. Random draws are scripted or fixed beforehand, so the
// expected positions, speeds and ids also pin the order in which the spawner and the particle's
// own set-up consume them.
class ParticleSpawning : public varnel_test::ParticleFixture {
 protected:
  // Clears the map first, so the size returned counts this call's particles alone and calls can be
  // repeated in a loop.
  size_t spawned(std::string_view kind, int32_t base, int32_t perLevel, bool force = false) {
    game->particles.clear();
    game->addParticles(kind, base, perLevel, {2, 1}, {-5, 1}, force);
    return game->particles.size();
  }
  // The cast is unchecked: call this only after spawning a single particle of a kind whose class
  // is Particle_Mining.
  varnel::Particle_Mining& only() {
    EXPECT_EQ(game->particles.size(), 1u);
    return static_cast<varnel::Particle_Mining&>(*game->particles.begin()->second);
  }
};

// The rows fit base + perLevel x (setting - 1), with nothing spawned below one: 4 + 5 x (2 - 1) =
// 9, 0 + 5 x (3 - 1) = 10, and -3 + 1 x 2 = -1 gives 0.
TEST_F(ParticleSpawning, TheCountFollowsTheSetting) {
  struct Case {
    int32_t setting, base, perLevel;
    bool force;
    size_t count;
  } cases[] = {
      {0, 0, 5, false, 0},  {0, 4, 5, true, 0},  // forced at 0: 4 - 5 is below one
      {0, 7, 5, true, 2},   {1, 4, 5, false, 4},  {2, 4, 5, false, 9},
      {3, 0, 5, false, 10}, {3, 2, 0, false, 2},  {3, -3, 1, false, 0},
  };
  for (const Case& c : cases) {
    GlobalSave::particles = c.setting;
    EXPECT_EQ(spawned("mining", c.base, c.perLevel, c.force), c.count)
        << "setting " << c.setting << ", base " << c.base << ", per level " << c.perLevel;
  }
}

TEST_F(ParticleSpawning, KindsAreExactNamesOfTheTableInItsOrder) {
  const std::vector<std::string_view> names = {"chicken",  "magmacube", "portal",    "slime",  "snowball",
                                               "criticalhit", "effect", "ender",     "grow",   "heart",
                                               "lavabubble", "mining",  "raythings", "shockwave", "smoke",
                                               "smoke2",   "spark",     "torchtip",  "water"};
  std::vector<std::string_view> rows;
  for (const varnel::ParticleKind& k : varnel::ParticleKinds::rows()) rows.push_back(k.name);
  // Compares order as well as content, so a kind added to the table must be added to names at the
  // same place.
  EXPECT_EQ(rows, names);
  // Names compare exactly; an unknown kind spawns nothing and draws nothing.
  varnel_test::scriptRandom({});
  // A known kind with base 5 and 5 per level would give 15 at setting 3, so the zero comes from
  // the name. The trailing space in "smoke " shows that names are not trimmed.
  for (const char* kind : {"Heart", "MINING", "", "torchTip", "smoke "}) EXPECT_EQ(spawned(kind, 5, 5, true), 0u) << kind;
}

TEST_F(ParticleSpawning, EveryKindMakesItsOwnClass) {
  struct Case {
    const char* kind;
    // A reference, because type_info cannot be copied; the objects typeid yields last until the
    // program ends.
    const std::type_info& type;
  } cases[] = {
      {"chicken", typeid(varnel::Particle_Mining)},        {"criticalhit", typeid(varnel::Particle_Critical)},
      {"effect", typeid(varnel::Particle_Effect)},         {"ender", typeid(varnel::Particle_EnderSparkle)},
      {"grow", typeid(varnel::Particle_Grow)},             {"heart", typeid(varnel::Particle_Heart)},
      {"lavabubble", typeid(varnel::Particle_LavaBubble)}, {"mining", typeid(varnel::Particle_Mining)},
      {"raythings", typeid(varnel::Particle_RayThing)},    {"shockwave", typeid(varnel::Particle_Shockwave)},
      {"smoke", typeid(varnel::Particle_Smoke)},           {"smoke2", typeid(varnel::Particle_Smoke2)},
      {"spark", typeid(varnel::Particle_Spark)},           {"torchtip", typeid(varnel::Particle_TorchTip)},
      {"water", typeid(varnel::Particle_Water)},
  };
  varnel_test::fixRandom(0.4);
  for (const Case& c : cases) {
    // Ten is 0 + 5 x (3 - 1), the count at setting 3; torchtip makes one for the same arguments.
    const size_t expected = std::string_view(c.kind) == "torchtip" ? 1 : 10;
    ASSERT_EQ(spawned(c.kind, 0, 5), expected) << c.kind;
    for (const auto& [id, p] : game->particles) {
      // typeid on a reference to a polymorphic base gives the class of the object itself, not
      // Particle_Base.
      const varnel::Particle_Base& particle = *p;
      EXPECT_EQ(typeid(particle), c.type) << c.kind;
    }
  }
}

TEST_F(ParticleSpawning, SparksTakeTheirSpeedsFromTheSpawnerAfterTheirPoint) {
  GlobalSave::particles = 1;
  // The point in (4, 1) x (-7, 0), then the speeds (r x 0.2 - 0.1 each), then the spark's own
  // colour and id.
  varnel_test::scriptRandom({0.5, 0.3, 1, 0, 0.9, 0.5});
  game->addParticles("spark", 1, 0, {4, 1}, {-7, 0});
  ASSERT_EQ(game->particles.size(), 1u);
  auto& spark = static_cast<varnel::Particle_Spark&>(*game->particles.begin()->second);
  // 4 + 0.5 x 1. The 0.3 drawn for y is used up although that range has no width; skipping it
  // would shift every later draw.
  EXPECT_EQ(spark.x, 4.5);
  EXPECT_EQ(spark.y, -7);
  // Halved by the set-up: [-0.05, 0.05).
  EXPECT_DOUBLE_EQ(spark.xSpeed, 0.05);
  EXPECT_DOUBLE_EQ(spark.ySpeed, -0.05);
  // int(0.9 x 5 + 1) = int(5.5) = 5.
  EXPECT_EQ(spark.color, 5);
  EXPECT_EQ(spark.id, "particle1073741823");
}

TEST_F(ParticleSpawning, EachParticleDrawsItsPointThenItsOwnDraws) {
  GlobalSave::particles = 1;
  // The point in (4, 0) x (-7, 0), the fragment's two jitters, its id, its set-up's r1 and r2,
  // and again r1 and r2 for the second set-up of the "mining" row.
  varnel_test::scriptRandom({0.3, 0.7, 0.5, 0.5, 0.25, 0.9, 0.9, 0.05, 0.05});
  game->addParticles("mining", 1, 0, {4, 0}, {-7, 0});
  varnel::Particle_Mining& chip = only();
  // Both ranges have no width, and jitter draws of 0.5 are the middle that moves nothing, so the
  // chip sits exactly on the point.
  EXPECT_EQ(chip.x, 4);
  EXPECT_EQ(chip.y, -7);
  // Comes from the fifth draw, 0.25; one draw more or fewer before it would change the id.
  EXPECT_EQ(chip.id, "particle536870911");
  // Only the second set-up's speeds count: int(0.5) - 4 and -int(0.25), halved.
  EXPECT_EQ(chip.xSpeed, -2);
  // The first set-up's 0.9 would have given int(9) - 4 = 5, halved to 2.5, for xSpeed, so a
  // missing second set-up shows here.
  EXPECT_EQ(chip.ySpeed, 0);
}

TEST_F(ParticleSpawning, TheOptionsGiveColourAndMyceliumToFragments) {
  GlobalSave::particles = 1;
  varnel_test::fixRandom(0.4);
  game->addParticles("mining", 1, 0, {4, 0}, {-7, 0}, false, Dyn::record({{"color", Dyn::array({0.5, 0.25, 0})}}));
  varnel::Particle_Mining& chip = only();
  // Stops the test when no colour was set, since the lines below dereference it.
  ASSERT_TRUE(chip.color);
  // Channels are cut, not rounded: 0.5 x 255 = 127.5 gives 127, and 0.25 x 255 = 63.75 gives 63.
  EXPECT_EQ(chip.color->get_r(), 127);
  EXPECT_EQ(chip.color->get_g(), 63);
  EXPECT_EQ(chip.color->get_b(), 0);
  game->runParticles();
  // The tint is built from the cut channels, so red is 127 / 255 and not the 0.5 passed in. Alpha
  // is read from the chip after the step.
  EXPECT_EQ(tint(chip), (std::vector<double>{127 / 255.0, 63 / 255.0, 0, chip.alpha}));

  // A short colour reads its missing channels as 0; "color" that is no array leaves the white.
  game->particles.clear();
  game->addParticles("mining", 1, 0, {4, 0}, {-7, 0}, false, Dyn::record({{"color", Dyn::array({1})}}));
  // The mask drops the top byte, alpha, and leaves red, green and blue to compare.
  EXPECT_EQ(only().color->get_hex() & 0xFFFFFF, 0xFF0000u);
  game->particles.clear();
  game->addParticles("mining", 1, 0, {4, 0}, {-7, 0}, false, Dyn::record({{"color", "red"}}));
  EXPECT_EQ(only().color->get_hex(), 0xFFFFFFFFu);

  // Mycelium spores win over a colour given with them only until the colour is applied.
  game->particles.clear();
  game->addParticles("mining", 1, 0, {4, 0}, {-7, 0}, false, Dyn::record({{"mycelium", true}}));
  EXPECT_TRUE(only().mycelium);
  // No colour is passed here, so the spores' own one remains.
  EXPECT_EQ(only().color->get_hex(), 0xFF443355u);
  EXPECT_EQ(only().ySpeed, -0.1);
}

}  // namespace
