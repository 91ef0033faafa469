// The tutorial and the touch controls on a real GL ES 2 context with the generated art, over the
// world of stone and dirt, saved for a person to look at: the movement step entering and at rest,
// the mining step with the mouse, with the second-click key and with a finger, and the touch
// controls at the window's size and twice as wide with the up and right pieces and "Drop" lit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "hud/TutorialAndTouch.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "src/ui/InterfacePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace tutorial_touch_pictures_test {

using quorant::Ref;
using varnel::GlobalSave;
using varnel_test::Rgba;
using varnel_test::sceneAt;

class TutorialTouchPictures : public varnel_test::InterfacePictureTest {
 protected:
  TutorialTouchPictures() : InterfacePictureTest({"ui", "hotbar"}) {}

  void makeGame() {
    varnel::Game::set_fps(50);
    varnel::GlobalSave::resetKeyBindings();
    game = std::make_shared<varnel::Game>(world, app->scene);
    game->camera.set(30.5, -14);
    game->rotAngle = 3.0;
  }
  varnel::TutorialAndTouch& t() { return game->tutorialTouch; }
  // One frame of the world, the tutorial and the HUD, as the world screen draws them, read back.
  Ref<quorant::Image> frame() {
    app->scene->clear();
    game->renderWorld();
    game->renderTutorial();
    game->renderHUD();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }
  // A step `frames` frames after it began.
  Ref<quorant::Image> step(int32_t which, int32_t frames) {
    t().tutorialFrame = which;
    t().tutorialTimerIn = frames - 1;
    return frame();
  }
  static int brightness(const Rgba& c) { return c[0] + c[1] + c[2]; }
  // How many pixels of a rectangle are near white.
  static int whiteIn(const quorant::Image& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgba c = sceneAt(image, x, y);
        n += c[0] > 230 && c[1] > 230 && c[2] > 230;
      }
    return n;
  }
  // Light blue: the lit look of a pad piece or a button.
  static bool lit(const Rgba& c) { return c[2] > 150 && c[2] > c[0] + 25; }
};

// The keys rise into place one after the other; at rest each shows its key's name above it and
// the sprint tip stands under the player.
TEST_F(TutorialTouchPictures, TheMovementStepEntersAndRests) {
  makeGame();
  Ref<quorant::Image> bare = frame();
  Ref<quorant::Image> entering = step(1, 14);
  ASSERT_FALSE(varnel_test::savePicture(*entering, "tutorial-movement-entering.png").empty());
  Ref<quorant::Image> rest = step(1, 60);
  ASSERT_FALSE(varnel_test::savePicture(*rest, "tutorial-movement.png").empty());
  // The left key's face: the world under it while entering shows through more than at rest.
  const int kx = 276 - 83 + 13, ky = 207 - 107 + 14;
  const int under = brightness(sceneAt(*bare, kx, ky));
  EXPECT_GT(std::abs(brightness(sceneAt(*rest, kx, ky)) - under), 60) << varnel_test::show(sceneAt(*rest, kx, ky));
  // The right key has not begun to show 14 frames in.
  const int rx = 276 + 57 + 13;
  EXPECT_TRUE(varnel_test::near(sceneAt(*entering, rx, ky), sceneAt(*bare, rx, ky), 6));
  // "A", "W", "D" and the tip in white.
  EXPECT_GT(whiteIn(*rest, 276 - 80, 207 - 122, 276 - 60, 207 - 105), 10) << "A";
  EXPECT_GT(whiteIn(*rest, 276 - 10, 207 - 130, 276 + 10, 207 - 113), 10) << "W";
  EXPECT_GT(whiteIn(*rest, 276 + 60, 207 - 122, 276 + 80, 207 - 105), 10) << "D";
  EXPECT_GT(whiteIn(*rest, 150, 207 + 57, 402, 207 + 74), 100) << "the tip";
  EXPECT_EQ(whiteIn(*entering, 150, 207 + 57, 402, 207 + 80), 0) << "the tip comes last";
}

