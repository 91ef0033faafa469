// The skins drawn in a world.
//
// For now no skin loads: every request answers with nothing; the skins subsystem builds them.
#include "app/Game.hpp"

namespace varnel {

quorant::Dyn Game::getSkinObject(std::string_view) { return quorant::Dyn(); }

}  // namespace varnel
