// The item slot on recording pools in a running world screen: its box and quads (frame, damage
// bar, count), the write-through of its item to the World's stores and the follow-ups, the stack
// arithmetic, what each slot accepts, and what taking from the output slots pays and unlocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "quorant/LocalStorage.hpp"
#include "src/app/GameFixture.hpp"
#include "src/player/MouseFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "world/CellMap.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace item_slot_test {

using quorant::Dyn;
using varnel::ItemSlot;
using varnel::ItemView;
using varnel_test::QuadWrite;
using varnel_test::RecordingPool;

// Items are arrays of type, count, damage and extras, in that order. The default extras record is
// evaluated afresh on each call, so a test can change one stack's extras without touching
// another's.
Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), std::move(extras)});
}

// The inventory screen, counting the hooks the slots call.
class HookedInventory : public varnel::Inventory {
 public:
  using varnel::Inventory::Inventory;
  // The hooks append here in call order. Most tests clear the list just before the step they
  // examine, since the setup may already have logged entries.
  std::vector<std::string> calls;
  // Logs first, then runs the real matcher, so a test can count the calls and also see what the
  // matcher does to the output slot.
  void doWhatYouDoWithWheatThins() override {
    calls.push_back("craft");
    varnel::Inventory::doWhatYouDoWithWheatThins();
  }
  // The base anvil logic is not run, so the cost fields a test sets by hand stay as they are. The
  // counter goes up only while anvilGettingItem is false, which tells a recomputation after
  // payment from the calls caused by ingredients changing during it.
  void doAnvilyThings(bool resetName) override {
    calls.push_back(resetName ? "anvil reset" : "anvil");
    if (!anvilGettingItem) anvilOutputs += 1;
  }
  // Arranging and unarranging are logged with their button number and nothing else happens, so the
  // enchanting tests see which offers were asked for without offers being worked out.
  void arrange(int32_t button) override { calls.push_back("arrange " + std::to_string(button)); }
  void unArrange(int32_t button) override { calls.push_back("unArrange " + std::to_string(button)); }
  void damageAnvilMaybe() override { calls.push_back("wear"); }
  int anvilOutputs = 0;
};

// A block that counts its update events.
class UpdatedBlock : public varnel::Block {
 public:
  void updateEvent() override { ++updates; }
  int updates = 0;
};

// Slots built here draw on recording pools and find each other through the slot table of the
// screen that the game holds as its open page. A test can therefore check quads, World stores and
// screen hooks from the same slot.
class ItemSlotTest : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // New pools for each test make quad numbers start at 0, and several tests name quads 0, 1 and
    // 2 directly.
    slots = quorant::makeRef<RecordingPool>();
    items = quorant::makeRef<RecordingPool>();
    counts = quorant::makeRef<RecordingPool>();
    screen = quorant::makeRef<HookedInventory>(*game, *world, game->hud.itemNumberTexture);
    // Slots reach their siblings and the screen's hooks through this pointer, so it has to be set
    // before a test works with them. Gamemode 0 matters to the tests that expect unlocks; the
    // creative test overrides it.
    game->inventario = screen;
    world->gamemode = 0;
  }
  // A slot of the open page, entered in its slot table.
  quorant::Ref<ItemSlot> slot(const std::string& name = "", int32_t number = -1, const Dyn& item = Dyn(),
                              double x = 100, double y = 60, double size = 2) {
    // The item goes to the constructor while the slot still has no name or number, so a starting
    // item triggers no write to a named store and no hook. Tests that want those effects call
    // setItem or another changing method afterwards.
    auto s = quorant::makeRef<ItemSlot>(slots, items, counts, x, y, size, game.get(), world.get(), item);
    s->name = name;
    s->number = number;
    // A second slot of the same name takes the first one's place in the table, which tests use to
    // start again with a fresh slot. Unnamed slots stay out of it.
    if (!name.empty()) screen->inventorySlots[name] = s;
    return s;
  }
  // The last write of one quad.
  static QuadWrite last(const RecordingPool& pool, int32_t quad) {
    // A quad is rewritten on every redraw, so the search runs from the newest write back. If the
    // quad was never written the test is marked failed but goes on with a default QuadWrite.
    for (auto it = pool.writes.rbegin(); it != pool.writes.rend(); ++it)
      if (it->slot == quad) return *it;
    ADD_FAILURE() << "quad " << quad << " never written";
    return {};
  }
  // Compares contents rather than identity, because the stores hold copies of what a slot was
  // given.
  static bool sameItem(const Dyn& a, const Dyn& b) {
    const ItemView x(a), y(b);
    return x.type() == y.type() && x.count() == y.count() && x.damage() == y.damage() &&
           varnel::Game::sameExtras(x.extras(), y.extras());
  }
  static QuadWrite colored(QuadWrite q, double r, double g, double b, double a) {
    return varnel_test::withColor(std::move(q), r, g, b, a);
  }
  quorant::Ref<RecordingPool> slots, items, counts;
  quorant::Ref<HookedInventory> screen;
};

// [SECTION] box and quads

