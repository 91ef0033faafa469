// The party's readers: the name, create and join replies, the heartbeat's events, and the member,
// item and find records inside them. Each reads the whole record before it answers and refuses it
// whole, with the reason, when a part it needs is missing or out of range.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"
#include "quorant/Mathz.hpp"
#include "scavenger/ScavengerWire.hpp"

namespace varnel {

using quorant::Dyn;

namespace wire_party_detail {

// The keys of the server's records, as it spells them.
namespace key {
// The same letter serves several records: "i" is a member's finds, a find's item index, a reply's
// intro and the payload of several events. A key has meaning only together with the record it is
// read from.
constexpr std::string_view ID = "id";
constexpr std::string_view NAME = "n";
constexpr std::string_view SKIN = "s";
constexpr std::string_view JOINED = "j";
constexpr std::string_view SPECTATOR = "sp";
constexpr std::string_view LEAVES = "x";
constexpr std::string_view FINDS = "i";
constexpr std::string_view FIND_INDEX = "i";
constexpr std::string_view FIND_SCORE = "s";
constexpr std::string_view FIND_TIME = "t";
constexpr std::string_view ITEM_TYPE = "type";
constexpr std::string_view TOOLTIP = "tt";
constexpr std::string_view TOOLTIP_TEXT = "t";
constexpr std::string_view SMALL_GRID = "sc";
constexpr std::string_view BIG_GRID = "bc";
constexpr std::string_view OUTPUT_COUNT = "oq";
constexpr std::string_view REPLY_MEMBER = "m";
constexpr std::string_view REPLY_USERNAME = "u";
constexpr std::string_view REPLY_SKIN = "s";
constexpr std::string_view TOKEN = "t";
constexpr std::string_view HOST = "h";
constexpr std::string_view MEMBERS = "m";
constexpr std::string_view SPECTATING = "sp";
constexpr std::string_view SINCE_START = "s";
constexpr std::string_view UNTIL_END = "e";
constexpr std::string_view INTRO = "i";
// The heartbeat's events.
constexpr std::string_view TYPE = "p";
// Holds a whole member record in a "0" event and a member's id in the events that read `who`.
constexpr std::string_view MEMBER = "m";
constexpr std::string_view REJOINED = "r";
constexpr std::string_view RESET_SCORES = "l";
constexpr std::string_view SEED = "s";
constexpr std::string_view ITEMS = "i";
constexpr std::string_view REVEAL = "r";
constexpr std::string_view FOUND = "i";
constexpr std::string_view STATE = "h";
constexpr std::string_view LINE = "d";
constexpr std::string_view HAND_ITEM = "i";
constexpr std::string_view BALL = "i";
constexpr std::string_view BALL_X = "x";
constexpr std::string_view BALL_Y = "y";
constexpr std::string_view BALL_SPEED = "s";
constexpr std::string_view BALL_ANGLE = "a";
constexpr std::string_view BALL_HIT = "h";
constexpr std::string_view IDLE_SECONDS = "s";
}  // namespace key

// "No game" and "no end" of the replies and the clock: a time at most this many seconds away.
constexpr double NO_TIME = -1000;

// Why a record is refused; caught at each reader's edge, never beyond this file.
struct Refused {
  std::string why;
};

using Wire = ScavengerWire;

// A value of a server record as text: its text form, as the system converts any value.
std::string text(const Dyn& value) { return value.toString(); }
// Only null gives none. An empty text stays a value, so a caller can tell "not sent" from "sent
// empty".
std::optional<std::string> optionalText(const Dyn& value) {
  if (value.isNull()) return std::nullopt;
  return text(value);
}

// Hands back the very reference it was given, so a call can be chained with `get`; the result
// lives no longer than the argument.
const Dyn& keyed(const Dyn& record, std::string_view what) {
  if (!record.isKeyed()) throw Refused{std::string(what) + " is not a record"};
  return record;
}

// A list whose elements are each read by `read`.
template <class Read>
auto listOf(const Dyn& list, const char* what, Read read) {
  // A Refused thrown by `read` is not caught here, so one bad element refuses the whole list. An
  // empty list is fine and gives an empty vector.
  if (!list.isArray()) throw Refused{std::string("the ") + what + " are not a list"};
  std::vector<decltype(read(list))> out;
  for (const Dyn& element : list.items()) out.push_back(read(element));
  return out;
}

// Only the item index can refuse a find; an unusable score or time just becomes none.
Wire::FoundRecord found(const Dyn& record) {
  keyed(record, "a find");
  const Dyn index = record.get(key::FIND_INDEX);
  if (!index.isNumber()) throw Refused{"a find without an item index"};
  // NaN fails both tests: it is refused too.
  if (!(index.asFloat() >= 0 && index.asFloat() < Wire::MAX_ITEM_INDEX + 1))
    throw Refused{"a find of item " + text(index) + ", beyond 0 to " + std::to_string(Wire::MAX_ITEM_INDEX)};
  Wire::FoundRecord f;
  // The range test ran on the untruncated number, so the conversion stays within 0 to
  // MAX_ITEM_INDEX: 3.7 becomes 3, and a fraction above the maximum drops to the maximum. A
  // negative fraction such as -0.5 was refused before it could turn into 0.
  f.index = quorant::Mathz::truncateToInt(index.asFloat());
  f.score = Wire::serverNumber(record.get(key::FIND_SCORE));
  f.collectionTime = Wire::serverNumber(record.get(key::FIND_TIME));
  return f;
}

// The "id" of a member or an item record, which it must have.
std::string requiredId(const Dyn& record, const std::string& what) {
  // `keyed` comes first, so `get` is only asked of a real record. Any id but null is accepted and
  // turned into text.
  const Dyn id = keyed(record, what).get(key::ID);
  if (id.isNull()) throw Refused{what + " without an id"};
  return text(id);
}

// Only a missing id or a bad find refuses a member; a missing name or skin becomes "".
Wire::MemberRecord member(const Dyn& record) {
  Wire::MemberRecord m;
  m.id = requiredId(record, "a member");
  m.username = optionalText(record.get(key::NAME)).value_or("");
  m.skin = optionalText(record.get(key::SKIN)).value_or("");
  m.joinedGame = Wire::flag(record.get(key::JOINED));
  m.isSpectator = Wire::flag(record.get(key::SPECTATOR));
  m.removeOnGameOver = Wire::flag(record.get(key::LEAVES));
  // Finds that are not a list count as no finds, but once there is a list, one bad find in it
  // refuses the member, and with it the party reply being read.
  const Dyn finds = record.get(key::FINDS);
  if (finds.isArray())
    for (const Dyn& f : finds.items()) m.finds.push_back(found(f));
  return m;
}

Wire::ItemRecord item(const Dyn& record) {
  Wire::ItemRecord i;
  i.id = requiredId(record, "an item");
  // None means no variant, while an empty text is a variant of its own, so the two must not be
  // merged here.
  i.type = optionalText(record.get(key::ITEM_TYPE));
  const Dyn source = record.get(key::TOOLTIP);
  // A missing tooltip is normal and leaves `i.tooltip` none; a tooltip of another kind than a
  // record refuses the item.
  if (!source.isNull()) {
    keyed(source, "a tooltip");
    Wire::TooltipSource t;
    t.text = optionalText(source.get(key::TOOLTIP_TEXT));
    if (const Dyn sc = source.get(key::SMALL_GRID); !sc.isNull())
      t.smallCells = listOf(sc, "small grid's cells", optionalText);
    if (const Dyn bc = source.get(key::BIG_GRID); !bc.isNull())
      t.bigCells = listOf(bc, "big grid's cells", optionalText);
    // A count that is missing, not a number or out of range stays none instead of refusing the
    // item; Scavenger_Item then takes 1.
    if (std::optional<double> oq = Wire::serverNumber(source.get(key::OUTPUT_COUNT)))
      t.outputCount = quorant::Mathz::truncateToInt(*oq);
    i.tooltip = std::move(t);
  }
  return i;
}

// A reply's object after its leading "1".
Dyn replyObject(std::string_view body) {
  // The emptiness test must come first, as body[0] may not be read from an empty view.
  if (body.empty() || body[0] != '1') throw Refused{"not a reply"};
  Dyn object;
  try {
    object = quorant::Json::parse(body.substr(1));
  } catch (const quorant::JsonError& e) {
    // `guarded` catches Refused only, so a parse error has to be turned into one here or it would
    // escape the reader.
    throw Refused{e.what()};
  }
  // `keyed` returns a reference to the local `object`; returning a Dyn by value copies it before
  // that local is gone.
  return keyed(object, "the reply");
}

// Turns the server's far past mark into none: -30 stays -30, while -1000 and anything lower is
// none. A missing or unusable number is none too.
std::optional<double> timeAway(const Dyn& value) {
  std::optional<double> seconds = Wire::serverNumber(value);
  if (seconds && *seconds <= NO_TIME) return std::nullopt;
  return seconds;
}

// Zero, negative, missing and unusable numbers all read as none, so a caller that gets a value may
// rely on it being above zero.
std::optional<double> positive(const Dyn& value) {
  std::optional<double> v = Wire::serverNumber(value);
  if (v && *v > 0) return v;
  return std::nullopt;
}

// The fields are views into `h`, which must outlive the call; the result keeps numbers and flags
// only, so a temporary text may be passed.
Wire::MemberState state(std::string_view h) {
  // The fields in the order the members send them; a missing one reads as no text.
  std::vector<std::string_view> fields;
  size_t start = 0;
  // Stops after twelve fields; whatever follows the twelfth is ignored.
  while (fields.size() < 12) {
    size_t semi = h.find(';', start);
    // An empty field keeps its place: "5;;7" gives "5", "" and "7". After a trailing ";" `start`
    // equals the length of `h`, where substr still gives an empty view.
    fields.push_back(h.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  // Makes every index up to 11 valid for the reads below. For "1;2" ten empty fields are added,
  // which read as NaN for the numbers and false for the flags.
  fields.resize(12, std::string_view());
  auto n = [&](size_t i) { return Wire::parsedNumber(fields[i]); };
  Wire::MemberState s;
  s.x = n(0);
  s.y = n(1);
  s.xSpeed = n(2);
  s.ySpeed = n(3);
  s.characterCurrentFrame = n(4);
  s.characterFrameNumber = n(5);
  s.characterFrameTimer = n(6);
  s.sneaking = fields[7] == "1";
  s.wasSprinting = fields[8] == "1";
  s.collideY = n(9);
  s.dimension = n(10);
  s.dead = n(11);
  return s;
}

// Goes through the text form, so a number and a text holding one are both accepted, unlike
// `serverNumber`, which takes numbers only. The result may be NaN or infinite.
double parsed(const Dyn& value) { return value.isNull() ? std::nan("") : Wire::parsedNumber(text(value)); }

// Picks the event by the text of its type. The types exclude one another, so the order of the
// tests does not matter; a Refused from a nested record refuses the whole event.
Wire::Event event(const Dyn& e) {
  const std::string type = Wire::eventType(e);
  const std::string who = text(e.get(key::MEMBER));
  if (type == "0") return Wire::MemberJoinedEvent{member(e.get(key::MEMBER))};
  if (type == "1") {
    Wire::ClockEvent c;
    c.rejoined = Wire::serverNumber(e.get(key::REJOINED)) == 1.0;
    c.intro = positive(e.get(key::INTRO));
    // A missing or unusable time counts as 0 here, whereas `timeAway` makes it none in a party
    // reply. The next line may dereference because value_or has just filled the field.
    c.sinceStart = Wire::serverNumber(e.get(key::SINCE_START)).value_or(0);
    if (*c.sinceStart <= NO_TIME) c.sinceStart.reset();
    c.untilEnd = Wire::serverNumber(e.get(key::UNTIL_END)).value_or(0);
    if (*c.untilEnd <= NO_TIME) c.untilEnd.reset();
    return c;
  }
  if (type == "2") {
    Wire::NewGameEvent g;
    // Scores are reset only when the number 0 was sent: a missing value is none, and none never
    // equals 0.0.
    g.resetScores = Wire::serverNumber(e.get(key::RESET_SCORES)) == 0.0;
    g.seed = text(e.get(key::SEED));
    // A null element becomes an empty entry instead of being dropped, since finds refer to items
    // by index and every later item would otherwise shift.
    g.items = listOf(e.get(key::ITEMS), "items",
                     [](const Dyn& i) { return i.isNull() ? std::nullopt : std::optional(item(i)); });
    g.secondsFromEndToReveal = quorant::Mathz::truncateToInt(Wire::serverNumber(e.get(key::REVEAL)).value_or(0));
    return g;
  }
  if (type == "3") return Wire::GameOverEvent{};
  // Elements go straight to `item`, without the null case of a new game.
  if (type == "4") return Wire::FinalItemsEvent{listOf(e.get(key::ITEMS), "items", item)};
  if (type == "5") return Wire::FoundEvent{who, found(e.get(key::FOUND))};
  if (type == "6") return Wire::StateEvent{who, state(text(e.get(key::STATE)))};
  if (type == "7") return Wire::HeadSpinEvent{who};
  if (type == "8") return Wire::ChatEvent{who, text(e.get(key::LINE))};
  // A malformed hand item does not refuse the event; `readHandItem` gives an empty array for it.
  if (type == "9") return Wire::HandItemEvent{who, Wire::readHandItem(e.get(key::HAND_ITEM))};
  if (type == "11") return Wire::JoinedGameEvent{who};
  if (type == "12")
    return Wire::DirtBallThrownEvent{who,
                                     text(e.get(key::BALL)),
                                     parsed(e.get(key::BALL_X)),
                                     parsed(e.get(key::BALL_Y)),
                                     parsed(e.get(key::BALL_SPEED)),
                                     parsed(e.get(key::BALL_ANGLE))};
  if (type == "13") return Wire::DirtBallGoneEvent{text(e.get(key::BALL)), Wire::flag(e.get(key::BALL_HIT))};
  if (type == "14") {
    double s = parsed(e.get(key::IDLE_SECONDS));
    // NaN, infinite and oversized idle times become 0, so the event carries a finite number.
    return Wire::IdleEvent{std::isfinite(s) && std::fabs(s) <= Wire::MAX_NUMBER ? s : 0};
  }
  // An unlisted type, "10" for instance, is no error: the event is kept as text and the caller
  // decides.
  return Wire::UnknownEvent{text(e)};
}

// Runs one reader and turns a Refused into `error`. `value` is assigned only once `read` has
// returned, so a refused record leaves no half-filled value behind. Other exceptions pass through.
template <class T, class F>
Wire::Read<T> guarded(F read) {
  Wire::Read<T> out;
  try {
    out.value = read();
  } catch (const Refused& r) {
    out.error = r.why;
  }
  return out;
}

}  // namespace wire_party_detail

ScavengerWire::Read<ScavengerWire::NameReply> ScavengerWire::readNameReply(std::string_view body) {
  using namespace wire_party_detail;
  return guarded<NameReply>([&] {
    const Dyn object = replyObject(body);
    NameReply r;
    // The member and the skin may be absent without refusing the reply; they stay none.
    r.member = optionalText(object.get(key::REPLY_MEMBER));
    r.username = text(object.get(key::REPLY_USERNAME));
    r.skin = optionalText(object.get(key::REPLY_SKIN));
    return r;
  });
}

ScavengerWire::Read<ScavengerWire::PartyReply> ScavengerWire::readPartyReply(std::string_view body) {
  using namespace wire_party_detail;
  return guarded<PartyReply>([&] {
    const Dyn object = replyObject(body);
    PartyReply r;
    r.token = text(object.get(key::TOKEN));
    r.host = text(object.get(key::HOST));
    r.spectating = serverNumber(object.get(key::SPECTATING)) == 1.0;
    r.sinceStart = timeAway(object.get(key::SINCE_START));
    r.untilEnd = timeAway(object.get(key::UNTIL_END));
    r.intro = positive(object.get(key::INTRO));
    // The list itself is required, and one refused member refuses the whole reply.
    r.members = listOf(object.get(key::MEMBERS), "members", member);
    return r;
  });
}

ScavengerWire::Read<ScavengerWire::MemberRecord> ScavengerWire::readMember(const Dyn& record) {
  using namespace wire_party_detail;
  return guarded<MemberRecord>([&] { return member(record); });
}

ScavengerWire::Read<ScavengerWire::FoundRecord> ScavengerWire::readFound(const Dyn& record) {
  using namespace wire_party_detail;
  return guarded<FoundRecord>([&] { return found(record); });
}

ScavengerWire::Read<ScavengerWire::ItemRecord> ScavengerWire::readItem(const Dyn& record) {
  using namespace wire_party_detail;
  return guarded<ItemRecord>([&] { return item(record); });
}

// Only splits the heartbeat into its events, and expects no leading "1". The elements are returned
// unread, so a bad event is found when it is passed to `readEvent`.
ScavengerWire::Read<std::vector<Dyn>> ScavengerWire::readHeartbeat(std::string_view body) {
  using namespace wire_party_detail;
  return guarded<std::vector<Dyn>>([&] {
    Dyn list;
    try {
      list = quorant::Json::parse(body);
    } catch (const quorant::JsonError& e) {
      throw Refused{e.what()};
    }
    if (!list.isArray()) throw Refused{"the heartbeat is not a list"};
    return list.items();
  });
}

ScavengerWire::Read<ScavengerWire::Event> ScavengerWire::readEvent(const Dyn& e) {
  using namespace wire_party_detail;
  return guarded<Event>([&] { return event(e); });
}

std::string ScavengerWire::eventType(const Dyn& e) { return e.get(wire_party_detail::key::TYPE).toString(); }

Dyn ScavengerWire::readHandItem(const Dyn& json) {
  using namespace wire_party_detail;
  Dyn item;
  // A value that is not a string leaves `item` null, which fails the test below just like text
  // that does not parse.
  if (json.isString()) {
    try {
      item = quorant::Json::parse(json.asString());
    } catch (const quorant::JsonError&) {
      item = Dyn();
    }
  }
  // The array and size tests stand first so that the four positions are looked at only when they
  // exist.
  const bool isItem = item.isArray() && item.size() == 4 && item.get(ItemView::TYPE).isString() &&
                      item.get(ItemView::COUNT).isNumber() && item.get(ItemView::DAMAGE).isNumber() &&
                      item.get(ItemView::EXTRAS).isRecord();
  if (!isItem) return Dyn::array();
  // The extras are replaced through a temporary view over `item`, and `item` is what is returned.
  ItemView(item).setExtras(quorant::Helpers::mappifyObjectsInMap(item.get(ItemView::EXTRAS)));
  return item;
}

// Reads the number at the start of a text and ignores what follows it: "12abc" gives 12, and a
// text without a leading number gives NaN.
double ScavengerWire::parsedNumber(std::string_view s) {
  using namespace wire_party_detail;
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
    ++i;
  std::string_view rest = s.substr(i);
  bool negative = false;
  // from_chars accepts no leading "+", so the sign is taken off by hand and applied at the end.
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // A sign must be followed by the number itself: "+-5" and "--5" are no numbers.
  if (rest.empty() || rest[0] == '+' || rest[0] == '-') return std::nan("");
  double v = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v, std::chars_format::general);
  if (ec == std::errc::invalid_argument) return std::nan("");
  if (ec == std::errc::result_out_of_range) {
    // Too large is infinite, too small is zero: an exponent with a "-" is the small kind.
    std::string_view taken(rest.data(), static_cast<size_t>(end - rest.data()));
    // from_chars leaves `v` untouched when out of range, so the value is chosen here: "1e-999"
    // gives 0, "1e999" and an overlong row of digits give infinity.
    size_t e = taken.find_first_of("eE");
    v = e != std::string_view::npos && e + 1 < taken.size() && taken[e + 1] == '-' ? 0.0 : HUGE_VAL;
  }
  return negative ? -v : v;
}

// The type is tested before the value is read, so a text such as "5" is none, not 5. Any number
// returned is finite and within MAX_NUMBER either way.
std::optional<double> ScavengerWire::serverNumber(const Dyn& value) {
  using namespace wire_party_detail;
  if (!value.isNumber()) return std::nullopt;
  double v = value.asFloat();
  if (!std::isfinite(v) || std::fabs(v) > MAX_NUMBER) return std::nullopt;
  return v;
}

// Compares text, so the string "1" counts as set; everything else, null included, is false.
bool ScavengerWire::flag(const Dyn& value) { return value.toString() == "1"; }

}  // namespace varnel
