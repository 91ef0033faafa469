// A crafting grid as the recipes see it: the inventory's 2 x 2 grid or the crafting table's
// 3 x 3 one, read once from its cells, and the tests that decide which recipe it makes. A grid
// is made for one run of the matcher and holds copies of everything it reads.
//
// Cells are numbered from 1 in reading order; cell n is the slot "c<n>". The shape is the
// screen's (`tableSize`, `blocks`, `blocks2`, `r`, see CraftingGridShape); the contents are
// copied in with `fill`, so a run of the matcher reads every cell once and never changes it. A
// cell nobody fills (a missing slot, an empty one) is empty.
//
// The matcher tries the recipes in table order and takes the first that the grid satisfies; the
// shaped and shapeless tests are in CraftingGrid.cpp, the special rules (keeping extras,
// recolouring, repairing, carpet, rainbow cloth and the party cap) in CraftingGrid_special.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "crafting/Recipe.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

// The cell tables of one grid size.
struct CraftingGridShape {
  int32_t tableSize = 2;
  // The cell numbers in order.
  std::vector<int32_t> blocks;
  // The rows top to bottom, each its cell numbers left to right.
  std::vector<std::vector<int32_t>> blocks2;
  // For each element of `blocks`, the cell to its right; none at the right edge.
  std::vector<std::optional<int32_t>> r;

  // The tables of the 2 x 2 (size 2) or the 3 x 3 grid (any other size).
  static CraftingGridShape ofSize(int32_t size);
};

class CraftingGrid {
 public:
  struct Cell {
    bool filled = false;
    std::string type;
    quorant::Dyn damage;
    quorant::Dyn extras;
    // The extras field "type": the colour of a cloth or dye, the kind of a potion.
    quorant::Dyn colour;
  };

  explicit CraftingGrid(CraftingGridShape shape);

  // Puts an item value into cell n (from 1): filled unless it is empty ("air" or a count below
  // 1). Numbers that are no cell of the grid are ignored.
  void fill(int32_t n, const quorant::Dyn& item);
  const Cell& cell(int32_t n) const;

  // The first filled cell's number; none for an empty grid.
  std::optional<int32_t> firstFilled() const { return first_; }
  // Whether exactly the listed cells are filled (order, repeats and numbers that are no cell
  // of the grid do not matter); true for an empty list exactly when the grid is empty.
  bool only(std::span<const int32_t> cells) const;
  // Whether the filled cells and the ingredients pair up one to one, each cell in order taking
  // the earliest free ingredient that accepts it (no backtracking). `more` is one ingredient
  // after the list (the recolouring rule's dye).
  bool containItems(std::span<const RecipeIngredient> ingredients, const RecipeIngredient* more = nullptr) const;
  // The colour (possibly null) of the carpet that two cloths side by side make; none when the
  // grid holds no such pair and nothing else.
  std::optional<quorant::Dyn> carpet() const;
  // Only cloth, and among the cloths' colours (leaving out none and "rainbow") exactly seven,
  // none twice.
  bool rainbow() const;
  // One paper and three different dye marks, nothing else.
  bool rainbowCap() const;

  // The item the recipe makes of this grid, or null when the recipe declines it.
  quorant::Dyn resultOf(const Recipe& recipe) const;
  // The item of the first recipe of the table that the grid satisfies; null when none does or
  // the grid is empty.
  quorant::Dyn match(const RecipeTable& table) const;

 private:
  bool shaped(const Recipe& recipe, bool absolute) const;
  bool largeBox(const Recipe& recipe) const;
  bool accepts(const RecipeIngredient& ingredient, const Cell& cell) const;
  quorant::Dyn keepExtra(const Recipe& recipe) const;
  quorant::Dyn dyeKeepExtra(const Recipe& recipe) const;
  quorant::Dyn fix(const Recipe& recipe) const;
  quorant::Dyn carpetResult(const Recipe& recipe) const;

  CraftingGridShape shape_;
  // Index n is cell n; index 0 is unused.
  std::vector<Cell> cells_;
  std::optional<int32_t> first_;
  int32_t filledCount_ = 0;
  // The first filled cell's place in reading order; (0, 0) for an empty grid.
  int32_t anchorX_ = 0;
  int32_t anchorY_ = 0;
};

}  // namespace varnel
