#include "quorant/Quorant.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/Time.hpp"
#include "quorant/Audio.hpp"
#include "quorant/DrawStates.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Image.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Web.hpp"
#include "quorant/shader/ShaderCaches.hpp"

#if VARNEL_TEST_HOOKS
#include "platform/InputScript.hpp"
#endif

namespace quorant {

Quorant* Quorant::instance = nullptr;
GLContext* Quorant::gl = nullptr;
VARNEL_RESET_STATICS([] {
  Quorant::instance = nullptr;
  Quorant::gl = nullptr;
});

namespace {

// The kit's millisecond timer in seconds; 0 while it reads 0 or less.
double timerSeconds() { return Helpers::getTimer() / 1000.0; }

// Frames since `since`, counting the current tick as 1.
int32_t framesSince(uint32_t tick, uint32_t since) { return static_cast<int32_t>(tick - since + 1); }

int32_t lookUp(const std::unordered_map<int32_t, uint32_t>& map, int32_t key, uint32_t tick) {
  auto it = map.find(key);
  return it == map.end() ? 0 : framesSince(tick, it->second);
}

int32_t buttonFrames(int32_t stored, uint32_t tick) {
  return stored < 0 ? 0 : framesSince(tick, static_cast<uint32_t>(stored));
}

}  // namespace

Quorant::Quorant() {
  instance = this;
  sceneImage = makeRef<Image>();
  internalScene = makeRef<Scene>(1, 1);
  scene = makeRef<Scene>(1, 1);
  Audio::setEnginePausedQuery([this] { return enginePaused; });
  // Storages save on exit; saves still queued on the save thread land before the process ends.
  // A save that failed has said so: the program still ends, with a failure status.
  onExit.add([this](int32_t code) {
    bool saved = ExitListeners::runOnce(code);
    LocalStorage::flushSaves();
    if (!saved) onExit.fail();
  });
}

Quorant::~Quorant() {
  if (glContext_) dropContextObjects();
  if (gl == glContext_.get()) gl = nullptr;
  if (instance == this) {
    instance = nullptr;
    Audio::setEnginePausedQuery(nullptr);
    // Their handlers would reach into the application that is going.
    Web::cancelAll();
  }
}

void Quorant::dropContextObjects() {
  shader::ShaderCaches::reset();
  Image::resetStatics();
}

// --- the game's hooks ---

void Quorant::initialize() {}
void Quorant::loop() {}
void Quorant::loadAssets() {}
void Quorant::preRun() {}

// --- frame state machine ---

void Quorant::render(platform::RenderContext& context) {
  renderContext = &context;
  const std::string& f = quorantFrame;
#if VARNEL_TEST_HOOKS
  // Until the start-up screen runs, a frame lasts as long as reading the images takes: an input
  // script counts none of them, so its steps find the start-up screen and the title page at the
  // same frames on any machine.
  if (f != "run" && f != "screenRun" && f != "stall") platform::InputScript::noteStartingUp();
#endif
  if (f == "firstFrame") {
    firstFrame(context);
  } else if (f == "initialize") {
    initializeFrame();
  } else if (f == "loadAssets") {
    loadAssetsFrame();
  } else if (f == "preload") {
    if (preloadComplete) moveTo("loadAssets");
  } else if (f == "run") {
    doFrame();
  } else if (f == "screenInitialize") {
    if (!currentScreen) {
      moveTo("screenRun");
    } else if (numImagesLoaded() == numImages()) {
      currentScreen->initialize();
      moveTo("screenRun");
    }
  } else if (f == "screenLoadAssets") {
    if (currentScreen) currentScreen->loadAssets();
    moveTo("screenInitialize");
  } else if (f == "screenRun") {
    screenRunFrame();
  } else if (f == "stall") {
  } else {
    trace(cat("Frame '", quorantFrame, "' doesn't exist!"));
  }
  // Play lengths, repeats and completions of the sounds, whatever the state.
  Audio::update();
}

void Quorant::firstFrame(platform::RenderContext& context) {
  // Only an ES 2 context is ever offered.
  if (!context.gles2) {
    fatalError(NO_OPENGL_MESSAGE);
    return;
  }
  glContext_ = std::make_unique<GLContext>(*context.gles2);
  gl = glContext_.get();
  DrawStates::openLogFromEnvironment();
  // Programs and textures cached for another context mean nothing in this one.
  dropContextObjects();
  set_fps(60);
  currentFPS = calculatedFPS = 60.0;
  lastFrameTime = timerSeconds();
  if (services.resizeGameScene) services.resizeGameScene(windowWidth(), windowHeight());
  if (services.activate) services.activate(SceneRole::GAME, false);
  moveTo(preloadComplete ? "loadAssets" : "preload");
  addFirstInteractionCallbacks();
}

void Quorant::loadAssetsFrame() {
  if (numImages() == 0) loadAssets();
  if (numImagesLoaded() == numImages()) moveTo("initialize");
}

void Quorant::initializeFrame() {
  if (services.globalInitialize) services.globalInitialize();
  initialize();
  if (quorantFrame == "stall") return;
  if (splash) {
    currentScreen = splash;
    moveTo("screenLoadAssets");
  } else {
    preRunOnce();
    moveTo("run");
  }
}

void Quorant::screenRunFrame() {
  clearWithWindow(SceneRole::SCREEN);
  bool finished = !currentScreen || currentScreen->run();
  if (finished) {
    preRunOnce();
    moveTo("run");
  }
  // The frame in which the screen finishes still shows its last picture.
  showThroughWindow(SceneRole::SCREEN);
  // The start-up screen's frames have time to spare; what is left when it ends is done at once,
  // before the first frame of the game.
  if (!drawsWarm_) {
    const int64_t until =
        finished ? std::numeric_limits<int64_t>::max() : platform::monotonicMicros() + WARM_SLICE_MICROS;
    drawsWarm_ = warmDraws(until) || finished;
    if (drawsWarm_) DrawStates::warmedUp();
  }
}

void Quorant::clearWithWindow(SceneRole role) {
  if (!services.clearScene) return;
  services.clearScene(SceneRole::WINDOW);
  services.clearScene(role);
}

void Quorant::showThroughWindow(SceneRole role) {
  if (services.renderScene) services.renderScene(role);
  if (services.showInWindow) services.showInWindow(role);
  if (services.renderScene) services.renderScene(SceneRole::WINDOW);
}

bool Quorant::warmDraws(int64_t) { return true; }

void Quorant::preRunOnce() {
  if (hadPreRun) return;
  hadPreRun = true;
  preRun();
}

void Quorant::moveTo(const char* state) {
  if (quorantFrame != "stall") quorantFrame = state;
}

void Quorant::doFrame() {
  if (services.resetCallCount) services.resetCallCount();
  if (!enginePaused) {
    clearWithWindow(SceneRole::GAME);
    loop();
    Dyn args[1] = {Dyn(static_cast<double>(tick))};
    runEvents(Event::TICK, EventListener::Args(args, 1));
    showThroughWindow(SceneRole::GAME);
    ++tick;
    applyDeferredReleases();
  }
  mouseWheelDelta = 0;
  if (platform::Window* w = get_window()) w->set_cursor(cursor);
  cursor = platform::MouseCursor::DEFAULT;
  measureFrameRate();
  mouseLast.x = mouse.x;
  mouseLast.y = mouse.y;
}

void Quorant::measureFrameRate() {
  double t = timerSeconds();
  double interval = t - lastFrameTime;
  // Two frames within one millisecond give no rate of their own: the average keeps its value.
  if (interval > 0) calculatedFPS += (1.0 / interval - calculatedFPS) / 10.0;
  lastFrameTime = timerSeconds();
  if (tick % 5 == 0) currentFPS = Mathz::truncateToInt(std::floor(calculatedFPS * 10.0)) / 10.0;
}

int32_t Quorant::get_fps() const {
  platform::Window* w = get_window();
  return w ? Mathz::truncateToInt(w->get_frameRate()) : 0;
}

int32_t Quorant::set_fps(int32_t fps) {
  if (platform::Window* w = get_window()) w->set_frameRate(fps);
  return fps;
}

bool Quorant::set_enginePaused(bool paused) {
  enginePaused = paused;
  Audio::updateVolumes();
  return paused;
}

void Quorant::fatalError(const std::string& message) {
  quorantFrame = "stall";
  if (platform::Window* w = get_window()) w->alert(message, "");
}

int32_t Quorant::numImages() const { return services.numImages ? services.numImages() : 0; }

int32_t Quorant::numImagesLoaded() const { return services.numImagesLoaded ? services.numImagesLoaded() : 0; }

int32_t Quorant::windowWidth() const {
  platform::Window* w = get_window();
  return w ? w->get_width() : 0;
}

int32_t Quorant::windowHeight() const {
  platform::Window* w = get_window();
  return w ? w->get_height() : 0;
}

std::pair<int32_t, int32_t> Quorant::gameSceneSize() const {
  if (services.gameSceneSize) return services.gameSceneSize();
  return {windowWidth(), windowHeight()};
}

// --- input queries ---

int32_t Quorant::remap(int32_t keyCode) const {
  auto it = keyRemap.find(keyCode);
  return it == keyRemap.end() ? keyCode : it->second;
}

int32_t Quorant::keyDown(int32_t keyCode) const { return lookUp(isDown, remap(keyCode), tick); }

int32_t Quorant::keyDownDouble(int32_t keyCode) const { return lookUp(isDownDouble, remap(keyCode), tick); }

int32_t Quorant::keyUp(int32_t keyCode) const { return lookUp(isUp, remap(keyCode), tick); }

int32_t Quorant::mouseDown() const { return buttonFrames(mouseButtonsDown[0], tick); }

int32_t Quorant::mouseUp() const { return buttonFrames(mouseButtonsUp[0], tick); }

int32_t Quorant::rightMouseDown() const { return buttonFrames(mouseButtonsDown[2], tick); }

int32_t Quorant::rightMouseUp() const { return buttonFrames(mouseButtonsUp[2], tick); }

double Quorant::screenToSceneX(double x) const {
  return (x - (windowWidth() - internalScale * gameSceneSize().first) * 0.5) / internalScale;
}

double Quorant::screenToSceneY(double y) const {
  return (y - (windowHeight() - internalScale * gameSceneSize().second) * 0.5) / internalScale;
}

void Quorant::setMousePosition(double x, double y) {
  mouse.x = Mathz::truncateToInt(std::floor(screenToSceneX(x)));
  mouse.y = Mathz::truncateToInt(std::floor(screenToSceneY(y)));
}

// --- kit callbacks ---

void Quorant::applyDeferredReleases() {
  for (int32_t key : std::exchange(deferredKeyUps, {})) releaseKey(key);
  for (size_t button = 0; button < deferredMouseUps.size(); ++button) {
    if (!std::exchange(deferredMouseUps[button], false) || mouseButtonsDown[button] < 0) continue;
    mouseButtonsUp[button] = static_cast<int32_t>(tick);
    mouseButtonsDown[button] = -1;
  }
}

bool Quorant::releaseKey(int32_t key) {
  auto down = isDown.find(key);
  if (down != isDown.end()) wasDown[key] = down->second;
  isDownDouble.erase(key);
  isDown.erase(key);
  isDownRepeat.erase(key);
  return isUp.try_emplace(key, tick).second;
}

void Quorant::onKeyDown(int32_t keyCode, int32_t modifier) {
  int32_t key = remap(keyCode);
  Dyn args[2] = {Dyn(key), Dyn(modifier)};
  // Pressed again before a frame saw its last release: that release happens now, and this is a
  // new press.
  if (auto waiting = std::find(deferredKeyUps.begin(), deferredKeyUps.end(), key); waiting != deferredKeyUps.end()) {
    deferredKeyUps.erase(waiting);
    releaseKey(key);
  }
  if (!isDown.contains(key)) {
    auto last = wasDown.find(key);
    if (last != wasDown.end() &&
        static_cast<double>(tick - last->second) / static_cast<uint32_t>(get_fps()) <= doubleKeyPressMaxDuration) {
      isDownDouble[key] = tick;
    }
    isDown[key] = tick;
    isUp.erase(key);
    runEvents(Event::KEY_DOWN, EventListener::Args(args, 2));
  }
  isDownRepeat[key] = tick;
  runEvents(Event::KEY_DOWN_REPEAT, EventListener::Args(args, 2));
}

void Quorant::onKeyUp(int32_t keyCode, int32_t modifier) {
  int32_t key = remap(keyCode);
  // Already released, its release waiting for the frame: a second release changes nothing.
  if (std::find(deferredKeyUps.begin(), deferredKeyUps.end(), key) != deferredKeyUps.end()) return;
  auto down = isDown.find(key);
  if (down != isDown.end() && down->second == tick) {
    // No frame has seen this press yet: the next one sees the key down, the one after it up.
    // Listeners hear the release now.
    deferredKeyUps.push_back(key);
    runEvents(Event::KEY_UP, {Dyn(key), Dyn(modifier)});
    return;
  }
  if (releaseKey(key)) runEvents(Event::KEY_UP, {Dyn(key), Dyn(modifier)});
}

void Quorant::onMouseDown(double x, double y, int32_t button) {
  setMousePosition(x, y);
  if (button >= 0 && button <= 2) {
    mouseButtonsDown[button] = static_cast<int32_t>(tick);
    mouseButtonsUp[button] = -1;
    // Pressed again before a frame saw the last release: held from now on.
    deferredMouseUps[button] = false;
  }
  runEvents(Event::MOUSE_DOWN, {Dyn(mouse.x), Dyn(mouse.y), Dyn(button)});
}

void Quorant::onMouseMove(double x, double y) {
  setMousePosition(x, y);
  runEvents(Event::MOUSE_MOVE, {Dyn(mouse.x), Dyn(mouse.y)});
}

void Quorant::onMouseUp(double x, double y, int32_t button) {
  setMousePosition(x, y);
  if (button >= 0 && button <= 2) {
    if (mouseButtonsDown[button] == static_cast<int32_t>(tick)) {
      // No frame has seen this press yet: the next one sees the button down, the one after it up.
      deferredMouseUps[button] = true;
    } else {
      mouseButtonsUp[button] = static_cast<int32_t>(tick);
      mouseButtonsDown[button] = -1;
    }
  }
  // Nothing else in this kit listens to the release, so there is nothing to cancel.
  runEvents(Event::MOUSE_UP, {Dyn(mouse.x), Dyn(mouse.y), Dyn(button)});
}

void Quorant::onMouseWheel(double, double deltaY, platform::MouseWheelMode) {
  if (deltaY == 0 || std::isnan(deltaY)) return;
  mouseWheelDelta += deltaY > 0 ? 1 : -1;
  runEvents(Event::MOUSE_WHEEL, {Dyn(mouseWheelDelta)});
}

void Quorant::onPreloadComplete() { preloadComplete = true; }

// The system's text may hold bytes that are no UTF-8 (an input method's, another program's):
// they become U+FFFD here, before any listener matches or lays the text out.
void Quorant::onTextInput(const std::string& text) { runEvents(Event::TEXT_INPUT, {Dyn(utf8MakeValid(text))}); }

void Quorant::touchToScene(const platform::Touch& touch, TouchRecord& out) const {
  double w = windowWidth(), h = windowHeight();
  out.x = screenToSceneX(touch.x * w);
  out.y = screenToSceneY(touch.y * h);
  out.dx = touch.dx * w / internalScale;
  out.dy = touch.dy * h / internalScale;
}

void Quorant::onTouchStart(const platform::Touch& touch) {
  TouchRecord r;
  touchToScene(touch, r);
  r.id = touch.id;
  r.tick = tick;
  touches[touch.id] = r;
  runEvents(Event::TOUCH_START, {Dyn(touch.id), Dyn(r.x), Dyn(r.y)});
}

void Quorant::onTouchMove(const platform::Touch& touch) {
  auto it = touches.find(touch.id);
  if (it == touches.end()) return;
  touchToScene(touch, it->second);
  runEvents(Event::TOUCH_MOVE, {Dyn(touch.id), Dyn(it->second.x), Dyn(it->second.y)});
}

void Quorant::onTouchEnd(const platform::Touch& touch) {
  TouchRecord r;
  touchToScene(touch, r);
  runEvents(Event::TOUCH_END, {Dyn(touch.id), Dyn(r.x), Dyn(r.y)});
  touches.erase(touch.id);
}

void Quorant::onTouchCancel(const platform::Touch& touch) { onTouchEnd(touch); }

void Quorant::onWindowActivate() { runEvents(Event::ACTIVATE, {}); }

void Quorant::onWindowFocusIn() {
  focus = true;
  runEvents(Event::FOCUS_IN, {});
}

void Quorant::onWindowFocusOut() {
  focus = false;
  runEvents(Event::FOCUS_OUT, {});
}

void Quorant::onWindowResize(int32_t, int32_t) {
  if (gl && services.activate) services.activate(SceneRole::WINDOW, true);
}

// --- engine events ---

void Quorant::addEventListener(Event event, EventListener listener) { eventRegistry.add(event, std::move(listener)); }

void Quorant::removeEventListener(Event event, const EventListener& listener) { eventRegistry.remove(event, listener); }

void Quorant::runEvents(Event event, EventListener::Args args) { eventRegistry.run(event, args); }

void Quorant::addFirstInteractionCallbacks() {
  addEventListener(Event::MOUSE_DOWN, EventListener(this, &Quorant::onFirstInteraction));
}

void Quorant::onFirstInteraction(double, double, int32_t) {
  firstInteraction = true;
  removeEventListener(Event::MOUSE_DOWN, EventListener(this, &Quorant::onFirstInteraction));
}

}  // namespace quorant
