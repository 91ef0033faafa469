// The container frames on a running world screen (fake platform, 552 x 414 scene): the furnace's
// flame and arrow from its timers (saved timers of any value among them), the brewing stand's
// bubbles, fuel bar and arrow, the chest for a chest block, the ender chest and a chest cart, the
// dispenser and the dropper, where their pictures and slots lie, their titles, and when they close.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "entities/Entity_Cart.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "src/inventory/InventoryFixture.hpp"
#include "ui/TextCache.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/CellMap.hpp"
#include "world/DropRecord.hpp"
#include "world/FurnaceRecord.hpp"
#include "world/World.hpp"

namespace container_frames_test {

using quorant::Dyn;
using varnel::BrewingStandRecord;
using varnel::CellMap;
using varnel::FurnaceRecord;
using varnel::ItemView;
using varnel_test::item;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// A potion of a kind; a splash one with `splash`.
Dyn potion(const char* kind, bool splash = false) {
  Dyn extras = Dyn::record({{"type", Dyn(kind)}});
  if (splash) extras.set("category", Dyn("splash"));
  return item("potion", 1, 0, extras);
}

class ContainerFramesTest : public varnel_test::InventoryFixture {
 public:
  struct At {
    double x, y;
    bool operator==(const At& o) const { return std::abs(x - o.x) < 1e-3 && std::abs(y - o.y) < 1e-3; }
  };

