// Using up one held item, and what is left of it.
#include <array>

#include "app/Game.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

void Game::useUpItem() {
  if (world.get_gamemode() == 1) return;
  std::string type = world.heldItem().get(0).asString();
  world.reduceHeldItemCount(1);
  static constexpr std::array<std::string_view, 4> IN_BOWLS{"rabbitsoup", "beetsoup", "soup", "icec"};
  static constexpr std::array<std::string_view, 3> IN_BOTTLES{"lade", "orade", "apade"};
  for (std::string_view bowled : IN_BOWLS)
    if (type == bowled) addDrop("bowl", world.get_worldX(), world.get_worldY());
  for (std::string_view bottled : IN_BOTTLES)
    if (type == bottled)
      addDrop("potion", world.get_worldX(), world.get_worldY(), 1, Dyn(), Dyn::record({{"type", Dyn("empty")}}));
}

}  // namespace varnel
