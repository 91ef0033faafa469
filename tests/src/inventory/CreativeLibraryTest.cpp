// The creative item library: the catalogue, the items its slots make, paging and the search, and
// the library frame on a running world screen (fake platform, 552 x 414 scene).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/CreativeCatalogue.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Json.hpp"
#include "quorant/Scene.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace creative_library_test {

using quorant::Dyn;
using varnel::CreativeCatalogue;
using varnel::CreativeEntry;
using varnel::CreativeList;
using varnel::Inventory;

// An item in the library's form: a list of type, count 1, 0 and a record of extras. The extras
// default to an empty record and not to null, because the tests compare whole items with
// deepEquals.
Dyn item(const char* type, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(1), Dyn(0), std::move(extras)});
}

// BlockData is static and outlives a test, so it is built afresh here and reset at the end. Only
// EXPECTs are used, so a wrong count still reaches that last reset. The eight counts add up to the
// 470 checked below.
TEST(CreativeCatalogue, EightTabsOf470DistinctEntriesFromTheBlockTable) {
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  const auto tabs = CreativeCatalogue::tabs();
  const std::vector<size_t> counts{123, 72, 60, 68, 13, 10, 32, 92};
  const std::vector<std::string> names{"Building Blocks", "Decorations", "Tools and Armor", "Food and Crops",
                                       "Redstone", "Transportation", "Brewing", "Miscellaneous Items"};
  std::set<std::string> seen;
  size_t total = 0;
  for (size_t t = 0; t < tabs.size(); ++t) {
    EXPECT_EQ(tabs[t].items.size(), counts[t]) << t;
    EXPECT_EQ(tabs[t].name, names[t]);
    for (const CreativeEntry& e : tabs[t].items) {
      ++total;
      EXPECT_TRUE(varnel::BlockData::has(e.id)) << e.id;
      // Entries are told apart by the text of their whole naming item and not by id alone, so
      // several potions may share the id "potion" as long as their extras differ. insert gives
      // false for a text already seen.
      EXPECT_TRUE(seen.insert(e.namingItem().toString()).second) << e.namingItem().toString();
    }
  }
  EXPECT_EQ(total, 470u);
  // The icon holds the potion's type and no effects, unlike the item a slot hands out, which gets
  // its effects from the potion table.
  EXPECT_TRUE(tabs[6].icon().deepEquals(item("potion", Dyn::record({{"type", Dyn("healing")}}))));
  EXPECT_TRUE(tabs[0].icon().deepEquals(item("wp")));
  varnel::BlockData::reset();
}

// [SECTION] the library on a world screen

class CreativeLibraryTest : public varnel_test::GameFixture {
 protected:
  // The base must run first, as it makes the game and world used here. The library frame is
  // deliberately not shown yet: the first test needs the inventory as it is before frame 9.
  void SetUp() override {
    GameFixture::SetUp();
    loadScreenImages();
    inv = game->inventario.get();
    world->gamemode = 1;
  }
  // The items of the page shown, as text ("-" for an empty place).
  std::string at(int32_t n) {
    // n counts from 0 within the page shown. A place past the end of the list comes back as air
    // with count 0, so the count tells an empty place from an item.
    Dyn it = inv->getCreativeItem(n);
    if (it.get(1).asInt() == 0) return "-";
    return it.toString();
  }
  // The search must be open before the text is handled, since searchTextChange leaves the list
  // alone while it is closed.
  void search(const std::string& text) {
    inv->setSearchOpen(true);
    inv->inventoryCreativeSearchText->setText(text);
    inv->searchTextChange();
  }
  // Borrowed from the game, which owns it; null until SetUp has run.
  Inventory* inv = nullptr;
};

TEST_F(CreativeLibraryTest, BeforeTheFrameIsShownTheListIsEmpty) {
  EXPECT_TRUE(inv->currentItems.empty());
  EXPECT_EQ(inv->getPages(), 1);
  EXPECT_TRUE(inv->getCreativeItem(0).deepEquals(Dyn::array({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()})));
  inv->gotoAndStop(9);
  EXPECT_TRUE(inv->currentItems.isTab(inv->creativeItems[0]));
  // 123 entries at 45 a page: 123 / 45 is 2, plus one makes 3.
  EXPECT_EQ(inv->getPages(), 3);
}

