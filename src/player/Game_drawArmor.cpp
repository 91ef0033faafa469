// The worn pieces on the player's figure.
//
// For now the figure wears nothing that shows: the four worn-piece renderers are not made, so
// armour is not drawn and a change of the worn armour redraws nothing.
#include "app/Game.hpp"

namespace varnel {

void Game::makeArmorRenderers() {}

void Game::renderArmor() {}

void Game::updateArmorRenderers() {
  // Slots, dispensers and wear may call this before the first frame has made the renderers.
  if (characterArmorRenderers.size() < 4) return;
  renderArmor();
}

void Game::updateHeadOffset() {}

}  // namespace varnel
