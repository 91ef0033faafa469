// The Scavenger Hunt client's state.
//
// For now only the player's display name, which the settings store restores at start-up, the
// party code of an invitation link, and the list of finished games' leaderboards (always empty);
// the connection, the party and the game come with the multiplayer subsystem, so closing the
// connection has nothing to close yet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"

namespace varnel {

class Scavenger_CompleteLeaderboard;
class Scavenger_Item;

class ScavengerManager {
 public:
  // The player's display name.
  static std::string username;
  // The party code of an invitation the program was opened with; "" for none.
  static std::string partyDeeplink;

  // The running game's list of items to find; a null entry is an item still kept secret. Empty
  // until a game starts, which the party flow does.
  static std::vector<std::shared_ptr<Scavenger_Item>> items;

  // The leaderboards of finished games, newest first.
  static std::vector<std::shared_ptr<Scavenger_CompleteLeaderboard>> completeLeaderboards;

  // Closes the connection when one is open; with `forget` the socket is dropped, otherwise the
  // client's closed-connection handling runs. No connection is ever open yet: nothing happens.
  static void closeSocket(bool forget = false);
#if VARNEL_TEST_HOOKS
  // Tests: hears every call of closeSocket with its flag.
  static std::function<void(bool)> closeSocketProbe;
#endif

  // Tells the server which item the player now holds. There is no connection to a server yet, so
  // nothing is sent; the multiplayer client sends it once it connects.
  static void packetToServer_changeHandItem(const quorant::Dyn& item);
#if VARNEL_TEST_HOOKS
  // Tests: hears every item sent as the held item.
  static std::function<void(const quorant::Dyn&)> changeHandItemProbe;
#endif

  // Throws a dirt ball at the server's game with the speed and angle (radians) of the throw. No
  // connection is open yet, so nothing is sent.
  static void packetToServer_throwDirtBall(double speed, double angle);
#if VARNEL_TEST_HOOKS
  // Tests: hears every throw as (speed, angle).
  static std::function<void(double, double)> throwDirtBallProbe;
#endif

  // Sends a chat line ("sc" and the text) to the party. No connection is open yet, so nothing is
  // sent.
  static void packetToServer_sendChat(std::string_view text);
#if VARNEL_TEST_HOOKS
  // Tests: hears every chat line sent.
  static std::function<void(std::string_view)> sendChatProbe;
#endif

  // Tests: the start values.
  static void reset();
};

}  // namespace varnel
