// The sky of the world view: its gradients, the background of the scene, the sun, the moon and
// the stars.
//
// For now the sky has no layers: the fields stay null and nothing is drawn. The sky subsystem
// builds them.
#include "app/Game.hpp"

namespace varnel {

void Game::initSky() {}

void Game::renderSky() {}

void Game::updateCelestialBodies() {}

}  // namespace varnel
