// The particle colour of a block: its kind's colour, the colour its state names, or a random one
// for a rainbow block. The world screen's getBlockColor is this.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldAccess;

namespace block_colors {

// The particle colour [r, g, b] of the block at a cell (white without a colour of its own).
quorant::Dyn getBlockColor(const WorldAccess& access, int32_t x, int32_t y);

}  // namespace block_colors
}  // namespace varnel
