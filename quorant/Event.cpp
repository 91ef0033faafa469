/*
 * Keeps one table row per engine event and answers questions about an event's name and argument
 * count from it. Both public functions go through a bounds-checked lookup, so a value outside the
 * enum reads as "?" with 0 arguments instead of running off the table.
 */
#include "quorant/Event.hpp"

#include <array>
#include <cstddef>

namespace quorant {

namespace {

struct EventInfo {
  const char* name;
  int32_t arguments;
};

// The enum value is the index, so the rows must stand in the order of Event.
constexpr std::array<EventInfo, EVENT_COUNT> EVENTS = {{
    {"MOUSE_DOWN", 3},
    {"MOUSE_MOVE", 2},
    {"MOUSE_UP", 3},
    {"MOUSE_WHEEL", 1},
    {"KEY_DOWN", 2},
    {"KEY_DOWN_REPEAT", 2},
    {"KEY_UP", 2},
    {"ACTIVATE", 0},
    {"FOCUS_IN", 0},
    {"FOCUS_OUT", 0},
    {"TEXT_INPUT", 1},
    {"TOUCH_START", 3},
    {"TOUCH_MOVE", 3},
    {"TOUCH_END", 3},
    {"TICK", 1},
}};
// TICK is the last enumerator with value 14, so 14 + 1 must equal the 15 of EVENT_COUNT; an event
// added after it breaks the build until this is brought into line.
static_assert(EVENTS.size() == static_cast<size_t>(Event::TICK) + 1, "one row per event");

const EventInfo& info(Event event) {
  static constexpr EventInfo none{"?", 0};
  // A negative value turns into a huge size_t, so the single upper bound check covers both ends.
  auto i = static_cast<size_t>(event);
  return i < EVENTS.size() ? EVENTS[i] : none;
}

}  // namespace

const char* eventName(Event event) { return info(event).name; }

int32_t eventArgumentCount(Event event) { return info(event).arguments; }

}  // namespace quorant
