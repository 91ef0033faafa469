// The anvil's frame on a running world screen (fake platform, 552 x 414 scene, scripted draws):
// repairs by a second tool and by material, merging enchantments, renaming and its price over
// repeated jobs, the price texts and the cross, what saves may hold as "anvilUses", the rename
// field's characters, the layout, and the anvil's wear up to its breaking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Random.hpp"
#include "src/inventory/InventoryFixture.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"

namespace anvil_test {

using quorant::Dyn;
using varnel::Inventory;
using varnel::ItemSlot;
using varnel::ItemView;
using varnel_test::item;

// The fields keep whatever values they are given, so a case can plant a NaN or an unknown key,
// while enchanted() gives each id the text "enchant" as its value.
Dyn withExtras(std::initializer_list<std::pair<std::string_view, Dyn>> fields) { return Dyn::record(fields); }
Dyn enchanted(std::initializer_list<std::string_view> ids) {
  Dyn r = Dyn::record();
  for (std::string_view id : ids) r.set(id, Dyn("enchant"));
  return r;
}

// The anvil stands in cell (22, 10). Its wear is the world state of that cell, so the tests that
// watch wear set and read that same key.
class AnvilTest : public varnel_test::InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    // The key names the same cell as the wear state, and it is set before the frame opens on the
    // anvil.
    inv->dispenseName = varnel::CellMap::positionKey(22, 10);
    openAt("anvil", "anvil");
  }
  // The two inputs, the second first, so that the first fills the name field with its name.
  void put(const Dyn& first, const Dyn& second) {
    slot("ai2").setItem(second);
    slot("ai1").setItem(first);
  }
  // The view is made anew from the output slot at each call, so it shows the result of the latest
  // put() or type(), not an earlier one.
  ItemView out() { return ItemView(slot("aoutput").item->item); }
  double outDamage() { return out().damageValue().asFloat(); }
  Dyn outExtra(std::string_view key) { return out().extra(key); }
  // Setting the text and recomputing at once spares these tests a frame; an edit found by update()
  // alone has its own test below.
  void type(const std::string& name) {
    inv->inventoryAnvilInput->set_text(name);
    inv->doAnvilyThings(false);
  }
  // Takes the result as a click does: it goes to the pointer, then the slot pays.
  Dyn take() {
    // The copy comes first because the next line replaces the slot's item with the empty one.
    Dyn taken = quorant::Helpers::clone(slot("aoutput").item->item);
    slot("aoutput").setItem(ItemView::emptyItem());
    slot("aoutput").takeAnvilItem();
    return taken;
  }
};

// [SECTION] repairs

TEST_F(AnvilTest, RepairsByASecondToolOrByMaterial) {
  struct Case {
    const char* what;
    Dyn first, second;
    double damage;
    int32_t levels, takes;
  };
  // A sword's life is 251. Two at 200 have 51 left each, and 1.3 * 102 = 132.6 of life leaves a
  // damage of 251 - 132.6 = 118.4. An ingot mends a third, about 83.67: from 125 the first leaves
  // about 41.33 and the second reaches 0, so 2 of the 5 are taken. One plank is not enough for the
  // pickaxe's 30, hence 2.
  const std::vector<Case> cases{
      {"two fresh swords", item("IronSword"), item("IronSword"), 0, 1, 1},
      {"two swords at 200", item("IronSword", 1, 200), item("IronSword", 1, 200), 118.4, 1, 1},
      {"half a sword's life with 5 ingots", item("IronSword", 1, 125), item("ii", 5), 0, 2, 2},
      {"with 1 ingot", item("IronSword", 1, 125), item("ii", 1), 125 - 251.0 / 3, 1, 1},
      {"planks mend a wooden pickaxe", item("WoodenPickaxe", 1, 30), item("wp", 2), 0, 2, 2},
  };
  for (const Case& c : cases) {
    put(c.first, c.second);
    ASSERT_FALSE(slot("aoutput").empty) << c.what;
    // Thirds of 251 have no exact binary form, so the damage is compared within a tolerance.
    EXPECT_NEAR(outDamage(), c.damage, 1e-9) << c.what;
    EXPECT_EQ(inv->anvilLevelsRequired, c.levels) << c.what;
    EXPECT_EQ(inv->anvilItemsToTake, c.takes) << c.what;
    // An item without the key counts as 1, and the result carries the count for its next job, so a
    // first job leaves 2.
    EXPECT_EQ(outExtra("anvilUses").asInt(), 2) << c.what;
    EXPECT_EQ(out().count(), 1) << c.what;
    EXPECT_FALSE(inv->anvilEcksVisible) << c.what;
    EXPECT_EQ(inv->levelsText, "Levels cost: " + std::to_string(c.levels)) << c.what;
  }
}

