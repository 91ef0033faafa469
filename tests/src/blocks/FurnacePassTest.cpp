// The upkeep step's passes over the world's furnaces and brewing stands, step by step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/FurnaceRules.hpp"
#include "src/world/WorldStepFixture.hpp"

namespace {

using quorant::Dyn;
using varnel_test::item;

class FurnacePass : public varnel_test::WorldStepTest {
 protected:
  Dyn furnace(Dyn input, Dyn fuel, int32_t smeltTimer = 0) {
    return Dyn::record({{"input", input},
                        {"fuel", fuel},
                        {"output", item("air", 0)},
                        {"fuelTimer", Dyn(0)},
                        {"smeltTimer", Dyn(smeltTimer)}});
  }
};

TEST_F(FurnacePass, ALavaBucketStepByStep) {
  services.put(3, 3, "oven");
  varnel_test::CountingBlock& block = services.blockAt(3, 3);
  world->toSmelt.set(3, 3, furnace(item("in", 2), item("lbk", 1)));
  struct Row {
    int step;
    int32_t fuelTimer, smeltTimer, input, output;
  };
  // Lit on the first step (1280 steps of burning), the bucket stays; ten steps an ingot.
  const std::vector<Row> rows{{1, 1279, 1, 2, 0},  {2, 1278, 2, 2, 0},  {9, 1271, 9, 2, 0}, {10, 1270, 0, 1, 1},
                              {11, 1269, 1, 1, 1}, {20, 1260, 0, 0, 2}, {21, 1259, 0, 0, 2}};
  int step = 0;
  for (const Row& r : rows) {
    while (step < r.step) {
      varnel::furnace_rules::runFurnaces(*world, services);
      ++step;
    }
    Dyn f = world->toSmelt.get(3, 3);
    EXPECT_EQ(f.get("fuelTimer").asInt(), r.fuelTimer) << "step " << r.step;
    EXPECT_EQ(f.get("smeltTimer").asInt(), r.smeltTimer) << "step " << r.step;
    EXPECT_EQ(f.get("input").get(1).asInt(), r.input) << "step " << r.step;
    EXPECT_EQ(f.get("output").get(1).asInt(), r.output) << "step " << r.step;
    EXPECT_TRUE(f.get("fuel").deepEquals(item("bk", 1))) << "step " << r.step;
    EXPECT_EQ(f.get("fuelTimerTotal").asInt(), 1280);
  }
  Dyn f = world->toSmelt.get(3, 3);
  EXPECT_EQ(f.get("output").get(0).asString(), "ii");
  EXPECT_EQ(f.get("input").get(0).asString(), "air");
  EXPECT_EQ(block.updates, 21);  // the block redraws on every step
}

TEST_F(FurnacePass, TheBlastOfOneFurnaceTakesAnotherOutOfThePass) {
  world->toSmelt.set(1, 1, Dyn("not a furnace"));
  world->toSmelt.set(2, 1, furnace(item("TNT", 1), item("cl", 1), 9));
  Dyn neighbour = furnace(item("in", 1), item("cl", 1));
  world->toSmelt.set(3, 1, neighbour);
  world->toSmelt.set(4, 1, furnace(item("in", 1), item("cl", 1)));
  services.onExplode = [this](int32_t x, int32_t y, double) {
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
    world->toSmelt.remove(x, y);
    world->toSmelt.remove(x + 1, y);
  };
  // The TNT furnace is lit by now: its ninth step was done before.
  world->toSmelt.get(2, 1).set("fuelTimer", Dyn(50));
  varnel::furnace_rules::runFurnaces(*world, services);
  EXPECT_EQ(services.explosions, std::vector<double>{5});
  EXPECT_FALSE(world->toSmelt.has(1, 1));  // no record: dropped
  EXPECT_FALSE(world->toSmelt.has(3, 1));
  EXPECT_EQ(neighbour.get("fuelTimer").asInt(), 0) << "a furnace gone from the map is not stepped";
  EXPECT_EQ(world->toSmelt.get(4, 1).get("fuelTimer").asInt(), 79);
}

class BrewingPass : public varnel_test::WorldStepTest {
 protected:
  void SetUp() override {
    WorldStepTest::SetUp();
    game->tables.potionData = Dyn::map({
        {"water", Dyn::record({{"recipes", Dyn::record({{"nw", Dyn("awkward")}})}})},
        {"awkward", Dyn::record({{"recipes", Dyn::record({{"gm", Dyn("healing")}})}})},
        {"healing",
         Dyn::record({{"recipes", Dyn::record()},
                      {"effects", Dyn::array({Dyn::record({{"type", Dyn("heal")}, {"amplifier", Dyn(1)}})})}})},
    });
  }
  static Dyn bottle(const char* kind) { return item("pt", 1, 0, Dyn::record({{"type", Dyn(kind)}})); }
  static Dyn stand(Dyn input, Dyn fuel, Dyn output, Dyn fuelUsed = Dyn(0)) {
    Dyn s = Dyn::record({{"input", input}, {"fuel", fuel}, {"output", output}, {"brewTimer", Dyn(0)}});
    if (!fuelUsed.isNull()) s.set("fuelUsed", fuelUsed);
    return s;
  }
  Dyn brew(const Dyn& s, int steps) {
    world->toBrew.set(7, 7, s);
    for (int i = 0; i < steps; ++i) game->worldStep.runBrewingStands();
    return world->toBrew.get(7, 7);
  }
};

TEST_F(BrewingPass, OneWaterBottleBrewsAndTheEmptySlotsStayEmpty) {
  Dyn s = stand(item("nw", 2), item("bp", 2), Dyn::array({bottle("water"), item("air", 0), item("air", 0)}));
  brew(s, 1);
  EXPECT_EQ(s.get("fuelUsed").asInt(), 20);  // a blaze powder went in
  EXPECT_EQ(s.get("fuel").get(1).asInt(), 1);
  EXPECT_EQ(s.get("brewTimer").asInt(), 1);
  brew(s, 18);
  EXPECT_EQ(s.get("brewTimer").asInt(), 19);
  EXPECT_EQ(s.get("output").get(0).get(3).get("type").asString(), "water");
  brew(s, 1);
  EXPECT_EQ(s.get("brewTimer").asInt(), 0);
  EXPECT_EQ(s.get("output").get(0).get(3).get("type").asString(), "awkward");
  EXPECT_TRUE(s.get("output").get(1).deepEquals(item("air", 0)));
  EXPECT_TRUE(s.get("output").get(2).deepEquals(item("air", 0)));
  EXPECT_EQ(s.get("fuelUsed").asInt(), 19);
  EXPECT_EQ(s.get("input").get(1).asInt(), 1);
  EXPECT_FALSE(world->achieve.get(43).truthy());  // awkward potions have no effect

  // The next brew gives a potion with effects: the achievement, and a copy of the effects.
  s.set("input", item("gm", 1));
  brew(s, 20);
  Dyn effects = s.get("output").get(0).get(3).get("effects");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects.get(0).get("type").asString(), "heal");
  EXPECT_EQ(effects.get(0).get("amplifier").asInt(), 1);
  EXPECT_FALSE(effects.same(game->tables.potionData.get("healing").get("effects")));
  EXPECT_TRUE(world->achieve.get(43).truthy());
  EXPECT_TRUE(s.get("input").get(0).isNull()) << "the last ingredient used up";
  // With nothing to brew the timer stays at 0.
  brew(s, 3);
  EXPECT_EQ(s.get("brewTimer").asInt(), 0);
}

