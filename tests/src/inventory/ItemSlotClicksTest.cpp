// What the slots of an open page do with the pointer, frame by frame: picking up, putting down,
// merging, swapping, splitting and spreading, the one-item slots, the catalogue, the trash, the
// crafting, furnace and anvil results, throwing out of the panel, the digit keys, and the hotbar
// cells that select. The page is a fixture of slots on recording pools; a frame runs the dragger
// first and then every other slot, as the inventory screen does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/Quorant.hpp"
#include "src/app/GameFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace item_slot_clicks_test {

using quorant::Dyn;
using quorant::Ref;
using varnel::DropRecord;
using varnel::ItemSlot;
using varnel::ItemView;
using varnel_test::RecordingPool;

Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), Dyn::record()});
}

constexpr int32_t LEFT = 0;
constexpr int32_t RIGHT = 2;
// The kit's left shift key, which the engine reports as 16, the default "altClick".
constexpr int32_t SHIFT = platform::KeyCode::LEFT_SHIFT;

// The screen with one recipe in place of the recipe table: 4 planks in each of four cells make 4
// sticks a set.
class FixtureInventory : public varnel::Inventory {
 public:
  using varnel::Inventory::Inventory;
  void doWhatYouDoWithWheatThins() override {
    ItemSlot* output = slot("output");
    if (!output) return;
    bool planks = !blocks.empty();
    for (size_t i = 1; i <= blocks.size(); ++i) {
      ItemSlot* cell = slot("c" + std::to_string(i));
      planks = planks && cell && !cell->empty && cell->get_type() == "wp";
    }
    output->setItem(planks ? stack("st", 4) : ItemView::emptyItem());
  }
};

class SlotClicks : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    slots = quorant::makeRef<RecordingPool>();
    items = quorant::makeRef<RecordingPool>();
    counts = quorant::makeRef<RecordingPool>();
    screen = quorant::makeRef<FixtureInventory>(*game, *world, game->hud.itemNumberTexture);
    game->inventario = screen;
    // The panel spans x 176 to 376 and y 120 to 280 of the 552 x 414 scene.
    screen->backgroundEntityRect = quorant::Rectangle(-100, -80, 200, 160);
    world->gamemode = 0;
    varnel::GlobalSave::resetKeyBindings();  // "altClick" on shift
    dragger = slot("dragger", Dyn(), -100, -100);
  }
  // A slot of the page, 20 pixels square, centred at (x, y).
  Ref<ItemSlot> slot(const std::string& name, const Dyn& item = Dyn(), double x = 0, double y = 0) {
    auto s = quorant::makeRef<ItemSlot>(slots, items, counts, x, y, 1, game.get(), world.get(), item);
    s->name = name;
    screen->inventorySlots[name] = s;
    return s;
  }
  // The pointer at (x, y) of the scene; over a slot, at its centre.
  void at(double x, double y) { app->mouse = quorant::Point(x, y); }
  void over(const ItemSlot& s) { at(s.x, s.y); }
  void press(int32_t button = LEFT) {
    const quorant::Point p = app->mouse;
    platform->mouseDown(p.x, p.y, button);
    app->mouse = p;
  }
  void release(int32_t button = LEFT) {
    const quorant::Point p = app->mouse;
    platform->mouseUp(p.x, p.y, button);
    app->mouse = p;
  }
  // One frame of the page; the buttons held count one frame more afterwards.
  void step() {
    dragger->checkInteraction();
    for (auto& [name, s] : screen->inventorySlots)
      if (name != "dragger") s->checkInteraction();
    ++app->tick;
  }
  // A press over a slot and its release, one frame each.
  void click(const ItemSlot& s, int32_t button = LEFT) {
    over(s);
    press(button);
    step();
    release(button);
    step();
  }
  static std::string show(const ItemSlot& s) {
    if (s.empty) return "-";
    return s.get_type() + " " + std::to_string(s.get_count());
  }
  Ref<RecordingPool> slots, items, counts;
  Ref<FixtureInventory> screen;
  Ref<ItemSlot> dragger;
};

