// A thrown splash potion in flight: the thrower's grace, water, lava, balloons, crystals, the
// dragon, spectators and the minute after which it shatters; its effects burst once however it
// ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_SplashPotion.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_SplashPotion;
using P = varnel::SplashPotionRecord;

// Each test keeps a single bottle under the id "p": its record in world->splashPotions and its
// view in world->entities. Tests place it with bottle(), step it with fly() and read the outcome
// from flying() and the sounds heard.
class SplashPotionFlight : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // At 50 frames a second the bottle's minute is 60 * 50 = 3000 frames, the count the timer test
    // relies on.
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    varnel_test::fixRandom(0);
    game->camera = quorant::Point(world->worldX, world->worldY);
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    // The probe's lambda holds this fixture's address, so it has to be unset before the fixture is
    // destroyed.
    varnel::Game::soundProbe = nullptr;
    GameFixture::TearDown();
  }
  // A bottle of speed at (x, y) and its view, as a throw of the player's makes it.
  Entity_SplashPotion& bottle(double x, double y, double speedX = 0, double speedY = 0, int32_t cooldown = 0,
                              const char* shotBy = "char") {
    Dyn effect = Dyn::record({{"type", "speed"}, {"duration", 100}, {"level", 1}});
    world->splashPotions.set("p", Dyn::record({{P::X, x},
                                               {P::Y, y},
                                               {P::SPEED_X, speedX},
                                               {P::SPEED_Y, speedY},
                                               {P::ROTATION, 0.0},
                                               {P::TIMER, 0},
                                               {P::SHOT_BY, shotBy},
                                               {P::COOLDOWN, cooldown},
                                               {P::TYPE, "speed"},
                                               {P::EFFECTS, Dyn::array({effect})},
                                               {P::SHOW_PARTICLES, true}}));
    // The record alone does not fly: this call builds the view from it, and view() and fly() need
    // that view.
    game->entityLogicSplashPotion("splashPotion", world->splashPotions, "p", world->splashPotions.get("p"));
    return view();
  }
  Entity_SplashPotion& view() { return dynamic_cast<Entity_SplashPotion&>(world->entities.get("p").object()); }
  bool flying() const { return world->splashPotions.has("p"); }
  // Runs the bottle `frames` frames or until it ends; the frames it ran.
  int fly(int frames) {
    // The view is looked up again before every frame because a run can remove it. The frame that
    // ends the bottle is counted too, so a result equal to `frames` does not show that it still
    // flies; flying() tells that.
    int ran = 0;
    while (ran < frames && world->entities.has("p")) {
      view().run();
      ++ran;
    }
    return ran;
  }
  std::vector<std::string> sounds;
};

TEST_F(SplashPotionFlight, TheThrowerIsSkippedWhileTheCooldownLasts) {
  // In the player's body (20.5, -12 to -10), falling slowly.
  bottle(20.5, -11.7, 0, 0, 10);
  // With a cooldown of 10 the bottle passes through its thrower for nine frames, and the tenth
  // breaks it on them.
  EXPECT_EQ(fly(9), 9);
  EXPECT_TRUE(flying());
  EXPECT_TRUE(sounds.empty());
  fly(1);
  EXPECT_FALSE(flying());
  EXPECT_EQ(sounds, std::vector<std::string>{"glass1"});
  EXPECT_TRUE(game->hasEffect("speed")) << "the burst reached the player";
}

TEST_F(SplashPotionFlight, SpectatorsNeverStopABottle) {
  for (int32_t mode : {3, 0}) {
    world->gamemode = mode;
    // Thrown by "someone" with no cooldown, so the thrower's grace cannot be what spares the
    // player; only the game mode differs between the passes.
    bottle(20.5, -11.7, 0, 0, 0, "someone");
    fly(1);
    EXPECT_EQ(flying(), mode == 3) << mode;
    // The bottle of the spectator pass is still in flight. Record and view are dropped together,
    // without a removal that would burst it, so that the next pass starts with a new one.
    world->splashPotions = Dyn::map();
    world->entities = Dyn::map();
  }
}

TEST_F(SplashPotionFlight, WaterSplashesOncePerEntry) {
  // Columns 5 and 6 touch and 7 is dry. Going from 5 to 6 stays in the water and makes no sound,
  // while 8 is a second entry: three wet cells, two splashes.
  for (int32_t x : {5, 6, 8}) world->setFG(x, 15, "wr");
  bottle(4.6, -15.5, 15);
  EXPECT_EQ(fly(7), 7);
  EXPECT_TRUE(flying());
  EXPECT_EQ(sounds, (std::vector<std::string>{"splash", "splash"}));
}

TEST_F(SplashPotionFlight, LavaAndAcidHissAndStillBurst) {
  for (const char* liquid : {"la", "ad"}) {
    // Sounds and effects pile up over the loop, so without clearing both the second liquid could
    // pass on what the first one left.
    sounds.clear();
    world->effects = Dyn::map();
    // Three blocks from the player: the burst reaches them.
    world->setFG(17, 11, liquid);
    bottle(17.5, -11.3);
    fly(1);
    EXPECT_FALSE(flying()) << liquid;
    // The whole list is compared: the hiss takes the place of the breaking glass.
    EXPECT_EQ(sounds, std::vector<std::string>{"sizzle"}) << liquid;
    EXPECT_TRUE(game->hasEffect("speed")) << liquid;
  }
}

