// The application's one window: its size, its frame rate, its pointer shape, its alert box.
//
// The kit that runs the event loop implements it: SDL for the real window, a fake in tests.
#pragma once

#include <string>

#include "platform/InputTypes.hpp"

namespace platform {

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

  // Asks for a new size in window pixels; a window that cannot change its size keeps it.
  virtual void resize(int width, int height);

  // A message box over the window (standard error when none can be shown).
  virtual void alert(const std::string& message, const std::string& title) = 0;

  // Asks the event loop to end after the current pass; the exit event then runs.
  virtual void close() = 0;

 protected:
  virtual void applyCursor(MouseCursor cursor) = 0;

 private:
  double frameRate_ = 50;
  MouseCursor cursor_ = MouseCursor::DEFAULT;
};

}  // namespace platform
