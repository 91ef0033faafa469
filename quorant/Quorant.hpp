// The engine's application object: the spine of every frame.
//
// The kit calls `render` once per frame; `Quorant` runs a state machine on `quorantFrame`: take
// the GL context, wait for the preloader, let the game request its images and wait for them,
// initialise the game, optionally run a start-up screen, then one game step and one drawing
// pass per frame (`doFrame`). Between frames the kit delivers input, which updates the input
// state (counted in frames against `tick`) and fires the engine events to their listeners.
//
// The game's application class derives from this one and fills in the four hooks `initialize`,
// `loop`, `loadAssets` and `preRun`. Drawing, scenes, images and the asset counters are reached
// through `services` (`installSceneServices` points the drawing ones at the engine's renderer
// and its two scenes); sound through `Audio`, whose pause question this object answers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Application.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/EngineServices.hpp"
#include "quorant/Event.hpp"
#include "quorant/EventListener.hpp"
#include "quorant/EventRegistry.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Point.hpp"
#include "quorant/screens/BaseScreen.hpp"

namespace quorant {

class Image;
class Scene;

class Quorant : public platform::Application {
 public:
  // One active touch: position and latest movement in game-scene pixels, and its start tick.
  struct TouchRecord {
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    int32_t id = 0;
    uint32_t tick = 0;
  };

  static constexpr const char* NO_OPENGL_MESSAGE =
      "Your device does not have OpenGL enabled. This game requires OpenGL to run.";

  Quorant();
  ~Quorant() override;

  // The one application object; set as construction begins, cleared when it is destroyed.
  static Quorant* instance;
  // The OpenGL context; null until the first frame took it.
  static GLContext* gl;

  // --- state, in the order of the frame loop's description ---
  std::string quorantFrame = "firstFrame";
  bool preloadComplete = false;
  uint32_t tick = 0;
  // What the window shows; it always takes the game scene's size.
  Ref<Scene> internalScene;
  // Everything the game draws goes here; resized to the window on the first frame.
  Ref<Scene> scene;
  // A view of the game scene's texture, drawn into the window scene each frame.
  Ref<Image> sceneImage;
  // Scale at which the window shows the game scene; 0 or less fits the window.
  int32_t viewportScale = 1;
  // When fitting, round the scale down to a whole number.
  bool viewportScaleSnap = false;
  // The scale in use; the renderer writes it when it sets the window's viewport.
  double internalScale = 1.0;
  // The cursor requested for this frame; back to DEFAULT after every frame.
  platform::MouseCursor cursor = platform::MouseCursor::DEFAULT;
  std::shared_ptr<screens::BaseScreen> splash;
  std::shared_ptr<screens::BaseScreen> currentScreen;
  double lastFrameTime = 0;
  double calculatedFPS = 0;
  double currentFPS = 0;
  bool hadPreRun = false;
  // The warming of the draws the game will make is done (or was never started: no start-up
  // screen); each start-up frame gives it this long.
  bool drawsWarm_ = false;
  static constexpr int64_t WARM_SLICE_MICROS = 8000;
  bool enginePaused = false;
  bool focus = true;
  std::unordered_map<int32_t, int32_t> keyRemap;
  platform::RenderContext* renderContext = nullptr;
  double doubleKeyPressMaxDuration = 0.3;
  // Key code to tick (see the key queries).
  std::unordered_map<int32_t, uint32_t> isDownDouble, wasDown, isDown, isDownRepeat, isUp;
  std::map<int32_t, TouchRecord> touches;
  double mouseWheelDelta = 0;
  Point mouse;
  Point mouseLast;
  // Per button (0 left, 1 middle, 2 right): the tick it went down or up, -1 for not since the
  // opposite event.
  std::array<int32_t, 3> mouseButtonsDown{-1, -1, -1};
  std::array<int32_t, 3> mouseButtonsUp{-1, -1, -1};
  // Releases of keys and buttons that went down since the last frame (a quick click or tap, a
  // scripted key): the queries still read them down for the next frame, and they count as
  // released from the frame after it, so every widget that polls sees the whole press.
  std::vector<int32_t> deferredKeyUps;
  std::array<bool, 3> deferredMouseUps{false, false, false};
  EventRegistry eventRegistry;
  bool firstInteraction = true;

