// The world screen's forwards to the rules of the world and of the blocks, which work on its
// view of the world (`access`) and need nothing else of the screen.
#include "app/Game.hpp"
#include "world/DroppedItems.hpp"

namespace varnel {

using quorant::Dyn;

// [SECTION] drops

Dyn Game::dropItem(std::string_view type, int32_t count, const Dyn& damage, const Dyn& extras) {
  return dropped_items::dropItem(type, count, damage, extras);
}

void Game::addDrop(std::string_view type, double x, double y, int32_t count, Dyn damage, Dyn extras) {
  dropped_items::addDrop(access, type, x, y, count, damage, extras);
}

}  // namespace varnel
