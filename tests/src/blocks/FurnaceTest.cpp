// The furnace step: lighting fuel, smelting ten steps an item, and what is left in the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "blocks/FurnaceRules.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using quorant::Dyn;
using varnel_test::item;

class FurnaceTest : public varnel_test::RulesTest {
 protected:
  Dyn furnace(Dyn input, Dyn fuel, Dyn output = item("air", 0)) {
    return Dyn::record({{"input", input},
                        {"fuel", fuel},
                        {"output", output},
                        {"fuelTimer", Dyn(0)},
                        {"fuelTimerTotal", Dyn(0)},
                        {"smeltTimer", Dyn(0)}});
  }
  // Runs steps until the fuel is out, taking the output away as it comes; the items made.
  int smeltAll(const Dyn& f, int maxSteps = 5000) {
    int made = 0;
    for (int i = 0; i < maxSteps; ++i) {
      varnel::furnace_rules::smeltStep(world, f, 0, 0);
      made += f.get("output").get(1).asInt();
      f.set("output", item("air", 0));
      if (f.get("fuelTimer").asInt() == 0 && varnel::BlockTraits::fuel(f.get("fuel").get(0).asString()) == 0) break;
    }
    return made;
  }
};

TEST_F(FurnaceTest, WhatOneUnitOfFuelSmelts) {
  struct Case {
    const char* fuel;
    int made;
    const char* left;  // what the fuel slot holds afterwards
  };
  const std::vector<Case> cases{{"cl", 8, "air"}, {"lbk", 128, "bk"}, {"wd", 1, "air"}, {"st", 0, "air"}};
  for (const Case& c : cases) {
    Dyn f = furnace(item("cs", 500), item(c.fuel, 1));
    EXPECT_EQ(smeltAll(f), c.made) << c.fuel;
    EXPECT_EQ(f.get("fuel").get(0).asString(), c.left) << c.fuel;
    EXPECT_EQ(f.get("fuel").get(1).asInt(), std::string(c.left) == "bk" ? 1 : 0) << c.fuel;
  }
}

TEST_F(FurnaceTest, AnItemThatDoesNotBurnIsNeverUsedUp) {
  // The bucket left by a lava bucket, or anything else that is no fuel, waits in the fuel slot.
  for (const char* kind : {"bk", "r"}) {
    Dyn f = furnace(item("cs", 5), item(kind, 1));
    for (int i = 0; i < 3; ++i) varnel::furnace_rules::smeltStep(world, f, 0, 0);
    EXPECT_TRUE(f.get("fuel").deepEquals(item(kind, 1))) << kind;
    EXPECT_EQ(f.get("fuelTimer").asInt(), 0);
    EXPECT_EQ(f.get("input").get(1).asInt(), 5);
  }
}

TEST_F(FurnaceTest, SmeltingSteps) {
  // Ten burning steps make one item; the furnace block is asked to redraw on every step.
  world.put(0, 0, "oven");
  varnel_test::CountingBlock& block = world.blockAt(0, 0);
  Dyn f = furnace(item("in", 2), item("cl", 2));
  for (int i = 0; i < 9; ++i) varnel::furnace_rules::smeltStep(world, f, 0, 0);
  EXPECT_EQ(f.get("output").get(1).asInt(), 0);
  EXPECT_EQ(f.get("smeltTimer").asInt(), 9);
  varnel::furnace_rules::smeltStep(world, f, 0, 0);
  EXPECT_TRUE(f.get("output").deepEquals(item("ii", 1)));
  EXPECT_EQ(f.get("input").get(1).asInt(), 1);
  EXPECT_EQ(f.get("fuel").get(1).asInt(), 1) << "one coal lit";
  EXPECT_EQ(f.get("fuelTimerTotal").asInt(), 80);
  EXPECT_EQ(f.get("fuelTimer").asInt(), 70);
  EXPECT_EQ(block.updates, 10);
}

