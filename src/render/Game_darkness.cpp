// The darkness of the world screen and the vignette over it.
//
// For now the world stays fully lit and there is no vignette; the lighting subsystem builds
// both.
#include "app/Game.hpp"

namespace varnel {

void Game::calculateDarkness() {}

void Game::initVignette() {}

}  // namespace varnel
