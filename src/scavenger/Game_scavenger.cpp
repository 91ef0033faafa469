// The world screen's side of a Scavenger Hunt game.
#include "app/Game.hpp"

namespace varnel {

// The hunted items come with the Scavenger Hunt game flow; until then no item is hunted.
void Game::checkForScavengerItem(const quorant::Dyn&) {}

}  // namespace varnel
