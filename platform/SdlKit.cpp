#include "platform/SdlKit.hpp"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/FrameLog.hpp"
#include "platform/FramePacer.hpp"
#include "platform/GL.hpp"
#include "platform/InputScript.hpp"
#include "platform/Png.hpp"
#include "platform/ScriptedDialogs.hpp"
#include "platform/Signals.hpp"
#include "platform/System.hpp"
#include "platform/Time.hpp"
#include "platform/Timers.hpp"

namespace platform {

namespace {

// The frame's wait stays awake for its last 2 ms: on a loaded host a sleeping thread's wake-up
// ran over 1 ms late in up to one frame of a hundred, each one an interval over the frame's 1 ms
// margin. Yielding the processor while awake did no better: another thread's turn can outlast the
// margin. The spin costs a tenth of one core.
constexpr int64_t AWAKE_BEFORE_FRAME_MICROS = 2000;

std::set<std::string> loadedModules() {
  std::set<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

// The GL driver libraries that opening a window loaded stay loaded until the process ends. A
// driver unloaded when its last window closes takes its own bookkeeping (the shader compiler's
// tables) with it, which leak checkers then report from a module that no longer exists.
void keepModulesLoadedSince(const std::set<std::string>& before) {
  for (const std::string& name : loadedModules()) {
    if (!before.contains(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

// The clock the frames' wait sleeps on.
int64_t nowMicros() { return monotonicMicros(); }

int32_t buttonNumber(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_MIDDLE:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return sdlButton;
  }
}

#if VARNEL_TEST_HOOKS
// The touch device the input script's fingers are on (any id but the mouse's).
constexpr SDL_TouchID SCRIPT_TOUCH_DEVICE = 1;
#endif

Touch touchOf(const SDL_TouchFingerEvent& f) { return Touch{static_cast<int32_t>(f.fingerId), f.x, f.y, f.dx, f.dy}; }

void setContextAttributes(const WindowAttributes& a) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.contextMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.contextMinor);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.colorBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.colorBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.colorBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.colorBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The drivers of a desktop session. Anything else (offscreen, dummy, the console's KMS/DRM)
// runs only when SDL_VIDEODRIVER names it.
bool isDesktopDriver(const char* driver) {
  std::string d = driver ? driver : "";
  return d == "x11" || d == "wayland";
}

// Starts SDL's video system. Without a driver named by SDL_VIDEODRIVER, only X11 and Wayland
// are tried: SDL would otherwise fall back to its offscreen driver, and the game would run
// where nobody can see it.
void startVideo() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool byName = asked && *asked;
  if (!byName) {
    if (std::optional<std::string> why = System::noDisplayReason()) throw NoDisplayError(*why);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::string error = SDL_GetError();
    if (!byName) throw NoDisplayError(System::unreachableDisplayReason());
    throw std::runtime_error("Could not start the video system: " + error);
  }
  if (!byName && !isDesktopDriver(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError(System::unreachableDisplayReason());
  }
}

bool hasWindowFlag(SDL_Window* window, Uint32 flag) { return window && (SDL_GetWindowFlags(window) & flag) != 0; }

// SDL has one way back from maximised and minimised: restoring the window.
void setWindowState(SDL_Window* window, bool value, Uint32 flag, void (*enter)(SDL_Window*)) {
  if (!window) return;
  if (value) {
    enter(window);
  } else if (hasWindowFlag(window, flag)) {
    SDL_RestoreWindow(window);
  }
}

}  // namespace

namespace sdl_kit_detail {

// While it lives, a quit request (Signals) ends the child processes of the thread that made it
// (SDL's message box helper), so that a modal box cannot keep the program from quitting.
class QuitWatch {
 public:
  QuitWatch() : thread_(static_cast<pid_t>(syscall(SYS_gettid))), watcher_([this] { watch(); }) {}
  ~QuitWatch() {
    done_ = true;
    watcher_.join();
  }
  QuitWatch(const QuitWatch&) = delete;
  QuitWatch& operator=(const QuitWatch&) = delete;

 private:
  void watch() {
    while (!done_) {
      if (Signals::quitRequested()) {
        std::ifstream children("/proc/self/task/" + std::to_string(thread_) + "/children");
        pid_t child;
        while (children >> child) kill(child, SIGKILL);
      }
      sleepMicros(20000);
    }
  }

  pid_t thread_;
  std::atomic<bool> done_{false};
  std::thread watcher_;
};

}  // namespace sdl_kit_detail

struct SdlKit::State {
  Window* owner = nullptr;
  Application* app = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
  bool pace = true;
  bool quitting = false;
  bool shutDown = false;
  bool exitSucceeded = true;
  FramePacer pacer;
  double pacedRate = 0;
  // A frame is drawn and waits for its place on the grid to be shown.
  bool pictureWaiting = false;
  RenderContext renderContext;
  int64_t frames = 0;
  std::array<SDL_Cursor*, 3> cursors{};
  // The last key-down was cancelled: the text it types is not delivered.
  bool dropText = false;
#if VARNEL_TEST_HOOKS
  std::optional<InputScript> script;
  std::vector<std::string> shotsDue;
  std::optional<FrameLog> frameLog;
  // The script's steps of the coming frame join the queue as the system's events would.
  void queueScriptSteps();
  void saveShots();
#endif

  void deliver(const SDL_Event& e);
  void release();
};

void SdlKit::State::deliver(const SDL_Event& e) {
  Application& a = *app;
  switch (e.type) {
    case SDL_QUIT:
      quitting = true;
      break;
    case SDL_KEYDOWN:
      // SDL sends the text a key press types after its key-down: a cancelled key-down types
      // nothing, up to the next key event.
      dropText = owner->dispatchKeyDown(a, e.key.keysym.sym, e.key.keysym.mod);
      break;
    case SDL_KEYUP:
      dropText = false;
      // Also the key-ups SDL sends for every held key when the window loses the focus.
      a.onKeyUp(e.key.keysym.sym, e.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      if (!dropText) a.onTextInput(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID) a.onMouseDown(e.button.x, e.button.y, buttonNumber(e.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) a.onMouseUp(e.button.x, e.button.y, buttonNumber(e.button.button));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) a.onMouseMove(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
        a.onMouseWheel(flip * e.wheel.preciseX, flip * e.wheel.preciseY, MouseWheelMode::LINES);
      }
      break;
    case SDL_FINGERDOWN:
      a.onTouchStart(touchOf(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      a.onTouchMove(touchOf(e.tfinger));
      break;
    case SDL_FINGERUP:
      a.onTouchEnd(touchOf(e.tfinger));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          a.onWindowFocusIn();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          a.onWindowFocusOut();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          a.onWindowActivate();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          a.onWindowResize(e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          owner->dispatchMaximize();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          quitting = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

#if VARNEL_TEST_HOOKS
void SdlKit::State::queueScriptSteps() {
  if (!script) return;
  const Uint32 windowId = SDL_GetWindowID(window);
  auto push = [](SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&e) < 0) std::fprintf(stderr, "Input script: an event was lost: %s\n", SDL_GetError());
  };
  for (const InputScript::Step& step : script->stepsForNextFrame()) {
    SDL_Event e{};
    switch (step.action) {
      case InputScript::Action::MOVE:
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = step.x;
        e.motion.y = step.y;
        push(e);
        break;
      case InputScript::Action::PRESS:
      case InputScript::Action::RELEASE: {
        const bool down = step.action == InputScript::Action::PRESS;
        static constexpr std::array<uint8_t, 3> sdlButtons{SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = sdlButtons.at(static_cast<size_t>(step.button));
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = step.x;
        e.button.y = step.y;
        push(e);
        break;
      }
      case InputScript::Action::KEY:
      case InputScript::Action::KEY_DOWN:
      case InputScript::Action::KEY_UP:
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
          if ((type == SDL_KEYDOWN && step.action == InputScript::Action::KEY_UP) ||
              (type == SDL_KEYUP && step.action == InputScript::Action::KEY_DOWN))
            continue;
          e = SDL_Event{};
          e.type = type;
          e.key.windowID = windowId;
          e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
          e.key.keysym.sym = step.keyCode;
          e.key.keysym.scancode = SDL_GetScancodeFromKey(step.keyCode);
          push(e);
        }
        break;
      case InputScript::Action::TOUCH_DOWN:
      case InputScript::Action::TOUCH_MOVE:
      case InputScript::Action::TOUCH_UP: {
        // Finger positions are fractions of the window, as a touch screen reports them.
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        e.type = step.action == InputScript::Action::TOUCH_DOWN
                     ? SDL_FINGERDOWN
                     : (step.action == InputScript::Action::TOUCH_MOVE ? SDL_FINGERMOTION : SDL_FINGERUP);
        e.tfinger.touchId = SCRIPT_TOUCH_DEVICE;
        e.tfinger.fingerId = step.finger;
        e.tfinger.x = static_cast<float>(step.x) / static_cast<float>(std::max(w, 1));
        e.tfinger.y = static_cast<float>(step.y) / static_cast<float>(std::max(h, 1));
        e.tfinger.pressure = step.action == InputScript::Action::TOUCH_UP ? 0.0f : 1.0f;
        e.tfinger.windowID = windowId;
        push(e);
        break;
      }
      case InputScript::Action::WHEEL:
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.y = step.y;
        e.wheel.preciseY = static_cast<float>(step.y);
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
        break;
      case InputScript::Action::RESIZE:
        // The window changes size as a player's drag would: its size-changed event follows.
        SDL_SetWindowSize(window, step.x, step.y);
        break;
      case InputScript::Action::TEXT: {
        if (!owner->get_textInputEnabled()) {
          std::fprintf(stderr, "Input script line %d: text input is off, nothing typed\n", step.line);
          break;
        }
        // SDL's text events hold up to 31 bytes: longer text arrives in pieces, each ending
        // on a whole character.
        constexpr size_t room = sizeof(e.text.text) - 1;
        for (size_t at = 0; at < step.text.size();) {
          size_t n = std::min(room, step.text.size() - at);
          while (n < step.text.size() - at && n > 0 && (static_cast<uint8_t>(step.text[at + n]) & 0xC0) == 0x80) --n;
          e = SDL_Event{};
          e.type = SDL_TEXTINPUT;
          e.text.windowID = windowId;
          step.text.copy(e.text.text, n, at);
          push(e);
          at += n;
        }
        break;
      }
      case InputScript::Action::SHOT:
        shotsDue.push_back(step.text);
        break;
      case InputScript::Action::DIALOG:
        ScriptedDialogs::answer(step.text);
        break;
      case InputScript::Action::SERVICES:
        InputScript::applyServices(step);
        break;
      case InputScript::Action::QUIT:
        e.type = SDL_QUIT;
        push(e);
        break;
      case InputScript::Action::WAIT_WORLD:
      case InputScript::Action::WAIT_IDLE:
      case InputScript::Action::SKIP_START_UP:
        break;
    }
  }
}

void SdlKit::State::saveShots() {
  std::vector<std::string> files = std::move(shotsDue);
  shotsDue.clear();
  if (files.empty()) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  if (!context || w <= 0 || h <= 0) {
    std::fprintf(stderr, "Input script: no picture to save (no GL context)\n");
    return;
  }
  const GLApi& gl = *renderContext.gles2;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.pixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.readPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run from the bottom up, a PNG's from the top down; the window is opaque.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < h; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  }
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::vector<uint8_t> png;
  std::string error;
  if (!Png::encode(w, h, flipped, png, error)) {
    std::fprintf(stderr, "Input script: the shot could not be encoded: %s\n", error.c_str());
    return;
  }
  for (const std::string& file : files) {
    // Written whole under another name first: a test that waits for the file never reads half.
    const std::string part = file + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out || std::rename(part.c_str(), file.c_str()) != 0) {
      std::remove(part.c_str());
      std::fprintf(stderr, "Input script: the shot %s could not be written\n", file.c_str());
    }
  }
}
#endif

void SdlKit::State::release() {
  if (app && app->get_window() == owner) app->set_window(nullptr);
  for (SDL_Cursor*& c : cursors) {
    if (c) SDL_FreeCursor(c);
    c = nullptr;
  }
  if (context) {
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    context = nullptr;
  }
  if (window) {
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  if (videoStarted) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
  }
  renderContext.gles2 = nullptr;
}

SdlKit::SdlKit() : s_(std::make_unique<State>()) { s_->owner = this; }

SdlKit::~SdlKit() { s_->release(); }

void SdlKit::open(Application& app, const WindowAttributes& attributes) {
  if (s_->window) throw std::logic_error("The window is already open");
  s_->app = &app;
  s_->quitting = false;
  s_->shutDown = false;
  s_->exitSucceeded = true;
  s_->frames = 0;
  s_->pace = attributes.pace;

  // On X11 an ES context through GLX fails on some drivers (GLXBadFBConfig under Xvfb); through
  // EGL it works. The hint must be set before the video system starts.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Touches and mouse stay apart: no mouse events made up from touches, nor the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The program's own handlers take SIGTERM and SIGINT (pump reads them); SDL's would only
  // replace them after a first signal has reset them.
  if (Signals::installed()) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  startVideo();
  s_->videoStarted = true;

  setContextAttributes(attributes);
  const std::set<std::string> modulesBefore = loadedModules();
  uint32_t flags = SDL_WINDOW_SHOWN | (attributes.resizable ? SDL_WINDOW_RESIZABLE : 0);
  s_->window = SDL_CreateWindow(attributes.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                attributes.width, attributes.height, flags | SDL_WINDOW_OPENGL);
  if (s_->window) {
    s_->context = SDL_GL_CreateContext(s_->window);
    if (s_->context && SDL_GL_MakeCurrent(s_->window, s_->context) != 0) {
      SDL_GL_DeleteContext(s_->context);
      s_->context = nullptr;
    }
    if (!s_->context) std::fprintf(stderr, "No OpenGL ES context: %s\n", SDL_GetError());
    keepModulesLoadedSince(modulesBefore);
  } else {
    // Without GL the window still opens, so that the application can say why it cannot run.
    std::fprintf(stderr, "No OpenGL window: %s\n", SDL_GetError());
    s_->window = SDL_CreateWindow(attributes.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  attributes.width, attributes.height, flags);
  }
  if (!s_->window) {
    std::string why = SDL_GetError();
    s_->release();
    throw std::runtime_error("Could not open the window: " + why);
  }
  if (s_->context) {
    SDL_GL_SetSwapInterval(attributes.vsync ? 1 : 0);
    s_->renderContext.gles2 = &GLApi::gles2();
    // What the window shows until the application draws its first frame.
    const GLApi& gl = *s_->renderContext.gles2;
    uint32_t bg = attributes.background;
    gl.clearColor(((bg >> 16) & 0xFF) / 255.0f, ((bg >> 8) & 0xFF) / 255.0f, (bg & 0xFF) / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(s_->window);
  }
  // Typed text arrives from the start, as the system's windows do by default; the state the
  // application asked for before the window opened applies from here on.
  applyTextInputEnabled(get_textInputEnabled());

  // The frames' wait ends within a microsecond of when it is asked to rather than the system's
  // default 50 us later: the interval's margin over the period is 1 ms.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  set_frameRate(attributes.frameRate);
  s_->pacedRate = attributes.frameRate;
  s_->pacer.set_frameRate(attributes.frameRate);
  s_->pacer.start(nowMicros());
  app.set_window(this);
#if VARNEL_TEST_HOOKS
  s_->script = InputScript::fromEnvironment();
  s_->frameLog = FrameLog::fromEnvironment();
  s_->shotsDue.clear();
  s_->queueScriptSteps();
#endif
  // Every asset is inside the executable: nothing to preload.
  app.onPreloadComplete();
}

bool SdlKit::pump() {
  State& s = *s_;
  if (Signals::quitRequested()) s.quitting = true;
  if (!s.window || s.quitting) return false;
  if (s.pacedRate != get_frameRate()) {
    s.pacedRate = get_frameRate();
    s.pacer.set_frameRate(s.pacedRate);
  }
#if VARNEL_TEST_HOOKS
  FrameLog::Times times;
#endif
  if (s.pace) {
    // The wait ends at the frame's place on the grid, not a span after the clock was read: a
    // thread held up before it sleeps does not start the frame the later for it.
    const int64_t before = nowMicros();
    int64_t wakeAt = s.pacer.get_next();
    if (auto timer = Timers::untilNext()) wakeAt = std::min(wakeAt, before + *timer * 1000);
    if (wakeAt > before) {
      waitUntilMicros(wakeAt, AWAKE_BEFORE_FRAME_MICROS);
#if VARNEL_TEST_HOOKS
      times = {.slept = before, .asked = wakeAt - before, .woke = nowMicros()};
#endif
    }
  }
  [[maybe_unused]] const int64_t frameStart = nowMicros();
#if VARNEL_TEST_HOOKS
  const int64_t cpuStart = s.frameLog ? FrameLog::processCpuMicros() : 0;
  times.start = times.swapped = frameStart;
#endif
  // The picture the last frame drew goes to the window now, at this frame's place on the grid:
  // pictures then follow one another a period apart, however long each took to draw, and a
  // software rasteriser finishes drawing during the wait rather than in the frame's time. A
  // frame that ran late is shown at once.
  auto showPicture = [&] {
    if (!s.pictureWaiting) return;
    s.pictureWaiting = false;
    SDL_GL_SwapWindow(s.window);
#if VARNEL_TEST_HOOKS
    times.swapped = times.shown = nowMicros();
#endif
  };
  if (!s.pace || s.pacer.due(frameStart)) showPicture();
  SDL_Event e;
  while (!s.quitting && SDL_PollEvent(&e)) s.deliver(e);
  if (Signals::quitRequested()) s.quitting = true;
  if (s.quitting) return false;
  Timers::runDue();
  if (s.quitting) return false;
  int64_t now = nowMicros();
  [[maybe_unused]] const int64_t due = s.pace ? s.pacer.get_next() : frameStart;
  if (s.pace) {
    if (!s.pacer.due(now)) return true;  // woke for a timer
    s.pacer.frameStarted(now);
  }
  showPicture();  // the frame became due while the timers ran
#if VARNEL_TEST_HOOKS
  times.drawing = nowMicros();
#endif
  s.app->render(s.renderContext);
  ++s.frames;
#if VARNEL_TEST_HOOKS
  // The shots of this frame, then the next frame's steps, queued ahead of its events.
  s.saveShots();
  s.queueScriptSteps();
  times.drawn = nowMicros();
#endif
  if (s.context) {
    s.pictureWaiting = s.pace;
    if (!s.pace) SDL_GL_SwapWindow(s.window);
  }
#if VARNEL_TEST_HOOKS
  if (s.frameLog) {
    // The rasteriser may still be drawing: the frame's work ends when its picture is done.
    if (s.renderContext.gles2) s.renderContext.gles2->finish();
    times.due = due;
    times.end = nowMicros();
    times.cpu = FrameLog::processCpuMicros() - cpuStart;
    times.regridded = s.pace && s.pacer.get_next() != due + s.pacer.get_period();
    s.frameLog->frame(times);
  }
#endif
  return !s.quitting;
}

bool SdlKit::shutdown(int32_t exitCode) {
  if (!s_->window || s_->shutDown) return s_->exitSucceeded;
  s_->shutDown = true;
  s_->quitting = true;
  // The listeners run while the window and its context still exist; the window closes even
  // when one of them fails.
  struct Closer {
    State& s;
    ~Closer() { s.release(); }
  } closer{*s_};
  s_->exitSucceeded = !s_->app || s_->app->onExit.dispatch(exitCode);
  return s_->exitSucceeded;
}

int32_t SdlKit::run(Application& app, const WindowAttributes& attributes) {
  open(app, attributes);
  while (pump()) {
  }
  return shutdown(0) ? 0 : 1;
}

bool SdlKit::hasContext() const { return s_->context != nullptr; }

bool SdlKit::makeContextCurrent() { return s_->context && SDL_GL_MakeCurrent(s_->window, s_->context) == 0; }

int64_t SdlKit::framesRendered() const { return s_->frames; }

int SdlKit::get_width() const {
  int w = 0, h = 0;
  if (s_->window) SDL_GetWindowSize(s_->window, &w, &h);
  return w;
}

int SdlKit::get_height() const {
  int w = 0, h = 0;
  if (s_->window) SDL_GetWindowSize(s_->window, &w, &h);
  return h;
}

void SdlKit::resize(int width, int height) {
  if (s_->window && width > 0 && height > 0) SDL_SetWindowSize(s_->window, width, height);
}

void SdlKit::alert(const std::string& message, const std::string& title) {
  bool shown = !Signals::quitRequested();  // no box on the way out
  if (shown) {
    // SDL draws the box in a helper process it starts from this thread, and waits for it; a
    // quit request meanwhile takes the helper away, and the call returns.
    sdl_kit_detail::QuitWatch watch;
    shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), s_->window) == 0;
  }
  if (!shown) std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", message.c_str());
}

void SdlKit::close() { s_->quitting = true; }

bool SdlKit::get_maximized() const { return hasWindowFlag(s_->window, SDL_WINDOW_MAXIMIZED); }

void SdlKit::set_maximized(bool value) { setWindowState(s_->window, value, SDL_WINDOW_MAXIMIZED, SDL_MaximizeWindow); }

bool SdlKit::get_minimized() const { return hasWindowFlag(s_->window, SDL_WINDOW_MINIMIZED); }

void SdlKit::set_minimized(bool value) { setWindowState(s_->window, value, SDL_WINDOW_MINIMIZED, SDL_MinimizeWindow); }

bool SdlKit::get_fullscreen() const { return hasWindowFlag(s_->window, SDL_WINDOW_FULLSCREEN); }

void SdlKit::set_fullscreen(bool value) {
  if (s_->window) SDL_SetWindowFullscreen(s_->window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlKit::applyCursor(MouseCursor cursor) {
  SDL_ShowCursor(cursor == MouseCursor::HIDDEN ? SDL_DISABLE : SDL_ENABLE);
  size_t slot = static_cast<size_t>(cursor);
  if (slot >= s_->cursors.size()) return;
  if (!s_->cursors[slot]) {
    SDL_SystemCursor shape = cursor == MouseCursor::POINTER ? SDL_SYSTEM_CURSOR_HAND
                             : cursor == MouseCursor::TEXT  ? SDL_SYSTEM_CURSOR_IBEAM
                                                            : SDL_SYSTEM_CURSOR_ARROW;
    s_->cursors[slot] = SDL_CreateSystemCursor(shape);
  }
  if (s_->cursors[slot]) SDL_SetCursor(s_->cursors[slot]);
}

void SdlKit::applyTextInputEnabled(bool enabled) {
  if (!s_->window) return;
  if (enabled) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace platform
