// The periodic world step: its six timers at several frame rates, the day, the music, the
// player's hunger and healing, and the weather rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entities/Entity_Lightning.hpp"
#include "src/world/WorldStepFixture.hpp"

namespace {

using quorant::Dyn;
using varnel_test::fixRandom;
using varnel_test::scriptRandom;

struct TimerRow {
  const char* name;
  int32_t period, phase;  // 25ths of a second
};
const TimerRow WORLD_TIMERS[] = {{"growth", 300, 0},       {"autosave", 156, 45}, {"mob count", 82, 78},
                                 {"regeneration", 63, 33}, {"upkeep", 27, 1},     {"weather", 600, 597}};

// The first three ticks (below 5000) on which a timer fires.
std::vector<int32_t> firstFirings(double fps, const TimerRow& t) {
  std::vector<int32_t> ticks;
  for (int32_t tick = 0; tick < 5000 && ticks.size() < 3; ++tick)
    if (varnel::WorldStep::intervalFires(tick, fps, t.period, t.phase)) ticks.push_back(tick);
  return ticks;
}

TEST(WorldTimers, ScheduleAtFiftyThirtyAndOneFramesPerSecond) {
  struct Case {
    double fps;
    std::vector<std::vector<int32_t>> ticks;  // per timer, in the table's order
  };
  const std::vector<Case> cases{
      // period / phase in frames: 600/0, 312/90, 164/156, 126/66, 54/2, 1200/1194
      {50, {{0, 600, 1200}, {90, 402, 714}, {156, 320, 484}, {66, 192, 318}, {2, 56, 110}, {1194, 2394, 3594}}},
      // 360/0, 187/54, 98/93, 75/39, 32/1, 720/716
      {30, {{0, 360, 720}, {54, 241, 428}, {93, 191, 289}, {39, 114, 189}, {1, 33, 65}, {716, 1436, 2156}}},
      // 12/0, 6/1, 3/3, 2/1, 1/0, 24/23: the mob count's phase equals its period, so at one frame
      // per second it never fires.
      {1, {{0, 12, 24}, {1, 7, 13}, {}, {1, 3, 5}, {0, 1, 2}, {23, 47, 71}}},
  };
  for (const Case& c : cases)
    for (size_t i = 0; i < std::size(WORLD_TIMERS); ++i)
      EXPECT_EQ(firstFirings(c.fps, WORLD_TIMERS[i]), c.ticks[i]) << WORLD_TIMERS[i].name << " at " << c.fps;
  // A frame rate below one (or no number) counts as one.
  EXPECT_TRUE(varnel::WorldStep::intervalFires(5, 0.2, 27, 1));
  EXPECT_TRUE(varnel::WorldStep::intervalFires(7, std::nan(""), 63, 33));
}

// What a step changed, read from the World.
struct Changes {
  bool grew, drained, counted, healed, walked, rolled;
};

class WorldStep : public varnel_test::WorldStepTest {
 protected:
  Changes runAt(int32_t tick) {
    varnel::World& w = *world;
    w.tim = 10;
    w.food = 950;
    w.health = 10;
    w.zombieNum = 3;  // no mob records: a recount gives 0
    w.day = 4;
    w.rainDay = 0;
    game->movement.keysX = true;
    fixRandom(0.5);  // no chance of this fixture comes true
    stepAt(tick);
    return {w.tim == 11,    w.food == 947 || w.food == 944,  w.zombieNum == 0,
            w.health == 11, w.food == 947 && tick % 54 == 2, w.rainDay == 4};
  }
};

TEST_F(WorldStep, EachStepRunsOnItsTicks) {
  struct Case {
    int32_t tick;
    bool grew, autosave, counted, healed, upkeep, weather;
  };
  const std::vector<Case> cases{
      {0, true, false, false, false, false, false},   {1, false, false, false, false, false, false},
      {2, false, false, false, false, true, false},   {56, false, false, false, false, true, false},
      {66, false, false, false, true, false, false},  {90, false, true, false, false, false, false},
      {156, false, false, true, false, false, false}, {192, false, false, false, true, false, false},
      {600, true, false, false, false, false, false}, {1194, false, false, false, false, false, true},
      {1200, true, false, false, true, false, false},  // 1200 = 9 x 126 + 66
  };
  for (const Case& c : cases) {
    Changes got = runAt(c.tick);
    EXPECT_EQ(got.grew, c.grew) << c.tick;
    EXPECT_EQ(got.drained && !got.walked, c.autosave) << c.tick;
    EXPECT_EQ(got.counted, c.counted) << c.tick;
    EXPECT_EQ(got.healed, c.healed) << c.tick;
    EXPECT_EQ(got.walked, c.upkeep) << c.tick;
    EXPECT_EQ(got.rolled, c.weather) << c.tick;
  }
}

TEST_F(WorldStep, TheDayTurnsOnlyWithTheDaylightCycle) {
  fixRandom(0.5);
  world->tim = 98;
  world->day = 2;
  stepAt(600);
  EXPECT_EQ(world->tim, 99);
  stepAt(1200);  // 99 wraps to 0 and a day passes in the same step
  EXPECT_EQ(world->tim, 0);
  EXPECT_EQ(world->day, 3);

  // Switched off (under any spelling), time stands while crops still grow.
  world->gameRules.set("doDaylightCycle", Dyn(false));
  world->wheat.set(4, 4, Dyn(2));
  fixRandom(0.15);  // int(0.15 x 10) = 1: the crop is picked
  stepAt(1800);
  EXPECT_EQ(world->tim, 0);
  EXPECT_EQ(world->day, 3);
  EXPECT_EQ(world->wheat.get(4, 4).asInt(), 3);
}

TEST_F(WorldStep, NothingRunsWhileAWorldIsBeingMade) {
  game->mouseWorldPosition.set(world->worldX + 3, world->worldY - 1);
  game->rotAngle = 7;
  game->worldGen.generatingWorld = 1;
  stepAt(0);
  EXPECT_EQ(game->rotAngle, 7);
  EXPECT_EQ(world->tim, 0);
  game->worldGen.generatingWorld = 0;
  game->worldGen.making = true;
  stepAt(0);
  EXPECT_EQ(world->tim, 0);
  game->worldGen.making = false;
  fixRandom(0.5);
  stepAt(0);
  EXPECT_EQ(world->tim, 1);
  EXPECT_DOUBLE_EQ(game->rotAngle, 0);  // the pointer is level with the eyes, to the right
}

TEST_F(WorldStep, TheMusicCountsDownOnlyInTheOverworldOutsideAHunt) {
  game->worldStep.musicCountdown = 5;
  stepAt(1);
  EXPECT_EQ(game->worldStep.musicCountdown, 4);
  world->sceneNum = 2;
  stepAt(1);
  EXPECT_EQ(game->worldStep.musicCountdown, 4);  // frozen in the Nether
  world->sceneNum = 1;
  game->isScavenger = true;
  stepAt(1);
  EXPECT_EQ(game->worldStep.musicCountdown, 4);
  game->isScavenger = false;
  game->worldStep.musicCountdown = 1;
  scriptRandom({0.25, 0.99});  // the next song in (0.25 x 120 + 240) s; song int(0.99 x 5 + 1) = 5
  stepAt(1);
  EXPECT_EQ(game->worldStep.musicCountdown, 270 * 50);
}

TEST_F(WorldStep, HungerAndHealingOverAMinuteAtFoodNineFifty) {
  // 3000 frames: ten autosave drains (ticks 90 + 312k), 24 regeneration steps above 9 points,
  // five growth steps; standing still, so no walking costs.
  fixRandom(0.5);
  world->food = 950;
  world->health = 0;
  for (int32_t tick = 0; tick < 3000; ++tick) stepAt(tick);
  EXPECT_EQ(world->food, 920);
  EXPECT_EQ(world->health, 24);
  EXPECT_EQ(world->tim, 5);
}

TEST_F(WorldStep, FoodAndHealthRules) {
  struct Case {
    const char* what;
    void (varnel::WorldStep::*rule)();
    int32_t food, health;
    const char* difficulty;
    int32_t foodAfter, healthAfter;
  };
  const std::vector<Case> cases{
      {"drain to 900 still heals (9 points)", &varnel::WorldStep::drainHunger, 903, 10, "normal", 900, 11},
      {"drain at 600", &varnel::WorldStep::drainHunger, 603, 10, "normal", 600, 11},
      {"drain below 600", &varnel::WorldStep::drainHunger, 602, 10, "normal", 599, 10},
      {"drain above 900", &varnel::WorldStep::drainHunger, 950, 10, "normal", 947, 10},
      {"900 does not regenerate", &varnel::WorldStep::regenerate, 900, 10, "normal", 900, 10},
      {"901 regenerates", &varnel::WorldStep::regenerate, 901, 10, "normal", 901, 11},
      {"peaceful regenerates hungry", &varnel::WorldStep::regenerate, 0, 10, "peaceful", 0, 11},
      {"starving hurts", &varnel::WorldStep::starve, 99, 6, "normal", 99, 5},
      {"never below 5", &varnel::WorldStep::starve, 0, 5, "hard", 0, 5},
      {"100 is not starving", &varnel::WorldStep::starve, 100, 10, "normal", 100, 10},
      {"no starving when peaceful", &varnel::WorldStep::starve, 0, 10, "peaceful", 0, 10},
  };
  for (const Case& c : cases) {
    world->food = c.food;
    world->health = c.health;
    world->difficulty = c.difficulty;
    (game->worldStep.*c.rule)();
    EXPECT_EQ(world->food, c.foodAfter) << c.what;
    EXPECT_EQ(world->health, c.healthAfter) << c.what;
  }
}

TEST_F(WorldStep, TheVoidAndTheCostOfMoving) {
  world->food = 1000;
  game->movement.keysX = true;
  game->movement.leftSprinting = 3;
  game->movement.blockY = 0;
  game->worldStep.upkeepPlayer();
  EXPECT_EQ(world->food, 992);  // walking and sprinting: 8 a step
  EXPECT_EQ(world->health, 20);

  game->movement.keysX = false;
  game->movement.leftSprinting = 0;
  game->movement.blockY = -6;
  game->worldStep.upkeepPlayer();
  EXPECT_EQ(world->health, 16);

  // A creative player is not hurt by the void, but below row -40 dies once.
  world->gamemode = 1;
  game->movement.blockY = -30;
  game->worldStep.upkeepPlayer();
  EXPECT_EQ(world->health, 16);
  EXPECT_EQ(world->dead, 0);
  game->movement.blockY = -41;
  game->worldStep.upkeepPlayer();
  EXPECT_EQ(world->dead, 1);
  world->dead = 7;
  game->worldStep.upkeepPlayer();
  EXPECT_EQ(world->dead, 7);
}

TEST_F(WorldStep, WeatherRolls) {
  struct Case {
    const char* what;
    int32_t day, rainDay, raining;
    bool scavenger, dragon;
    std::vector<double> draws;
    int32_t rainingAfter, rainDayAfter;
    bool achievement;
  };
  const std::vector<Case> cases{
      {"a new day: clear", 3, 2, 1, false, false, {0.5}, 0, 3, false},
      {"a new day: rain", 3, 2, 0, false, false, {0.15, 0.2}, 1, 3, false},
      {"a new day: a storm", 3, 2, 0, false, false, {0.15, 0.7}, 2, 3, false},
      {"the same day: kept", 3, 3, 1, false, false, {0.5}, 1, 3, false},
      {"the same day: one in 30 rolls again", 3, 3, 1, false, false, {1.5 / 30, 0.5}, 0, 3, false},
      {"a hunt keeps its weather", 3, 2, 2, true, false, {}, 2, 2, false},
      {"after the dragon, one in ten", 3, 3, 0, false, true, {0.05, 0.5}, 0, 3, true},
      {"after the dragon, not this time", 3, 3, 0, true, true, {0.5}, 0, 3, false},
  };
  for (const Case& c : cases) {
    world->day = c.day;
    world->rainDay = c.rainDay;
    world->raining = c.raining;
    world->achieve = Dyn::array();
    game->isScavenger = c.scavenger;
    game->worldGen.defeatedEnder = c.dragon;
    scriptRandom(c.draws);
    game->weather.changeWeather();
    EXPECT_EQ(world->raining, c.rainingAfter) << c.what;
    EXPECT_EQ(world->rainDay, c.rainDayAfter) << c.what;
    EXPECT_EQ(world->achieve.get(36).truthy(), c.achievement) << c.what;
  }
}

TEST_F(WorldStep, StormsRumbleAndStrike) {
  // A flash in an overworld storm: one in ten it strikes, otherwise the thunder follows.
  world->raining = 2;
  game->movement.blockY = 40;
  scriptRandom({0.25, 0.5});  // int(0.25 x 4) = 1: a flash; no strike
  game->weather.runStorm();
  EXPECT_TRUE(game->weather.doThunder);
  EXPECT_TRUE(world->entities.fields().empty());
  // The next step rumbles (distantThunder + int(r x 10 + 1), 10/3 blocks to one side) and, with
  // no flash this time, stays quiet.
  scriptRandom({0.63, 0.7, 0.0});
  game->weather.runStorm();
  EXPECT_FALSE(game->weather.doThunder);
  ASSERT_EQ(services.sounds.size(), 1u);
  EXPECT_EQ(services.sounds[0].name, "distantThunder7");
  EXPECT_DOUBLE_EQ(services.sounds[0].dx, 100.0 / 30);
  EXPECT_EQ(services.sounds[0].dy, 0);

  // A strike: stored under "lightning" + its number and started; it strikes two frames later.
  scriptRandom({0.25, 0.15, 0.123456789012345678});
  game->weather.runStorm();
  EXPECT_FALSE(game->weather.doThunder);
  ASSERT_EQ(world->entities.size(), 1u);
  world->entities.remove("lightning0.123456789012346");

  // The Nether flashes without rain and never strikes; a clear overworld sky does nothing.
  world->sceneNum = 2;
  world->raining = 0;
  scriptRandom({0.25, 0.15});
  game->weather.runStorm();
  EXPECT_TRUE(game->weather.doThunder);
  world->sceneNum = 1;
  game->weather.doThunder = false;
  scriptRandom({});
  game->weather.runStorm();
}

TEST_F(WorldStep, ANewLightningStrikeIsStoredUnderItsNumber) {
  scriptRandom({0.123456789012345678, 0.5});
  quorant::Ref<varnel::Entity_Lightning> a = game->newLightning();
  quorant::Ref<varnel::Entity_Lightning> b = game->newLightning();
  EXPECT_EQ(a->id, "lightning0.123456789012346");
  EXPECT_EQ(b->id, "lightning0.5");
  EXPECT_EQ(a->entityType, "lightning");
  EXPECT_TRUE(a->containerObject.isMap());
  EXPECT_TRUE(a->data.isArray());
  EXPECT_TRUE(world->entities.has(a->id));
  EXPECT_TRUE(world->entities.has(b->id));
  a->play();
  EXPECT_TRUE(a->playing);
  EXPECT_TRUE(world->entities.has("lightning0.123456789012346")) << "the strike itself comes two frames later";
}

}  // namespace
