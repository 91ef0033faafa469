// A platform without a window: synthetic events and frames stepped on a scripted clock.
//
// It attaches a fake window to the application and, while it lives, makes the engine's clock
// and the timer queue read its scripted time. `frame` advances the clock by one frame (1000 /
// the window's frame rate, whole milliseconds, unless `frameMillis` is set), runs the due
// timers and calls the application's render callback, the way the real loop does.
// A fake window and a render context with the do-nothing GL table stand in for the real ones.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.hpp"
#include "platform/GL.hpp"
#include "platform/Window.hpp"

namespace varnel_test {

class FakeWindow : public platform::Window {
 public:
  int width = 552;
  int height = 414;
  // (message, title) of every alert.
  std::vector<std::pair<std::string, std::string>> alerts;
  // Every shape actually applied (set_cursor skips repeats).
  std::vector<platform::MouseCursor> appliedCursors;
  bool closed = false;
  bool maximized = false;
  bool minimized = false;
  bool fullscreen = false;

  int get_width() const override { return width; }
  int get_height() const override { return height; }
  void resize(int w, int h) override {
    width = w;
    height = h;
  }
  void alert(const std::string& message, const std::string& title) override { alerts.emplace_back(message, title); }
  void close() override { closed = true; }
  bool get_maximized() const override { return maximized; }
  void set_maximized(bool v) override { maximized = v; }
  bool get_minimized() const override { return minimized; }
  void set_minimized(bool v) override { minimized = v; }
  bool get_fullscreen() const override { return fullscreen; }
  void set_fullscreen(bool v) override { fullscreen = v; }

 protected:
  void applyCursor(platform::MouseCursor cursor) override { appliedCursors.push_back(cursor); }
};

class FakePlatform {
 public:
  // With `withGL` false the render context offers no GL, as on a machine without OpenGL.
  explicit FakePlatform(platform::Application& app, bool withGL = true);
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  FakeWindow window;
  // Scripted milliseconds since start.
  int64_t now = 1000;
  // When 0 or more, every frame advances the clock by this much (0: frames in one millisecond).
  int64_t frameMillis = -1;

  // Steps `count` frames.
  void frame(int count = 1);
  void preloadComplete() { app_.onPreloadComplete(); }
  // Runs the exit event, as the real loop does when the application quits.
  // False when an exit listener failed.
  bool quit(int32_t exitCode = 0) { return app_.onExit.dispatch(exitCode); }

  // Events, as the kit delivers them between frames.
  // Through the window, as the kit does: true when a handler cancelled the key-down.
  bool keyDown(int32_t key, int32_t modifier = 0) { return window.dispatchKeyDown(app_, key, modifier); }
  void keyUp(int32_t key, int32_t modifier = 0) { app_.onKeyUp(key, modifier); }
  void mouseDown(double x, double y, int32_t button = 0) { app_.onMouseDown(x, y, button); }
  void mouseUp(double x, double y, int32_t button = 0) { app_.onMouseUp(x, y, button); }
  void mouseMove(double x, double y) { app_.onMouseMove(x, y); }
  void wheel(double deltaY) { app_.onMouseWheel(0, deltaY, platform::MouseWheelMode::LINES); }
  void text(const std::string& t) { app_.onTextInput(t); }
  void touchStart(const platform::Touch& t) { app_.onTouchStart(t); }
  void touchMove(const platform::Touch& t) { app_.onTouchMove(t); }
  void touchEnd(const platform::Touch& t) { app_.onTouchEnd(t); }
  void touchCancel(const platform::Touch& t) { app_.onTouchCancel(t); }
  void focusIn() { app_.onWindowFocusIn(); }
  void focusOut() { app_.onWindowFocusOut(); }
  void activate() { app_.onWindowActivate(); }
  void resize(int w, int h);
  // The system maximises the window.
  void maximize() {
    window.maximized = true;
    window.dispatchMaximize();
  }
  // The GL table the render context hands out from now on (null: none).
  void useGL(const platform::GLApi* api) { context_.gles2 = api; }

 private:
  platform::Application& app_;
  platform::RenderContext context_;
};

}  // namespace varnel_test
