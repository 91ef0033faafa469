// The optional arguments of a world screen (`Game::Options`), as the callers that open a world
// give them: whether it generates its world, and the settings the generation then uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

struct GameOptions {
  // True when this screen must generate the world; `loadWorld` becomes its negation. The
  // other generation settings are used only then.
  bool generate = false;
  std::optional<std::string> seedText;
  // The cheats switch as the world stores it: true, false or the undecided -1.
  quorant::Dyn cheats = quorant::Dyn(true);
  int32_t gamemode = 1;
  bool hardcore = false;
  bool bonusChest = false;
  bool scavenger = false;
};

}  // namespace varnel
