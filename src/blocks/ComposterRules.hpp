// Composting: plants raise a composter's level with their chance, and a full one gives bone meal.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

class WorldAccess;

namespace composter_rules {

// The player's use of the composter at a cell.
void useComposter(WorldAccess& access, int32_t x, int32_t y);
// What a dispenser's item did in a composter.
enum class Composted {
  REFUSED,  // not taken: no level yet, full, or a kind that does not compost
  TAKEN,    // used up, the level kept
  RAISED,   // used up, the level one higher
};
// A dispenser puts an item of this kind into the composter. A composter that was never used (no
// level entry) takes nothing.
Composted dispenseIntoComposter(WorldAccess& access, int32_t x, int32_t y, std::string_view type);

}  // namespace composter_rules
}  // namespace varnel
