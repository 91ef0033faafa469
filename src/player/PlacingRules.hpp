// The checks of placing the held block, the states a placed slab or stair takes, and the use
// click of a spectator: rules that read only the world's view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnel {

class WorldAccess;

namespace placing_rules {

// The checks of placing the held kind at a target cell (placeable, not the same kind, the
// adventure list, the support rule, the player's cells and the falling blocks): the id to place,
// or none when the attempt is refused. fallingBlockThere says whether a falling block entity
// overlaps the cell; a crouching player (crouching) takes a wider column.
std::optional<std::string> placementAt(WorldAccess& access, int32_t x, int32_t y, bool fallingBlockThere,
                                       bool crouching);
// The state of a slab or stair placed at a cell.
int32_t slabState(const WorldAccess& access, int32_t x, int32_t y);
int32_t stairState(const WorldAccess& access, int32_t x, int32_t y);
// The use click in spectator mode: only blocks with `shiftClickSpectator` react.
void spectatorUse(WorldAccess& access, int32_t x, int32_t y);

}  // namespace placing_rules
}  // namespace varnel
