#include "player/MeleeRules.hpp"

#include <algorithm>
#include <cmath>

#include "blockdata/BlockData.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"

namespace varnel::melee_rules {

int32_t meleeDamage(std::string_view heldType, int32_t bonus, bool falling) {
  quorant::Dyn strength = BlockData::get(heldType, BlockProp::HIT_STRENGTH);
  if (strength.isNull()) {
    // The hand, and anything that is no weapon, hits for 1 and a critical adds 1.
    // In double: a bonus at the edge of the int range (a saved effect level) must not wrap.
    return std::max(1, quorant::Mathz::truncateToInt(1.0 + bonus + (falling ? 1 : 0)));
  }
  double h = strength.asFloat();
  double b = bonus;
  if (falling) {
    double roll = std::trunc(quorant::Random::uniform() * 20);
    b += std::floor((30 + roll) * std::trunc(h + b) / 100);
  }
  return std::max(1, quorant::Mathz::truncateToInt(h + b));
}

}  // namespace varnel::melee_rules