TEST_F(ItemSlotTest, BoxFrameAndHoverOfASizeTwoSlot) {
  auto s = slot();
  // With size 2 the box is 40 wide and centred on 100, 60, so it covers 80 to 120 across and 40 to
  // 80 down. The left and top edges belong to it, the right and bottom edges do not.
  const quorant::Rectangle& box = s->collisionBounds;
  EXPECT_TRUE(box.contains(80, 40));
  EXPECT_TRUE(box.contains(119.9, 79.9));
  EXPECT_FALSE(box.contains(120, 60));
  EXPECT_FALSE(box.contains(100, 80));
  EXPECT_FALSE(box.contains(79.9, 60));
  EXPECT_EQ(s->slotQuads, 0);
  // The frame is 22 texels drawn at twice their size, 44 pixels, so it starts 22 left of and above
  // the centre: 78, 38. It reaches 2 pixels past the click box on each side.
  EXPECT_EQ(last(*slots, 0), (QuadWrite{0, 78, 38, 80, 16, 22, 22, 44, 44, {}, {}})) << "empty frame";

  s->setItem(stack("dt", 1));
  EXPECT_EQ(last(*slots, 0), (QuadWrite{0, 78, 38, 48, 48, 22, 22, 44, 44, {}, {}})) << "filled frame";
  s->set_hovering(true);
  // Hovering takes another cell of the texture and widens the quad from 44 to 46. The left edge
  // moves out by one pixel to 77, while the top stays at 38.
  EXPECT_EQ(last(*slots, 0), (QuadWrite{0, 77, 38, 48, 16, 22, 22, 46, 46, {}, {}})) << "hovered";
  slots->clearRecord();
  s->set_hovering(true);
  EXPECT_TRUE(slots->writes.empty()) << "no change, no redraw";

  // Outputs and the trash keep their plain frame under the pointer.
  for (const char* name : {"output", "output2", "aoutput", "trashItem"}) {
    // Each of these slots takes quads of its own, so the checks go through its slotQuads instead
    // of quad 0.
    auto plain = slot(name, -1, stack("dt", 1));
    plain->set_hovering(true);
    EXPECT_EQ(last(*slots, plain->slotQuads).cx, 48) << name;
    EXPECT_EQ(last(*slots, plain->slotQuads).cy, 48) << name;
    EXPECT_EQ(last(*slots, plain->slotQuads).w, 44) << name;
  }
}

TEST_F(ItemSlotTest, MovingMovesTheBoxTheFrameAndTheItem) {
  auto s = slot("", -1, stack("dt", 3));
  s->set_x(130);
  EXPECT_EQ(s->collisionBounds.x, 110);
  EXPECT_EQ(s->collisionBounds.get_width(), 40);
  // The item lives in the item pool's scaled units: ((130 - 1) * 0.0625 - 0.5) / 1.09416984375 =
  // 6.91163. The renderer has to follow the item, or the picture would stay behind when the slot
  // moves.
  EXPECT_NEAR(s->item->get_x(), 6.91163, 1e-5);
  EXPECT_NEAR(s->item->renderer->get_x(), 6.91163, 1e-5);
  EXPECT_EQ(last(*slots, 0).x, 108);
  // The count quad starts 15 pixels left of the slot's centre, so a centre of 130 gives 115.
  EXPECT_EQ(last(*counts, s->countQuad).x, 115);
  s->set_y(10);
  EXPECT_EQ(s->collisionBounds.y, -10);
  EXPECT_NEAR(s->item->get_y(), ((10 - 1) * 0.0625 - 0.5) / 1.09416984375, 1e-12);
}

TEST_F(ItemSlotTest, CountsPickTheirCellOfTheCountTexture) {
  // The texture holds cells of 32 pixels, eight to a row, starting with count 1. Count 64 has
  // index 63, which is column 7 and row 7, so 224, 224; count 9 has index 8, the first cell of the
  // second row. Counts 0 and 1 take no quad.
  struct Case {
    int32_t count;
    bool shown;
    double cx, cy;
  } cases[] = {{1, false, 0, 0}, {2, true, 32, 0}, {9, true, 0, 32}, {64, true, 224, 224}, {0, false, 0, 0}};
  for (const Case& c : cases) {
    auto s = slot("", -1, stack("dt", c.count));
    if (!c.shown) {
      EXPECT_EQ(s->countQuad, -1) << c.count;
      continue;
    }
    EXPECT_EQ(last(*counts, s->countQuad), (QuadWrite{s->countQuad, 85, 61, c.cx, c.cy, 32, 32, 32, 32, {}, {}}))
        << c.count;
    s->remove();
  }
  // A count falling to 1 gives its quad back; remove then takes only the three slot quads.
  auto s = slot("", -1, stack("dt", 5));
  // The number is kept before the change, because countQuad becomes -1 once the quad is given
  // back. The same goes for slotQuads before remove.
  const int32_t quad = s->countQuad;
  s->setItem(stack("dt", 1));
  EXPECT_EQ(s->countQuad, -1);
  EXPECT_TRUE(counts->isFree(quad));
  const int32_t first = s->slotQuads;
  s->remove();
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(slots->isFree(first + i));
  EXPECT_EQ(s->slotQuads, -1);
  EXPECT_EQ(counts->numQuads, 0);
}

