// How long mining takes with what the player holds, and its start; the rules that read only the
// world view are world/MiningRules.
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

std::optional<double> Game::miningTime(std::string_view blockId) const {
  Dyn mining = BlockData::get(blockId, BlockProp::MINING);
  ItemView held(access.heldItem());
  std::string type = held.type();
  Dyn extras = held.extras();
  if (BlockTraits::isTrue(type, BlockProp::TOOL) && mining.isKeyed() && mining.has(type)) {
    double t = mining.get(type).asFloat();
    if (extras.has("efficiency1"))
      t *= 0.7;
    else if (extras.has("efficiency2"))
      t *= 0.4;
    // Aqua affinity on the cap keeps a listed tool at its dry speed; a cap slot without extras
    // does not slow it either.
    Dyn capExtras = ArmorView(access.getArmor(0)).extras();
    if (movement.inWater && !capExtras.isNull() && !capExtras.has("aguaAffinity")) t *= 2;
    return t;
  }
  if (!mining.isKeyed() || !mining.has("None")) return std::nullopt;
  double t = mining.get("None").asFloat();
  if (movement.inWater) t *= 2;
  return t;
}

void Game::startMiningBlock(int32_t x, int32_t y) {
  interactLock = 1;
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
  std::optional<double> time = miningTime(currentlyMining);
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
