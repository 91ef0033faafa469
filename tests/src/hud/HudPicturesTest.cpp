// The HUD on a real GL ES 2 context with the generated art, over a world of stone and dirt, saved
// for a person to look at: a survival frame with everything on (counts 2, 9, 10 and 64 and a worn
// pickaxe in the hotbar, nine and a half hearts, poisoned drumsticks, a diamond set, a popping air
// bubble, the level, the held item's name, the boss bar half full, a sign, the reticle), no
// health, a hardcore world, and creative. The count texture is read back too: each cell holds
// its own number upright, over its shadow, the same in every world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "hud/Hud.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "src/ui/InterfacePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace hud_pictures_test {

using quorant::Dyn;
using quorant::Point;
using quorant::Ref;
using varnel_test::Rgba;
using varnel_test::sceneAt;

Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), Dyn::record()});
}
Dyn piece(const char* type) { return Dyn::array({Dyn(type), Dyn(0), Dyn::record()}); }

class HudPictures : public varnel_test::InterfacePictureTest {
 protected:
  HudPictures() : InterfacePictureTest({"ui", "hotbar", "boss_bar", "reticle", "sign"}) {}

  void SetUp() override {
    InterfacePictureTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    world->gamemode = 0;
    world->tick = 8;
  }
  void makeGame() {
    game = std::make_shared<varnel::Game>(world, app->scene);
    game->camera.set(30.5, -14);
    game->rotAngle = 3.0;  // aiming left, over the sky
  }
  // One frame of the world and the HUD in the world screen's order, read back.
  Ref<quorant::Image> frame() {
    app->tick += 1;
    app->scene->clear();
    game->renderWorld();
    game->renderReticle();
    game->renderHUD();
    game->renderBossBar();
    game->renderSign();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }
  // Red, or the dark red of a hardcore heart.
  static bool reddish(const Rgba& c) { return c[0] > 80 && c[0] > c[1] + 30 && c[0] > c[2] + 30; }
  // The middle of status icon i of a row starting at x0 (from the left) or ending at x0 (from the
  // right), on the row at y.
  static Point iconMiddle(double x0, int i, double y, bool fromRight) {
    return Point((fromRight ? x0 - 12 * i : x0 + 12 * i) + 5.67, y + 5.67);
  }
};

TEST_F(HudPictures, ASurvivalFrameWithEverythingOn) {
  const Dyn hotbar = Dyn::array({stack("dt", 2), stack("cs", 9), stack("wp", 10), stack("r", 64),
                                 stack("IronPickaxe", 1, 140), stack("IronSword"), stack("th", 33)});
  for (int32_t i = 0; i < static_cast<int32_t>(hotbar.size()); ++i) world->inventoryList.set(i, hotbar.get(i));
  world->selectedInventoryItem = 1;
  world->health = 19;
  world->food = 150;
  world->effects.set("poison", Dyn::record({{"duration", Dyn(20)}, {"level", Dyn(1)}}));
  world->armors =
      Dyn::array({piece("DiamondCap"), piece("DiamondShirt"), piece("DiamondPants"), piece("DiamondShoes")});
  world->experience = 250;
  world->air = 5;
  makeGame();
  game->hud.bossBarFrame = 51;
  frame();
  game->updateSelectedInventoryItemStuff(false);
  world->air = 4;
  frame();  // the drop
  game->showSign("Welcome to Varnel! Mind the lava below the old mine.");
  Ref<quorant::Image> shot;
  for (int f = 0; f < 20; ++f) {
    game->showSign("Welcome to Varnel! Mind the lava below the old mine.");
    shot = frame();
    if (f == 0) {
      ASSERT_FALSE(varnel_test::savePicture(*shot, "hud-survival-air-pop.png").empty());
    }
  }
  ASSERT_FALSE(varnel_test::savePicture(*shot, "hud-survival.png").empty());

  // Nine full hearts and a half one, all red.
  for (int i = 0; i < 10; ++i) {
    const Point at = iconMiddle(124.1695, i, 350, false);
    EXPECT_TRUE(reddish(sceneAt(*shot, static_cast<int>(at.x) - (i == 9 ? 2 : 0), static_cast<int>(at.y)))) << i;
  }
  // The level's white digit in the bar's middle.
  bool white = false;
  for (int y = 365; y < 376; ++y)
    for (int x = 270; x < 283; ++x) {
      const Rgba c = sceneAt(*shot, x, y);
      white = white || (c[0] > 230 && c[1] > 230 && c[2] > 230);
    }
  EXPECT_TRUE(white) << "the level";
  // The boss bar: filled on its left half, empty on its right.
  const Rgba filled = sceneAt(*shot, 126 + 60, 31), empty = sceneAt(*shot, 426 - 60, 31);
  EXPECT_FALSE(varnel_test::near(filled, empty, 20)) << varnel_test::show(filled) << " " << varnel_test::show(empty);
  // The selected slot's frame is lit along its top edge; its neighbour's is not.
  auto brightestTop = [&](int slot) {
    const int x = static_cast<int>(game->hud.hotbarSlots[static_cast<size_t>(slot)]->x);
    int most = 0;
    for (int y = 374; y < 381; ++y) {
      const Rgba c = sceneAt(*shot, x, y);
      most = std::max(most, c[0] + c[1] + c[2]);
    }
    return most;
  };
  EXPECT_GT(brightestTop(1), 3 * 200);
  EXPECT_LT(brightestTop(2), 3 * 150);
}

