// The frame state machine: start-up order, the screen states, stalls, pause, cursor and the
// frame-rate measurement.
#include <gtest/gtest.h>

#include <cmath>

#include "QuorantTestApp.hpp"
#include "quorant/Audio.hpp"
#include "support/TraceCapture.hpp"

using quorant::Quorant;
using varnel_test::FakePlatform;
using varnel_test::RecordingApp;
using varnel_test::RunningApp;

namespace {

// What step() returns for a complete frame in the "run" state. The text contains "loop 0", so it
// only matches a frame that begins with tick 0.
const char* kRunFrame = "resetCallCount, clear window, clear game, loop 0, render game, show game, render window";

TEST(QuorantFrame, StartsInOrderWhenThePreloaderIsAlreadyDone) {
  RecordingApp app;
  FakePlatform platform(app);
  platform.preloadComplete();

  // The preloader finished before the first frame, so that frame goes straight to "loadAssets"
  // without resting in "preload". The hook itself waits for the next frame.
  EXPECT_EQ(app.step(platform), "resize 552x414, activate game");
  EXPECT_EQ(app.quorantFrame, "loadAssets");
  EXPECT_EQ(app.get_fps(), 60);
  EXPECT_EQ(app.calculatedFPS, 60.0);
  EXPECT_EQ(app.currentFPS, 60.0);
  ASSERT_NE(Quorant::gl, nullptr);

  // No image requested: on to "initialize" in the same frame.
  EXPECT_EQ(app.step(platform), "loadAssets");
  EXPECT_EQ(app.quorantFrame, "initialize");
  EXPECT_EQ(app.step(platform), "globalInitialize, initialize, preRun");
  EXPECT_EQ(app.quorantFrame, "run");
  // The tick is raised after the loop: the initializing frame leaves it at 0, the first loop logs
  // 0, and only then does it become 1.
  EXPECT_EQ(app.tick, 0u);
  EXPECT_EQ(app.step(platform), kRunFrame);
  EXPECT_EQ(app.tick, 1u);
  EXPECT_EQ(app.step(platform),
            "resetCallCount, clear window, clear game, loop 1, render game, show game, render window");
}

TEST(QuorantFrame, WaitsForThePreloaderAndForEveryRequestedImage) {
  RecordingApp app;
  app.imagesToRequest = 2;
  FakePlatform platform(app);

  app.step(platform);
  EXPECT_EQ(app.quorantFrame, "preload");
  EXPECT_EQ(app.step(platform), "");
  EXPECT_EQ(app.quorantFrame, "preload");
  platform.preloadComplete();
  // The frame that notices the finished preloader only changes the state, so its log is empty and
  // the hook's line appears one frame later.
  EXPECT_EQ(app.step(platform), "");
  EXPECT_EQ(app.quorantFrame, "loadAssets");

  // The hook runs once; the state waits until both images have loaded.
  EXPECT_EQ(app.step(platform), "loadAssets");
  app.imagesLoaded = 1;
  EXPECT_EQ(app.step(platform), "");
  EXPECT_EQ(app.quorantFrame, "loadAssets");
  app.imagesLoaded = 2;
  EXPECT_EQ(app.step(platform), "");
  EXPECT_EQ(app.quorantFrame, "initialize");
}

// A start-up screen that logs its hooks into the application's own log, so that their order
// against the scene calls can be compared. It holds the application by reference and must not be
// used after it is gone.
class FrameSplash : public quorant::screens::BaseScreen {
 public:
  RecordingApp& app;
  int framesToRun;
  explicit FrameSplash(RecordingApp& a, int frames) : app(a), framesToRun(frames) {}
  void loadAssets() override {
    app.log.push_back("screen loadAssets");
    // One image is now requested but not loaded, which holds the state machine in
    // "screenLoadAssets" until the test raises imagesLoaded.
    app.imagesRequested += 1;
  }
  bool initialize() override {
    app.log.push_back("screen initialize");
    return true;
  }
  bool run() override {
    app.log.push_back("screen run");
    // True means finished. With framesToRun 2 the first call counts down to 1 and returns false,
    // the second reaches 0 and returns true.
    return --framesToRun <= 0;
  }
};

TEST(QuorantFrame, RunsTheStartUpScreenAndPreRunsWhenItFinishes) {
  RecordingApp app;
  app.splash = std::make_shared<FrameSplash>(app, 2);
  FakePlatform platform(app);
  platform.preloadComplete();
  platform.frame(2);

  // With a splash set, preRun is missing from this frame, unlike a start without one; it is put
  // off until the screen finishes.
  EXPECT_EQ(app.step(platform), "globalInitialize, initialize");
  EXPECT_EQ(app.quorantFrame, "screenLoadAssets");
  EXPECT_EQ(app.currentScreen, app.splash);
  EXPECT_EQ(app.step(platform), "screen loadAssets");
  // The screen's image has not loaded yet.
  EXPECT_EQ(app.step(platform), "");
  app.imagesLoaded = 1;
  EXPECT_EQ(app.step(platform), "screen initialize");

  const char* screenFrame = "clear window, clear screen, screen run, render screen, show screen, render window";
  EXPECT_EQ(app.step(platform), screenFrame);
  EXPECT_EQ(app.quorantFrame, "screenRun");
  // The finishing frame pre-runs and still shows the screen's last picture; no tick, no loop.
  EXPECT_EQ(app.step(platform),
            "clear window, clear screen, screen run, preRun, render screen, show screen, render window");
  EXPECT_EQ(app.quorantFrame, "run");
  EXPECT_EQ(app.tick, 0u);
  EXPECT_EQ(app.step(platform), kRunFrame);
  // The finished screen stays in currentScreen even while the game runs, so a non-null pointer
  // does not mean that a screen is active.
  EXPECT_EQ(app.currentScreen, app.splash);
}

TEST(QuorantFrame, AnUnknownStateOnlyWritesItsLineEveryFrame) {
  RunningApp r;
  r.app.quorantFrame = "nowhere";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.app.step(r.platform), "");
  int lines = 0;
  // Each captured line has to be the complaint about the state, so an unrelated trace message
  // would fail the test as well.
  for (const auto& l : varnel_test::traceLines()) {
    EXPECT_EQ(l.message, "Frame 'nowhere' doesn't exist!");
    EXPECT_EQ(l.file, "Quorant.cpp");
    ++lines;
  }
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(r.app.quorantFrame, "nowhere");
  EXPECT_EQ(r.app.tick, 0u);
}

