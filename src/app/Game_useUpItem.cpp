// Using up one item of a slot, and what is left of it.
#include <array>

#include "app/Game.hpp"
#include "items/ItemView.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

// Takes one item of a slot (none or -1: the selected one) outside creative mode and drops what
// held it (a bowl after a soup, an empty bottle after a juice) at the player.
void Game::useUpItem(std::optional<int32_t> slot) {
  if (access.get_gamemode() == 1) return;
  int32_t s = slot.value_or(-1) == -1 ? access.get_selectedInventoryItem() : *slot;
  std::string type = ItemView(access.inventoryItem(s)).type();
  access.reduceInventoryItemCount(s, 1);
  // What held the food or drink stays: the bowl of a soup, the bottle of a juice, dropped at the
  // player.
  static constexpr std::array<std::string_view, 4> IN_BOWLS{"rabbitsoup", "beetsoup", "soup", "icec"};
  static constexpr std::array<std::string_view, 3> IN_BOTTLES{"lade", "orade", "apade"};
  for (std::string_view bowled : IN_BOWLS)
    if (type == bowled) addDrop("bowl", access.get_worldX(), access.get_worldY());
  for (std::string_view bottled : IN_BOTTLES)
    if (type == bottled)
      addDrop("potion", access.get_worldX(), access.get_worldY(), 1, Dyn(0),
              Dyn::record({{ItemExtra::TYPE, Dyn(ItemExtra::EMPTY_BOTTLE)}}));
}

}  // namespace varnel
