// The enchantment tables: which enchantments each category of item can take from the enchanting
// table, with the lowest level that gives each, and the display name of every enchantment. The
// world screen's enchantTypes and enchantmentNames are these. Both are made once and never change.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel::enchantments {

// Category ("Swords", "Caps" ...) -> enchantment id ("sharpness2") -> the lowest level that can give it.
const quorant::Dyn& types();
// Enchantment id -> display name ("sharpness2" -> "Sharpness II"), in the table's order.
const quorant::Dyn& names();

}  // namespace varnel::enchantments
