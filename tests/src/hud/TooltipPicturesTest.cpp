// The world screen's tooltip boxes and a stack on the pointer, drawn over a world of stone and
// grass on a real GL ES 2 context with the generated art, and saved for a person to look at: the
// corner button's "Pause/Settings" box, a stack carried by the pointer, the small and the big
// recipe boxes, and the right box with found, secret and missing marks. A few pixels are checked,
// so that a box that draws nothing fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "hud/Tooltips.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "src/ui/InterfacePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace tooltip_pictures_test {

using quorant::Dyn;
using quorant::Point;
using quorant::Ref;
using varnel::RECIPE_TYPE;
using varnel_test::Rgba;
using varnel_test::sceneAt;

Dyn stack(const char* type, int32_t count = 1) { return Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record()}); }

class TooltipPictures : public varnel_test::InterfacePictureTest {
 protected:
  TooltipPictures() : InterfacePictureTest({"ui", "inventory_crafting", "inventory_craftingtable"}) {}

  void SetUp() override {
    InterfacePictureTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    game = std::make_shared<varnel::Game>(world, app->scene);
    game->camera.set(30.5, -12);
    varnel::ScavengerManager::reset();
  }
  void TearDown() override {
    varnel::ScavengerManager::reset();
    InterfacePictureTest::TearDown();
  }

  // One frame of the world with the pointer at `pointer`, then `overlay`, read back.
  Ref<quorant::Image> frame(const Point& pointer, const std::function<void()>& overlay) {
    app->tick += 1;
    app->mouse = pointer;
    app->scene->clear();
    game->renderWorld();
    overlay();
    app->scene->render();
    return varnel_test::keptPicture(*app->scene);
  }
  static int brightness(const Rgba& c) { return c[0] + c[1] + c[2]; }
  // Whether the picture differs from the plain world at (x, y).
  bool covered(const quorant::Image& shot, const quorant::Image& plain, int x, int y) {
    return !varnel_test::near(sceneAt(shot, x, y), sceneAt(plain, x, y), 6);
  }
};

TEST_F(TooltipPictures, ThePauseButtonsBoxOverTheWorld) {
  const Point corner(524, 16);
  auto plain = frame(corner, [] {});
  auto shot = frame(corner, [&] { game->showBottomTooltip("Pause/Settings"); });
  ASSERT_FALSE(varnel_test::savePicture(*shot, "tooltip-pause-settings.png").empty());
  // The box hangs from the pointer: its body a little below and left of it, past the text's start.
  EXPECT_TRUE(covered(*shot, *plain, 524 - 20, 16 + 8));
  EXPECT_FALSE(covered(*shot, *plain, 100, 300));
}

TEST_F(TooltipPictures, AStackOnThePointer) {
  game->inventario->backgroundEntityRect = quorant::Rectangle(-100, -80, 200, 160);
  auto slots = varnel::UI::interfacePool();
  auto items = varnel::Textures::makeAtlasPool();
  auto counts = quorant::makeRef<quorant::QuadPoolEntity>(game->hud.itemNumberTexture);
  items->transform.reset().scale2D(16 * 1.09416984375);
  counts->isTransparent = true;
  slots->layer = 60;
  items->layer = 61;
  counts->layer = 62;
  auto dragger = quorant::makeRef<varnel::ItemSlot>(slots, items, counts, -100, -100, 1, game.get(), world.get(),
                                                    stack("wp", 12));
  dragger->name = "dragger";
  game->inventario->inventorySlots["dragger"] = dragger;
  const Point pointer(300, 200);
  auto plain = frame(pointer, [] {});
  Ref<quorant::Image> shot;
  for (int f = 0; f < 2; ++f)
    shot = frame(pointer, [&] {
      dragger->checkInteraction();
      app->scene->draw(slots);
      app->scene->draw(items);
      app->scene->draw(counts);
    });
  ASSERT_FALSE(varnel_test::savePicture(*shot, "tooltip-stack-on-pointer.png").empty());
  EXPECT_EQ(dragger->x, pointer.x);
  EXPECT_TRUE(covered(*shot, *plain, 300, 200));
  game->inventario->inventorySlots.clear();
  dragger->remove();
}

TEST_F(TooltipPictures, TheSmallAndTheBigRecipeBoxes) {
  const Point pointer(330, 120);
  const Dyn small = Dyn::array({stack("wp"), stack("wp"), stack("wp"), stack("wp"), stack("craft")});
  const Dyn big = Dyn::array({stack("r"), stack("r"), stack("r"), Dyn(), stack("st"), Dyn(), Dyn(), stack("st"), Dyn(),
                              stack("StonePickaxe")});
  auto plain = frame(pointer, [] {});
  struct Case {
    const char* name;
    RECIPE_TYPE type;
    Dyn recipe;
  } cases[] = {{"tooltip-recipe-small.png", RECIPE_TYPE::SMALL_CRAFTING, small},
               {"tooltip-recipe-big.png", RECIPE_TYPE::BIG_CRAFTING, big}};
  for (const Case& c : cases) {
    auto shot = frame(pointer, [&] {
      game->showBottomTooltip("Crafting Table", std::string("4 planks"), c.type, c.recipe);
    });
    ASSERT_FALSE(varnel_test::savePicture(*shot, c.name).empty());
    // The grid under the texts, and the result slot on its right.
    const auto& out = game->tooltips.bottomTooltipInventorySlots.at("recipeOut");
    const Point origin(game->tooltips.bottomTooltipSlotsEntity->transform.getX(),
                       game->tooltips.bottomTooltipSlotsEntity->transform.getY());
    EXPECT_TRUE(covered(*shot, *plain, static_cast<int>(origin.x + out->x), static_cast<int>(origin.y + out->y)))
        << c.name;
  }
}

TEST_F(TooltipPictures, TheRightBoxWithFoundSecretAndMissingMarks) {
  auto hunted = [](const char* type) {
    auto item = std::make_shared<varnel::Scavenger_Item>(type);
    item->item = stack(type);
    return item;
  };
  varnel::ScavengerManager::items = {hunted("dt"), hunted("IronSword"), nullptr, hunted("r"), hunted("st")};
  const Dyn markers = Dyn::array({Dyn(true), Dyn(true), Dyn(true), Dyn(), Dyn()});
  const Point anchor(420, 150);
  auto plain = frame(Point(1, 1), [] {});
  auto shot = frame(Point(1, 1), [&] { game->showRightTooltip("Alex", anchor, markers); });
  ASSERT_FALSE(varnel_test::savePicture(*shot, "tooltip-right-marks.png").empty());
  EXPECT_TRUE(covered(*shot, *plain, static_cast<int>(anchor.x) - 30, static_cast<int>(anchor.y) - 10));
}

}  // namespace tooltip_pictures_test
