// Item values and the inventory screen's opening.
#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "inventory/Inventory.hpp"

namespace varnel {

using quorant::Dyn;

Dyn Game::item(std::string_view type, std::optional<int32_t> count, Dyn damage, Dyn extras) {
  return Dyn::array({Dyn(type), Dyn(count.value_or(1)), damage.isNull() ? Dyn(0) : damage,
                     extras.isNull() ? Dyn::record() : extras});
}

Dyn Game::emptyItem() { return BlockTraits::emptyItem(); }

bool Game::isEmptyItem(const Dyn& item) { return BlockTraits::isEmptyItem(item); }

bool Game::hasExtras(const Dyn& extras) { return extras.isKeyed() && extras.size() > 0; }

void Game::openInventario() { inventario->gotoAndStop("inventory"); }

// For now nothing depends on the selected item; the items subsystem builds what does.
void Game::updateSelectedInventoryItemStuff(bool) {}

// For now no tooltip is drawn; the items subsystem builds it.
void Game::showBottomTooltip(std::string_view, std::optional<std::string>, Dyn, Dyn) {}

}  // namespace varnel