TEST_F(AnvilTest, WhatCannotBeCombinedShowsTheCrossAndNoResult) {
  struct Case {
    const char* what;
    Dyn first, second;
    bool renameField;
  };
  // A refused pair hides the rename field as well. The tool alone keeps it, since a new name is
  // all that it lacks: put() has just filled in the tool's own name, which changes nothing, so the
  // cross shows until another is typed.
  const std::vector<Case> cases{
      {"gold does not mend iron", item("IronSword", 1, 50), item("gi", 3), false},
      {"an undamaged tool and its material", item("IronSword"), item("ii", 3), false},
      {"an enchanted book and a tool", item("ebook", 1, 0, enchanted({"sharpness1"})), item("IronSword"), false},
      {"a material is no tool", item("ii", 4), item("ii", 1), false},
      {"a tool alone under its own name", item("IronSword"), ItemView::emptyItem(), true},
      {"nothing in the first", ItemView::emptyItem(), item("IronSword"), false},
  };
  for (const Case& c : cases) {
    put(c.first, c.second);
    EXPECT_TRUE(slot("aoutput").empty) << c.what;
    EXPECT_TRUE(inv->anvilEcksVisible) << c.what;
    EXPECT_FALSE(inv->anvilCanAnvil) << c.what;
    EXPECT_EQ(inv->levelsText, "") << c.what;
    EXPECT_EQ(inv->anvilRenameTextVisible, c.renameField) << c.what;
  }
}

TEST_F(AnvilTest, TakingTheResultPaysAndUsesUpTheInputs) {
  // A level costs 100 experience here: 2 levels take 200 of the 250 and leave 50.
  world->experience = 250;
  // The wear must exist beforehand, because an anvil without a stored wear takes none, and the
  // check after the job would then hold at any draw.
  world->states.set(22, 10, Dyn(0));
  quorant::Random::setSource([] { return 0.5; });
  put(item("IronSword", 1, 125), item("ii", 5));
  const Dyn sword = take();
  EXPECT_EQ(ItemView(sword).damageValue().asFloat(), 0);
  EXPECT_EQ(world->experience, 50);
  EXPECT_TRUE(slot("ai1").empty);
  EXPECT_EQ(slot("ai2").get_count(), 3);
  EXPECT_TRUE(slot("aoutput").empty);
  EXPECT_EQ(world->states.get(22, 10).asInt(), 0) << "no wear at a draw of 0.5";
  EXPECT_FALSE(world->achieve.get(40).isNull());
}

// [SECTION] enchantments

