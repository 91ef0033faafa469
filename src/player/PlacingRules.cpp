/*
 * Decides whether the held item may go into a cell, and which state a slab or stair takes there,
 * and passes a spectator's click on to a block. The placement test returns the id to place, or
 * nothing at the first rule that fails; it does not set the block itself. The two state functions
 * look at the solidity of the cells above and below, and fall back on the player's row when these
 * don't settle it. Rows grow upwards while worldY grows downwards, hence the negation in the row
 * helper.
 */
#include "player/PlacingRules.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "world/CellCoords.hpp"
#include "world/PlaceOnRules.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::placing_rules {

using quorant::Dyn;

namespace {

// The player's row: floor(-worldY).
int32_t playerRow(const WorldAccess& access) { return CellCoords::floor(-access.get_worldY()); }

}  // namespace

std::optional<std::string> placementAt(WorldAccess& access, int32_t x, int32_t y, bool fallingBlockThere,
                                       bool crouching) {
  ItemView held(access.heldItem());
  std::string type = held.type();
  if (!BlockTraits::isTrue(type, BlockProp::PLACEABLE)) return std::nullopt;
  // No row sets `placeDifferent`; a kind that did would place that id instead.
  Dyn different = BlockData::get(type, "placeDifferent");
  std::string placed = different.isNull() ? type : different.toString();
  // Compares the id to be placed, while the rules below look up the held kind.
  if (access.getFG(x, y) == placed) return std::nullopt;
  if (access.get_gamemode() == 2 && !place_on_rules::matchCanPlaceOn(access, x, y, held.extra(ItemExtra::CAN_PLACE_ON)))
    return std::nullopt;
  Dyn placeOn = BlockData::get(type, BlockProp::PLACE_ON);
  if (!placeOn.isNull() && !place_on_rules::matchBlockDataPlaceOn(access, x, y, placeOn)) return std::nullopt;
  if (BlockTraits::blocksPlayer(type)) {
    // Half the body's width in blocks: 10/30, or 14/30 crouching. Standing at worldX 5.2 covers
    // 4.87 to 5.53, so columns 4 and 5 are both refused.
    double w = (10 + 4 * (crouching ? 1 : 0)) / 30.0;
    double worldX = access.get_worldX();
    bool inColumn = x == CellCoords::floor(worldX - w) || x == CellCoords::floor(worldX + w);
    // With worldY -64 the player's row is 64 and the body fills rows 65 and 66.
    bool inRow = y == playerRow(access) + 1 || y == playerRow(access) + 2;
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

int32_t slabState(const WorldAccess& access, int32_t x, int32_t y) {
  bool abovePassable = !BlockTraits::isSolid(access.getFG(x, y + 1));
  bool belowPassable = !BlockTraits::isSolid(access.getFG(x, y - 1));
  if (abovePassable && !belowPassable) return 1;
  if (belowPassable && !abovePassable) return 2;
  // Both neighbours solid or both open: with the player's row at 64, a slab at y 63 gets 1 and one
  // at y 64 gets 2.
  return playerRow(access) > y ? 1 : 2;
}

int32_t stairState(const WorldAccess& access, int32_t x, int32_t y) {
  bool abovePassable = !BlockTraits::isSolid(access.getFG(x, y + 1));
  bool belowPassable = !BlockTraits::isSolid(access.getFG(x, y - 1));
  bool upright;
  if (abovePassable && !belowPassable)
    upright = true;
  else if (belowPassable && !abovePassable)
    upright = false;
  else
    upright = y - 1 < playerRow(access);
  // The stair rises away from the player: odd states when the player stands left of its middle.
  bool playerOnLeft = x + 0.5 > access.get_worldX();
  // Upright gives 1 or 2, upside down 3 or 4; a player exactly at the middle counts as right.
  return (upright ? 1 : 3) + (playerOnLeft ? 0 : 1);
}

void spectatorUse(WorldAccess& access, int32_t x, int32_t y) {
  if (!BlockTraits::isTrue(access.getFG(x, y), BlockProp::SHIFT_CLICK_SPECTATOR)) return;
  // A cell without a block object is left alone.
  if (Block* block = access.getBlock(x, y)) block->useEvent();
}

}  // namespace varnel::placing_rules
