// The player's actions with the held buttons, once a frame: the right button uses a block, acts on
// the mob under the pointer, runs the held item's action and last places the held block; the left
// button hits the mob under the pointer or mines the targeted block.
//
// Owned by the world screen (`Game::actions`), which forwards mineAndPlaceCode, the start of
// mining and the pointer's targets to it. It keeps no state of its own: the buttons are the mouse
// part's, the pacing (placeDelay) and the targets the screen's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "contract/GameShared.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace varnel {

class PlayerActions {
 public:
  explicit PlayerActions(GameShared& game) : game_(game) {}
  PlayerActions(const PlayerActions&) = delete;
  PlayerActions& operator=(const PlayerActions&) = delete;

  // The held buttons' actions of one frame (PlayerActions.cpp).
  void mineAndPlaceCode();
  // The left button's hit on a mob, with the held weapon, its enchantments and a falling player's
  // critical hit (PlayerActions.cpp).
  void meleeAttack(const std::string& mobId);
  // The last step of a right press: the held block into the free cell along the aim
  // (PlayerActions_place.cpp).
  void placeHeldBlock();
  // The held item's action of a right press, with the mob under the pointer; true when the press
  // goes on to placing (PlayerActions_heldItems.cpp).
  bool useHeldItem(const std::optional<std::string>& mobId);
  // The left button's start on a block: the mining lock, the block mined and its countdown (a
  // creative player's block breaks on the next mining event) (PlayerActions.cpp).
  void startMiningBlock(int32_t x, int32_t y);

  // [SECTION] the pointer's targets (PlayerActions_targets.cpp)
  // The cell under the pointer (y upward) when it lies within reach of the leg cell.
  std::optional<quorant::Point> selectedBlock() const;
  // The block that mining and using aim at, or none; the first frame of a press near the player
  // goes to a raft, fireball, cart or balloon under the pointer instead.
  std::optional<BlockTarget> getClosestBlock(bool acceptFullWater = false);
  // The cell where a held block would go: [x, y, fx, fy], or [null].
  quorant::Dyn getFurthestEmptyBlock(bool force = false, bool placeNextToWater = false);
  // The last free cell along the aim before an obstacle, [x, y]; without an obstacle null, or
  // with orLast the cell of the last sample but one.
  quorant::Dyn getFurthestEmptyBlock2(bool orLast = false);
  // The use click on a targeted block: a block with `shiftClickBlock` takes it. True when the
  // click ends there.
  bool useTargetBlock(int32_t x, int32_t y);

 private:
  GameShared& game_;
};

}  // namespace varnel
