// Redstone signals around a changed cell.
#pragma once

#include <cstdint>

namespace varnel {

class World;

namespace signal_rules {

// The redstone torches above, below, right and left of a cell withdraw their signals.
void abortRedstoneTorchesAround(World& world, int32_t x, int32_t y);

}  // namespace signal_rules
}  // namespace varnel
