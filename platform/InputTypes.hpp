// The small values that input callbacks and windows pass around.
#pragma once

#include <cstdint>

namespace platform {

// Pointer shapes a window can show; HIDDEN shows none over the window.
enum class MouseCursor { DEFAULT, POINTER, TEXT, HIDDEN };

// What a wheel delta counts in. The system's wheels report lines.
enum class MouseWheelMode : int32_t { UNKNOWN, LINES, PIXELS, PAGES };

// One finger on a touch surface. Positions and movements are fractions of the window's width
// and height (0 at the left or top edge, 1 at the right or bottom edge).
struct Touch {
  int32_t id = 0;
  double x = 0;
  double y = 0;
  double dx = 0;
  double dy = 0;
};

// Key codes as the kit delivers them: a key that types a character is that character's code (the
// letters in lower case), every other key 0x40000000 plus its scancode.
namespace KeyCode {
constexpr int32_t BACKSPACE = 8;
constexpr int32_t TAB = 9;
constexpr int32_t ENTER = 13;
constexpr int32_t ESCAPE = 27;
constexpr int32_t SPACE = 32;
constexpr int32_t DIGIT_1 = 49;
constexpr int32_t DIGIT_9 = 57;
constexpr int32_t DELETE = 127;
constexpr int32_t A = 97;
constexpr int32_t C = 99;
constexpr int32_t V = 118;
constexpr int32_t X = 120;
constexpr int32_t HOME = 0x4000004A;
constexpr int32_t END = 0x4000004D;
constexpr int32_t RIGHT = 0x4000004F;
constexpr int32_t LEFT = 0x40000050;
constexpr int32_t DOWN = 0x40000051;
constexpr int32_t UP = 0x40000052;
constexpr int32_t LEFT_SHIFT = 0x400000E1;
constexpr int32_t LEFT_ALT = 0x400000E2;
constexpr int32_t RIGHT_ALT = 0x400000E6;
}  // namespace KeyCode

// The modifier flags of a key event: one bit per key, left and right apart.
namespace KeyModifier {
constexpr int32_t LEFT_SHIFT = 0x0001;
constexpr int32_t RIGHT_SHIFT = 0x0002;
constexpr int32_t LEFT_CTRL = 0x0040;
constexpr int32_t RIGHT_CTRL = 0x0080;
constexpr int32_t LEFT_META = 0x0400;
constexpr int32_t RIGHT_META = 0x0800;
constexpr int32_t SHIFT = LEFT_SHIFT | RIGHT_SHIFT;
constexpr int32_t CTRL = LEFT_CTRL | RIGHT_CTRL;
constexpr int32_t META = LEFT_META | RIGHT_META;
}  // namespace KeyModifier

}  // namespace platform