TEST_F(CreativeLibraryTest, SlotsMakeFreshItemsOfThePageShown) {
  inv->gotoAndStop(9);
  inv->page = 2;
  // Page 2 begins at entry 45, so place 20 is entry 65, counted from 0.
  EXPECT_TRUE(inv->getCreativeItem(20).deepEquals(item("cloth", Dyn::record({{"type", Dyn("white")}}))));
  inv->page = 3;
  // Entry 90 + 32 = 122 is the last of the tab's 123, so places 33 to 44 of this page are empty.
  EXPECT_TRUE(inv->getCreativeItem(32).deepEquals(item("bdbbb")));
  EXPECT_EQ(at(33), "-");
  EXPECT_EQ(at(44), "-");

  inv->selectTab(7);
  // Set after selectTab, which goes back to page 1. The tab has 92 entries, so place 1 of page 3
  // is entry 91, its last.
  inv->page = 3;
  EXPECT_TRUE(inv->getCreativeItem(1).deepEquals(item("mh", Dyn::record({{"type", Dyn("1")}}))));

  // The reads below count on selectTab having returned to page 1: from page 3, place 10 would be
  // entry 100 of a tab of 32.
  inv->selectTab(6);
  // This handle shares its data with the game's table, so removing "healing" through it further
  // down changes what the slots make.
  const Dyn table = game->tables.potionData;
  Dyn poison = inv->getCreativeItem(10);
  ASSERT_EQ(poison.get(3).get("type").asString(), "poison");
  EXPECT_EQ(quorant::Json::stringify(poison.get(3).get("effects")), quorant::Json::stringify(table.get("poison").get("effects")));
  // Equal in content but not the same object: with a shared list, changing one item's effects
  // would change the table and every later potion of that kind.
  EXPECT_FALSE(poison.get(3).get("effects").same(table.get("poison").get("effects")));
  Dyn splash = inv->getCreativeItem(19);
  EXPECT_EQ(splash.get(3).keys(), (std::vector<std::string>{"type", "category", "effects"}));
  EXPECT_EQ(splash.get(3).get("type").asString(), "healing");
  EXPECT_EQ(splash.get(3).get("category").asString(), "splash");
  // The bottles find their records, which hold no effects: the key is there, holding nothing.
  for (int32_t n : {3, 5}) {
    Dyn bottle = inv->getCreativeItem(n);
    EXPECT_TRUE(bottle.get(3).has("effects")) << bottle.toString();
    EXPECT_TRUE(bottle.get(3).get("effects").isNull());
  }
  // A potion the table lacks gets no effects.
  table.remove("healing");
  EXPECT_FALSE(inv->getCreativeItem(19).get(3).has("effects"));

  // What is done to an item leaves the catalogue and the table as they were.
  Dyn taken = inv->getCreativeItem(10);
  taken.get(3).set("type", Dyn("strength"));
  taken.get(3).get("effects").get(0).set("level", Dyn(9));
  // poison was made before taken was altered, so it still serves as the measure of an untouched
  // item.
  EXPECT_EQ(quorant::Json::stringify(inv->getCreativeItem(10)), quorant::Json::stringify(poison));
  EXPECT_EQ(table.get("poison").get("effects").get(0).get("level").asInt(), 1);
}

TEST_F(CreativeLibraryTest, PagesAreFloorPlusOneAndTheButtonsStopAtTheEnds) {
  inv->gotoAndStop(9);
  struct Case {
    size_t entries;
    int32_t pages;
  };
  // Only the length of the list matters to getPages, so one entry is repeated as often as a case
  // needs.
  const CreativeEntry* any = &inv->creativeItems[0].items[0];
  // Pages are entries / 45 rounded down, plus one. A full last page therefore adds an empty one:
  // 44 gives 1 but 45 gives 2, and 90 gives 3.
  for (const Case& c : std::vector<Case>{{0, 1}, {44, 1}, {45, 2}, {90, 3}, {123, 3}, {470, 11}}) {
    inv->currentItems = CreativeList::ofResults(std::vector<const CreativeEntry*>(c.entries, any));
    EXPECT_EQ(inv->getPages(), c.pages) << c.entries;
  }
  inv->page = 1;
  inv->creativeBack();
  EXPECT_EQ(inv->page, 1);
  // The list of the last case, 470 entries, is still in place, which is what makes 11 the last
  // page here.
  inv->page = 11;
  inv->creativeForward();
  EXPECT_EQ(inv->page, 11);
  inv->page = 10;
  inv->creativeForward();
  EXPECT_EQ(inv->page, 11);
}