TEST_F(ItemSlotTest, TheDamageBarShowsTheLifeLeft) {
  // Quad 1 is the dark background of the bar, 26 by 2 pixels, starting 12 left of and above the
  // centre. Quad 2 is drawn over the same place with a width that depends on the life left.
  const QuadWrite darkBar = colored({1, 88, 48, 96, 0, 1, 1, 26, 2, {}, {}}, 0.14, 0.14, 0.14, 1);
  auto s = slot("", -1, stack("WoodenPickaxe", 1, 15));
  EXPECT_EQ(last(*slots, 1), darkBar);
  QuadWrite bar = last(*slots, 2);
  // Damage 15 leaves 0.75 of the pickaxe's life, and 0.75 x 26 = 19.5 is rounded up to 20.
  EXPECT_EQ(bar.w, 20) << "ceil(0.75 x 26)";
  EXPECT_EQ(bar.h, 2);
  EXPECT_EQ(bar.x, 88);
  EXPECT_EQ(bar.y, 48);
  ASSERT_EQ(bar.color.size(), 24u);
  // The colour runs from green to red as the tool wears. At 0.75 life red is 0.2 and green 0.75;
  // with no life left, further down, red is 0.8 and green 0.
  EXPECT_NEAR(bar.color[0], 0.2, 1e-12);
  EXPECT_NEAR(bar.color[1], 0.75, 1e-12);
  EXPECT_EQ(bar.color[2], 0);
  EXPECT_EQ(bar.color[3], 1);

  // New: both bar quads collapsed. Worn beyond its life (a command's damage): the full dark bar
  // and an empty red one, never a bar drawn leftwards out of the slot.
  s->setItem(stack("WoodenPickaxe", 1, 0));
  EXPECT_EQ(last(*slots, 1).w, 0);
  EXPECT_EQ(last(*slots, 1).h, 0);
  EXPECT_EQ(last(*slots, 2).w, 0);
  s->setItem(stack("WoodenPickaxe", 1, 200));
  EXPECT_EQ(last(*slots, 1), darkBar);
  EXPECT_EQ(last(*slots, 2), colored({2, 88, 48, 96, 0, 1, 1, 0, 2, {}, {}}, 0.8, 0, 0, 1));
  // The largest 32-bit damage checks that working out the life left neither wraps round nor gives
  // a negative width.
  s->setItem(stack("bl", 1, 2147483647));
  EXPECT_EQ(last(*slots, 2).w, 0) << "a balloon at the largest damage";
  EXPECT_EQ(varnel::BlockTraits::durabilityBar("WoodenPickaxe", 200), 0);
  EXPECT_EQ(varnel::BlockTraits::durabilityBar("bl", 2147483647), 0);

  // Only tools with a life show a bar; the bar does not scale with the slot.
  s->setItem(stack("dt", 1, 15));
  EXPECT_EQ(last(*slots, 2).w, 0);
  // At size 1 the bar still starts 12 pixels from the centre, 50 - 12 = 38, and is still 26 wide.
  // Damage 30 is half the pickaxe's life, so the coloured part is 13.
  auto small = slot("", -1, stack("WoodenPickaxe", 1, 30), 50, 50, 1);
  EXPECT_EQ(last(*slots, small->slotQuads + 1), colored({small->slotQuads + 1, 38, 38, 96, 0, 1, 1, 26, 2, {}, {}},
                                                        0.14, 0.14, 0.14, 1));
  EXPECT_EQ(last(*slots, small->slotQuads + 2).w, 13);
}

// The loop varies type, count, damage, extras and hover on different cycles, so the slot keeps
// passing between empty, counted, worn and enchanted states. Quads have to be reused or given back
// on each change, otherwise the pools would grow with the thousand rounds.
TEST_F(ItemSlotTest, ASlotKeepsAtMostFourQuads) {
  auto s = slot("i5", 4);
  for (int i = 0; i < 1000; ++i) {
    const char* type = i % 3 == 0 ? "WoodenPickaxe" : i % 3 == 1 ? "dt" : "IronSword";
    s->setItem(stack(type, i % 70, i % 61, i % 7 == 0 ? Dyn::record({{"sharpness1", Dyn("enchant")}}) : Dyn::record()));
    s->set_hovering(i % 2 == 0);
  }
  EXPECT_LE(slots->numQuads, 3);
  EXPECT_LE(slots->size(), 3);
  EXPECT_LE(counts->size(), 1);
  EXPECT_LE(items->size(), 3) << "the item's quads (dirt's ground and grass fringe) and its glint";
}

// The lookup goes through the game's current page and not through anything the slot remembers. An
// unknown name and a closed page both give null, which callers have to expect.
TEST_F(ItemSlotTest, SiblingsAreTheSlotsOfTheOpenPage) {
  auto a = slot("c1");
  EXPECT_EQ(a->sibling("c1"), a.get());
  EXPECT_EQ(a->sibling("c2"), nullptr);
  game->inventario = nullptr;
  EXPECT_EQ(a->sibling("c1"), nullptr);
}

// [SECTION] contents

TEST_F(ItemSlotTest, SetItemNormalisesAndRedraws) {
  auto s = slot();
  // A count of zero turns the whole item into air, so an empty slot has one form whether it was
  // handed a used-up stack or null.
  s->setItem(stack("dt", 0));
  EXPECT_EQ(s->get_type(), "air");
  EXPECT_TRUE(s->empty);
  s->setItem(Dyn());
  EXPECT_EQ(s->get_type(), "air");
  EXPECT_EQ(s->get_count(), 0);
  // A count that is not a number is kept.
  s->setItem(Dyn::array({Dyn("dt"), Dyn(), Dyn(0), Dyn::record()}));
  EXPECT_EQ(s->get_type(), "dt");
  EXPECT_TRUE(ItemView(s->item->get_item()).countValue().isNull());
}

