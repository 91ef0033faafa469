// The HUD of the world screen: the hotbar and the bars, the reticle, the tutorial, the boss bar,
// the sign overlay and the touch controls.
//
// For now none of it is drawn; the HUD subsystem builds it.
#include "app/Game.hpp"

namespace varnel {

void Game::generateItemNumberTexture() {}

void Game::renderHUD() {}

void Game::renderReticle() {}

void Game::renderTutorial() {}

void Game::renderBossBar() {}

void Game::renderSign() {}

void Game::updateHotbarBounds() {}

void Game::renderTouchControls() {}

}  // namespace varnel
