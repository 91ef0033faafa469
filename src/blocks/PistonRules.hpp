// Which blocks a piston push moves, and whether it may happen at all.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "world/WorldAccess.hpp"

namespace varnel {
class World;
}

namespace varnel::piston_rules {

// The cells whose blocks a push from (x, y) in the direction (dx, dy) moves, or none when the
// push is refused: a block that no piston moves is in the way, more than maxBlocks would move,
// a moving block would enter the piston's own cell, or one would leave the grid (where it would be
// lost).
std::optional<std::vector<BlockCell>> collectPush(const WorldAccess& access, int32_t x, int32_t y, int32_t dx,
                                                  int32_t dy, int32_t pistonX, int32_t pistonY, int32_t maxBlocks);

// Moves the blocks that collectPush finds one cell in the direction (dx, dy), each with its
// per-position records but its redstone signal, breaking (with drops) what a moving block
// arrives on, then carries the mobs, carts, drops, falling blocks, resting projectiles and the
// player that a moved block ran into (a slime block launches them). extending: the piston head
// itself moves into (x, y) and carries what stands there. False, with nothing changed, when the
// push is refused; plays no sound.
bool pushBlock(WorldAccess& access, World& world, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t pistonX,
               int32_t pistonY, int32_t maxBlocks = 12, bool extending = false);

}  // namespace varnel::piston_rules