TEST_F(ItemSlotTest, TheWriteThroughTable) {
  // The number, not the digit in the name, picks the cell: "i5" with number 4 writes inventory
  // item 4.
  auto inventorySlot = slot("i5", 4);
  inventorySlot->setItem(stack("dt", 7));
  EXPECT_TRUE(sameItem(world->inventoryItem(4), stack("dt", 7)));
  EXPECT_FALSE(world->inventoryItem(4).same(inventorySlot->item->get_item())) << "each keeps its own copy";
  // Cleared so that the count quad found below can only come from the skipped write's redraw, not
  // from the earlier count of 7.
  counts->clearRecord();
  inventorySlot->setItem(stack("dt", 9), true);
  EXPECT_EQ(world->inventoryItem(4).get(1).asInt(), 7) << "skipWrite writes nothing";
  EXPECT_EQ(last(*counts, inventorySlot->countQuad).cx, 0) << "but still redraws";
  EXPECT_EQ(last(*counts, inventorySlot->countQuad).cy, 32);

  // Armour is stored as three values, type, damage and extras. The count is dropped, so the damage
  // sits at index 1 here and not at index 2 as in an item.
  auto shirt = slot("a2", 1);
  shirt->setItem(stack("IronShirt", 1, 7, Dyn::record({{"protection2", Dyn("enchant")}})));
  Dyn piece = world->armors.get(1);
  EXPECT_EQ(piece.size(), 3u);
  EXPECT_EQ(piece.get(0).asString(), "IronShirt");
  EXPECT_EQ(piece.get(1).asInt(), 7);
  EXPECT_EQ(piece.get(2).get("protection2").asString(), "enchant");

  // The same slot serves different stores, chosen by the screen's chest key at the moment of the
  // write. "ender" leads to the ender chest, which is filled out to 27 cells even though one cell
  // was set; a position key leads to the chest of that cell.
  auto chest = slot("h3", 2);
  screen->chest = "ender";
  chest->setItem(stack("dt", 3));
  EXPECT_TRUE(sameItem(world->enderChests.get("char").get(2), stack("dt", 3)));
  EXPECT_EQ(world->enderChests.get("char").size(), 27u);
  screen->chest = varnel::CellMap::positionKey(5, 9);
  world->chests.set(5, 9, Dyn::array({stack("r"), stack("r"), stack("r")}));
  chest->setItem(stack("gi", 4));
  EXPECT_TRUE(sameItem(world->chests.get(5, 9).get(2), stack("gi", 4)));
  EXPECT_TRUE(sameItem(world->chests.get(5, 9).get(0), stack("r"))) << "the other cells stay";
  EXPECT_TRUE(sameItem(world->enderChests.get("char").get(2), stack("dt", 3))) << "the ender chest stays";

  // A dispenser's contents go to states2 under the dispenser's own key, while states holds the
  // facing of the same cell and has to stay as it was.
  screen->dispenseName = varnel::CellMap::positionKey(1, 2);
  slot("dis4", 3)->setItem(stack("arrow", 16));
  EXPECT_TRUE(sameItem(world->states2.get(1, 2).get(3), stack("arrow", 16)));
  EXPECT_TRUE(world->states.get(1, 2).isNull()) << "the facing is not touched";

  // The slot names differ from the store's keys: "cook" is kept as input and "output2" as output.
  screen->smelter = varnel::CellMap::positionKey(6, 11);
  slot("fuel")->setItem(stack("cl", 2));
  slot("cook")->setItem(stack("in", 3));
  slot("output2")->setItem(stack("ii", 4));
  Dyn furnace = world->toSmelt.get(6, 11);
  EXPECT_TRUE(sameItem(furnace.get("fuel"), stack("cl", 2)));
  EXPECT_TRUE(sameItem(furnace.get("input"), stack("in", 3)));
  EXPECT_TRUE(sameItem(furnace.get("output"), stack("ii", 4)));

  // The brewing stand's bottles, and its block told of the change.
  auto block = quorant::makeRef<UpdatedBlock>();
  // The counting block replaces the tile that setFG made, and construct ties it to the world and
  // the chunk at that cell. The screen then has to name the same cell twice, as the brewer key for
  // the store and as craftCoords.
  world->setFG(3, 12, "r");
  varnel::WorldChunk* at = world->getChunk(3, 12, true);
  at->tiles[3][4] = block;
  block->construct(3, 12, &game->access, world.get(), at);
  screen->brewer = varnel::CellMap::positionKey(3, 12);
  screen->craftCoords = {3, 12};
  slot("brewFuel")->setItem(stack("bp"));
  slot("brewInput")->setItem(stack("nw"));
  EXPECT_EQ(block->updates, 0);
  // Number 1 selects the middle of the three bottles. Of the three brewing slots only this kind
  // sends the block an update, hence one update after three changes.
  slot("brewOutput2", 1)->setItem(stack("potion", 1, 0, Dyn::record({{"type", Dyn("water")}})));
  Dyn stand = world->toBrew.get(3, 12);
  EXPECT_TRUE(sameItem(stand.get("fuel"), stack("bp")));
  EXPECT_TRUE(sameItem(stand.get("input"), stack("nw")));
  EXPECT_EQ(ItemView(stand.get("output").get(1)).extra("type").asString(), "water");
  EXPECT_EQ(stand.get("output").size(), 3u);
  EXPECT_EQ(block->updates, 1);

  // Slots without a store keep their item in themselves.
  for (const char* name : {"c1", "output", "aoutput", "p3", "trashItem", ""}) slot(name, 0)->setItem(stack("dt", 2));
  EXPECT_TRUE(sameItem(world->inventoryItem(0), ItemView::emptyItem()));
}

