// Wear of the held tool and of worn armour: the rules, on the world view's player.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldAccess;

namespace wear_rules {

// One draw of the unbreaking chance: whether an item with these extras wears this time.
bool unbreakingLetsWear(const quorant::Dyn& extras);
// The held tool wears one step (never in creative mode, nor an unbreakable one); a tool worn to
// its life breaks.
void damageTool(WorldAccess& access);
// A worn piece (0 cap to 3 shoes) wears by the amount, rounded; one worn to its life breaks.
void damageArmor(WorldAccess& access, int32_t index, double amount);

}  // namespace wear_rules
}  // namespace varnel
