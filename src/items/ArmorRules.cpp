/*
 * Compares causes and item ids as exact, case-sensitive text and turns them into plain numbers,
 * keeping no state between calls. Text that matches nothing gives false or NONE, and NONE in turn
 * gives a factor of 1. protectionBonus does not ask armourApplies, so its general levels count for
 * whatever cause it is given; a caller that wants the cause filtered has to ask both.
 */
#include "items/ArmorRules.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace varnel::armor_rules {

using quorant::Dyn;

namespace armor_rules_detail {

// The first of the keys present decides.
template <size_t N>
double firstFound(const Dyn& extras, const std::array<std::string_view, N>& keys, const std::array<double, N>& values) {
  // The order of the keys matters, not the size of the values: with levels listed upwards, a
  // record holding both protection1 and protection3 gives 0.02.
  for (size_t i = 0; i < N; ++i)
    if (extras.has(keys[i])) return values[i];
  return 0;
}

}  // namespace armor_rules_detail

bool armourApplies(std::string_view cause) {
  static constexpr std::array<std::string_view, 10> CAUSES{"anvil", "fall",   "lava",      "acid",  "explosion",
                                                           "fire",  "attack", "lightning", "arrow", "cactus"};
  return std::find(CAUSES.begin(), CAUSES.end(), cause) != CAUSES.end();
}

bool isFireCause(std::string_view cause) { return cause == "fire" || cause == "lava" || cause == "lightning"; }

Material materialOf(std::string_view type) {
  // Only the start of the id is tested, so this does not prove that the item is armour.
  if (type.starts_with("Leather")) return Material::LEATHER;
  if (type.starts_with("Gold")) return Material::GOLD;
  if (type.starts_with("Iron")) return Material::IRON;
  if (type.starts_with("Diamond")) return Material::DIAMOND;
  if (type.starts_with("Dragon")) return Material::DRAGON;
  return Material::NONE;
}

double anvilFactor(Material m) {
  switch (m) {
    case Material::LEATHER: return 0.8;
    case Material::GOLD: return 0.6;
    case Material::IRON: return 0.4;
    case Material::DIAMOND: return 0.3;
    case Material::DRAGON: return 0.2;
    case Material::NONE: break;
  }
  // Reached by NONE alone, so the blow keeps its full strength.
  return 1;
}

double protectionBonus(const Dyn& extras, std::string_view cause) {
  if (!extras.isKeyed()) return 0;
  double m = armor_rules_detail::firstFound<4>(extras, {"protection1", "protection2", "protection3", "protection4"},
                           {0.02, 0.035, 0.05, 0.065});
  // Added to the level found above, not in its place: protection5 alone gives 0.08, together with
  // protection4 it gives 0.145.
  if (extras.has("protection5")) m += 0.08;
  constexpr std::array<double, 3> SPECIAL{0.04, 0.055, 0.07};
  // At most one special kind counts. Against "lava", protection2 with protectionFire3 gives 0.035
  // + 0.07 = 0.105, and a protectionBlast key adds nothing.
  if (isFireCause(cause))
    m += armor_rules_detail::firstFound<3>(extras, {"protectionFire1", "protectionFire2", "protectionFire3"}, SPECIAL);
  else if (cause == "explosion")
    m += armor_rules_detail::firstFound<3>(extras, {"protectionBlast1", "protectionBlast2", "protectionBlast3"}, SPECIAL);
  else if (cause == "arrow")
    m += armor_rules_detail::firstFound<3>(extras, {"protectionProjectile1", "protectionProjectile2", "protectionProjectile3"}, SPECIAL);
  else if (cause == "fall")
    m += armor_rules_detail::firstFound<3>(extras, {"protectionFalling1", "protectionFalling2", "protectionFalling3"}, {0.09, 0.12, 0.16});
  return m;
}

}  // namespace varnel::armor_rules
