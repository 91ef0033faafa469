/*
 * Static state and functions that hold this client's one WebSocket to the party server. The usual
 * path is `getScavengerServer`, which asks the site for a server address, then `openSocket`, whose
 * callbacks run while `tick` polls the socket; incoming text is split into a code and a body and
 * handed to the function `packetHandlers` has for the code. Outgoing messages are a two-letter
 * code plus fields, dropped by `send` unless the socket is open. A server restart leaves a
 * non-empty `rejoinToken`, which makes a closing socket keep the party state while timers try to
 * connect again.
 */
#include "scavenger/ScavengerManager.hpp"

#include <algorithm>
#include <utility>

#include "app/AppInfo.hpp"
#include "app/Main.hpp"
#include "console/Console.hpp"
#include "online/ServiceAddresses.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Event.hpp"
#include "quorant/EventListener.hpp"
#include "quorant/Image.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Timer.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "quorant/WebSocket.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/Menu_Main.hpp"
#include "skins/SkinLoader.hpp"
#include "skins/SkinTextureManager.hpp"

namespace varnel {

namespace {
// The id the restart dialog is opened under, so that `closeDialog` can close it later without
// touching another dialog that has taken its place.
constexpr const char* RESTART_DIALOG = "serverRestarting";
constexpr const char* CONNECTION_ERROR = "Connection Error";
// The wait between a failed rejoin and the next try; the first try waits for the delay the server
// sent instead.
constexpr int64_t RETRY_MILLIS = 3000;
constexpr const char* MATCHMAKING_PATH = "/1/scripts/connectScavenger";
// The matchmaking form's fields: the game's version and the party code.
constexpr const char* FORM_VERSION = "v";
constexpr const char* FORM_PARTY = "p";
}  // namespace

// [SECTION] state

Main* ScavengerManager::shell = nullptr;
// Where the next `openSocket` connects. Matchmaking and a restart packet both overwrite it, and
// the new address stays in use until one of them or `reset` changes it again.
std::string ScavengerManager::WEBSOCKET_URI = ServiceAddresses::multiplayerUrl();
std::shared_ptr<quorant::WebSocket> ScavengerManager::socket;
// True from `openSocket` until the socket opens, and again while a closed connection waits for its
// rejoin.
bool ScavengerManager::socketConnecting = false;
// The transparent comparison allows a lookup by a string view, without building a string for each
// message.
std::map<std::string, ScavengerManager::PacketHandler, std::less<>> ScavengerManager::packetHandlers;
std::string ScavengerManager::partyDeeplink;
std::string ScavengerManager::serverWarning;
std::string ScavengerManager::username;
std::string ScavengerManager::userID;
std::shared_ptr<Scavenger_Member> ScavengerManager::userMember;
std::optional<double> ScavengerManager::startTime;
std::optional<double> ScavengerManager::endTime;
int32_t ScavengerManager::secondsFromEndToReveal = 0;
int32_t ScavengerManager::secondsForIntro = 0;
int32_t ScavengerManager::secondsForGameplay = 0;
std::optional<double> ScavengerManager::afkTimer;
std::vector<std::shared_ptr<Scavenger_Item>> ScavengerManager::items;
// The keys of the finds already sent to the server in this game; see `packetToServer_foundItem`.
std::map<std::string, bool> ScavengerManager::alreadyAttemptedToCollect;
std::vector<std::shared_ptr<Scavenger_CompleteLeaderboard>> ScavengerManager::completeLeaderboards;
std::vector<std::shared_ptr<Scavenger_Member>> ScavengerManager::members;
std::string ScavengerManager::partyToken;
std::string ScavengerManager::host;
bool ScavengerManager::isHost = false;
bool ScavengerManager::isSpectating = false;
bool ScavengerManager::creatingParty = false;
// Doubles as the state of a rejoin: non-empty means the server announced a restart and the party
// is to be kept across the lost connection.
std::string ScavengerManager::rejoinToken;
std::optional<double> ScavengerManager::rejoinTimestamp;
int32_t ScavengerManager::rejoinAttempts = 0;
std::function<void()> ScavengerManager::joinPartyCallback;
quorant::Ref<SkinTextureManager> ScavengerManager::playerSkinsTexture;
int32_t ScavengerManager::lastSeenSomeone = 0;
bool ScavengerManager::matchmakingPending = false;
// Goes up by one with each connection opened. `reset` leaves it alone: starting again from 0 would
// let a callback of an old connection match the number of a new one.
uint64_t ScavengerManager::socketSerial_ = 0;
std::vector<int32_t> ScavengerManager::reconnectTimers_;

// A non-null `socket` may still be connecting or already closing, so its state is asked too.
bool ScavengerManager::get_socketConnected() {
  return socket && socket->get_readyState() == quorant::WebSocket::ReadyState::OPEN;
}

// The clean start of a connection that is not a rejoin. The username, the user id and the finished
// games' leaderboards are kept.
void ScavengerManager::initScavengerState() {
  partyToken.clear();
  rejoinToken.clear();
  creatingParty = false;
  isHost = false;
  isSpectating = false;
  members = {};
  userMember = nullptr;
  items = {};
  alreadyAttemptedToCollect = {};
  resetMemberScores();
}

// Emptying the keys along with the items lets an item found in the last game be reported again in
// this one.
void ScavengerManager::initNewGame() {
  items = {};
  alreadyAttemptedToCollect = {};
}

// [SECTION] connection

void ScavengerManager::openSocket(std::function<void()> callback, bool rejoining) {
  // A socket in any state counts as present, so the callback runs at once and no second connection
  // is made. Whoever wants a new connection must set `socket` to null first, as `tryReconnect`
  // does.
  if (socket) {
    if (callback) callback();
    return;
  }
  socketConnecting = true;
  // Filled on every opening; the keys are the same each time, so a rejoin just writes the same
  // entries again.
  packetHandlers["0"] = &packetFromServer_welcome;
  packetHandlers["1"] = &packetFromServer_displayNameChanged;
  packetHandlers["2"] = &packetFromServer_createParty;
  packetHandlers["3"] = &packetFromServer_removePlayer;
  packetHandlers["4"] = &packetFromServer_joinParty;
  packetHandlers["5"] = &packetFromServer_heartbeat;
  packetHandlers["6"] = &packetFromServer_restart;
  packetHandlers["8"] = &packetFromServer_serverChatMessage;
  // The token is the server's: escaped so that it stays one query value.
  std::string address = WEBSOCKET_URI;
  if (rejoining) address += "?rt=" + quorant::Web::urlEncode(rejoinToken);
  socket = std::make_shared<quorant::WebSocket>(address);
  // Each callback below keeps this number by value and compares it with the latest one when it
  // runs.
  uint64_t serial = ++socketSerial_;
  // Only the connection that is `socket` now may act: a dropped one's late close would reset a
  // newer connection.
  auto current = [serial] { return socket && socketSerial_ == serial; };
  socket->onOpen = [current, callback = std::move(callback), rejoining] {
    if (current()) onSocketOpen(callback, rejoining);
  };
  // The text is passed on as a mutable reference because `onSocketMessage` cuts the code off in
  // place.
  socket->onMessage = [current](std::string& text) {
    if (current()) onSocketMessage(text);
  };
  // `rejoining` is remembered from the opening, so a failed rejoin is tried again while a failed
  // first connection ends in a dialog.
  socket->onError = [current, rejoining](const std::string& error) {
    if (!current()) return;
    quorant::trace("Socket error: " + ScavengerWire::quoted(error));
    onSocketError(rejoining);
  };
  socket->onClose = [current] {
    if (current()) onSocketClose();
  };
  // The poll in `tick` is what lets the callbacks above run; `closeSocketState` and `reset` take
  // the listener off again.
  if (quorant::Quorant::instance)
    quorant::Quorant::instance->addEventListener(quorant::Event::TICK, quorant::EventListener(&ScavengerManager::tick));
}

void ScavengerManager::tick() {
  // Held for the poll: a callback may drop `socket`.
  if (std::shared_ptr<quorant::WebSocket> s = socket) s->poll();
}

// A rejoin keeps the members, items and tokens and just closes the restart dialog. For a new
// connection the state is cleared before the callback runs: a callback that creates a party sets
// `creatingParty`, and clearing afterwards would undo it.
void ScavengerManager::onSocketOpen(const std::function<void()>& callback, bool rejoining) {
  socketConnecting = false;
  quorant::trace("Socket opened");
  if (rejoining)
    closeDialog(RESTART_DIALOG);
  else
    initScavengerState();
  if (callback) callback();
}

// Finds the handler by the code and gives it the rest. For code "3" two characters are cut, the
// code and the separator after it; a message that is the code alone leaves an empty body.
// Unreadable text and codes without a handler are traced and otherwise ignored.
void ScavengerManager::onSocketMessage(std::string& text) {
  std::optional<ScavengerWire::Message> message = ScavengerWire::readMessage(text);
  if (!message) {
    quorant::trace("Unknown packet: " + ScavengerWire::quoted(text));
    return;
  }
  auto handler = packetHandlers.find(message->code);
  if (handler == packetHandlers.end()) {
    quorant::trace("Unknown packet: " + ScavengerWire::quoted(message->code));
    return;
  }
  // A copy: the handler may fill the table again (a rejoin opens a new connection).
  PacketHandler run = handler->second;
  // The body is the text without its code: cut in place, not copied (the views end here).
  text.erase(0, message->code.size() + 1);
  run(text);
}

// After a failed rejoin the dead socket stays in place until the timer's `tryReconnect` replaces
// it. After any other error the whole connection state is torn down; `socket` is then null, so a
// close event that follows for the same connection is ignored.
void ScavengerManager::onSocketError(bool rejoining) {
  if (rejoining) {
    scheduleReconnect(RETRY_MILLIS);
    return;
  }
  // A warning from the server takes the place of the general advice about firewalls.
  std::string hint = serverWarning.empty()
                         ? std::string("\n\nDouble check your connection to Varnel, or adjust your firewall settings.")
                         : "\n\n" + serverWarning;
  openDialog(CONNECTION_ERROR,
             "There was an error connecting to the server." + hint + "\n\n[URI: " + WEBSOCKET_URI + "]", true);
  closeSocketState();
}

// The token decides: without one the party ends here, with one everything is kept and the timer
// already set by the restart or the error does the reconnecting.
void ScavengerManager::onSocketClose() {
  if (rejoinToken.empty()) {
    closeSocketState();
    return;
  }
  socketConnecting = true;
  quorant::trace("Socket closed, but reconnecting");
}

#if VARNEL_TEST_HOOKS
std::function<void(bool)> ScavengerManager::closeSocketProbe;
#endif

void ScavengerManager::closeSocket(bool dropOnly) {
#if VARNEL_TEST_HOOKS
  // Called before the null check, so it sees calls made without a socket as well.
  if (closeSocketProbe) closeSocketProbe(dropOnly);
#endif
  if (!socket) return;
  socket->close();
  // Dropping only forgets the socket: the party state, the tick listener and any rejoin timers
  // stay. The dropped socket's late events no longer pass the `current` check.
  if (dropOnly) {
    socket = nullptr;
    return;
  }
  closeSocketState();
}

// The full end of a connection. `socket` is null by the time `leaveGame` runs, so a message sent
// from there is dropped by `send`.
void ScavengerManager::closeSocketState() {
  if (quorant::Quorant::instance)
    quorant::Quorant::instance->removeEventListener(quorant::Event::TICK,
                                                    quorant::EventListener(&ScavengerManager::tick));
  socket = nullptr;
  socketConnecting = false;
  // A rejoin timer left now would open a connection nobody asked for.
  cancelReconnects();
  rejoinAttempts = 0;
  leaveGame();
  quorant::trace("Socket closed");
}

// One try per call, counted down in `rejoinAttempts`. With 2 attempts granted, the first call sees
// 2 and connects, the second sees 1 and connects, and the third sees 0 and gives up; between them
// each failure sets a new timer in `onSocketError`.
void ScavengerManager::tryReconnect() {
  int32_t n = rejoinAttempts;
  rejoinAttempts = n - 1;
  if (n >= 1) {
    // The old socket must go first, or `openSocket` would take it for a live connection and return
    // without connecting.
    if (socket) {
      socket->close();
      socket = nullptr;
    }
    openSocket(nullptr, true);
    return;
  }
  // Cleared before the close, so that a close event from here on counts as a final one and not as
  // a wait for a rejoin.
  rejoinToken.clear();
  if (socket) {
    socket->close();
    closeSocketState();
  }
  // The restart dialog has no button, so it is closed from here before the message that can be
  // dismissed is opened.
  closeDialog(RESTART_DIALOG);
  openDialog("Couldn't Reconnect",
             "Sorry, the server attempted to restart, but there was an error reconnecting to the server in "
             "time.\n\nPlease try again later.",
             true);
}

// Without a rejoin the socket is just closed and the close event does the rest. Otherwise the
// token, the address, the timer and the number of attempts are set up for `tryReconnect`.
void ScavengerManager::packetFromServer_restart(const std::string& body) {
  ScavengerWire::Restart restart = ScavengerWire::readRestart(body, WEBSOCKET_URI);
  if (!restart.rejoin) {
    if (socket) socket->close();
    return;
  }
  // Must be set before the close below: `onSocketClose` reads it, and with an empty token it would
  // end the party.
  rejoinToken = restart.token;
  rejoinTimestamp = quorant::WallClock::millisSince1970();
  if (socket) socket->close();
  // Takes effect when the timer calls `openSocket`. A refused address is traced and the rejoin
  // goes ahead at the old one.
  if (restart.address) {
    WEBSOCKET_URI = *restart.address;
  } else if (restart.addressRefused) {
    quorant::trace("Restart: the new server address is not a WebSocket address this connection may move to");
  }
  scheduleReconnect(restart.delayMillis);
  // Read when the timer fires, so it has to be in place by then; at 0 the first `tryReconnect`
  // would give up at once.
  rejoinAttempts = restart.attempts;
  openDialog("Hold On", "The server is restarting. Attempting to automatically reconnect...", false, RESTART_DIALOG);
}

// An accepted welcome brings the user id and nothing more. Of the refusals, only too many
// connections is shown to the player; each one is traced with its reason.
void ScavengerManager::packetFromServer_welcome(const std::string& body) {
  ScavengerWire::Welcome welcome = ScavengerWire::readWelcome(body);
  if (welcome.accepted) {
    userID = welcome.userID;
    return;
  }
  // With a button: nothing else would let the player leave this dialog.
  if (welcome.tooManyConnections)
    openDialog("Too Many Connections", "Sorry, the server has too many connections right now. Please try again later!",
               true);
  quorant::trace("Error joining: " + ScavengerWire::quoted(welcome.reason));
}

// Milliseconds since the restart was announced, 0 when no rejoin is pending. Announced at 10000
// and asked at 12500, it gives 2500; a missing timestamp counts as now and so gives 0 too.
double ScavengerManager::timeWaitingToRejoin() {
  if (rejoinToken.empty()) return 0;
  double now = quorant::WallClock::millisSince1970();
  return now - rejoinTimestamp.value_or(now);
}

bool ScavengerManager::isRejoiningAfterRestart() { return !rejoinToken.empty(); }

void ScavengerManager::scheduleReconnect(int64_t delayMillis) {
  // The timer's id is known only once `once` has returned, after the lambda was made, so both
  // share it through this pointer.
  auto id = std::make_shared<int32_t>(0);
  *id = quorant::Timer::once(delayMillis, [id] {
    // Taken off the list before the try, since `tryReconnect` may cancel the listed timers or add
    // a new one.
    std::erase(reconnectTimers_, *id);
    tryReconnect();
  });
  reconnectTimers_.push_back(*id);
}

void ScavengerManager::cancelReconnects() {
  for (int32_t id : reconnectTimers_) quorant::Timer::cancel(id);
  reconnectTimers_.clear();
}

void ScavengerManager::openDialog(const std::string& title, const std::string& body, bool okay,
                                  const std::optional<std::string>& id) {
  // An empty label stands for no button; such a dialog has to be closed by code, through its id.
  openDialog(std::make_shared<ConfirmationDialogData>(title, body, okay ? std::string("Okay") : std::string()), id);
}

// `data` must not be null: both paths use it.
void ScavengerManager::openDialog(const std::shared_ptr<ConfirmationDialogData>& data,
                                  const std::optional<std::string>& id) {
  if (!shell || !shell->confirmationDialog) {
    // No dialog to show it in (no application yet): the message is not lost without a word.
    quorant::trace("No dialog for \"" + data->titleText + "\": " + data->bodyText);
    return;
  }
  shell->confirmationDialog->open(data, id);
}

// Does nothing when a different dialog is open, so a message opened since then is not closed by
// mistake.
void ScavengerManager::closeDialog(const std::string& id) {
  if (!shell || !shell->confirmationDialog) return;
  if (shell->confirmationDialog->isOpenToDialog(id)) shell->confirmationDialog->close();
}

// [SECTION] matchmaking

void ScavengerManager::getScavengerServer(const std::string& partyCode, std::function<void()> callback) {
  // One request at a time: a second call while one is pending is dropped, and its callback never
  // runs. Both the reply and the failure lower the flag, or no later request could start.
  if (matchmakingPending) return;
  if (!ServiceAddresses::isConfigured(ServiceAddresses::Service::SITE)) {
    openDialog(CONNECTION_ERROR, ScavengerWire::NO_SITE_BODY, true);
    return;
  }
  // Copied into both callbacks, so that their error texts name the site that was asked.
  std::string site = ServiceAddresses::siteUrl();
  auto failed = [site](const std::string&) {
    matchmakingPending = false;
    openDialog(CONNECTION_ERROR, ScavengerWire::requestFailedBody(site), true);
  };
  quorant::Dyn variables = quorant::Dyn::record();
  variables.set(FORM_VERSION, quorant::Dyn(AppInfo::VERSION));
  variables.set(FORM_PARTY, quorant::Dyn(partyCode));
  // Raised before the request is sent, so that an answer, however early, lowers it last.
  matchmakingPending = true;
  quorant::Web::send(
      site + MATCHMAKING_PATH, true, variables,
      [site, partyCode, callback = std::move(callback)](const std::string& reply) {
        matchmakingPending = false;
        ScavengerWire::MatchReply match = ScavengerWire::readMatchReply(reply, AppInfo::VERSION, partyCode, site);
        if (!match.server) {
          openDialog(CONNECTION_ERROR, match.errorBody, true);
          return;
        }
        // Just the address is stored here; connecting to it is left to the callback.
        WEBSOCKET_URI = *match.server;
        if (callback) callback();
      },
      failed);
}

// [SECTION] client messages

std::shared_ptr<Scavenger_Member> ScavengerManager::getMember(const std::string& id) {
  // Null entries are skipped. An unknown id gives null, which callers have to expect.
  for (const std::shared_ptr<Scavenger_Member>& m : members)
    if (m && m->id == id) return m;
  return nullptr;
}

// Returns false when the socket is not open. The text is then lost: nothing is queued for a later
// connection.
bool ScavengerManager::send(const std::string& text) {
  if (!get_socketConnected()) return false;
  socket->send(text);
  return true;
}

// Checked here as well as in `send`, so that without a connection the console is not cleared and
// the skin is not encoded. The skin must be loaded already.
void ScavengerManager::packetToServer_joinParty(const std::string& code) {
  if (!get_socketConnected()) return;
  Console::clearAll();
  send("jp" + code + "," + username + "," + getBytesFromImage(*SkinLoader::frames->image));
}

void ScavengerManager::packetToServer_leaveParty() { send("lp"); }

void ScavengerManager::packetToServer_createParty() {
  if (!get_socketConnected()) return;
  // Raised only when the request can go out; `initScavengerState` lowers it.
  creatingParty = true;
  send("cp" + username + "," + getBytesFromImage(*SkinLoader::frames->image));
}

std::string ScavengerManager::getBytesFromImage(quorant::Image& image) {
  return ScavengerWire::skinText(image.getPixels());
}

// Reports each item key once per game: a second find with the same key stops at the map. The
// connection is checked before the key is marked, so a find made while disconnected can still be
// reported later.
void ScavengerManager::packetToServer_foundItem(const quorant::Dyn& item) {
  if (!get_socketConnected()) return;
  std::string key = ScavengerWire::foundItemKey(item);
  if (alreadyAttemptedToCollect.count(key)) return;
  alreadyAttemptedToCollect[key] = true;
  send("fi" + key);
}

void ScavengerManager::packetToServer_sendChat(std::string_view text) { send("sc" + std::string(text)); }

void ScavengerManager::packetToServer_heartbeat(double x, double y, double xSpeed, double ySpeed,
                                                int32_t characterCurrentFrame, int32_t characterFrameNumber,
                                                int32_t characterFrameTimer, bool sneaking, bool wasSprinting,
                                                double collideY, int32_t dimension, int32_t dead) {
  if (!get_socketConnected()) return;
  // The values are matched by position, so their order here has to follow that of the type
  // `heartbeat` takes.
  send(ScavengerWire::heartbeat({x, y, xSpeed, ySpeed, characterCurrentFrame, characterFrameNumber, characterFrameTimer,
                                 sneaking, wasSprinting, collideY, dimension, dead}));
}

void ScavengerManager::packetToServer_changeDisplayName(const std::string& name, bool sendSkin) {
  if (!get_socketConnected()) return;
  // Saved when the request is made, before the server has answered; without a connection the saved
  // name stays as it was.
  GlobalSave::scavengerUsername = name;
  GlobalSave::save();
  std::string text = "cd" + name;
  // The skin is optional: the name "Ann" goes out as "cdAnn", followed by a comma and the skin
  // text when asked for.
  if (sendSkin) text += "," + getBytesFromImage(*SkinLoader::frames->image);
  send(text);
}

void ScavengerManager::packetToServer_playSolo() { send("ps"); }

void ScavengerManager::packetToServer_add30s() { send("a3"); }

void ScavengerManager::packetToServer_headSpin() { send("hs"); }

void ScavengerManager::packetToServer_joinLate() { send("jl"); }

void ScavengerManager::packetToServer_throwDirtBall(double speed, double angle) {
  if (!get_socketConnected()) return;
  send("db" + ScavengerWire::number(speed) + ";" + ScavengerWire::number(angle));
}

// Ball "42" that hit goes out as "dk42;1", a miss as "dk42;0".
void ScavengerManager::packetToServer_destroyDirtBall(const std::string& id, bool hit) {
  send("dk" + id + ";" + (hit ? "1" : "0"));
}

void ScavengerManager::packetToServer_changeHandItem(const quorant::Dyn& item) {
  if (!get_socketConnected()) return;
  // A null item is sent as the bare code, with no item text after it.
  send(item.isNull() ? std::string("ch") : "ch" + ScavengerWire::heldItem(item));
}

void ScavengerManager::packetToServer_kickMember(const Scavenger_Member& member) { send("km" + member.id); }

void ScavengerManager::packetToServer_ping() { send("pg"); }

// [SECTION] tests

void ScavengerManager::reset() {
  // Unlike `closeSocketState`, this neither calls `leaveGame` nor closes the socket; it drops the
  // reference and puts the fields back to their starting values.
  if (quorant::Quorant::instance)
    quorant::Quorant::instance->removeEventListener(quorant::Event::TICK,
                                                    quorant::EventListener(&ScavengerManager::tick));
  cancelReconnects();
  // Undoes an address taken over from matchmaking or a restart.
  WEBSOCKET_URI = ServiceAddresses::multiplayerUrl();
  socket = nullptr;
  socketConnecting = false;
  packetHandlers.clear();
  partyDeeplink.clear();
  serverWarning.clear();
  username.clear();
  userID.clear();
  userMember = nullptr;
  startTime.reset();
  endTime.reset();
  secondsFromEndToReveal = 0;
  secondsForIntro = 0;
  secondsForGameplay = 0;
  afkTimer.reset();
  items.clear();
  alreadyAttemptedToCollect.clear();
  completeLeaderboards.clear();
  members.clear();
  partyToken.clear();
  host.clear();
  isHost = false;
  isSpectating = false;
  creatingParty = false;
  rejoinToken.clear();
  rejoinTimestamp.reset();
  rejoinAttempts = 0;
  joinPartyCallback = nullptr;
  playerSkinsTexture = nullptr;
  lastSeenSomeone = 0;
  matchmakingPending = false;
#if VARNEL_TEST_HOOKS
  closeSocketProbe = nullptr;
  partySoundProbe = nullptr;
  partySoundSpeedProbe = nullptr;
#endif
}
VARNEL_RESET_STATICS(ScavengerManager::reset);
// Registered apart from `reset`, which leaves `shell` alone, so a direct call of `reset` keeps the
// application's dialogs reachable.
VARNEL_RESET_STATICS([] { ScavengerManager::shell = nullptr; });

}  // namespace varnel
