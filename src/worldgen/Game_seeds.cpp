// The world screen's side of the seeded sequence: draws advance its `seed` field.
#include "app/Game.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel {

int32_t Game::randomNumber(double min, double max) { return WorldRandom::randomNumber(seed, min, max); }

int32_t Game::stringToSeed(std::string_view text) { return WorldRandom::stringToSeed(text); }

}  // namespace varnel
