// The world screen's pause toggle.
#include "app/Game.hpp"
#include "screens/Menu_Pause.hpp"

namespace varnel {

// For now the toggle only pauses: unpausing from the pause page and closing an open inventory
// come with the menus subsystem.
void Game::openPauseMenu() {
  set_pawsed(true);
  if (isScavenger) blackScreen->gotoAndStop(3);
  else showPauseScreenOnNextFrame = true;
}

}  // namespace varnel