  EngineServices services;
  // Fills the renderer and scene members of `services` with the engine's own.
  void installSceneServices();
  // Forgets the programs and textures the engine keeps for the whole run (shader caches, the
  // white pixel): they belong to one GL context. Runs when this application takes its context
  // and when it goes.
  static void dropContextObjects();

  // --- kit callbacks ---
  void onKeyDown(int32_t keyCode, int32_t modifier) override;
  void onKeyUp(int32_t keyCode, int32_t modifier) override;
  void onMouseDown(double x, double y, int32_t button) override;
  void onMouseMove(double x, double y) override;
  void onMouseUp(double x, double y, int32_t button) override;
  void onMouseWheel(double deltaX, double deltaY, platform::MouseWheelMode deltaMode) override;
  void onPreloadComplete() override;
  void onTextInput(const std::string& text) override;
  void onTouchCancel(const platform::Touch& touch) override;
  void onTouchEnd(const platform::Touch& touch) override;
  void onTouchMove(const platform::Touch& touch) override;
  void onTouchStart(const platform::Touch& touch) override;
  void onWindowActivate() override;
  void onWindowFocusIn() override;
  void onWindowFocusOut() override;
  void onWindowResize(int32_t width, int32_t height) override;
  void render(platform::RenderContext& context) override;

  // --- the game's hooks; empty here ---
  virtual void initialize();
  virtual void loop();
  virtual void loadAssets();
  virtual void preRun();
  // Draws what the game's screens will draw, out of sight, while the start-up screen shows, so
  // that a software rasteriser makes each draw's code before the frames that need it. Called
  // after each start-up frame with the monotonic time (microseconds) to stop at, and once more
  // with no limit in the start-up screen's last frame; true once done. Nothing here.
  virtual bool warmDraws(int64_t untilMicros);

  // --- frame ---
  // The "run" state's frame: the game step and the drawing.
  void doFrame();
  // The window's frame rate, truncated.
  int32_t get_fps() const;
  int32_t set_fps(int32_t fps);
  bool set_enginePaused(bool paused);
  double getActualScale() const { return internalScale; }
  // Stops every later frame and shows the message in an alert box.
  void fatalError(const std::string& message);

  // --- input queries: frames since the key or button went that way, counting the current
  // frame as 1; 0 when it is not in that state ---
  int32_t keyDown(int32_t keyCode) const;
  int32_t keyDownDouble(int32_t keyCode) const;
  int32_t keyUp(int32_t keyCode) const;
  int32_t mouseDown() const;
  int32_t mouseUp() const;
  int32_t rightMouseDown() const;
  int32_t rightMouseUp() const;

  // Window pixels to game-scene pixels: the game scene is shown centred at `internalScale`.
  double screenToSceneX(double x) const;
  double screenToSceneY(double y) const;
  void setMousePosition(double x, double y);

  // --- engine events ---
  void addEventListener(Event event, EventListener listener);
  void removeEventListener(Event event, const EventListener& listener);
  void runEvents(Event event, EventListener::Args args);
  void runEvents(Event event, std::initializer_list<Dyn> args) {
    runEvents(event, EventListener::Args(args.begin(), args.size()));
  }
  // The listener that marks the first mouse press and then removes itself.
  void addFirstInteractionCallbacks();
  // The key's state of a release: its press kept as the last completed one, the key no longer
  // held, up from this tick unless it was already. Fires nothing; true when it was not yet up.
  bool releaseKey(int32_t key);

 private:
  void firstFrame(platform::RenderContext& context);
  void loadAssetsFrame();
  void initializeFrame();
  void screenRunFrame();
  // Clears the window scene and the scene of `role`.
  void clearWithWindow(SceneRole role);
  // Draws the scene of `role`, shows it in the window scene and draws that.
  void showThroughWindow(SceneRole role);
  void measureFrameRate();
  // Lets go of the keys and buttons whose release waited for the frame that saw them down.
  void applyDeferredReleases();
  void preRunOnce();
  // Moves to the next state, unless a hook stalled the engine meanwhile.
  void moveTo(const char* state);
  int32_t numImages() const;
  int32_t numImagesLoaded() const;
  int32_t windowWidth() const;
  int32_t windowHeight() const;
  std::pair<int32_t, int32_t> gameSceneSize() const;
  int32_t remap(int32_t keyCode) const;
  void touchToScene(const platform::Touch& touch, TouchRecord& out) const;
  void onFirstInteraction(double x, double y, int32_t button);

  std::unique_ptr<GLContext> glContext_;
};

}  // namespace quorant
