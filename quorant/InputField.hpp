// The editable text field's link to the engine's events: seven static hooks that every field
// shares, registered on the application object when a field gains focus.
#pragma once

#include <cstdint>
#include <string>

namespace quorant {

class InputField {
 public:
  // The field that receives the keys, or null when none does.
  static InputField* focus;

  // Adds the hooks to the application object's listeners: ACTIVATE, TEXT_INPUT, KEY_DOWN,
  // KEY_DOWN_REPEAT, MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP, in that order. Registering again adds
  // nothing: each hook is there once.
  static void registerListeners();

  static void regainFocus();
  static void textInputHook(const std::string& text);
  // Key code after the engine's key remapping, and the modifier bits.
  static void keyDownHook(int32_t keyCode, int32_t modifier);
  static void keyDownRepeatHook(int32_t keyCode, int32_t modifier);
  // Pointer position in game-scene pixels, and the button.
  static void mouseDownHook(double x, double y, int32_t button);
  static void mouseMoveHook(double x, double y);
  static void mouseUpHook(double x, double y, int32_t button);
};

}  // namespace quorant
