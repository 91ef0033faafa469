// The container frames over the world, drawn on a real GL ES 2 context with the generated art and
// saved for a person to look at: a chest with its items, a furnace burning half way through its
// coal and cooking, a brewing stand with its bubbles up, and a dispenser. A few pixels are
// checked, so that a frame whose gauges draw nothing or in the wrong place fails.
#include <gtest/gtest.h>

#include <string>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "src/ui/InterfacePictureFixture.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/CellMap.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace container_frame_pictures_test {

using quorant::Dyn;
using quorant::Ref;
using varnel_test::sceneAt;

Dyn stack(const char* type, int32_t count = 1) { return Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record()}); }
Dyn potion(const char* kind) {
  return Dyn::array({Dyn("potion"), Dyn(1), Dyn(0), Dyn::record({{varnel::ItemExtra::TYPE, Dyn(kind)}})});
}

class ContainerFramePictures : public varnel_test::InterfacePictureTest {
 protected:
  ContainerFramePictures()
      : InterfacePictureTest({"ui", "inventory", "inventory_single", "trash_bin", "inventory_chest",
                              "inventory_furnace", "inventory_brewing", "inventory_craftingtable"}) {}

  void SetUp() override {
    InterfacePictureTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    world->setInventoryItem(0, stack("cs", 40));
    world->setInventoryItem(1, stack("cl", 9));
    world->setInventoryItem(2, stack("IronPickaxe"));
    // No window here: the bubbles' cycle counts at the game's own rate.
    varnel::Game::set_fps(50);
    game = std::make_shared<varnel::Game>(world, app->scene);
    game->camera.set(30.5, -14);
    inv = game->inventario.get();
  }
  Ref<quorant::Image> frame() { return inventoryFrame(); }
  void open(const char* block, const char* frameName) {
    world->getChunk(32, 14, true);
    world->setFG(32, 14, block);
    inv->craftCoords = {32, 14};
    inv->gotoAndStop(frameName);
  }
  const std::string key = varnel::CellMap::positionKey(32, 14);
  varnel::Inventory* inv = nullptr;
};

TEST_F(ContainerFramePictures, AChestWithItsItems) {
  inv->chest = key;
  open("chest", "chest");
  Dyn list = world->chests.get(32, 14);
  ASSERT_TRUE(list.isArray());
  list.set(0, stack("dm", 3));
  list.set(10, stack("ii", 12));
  list.set(26, stack("wp", 64));
  frame();
  auto shot = frame();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "chest-frame.png").empty());
  // The chest panel is grey where no well lies (between the rows of wells), not the tinted world.
  EXPECT_FALSE(varnel_test::near(sceneAt(*shot, 300, 80), sceneAt(*shot, 300, 30), 10));
}

TEST_F(ContainerFramePictures, AFurnaceHalfWayThroughItsCoal) {
  inv->smelter = key;
  open("oven", "smelt");
  varnel::FurnaceRecord furnace(world->toSmelt.get(32, 14));
  ASSERT_TRUE(furnace.isRecord());
  furnace.setItem(varnel::FurnaceRecord::INPUT, stack("in", 5));
  furnace.setItem(varnel::FurnaceRecord::FUEL, stack("cl", 3));
  furnace.setFuelTimer(Dyn(40));
  furnace.setFuelTimerTotal(Dyn(80));
  furnace.setSmeltTimer(5);
  frame();
  auto shot = frame();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "furnace-burning.png").empty());
  // The flame window (x 240 to 248, y 92 to 116): black above the half-burnt flame, fire below.
  int black = 0, fire = 0;
  for (int y = 93; y < 115; ++y)
    for (int x = 241; x < 247; ++x) {
      const auto p = sceneAt(*shot, x, y);
      if (y < 103) black += p[0] + p[1] + p[2] < 60;
      if (y > 105) fire += p[0] > 150;
    }
  EXPECT_GT(black, 50) << "above the flame";
  EXPECT_GT(fire, 30) << "the flame";
  // The arrow is five ninths grown: fire at its start, black at its tip.
  const auto start = sceneAt(*shot, 268, 101), tip = sceneAt(*shot, 285, 101);
  EXPECT_GT(start[0], 150);
  EXPECT_LT(tip[0] + tip[1] + tip[2], 60);
}

TEST_F(ContainerFramePictures, ABrewingStandWithItsBubblesUp) {
  inv->brewer = key;
  open("brew", "brew");
  varnel::BrewingStandRecord stand(world->toBrew.get(32, 14));
  ASSERT_TRUE(stand.isRecord());
  stand.setInput(stack("nw", 2));
  stand.setFuel(stack("bp", 3));
  stand.setFuelUsed(15);
  stand.setBrewTimer(10);
  stand.setBottles(Dyn::array({potion("water"), potion("water"), varnel::ItemView::emptyItem()}));
  Ref<quorant::Image> shot;
  // Half a bubble cycle: the bubbles stand at their fourth phase.
  for (int i = 0; i < 30; ++i) shot = frame();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "brewing-bubbles.png").empty());
  EXPECT_TRUE(inv->brewingBubblesPlaying);
}

TEST_F(ContainerFramePictures, ADispenserWithArrows) {
  inv->dispenseName = key;
  inv->dispenserType = "Dispenser";
  open("dispense", "dispense");
  world->states2.set(32, 14, varnel::ItemView::emptyItems(9));
  world->states2.get(32, 14).set(4, stack("arrow", 16));
  frame();
  auto shot = frame();
  ASSERT_FALSE(varnel_test::savePicture(*shot, "dispenser-frame.png").empty());
}

}  // namespace container_frame_pictures_test
