// The recipe table and the potion records of a world screen.
//
// For now there are no recipes and no potions; the recipes subsystem builds them.
#include "app/Game.hpp"

namespace varnel {

void Game::generateRecipes() { recipes = quorant::Dyn::array(); }

void Game::initPotionData() {}

}  // namespace varnel
