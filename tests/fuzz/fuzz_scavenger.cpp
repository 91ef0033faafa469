// Fuzz target for what the Scavenger Hunt client makes of the server's texts: a message split
// into code and body, the welcome, the restart notice (from a ws:// and a wss:// connection) and
// the matchmaking reply, the diagnostic quote of a message; the party's replies (name, create and
// join), the heartbeat's events with the member, find and item records inside them (and the items
// to find built from those), and the numbers read from text.
//
// Any text must give a record within its ranges, or a reason, without a crash, leak, hang or
// undefined behaviour.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "items/ItemView.hpp"
#include "scavenger/ScavengerWire.hpp"
#include "scavenger/Scavenger_Item.hpp"

using varnel::ScavengerWire;

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

template <class T>
void requireReadOrReason(const ScavengerWire::Read<T>& read) {
  require(read.value.has_value() != !read.error.empty());
}

bool inRange(const std::optional<double>& v) {
  return !v || (std::isfinite(*v) && std::fabs(*v) <= ScavengerWire::MAX_NUMBER);
}

void checkFind(const ScavengerWire::FoundRecord& f) {
  require(f.index >= 0 && f.index <= ScavengerWire::MAX_ITEM_INDEX);
  require(inRange(f.score) && inRange(f.collectionTime));
}

void checkMember(const ScavengerWire::MemberRecord& m) {
  for (const auto& f : m.finds) checkFind(f);
}

// An item to find made from the record: its value and recipes hold the one extras record.
void checkItem(const ScavengerWire::ItemRecord& record) {
  varnel::Scavenger_Item item(record);
  require(varnel::ItemView(item.item).extras().same(item.extras));
  for (const quorant::Dyn* list : {&item.tooltipData.sc, &item.tooltipData.bc}) {
    if (list->isNull()) continue;
    require(list->isArray() && list->size() >= 1);
    require(varnel::ItemView(list->get(static_cast<int32_t>(list->size() - 1))).extras().same(item.extras));
  }
}

void checkEvent(const ScavengerWire::Event& event) {
  using W = ScavengerWire;
  if (auto* e = std::get_if<W::MemberJoinedEvent>(&event)) checkMember(e->member);
  if (auto* e = std::get_if<W::ClockEvent>(&event))
    require(inRange(e->intro) && inRange(e->sinceStart) && inRange(e->untilEnd));
  if (auto* e = std::get_if<W::NewGameEvent>(&event))
    for (const auto& item : e->items)
      if (item) checkItem(*item);
  if (auto* e = std::get_if<W::FinalItemsEvent>(&event))
    for (const auto& item : e->items) checkItem(item);
  if (auto* e = std::get_if<W::FoundEvent>(&event)) checkFind(e->find);
  if (auto* e = std::get_if<W::HandItemEvent>(&event)) {
    const quorant::Dyn& item = e->item;
    require(item.isArray() && (item.size() == 0 || (item.size() == 4 && varnel::ItemView(item).extras().isMap())));
  }
  if (auto* e = std::get_if<W::IdleEvent>(&event))
    require(std::isfinite(e->seconds) && std::fabs(e->seconds) <= W::MAX_NUMBER);
}

void checkPartyTexts(std::string_view text) {
  requireReadOrReason(ScavengerWire::readNameReply(text));
  ScavengerWire::Read<ScavengerWire::PartyReply> party = ScavengerWire::readPartyReply(text);
  requireReadOrReason(party);
  if (party.value) {
    require(inRange(party.value->sinceStart) && inRange(party.value->untilEnd) && inRange(party.value->intro));
    for (const auto& m : party.value->members) checkMember(m);
  }
  ScavengerWire::Read<std::vector<quorant::Dyn>> heartbeat = ScavengerWire::readHeartbeat(text);
  requireReadOrReason(heartbeat);
  if (heartbeat.value)
    for (const quorant::Dyn& element : *heartbeat.value) {
      ScavengerWire::Read<ScavengerWire::Event> event = ScavengerWire::readEvent(element);
      requireReadOrReason(event);
      if (event.value) checkEvent(*event.value);
    }
  ScavengerWire::parsedNumber(text);
  ScavengerWire::readHandItem(quorant::Dyn(std::string(text)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto message = ScavengerWire::readMessage(text)) {
    require(message->code.find(';') == std::string::npos);
    require(message->code.size() + 1 + message->body.size() == text.size());
    ScavengerWire::Welcome welcome = ScavengerWire::readWelcome(message->body);
    require(!welcome.accepted || welcome.userID.size() + 1 == message->body.size());
  }
  for (std::string_view from : {"ws://a.test/", "wss://a.test/"}) {
    ScavengerWire::Restart r = ScavengerWire::readRestart(text, from);
    require(r.delayMillis >= 0 && r.delayMillis <= ScavengerWire::MAX_REJOIN_DELAY_MILLIS);
    require(r.attempts >= 0 && r.attempts <= ScavengerWire::MAX_REJOIN_ATTEMPTS);
    if (r.address) {
      require(ScavengerWire::isWebSocketAddress(*r.address));
      if (from.substr(0, 4) == "wss:") require(r.address->rfind("wss://", 0) == 0);
    }
  }
  ScavengerWire::MatchReply m = ScavengerWire::readMatchReply(text, "1.31.1", "K3Q9", "https://site.test");
  require(!m.server || m.errorBody.empty());
  if (m.server) require(ScavengerWire::isWebSocketAddress(*m.server));
  require(ScavengerWire::quoted(text).size() <= ScavengerWire::QUOTED_CHARACTERS);
  checkPartyTexts(text);
  return 0;
}
