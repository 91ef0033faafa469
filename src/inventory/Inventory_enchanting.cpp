// The enchanting table's frame: for the item in "enchant" three offers whose levels grow with
// the bookshelves around the table, each with a line of runes; buying one takes its levels and
// enchants the item (a book becomes an enchanted book on the way, a plain bottle a bottle of
// enchanting instead). A book on the table opens while the slot holds an item.
//
// Offers are made when the slot's content changes (ItemSlot), never per frame; the frame's step
// redraws the book and the three buttons into one pool every frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "contract/GameShared.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Point;
using quorant::Vector3;

namespace inventory_enchanting_detail {

constexpr int32_t PANEL_LAYER = 16;
constexpr int32_t POOL_LAYER = 17;
constexpr int32_t LEVEL_LAYER = 18;
constexpr int32_t OFFERS = 3;
constexpr double POINTS_PER_LEVEL = 100;
// A plain bottle becomes a bottle of enchanting for this many levels, bought as offer 0.
constexpr int32_t BOTTLE_LEVELS = 10;
constexpr int32_t BOTTLE_POINTS = 1000;
constexpr int32_t ACHIEVE_ENCHANT = 45;
// The book opens over 16 frames, showing each of its first eight pictures for two.
constexpr int32_t BOOK_OPEN = 16;
constexpr int32_t BOOK_CELL = 26;
// The button sheet: strips of 140 x 29 (locked, affordable, hovered), then cells of 16 x 16,
// eight to a row: the runes "a" to "z", then the book's pictures.
constexpr double STRIP_WIDTH = 140, STRIP_HEIGHT = 29;
constexpr double STRIP_DRAWN = 210.54684;
constexpr int32_t BUTTON_WIDTH = 210;
constexpr double CELL = 16;
constexpr double CELLS_TOP = 87;
constexpr int32_t RUNES_PER_LINE = 16;
constexpr double RUNE_SIZE = 11.52;

Point cellAt(int32_t n) { return Point(CELL * (n % 8), CELLS_TOP + CELL * (n / 8)); }

}  // namespace inventory_enchanting_detail

const std::array<std::string_view, 25> Inventory::wordArray = {
    "wind",  "earth", "mind",  "time",  "energy", "evolve", "twist", "rise", "spark",
    "sense", "focus", "ether", "war",   "shadow", "freeze", "ember", "tide", "dusk",
    "bloom", "stone", "storm", "grove", "light",  "echo",   "void",
};

// [SECTION] offers

void Inventory::unArrange(int32_t button) {
  if (button >= 0 && button < static_cast<int32_t>(enchantmentButtons.size()))
    enchantmentButtons[static_cast<size_t>(button)] = EnchantmentOffer{};
}

void Inventory::arrange(int32_t button) {
  using namespace inventory_enchanting_detail;
  if (button < 0 || button >= OFFERS) return;
  auto draw = [] { return quorant::Random::uniform(); };
  const double books = totalBooks;
  const double r1 = draw();
  const double r2 = draw();
  const double base = std::floor(r1 * 8) + 1 + std::floor(books * 0.5) + std::floor((books + 1) * r2);
  const int32_t top = static_cast<int32_t>(std::floor(std::max(base / 3, 1.0)));
  const int32_t middle = static_cast<int32_t>(std::floor(2 * base / 3 + 1));
  const int32_t bottom = static_cast<int32_t>(std::floor(std::max(base, 2 * books)));

  EnchantmentOffer offer;
  const int32_t words = static_cast<int32_t>(std::floor(draw() * 2)) + 3;
  for (int32_t w = 0; w < words; ++w) {
    const size_t pick = std::min(wordArray.size() - 1, static_cast<size_t>(draw() * wordArray.size()));
    offer.text += wordArray[pick];
    offer.text += ' ';
  }
  ItemSlot* s = slot("enchant");
  const bool bottle = s && s->get_type() == "potion";
  offer.lvl = button == 0 ? (bottle ? BOTTLE_LEVELS : top) : button == 1 ? middle : bottom;
  offer.canAfford = offer.lvl <= std::floor(world.experience / POINTS_PER_LEVEL) || world.gamemode == 1;
  enchantmentButtons[static_cast<size_t>(button)] = std::move(offer);
}

