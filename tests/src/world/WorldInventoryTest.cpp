// The inventory slots, the worn armour and the selected item, kept in the World.
#include <gtest/gtest.h>

#include "src/world/WorldFixture.hpp"

namespace {

using quorant::Dyn;
using varnel_test::item;
using varnel_test::WorldTest;

// Checks that the World's slots hand out the stored items themselves and not copies, so a change
// through a setter shows in every holder of the item. The tests fill slots with items or nulls,
// then read them back through the slot, selection and armour getters, which must cope with empty
// and malformed entries.
class WorldInventoryTest : public WorldTest {};

TEST_F(WorldInventoryTest, SlotsHandOutTheirOwnItems) {
  Dyn pick = item("WoodenPickaxe", 1, 3);
  world->setInventoryItem(2, pick);
  EXPECT_TRUE(world->inventoryItem(2).same(pick));
  EXPECT_EQ(world->getInventoryItemType(2).asString(), "WoodenPickaxe");
  EXPECT_EQ(world->getInventoryItemCount(2), 1);
  EXPECT_EQ(world->getInventoryItemDamage(2), 3);
  EXPECT_TRUE(world->getInventoryItemExtras(2).same(pick.get(3)));
  world->setInventoryItemType(2, "StonePickaxe");
  world->setInventoryItemCount(2, 5);
  world->setInventoryItemDamage(2, 7);
  world->inflictInventoryItemDamage(2, -9);  // may go below 0
  // Looks at pick and not at the slot: the setters wrote into the very array that was put in. The
  // wear is 7 - 9 = -2.
  EXPECT_TRUE(pick.deepEquals(item("StonePickaxe", 5, -2)));
  // A null slot is filled with a new empty item, the same one on the next call.
  world->inventoryList.set(7, Dyn());
  // This first read already fills the slot, so even a plain getter can change the list.
  EXPECT_EQ(world->getInventoryItemCount(7), 0);
  EXPECT_EQ(world->getInventoryItemType(7).asString(), "air");
  Dyn filled = world->inventoryItem(7);
  EXPECT_TRUE(filled.deepEquals(item("air", 0)));
  EXPECT_TRUE(world->inventoryItem(7).same(filled));
  // A null type stays null.
  world->setInventoryItem(8, Dyn::array({Dyn(), Dyn(1), Dyn(0), Dyn::record()}));
  // Just a null slot is replaced; a null field inside an item is handed out as it is.
  EXPECT_TRUE(world->getInventoryItemType(8).isNull());
}

TEST_F(WorldInventoryTest, ReducingAStack) {
  world->setInventoryItem(0, item("dt", 3));
  world->reduceInventoryItemCount(0);
  EXPECT_EQ(world->getInventoryItemCount(0), 2);
  // Taking 5 from the 2 left turns the slot into a whole empty item, not a count of -3.
  world->reduceInventoryItemCount(0, 5);
  EXPECT_TRUE(world->inventoryItem(0).deepEquals(item("air", 0)));
}

TEST_F(WorldInventoryTest, TheSelectedItemAndTheArmour) {
  EXPECT_EQ(world->get_selectedInventoryItemType(), "air");
  world->setInventoryItem(4, item("WoodenPickaxe"));
  EXPECT_EQ(world->set_selectedInventoryItem(4), 4);
  EXPECT_EQ(world->get_selectedInventoryItemType(), "WoodenPickaxe");
  EXPECT_TRUE(world->get_selectedInventoryTool());
  EXPECT_TRUE(world->get_selectedInventoryItemExtra().same(world->inventoryItem(4).get(3)));
  world->setInventoryItem(4, item("dt"));
  EXPECT_FALSE(world->get_selectedInventoryTool());
  world->setInventoryItem(4, Dyn::array({Dyn("dt"), Dyn(1), Dyn(0), Dyn(5)}));
  // The fourth field here is the number 5, yet the getter still answers with a record, so callers
  // can look up keys in it.
  EXPECT_TRUE(world->get_selectedInventoryItemExtra().isRecord());

  Dyn cap = Dyn::array({Dyn("IronCap"), Dyn(12), Dyn::record({{"unbreakable", Dyn(true)}})});
  world->armors.set(0, cap);
  // The conversion puts a count of 1 after the type, which moves the wear from index 1 to 2 and
  // the extras from 2 to 3.
  Dyn worn = world->armorsAsItem(0);
  EXPECT_EQ(worn.get(0).asString(), "IronCap");
  EXPECT_EQ(worn.get(1).asInt(), 1);
  EXPECT_EQ(worn.get(2).asInt(), 12);
  // The extras are shared with the armour, so a write through the converted item would reach the
  // worn piece.
  EXPECT_TRUE(worn.get(3).same(cap.get(2)));
  world->armors.set(1, Dyn());
  EXPECT_TRUE(world->armorsAsItem(1).deepEquals(item("air", 0)));
}

}  // namespace
