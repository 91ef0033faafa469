// Item names, and the item that picking a placed block gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "items/ItemView.hpp"
#include "src/world/WorldFixture.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel::ItemView;
using varnel_test::item;

// Checks the display name built for an item, the mob names found from typed text, and the item
// value that picking a placed cell returns. The tests share a fixture that adds one potion to the
// game's tables, and mostly run a table of cases through one method. The block tests write a
// cell's id and states into the world first, then let the game read that cell. The extras a cell
// yields matter again when it is compared with a held item, so the last two tests depend on the
// same rules as the picking.
Dyn rec(std::initializer_list<std::pair<std::string_view, Dyn>> fields) { return Dyn::record(fields); }

class ItemNamesTest : public varnel_test::WorldTest {
 protected:
  // The base set-up has to run first, because the potion goes into a table of the game it
  // provides. No "flying" potion is added, so that case in Names ends at plain "Potion", without
  // the splash prefix.
  void SetUp() override {
    WorldTest::SetUp();
    game->tables.potionData.set("healing", rec({{"name", Dyn("Potion of Healing")}}));
  }
};

// A non-empty nameChange wins over the rest, even over an unknown id: "nosuchthing" named "Mine"
// gives "Mine", not "Nothing". An empty or null one falls through to the item's own name. A type
// adds its prefix where that item knows it, so "rainbow" gives "Rainbow Carpet" but leaves
// "Leather Cap" bare.
TEST_F(ItemNamesTest, Names) {
  struct Case {
    Dyn item;
    const char* name;
  };
  const std::vector<Case> cases{
      {Dyn(), "Nothing"},
      {Game::emptyItem(), "Air"},
      {item("dt"), "Dirt"},
      {item("nosuchthing"), "Nothing"},
      {item("nosuchthing", 1, 0, rec({{"nameChange", Dyn("Mine")}})), "Mine"},
      {item("dt", 1, 0, rec({{"nameChange", Dyn("")}})), "Dirt"},
      {item("chest", 1, 0, rec({{"nameChange", Dyn()}})), "Chest"},  // a generated chest's null name
      {item("IronSword", 1, 0, rec({{"nameChange", Dyn("Edge")}, {"sharpness2", Dyn("enchant")}})), "Edge"},
      {item("IronSword", 1, 0, rec({{"sharpness2", Dyn("enchant")}})), "Iron Sword"},
      {item("cloth", 1, 0, rec({{"nameChange", Dyn("Blue")}, {"type", Dyn("red")}})), "Blue"},
      {item("carpet", 1, 0, rec({{"type", Dyn("rainbow")}})), "Rainbow Carpet"},
      {item("cloth", 1, 0, rec({{"type", Dyn("lightblue")}})), "Light Blue Wool"},
      {item("dye", 1, 0, rec({{"type", Dyn("plaid")}})), "Dye"},
      {item("LeatherCap", 1, 0, rec({{"type", Dyn("rainbow")}})), "Leather Cap"},
      {item("LeatherCap", 1, 0, rec({{"type", Dyn("red")}})), "Red Leather Cap"},
      {item("gs", 1, 0, rec({{"type", Dyn("black")}})), "Black Glass"},
      {item("gs"), "Glass"},
      {item("bl", 1, 0, rec({{"type", Dyn("ghast")}})), "Ghast Balloon"},
      {item("bl", 1, 0, rec({{"type", Dyn("rainbow")}})), "Rainbow Balloon"},
      {item("bl", 1, 0, rec({{"type", Dyn("plaid")}})), "Balloon"},
      {item("bl"), "Balloon"},
      {item("megg"), "Unknown Spawn Egg"},
      {item("megg", 1, 0, rec({{"type", Dyn("player")}})), "Unknown Spawn Egg"},
      {item("megg", 1, 0, rec({{"type", Dyn("Zombie Pigman")}})), "Zombie Pigman Egg"},
      {item("megg", 1, 0, rec({{"type", Dyn("mooshroom")}})), "Mooshroom Egg"},
      {item("megg", 1, 0, rec({{"type", Dyn("dog")}})), "Wolf Egg"},
      {item("mh", 1, 0, rec({{"type", Dyn("pig")}})), "Mob Head"},
      {item("mh", 1, 0, rec({{"type", Dyn("enderdragon")}})), "Ender Dragon Head"},
      {item("mh"), "Mob Head"},
      {item("potion", 1, 0, rec({{"type", Dyn("healing")}})), "Potion of Healing"},
      {item("potion", 1, 0, rec({{"type", Dyn("healing")}, {"category", Dyn("splash")}})), "Splash Potion of Healing"},
      {item("potion", 1, 0, rec({{"type", Dyn("flying")}, {"category", Dyn("splash")}})), "Potion"},
  };
  for (const Case& c : cases) EXPECT_EQ(game->getItemName(c.item), c.name) << c.item.toString();

  // A three-element item comes back completed with an empty record.
  Dyn loot = Dyn::array({Dyn("dt"), Dyn(3), Dyn(0)});
  // The lookup changes the array it is given, so this call has to come before the size checks.
  EXPECT_EQ(game->getItemName(loot), "Dirt");
  // Stops the test if the fourth element was not added, before index 3 is read.
  ASSERT_EQ(loot.size(), 4u);
  EXPECT_TRUE(loot.get(3).isRecord());
  EXPECT_EQ(loot.get(3).size(), 0u);
}

