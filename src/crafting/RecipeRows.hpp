// How the recipe table is written down, and how its rows become recipes.
//
// One row a line in table order: the output id, the count, the input type, the input, then the
// output's extras and, for the recolouring rows, the colours left out. The input reads like the
// grid:
//   shaped ("relative", "absolute"): rows of the grid top to bottom, split by '|', cells split by
//     blanks, '.' an empty cell: "wp wp wp | . st/bb . | . st/bb .". A relative pattern is
//     placed from its first filled cell in reading order; an absolute one from the grid's top
//     left. A cell is an id, then optionally "/id" (a second id it takes), "#n" (the damage it
//     must have) and "~colour" (the extras "type" it must have);
//   "keepextra": the one id;
//   "contains", "dyekeepextra": the ingredients split by blanks: "paper" takes the id with any
//     extras, "gs{}" the same as a record, "dye{red}" only a dye whose extras "type" is red;
//   "large box": the id of all nine cells;
//   the other special types: nothing.
// Extras: "" an empty record, nullptr none at all, a colour the record {"type": colour}; "*" is
// the colour of a row repeated once per colour of the colour table, whose cells say "~*" too.
// Exclusions: nullptr outside the recolouring rows, "" none, else the colours left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "crafting/Recipe.hpp"

namespace varnel {

struct RecipeRow {
  const char* ty;
  int32_t count;
  RecipeInput type;
  const char* input;
  const char* extra = "";
  const char* exclude = nullptr;
};

class RecipeRows {
 public:
  // The row forms of the table, in table order.
  static constexpr size_t COUNT = 344;
  // The one row repeated for every colour (the coloured beds), and the row only Scavenger Hunt
  // games have (the dirt balls, last): numbered from 1 as the table is.
  static constexpr size_t PER_COLOUR_ROW = 70;
  static constexpr size_t SCAVENGER_ROW = 344;

  static std::span<const RecipeRow> rows();
  // The recipe a row stands for; `colour` fills in "*". A row that breaks the notation throws
  // std::logic_error naming it.
  static Recipe parse(const RecipeRow& row, std::string_view colour = {});
  // The whole table as a world screen holds it: every row once, the per-colour row once for each
  // colour of the colour table but "rainbow", in the table's colour order, and the Scavenger
  // Hunt's row only in such a game.
  static RecipeTable build(bool scavenger);
};

}  // namespace varnel