void Inventory::buyEnchant(int32_t button) {
  using namespace inventory_enchanting_detail;
  ItemSlot* s = slot("enchant");
  if (!s || button < 0 || button >= OFFERS) return;
  const Dyn held = s->item->item;
  const ItemView view(held);
  auto pay = [&](int64_t points) {
    world.experience = static_cast<int32_t>(std::max<int64_t>(int64_t{world.experience} - points, 0));
  };
  if (view.type() == "potion") {
    pay(BOTTLE_POINTS);
    view.setType("boe");
    s->setItem(held);
    unArrange(0);
    return;
  }
  if (view.type() == "book") view.setType("ebook");
  const int32_t level = enchantmentButtons[static_cast<size_t>(button)].lvl;
  pay(static_cast<int64_t>(POINTS_PER_LEVEL) * level);
  // Extras from outside the game may be no record: the enchantments need one to go into.
  if (view.extrasRecord().isNull()) view.setExtras(Dyn::record());
  game.enchant(s->get_type(), view.extras(), Dyn(level), Dyn(false));
  s->setItem(held);
  game.unlockAchieve(ACHIEVE_ENCHANT);
  for (int32_t i = 0; i < OFFERS; ++i) unArrange(i);
}

// [SECTION] layout

void Inventory::makeEnchantingEntities() {
  using namespace inventory_enchanting_detail;
  if (inventoryEnchantmentEntity) return;
  inventoryEnchantmentEntity = pictureOf("inventory_enchanting", PANEL_LAYER);
  place("inventoryEnchantmentEntity");
  inventoryEnchantmentItemEntity = pictureOf("inventory_single", POOL_LAYER);
  place("inventoryEnchantmentItemEntity");
  inventoryEnchantmentButtonEntity =
      Textures::makeTintedPool(quorant::AssetManager::getImage("inventory_enchantment_button"));
  inventoryEnchantmentButtonEntity->layer = POOL_LAYER;
  place("inventoryEnchantmentButtonEntity");
  buyEnchants.clear();
  for (int32_t i = 0; i < OFFERS; ++i) buyEnchants.push_back([this, i] { buyEnchant(i); });
}

void Inventory::addEnchantingTable() {
  (*slotPositions)["enchant"] = {0, -107, -83, nullptr};
  // The slot is made anew and empty: the book starts closed and stays so. Closing hands the
  // slot's item back without telling the slot's rule, which would have closed the book.
  bookFrame = 0;
  bookOpen = false;
  for (int32_t i = 0; i < inventory_enchanting_detail::OFFERS; ++i) unArrange(i);
}

// [SECTION] the frame's step

bool Inventory::updateEnchantingFrame() {
  using namespace inventory_enchanting_detail;
  if (!blockStillThere("enchant")) return false;
  slotPass();
  quorant::Scene& scene = *game.scene;
  const double w = scene.get_width(), h = scene.get_height();
  auto title = [&](const char* key, std::string_view text, Point at) {
    auto entity = TextCache::get(key, text, at, Fonts::get_volter(), quorant::Color::black, 1.7,
                                 quorant::TextAlignment::LEFT, 0.7);
    entity->layer = PANEL_LAYER;
    scene.draw(entity);
  };
  title("inventoryTitleInventory", "Inventory", Point(0.5 * w - 152, 0.5 * h - 53));
  title("inventoryTitleEnchant", newName.empty() ? std::string_view("Enchantment Table") : std::string_view(newName),
        Point(0.5 * w - 152, 0.5 * h - 179));

  if (bookOpen && bookFrame < BOOK_OPEN) ++bookFrame;
  if (!bookOpen && bookFrame >= 1) --bookFrame;
  if (inventoryEnchantmentButtonEntity) {
    quorant::QuadPoolEntity& pool = *inventoryEnchantmentButtonEntity;
    pool.clearPool();
    const Point clip = cellAt(BOOK_CELL + bookFrame / 2);
    if (bookFrame < BOOK_OPEN)
      pool.addQuad(Vector3(-128, -144, 0), clip, Point(CELL, CELL), true, Point(40, 40));
    else
      pool.addQuad(Vector3(-131, -144, 0), clip, Point(19, CELL), true, Point(47.5, 40));
    for (int32_t i = 0; i < OFFERS; ++i) drawOffer(i, w, h);
    pool.resetUnusedQuads();
  }

  queue(backgroundEntity);
  queue(inventoryEntity);
  queue(inventoryEnchantmentEntity);
  queue(inventoryEnchantmentItemEntity);
  queue(inventoryEnchantmentButtonEntity);
  if (world.gamemode == 1) {
    queue(inventoryTrashEntity);
    queue(inventoryTrashIcon);
  }
  queueSlotPools();
  return true;
}

