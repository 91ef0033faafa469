// The pointer's targets, the checks of placing a held block, slab and stair states, and the use
// click on a block.
#include <cmath>
#include <limits>
#include <optional>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "world/CellCoords.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_placing_detail {

Dyn placementTarget(int32_t x, int32_t y, const quorant::Point& pointer) {
  // fx and fy are minus the pointer's fractions inside the cell (fy counted upward).
  return Dyn::array({Dyn(x), Dyn(y), Dyn(x - pointer.x), Dyn(y + pointer.y)});
}

// The pointer's cell (y upward). The pointer comes from the camera and the player's position,
// which saves and commands set unchecked: a cell out of range is OUTSIDE, which no target takes.
struct PointerCell {
  int32_t x;
  int32_t y;
  bool inside() const { return x != CellCoords::OUTSIDE && y != CellCoords::OUTSIDE; }
};
PointerCell pointerCell(const quorant::Point& pointer) {
  return {CellCoords::floor(pointer.x), CellCoords::floor(-pointer.y)};
}

// The pointer's distance in whole cells from the player's leg cell; a player outside the grid's
// range is out of reach of everything.
double pointerDistance(const Game& game, int32_t x, int32_t y) {
  int32_t bx = game.get_blockX();
  int32_t by = game.get_blockY();
  if (bx == CellCoords::OUTSIDE || by == CellCoords::OUTSIDE) return std::numeric_limits<double>::infinity();
  double dx = static_cast<double>(x) - bx;
  double dy = static_cast<double>(y) - (static_cast<double>(by) + 1);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace game_placing_detail

std::optional<quorant::Point> Game::selectedBlock() const {
  using namespace game_placing_detail;
  PointerCell cell = pointerCell(mouseWorldPosition);
  if (!cell.inside() || pointerDistance(*this, cell.x, cell.y) > reach) return std::nullopt;
  return quorant::Point(cell.x, cell.y);
}

Dyn Game::getClosestBlock(bool acceptFullWater) {
  using namespace game_placing_detail;
  auto [x, y] = pointerCell(mouseWorldPosition);
  Dyn none = Dyn::array({Dyn(), Dyn(), Dyn(), Dyn()});
  if (!PointerCell{x, y}.inside() || pointerDistance(*this, x, y) > reach + 1) return none;
  std::string id = access.getFG(x, y);
  if (id == "air") return none;
  // A backdrop wall is passed over unless a backdrop is held to replace it.
  std::string held = ItemView(access.heldItem()).type();
  bool qualifies = !BlockTraits::isTrue(id, BlockProp::BACKDROP) ||
                   (BlockTraits::isTrue(held, BlockProp::BACKDROP) && !held.empty() &&
                    BlockTraits::isTrue(id, BlockProp::REPLACEABLE));
  if (!qualifies) return none;
  if (BlockTraits::isTrue(id, BlockProp::LIQUID) && !(acceptFullWater && isFullWaterLevels(access.getWater(x, y))))
    return none;
  return placementTarget(x, y, mouseWorldPosition);
}

Dyn Game::getFurthestEmptyBlock(bool force, bool placeNextToWater) {
  using namespace game_placing_detail;
  auto [x, y] = pointerCell(mouseWorldPosition);
  // OUTSIDE is negative too.
  if (x < 0 || y < 0) return Dyn::array({Dyn()});
  if (pointerDistance(*this, x, y) <= reach + 1) {
    std::string id = access.getFG(x, y);
    std::string held = ItemView(access.heldItem()).type();
    if (BlockTraits::isFreeForPlacing(id, held)) {
      bool liquid = BlockTraits::isTrue(id, BlockProp::LIQUID);
      // A plant, snow or a backdrop is taken over as it is; air, and a liquid that the held kind
      // cannot stand in, need a neighbour to hold on to.
      if ((id != "air" && !liquid) || (liquid && placeNextToWater)) return placementTarget(x, y, mouseWorldPosition);
      static constexpr int32_t SIDES[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& d : SIDES) {
        std::string n = access.getFG(x + d[0], y + d[1]);
        if (n != "air" && (placeNextToWater || !BlockTraits::isTrue(n, BlockProp::LIQUID)))
          return placementTarget(x, y, mouseWorldPosition);
      }
    }
  }
  return force ? placementTarget(x, y, mouseWorldPosition) : Dyn::array({Dyn()});
}

std::optional<std::string> Game::placementAt(int32_t x, int32_t y, bool fallingBlockThere) {
  ItemView held(access.heldItem());
  std::string type = held.type();
  if (!BlockTraits::isTrue(type, BlockProp::PLACEABLE)) return std::nullopt;
  // No row sets `placeDifferent`; a kind that did would place that id instead.
  Dyn different = BlockData::get(type, "placeDifferent");
  std::string placed = different.isNull() ? type : different.toString();
  if (access.getFG(x, y) == placed) return std::nullopt;
  if (access.get_gamemode() == 2 && !matchCanPlaceOn(x, y, held.extra(ItemExtra::CAN_PLACE_ON))) return std::nullopt;
  Dyn placeOn = BlockData::get(type, BlockProp::PLACE_ON);
  if (!placeOn.isNull() && !matchBlockDataPlaceOn(x, y, placeOn)) return std::nullopt;
  if (BlockTraits::blocksPlayer(type)) {
    double w = (10 + 4 * (sneakingOrUsingItem() ? 1 : 0)) / 30.0;
    double worldX = access.get_worldX();
    bool inColumn = x == CellCoords::floor(worldX - w) || x == CellCoords::floor(worldX + w);
    bool inRow = y == get_blockY() + 1 || y == get_blockY() + 2;
    if (inColumn && inRow) return std::nullopt;
    if (fallingBlockThere) return std::nullopt;
    std::string there = access.getFG(x, y);
    if (there != "air" && !BlockTraits::isTrue(there, BlockProp::LIQUID) &&
        !BlockTraits::isTrue(there, BlockProp::REPLACEABLE))
      return std::nullopt;
  }
  int32_t slot = access.get_selectedInventoryItem();
  if (slot < 0 || slot > 8) return std::nullopt;
  return placed;
}

int32_t Game::slabState(int32_t x, int32_t y) {
  bool abovePassable = !BlockTraits::isSolid(access.getFG(x, y + 1));
  bool belowPassable = !BlockTraits::isSolid(access.getFG(x, y - 1));
  if (abovePassable && !belowPassable) return 1;
  if (belowPassable && !abovePassable) return 2;
  return get_blockY() > y ? 1 : 2;
}

int32_t Game::stairState(int32_t x, int32_t y) {
  bool abovePassable = !BlockTraits::isSolid(access.getFG(x, y + 1));
  bool belowPassable = !BlockTraits::isSolid(access.getFG(x, y - 1));
  bool upright;
  if (abovePassable && !belowPassable)
    upright = true;
  else if (belowPassable && !abovePassable)
    upright = false;
  else
    upright = y - 1 < get_blockY();
  // The stair rises away from the player: odd states when the player stands left of its middle.
  bool playerOnLeft = x + 0.5 > access.get_worldX();
  return (upright ? 1 : 3) + (playerOnLeft ? 0 : 1);
}

bool Game::useTargetBlock(int32_t x, int32_t y) {
  if (!BlockTraits::isSet(access.getFG(x, y), BlockProp::SHIFT_CLICK_BLOCK)) return false;
  isShiftClickAndContinue = false;
  waitTillRightMouseIsUp = true;
  if (Block* block = access.getBlock(x, y)) block->useEvent();
  placeDelay = 0;
  // A block that declines the click sets isShiftClickAndContinue, and the click goes on.
  return !isShiftClickAndContinue;
}

void Game::spectatorUse(int32_t x, int32_t y) {
  if (!BlockTraits::isTrue(access.getFG(x, y), BlockProp::SHIFT_CLICK_SPECTATOR)) return;
  if (Block* block = access.getBlock(x, y)) block->useEvent();
}

}  // namespace varnel