TEST(QuorantFrame, WithoutOpenGLItSaysSoAndStalls) {
  RecordingApp app;
  FakePlatform platform(app, /*withGL=*/false);
  platform.preloadComplete();
  EXPECT_EQ(app.step(platform), "");
  EXPECT_EQ(app.quorantFrame, "stall");
  ASSERT_EQ(platform.window.alerts.size(), 1u);
  EXPECT_EQ(platform.window.alerts[0].first,
            "Your device does not have OpenGL enabled. This game requires OpenGL to run.");
  EXPECT_EQ(platform.window.alerts[0].second, "");
  EXPECT_EQ(Quorant::gl, nullptr);
  // A further frame in "stall" does nothing, and the alert count below stays at 1: the player is
  // told once, not on every frame.
  EXPECT_EQ(app.step(platform), "");
  EXPECT_EQ(app.quorantFrame, "stall");
  EXPECT_EQ(platform.window.alerts.size(), 1u);
}

TEST(QuorantFrame, AFatalErrorInAHookStaysStalled) {
  RecordingApp app;
  // The callback runs inside initialize, after its log line. The stall it sets must survive the
  // rest of that frame, which would otherwise go on to preRun and "run".
  app.onInitialize = [&] { app.fatalError("Broken"); };
  FakePlatform platform(app);
  platform.preloadComplete();
  platform.frame(2);
  EXPECT_EQ(app.step(platform), "globalInitialize, initialize");
  EXPECT_EQ(app.quorantFrame, "stall");
  EXPECT_FALSE(app.hadPreRun);
  EXPECT_EQ(app.step(platform), "");
  ASSERT_EQ(platform.window.alerts.size(), 1u);
  EXPECT_EQ(platform.window.alerts[0].first, "Broken");
}

TEST(QuorantFrame, PauseFreezesTheGameButNotTheInput) {
  RunningApp r;
  r.platform.frame(2);
  r.app.log.clear();
  EXPECT_FALSE(quorant::Audio::enginePaused());
  r.app.set_enginePaused(true);
  EXPECT_TRUE(quorant::Audio::enginePaused());  // every sound's gain follows it
  // Two frames have run, so this is 2.
  uint32_t frozen = r.app.tick;

  // This loop must not run while paused; if it did, "loop" would show up in the step below.
  r.app.onLoop = [&] { r.app.cursor = platform::MouseCursor::POINTER; };
  EXPECT_EQ(r.app.step(r.platform), "resetCallCount");
  const int key = 'a';
  r.platform.keyDown(key);
  r.platform.wheel(1);
  r.app.step(r.platform);
  EXPECT_EQ(r.app.tick, frozen);
  // The wheel step made during the pause is dropped at the end of the frame although no loop saw
  // it, so it cannot pile up for the resume.
  EXPECT_EQ(r.app.mouseWheelDelta, 0);
  // The press is stored under the frozen tick. Because the tick stands still, the first loop after
  // the pause still reads it as 1, a fresh press, however long the pause lasted.
  EXPECT_EQ(r.app.isDown.at(key), frozen);

  r.app.set_enginePaused(false);
  EXPECT_FALSE(quorant::Audio::enginePaused());
  int seen = -1;
  r.app.onLoop = [&] { seen = r.app.keyDown(key); };
  r.app.step(r.platform);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(r.app.tick, frozen + 1);
}

