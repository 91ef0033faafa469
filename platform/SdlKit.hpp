// The real window: SDL2 with an OpenGL ES 2 context, the event loop with its frame pacer, and
// the translation of SDL's events into the application's callbacks.
//
// `run` is the whole loop; `open`, `pump` and `shutdown` are its steps, for benchmarks and tests
// that drive the loop themselves. A kit destroyed while its window is open (an error is on its
// way out) closes the window without running the exit event.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Application.hpp"
#include "platform/Window.hpp"

namespace platform {

class SdlKit : public Window {
 public:
  SdlKit();
  ~SdlKit() override;

  // Opens the window for `app` and calls its onPreloadComplete. The window is on X11 or Wayland;
  // another video driver (the offscreen one of the tests) only when SDL_VIDEODRIVER names it.
  // A window that cannot have a GL context still opens (the application's render callback then
  // gets no GL functions). Raises NoDisplayError when there is no display to open it on, and
  // std::runtime_error when it cannot open for another reason.
  void open(Application& app, const WindowAttributes& attributes);
  // One pass of the loop: waits until the next frame is due (when pacing), delivers the pending
  // events and the due timers, then renders a frame and shows it. False once the application
  // is quitting: its window was closed, it closed itself, or SIGTERM or SIGINT asked (Signals).
  bool pump();
  // Runs the exit event once (the context still exists), then closes the window. False when an
  // exit listener failed.
  bool shutdown(int32_t exitCode = 0);
  // open, pump until quit, shutdown; returns the exit code: 0, or 1 when an exit listener failed.
  int32_t run(Application& app, const WindowAttributes& attributes);

  // True while the window has an OpenGL ES context.
  bool hasContext() const;
  // Makes the window's context the thread's current one again (another window's context may
  // have been current since, or none after that window closed). False without a context.
  bool makeContextCurrent();
  int64_t framesRendered() const;

  int get_width() const override;
  int get_height() const override;
  void resize(int width, int height) override;
  void alert(const std::string& message, const std::string& title) override;
  // Ends the loop after the current pass.
  void close() override;
  bool get_maximized() const override;
  void set_maximized(bool value) override;
  bool get_minimized() const override;
  void set_minimized(bool value) override;
  bool get_fullscreen() const override;
  void set_fullscreen(bool value) override;

 protected:
  void applyCursor(MouseCursor cursor) override;
  void applyTextInputEnabled(bool enabled) override;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace platform
