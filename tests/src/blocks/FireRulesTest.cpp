// Which blocks feed a fire, which let it spread, and which it burns away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/FireRules.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

class FireRulesTest : public varnel_test::RulesTest {};

TEST_F(FireRulesTest, FuelSpreadingAndBurning) {
  struct Case {
    const char* kind;
    bool fuel, spreads, burnsAtZero;
  };
  const std::vector<Case> cases{
      {"wd", true, true, true},
      {"wp", true, true, true},
      {"TNT", true, false, false},  // rate 0: fuel that never spreads nor burns away
      {"portalstone", true, false, false},
      {"nw", true, true, false},  // a rate but not flammable: never burnt
      {"bbb", true, true, false},
      {"n", true, false, false},  // netherrack and magma feed fires by their kind
      {"magma", true, false, false},
      {"chest", false, false, false},  // flammable without a rate: no fuel at all
      {"sign", false, false, false},
      {"r", false, false, false},
      {"air", false, false, false},
  };
  for (const Case& c : cases) {
    world.put(0, 0, c.kind);
    EXPECT_EQ(game.canBeOnFire(0, 0), c.fuel) << c.kind;
    EXPECT_EQ(game.canCatchOnFire(0, 0), c.spreads) << c.kind;
    EXPECT_EQ(varnel::fire_rules::burnsAway(world, 0, 0, 0.0), c.burnsAtZero) << c.kind;
  }
  // The rate is the chance per burn step: wood (0.2) goes when the draw is below it.
  world.put(0, 0, "wd");
  EXPECT_TRUE(varnel::fire_rules::burnsAway(world, 0, 0, 0.19));
  EXPECT_FALSE(varnel::fire_rules::burnsAway(world, 0, 0, 0.2));
  world.put(0, 0, "bed1");
  EXPECT_TRUE(varnel::fire_rules::burnsAway(world, 0, 0, 0.019));
  EXPECT_FALSE(varnel::fire_rules::burnsAway(world, 0, 0, 0.03));
}

TEST_F(FireRulesTest, WhereFireMayStandAndWhereLavaLightsIt) {
  struct Case {
    const char* cell;
    const char* neighbour;  // below the cell
    bool fireMayStand, lavaLights;
  };
  const std::vector<Case> cases{
      {"air", "wd", true, true},    {"fire", "wd", true, false},  // lava only lights air
      {"air", "n", true, false},                                  // netherrack holds a fire but does not spread it
      {"air", "TNT", true, false},  {"air", "chest", false, false},
      {"air", "air", false, false}, {"wr", "wd", false, false},  // never in anything but air or fire
  };
  for (const Case& c : cases) {
    world.grid.clear();
    world.put(0, 0, c.cell);
    world.put(0, -1, c.neighbour);
    EXPECT_EQ(game.canFireExistAt(0, 0), c.fireMayStand) << c.cell << " over " << c.neighbour;
    EXPECT_EQ(varnel::fire_rules::lavaCanIgnite(world, 0, 0), c.lavaLights) << c.cell << " over " << c.neighbour;
  }
}

}  // namespace
