// Running a command line.
//
// For now no command is known, so a line changes nothing; the console and commands subsystem
// builds the interpreter (with its cheats gate) here.
#include "app/Game.hpp"
#include "quorant/StaticReset.hpp"

namespace varnel {

#if VARNEL_TEST_HOOKS
std::function<void(std::string_view)> Game::commandProbe;
VARNEL_RESET_STATICS([] { Game::commandProbe = nullptr; });
#endif

void Game::interpretCommand([[maybe_unused]] std::string_view line) {
#if VARNEL_TEST_HOOKS
  if (commandProbe) commandProbe(line);
#endif
}

}  // namespace varnel
