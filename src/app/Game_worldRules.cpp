// The world screen's forwards to the rules of the world and of the blocks, which work on its
// view of the world (`access`) and need nothing else of the screen.
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "blocks/FireRules.hpp"
#include "blocks/PistonRules.hpp"
#include "blocks/SignalRules.hpp"
#include "quorant/Random.hpp"
#include "render/BlockColors.hpp"
#include "world/DroppedItems.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/MiningRules.hpp"
#include "world/OpenWorld.hpp"
#include "world/PlaceOnRules.hpp"
#include "world/WearRules.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

// [SECTION] drops

// Thrown out at a random speed: the drop's record and its object (Entity_Drop).
std::optional<std::string> Game::addDrop(std::string_view type, double x, double y, int32_t count, Dyn damage,
                                         Dyn extras) {
  return dropped_items::addDrop(access, type, x, y, count, damage, extras);
}

// [SECTION] colours

Dyn Game::getBlockColor(int32_t x, int32_t y) { return block_colors::getBlockColor(access, x, y); }

// [SECTION] wear

void Game::damageTool() { wear_rules::damageTool(access); }

void Game::damageArmor(int32_t index, double amount) { wear_rules::damageArmor(access, index, amount); }

// [SECTION] world queries

Dyn Game::getWater(int32_t x, int32_t y) { return worldOf(world).getWater(x, y); }
bool Game::isFullWater(int32_t x, int32_t y) { return world_queries::isFullWaterLevels(getWater(x, y)); }
bool Game::ifDark(int32_t x, int32_t y) { return world_queries::ifDark(worldOf(world), x, y); }
bool Game::isEmptyBlock(std::string_view id) { return BlockTraits::isEmptyId(id); }
bool Game::getSnowRegion(int32_t x) { return world_queries::getSnowRegion(worldOf(world), x); }
void Game::setSnowRegion(int32_t x, bool value) { world_queries::setSnowRegion(worldOf(world), x, value); }
int32_t Game::getDifficultyNumber() { return world_queries::getDifficultyNumber(worldOf(world)); }
Dyn Game::raycastSolidBlock(double x0, double y0, double angle, double maxDistance) {
  return world_queries::raycastSolidBlock(worldOf(world), x0, y0, angle, maxDistance);
}

// [SECTION] mining

bool Game::canMineBlock(int32_t x, int32_t y) { return mining_rules::canMineBlock(access, x, y); }

// [SECTION] fire

bool Game::canBeOnFire(int32_t x, int32_t y) { return fire_rules::canBeOnFire(access, x, y); }
bool Game::canCatchOnFire(int32_t x, int32_t y) { return fire_rules::canCatchOnFire(access, x, y); }
bool Game::canFireExistAt(int32_t x, int32_t y) { return fire_rules::canFireExistAt(access, x, y); }

// Puts out the fires beside a cell whose block is going away when nothing else around them
// can burn.
void Game::extinguishBlock(int32_t x, int32_t y) {
  std::vector<BlockCell> out;
  for (int32_t side = 0; side < fire_rules::SIDE_COUNT; ++side)
    if (std::optional<BlockCell> fire = fire_rules::unfedFireBeside(access, x, y, side)) out.push_back(*fire);
  putOutFires(out);
}

// Puts out the fires beside a changed cell that can no longer stand where they are (the cell
// itself counts as their fuel).
void Game::removeFiresAround(int32_t x, int32_t y) {
  constexpr int32_t SIDES[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, below, above
  std::vector<BlockCell> out;
  for (const auto& d : SIDES) {
    const int32_t fx = x + d[0], fy = y + d[1];
    if (access.getFG(fx, fy) == "fire" && !fire_rules::canFireExistAt(access, fx, fy)) out.push_back({fx, fy});
  }
  putOutFires(out);
}

// Each fire's removal may find more: they wait on the fire removals' work list (FireRemovals).
void Game::putOutFires(const std::vector<BlockCell>& fires) {
  if (fires.empty()) return;
  fireRemovals.putOut(
      fires, [this](BlockCell c) { return access.getFG(c.x, c.y) == "fire"; },
      [this](BlockCell c) { requestRemove(c.x, c.y, true, false, true); });
}

// [SECTION] explosions and signals

// Lights the TNT at a cell: a lit TNT falling-block record takes its place, the block above hears
// that its support goes, and the cell is emptied.
void Game::igniteTNT(int32_t x, int32_t y) {
  World& w = worldOf(world);
  const int32_t number = ++w.fallingBlockNum;
  w.fallingBlocks.set(FallingBlockRecord::recordKey(number),
                      FallingBlockRecord::litTNT(number, x, y, quorant::Random::uniform()));
  if (quorant::Ref<Block> above = w.getBlock(x, y + 1)) above->inter();
  requestRemove(x, y, true, false, true);
}

void Game::abortRedstoneTorchesAround(int32_t x, int32_t y) {
  if (world) signal_rules::abortRedstoneTorchesAround(*world, x, y);
}

// [SECTION] pistons

bool Game::pushBlock(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t pistonX, int32_t pistonY, int32_t maxBlocks,
                     bool extending) {
  return piston_rules::pushBlock(access, worldOf(world), x, y, dx, dy, pistonX, pistonY, maxBlocks, extending);
}

// [SECTION] placing on neighbours

bool Game::matchBlockDataPlaceOn(int32_t x, int32_t y, const Dyn& placeOn) {
  return place_on_rules::matchBlockDataPlaceOn(access, x, y, placeOn);
}
bool Game::matchCanPlaceOn(int32_t x, int32_t y, const Dyn& list) {
  return place_on_rules::matchCanPlaceOn(access, x, y, list);
}
bool Game::matchCanPlaceOnDirect(int32_t x, int32_t y, const Dyn& list) {
  return place_on_rules::matchCanPlaceOnDirect(access, x, y, list);
}

}  // namespace varnel
