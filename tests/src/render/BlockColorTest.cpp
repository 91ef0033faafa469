// The particle colours of blocks: the kind's colour name, or the colour that a position keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockdata/Colors.hpp"
#include "src/world/FakeWorld.hpp"

namespace {

using quorant::Dyn;
using varnel::Colors;
using varnel_test::key;

class BlockColorTest : public varnel_test::RulesTest {
 protected:
  static Dyn rgb(const char* name) {
    Dyn c = Colors::colors.get(name);
    return Dyn::array({c.get("r"), c.get("g"), c.get("b")});
  }
};

TEST_F(BlockColorTest, ColoursByKindAndState) {
  Dyn white = Dyn::array({Dyn(1), Dyn(1), Dyn(1)});
  struct Case {
    const char* kind;
    Dyn state;
    Dyn color;
  };
  const std::vector<Case> cases{
      {"r", Dyn(), rgb("gray")},
      {"gs", Dyn("red"), rgb("red")},  // glass keeps its colour per position
      {"cloth", Dyn("lightblue"), rgb("lightblue")},
      {"gs", Dyn("nosuch"), white},  // a colour the table lacks
      {"gs", Dyn(), white},
      {"TNT", Dyn(), rgb("red")},
      {"WoodenPickaxe", Dyn(), white},  // a kind without colour
      {"unknown", Dyn(), white},
  };
  for (const Case& c : cases) {
    world.put(1, 1, c.kind);
    world.states.clear();
    if (!c.state.isNull()) world.setState(1, 1, c.state);
    EXPECT_TRUE(game.getBlockColor(1, 1).deepEquals(c.color))
        << c.kind << " " << c.state.toString() << " gave " << game.getBlockColor(1, 1).toString();
  }
  // Rainbow wool is a new colour every time.
  world.put(1, 1, "cloth");
  world.setState(1, 1, Dyn("rainbow"));
  varnel_test::scriptRandom({0.1, 0.2, 0.3});
  EXPECT_TRUE(game.getBlockColor(1, 1).deepEquals(Dyn::array({Dyn(0.1), Dyn(0.2), Dyn(0.3)})));
}

TEST(Colors, TheTable) {
  EXPECT_EQ(Colors::colors.size(), 17u);
  EXPECT_EQ(Colors::colors.keys().front(), "red");
  EXPECT_EQ(Colors::colors.get("lightgray").get("name").asString(), "Light Gray");
  EXPECT_DOUBLE_EQ(Colors::colors.get("brown").get("g").asFloat(), 51 / 255.0);
  EXPECT_TRUE(Colors::colors.get("rainbow").get("r").deepEquals(Dyn(1))) << "stored as the whole number 1";
}

}  // namespace
