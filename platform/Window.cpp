#include "platform/Window.hpp"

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

}  // namespace platform
