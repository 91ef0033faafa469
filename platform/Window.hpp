// The application's one window: its size, its frame rate, its pointer shape, its alert box.
//
// The kit that runs the event loop implements it: SDL for the real window, a fake in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/InputTypes.hpp"

namespace platform {

// Raised by the kit's `open` when no video driver was asked for by name (SDL_VIDEODRIVER) and
// neither an X server nor a Wayland compositor can be reached. The text says why, as one clause
// ("DISPLAY and WAYLAND_DISPLAY are not set"). Declared here, with the window, so that the
// process entry can tell the player what is missing without reaching the SDL kit.
class NoDisplayError : public std::runtime_error {
 public:
  explicit NoDisplayError(const std::string& why) : std::runtime_error(why) {}
};

class Application;

// How the window and its OpenGL ES context are made.
struct WindowAttributes {
  std::string title;
  int width = 552;
  int height = 414;
  bool resizable = true;
  // Frames per second the loop starts with; the application changes it through the window.
  double frameRate = 50;
  // The GL ES context: version, colour, depth and stencil bits, multisampling, vsync.
  int contextMajor = 2;
  int contextMinor = 0;
  int colorBits = 8;  // per channel, alpha included
  int depthBits = 24;
  int stencilBits = 8;
  int samples = 0;
  bool vsync = false;
  // The colour (0xRRGGBB) the window shows before the first frame is drawn.
  uint32_t background = 0xFFFFFF;
  // False runs frames back to back without waiting for the frame time (benchmarks).
  bool pace = true;
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  // Size in window pixels.
  virtual int get_width() const = 0;
  virtual int get_height() const = 0;

  // Frames per second at which the kit calls the application's render callback.
  double get_frameRate() const { return frameRate_; }
  void set_frameRate(double fps) { frameRate_ = fps; }

  // Changes the pointer shape; asking for the shape already shown does nothing.
  void set_cursor(MouseCursor cursor);
  MouseCursor get_cursor() const { return cursor_; }

  // Whether the window delivers typed text (text input events). A window starts with it on; the
  // text fields switch it off while none of them has the keys. Setting the state it already has
  // changes nothing.
  void setTextInputEnabled(bool enabled);
  bool get_textInputEnabled() const { return textInputEnabled_; }

  // Asks for a new size in window pixels; a window that cannot change its size keeps it.
  virtual void resize(int width, int height);

  // A message box over the window (standard error when none can be shown).
  virtual void alert(const std::string& message, const std::string& title) = 0;

  // Asks the event loop to end after the current pass; the exit event then runs.
  virtual void close() = 0;

  // The window's states as the system reports them; a window that has no such state (the
  // fakes) reads false and ignores the setters.
  virtual bool get_maximized() const { return false; }
  virtual void set_maximized(bool) {}
  virtual bool get_minimized() const { return false; }
  virtual void set_minimized(bool) {}
  virtual bool get_fullscreen() const { return false; }
  // Full screen at the desktop's resolution, or back to a window.
  virtual void set_fullscreen(bool) {}

  // Listeners that run, in the order they were added, each time the window becomes maximised.
  void addMaximizeListener(std::function<void()> listener) { maximizeListeners_.push_back(std::move(listener)); }
  size_t maximizeListenerCount() const { return maximizeListeners_.size(); }
  // Called by the kit when the system maximised the window.
  void dispatchMaximize();

  // Listeners of key-downs that run, in the order they were added, after the application's own
  // handler, unless the key-down was cancelled.
  void addKeyDownListener(std::function<void(int32_t keyCode, int32_t modifier)> listener) {
    keyDownListeners_.push_back(std::move(listener));
  }
  // Called by the kit for every key-down: the application's handler, then the listeners. True
  // when the dispatch was cancelled; the kit then also drops the text that key press types.
  bool dispatchKeyDown(Application& app, int32_t keyCode, int32_t modifier);
  // Cancels the rest of the key-down dispatch in progress. Outside one it does nothing.
  void preventKeyDefault() {
    if (dispatchingKeyDown_) keyDownPrevented_ = true;
  }

 protected:
  virtual void applyCursor(MouseCursor cursor) = 0;
  // Switches the system's text input; a window without one (the fakes) only keeps the state.
  virtual void applyTextInputEnabled(bool) {}

 private:
  double frameRate_ = 50;
  MouseCursor cursor_ = MouseCursor::DEFAULT;
  bool textInputEnabled_ = true;
  std::vector<std::function<void()>> maximizeListeners_;
  std::vector<std::function<void(int32_t, int32_t)>> keyDownListeners_;
  bool dispatchingKeyDown_ = false;
  bool keyDownPrevented_ = false;
};

}  // namespace platform
