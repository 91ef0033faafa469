// Bone meal on a block (blocks/BonemealRules).
#include "app/Game.hpp"
#include "blocks/BonemealRules.hpp"
#include "world/OpenWorld.hpp"

namespace varnel {

// Bone meal on the block at a cell; true when it was used.
bool Game::useBonemeal(int32_t x, int32_t y) { return bonemeal_rules::useBonemeal(access, worldOf(world), x, y); }

}  // namespace varnel