TEST_F(SlotClicks, PickUpWaitsForBothButtonsThenMergesAndSwaps) {
  auto a = slot("i10", stack("dt", 10), 200, 150);
  auto b = slot("i11", stack("dt", 60), 230, 150);
  auto c = slot("i12", stack("ii", 5), 260, 150);
  over(*a);
  press();
  step();
  EXPECT_EQ(show(*dragger), "dt 10");
  EXPECT_EQ(show(*a), "-");
  // Still held, onto another slot: the press that picked up does not also put down.
  over(*b);
  step();
  EXPECT_EQ(show(*b), "dt 60");
  EXPECT_EQ(dragger->x, 230) << "the held stack follows the pointer";
  EXPECT_EQ(app->cursor, platform::MouseCursor::HIDDEN);
  release();
  step();
  EXPECT_FALSE(ItemSlot::globallyWaitingForMouseUp);

  click(*b);
  EXPECT_EQ(show(*b), "dt 64");
  EXPECT_EQ(show(*dragger), "dt 6");
  click(*c);
  EXPECT_EQ(show(*c), "dt 6");
  EXPECT_EQ(show(*dragger), "ii 5");
}

TEST_F(SlotClicks, TheRightButtonSplitsAndPutsDownOneOnEachSlotEntered) {
  auto a = slot("i10", stack("dt", 7), 200, 150);
  click(*a, RIGHT);
  EXPECT_EQ(show(*dragger), "dt 4");
  EXPECT_EQ(show(*a), "dt 3");

  dragger->setItem(stack("dt", 5));
  auto e1 = slot("i20", Dyn(), 200, 200);
  auto e2 = slot("i21", Dyn(), 230, 200);
  auto e3 = slot("i22", Dyn(), 260, 200);
  over(*e1);
  press(RIGHT);
  step();
  step();  // held on the same slot: once per slot
  over(*e2);
  step();
  over(*e3);
  step();
  release(RIGHT);
  step();
  EXPECT_EQ(show(*e1) + ", " + show(*e2) + ", " + show(*e3), "dt 1, dt 1, dt 1");
  EXPECT_EQ(show(*dragger), "dt 2");
  // Onto a matching stack one more; onto another kind nothing.
  click(*a, RIGHT);
  EXPECT_EQ(show(*a), "dt 4");
  auto other = slot("i23", stack("ii", 2), 290, 200);
  click(*other, RIGHT);
  EXPECT_EQ(show(*other), "ii 2");
  EXPECT_EQ(show(*dragger), "dt 1");
}

TEST_F(SlotClicks, InCreativeARightClickOnASingleItemCopiesIt) {
  world->gamemode = 1;
  auto a = slot("i10", stack("dt", 1), 200, 150);
  click(*a, RIGHT);
  EXPECT_EQ(show(*dragger), "dt 1");
  EXPECT_EQ(show(*a), "dt 1");
}

TEST_F(SlotClicks, OneItemSlotsTakeOneOfAStackAndRefuseWhatTheyDoNotWear) {
  auto cap = slot("a1", Dyn(), 200, 150);
  dragger->setItem(stack("IronCap", 3));
  click(*cap);
  EXPECT_EQ(show(*cap), "IronCap 1");
  EXPECT_EQ(show(*dragger), "IronCap 2");
  click(*cap);  // the same kind on a one-item slot: nothing
  EXPECT_EQ(show(*cap), "IronCap 1");

  auto head = slot("a1", Dyn(), 200, 150);
  dragger->setItem(stack("IronShirt", 3));
  click(*head);
  EXPECT_EQ(show(*head), "-");
  EXPECT_EQ(show(*dragger), "IronShirt 3");
}

TEST_F(SlotClicks, TheCatalogueGivesWithoutChanging) {
  auto p = slot("p3", stack("dt", 1), 200, 150);
  click(*p);
  EXPECT_EQ(show(*dragger), "dt 1");
  EXPECT_EQ(show(*p), "dt 1");
  click(*p);
  EXPECT_EQ(show(*dragger), "dt 2") << "the same kind adds the cell's count";
  dragger->setItem(stack("dt", 64));
  click(*p);
  EXPECT_EQ(show(*dragger), "-") << "a held stack that cannot take more is thrown away";
  click(*p, RIGHT);
  EXPECT_EQ(show(*dragger), "dt 64");
  click(*p, RIGHT);
  EXPECT_EQ(show(*dragger), "dt 63");
  EXPECT_EQ(show(*p), "dt 1");
}

