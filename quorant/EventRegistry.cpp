/*
 * Stores listeners per event and calls them in the order they were added, while allowing them to
 * change the lists during the calls. Each add stamps the entry with a growing serial, and a walk
 * remembers the last serial it called rather than a position or iterator. Nothing here locks, so
 * one registry belongs to one thread at a time.
 */
#include "quorant/EventRegistry.hpp"

#include <algorithm>
#include <stdexcept>

#include "quorant/Text.hpp"

namespace quorant {

EventRegistry::List* EventRegistry::list(Event event) {
  auto i = static_cast<size_t>(event);
  return i < lists_.size() ? &lists_[i] : nullptr;
}

const EventRegistry::List* EventRegistry::list(Event event) const {
  auto i = static_cast<size_t>(event);
  return i < lists_.size() ? &lists_[i] : nullptr;
}

void EventRegistry::add(Event event, EventListener listener) {
  List* l = list(event);
  if (!l) throw std::invalid_argument("Unknown event");
  // A callable under a token has arity -1 and passes for every event. A method with 3 parameters
  // is refused for KEY_DOWN, which passes 2.
  if (listener.arity() > eventArgumentCount(event)) {
    throw std::invalid_argument(cat("A listener of ", eventName(event), " takes ", listener.arity(),
                                    " arguments; the event passes ", eventArgumentCount(event)));
  }
  if (has(event, listener)) return;
  // Appending with the next serial keeps the list sorted, which the binary search in run relies
  // on.
  l->push_back(std::make_shared<Entry>(Entry{nextSerial_++, std::move(listener)}));
}

void EventRegistry::remove(Event event, const EventListener& listener) {
  List* l = list(event);
  if (!l) return;
  auto it = std::find_if(l->begin(), l->end(), [&](const auto& e) { return e->listener == listener; });
  if (it != l->end()) l->erase(it);
}

bool EventRegistry::has(Event event, const EventListener& listener) const {
  const List* l = list(event);
  return l && std::any_of(l->begin(), l->end(), [&](const auto& e) { return e->listener == listener; });
}

int32_t EventRegistry::count(Event event) const {
  const List* l = list(event);
  return l ? static_cast<int32_t>(l->size()) : 0;
}

void EventRegistry::run(Event event, EventListener::Args args) {
  List* l = list(event);
  // An unknown event is ignored here, while add raises for it.
  if (!l || l->empty()) return;
  // Listeners added from here on have serials at or above the limit.
  const uint64_t limit = nextSerial_;
  // Serials start at 1, so 0 lies before the first entry.
  uint64_t last = 0;
  // With serials 1, 2, 3 where listener 2 removes itself, last is 2 and the search lands on 3. An
  // index would have moved past it.
  for (;;) {
    // The list may have changed during the previous call: find the next listener by serial.
    auto it = std::upper_bound(l->begin(), l->end(), last, [](uint64_t s, const auto& e) { return s < e->serial; });
    if (it == l->end() || (*it)->serial >= limit) return;
    std::shared_ptr<Entry> entry = *it;  // stays alive while it runs, even if it removes itself
    last = entry->serial;
    entry->listener(args);
  }
}

void EventRegistry::clear() {
  // The serial counter is left alone: a walk in progress then finds either an empty list or
  // entries at or above its limit, and ends.
  for (auto& l : lists_) l.clear();
}

}  // namespace quorant
