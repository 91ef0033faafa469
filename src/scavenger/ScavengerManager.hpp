// The Scavenger Hunt client: the whole client state of the online party game, the one
// connection to the multiplayer server (opened, polled once a frame, rejoined after a server
// restart), the matchmaking request, and every client message.
//
// A static class: one client state for the run, on the main thread only. Socket callbacks run
// inside the frame's poll (`tick`), matchmaking replies and rejoin timers between frames.
//
// Files: the state, the connection, matchmaking and the client messages here; the party's
// replies (ScavengerManager_party.cpp), the heartbeat's events (ScavengerManager_heartbeat.cpp),
// and the games from start to leaderboard with the members' scores and places
// (ScavengerManager_game.cpp).
//
// A server message that cannot be read is dropped from that point with a diagnostic line; the
// connection stays open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "scavenger/ScavengerWire.hpp"

namespace quorant {
class Image;
class WebSocket;
}  // namespace quorant

namespace varnel {

class AppShell;
class ConfirmationDialogData;
class PartyPages;
class Scavenger_CompleteLeaderboard;
class Scavenger_Item;
class Scavenger_Member;
class SkinTextureManager;

class ScavengerManager {
 public:
  using PacketHandler = std::function<void(const std::string& body)>;

  // The application the party runs in (contract/AppShell.hpp: its menu's party pages, its dialog,
  // modes and fades, and the world screen it has open): handed in by Main while it lives, as the
  // widgets get their host; null without one. Not part of the client state, so `reset` keeps it.
  static AppShell* shell;
  // The menu's party pages: null without a shell or before its menu is made.
  static PartyPages* pages();

  // --- the client state, in its order ---
  // The multiplayer server; the build's address until matchmaking or a restart names another.
  static std::string WEBSOCKET_URI;
  // The one open or opening connection.
  static std::shared_ptr<quorant::WebSocket> socket;
  // From asking for a connection until it opens or the state resets; again while a rejoin waits.
  static bool socketConnecting;
  // Server message code to handler; filled by openSocket.
  static std::map<std::string, PacketHandler, std::less<>> packetHandlers;
  // The party code of an invitation the program was opened with; "" for none.
  static std::string partyDeeplink;
  // A warning from the start-up news, shown in the connection error dialog.
  static std::string serverWarning;
  // The player's display name.
  static std::string username;
  // The id the server's welcome gave this connection.
  static std::string userID;
  static std::shared_ptr<Scavenger_Member> userMember;
  // Wall-clock milliseconds since 1970; none when unset.
  static std::optional<double> startTime;
  static std::optional<double> endTime;
  static int32_t secondsFromEndToReveal;
  static int32_t secondsForIntro;
  static int32_t secondsForGameplay;
  static std::optional<double> afkTimer;
  // The running game's items to find; a null entry is an item still kept secret.
  static std::vector<std::shared_ptr<Scavenger_Item>> items;
  // The item values of `items` in order, null for a secret one: what the hunt's tooltip shows.
  static std::vector<quorant::Dyn> huntItemValues();
  // Found-item reports sent in this game, by key.
  static std::map<std::string, bool> alreadyAttemptedToCollect;
  // The leaderboards of finished games, newest first.
  static std::vector<std::shared_ptr<Scavenger_CompleteLeaderboard>> completeLeaderboards;
  static std::vector<std::shared_ptr<Scavenger_Member>> members;
  // The member of the party with that id; null when none has it.
  static std::shared_ptr<Scavenger_Member> getMember(const std::string& id);
  static std::string partyToken;
  static std::string host;
  static bool isHost;
  static bool isSpectating;
  static bool creatingParty;
  // Set from a restart notice until the rejoin gives up or the server ends it.
  static std::string rejoinToken;
  static std::optional<double> rejoinTimestamp;
  static int32_t rejoinAttempts;
  static std::function<void()> joinPartyCallback;
  static quorant::Ref<SkinTextureManager> playerSkinsTexture;
  static int32_t lastSeenSomeone;
  // A matchmaking request is on its way: a second one waits for it, and the start page's buttons
  // stay disabled as they do while connecting.
  static bool matchmakingPending;

  // --- state ---
  // A connection exists and is open.
  static bool get_socketConnected();
  static void initScavengerState();
  static void initNewGame();

  // --- connection ---
  // Opens the connection unless one exists (then only runs `callback`).
  static void openSocket(std::function<void()> callback = nullptr, bool rejoining = false);
  // The frame's poll of the connection.
  static void tick();
  static void closeSocket(bool dropOnly = false);
#if VARNEL_TEST_HOOKS
  // Tests: hears every call of closeSocket with its flag, connection or not.
  static std::function<void(bool)> closeSocketProbe;
#endif
  static void closeSocketState();
  static void tryReconnect();
  static void packetFromServer_restart(const std::string& body);
  static void packetFromServer_welcome(const std::string& body);
  static double timeWaitingToRejoin();
  static bool isRejoiningAfterRestart();

  // --- matchmaking ---
  // Asks the product site which server to use; the reply, a later frame, sets WEBSOCKET_URI and
  // runs `callback`, or shows why not.
  static void getScavengerServer(const std::string& partyCode, std::function<void()> callback);

