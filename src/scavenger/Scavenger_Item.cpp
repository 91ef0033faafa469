/*
 * Builds the item values of one hunt item from its id, variant and tooltip source. The constructor
 * fills `extras` first, then hands it to both recipes' outputs and to `item`. Each grid passes
 * through `recipe`, which turns cell texts into item values.
 */
#include "scavenger/Scavenger_Item.hpp"

#include <utility>
#include <vector>

#include "items/ItemView.hpp"

namespace varnel {

namespace scavenger_item_detail {

quorant::Dyn itemValue(const std::string& type, int32_t count, quorant::Dyn extras) {
  return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(count), quorant::Dyn(0), std::move(extras)});
}

// A grid's cells: an id alone, or an id and its variant after the first ";"; then the output.
quorant::Dyn recipe(const std::vector<std::optional<std::string>>& cells, const std::string& id, int32_t outputCount,
                    const quorant::Dyn& extras) {
  quorant::Dyn list = quorant::Dyn::array();
  for (const std::optional<std::string>& cell : cells) {
    // An empty cell is pushed as null, because a cell's place in the list is its place in the
    // grid.
    if (!cell) {
      list.push(quorant::Dyn());
      continue;
    }
    const size_t semi = cell->find(';');
    if (semi == std::string::npos) {
      list.push(itemValue(*cell, 1, quorant::Dyn::record()));
    } else {
      // Only the first ";" splits: "a;2;b" gives the id "a" and the variant "2;b".
      list.push(itemValue(cell->substr(0, semi), 1,
                          quorant::Dyn::record({{ItemExtra::TYPE, quorant::Dyn(cell->substr(semi + 1))}})));
    }
  }
  list.push(itemValue(id, outputCount, extras));
  return list;
}

}  // namespace scavenger_item_detail

Scavenger_Item::Scavenger_Item(std::string itemId, std::optional<std::string> type,
                               const std::optional<ScavengerWire::TooltipSource>& source)
    : id(std::move(itemId)),
      extras(type ? quorant::Dyn::record({{ItemExtra::TYPE, quorant::Dyn(*type)}}) : quorant::Dyn::record()) {
  using namespace scavenger_item_detail;
  if (source) {
    const int32_t count = source->outputCount.value_or(1);
    // Without cells the recipe stays null, which `showsSmallGrid` relies on.
    if (source->smallCells) tooltipData.sc = recipe(*source->smallCells, id, count, extras);
    if (source->bigCells) tooltipData.bc = recipe(*source->bigCells, id, count, extras);
    tooltipData.t = source->text.value_or("");
  }
  item = itemValue(id, 1, extras);
}

}  // namespace varnel
