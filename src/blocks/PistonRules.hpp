// Which blocks a piston push moves, and whether it may happen at all.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "world/WorldAccess.hpp"

namespace varnel::piston_rules {

// The cells whose blocks a push from (x, y) in the direction (dx, dy) moves, or none when the
// push is refused: a block that no piston moves is in the way, more than maxBlocks would move,
// or a moving block would enter the piston's own cell.
std::optional<std::vector<BlockCell>> collectPush(const WorldAccess& access, int32_t x, int32_t y, int32_t dx,
                                                  int32_t dy, int32_t pistonX, int32_t pistonY, int32_t maxBlocks);

}  // namespace varnel::piston_rules
