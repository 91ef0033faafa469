#include "platform/Window.hpp"

#include "platform/Application.hpp"

namespace platform {

Window::~Window() = default;

void Window::resize(int, int) {}

void Window::set_cursor(MouseCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  applyCursor(cursor);
}

void Window::setTextInputEnabled(bool enabled) {
  if (enabled == textInputEnabled_) return;
  textInputEnabled_ = enabled;
  applyTextInputEnabled(enabled);
}

void Window::dispatchMaximize() {
  // A listener may add another; that one waits for the next maximise.
  size_t n = maximizeListeners_.size();
  for (size_t i = 0; i < n; ++i) {
    std::function<void()> listener = maximizeListeners_[i];
    listener();
  }
}

bool Window::dispatchKeyDown(Application& app, int32_t keyCode, int32_t modifier) {
  // Cancelling counts only while this dispatch runs, even when a handler throws out of it.
  struct Dispatching {
    bool& flag;
    ~Dispatching() { flag = false; }
  } dispatching{dispatchingKeyDown_};
  dispatchingKeyDown_ = true;
  keyDownPrevented_ = false;
  app.onKeyDown(keyCode, modifier);
  // A listener may add another; that one waits for the next key-down.
  size_t n = keyDownListeners_.size();
  for (size_t i = 0; i < n && !keyDownPrevented_; ++i) {
    std::function<void(int32_t, int32_t)> listener = keyDownListeners_[i];
    listener(keyCode, modifier);
  }
  return keyDownPrevented_;
}

}  // namespace platform
