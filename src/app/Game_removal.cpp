// Removing a block with everything that hangs on it: its per-position records, the player's
// mining of it, its light, the fires it fed, the signals and rail power it produced, the other
// cell of a two-cell block and a container's contents; then the neighbour update.
#include <string>

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "render/Lighting.hpp"
#include "world/CellMap.hpp"
#include "world/OpenWorld.hpp"
#include "world/RemovalRules.hpp"
#include "world/World.hpp"

namespace varnel {

// Removing a block without drops: with cleanUp its records, the fires it
// fed, the signals it produced, its partner cell and its contents go too (world/RemovalRules);
// airFirst empties the cell before anything else. The neighbours are told in every case.
// False when keepCell made the block object again; true tells a caller that did not empty the
// cell itself to do so.
bool Game::requestRemove(int32_t x, int32_t y, bool cleanUp, bool keepCell, bool airFirst) {
  World& w = worldOf(world);
  // Every rule below reads the id the cell held when the removal began, also when the cell is
  // emptied first. Nested removals (fires put out around the cell) keep their own.
  const std::string id = w.getFG(x, y);
  if (airFirst) w.setFG(x, y, "air");
  stopMiningAt(x, y);
  if (lighting) lighting->removeLight(CellMap::positionKey(x, y));
  if (cleanUp) {
    w.water.remove(x, y);
    w.playingTNT.remove(x, y);
    w.wheat.remove(x, y);
    extinguishBlock(x, y);
    if (quorant::Ref<Block> above = w.getBlock(x, y + 1)) above->inter();
    w.signs.remove(x, y);
    w.toGrow.remove(x, y);
    removal::dispatch(access, w, x, y, id);
    w.states.remove(x, y);
    w.states2.remove(x, y);
    w.states3.remove(x, y);
    w.hasSignal.remove(x, y);
    updateAround(x, y, true);
  } else {
    updateAround(x, y, false);
  }
  if (keepCell) {
    reloadBlock(x, y);
    return false;
  }
  return true;
}

}  // namespace varnel
