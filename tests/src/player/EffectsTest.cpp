// Status effects: the table, giving effects, and the frames of the player's and the mobs'
// effects at 50 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/app/GameFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

// Drives the status effects of the player and of mobs frame by frame and checks what they do to
// health, food, icons and particles. A test first stores an effect through addEffect, or writes a
// record directly to imitate a save, then sets world->tick and calls manageEffects for one holder.
// The player's effects live in world->effects, a mob's in its own record under "effects". Periodic
// effects act on ticks divisible by their period and durations count down on whole seconds, so the
// starting tick decides what a run covers.
class PlayerEffects : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // One second is 50 ticks here; the periods and whole-second ticks expected below hold only at
    // this rate.
    Game::set_fps(50);
    loadSound("ouch1");
    // A steady 0.5 is above the 0.2 a swirl needs, so tests that don't script their draws make no
    // particles.
    varnel_test::fixRandom(0.5);
  }
  // Runs the player's effects for frames [from, to), the world tick following.
  void runPlayer(int32_t from, int32_t to) {
    // Stops before "to" and leaves world->tick at to - 1. Runs start at 1 because tick 0 is
    // divisible by every period and would add an extra hit.
    for (int32_t t = from; t < to; ++t) {
      world->tick = t;
      game->manageEffects("char");
    }
  }
  // The id is the kind plus "1", so a second mob of the same kind would replace the first. The
  // record starts without an effects map.
  std::string addMob(const char* kind, int32_t health) {
    std::string id = std::string(kind) + "1";
    world->mobs.set(id, Dyn::record({{"type", kind}, {"x", 3.0}, {"y", -4.0}, {"health", health}}));
    return id;
  }
  int32_t mobHealth(const std::string& id) const { return world->mobs.get(id).get("health").asInt(); }
  Dyn effect(const char* id) const { return world->effects.get(id); }
};

TEST_F(PlayerEffects, TheTableHoldsFourteenRowsInOrder) {
  std::vector<std::string> ids = game->tables.effectData.keys();
  ASSERT_EQ(ids.size(), 14u);
  EXPECT_EQ(ids.front(), "regeneration");
  EXPECT_EQ(ids.back(), "hunger");
  Dyn weakness = game->tables.effectData.get("weakness");
  EXPECT_EQ(weakness.get("name").asString(), "Weakness");
  for (const std::string& id : ids) {
    Dyn row = game->tables.effectData.get(id);
    for (const char* channel : {"r", "g", "b"}) {
      EXPECT_GE(row.get(channel).asFloat(), 0) << id;
      EXPECT_LE(row.get(channel).asFloat(), 1) << id;
    }
  }
  // The sign is the direction: negative takes health. Poison has no such field, since its level
  // shortens the period instead of enlarging the hit.
  EXPECT_EQ(game->tables.effectData.get("instantdamage").get("perLevel").asFloat(), -3);
  EXPECT_FALSE(game->tables.effectData.get("poison").has("perLevel"));
}

TEST_F(PlayerEffects, AddingReplacesAndOnlyLabelledEffectsShowIcons) {
  game->addEffect("char", "regeneration", 60, 2, true);
  // The later call wins outright although it is shorter and weaker: 5 seconds at level 1 replace
  // 60 at level 2, with no merging or maximum.
  game->addEffect("char", "regeneration", 5, 1, true);
  EXPECT_EQ(effect("regeneration").get("duration").asInt(), 5);
  EXPECT_EQ(effect("regeneration").get("level").asFloat(), 1);
  EXPECT_TRUE(effect("regeneration").get("showIcon").asBool());
  EXPECT_EQ(effect("regeneration").keys(),
            (std::vector<std::string>{"duration", "level", "showIcon", "showParticles", "potency"}));
  // The icon is asked for here, yet the stored flag comes out false: the request alone does not
  // decide it.
  game->addEffect("char", "instanthealth", 1, 1, true);
  EXPECT_FALSE(effect("instanthealth").get("showIcon").asBool());
  EXPECT_TRUE(game->hasEffect("instanthealth"));
  EXPECT_FALSE(game->hasEffect("speed"));
  // Mobs get records without an icon flag; an unknown id gets nothing.
  std::string pig = addMob("pig", 10);
  game->addEffect(pig, "speed", 30, 2, true, true, 0.5);
  Dyn record = world->mobs.get(pig).get("effects").get("speed");
  EXPECT_EQ(record.keys(), (std::vector<std::string>{"duration", "level", "showParticles", "potency"}));
  EXPECT_EQ(record.get("potency").asFloat(), 0.5);
  game->addEffect("nobody", "speed");
  EXPECT_FALSE(world->mobs.has("nobody"));
}

