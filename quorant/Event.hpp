// The engine's events, fired to the listeners registered on the application object.
#pragma once

#include <cstdint>

namespace quorant {

enum class Event : int32_t {
  MOUSE_DOWN,       // x, y of the pointer in game-scene pixels, button
  MOUSE_MOVE,       // x, y
  MOUSE_UP,         // x, y, button
  MOUSE_WHEEL,      // the frame's wheel steps so far
  KEY_DOWN,         // key code, modifier bits; the first press of a key only
  KEY_DOWN_REPEAT,  // key code, modifier bits; the first press and every auto-repeat
  KEY_UP,           // key code, modifier bits
  ACTIVATE,         // none
  FOCUS_IN,         // none
  FOCUS_OUT,        // none
  TEXT_INPUT,       // the text
  TOUCH_START,      // touch id, x, y in game-scene pixels
  TOUCH_MOVE,       // touch id, x, y
  TOUCH_END,        // touch id, x, y
  TICK,             // the tick of the frame
};

inline constexpr int32_t EVENT_COUNT = 15;

// "MOUSE_DOWN" ...
const char* eventName(Event event);
// How many arguments the event passes to each listener.
int32_t eventArgumentCount(Event event);

}  // namespace quorant