 protected:
  // The container block at (22, 10) and its frame opened, its record as its block made it.
  void openFurnace() {
    inv->smelter = CellMap::positionKey(22, 10);
    openAt("oven", "smelt");
  }
  void openStand() {
    inv->brewer = CellMap::positionKey(22, 10);
    openAt("brew", "brew");
  }
  void openChest(const char* block = "chest", const char* key = nullptr) {
    inv->chest = key ? key : CellMap::positionKey(22, 10);
    openAt(block, "chest");
  }
  Dyn furnace() const { return world->toSmelt.get(22, 10); }
  Dyn stand() const { return world->toBrew.get(22, 10); }
  static const std::string& text(const char* id) { return varnel::TextCache::entityCache.at(id).entity->text; }
  // A quad of a pool, in scene pixels (the pool's own placement added).
  static quorant::QuadPoolEntity::Quad quad(const quorant::QuadPoolEntity& pool, int32_t i) {
    auto q = pool.quadAt(i);
    EXPECT_TRUE(q) << i;
    return q ? *q : quorant::QuadPoolEntity::Quad{};
  }
  At slotAt(const char* name) { return {slot(name).x, slot(name).y}; }
  // Where a picture's clip of w x h lands: its top-left corner and drawn size.
  static std::pair<At, At> placed(const quorant::Entity& e, double w, double h) {
    const auto& m = e.transform.values;
    return {{m[0] * -(w / 2) + m[12], m[5] * -(h / 2) + m[13]}, {m[0] * w, m[5] * h}};
  }
  std::vector<std::string> dropsAt(double x, double y) const {
    std::vector<std::string> out;
    for (const std::string& k : world->drops.keys()) {
      varnel::DropRecord d(world->drops.get(k));
      if (std::abs(d.x() - x) < 1e-9 && std::abs(d.y() - y) < 1e-9) out.push_back(d.ty());
    }
    return out;
  }
};

std::ostream& operator<<(std::ostream& out, const ContainerFramesTest::At& p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

// [SECTION] the furnace

TEST_F(ContainerFramesTest, TheFurnacePanelItsGaugesAndSlots) {
  openFurnace();
  const auto [corner, size] = placed(*inv->inventoryFurnaceEntity, 62, 62);
  EXPECT_EQ(corner, (At{224, 51}));
  EXPECT_EQ(size, (At{106.516, 106.516}));
  EXPECT_EQ(slotAt("cook"), (At{243, 69}));
  EXPECT_EQ(slotAt("fuel"), (At{243, 137}));
  EXPECT_EQ(slotAt("output2"), (At{312, 104}));
  // Black behind both windows, and the two gauges empty until the frame sizes them.
  const quorant::QuadPoolEntity& bars = *inv->inventoryFurnaceBarsEntity;
  ASSERT_EQ(bars.size(), 4);
  EXPECT_EQ(quad(bars, 1).size.y, 0);
  EXPECT_EQ(quad(bars, 3).size.x, 0);
  EXPECT_EQ(quad(bars, 0).size.x, 7);
  EXPECT_EQ(quad(bars, 2).size.x, 15);
  EXPECT_GT(inv->inventoryFurnaceEntity->layer, bars.layer) << "the panel covers the gauges";

  // The slots show the record's items and put back what the player changes.
  FurnaceRecord(furnace()).setItem(FurnaceRecord::INPUT, item("in", 3));
  inv->update();
  EXPECT_EQ(slot("cook").get_type(), "in");
  slot("fuel").setItem(item("cl", 2));
  EXPECT_EQ(ItemView(FurnaceRecord(furnace()).fuel()).type(), "cl");
  EXPECT_EQ(text("inventoryTitleFurnace"), "Furnace");
  inv->newName = "Smeltery";
  inv->update();
  EXPECT_EQ(text("inventoryTitleFurnace"), "Smeltery");
}

TEST_F(ContainerFramesTest, TheFlameAndTheArrowFollowTheTimersWhateverASaveHolds) {
  struct Case {
    const char* what;
    Dyn fuelTimer, fuelTimerTotal, smeltTimer;
    double flame;  // high, of 14
    double arrow;  // wide, of 15
  };
  const std::vector<Case> cases{
      {"a new furnace", Dyn(0), Dyn(0), Dyn(0), 0, 0},
      {"1500 of 1600: full", Dyn(1500), Dyn(1600), Dyn(4), 14, 60.0 / 9},
      {"1400 of 1600: seven eighths", Dyn(1400), Dyn(1600), Dyn(9), 12.25, 15},
      {"1 of 1600: one eighth", Dyn(1), Dyn(1600), Dyn(8.7), 1.75, 8 * 15.0 / 9},
      {"0 of 1600: empty", Dyn(0), Dyn(1600), Dyn(1), 0, 15.0 / 9},
      {"timers missing", Dyn(), Dyn(), Dyn(), 0, 0},
      {"a timer of text", Dyn("800"), Dyn(1600), Dyn("5"), 0, 0},
      {"NaN", Dyn(NaN), Dyn(1600), Dyn(NaN), 0, 0},
      {"an infinite total", Dyn(800), Dyn(INF), Dyn(-INF), 0, 0},
      {"huge timers", Dyn(1e300), Dyn(1600), Dyn(1e300), 14, 15},
      {"past the total, below zero", Dyn(3200), Dyn(1600), Dyn(-3), 14, 0},
      {"a negative total", Dyn(800), Dyn(-1600), Dyn(12), 0, 15},
  };
  openFurnace();
  const quorant::QuadPoolEntity& bars = *inv->inventoryFurnaceBarsEntity;
  for (const Case& c : cases) {
    const FurnaceRecord f(furnace());
    f.setFuelTimer(c.fuelTimer);
    f.setFuelTimerTotal(c.fuelTimerTotal);
    furnace().set(FurnaceRecord::SMELT_TIMER, c.smeltTimer);
    inv->update();
    const auto flame = quad(bars, 1), arrow = quad(bars, 3);
    EXPECT_NEAR(flame.size.y, c.flame, 1e-9) << c.what;
    EXPECT_NEAR(flame.position.y, 38 - c.flame, 1e-9) << c.what << ": the flame's foot stays at 38";
    EXPECT_DOUBLE_EQ(flame.size.x, 7) << c.what;
    EXPECT_NEAR(arrow.size.x, c.arrow, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(arrow.size.y, 13) << c.what;
    EXPECT_EQ(arrow.texPosition.x, 63) << c.what;
  }
  // A furnace that lost its record (an edited save): empty gauges and slots, nothing made.
  world->toSmelt.remove(22, 10);
  inv->update();
  EXPECT_EQ(quad(bars, 1).size.y, 0);
  EXPECT_EQ(quad(bars, 3).size.x, 0);
  EXPECT_TRUE(slot("cook").empty);
  EXPECT_FALSE(world->toSmelt.has(22, 10));
  EXPECT_EQ(inv->currentFrame, 4);
}

// [SECTION] the brewing stand

TEST_F(ContainerFramesTest, TheBubblesPlayOnlyWhileTheStandCanBrew) {
  struct Case {
    const char* what;
    Dyn input;
    std::vector<Dyn> bottles;
    Dyn fuelUsed;
    bool plays;
  };
  const Dyn none = ItemView::emptyItem();
  const std::vector<Case> cases{
      {"wart over water", item("nw"), {potion("water"), none, none}, Dyn(20), true},
      {"wart over awkward only", item("nw"), {potion("awkward"), potion("awkward"), none}, Dyn(20), false},
      {"wart over water, no powder left", item("nw"), {potion("water"), none, none}, Dyn(0), false},
      {"wart over water, a stand without the key", item("nw"), {potion("water"), none, none}, Dyn(), true},
      {"gunpowder over empty bottles", item("gp"), {potion("empty"), potion("empty"), none}, Dyn(5), false},
      {"gunpowder over one mundane", item("gp"), {potion("empty"), potion("mundane"), none}, Dyn(5), true},
      {"gunpowder over splash potions", item("gp"), {potion("mundane", true), none, none}, Dyn(5), false},
      {"an emptied input", item("nw", 0), {potion("water"), none, none}, Dyn(20), false},
      {"no bottles", item("nw"), {Dyn(), Dyn(), Dyn()}, Dyn(20), false},
  };
  openStand();
  for (const Case& c : cases) {
    const BrewingStandRecord s(stand());
    s.setInput(c.input);
    s.setBottles(Dyn::array({c.bottles[0], c.bottles[1], c.bottles[2]}));
    stand().set(BrewingStandRecord::FUEL_USED, c.fuelUsed);
    inv->brewingBubblesFrame = 30;
    inv->update();
    EXPECT_EQ(inv->brewingBubblesPlaying, c.plays) << c.what;
    EXPECT_EQ(inv->brewingBubblesFrame, c.plays ? 31 : 0) << c.what;
  }
  EXPECT_EQ(slotAt("brewFuel"), (At{185, 66}));
  EXPECT_EQ(slotAt("brewOutput2"), (At{279, 136}));
  EXPECT_EQ(slot("brewOutput3").number, 2);
}

TEST_F(ContainerFramesTest, TheBubblesRiseInSixPhasesAndTheGaugesFollowTheRecord) {
  openStand();
  const BrewingStandRecord s(stand());
  s.setInput(item("nw"));
  s.setBottles(Dyn::array({potion("water"), ItemView::emptyItem(), ItemView::emptyItem()}));
  s.setFuelUsed(20);
  const quorant::QuadPoolEntity& pool = *inv->inventoryBrewingEntity;
  ASSERT_EQ(pool.size(), 8);
  // At 50 frames a second a cycle is 54 frames: the counter runs 1 to 54, then 0 again.
  std::vector<std::pair<int32_t, double>> changes;
  double last = -1;
  for (int32_t f = 0; f < 56; ++f) {
    inv->update();
    const auto bubbles = quad(pool, 4);
    if (bubbles.size.y != last) changes.emplace_back(inv->brewingBubblesFrame, bubbles.size.y);
    last = bubbles.size.y;
    EXPECT_DOUBLE_EQ(bubbles.position.y + bubbles.size.y, -105) << "the column's foot stays put";
    EXPECT_DOUBLE_EQ(bubbles.texPosition.y + bubbles.size.y, 78);
  }
  EXPECT_EQ(changes,
            (std::vector<std::pair<int32_t, double>>{{1, 0}, {9, 5}, {18, 14}, {27, 20}, {36, 31}, {45, 38}, {54, 0}}));
  EXPECT_EQ(inv->brewingBubblesFrame, 1) << "55 is past the cycle: 0, then 1";

  struct Case {
    const char* what;
    Dyn fuelUsed, brewTimer;
    double fuel, arrow;
  };
  const std::vector<Case> cases{
      {"full", Dyn(20), Dyn(19), 22, 36},       {"half", Dyn(10), Dyn(9.5), 11, 18},
      {"empty", Dyn(0), Dyn(0), 0, 0},          {"missing", Dyn(), Dyn(), 0, 0},
      {"NaN", Dyn(NaN), Dyn(NaN), 0, 0},        {"infinite", Dyn(INF), Dyn(-INF), 0, 0},
      {"huge", Dyn(1e300), Dyn(1e300), 22, 36}, {"below zero", Dyn(-4), Dyn(-1), 0, 0},
  };
  for (const Case& c : cases) {
    stand().set(BrewingStandRecord::FUEL_USED, c.fuelUsed);
    stand().set(BrewingStandRecord::BREW_TIMER, c.brewTimer);
    inv->update();
    EXPECT_DOUBLE_EQ(quad(pool, 2).size.x, c.fuel) << c.what;
    EXPECT_DOUBLE_EQ(quad(pool, 2).texSize.x, c.fuel) << c.what;
    EXPECT_DOUBLE_EQ(quad(pool, 7).size.y, c.arrow) << c.what;
    EXPECT_DOUBLE_EQ(quad(pool, 7).texSize.y, c.arrow) << c.what;
  }

  // The counter outlives the frame: a stand reopened while brewing goes on from it.
  stand().set(BrewingStandRecord::FUEL_USED, Dyn(20));
  inv->update();
  const int32_t counted = inv->brewingBubblesFrame;
  inv->requestClose();
  EXPECT_EQ(inv->brewingBubblesFrame, counted);
  inv->gotoAndStop("brew");
  EXPECT_EQ(inv->inventoryBrewingEntity.get(), &pool) << "kept, its quads with it";
  EXPECT_EQ(pool.size(), 8);
  inv->update();
  EXPECT_EQ(inv->brewingBubblesFrame, counted + 1);
  EXPECT_EQ(text("inventoryTitleBrewer"), "Brewing");

  // A stand without a record: no bubbles, empty gauges and slots.
  world->toBrew.remove(22, 10);
  inv->update();
  EXPECT_FALSE(inv->brewingBubblesPlaying);
  EXPECT_EQ(quad(pool, 2).size.x, 0);
  EXPECT_EQ(quad(pool, 4).size.y, 0);
  EXPECT_TRUE(slot("brewOutput1").empty);
  EXPECT_FALSE(world->toBrew.has(22, 10));
}

// [SECTION] the chests

TEST_F(ContainerFramesTest, AChestShowsItsTwentySevenSlotsOverTheInventory) {
  openChest();
  const auto [corner, size] = placed(*inv->inventoryChestEntity, 181, 62);
  EXPECT_EQ(corner, (At{122, 45}));
  EXPECT_EQ(size, (At{309.691, 106.082}));
  EXPECT_EQ(slotAt("h1"), (At{141, 63}));
  EXPECT_EQ(slotAt("h2"), (At{176, 63}));
  EXPECT_EQ(slotAt("h11"), (At{175, 97}));
  EXPECT_EQ(slotAt("h27"), (At{415, 132}));
  EXPECT_EQ(slot("h27").number, 26);
  EXPECT_EQ(inv->inventorySlots.size(), 45u + 27 + 1);

  Dyn list = world->chests.get(22, 10);
  ASSERT_TRUE(list.isArray()) << "the chest made its list";
  list.set(4, item("cs", 12));
  inv->update();
  EXPECT_EQ(slot("h5").get_count(), 12);
  slot("h9").setItem(item("dt", 3));
  EXPECT_EQ(ItemView(world->chests.get(22, 10).get(8)).type(), "dt");
  EXPECT_EQ(text("inventoryTitleChest"), "Chest");
  inv->newName = "Loot";
  inv->update();
  EXPECT_EQ(text("inventoryTitleChest"), "Loot");

  // A chest without a list: 27 empty slots, and looking makes none.
  world->chests.remove(22, 10);
  inv->update();
  for (int32_t n = 1; n <= 27; ++n) EXPECT_TRUE(slot(("h" + std::to_string(n)).c_str()).empty) << n;
  EXPECT_FALSE(world->chests.has(22, 10));
  EXPECT_EQ(inv->currentFrame, 5);
}

TEST_F(ContainerFramesTest, EveryEnderChestShowsThePlayersOneList) {
  world->getChunk(18, 10, true);
  world->setFG(18, 10, "echest");
  openChest("echest", "ender");
  inv->newName = "Not mine";
  Dyn mine = world->enderChests.get(world->player->id);
  ASSERT_TRUE(mine.isArray());
  mine.set(0, item("dm", 2));
  inv->update();
  EXPECT_EQ(slot("h1").get_type(), "dm");
  EXPECT_EQ(text("inventoryTitleChest"), "Ender Chest");
  // The one at (18, 10) shows the same list.
  inv->requestClose();
  inv->craftCoords = {18, 10};
  inv->gotoAndStop("chest");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 5);
  EXPECT_EQ(slot("h1").get_type(), "dm");
  // An ender chest's frame needs an ender chest: over a plain chest it closes.
  world->setFG(18, 10, "chest");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
}

TEST_F(ContainerFramesTest, AChestCartsFrameFollowsTheCartUntilItGoes) {
  using varnel::Entity_Cart;
  Dyn cart =
      Dyn::record({{Entity_Cart::X, Dyn(21.25)}, {Entity_Cart::Y, Dyn(-10.0)}, {Entity_Cart::TYPE, Dyn("chest")}});
  world->carts.set("cart7", cart);
  Dyn list = ItemView::emptyItems(27);
  list.set(3, item("ii", 5));
  world->cartChests.set("cart7", list);
  inv->chest = "cart7";
  inv->gotoAndStop("chest");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 5);
  EXPECT_EQ(slot("h4").get_type(), "ii");
  EXPECT_DOUBLE_EQ(inv->craftCoords[0], 21.25);
  EXPECT_DOUBLE_EQ(inv->craftCoords[1], 10.0);
  // Rolling within 5 blocks keeps it open, its place renewed.
  cart.set(Entity_Cart::X, Dyn(24.5));
  inv->update();
  EXPECT_EQ(inv->currentFrame, 5);
  EXPECT_DOUBLE_EQ(inv->craftCoords[0], 24.5);
  cart.set(Entity_Cart::X, Dyn(25.6));
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1) << "5.1 blocks away";

