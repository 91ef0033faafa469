// The drawing of the player: the figure, the held item, the worn armour.
//
// For now the player is not drawn; the player drawing subsystem builds it.
#include "app/Game.hpp"

namespace varnel {

void Game::renderPlayer() {}

void Game::updateArmorRenderers() {}

}  // namespace varnel