TEST_F(ItemSlotTest, FollowUpsOfTheCraftingGridTheAnvilAndTheOffers) {
  // The output starts filled so that the matcher has something to clear: "wp" alone in the middle
  // cell makes nothing.
  slot("output", -1, stack("craft"));
  slot("c5")->setItem(stack("wp"), true);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"craft"}) << "even when the write is skipped";
  EXPECT_TRUE(screen->slot("output")->empty) << "no recipe matches yet";
  screen->calls.clear();
  // A change to the first anvil slot asks for the name to be reset, a change to the second keeps
  // it. The second is set with the write skipped and still reports.
  slot("ai1")->setItem(stack("IronSword"));
  slot("ai2")->setItem(stack("ii"), true);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"anvil reset", "anvil"}));

  // Each call puts a fresh slot in the table, but bookOpen lives on the screen and carries over,
  // so the last case shows an open book being closed again.
  auto offers = [&](const Dyn& item) {
    screen->calls.clear();
    slot("enchant")->setItem(item);
    return screen->calls;
  };
  EXPECT_EQ(offers(stack("IronSword")), (std::vector<std::string>{"arrange 0", "arrange 1", "arrange 2"}));
  EXPECT_TRUE(screen->bookOpen);
  EXPECT_EQ(offers(stack("potion", 1, 0, Dyn::record({{"type", Dyn("empty")}}))),
            (std::vector<std::string>{"arrange 0", "unArrange 1", "unArrange 2"}))
      << "a bottle gets one offer";
  EXPECT_TRUE(screen->bookOpen);
  EXPECT_EQ(offers(Dyn()), (std::vector<std::string>{"unArrange 0", "unArrange 1", "unArrange 2"}));
  EXPECT_FALSE(screen->bookOpen);
}

TEST_F(ItemSlotTest, TheDraggerReportsToAScavengerHunt) {
  std::vector<std::string> heard;
  varnel::Game::scavengerItemProbe = [&](const Dyn& item) { heard.push_back(ItemView(item).type()); };
  auto dragger = slot("dragger");
  dragger->setItem(stack("dt"));
  EXPECT_TRUE(heard.empty()) << "not a Scavenger Hunt game";
  game->isScavenger = true;
  dragger->setItem(stack("gi"));
  // The skipped write is not reported, so an item put into the dragger that way does not count for
  // the hunt. Only "gi" is heard.
  dragger->setItem(stack("r"), true);
  EXPECT_EQ(heard, std::vector<std::string>{"gi"});
}

TEST_F(ItemSlotTest, RefetchReadsTheStoreWithoutWritingBack) {
  int reads = 0;
  // The last argument is the function refetchItem reads from. The name and number are set by hand
  // afterwards, so a write back would replace the stored item; the checks see a single read and a
  // copy in the slot.
  auto s = quorant::makeRef<ItemSlot>(slots, items, counts, 50, 50, 1, game.get(), world.get(), Dyn(), [&] {
    ++reads;
    return world->inventoryItem(2);
  });
  s->name = "i3";
  s->number = 2;
  world->setInventoryItem(2, stack("dt", 12));
  s->refetchItem();
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(s->get_count(), 12);
  EXPECT_FALSE(s->item->get_item().same(world->inventoryItem(2)));

  // Without a store: an enchanted item's glint keeps moving.
  auto sword = slot("p1", -1, stack("IronSword", 1, 0, Dyn::record({{"sharpness1", Dyn("enchant")}})));
  world->tick = 500;
  items->clearRecord();
  sword->refetchItem();
  ASSERT_FALSE(items->writes.empty());
  // The glint's texture offset follows the world tick divided by 1040, so tick 500 gives 500 /
  // 1040.
  EXPECT_NEAR(items->writes.back().uvs[0], 500.0 / 1040, 1e-12);
}

// [SECTION] stack arithmetic