TEST_F(CreativeLibraryTest, TheSearchMatchesNamesOverEveryTabInCatalogueOrder) {
  inv->gotoAndStop(9);
  // An empty text matches every entry.
  search("");
  ASSERT_EQ(inv->currentItems.size(), 470u);
  EXPECT_EQ(inv->getPages(), 11);
  // Page 11 begins at entry 450, so place 19 is entry 469, the last of the last tab, and place 20
  // is empty.
  inv->page = 11;
  EXPECT_NE(at(19), "-");
  EXPECT_EQ(at(20), "-");
  EXPECT_TRUE(inv->getCreativeItem(19).deepEquals(item("mh", Dyn::record({{"type", Dyn("1")}}))));

  search("SWORD");
  const size_t swords = inv->currentItems.size();
  EXPECT_EQ(swords, 5u);
  EXPECT_EQ(inv->currentItems[0].id, "WoodenSword");
  search("sword");
  EXPECT_EQ(inv->currentItems.size(), swords);
  // A piece from inside a word is enough to match.
  search("ickax");
  EXPECT_EQ(inv->currentItems.size(), 5u);
  // The page was left at 11 above. Without the return to page 1, five results would show as an
  // empty page.
  EXPECT_EQ(inv->page, 1);
  search("nothing like this");
  EXPECT_TRUE(inv->currentItems.empty());
  EXPECT_EQ(inv->getPages(), 1);
  EXPECT_EQ(at(0), "-");

  // Closed, the search changes nothing; closing goes back to the tab, page 1.
  inv->setSearchOpen(false);
  EXPECT_TRUE(inv->currentItems.isTab(inv->creativeItems[0]));
  inv->page = 2;
  inv->inventoryCreativeSearchText->setText("stone");
  inv->searchTextChange();
  EXPECT_TRUE(inv->currentItems.isTab(inv->creativeItems[0]));
  EXPECT_EQ(inv->page, 2);
}


// [SECTION] the frame

class CreativeFrameTest : public CreativeLibraryTest {
 protected:
  // The closing frame() lets the slots take up the items of the page and the labels be drawn
  // before a test reads them.
  void SetUp() override {
    CreativeLibraryTest::SetUp();
    open();
    inv->gotoAndStop(9);
    frame();
  }
  // at() throws for a label that was not made, so a wrong id fails the test instead of adding an
  // empty entry.
  static const varnel::TextCache::Entry& text(const char* id) { return varnel::TextCache::entityCache.at(id); }
  static double textX(const char* id) { return text(id).entity->transform.values[12]; }
};