TEST_F(SplashPotionFlight, ABalloonNearbyShattersItAndStays) {
  world->balloons.set("b", Dyn::record({{"x", 5.5}, {"y", -15.0}}));
  bottle(5.0, -15.0);
  fly(1);
  EXPECT_FALSE(flying());
  EXPECT_TRUE(world->balloons.has("b"));
}

TEST_F(SplashPotionFlight, InTheEndACrystalWithinABlockExplodes) {
  world->sceneNum = 3;
  world->enderCrystals.set("e", varnel::EnderCrystalRecord::make(5, 15));
  game->entityLogicEnderCrystal("enderCrystal", world->enderCrystals, "e", world->enderCrystals.get("e"));
  ASSERT_TRUE(world->entities.has("e"));
  bottle(6.4, -15.5);
  fly(1);
  EXPECT_FALSE(flying());
  EXPECT_FALSE(world->enderCrystals.has("e"));
  // Only the last sound is checked, so whatever the explosion plays before the glass does not
  // matter.
  EXPECT_EQ(sounds.back(), "glass1");
}

TEST_F(SplashPotionFlight, TheDragonIsHitNearItsBodyOrHead) {
  // The two gaps lie on either side of the reach: from x = 27.5 the bottle hits the dragon at 30,
  // from 26.5 it flies on.
  for (double gap : {2.5, 3.5}) {
    world->mobs.set("dragon", Dyn::record({{"type", "enderdragon"}, {"x", 30.0}, {"y", -15.0}}));
    game->entityLogicMob("dragon");
    // Its body and head are where its view was last drawn.
    game->getMob("dragon")->movieX = 30;
    game->getMob("dragon")->movieY = -15;
    bottle(30 - gap, -15.0);
    fly(1);
    EXPECT_EQ(flying(), gap > 3) << gap;
    world->splashPotions = Dyn::map();
    world->entities = Dyn::map();
  }
}

TEST_F(SplashPotionFlight, ABottleThatMeetsNothingShattersSilentlyAfterAMinute) {
  bottle(20.5, -50);
  // Starting the timer at 2999 saves flying the whole minute. The first run is frame 3000, which
  // the bottle survives, and the second is 3001, which ends it.
  world->splashPotions.get("p").set(P::TIMER, Dyn(2999));
  EXPECT_EQ(fly(1), 1);
  EXPECT_TRUE(flying()) << "its 3000th frame";
  fly(1);
  EXPECT_FALSE(flying()) << "its 3001st frame";
  EXPECT_TRUE(sounds.empty());
}

TEST_F(SplashPotionFlight, RemovingAViewedBottleBurstsItOnce) {
  int bursts = 0;
  // The probe refers to the local counter, so it is unset below before the counter goes out of
  // scope.
  varnel::Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    if (kind == "effect") ++bursts;
  };
  bottle(20.5, -50);
  game->removeEntity("p", world->splashPotions);
  varnel::Game::particleProbe = nullptr;
  EXPECT_FALSE(flying());
  // The removal takes away both the record and its view, and the burst must not happen once for
  // each.
  EXPECT_EQ(bursts, 1);
}

// Whether the burst's effects show particles is read one way, with the bottle's view or by its
// record alone: only a stored true or 1 shows them; false, 0 or no flag at all hides them.
TEST_F(SplashPotionFlight, ABurstReadsShowParticlesTheSameWithOrWithoutAView) {
  const struct {
    const char* name;
    // nullopt leaves the key out of the record altogether, which is a different case from a stored
    // false.
    std::optional<Dyn> stored;
    bool shows;
  } cases[] = {{"absent", std::nullopt, false},
               {"true", Dyn(true), true},
               {"1", Dyn(1), true},
               {"false", Dyn(false), false},
               {"0", Dyn(0), false}};
  for (const auto& c : cases) {
    for (bool withView : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withView ? ", with its view" : ", its record alone"));
      // A speed effect left by the pass before would hide a burst that failed to reach the player,
      // or show its old flag.
      world->effects = Dyn::map();
      // The record is built by hand because bottle() always stores the flag as true and always
      // makes a view. It lies at the player's own position, so the burst reaches them without a
      // frame of flight.
      Dyn record = Dyn::record({{P::X, world->worldX},
                                {P::Y, world->worldY},
                                {P::EFFECTS, Dyn::array({Dyn::record({{"type", "speed"}, {"duration", 100}})})}});
      if (c.stored) record.set(P::SHOW_PARTICLES, *c.stored);
      world->splashPotions.set("p", record);
      if (withView) game->entityLogicSplashPotion("splashPotion", world->splashPotions, "p", record);
      // Makes sure the pass takes the path it is named for, since a view made unasked would turn
      // both passes into the same test.
      ASSERT_EQ(world->entities.has("p"), withView);
      game->removeEntity("p", world->splashPotions);
      EXPECT_FALSE(flying());
      ASSERT_TRUE(world->effects.get("speed").isKeyed()) << "the burst reached the player";
      EXPECT_EQ(world->effects.get("speed").get("showParticles").asBool(), c.shows);
    }
  }
}

}  // namespace