TEST_F(SlotClicks, TheTrashDestroysTheHeldStackOrOneOfItOrTheWholeInventory) {
  auto trash = slot("trashItem", Dyn(), 200, 150);
  dragger->setItem(stack("dt", 12));
  click(*trash, RIGHT);
  EXPECT_EQ(show(*dragger), "dt 11");
  click(*trash);
  EXPECT_EQ(show(*dragger), "-");
  for (int32_t i : {0, 20, 44}) world->setInventoryItem(i, stack("dt", 3));
  click(*trash, RIGHT);
  for (int32_t i : {0, 20, 44}) EXPECT_TRUE(varnel::Game::isEmptyItem(world->inventoryItem(i))) << i;
}

TEST_F(SlotClicks, CraftingResults) {
  // A 2 x 2 grid of 4 planks each that makes 4 sticks a set.
  screen->setCraftingGrid(2);
  std::vector<Ref<ItemSlot>> grid;
  for (int32_t i = 1; i <= 4; ++i) grid.push_back(slot("c" + std::to_string(i), stack("wp", 4), 180 + 25 * i, 250));
  auto output = slot("output", stack("st", 4), 320, 250);
  over(*output);
  platform->keyDown(SHIFT);  // "altClick"
  press();
  step();
  release();
  step();
  platform->keyUp(SHIFT);
  EXPECT_EQ(world->inventoryItem(0).get(1).asInt() + world->inventoryItem(1).get(1).asInt(), 16) << "four results of 4";
  for (auto& cell : grid) EXPECT_EQ(show(*cell), "-");
  EXPECT_EQ(show(*dragger), "-");

  // Onto the held stack while it fits.
  for (auto& cell : grid) cell->setItem(stack("wp", 2));
  output->setItem(stack("st", 4));
  dragger->setItem(stack("st", 62));
  click(*output);
  EXPECT_EQ(show(*dragger), "st 62") << "4 more would not fit";
  EXPECT_EQ(show(*grid[0]), "wp 2");
  dragger->setItem(stack("st", 60));
  click(*output);
  EXPECT_EQ(show(*dragger), "st 64");
  EXPECT_EQ(show(*grid[0]), "wp 1");
}

TEST_F(SlotClicks, AGridThatGivesNothingEndsTheQuickMove) {
  screen->setCraftingGrid(2);
  for (int32_t i = 1; i <= 4; ++i) slot("c" + std::to_string(i), Dyn(), 180 + 25 * i, 250);
  auto output = slot("output", stack("st", 4), 320, 250);
  EXPECT_FALSE(output->takeCraftingItem());
  output->setItem(stack("st", 4));
  over(*output);
  platform->keyDown(SHIFT);
  press();
  step();
  platform->keyUp(SHIFT);
  EXPECT_EQ(world->inventoryItem(0).get(1).asInt(), 4) << "one result, and the loop ended";
}

TEST_F(SlotClicks, TheAnvilIsPaidOnlyWhenItsResultMoved) {
  auto result = slot("aoutput", stack("dt", 1), 200, 150);
  slot("ai1", stack("ii", 1), 230, 150);
  screen->anvilCanAnvil = true;
  screen->anvilLevelsRequired = 2;
  world->experience = 500;
  dragger->setItem(stack("dt", 64));
  click(*result);
  EXPECT_EQ(world->experience, 500);
  EXPECT_EQ(show(*result), "dt 1");
  EXPECT_EQ(show(*screen->slot("ai1")), "ii 1");
  dragger->setItem(stack("dt", 63));
  click(*result);
  EXPECT_EQ(world->experience, 300);
  EXPECT_EQ(show(*dragger), "dt 64");
  EXPECT_EQ(show(*screen->slot("ai1")), "-");
}

