// The Scavenger Hunt client's state.
//
// For now only the player's display name, which the settings store restores at start-up; the
// connection, the party and the game come with the multiplayer subsystem.
#pragma once

#include <string>

namespace varnel {

class ScavengerManager {
 public:
  // The player's display name.
  static std::string username;

  // Tests: the start values.
  static void reset();
};

}  // namespace varnel