TEST_F(PlayerEffects, PoisonEveryFiftyOrTwentyFiveFramesAndNeverBelowOne) {
  struct Case {
    double level;
    int32_t period;
  };
  for (const Case& c : std::vector<Case>{{1, 50}, {2, 25}}) {
    world->health = 20;
    game->addEffect("char", "poison", 100, c.level);
    // Covers exactly four periods: level 1 runs ticks 1 to 200 and is hit at 50, 100, 150 and 200,
    // so 20 becomes 16.
    runPlayer(1, 1 + 4 * c.period);
    EXPECT_EQ(world->health, 16) << c.level;
  }
  world->health = 2;
  game->addEffect("char", "poison", 100, 2);
  // The first hit at tick 25 takes 2 to 1. The effect lasts 100 seconds and this run is under ten,
  // so it is the floor at 1 that keeps the health there, not the effect ending.
  runPlayer(1, 500);
  EXPECT_EQ(world->health, 1);
}

TEST_F(PlayerEffects, RegenerationEverySixtyTwoOrThirtyOneFrames) {
  struct Case {
    double level;
    int32_t period;
  };
  for (const Case& c : std::vector<Case>{{1, 62}, {2, 31}}) {
    world->health = 10;
    world->food = 500;
    game->addEffect("char", "regeneration", 100, c.level);
    // Three periods, for level 1 ticks 62, 124 and 186. Each gives one health and 50 food, hence
    // 10 to 13 and 500 to 650.
    runPlayer(1, 1 + 3 * c.period);
    EXPECT_EQ(world->health, 13) << c.level;
    EXPECT_EQ(world->food, 650) << c.level;
  }
}

TEST_F(PlayerEffects, HungerDrainsSixOrTwelveFoodASecond) {
  for (double level : {1.0, 2.0}) {
    world->food = 1000;
    game->addEffect("char", "hunger", 100, level);
    runPlayer(1, 101);  // two whole seconds: ticks 50 and 100
    // The drain is floored once per second, not over the total: level 1 takes floor(6.25) = 6
    // twice, leaving 988, and level 2 takes floor(12.5) = 12 twice, leaving 976.
    EXPECT_EQ(world->food, 1000 - 2 * static_cast<int32_t>(std::floor(level * 6.25)));
  }
  world->food = 20;
  // Level 2 hunger is still running and tick 150 falls in this range, but food at 20 is not
  // drained further.
  runPlayer(101, 200);
  EXPECT_EQ(world->food, 20);
}

TEST_F(PlayerEffects, InstantHealthAndDamage) {
  world->health = 10;
  game->addEffect("char", "instanthealth", 1, 1);
  // A single frame at tick 1, which is no whole second: instant effects act at once and are
  // removed in the same frame.
  runPlayer(1, 2);
  EXPECT_EQ(world->health, 14);
  EXPECT_FALSE(game->hasEffect("instanthealth"));  // one frame
  game->addEffect("char", "instanthealth", 1, 2);
  world->health = 10;
  runPlayer(1, 2);
  EXPECT_EQ(world->health, 18);
  world->health = 19;
  game->addEffect("char", "instanthealth", 1, 1);
  // 19 + 4 would be 23; healing is held at 20.
  runPlayer(1, 2);
  EXPECT_EQ(world->health, 20);
  // Instant damage goes through the damage path: sound, shake, hurt animation.
  game->addEffect("char", "instantdamage", 1, 1);
  runPlayer(1, 2);
  EXPECT_EQ(world->health, 14);
  EXPECT_TRUE(game->model.hurtAnimation);
  EXPECT_TRUE(game->soundCarousel.count("ouch1"));
  // Creative players are spared.
  world->gamemode = 1;
  game->addEffect("char", "instantdamage", 1, 1);
  runPlayer(1, 2);
  EXPECT_EQ(world->health, 14);
}

