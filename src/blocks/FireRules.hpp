// Which blocks feed a fire, which help it spread, which it burns away, and which fires go out
// when a block goes.
#pragma once

#include <cstdint>
#include <optional>

#include "world/WorldAccess.hpp"

namespace varnel {

namespace fire_rules {

// Whether the block at a cell feeds a fire: netherrack, magma and any kind with a `flamRate`.
bool canBeOnFire(const WorldAccess& access, int32_t x, int32_t y);
// Whether the block at a cell catches fire: it has a rate above 0 and feeds a fire.
bool canCatchOnFire(const WorldAccess& access, int32_t x, int32_t y);
// Whether a fire can stand at a cell: it is air or fire, and a neighbour feeds it.
bool canFireExistAt(const WorldAccess& access, int32_t x, int32_t y);
// Whether a burning fire next to the cell consumes its block with the draw r.
bool burnsAway(const WorldAccess& access, int32_t x, int32_t y, double r);
// Whether lava may set fire to a cell: it is "air" and a neighbour can catch fire.
bool lavaCanIgnite(const WorldAccess& access, int32_t x, int32_t y);
// The fire on one side of a cell whose block is going (0 left, 1 right, 2 below, 3 above), when
// nothing else around it feeds it: it goes out.
constexpr int32_t SIDE_COUNT = 4;
std::optional<BlockCell> unfedFireBeside(const WorldAccess& access, int32_t x, int32_t y, int32_t side);

}  // namespace fire_rules
}  // namespace varnel
