// Placing the held block: the last step of a right press that nothing else used. The checks are
// the placing rules' (placementAt); about thirty kinds then write the new block's state (facing,
// colour, name, the side it hangs on, a second half); the block enters the world, a sound plays
// and one item is used up.
#include <cmath>
#include <optional>
#include <string>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

void Game::placeHeldBlock() {
  if (cantMove || !world) return;
  World& w = *world;
  std::string held = w.get_selectedInventoryItemType();
  furthestEmptyBlock = getFurthestEmptyBlock(false, BlockTraits::isSet(held, BlockProp::PLACE_NEXT_TO_WATER));
  Dyn cell = furthestEmptyBlock;
  if (!cell.isArray() || cell.get(0).isNull()) return;
  const int32_t x = cell.get(0).asInt(), y = cell.get(1).asInt();
  std::optional<std::string> placed = placementAt(x, y, fallingBlockCollision(x, -y - 1, 1, 1).has_value());
  if (!placed) return;
  placeDelay = 0;

  unlockAchieve(1);
  if (w.getFG(x, y) != "air") mineBlock(x, y);
  w.setFG(x, y, *placed);
  reloadBlock(x, y);
  updateAround(x, y, false);
  if (*placed == "anvil")
    requestSound("anvilsound", 0, 0, 0.5);
  else
    blockSound(x, y, x - w.worldX, -y - w.worldY);
  if (w.gamemode == 1) return;
  // A filled bucket gives back the empty bucket; anything else is one item of the stack.
  if (held.size() >= 3 && held.compare(1, 2, "bk") == 0)
    w.setInventoryItemType(w.selectedInventoryItem, "bk");
  else
    w.reduceInventoryItemCount(w.selectedInventoryItem, 1);
}

}  // namespace varnel
