// The enchanting table's frame on a running world screen (fake platform, 552 x 414 scene,
// scripted draws): the three offers by bookshelf count, what the player can afford, buying with a
// book and a bottle, the book's opening, and the button pool's layout.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "src/inventory/InventoryFixture.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace enchanting_table_test {

using quorant::Dyn;
using varnel::Inventory;
using varnel::ItemSlot;
using varnel::ItemView;
using varnel_test::item;

// The tests share one pattern: script the draws, set the shelves or the points, then change the
// item in the "enchant" slot. That change makes the three offers at once, so everything they
// depend on must be in place before it. The results are read back from `enchantmentButtons`, from
// the slot's own item and from the quads of the button pool.
class EnchantingTableTest : public varnel_test::InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    openAt("enchant", "enchant");
    // Draws are handed out front to back, so a test's list must follow the order in which the
    // offers use them. Once the queue is empty each draw is 0.5, which is what the tests without a
    // script run on.
    quorant::Random::setSource([this] {
      if (draws.empty()) return 0.5;
      const double d = draws.front();
      draws.pop_front();
      return d;
    });
  }
  ItemSlot& enchantSlot() { return slot("enchant"); }
  // A level of 0 stands for a button without an offer.
  std::vector<int32_t> levels() const {
    std::vector<int32_t> out;
    for (const auto& o : inv->enchantmentButtons) out.push_back(o.lvl);
    return out;
  }
  std::deque<double> draws;
};

TEST_F(EnchantingTableTest, OffersGrowWithTheShelves) {
  struct Case {
    const char* what;
    int32_t books;
    std::vector<double> draws;  // per offer: the base's two, the word count, then each word
    std::vector<int32_t> levels;
  };
  // The 0.0 in third place picks three words, so one offer uses six draws and `thrice` yields
  // exactly the 18 for all three. A list of another length would shift the draws of the later
  // offers.
  const std::vector<double> half{0.5, 0.5, 0.0, 0.0, 0.0, 0.0};
  auto thrice = [](const std::vector<double>& one) {
    std::vector<double> all;
    for (int i = 0; i < 3; ++i) all.insert(all.end(), one.begin(), one.end());
    return all;
  };
  // The levels fit whole-number sums on the base: a third of it but at least 1, two thirds plus 1,
  // and the larger of the base and twice the shelves. Base 20 with 15 shelves gives 20 / 3 = 6, 40
  // / 3 + 1 = 14 and max(20, 30) = 30.
  const std::vector<Case> cases{
      {"15 shelves, draws of 0.5: base 20", 15, thrice(half), {6, 14, 30}},
      {"27 shelves: the bottom is 54", 27, thrice({0.99, 0.99, 0, 0, 0, 0}), {16, 33, 54}},
      {"no shelves, the lowest draws: base 1", 0, thrice({0, 0, 0, 0, 0, 0}), {1, 1, 1}},
      {"no shelves, the highest draws: base 8", 0, thrice({0.99, 0.99, 0, 0, 0, 0}), {2, 6, 8}},
      {"base 3", 0, thrice({0.25, 0.0, 0, 0, 0, 0}), {1, 3, 3}},
  };
  for (const Case& c : cases) {
    inv->totalBooks = c.books;
    draws.assign(c.draws.begin(), c.draws.end());
    enchantSlot().setItem(item("IronSword"));
    EXPECT_EQ(levels(), c.levels) << c.what;
    // Emptying the slot takes the offers away, and it makes the next case's sword a change of item
    // again.
    enchantSlot().setItem(ItemView::emptyItem());
    EXPECT_EQ(levels(), (std::vector<int32_t>{0, 0, 0})) << c.what;
  }
}

TEST_F(EnchantingTableTest, TheRuneLineIsThreeOrFourWordsEachFollowedByASpace) {
  // Word n is drawn by a value in [n / 25, (n + 1) / 25).
  auto word = [](int n) { return (n + 0.5) / 25; };
  // The first six draws are offer 0: 0.0 asks for three words, then come words 0, 1 and 14. The
  // next seven are offer 1, where 0.99 asks for a fourth word. Offer 2 runs on the fallback of
  // 0.5.
  draws.assign({0.5, 0.5, 0.0, word(0), word(1), word(14), 0.5, 0.5, 0.99, word(24), word(0), word(0), word(12)});
  enchantSlot().setItem(item("IronSword"));
  EXPECT_EQ(inv->enchantmentButtons[0].text, "wind earth freeze ");
  EXPECT_EQ(inv->enchantmentButtons[1].text, "void wind wind war ");
  for (std::string_view word : Inventory::wordArray) {
    EXPECT_LE(word.size(), 6u) << word;
    EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos) << word;
  }
}

