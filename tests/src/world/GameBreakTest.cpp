// Breaking through a running world screen's own rules' view: the held item comes from the
// World's inventory, and drops and experience reach the World's records.
#include <gtest/gtest.h>

#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel_test {

TEST_F(GameFixture, TheRulesViewBreaksWithTheWorldsHeldItem) {
  loadSound("stone");
  world->gamemode = 0;
  world->setInventoryItem(world->selectedInventoryItem, item("WoodenPickaxe"));
  world->setFG(20, 8, "clore");
  quorant::Random::setSource([] { return 0.5; });

  game->access.mineBlock(20, 8, false);

  EXPECT_EQ(world->getFG(20, 8), "air");
  ASSERT_EQ(world->drops.size(), 1u);
  const varnel::DropRecord drop(world->drops.get(world->drops.keys()[0]));
  EXPECT_EQ(drop.ty(), "cl");
  EXPECT_EQ(drop.x(), 20.5);
  EXPECT_EQ(drop.y(), -8.5);
  ASSERT_EQ(world->xpOrbs.size(), 1u);
  EXPECT_EQ(world->xpOrbs.get(world->xpOrbs.keys()[0]).get(5).asInt(), 4);  // the amount
  EXPECT_EQ(world->inventoryItem(world->selectedInventoryItem).get(2).asInt(), 1);  // the pickaxe wore
}

}  // namespace varnel_test
