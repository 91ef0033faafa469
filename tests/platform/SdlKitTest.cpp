// The real window under SDL: headless on the offscreen driver, and in a real X11 window under
// Xvfb.
#include <EGL/egl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clipboard.hpp"
#include "platform/FrameLog.hpp"
#include "platform/SdlKit.hpp"
#include "platform/Signals.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace {

using platform::SdlKit;
using platform::WindowAttributes;
using varnel_test::ScopedEnv;
using varnel_test::Xvfb;

WindowAttributes varnelWindow() {
  WindowAttributes a;
  a.title = "Varnel";
  return a;
}

// Clears to a colour every frame, reads it back, and quits after ten frames.
class ClearingApp : public platform::Application {
 public:
  int frames = 0;
  int contextFrames = 0;
  int exitCalls = 0;
  bool contextAtExit = false;
  std::array<uint8_t, 4> pixel{};
  std::string version;
  std::string driver;
  int depth = -1, stencil = -1, red = -1, alpha = -1, samples = -1;
  uint32_t windowFlags = 0;
  bool eglContext = false;
  int width = 0, height = 0;

  ClearingApp() {
    onExit.add([this](int32_t) {
      ++exitCalls;
      contextAtExit = SDL_GL_GetCurrentContext() != nullptr;
    });
  }

  void render(platform::RenderContext& context) override {
    ++frames;
    if (frames == 1) {
      driver = SDL_GetCurrentVideoDriver();
      width = get_window()->get_width();
      height = get_window()->get_height();
      SDL_Window* w = SDL_GL_GetCurrentWindow();
      windowFlags = w ? SDL_GetWindowFlags(w) : 0;
      SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
      SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
      SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
      SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
      SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
      eglContext = eglGetCurrentContext() != EGL_NO_CONTEXT;
    }
    if (context.gles2) {
      ++contextFrames;
      const platform::GLApi& gl = *context.gles2;
      gl.clearColor(0.2f, 0.4f, 0.6f, 1.0f);
      gl.clear(GL_COLOR_BUFFER_BIT);
      gl.readPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
      const GLubyte* v = gl.getString(GL_VERSION);
      version = v ? reinterpret_cast<const char*>(v) : "";
    }
    if (frames == 10) get_window()->close();
  }
};

void expectTenClearedFrames(const ClearingApp& app) {
  EXPECT_EQ(app.frames, 10);
  EXPECT_EQ(app.contextFrames, 10);
  EXPECT_EQ(app.version.rfind("OpenGL ES", 0), 0u) << app.version;
  EXPECT_NEAR(app.pixel[0], 51, 1);
  EXPECT_NEAR(app.pixel[1], 102, 1);
  EXPECT_NEAR(app.pixel[2], 153, 1);
  EXPECT_EQ(app.pixel[3], 255);
  EXPECT_EQ(app.width, 552);
  EXPECT_EQ(app.height, 414);
  EXPECT_EQ(app.red, 8);
  EXPECT_EQ(app.alpha, 8);
  EXPECT_EQ(app.depth, 24);
  EXPECT_EQ(app.stencil, 8);
  EXPECT_EQ(app.samples, 0);
  EXPECT_TRUE(app.windowFlags & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(app.windowFlags & SDL_WINDOW_ALLOW_HIGHDPI);
  EXPECT_EQ(app.exitCalls, 1);
  EXPECT_TRUE(app.contextAtExit);
  EXPECT_EQ(app.get_window(), nullptr);
}

TEST(SdlKit, OpensAGLESWindowRunsTenClearedFramesAndClosesOnce) {
  ClearingApp app;
  SdlKit kit;
  EXPECT_EQ(kit.run(app, varnelWindow()), 0);
  EXPECT_EQ(app.driver, "offscreen");
  expectTenClearedFrames(app);
  kit.shutdown();
  EXPECT_EQ(app.exitCalls, 1);
}

// With a frame log named, every drawn frame writes its work, the interval since the frame before,
// its CPU time and where its time went; a log that cannot be made leaves the program running
// without one.
TEST(SdlKit, AFrameLogGetsOneLineOfWorkIntervalAndCpuTimePerDrawnFrame) {
  const std::string path = ::testing::TempDir() + "sdlkit-frames.log";
  std::remove(path.c_str());
  {
    ScopedEnv log(platform::FrameLog::ENVIRONMENT_VARIABLE, path.c_str());
    ClearingApp app;
    SdlKit kit;
    EXPECT_EQ(kit.run(app, varnelWindow()), 0);
    EXPECT_EQ(app.frames, 10);
    kit.shutdown();
  }
  std::ifstream in(path);
  struct Line {
    double work, interval, cpu, late, slept, overslept, swap, events, draw, finish;
    int regrid;
    double at, shown;
  };
  std::vector<Line> lines;
  for (std::string text; std::getline(in, text);) {
    Line l{};
    std::istringstream words(text);
    std::string rest;
    ASSERT_TRUE(words >> l.work >> l.interval >> l.cpu >> l.late >> l.slept >> l.overslept >> l.swap >> l.events >>
                l.draw >> l.finish >> l.regrid >> l.at >> l.shown)
        << text;
    EXPECT_FALSE(words >> rest) << text;
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].interval, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    EXPECT_GE(l.work, 0) << i;
    EXPECT_GE(l.cpu, 0) << i;
    EXPECT_GE(l.slept, 0) << i;
    EXPECT_TRUE(l.regrid == 0 || l.regrid == 1) << i;
    // The parts of the work follow one another within it (each figure is rounded to 1 us).
    EXPECT_GE(std::min({l.events, l.draw, l.swap, l.finish}), 0) << i;
    EXPECT_NEAR(l.swap + l.events + l.draw + l.finish, l.work, 0.005) << i;
    // Each frame but the first shows the picture of the one before, at its own start.
    if (i == 0) {
      EXPECT_EQ(l.shown, 0);
    } else {
      EXPECT_NEAR(l.shown, l.at + l.swap, 0.002) << i;
    }
    // A frame starts no earlier than its place on the grid, less the events it read first.
    EXPECT_GE(l.late + l.events, -0.001) << i;
    // Frames do not overlap: each starts after the one before has finished.
    if (i > 0) {
      EXPECT_GE(l.interval, lines[i - 1].work) << i;
      EXPECT_NEAR(l.at - lines[i - 1].at, l.interval, 0.002) << i;
    }
  }
  {
    ScopedEnv log(platform::FrameLog::ENVIRONMENT_VARIABLE, "/nonexistent-folder/frames.log");
    ClearingApp app;
    SdlKit kit;
    EXPECT_EQ(kit.run(app, varnelWindow()), 0);
    EXPECT_EQ(app.frames, 10);
    kit.shutdown();
  }
}

