// What worn armour does against a blow, for the player and for mobs alike: which causes it
// softens, the material of a piece by its id, what a cap lets through of a falling anvil, and the
// protection enchantments of a piece against a cause. How much each wearer takes off is its own.
#pragma once

#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel::armor_rules {

enum class Material { NONE, LEATHER, GOLD, IRON, DIAMOND, DRAGON };

// The causes that armour and protection soften: "anvil", "fall", "lava", "acid", "explosion",
// "fire", "attack", "lightning", "arrow", "cactus". Every other is taken in full.
bool armourApplies(std::string_view cause);
// "fire", "lava" and "lightning": what fire resistance and fire protection answer.
bool isFireCause(std::string_view cause);
// The material of a worn piece by the start of its id ("IronPants"); a hat has none.
Material materialOf(std::string_view type);
// What of a falling anvil's blow comes through a cap of that material (1 for none).
double anvilFactor(Material m);
// The protection bonus of a piece's extras against a cause: the general level, level 5 on top,
// and the one special kind that matches the cause.
double protectionBonus(const quorant::Dyn& extras, std::string_view cause);

}  // namespace varnel::armor_rules
