// What the world screen draws of its own on a real GL ES 2 context, read back: the achievement
// message's two panels with their texts, and the "GO!" of a Scavenger Hunt start. The pictures go
// to the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "render/Lighting.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using varnel::Game;

constexpr uint32_t PICTURES_BACKDROP = 0xFF4F7A3Cu;

struct GamePictures : varnel_test::GamePictureTest {
  GamePictures() : GamePictureTest(PICTURES_BACKDROP) { expectCleanShaders = true; }
  void loadImages() override {
    quorant::AssetManager::loadImage("assets/images/ui/achievements.png", "achievements");
  }

  // Draws this frame's queue alone over the backdrop and reads it back.
  quorant::Ref<quorant::Image> picture() {
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  // How many pixels of a band differ from the backdrop.
  static int marked(const quorant::Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!varnel_test::near(varnel_test::sceneAt(image, x, y), {0x4F, 0x7A, 0x3C, 0xFF}, 2)) ++n;
    return n;
  }
};

TEST_F(GamePictures, TheAchievementMessageShowsItsLargeThenItsSmallPanel) {
  game = std::make_shared<Game>(world, scene);
  game->unlockAchieve(0);
  scene->clear();
  game->renderAchievementMessage();
  auto large = picture();
  EXPECT_FALSE(varnel_test::savePicture(*large, "achievement-large.png").empty());
  // The panel covers (5, 5) to (233, 56.6) and nothing else.
  EXPECT_GT(marked(*large, 6, 6, 232, 56), (226 * 50) * 9 / 10);
  EXPECT_EQ(marked(*large, 235, 0, 552, 414), 0);
  EXPECT_EQ(marked(*large, 0, 60, 235, 414), 0);

  for (int frame = 3; frame < 120; ++frame) game->renderAchievementMessage();
  scene->clear();
  game->renderAchievementMessage();
  auto small = picture();
  EXPECT_FALSE(varnel_test::savePicture(*small, "achievement-small.png").empty());
  EXPECT_GT(marked(*small, 8, 8, 186, 34), (178 * 26) * 9 / 10);
  EXPECT_EQ(marked(*small, 189, 0, 552, 414), 0);
  EXPECT_EQ(marked(*small, 0, 37, 189, 414), 0);
}

TEST_F(GamePictures, TheGoTextStandsInTheMiddleOfTheScreen) {
  Game::Options options;
  options.scavenger = true;
  game = std::make_shared<Game>(world, scene, options);
  game->scavengerView.scavengerItemsEntity = quorant::makeRef<varnel::QuadPoolEntity_MatrixState>();
  game->scavengerView.scavengerStartAnimationEnded = true;
  game->scavengerView.scavengerStartAnimationEndTime = Game::wallClockMillis() - 300;
  // The frame's sky, light overlay and vignette cover the whole scene: here only the text counts.
  world->sceneNum = 0;
  game->lighting->visible = false;
  game->initVignette();
  game->sky.vignetteEntity->visible = false;
  scene->clear();
  game->run();
  auto go = picture();
  EXPECT_FALSE(varnel_test::savePicture(*go, "scavenger-go.png").empty());
  EXPECT_GT(marked(*go, 226, 177, 326, 237), 100);
  EXPECT_EQ(marked(*go, 0, 0, 552, 120), 0);
}

}  // namespace