TEST_F(BrewingPass, GunpowderMakesSplashPotionsOfRealPotionsOnly) {
  Dyn s = stand(item("gp", 1), item("bp", 1), Dyn::array({bottle("healing"), bottle("empty"), item("air", 0)}));
  brew(s, 20);
  EXPECT_EQ(s.get("output").get(0).get(3).get("category").asString(), "splash");
  // The empty bottle and the empty slot are left as they were.
  EXPECT_TRUE(s.get("output").get(1).deepEquals(bottle("empty")));
  EXPECT_TRUE(s.get("output").get(2).deepEquals(item("air", 0)));
  // A splash potion takes no more gunpowder: nothing to brew.
  s.set("input", item("gp", 1));
  brew(s, 20);
  EXPECT_EQ(s.get("input").get(1).asInt(), 1);
  // An empty bottle alone is nothing to brew.
  Dyn empty = stand(item("gp", 1), item("bp", 1), Dyn::array({bottle("empty"), item("air", 0), item("air", 0)}));
  brew(empty, 20);
  EXPECT_EQ(empty.get("input").get(1).asInt(), 1);
  EXPECT_EQ(empty.get("brewTimer").asInt(), 0);
}

TEST_F(BrewingPass, FuelRules) {
  // No blaze powder and none burning: idle.
  Dyn idle = stand(item("nw", 1), item("air", 0), Dyn::array({bottle("water"), item("air", 0), item("air", 0)}));
  brew(idle, 25);
  EXPECT_EQ(idle.get("brewTimer").asInt(), 0);
  EXPECT_EQ(idle.get("output").get(0).get(3).get("type").asString(), "water");
  // A stand that never had the key brews without powder, and the key stays missing.
  Dyn old = stand(item("nw", 1), item("air", 0), Dyn::array({bottle("water"), item("air", 0), item("air", 0)}), Dyn());
  brew(old, 20);
  EXPECT_EQ(old.get("output").get(0).get(3).get("type").asString(), "awkward");
  EXPECT_FALSE(old.has("fuelUsed"));
  // A record with missing slots gets empty ones, and brews nothing.
  Dyn bare = Dyn::record();
  brew(bare, 1);
  EXPECT_EQ(bare.get("output").size(), 3u);
  EXPECT_TRUE(bare.get("input").deepEquals(varnel::Game::emptyItem()));
  EXPECT_EQ(bare.get("brewTimer").asInt(), 0);
}

}  // namespace
