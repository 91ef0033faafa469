// The Scavenger Hunt client's state.
//
// For now only the player's display name, which the settings store restores at start-up, and the
// party code of an invitation link; the connection, the party and the game come with the
// multiplayer subsystem.
#pragma once

#include <functional>
#include <string>

#include "quorant/Dyn.hpp"

namespace varnel {

class ScavengerManager {
 public:
  // The player's display name.
  static std::string username;
  // The party code of an invitation the program was opened with; "" for none.
  static std::string partyDeeplink;

  // Tells the server which item the player now holds. There is no connection to a server yet, so
  // nothing is sent; the multiplayer client sends it once it connects.
  static void packetToServer_changeHandItem(const quorant::Dyn& item);
#if VARNEL_TEST_HOOKS
  // Tests: hears every item sent as the held item.
  static std::function<void(const quorant::Dyn&)> changeHandItemProbe;
#endif

  // Tests: the start values.
  static void reset();
};

}  // namespace varnel
