// One item of a Scavenger Hunt game's list of items to find: its id and variant, the item value
// that pictures show, and its tooltip (a text and, for a craftable item, its recipe).
//
// The list itself (ScavengerManager::items) holds a null entry for an item the game still keeps
// secret; the final-items event fills it in and marks it to sparkle.
#pragma once

#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "scavenger/ScavengerWire.hpp"

namespace varnel {

class Scavenger_Item {
 public:
  // The tooltip: its text ("" for none) and the recipe lists of the small 2 x 2 and the big
  // 3 x 3 crafting grid, each the grid's cells in row order (null for an empty cell) and last
  // the output [id, count, 0, extras]; null for no such recipe.
  struct TooltipData {
    std::string t;
    quorant::Dyn sc;
    quorant::Dyn bc;
    // The grid the tooltip shows: the small one when there is a small recipe, else the big one.
    bool showsSmallGrid() const { return !sc.isNull(); }
    const quorant::Dyn& recipe() const { return showsSmallGrid() ? sc : bc; }
  };

  // A none `type` gives empty extras; any text, the empty one too, is the variant.
  Scavenger_Item(std::string id, std::optional<std::string> type = std::nullopt,
                 const std::optional<ScavengerWire::TooltipSource>& source = std::nullopt);
  explicit Scavenger_Item(const ScavengerWire::ItemRecord& record)
      : Scavenger_Item(record.id, record.type, record.tooltip) {}

  // --- fields, in declaration order ---
  std::string id;
  // {"type": variant} or {}: the very record that `item` and the recipes' outputs hold.
  quorant::Dyn extras;
  // The hunt display owes the item's slot a sparkle burst (a revealed final item).
  bool spawnSparkles = false;
  // [id, 1, 0, extras].
  quorant::Dyn item;
  TooltipData tooltipData;
};

}  // namespace varnel