TEST_F(AnvilTest, EnchantmentsMergeByFamilyAndKind) {
  struct Case {
    const char* what;
    Dyn first, second;
    std::vector<std::string> has, hasNot;
    int32_t levels;  // 0: the cross
  };
  auto sword = [](std::initializer_list<std::string_view> ids) { return item("IronSword", 1, 0, enchanted(ids)); };
  auto pick = [](std::initializer_list<std::string_view> ids) { return item("IronPickaxe", 1, 0, enchanted(ids)); };
  auto book = [](std::initializer_list<std::string_view> ids) { return item("ebook", 1, 0, enchanted(ids)); };
  // Sharpness 2 with 2 gives 4, while 3 with 3 stops at 4 instead of reaching 6. Two swords cost
  // one level more than sword and book, as joining two tools is priced even when both are
  // undamaged. Efficiency 2 twice gains nothing yet still makes a result for 1 level, whereas silk
  // touch twice is refused. Silk touch and fortune exclude each other whichever comes first.
  const std::vector<Case> cases{
      {"two sharpness 2 swords", sword({"sharpness2"}), sword({"sharpness2"}), {"sharpness4"}, {"sharpness2"}, 2},
      {"a sharpness 2 book", sword({"sharpness2"}), book({"sharpness2"}), {"sharpness4"}, {"sharpness2"}, 1},
      {"sharpness 3 twice is the highest", sword({"sharpness3"}), book({"sharpness3"}), {"sharpness4"}, {}, 1},
      {"efficiency 2 twice stays", pick({"efficiency2"}), book({"efficiency2"}), {"efficiency2"}, {}, 1},
      {"silk touch refuses fortune", pick({"silkTouch"}), book({"fortune2"}), {"silkTouch"}, {"fortune2"}, 0},
      {"fortune refuses silk touch", pick({"fortune1"}), book({"silkTouch"}), {"fortune1"}, {"silkTouch"}, 0},
      {"silk touch twice", pick({"silkTouch"}), book({"silkTouch"}), {"silkTouch"}, {}, 0},
      {"two books of silk touch", book({"silkTouch"}), book({"silkTouch"}), {"silkTouch"}, {}, 0},
      {"outside the sword's kind", sword({}), book({"efficiency1"}), {}, {"efficiency1"}, 0},
      {"a book takes any kind", book({}), book({"efficiency1"}), {"efficiency1"}, {}, 1},
      {"an unknown key stays behind",
       sword({}),
       item("ebook", 1, 0, withExtras({{"sharpness1", Dyn("enchant")}, {"glow", Dyn("enchant")}})),
       {"sharpness1"},
       {"glow"},
       1},
  };
  for (const Case& c : cases) {
    put(c.first, c.second);
    EXPECT_EQ(inv->anvilLevelsRequired, c.levels) << c.what;
    EXPECT_EQ(inv->anvilEcksVisible, c.levels == 0) << c.what;
    // A refused pair has no result to look into, so the two lists are read for the priced cases
    // alone.
    if (c.levels == 0) {
      EXPECT_TRUE(slot("aoutput").empty) << c.what;
      continue;
    }
    for (const std::string& id : c.has) EXPECT_EQ(ItemView::text(outExtra(id)), "enchant") << c.what << " " << id;
    for (const std::string& id : c.hasNot) EXPECT_FALSE(out().hasExtra(id)) << c.what << " " << id;
    // The result is built on a record of its own. Were it shared with the input, the raised count
    // would appear on the first item before anything was paid.
    EXPECT_FALSE(ItemView(slot("ai1").item->item).hasExtra("anvilUses")) << "the first keeps its own record";
  }
}

// [SECTION] renaming and the price

