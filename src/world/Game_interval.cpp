// The periodic world step: growth, hunger, daylight, weather, smelting and brewing, natural mob
// spawning and the music.
//
// For now nothing of it runs; the periodic world step subsystem builds it.
#include "app/Game.hpp"

namespace varnel {

void Game::onCertainInterval() {}

}  // namespace varnel
