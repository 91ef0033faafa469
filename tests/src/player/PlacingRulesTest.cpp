// The pointer's targets, the checks of placing a held block, slab and stair states, and use clicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player/PlacingRules.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using quorant::Dyn;
using varnel_test::item;

class PlacingRulesTest : public varnel_test::RulesTest {
 protected:
  // Points at the middle of a cell.
  void pointAt(int32_t x, int32_t y) { game.mouseWorldPosition.set(x + 0.5, -(y + 0.5)); }
  bool isTarget(const Dyn& t) { return !t.get(0).isNull(); }
  bool isTarget(const std::optional<varnel::BlockTarget>& t) { return t.has_value(); }
};

TEST_F(PlacingRulesTest, PlacingTargets) {
  struct Case {
    const char* held;
    const char* cell;       // the pointed cell (3, 1)
    const char* neighbour;  // at (4, 1); "" for air
    bool nextToWater;
    bool target;
  };
  const std::vector<Case> cases{
      {"r", "air", "", false, false},                                        // nothing to hold on to
      {"r", "air", "r", false, true},     {"r", "air", "wr", false, false},  // a liquid is no support...
      {"sw", "air", "wr", true, true},                                       // ...unless the kind goes next to water
      {"r", "wr", "r", false, true},                                         // a liquid cell is free
      {"r", "lgr", "", false, true},                                         // a replaceable cell needs no support
      {"bdr", "lgr", "r", false, false},  // a replaceable kind cannot replace another
      {"bdr", "bdwp", "r", false, false}, {"bdr", "air", "r", false, true}, {"r", "r", "r", false, false},
  };
  for (const Case& c : cases) {
    world.grid.clear();
    world.put(3, 1, c.cell);
    if (*c.neighbour) world.put(4, 1, c.neighbour);
    hold(item(c.held));
    pointAt(3, 1);
    Dyn t = game.getFurthestEmptyBlock(false, c.nextToWater);
    EXPECT_EQ(isTarget(t), c.target) << c.held << " into " << c.cell << " next to " << c.neighbour;
    if (c.target) {
      EXPECT_EQ(t.get(0).asInt(), 3);
      EXPECT_EQ(t.get(1).asInt(), 1);
      EXPECT_DOUBLE_EQ(t.get(2).asFloat(), -0.5);
      EXPECT_DOUBLE_EQ(t.get(3).asFloat(), -0.5);
    }
  }
  // Too far, or off the grid: no target; force gives the pointed cell anyway, but never off the grid.
  world.put(9, 1, "air");
  world.put(10, 1, "r");
  pointAt(9, 1);
  EXPECT_FALSE(isTarget(game.getFurthestEmptyBlock()));
  EXPECT_TRUE(isTarget(game.getFurthestEmptyBlock(true)));
  pointAt(-1, 1);
  EXPECT_FALSE(isTarget(game.getFurthestEmptyBlock(true)));
}

TEST_F(PlacingRulesTest, PointerTargetsForMiningAndUse) {
  struct Case {
    const char* held;
    const char* cell;
    Dyn water;  // the cell's level pair; null: none stored
    bool acceptFullWater;
    bool target;
  };
  const std::vector<Case> cases{
      {"air", "r", Dyn(), false, true},
      {"air", "air", Dyn(), false, false},
      {"air", "bdr", Dyn(), false, false},  // a backdrop is passed over...
      {"bdwp", "bdr", Dyn(), false, true},  // ...unless a backdrop is held to replace it
      {"air", "wr", Dyn(), false, false},   // liquids only for bottles and buckets
      {"bk", "wr", Dyn(), true, true},      // a liquid without levels is full
      {"bk", "wr", Dyn::array({Dyn(10), Dyn(7)}), true, false},
  };
  for (const Case& c : cases) {
    world.grid.clear();
    world.water.clear();
    world.put(1, 2, c.cell);
    if (!c.water.isNull()) world.water.set(1, 2, c.water);
    hold(item(c.held));
    pointAt(1, 2);
    EXPECT_EQ(isTarget(game.getClosestBlock(c.acceptFullWater)), c.target) << c.held << " at " << c.cell;
  }
  // Reach + 1 cells from the leg cell (0, 1): five is still in reach, six is not.
  world.put(5, 1, "r");
  world.put(6, 1, "r");
  hold(item("air"));
  pointAt(5, 1);
  EXPECT_TRUE(isTarget(game.getClosestBlock()));
  pointAt(6, 1);
  EXPECT_FALSE(isTarget(game.getClosestBlock()));
}

