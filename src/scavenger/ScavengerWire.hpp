// The Scavenger Hunt server's text forms: what the client makes of a server message before
// anything acts on it (the code and body of a message, the welcome, the restart notice, the
// matchmaking reply), and the value forms of the client's messages (numbers, the held item, the
// skin).
//
// Everything that arrives is outside data: each reader takes any text and gives a typed record
// whose fields are in range; nothing here raises or keeps state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

  // A text as a diagnostic line may quote it: at most QUOTED_CHARACTERS bytes (whole UTF-8
  // characters), control characters as "?".
  static std::string quoted(std::string_view text);
  // Whether an address is ws:// or wss://.
  static bool isWebSocketAddress(std::string_view url);
};

}  // namespace varnel
