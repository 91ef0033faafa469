// The bulk editing commands on the fixture world: clear over the inventory, clone and fill over
// rectangles of the grid, their region limit, modes and replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "src/console/CommandFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using Lines = std::vector<std::string>;

class EditingCommands : public varnel_test::CommandFixture {
 protected:
  void give(int32_t slot, const char* type, int32_t count, int32_t damage = 0, Dyn extras = Dyn::record()) {
    world->setInventoryItem(slot, Game::item(type, count, Dyn(damage), extras));
  }
};

TEST_F(EditingCommands, ClearTakesMatchingSlotsUpToTheQuantity) {
  give(0, "r", 3);
  give(7, "r", 4);
  give(9, "dt", 6);
  EXPECT_EQ(run("clear stone 5"), one("[INFO] Removed 5 items."));
  EXPECT_EQ(slot(0), "-");
  EXPECT_EQ(slot(7), "r 2");
  EXPECT_EQ(slot(9), "dt 6");
  // Quantity 0 only looks, and answers with feedback off too.
  EXPECT_EQ(quietly("clear stone 0"), one("[INFO] Found a match."));
  EXPECT_EQ(quietly("clear sand 0"), one("[INFO] No matches."));
  EXPECT_EQ(slot(7), "r 2");
  EXPECT_EQ(run("clear stone -1"), one("[INFO] Removed 2 items."));
  EXPECT_EQ(run("clear stone"), one("[INFO] Removed 0 items."));
  EXPECT_EQ(quietly("clear stone"), Lines{});
  // Alone, everything; one item is singular.
  give(3, "r", 1);
  EXPECT_EQ(run("clear"), one("[INFO] Removed 7 items."));
  give(3, "r", 1);
  EXPECT_EQ(run("clear"), one("[INFO] Removed 1 item."));
  EXPECT_EQ(slot(9), "-");
}

TEST_F(EditingCommands, ClearFiltersToolsByWearAndItemsByExtras) {
  give(0, "DiamondSword", 1, 1552);  // ten uses left
  give(1, "DiamondSword", 1, 0);
  give(2, "r", 5);
  EXPECT_EQ(run("clear diamond_sword 1 -10"), one("[INFO] Removed 1 item."));
  EXPECT_EQ(slot(0), "-");
  EXPECT_EQ(slot(1), "DiamondSword 1");
  // Not a tool: the damage is checked, then ignored.
  EXPECT_EQ(run("clear stone 2 7"), one("[INFO] Removed 2 items."));
  EXPECT_EQ(slot(2), "r 3");

  // An enchanted book is searched for as such.
  give(4, "ebook", 1, 0, Dyn::record({{"sharpness1", Dyn("enchant")}}));
  give(5, "book", 1);
  EXPECT_EQ(run("clear book 1 0 {enchantments:['sharpness1']}"), one("[INFO] Removed 1 item."));
  EXPECT_EQ(slot(4), "-");
  EXPECT_EQ(slot(5), "book 1");

  const std::vector<std::pair<std::string, Lines>> errors = {
      {"clear frob",
       {"[INFO] \"frob\" is not a proper item ID.", "[INFO] clear itemname [quantity|-1] [damage|-1] [data_tags]"}},
      {"clear stone x", {"[INFO] Invalid quantity. Set quantity to -1 to clear all."}},
      {"clear stone 1 2.5", {"[INFO] Invalid damage value. Set to -1 to ignore."}},
      {"clear stone 1 0 stone", {"[INFO] Invalid data_tags value."}},
      {"clear stone 1 0 {a:", {"[INFO] data_tags parse error: unbalanced { at end"}},
  };
  for (const auto& [line, replies] : errors) EXPECT_EQ(run(line), replies) << line;
  EXPECT_EQ(slot(2), "r 3");
}

TEST_F(EditingCommands, CloneRecordsTheWholeSourceBeforePasting) {
  // Row 10: columns 2 to 5 hold dirt, sand, dirt and air.
  world->setFG(2, 10, "dt");
  world->setFG(3, 10, "sd");
  world->setFG(4, 10, "dt");
  // Overlap: one to the right of itself copies what was there before the command.
  EXPECT_EQ(run("clone 2 10 3 1 3 10"), one("[INFO] 3 blocks cloned"));
  EXPECT_EQ(row(10, 2, 5), "dt dt sd dt .");
  // Masked: empty source cells leave the destination alone.
  world->setFG(10, 10, "r");
  world->setFG(12, 10, "sd");
  EXPECT_EQ(run("clone 2 10 2 1 10 10 masked"), one("[INFO] 2 blocks cloned"));
  EXPECT_EQ(row(10, 10, 3), "dt dt sd");
  // Move leaves air behind; filtered takes only the mask's cells.
  EXPECT_EQ(run("clone 2 10 4 1 20 12 filtered move dirt"), one("[INFO] 3 blocks cloned"));
  EXPECT_EQ(row(10, 2, 4), ". . sd .");
  EXPECT_EQ(row(12, 20, 4), "dt dt . dt");
  EXPECT_EQ(quietly("clone 20 12 1 1 30 12"), Lines{});
  EXPECT_EQ(run("clone 20 12 1 1 30 12"), one("[INFO] 1 block cloned"));
}

