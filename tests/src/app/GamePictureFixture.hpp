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
#include "persistence/GlobalSave.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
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

// A world screen drawn whole, as its frame draws it: the block atlas and the sky's images, the
// best quality, the gameplay random source seeded, and `wholeFrame` for sky, world, light,
// clouds and vignette in the screen's order.
class WorldScreenPictureTest : public GamePictureTest {
 protected:
  explicit WorldScreenPictureTest(uint32_t backdrop) : GamePictureTest(backdrop) {}

  void loadImages() override {
    varnel::Textures::texturePackInit();
    for (const char* name : {"world/sun_and_moon", "world/stars", "backgrounds/background_trees",
                             "backgrounds/nether_bg", "backgrounds/ender_bg", "world/pumpkin_overlay"}) {
      const std::string path = std::string("assets/images/") + name + ".png";
      const std::string id = std::string(name).substr(std::string(name).find('/') + 1);
      quorant::AssetManager::loadImage(path, id);
    }
  }
  void SetUp() override {
    GamePictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    varnel::GlobalSave::qual = 3;
    quorant::Random::reset(29);
  }
  void TearDown() override {
    varnel::GlobalSave::qual = quality;
    quorant::Random::reset();
    GamePictureTest::TearDown();
  }

  // One whole frame, in the world screen's order, read back.
  quorant::Ref<quorant::Image> wholeFrame() {
    scene->clear();
    game->calculateDarkness();
    game->updateFarGradient();
    game->updateCloseGradient();
    game->updateCelestialBodies();
    game->renderSky();
    game->renderWorld();
    game->lighting->update();
    game->clouds->update();
    game->renderVignette();
    scene->render();
    return scene->toImage()->clone();
  }

 private:
  int32_t quality = varnel::GlobalSave::qual;
};

}  // namespace varnel_test