TEST_F(ItemNamesTest, TypedMobNames) {
  using varnel::Entity_Mob;
  // Case and the number of spaces between the words make no difference, and the second word alone
  // is enough. value_or turns a failed lookup into the text "null", so a miss is reported as a
  // plain mismatch.
  for (const char* typed : {"Zombie Pigman", "zombiepigman", "ZOMBIE   PIGMAN", "PIGMAN"})
    EXPECT_EQ(Entity_Mob::matchMobID(typed).value_or("null"), "zombiepigman") << typed;
  // A space inside a word still breaks the match, although the letters are those of
  // "zombiepigman".
  EXPECT_FALSE(Entity_Mob::matchMobID("zombie pig man"));
  EXPECT_FALSE(Entity_Mob::matchMobID("player"));
  EXPECT_EQ(Entity_Mob::getMobName("Mooshroom", world->mobData).value_or("null"), "Mooshroom");
  EXPECT_EQ(Entity_Mob::getMobName("cow", world->mobData).value_or("null"), "Cow");
  EXPECT_EQ(Entity_Mob::getMobName("dog", world->mobData).value_or("null"), "Wolf");
  EXPECT_FALSE(Entity_Mob::getMobName("player", world->mobData));
  EXPECT_FALSE(Entity_Mob::getMobName("zombie", varnel::MobTable()));  // a table not built
}

