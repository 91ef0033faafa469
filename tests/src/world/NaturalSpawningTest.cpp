// Natural mob spawning: the kinds each scene tries, their caps by day and night, their chances
// by difficulty and the spot conditions, with a scripted chance source and a fake spawn area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "quorant/Text.hpp"
#include "src/world/WorldStepFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel_test::scriptRandom;

class NaturalSpawning : public varnel_test::WorldStepTest {
 protected:
  std::vector<std::string> asked;  // "light size soil" of each search
  Dyn spot = Dyn::array({Dyn(480), Dyn(30)});

  void SetUp() override {
    WorldStepTest::SetUp();
    world->worldX = 470.5;
    world->worldY = -31;
    Entity_Mob::spawnAreaForTests = [this](std::string_view light, int32_t size, bool soil, double x, double y,
                                           double inner, double outer) {
      EXPECT_EQ(x, 470.5);
      EXPECT_EQ(y, -31);
      EXPECT_EQ(inner, 15);
      EXPECT_EQ(outer, 60);
      asked.push_back(quorant::cat(light, " ", size, soil ? " soil" : ""));
      return spot;
    };
  }
  // The kinds of the mobs spawned (a variant for a cow of one), in the order of their records.
  std::vector<std::string> spawned() {
    std::vector<std::string> kinds;
    world->mobs.fields().forEach([&](const std::string&, const Dyn& m) {
      std::string variant = m.get("variant").asString();
      kinds.push_back(variant.empty() ? m.get("type").asString() : variant);
    });
    return kinds;
  }
  void run(std::vector<double> draws) {
    asked.clear();
    world->mobs = Dyn::map();
    scriptRandom(std::move(draws));
    game->worldStep.spawnMobsNaturally();
  }
};

