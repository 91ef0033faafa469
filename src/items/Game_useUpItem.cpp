// Using up one held item, and what is left of it.
#include <array>

#include "app/Game.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

// Gamemode 1, creative, uses nothing up, so it also drops no container. Otherwise one item goes
// from the held stack, and a bowl or an empty bottle is dropped at the world position rather than
// put in the slot.
void Game::useUpItem() {
  if (access.get_gamemode() == 1) return;
  // Copied before the count drops, so the container tests don't depend on what the reduction
  // leaves in the slot.
  std::string type = access.heldItem().get(0).asString();
  access.reduceHeldItemCount(1);
  static constexpr std::array<std::string_view, 4> IN_BOWLS{"rabbitsoup", "beetsoup", "soup", "icec"};
  static constexpr std::array<std::string_view, 3> IN_BOTTLES{"lade", "orade", "apade"};
  for (std::string_view bowled : IN_BOWLS)
    if (type == bowled) addDrop("bowl", access.get_worldX(), access.get_worldY());
  for (std::string_view bottled : IN_BOTTLES)
    if (type == bottled)
      addDrop("potion", access.get_worldX(), access.get_worldY(), 1, Dyn(), Dyn::record({{"type", Dyn("empty")}}));
}

}  // namespace varnel
