// The world screen's interface drawn on a real GL ES 2 context with the generated art: an
// application (its pointer and settings), a 552 x 414 canvas over the game's backdrop, the block
// atlas and the interface images a test names, a world of stone under dirt, 60 x 30 cells, with
// the player standing on it at (30.5, -14), and the resets every such test needs. The test makes
// its world screen once it has set the world up.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "inventory/Inventory.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/File.hpp"
#include "quorant/Image.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel_test {

class InterfacePictureTest : public RealGLTest {
 protected:
  // The ids of the application's images the test draws with.
  explicit InterfacePictureTest(std::vector<std::string> images) : images_(std::move(images)) {}

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::Textures::reset();
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    for (const varnel::Main::ImageAsset& image : varnel::Main::LOADED_IMAGES)
      for (const std::string& id : images_)
        if (id == image.id) quorant::AssetManager::loadImage(image.path, id);
    varnel::Textures::texturePackInit();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    quorant::Random::setSource([] { return 0.6; });
    app = std::make_unique<varnel::Main>(servicesWithoutSplash());
    app->scene = canvas(552, 414, varnel::Main::BACKDROP_COLOR);
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 60;
    world->worldHeight = 30;
    for (int32_t x = 0; x < 60; ++x)
      for (int32_t y = 0; y < 14; ++y) world->setFG(x, y, y > 10 ? "dt" : "r");
    world->worldX = 30.5;
    world->worldY = -14;
  }
  void TearDown() override {
    game.reset();
    world.reset();
    app.reset();
    quorant::File::reset();
    quorant::Random::reset();
    varnel::UI::resetStatics();
    varnel::TextCache::resetStatics();
    varnel::Fonts::resetStatics();
    expectNoShaderErrors();
    quorant::AssetManager::reset();
    varnel::Textures::reset();
    varnel::BlockData::reset();
    varnel::Game::resetStatics();
    RealGLTest::TearDown();
  }

  // One frame of the world and the inventory screen over it, read back.
  quorant::Ref<quorant::Image> inventoryFrame() {
    app->tick += 1;
    app->scene->clear();
    game->renderWorld();
    game->inventario->update();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }

  FreshShaderCaches fresh;
  std::unique_ptr<varnel::Main> app;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

 private:
  std::vector<std::string> images_;
};

}  // namespace varnel_test
