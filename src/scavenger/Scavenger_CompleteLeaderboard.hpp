// The final leaderboard of one finished Scavenger Hunt game: the game's items to find and one row
// per player, in the order of the rows. The party flow fills it at the end of a game; the main
// menu's leaderboard list draws each row's found items from it.
#pragma once

#include <memory>
#include <vector>

#include "scavenger/Scavenger_Item.hpp"

namespace varnel {

class Scavenger_CompleteLeaderboard_Entry {
 public:
  // One flag per element of the board's `items`: whether this player found it.
  std::vector<bool> itemsFound;
};

class Scavenger_CompleteLeaderboard {
 public:
  // The game's items; a null entry is an item the game kept secret.
  std::vector<std::shared_ptr<Scavenger_Item>> items;
  std::vector<Scavenger_CompleteLeaderboard_Entry> entries;
};

}  // namespace varnel
