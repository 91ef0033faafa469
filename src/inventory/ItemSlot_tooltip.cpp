// The lines of a slot's tooltip: the item's name, then what it carries (a potion's effects, the
// command a command book runs, its enchantments, where it may be placed and what it may break).
#include <algorithm>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "contract/GameShared.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/Enchantments.hpp"
#include "items/ItemView.hpp"
#include "quorant/Text.hpp"
#include "world/PlaceOnRules.hpp"

namespace varnel {

using quorant::Dyn;

namespace item_slot_tooltip_detail {

// A longer command shows its first 40 characters and three dots.
constexpr size_t COMMAND_LINE_MAX = 43;
constexpr size_t COMMAND_LINE_CUT = 40;
constexpr std::string_view EVERY_BLOCK = "all";

// The block's name for an identifier of a placing list; an identifier the block table lacks
// shows as it is written.
std::string blockNameOf(const std::string& identifier) {
  const Dyn id = BlockData::identifierToID.get(identifier);
  if (id.isNull()) return identifier;
  return ItemView::text(BlockData::get(ItemView::text(id), BlockProp::NAME));
}

}  // namespace item_slot_tooltip_detail

void ItemSlot::showTooltip() {
  if (!game || !game->inventario) return;
  Inventory& screen = *game->inventario;
  screen.showTooltip = true;
  screen.tooltipText = tooltipLines(*game, item->get_item());
}

std::vector<std::string> ItemSlot::tooltipLines(GameShared& game, const Dyn& value) {
  using namespace item_slot_tooltip_detail;
  const ItemView view(value);
  const std::string type = view.type();
  // Extras stored as anything but a record count as none.
  const Dyn extras = view.extrasRecord().isNull() ? Dyn::record() : view.extrasRecord();
  std::vector<std::string> lines{game.getItemName(value)};
  if (type == "potion") {
    if (extras.has(ItemExtra::EFFECTS)) {
      const std::vector<std::string> effects = game.getEffectsTooltips(extras.get(ItemExtra::EFFECTS));
      lines.insert(lines.end(), effects.begin(), effects.end());
    }
  } else if (type == "cbook") {
    // Lengths and the cut count characters, not bytes; a command that is no text is none.
    const Dyn command = extras.get(ItemExtra::COMMAND);
    const std::string text = command.isString() ? command.asString() : std::string();
    const size_t length = quorant::utf8Length(text);
    if (length > 0) {
      lines.push_back(length > COMMAND_LINE_MAX ? quorant::cat("\"", quorant::utf8Substr(text, 0, COMMAND_LINE_CUT),
                                                               "...\"")
                                                : quorant::cat("\"", text, "\""));
      const Dyn uses = extras.get(ItemExtra::USES);
      if (uses.isNumber() && uses.asFloat() > 0) lines.push_back(quorant::cat("Uses: ", quorant::numberToString(uses.asFloat())));
    } else {
      lines.push_back("No effect");
    }
  }
  for (const std::string& key : extras.keys())
    if (enchantments::names().has(key)) lines.push_back(ItemView::text(enchantments::names().get(key)));
  // The lists read as the placing rule reads them: only their text entries count, and "all"
  // turns the list into the blocks it may not be used on.
  auto listLines = [&](std::string_view key, std::string_view allowed, std::string_view forbidden) {
    const std::vector<std::string> entries = place_on_rules::textEntries(extras.get(key));
    const bool exclusion = std::find(entries.begin(), entries.end(), EVERY_BLOCK) != entries.end();
    for (const std::string& entry : entries)
      if (entry != EVERY_BLOCK) lines.push_back(quorant::cat(exclusion ? forbidden : allowed, blockNameOf(entry)));
  };
  listLines(ItemExtra::CAN_PLACE_ON, "Can place on ", "Can't place on ");
  listLines(ItemExtra::CAN_DESTROY, "Can destroy ", "Can't destroy ");
  return lines;
}

}  // namespace varnel
