// The ending on the fake platform at 50 frames a second, driven through the application's mode
// "credits": the fades and their keys, the hand-back to "game", the roll of the logo and the
// text, the drifting backdrop, a resize and a second visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Main.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Scene.hpp"
#include "screens/Menu_EnderCredits.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/TextCache.hpp"

namespace {

using varnel::Menu_EnderCredits;
using varnel_test::uniformOf;

class EndingCredits : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    varnel_test::loadMenuPictures();  // "title_logo" 218 x 52
    quorant::AssetManager::images["stone_brick_blur"] = quorant::makeRef<quorant::Image>(128, 128, 0xFF606060);
    enter();
  }
  void enter() {
    app->set_frame("credits");
    frame();  // run 1
    ASSERT_TRUE(app->credits);
  }
  Menu_EnderCredits& screen() { return *app->credits; }
  // Frames until the run `n` of this screen (run 1 was the entering frame).
  void runTo(int n) { frame(n - runs()); }
  int runs() const { return static_cast<int>(std::lround(-app->credits->scrollPosition * 2)); }
  void press(int32_t key) {
    platform->keyDown(key);
    frame();
    platform->keyUp(key);
  }
};

TEST_F(EndingCredits, AKeyEndsItOnlyOnceFadedInThenTheWorldComesBack) {
  EXPECT_EQ(screen().titleWidth, 327) << "218 x 78 / 52";
  EXPECT_EQ(screen().titleHeight, 78);
  // Escape at run 30, during the fade-in: nothing.
  runTo(29);
  press(platform::KeyCode::ESCAPE);
  EXPECT_EQ(runs(), 30);
  EXPECT_TRUE(screen().fadeDirection);
  EXPECT_NEAR(screen().fade, 0.5, 1e-9);
  // Fully shown after 60 steps (or 61, the sum of the steps falling just short of 1).
  runTo(61);
  ASSERT_GE(screen().fade, 1 - 1e-9);
  if (screen().fade < 1) frame();
  EXPECT_TRUE(screen().fadeDirection);
  press(platform::KeyCode::ENTER);
  EXPECT_FALSE(screen().fadeDirection) << "Return starts the fade-out";
  int frames = 0;
  while (app->frame == "credits" && frames < 200) {
    frame();
    ++frames;
  }
  EXPECT_EQ(app->frame, "game");
  EXPECT_NEAR(frames, 61, 2) << "1.2 s of fade-out";
  EXPECT_LE(screen().fade, 1e-9);
}

TEST_F(EndingCredits, WithoutAKeyTheRollEndsItAndItsPartsFollowTheScene) {
  // After 100 runs at 414 the logo stands at 364, the text 100 lower and 20 right.
  runTo(100);
  const double left = 276 - 327 * 0.5;
  const quorant::Entity& logo = *app->scene->draw2DEntity;
  EXPECT_DOUBLE_EQ(logo.transform.getX(), left + 327 * 0.5);
  EXPECT_NEAR(logo.transform.getY(), 364 + 39, 1e-9) << "its centre: the top 364 and half of 78";
  const quorant::BitmapFontEntity& text = *varnel::TextCache::entityCache.at("endCredits").entity;
  EXPECT_EQ(text.text, Menu_EnderCredits::TEXT);
  EXPECT_EQ(Menu_EnderCredits::TEXT.size(), 450u);
  EXPECT_DOUBLE_EQ(text.transform.getX(), left + 20);
  EXPECT_DOUBLE_EQ(text.transform.getY(), 464);
  // The tick the frame ran at: the engine counts it on after the frame.
  EXPECT_EQ(uniformOf(*screen().backgroundEntity, "texClip"),
            (std::vector<double>{0, (app->tick - 1) / 158.0 * 32, 552, 414}));
  EXPECT_EQ(uniformOf(*screen().fadeInEntity, "color"), (std::vector<double>{0, 0, 0, 1 - screen().fade}));

  // A larger scene: the three quads cover it, and the roll goes by its height.
  platform->resize(1104, 828);
  app->scene->setup2D(1104, 828, quorant::Color(varnel::Main::SCENE_BACKGROUND));
  app->resize();
  for (const auto& e : {screen().backgroundEntity, screen().vignetteEntity, screen().fadeInEntity}) {
    EXPECT_DOUBLE_EQ(e->transform.values[0], 1104);
    EXPECT_DOUBLE_EQ(e->transform.values[5], 828);
  }
  frame();
  EXPECT_NEAR(text.transform.getY(), 828 + 100 + screen().scrollPosition * 828 / 414, 1e-9);
  EXPECT_DOUBLE_EQ(text.transform.getX(), 552 - 327 * 0.5 + 20);
  platform->resize(552, 414);
  app->scene->setup2D(552, 414, quorant::Color(varnel::Main::SCENE_BACKGROUND));
  app->resize();

  // The fade-out starts in run 1602, which reads -800.5, and "game" comes about 61 runs later.
  runTo(1601);
  EXPECT_TRUE(screen().fadeDirection);
  EXPECT_DOUBLE_EQ(screen().scrollPosition, -800.5);
  frame();
  EXPECT_FALSE(screen().fadeDirection);
  int frames = 0;
  while (app->frame == "credits" && frames < 200) {
    frame();
    ++frames;
  }
  EXPECT_EQ(app->frame, "game");
  EXPECT_NEAR(frames, 61, 2);

  // A second visit shows the ending from the start.
  enter();
  EXPECT_TRUE(screen().fadeDirection);
  EXPECT_NEAR(screen().fade, 1 / 60.0, 1e-9);
  EXPECT_DOUBLE_EQ(screen().scrollPosition, -0.5);
}

}  // namespace
