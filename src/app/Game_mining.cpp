// The start of the player's mining; the rules that read only the world view (who may mine, how
// long it takes) are world/MiningRules.
#include <algorithm>
#include <cmath>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "world/MiningRules.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

bool Game::canMineBlock(int32_t x, int32_t y) { return mining_rules::canMineBlock(access, x, y); }

void Game::startMiningBlock(int32_t x, int32_t y) {
  mouse.interactLock = 1;
  currentlyMining = access.getFG(x, y);
  currentlyMiningBlock = {x, y};
  Block* block = access.getBlock(x, y);
  if (!block) return;
  std::string held = ItemView(access.heldItem()).type();
  if (access.get_gamemode() == 1 && !held.ends_with("Sword")) {
    // Creative: the block breaks on the next mining event.
    if (block->goingIn != 1) {
      block->goingIn = 1;
      block->miningCountdown = 0;
      access.startMiningEvents(*block);
    }
    placeDelay = 4;
    return;
  }
  std::optional<double> time = mining_rules::miningTime(access, currentlyMining, movement.inWater);
  if (!time) return;
  if (block->goingIn != static_cast<int32_t>(std::floor(*time))) {
    int32_t frames = mining_rules::miningFrames(*time);
    block->miningCountdown = frames;
    block->goingIn = frames;
    access.startMiningEvents(*block);
  }
  placeDelay = 0;
}

}  // namespace varnel