// Writes down the callbacks that the pushed events should reach.
class RecordingApp : public platform::Application {
 public:
  std::vector<std::string> calls;
  void onKeyDown(int32_t key, int32_t mod) override { note("keyDown", key, mod); }
  void onKeyUp(int32_t key, int32_t mod) override { note("keyUp", key, mod); }
  void onMouseDown(double x, double y, int32_t b) override { note("mouseDown", x, y, b); }
  void onMouseUp(double x, double y, int32_t b) override { note("mouseUp", x, y, b); }
  void onMouseMove(double x, double y) override { note("mouseMove", x, y); }
  void onMouseWheel(double, double dy, platform::MouseWheelMode) override { note("wheel", dy); }
  void onTextInput(const std::string& t) override { calls.push_back("text " + t); }
  void onTouchStart(const platform::Touch& t) override { note("touchStart", t.id, t.x, t.y); }
  void onTouchMove(const platform::Touch& t) override { note("touchMove", t.id, t.dx, t.dy); }
  void onTouchEnd(const platform::Touch& t) override { note("touchEnd", t.id); }
  void onWindowFocusOut() override { calls.push_back("focusOut"); }
  void onWindowResize(int32_t w, int32_t h) override { note("resize", w, h); }

 private:
  template <class... A>
  void note(const char* what, A... a) {
    std::string line = what;
    ((line += " " + format(a)), ...);
    calls.push_back(line);
  }
  static std::string format(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

TEST(SdlKit, TranslatesSdlEventsIntoTheCallbacks) {
  RecordingApp app;
  SdlKit kit;
  WindowAttributes a = varnelWindow();
  a.pace = false;
  kit.open(app, a);
  ASSERT_TRUE(kit.pump());
  app.calls.clear();

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  e.key.keysym.mod = KMOD_LSHIFT;
  e.key.repeat = 1;  // an auto-repeat is another key-down
  push(e);
  e.type = SDL_KEYUP;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 10;
  e.button.y = 20;
  push(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // made up from a touch: dropped
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_MIDDLE;
  push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  e.wheel.preciseY = -1.5f;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  push(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "é");
  push(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 5;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  push(e);
  e.type = SDL_FINGERMOTION;
  e.tfinger.dx = 0.125f;
  e.tfinger.dy = -0.25f;
  push(e);
  e.type = SDL_FINGERUP;
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 800;
  e.window.data2 = 600;
  push(e);
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);

  ASSERT_TRUE(kit.pump());
  EXPECT_EQ(app.calls,
            (std::vector<std::string>{"keyDown 97 1", "keyUp 97 1", "mouseDown 10 20 2", "mouseUp 0 0 1", "wheel 1.5",
                                      "text é", "touchStart 5 0.5 0.25", "touchMove 5 0.125 -0.25", "touchEnd 5",
                                      "resize 800 600", "focusOut"}));

  // Quitting ends the loop before another frame, and the exit event runs once.
  int exits = 0;
  app.onExit.add([&](int32_t) { ++exits; });
  e = {};
  e.type = SDL_QUIT;
  push(e);
  int64_t framesBefore = kit.framesRendered();
  EXPECT_FALSE(kit.pump());
  EXPECT_EQ(kit.framesRendered(), framesBefore);
  kit.shutdown();
  kit.shutdown();
  EXPECT_EQ(exits, 1);
}

// Cancels the key-down of Tab from its own handler; writes down what reaches it and the
// window's later key-down listener.
class CancellingApp : public RecordingApp {
 public:
  void onKeyDown(int32_t key, int32_t mod) override {
    RecordingApp::onKeyDown(key, mod);
    if (key == SDLK_TAB) get_window()->preventKeyDefault();
  }
};

TEST(SdlKit, ACancelledKeyDownReachesNoLaterListenerAndTypesNothing) {
  CancellingApp app;
  SdlKit kit;
  WindowAttributes a = varnelWindow();
  a.pace = false;
  kit.open(app, a);
  kit.addKeyDownListener([&](int32_t key, int32_t) { app.calls.push_back("listener " + std::to_string(key)); });
  ASSERT_TRUE(kit.pump());
  app.calls.clear();
  auto key = [](Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    push(e);
  };
  auto text = [](const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
    push(e);
  };
  key(SDL_KEYDOWN, SDLK_TAB);
  text("\t");
  key(SDL_KEYDOWN, SDLK_TAB);  // an auto-repeat is cancelled too
  text("\t");
  key(SDL_KEYUP, SDLK_TAB);
  key(SDL_KEYDOWN, SDLK_a);
  text("a");
  ASSERT_TRUE(kit.pump());
  EXPECT_EQ(app.calls, (std::vector<std::string>{"keyDown 9 0", "keyDown 9 0", "keyUp 9 0", "keyDown 97 0",
                                                 "listener 97", "text a"}));
  // Outside a key-down there is nothing to cancel.
  kit.preventKeyDefault();
  app.calls.clear();
  key(SDL_KEYDOWN, SDLK_b);
  ASSERT_TRUE(kit.pump());
  EXPECT_EQ(app.calls, (std::vector<std::string>{"keyDown 98 0", "listener 98"}));
  kit.shutdown();
}

TEST(SdlKit, ClipboardCursorAndFrameRateWorkOnTheOpenWindow) {
  platform::Application app;
  SdlKit kit;
  WindowAttributes a = varnelWindow();
  a.pace = false;
  kit.open(app, a);
  EXPECT_EQ(platform::Clipboard::get_text(), std::nullopt);
  EXPECT_TRUE(platform::Clipboard::set_text("Varnel ✓"));
  EXPECT_EQ(platform::Clipboard::get_text(), "Varnel ✓");
  // The tests' clipboard in memory leaves the system's alone.
  platform::Clipboard::useMemory(true);
  EXPECT_EQ(platform::Clipboard::get_text(), std::nullopt);
  EXPECT_TRUE(platform::Clipboard::set_text("kept here"));
  EXPECT_EQ(platform::Clipboard::get_text(), "kept here");
  platform::Clipboard::useMemory(false);
  EXPECT_EQ(platform::Clipboard::get_text(), "Varnel ✓");
  // Typed text arrives from the start; the switch turns the system's text input off and on.
  EXPECT_TRUE(kit.get_textInputEnabled());
  EXPECT_TRUE(SDL_IsTextInputActive());
  kit.setTextInputEnabled(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  kit.setTextInputEnabled(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  kit.set_cursor(platform::MouseCursor::POINTER);
  kit.set_cursor(platform::MouseCursor::TEXT);
  EXPECT_EQ(kit.get_cursor(), platform::MouseCursor::TEXT);
  EXPECT_EQ(kit.get_frameRate(), 50);
  kit.set_frameRate(60);
  EXPECT_TRUE(kit.pump());
  kit.shutdown();
}

TEST(SdlKit, WindowStatesReadBackWhatTheWindowIs) {
  platform::Application app;
  SdlKit kit;
  // No window yet: nothing is maximised, minimised or full screen, and nothing can be made so.
  kit.set_fullscreen(true);
  kit.set_maximized(true);
  EXPECT_FALSE(kit.get_fullscreen());
  EXPECT_FALSE(kit.get_maximized());
  EXPECT_FALSE(kit.get_minimized());

  WindowAttributes a = varnelWindow();
  a.pace = false;
  kit.open(app, a);
  EXPECT_FALSE(kit.get_maximized());
  EXPECT_FALSE(kit.get_minimized());
  // Leaving a state the window is not in changes nothing.
  kit.set_maximized(false);
  kit.set_minimized(false);
  EXPECT_FALSE(kit.get_maximized());
  EXPECT_FALSE(kit.get_minimized());
  kit.set_fullscreen(true);
  EXPECT_TRUE(kit.get_fullscreen());
  kit.set_fullscreen(false);
  EXPECT_FALSE(kit.get_fullscreen());
  kit.shutdown();
}

TEST(SdlKit, AWindowWithoutAContextStillOpensAndSaysSoToTheApplication) {
  ClearingApp app;
  SdlKit kit;
  WindowAttributes a = varnelWindow();
  a.contextMajor = 99;  // no driver makes such a context
  a.pace = false;
  testing::internal::CaptureStderr();
  EXPECT_EQ(kit.run(app, a), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("No OpenGL ES context"), std::string::npos) << err;
  EXPECT_EQ(app.frames, 10);
  EXPECT_EQ(app.contextFrames, 0);
  EXPECT_EQ(app.exitCalls, 1);
}

TEST(SdlKit, OpensAGLESWindowOnARealXServerThroughEGL) {
  if (!Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  ScopedEnv displayVar("DISPLAY", display->c_str());
  // No driver asked for: the desktop's own is found.
  ScopedEnv driverVar("SDL_VIDEODRIVER", nullptr);
  ScopedEnv waylandVar("WAYLAND_DISPLAY", nullptr);

  ClearingApp app;
  SdlKit kit;
  EXPECT_EQ(kit.run(app, varnelWindow()), 0);
  EXPECT_EQ(app.driver, "x11");
  EXPECT_TRUE(app.eglContext);
  expectTenClearedFrames(app);
}

// Without a driver asked for by name, the window opens on X11 or Wayland or not at all: the
// offscreen driver, which SDL would fall back to, shows nothing to anybody.
TEST(SdlKit, WithoutADisplayTheWindowDoesNotOpenAndSaysWhy) {
  ScopedEnv driverVar("SDL_VIDEODRIVER", nullptr);
  ScopedEnv waylandVar("WAYLAND_DISPLAY", nullptr);
  ScopedEnv runtimeVar("XDG_RUNTIME_DIR", nullptr);
  struct Case {
    const char* display;  // null: not set
    const char* why;
  } cases[] = {
      {nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
      // A display number no server listens on.
      {":4717", "DISPLAY \":4717\" cannot be opened, and WAYLAND_DISPLAY is not set"},
  };
  for (const Case& c : cases) {
    ScopedEnv displayVar("DISPLAY", c.display);
    ClearingApp app;
    SdlKit kit;
    try {
      kit.open(app, varnelWindow());
      ADD_FAILURE() << "opened on " << app.driver;
    } catch (const platform::NoDisplayError& e) {
      EXPECT_EQ(std::string(e.what()), c.why);
    }
    EXPECT_EQ(app.get_window(), nullptr);
    kit.shutdown();  // nothing was open: no exit event
    EXPECT_EQ(app.exitCalls, 0);
  }
}

// Drives the loop until it ends by itself, failing one exit listener when asked.
class QuittingApp : public platform::Application {
 public:
  explicit QuittingApp(bool failExit) {
    onExit.add([this, failExit](int32_t) {
      ++exitCalls;
      if (failExit) onExit.fail();
    });
  }
  int frames = 0;
  int exitCalls = 0;
  void render(platform::RenderContext&) override {
    if (++frames == 3) platform::Signals::requestQuit();  // as SIGTERM would
  }
};

TEST(SdlKit, AQuitRequestEndsTheLoopLikeClosingTheWindowAndAFailedExitGivesOne) {
  for (bool failExit : {false, true}) {
    platform::Signals::reset();
    QuittingApp app(failExit);
    SdlKit kit;
    WindowAttributes a = varnelWindow();
    a.pace = false;
    EXPECT_EQ(kit.run(app, a), failExit ? 1 : 0);
    EXPECT_EQ(app.frames, 3);
    EXPECT_EQ(app.exitCalls, 1);
  }
  platform::Signals::reset();
}

}  // namespace
