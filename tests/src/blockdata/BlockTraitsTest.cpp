// What the kinds' properties say, read off the table: world rules, processing values and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "src/blockdata/BlockTableFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::BlockTraits;

using BlockTraitsTest = varnel_test::BlockTableTest;

// Checks the BlockTraits and ItemView readers against literal expectations, using rows of the
// table the fixture generates again before each test. Most tests run a list of cases through one
// loop and stream the id into the failure message, so a mismatch names its row. Where a picture or
// join depends on a placed block's state, the test passes that state in as a Dyn, and a null Dyn
// covers a block with nothing stored. The values come from the real table, so changing a row's
// properties can fail a test here although no reader changed.
TEST_F(BlockTraitsTest, WorldRuleReaders) {
  // The rows below fill this by position, so the order of the bools is part of the data: swapping
  // two of them still compiles and silently changes what is expected.
  struct Case {
    const char* id;
    bool dragonBreaks, endermanTakes, acidDown, acidSideways, liquidFlows, fallsInto, pistonDrops, pistonStops;
  };
  // The rows are picked to tell similar rules apart. "th" lets a liquid in but not a falling
  // block, "wr" does the opposite, and "lgr" lets in both. "ob" and "br" answer true to nothing
  // but the piston stop.
  const std::vector<Case> cases{
      {"air", false, false, true, true, true, true, false, false},
      {"fire", false, false, true, true, true, true, false, false},
      {"r", true, false, false, false, false, false, false, false},
      {"dt", true, true, true, true, false, false, false, false},  // acid eats dirt
      {"ob", false, false, false, false, false, false, false, true},
      {"lgr", true, false, true, true, true, true, true, false},
      {"th", true, false, true, true, true, false, true, false},
      {"wr", true, false, false, false, false, true, true, false},  // another liquid is no way in
      {"br", false, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockTraits::dragonBreaks(c.id), c.dragonBreaks) << c.id;
    EXPECT_EQ(BlockTraits::endermanTakes(c.id), c.endermanTakes) << c.id;
    EXPECT_EQ(BlockTraits::acidRunsDownInto(c.id), c.acidDown) << c.id;
    EXPECT_EQ(BlockTraits::acidSpreadsInto(c.id), c.acidSideways) << c.id;
    EXPECT_EQ(BlockTraits::liquidFlowsInto(c.id), c.liquidFlows) << c.id;
    EXPECT_EQ(BlockTraits::fallingBlockFallsInto(c.id), c.fallsInto) << c.id;
    EXPECT_EQ(BlockTraits::pistonDrops(c.id), c.pistonDrops) << c.id;
    EXPECT_EQ(BlockTraits::pistonStops(c.id), c.pistonStops) << c.id;
  }
  // The answer differs between liquids: "la" and "ad" destroy a falling block while "wr" does not,
  // so being a liquid cannot be the whole rule.
  EXPECT_TRUE(BlockTraits::fallingBlockDestroyedBy("la"));
  EXPECT_TRUE(BlockTraits::fallingBlockDestroyedBy("ad"));
  EXPECT_FALSE(BlockTraits::fallingBlockDestroyedBy("wr"));
  // The property has to be read by value, not by presence: a row that sets it to false must stay
  // unlit.
  EXPECT_TRUE(BlockTraits::fireEggLights("wp"));
  EXPECT_TRUE(BlockTraits::fireEggLights("chest"));
  EXPECT_FALSE(BlockTraits::fireEggLights("TNT")) << "TNT is explicitly not flammable";
}