TEST_F(PlacingRulesTest, PlacingChecks) {
  struct Case {
    const char* held;
    int32_t x, y;  // the player stands in column 0, rows 1 and 2
    const char* cell;
    bool fallingBlock;
    int32_t slot;
    std::optional<std::string> placed;
  };
  world.put(0, 0, "r");
  world.put(2, 0, "r");
  world.put(3, 0, "r");
  const std::vector<Case> cases{
      {"r", 2, 1, "air", false, 0, "r"},
      {"fire", 2, 1, "air", false, 0, std::nullopt},  // the one kind that is never placeable
      {"IronSword", 2, 1, "air", false, 0, std::nullopt},
      {"r", 2, 1, "r", false, 0, std::nullopt},    // the same kind stands there already
      {"r", 0, 1, "air", false, 0, std::nullopt},  // the player's own cells
      {"r", 0, 2, "air", false, 0, std::nullopt},
      {"fnc", 0, 1, "air", false, 0, std::nullopt},  // fences collide though walk-through
      {"th", 0, 1, "air", false, 0, "th"},           // a torch may go there
      {"r", 2, 1, "air", true, 0, std::nullopt},     // a falling block is in the way
      {"th", 2, 1, "air", true, 0, "th"},
      {"r", 2, 1, "lgr", false, 0, "r"},            // replaceable: mined away when placed
      {"r", 2, 1, "air", false, 9, std::nullopt},   // only from the hotbar
      {"th", 5, 1, "air", false, 0, std::nullopt},  // no support for a torch
  };
  for (const Case& c : cases) {
    world.put(c.x, c.y, c.cell);
    hold(item(c.held));
    world.selected = c.slot;
    EXPECT_EQ(varnel::placing_rules::placementAt(world, c.x, c.y, c.fallingBlock, false), c.placed)
        << c.held << " at " << c.x << "," << c.y;
    world.grid.erase({c.x, c.y});
  }
  // Adventure mode asks the held item's list.
  world.gamemode = 2;
  world.selected = 0;
  hold(item("r"));
  EXPECT_EQ(varnel::placing_rules::placementAt(world, 2, 1, false, false), std::nullopt);
  hold(item("r", 1, 0, Dyn::record({{"canPlaceOn", Dyn::array({Dyn("stone")})}})));
  EXPECT_EQ(varnel::placing_rules::placementAt(world, 2, 1, false, false), "r");
}

TEST_F(PlacingRulesTest, SlabAndStairStates) {
  struct Case {
    const char *below, *above;
    int32_t y;  // the target row; the player's row (blockY) is 0
    double playerX;
    int32_t slab, stair;
  };
  const std::vector<Case> cases{
      {"r", "", 1, 0.5, 1, 1},  // ground below, open above; the player on the left: rises to the right
      {"r", "", 1, 5.5, 1, 2},  // the player on the right
      {"", "r", 1, 0.5, 2, 3},  // hanging under a ceiling
      {"", "r", 1, 5.5, 2, 4}, {"r", "r", 1, 0.5, 2, 3},  // both solid: by the player's row
      {"", "", -1, 0.5, 1, 1},                            // both open, below the player
      {"", "", 0, 0.5, 2, 1},                             // slabs compare y < blockY, stairs y - 1 < blockY
      {"", "", 1, 0.5, 2, 3},
  };
  for (const Case& c : cases) {
    world.grid.clear();
    if (*c.below) world.put(3, c.y - 1, c.below);
    if (*c.above) world.put(3, c.y + 1, c.above);
    world.worldX = c.playerX;
    EXPECT_EQ(varnel::placing_rules::slabState(world, 3, c.y), c.slab) << c.below << "/" << c.above << " y " << c.y;
    EXPECT_EQ(varnel::placing_rules::stairState(world, 3, c.y), c.stair)
        << c.below << "/" << c.above << " y " << c.y << " x " << c.playerX;
  }
}

TEST_F(PlacingRulesTest, UseClicks) {
  struct Case {
    const char* cell;
    bool declines;
    int32_t gamemode;
    int uses;
    bool ended;  // the click ends at the block
  };
  const std::vector<Case> cases{
      {"chest", false, 0, 1, true},
      {"bed1", true, 0, 1, false},   // a bed by day declines: the click goes on to the held item
      {"idr1", false, 0, 0, false},  // iron doors take no clicks
      {"r", false, 0, 0, false},
      {"chest", false, 3, 1, false},  // spectators open containers...
      {"lever", false, 3, 0, false},  // ...but switch nothing
  };
  for (const Case& c : cases) {
    world.put(1, 1, c.cell);
    varnel_test::CountingBlock& block = world.blockAt(1, 1);
    block.uses = 0;
    block.declineUse = c.declines;
    block.game = &game;
    world.gamemode = c.gamemode;
    game.placeDelay = 6;
    bool ended = false;
    if (c.gamemode == 3)
      varnel::placing_rules::spectatorUse(world, 1, 1);
    else
      ended = game.useTargetBlock(1, 1);
    EXPECT_EQ(block.uses, c.uses) << c.cell;
    EXPECT_EQ(ended, c.ended) << c.cell;
    if (c.gamemode != 3) {
      EXPECT_EQ(game.placeDelay, c.uses ? 0 : 6) << c.cell;
    }
  }
}

}  // namespace
