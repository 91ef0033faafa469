// The commands that put things into the world: give (a drop at the player), setblock and
// spawnskin, on the fixture world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/console/CommandFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::DropRecord;
using varnel::MobRecord;
using Lines = std::vector<std::string>;

// The tests compare whole replies from run() and then read the world back, since a reply alone
// does not prove what was stored.
class ItemCommands : public varnel_test::CommandFixture {
 protected:
  // The drops made so far, as "type quantity damage".
  std::vector<std::string> drops() const {
    std::vector<std::string> out;
    // The list follows the order of the keys, and the damage comes out as a whole number, so a row
    // of the table can name a drop in plain text.
    for (const std::string& key : world->drops.keys()) {
      DropRecord d(world->drops.get(key));
      out.push_back(d.ty() + " " + std::to_string(d.quantity()) + " " + std::to_string(d.damage()));
    }
    return out;
  }
};

// A negative damage counts back from the tool's life: -10 on the sword ends as 1552, which puts
// its life at 1562, while a damage of 10 is stored as it is.
TEST_F(ItemCommands, GiveDropsOneStackAtThePlayer) {
  struct Case {
    std::string line;
    Lines replies;
    std::vector<std::string> dropped;
  };
  const std::vector<Case> cases = {
      {"give diamond_sword 1 -10", {"[INFO] Gave 1 \"Diamond Sword\"."}, {"DiamondSword 1 1552"}},
      {"give diamond_sword 1 10", {"[INFO] Gave 1 \"Diamond Sword\"."}, {"DiamondSword 1 10"}},
      // Not a tool: the damage is tested and ignored.
      {"give torch 1 10", {"[INFO] Gave 1 \"Torch\"."}, {"th 1 0"}},
      {"give Torch 9999", {"[INFO] Gave 9999 \"Torch\"."}, {"th 9999 0"}},
      {"give torch 3x", {"[INFO] Gave 3 \"Torch\"."}, {"th 3 0"}},
      // No lower bound: nothing drops, yet the count is confirmed.
      {"give torch 0", {"[INFO] Gave 0 \"Torch\"."}, {}},
      {"give torch -5", {"[INFO] Gave -5 \"Torch\"."}, {}},
      // The count is the word's decimal integer: "0x10" passes as 16 and gives 0.
      {"give torch 0x10", {"[INFO] Gave 0 \"Torch\"."}, {}},
      {"give torch 10000", {"[INFO] Invalid quantity."}, {}},
      {"give torch 2.5", {"[INFO] Invalid quantity."}, {}},
      {"give torch 1 {name:'x'}", {"[INFO] Invalid damage value."}, {}},
      {"give torch 1 0 name", {"[INFO] Invalid data_tags value."}, {}},
      {"give frob", {"[INFO] \"frob\" is not a proper item ID."}, {}},
      {"give", {"[INFO] give itemname [quantity] [damage] [data_tags]"}, {}},
      // A book with an enchantment in its tags is an enchanted book.
      {"give book 1 0 {enchantments:['sharpness1']}", {"[INFO] Gave 1 \"Book\"."}, {"ebook 1 0"}},
      {"give book 1 0 {name:'Notes'}", {"[INFO] Gave 1 \"Book\"."}, {"book 1 0"}},
      // -1e300 from a tool's life saturates.
      {"give diamond_sword 1 -1e300", {}, {}},
  };
  for (const Case& c : cases) {
    // All lines share one world, so the drops are emptied before each line; otherwise an earlier
    // stack would show up in the next comparison.
    world->drops = Dyn::map();
    const Lines replies = run(c.line);
    // An empty list of replies means "not compared" here, not "expects silence"; the saturating
    // last row uses it.
    if (!c.replies.empty()) {
      EXPECT_EQ(replies, c.replies) << c.line;
    }
    // The last row's expected drop is built from INT32_MIN instead of standing in the table, so
    // its empty dropped list is not what gets checked.
    if (c.line.ends_with("e300")) {
      ASSERT_EQ(drops().size(), 1u);
      EXPECT_EQ(drops()[0], "DiamondSword 1 " + std::to_string(INT32_MIN));
    } else {
      EXPECT_EQ(drops(), c.dropped) << c.line;
    }
  }
  // The last row left a drop behind; without this the count below would be 2.
  world->drops = Dyn::map();
  EXPECT_EQ(quietly("give stone"), Lines{});
  EXPECT_EQ(drops().size(), 1u);
}