TEST_F(BlockTraitsTest, IdentityReaders) {
  struct Case {
    const char* id;
    const char* picked;
    const char* instrument;
  };
  // Picking follows its own mapping, separate from drops. It also need not end at a bare base id:
  // "td2" gives "td1", while "dr2" gives "dr".
  const std::vector<Case> cases{
      {"dr2", "dr", "bass"},  // a door part is picked as the door
      {"piston1", "piston", "kick"}, {"bed2", "bed", "bass"},
      {"td2", "td1", "bass"},        {"r", "r", "kick"},  // stone drops cobblestone but is picked as stone
      {"cake", "cake", "snare"},     {"air", "air", "piano"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockTraits::pickedType(c.id), c.picked) << c.id;
    EXPECT_EQ(BlockTraits::noteInstrument(c.id), c.instrument) << c.id;
  }
  for (const char* empty : {"air", "na", "undefined", ""}) EXPECT_TRUE(BlockTraits::isEmptyId(empty));
  EXPECT_FALSE(BlockTraits::isEmptyId("r"));
  // An item is an array that starts with id and count. Null, a zero count or an empty id each make
  // it empty alone: "r" with count 0 is empty, and so is "na" with count 3.
  EXPECT_TRUE(varnel::ItemView::isEmptyItem(Dyn()));
  EXPECT_TRUE(varnel::ItemView::isEmptyItem(Dyn::array({Dyn("r"), Dyn(0), Dyn(0), Dyn::record()})));
  EXPECT_TRUE(varnel::ItemView::isEmptyItem(Dyn::array({Dyn("na"), Dyn(3), Dyn(0), Dyn::record()})));
  EXPECT_FALSE(varnel::ItemView::isEmptyItem(Dyn::array({Dyn("r"), Dyn(1), Dyn(0), Dyn::record()})));
}

TEST_F(BlockTraitsTest, ProcessingValues) {
  // The item notes imply 10 units of fuel per smelted item: 80 / 10 = 8, 1280 / 10 = 128 and 5 /
  // 10 = one half. A row without fuel reads as 0, so callers get a number in every case here.
  EXPECT_EQ(BlockTraits::fuel("cl"), 80);     // eight items
  EXPECT_EQ(BlockTraits::fuel("lbk"), 1280);  // 128 items
  EXPECT_EQ(BlockTraits::fuel("st"), 5);      // half of one
  EXPECT_EQ(BlockTraits::fuel("r"), 0);
  EXPECT_EQ(BlockTraits::smeltsInto("in").asString(), "ii");
  // A result is usually a plain id string, but this one is an array of id and type, so callers
  // must handle both forms. The array is compared by content.
  EXPECT_TRUE(BlockTraits::smeltsInto("ct").deepEquals(Dyn::array({Dyn("dye"), Dyn("green")})));
  EXPECT_TRUE(BlockTraits::smeltsInto("r").isNull());
  EXPECT_TRUE(BlockTraits::brewIngredient("nw"));
  EXPECT_FALSE(BlockTraits::brewIngredient("r"));
  // "ebook" is enchantable without being a tool, and "scepter" is a tool that is not enchantable,
  // so neither property can stand in for the other.
  EXPECT_TRUE(BlockTraits::enchantable("WoodenPickaxe"));
  EXPECT_TRUE(BlockTraits::enchantable("ebook"));
  EXPECT_FALSE(BlockTraits::enchantable("scepter"));

  // The second argument is the roll, which raises the compost when it does not exceed the row's
  // chance. A chance stored as an Int must work like a Float one. The last case guards the lowest
  // roll: if a missing chance were read as 0, then 0 <= 0 would let "r" raise it.
  EXPECT_TRUE(BlockTraits::compostRaises("lv3", 0.999));  // the Int 1
  EXPECT_TRUE(BlockTraits::compostRaises("seed", 0.25));
  EXPECT_FALSE(BlockTraits::compostRaises("seed", 0.26));
  EXPECT_FALSE(BlockTraits::compostRaises("r", 0));
}

