// The damage of a melee hit.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel::melee_rules {

// The damage of a melee hit with the held kind, the effect and enchantment bonus already summed;
// a falling player's hit is critical.
int32_t meleeDamage(std::string_view heldType, int32_t bonus, bool falling);

}  // namespace varnel::melee_rules