TEST(QuorantFrame, TheCursorLastsOneFrameAndIsAppliedOnlyOnChange) {
  RunningApp r;
  bool wantPointer = true;
  r.app.onLoop = [&] {
    if (wantPointer) r.app.cursor = platform::MouseCursor::POINTER;
  };
  r.platform.frame(2);
  EXPECT_EQ(r.platform.window.get_cursor(), platform::MouseCursor::POINTER);
  // The request is back at DEFAULT after the frame, while the window keeps POINTER; a loop has to
  // ask again on each frame to hold a cursor.
  EXPECT_EQ(r.app.cursor, platform::MouseCursor::DEFAULT);
  wantPointer = false;
  r.platform.frame(2);
  // Four frames, two entries: the repeated POINTER and the repeated DEFAULT were not applied a
  // second time.
  EXPECT_EQ(r.platform.window.appliedCursors,
            (std::vector<platform::MouseCursor>{platform::MouseCursor::POINTER, platform::MouseCursor::DEFAULT}));
}

TEST(QuorantFrame, MeasuresTheFrameRateAndShowsItEveryFifthTick) {
  RunningApp r;
  // 20 ms per frame is 1000 / 20 = 50 frames per second.
  r.platform.frameMillis = 20;
  std::vector<double> shown;
  for (int i = 0; i < 12; ++i) {
    r.platform.frame();
    shown.push_back(r.app.currentFPS);
  }
  // From the first frame's 60 towards the 50 measured; refreshed at ticks 5 and 10 only.
  EXPECT_LT(r.app.calculatedFPS, 60.0);
  EXPECT_GT(r.app.calculatedFPS, 50.0);
  for (int i = 0; i < 12; ++i) {
    uint32_t tickAfter = i + 1;
    // Index i is the frame that ends with tick i + 1, so the value may change at i = 4 and i = 9.
    // The i > 0 test keeps shown[i - 1] in range.
    if (tickAfter % 5 != 0 && i > 0) {
      EXPECT_EQ(shown[i], shown[i - 1]) << "frame " << i;
    }
  }
  EXPECT_NE(shown[4], 60.0);
  // Ten times the shown rate is a whole number, so it carries one decimal at most.
  EXPECT_EQ(shown[4] * 10, std::floor(shown[4] * 10));
}

TEST(QuorantFrame, FramesInTheSameMillisecondKeepTheRateFinite) {
  RunningApp r;
  r.platform.frameMillis = 0;
  r.platform.frame();
  // Set after the first frame so that the four frames with no elapsed time have a known rate to
  // preserve. They bring the tick to 5, where the shown rate is refreshed.
  r.app.calculatedFPS = 59.97;
  for (int i = 0; i < 4; ++i) r.platform.frame();
  EXPECT_EQ(r.app.tick, 5u);
  EXPECT_TRUE(std::isfinite(r.app.calculatedFPS));
  EXPECT_EQ(r.app.calculatedFPS, 59.97);
  // One decimal, rounded down.
  EXPECT_EQ(r.app.currentFPS, 59.9);
}

TEST(QuorantFrame, TheTickListenersRunAfterTheLoopWithTheTick) {
  RunningApp r;
  std::vector<double> ticks;
  quorant::EventListener::Token token = quorant::EventListener::Token::make();
  // The listener writes into the same log as the scene hooks, which places it between the loop and
  // the rendering. Its argument is the tick before the increment, so two frames give 0 and 1.
  r.app.addEventListener(quorant::Event::TICK, quorant::EventListener(token, [&](quorant::EventListener::Args a) {
                           r.app.log.push_back("TICK");
                           ticks.push_back(a[0].asFloat());
                         }));
  EXPECT_EQ(r.app.step(r.platform),
            "resetCallCount, clear window, clear game, loop 0, TICK, render game, show game, render window");
  r.platform.frame();
  EXPECT_EQ(ticks, (std::vector<double>{0, 1}));
}

TEST(QuorantFrame, AResizeReactivatesTheWindowSceneOnceGLExists) {
  RecordingApp app;
  FakePlatform platform(app);
  // Before the first frame there is no GL context, so this resize logs nothing. The first frame
  // creates one, even with the preloader still unfinished.
  platform.resize(800, 600);
  EXPECT_TRUE(app.log.empty());
  platform.frame();
  app.log.clear();
  platform.resize(640, 480);
  EXPECT_EQ(app.log, std::vector<std::string>{"activate window force"});
}

TEST(QuorantFrame, TheApplicationObjectIsReachableFromConstructionOn) {
  {
    RecordingApp app;
    EXPECT_EQ(Quorant::instance, &app);
  }
  EXPECT_EQ(Quorant::instance, nullptr);
}

}  // namespace
