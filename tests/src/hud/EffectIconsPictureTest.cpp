// The effect icons on a real GL ES 2 context, read back: three icons along the top right, one of
// them under the pointer. The pictures go to the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using varnel::Game;

constexpr uint32_t ICONS_BACKDROP = 0xFF4F7A3Cu;

struct EffectIconsPicture : varnel_test::GamePictureTest {
  EffectIconsPicture() : GamePictureTest(ICONS_BACKDROP) {}
  void loadImages() override { quorant::AssetManager::loadImage("assets/images/ui/effects.png", "effects"); }
  void SetUp() override {
    GamePictureTest::SetUp();
    if (IsSkipped()) return;
    game = std::make_shared<Game>(world, scene);
  }
  static bool backdrop(const quorant::Image& image, int x, int y) {
    return varnel_test::near(varnel_test::sceneAt(image, x, y), {0x4F, 0x7A, 0x3C, 0xFF}, 2);
  }
};

TEST_F(EffectIconsPicture, ThreeIconsAlongTheTopRight) {
  game->addEffect("char", "speed", 65, 1, true);
  game->addEffect("char", "poison", 30, 2, true);
  game->addEffect("char", "fireresistance", 180, 1, true);
  scene->clear();
  game->renderEffectIcons();
  // What the bottom tooltip will say for the hovered middle icon, written under the icons here
  // (the tooltip itself is drawn by the HUD).
  std::optional<std::string> hover = game->hud.effectIconTooltip({445, 12});
  ASSERT_TRUE(hover.has_value());
  EXPECT_EQ(*hover, "Speed 1 - 1:05");
  auto label = varnel::TextCache::get("effectIconsPictureHover", *hover, quorant::Point(0, 0),
                                      varnel::Fonts::get_volter(), quorant::Color(0xFFFFFFFF), 2.0);
  label->layer = 17;
  label->transform.reset();
  label->transform.scale2D(2);
  label->transform.translate(300, 40);
  scene->draw(label);
  scene->render();
  auto image = scene->toImage();
  EXPECT_FALSE(varnel_test::savePicture(*image, "effect-icons.png").empty());
  // The frames' dark insides and the symbols show; nothing left of the third icon or below.
  for (int i = 0; i < 3; ++i) {
    int x = 467 - 28 * i;
    EXPECT_FALSE(backdrop(*image, x + 2, 5)) << i;
    int inked = 0;
    for (int y = 7; y < 23; ++y)
      for (int sx = x + 4; sx < x + 20; ++sx) inked += backdrop(*image, sx, y) ? 0 : 1;
    EXPECT_GT(inked, 200) << i;
  }
  for (int x = 0; x < 405; x += 3) EXPECT_TRUE(backdrop(*image, x, 10)) << x;
  for (int x = 405; x < 552; x += 3) EXPECT_TRUE(backdrop(*image, x, 30)) << x;

  // The same row four times as large, to look at the pictures.
  game->hud.effectIconsEntity->transform.reset();
  game->hud.effectIconsEntity->transform.translate(-405, 0);
  game->hud.effectIconsEntity->transform.scale2D(4);
  scene->clear();
  scene->draw(game->hud.effectIconsEntity);
  scene->render();
  EXPECT_FALSE(varnel_test::savePicture(*scene->toImage(), "effect-icons-x4.png").empty());
}

TEST_F(EffectIconsPicture, AllTwelveSymbols) {
  // Longer durations first: the labels' order from the right.
  int32_t duration = 1000;
  for (const std::string& label : game->hud.effectIconLabels) game->addEffect("char", label, duration--, 1, true);
  ASSERT_EQ(game->hud.effectIcons.size(), 12u);
  game->hud.effectIconsEntity->transform.reset();
  game->hud.effectIconsEntity->transform.translate(-155, 0);
  game->hud.effectIconsEntity->transform.scale2D(1.6);
  scene->clear();
  scene->draw(game->hud.effectIconsEntity);
  scene->render();
  auto image = scene->toImage();
  EXPECT_FALSE(varnel_test::savePicture(*image, "effect-icons-all.png").empty());
  // Every frame's inside shows its symbol: something other than the frame's dark fill.
  for (int i = 0; i < 12; ++i) {
    double left = (game->hud.effectIconX(i) - 155) * 1.6;
    EXPECT_FALSE(backdrop(*image, static_cast<int>(left + 12 * 1.6), static_cast<int>(3 * 1.6 + 1))) << i;
  }
}

}  // namespace
