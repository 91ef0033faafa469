// The render chunks around the camera and the block selector.
//
// For now no cell is drawn and the selector is not shown; the chunk rendering subsystem builds
// them.
#include "app/Game.hpp"

namespace varnel {

void Game::renderWorld() {}

void Game::renderSelector() {}

}  // namespace varnel
