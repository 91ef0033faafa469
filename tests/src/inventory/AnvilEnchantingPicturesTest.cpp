// The anvil's and the enchanting table's frames over the world, drawn on a real GL ES 2 context
// with the generated art and saved for a person to look at: the anvil with a sword and its
// ingots, a typed name and the price; the anvil's cross; the table with three offers and the
// open book. A few pixels are checked, so that a frame that draws nothing fails.
#include <gtest/gtest.h>

#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "src/ui/InterfacePictureFixture.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"

namespace anvil_enchanting_pictures_test {

using quorant::Dyn;
using quorant::Ref;
using varnel_test::sceneAt;

Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), Dyn::record()});
}

class AnvilEnchantingPictures : public varnel_test::InterfacePictureTest {
 protected:
  AnvilEnchantingPictures()
      : InterfacePictureTest({"ui", "inventory", "inventory_single", "trash_bin", "inventory_anvil",
                              "inventory_enchanting", "inventory_enchantment_button"}) {}

  void SetUp() override {
    InterfacePictureTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    world->experience = 3000;
    game = std::make_shared<varnel::Game>(world, app->scene);
    game->camera.set(30.5, -14);
    inv = game->inventario.get();
  }
  Ref<quorant::Image> frame() { return inventoryFrame(); }
  varnel::ItemSlot& slot(const char* name) { return *inv->slot(name); }
  varnel::Inventory* inv = nullptr;
};

TEST_F(AnvilEnchantingPictures, TheAnvilWithASwordItsIngotsAndANewName) {
  world->setFG(32, 14, "anvil");
  inv->dispenseName = varnel::CellMap::positionKey(32, 14);
  inv->craftCoords = {32, 14};
  inv->gotoAndStop("anvil");
  slot("ai2").setItem(stack("ii", 5));
  slot("ai1").setItem(stack("IronSword", 1, 125));
  inv->inventoryAnvilInput->set_text("Fang");
  frame();
  auto shot = frame();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "anvil-repair-rename.png").empty());
  EXPECT_EQ(inv->levelsText, "Levels cost: 3");
  EXPECT_FALSE(inv->anvilEcksVisible);

  // Gold for an iron sword: the cross over the arrow.
  slot("ai2").setItem(stack("gi", 2));
  auto crossed = frame();
  ASSERT_FALSE(varnel_test::savePicture(*crossed, "anvil-cross.png").empty());
  EXPECT_FALSE(varnel_test::near(sceneAt(*crossed, 348, 109), sceneAt(*shot, 348, 109), 6))
      << "the cross covers the arrow";
}

TEST_F(AnvilEnchantingPictures, TheTableWithThreeOffersAndTheOpenBook) {
  world->setFG(32, 14, "enchant");
  inv->craftCoords = {32, 14};
  inv->totalBooks = 15;
  inv->gotoAndStop("enchant");
  const auto before = frame();
  slot("enchant").setItem(stack("IronSword"));
  Ref<quorant::Image> shot;
  for (int i = 0; i < 17; ++i) shot = frame();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "enchanting-offers.png").empty());
  EXPECT_EQ(inv->bookFrame, 16);
  // The strips turn from locked to affordable once the sword is on the table.
  // A point of each strip below its runes and left of its level.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(varnel_test::near(sceneAt(*shot, 395, 78 + 29 * i), sceneAt(*before, 395, 78 + 29 * i), 4)) << i;
}

}  // namespace anvil_enchanting_pictures_test
