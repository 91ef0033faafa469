// The listeners of each engine event, in the order they were added.
//
// A walk over an event's listeners calls every listener that was there when the walk began and
// has not been removed before its turn: a listener that removes itself (or another) never makes
// a later one miss its call, and one added during the walk waits for the next.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "quorant/Event.hpp"
#include "quorant/EventListener.hpp"

namespace quorant {

class EventRegistry {
 public:
  // Appends the listener unless an equal one is there. Raises std::invalid_argument for a
  // listener that takes more parameters than the event passes.
  void add(Event event, EventListener listener);
  // Removes the equal listener, if any.
  void remove(Event event, const EventListener& listener);
  bool has(Event event, const EventListener& listener) const;
  int32_t count(Event event) const;

  // Calls the listeners with `args`. An error raised by a listener ends the walk and travels out.
  void run(Event event, EventListener::Args args);
  void run(Event event, std::initializer_list<Dyn> args) { run(event, EventListener::Args(args.begin(), args.size())); }

  void clear();

 private:
  struct Entry {
    uint64_t serial;  // grows with every add, so a list is in serial order
    EventListener listener;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  List* list(Event event);
  const List* list(Event event) const;

  std::array<List, EVENT_COUNT> lists_;
  uint64_t nextSerial_ = 1;
};

}  // namespace quorant
