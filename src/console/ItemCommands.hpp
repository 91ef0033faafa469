// The commands that put things into the world: give (an item dropped at the player), setblock
// (one block written into the grid) and spawnskin (player-shaped mobs wearing a database skin).
#pragma once

#include <cstdint>

namespace varnel {

class CommandInput;

class ItemCommands {
 public:
  // give drops one stack of fewer than this many items.
  static constexpr double GIVE_LIMIT = 10000;
  static constexpr double MAX_SPAWNS = 20;
  static constexpr int32_t SPAWNSKIN_HEALTH = 20;

  static void give(CommandInput& in);
  static void setblock(CommandInput& in);
  static void spawnskin(CommandInput& in);
};

}  // namespace varnel