// The steps build on each other: a later keep or error check relies on the block an earlier line
// placed, so their order matters.
TEST_F(ItemCommands, SetblockReplacesKeepsOrDestroys) {
  // The offset counts in rows, so from column 20.5, row 10 the place "~ ~-1" is cell 20, 9.
  EXPECT_EQ(run("setblock dirt ~ ~-1"), one("[INFO] 1 block set."));
  EXPECT_EQ(world->getFG(20, 9), "dt");
  // The cell already holds dirt, so keep leaves it and reports 0 blocks, which is a normal reply
  // and not an error.
  EXPECT_EQ(run("setblock sand ~ ~-1 keep"), one("[INFO] 0 blocks set."));
  EXPECT_EQ(world->getFG(20, 9), "dt");
  EXPECT_EQ(run("setblock sand ~ ~ keep"), one("[INFO] 1 block set."));
  EXPECT_EQ(world->getFG(20, 10), "sd");
  EXPECT_EQ(run("setblock air 5 5"), one("[INFO] 1 block set."));
  EXPECT_EQ(world->getFG(5, 5), "air");
  // Fractions are dropped: 5.7 and 5.2 both mean 5, the cell the line before set to air.
  EXPECT_EQ(quietly("setblock stone 5.7 5.2 destroy"), Lines{});
  EXPECT_EQ(world->getFG(5, 5), "r");

  const Lines handling = {"[INFO] Unknown oldBlockHandling value.", "[INFO] Expected [replace|keep|destroy]."};
  const std::vector<std::pair<std::string, Lines>> errors = {
      {"setblock stone 5", {"[INFO] setblock block_type [~]x [~]y [replace|keep|destroy]", "       [data_tags]"}},
      {"setblock frob 5 5", {"[INFO] \"frob\" is not a proper item ID."}},
      {"setblock book 5 5", {"[INFO] \"Book\" is not a placeable block."}},
      {"setblock stone 5 x", {"[INFO] x and y should be valid coordinates."}},
      {"setblock stone 999999 5", {"[INFO] x and y should be valid coordinates."}},
      // The data tags come after the handling word.
      {"setblock dirt 5 5 {a:1}", handling},
      {"setblock dirt 5 5 replace stone", {"[INFO] Invalid data_tags value."}},
  };
  for (const auto& [line, replies] : errors) EXPECT_EQ(run(line), replies) << line;
  // Cell 5, 5 still holds the stone from the destroy line, so the refused dirt lines aimed at it
  // placed nothing.
  EXPECT_EQ(world->getFG(5, 5), "r");
}

TEST_F(ItemCommands, SpawnskinAddsUpToTwentyMobsWearingTheId) {
  // A successful spawnskin has no reply, even with feedback on. Row 10 plus 5 is 15, stored as -15
  // because the world's y is the negative of the row.
  EXPECT_EQ(run("spawnskin 12345 20 ~ ~5"), Lines{});
  ASSERT_EQ(world->mobs.size(), 20u);
  EXPECT_EQ(world->spawnskinNum, 20);
  for (const std::string& id : world->mobs.keys()) {
    MobRecord mob(world->mobs.get(id));
    EXPECT_EQ(mob.type(), "spawnskin");
    EXPECT_TRUE(same(mob.raw(MobRecord::SKIN), Dyn("12345")));
    EXPECT_DOUBLE_EQ(mob.x(), 20.5);
    EXPECT_DOUBLE_EQ(mob.y(), -15);
  }
  const Lines skinId = {"[INFO] skin_id_number must be a number.",
                        "[INFO] You can find it at the end of each skin link."};
  const std::vector<std::pair<std::string, Lines>> errors = {
      {"spawnskin", {"[INFO] spawnskin skin_id_number [amount] [[~]x [~]y]"}},
      {"spawnskin abc", skinId},
      {"spawnskin 0", skinId},
      // The word becomes an address and a cache key: only plain digits pass.
      {"spawnskin 5/../x", skinId},
      {"spawnskin 5x", skinId},
      {"spawnskin 12345 21", {"[INFO] Amount must be a number from 1-20."}},
      {"spawnskin 12345 nan", {"[INFO] Amount must be a number from 1-20."}},
      {"spawnskin 12345 2 10", {"[INFO] Invalid location."}},
      {"spawnskin 12345 2 10 inf", {"[INFO] Invalid location."}},
  };
  for (const auto& [line, replies] : errors) EXPECT_EQ(run(line), replies) << line;
  // None of the refused lines may add a mob, not even those whose amount was good and whose
  // location was not.
  EXPECT_EQ(world->mobs.size(), 20u);
  // The amount is cut to a whole number, so 1.9 makes one mob and the total goes from 20 to 21.
  EXPECT_EQ(run("spawnskin 7 1.9"), Lines{});
  EXPECT_EQ(world->mobs.size(), 21u);
}

}  // namespace