// Draws that make a "1 in n" chance come true, or not.
double oneIn(double n) { return 1.5 / n; }
constexpr double NO = 0.99;
// The draws a new mob of a kind makes for itself, all of them refused: the magma cube's and
// slime's size, the skeleton's bow, the pigman's two swords, the zombie's armour and rare cap
// (no armour draw on "easy"), the sheep's wool and moustache, the chicken's shades, the rabbit's
// coat.
const std::vector<double> SIZE{NO}, BOW{NO}, SWORDS{NO, NO}, ZOMBIE{NO, NO}, WOOL{NO, NO}, SHADES{NO}, COAT{NO};
// A script of chances with the mobs' own draws after the spawns.
std::vector<double> script(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const std::vector<double>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(NaturalSpawning, WhatEachSceneTries) {
  world->sceneNum = 3;
  run({oneIn(3)});
  EXPECT_EQ(asked, (std::vector<std::string>{"none 4"}));
  EXPECT_EQ(spawned(), (std::vector<std::string>{"enderman"}));

  world->sceneNum = 2;
  run(script({{oneIn(9), oneIn(10), oneIn(8), oneIn(8)}, SIZE, {oneIn(12)}, SWORDS, {oneIn(13)}}));
  EXPECT_EQ(asked, (std::vector<std::string>{"both 2", "both 5", "both 2", "both 5", "both 2", "both 4"}));
  EXPECT_EQ(spawned(),
            (std::vector<std::string>{"nethereye", "ghast", "blaze", "magmacube", "zombiepigman", "enderman"}));
  // A chance of "1 in n" is int(r x n) = 1: r = 0 is no success.
  run({0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(asked.empty());

  // The overworld at night on "normal" (f = 5/3): the hostile block, then the passive one.
  world->sceneNum = 1;
  world->tim = 60;
  world->setFG(480, 29, "dt");
  run(script({{0.04, 0.08}, ZOMBIE, {0.03, 0.02}, SIZE, {0.05}, BOW, {0.05, 0.03, 0.008, 0.009, 0.009, 0.009}, WOOL,
              {0.009}, SHADES, {0.006}, COAT, {0.006, 0.019}}));
  EXPECT_EQ(asked, (std::vector<std::string>{"dark 3", "dark 2", "dark 4", "both 5", "dark 2", "dark 2", "dark 2",
                                             "none 6 soil", "none 3 soil", "light 3", "light 3 soil", "light 2 soil",
                                             "light 2 soil", "light 3 soil", "dark 1"}));
  EXPECT_EQ(spawned(),
            (std::vector<std::string>{"spider", "zombie", "enderman", "slime", "skeleton", "creeper", "nethereye",
                                      "squid", "pig", "cow", "sheep", "chicken", "rabbit", "wolf", "bat"}));
  EXPECT_EQ(world->mobs.fields().size(), 15u);
  Dyn first;
  world->mobs.fields().forEach([&](const std::string&, const Dyn& m) {
    if (first.isNull()) first = m;
  });
  EXPECT_EQ(first.get("x").asFloat(), 480.5);
  EXPECT_EQ(first.get("y").asFloat(), -30);
  EXPECT_EQ(world->spiderNum, 1);  // a spawn raises its kind's counter
}

TEST_F(NaturalSpawning, CapsByDayAndNight) {
  world->zombieNum = 7;
  world->tim = 53;                                                // still day: the cap is 7
  run({NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO});  // 6 hostile + 8 passive draws
  world->tim = 54;                                                // night: 12
  run(script({{NO, 0.05}, ZOMBIE, {NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO}}));
  EXPECT_EQ(asked, (std::vector<std::string>{"dark 2"}));
  // Every cap reached: no draw at all.
  for (int32_t* counter :
       {&world->spiderNum, &world->zombieNum, &world->endermanNum, &world->slimeNum, &world->skeletonNum,
        &world->creeperNum, &world->nethereyeNum, &world->squidNum, &world->pigNum, &world->cowNum, &world->sheepNum,
        &world->chickenNum, &world->rabbitNum, &world->wolfNum, &world->batNum})
    *counter = 20;
  run({});
}

TEST_F(NaturalSpawning, ChancesByDifficultyAndTheRules) {
  struct Case {
    const char* difficulty;
    double draw;
    bool zombie;
  };
  // The zombie's chance is 0.05 x (d / 3 + 1).
  const std::vector<Case> cases{{"hard", 0.0999, true},  {"hard", 0.1, false},     {"easy", 0.0666, true},
                                {"easy", 0.0667, false}, {"normal", 0.0833, true}, {"normal", 0.0834, false}};
  for (const Case& c : cases) {
    world->difficulty = c.difficulty;
    const std::vector<double> own = !c.zombie ? std::vector<double>{} : std::string(c.difficulty) == "easy" ? std::vector<double>{NO} : ZOMBIE;
    run(script({{NO, c.draw}, own, {NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO}}));
    EXPECT_EQ(asked.size(), c.zombie ? 1u : 0u) << c.difficulty << " " << c.draw;
  }
  // Peaceful: no hostile kind in any scene, the passive block still runs.
  world->difficulty = "peaceful";
  run({NO, NO, NO, NO, NO, NO, NO, NO});
  world->sceneNum = 2;
  run({});
  world->sceneNum = 3;
  run({});
  // Passive mobs switched off: only the hostile block.
  world->sceneNum = 1;
  world->difficulty = "normal";
  world->gameRules.set("passiveMobs", Dyn(false));
  run({NO, NO, NO, NO, NO, NO, NO});
}

TEST_F(NaturalSpawning, SpotConditions) {
  struct Case {
    int32_t row;
    bool slime, bat;
  };
  const std::vector<Case> cases{{39, true, true}, {40, false, true}, {59, false, true}, {60, false, false}};
  world->tim = 60;
  for (const Case& c : cases) {
    spot = Dyn::array({Dyn(480), Dyn(c.row)});
    // Only the slime (4th hostile) and the bat (last passive) come true.
    run(script({{NO, NO, NO, 0.01}, c.slime ? SIZE : std::vector<double>{},
                {NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, 0.01}}));
    EXPECT_EQ(asked.size(), 2u) << c.row;
    std::vector<std::string> expected;
    if (c.slime) expected.push_back("slime");
    if (c.bat) expected.push_back("bat");
    EXPECT_EQ(spawned(), expected) << c.row;
  }
  // No spot found: nothing.
  spot = Dyn();
  run({NO, NO, NO, 0.01, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, 0.01});
  EXPECT_TRUE(spawned().empty());
}

TEST_F(NaturalSpawning, TheCowFamilyByGroundAndBiome) {
  struct Case {
    const char* ground;
    const char* biome;
    std::vector<double> extra;  // the desert's 1/3 draw
    const char* kind;           // "" for none
  };
  const std::vector<Case> cases{
      {"dt", "plains", {}, "cow"},        {"cdt", "forest", {}, "cow"},       {"sd", "plains", {}, ""},
      {"myc", "desert", {}, "mooshroom"}, {"myc", "plains", {}, "mooshroom"}, {"dt", "desert", {0.3}, "cowctus"},
      {"sd", "desert", {0.3}, "cowctus"}, {"dt", "desert", {0.34}, ""},       {"r", "desert", {0.1}, ""},
  };
  world->difficulty = "peaceful";
  world->biomeList.assign(600, "plains");
  for (const Case& c : cases) {
    world->biomeList[480] = c.biome;
    world->setFG(480, 29, c.ground);
    std::vector<double> draws{NO, NO, 0.005};  // squid, pig, the cow family
    draws.insert(draws.end(), c.extra.begin(), c.extra.end());
    draws.insert(draws.end(), {NO, NO, NO, NO, NO});
    run(draws);
    EXPECT_EQ(spawned(), *c.kind ? std::vector<std::string>{c.kind} : std::vector<std::string>{})
        << c.ground << " " << c.biome;
  }
  EXPECT_EQ(world->cowNum, 6);  // every kind of the family counts as a cow
}

TEST_F(NaturalSpawning, TheMobCountIsRebuiltFromTheRecords) {
  world->zombieNum = 9;
  world->batNum = 4;
  world->mobNum = 7;
  // Only mobs that may despawn count: a typed name that is no kind key ("cowctus", "Zombie")
  // names no kind, so counts nowhere.
  world->mobs = Dyn::map({{"mob1", Dyn::record({{"type", Dyn("Zombie")}})},
                          {"mob2", Dyn::record({{"type", Dyn("cow")}, {"variant", Dyn("cowctus")}})},
                          {"mob3", Dyn::record({{"type", Dyn("cow")}})},
                          {"mob4", Dyn("not a record")},
                          {"mob5", Dyn::record({{"type", Dyn("cowctus")}})}});
  Entity_Mob::recalculateMobCount(*game);
  EXPECT_EQ(world->zombieNum, 0);
  EXPECT_EQ(world->cowNum, 2);
  EXPECT_EQ(world->batNum, 0);
  EXPECT_EQ(world->mobNum, 7) << "the id counter is no kind counter";
}

}  // namespace
