// One item of a Scavenger Hunt game's list of items to find: the item value to show.
//
// The list itself (ScavengerManager::items) holds a null entry for an item the game still keeps
// secret. The party flow fills the list; until then it stays empty.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class Scavenger_Item {
 public:
  // The item to find, as an item value [type, count, damage, extras].
  quorant::Dyn item;
};

}  // namespace varnel
