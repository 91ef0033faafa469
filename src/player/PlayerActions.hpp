// The player's actions with the held buttons, once a frame: the right button uses a block, acts on
// the mob under the pointer, runs the held item's action and last places the held block; the left
// button hits the mob under the pointer or mines the targeted block.
//
// Owned by the world screen (`Game::actions`), which forwards mineAndPlaceCode to it. It keeps no
// state of its own: the buttons are the mouse part's, the pacing (placeDelay) and the targets the
// screen's.
#pragma once

#include <optional>
#include <string>

namespace varnel {

class Game;

class PlayerActions {
 public:
  explicit PlayerActions(Game& game) : game_(game) {}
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

 private:
  Game& game_;
};

}  // namespace varnel