TEST_F(PlayerEffects, InstantEffectsOnTheUndeadAreReversed) {
  std::string zombie = addMob("zombie", 10);
  std::string pig = addMob("pig", 4);
  game->addEffect(zombie, "instanthealth", 1, 1);
  game->addEffect(pig, "instanthealth", 1, 2);
  game->manageEffects(zombie);
  game->manageEffects(pig);
  // The 4 that level 1 gives a living player is taken from the zombie: 10 - 4 = 6. Below, the 6 of
  // instant damage heals it to 12.
  EXPECT_EQ(mobHealth(zombie), 6);
  EXPECT_EQ(mobHealth(pig), 10);  // 4 + 8, held at the kind's 10
  game->addEffect(zombie, "instantdamage", 1, 1);
  game->manageEffects(zombie);
  EXPECT_EQ(mobHealth(zombie), 12);
  // Poison stops at 1 for mobs too; regeneration hurts the undead.
  game->addEffect(pig, "poison", 100, 1);
  game->addEffect(zombie, "regeneration", 100, 2);
  for (int32_t t = 1; t < 600; ++t) {
    world->tick = t;
    game->manageEffects(pig);
    game->manageEffects(zombie);
  }
  EXPECT_EQ(mobHealth(pig), 1);
  // Ticks 1 to 599 hold 19 periods of 31 frames, enough to carry 12 below zero; unlike poison,
  // this loss has no floor at 1.
  EXPECT_LT(mobHealth(zombie), 0);
  // A mob that is gone: nothing happens.
  game->manageEffects("gone");
}

TEST_F(PlayerEffects, AnEffectOfDSecondsEndsAtTheNextWholeSecondAfterD) {
  world->tick = 7;
  game->addEffect("char", "speed", 3, 1, true);
  // Ticks 50, 100 and 150 count 3 down to 0, and reaching 0 does not remove the effect. It goes at
  // tick 200, so it lives longer than three seconds.
  runPlayer(7, 200);
  EXPECT_TRUE(game->hasEffect("speed"));  // seconds 1..3 counted it down to 0
  runPlayer(200, 201);
  EXPECT_FALSE(game->hasEffect("speed"));  // the 4th whole second after it came
  EXPECT_EQ(game->hud.effectIcons.size(), 0u);
}

TEST_F(PlayerEffects, UnknownIdsAndMalformedRecordsAreDropped) {
  world->effects.set("flying", Dyn::record({{"duration", 10}}));
  // A bare number in place of a record, while "flying" above is a proper record whose id is not in
  // the table. Both go on the first frame, without waiting for a whole second.
  world->effects.set("speed", Dyn(7));
  world->effects.set("poison", Dyn::record({{"duration", 10}}));
  runPlayer(1, 2);
  EXPECT_EQ(world->effects.keys(), (std::vector<std::string>{"poison"}));
  // Missing potency and level are stored.
  EXPECT_EQ(effect("poison").get("potency").asFloat(), 1);
  EXPECT_EQ(effect("poison").get("level").asFloat(), 1);
}