TEST_F(EditingCommands, CloneChecksItsWordsAndTheRegionFirst) {
  const Lines usage = {"[INFO] Unexpected number of parameters.",
                       "[INFO] clone [~]x1 [~]y1 width height [~]xDest [~]yDest",
                       "       [filtered|masked|replace] [force|move|normal] block_mask"};
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"clone 0 0 1 1 5", usage},
      {"clone 0 0 1 1 5 5 replace normal x y", usage},
      {"clone a 0 1 1 5 5", {"[INFO] x1 and y1 must be valid coordinates."}},
      {"clone 0 0 -1 1 5 5", {"[INFO] width and height must be valid numbers."}},
      // NaN is below nothing, but is no size either.
      {"clone 0 0 nan 1 5 5", {"[INFO] width and height must be valid numbers."}},
      {"clone 0 0 1 1 5 z", {"[INFO] xDest and yDest must be valid coordinates."}},
      {"clone 0 0 100 100 5 5", {"[INFO] You may not involve more than a 10000-block region."}},
      // (65,535 + 1) squared wraps to 0 in 32 bits: the test is in doubles.
      {"clone 0 0 65535 65535 5 5", {"[INFO] You may not involve more than a 10000-block region."}},
      {"clone 0 0 inf 1 5 5", {"[INFO] You may not involve more than a 10000-block region."}},
      {"clone 0 0 1 1 5 5 filtered", {"[INFO] When using filtered mode, you must provide a mask block."}},
      {"clone 0 0 1 1 5 5 filtered normal book", {"[INFO] \"book\" is not a proper block ID."}},
      {"clone 0 0 1 1 5 5 sideways", {"[INFO] Unrecognized filter mode: 'sideways'."}},
      {"clone 0 0 1 1 5 5 replace fast", {"[INFO] Unrecognized move mode: 'fast'."}},
  };
  for (const auto& [line, replies] : cases) EXPECT_EQ(run(line), replies) << line;
  EXPECT_EQ(row(5, 5, 2), "r r");
  // 99 x 99 is the largest square: (99 + 1) x (99 + 1) is 10000.
  EXPECT_EQ(run("clone 0 0 99 99 0 30"), one("[INFO] 3960 blocks cloned"));
  EXPECT_EQ(row(39, 0, 2), "r r");
}

TEST_F(EditingCommands, FillModes) {
  // Hollow: the 3 x 3 border set, the centre mined.
  EXPECT_EQ(run("fill dirt 2 2 3 3 hollow"), one("[INFO] 8 blocks filled."));
  EXPECT_EQ(row(3, 2, 3), "dt . dt");
  EXPECT_EQ(row(4, 2, 3), "dt dt dt");
  // Keep over half stone, half air fills and counts the air only.
  EXPECT_EQ(run("fill dirt 8 8 2 4 keep"), one("[INFO] 4 blocks filled."));
  EXPECT_EQ(row(9, 8, 2), "r r");
  EXPECT_EQ(row(10, 8, 2), "dt dt");
  // Replace with a filter changes only that block.
  EXPECT_EQ(run("fill cobblestone 2 2 3 3 replace dirt"), one("[INFO] 8 blocks filled."));
  EXPECT_EQ(row(3, 2, 3), "cs . cs");
  EXPECT_EQ(run("fill stone ~ ~ 1 1"), one("[INFO] 1 block filled."));
  EXPECT_EQ(world->getFG(20, 10), "r");
  EXPECT_EQ(run("fill stone 0 0 0 5"), one("[INFO] 0 blocks filled."));
  // Rows below 0 are counted although nothing is set there.
  EXPECT_EQ(run("fill air 0 -2 1 3"), one("[INFO] 3 blocks filled."));
  EXPECT_EQ(world->getFG(0, 0), "air");
  // Columns the grid does not hold are skipped.
  EXPECT_EQ(run("fill stone 39 12 3 1"), one("[INFO] 1 block filled."));
  EXPECT_EQ(quietly("fill stone 30 12 2 1 outline"), Lines{});
  EXPECT_EQ(row(12, 30, 2), "r r");
}

TEST_F(EditingCommands, FillChecksItsWordsFirst) {
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"fill stone 1 1 1",
       {"[INFO] fill block_type [~]x [~]y width height", "       [(replace [replace_block_type])|keep|outline",
        "       |hollow|destroy] [data_tags]"}},
      {"fill frob 1 1 1 1", {"[INFO] \"frob\" is not a proper item ID."}},
      {"fill book 1 1 1 1", {"[INFO] \"Book\" is not a placeable block."}},
      {"fill stone q 1 1 1", {"[INFO] x and y should be valid coordinates."}},
      {"fill stone 1 1 nan 1", {"[INFO] X2 and Y2 should be numeric."}},
      {"fill stone 1 1 -1 1", {"[INFO] X2 and Y2 should be numeric."}},
      {"fill stone 1 1 100 99", {"[INFO] You may not involve more than a 10000-block region."}},
      {"fill stone 1 1 1 1 sideways",
       {"[INFO] Unknown oldBlockHandling value.", "[INFO] Expected [replace|keep|outline|hollow|destroy]."}},
      {"fill stone 1 1 1 1 replace frob", {"[INFO] Unknown replace_block_type value."}},
      {"fill stone 1 1 1 1 replace dirt frob", {"[INFO] Unknown replace_block_type value."}},
      {"fill stone 1 1 1 1 keep frob", {"[INFO] Unexpected parameter after oldBlockHandling."}},
      {"fill stone 1 1 1 1 {a:1", {"[INFO] data_tags parse error: unbalanced { at end"}},
  };
  world->setFG(1, 1, "dt");
  for (const auto& [line, replies] : cases) EXPECT_EQ(run(line), replies) << line;
  EXPECT_EQ(world->getFG(1, 1), "dt");
}

}  // namespace