TEST_F(ItemSlotTest, AddCount) {
  // The result is the part that could not be applied. 60 + 10 fills the stack to 64 and returns 6;
  // 2 - 3 empties the slot and returns the 1 that was missing. A pickaxe stacks to 1, so adding
  // one returns it. In the last row a plain 32-bit sum would overflow: 61 fit and the rest comes
  // back.
  struct Case {
    const char* type;
    int32_t count, n;
    int32_t left, result;
  } cases[] = {
      {"dt", 60, 10, 64, 6},    {"dt", 2, -3, 0, 1},   {"dt", 2, -2, 0, 0}, {"WoodenPickaxe", 1, 1, 1, 1},
      {"dt", 5, 3, 8, 0},       {"dt", 64, 0, 64, 0},  {"dt", 3, 2147483647, 64, 2147483647 - 61},
  };
  for (const Case& c : cases) {
    auto s = slot("i1", 0, stack(c.type, c.count));
    EXPECT_EQ(s->addCount(c.n), c.result) << c.type << " " << c.count << " + " << c.n;
    EXPECT_EQ(s->get_count(), c.left) << c.type << " " << c.count << " + " << c.n;
    // Adding 0 has to write as well: the full stack's 64 reaches the store although its count did
    // not change.
    EXPECT_EQ(world->inventoryItem(0).get(1).asInt(), c.left) << "written through";
    if (c.left == 0) {
      EXPECT_EQ(s->get_type(), "air");
    }
  }
}

TEST_F(ItemSlotTest, SplitStack) {
  // The odd item goes with the taken half: 7 leaves 3 and takes 4. A single item is taken whole,
  // and the slot turns to air.
  struct Case {
    int32_t count, kept, taken;
  } cases[] = {{64, 32, 32}, {7, 3, 4}, {5, 2, 3}, {1, 0, 1}, {2, 1, 1}};
  for (const Case& c : cases) {
    Dyn extras = Dyn::record({{"nameChange", Dyn("Heap")}});
    auto s = slot("", -1, stack("dt", c.count, 0, extras));
    Dyn taken = s->splitStack();
    EXPECT_EQ(s->get_count(), c.kept) << c.count;
    EXPECT_EQ(ItemView(taken).count(), c.taken) << c.count;
    EXPECT_EQ(ItemView(taken).extra("nameChange").asString(), "Heap");
    EXPECT_FALSE(ItemView(taken).extras().same(s->get_extras())) << "a copy of its own";
    if (c.kept == 0) {
      EXPECT_EQ(s->get_type(), "air");
    }
  }
}

TEST_F(ItemSlotTest, SwapAndSameness) {
  auto a = slot("i1", 0, stack("dt", 3));
  auto b = slot("i2", 1, stack("gi", 5));
  // Both slots are set through the normal path, so the two World cells are exchanged along with
  // the slots. A name with no slot leaves everything as it was.
  a->swapWithSibling("i2");
  EXPECT_EQ(a->get_type(), "gi");
  EXPECT_EQ(b->get_type(), "dt");
  EXPECT_EQ(ItemView(world->inventoryItem(0)).type(), "gi");
  EXPECT_EQ(ItemView(world->inventoryItem(1)).type(), "dt");
  a->swapWithSibling("nowhere");
  EXPECT_EQ(a->get_type(), "gi");

  // Sameness decides on type, damage and extras and ignores the count. Extras are compared by
  // content, so a record and a map with the same entries match.
  struct Case {
    const char* what;
    Dyn mine, theirs;
    bool same;
  } cases[] = {
      {"counts differ", stack("dt", 3), stack("dt", 40), true},
      {"names differ", stack("dt", 3, 0, Dyn::record({{"nameChange", Dyn("A")}})),
       stack("dt", 3, 0, Dyn::record({{"nameChange", Dyn("B")}})), false},
      {"a record and its clone", stack("dt", 3, 0, Dyn::record({{"nameChange", Dyn("A")}})),
       stack("dt", 3, 0, Dyn::map({{"nameChange", Dyn("A")}})), true},
      {"damage differs", stack("WoodenPickaxe", 1, 3), stack("WoodenPickaxe", 1, 4), false},
      {"types differ", stack("dt"), stack("gi"), false},
  };
  for (const Case& c : cases) {
    a->setItem(c.mine);
    b->setItem(c.theirs);
    EXPECT_EQ(a->isSiblingSame("i2"), c.same) << c.what;
  }
  EXPECT_FALSE(a->isSiblingSame("nowhere"));
}

