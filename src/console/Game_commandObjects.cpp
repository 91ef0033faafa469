// The data-tag objects of commands.
//
// For now no text is parsed: every text gives nothing; the console subsystem builds the
// parser.
#include "app/Game.hpp"

namespace varnel {

quorant::Dyn Game::parseCommandObject(std::string_view) { return quorant::Dyn(); }

}  // namespace varnel
