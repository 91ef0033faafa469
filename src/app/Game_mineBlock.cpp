// Breaking a block with everything that belongs to the break: the end of the player's mining of
// the cell, sounds, particles, drops and experience, tool wear, then the removal.
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/BreakDrops.hpp"
#include "world/MiningRules.hpp"
#include "world/OpenWorld.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

// Ends the player's mining when it is at this cell.
void Game::stopMiningAt(int32_t x, int32_t y) {
  if (currentlyMiningBlock[0] != x || currentlyMiningBlock[1] != y) return;
  currentlyMining.clear();
  currentlyMiningBlock = {-10000, -10000};
  model.miningAnimation = false;
}

// Breaking a block: the end of the player's mining of the cell, the break
// sounds and particles, the per-block drops and experience (world/BreakDrops), the tool's
// wear, then the removal. natural: the world broke it, not the player's hand (no particles, no
// hand rules, no wear). keepCell: the cell keeps its id and its block object is made again.
void Game::mineBlock(int32_t x, int32_t y, bool natural, bool keepCell) {
  World& w = worldOf(world);
  const std::string id = w.getFG(x, y);
  stopMiningAt(x, y);
  if (id == "air" || id == "undefined") return;
  if (id == "wd1") access.unlockAchieve(0);
  if (id == "br" && access.get_gamemode() != 1) return;

  BreakDrops rules(access, w, x, y, id);

  // The block standing on this one hears that its support is going, before anything drops.
  if (quorant::Ref<Block> above = w.getBlock(x, y + 1)) above->inter();
  model.miningAnimation = false;

  double dx = x + 0.5 - access.get_worldX();
  double dy = -(y + 0.5) - access.get_worldY();
  blockSound(x, y, dx, dy);
  bool ice = id == "ice" || id == "fice";
  if (ice) {
    rules.glassSound();
    rules.dropsHandled = true;
  }

  if (!natural) {
    access.addParticles("mining", 0, 5, x + 0.5, -(y + 0.5), false, Dyn::record({{"color", getBlockColor(x, y)}}));
    rules.handRules();
    // A proper tool wears once more; shears wear only where the hand rules say so.
    if (mining_rules::wearsToolOnBreaking(access, id)) damageTool();
  }
  rules.cropRules();
  if (!rules.dropsHandled) rules.generalRule();

  if (requestRemove(x, y, true, keepCell)) w.setFG(x, y, "air");
  // Ice and seaweed leave their water behind, also when the cell keeps its block.
  if (ice || id == "sw") {
    w.setFG(x, y, "wr");
    reloadBlock(x, y);
  }
}

}  // namespace varnel
