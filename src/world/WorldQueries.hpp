// Small questions about the open world that many behaviours ask: liquid levels, darkness, snow
// regions, the difficulty, the first solid cell along a ray and the player's inventory slots. The
// world screen's methods of the same names (isEmpty for isEmptySlot) answer with these on its
// world.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class World;

namespace world_queries {

// Whether a pair of liquid levels is [10, 10].
bool isFullWaterLevels(const quorant::Dyn& levels);
// Whether a cell counts as dark: the lights within five cells, else the scene, height, time and
// weather.
bool ifDark(const World& world, int32_t x, int32_t y);
bool getSnowRegion(const World& world, int32_t x);
void setSnowRegion(World& world, int32_t x, bool value);
// "peaceful" 0, "easy" 1, "normal" 2, "hard" 3; anything else 2.
int32_t getDifficultyNumber(const World& world);
// The first cell along a ray from (x0, y0) in entity coordinates that stops flying things:
// {x, y, pixelX, pixelY, previousX, previousY} in cells (y upward), or null within maxDistance.
quorant::Dyn raycastSolidBlock(const World& world, double x0, double y0, double angle, double maxDistance);
// Whether an inventory slot holds nothing (none or -1: the selected slot); a null slot, a type of
// null, "undefined", "" or "na" and a count of exactly 0 are replaced by the empty item on the
// way ("air" is left as it is; a negative count is not empty here).
bool isEmptySlot(World& world, std::optional<int32_t> slot = std::nullopt);
// The first inventory slot holding the type with a count of 1 or more (or the empty text); -1 if
// none.
int32_t findInInventory(const World& world, std::string_view type);

}  // namespace world_queries
}  // namespace varnel