TEST_F(SlotClicks, APressOutsideThePanelThrowsTheHeldStack) {
  const Dyn cell = game->getFurthestEmptyBlock2(true);
  ASSERT_TRUE(cell.isArray());
  const double dropX = cell.get(0).asFloat() + 0.5, dropY = -cell.get(1).asFloat() - 0.5;
  struct Case {
    double x, y;
    int32_t button;
    const char* held;
    size_t drops;
    int32_t dropped;
  };
  const Case cases[] = {
      {376, 200, LEFT, "dt 12", 0, 0},   // on the panel's right edge: inside
      {377, 200, LEFT, "-", 1, 12},      // just past it: the whole stack
      {377, 200, RIGHT, "dt 11", 1, 1},  // the right button: one
      {200, 119, LEFT, "-", 1, 12},      // above the panel
      {500, 30, LEFT, "dt 12", 0, 0},    // the corner of the pause button
  };
  for (const Case& c : cases) {
    world->drops = Dyn::map();
    dragger->setItem(stack("dt", 12));
    at(c.x, c.y);
    press(c.button);
    step();
    release(c.button);
    step();
    EXPECT_EQ(show(*dragger), c.held) << c.x << ", " << c.y;
    ASSERT_EQ(world->drops.size(), c.drops) << c.x << ", " << c.y;
    if (c.drops == 0) continue;
    const DropRecord drop(world->drops.get(world->drops.keys()[0]));
    EXPECT_EQ(drop.quantity(), c.dropped);
    EXPECT_EQ(drop.x(), dropX);
    EXPECT_EQ(drop.y(), dropY);
  }
  // An aim with no cell at all (not a number) has no free cell: the stack falls at the player.
  world->drops = Dyn::map();
  world->worldX = 0.2;
  game->rotAngle = std::nan("");
  ASSERT_TRUE(game->getFurthestEmptyBlock2(true).isNull());
  dragger->setItem(stack("dt", 12));
  at(377, 200);
  press();
  step();
  release();
  step();
  ASSERT_EQ(world->drops.size(), 1u);
  EXPECT_EQ(DropRecord(world->drops.get(world->drops.keys()[0])).x(), 0.2);
  EXPECT_EQ(DropRecord(world->drops.get(world->drops.keys()[0])).y(), world->worldY);

  // Over the trash the trash takes the click.
  auto trash = slot("trashItem", Dyn(), 500, 300);
  world->drops = Dyn::map();
  dragger->setItem(stack("dt", 12));
  over(*trash);
  step();  // the pointer arrives before it presses
  click(*trash);
  EXPECT_EQ(world->drops.size(), 0u);
  EXPECT_EQ(show(*dragger), "-");
  EXPECT_EQ(dragger->x, -100) << "an empty hand is moved away";
}

TEST_F(SlotClicks, DigitKeysSwapWithTheirHotbarSlot) {
  auto i3 = slot("i3", stack("ii", 2), 200, 150);
  auto i20 = slot("i20", stack("dt", 5), 230, 150);
  auto cap = slot("a1", Dyn(), 260, 150);
  over(*i20);
  platform->keyDown(51);
  step();
  step();  // held: once
  platform->keyUp(51);
  EXPECT_EQ(show(*i3), "dt 5");
  EXPECT_EQ(show(*i20), "ii 2");
  over(*i3);
  platform->keyDown(51);
  step();
  platform->keyUp(51);
  EXPECT_EQ(show(*i3), "dt 5") << "a slot never swaps with itself";

  // A one-item slot never takes a whole stack: 10 pumpkins stay where they are.
  i3->setItem(stack("pk", 10));
  over(*cap);
  platform->keyDown(51);
  step();
  platform->keyUp(51);
  EXPECT_EQ(show(*cap), "-");
  EXPECT_EQ(show(*i3), "pk 10");
  i3->setItem(stack("pk", 1));
  platform->keyDown(51);
  step();
  platform->keyUp(51);
  EXPECT_EQ(show(*cap), "pk 1");
  EXPECT_EQ(show(*i3), "-");
}

TEST_F(SlotClicks, ASpectatorsClicksDoNothing) {
  world->gamemode = 3;
  auto a = slot("i10", stack("dt", 10), 200, 150);
  over(*a);
  press();
  dragger->checkInteraction();
  EXPECT_FALSE(a->checkInteraction());
  EXPECT_TRUE(a->hovering);
  EXPECT_EQ(show(*a), "dt 10");
  EXPECT_EQ(show(*dragger), "-");
}