  // Open again; the cart goes: closed, the pointer's item dropped where the cart was last seen.
  cart.set(Entity_Cart::X, Dyn(22.75));
  cart.set(Entity_Cart::Y, Dyn(-10.5));
  inv->gotoAndStop("chest");
  inv->update();
  slot("dragger").setItem(item("cs", 1));
  world->carts.remove("cart7");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(dropsAt(23.25, -11), (std::vector<std::string>{"cs"}));
  // A cart whose place is no number is out of reach.
  world->carts.set("cart7", Dyn::record({{Entity_Cart::X, Dyn(NaN)}, {Entity_Cart::Y, Dyn(-10.0)}}));
  inv->gotoAndStop("chest");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
}

// [SECTION] the dispenser and the dropper

TEST_F(ContainerFramesTest, TheDispenserAndTheDropperShowTheirNineAndTheirNames) {
  struct Case {
    const char* block;
    const char* type;
    const char* name;
    const char* title;
  };
  const std::vector<Case> cases{
      {"dispense", "Dispenser", "", "Dispenser"},
      {"dropper", "Dropper", "", "Dropper"},
      {"dropper", "Dropper", "Trapdoor", "Trapdoor"},
  };
  for (const Case& c : cases) {
    inv->dispenseName = CellMap::positionKey(22, 10);
    inv->dispenserType = c.type;
    inv->newName = c.name;
    openAt(c.block, "dispense");
    world->states2.set(22, 10, ItemView::emptyItems(9));
    world->states2.get(22, 10).set(8, item("arrow", 16));
    inv->update();
    EXPECT_EQ(text("inventoryTitleDispenser"), c.title) << c.block;
    EXPECT_EQ(slot("dis9").get_count(), 16) << c.block;
    inv->requestClose();
  }
  inv->gotoAndStop("dispense");
  EXPECT_EQ(slotAt("dis1"), (At{243, 66}));
  EXPECT_EQ(slotAt("dis5"), (At{276, 101}));
  const auto [corner, size] = placed(*inv->inventoryDispenserEntity, 62, 62);
  EXPECT_EQ(corner, (At{223, 48}));
  EXPECT_EQ(size, (At{106.082, 106.082}));
  slot("dis5").setItem(item("snowball", 4));
  EXPECT_EQ(ItemView(world->states2.get(22, 10).get(4)).type(), "snowball");
}

