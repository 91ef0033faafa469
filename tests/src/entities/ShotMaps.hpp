// The World map that holds the records of a shot kind ("arrow", "spear", "shuriken", "snowball";
// anything else: the fireballs').
#pragma once

#include <string_view>

#include "quorant/Dyn.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/World.hpp"

namespace varnel_test {

inline quorant::Dyn& shotMap(varnel::World& w, std::string_view kind) {
  using P = varnel::ProjectileRecord;
  if (kind == P::ARROW) return w.arrows;
  if (kind == P::SPEAR) return w.spears;
  if (kind == P::SHURIKEN) return w.shurikens;
  if (kind == P::SNOWBALL) return w.snowballs;
  return w.fireballs;
}

}  // namespace varnel_test