// One offer button: its strip, its runes and its level. A click buys it on the spot, so what is
// drawn is read after the button has had its turn.
void Inventory::drawOffer(int32_t i, double w, double h) {
  using namespace inventory_enchanting_detail;
  quorant::QuadPoolEntity& pool = *inventoryEnchantmentButtonEntity;
  const int32_t x = static_cast<int32_t>(0.5 * w - 59);
  const int32_t y = static_cast<int32_t>(0.5 * h + 29 * i - 148 - 7);
  const bool affordable = enchantmentButtons[static_cast<size_t>(i)].canAfford;
  const std::function<void()> noAction;
  const std::function<void()>& buy =
      static_cast<size_t>(i) < buyEnchants.size() ? buyEnchants[static_cast<size_t>(i)] : noAction;
  const int32_t state =
      UI::buttonBehavior("enchantButton" + std::to_string(i), !affordable, x, y, BUTTON_WIDTH, 29, buy, false);
  const EnchantmentOffer& offer = enchantmentButtons[static_cast<size_t>(i)];
  const int32_t row = !offer.canAfford ? 0 : state == UI::BUTTON_HOVERED ? 2 : 1;
  pool.addQuad(Vector3(-59.4, 29 * i - 147.9, 0), Point(0, STRIP_HEIGHT * row), Point(STRIP_WIDTH, STRIP_HEIGHT), true,
               Point(STRIP_DRAWN, STRIP_HEIGHT));
  for (size_t j = 0; j < offer.text.size(); ++j) {
    const unsigned char c = static_cast<unsigned char>(offer.text[j]);
    if (c == ' ') continue;
    const int32_t line = static_cast<int32_t>(j) / RUNES_PER_LINE, column = static_cast<int32_t>(j) % RUNES_PER_LINE;
    pool.addQuad(Vector3(11.32 * column - 50.8 - 5.76, 29 * i - 139.7 + 11.9 * line - 5.76, 0), cellAt(c - 'a'),
                 Point(CELL, CELL), true, Point(RUNE_SIZE, RUNE_SIZE));
  }
  if (offer.lvl <= 0) return;
  const std::string level = std::to_string(offer.lvl);
  const std::string key = "enchantText" + std::to_string(i);
  const double right = 0.5 * w - 59 + STRIP_DRAWN - 5, top = 0.5 * h + 29 * i - 148 - 7 + 5;
  quorant::Scene& scene = *game.scene;
  auto shadow =
      TextCache::get(key + "Shadow", level, Point(static_cast<int32_t>(right + 1), static_cast<int32_t>(top + 1)),
                     Fonts::get_volter(), quorant::Color::black, 2, quorant::TextAlignment::RIGHT);
  shadow->layer = LEVEL_LAYER;
  scene.draw(shadow);
  const quorant::Color colour = state == UI::BUTTON_HOVERED ? quorant::Color::white : quorant::Color(0xFFFFFF00);
  auto number = TextCache::get(key, level, Point(static_cast<int32_t>(right), static_cast<int32_t>(top)),
                               Fonts::get_volter(), colour, 2, quorant::TextAlignment::RIGHT);
  number->layer = LEVEL_LAYER;
  scene.draw(number);
}

}  // namespace varnel
