// World generation: the seed, the set-up of a scene and the slices that generate it.
//
// For now a generation generates nothing: the set-up stores the new world's settings and its
// seed, and the first slice ends the generation, leaving the scene as it was. The world
// generation subsystem builds the rest.
#include <cmath>

#include "app/Game.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

void Game::initializeWorldGen(std::optional<std::string> seedText, quorant::Dyn cheats, int32_t gamemode,
                              bool hardcore, bool withBonusChest) {
  if (!seedText) seedText = quorant::cat(static_cast<int32_t>(std::floor(quorant::Random::uniform() * 1000000)));
  seed = stringToSeed(*seedText);
  if (world->sceneNum == 1) {
    world->seedNum = *seedText;
    world->seed = seed;
    // Cheats are on unless the setting says false or true; an undecided -1 stays undecided.
    if (cheats.isBool()) world->cheats = cheats.asBool();
    else if (cheats.isNumber() && cheats.asFloat() == -1) world->cheats.reset();
    else world->cheats = true;
    world->gamemode = gamemode;
    world->hardcore = hardcore;
    world->difficulty = hardcore ? "hard" : "normal";
    bonusChest = withBonusChest;
  }
  defeatedEnder = false;
  making = false;
  generatingWorld = 1;
}

void Game::ef2() {
  generatingWorld = 0;
  making = false;
  generateEnder = false;
  generateNether = false;
  firstTime = false;
}

}  // namespace varnel
