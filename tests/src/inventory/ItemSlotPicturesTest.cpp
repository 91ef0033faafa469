// A page of item slots drawn on a real GL ES 2 context and saved for a person to look at: empty,
// filled and hovered cells, counts, worn tools and an enchanted sword, at sizes 1 and 2. A few
// texels are checked, so that a page that draws nothing, or the wrong frame, fails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "inventory/ItemSlot.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "world/World.hpp"

namespace item_slot_pictures_test {

using quorant::Dyn;
using varnel::ItemSlot;

constexpr uint32_t SLOT_PAGE_BACKDROP = 0xFFC6C6C6u;

Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), std::move(extras)});
}

struct SlotPictures : varnel_test::GamePictureTest {
  SlotPictures() : GamePictureTest(SLOT_PAGE_BACKDROP) {}
  void loadImages() override {
    varnel::Textures::texturePackInit();
    quorant::AssetManager::loadImage("assets/images/ui/ui.png", "ui");
  }
  void SetUp() override {
    GamePictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    game = std::make_shared<varnel::Game>(world, scene);
    world->gamemode = 0;
    ASSERT_TRUE(game->hud.itemNumberTexture);
    // The pools as the screens make them: the frames on "ui" with the per-quad colour, the
    // items on the atlas at 17.5067175 pixels a unit, the counts on the count texture.
    quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                    {"colorOffset", std::vector<double>(24, 0.0)}};
    slotPool = quorant::makeRef<quorant::QuadPoolEntity>(
        quorant::AssetManager::getImage("ui"), std::nullopt,
        varnel::shader::BlockShader::getShader(varnel::shader::BlendMode::NORMAL), perVertex);
    itemPool = varnel::Textures::makeAtlasPool();
    itemPool->transform.reset();
    itemPool->transform.scale(16 * 1.09416984375, 16 * 1.09416984375, 1);
    countPool = quorant::makeRef<quorant::QuadPoolEntity>(game->hud.itemNumberTexture);
    slotPool->isTransparent = itemPool->isTransparent = countPool->isTransparent = true;
    slotPool->layer = 8;
    itemPool->layer = 9;
    countPool->layer = 10;
  }
  quorant::Ref<ItemSlot> slot(double x, double y, double size, const Dyn& item) {
    auto s = quorant::makeRef<ItemSlot>(slotPool, itemPool, countPool, x, y, size, game.get(), world.get(), item);
    page.push_back(s);
    return s;
  }
  quorant::Ref<quorant::Image> frame() {
    scene->clear();
    scene->draw(slotPool);
    scene->draw(itemPool);
    scene->draw(countPool);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  quorant::Ref<quorant::QuadPoolEntity> slotPool, itemPool, countPool;
  std::vector<quorant::Ref<ItemSlot>> page;
};

TEST_F(SlotPictures, APageOfSlotsAtSizesOneAndTwo) {
  const Dyn sharp = Dyn::record({{"sharpness3", Dyn("enchant")}});
  struct Cell {
    Dyn item;
    bool hovered;
  } cells[] = {
      {Dyn(), false},                                 // empty
      {stack("dt"), false},                           // one item, no count
      {stack("dt"), true},                            // hovered
      {stack("wp", 2), false},                        // counts
      {stack("cl", 9), false},
      {stack("r", 64), false},
      {stack("WoodenPickaxe", 1, 15), false},         // a little worn: long green bar
      {stack("WoodenPickaxe", 1, 50), false},         // badly worn: short red bar
      {stack("WoodenPickaxe", 1, 200), false},        // beyond its life: an empty bar
      {stack("IronSword", 1, 0, sharp), false},       // enchanted
      {stack("IronSword", 1, 120, sharp), true},      // enchanted, worn and hovered
  };
  world->tick = 300;
  for (size_t i = 0; i < std::size(cells); ++i) {
    slot(30 + 24.0 * static_cast<double>(i), 60, 1, cells[i].item)->set_hovering(cells[i].hovered);
    slot(40 + 48.0 * static_cast<double>(i), 150, 2, cells[i].item)->set_hovering(cells[i].hovered);
  }
  auto picture = frame();
  EXPECT_FALSE(varnel_test::savePicture(*picture, "item-slots.png").empty());

  const quorant::Image& ui = *quorant::AssetManager::getImage("ui");
  auto uiTexel = [&](int x, int y) {
    const uint32_t t = ui.data->getPixel32(x, y);
    return varnel_test::Rgba{static_cast<uint8_t>(t >> 16), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t),
                             0xFF};
  };
  // The empty frame's first texel at the frame's top-left corner (size 1: one texel a pixel).
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 30 - 11 + 1, 60 - 11 + 1), uiTexel(81, 17), 3));
  // Size 2: two pixels a texel of the filled frame.
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*picture, 88 - 22 + 3, 150 - 22 + 3), uiTexel(49, 49), 3));
  // The worn pickaxe's bar: green on the left, dark past its end (20 of 26 pixels coloured).
  const auto green = varnel_test::sceneAt(*picture, 30 + 24 * 6 - 12 + 2, 60 - 12);
  EXPECT_GT(green[1], 150);
  EXPECT_LT(green[0], 90);
  const auto dark = varnel_test::sceneAt(*picture, 30 + 24 * 6 - 12 + 24, 60 - 12);
  EXPECT_LT(dark[1], 60);
  // A count: some white digit pixel in the cell of 64's label.
  bool white = false;
  for (int y = 61; y < 61 + 20 && !white; ++y)
    for (int x = 30 + 24 * 5 - 15; x < 30 + 24 * 5 + 17 && !white; ++x) {
      const auto p = varnel_test::sceneAt(*picture, x, y);
      white = p[0] > 240 && p[1] > 240 && p[2] > 240;
    }
  EXPECT_TRUE(white) << "the count 64 shows";
}

}  // namespace item_slot_pictures_test
