// The corner control as it shows on a real GL ES 2 context, read back from the menu's frame and
// the world's: idle, hovered and muted in the menus, with its panel and pause button in a world.
// The pictures go to the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <memory>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "renderers/Textures.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Point;
using varnel::Main;
using varnel_test::Rgba;

struct MainPictures : varnel_test::RealGLTest {
  varnel_test::FreshShaderCaches fresh;
  std::unique_ptr<Main> app;

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::Textures::reset();
    quorant::AssetManager::loadImage("assets/images/ui/ui.png", "ui");
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    app = std::make_unique<Main>(varnel_test::servicesWithoutSplash());
    app->scene = varnel_test::canvas(552, 414, Main::SCENE_BACKGROUND);
  }
  void TearDown() override {
    if (app) app->game.reset();
    app.reset();
    quorant::Audio::set_masterVolume(1);
    varnel_test::expectNoShaderErrors();
    quorant::AssetManager::reset();
    varnel::Textures::reset();
    varnel::BlockData::reset();
    varnel::Game::resetStatics();
    RealGLTest::TearDown();
  }

  // One menu frame (the backdrop, the control, the menu) with the pointer at `mouse`.
  quorant::Ref<quorant::Image> menuFrame(Point mouse, const char* name) {
    app->mouse = mouse;
    app->scene->clear();
    app->loop();
    app->scene->render();
    auto image = varnel_test::keptPicture(*app->scene);
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty());
    return image;
  }
  // The summed brightness of a box of the picture.
  static long light(const quorant::Image& image, int x0, int y0, int x1, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgba c = varnel_test::sceneAt(image, x, y);
        sum += c[0] + c[1] + c[2];
      }
    return sum;
  }
  // Pixels of a box that differ from the menu's backdrop.
  static int marked(const quorant::Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!varnel_test::near(varnel_test::sceneAt(image, x, y), {0x07, 0x47, 0x74, 0xFF}, 2)) ++n;
    return n;
  }
};

// (The scene hands out one image, refreshed at each read: every picture is measured at once.)
TEST_F(MainPictures, TheMenuCornerShowsTheSpeakerAndTheCrossIdleHoveredAndMuted) {
  auto idle = menuFrame(Point(200, 200), "volume-menu-idle.png");
  // The speaker's box, cone and waves, and the cross, in the top-right corner and nowhere else.
  EXPECT_GT(marked(*idle, 498, 0, 512, 32), 60) << "speaker";
  EXPECT_GT(marked(*idle, 512, 0, 524, 32), 20) << "its waves";
  EXPECT_GT(marked(*idle, 524, 0, 552, 32), 80) << "cross";
  EXPECT_EQ(marked(*idle, 0, 0, 496, 414), 0);
  EXPECT_EQ(marked(*idle, 496, 32, 552, 414), 0);
  long idleCross = light(*idle, 522, 0, 552, 31), idleSpeaker = light(*idle, 496, 0, 522, 31);

  auto hovered = menuFrame(Point(540, 10), "volume-menu-hovered.png");
  EXPECT_GT(light(*hovered, 522, 0, 552, 31), idleCross) << "the hovered cross is lighter";
  EXPECT_EQ(light(*hovered, 496, 0, 522, 31), idleSpeaker);

  quorant::Audio::set_masterVolume(0);
  auto muted = menuFrame(Point(200, 200), "volume-menu-muted.png");
  EXPECT_GT(marked(*muted, 498, 0, 512, 32), 60) << "the speaker stays";
  EXPECT_EQ(marked(*muted, 513, 0, 522, 32), 0) << "without its waves";
}

TEST_F(MainPictures, InTheWorldAPanelLiesBehindTheSpeakerAndThePauseButton) {
  varnel::BlockData::generateBlockData();
  auto world = std::make_shared<varnel::World>();
  world->cheats = false;
  app->game = std::make_shared<varnel::Game>(world, app->scene, app.get());
  app->frame = "game";
  auto shot = [&](Point mouse, const char* name) {
    app->mouse = mouse;
    app->scene->clear();
    app->scene->fillRect(std::nullopt, quorant::Color(0xFF79A6E3));
    app->volumeAndClose();
    app->scene->render();
    auto image = varnel_test::keptPicture(*app->scene);
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty());
    return image;
  };
  auto idle = shot(Point(200, 200), "volume-world-idle.png");
  // The panel darkens the sky from x 496 to the edge, 30 pixels down.
  Rgba sky = varnel_test::sceneAt(*idle, 300, 100);
  Rgba panel = varnel_test::sceneAt(*idle, 500, 24);
  EXPECT_LT(panel[0] + panel[1] + panel[2], (sky[0] + sky[1] + sky[2]) * 6 / 10);
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*idle, 500, 31), sky, 2)) << "below the panel";
  long idlePause = light(*idle, 524, 0, 552, 31);
  auto hovered = shot(Point(540, 10), "volume-world-hovered.png");
  EXPECT_GT(light(*hovered, 524, 0, 552, 31), idlePause) << "the hovered pause glyph";
}

}  // namespace