TEST_F(BlockTraitsTest, LiquidSurfaces) {
  struct Case {
    const char* liquid;
    double level, drop;
  };
  // Squared, the drops fall in even steps from 1 at the lowest flow level. For "wr" that level is
  // 3 and a step is about 0.155, so level 6 gives sqrt(1 - 3 * 0.155) = 0.731. For "la" it is 5
  // and a step is about 0.258, so level 6 gives sqrt(0.742) = 0.861. The "wr" rows from level 9 up
  // have no drop.
  const std::vector<Case> cases{
      {"wr", 3, 1},
      {"wr", 4, 0.919},
      {"wr", 5, 0.831},
      {"wr", 6, 0.731},
      {"wr", 7, 0.616},
      {"wr", 8, 0.474},
      {"wr", 9, 0},
      {"wr", 10, 0},
      {"la", 5, 1},
      {"la", 6, 0.861},
      {"la", 7, 0.695},
      {"ad", 8, 0.474},
      {"wr", 2, 1.075},  // below the lowest flow level the side folds into the cell
                         // below
      {"la", 4, 1.122},
  };
  for (const Case& c : cases) {
    // The number of states comes from the liquid's own row, so these cases also fail if
    // LIQUID_STATES changes there.
    int32_t states = varnel::BlockData::get(c.liquid, varnel::BlockProp::LIQUID_STATES).asInt();
    // The expected drops are rounded to three decimals, so half a unit of the last place is the
    // tolerance.
    EXPECT_NEAR(BlockTraits::liquidSurfaceDrop(c.level, states), c.drop, 0.0005) << c.liquid << " " << c.level;
  }
}

TEST_F(BlockTraitsTest, GrowthCakeDoorAndRailPictures) {
  // Growth stays a Dyn because the reader must cope with whatever was stored, including null and
  // floats outside the integer range.
  struct Crop {
    const char* id;
    Dyn growth;
    const char* texture;
  };
  // Growth 7 is the last picture for each crop tried with it, but the number of pictures differs:
  // "seed" ends at crop_6, "carrot" at crop_3, "nw" at crop_2. Null growth shows the first
  // picture.
  for (const Crop& c : std::vector<Crop>{{"seed", Dyn(1), "crop_0"},
                                         {"seed", Dyn(7), "crop_6"},
                                         {"carrot", Dyn(7), "crop_3"},
                                         {"carrot", Dyn(6), "crop_2"},
                                         {"nw", Dyn(7), "crop_2"},
                                         {"pseed", Dyn(7), "crop_5"},
                                         {"potato", Dyn(), "crop_0"},
                                         // Stored values no whole number holds: a state no
                                         // picture has, not an undefined conversion.
                                         {"seed", Dyn(1e300), "missing"},
                                         {"seed", Dyn(-1e300), "missing"},
                                         {"seed", Dyn(std::numeric_limits<double>::infinity()), "missing"},
                                         {"seed", Dyn(std::nan("")), "missing"}})
    EXPECT_EQ(BlockTraits::cropTexture(c.id, c.growth), c.texture) << c.id << " " << c.growth.toString();

  // Three things must hold together: full growth, a facing other than 0, and the stem's own fruit
  // next to it. Each failing case below changes just one argument of this first call.
  EXPECT_TRUE(BlockTraits::stemAttached("pseed", Dyn(7), Dyn(1), "pk"));
  EXPECT_TRUE(BlockTraits::stemAttached("wseed", Dyn(7), Dyn(-1), "mel"));
  EXPECT_FALSE(BlockTraits::stemAttached("pseed", Dyn(6), Dyn(1), "pk")) << "not grown";
  EXPECT_FALSE(BlockTraits::stemAttached("pseed", Dyn(7), Dyn(0), "pk")) << "facing no side";
  EXPECT_FALSE(BlockTraits::stemAttached("pseed", Dyn(7), Dyn(1), "mel")) << "the other stem's fruit";

  // The picture number is the state minus one, so state 7 gives "6". Null counts as the first
  // state.
  EXPECT_EQ(BlockTraits::cakeTexture("cake", Dyn(1)), "0");
  EXPECT_EQ(BlockTraits::cakeTexture("cake", Dyn(7)), "6");
  EXPECT_EQ(BlockTraits::cakeTexture("ccake", Dyn(4)), "3");
  EXPECT_EQ(BlockTraits::cakeTexture("cake", Dyn()), "0");
  EXPECT_EQ(BlockTraits::cakeTexture("cake", Dyn(1e300)), "missing");
  EXPECT_EQ(BlockTraits::cakeTexture("cake", Dyn(-1e300)), "missing");
  EXPECT_EQ(BlockTraits::cakeTexture("cake", Dyn(0)), "-1") << "kept: slices start at state 1";

  EXPECT_EQ(BlockTraits::doorStateRow("dr4"), -1) << "an upper half reads the half below";
  EXPECT_EQ(BlockTraits::doorStateRow("idr3"), 0);
  EXPECT_EQ(BlockTraits::doorStateRow("dr1"), 0);
  // Of these values only 2 flips the door; a door with nothing stored is drawn unflipped.
  EXPECT_TRUE(BlockTraits::doorFlipped(Dyn(2)));
  EXPECT_FALSE(BlockTraits::doorFlipped(Dyn(1)));
  EXPECT_FALSE(BlockTraits::doorFlipped(Dyn()));

  // Builds the stored rail state, with shape first and power second. Swapping them would still
  // compile, as both are Int.
  auto rail = [](int32_t shape, int32_t power) { return Dyn::array({Dyn(shape), Dyn(power)}); };
  EXPECT_EQ(BlockTraits::railTexture("rail", rail(1, 15)), "off_straight") << "the plain rail is never lit";
  EXPECT_EQ(BlockTraits::railTexture("rail", rail(2, 15)), "off_slope");
  EXPECT_EQ(BlockTraits::railTexture("railp", rail(1, 15)), "on_straight");
  EXPECT_EQ(BlockTraits::railTexture("railp", rail(1, 0)), "off_straight");
  // Power 1 is enough to light the rail; it need not be the 15 used above. Shapes 2 and 3 both
  // draw as a slope.
  EXPECT_EQ(BlockTraits::railTexture("raila", rail(3, 1)), "on_slope");
}

