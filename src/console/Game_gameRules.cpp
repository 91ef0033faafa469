// The world's game rules as the console sets them.
#include "app/Game.hpp"
#include "world/World.hpp"

namespace varnel {

// For now a rule reads as the world stores it, null when it was never set; the console
// subsystem builds the rules' defaults and commands.
quorant::Dyn Game::getGameRule(std::string_view name) const { return world->gameRules.get(name); }

}  // namespace varnel
