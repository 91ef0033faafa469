// An application object that writes down what the frame loop asks of it, for the tests of the
// frame state machine and the input state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quorant/Quorant.hpp"
#include "quorant/Text.hpp"
#include "support/FakePlatform.hpp"

namespace varnel_test {

inline const char* roleName(quorant::SceneRole r) {
  switch (r) {
    case quorant::SceneRole::WINDOW:
      return "window";
    case quorant::SceneRole::GAME:
      return "game";
    case quorant::SceneRole::SCREEN:
      return "screen";
  }
  return "?";
}

class RecordingApp : public quorant::Quorant {
 public:
  std::vector<std::string> log;
  int32_t imagesRequested = 0;
  int32_t imagesLoaded = 0;
  // Images the loadAssets hook requests.
  int32_t imagesToRequest = 0;
  std::function<void()> onLoop;
  std::function<void()> onInitialize;

  RecordingApp() {
    using quorant::cat;
    using quorant::SceneRole;
    services.globalInitialize = [this] { log.push_back("globalInitialize"); };
    services.resetCallCount = [this] { log.push_back("resetCallCount"); };
    services.activate = [this](SceneRole r, bool force) {
      log.push_back(cat("activate ", roleName(r), force ? " force" : ""));
    };
    services.resizeGameScene = [this](int32_t w, int32_t h) { log.push_back(cat("resize ", w, "x", h)); };
    services.clearScene = [this](SceneRole r) { log.push_back(cat("clear ", roleName(r))); };
    services.renderScene = [this](SceneRole r) { log.push_back(cat("render ", roleName(r))); };
    services.showInWindow = [this](SceneRole r) { log.push_back(cat("show ", roleName(r))); };
    services.numImages = [this] { return imagesRequested; };
    services.numImagesLoaded = [this] { return imagesLoaded; };
  }

  void initialize() override {
    log.push_back("initialize");
    if (onInitialize) onInitialize();
  }
  void loop() override {
    log.push_back(quorant::cat("loop ", static_cast<double>(tick)));
    if (onLoop) onLoop();
  }
  void loadAssets() override {
    log.push_back("loadAssets");
    imagesRequested += imagesToRequest;
  }
  void preRun() override { log.push_back("preRun"); }

  // Runs one frame and returns what it did, joined by ", ".
  std::string step(FakePlatform& platform) {
    log.clear();
    platform.frame();
    std::string out;
    for (const auto& l : log) out += (out.empty() ? "" : ", ") + l;
    return out;
  }
};

// A platform and an application already in the "run" state, at 50 frames per second, with
// `tick` 0.
struct RunningApp {
  RecordingApp app;
  FakePlatform platform{app};

  RunningApp() {
    platform.preloadComplete();
    platform.frame(3);  // firstFrame, loadAssets, initialize
    app.set_fps(50);
    app.log.clear();
  }
};

}  // namespace varnel_test
