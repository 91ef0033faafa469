// The player inventory on a running world screen: the repairing slot test, stacking, finding,
// using up, the container stores, the selection and the Scavenger Hunt reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/Json.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "world/DropRecord.hpp"

namespace {

using quorant::Dyn;
using varnel::DropRecord;
using varnel::Game;
using varnel::ItemView;
using varnel_test::item;

class InventoryTest : public varnel_test::GameFixture {
 protected:
  Dyn slot(int32_t i) const { return world->inventoryList.get(i); }
  // The slots as "type count" texts, "-" for an empty one.
  std::vector<std::string> slots(int32_t from, int32_t to) const {
    std::vector<std::string> out;
    for (int32_t i = from; i <= to; ++i) {
      ItemView v(slot(i));
      out.push_back(v.isEmpty() ? "-" : v.type() + " " + std::to_string(v.count()));
    }
    return out;
  }
  // Fills slots 0 to 44 but the ones listed with one stone each.
  void fillBut(std::initializer_list<int32_t> free) {
    for (int32_t i = 0; i < 45; ++i) {
      bool keep = false;
      for (int32_t f : free) keep = keep || f == i;
      if (!keep) world->setInventoryItem(i, item("r", 1));
    }
  }
  std::vector<Dyn> dropped() const {
    std::vector<Dyn> out;
    for (const std::string& k : world->drops.keys()) out.push_back(world->drops.get(k));
    return out;
  }
};

TEST_F(InventoryTest, StacksFillUpBeforeNewOnesOpen) {
  world->setInventoryItem(0, item("r"));
  world->setInventoryItem(1, item("cl"));
  world->setInventoryItem(2, item("sd"));
  world->setInventoryItem(3, item("dt", 60));
  EXPECT_EQ(game->addToInventory("dt", 10), 10);
  EXPECT_EQ(slots(3, 5), (std::vector<std::string>{"dt 64", "dt 6", "-"}));

  world->setInventoryItem(3, item("dt", 60));
  world->setInventoryItem(4, Game::emptyItem());
  EXPECT_EQ(game->addToInventory("dt", 70), 70);
  EXPECT_EQ(slots(3, 6), (std::vector<std::string>{"dt 64", "dt 64", "dt 2", "-"}));

  EXPECT_EQ(game->addToInventory("dt", 0), 0);
  EXPECT_EQ(game->addToInventory("dt", -3), 0);
  EXPECT_EQ(slots(3, 6), (std::vector<std::string>{"dt 64", "dt 64", "dt 2", "-"}));
}

TEST_F(InventoryTest, UnstackableKindsTakeASlotEach) {
  fillBut({7, 30});
  EXPECT_EQ(game->addToInventory("WoodenPickaxe", 3), 2);
  EXPECT_EQ(ItemView(slot(7)).count(), 1);
  EXPECT_EQ(ItemView(slot(30)).count(), 1);

  world->setInventoryItem(7, Game::emptyItem());
  world->setInventoryItem(30, Game::emptyItem());
  game->addToInventoryOrDrop("WoodenPickaxe", 3, 4);
  std::vector<Dyn> drops = dropped();
  ASSERT_EQ(drops.size(), 1u);
  const ItemView left{DropRecord(drops[0]).item()};
  EXPECT_EQ(left.type(), "WoodenPickaxe");
  EXPECT_EQ(left.count(), 1);
  EXPECT_EQ(left.damage(), 4);
  EXPECT_EQ(DropRecord(drops[0]).x(), world->worldX);
  EXPECT_EQ(DropRecord(drops[0]).y(), world->worldY);
  // A stone joins a stack and drops nothing; coal finds no room and drops where it is told.
  game->addToInventoryOrDrop("r", 1, 0, Dyn(), 3.5, -2.5);
  EXPECT_EQ(dropped().size(), 1u);
  game->addToInventoryOrDrop("cl", 2, 0, Dyn(), 3.5, -2.5);
  ASSERT_EQ(dropped().size(), 2u);
  EXPECT_EQ(ItemView(DropRecord(dropped()[1]).item()).count(), 2);
  EXPECT_EQ(DropRecord(dropped()[1]).x(), 3.5);
  EXPECT_EQ(DropRecord(dropped()[1]).y(), -2.5);
}

TEST_F(InventoryTest, ExtrasDecideTheStackDamageDoesNot) {
  Dyn red = Dyn::record({{"type", Dyn("red")}});
  world->setInventoryItem(0, item("dt", 5));
  world->setInventoryItem(1, item("dt", 5, 5, Dyn::record({{"type", Dyn("red")}})));
  EXPECT_EQ(game->addToInventory("dt", 2, 0, red), 2);
  EXPECT_EQ(ItemView(slot(0)).count(), 5);  // empty extras never take a red one
  EXPECT_EQ(ItemView(slot(1)).count(), 7);
  EXPECT_EQ(ItemView(slot(1)).damage(), 5);  // the stack keeps its own damage
  // A new stack gets a copy of the extras, not the record itself.
  EXPECT_EQ(game->addToInventory("cloth", 1, 0, red), 1);
  EXPECT_EQ(ItemView(slot(2)).type(), "cloth");
  EXPECT_FALSE(ItemView(slot(2)).extras().same(red));
  EXPECT_TRUE(Game::deepCompare(ItemView(slot(2)).extras(), red));
}

TEST_F(InventoryTest, TheHeldItemsEnchantmentsReadBackAfterAdding) {
  Dyn extras = Dyn::record({{"sharpness2", Dyn("enchant")}, {"nameChange", Dyn("Edge")}});
  ASSERT_EQ(game->addToInventory("IronSword", 1, 0, extras), 1);
  world->set_selectedInventoryItem(0);
  // The copy is a map (the deep copy makes maps); the record test must take it all the same.
  Dyn held = world->get_selectedInventoryItemExtra();
  EXPECT_EQ(held.get("sharpness2").asString(), "enchant");
  EXPECT_EQ(held.get("nameChange").asString(), "Edge");
  EXPECT_TRUE(Game::hasEnchantment(held));
  EXPECT_EQ(world->get_selectedInventoryItemType(), "IronSword");
}

TEST_F(InventoryTest, TheSlotTestRepairsWhatIsEmpty) {
  struct Case {
    const char* what;
    Dyn stack;
    bool empty;
    bool repaired;   // replaced by ["air", 0, 0, {}]
    bool emptyItem;  // what Game::isEmptyItem says of the same value
  };
  const std::vector<Case> cases{
      {"null", Dyn(), true, true, true},
      {"air with a count", item("air", 3), true, false, true},
      {"na", item("na", 3), true, true, true},
      {"undefined", item("undefined", 3), true, true, false},
      {"empty text", item("", 1), true, true, true},
      {"null type", Dyn::array({Dyn(), Dyn(2), Dyn(0), Dyn::record()}), true, true, true},
      {"count 0", item("dt", 0), true, true, true},
      {"count -1", item("dt", -1), false, false, true},
      {"null count", Dyn::array({Dyn("dt"), Dyn(), Dyn(0), Dyn::record()}), false, false, false},
      {"a stack", item("dt", 3), false, false, false},
  };
  for (const Case& c : cases) {
    world->inventoryList.set(5, c.stack);
    EXPECT_EQ(Game::isEmptyItem(c.stack), c.emptyItem) << c.what;
    EXPECT_EQ(game->isEmpty(5), c.empty) << c.what;
    bool replaced = !slot(5).same(c.stack);
    EXPECT_EQ(replaced, c.repaired) << c.what;
    if (c.repaired) {
      EXPECT_TRUE(slot(5).deepEquals(item("air", 0))) << c.what;
    }
  }
  // None and -1 ask the selected slot.
  world->set_selectedInventoryItem(2);
  world->inventoryList.set(2, item("dt", 0));
  EXPECT_TRUE(game->isEmpty());
  world->inventoryList.set(2, item("dt", 1));
  EXPECT_FALSE(game->isEmpty(-1));
}

TEST_F(InventoryTest, FindingAndUsingUp) {
  world->setInventoryItem(1, item("dt", 0));
  world->setInventoryItem(4, Dyn::array({Dyn("dt"), Dyn(""), Dyn(0), Dyn::record()}));
  world->setInventoryItem(6, item("dt", 2));
  EXPECT_EQ(game->findInInventory("dt"), 4);  // a count held as the empty text qualifies
  world->setInventoryItem(4, item("r"));
  EXPECT_EQ(game->findInInventory("dt"), 6);
  EXPECT_EQ(game->findInInventory("cl"), -1);

  world->setInventoryItem(0, item("dt", 3));
  world->reduceInventoryItemCount(0, 5);
  EXPECT_TRUE(slot(0).deepEquals(item("air", 0)));

  // The last soup: creative keeps it and drops nothing; survival empties the slot, drops a bowl.
  world->setInventoryItem(3, item("soup"));
  world->gamemode = 1;
  game->useUpItem(3);
  EXPECT_EQ(ItemView(slot(3)).count(), 1);
  EXPECT_TRUE(dropped().empty());
  world->gamemode = 0;
  game->useUpItem(3);
  EXPECT_TRUE(ItemView(slot(3)).isEmpty());
  ASSERT_EQ(dropped().size(), 1u);
  EXPECT_EQ(ItemView(DropRecord(dropped()[0]).item()).type(), "bowl");
  // None means the selected slot; a juice leaves an empty bottle.
  world->set_selectedInventoryItem(8);
  world->setInventoryItem(8, item("orade", 2));
  game->useUpItem();
  EXPECT_EQ(ItemView(slot(8)).count(), 1);
  ASSERT_EQ(dropped().size(), 2u);
  const ItemView bottle{DropRecord(dropped()[1]).item()};
  EXPECT_EQ(bottle.type(), "potion");
  EXPECT_EQ(bottle.damage(), 0);
  EXPECT_EQ(bottle.extra("type").asString(), "empty");
}

TEST_F(InventoryTest, ContainerStores) {
  // A chest full of other kinds stores nothing.
  world->setFG(5, 12, "chest");
  Dyn chest = Dyn::array();
  for (int i = 0; i < 27; ++i) chest.push(item("r", 64));
  world->chests.set(5, 12, chest);
  Dyn dirt = item("dt", 10);
  EXPECT_EQ(game->storeItem(dirt, 5, 12), 10);
  EXPECT_EQ(ItemView(dirt).count(), 10);

  // A dropper whose first slot is empty takes the stack there; new stacks share V's extras.
  world->setFG(6, 12, "dropper");
  Dyn dropper = Dyn::array({Game::emptyItem()});
  world->states2.set(6, 12, dropper);
  Dyn red = item("cloth", 10, 2, Dyn::record({{"type", Dyn("red")}}));
  EXPECT_EQ(game->storeItem(red, 6, 12), 0);
  EXPECT_EQ(ItemView(red).count(), 0);  // lowered in place
  ItemView first(dropper.get(0));
  EXPECT_EQ(first.type(), "cloth");
  EXPECT_EQ(first.count(), 10);
  EXPECT_EQ(first.damage(), 2);
  EXPECT_TRUE(first.extras().same(red.get(3)));
  // The slots it looked at but that held nothing now hold the empty item.
  for (int32_t i = 1; i < 9; ++i) EXPECT_TRUE(dropper.get(i).deepEquals(item("air", 0))) << i;

  // Stacking runs first: a matching stack further on fills before an empty slot opens.
  Dyn more = item("cloth", 60, 0, Dyn::record({{"type", Dyn("red")}}));
  EXPECT_EQ(game->storeItem(more, 6, 12), 0);
  EXPECT_EQ(ItemView(dropper.get(0)).count(), 64);
  EXPECT_EQ(ItemView(dropper.get(1)).count(), 6);

  // Ender chests share the player's slots; anything else, or a container without slots, stores
  // nothing.
  world->setFG(7, 12, "echest");
  Dyn ender = Dyn::array();
  for (int i = 0; i < 27; ++i) ender.push(Game::emptyItem());
  world->enderChests.set(world->player->id, ender);
  EXPECT_EQ(game->storeItem(item("sd", 3), 7, 12), 0);
  EXPECT_EQ(ItemView(ender.get(0)).type(), "sd");
  world->setFG(8, 12, "dispense");
  EXPECT_EQ(game->storeItem(item("sd", 3), 8, 12), 3);
  EXPECT_EQ(game->storeItem(item("sd", 3), 9, 12), 3);  // air
  // A null count stores nothing and leaves nothing over.
  EXPECT_EQ(game->storeItem(Dyn::array({Dyn("sd"), Dyn(), Dyn(0), Dyn::record()}), 7, 12), 0);
  // An unstackable kind opens one slot per item.
  Dyn swords = item("IronSword", 2);
  EXPECT_EQ(game->storeItemToData(swords, ender, 27), 0);
  EXPECT_EQ(ItemView(ender.get(1)).type(), "IronSword");
  EXPECT_EQ(ItemView(ender.get(2)).type(), "IronSword");
}

TEST_F(InventoryTest, TheArmourAsItems) {
  Dyn cap = world->armorsAsItem(0);
  EXPECT_TRUE(cap.deepEquals(Dyn::array({Dyn("air"), Dyn(1), Dyn(0), Dyn::record()})));
  EXPECT_TRUE(Game::isEmptyItem(cap));
  Dyn shirt = Dyn::array({Dyn("IronShirt"), Dyn(4), Dyn::record({{"thorns1", Dyn("enchant")}})});
  world->armors.set(1, shirt);
  EXPECT_TRUE(world->armorsAsItem(1).get(3).same(shirt.get(2)));
  world->armors.set(2, Dyn());
  EXPECT_TRUE(world->armorsAsItem(2).deepEquals(item("air", 0)));
}

TEST_F(InventoryTest, ASelectionOutsideTheHotbarIsSlotZero) {
  for (int32_t bad : {-1, 9, 44, 1000}) {
    world->selectedInventoryItem = 4;
    EXPECT_EQ(world->set_selectedInventoryItem(bad), 0) << bad;
    EXPECT_EQ(world->selectedInventoryItem, 0) << bad;
  }
  EXPECT_EQ(world->set_selectedInventoryItem(8), 8);
  // A type that is a number reads as its text; a null type as air.
  world->setInventoryItem(8, item("5"));
  world->inventoryList.get(8).set(0, Dyn(5));
  EXPECT_EQ(world->get_selectedInventoryItemType(), "5");
  world->inventoryList.get(8).set(0, Dyn());
  EXPECT_EQ(world->get_selectedInventoryItemType(), "air");
}

TEST_F(InventoryTest, OpeningTheInventoryScreen) {
  game->openInventario();
  EXPECT_EQ(game->inventario->currentFrame, varnel::Inventory::frames.at("inventory"));
  game->inventario->gotoAndStop(1);
  world->gamemode = 1;
  game->openInventario();
  EXPECT_EQ(game->inventario->currentFrame, varnel::Inventory::frames.at("inventory1"));
  game->inventario->gotoAndStop(1);
  world->sleepingAnimation = 3;
  game->openInventario();
  EXPECT_EQ(game->inventario->currentFrame, 1);
  world->sleepingAnimation = 0;
  game->blackScreen->currentFrame = 3;  // the pause menu is open
  game->openInventario();
  EXPECT_EQ(game->inventario->currentFrame, 1);
}

TEST_F(InventoryTest, ScavengerHuntReports) {
  std::vector<std::string> log;
  // The held item goes to the server as "ch" and its JSON list.
  varnel_test::ScavengerTap tap([&](const std::string& text) {
    if (text.rfind("ch", 0) == 0)
      log.push_back("hand " + quorant::Json::parse(text.substr(2))[0].asString() + " sel" +
                    std::to_string(world->selectedInventoryItem));
  });
  Game::scavengerItemProbe = [&](const Dyn& it) { log.push_back("found " + ItemView(it).type()); };

  // Outside a Scavenger Hunt game, and while no game is open, nothing is reported.
  world->setInventoryItem(2, item("dt"));
  world->set_selectedInventoryItem(2);
  open();
  world->setInventoryItem(2, item("dt"));
  EXPECT_TRUE(log.empty());

  game->isScavenger = true;
  world->setInventoryItem(3, item("cl"));  // not the held slot: only the hunt hears of it
  world->setInventoryItem(2, item("r"));   // the held slot: the hand first, then the hunt
  world->setInventoryItemType(2, "sd");
  EXPECT_EQ(log, (std::vector<std::string>{"found cl", "hand r sel2", "found r", "hand sd sel2", "found sd"}));

  // A selection change reports the new slot's item before it changes; the same slot reports
  // nothing.
  log.clear();
  world->set_selectedInventoryItem(3);
  world->set_selectedInventoryItem(3);
  EXPECT_EQ(log, (std::vector<std::string>{"hand cl sel2"}));

  // Emptying the held slot reports the empty hand; lowering it, or emptying another, does not.
  log.clear();
  world->setInventoryItemCount(3, 2);
  world->reduceInventoryItemCount(3);
  world->reduceInventoryItemCount(2, 5);
  EXPECT_TRUE(log.empty());
  world->reduceInventoryItemCount(3);
  EXPECT_EQ(log, (std::vector<std::string>{"hand air sel3"}));

  // A new stack made by adding is reported like any slot write.
  log.clear();
  world->setInventoryItem(0, Game::emptyItem());
  log.clear();
  game->addToInventory("ii", 1);
  EXPECT_EQ(log, (std::vector<std::string>{"found ii"}));
}

TEST_F(InventoryTest, TheOperationsByName) {
  EXPECT_EQ(game->getMember("addToInventory").call({Dyn("dt"), Dyn(3)}).asInt(), 3);
  EXPECT_EQ(game->getMember("findInInventory").call({Dyn("dt")}).asInt(), 0);
  // Six parameters: one list; the place defaults to the player.
  fillBut({});
  game->getMember("addToInventoryOrDrop").call({Dyn::array({Dyn("cl"), Dyn(2)})});
  ASSERT_EQ(dropped().size(), 1u);
  EXPECT_EQ(DropRecord(dropped()[0]).x(), world->worldX);
  EXPECT_EQ(game->getMember("getItemName").call({item("dt")}).asString(), "Dirt");
  EXPECT_TRUE(game->getMember("isEmpty").call({Dyn()}).isBool());
  EXPECT_TRUE(game->getMember("deepCompare").call({Dyn::record(), Dyn()}).asBool());
  Dyn hasExtras = Game::getStatic("hasExtras");
  EXPECT_FALSE(hasExtras.call({Dyn::record(), Dyn::record({{"type", Dyn("red")}})}).asBool());
}

}  // namespace
