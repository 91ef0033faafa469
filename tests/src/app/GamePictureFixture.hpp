// A world screen drawn on a real GL ES 2 context and read back: the block table, a canvas of the
// window's size over one backdrop colour, an empty world, and the resets every such test needs.
// A test loads the images it draws with in loadImages(); whether it builds the Game in SetUp or
// per test is its own choice.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "render/Textures.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace varnel_test {

class GamePictureTest : public RealGLTest {
 protected:
  explicit GamePictureTest(uint32_t backdrop) : backdropColor(backdrop) {}

  // Queues the images this test draws with; the decodes are waited for after it.
  virtual void loadImages() {}

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    loadImages();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    scene = canvas(552, 414, backdropColor);
    world = std::make_shared<varnel::World>();
    world->cheats = false;
  }
  void TearDown() override {
    game.reset();
    world.reset();
    if (expectCleanShaders) expectNoShaderErrors();
    varnel::TextCache::resetStatics();
    varnel::Fonts::resetStatics();
    varnel::Textures::reset();
    quorant::AssetManager::reset();
    varnel::BlockData::reset();
    varnel::Game::resetStatics();
    RealGLTest::TearDown();
  }

  // Set by a test whose pictures must come from shaders that all compiled and linked.
  bool expectCleanShaders = false;
  FreshShaderCaches fresh;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
  quorant::Ref<quorant::Scene> scene;

 private:
  uint32_t backdropColor;
};

}  // namespace varnel_test
