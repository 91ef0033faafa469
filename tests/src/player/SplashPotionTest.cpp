// Splash potions: the effects on everyone within 4 blocks, weaker and shorter with distance, and
// the potion records of saves and extras that are not what they should be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

class SplashPotion : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Game::set_fps(50);
    varnel_test::fixRandom(0.5);
    world->worldX = 10;
    world->worldY = -5;
    world->health = 10;
  }
  static Dyn spec(const char* type, Dyn duration = Dyn(), Dyn level = Dyn()) {
    Dyn s = Dyn::record({{"type", type}});
    if (!duration.isNull()) s.set("duration", duration);
    if (!level.isNull()) s.set("level", level);
    return s;
  }
  void step() {
    world->tick = 1;
    game->manageEffects("char");
  }
};

TEST_F(SplashPotion, InstantHealthWeakensWithDistance) {
  Dyn effects = Dyn::array({spec("instanthealth")});
  game->splashAPotion(10, -5, effects);
  step();
  EXPECT_EQ(world->health, 14);
  // The spec was completed in place.
  EXPECT_EQ(effects.get(0).get("duration").asInt(), 1);
  EXPECT_EQ(effects.get(0).get("level").asInt(), 1);
  world->health = 10;
  game->splashAPotion(12, -5, effects);
  step();
  EXPECT_EQ(world->health, 12);
}

TEST_F(SplashPotion, DurationAndPotencyByDistance) {
  game->splashAPotion(11, -5, Dyn::array({spec("speed", Dyn(90))}));
  Dyn speed = world->effects.get("speed");
  EXPECT_EQ(speed.get("duration").asInt(), 67);
  EXPECT_EQ(speed.get("potency").asFloat(), 0.75);
  EXPECT_TRUE(speed.get("showIcon").asBool());
  EXPECT_EQ(game->hud.effectIcons.size(), 1u);
  // At exactly 4 blocks: potency 0 and no time; beyond, nothing.
  world->effects = Dyn::map();
  game->splashAPotion(14, -5, Dyn::array({spec("speed", Dyn(90))}));
  EXPECT_EQ(world->effects.get("speed").get("duration").asInt(), 0);
  EXPECT_EQ(world->effects.get("speed").get("potency").asFloat(), 0);
  world->effects = Dyn::map();
  game->splashAPotion(14.01, -5, Dyn::array({spec("speed", Dyn(90))}));
  EXPECT_FALSE(game->hasEffect("speed"));
  // A splash replaces a stronger effect.
  game->addEffect("char", "speed", 500, 3);
  game->splashAPotion(10, -5, Dyn::array({spec("speed", Dyn(20), Dyn(1))}));
  EXPECT_EQ(world->effects.get("speed").get("duration").asInt(), 20);
  EXPECT_EQ(world->effects.get("speed").get("level").asFloat(), 1);
}

TEST_F(SplashPotion, SpectatorsAreUntouchedCreativePlayersAreNot) {
  world->gamemode = 3;
  game->splashAPotion(10, -5, Dyn::array({spec("speed", Dyn(30))}));
  EXPECT_FALSE(game->hasEffect("speed"));
  world->gamemode = 1;
  game->splashAPotion(10, -5, Dyn::array({spec("speed", Dyn(30)), spec("instantdamage")}));
  EXPECT_TRUE(game->hasEffect("speed"));
  step();
  EXPECT_EQ(world->health, 10);  // instant damage does not hurt in creative
}

TEST_F(SplashPotion, MobsInReachAreHitAndZombiesHurtByInstantHealth) {
  world->mobs.set("zombie1", Dyn::record({{"type", "zombie"}, {"x", 10.0}, {"y", -5.0}, {"health", 20}}));
  world->mobs.set("zombie2", Dyn::record({{"type", "zombie"}, {"x", 30.0}, {"y", -5.0}, {"health", 20}}));
  game->splashAPotion(10, -5, Dyn::array({spec("instanthealth")}));
  game->manageEffects("zombie1");
  game->manageEffects("zombie2");
  EXPECT_EQ(world->mobs.get("zombie1").get("health").asInt(), 16);
  EXPECT_EQ(world->mobs.get("zombie2").get("health").asInt(), 20);
  EXPECT_FALSE(world->mobs.get("zombie2").has("effects"));
}

TEST_F(SplashPotion, MalformedEffectListsAndSpecs) {
  // "effects" that is no list counts as none; a spec that is no record is skipped; a type
  // without an effect row shows no particles (and its effect is dropped on the next frame).
  for (Dyn effects : {Dyn(), Dyn("speed"), Dyn(3), Dyn::record({{"type", "speed"}})}) {
    game->splashAPotion(10, -5, effects);
    EXPECT_EQ(world->effects.size(), 0u);
  }
  game->splashAPotion(10, -5, Dyn::array({Dyn(7), Dyn("speed"), spec("flying", Dyn(30)), spec("speed", Dyn(30))}));
  EXPECT_EQ(world->effects.keys(), (std::vector<std::string>{"flying", "speed"}));
  step();
  EXPECT_EQ(world->effects.keys(), (std::vector<std::string>{"speed"}));
  // Numbers that are out of range become durations without undefined casts.
  world->effects = Dyn::map();
  game->splashAPotion(10, -5, Dyn::array({spec("speed", Dyn(1e300)), spec("poison", Dyn(std::nan("")))}));
  EXPECT_EQ(world->effects.get("speed").get("duration").asInt(), 2147483647);
  EXPECT_EQ(world->effects.get("poison").get("duration").asInt(), 0);
}

TEST_F(SplashPotion, RemovingASplashPotionRecordBurstsIt) {
  world->splashPotions.set("potion1", Dyn::record({{"x", 10.0}, {"y", -5.0},
                                                   {"effects", Dyn::array({spec("speed", Dyn(30))})},
                                                   {"showParticles", true}}));
  game->removeEntity("potion1", world->splashPotions);
  EXPECT_FALSE(world->splashPotions.has("potion1"));
  EXPECT_TRUE(game->hasEffect("speed"));
}

}  // namespace
