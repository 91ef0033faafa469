// The enchantment tables: which enchantments each category of item can take from the enchanting
// table, with the lowest level that gives each, and the display name of every enchantment. The
// world screen's enchantTypes and enchantmentNames are these. Both are made once and never change.
#pragma once

#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel::enchantments {

// Category ("Swords", "Caps" ...) -> enchantment id ("sharpness2") -> the lowest level that can give it.
const quorant::Dyn& types();
// Enchantment id -> display name ("sharpness2" -> "Sharpness II"), in the table's order.
const quorant::Dyn& names();

// Whether an extras record holds an enchantment (a key whose value is the enchanted mark).
bool hasEnchantment(const quorant::Dyn& extras);
// Whether the anvil lets an enchantment onto an item of this kind: the kind's enchanting
// category takes it, or the kind has no category or the category "Random".
bool fitsKind(std::string_view type, std::string_view enchantment);

}  // namespace varnel::enchantments
