// The player's movement and input: physics, keys and the mouse buttons in the world.
//
// For now the player does not move by itself: a frame only takes the player's cell and puts the
// camera on the player. The buttons only set the held state the logic step reads. The movement
// and input subsystem builds the rest.
#include <cmath>

#include "app/Game.hpp"
#include "persistence/GlobalSave.hpp"
#include "world/World.hpp"

namespace varnel {

void Game::doPlayerLogic() {
  blockX = static_cast<int32_t>(std::floor(world->worldX));
  blockY = static_cast<int32_t>(std::floor(-world->worldY));
  resetCamera();
}

// The player's own cell is free.
quorant::Dyn Game::getFurthestEmptyBlock2(bool) {
  return quorant::Dyn::array({quorant::Dyn(get_blockX()), quorant::Dyn(get_blockY())});
}

void Game::onKeyDown(int32_t) {}

void Game::mD2() {
  if (GlobalSave::touchControls) return;
  gCMTimer = 20;
  mouseD = 1;
  waitTillMouseIsUp = false;
}

void Game::mMC() {}

void Game::mU2() {
  if (GlobalSave::touchControls) return;
  mouseD = 0;
  waitTillMouseIsUp = false;
}

void Game::rMD() {
  if (GlobalSave::touchControls) return;
  rMouseD = 1;
  waitTillRightMouseIsUp = false;
}

void Game::rMU() {
  if (GlobalSave::touchControls) return;
  rMouseD = 0;
  waitTillRightMouseIsUp = false;
}

void Game::mouseWheelHandler() {}

}  // namespace varnel
