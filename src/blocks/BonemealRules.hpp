// Bone meal on a cell: a sapling grows into a tree, a mushroom into a giant mushroom, a crop to
// full growth, and grass or sand scatters plants on the cells around.
#pragma once

#include <cstdint>

#include "world/WorldAccess.hpp"

namespace varnel {
class World;
}

namespace varnel::bonemeal_rules {

// True when the bone meal took effect (the caller then uses one up), also for a crop already
// grown and a scatter that placed nothing; false with nothing changed.
bool useBonemeal(WorldAccess& access, World& world, int32_t x, int32_t y);

}  // namespace varnel::bonemeal_rules
