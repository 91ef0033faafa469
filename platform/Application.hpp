// The application as the kit sees it: the callbacks of input, window and frame events, the
// window it runs in and the exit notification.
//
// The kit calls every callback on the main thread: input and window events between two frames,
// `render` once per frame at the window's frame rate.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ExitEvent.hpp"
#include "platform/InputTypes.hpp"
#include "platform/RenderContext.hpp"
#include "platform/Window.hpp"

namespace platform {

class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // Key codes are SDL key codes (an auto-repeat arrives as another key-down), modifiers SDL's
  // modifier bits. Mouse positions are in window pixels; buttons are 0 left, 1 middle, 2 right
  // and 3, 4 for the side buttons. Wheel deltas are positive away from the user.
  virtual void onKeyDown(int32_t keyCode, int32_t modifier);
  virtual void onKeyUp(int32_t keyCode, int32_t modifier);
  virtual void onMouseDown(double x, double y, int32_t button);
  virtual void onMouseMove(double x, double y);
  virtual void onMouseUp(double x, double y, int32_t button);
  virtual void onMouseWheel(double deltaX, double deltaY, MouseWheelMode deltaMode);
  virtual void onPreloadComplete();
  virtual void onTextInput(const std::string& text);
  virtual void onTouchCancel(const Touch& touch);
  virtual void onTouchEnd(const Touch& touch);
  virtual void onTouchMove(const Touch& touch);
  virtual void onTouchStart(const Touch& touch);
  virtual void onWindowActivate();
  virtual void onWindowFocusIn();
  virtual void onWindowFocusOut();
  virtual void onWindowResize(int32_t width, int32_t height);
  virtual void render(RenderContext& context);

  // Opens the window and runs the event loop until the application quits; returns the exit
  // code. Errors raised by callbacks travel out of here.
  int32_t exec(const WindowAttributes& attributes);

  // The window the application runs in; null before the kit opened it and after it closed.
  Window* get_window() const { return window_; }
  void set_window(Window* window) { window_ = window; }

  // Runs once when the application quits.
  ExitEvent onExit;

 private:
  Window* window_ = nullptr;
};

}  // namespace platform