TEST_F(SlotClicks, AFilledSlotUnderThePointerShowsItsTooltipEvenToASpectator) {
  auto filled = slot("i10", stack("dt", 10), 200, 150);
  auto empty = slot("i11", Dyn(), 230, 150);
  over(*empty);
  step();
  EXPECT_FALSE(screen->showTooltip);
  over(*filled);
  world->gamemode = 3;
  step();
  EXPECT_TRUE(screen->showTooltip);
  EXPECT_EQ(screen->tooltipText, std::vector<std::string>{game->getItemName(stack("dt", 10))});
}

TEST_F(SlotClicks, TouchControlsReadTheWorldScreensCounters) {
  varnel::GlobalSave::touchControls = true;
  auto a = slot("i10", stack("dt", 10), 200, 150);
  over(*a);
  game->mouse.rMouseD = 1;  // the left button of the touch controls
  step();
  varnel::GlobalSave::touchControls = false;
  EXPECT_EQ(show(*dragger), "dt 10");
}

class HotbarClicks : public SlotClicks {
 protected:
  void SetUp() override {
    SlotClicks::SetUp();
    loadSound("tick");
    for (int32_t i = 0; i < 9; ++i) {
      auto s = quorant::makeRef<ItemSlot>(slots, items, counts, 100 + 30 * i, 390, 1, game.get(), world.get());
      s->mini = true;
      s->hotbarRow = &game->hud.hotbarSlots;
      s->number = i;
      s->name = "i" + std::to_string(i + 1);
      game->hud.hotbarSlots.push_back(s);
    }
  }
  ItemSlot& cell(int32_t i) { return *game->hud.hotbarSlots[static_cast<size_t>(i)]; }
  int32_t ticks() { return game->soundCarousel.count("tick") ? 1 + game->soundCarousel["tick"] : 0; }
};

TEST_F(HotbarClicks, APressSelectsTheCellOnce) {
  world->setInventoryItem(2, stack("dt", 3));
  game->currentlyMining = "r";
  game->currentlyMiningBlock = {3, 4};
  game->mouse.rMouseD = 1;
  over(cell(2));
  press();
  EXPECT_FALSE(cell(0).checkInteraction());
  EXPECT_FALSE(cell(1).checkInteraction());
  EXPECT_TRUE(cell(2).checkInteraction());
  EXPECT_EQ(world->selectedInventoryItem, 2);
  EXPECT_TRUE(cell(2).hovering);
  EXPECT_FALSE(cell(0).hovering) << "the old selection stops hovering";
  EXPECT_EQ(ticks(), 1);
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  EXPECT_EQ(game->currentlyMining, "");
  EXPECT_EQ(game->currentlyMiningBlock, (varnel::CellPair{-10000, -10000}));
  EXPECT_EQ(game->hud.itemMessageText, game->getItemName(stack("dt", 3)));
  EXPECT_EQ(game->hud.itemMessageCountdown, 100);

  ++app->tick;  // held on the selected cell: true, and no second tick
  EXPECT_TRUE(cell(2).checkInteraction());
  EXPECT_EQ(ticks(), 1);
  release();
  EXPECT_FALSE(cell(2).checkInteraction());
  EXPECT_TRUE(cell(2).hovering) << "the selected cell stays highlighted";

  game->cantMove = true;
  over(cell(5));
  press();
  EXPECT_FALSE(cell(5).checkInteraction()) << "the player may not act";
  EXPECT_EQ(world->selectedInventoryItem, 2);
}

TEST_F(HotbarClicks, TheRefreshShowsTheNameAndMovesTheHighlight) {
  world->setInventoryItem(4, stack("dt", 3));
  world->selectedInventoryItem = 4;
  game->updateSelectedInventoryItemStuff();
  EXPECT_TRUE(cell(4).hovering);
  EXPECT_FALSE(cell(0).hovering);
  EXPECT_EQ(game->hud.itemMessageText, game->getItemName(stack("dt", 3)));
  // The same name again keeps the countdown running; an empty slot ends the message.
  game->hud.itemMessageCountdown = 40;
  game->updateSelectedInventoryItemStuff(false);
  EXPECT_EQ(game->hud.itemMessageCountdown, 40);
  world->selectedInventoryItem = 5;
  game->updateSelectedInventoryItemStuff(false);
  EXPECT_EQ(game->hud.itemMessageText, "");
  EXPECT_EQ(game->hud.itemMessageCountdown, 10);
  EXPECT_TRUE(cell(4).hovering) << "no refresh, no highlight change";
  game->hud.hotbarSlots.clear();
  game->updateSelectedInventoryItemStuff();  // before the HUD made its cells
}

