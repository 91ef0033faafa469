#include "quorant/InputField.hpp"

#include "quorant/Quorant.hpp"

namespace quorant {

InputField* InputField::focus = nullptr;

void InputField::registerListeners() {
  Quorant* app = Quorant::instance;
  if (!app) return;
  app->addEventListener(Event::ACTIVATE, &InputField::regainFocus);
  app->addEventListener(Event::TEXT_INPUT, &InputField::textInputHook);
  app->addEventListener(Event::KEY_DOWN, &InputField::keyDownHook);
  app->addEventListener(Event::KEY_DOWN_REPEAT, &InputField::keyDownRepeatHook);
  app->addEventListener(Event::MOUSE_DOWN, &InputField::mouseDownHook);
  app->addEventListener(Event::MOUSE_MOVE, &InputField::mouseMoveHook);
  app->addEventListener(Event::MOUSE_UP, &InputField::mouseUpHook);
}

// The field's editing behind these hooks comes with the text field itself.
void InputField::regainFocus() {}
void InputField::textInputHook(const std::string&) {}
void InputField::keyDownHook(int32_t, int32_t) {}
void InputField::keyDownRepeatHook(int32_t, int32_t) {}
void InputField::mouseDownHook(double, double, int32_t) {}
void InputField::mouseMoveHook(double, double) {}
void InputField::mouseUpHook(double, double, int32_t) {}

}  // namespace quorant
