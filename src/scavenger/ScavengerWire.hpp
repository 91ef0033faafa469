// The Scavenger Hunt server's text forms: what the client makes of a server message before
// anything acts on it (the code and body of a message, the welcome, the restart notice, the
// matchmaking reply, the party replies, the heartbeat's events and the member, item and find
// records inside them), and the value forms of the client's messages (numbers, the held item,
// the skin).
//
// Everything that arrives is outside data: each reader takes any text and gives a typed record
// whose fields are in range, or says why it cannot; nothing here raises or keeps state. The
// party's readers (ScavengerWire_party.cpp) are all-or-nothing: a record is refused whole, so a
// refused message changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quorant/Dyn.hpp"

namespace varnel {

class ScavengerWire {
 public:
  // A restart notice's limits: a server cannot park the client for longer, or make it knock
  // more often.
  static constexpr int64_t MAX_REJOIN_DELAY_MILLIS = 600000;
  static constexpr int32_t MAX_REJOIN_ATTEMPTS = 1000;
  // How much of a message a diagnostic line quotes.
  static constexpr size_t QUOTED_CHARACTERS = 64;

  // One server message: the code before the first ";", the body after it.
  // Views into the text read: valid while it is, unchanged.
  struct Message {
    std::string_view code;
    std::string_view body;
  };
  // None when the text has no ";".
  static std::optional<Message> readMessage(std::string_view text);

  // The welcome body: "1" and the id, or a refusal and its reason.
  struct Welcome {
    bool accepted = false;
    std::string userID;
    // Everything after the first character of a refusal.
    std::string reason;
    // A refusal with the reason "1".
    bool tooManyConnections = false;
  };
  static Welcome readWelcome(std::string_view body);

  // The restart body, fields separated by ";".
  struct Restart {
    // Field 0 is "1": rejoin; otherwise the connection ends.
    bool rejoin = false;
    std::string token;
    // floor(field 2 seconds × 1000), within 0 to MAX_REJOIN_DELAY_MILLIS; 0 for no number.
    int64_t delayMillis = 0;
    // floor((field 3 − field 2 − 1) / 3), within 0 to MAX_REJOIN_ATTEMPTS; 0 when field 3 is
    // no number.
    int32_t attempts = 0;
    // Field 4 when it is a ws:// or wss:// address that keeps a secure connection secure.
    std::optional<std::string> address;
    // Field 4 was there, not empty, and refused.
    bool addressRefused = false;
  };
  // `currentUri`: the address the client is connected to.
  static Restart readRestart(std::string_view body, std::string_view currentUri);

  // The matchmaking reply. `version` and `partyCode` as sent, `siteUrl` the site asked.
  struct MatchReply {
    // The server's address ("wss://" put in front of one without a ws scheme); none on failure.
    std::optional<std::string> server;
    // The dialog body on failure.
    std::string errorBody;
  };
  static MatchReply readMatchReply(std::string_view reply, std::string_view version, std::string_view partyCode,
                                   std::string_view siteUrl);
  // The body shown when the matchmaking request itself failed.
  static std::string requestFailedBody(std::string_view siteUrl);
  // The body shown instead of a request when this copy has no site to ask.
  static constexpr const char* NO_SITE_BODY =
      "This copy of Varnel has no Scavenger Hunt site configured, so it cannot create or join a party.";

  // A decimal number as "%.15g" writes it, with "." whatever the locale.
  static std::string number(double v);
  // Positions and speeds of the heartbeat: floor(v × 100 + 0.5) / 100; a non-finite value is 0.
  static double roundTwo(double v);
  // The held item: ["type",count,damage,{extras}], every part a JSON value. A null or "" damage
  // becomes the integer 0 in the item value itself first.
  static std::string heldItem(const quorant::Dyn& item);
  // The found-item key: type + ";" + the extras' "type" entry (nothing after ";" without one).
  static std::string foundItemKey(const quorant::Dyn& item);
  // The skin: its pixels from the top row down, each as alpha, red, green, blue (the order
  // Image::getPixels gives them), in Base64.
  static std::string skinText(std::span<const uint8_t> argb);

  // The heartbeat's twelve values.
  struct Heartbeat {
    double x = 0, y = 0, xSpeed = 0, ySpeed = 0;
    int32_t characterCurrentFrame = 0, characterFrameNumber = 0, characterFrameTimer = 0;
    bool sneaking = false, wasSprinting = false;
    double collideY = 0;
    int32_t dimension = 0, dead = 0;
  };
  static std::string heartbeat(const Heartbeat& h);

  // --- the party's messages and records (ScavengerWire_party.cpp) ---

  // A record read, or why not.
  template <class T>
  struct Read {
    std::optional<T> value;
    std::string error;
  };

  // A find may name an item index from 0 to this: the member's list of finds by index grows to
  // it, so a larger one would let one event ask for gigabytes.
  static constexpr int32_t MAX_ITEM_INDEX = 1000;
  // The server's numbers (times, points, counts) lie within this; a larger one counts as missing.
  static constexpr double MAX_NUMBER = 1e9;

