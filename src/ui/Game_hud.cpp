// The world screen's tutorial and touch controls, drawn over the world before and with the HUD.
//
// For now neither is drawn.
#include "app/Game.hpp"

namespace varnel {

void Game::renderTutorial() {}

void Game::renderTouchControls() {}

}  // namespace varnel