  // --- client messages (nothing at all happens unless connected) ---
  static void packetToServer_joinParty(const std::string& code);
  static void packetToServer_leaveParty();
  static void packetToServer_createParty();
  static std::string getBytesFromImage(quorant::Image& image);
  static void packetToServer_foundItem(const quorant::Dyn& item);
  static void packetToServer_sendChat(std::string_view text);
  static void packetToServer_heartbeat(double x, double y, double xSpeed, double ySpeed, int32_t characterCurrentFrame,
                                       int32_t characterFrameNumber, int32_t characterFrameTimer, bool sneaking,
                                       bool wasSprinting, double collideY, int32_t dimension, int32_t dead);
  static void packetToServer_changeDisplayName(const std::string& name, bool sendSkin = false);
  static void packetToServer_playSolo();
  static void packetToServer_add30s();
  static void packetToServer_headSpin();
  static void packetToServer_joinLate();
  static void packetToServer_throwDirtBall(double speed, double angle);
  static void packetToServer_destroyDirtBall(const std::string& id, bool hit);
  // A null item sends the code alone.
  static void packetToServer_changeHandItem(const quorant::Dyn& item);
  static void packetToServer_kickMember(const Scavenger_Member& member);
  static void packetToServer_ping();

  // --- the party's replies (ScavengerManager_party.cpp) ---
  // "1": a member's new display name (and skin); an error opens the display name page.
  static void packetFromServer_displayNameChanged(const std::string& body);
  // "2": the new party, the player its host, the lobby open.
  static void packetFromServer_createParty(const std::string& body);
  // "3": a member left (the player: the party is left).
  static void packetFromServer_removePlayer(const std::string& body);
  // "4": the joined party, its game's clock, and the offer to join a running game.
  static void packetFromServer_joinParty(const std::string& body);
  // "8": a line of server text in the console.
  static void packetFromServer_serverChatMessage(const std::string& body);
  // The late-join dialog's text, with the time left on the game.
  static std::string joinLateConfirmationMessage();

  // --- the heartbeat (ScavengerManager_heartbeat.cpp) ---
  // "5": the party's events in their order; the first that cannot be read or applied ends the
  // message there, the ones before it kept.
  static void packetFromServer_heartbeat(const std::string& body);

  // --- the games (ScavengerManager_game.cpp) ---
  // A new world made from the seed, the game's screen, faded in.
  static void startNextGameWorld(const std::string& seed);
  // The game's end: its leaderboard recorded and shown (when the player played), the leavers
  // dropped, the menu again.
  static void runExitGame();
  // Adds a member unless one with its id is listed: the host first, the player's own as
  // userMember, into the running game when it has joined it.
  static void addMember(const std::shared_ptr<Scavenger_Member>& member);
  // The member enters the running game: ranked below those in it, its figure in the world.
  static void addMemberToGame(const std::shared_ptr<Scavenger_Member>& member);
  static std::shared_ptr<Scavenger_Member> getHostMember();
  // Fresh finds, score 0 and ranks in list order; or ranks by score (ties in list order, those
  // watching or not in the game last).
  static void resetMemberScores();
  static void sortMemberScores();
  // The game's times in wall-clock milliseconds, -1 when unset; they stand still while a rejoin
  // waits.
  static double getStartTime();
  static double getEndTime();
  static double getSecondsUntilStartTime();
  static double getSecondsUntilEndTime();
  // The idle dialog's text: the seconds left before the party closes.
  static std::string afkTimerMessage();
  // Clears the party and returns to the title screen's Scavenger Hunt page.
  static void leaveGame();
  // One of the five copies of a party sound (name + "_0" to "_4"; picked at random unless `copy`
  // names one) at a share of the sound volume and a playback speed; not placed in the world.
  static void playPartySound(const std::string& name, double share, std::optional<int32_t> copy = std::nullopt,
                             double speed = 1);
#if VARNEL_TEST_HOOKS
  // Tests: hears every party sound with its copy's name and its volume; the second also hears
  // its speed.
  static std::function<void(const std::string&, double)> partySoundProbe;
  static std::function<void(const std::string&, double, double)> partySoundSpeedProbe;
#endif
  // An item to find from the server's record; null when the record is refused (`error` says why).
  static std::shared_ptr<Scavenger_Item> packetItemToScavengerItem(const quorant::Dyn& record,
                                                                   std::string* error = nullptr);

  // Tests: the start values (the connection dropped, its timers cancelled).
  static void reset();

 private:
  static void onSocketOpen(const std::function<void()>& callback, bool rejoining);
  // Cuts the code off `text` in place and hands the rest to the code's handler.
  static void onSocketMessage(std::string& text);
  static void onSocketError(bool rejoining);
  static void onSocketClose();
  // Sends one message when connected; false (nothing sent) otherwise.
  static bool send(const std::string& text);
  static void scheduleReconnect(int64_t delayMillis);
  static void cancelReconnects();
  static void openDialog(const std::string& title, const std::string& body, bool okay,
                         const std::optional<std::string>& id = std::nullopt);
  static void openDialog(const std::shared_ptr<ConfirmationDialogData>& data,
                         const std::optional<std::string>& id = std::nullopt);
  static void closeDialog(const std::string& id);
  // The player's own member has joined the running game.
  static bool inTheGame();
  static void applyEvent(const ScavengerWire::Event& event);

  // Which connection is `socket`: callbacks of an older one are ignored.
  static uint64_t socketSerial_;
  static std::vector<int32_t> reconnectTimers_;
};

}  // namespace varnel
