// Composting: plants raise a composter's level with their chance, and a full one gives bone meal.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

class WorldAccess;

namespace composter_rules {

// The player's use of the composter at a cell.
void useComposter(WorldAccess& access, int32_t x, int32_t y);
// A dispenser puts an item of this kind into the composter; true when the item is used.
bool dispenseIntoComposter(WorldAccess& access, int32_t x, int32_t y, std::string_view type);

}  // namespace composter_rules
}  // namespace varnel
