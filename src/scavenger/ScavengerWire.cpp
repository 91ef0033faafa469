/*
 * Translates between the server's semicolon-separated text and typed values. Incoming text is
 * first cut into a code and a body; the restart, welcome and matchmaking readers then pick their
 * branch from the first field or character and fall back to defaults or an error text when a part
 * is missing. Numbers are parsed strictly and clamped before they are narrowed to integers. Going
 * out, the heartbeat passes its fractional values through one number formatter, while items go out
 * as JSON and skins as Base64. The functions share no state; split pieces are views, so the source
 * text must outlive them, whereas the records' strings are copies.
 */
#include "scavenger/ScavengerWire.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "items/ItemView.hpp"
#include "quorant/Base64.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"
#include "quorant/Web.hpp"

namespace varnel {

namespace {

// Gives at least one field even for an empty body, so a caller may read index 0 unchecked. Empty
// fields keep their place: "1;;5" becomes "1", "" and "5".
std::vector<std::string_view> splitFields(std::string_view body) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t semi = body.find(';', start);
    if (semi == std::string_view::npos) {
      fields.push_back(body.substr(start));
      return fields;
    }
    fields.push_back(body.substr(start, semi - start));
    start = semi + 1;
  }
}

// A whole field as a finite decimal number ("5", "2.5", "-1", "1e3"); none otherwise.
std::optional<double> decimal(std::string_view field) {
  if (field.empty()) return std::nullopt;
  double v = 0;
  // from_chars ignores the locale and skips no spaces, so " 5" fails. The end check turns away
  // "5s", and the finite check turns away "inf" and "nan", which from_chars accepts.
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The matchmaking reply's key of the server address.
constexpr const char* SERVER_KEY = "s";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

// Cuts at the first ";" only, so the body keeps its own separators: "a;b;c" gives "a" and "b;c",
// and "a;" gives an empty body.
std::optional<ScavengerWire::Message> ScavengerWire::readMessage(std::string_view text) {
  size_t semi = text.find(';');
  if (semi == std::string_view::npos) return std::nullopt;
  return Message{text.substr(0, semi), text.substr(semi + 1)};
}

// An empty body counts as a refusal with an empty reason. "1abc" is accepted with the id "abc".
ScavengerWire::Welcome ScavengerWire::readWelcome(std::string_view body) {
  Welcome w;
  if (!body.empty() && body[0] == '1') {
    w.accepted = true;
    w.userID = std::string(body.substr(1));
    return w;
  }
  w.reason = body.empty() ? std::string() : std::string(body.substr(1));
  w.tooManyConnections = body.size() >= 2 && body[1] == '1';
  return w;
}

ScavengerWire::Restart ScavengerWire::readRestart(std::string_view body, std::string_view currentUri) {
  Restart r;
  std::vector<std::string_view> fields = splitFields(body);
  r.rejoin = fields[0] == "1";
  if (!r.rejoin) return r;
  if (fields.size() > 1) r.token = std::string(fields[1]);
  double maxSeconds = static_cast<double>(MAX_REJOIN_DELAY_MILLIS) / 1000.0;
  // The seconds are clamped while still a double: converting a huge value such as 1e300 to an
  // integer would be undefined. A missing or malformed field counts as 0.
  double d = std::clamp(decimal(fields.size() > 2 ? fields[2] : std::string_view()).value_or(0.0), 0.0, maxSeconds);
  r.delayMillis = std::clamp(static_cast<int64_t>(std::floor(d * 1000.0)), int64_t{0}, MAX_REJOIN_DELAY_MILLIS);
  if (std::optional<double> w = decimal(fields.size() > 3 ? fields[3] : std::string_view())) {
    // Uses the clamped delay. For "1;tok;5;66" the delay is 5000 ms and the attempts are floor((66
    // - 5 - 1) / 3) = 20; a field 3 of 4 gives -1, raised to 0.
    double attempts = std::floor((*w - d - 1.0) / 3.0);
    r.attempts = static_cast<int32_t>(std::clamp(attempts, 0.0, static_cast<double>(MAX_REJOIN_ATTEMPTS)));
  }
  if (fields.size() > 4 && !fields[4].empty()) {
    bool secureNow = startsWith(currentUri, "wss://");
    bool ok = secureNow ? startsWith(fields[4], "wss://") : isWebSocketAddress(fields[4]);
    if (ok)
      r.address = std::string(fields[4]);
    else
      r.addressRefused = true;
  }
  return r;
}

ScavengerWire::MatchReply ScavengerWire::readMatchReply(std::string_view reply, std::string_view version,
                                                        std::string_view partyCode, std::string_view siteUrl) {
  MatchReply m;
  std::string unrecognised =
      "An unknown error occurred while matching you to a Scavenger Hunt server. Check your connection to the " +
      std::string(siteUrl) + " website.";
  // The first character decides: "1" is followed by variables, "0" by an error code. Anything
  // else, and a success without a usable server entry, ends in the same general error text.
  if (!reply.empty() && reply[0] == '1') {
    quorant::Dyn variables = quorant::Web::parseVariables(reply.substr(1));
    quorant::Dyn server = variables[SERVER_KEY];
    if (!server.isString() || server.asString().empty()) {
      m.errorBody = unrecognised;
      return m;
    }
    std::string uri = server.asString();
    if (!isWebSocketAddress(uri)) uri = "wss://" + uri;
    m.server = uri;
    return m;
  }
  if (reply.empty() || reply[0] != '0') {
    m.errorBody = unrecognised;
    return m;
  }
  // A bare "0" has no code; the zero character stands in and leads to the default case, whose
  // substr(1) is then empty.
  char code = reply.size() > 1 ? reply[1] : '\0';
  switch (code) {
    case '1':
      m.errorBody = "No server found that supports version " + std::string(version) + ". Please try a newer version of Varnel.";
      break;
    case '2':
      m.errorBody = "That party requires a newer version of Varnel. Try playing on the same version as the host.";
      break;
    case '3':
      m.errorBody = "That party requires an older version of Varnel. Try playing on the same version as the host.";
      break;
    case '4':
      m.errorBody = "No server found that supports version " + std::string(version) + ".";
      break;
    case '5':
      m.errorBody = "Party code '" + std::string(partyCode) + "' not recognized.";
      break;
    case '6':
      m.errorBody =
          "Sorry, Scavenger Hunt is under maintenance right now! Check the Varnel Discord in case of any announcements.";
      break;
    case '7':
      // The text after the code goes to the dialog as sent. Reaching this case proves two
      // characters, so substr(2) cannot throw.
      m.errorBody = std::string(reply.substr(2));
      break;
    default:
      m.errorBody = "Unknown error code:\n" + std::string(reply.substr(1));
      break;
  }
  return m;
}

std::string ScavengerWire::requestFailedBody(std::string_view siteUrl) {
  return "Double check your connection to the " + std::string(siteUrl) + " website, or adjust your firewall settings.";
}

std::string ScavengerWire::number(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

double ScavengerWire::roundTwo(double v) {
  if (!std::isfinite(v)) return 0;
  // Halves round upwards, also below zero: -0.125 becomes floor(-12.5 + 0.5) / 100 = -0.12.
  double r = std::floor(v * 100 + 0.5) / 100;
  return r == 0 ? 0.0 : r;  // no "-0"
}

std::string ScavengerWire::heldItem(const quorant::Dyn& item) {
  ItemView view(item);
  quorant::Dyn damage = view.damageValue();
  if (damage.isNull() || ItemView::text(damage).empty()) {
    view.setDamage(0);
    // Read again after the write, so that the list carries the 0 and not the earlier null or empty
    // value.
    damage = view.damageValue();
  }
  // Each part a JSON value: a type or a count with a quote in it cannot end the list early.
  std::string out = "[";
  out += quorant::Json::stringify(quorant::Dyn(view.type()));
  out += ",";
  out += quorant::Json::stringify(view.countValue());
  out += ",";
  out += quorant::Json::stringify(damage);
  out += ",";
  out += quorant::Json::stringify(quorant::Helpers::objectifyObjectsInMap(view.extras()));
  out += "]";
  return out;
}

std::string ScavengerWire::foundItemKey(const quorant::Dyn& item) {
  ItemView view(item);
  return view.type() + ";" + ItemView::text(view.extra("type"));
}

std::string ScavengerWire::skinText(std::span<const uint8_t> argb) { return quorant::Base64::encode(argb); }

std::string ScavengerWire::heartbeat(const Heartbeat& h) {
  auto b = [](bool v) { return v ? "1" : "0"; };
  // The code is joined straight to the first value, and no ";" follows the last:
  // "hb1.5;64;0;-0.25;0;3;1;0;1;0;0;0".
  std::string out = "hb";
  out += number(roundTwo(h.x)) + ";" + number(roundTwo(h.y)) + ";" + number(roundTwo(h.xSpeed)) + ";" +
         number(roundTwo(h.ySpeed)) + ";";
  out += std::to_string(h.characterCurrentFrame) + ";" + std::to_string(h.characterFrameNumber) + ";" +
         std::to_string(h.characterFrameTimer) + ";";
  out += std::string(b(h.sneaking)) + ";" + b(h.wasSprinting) + ";";
  out += number(std::isfinite(h.collideY) ? h.collideY : 0.0) + ";";
  out += std::to_string(h.dimension) + ";" + std::to_string(h.dead);
  return out;
}

std::string ScavengerWire::quoted(std::string_view text) {
  // Steps back while the byte at the cut is a UTF-8 continuation byte. With 63 ASCII bytes and
  // then a two-byte character, the cut moves from 64 to 63 and drops that character whole.
  size_t cut = std::min(text.size(), QUOTED_CHARACTERS);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out;
  for (char c : text.substr(0, cut)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  return out;
}

bool ScavengerWire::isWebSocketAddress(std::string_view url) { return startsWith(url, "ws://") || startsWith(url, "wss://"); }

}  // namespace varnel