// [SECTION] closing

TEST_F(ContainerFramesTest, EachFrameClosesPastFiveBlocksOrWhenItsBlockGoes) {
  struct Case {
    const char* block;
    const char* frame;
  };
  const std::vector<Case> cases{{"oven", "smelt"}, {"chest", "chest"}, {"dispense", "dispense"}, {"brew", "brew"}};
  for (const Case& c : cases) {
    inv->chest = CellMap::positionKey(22, 10);
    openAt(c.block, c.frame);
    // The block's cell is (22, 10): 5 blocks right of the player's x and level with it.
    world->worldX = 17;
    world->worldY = -10;
    inv->update();
    EXPECT_EQ(inv->currentFrame, varnel::Inventory::frames.at(c.frame)) << c.block << " at exactly 5";
    world->worldY = -10.1;  // 5 across and 0.1 down: 25.01
    inv->update();
    EXPECT_EQ(inv->currentFrame, 1) << c.block << " at a square distance of 25.01";
    world->worldX = 20.5;
    world->worldY = -10;
  }
  // A mined chest closes on the next update and drops the pointer's item at its cell's middle.
  openChest();
  slot("dragger").setItem(item("wd", 2));
  world->setFG(22, 10, "air");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(dropsAt(22.5, -10.5), (std::vector<std::string>{"wd"}));
}

}  // namespace container_frames_test
