// The crafting grid through its slots: what "output" shows for grids of the 2 x 2 and the 3 x 3
// grid, the shaped and shapeless tests on single records, the special rules (repair, recolour,
// keep extras, carpet, rainbow cloth, party cap), and taking the result.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "crafting/RecipeRows.hpp"
#include "src/crafting/CraftingFixture.hpp"
#include "world/World.hpp"

namespace crafting_grid_test {

using quorant::Dyn;
using varnel::ItemView;
using varnel::RecipeInput;
using varnel::RecipeRow;
using varnel::RecipeRows;
using varnel_test::coloured;
using varnel_test::GridItems;
using varnel_test::item;

// A grid of that size holding the cells, and what the output slot then shows.
struct ShownCase {
  // Printed when the case fails, since the loop alone does not tell which row it was.
  const char* what;
  int32_t size;
  // Cells are numbered from 1, row by row, so the same number can be another place in another
  // size: 3 is the upper right corner of the 3 x 3 grid but the lower left of the 2 x 2 one.
  GridItems cells;
  // The text of shown(): type and count, or "nothing". Colours and other extras do not appear in
  // it and need checks of their own.
  const char* shown;
};

// The tests go through the slots, so the whole path is covered: setItem stores a cell, the matcher
// runs, and the output slot takes the result.
class CraftingGrid : public varnel_test::CraftingFixture {
 protected:
  void expectShown(std::span<const ShownCase> cases) {
    for (const ShownCase& c : cases) {
      // fill() lays out new slots each time, so no item or result carries over from the case
      // before.
      fill(c.size, c.cells);
      EXPECT_EQ(shown(), c.shown) << c.what;
    }
  }
};

// [SECTION] grids and what they show

TEST_F(CraftingGrid, GridsShowTheFirstRecipeTheyMatch) {
  // One value serves many cells and cases here, which also relies on the matcher not changing what
  // lies in the grid.
  const Dyn wp = item("wp"), st = item("st"), bb = item("bb"), ii = item("ii");
  // Several records can fit one grid, and then the earlier one in the table wins, as with the
  // single bamboo block. Adding or moving a record can therefore change what these grids show.
  // Most refusals differ from a working grid in one point, such as one stray item, a missing paper
  // or a worn bow, so a failure points to the rule that broke.
  const ShownCase cases[] = {
      {"a log anywhere", 3, {{9, item("wd")}}, "wp x4"},
      {"a diagonal, upper one right", 2, {{2, ii}, {3, ii}}, "Shear x1"},
      {"the other diagonal is its mirror row", 3, {{5, ii}, {9, ii}}, "Shear x1"},
      {"a relative pattern moved", 3, {{3, item("cl")}, {6, st}}, "th x4"},
      {"charcoal and bamboo", 2, {{2, item("cl2")}, {4, bb}}, "th x4"},
      {"a pickaxe with a stick and a bamboo", 3, {{1, wp}, {2, wp}, {3, wp}, {5, st}, {8, bb}}, "WoodenPickaxe x1"},
      {"a pickaxe with two bamboo", 3, {{1, wp}, {2, wp}, {3, wp}, {5, bb}, {8, bb}}, "WoodenPickaxe x1"},
      {"a stray item breaks the pickaxe", 3, {{1, wp}, {2, wp}, {3, wp}, {5, st}, {8, st}, {9, item("dt")}},
       "nothing"},
      {"a stray item breaks a single plank", 2, {{1, wp}, {4, item("dt")}}, "nothing"},
      {"nine ingots in the table", 3, {{1, ii}, {2, ii}, {3, ii}, {4, ii}, {5, ii}, {6, ii}, {7, ii}, {8, ii}, {9, ii}},
       "ib x1"},
      {"no large box in the 2 x 2 grid", 2, {{1, ii}, {2, ii}, {3, ii}, {4, ii}}, "nothing"},
      {"no pickaxe in the 2 x 2 grid", 2, {{1, wp}, {2, wp}, {4, st}}, "nothing"},
      {"three papers and leather", 3, {{9, item("paper")}, {1, item("leather")}, {5, item("paper")}, {3, item("paper")}},
       "book x1"},
      {"two papers and leather", 2, {{1, item("paper")}, {2, item("paper")}, {3, item("leather")}}, "nothing"},
      {"a new bow in the dispenser", 3,
       {{1, item("cs")}, {2, item("cs")}, {3, item("cs")}, {4, item("cs")}, {5, item("bow")}, {6, item("cs")},
        {7, item("cs")}, {8, item("rsd")}, {9, item("cs")}},
       "dispense x1"},
      {"a worn bow is refused", 3,
       {{1, item("cs")}, {2, item("cs")}, {3, item("cs")}, {4, item("cs")}, {5, item("bow", 1, Dyn(3))},
        {6, item("cs")}, {7, item("cs")}, {8, item("rsd")}, {9, item("cs")}},
       "nothing"},
      {"one bamboo block: the backdrop wins", 2, {{4, item("bbb")}}, "bdbbb x1"},
      {"four bamboo: a bamboo block", 2, {{1, bb}, {2, bb}, {3, bb}, {4, bb}}, "bbb x1"},
      {"a red bed", 3,
       {{1, coloured("cloth", "red")}, {2, coloured("cloth", "red")}, {3, coloured("cloth", "red")}, {4, wp},
        {5, wp}, {6, wp}},
       "bed x1"},
      {"no rainbow bed", 3,
       {{1, coloured("cloth", "rainbow")}, {2, coloured("cloth", "rainbow")}, {3, coloured("cloth", "rainbow")},
        {4, wp}, {5, wp}, {6, wp}},
       "nothing"},
      {"two colours of wool for a bed", 3,
       {{4, coloured("cloth", "red")}, {5, coloured("cloth", "red")}, {6, coloured("cloth", "blue")}, {7, wp},
        {8, wp}, {9, wp}},
       "nothing"},
      {"red wool and yellow dye", 2, {{1, coloured("cloth", "red")}, {4, coloured("dye", "yellow")}}, "cloth x1"},
      {"yellow wool and red dye", 2, {{3, coloured("dye", "red")}, {2, coloured("cloth", "yellow")}}, "cloth x1"},
      {"white wool and orange dye", 2, {{1, coloured("cloth", "white")}, {2, coloured("dye", "orange")}}, "cloth x1"},
      {"three glass in a V", 3, {{4, item("gs")}, {6, item("gs")}, {8, item("gs")}}, "potion x3"},
  };
  expectShown(cases);
}

// Dyes are told by colour, not by item type: the cocoa in the third case has no colour of its own
// as an extra, yet it turns white cloth brown.
TEST_F(CraftingGrid, ResultsCarryTheirOwnExtras) {
  struct Case {
    GridItems cells;
    Dyn colour;  // the result's extras "type"; null: none
  } cases[] = {
      {{{1, coloured("cloth", "red")}, {4, coloured("dye", "yellow")}}, Dyn("orange")},
      {{{1, coloured("cloth", "white")}, {2, coloured("dye", "orange")}}, Dyn("orange")},
      {{{1, coloured("cloth", "white")}, {2, item("ccb")}}, Dyn("brown")},
      {{{4, item("gs")}, {6, item("gs")}, {8, item("gs")}}, Dyn()},
  };
  for (const Case& c : cases) {
    fill(3, c.cells);
    const ItemView result(output());
    // A null colour in the table means the result must have none, so that case asks for a null
    // extra instead of comparing text.
    if (c.colour.isNull()) {
      EXPECT_TRUE(result.extra("type").isNull()) << "the potion bottles carry no colour";
    } else {
      EXPECT_EQ(result.extra("type").asString(), c.colour.asString());
    }
  }
  // The beds: each colour its own.
  for (const char* colour : {"red", "green", "black", "lightgray"}) {
    // Only the cloth changes from round to round, so the colour of the bed can come from nowhere
    // else.
    fill(3, {{1, coloured("cloth", colour)}, {2, coloured("cloth", colour)}, {3, coloured("cloth", colour)},
             {4, item("wp")}, {5, item("wp")}, {6, item("wp")}});
    EXPECT_EQ(ItemView(output()).extra("type").asString(), colour);
  }
  // What happens to a shown result never reaches the table.
  fill(2, {{1, coloured("cloth", "white")}, {2, coloured("dye", "red")}});
  // The shown result is changed on purpose. If it shared its extras with the record in the table,
  // the next result of that record would come out black and enchanted.
  ItemView(output()).setExtra("sharpness1", Dyn("enchant"));
  ItemView(output()).setExtra("type", Dyn("black"));
  // The same cells are laid out again, and a fresh result has to appear with the record's own red.
  fill(2, {{1, coloured("cloth", "white")}, {2, coloured("dye", "red")}});
  EXPECT_EQ(ItemView(output()).extra("type").asString(), "red");
  EXPECT_FALSE(ItemView(output()).hasExtra("sharpness1"));
}

// [SECTION] single records

TEST_F(CraftingGrid, ShapedAndShapelessRecordsOnTheirOwn) {
  // Each row brings its own record, so a refusal is that record's alone and no other recipe of the
  // table can cover for it.
  struct Case {
    const char* what;
    // In a shaped pattern "|" ends a row and "." is an empty cell. ". ii | ii ." thus means upper
    // right and lower left, held as steps from its first item: one column left, one row down. From
    // cell 2 that is cell 2 + 3 - 1 = 4 in the 3 x 3 grid and 2 + 2 - 1 = 3 in the 2 x 2 one.
    RecipeRow row;
    int32_t size;
    GridItems cells;
    // True if the record gives a result for the grid; what that result is does not matter here.
    bool accepted;
  } cases[] = {
      {"(0,0), (-1,1): upper right, lower left", {"Shear", 1, RecipeInput::RELATIVE, ". ii | ii ."}, 3,
       {{2, item("ii")}, {4, item("ii")}}, true},
      {"(0,0), (-1,1): moved down and right", {"Shear", 1, RecipeInput::RELATIVE, ". ii | ii ."}, 3,
       {{6, item("ii")}, {8, item("ii")}}, true},
      {"(0,0), (-1,1): in the small grid", {"Shear", 1, RecipeInput::RELATIVE, ". ii | ii ."}, 2,
       {{2, item("ii")}, {3, item("ii")}}, true},
      {"(0,0), (-1,1): upper left refused", {"Shear", 1, RecipeInput::RELATIVE, ". ii | ii ."}, 3,
       {{1, item("ii")}, {5, item("ii")}}, false},
      {"(0,0), (-1,1): falling off the left edge", {"Shear", 1, RecipeInput::RELATIVE, ". ii | ii ."}, 3,
       {{1, item("ii")}}, false},
      {"absolute at its cells", {"x", 1, RecipeInput::ABSOLUTE, "gi gi"}, 3, {{1, item("gi")}, {2, item("gi")}},
       true},
      {"absolute moved", {"x", 1, RecipeInput::ABSOLUTE, "gi gi"}, 3, {{5, item("gi")}, {6, item("gi")}}, false},
      {"relative moved", {"x", 1, RecipeInput::RELATIVE, "gi gi"}, 3, {{5, item("gi")}, {6, item("gi")}}, true},
      {"a listed cell left empty", {"x", 1, RecipeInput::RELATIVE, "gi gi | gi ."}, 3,
       {{1, item("gi")}, {2, item("gi")}}, false},
      {"a large box of one other", {"x", 1, RecipeInput::LARGE_BOX, "ii"}, 3,
       {{1, item("ii")}, {2, item("ii")}, {3, item("ii")}, {4, item("ii")}, {5, item("gi")}, {6, item("ii")},
        {7, item("ii")}, {8, item("ii")}, {9, item("ii")}},
       false},
      {"glass of any colour", {"x", 1, RecipeInput::CONTAINS, "gs{}"}, 2, {{3, coloured("gs", "red")}}, true},
      {"lapis with extras", {"x", 1, RecipeInput::CONTAINS, "ll"}, 2,
       {{4, item("ll", 1, Dyn(0), Dyn::record({{"nameChange", Dyn("Blue")}}))}}, true},
      {"one colour asked, another given", {"x", 1, RecipeInput::CONTAINS, "dye{red}"}, 2,
       {{1, coloured("dye", "blue")}}, false},
      {"a lone ingredient anywhere", {"x", 1, RecipeInput::KEEP_EXTRA, "gs"}, 3, {{7, item("gs")}}, true},
      // The pairing is greedy: the red dye takes the first ingredient, which leaves the blue one
      // nothing; the other way round both pair.
      {"greedy pairing fails", {"x", 1, RecipeInput::CONTAINS, "dye{} dye{red}"}, 2,
       {{1, coloured("dye", "red")}, {2, coloured("dye", "blue")}}, false},
      {"greedy pairing passes", {"x", 1, RecipeInput::CONTAINS, "dye{} dye{red}"}, 2,
       {{1, coloured("dye", "blue")}, {2, coloured("dye", "red")}}, true},
      {"paper three times needs three", {"x", 1, RecipeInput::CONTAINS, "paper paper paper"}, 3,
       {{1, item("paper")}, {5, item("paper")}}, false},
  };
  for (const Case& c : cases) {
    fill(c.size, c.cells);
    // The record is parsed from the case and never enters the game's table. fill() still runs the
    // matcher over that table, but the output slot is not looked at.
    const varnel::Recipe recipe = RecipeRows::parse(c.row);
    // resultOf() answers null for a grid the record does not fit, so "not null" is acceptance.
    EXPECT_EQ(!grid().resultOf(recipe).isNull(), c.accepted) << c.what;
  }
  // The carrot on a stick wants an unworn fishing rod.
  fill(2, {{1, item("fr", 1, Dyn(2))}, {4, item("carrot")}});
  // Here the real table is asked again, through the output slot. The cells are the same in both
  // grids, so the wear of 2 is the only difference.
  EXPECT_EQ(shown(), "nothing");
  fill(2, {{1, item("fr")}, {4, item("carrot")}});
  EXPECT_EQ(shown(), "coas x1");
}

// only() asks whether the filled cells are exactly the listed ones. Both directions count: a
// filled cell that is not listed and a listed cell that is empty each make it false.
TEST_F(CraftingGrid, OnlyAndAnEmptyGrid) {
  fill(3, {});
  // With no cell filled, the empty list is the exact one.
  EXPECT_TRUE(screen->only({}));
  EXPECT_EQ(shown(), "nothing");
  fill(3, {{2, item("dt")}, {9, item("dt")}});
  // Cells 2 and 9 hold dirt. The first list names both, one of them twice, along with a 42 that is
  // no cell; the second leaves out 9; the third adds the empty cell 5.
  const std::vector<int32_t> exact{9, 2, 2, 42}, missing{2}, extra{2, 9, 5};
  EXPECT_TRUE(screen->only(exact)) << "order, repeats and numbers of no cell do not matter";
  EXPECT_FALSE(screen->only(missing));
  EXPECT_FALSE(screen->only(extra));
  // A missing cell slot counts as empty.
  screen->inventorySlots.erase("c9");
  // The list that failed before now passes: with slot c9 gone, its dirt no longer counts and 2 is
  // the only filled cell.
  EXPECT_TRUE(screen->only(missing));
}

// [SECTION] the special rules

TEST_F(CraftingGrid, RepairingTwoWornTools) {
  // The wear is a double because a repaired tool keeps a fraction, and such a tool can be repaired
  // again.
  const auto pick = [](double worn) { return item("WoodenPickaxe", 1, Dyn(worn)); };
  struct Case {
    const char* what;
    int32_t size;
    GridItems cells;
    const char* type;  // null: nothing
    // The repaired tool gets the sum of what both have left, times 1.15. With a life of 60, worn
    // 40 and 30 leave 20 + 30 = 50, which becomes 57.5, so the new wear is 2.5. If the sum exceeds
    // the life, the wear is 0: worn 10 and 20 leave 90, which becomes 103.5.
    double damage;
  } cases[] = {
      {"worn 40 and 30", 2, {{1, pick(40)}, {2, pick(30)}}, "WoodenPickaxe", 2.500000000000014},
      {"worn 30 and 38, any two cells", 3, {{4, pick(30)}, {9, pick(38)}}, "WoodenPickaxe", 0.20000000000000995},
      {"nearly new: a new tool", 2, {{1, pick(10)}, {4, pick(20)}}, "WoodenPickaxe", 0},
      {"a repaired tool keeps its fraction", 2, {{1, pick(40.5)}, {2, pick(30)}}, "WoodenPickaxe",
       1.15 * 30 + (1.15 * 40.5 + 60 * -1.2999999999999998)},
      {"two kinds", 2, {{1, pick(40)}, {2, item("StonePickaxe", 1, Dyn(40))}}, nullptr, 0},
      {"one tool", 2, {{1, pick(40)}}, nullptr, 0},
      {"two tools and more", 3, {{1, pick(40)}, {2, pick(30)}, {9, item("dt")}}, nullptr, 0},
      {"no tools", 2, {{1, item("ap")}, {2, item("ap")}}, nullptr, 0},
  };
  for (const Case& c : cases) {
    fill(c.size, c.cells);
    const ItemView result(output());
    // A refused case has no type to compare, and its damage in the table is not used.
    if (!c.type) {
      EXPECT_TRUE(result.isEmpty()) << c.what;
      continue;
    }
    EXPECT_EQ(result.type(), c.type) << c.what;
    EXPECT_EQ(result.count(), 1) << c.what;
    // The comparison is exact, down to the last bits of the double. A formula that is equal on
    // paper but adds in another order may fail here.
    EXPECT_EQ(result.damageValue().asFloat(), c.damage) << c.what;
    // Both views of one wear are checked: 2.5 is kept in the item, while damage() gives 2.
    EXPECT_EQ(result.damage(), static_cast<int32_t>(c.damage)) << c.what << ": whole-number readers truncate";
  }
  // The tools' extras go: the repaired one has the recipe's own.
  fill(2, {{1, item("WoodenPickaxe", 1, Dyn(40), Dyn::record({{"efficiency1", Dyn("enchant")}}))}, {2, pick(30)}});
  // The first tool carried an enchantment, so an empty set of extras shows that nothing was copied
  // from it.
  EXPECT_EQ(ItemView(output()).extras().size(), 0u);
  // A life of 100: worn 60 each, and worn 10 each.
  EXPECT_EQ(varnel::BlockTraits::repairedWearOfLife(100, 60, 60), 8.000000000000028);
  // The sum of the lives left is 180, far above 100 even before the bonus, and the wear stops at 0
  // instead of going negative.
  EXPECT_EQ(varnel::BlockTraits::repairedWearOfLife(100, 10, 10), 0.0);
}

// The result is the item from the grid with its colour replaced, so the name, the wear and the
// enchantments must come through.
TEST_F(CraftingGrid, RecolouringKeepsEverythingButTheColour) {
  const Dyn whiteBed = item("bed", 1, Dyn(0), Dyn::record({{"type", Dyn("white")}, {"nameChange", Dyn("Mine")}}));
  // The cap has a colour, a wear and an enchantment at once, so losing one of them shows up by
  // itself below.
  const Dyn cap = item("LeatherCap", 1, Dyn(12),
                       Dyn::record({{"type", Dyn("blue")}, {"protection2", Dyn("enchant")}}));
  struct Case {
    const char* what;
    GridItems cells;
    const char* type;    // null: nothing
    // Ink gives black and lapis blue, although neither carries a colour as an extra. Beds and caps
    // differ: a blue cap takes lapis and stays blue, while a white bed with bone meal gives
    // nothing.
    const char* colour;
  } cases[] = {
      {"a white bed and red dye", {{1, whiteBed}, {2, coloured("dye", "red")}}, "bed", "red"},
      {"a white bed and bone meal", {{1, whiteBed}, {2, item("bonem")}}, nullptr, nullptr},
      {"a white bed and a rainbow dye", {{1, whiteBed}, {2, coloured("dye", "rainbow")}}, nullptr, nullptr},
      {"a bed and two dyes", {{1, whiteBed}, {2, coloured("dye", "red")}, {3, coloured("dye", "red")}}, nullptr,
       nullptr},
      {"a cap with ink, the dye first", {{1, item("ink")}, {4, cap}}, "LeatherCap", "black"},
      {"a cap and lapis", {{3, cap}, {2, item("ll")}}, "LeatherCap", "blue"},
  };
  for (const Case& c : cases) {
    fill(2, c.cells);
    const ItemView result(output());
    // A null type marks a refused grid; its colour is null as well and must not be compared.
    if (!c.type) {
      EXPECT_TRUE(result.isEmpty()) << c.what;
      continue;
    }
    EXPECT_EQ(result.type(), c.type) << c.what;
    EXPECT_EQ(result.extra("type").asString(), c.colour) << c.what;
  }
  fill(2, {{1, whiteBed}, {2, coloured("dye", "red")}});
  EXPECT_EQ(ItemView(output()).extra("nameChange").asString(), "Mine");
  // The dye lies before the cap this time, so the rule has to find which of the two is the item to
  // keep.
  fill(2, {{4, cap}, {1, coloured("dye", "pink")}});
  EXPECT_EQ(ItemView(output()).damage(), 12);
  EXPECT_EQ(ItemView(output()).extra("protection2").asString(), "enchant");
  EXPECT_EQ(ItemView(output()).extra("type").asString(), "pink");
  // The recolouring must work on a copy. Otherwise the item in the grid would change colour while
  // the player is only looking at the result.
  EXPECT_EQ(ItemView(cap).extra("type").asString(), "blue") << "the grid's item is not changed";
}

// Two rules that pass on what lies in the grid: glass hands its extras to the backdrop, and two
// cloths hand their colour to the carpet.
TEST_F(CraftingGrid, KeepingExtrasAndCarpet) {
  const Dyn redGlass = coloured("gs", "red");
  fill(3, {{8, redGlass}});
  EXPECT_EQ(shown(), "bdgs x1");
  EXPECT_EQ(ItemView(output()).extra("type").asString(), "red");
  fill(3, {{8, redGlass}, {1, item("dt")}});
  // The rule for keeping extras wants its ingredient alone; a single stray block turns it off.
  EXPECT_EQ(shown(), "nothing");

  const Dyn red = coloured("cloth", "red"), plain = item("cloth");
  // Neighbouring numbers are not enough for carpet. In the 3 x 3 grid, 3 ends the first row and 4
  // begins the second, so that pair is refused, while 3 and 4 are the bottom row of the 2 x 2 grid
  // and pass.
  struct Case {
    const char* what;
    int32_t size;
    GridItems cells;
    bool carpet;
  } cases[] = {
      {"side by side", 2, {{3, red}, {4, red}}, true},
      {"side by side in the table", 3, {{5, red}, {6, red}}, true},
      {"one above the other", 2, {{1, red}, {3, red}}, false},
      {"diagonal", 2, {{1, red}, {4, red}}, false},
      {"over the right edge", 3, {{3, red}, {4, red}}, false},
      {"two colours", 2, {{1, red}, {2, coloured("cloth", "blue")}}, false},
      {"three in a row", 3, {{1, red}, {2, red}, {3, red}}, false},
  };
  for (const Case& c : cases) {
    fill(c.size, c.cells);
    // The rule is asked directly, so a refusal is its own answer and does not depend on what other
    // recipes make of the same cells.
    EXPECT_EQ(screen->carpet().has_value(), c.carpet) << c.what;
    if (c.carpet) {
      EXPECT_EQ(shown(), "carpet x3") << c.what;
    }
  }
  fill(2, {{1, red}, {2, red}});
  EXPECT_EQ(ItemView(output()).extra("type").asString(), "red");
  fill(2, {{1, plain}, {2, plain}});
  EXPECT_EQ(shown(), "carpet x3");
  // Without a colour the extras must still be a keyed record, just as for other items, and not a
  // null or a plain list.
  EXPECT_TRUE(ItemView(output()).extras().isKeyed());
  EXPECT_TRUE(ItemView(output()).extra("type").isNull()) << "colourless cloths make carpet of no colour";
}

// Both rules count colours and ignore where the items lie. The cloth needs each of seven colours
// once; the cap needs one paper and at least three different dye colours.
TEST_F(CraftingGrid, RainbowClothAndThePartyCap) {
  const char* seven[] = {"red", "orange", "yellow", "green", "blue", "purple", "pink"};
  // Cell i + 1 gets colour i, so cloths(4) fills the whole 2 x 2 grid. More than 7 would read past
  // the end of the list of colours.
  const auto cloths = [&](int32_t n) {
    GridItems cells;
    for (int32_t i = 0; i < n; ++i) cells[i + 1] = coloured("cloth", seven[i]);
    return cells;
  };
  // The cells come in by value, so the base grid stays as it was and calls can be nested to add a
  // second item.
  const auto with = [](GridItems cells, int32_t n, Dyn value) {
    cells[n] = std::move(value);
    return cells;
  };
  const Dyn paper = item("paper");
  // An eighth colour or a repeated one spoils the rainbow, but a rainbow cloth and a colourless
  // one beside the seven do not. The cap likewise passes over a dye of no colour: red, ink and
  // lapis already make three, whereas two red dyes and a blue one are only two colours.
  const ShownCase cases[] = {
      {"seven colours", 3, cloths(7), "cloth x1"},
      {"seven colours in other cells", 3,
       {{9, coloured("cloth", "red")}, {8, coloured("cloth", "orange")}, {6, coloured("cloth", "yellow")},
        {5, coloured("cloth", "green")}, {4, coloured("cloth", "blue")}, {3, coloured("cloth", "purple")},
        {1, coloured("cloth", "pink")}},
       "cloth x1"},
      {"and an eighth colour", 3, with(cloths(7), 8, coloured("cloth", "black")), "nothing"},
      {"one colour twice", 3, with(cloths(7), 8, coloured("cloth", "red")), "nothing"},
      {"and a rainbow cloth and a plain one", 3,
       with(with(cloths(7), 8, coloured("cloth", "rainbow")), 9, item("cloth")), "cloth x1"},
      {"six colours", 3, cloths(6), "nothing"},
      {"six colours and a dye", 3, with(cloths(6), 7, coloured("dye", "black")), "nothing"},
      {"no rainbow in the small grid", 2, cloths(4), "nothing"},
      {"paper, lapis, bone meal, ink", 2, {{1, paper}, {2, item("ll")}, {3, item("bonem")}, {4, item("ink")}},
       "PartyCap x1"},
      {"paper and three dyes", 3,
       {{5, coloured("dye", "red")}, {1, coloured("dye", "green")}, {9, paper}, {2, coloured("dye", "blue")}},
       "PartyCap x1"},
      {"two dyes of one colour", 3,
       {{1, paper}, {2, coloured("dye", "red")}, {3, coloured("dye", "red")}, {4, coloured("dye", "blue")}},
       "nothing"},
      {"two papers", 3,
       {{1, paper}, {2, paper}, {3, coloured("dye", "red")}, {4, coloured("dye", "blue")}, {5, item("ll")}},
       "nothing"},
      {"and a dye of no colour", 3,
       {{1, paper}, {2, coloured("dye", "red")}, {3, item("dye")}, {4, item("ink")}, {5, item("ll")}},
       "PartyCap x1"},
      {"three colours, no paper", 2, {{1, coloured("dye", "red")}, {2, item("ink")}, {3, item("ll")}}, "nothing"},
      {"paper and two colours", 2, {{1, paper}, {2, item("ink")}, {3, item("ll")}}, "nothing"},
  };
  expectShown(cases);
  fill(3, cloths(7));
  // shown() prints a plain "cloth" for every colour, so only this line proves that the result is
  // the rainbow one.
  EXPECT_EQ(ItemView(output()).extra("type").asString(), "rainbow");
}

// [SECTION] taking the result

TEST_F(CraftingGrid, TakingUsesOneOfEachAndShowsWhatIsLeft) {
  fill(3, {{1, item("wd", 3)}});
  varnel::ItemSlot* out = screen->slot("output");
  // Taking uses up the ingredients and runs the matcher again. It returns true here, where the two
  // logs left still make planks, and false for the cake below, after which the grid makes nothing.
  EXPECT_TRUE(out->takeCraftingItem());
  // One log of the three is used, however many planks it yields.
  EXPECT_EQ(screen->slot("c1")->get_count(), 2);
  EXPECT_EQ(shown(), "wp x4") << "the matcher ran again";

  // The counts differ on purpose: the sugar lasts for a second round, the egg does not, and the
  // three mbk leave something behind.
  fill(3, {{1, item("mbk")}, {2, item("mbk")}, {3, item("mbk")}, {4, item("sugar", 2)}, {5, item("egg")},
           {6, item("sugar", 2)}, {7, item("wheat")}, {8, item("wheat")}, {9, item("wheat")}});
  // Stops the test if the cake is not there, since taking from an empty output would make the
  // checks below meaningless.
  ASSERT_EQ(shown(), "cake x1");
  // fill() has cleared and rebuilt the slots, so the pointer from the first half no longer belongs
  // to this grid and must be fetched again.
  out = screen->slot("output");
  EXPECT_FALSE(out->takeCraftingItem());
  // Each of these cells keeps an item, now "bk" in place of "mbk", instead of becoming empty.
  for (int32_t n : {1, 2, 3}) EXPECT_EQ(screen->slot("c" + std::to_string(n))->get_type(), "bk") << n;
  EXPECT_EQ(screen->slot("c4")->get_count(), 1);
  // The last item of a cell leaves the slot marked empty, so the matcher that runs next no longer
  // finds an egg.
  EXPECT_TRUE(screen->slot("c5")->empty);
  EXPECT_EQ(shown(), "nothing") << "three buckets and sugar make nothing";
}

}  // namespace crafting_grid_test
