// A splash screen on a scripted millisecond clock, with its sheet and chime from the asset cache,
// under an engine object whose game scene has the size a test asks for.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Clock.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/screens/SplashScreen.hpp"

namespace varnel_test {

class SplashFixture : public testing::Test {
 protected:
  int64_t clockMs = 2000;
  quorant::Quorant engine;
  quorant::screens::SplashScreen splash;

  void SetUp() override {
    resetAll();
    quorant::Clock::setSource([this] { return clockMs; });
  }
  void TearDown() override {
    quorant::Clock::setSource(nullptr);
    resetAll();
  }
  static void resetAll() {
    quorant::AssetManager::reset();
    platform::MainThread::reset();
    quorant::Audio::reset();
  }

  // The screen as the frame loop prepares it: assets requested and arrived, then initialised.
  void start(int32_t width = 552, int32_t height = 414) {
    engine.scene = quorant::makeRef<quorant::Scene>(width, height);
    splash.loadAssets();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    ASSERT_TRUE(splash.splashImage && splash.splashImage->data) << "the sheet has arrived";
    splash.initialize();
  }

  // One call of `run` on the first clock millisecond at or after animation tick `t`.
  bool runAt(double t) {
    clockMs = static_cast<int64_t>(std::ceil((splash.splashStartTime + t / 30) * 1000 - 1e-6));
    return splash.run();
  }
  // One call of `run` `ms` milliseconds later.
  bool runAfter(int64_t ms) {
    clockMs += ms;
    return splash.run();
  }
};

}  // namespace varnel_test
