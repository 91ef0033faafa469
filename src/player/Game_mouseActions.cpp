// The player's mouse actions in the world: mining, placing, using blocks and attacking.
//
// For now a press does nothing in the world; the mouse actions subsystem builds them.
#include "app/Game.hpp"

namespace varnel {

void Game::mineAndPlaceCode() {}

}  // namespace varnel
