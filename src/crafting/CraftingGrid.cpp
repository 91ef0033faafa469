/*
 * Decides what a crafting grid makes by testing its contents against recipes. The shape fixes the
 * cell numbers, each fill copies one item in and refreshes the summary (first filled cell, filled
 * count, anchor), and the matcher then only reads. Fills must therefore come before matching. Each
 * recipe is sent to the test for its kind, and a null item means that it declines and the next one
 * is tried.
 */
#include "crafting/CraftingGrid.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"

namespace varnel {

using quorant::Dyn;

CraftingGridShape CraftingGridShape::ofSize(int32_t size) {
  CraftingGridShape shape;
  shape.tableSize = size == 2 ? 2 : 3;
  const int32_t n = shape.tableSize;
  for (int32_t y = 0; y < n; ++y) {
    std::vector<int32_t> row;
    for (int32_t x = 0; x < n; ++x) {
      // In the 3 x 3 grid, column 2 of row 1 is cell 1 * 3 + 2 + 1 = 6. It lies at the right edge,
      // so its entry in `r` is none.
      const int32_t cell = y * n + x + 1;
      row.push_back(cell);
      shape.blocks.push_back(cell);
      shape.r.push_back(x + 1 < n ? std::optional<int32_t>(cell + 1) : std::nullopt);
    }
    shape.blocks2.push_back(std::move(row));
  }
  return shape;
}

CraftingGrid::CraftingGrid(CraftingGridShape shape) : shape_(std::move(shape)) {
  int32_t highest = 0;
  for (int32_t n : shape_.blocks) highest = std::max(highest, n);
  // One place more than the highest number lets a cell number index directly: nine cells need ten
  // places.
  cells_.resize(static_cast<size_t>(highest) + 1);
}

void CraftingGrid::fill(int32_t n, const Dyn& item) {
  if (n <= 0 || static_cast<size_t>(n) >= cells_.size()) return;
  const ItemView view(item);
  Cell& cell = cells_[static_cast<size_t>(n)];
  cell.type = view.type();
  // The type is stored even when the count is 0, so a test must look at `filled` and not at the
  // type alone.
  cell.filled = view.count() > 0 && cell.type != "air";
  cell.damage = view.damageValue();
  cell.extras = view.extras();
  cell.colour = view.extra(ItemExtra::TYPE);

  // The summary is rebuilt from all cells on each fill, so cells may be filled in any order,
  // overwritten or emptied again.
  first_.reset();
  filledCount_ = 0;
  for (int32_t number : shape_.blocks) {
    if (!this->cell(number).filled) continue;
    ++filledCount_;
    if (!first_) first_ = number;
  }
  // The anchor is the leftmost filled cell of the topmost filled row, not the corner of the filled
  // area. With cells 2 and 4 of a 3 x 3 grid filled, it is column 1, row 0, and cell 4 lies at
  // offset -1, 1 from it.
  anchorX_ = anchorY_ = 0;
  for (size_t y = 0; y < shape_.blocks2.size(); ++y) {
    const auto& row = shape_.blocks2[y];
    const auto it = std::find_if(row.begin(), row.end(), [&](int32_t c) { return this->cell(c).filled; });
    if (it == row.end()) continue;
    anchorX_ = static_cast<int32_t>(it - row.begin());
    anchorY_ = static_cast<int32_t>(y);
    break;
  }
}

const CraftingGrid::Cell& CraftingGrid::cell(int32_t n) const {
  // Static, so the returned reference stays valid after the call.
  static const Cell NONE;
  return n > 0 && static_cast<size_t>(n) < cells_.size() ? cells_[static_cast<size_t>(n)] : NONE;
}

bool CraftingGrid::only(std::span<const int32_t> listed) const {
  for (int32_t n : shape_.blocks) {
    const bool wanted = std::find(listed.begin(), listed.end(), n) != listed.end();
    if (cell(n).filled != wanted) return false;
  }
  return true;
}

namespace {

// The extras test of an ingredient or a cell: the item's "type" equals the wanted text (a text
// equals only the same text, never a number).
bool sameText(const Dyn& have, const std::string& want) { return have.isString() && have.asString() == want; }

}  // namespace

bool CraftingGrid::accepts(const RecipeIngredient& ingredient, const Cell& cell) const {
  if (cell.type != ingredient.ty) return false;
  // Damage plays no part here: a plain ingredient, or one without extras, is settled by its type.
  if (ingredient.plain || !ingredient.extra) return true;
  if (ingredient.exactExtras.value_or(false)) return deepCompare(cell.extras, ingredient.extra->toDyn());
  // Every field of the wanted extras present with an equal value; the table's only field is "type".
  return !ingredient.extra->type || sameText(cell.colour, *ingredient.extra->type);
}

bool CraftingGrid::containItems(std::span<const RecipeIngredient> ingredients, const RecipeIngredient* more) const {
  const size_t count = ingredients.size() + (more ? 1 : 0);
  // Every filled cell takes one ingredient and every ingredient one cell.
  if (static_cast<size_t>(filledCount_) != count) return false;
  std::vector<bool> taken(count, false);
  for (int32_t n : shape_.blocks) {
    const Cell& c = cell(n);
    if (!c.filled) continue;
    bool paired = false;
    for (size_t i = 0; i < count && !paired; ++i) {
      if (taken[i]) continue;
      const RecipeIngredient& ingredient = i < ingredients.size() ? ingredients[i] : *more;
      // A cell keeps the first ingredient that accepts it, so list order counts. If plain cloth is
      // listed before red cloth, a red cloth followed by a blue one fails: the red takes the plain
      // entry and the blue cannot take the red one.
      if (accepts(ingredient, c)) taken[i] = paired = true;
    }
    if (!paired) return false;
  }
  return std::all_of(taken.begin(), taken.end(), [](bool t) { return t; });
}

bool CraftingGrid::shaped(const Recipe& recipe, bool absolute) const {
  std::array<int32_t, 9> used{};
  size_t usedCount = 0;
  std::vector<int32_t> more;  // a pattern of more than nine cells, which the table never has
  for (const RecipeCell& c : recipe.cells) {
    // Relative offsets are added to the anchor and may be negative; absolute ones are grid
    // positions counted from 0.
    const double rowAt = absolute ? c.y : std::trunc(static_cast<double>(anchorY_) + c.y);
    const double columnAt = absolute ? c.x : std::trunc(static_cast<double>(anchorX_) + c.x);
    // The range is tested before the cast, because converting a negative value to an unsigned
    // index is undefined.
    if (rowAt < 0 || rowAt >= static_cast<double>(shape_.blocks2.size())) return false;
    const auto& row = shape_.blocks2[static_cast<size_t>(rowAt)];
    if (columnAt < 0 || columnAt >= static_cast<double>(row.size())) return false;
    const int32_t number = row[static_cast<size_t>(columnAt)];
    const Cell& item = cell(number);
    // The alternative is considered only when the type differs from the first choice. A cell of
    // the first type with the wrong damage or colour fails at once.
    if (item.type == c.ty) {
      if (c.damage && item.damage.asFloat() != *c.damage) return false;
      if (c.type && !sameText(item.colour, *c.type)) return false;
    } else {
      if (!c.ty2 || *c.ty2 != item.type) return false;
      if (c.damage2 && item.damage.asFloat() != *c.damage2) return false;
      if (c.type2 && !sameText(item.colour, *c.type2)) return false;
    }
    if (usedCount < used.size())
      used[usedCount++] = number;
    else
      more.push_back(number);
  }
  // Numbers spill over only after all nine places of `used` are taken, so the whole array is valid
  // here.
  if (!more.empty()) {
    more.insert(more.begin(), used.begin(), used.end());
    return only(more);
  }
  // Cells outside the pattern must be empty, and this also rejects a pattern cell whose type
  // matched but whose count is 0.
  return only(std::span<const int32_t>(used.data(), usedCount));
}

bool CraftingGrid::largeBox(const Recipe& recipe) const {
  // Nine cells of the box item are needed, so the 2 x 2 grid never qualifies.
  if (shape_.tableSize != 3) return false;
  for (int32_t n : shape_.blocks) {
    const Cell& c = cell(n);
    if (!c.filled || c.type != recipe.boxId) return false;
  }
  return true;
}

Dyn CraftingGrid::resultOf(const Recipe& recipe) const {
  switch (recipe.inputType) {
    case RecipeInput::ABSOLUTE:
    case RecipeInput::RELATIVE:
      return shaped(recipe, recipe.inputType == RecipeInput::ABSOLUTE) ? recipe.output.item() : Dyn();
    case RecipeInput::LARGE_BOX: return largeBox(recipe) ? recipe.output.item() : Dyn();
    case RecipeInput::CONTAINS: return containItems(recipe.ingredients) ? recipe.output.item() : Dyn();
    case RecipeInput::RAINBOW: return rainbow() ? recipe.output.item() : Dyn();
    case RecipeInput::RAINBOW_CAP: return rainbowCap() ? recipe.output.item() : Dyn();
    case RecipeInput::CARPET: return carpetResult(recipe);
    case RecipeInput::KEEP_EXTRA: return keepExtra(recipe);
    case RecipeInput::DYE_KEEP_EXTRA: return dyeKeepExtra(recipe);
    case RecipeInput::FIX: return fix(recipe);
  }
  // Reached only by an input type that is none of the listed kinds.
  return Dyn();
}

Dyn CraftingGrid::match(const RecipeTable& table) const {
  if (!first_) return Dyn();
  // Table order is priority: where two recipes fit the same grid, the earlier one wins.
  for (const Recipe& recipe : table) {
    Dyn result = resultOf(recipe);
    if (!result.isNull()) return result;
  }
  return Dyn();
}

}  // namespace varnel
