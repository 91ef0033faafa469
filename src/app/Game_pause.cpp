// The world screen's pause toggle, run when Escape goes down and by the corner "Pause/Settings"
// button: it closes the pause screen from any of its pages, else closes an open inventory
// screen, else pauses the world and asks for the paused page.
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "screens/Menu_Pause.hpp"

namespace varnel {

void Game::openPauseMenu() {
  // During a Scavenger Hunt game's start the pause flag is not the player's to change.
  if (blackScreen->currentFrame >= Menu_Pause::PAUSED_PAGE) {
    set_pawsed(false);
    blackScreen->gotoAndStop(Menu_Pause::CLOSED_PAGE);
    return;
  }
  if (inventario->currentFrame != 1) {
    inventario->requestClose();
    return;
  }
  set_pawsed(true);
  // In a world of one's own the paused page opens at the end of the next frame, when the world
  // is still paused then; a Scavenger Hunt game shows it at once.
  if (!isScavenger) {
    showPauseScreenOnNextFrame = true;
    return;
  }
  blackScreen->gotoAndStop(Menu_Pause::PAUSED_PAGE);
}

}  // namespace varnel