  // A find: {"i": the item's index, "s": points, "t": the server's time of the find}.
  struct FoundRecord {
    int32_t index = 0;
    std::optional<double> score;
    std::optional<double> collectionTime;
  };
  // A member: "id" (required), "n" name ("" without), "s" skin text, "j" in the game, "sp"
  // spectator, "x" leaves when the game ends (each "1" for yes), "i" finds (none unless a list).
  struct MemberRecord {
    std::string id;
    std::string username;
    std::string skin;
    bool joinedGame = false;
    bool isSpectator = false;
    bool removeOnGameOver = false;
    std::vector<FoundRecord> finds;
  };
  // An item's tooltip source: "t" text, "sc" and "bc" the cells of the small and big crafting
  // grids (none for an empty cell), "oq" the recipe's output count.
  struct TooltipSource {
    std::optional<std::string> text;
    std::optional<std::vector<std::optional<std::string>>> smallCells;
    std::optional<std::vector<std::optional<std::string>>> bigCells;
    std::optional<int32_t> outputCount;
  };
  // An item to find: "id" (required), "type" its variant, "tt" its tooltip source.
  struct ItemRecord {
    std::string id;
    std::optional<std::string> type;
    std::optional<TooltipSource> tooltip;
  };

  // The name reply after its "1": "m" whose name changed (none: the player's own), "u" the name,
  // "s" a new skin text.
  struct NameReply {
    std::optional<std::string> member;
    std::string username;
    std::optional<std::string> skin;
  };
  // The create and join replies after their "1": "t" the party code, "h" the host, "m" the
  // members; the join's "sp" (spectating), "s" seconds since the start and "e" until the end
  // (none for missing, or at most -1000: no such time), "i" the intro's seconds.
  struct PartyReply {
    std::string token;
    std::string host;
    bool spectating = false;
    std::optional<double> sinceStart;
    std::optional<double> untilEnd;
    std::optional<double> intro;
    std::vector<MemberRecord> members;
  };
  static Read<NameReply> readNameReply(std::string_view body);
  static Read<PartyReply> readPartyReply(std::string_view body);
  static Read<MemberRecord> readMember(const quorant::Dyn& record);
  static Read<FoundRecord> readFound(const quorant::Dyn& record);
  static Read<ItemRecord> readItem(const quorant::Dyn& record);

  // The heartbeat's events, by their "p". A member is named by "m" (its text form).
  struct MemberJoinedEvent {  // "0"
    MemberRecord member;
  };
  // "1": "r" 1 ends a rejoin; "i" the intro's seconds (none unless above 0); "s" seconds since
  // the start and "e" until the end: 0 (now) when missing, none (no such time) at most -1000.
  struct ClockEvent {
    bool rejoined = false;
    std::optional<double> intro;
    std::optional<double> sinceStart;
    std::optional<double> untilEnd;
  };
  struct NewGameEvent {        // "2"
    bool resetScores = false;  // "l" is 0
    std::string seed;
    std::vector<std::optional<ItemRecord>> items;  // none: kept secret
    int32_t secondsFromEndToReveal = 0;            // "r", 0 without
  };
  struct GameOverEvent {};  // "3"
  struct FinalItemsEvent {  // "4"
    std::vector<ItemRecord> items;
  };
  struct FoundEvent {  // "5"
    std::string member;
    FoundRecord find;
  };
  // A member's reported state: "h", twelve values joined by ";"; a missing one is NaN or false.
  struct MemberState {
    double x = 0, y = 0, xSpeed = 0, ySpeed = 0;
    double characterCurrentFrame = 0, characterFrameNumber = 0, characterFrameTimer = 0;
    bool sneaking = false, wasSprinting = false;
    double collideY = 0, dimension = 0, dead = 0;
  };
  struct StateEvent {  // "6"
    std::string member;
    MemberState state;
  };
  struct HeadSpinEvent {  // "7"
    std::string member;
  };
  struct ChatEvent {  // "8"
    std::string member;
    std::string line;
  };
  struct HandItemEvent {  // "9": the item, or the empty hand ([]) for anything that is not one
    std::string member;
    quorant::Dyn item;
  };
  struct JoinedGameEvent {  // "11"
    std::string member;
  };
  struct DirtBallThrownEvent {  // "12"
    std::string member;
    std::string ball;
    double x = 0, y = 0, speed = 0, angle = 0;
  };
  struct DirtBallGoneEvent {  // "13"
    std::string ball;
    bool hit = false;
  };
  struct IdleEvent {  // "14": the seconds until the party closes, 0 without
    double seconds = 0;
  };
  struct UnknownEvent {  // any other "p": the event's text form
    std::string text;
  };
  using Event = std::variant<MemberJoinedEvent, ClockEvent, NewGameEvent, GameOverEvent, FinalItemsEvent, FoundEvent,
                             StateEvent, HeadSpinEvent, ChatEvent, HandItemEvent, JoinedGameEvent, DirtBallThrownEvent,
                             DirtBallGoneEvent, IdleEvent, UnknownEvent>;
  // The heartbeat's body: a JSON list of events.
  static Read<std::vector<quorant::Dyn>> readHeartbeat(std::string_view body);
  static Read<Event> readEvent(const quorant::Dyn& event);
  // An event's "p" as text.
  static std::string eventType(const quorant::Dyn& event);
  // A hand item sent as JSON text: the item value (its extras as a map), or the empty hand [].
  static quorant::Dyn readHandItem(const quorant::Dyn& text);

  // A value's text read as a number the way a browser's parseFloat reads it: leading spaces
  // skipped, the longest number at the start taken, anything after it ignored; NaN when the text
  // does not start with a number.
  static double parsedNumber(std::string_view text);
  // A JSON number (only) from the server: none when missing, no number, not finite or beyond
  // MAX_NUMBER either way.
  static std::optional<double> serverNumber(const quorant::Dyn& value);
  // A value's text form is exactly "1".
  static bool flag(const quorant::Dyn& value);

  // A text as a diagnostic line may quote it: at most QUOTED_CHARACTERS bytes (whole UTF-8
  // characters), control characters as "?".
  static std::string quoted(std::string_view text);
  // Whether an address is ws:// or wss://.
  static bool isWebSocketAddress(std::string_view url);
};

}  // namespace varnel