TEST_F(EnchantingTableTest, WhatCanBeBoughtIsDecidedWhenTheOfferIsMade) {
  // A level costs 100 points, so 299 pays for levels 1 and 2, while level 3 needs 300.
  world->experience = 299;
  inv->totalBooks = 0;
  // Each offer draws a base of its own. With no shelves, first draws of 0.0, 0.125 and 0.25 give
  // bases 1, 2 and 3, and so levels 1, 2 * 2 / 3 + 1 = 2 and 3.
  draws.assign({0.0, 0.0, 0, 0, 0, 0, 0.125, 0.0, 0, 0, 0, 0, 0.25, 0.0, 0, 0, 0, 0});
  enchantSlot().setItem(item("IronSword"));
  ASSERT_EQ(levels(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(inv->enchantmentButtons[0].canAfford);
  EXPECT_TRUE(inv->enchantmentButtons[1].canAfford);
  EXPECT_FALSE(inv->enchantmentButtons[2].canAfford);
  world->experience = 100000;
  EXPECT_FALSE(inv->enchantmentButtons[2].canAfford) << "until the item changes";
  // In creative every offer can be bought, and the levels are still taken.
  world->gamemode = 1;
  world->experience = 50;
  // Another item is needed here: `canAfford` is worked out with the new offers and then kept, so
  // the change of game mode shows only now.
  enchantSlot().setItem(item("GoldSword"));
  for (const auto& offer : inv->enchantmentButtons) EXPECT_TRUE(offer.canAfford);
  inv->buyEnchant(2);
  // The offer costs more than the 50 points there are, and the balance stops at 0 instead of going
  // negative.
  EXPECT_EQ(world->experience, 0);
}

TEST_F(EnchantingTableTest, BuyingEnchantsTheItemAndClearsTheOffers) {
  world->experience = 3000;
  inv->totalBooks = 15;
  enchantSlot().setItem(item("IronSword"));
  ASSERT_EQ(levels(), (std::vector<int32_t>{6, 14, 30}));
  inv->buyEnchant(1);
  // Offer 1 is level 14, so 1400 of the 3000 points go.
  EXPECT_EQ(world->experience, 1600);
  EXPECT_TRUE(varnel::Game::hasEnchantment(enchantSlot().get_extras()));
  EXPECT_TRUE(enchantSlot().item->isEnchanted) << "the glint";
  // The item is still in the slot, but now that it is enchanted it gets no new offers.
  EXPECT_EQ(levels(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(world->achieve.get(45).isNull());

  // A book becomes an enchanted book; extras that are no record get one.
  enchantSlot().setItem(Dyn::array({Dyn("book"), Dyn(1), Dyn(0), Dyn("odd")}));
  inv->buyEnchant(0);
  EXPECT_EQ(enchantSlot().get_type(), "ebook");
  EXPECT_TRUE(varnel::Game::hasEnchantment(enchantSlot().get_extras()));
}

TEST_F(EnchantingTableTest, APlainBottleBecomesABottleOfEnchantingForTenLevels) {
  // 1500 points cover the ten levels (1000 points) and 600 do not. `canAfford` tells the two
  // apart, yet `buyEnchant` goes through in both rounds and leaves 500 and 0 points.
  for (const int32_t points : {1500, 600}) {
    world->experience = points;
    enchantSlot().setItem(item("potion", 1, 0, Dyn::record({{"type", Dyn("empty")}})));
    EXPECT_EQ(levels(), (std::vector<int32_t>{10, 0, 0}));
    EXPECT_EQ(inv->enchantmentButtons[0].canAfford, points >= 1000);
    inv->buyEnchant(0);
    EXPECT_EQ(world->experience, points >= 1000 ? points - 1000 : 0);
    EXPECT_EQ(enchantSlot().get_type(), "boe");
    // The bottle's new type brings fresh offers, but the button that was just bought still ends at
    // 0.
    EXPECT_EQ(inv->enchantmentButtons[0].lvl, 0);
    EXPECT_GT(inv->enchantmentButtons[1].lvl, 0) << "new offers for the bottle";
    EXPECT_FALSE(varnel::Game::hasEnchantment(enchantSlot().get_extras()));
  }
}

TEST_F(EnchantingTableTest, TheBookOpensInSixteenFramesAndTurnsBackMidway) {
  // Quad 0 of the button pool is the book. Its position is relative to the pool's origin.
  auto bookQuad = [&] { return inv->inventoryEnchantmentButtonEntity->quadAt(0); };
  enchantSlot().setItem(item("IronSword"));
  for (int i = 0; i < 15; ++i) inv->update();
  EXPECT_EQ(inv->bookFrame, 15);
  EXPECT_DOUBLE_EQ(bookQuad()->size.x, 40);
  inv->update();
  EXPECT_EQ(inv->bookFrame, 16);
  EXPECT_DOUBLE_EQ(bookQuad()->size.x, 47.5);
  EXPECT_DOUBLE_EQ(bookQuad()->position.x, -131);
  for (int i = 0; i < 6; ++i) inv->update();  // the item stays: open
  EXPECT_EQ(inv->bookFrame, 16);
  enchantSlot().setItem(ItemView::emptyItem());
  // Without an item the book goes back one frame per update: 16 - 5 = 11. The next item carries on
  // from there and does not start over at 0.
  for (int i = 0; i < 5; ++i) inv->update();
  EXPECT_EQ(inv->bookFrame, 11);
  enchantSlot().setItem(item("IronSword"));
  inv->update();
  EXPECT_EQ(inv->bookFrame, 12);
  EXPECT_DOUBLE_EQ(bookQuad()->position.x, -128);
  // Closed with the item in, and opened again: the book is closed and stays so.
  inv->requestClose();
  inv->gotoAndStop("enchant");
  inv->update();
  EXPECT_EQ(inv->bookFrame, 0);
}

TEST_F(EnchantingTableTest, TheOffersAtTheirPlaces) {
  inv->totalBooks = 15;
  // Offer 0: four six-letter words, so its runes wrap after 16 characters.
  draws.assign({0.5, 0.5, 0.99, 4.5 / 25, 4.5 / 25, 4.5 / 25, 4.5 / 25});
  enchantSlot().setItem(item("IronSword"));
  ASSERT_EQ(inv->enchantmentButtons[0].text, "energy energy energy energy ");
  inv->update();
  EXPECT_DOUBLE_EQ(enchantSlot().x, 167);
  EXPECT_DOUBLE_EQ(enchantSlot().y, 117);
  const auto& pool = *inv->inventoryEnchantmentButtonEntity;
  const auto& m = pool.transform.values;
  EXPECT_DOUBLE_EQ(m[12], 276);
  EXPECT_DOUBLE_EQ(m[13], 200);
  // Quads come in drawing order: the book is 0, offer 0's strip is 1, its 24 runes are 2 to 25,
  // and offer 1's strip is 26. Spaces take up room in a line but get no quad, so the rune numbers
  // lag behind the character numbers.
  auto strip = pool.quadAt(1);
  ASSERT_TRUE(strip);
  EXPECT_DOUBLE_EQ(strip->size.x, 210.54684);
  EXPECT_NEAR(strip->position.x + m[12], 217 - 0.4, 1e-9);
  // The runes of offer 0, 24 glyphs: the 14th (character 15) ends line 1, the 15th (character
  // 16) starts line 2, 11.9 lower.
  auto rune = [&](int n) { return pool.quadAt(2 + n); };
  EXPECT_NEAR(rune(13)->position.y, rune(0)->position.y, 1e-9);
  EXPECT_NEAR(rune(13)->position.x - rune(0)->position.x, 11.32 * 15, 1e-9);
  EXPECT_NEAR(rune(14)->position.y - rune(0)->position.y, 11.9, 1e-9);
  EXPECT_NEAR(rune(14)->position.x, rune(0)->position.x, 1e-9);
  EXPECT_DOUBLE_EQ(rune(0)->size.x, 11.52);
  // The strip of offer 1 follows the 24 runes, 29 lower.
  EXPECT_NEAR(pool.quadAt(26)->position.y - strip->position.y, 29, 1e-9);
  // The level numbers, one layer over the pool.
  for (int i = 0; i < 3; ++i) {
    auto cached = varnel::TextCache::entityCache.find("enchantText" + std::to_string(i));
    ASSERT_NE(cached, varnel::TextCache::entityCache.end());
    EXPECT_EQ(cached->second.entity->text, std::to_string(inv->enchantmentButtons[i].lvl));
    EXPECT_EQ(cached->second.entity->layer, 18);
  }
}

TEST_F(EnchantingTableTest, TheScreenClosesWhenTheTableGoesOrThePlayerWalksAway) {
  enchantSlot().setItem(item("IronSword"));
  // The table stands at x 22, so 17 is the last position in reach, and 16.9 (5.1 blocks) closes
  // the screen.
  world->worldX = 17;  // exactly 5 blocks
  inv->update();
  EXPECT_EQ(inv->currentFrame, 10);
  world->worldX = 16.9;
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(world->drops.size(), 1u) << "the item comes back";
}

}  // namespace enchanting_table_test
