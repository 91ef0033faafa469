// The recipes whose result depends on what the grid holds: keeping an item's extras, recolouring
// with any dye, repairing two worn tools, carpet in the cloths' colour, and the rainbow cloth and
// party cap made of different colours. Each declines (null) unless the grid is its pattern.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blockdata/Colors.hpp"
#include "crafting/CraftingGrid.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"

namespace varnel {

using quorant::Dyn;

namespace {

// Every field of the item's extras copied onto the result's extras, replacing fields of the same
// name. The values are copies: what later happens to the result never reaches the grid's item.
void copyFields(const Dyn& from, const Dyn& into) {
  if (!from.isKeyed()) return;
  for (const std::string& key : from.keys()) into.set(key, quorant::Helpers::clone(from.get(key)));
}

struct DyeColour {
  std::string id;
  std::string dye;
};

// The colour table's ids and what dyes each, in the table's order (it never changes).
const std::vector<DyeColour>& dyeColours() {
  static const std::vector<DyeColour> colours = [] {
    std::vector<DyeColour> list;
    for (const std::string& key : Colors::colors.keys()) {
      const Dyn colour = Colors::colors.get(key);
      list.push_back({colour.get(Colors::KEY_ID).asString(), colour.get(Colors::KEY_DYE).asString()});
    }
    return list;
  }();
  return colours;
}

bool isMark(const std::vector<Dyn>& marks, const Dyn& mark) {
  for (const Dyn& m : marks)
    if (looselyEqual(m, mark)) return true;
  return false;
}

}  // namespace

Dyn CraftingGrid::keepExtra(const Recipe& recipe) const {
  if (!first_ || recipe.cells.empty()) return Dyn();
  // The one cell is read as an ingredient: its id, any extras.
  std::vector<RecipeIngredient> wanted;
  for (const RecipeCell& c : recipe.cells) wanted.push_back({c.ty, true, std::nullopt, std::nullopt});
  const int32_t f = *first_;
  if (!containItems(wanted) || !only(std::span<const int32_t>(&f, 1))) return Dyn();
  Dyn extras = recipe.output.extrasCopy();
  copyFields(cell(f).extras, extras);
  return Dyn::array({Dyn(recipe.output.ty), Dyn(recipe.output.count), Dyn(recipe.output.damage), extras});
}

Dyn CraftingGrid::dyeKeepExtra(const Recipe& recipe) const {
  // The item and one dye: any other number of filled cells never pairs up.
  if (static_cast<size_t>(filledCount_) != recipe.ingredients.size() + 1) return Dyn();
  const DyeColour* chosen = nullptr;
  std::string dyeId;
  for (const DyeColour& colour : dyeColours()) {
    if (colour.dye == Colors::NO_DYE || recipe.excludes(colour.id)) continue;
    RecipeIngredient dye;
    dye.plain = false;
    if (colour.dye == Colors::DYE_ITEM) {
      dye.ty = "dye";
      dye.extra = RecipeExtra{colour.id};
    } else {
      dye.ty = colour.dye;
      dye.extra = RecipeExtra{};
    }
    if (containItems(recipe.ingredients, &dye)) {
      chosen = &colour;
      dyeId = dye.ty;
      break;
    }
  }
  if (!chosen) return Dyn();
  Dyn extras = recipe.output.extrasCopy();
  Dyn damage(recipe.output.damage);
  const size_t cellsToWalk = static_cast<size_t>(shape_.tableSize) * static_cast<size_t>(shape_.tableSize);
  for (size_t i = 0; i < cellsToWalk && i < shape_.blocks.size(); ++i) {
    const Cell& c = cell(shape_.blocks[i]);
    if (!c.filled || c.type == dyeId) continue;
    copyFields(c.extras, extras);
    // The recoloured item keeps its wear as it is held, fraction and all.
    damage = c.damage.isNumber() ? c.damage : Dyn(0);
    break;
  }
  extras.set(ItemExtra::TYPE, Dyn(chosen->id));
  return Dyn::array({Dyn(recipe.output.ty), Dyn(recipe.output.count), damage, extras});
}

Dyn CraftingGrid::fix(const Recipe& recipe) const {
  if (!first_) return Dyn();
  const int32_t f = *first_;
  const Cell& one = cell(f);
  if (!BlockTraits::isTrue(one.type, BlockProp::TOOL)) return Dyn();
  std::optional<int32_t> g;
  for (int32_t n = f + 1; n <= static_cast<int32_t>(shape_.blocks.size()); ++n) {
    if (cell(n).filled && cell(n).type == one.type) {
      g = n;
      break;
    }
  }
  if (!g) return Dyn();
  const std::array<int32_t, 2> pair{f, *g};
  if (!only(pair)) return Dyn();
  // The wear as held: a tool repaired before keeps its fraction, and so does this one.
  const double wear = BlockTraits::repairedWear(one.type, one.damage.asFloat(), cell(*g).damage.asFloat());
  return Dyn::array({Dyn(one.type), Dyn(recipe.output.count), Dyn(wear),
                     recipe.output.extra ? recipe.output.extra->toDyn() : Dyn()});
}

std::optional<Dyn> CraftingGrid::carpet() const {
  const auto& blocks = shape_.blocks;
  for (size_t i = 0; i + 1 < blocks.size(); ++i) {
    const Cell& left = cell(blocks[i]);
    if (!left.filled || left.type != "cloth") continue;
    if (i >= shape_.r.size() || !shape_.r[i]) continue;
    const int32_t m = *shape_.r[i];
    const Cell& right = cell(m);
    if (!right.filled || right.type != left.type || !looselyEqual(right.colour, left.colour)) continue;
    const std::array<int32_t, 2> pair{static_cast<int32_t>(i) + 1, m};
    if (only(pair)) return left.colour;
  }
  return std::nullopt;
}

Dyn CraftingGrid::carpetResult(const Recipe& recipe) const {
  const std::optional<Dyn> colour = carpet();
  if (!colour) return Dyn();
  Dyn extras = recipe.output.extrasCopy();
  extras.set(ItemExtra::TYPE, *colour);
  return Dyn::array({Dyn(recipe.output.ty), Dyn(recipe.output.count), Dyn(recipe.output.damage), extras});
}

bool CraftingGrid::rainbow() const {
  std::vector<Dyn> colours;
  for (int32_t n : shape_.blocks) {
    const Cell& c = cell(n);
    if (!c.filled) continue;
    if (c.type != "cloth") return false;
    if (c.colour.isNull() || (c.colour.isString() && c.colour.asString() == "rainbow")) continue;
    if (isMark(colours, c.colour)) return false;
    colours.push_back(c.colour);
  }
  return colours.size() == 7;
}

bool CraftingGrid::rainbowCap() const {
  if (shape_.blocks.empty()) return false;
  std::vector<Dyn> marks;
  bool paper = false;
  for (int32_t n : shape_.blocks) {
    const Cell& c = cell(n);
    if (!c.filled) continue;
    Dyn mark;
    if (c.type == "dye") {
      if (c.colour.isNull()) continue;  // a dye of no colour counts for nothing
      mark = c.colour;
    } else if (c.type == "ll" || c.type == "bonem" || c.type == "ink") {
      mark = Dyn(c.type);
    } else if (c.type == "paper" && !paper) {
      paper = true;
      continue;
    } else {
      return false;
    }
    if (isMark(marks, mark)) return false;
    marks.push_back(mark);
  }
  return marks.size() == 3 && paper;
}

}  // namespace varnel