TEST_F(HudPictures, NoHealthAHardcoreWorldAndCreative) {
  world->health = 0;
  world->food = 0;
  world->experience = 99;
  world->inventoryList.set(0, stack("DiamondSword"));
  makeGame();
  auto dying = frame();
  ASSERT_FALSE(varnel_test::savePicture(*dying, "hud-no-health.png").empty());
  // Empty hearts: dark, not red.
  const Point heart = iconMiddle(124.1695, 0, 350, false);
  EXPECT_FALSE(reddish(sceneAt(*dying, static_cast<int>(heart.x), static_cast<int>(heart.y))));

  world->hardcore = true;
  world->health = 13;
  world->food = 1000;
  auto hardcore = frame();
  ASSERT_FALSE(varnel_test::savePicture(*hardcore, "hud-hardcore.png").empty());
  EXPECT_TRUE(reddish(sceneAt(*hardcore, static_cast<int>(heart.x), static_cast<int>(heart.y))));

  world->gamemode = 1;
  world->hardcore = false;
  world->experience = 1234;
  auto creative = frame();
  ASSERT_FALSE(varnel_test::savePicture(*creative, "hud-creative.png").empty());
  // No hearts or drumsticks: their rows show the world.
  for (int i = 0; i < 10; i += 3) {
    const Point at = iconMiddle(124.1695, i, 350, false);
    EXPECT_TRUE(varnel_test::near(sceneAt(*creative, static_cast<int>(at.x), static_cast<int>(at.y)),
                                  sceneAt(*creative, static_cast<int>(at.x), static_cast<int>(at.y) - 12), 8))
        << i;
  }
}

// Reads the count texture a cell at a time against each number drawn on its own, upright: the
// texture's digits are the number's bright pixels one pixel to the left.
TEST_F(HudPictures, TheCountTextureHoldsEachNumberUprightOverItsShadowInEveryWorld) {
  makeGame();
  Ref<quorant::Image> counts = game->hud.itemNumberTexture;
  ASSERT_TRUE(counts);
  ASSERT_EQ(counts->width, 256u);
  // The numbers as the white layer draws them, one at a time.
  auto reference = [](int n) {
    Ref<quorant::Scene> alone = varnel_test::canvas(256, 256, 0x00000000u);
    const int i = n - 1;
    const double x = ((i % 8) + 1) * 32, y = (i / 8) * 32;
    for (double dy : {0.0, 1.0})
      alone->draw(
          varnel::TextCache::get("countReference", std::to_string(n), Point(x, y + dy), varnel::Fonts::get_volter(),
                                 quorant::Color::white, 1.625, quorant::TextAlignment::RIGHT, 2),
          true);
    return varnel_test::keptPicture(*alone);
  };
  auto bright = [](uint32_t argb) {
    return (argb >> 24) > 200 && ((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200;
  };
  struct Cell {
    int number, x, y;
  } cells[] = {{1, 0, 0}, {8, 224, 0}, {9, 0, 32}, {64, 224, 224}, {2, 32, 0}};
  for (const Cell& c : cells) {
    Ref<quorant::Image> alone = reference(c.number);
    int inked = 0, wrong = 0, shadowed = 0;
    for (int y = c.y; y < c.y + 32; ++y)
      for (int x = c.x; x < c.x + 32; ++x) {
        const Rgba r = sceneAt(*alone, std::min(x + 1, 255), y);
        const bool want = r[0] > 200 && r[3] > 200;
        const uint32_t got = counts->getPixel32(x, y);
        inked += want;
        wrong += want != bright(got);
        // Below the digits and right of them: the soft dark shadow.
        if (!want && (got >> 24) > 40 && ((got >> 16) & 0xFF) < 90) ++shadowed;
      }
    EXPECT_GT(inked, 20) << c.number;
    EXPECT_LE(wrong, inked / 8) << c.number << ": the cell does not hold its number upright";
    EXPECT_GT(shadowed, inked / 3) << c.number;
  }

  // Bring the cells up four times as large, to look at.
  Ref<quorant::Scene> large = varnel_test::canvas(512, 512, 0xFF4F7A3Cu);
  large->draw2DFlipped(counts, Point(0, 0), quorant::Rectangle(0, 0, 128, 128), std::nullopt, std::nullopt,
                       std::nullopt, 4.0, false);
  ASSERT_FALSE(varnel_test::savePicture(*large->toImage(), "hud-count-texture-x4.png").empty());

  // A second world makes the same texture.
  const std::vector<uint8_t> first = counts->getPixels();
  auto second = std::make_shared<varnel::Game>(std::make_shared<varnel::World>(), app->scene);
  EXPECT_TRUE(second->hud.itemNumberTexture->getPixels() == first);
}

}  // namespace hud_pictures_test
