#include "platform/Window.hpp"

namespace platform {

Window::~Window() = default;

void Window::resize(int, int) {}

void Window::set_cursor(MouseCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  applyCursor(cursor);
}

}  // namespace platform