TEST_F(TutorialTouchPictures, TheMiningStepShowsTheMouseTheKeyAndTheFinger) {
  makeGame();
  Ref<quorant::Image> bare = frame();
  struct Look {
    const char* file;
    bool rightClickKey;
    bool touch;
  } looks[] = {{"tutorial-mining-mouse.png", false, false},
               {"tutorial-mining-key.png", true, false},
               {"tutorial-mining-finger.png", false, true}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.file);
    GlobalSave::useRightClickKey = look.rightClickKey;
    GlobalSave::touchControls = look.touch;
    app->tick = 60;  // the collect button held
    Ref<quorant::Image> shot = step(2, 60);
    ASSERT_FALSE(varnel_test::savePicture(*shot, look.file).empty());
    // The collect icon over the world, and the words.
    const int cx = 276 - 76 + 14, cy = 207 - 107 + 20;
    EXPECT_FALSE(varnel_test::near(sceneAt(*shot, cx, cy), sceneAt(*bare, cx, cy), 20));
    EXPECT_GT(whiteIn(*shot, 276 - 90, 207 - 122, 276 - 30, 207 - 105), 20) << "Collect";
    EXPECT_GT(whiteIn(*shot, 276 + 35, 207 - 122, 276 + 85, 207 - 105), 20) << "Build";
    // "+Shift" in white beside the mouse, only with the key.
    EXPECT_EQ(whiteIn(*shot, 276 + 62, 207 - 95, 276 + 110, 207 - 82) > 20, look.rightClickKey);
  }
}

// The pad in the bottom-left corner and the buttons at the right edge: the pressed up and right
// pieces and "Drop" lit, the others dark; twice as large in a scene twice as wide, the labels not.
TEST_F(TutorialTouchPictures, TheTouchControlsAtTwoSizesLightWhatIsPressed) {
  GlobalSave::touchControls = true;
  for (int scale = 1; scale <= 2; ++scale) {
    SCOPED_TRACE(scale);
    app->scene = varnel_test::canvas(552 * scale, 414 * scale, varnel::Main::BACKDROP_COLOR);
    makeGame();
    t().touchPad1Pressed = t().touchPad2Pressed = true;
    t().touchButtonPressed2 = true;
    Ref<quorant::Image> shot = frame();
    ASSERT_FALSE(varnel_test::savePicture(*shot, "touch-controls-" + std::to_string(552 * scale) + ".png").empty());
    const int s = scale, cx = 50 * s + 10, cy = 414 * s - 10 - 50 * s;
    // A strip of each piece between its arrow and its outer edge: up, right, down, left.
    auto litShare = [&](int dx0, int dy0, int dx1, int dy1) {
      int n = 0, all = 0;
      for (int y = cy + dy0 * s; y < cy + dy1 * s; ++y)
        for (int x = cx + dx0 * s; x < cx + dx1 * s; ++x, ++all) n += lit(sceneAt(*shot, x, y));
      return static_cast<double>(n) / all;
    };
    EXPECT_GT(litShare(-10, -49, 10, -41), 0.8) << "up";
    EXPECT_GT(litShare(41, -10, 49, 10), 0.8) << "right";
    EXPECT_LT(litShare(-10, 41, 10, 49), 0.05) << "down";
    EXPECT_LT(litShare(-49, -10, -41, 10), 0.05) << "left";
    const int bx = 552 * s - 10 - 100 * s + 8 * s;
    const int step = 34 * s + 11, h = 414 * s;
    EXPECT_FALSE(lit(sceneAt(*shot, bx, h - 3 * step + 4 * s))) << "Commands";
    EXPECT_TRUE(lit(sceneAt(*shot, bx, h - 2 * step + 4 * s))) << "Drop";
    EXPECT_FALSE(lit(sceneAt(*shot, bx, h - step + 4 * s))) << "Inventory";
    // The label's white letters keep to the middle of the box at every size.
    const int mid = 552 * s - 10 - 50 * s;
    EXPECT_GT(whiteIn(*shot, mid - 30, h - 2 * step + 17 * s - 8, mid + 30, h - 2 * step + 17 * s + 8), 10);
  }
}

}  // namespace tutorial_touch_pictures_test