// [SECTION] quick move

class QuickMove : public SlotClicks {
 protected:
  // A left click on the slot with the quick-move key held.
  void quick(const ItemSlot& s) {
    platform->keyDown(SHIFT);
    click(s);
    platform->keyUp(SHIFT);
  }
  void page(const char* frame) { screen->currentFrame = varnel::Inventory::frames.at(frame); }
};

TEST_F(QuickMove, ArmourGoesOnAndAWornPieceComesOff) {
  page("inventory");
  auto cap = slot("a1", Dyn(), 200, 150);
  auto src = slot("i12", stack("IronCap", 1), 230, 150);
  quick(*src);
  EXPECT_EQ(show(*cap), "IronCap 1");
  EXPECT_EQ(show(*src), "-");

  // Two over a worn one: one goes on, the old piece into the inventory.
  cap->setItem(stack("GoldCap", 1));
  src->setItem(stack("IronCap", 2));
  quick(*src);
  EXPECT_EQ(show(*cap), "IronCap 1");
  EXPECT_EQ(show(*src), "IronCap 1");
  EXPECT_EQ(game->findInInventory("GoldCap") >= 0, true);
  EXPECT_EQ(world->drops.size(), 0u);

  // With a full inventory it drops at the player.
  for (int32_t i = 0; i < 45; ++i) world->setInventoryItem(i, stack("r", 64));
  cap->setItem(stack("GoldCap", 1));
  src->setItem(stack("IronCap", 2));
  quick(*src);
  EXPECT_EQ(show(*cap), "IronCap 1");
  ASSERT_EQ(world->drops.size(), 1u);
  EXPECT_EQ(DropRecord(world->drops.get(world->drops.keys()[0])).ty(), "GoldCap");
}

TEST_F(QuickMove, BetweenTheHotbarAndTheRest) {
  auto i3 = slot("i3", stack("dt", 40), 200, 150);
  i3->number = 2;
  auto i10 = slot("i10", Dyn(), 230, 150);
  auto i12 = slot("i12", stack("dt", 60), 260, 150);
  quick(*i3);
  EXPECT_EQ(show(*i12), "dt 64");
  EXPECT_EQ(show(*i10), "dt 36");
  EXPECT_EQ(show(*i3), "-");
  // And back down into the hotbar.
  i10->number = 9;
  quick(*i10);
  EXPECT_EQ(show(*i3), "dt 36");
  EXPECT_EQ(show(*i10), "-");
}

TEST_F(QuickMove, TheFurnaceTriesCookThenFuel) {
  page("smelt");
  auto cook = slot("cook", stack("wp", 64), 200, 150);
  auto fuel = slot("fuel", Dyn(), 230, 150);
  auto src = slot("i12", stack("wp", 20), 260, 150);
  src->number = 11;
  const bool smelts = varnel::BlockTraits::isSet("wp", varnel::BlockProp::SMELTS_INTO);
  quick(*src);
  EXPECT_EQ(show(*fuel), "wp 20") << "smelts: " << smelts;
  EXPECT_EQ(show(*cook), "wp 64");
  EXPECT_EQ(show(*src), "-");
}

TEST_F(QuickMove, FromAResultIntoTheInventory) {
  // Room for 5: 41 slots full, and 4 holding 63.
  for (int32_t i = 0; i < 45; ++i) world->setInventoryItem(i, stack(i < 5 ? "ii" : "r", i == 0 ? 59 : 64));
  auto result = slot("output2", stack("ii", 8), 200, 150);
  quick(*result);
  EXPECT_EQ(show(*result), "ii 3");
  EXPECT_EQ(world->inventoryItem(0).get(1).asInt(), 64);
}

}  // namespace item_slot_clicks_test
