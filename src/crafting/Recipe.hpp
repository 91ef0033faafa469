// One crafting recipe: what it makes, how the grid must be filled, and the record form by which
// `Game.recipes` is read by name.
//
// The records are typed; a field that a recipe may leave out is a std::optional, so that absent
// and present-but-empty stay apart (a missing output extras record makes an item without
// extras, an empty one an item with an empty record). The table's rows are in RecipeRows.cpp;
// the grid tests in CraftingGrid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"

namespace varnel {

// How a recipe's input is read, and which grid rule tests it.
enum class RecipeInput : uint8_t {
  RELATIVE,       // "relative": a pattern of cells anywhere in the grid
  ABSOLUTE,       // "absolute": cells at fixed places of the 3 x 3 grid
  KEEP_EXTRA,     // "keepextra": one item alone becomes another and keeps its extras
  LARGE_BOX,      // "large box": one id in all nine cells of the 3 x 3 grid
  CONTAINS,       // "contains": a list of ingredients in any cells
  DYE_KEEP_EXTRA, // "dyekeepextra": an item recoloured with any dye
  RAINBOW,        // "rainbow": seven colours of cloth
  RAINBOW_CAP,    // "rainbowcap": paper and three dye marks
  CARPET,         // "carpet": two cloths of one colour side by side
  FIX,            // "fix": two worn tools of one kind
};

// The input type as the record form names it ("large box" has its blank).
std::string_view recipeInputName(RecipeInput type);

// The extras record of an output or an ingredient: the table only ever gives a colour (or
// "ghast") under "type", or nothing.
struct RecipeExtra {
  std::optional<std::string> type;

  // A new record: {} or {"type": type}.
  quorant::Dyn toDyn() const;
};

// A cell of a shaped ("relative" or "absolute") recipe.
struct RecipeCell {
  int32_t x = 0;  // column, to the right
  int32_t y = 0;  // row, downward
  std::string ty;
  std::optional<std::string> ty2;  // a second id the cell takes
  std::optional<int32_t> damage;   // the item's damage must be exactly this
  std::optional<std::string> type; // the item's extras "type" must be this
  std::optional<int32_t> damage2;  // like damage, for an item taken through ty2
  std::optional<std::string> type2;

  quorant::Dyn toDyn() const;
};

// An ingredient of a shapeless list: a plain id (any extras), or an id whose extras must hold
// every field of `extra` (all of it, and nothing else, with exactExtras).
struct RecipeIngredient {
  std::string ty;
  bool plain = true;
  std::optional<RecipeExtra> extra;
  std::optional<bool> exactExtras;

  quorant::Dyn toDyn() const;
};

struct RecipeOutput {
  std::string ty;  // "TOOL" in the repair recipe: the tool's own id takes its place
  int32_t count = 1;
  int32_t damage = 0;
  std::optional<RecipeExtra> extra;

  // A new item value [ty, count, damage, extras]; extras null when the output has none. Nothing
  // of it is shared with the recipe.
  quorant::Dyn item() const;
  // A new extras record to build a result on: a copy of `extra`, or an empty record.
  quorant::Dyn extrasCopy() const;
  quorant::Dyn toDyn() const;
};

struct Recipe {
  RecipeOutput output;
  RecipeInput inputType = RecipeInput::RELATIVE;
  // "relative", "absolute": the cells; "keepextra": one cell, read as an ingredient.
  std::vector<RecipeCell> cells;
  // "contains", "dyekeepextra": the ingredients.
  std::vector<RecipeIngredient> ingredients;
  // "large box": the one id.
  std::string boxId;
  // "dyekeepextra" only: the colours not offered (empty: none).
  std::optional<std::vector<std::string>> exclude;

  // Whether the recipe names `colour` among those it does not offer.
  bool excludes(std::string_view colour) const;
  // The record form: {output, inputType, input, exclude (dyekeepextra only)}. The exclusions are
  // a record of true fields, or an empty list when there are none.
  quorant::Dyn toDyn() const;
};

using RecipeTable = std::vector<Recipe>;

// The record forms of a whole table, in order; null for no table.
quorant::Dyn recipeRecords(const std::optional<RecipeTable>& table);

}  // namespace varnel