TEST_F(BlockTraitsTest, StalksStandOnTheKindsTheyName) {
  // The permitted ground belongs to the stalk's row: "sd" carries "sc" but not "bb". "bb" must
  // also accept itself, or it could not be stacked.
  EXPECT_TRUE(BlockTraits::stalkStandsOn("bb", "dt"));
  EXPECT_TRUE(BlockTraits::stalkStandsOn("bb", "bb"));
  EXPECT_TRUE(BlockTraits::stalkStandsOn("sc", "sd"));
  EXPECT_FALSE(BlockTraits::stalkStandsOn("bb", "sd"));
  EXPECT_FALSE(BlockTraits::stalkStandsOn("bb", "r")) << "solid is not enough";
  EXPECT_FALSE(BlockTraits::stalkStandsOn("r", "dt")) << "a kind without a rule";
}

TEST_F(BlockTraitsTest, FenceDrawingJoins) {
  // Joining depends on both kinds: "ibar" joins itself yet not "fnc", and "fnc" refuses "nfnc"
  // although it accepts the gate "fncg".
  EXPECT_TRUE(BlockTraits::fenceJoins("fnc", "r")) << "solid cells";
  EXPECT_TRUE(BlockTraits::fenceJoins("fnc", "fncg"));
  EXPECT_FALSE(BlockTraits::fenceJoins("fnc", "nfnc"));
  EXPECT_FALSE(BlockTraits::fenceJoins("fnc", "air"));
  EXPECT_TRUE(BlockTraits::fenceJoins("ibar", "ibar"));
  EXPECT_FALSE(BlockTraits::fenceJoins("ibar", "fnc"));
}

}  // namespace
