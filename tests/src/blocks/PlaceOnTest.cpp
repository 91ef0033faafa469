// The support rules of the kinds that need neighbours, and the adventure-mode placing lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockData;
using varnel::BlockProp;

class PlaceOnTest : public varnel_test::RulesTest {
 protected:
  // Neighbours of the cell (0, 0): below, left, right, above ("" leaves air).
  void surround(const char* below, const char* left, const char* right, const char* above) {
    world.grid.clear();
    if (*below) world.put(0, -1, below);
    if (*left) world.put(-1, 0, left);
    if (*right) world.put(1, 0, right);
    if (*above) world.put(0, 1, above);
  }
};

TEST_F(PlaceOnTest, SupportRules) {
  struct Case {
    const char* kind;
    const char *below, *left, *right, *above;
    bool stands;
  };
  const std::vector<Case> cases{
      {"th", "r", "", "", "", true},  // on solid ground
      {"th", "", "r", "", "", true},  // against a solid side
      {"th", "", "", "r", "", true},
      {"th", "", "", "", "r", false},     // never under a ceiling alone
      {"th", "chest", "", "", "", true},  // a chest is solid ground though it can be walked through
      {"th", "lp", "", "", "", false},    // a lily pad is no ground
      {"th", "dr3", "", "", "", false},   // nor is a closed door
      {"rp", "", "", "", "rp", true},     // under another rope
      {"rp", "", "", "", "r", true},
      {"rp", "", "r", "", "", true},
      {"rp", "r", "", "", "", false},  // not on the ground alone
      {"ct", "sd", "", "", "", true},
      {"ct", "ct", "", "", "", true},
      {"ct", "dt", "", "", "", false},
      {"rail", "r", "", "", "", true},
      {"lp", "wr", "", "", "", true},
      {"lp", "r", "", "", "", false},
      {"lgr", "cdt", "", "", "", true},
      {"lgr", "gv", "", "", "", false},  // its "mc" names no kind: only its other grounds hold it
  };
  for (const Case& c : cases) {
    surround(c.below, c.left, c.right, c.above);
    Dyn rule = BlockData::get(c.kind, BlockProp::PLACE_ON);
    EXPECT_EQ(game.matchBlockDataPlaceOn(0, 0, rule), c.stands)
        << c.kind << " below " << c.below << " left " << c.left << " right " << c.right << " above " << c.above;
  }
  EXPECT_FALSE(BlockData::has("mc"));
  // Lists shorter than three entries skip the missing sides.
  surround("", "r", "", "");
  EXPECT_FALSE(game.matchBlockDataPlaceOn(0, 0, Dyn::array({Dyn::array()})));
  EXPECT_TRUE(game.matchBlockDataPlaceOn(0, 0, Dyn::array({Dyn::array(), Dyn::record({{"SOLID", Dyn(1)}})})));
}

TEST_F(PlaceOnTest, AdventurePlacingLists) {
  struct Case {
    std::vector<const char*> list;  // empty: no list at all
    const char* where;              // which neighbour of (0, 0) is stone: "right", "left", "" (none)
    bool allowed;
  };
  const std::vector<Case> cases{
      {{"stone"}, "right", true},         {{"stone"}, "left", true}, {{"stone"}, "", false},
      {{"all", "stone"}, "right", false},                        // "all" turns the list into what is not allowed
      {{"all", "stone"}, "", true},       {{}, "right", false},  // no list: nothing is allowed
  };
  for (const Case& c : cases) {
    world.grid.clear();
    if (std::string(c.where) == "right") world.put(1, 0, "r");
    if (std::string(c.where) == "left") world.put(-1, 0, "r");
    Dyn list;
    if (!c.list.empty()) {
      list = Dyn::array();
      for (const char* e : c.list) list.push(Dyn(e));
    }
    EXPECT_EQ(game.matchCanPlaceOn(0, 0, list), c.allowed) << list.toString() << " stone " << c.where;
  }
  // The direct test looks at the cell alone.
  world.put(0, 0, "dt");
  EXPECT_TRUE(game.matchCanPlaceOnDirect(0, 0, Dyn::array({Dyn("dirt")})));
  EXPECT_FALSE(game.matchCanPlaceOnDirect(0, 0, Dyn::array({Dyn("all"), Dyn("dirt")})));
  EXPECT_FALSE(game.matchCanPlaceOnDirect(0, 0, Dyn()));
}

}  // namespace
