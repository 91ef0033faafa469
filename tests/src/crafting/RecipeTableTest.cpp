// The recipe table of a world screen: its size and order, that every record's own grids make its
// output and no other record's (but the three that the table shadows), its counts, that every id
// is an item, and that nothing is made from nothing or cheaper than it breaks back into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "crafting/RecipeRows.hpp"
#include "quorant/Helpers.hpp"
#include "src/crafting/CraftingFixture.hpp"

namespace recipe_table_test {

using quorant::Dyn;
using varnel::CraftingGrid;
using varnel::CraftingGridShape;
using varnel::ItemView;
using varnel::Recipe;
using varnel::RecipeInput;
using varnel::RecipeRows;
using varnel_test::item;

class RecipeTables : public varnel_test::CraftingFixture {};

bool isSpecial(RecipeInput type) {
  return type == RecipeInput::RAINBOW || type == RecipeInput::RAINBOW_CAP || type == RecipeInput::CARPET ||
         type == RecipeInput::FIX;
}

// The item a cell or an ingredient asks for; `second` takes a cell's other id.
Dyn cellItem(const varnel::RecipeCell& c, bool second) {
  Dyn extras = Dyn::record();
  if (c.type) extras.set("type", Dyn(*c.type));
  return item(second && c.ty2 ? c.ty2->c_str() : c.ty.c_str(), 1, Dyn(c.damage.value_or(0)), extras);
}
Dyn ingredientItem(const varnel::RecipeIngredient& i) {
  return item(i.ty.c_str(), 1, Dyn(0), i.extra ? i.extra->toDyn() : Dyn::record());
}

// Every grid a record asks for in its own terms: a shaped pattern at every place where it fits,
// with its first ids and with its second ones; an ingredient list in reading order (a
// recolouring with a red dye after it); a box full. Of both grid sizes where they fit.
std::vector<CraftingGrid> ownGrids(const Recipe& r) {
  std::vector<CraftingGrid> grids;
  for (int32_t size : {2, 3}) {
    const CraftingGridShape shape = CraftingGridShape::ofSize(size);
    auto add = [&](const std::vector<std::pair<int32_t, Dyn>>& cells) {
      CraftingGrid grid(shape);
      for (const auto& [n, value] : cells) grid.fill(n, value);
      grids.push_back(std::move(grid));
    };
    switch (r.inputType) {
      case RecipeInput::RELATIVE:
      case RecipeInput::ABSOLUTE: {
        int32_t minX = 0, maxX = 0, maxY = 0;
        for (const auto& c : r.cells) {
          minX = std::min(minX, c.x);
          maxX = std::max(maxX, c.x);
          maxY = std::max(maxY, c.y);
        }
        const bool absolute = r.inputType == RecipeInput::ABSOLUTE;
        for (int32_t ay = 0; ay < size; ++ay)
          for (int32_t ax = 0; ax < size; ++ax) {
            if (absolute && (ax != 0 || ay != 0)) continue;
            if (ax + minX < 0 || ax + maxX >= size || ay + maxY >= size) continue;
            for (bool second : {false, true}) {
              std::vector<std::pair<int32_t, Dyn>> cells;
              for (const auto& c : r.cells) cells.emplace_back((ay + c.y) * size + ax + c.x + 1, cellItem(c, second));
              add(cells);
            }
          }
        break;
      }
      case RecipeInput::KEEP_EXTRA:
        for (int32_t n = 1; n <= size * size; ++n) add({{n, cellItem(r.cells[0], false)}});
        break;
      case RecipeInput::LARGE_BOX:
        if (size == 3) {
          std::vector<std::pair<int32_t, Dyn>> cells;
          for (int32_t n = 1; n <= 9; ++n) cells.emplace_back(n, item(r.boxId.c_str()));
          add(cells);
        }
        break;
      case RecipeInput::CONTAINS:
      case RecipeInput::DYE_KEEP_EXTRA: {
        std::vector<Dyn> items;
        for (const auto& i : r.ingredients) items.push_back(ingredientItem(i));
        if (r.inputType == RecipeInput::DYE_KEEP_EXTRA)
          items.push_back(item("dye", 1, Dyn(0), Dyn::record({{"type", Dyn("red")}})));
        if (static_cast<int32_t>(items.size()) > size * size) break;
        std::vector<std::pair<int32_t, Dyn>> cells;
        for (size_t i = 0; i < items.size(); ++i) cells.emplace_back(static_cast<int32_t>(i) + 1, items[i]);
        add(cells);
        // Backwards, from the last cell.
        cells.clear();
        for (size_t i = 0; i < items.size(); ++i) cells.emplace_back(size * size - static_cast<int32_t>(i), items[i]);
        add(cells);
        break;
      }
      default: break;
    }
  }
  return grids;
}

// Rows numbered as the table is written: row 70 stands for the beds.
size_t rowOf(size_t index) { return index < 70 ? index + 1 : (index < 85 ? 70 : index - 14); }
// The index of a row's record (the first bed's for row 70).
size_t indexOf(size_t row) { return row <= 70 ? row - 1 : row + 14; }

TEST_F(RecipeTables, SizeOrderAndBuildingOnce) {
  ASSERT_TRUE(game->tables.recipes.has_value());
  const auto& table = *game->tables.recipes;
  EXPECT_EQ(table.size(), 358u);
  EXPECT_EQ(RecipeRows::build(true).size(), 359u);
  std::vector<std::string> colours;
  for (const std::string& key : varnel::Colors::colors.keys())
    if (key != "rainbow") colours.push_back(key);
  ASSERT_EQ(colours.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    const Recipe& bed = table[69 + i];
    EXPECT_EQ(bed.output.ty, "bed") << i;
    EXPECT_EQ(*bed.output.extra->type, colours[i]) << i;
    EXPECT_EQ(*bed.cells[0].type, colours[i]) << i;
  }
  EXPECT_EQ(table[85].output.ty, "bed");
  EXPECT_EQ(table[85].inputType, RecipeInput::DYE_KEEP_EXTRA);

  // A second build changes nothing; the records read by name are the same.
  const std::string before = game->getField("recipes").toString();
  game->generateRecipes();
  EXPECT_EQ(game->tables.recipes->size(), 358u);
  EXPECT_EQ(game->getField("recipes").toString(), before);
  const Dyn pickaxe = game->getField("recipes").get(4);
  EXPECT_EQ(pickaxe.get("inputType").asString(), "absolute");
  EXPECT_EQ(pickaxe.get("output").get("ty").asString(), "WoodenPickaxe");
  EXPECT_EQ(pickaxe.get("input").get(3).get("ty2").asString(), "bb");
  EXPECT_EQ(game->getField("recipes").get(47).get("input").asString(), "ii") << "a large box names its id";
  EXPECT_TRUE(game->getField("recipes").get(85).get("exclude").get("white").asBool());
  EXPECT_FALSE(game->getField("recipes").get(312).get("output").has("extra")) << "the potion bottles";

  // The records read back give the same table; a list with an unreadable record changes nothing.
  EXPECT_TRUE(game->setField("recipes", game->getField("recipes")));
  EXPECT_EQ(game->getField("recipes").toString(), before);
  const Dyn broken = game->getField("recipes");
  broken.get(4).get("input").get(0).set("x", Dyn("left"));
  EXPECT_FALSE(game->setField("recipes", broken));
  EXPECT_FALSE(game->setField("recipes", Dyn(3)));
  EXPECT_EQ(game->getField("recipes").toString(), before);

  // The dirt balls come with a Scavenger Hunt game only.
  const varnel_test::GridItems cross{{2, item("dt")}, {4, item("dt")}, {5, item("dt")}, {6, item("dt")}, {8, item("dt")}};
  fill(3, cross);
  EXPECT_EQ(shown(), "nothing");
  game->setField("recipes", Dyn());
  game->isScavenger = true;
  game->generateRecipes();
  EXPECT_EQ(game->tables.recipes->size(), 359u);
  fill(3, cross);
  EXPECT_EQ(shown(), "dtb x8");
}

// Grids laid out by hand from the rows as the table is written, one or two of each input type:
// a row of the table that drifts (an id, a count, a cell, a colour) fails here, where the tests
// that build their grids from the table itself cannot see it.
TEST_F(RecipeTables, HandWrittenGridsMakeTheirRowsOutputs) {
  using varnel_test::coloured;
  const Dyn st = item("st"), bb = item("bb"), wp = item("wp"), ii = item("ii"), gi = item("gi"), cs = item("cs");
  struct Case {
    const char* row;
    int32_t size;
    varnel_test::GridItems cells;
    const char* shown;
    const char* colour;  // the result's extras "type"; null: none
  };
  const Case cases[] = {
      {"1: a log", 2, {{4, item("wd")}}, "wp x4", nullptr},
      {"3: charcoal over bamboo", 3, {{5, item("cl2")}, {8, bb}}, "th x4", nullptr},
      {"5: planks over a stick and a bamboo",
       3,
       {{1, wp}, {2, wp}, {3, wp}, {5, st}, {8, bb}},
       "WoodenPickaxe x1",
       nullptr},
      {"11: the axe's mirror, at the right", 3, {{2, wp}, {3, wp}, {5, wp}, {6, st}, {9, bb}}, "WoodenAxe x1", nullptr},
      {"46: a ladder of sticks and bamboo",
       3,
       {{1, st}, {4, bb}, {7, st}, {5, st}, {3, bb}, {6, st}, {9, st}},
       "ladder x3",
       nullptr},
      {"48: nine iron ingots",
       3,
       {{1, ii}, {2, ii}, {3, ii}, {4, ii}, {5, ii}, {6, ii}, {7, ii}, {8, ii}, {9, ii}},
       "ib x1",
       nullptr},
      {"76: shears leaning left", 2, {{2, ii}, {3, ii}}, "Shear x1", nullptr},
      {"78: gold round redstone", 3, {{2, gi}, {4, gi}, {5, item("rsd")}, {6, gi}, {8, gi}}, "clock x1", nullptr},
      {"114: three paper and leather, anywhere",
       3,
       {{9, item("paper")}, {1, item("paper")}, {3, item("leather")}, {5, item("paper")}},
       "book x1",
       nullptr},
      {"120: red and yellow dye", 2, {{2, coloured("dye", "red")}, {4, coloured("dye", "yellow")}}, "dye x2", "orange"},
      {"157: glass and red dye", 3, {{9, item("gs")}, {1, coloured("dye", "red")}}, "gs x1", "red"},
      {"184 before 235: one bamboo block alone", 2, {{3, item("bbb")}}, "bdbbb x1", nullptr},
      {"240: an unworn rod over a carrot", 2, {{1, item("fr")}, {4, item("carrot")}}, "coas x1", nullptr},
      {"240: a worn rod", 2, {{1, item("fr", 1, Dyn(3))}, {4, item("carrot")}}, "nothing", nullptr},
      {"278: cobblestone round a bow over redstone",
       3,
       {{1, cs}, {2, cs}, {3, cs}, {4, cs}, {5, item("bow")}, {6, cs}, {7, cs}, {8, item("rsd")}, {9, cs}},
       "dispense x1",
       nullptr},
      {"298: three glass in a V", 3, {{1, item("gs")}, {3, item("gs")}, {5, item("gs")}}, "potion x3", nullptr},
      {"341: a blaze rod over cobblestone", 3, {{2, item("blazer")}, {4, cs}, {5, cs}, {6, cs}}, "brew x1", nullptr},
  };
  for (const Case& c : cases) {
    fill(c.size, c.cells);
    EXPECT_EQ(shown(), c.shown) << "row " << c.row;
    const ItemView made(output());
    if (made.isEmpty()) continue;
    if (c.colour)
      EXPECT_EQ(made.extra("type").toString(), c.colour) << "row " << c.row;
    else
      EXPECT_TRUE(made.extra("type").isNull()) << "row " << c.row;
  }
  // The bottles alone come from the matcher with no extras at all.
  fill(3, {{1, item("gs")}, {3, item("gs")}, {5, item("gs")}});
  EXPECT_TRUE(grid().match(*game->tables.recipes).get(3).isNull());
  fill(2, {{4, item("wd")}});
  EXPECT_TRUE(grid().match(*game->tables.recipes).get(3).isKeyed());
}

TEST_F(RecipeTables, EveryRecordsOwnGridsGiveItsOutputAndNoOthers) {
  const auto& table = *game->tables.recipes;
  // Rows that another, earlier row shadows: 64 by 63, 143 by 127, 235 by 184.
  const std::map<size_t, size_t> shadowed{{64, 63}, {143, 127}, {235, 184}};
  for (size_t index = 0; index < table.size(); ++index) {
    const Recipe& recipe = table[index];
    if (isSpecial(recipe.inputType)) continue;
    const size_t row = rowOf(index);
    const std::vector<CraftingGrid> grids = ownGrids(recipe);
    EXPECT_FALSE(grids.empty()) << "row " << row;
    for (const CraftingGrid& grid : grids) {
      std::vector<size_t> accepting;
      for (size_t other = 0; other < table.size(); ++other)
        if (!grid.resultOf(table[other]).isNull()) accepting.push_back(rowOf(other));
      const auto shadow = shadowed.find(row);
      const auto winner = std::find_if(shadowed.begin(), shadowed.end(),
                                       [&](const auto& pair) { return pair.second == row; });
      std::vector<size_t> expected{row};
      if (shadow != shadowed.end()) expected = {shadow->second, row};
      if (winner != shadowed.end()) expected = {row, winner->first};
      EXPECT_EQ(accepting, expected) << "row " << row << " (" << recipe.output.ty << ")";
      const ItemView made(grid.match(table));
      const Recipe& first = table[shadow != shadowed.end() ? indexOf(shadow->second) : index];
      EXPECT_EQ(made.type(), first.output.ty) << "row " << row;
      EXPECT_EQ(made.count(), first.output.count) << "row " << row;
    }
  }
}

TEST_F(RecipeTables, Counts) {
  const auto rows = RecipeRows::rows();
  std::vector<Recipe> forms;
  for (const auto& row : rows) forms.push_back(RecipeRows::parse(row, "red"));
  ASSERT_EQ(forms.size(), 344u);

  std::map<RecipeInput, int> types;
  std::set<std::string> ids, outputIds, outputs;
  int ty2 = 0, sticks = 0, coal = 0, damages = 0, colours = 0, withoutExtras = 0;
  for (size_t i = 0; i < forms.size(); ++i) {
    const Recipe& r = forms[i];
    ++types[r.inputType];
    ids.insert(r.output.ty);
    outputIds.insert(r.output.ty);
    // The per-colour row's output counts once.
    const std::string colour = i + 1 == RecipeRows::PER_COLOUR_ROW ? "*" : r.output.extra && r.output.extra->type ? *r.output.extra->type : "";
    outputs.insert(r.output.ty + "{" + colour + (r.output.extra ? "}" : ")"));
    EXPECT_EQ(r.output.damage, 0);
    if (!r.output.extra) ++withoutExtras;
    for (const auto& c : r.cells) {
      ids.insert(c.ty);
      if (c.ty2) {
        ids.insert(*c.ty2);
        ++ty2;
        sticks += c.ty == "st" && *c.ty2 == "bb";
        coal += c.ty == "cl" && *c.ty2 == "cl2";
      }
      if (c.damage) {
        ++damages;
        EXPECT_EQ(*c.damage, 0);
      }
      colours += c.type.has_value();
    }
    for (const auto& ingredient : r.ingredients) ids.insert(ingredient.ty);
    if (!r.boxId.empty()) ids.insert(r.boxId);
  }
  EXPECT_EQ(types[RecipeInput::RELATIVE], 175);
  EXPECT_EQ(types[RecipeInput::CONTAINS], 75);
  EXPECT_EQ(types[RecipeInput::ABSOLUTE], 67);
  EXPECT_EQ(types[RecipeInput::LARGE_BOX], 13);
  EXPECT_EQ(types[RecipeInput::DYE_KEEP_EXTRA], 6);
  EXPECT_EQ(types[RecipeInput::KEEP_EXTRA], 4);
  for (RecipeInput special : {RecipeInput::RAINBOW, RecipeInput::RAINBOW_CAP, RecipeInput::CARPET, RecipeInput::FIX})
    EXPECT_EQ(types[special], 1);
  EXPECT_TRUE(ids.count("TOOL"));
  ids.erase("TOOL");
  EXPECT_EQ(ids.size(), 280u);
  EXPECT_EQ(outputIds.size(), 235u);
  EXPECT_EQ(outputs.size(), 281u);
  EXPECT_EQ(ty2, 105);
  EXPECT_EQ(sticks, 104);
  EXPECT_EQ(coal, 1);
  EXPECT_EQ(damages, 2);
  EXPECT_EQ(colours, 3);
  EXPECT_EQ(withoutExtras, 1);
  for (const std::string& id : ids) EXPECT_TRUE(varnel::BlockData::has(id)) << id << " is no item";
}

TEST_F(RecipeTables, NothingFromNothingNorCheaperThanItBreaksInto) {
  const varnel::RecipeTable table = RecipeRows::build(true);
  // What a record takes, id by id (a cell's second id counts as its first).
  auto inputs = [](const Recipe& r) {
    std::map<std::string, int> in;
    for (const auto& c : r.cells) ++in[c.ty];
    for (const auto& i : r.ingredients) ++in[i.ty];
    if (!r.boxId.empty()) in[r.boxId] += 9;
    return in;
  };
  for (const Recipe& r : table) {
    if (isSpecial(r.inputType)) continue;
    EXPECT_FALSE(inputs(r).empty()) << r.output.ty << " from nothing";
  }
  // A record that breaks one item alone into others, against every record that makes that item
  // of those others only: making must cost at least what breaking gives back.
  int pairs = 0;
  for (const Recipe& breaking : table) {
    const auto taken = inputs(breaking);
    if (taken.size() != 1 || taken.begin()->second != 1) continue;
    const std::string& whole = taken.begin()->first;
    for (const Recipe& making : table) {
      const auto made = inputs(making);
      if (making.output.ty != whole || made.size() != 1 || made.begin()->first != breaking.output.ty) continue;
      ++pairs;
      EXPECT_GE(made.begin()->second, breaking.output.count * making.output.count)
          << making.output.ty << " from " << made.begin()->second << " " << made.begin()->first << " breaks into "
          << breaking.output.count;
    }
  }
  EXPECT_GE(pairs, 20) << "the storage blocks, the backdrops, the bones, the rope and the scales pair up";
}

}  // namespace recipe_table_test