TEST_F(CreativeFrameTest, TheFirstPassLaysOutTheLibraryOnceAndItsSlotsEveryTime) {
  ASSERT_TRUE(inv->inventoryCreativeEntity);
  EXPECT_EQ(inv->inventoryCreativeEntity->size(), 10);
  // The eight tabs are quads 2 to 9 of the pool's ten.
  auto tabQuad = [&](int32_t i) { return inv->inventoryCreativeEntity->quadAt(2 + i); };
  ASSERT_TRUE(tabQuad(7));
  // The numbers share a scale of 1.700592: a tab is 21 wide and 19 high with a step of 20, so
  // neighbours overlap by one unit.
  EXPECT_NEAR(tabQuad(3)->position.x, -154 + 3 * 34.01184, 1e-9);
  EXPECT_NEAR(tabQuad(0)->size.x, 35.712432, 1e-9);
  EXPECT_NEAR(tabQuad(0)->size.y, 32.311248, 1e-9);
  EXPECT_EQ(inv->inventoryCreativeSearchEntity->size(), 1);
  EXPECT_EQ(inv->inventoryCreativeSearchInput->get_maxLength(), 16);
  EXPECT_EQ(inv->inventoryCreativeEntity->transform.values[12], 276);
  EXPECT_EQ(inv->inventoryCreativeEntity->transform.values[13], 200);
  struct Where {
    const char* slot;
    double x, y;
  };
  // Slots run nine to a row: p19 starts the third row, and p45 ends the fifth at x 140 + 8 * 34 =
  // 412.
  for (const Where& w : std::vector<Where>{{"p1", 140, 113}, {"p45", 412, 249}, {"p19", 140, 182}, {"i1", 140, 332}}) {
    varnel::ItemSlot* s = inv->slot(w.slot);
    ASSERT_NE(s, nullptr) << w.slot;
    EXPECT_EQ(s->x, w.x) << w.slot;
    EXPECT_EQ(s->y, w.y) << w.slot;
  }
  EXPECT_EQ(inv->slot("i10"), nullptr);
  EXPECT_EQ(inv->slot("p1")->get_type(), "r");

  // A second pass (back from the survival inventory) makes nothing and keeps the tab.
  inv->selectTab(3);
  const quorant::QuadPoolEntity* panel = inv->inventoryCreativeEntity.get();
  const int32_t icons = inv->inventoryCreativeItemsEntity->size();
  inv->gotoAndStop(2);
  inv->gotoAndStop(9);
  EXPECT_EQ(inv->inventoryCreativeEntity.get(), panel);
  EXPECT_EQ(inv->inventoryCreativeItemsEntity->size(), icons);
  EXPECT_EQ(inv->tab, 3);
  EXPECT_TRUE(inv->currentItems.isTab(inv->creativeItems[3]));
  // The tab is kept at once, but the slots show its items only after a frame has run.
  frame();
  EXPECT_EQ(inv->slot("p1")->get_type(), "egg");
}

TEST_F(CreativeFrameTest, ButtonsAndThePageNumber) {
  EXPECT_EQ(text("inventoryPageNumber").entity->text, "1/3");
  EXPECT_EQ(textX("inventoryPageNumber"), 278);
  EXPECT_EQ(text("inventoryPreviousButtonText").color.get_hex(), 0xFF656565u);
  EXPECT_EQ(text("inventoryNextButtonText").color.get_hex(), 0xFFFFFFFFu);
  EXPECT_EQ(text("inventoryTitleCreative").entity->text, "Item Library");
  // "Next page" at (307, 272) to (430, 297).
  clickAt(360, 285);
  EXPECT_EQ(inv->page, 2);
  EXPECT_EQ(text("inventoryPageNumber").entity->text, "2/3");
  // The labels are drawn before the button that moved the page acts: the next frame shows it.
  frame();
  EXPECT_EQ(text("inventoryPreviousButtonText").color.get_hex(), 0xFFFFFFFFu);
  clickAt(360, 285);
  // This click finds the last page already shown, so its labels are drawn for page 3 and the grey
  // below needs no further frame.
  clickAt(360, 285);
  EXPECT_EQ(inv->page, 3) << "the last page stops the button";
  EXPECT_EQ(text("inventoryNextButtonText").color.get_hex(), 0xFF656565u);
  clickAt(180, 285);
  EXPECT_EQ(inv->page, 2);

  // The held switch button's label moves a pixel; its release goes back to the inventory.
  moveTo(300, 40);
  platform->mouseDown(300, 40);
  frame();
  EXPECT_EQ(textX("inventorySwitchButtonText"), 362);
  EXPECT_EQ(text("inventorySwitchButtonText").entity->text, "Show survival inventory");
  platform->mouseUp(300, 40);
  frame();
  // The release only notes the frame to go to; the switch happens as the next frame starts.
  EXPECT_EQ(inv->gotoAtStartOfFrame, 2);
  frame();
  EXPECT_EQ(inv->currentFrame, 2);
}

