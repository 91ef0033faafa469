// Bone meal on a block.
//
// For now nothing grows from it (saplings, crops, grass and flowers come with the plant
// behaviours), so it is never used up.
#include "app/Game.hpp"

namespace varnel {

// Bone meal on the block at a cell; true when it was used.
bool Game::useBonemeal(int32_t, int32_t) { return false; }

}  // namespace varnel