TEST_F(ItemNamesTest, ItemFromBlock) {
  struct Case {
    const char* id;
    Dyn first;  // the cell's first state (null: none)
    Dyn third;  // the cell's third state (null: none)
    Dyn item;
  };
  const Dyn none;
  // The kind of the state counts as well as its value: dirt with the number 1 becomes "dtg", but
  // with the text "1" it stays "dt". Chests and ovens take their name from the first state,
  // droppers and dispensers from the third. A missing name state gives a nameChange that is null,
  // while an empty text gives no such key.
  const std::vector<Case> cases{
      {"air", none, none, item("air", 0)},
      {"r", Dyn(3), Dyn("x"), item("r")},  // plain blocks carry nothing of their states
      {"dt", Dyn(1), none, item("dtg")},
      {"dt", Dyn(2), none, item("dt")},
      {"dt", Dyn("1"), none, item("dt")},
      {"dt", none, none, item("dt")},
      {"anvil", Dyn(2), none, item("anvil", 1, 0, rec({{"damage", Dyn(2)}}))},
      {"cloth", Dyn("red"), none, item("cloth", 1, 0, rec({{"type", Dyn("red")}}))},
      {"mh", Dyn("creeper"), none, item("mh", 1, 0, rec({{"type", Dyn("creeper")}}))},
      {"chest", Dyn("Loot"), none, item("chest", 1, 0, rec({{"nameChange", Dyn("Loot")}}))},
      {"chest", Dyn(""), none, item("chest")},
      {"chest", none, none, item("chest", 1, 0, rec({{"nameChange", none}}))},
      {"oven", Dyn("Kiln"), none, item("oven", 1, 0, rec({{"nameChange", Dyn("Kiln")}}))},
      {"dropper", Dyn("ignored"), Dyn("Spitter"), item("dropper", 1, 0, rec({{"nameChange", Dyn("Spitter")}}))},
      {"dispense", none, Dyn(""), item("dispense")},
      {"dispense", none, none, item("dispense", 1, 0, rec({{"nameChange", none}}))},
      {"dr2", Dyn(1), none, item("dr")},
      {"td2", none, none, item("td1")},
      {"bed1", Dyn("red"), none, item("bed", 1, 0, rec({{"type", Dyn("red")}}))},
  };
  for (const Case& c : cases) {
    world->setFG(4, 6, c.id);
    world->states.set(4, 6, c.first);
    world->states3.set(4, 6, c.third);
    // The cases reuse one cell, and a null here stands for no stored state, so the entry is taken
    // out after the write.
    if (c.first.isNull()) world->states.remove(4, 6);
    if (c.third.isNull()) world->states3.remove(4, 6);
    Dyn picked = game->itemFromBlock(4, 6);
    EXPECT_TRUE(picked.deepEquals(c.item)) << c.id << " " << c.first.toString() << ": " << picked.toString();
    ItemView extras(picked);
    // Compares the keys as well, so that a null nameChange cannot pass for a missing one.
    EXPECT_EQ(extras.extras().keys(), ItemView(c.item).extras().keys()) << c.id;
  }
}

TEST_F(ItemNamesTest, TheGeneratedChestKeepsItsName) {
  world->setFG(2, 3, "chest");  // generated: no first state
  Dyn picked = game->itemFromBlock(2, 3);
  // The key is present even though its value is null, so hasExtra answers for the key and not for
  // the value.
  EXPECT_TRUE(ItemView(picked).hasExtra("nameChange"));
  EXPECT_EQ(game->getItemName(picked), "Chest");
  // It matches a plain chest item, not one with a custom name.
  EXPECT_TRUE(game->blockMatchesItem(2, 3, item("chest")));
  // The cell's null name equals a missing one but not "Mine", so a renamed chest is refused.
  EXPECT_FALSE(game->blockMatchesItem(2, 3, item("chest", 1, 0, rec({{"nameChange", Dyn("Mine")}}))));
}

TEST_F(ItemNamesTest, BlockMatchesItem) {
  world->setFG(1, 1, "cloth");
  world->states.set(1, 1, Dyn("red"));
  world->setFG(1, 2, "r");
  struct Case {
    int32_t y;
    Dyn item;
    bool matches;
  };
  // The item has to carry the extras of the cell and may carry more: red wool renamed "Mine" still
  // matches, wool without a type does not.
  const std::vector<Case> cases{
      {0, Game::emptyItem(), true},  // air and an empty hand
      {0, Dyn(), true},
      {0, item("r"), false},
      {2, item("r", 5, 3), true},  // counts and damage are not compared
      {2, item("dt"), false},
      {1, item("cloth"), false},
      {1, item("cloth", 1, 0, rec({{"type", Dyn("red")}, {"nameChange", Dyn("Mine")}})), true},
      {1, item("cloth", 1, 0, rec({{"type", Dyn("blue")}})), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game->blockMatchesItem(1, c.y, c.item), c.matches) << c.y << " " << c.item.toString();
}

}  // namespace