TEST_F(CreativeFrameTest, TheTabStripSelectsATabUnlessTheSearchIsOpen) {
  // The strip starts at 276 - 154 = 122 with a step of about 34, so x 200 falls on tab 2: 78 / 34
  // is 2.3.
  moveTo(200, 80);
  EXPECT_EQ(app->getUIHover(), "buttonTabs");
  EXPECT_EQ(platform->window.appliedCursors.back(), platform::MouseCursor::POINTER);
  ASSERT_FALSE(inv->tooltipText.empty());
  EXPECT_EQ(inv->tooltipText[0], "Tools and Armor");
  inv->page = 2;
  platform->mouseDown(200, 80);
  frame();
  EXPECT_EQ(inv->tab, 2);
  EXPECT_EQ(inv->page, 1);
  EXPECT_TRUE(inv->currentItems.isTab(inv->creativeItems[2]));
  // Quad 4 is tab 2 and quad 2 is tab 0. The selected tab takes its picture from x 0, the others
  // from x 22.
  EXPECT_EQ(inv->inventoryCreativeEntity->quadAt(4)->texPosition.x, 0);
  EXPECT_EQ(inv->inventoryCreativeEntity->quadAt(2)->texPosition.x, 22);
  platform->mouseUp(200, 80);
  frame();
  // The selected tab again: its list from page 1.
  inv->page = 2;
  platform->mouseDown(200, 80);
  frame();
  platform->mouseUp(200, 80);
  EXPECT_EQ(inv->page, 1);
  EXPECT_EQ(inv->inventoryCreativeEntity->quadAt(4)->texPosition.x, 0);
  frame();

  // The search tab at (398, 65): the hover first, then a click opens the search.
  // Leaving the strip clears its hover, which is the frame's claim: the search tab takes the
  // hover on the frame after.
  moveTo(400, 70);
  frame();
  EXPECT_EQ(app->getUIHover(), "searchTab");
  EXPECT_EQ(inv->tooltipText[0], "Search All Items");
  platform->mouseDown(400, 70);
  frame();
  platform->mouseUp(400, 70);
  frame();
  ASSERT_TRUE(inv->searchOpen);
  EXPECT_EQ(inv->currentItems.size(), 470u);
  EXPECT_TRUE(inv->inventoryCreativeSearchInput->get_focused());
  // x 150 lies over tab 0, so a strip still listening would move the selection away from tab 2.
  moveTo(150, 80);
  EXPECT_NE(app->getUIHover(), "buttonTabs");
  platform->mouseDown(150, 80);
  frame();
  platform->mouseUp(150, 80);
  frame();
  EXPECT_EQ(inv->tab, 2) << "the strip ignores the pointer while searching";
}

TEST_F(CreativeFrameTest, LettersAndSpaceOpenTheSearchButTheInventoryKeyDoesNot) {
  // The key that opens the search is also its first letter, so typing a word straight away loses
  // nothing.
  press('s');
  ASSERT_TRUE(inv->searchOpen);
  EXPECT_EQ(inv->inventoryCreativeSearchText->text, "s");
  EXPECT_EQ(inv->lastSearchText, "s");
  platform->text("word");
  frame();
  EXPECT_EQ(inv->inventoryCreativeSearchText->text, "sword");
  EXPECT_EQ(inv->currentItems.size(), 5u);
  // Escape with the field focused closes the search.
  press(27);
  EXPECT_FALSE(inv->searchOpen);
  EXPECT_TRUE(inv->currentItems.isTab(inv->creativeItems[0]));
  EXPECT_EQ(inv->currentFrame, 9);

  // Two letters on one frame: the later code stays.
  platform->keyDown('s');
  // 'a' goes down last, yet "s" stays: what counts is the higher key code, 115 against 97, and not
  // the order of pressing.
  platform->keyDown('a');
  frame();
  EXPECT_EQ(inv->inventoryCreativeSearchText->text, "s");
  platform->keyUp('s');
  platform->keyUp('a');
  press(27);
  ASSERT_FALSE(inv->searchOpen);

  // Space opens the search without being typed into it, so the field is empty and all 470 entries
  // are listed.
  press(' ');
  EXPECT_TRUE(inv->searchOpen);
  EXPECT_EQ(inv->inventoryCreativeSearchText->text, "");
  EXPECT_EQ(inv->currentItems.size(), 470u);
  press(27);

  // The key is read from the bindings because it may itself be a letter, and must then not open
  // the search as other letters do.
  const std::optional<int32_t> key = varnel::GlobalSave::getKeyBinding("inventory");
  ASSERT_TRUE(key);
  press(*key);
  EXPECT_FALSE(inv->searchOpen) << "the inventory key closes the screen instead";
}

}  // namespace creative_library_test