TEST_F(ItemSlotTest, WhatEachSlotAccepts) {
  const Dyn sharp = Dyn::record({{"sharpness1", Dyn("enchant")}});
  auto potion = [](const char* kind) { return stack("potion", 1, 0, Dyn::record({{"type", Dyn(kind)}})); };
  // The unusual rows matter most. "output" refuses even an empty item, while "output2" takes an
  // empty one and nothing else. "enchant" refuses anything that already has an enchantment or is a
  // filled bottle, but accepts null extras. A stack with count 0 counts as empty, so the shirt
  // slot takes it.
  struct Case {
    const char* slot;
    Dyn item;
    bool accepted;
  } cases[] = {
      {"output", ItemView::emptyItem(), false},
      {"aoutput", stack("dt"), false},
      {"output2", ItemView::emptyItem(), true},
      {"output2", stack("ii"), false},
      {"a1", stack("IronCap"), true},
      {"a1", stack("pk"), true},
      {"a1", stack("mh"), true},
      {"a1", stack("jl"), true},
      {"a1", stack("IronShirt"), false},
      {"a2", stack("IronShirt"), true},
      {"a3", stack("IronPants"), true},
      {"a3", stack("IronShoes"), false},
      {"a4", stack("IronShoes"), true},
      {"cook", stack("in"), true},
      {"cook", stack("dt"), false},
      {"fuel", stack("WoodenPickaxe"), true},
      {"fuel", stack("dt"), false},
      {"brewFuel", stack("bp"), true},
      {"brewFuel", stack("cl"), false},
      {"brewInput", stack("bp"), true},
      {"brewInput", stack("dt"), false},
      {"brewOutput2", potion("empty"), false},
      {"brewOutput2", potion("water"), true},
      {"brewOutput1", stack("potion"), false},
      {"brewOutput3", stack("dt"), false},
      {"enchant", stack("IronSword", 1, 0, sharp), false},
      {"enchant", stack("IronSword", 1, 0, Dyn::map({{"sharpness1", Dyn("enchant")}})), false},
      {"enchant", stack("IronSword"), true},
      {"enchant", stack("IronSword", 1, 0, Dyn()), true},
      {"enchant", stack("book"), true},
      {"enchant", stack("book", 1, 0, Dyn::record({{"type", Dyn("water")}})), false},
      {"enchant", potion("empty"), true},
      {"enchant", potion("water"), false},
      {"enchant", stack("dt"), false},
      {"i4", stack("IronSword", 1, 0, sharp), true},
      {"h1", stack("dt"), true},
      {"enchant", Dyn(), true},
      {"a2", stack("dt", 0), true},
  };
  for (const Case& c : cases) EXPECT_EQ(slot(c.slot)->acceptsType(c.item), c.accepted) << c.slot << " " << c.item.toString();

  for (const char* one : {"a1", "a2", "a3", "a4", "enchant", "brewOutput1", "brewOutput3"})
    EXPECT_TRUE(slot(one)->acceptsOnlyOne()) << one;
  for (const char* many : {"i1", "brewInput", "output", "c1"}) EXPECT_FALSE(slot(many)->acceptsOnlyOne()) << many;
}

// [SECTION] taking from the output slots

TEST_F(ItemSlotTest, TakingTheLastIngredientsEmptiesTheGridAndUnlocks) {
  // The cells get their items in the constructor, so the matcher has not run yet. Each holds a
  // single item, so one take uses up all five.
  screen->setCraftingGrid(3);
  for (int i = 1; i <= 3; ++i) slot("c" + std::to_string(i), -1, stack("wp", 1));
  slot("c5", -1, stack("st", 1));
  slot("c8", -1, stack("st", 1));
  auto output = slot("output", -1, stack("WoodenPickaxe"));
  screen->calls.clear();
  EXPECT_FALSE(output->takeCraftingItem());
  // The cells that were never made are missing from the table and count as empty here.
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(screen->slot("c" + std::to_string(i)) == nullptr ||
                                           screen->slot("c" + std::to_string(i))->empty)
      << i;
  EXPECT_EQ(world->achieve.get(4).asInt(), 1);
  // Each of the five cells told the matcher of its change, and the take once more.
  EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "craft"), 6);
  EXPECT_TRUE(output->empty) << "the matcher cleared the output";
}

// With five in each cell the ingredients last for another round, so takeCraftingItem returns true
// and the output stays for the next take. In the test above, false means the output was used up.
TEST_F(ItemSlotTest, IngredientsLeftKeepTheOutput) {
  screen->setCraftingGrid(2);
  for (int i = 1; i <= 4; ++i) slot("c" + std::to_string(i), -1, stack("wd", 5));
  auto output = slot("output", -1, stack("th", 4));
  screen->calls.clear();
  EXPECT_TRUE(output->takeCraftingItem());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(screen->slot("c" + std::to_string(i))->get_count(), 4);
  EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "craft"), 4)
      << "only the cells' own changes ask the matcher, the take does not";
  EXPECT_EQ(world->achieve.get(9).asInt(), 1);
}