TEST_F(AnvilTest, EveryJobOnAnItemRaisesThePriceOfTheNext) {
  // The three jobs cost 1, 2 and 3 levels, 6 together, so 600 of the 1000 is spent and 400
  // remains.
  world->experience = 1000;
  Dyn sword = item("IronSword");
  std::vector<int32_t> prices;
  // Each name differs from the one before, since a name the item already bears is refused as no
  // rename.
  for (const char* name : {"Edge", "Edge2", "Edge3"}) {
    put(sword, ItemView::emptyItem());
    EXPECT_EQ(inv->inventoryAnvilInput->get_text(), game->getItemName(sword));
    EXPECT_TRUE(inv->anvilEcksVisible) << "its own name is no rename";
    type(name);
    prices.push_back(inv->anvilLevelsRequired);
    EXPECT_EQ(inv->levelsText, "Levels cost: " + std::to_string(inv->anvilLevelsRequired));
    // The taken sword goes into the next round with its extras. Its count is what raises the
    // price: 1 at first, then 2 and 3, and 4 after the last job.
    sword = take();
    EXPECT_EQ(ItemView(sword).extra("nameChange").asString(), name);
  }
  EXPECT_EQ(prices, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(ItemView(sword).extra("anvilUses").asInt(), 4);
  EXPECT_EQ(world->experience, 400);
}

TEST_F(AnvilTest, WithoutTheLevelsThePriceStaysBesideTheCross) {
  put(item("IronSword", 1, 125), item("ii", 5));
  struct Case {
    int32_t experience, mode;
    const char* text;
    bool cross;
  };
  // The price is 2 levels, or 200 experience: exactly 200 is enough and 199 is one short. Mode 1
  // gets its result with nothing at all.
  for (const Case& c : std::vector<Case>{{200, 0, "Levels cost: 2", false},
                                         {199, 0, "Not enough levels! Cost: 2", true},
                                         {0, 1, "Levels cost: 2", false}}) {
    // Experience and mode are changed behind the frame's back, so the result and the text have to
    // be computed again for each case.
    world->experience = c.experience;
    world->gamemode = c.mode;
    inv->doAnvilyThings(false);
    EXPECT_EQ(inv->levelsText, c.text) << c.experience;
    EXPECT_EQ(inv->anvilEcksVisible, c.cross) << c.experience;
    EXPECT_EQ(slot("aoutput").empty, c.cross) << c.experience;
  }
  // Creative pays too, never below 0.
  take();
  EXPECT_EQ(world->experience, 0);
}

// Saves and commands may hold any value as "anvilUses": a whole number of at least 1 is read,
// and the price and the count saturate.
TEST_F(AnvilTest, AnvilUsesFromOutsideAreReadAsAWholeNumber) {
  struct Case {
    const char* what;
    Dyn uses;
    int32_t levels, next;
  };
  const int32_t most = std::numeric_limits<int32_t>::max();
  // For a rename alone the price equals the count read, and the result stores one more: 2.7 is cut
  // to 2, costs 2 and leaves 3. The text "7" is not parsed and counts as 1. 1e300 is held at the
  // largest int32_t, where adding one would overflow, so price and next count are both that limit.
  const std::vector<Case> cases{
      {"NaN", Dyn(std::numeric_limits<double>::quiet_NaN()), 1, 2},
      {"a text", Dyn("7"), 1, 2},
      {"negative", Dyn(-5), 1, 2},
      {"a fraction", Dyn(2.7), 2, 3},
      {"1e300", Dyn(1e300), most, most},
  };
  // Creative mode lets the job through without the levels; otherwise the saturated price would
  // leave the output empty and no count to read.
  world->gamemode = 1;
  for (const Case& c : cases) {
    put(item("IronSword", 1, 0, withExtras({{"anvilUses", c.uses}})), ItemView::emptyItem());
    type("Renamed");
    EXPECT_EQ(inv->anvilLevelsRequired, c.levels) << c.what;
    EXPECT_EQ(outExtra("anvilUses").asInt(), c.next) << c.what;
    inv->inventoryAnvilInput->set_text("");
  }
}

TEST_F(AnvilTest, TheRenameFieldKeepsItsCharactersOnly) {
  quorant::InputField& field = *inv->inventoryAnvilInput;
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Characters outside the set are dropped one by one and the rest of the text stays. Both bytes
  // of the accented letter go. The last case types 21 letters and keeps 20, the longest name the
  // field takes.
  for (const Case& c : std::vector<Case>{{"Sword #1!", "Sword #1!"},
                                         {"a;b:c~d", "abcd"},
                                         {"caf\xC3\xA9", "caf"},
                                         {"(x)[y]<z>'@$%^&*", "(x)[y]<z>'@$%^&*"},
                                         {"?/-=+|_., \"\\`{}\t", "?/-=+|_., "},
                                         {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"}}) {
    // Left-over text would count towards the length limit and mix with the next case.
    field.set_text("");
    field.insertText(c.typed);
    EXPECT_EQ(field.get_text(), c.kept) << c.typed;
  }
}

// [SECTION] the frame

TEST_F(AnvilTest, TheLayoutAtItsPlaces) {
  struct At {
    double x, y;
  };
  auto slotAt = [&](const char* name) { return At{slot(name).x, slot(name).y}; };
  EXPECT_DOUBLE_EQ(slotAt("ai1").x, 203);
  EXPECT_DOUBLE_EQ(slotAt("ai1").y, 109);
  EXPECT_DOUBLE_EQ(slotAt("aoutput").x, 403);
  EXPECT_DOUBLE_EQ(slotAt("aoutput").y, 109);
  EXPECT_EQ(slot("ai2").number, 0);
  EXPECT_FALSE(slot("ai2").itemFetch);
  // The cross over the arrow, shown by the frame while nothing can be taken.
  put(item("IronSword", 1, 50), item("gi", 3));
  inv->update();
  // The cross is the quad at index 3 of the frame's entity. Its position is relative to that
  // entity, so the translation in elements 12 and 13 of the matrix is added to get the place in
  // the scene.
  auto cross = inv->inventoryAnvilEntity->quadAt(3);
  ASSERT_TRUE(cross);
  const auto& m = inv->inventoryAnvilEntity->transform.values;
  EXPECT_DOUBLE_EQ(cross->position.x + m[12], 336);
  EXPECT_DOUBLE_EQ(cross->position.y + m[13], 97);
  EXPECT_DOUBLE_EQ(cross->size.x, 24);
  put(item("IronSword", 1, 50), item("ii", 3));
  inv->update();
  // The cross is hidden by a size of 0 and its quad stays in the entity, so the index still finds
  // it.
  EXPECT_EQ(inv->inventoryAnvilEntity->quadAt(3)->size.x, 0);
  // A second pass makes nothing again and keeps the typed name.
  inv->inventoryAnvilInput->set_text("Kept");
  // The entity is noted before the second gotoAndStop() so that the one found afterwards can be
  // compared with it; the count of 13 shows that no quads were added a second time.
  const auto pool = inv->inventoryAnvilEntity;
  inv->gotoAndStop("anvil");
  EXPECT_EQ(inv->inventoryAnvilEntity.get(), pool.get());
  EXPECT_EQ(inv->inventoryAnvilInput->get_text(), "Kept");
  EXPECT_EQ(pool->size(), 13);
}

TEST_F(AnvilTest, AnEditedNameIsSeenOnTheNextFrame) {
  put(item("IronSword"), ItemView::emptyItem());
  inv->update();
  EXPECT_TRUE(slot("aoutput").empty);
  // Nothing but the text changes here, without type(), so it is update() that must notice the
  // difference. lastAnvilText then holds the name the result was made for.
  inv->inventoryAnvilInput->set_text("Fang");
  inv->update();
  EXPECT_FALSE(slot("aoutput").empty);
  EXPECT_EQ(outExtra("nameChange").asString(), "Fang");
  EXPECT_EQ(inv->lastAnvilText, "Fang");
}

TEST_F(AnvilTest, TheAnvilWearsOnlyWithItsChanceAndBreaksAtFour) {
  struct Case {
    const char* what;
    Dyn wear;
    double draw;
    Dyn after;
  };
  // The draw must be below 0.12 for the anvil to wear: 0.11 adds one, and 0.12 itself does not. At
  // a draw of 0 a missing wear still stays missing, while a text is replaced by 1.
  const std::vector<Case> cases{
      {"a draw of 0.11 wears", Dyn(0), 0.11, Dyn(1)},
      {"a draw of 0.12 does not", Dyn(0), 0.12, Dyn(0)},
      {"no wear kept, none taken", Dyn(), 0, Dyn()},
      {"a wear that is no number counts as 0", Dyn("worn"), 0, Dyn(1)},
  };
  for (const Case& c : cases) {
    if (c.wear.isNull())
      world->states.remove(22, 10);
    else
      world->states.set(22, 10, c.wear);
    quorant::Random::setSource([d = c.draw] { return d; });
    inv->damageAnvilMaybe();
    const Dyn now = world->states.get(22, 10);
    // The null test keeps a missing wear apart from a stored 0, which the numbers alone might not.
    EXPECT_TRUE(now.isNull() == c.after.isNull() && now.asInt() == c.after.asInt()) << c.what;
  }
  // The fourth wear: the anvil goes on its next frame, and the frame closes with the inputs
  // handed back.
  world->states.set(22, 10, Dyn(3));
  // A draw of 0 makes the wear certain, so the single take() below brings the stored 3 to 4.
  quorant::Random::setSource([] { return 0.0; });
  put(item("IronSword"), item("IronSword"));
  take();
  slot("ai1").setItem(item("wd", 2));
  EXPECT_EQ(world->states.get(22, 10).asInt(), 4);
  // Reaching 4 does not itself remove the block: the chunk's block events do, and they also put
  // the inventory back on frame 1.
  world->getChunk(22, 10, false)->runBlockEventsFrame();
  EXPECT_EQ(world->getFG(22, 10), "air");
  EXPECT_EQ(inv->currentFrame, 1);
}

}  // namespace anvil_test