TEST_F(PlayerEffects, OutOfRangeNumbersFromSavesReachNoCast) {
  struct Case {
    const char* id;
    Dyn level;
    Dyn duration;
    Dyn potency;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases{
      {"poison", Dyn(-2000.0), Dyn(100), Dyn(1.0)},   {"poison", Dyn(nan), Dyn(100), Dyn(1.0)},
      {"poison", Dyn(1e300), Dyn(100), Dyn(1.0)},     {"regeneration", Dyn(-2000.0), Dyn(100), Dyn(1.0)},
      {"hunger", Dyn(1e300), Dyn(100), Dyn(1.0)},     {"hunger", Dyn(-1e300), Dyn(100), Dyn(1.0)},
      {"instanthealth", Dyn(nan), Dyn(5), Dyn(nan)},  {"instanthealth", Dyn(1.0), Dyn(5), Dyn(1e300)},
      {"instantdamage", Dyn(1.0), Dyn(5), Dyn(1e300)}, {"instantdamage", Dyn(2000.0), Dyn(5), Dyn(-1e300)},
      {"speed", Dyn(1.0), Dyn(nan), Dyn(1.0)},        {"speed", Dyn(1.0), Dyn(1e300), Dyn(1.0)},
  };
  std::string pig = addMob("pig", 5);
  // The loop expects no particular values. Converting a NaN or out-of-range double to an integer
  // is undefined behaviour in C++, so the aim is to push such numbers through every calculation,
  // where a crash or a sanitizer would show it.
  for (const Case& c : cases) {
    world->health = 10;
    world->food = 500;
    // Builds a fresh record on each call. Dyn handles share their record, so giving one to both
    // holders would make the player and the pig count down the same duration.
    auto record = [&] { return Dyn::record({{"duration", c.duration}, {"level", c.level}, {"potency", c.potency}}); };
    world->effects = Dyn::map({{c.id, record()}});
    world->mobs.get(pig).set("effects", Dyn::map({{c.id, record()}}));
    // 119 frames take in ticks 50 and 100, so the periodic steps and the countdown both meet the
    // bad numbers.
    runPlayer(1, 120);
    for (int32_t t = 1; t < 120; ++t) {
      world->tick = t;
      game->manageEffects(pig);
    }
  }
  // A NaN duration ends the effect at the next whole second rather than living for ever.
  world->effects = Dyn::map({{"speed", Dyn::record({{"duration", nan}})}});
  runPlayer(1, 51);
  EXPECT_FALSE(game->hasEffect("speed"));
}

TEST_F(PlayerEffects, SwirlParticlesDrawOnlyWhenShown) {
  struct Swirl {
    std::string kind;
    double x, y;
    Dyn colour;
  };
  std::vector<Swirl> swirls;
  // The probe keeps only the start of each span, and has to be set before the frames that draw.
  Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan x, varnel::ParticleSpan y, const Dyn& o) {
    swirls.push_back({std::string(kind), x.start, y.start, o});
  };
  // A hidden effect neither rolls for a swirl nor makes one.
  game->addEffect("char", "speed", 100, 1, false, false);
  // An empty script offers no draws, so these frames must get through without rolling.
  varnel_test::scriptRandom({});
  runPlayer(1, 10);
  EXPECT_TRUE(swirls.empty());
  // A shown one rolls once a frame: a roll below 0.2 makes one swirl in the effect's colour at
  // the middle of the player's body (the swirl's own draws: its point, id, angle and offset).
  game->addEffect("char", "speed", 100, 1, false, true);
  // Four frames roll 0.1, 0.9, 0.3 and 0.19; the first and last are below 0.2. Each of those is
  // followed by the six draws of its swirl, making 16 values. The third of the six is the id, and
  // 0.61 and 0.62 differ so that the two swirls stay separate particles. A change in the number or
  // order of draws shifts every later roll.
  varnel_test::scriptRandom({0.1, 0.5, 0.5, 0.61, 0.5, 0.5, 0.5, 0.9, 0.3, 0.19, 0.5, 0.5, 0.62, 0.5, 0.5, 0.5});
  runPlayer(1, 5);
  ASSERT_EQ(swirls.size(), 2u);
  EXPECT_EQ(game->particles.size(), 2u);
  for (const Swirl& s : swirls) {
    EXPECT_EQ(s.kind, "effect");
    EXPECT_EQ(s.x, world->worldX);
    EXPECT_EQ(s.y, world->worldY - 1);
    // The options must hold exactly these three channels; a further field would fail the deep
    // comparison.
    EXPECT_TRUE(s.colour.deepEquals(Dyn::record({{"r", 0.4}, {"g", 0.55}, {"b", 0.65}}))) << s.colour.toString();
  }
}

TEST_F(PlayerEffects, TheEatingCodeGivesItsEffectsThroughTheSameStore) {
  // This entry point takes no holder and writes to the player. The icon is in the HUD straight
  // away, before any frame has run.
  game->access.addEffect("regeneration", 12, 1, true, true, 1);
  EXPECT_TRUE(game->hasEffect("regeneration"));
  EXPECT_TRUE(effect("regeneration").get("showIcon").asBool());
  EXPECT_EQ(game->hud.effectIcons.size(), 1u);
}

}  // namespace