TEST_F(ItemSlotTest, ABucketIngredientStaysAnEmptyBucket) {
  screen->setCraftingGrid(3);
  slot("c1", -1, stack("mbk", 1));
  slot("c2", -1, stack("sugar", 2));
  auto output = slot("output", -1, stack("cake"));
  // The result is false although sugar is left, because the single "mbk" was used up. It is
  // replaced by one "bk" instead of leaving the cell empty.
  EXPECT_FALSE(output->takeCraftingItem());
  EXPECT_EQ(screen->slot("c1")->get_type(), "bk");
  EXPECT_EQ(screen->slot("c1")->get_count(), 1);
  EXPECT_EQ(screen->slot("c2")->get_count(), 1);
  EXPECT_EQ(world->achieve.get(24).asInt(), 1);

  // An empty output takes nothing.
  screen->calls.clear();
  auto nothing = slot("output");
  EXPECT_FALSE(nothing->takeCraftingItem());
  EXPECT_EQ(screen->slot("c1")->get_type(), "bk");
  EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ItemSlotTest, TheFurnacesAndTheAnvilsOutputs) {
  auto smelted = slot("output2", -1, stack("ii", 4));
  smelted->takeFurnaceItem();
  EXPECT_EQ(world->achieve.get(8).asInt(), 1);
  // Reset by hand, so that the second take shows that "gi" does not unlock what "ii" does.
  world->achieve.set(8, Dyn(0));
  slot("output2", -1, stack("gi", 4))->takeFurnaceItem();
  EXPECT_EQ(world->achieve.get(8).asInt(), 0);

  // One level costs 100 of the 250 experience and leaves 150. Three levels would cost more than
  // there is, and the result stops at 0 instead of going negative. One item is taken from "ai1",
  // and toTake from "ai2" if it holds anything.
  struct Case {
    int32_t experience, levels, toTake;
    bool secondEmpty;
    int32_t left, firstLeft, secondLeft;
  } cases[] = {
      {250, 3, 1, false, 0, 1, 4},
      {250, 1, 2, false, 150, 1, 3},
      {250, 1, 2, true, 150, 1, 0},  // a rename only: nothing taken from "ai2"
  };
  for (const Case& c : cases) {
    world->experience = c.experience;
    world->achieve.set(40, Dyn(0));
    // Two swords, so that the one left over shows that exactly one was taken rather than the slot
    // emptied.
    slot("ai1", -1, stack("IronSword", 2));
    slot("ai2", -1, c.secondEmpty ? Dyn() : stack("ii", 5));
    auto result = slot("aoutput", -1, stack("IronSword"));
    screen->anvilCanAnvil = true;
    screen->anvilLevelsRequired = c.levels;
    screen->anvilItemsToTake = c.toTake;
    screen->calls.clear();
    screen->anvilOutputs = 0;
    result->takeAnvilItem();
    EXPECT_EQ(world->experience, c.left);
    EXPECT_EQ(screen->slot("ai1")->get_count(), c.firstLeft);
    EXPECT_EQ(screen->slot("ai2")->get_count(), c.secondLeft);
    EXPECT_EQ(world->achieve.get(40).asInt(), 1);
    // Wear comes before the ingredients change. While they are taken the anvilGettingItem flag
    // holds back recomputing, and it has to be down again at the end or later changes would be
    // ignored.
    EXPECT_EQ(screen->calls.front(), "wear");
    EXPECT_EQ(screen->anvilOutputs, 1) << "recomputed once, after paying";
    EXPECT_FALSE(screen->anvilGettingItem);
  }
  // Not allowed: nothing happens.
  world->experience = 250;
  screen->anvilCanAnvil = false;
  screen->calls.clear();
  // This is the slot the last case left in the table, still holding its sword, so the refusal
  // comes from anvilCanAnvil and not from an empty output.
  screen->slot("aoutput")->takeAnvilItem();
  EXPECT_EQ(world->experience, 250);
  EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ItemSlotTest, NothingUnlocksInCreative) {
  world->gamemode = 1;
  screen->setCraftingGrid(2);
  slot("c1", -1, stack("wp", 1));
  slot("output", -1, stack("craft"))->takeCraftingItem();
  slot("output2", -1, stack("ii", 4))->takeFurnaceItem();
  slot("ai1", -1, stack("IronSword"));
  screen->anvilCanAnvil = true;
  slot("aoutput", -1, stack("IronSword"))->takeAnvilItem();
  // Ids 8 and 40 are the ones the furnace and anvil takes unlock in gamemode 0. The check is for
  // "not 1" because an entry may never have been written.
  for (int32_t id : {3, 8, 40}) EXPECT_NE(world->achieve.get(id).asInt(), 1) << id;
}

TEST_F(ItemSlotTest, AChestCartKeepsWhatItsSlotsAreHanded) {
  // A chest cart put on a rail and opened with a right click.
  world->setFG(22, 10, "rail");
  world->states.set(22, 10, Dyn::array({Dyn(1)}));
  varnel_test::rightPress(*game, "cartchest", 22, 10, Dyn::record(), 1, varnel_test::Target::POINTED);
  ASSERT_EQ(world->carts.size(), 1u);
  const std::string id = world->carts.keys()[0];
  // A fresh right press is made by hand: the button is set down and the wait for its release is
  // lifted, so that getClosestBlock treats it as a new click and opens the cart. The screen's
  // chest key is then the cart's id.
  game->mouse.rMouseD = 1;
  game->mouse.waitTillRightMouseIsUp = false;
  game->getClosestBlock();
  ASSERT_EQ(screen->chest, id);

  auto chest = slot("h3", 3);
  chest->setItem(stack("gi", 4));
  ASSERT_TRUE(world->cartChests.get(id).isArray());
  EXPECT_TRUE(sameItem(world->cartChests.get(id).get(3), stack("gi", 4)));
  EXPECT_EQ(world->chests.size(), 0u);

  // Kept through a save and a load.
  world->saveStorage = quorant::LocalStorage::open("cartchest", "Worlds");
  world->savee();
  // The contents are stored under the cart's id, so the cart has to come back with the same id or
  // its chest would be lost to it.
  world->loadScene(1);
  ASSERT_TRUE(world->carts.has(id));
  EXPECT_TRUE(sameItem(world->cartChests.get(id).get(3), stack("gi", 4)));

  // A key naming neither a cell nor a cart stores nothing anywhere.
  screen->chest = "cart404";
  chest->setItem(stack("dt", 1));
  EXPECT_FALSE(world->cartChests.has("cart404"));
  EXPECT_EQ(world->chests.size(), 0u);

  // A chest in a cell still stores.
  screen->chest = varnel::CellMap::positionKey(5, 9);
  chest->setItem(stack("dt", 2));
  EXPECT_TRUE(sameItem(world->chests.get(5, 9).get(3), stack("dt", 2)));
}

}  // namespace item_slot_test