TEST_F(FurnaceTest, WhenNothingIsMade) {
  // Fuel but no input: the fuel waits.
  Dyn idle = furnace(item("air", 0), item("cl", 3));
  varnel::furnace_rules::smeltStep(world, idle, 0, 0);
  EXPECT_EQ(idle.get("fuel").get(1).asInt(), 3);
  EXPECT_EQ(idle.get("fuelTimer").asInt(), 0);

  // A full output burns the fuel and makes nothing.
  Dyn full = furnace(item("in", 5), item("cl", 1), item("ii", 64));
  for (int i = 0; i < 20; ++i) varnel::furnace_rules::smeltStep(world, full, 0, 0);
  EXPECT_EQ(full.get("output").get(1).asInt(), 64);
  EXPECT_EQ(full.get("fuelTimer").asInt(), 60);

  // Cactus into red dye pauses; into an empty output it makes green dye.
  Dyn red = furnace(item("ct", 2), item("cl", 1), item("dye", 1, 0, Dyn::record({{"type", Dyn("red")}})));
  for (int i = 0; i < 20; ++i) varnel::furnace_rules::smeltStep(world, red, 0, 0);
  EXPECT_EQ(red.get("output").get(1).asInt(), 1);
  EXPECT_EQ(red.get("smeltTimer").asInt(), 0);
  Dyn green = furnace(item("ct", 2), item("cl", 1));
  for (int i = 0; i < 10; ++i) varnel::furnace_rules::smeltStep(world, green, 0, 0);
  EXPECT_EQ(green.get("output").get(0).asString(), "dye");
  EXPECT_EQ(green.get("output").get(3).get("type").asString(), "green");
  for (int i = 0; i < 10; ++i) varnel::furnace_rules::smeltStep(world, green, 0, 0);
  EXPECT_EQ(green.get("output").get(1).asInt(), 2) << "green dye keeps stacking";

  // TNT explodes after ten steps and makes no gunpowder.
  Dyn tnt = furnace(item("TNT", 1), item("cl", 1));
  for (int i = 0; i < 10; ++i) varnel::furnace_rules::smeltStep(world, tnt, 0, 0);
  EXPECT_EQ(world.explosions, std::vector<double>{5});
  EXPECT_EQ(tnt.get("output").get(1).asInt(), 0);
}

TEST_F(FurnaceTest, TheOutputSlotTakesOnlyWhatItHolds) {
  // Ten burning steps: the result joins the output slot, or the smelting waits.
  const Dyn green = Dyn::record({{"type", Dyn("green")}});
  const Dyn red = Dyn::record({{"type", Dyn("red")}});
  struct Case {
    const char* what;
    Dyn input;
    Dyn output;
    int count;  // the output's count afterwards
    bool smelts;
  };
  const std::vector<Case> cases{
      {"an empty slot", item("in", 1), item("air", 0), 1, true},
      {"a slot of no count, whatever its kind", item("in", 1), item("gi", 0), 1, true},
      {"the same kind", item("in", 1), item("ii", 5), 6, true},
      {"another kind", item("in", 1), item("gi", 5), 5, false},
      {"a dye of the result's colour", item("ct", 1), item("dye", 2, 0, green), 3, true},
      {"a dye of another colour", item("ct", 1), item("dye", 2, 0, red), 2, false},
      {"another kind for a coloured result", item("ct", 1), item("gi", 2), 2, false},
  };
  for (const Case& c : cases) {
    Dyn f = furnace(c.input, item("cl", 1), c.output);
    for (int i = 0; i < 10; ++i) varnel::furnace_rules::smeltStep(world, f, 0, 0);
    EXPECT_EQ(f.get("output").get(1).asInt(), c.count) << c.what;
    EXPECT_EQ(f.get("input").get(1).asInt(), c.smelts ? 0 : 1) << c.what;
  }
}

TEST_F(FurnaceTest, RepairsOldRecords) {
  Dyn f = Dyn::record({{"input", Dyn::array({Dyn("in"), Dyn(""), Dyn(0), Dyn::record()})},
                       {"fuel", Dyn::array({Dyn("cl"), Dyn(""), Dyn(0), Dyn::record()})}});
  varnel::furnace_rules::smeltStep(world, f, 0, 0);
  EXPECT_EQ(f.get("output").get(0).asString(), "air");
  EXPECT_EQ(f.get("input").get(1).asInt(), 1) << "an empty count reads as one";
  EXPECT_EQ(f.get("fuel").get(0).asString(), "air") << "the only coal was lit";
  EXPECT_EQ(f.get("fuelTimer").asInt(), 79);
  EXPECT_EQ(f.get("smeltTimer").asInt(), 1);
}

TEST_F(FurnaceTest, FuellingAFurnaceMinecart) {
  Dyn cart = Dyn::record({{"type", Dyn("oven")}});
  hold(item("lbk"));
  EXPECT_TRUE(varnel::furnace_rules::fuelCart(world, cart));
  EXPECT_EQ(cart.get("fuel").asInt(), 1280);
  EXPECT_EQ(world.held.get(0).asString(), "bk");
  hold(item("cl", 3));
  EXPECT_TRUE(varnel::furnace_rules::fuelCart(world, cart));
  EXPECT_EQ(cart.get("fuel").asInt(), 1360);
  EXPECT_EQ(world.held.get(1).asInt(), 2);
  world.gamemode = 1;
  EXPECT_TRUE(varnel::furnace_rules::fuelCart(world, cart));
  EXPECT_EQ(world.held.get(1).asInt(), 2) << "creative keeps the fuel";
  hold(item("r", 3));
  EXPECT_FALSE(varnel::furnace_rules::fuelCart(world, cart));
}

}  // namespace
