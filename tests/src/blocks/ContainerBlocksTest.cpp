// The blocks that hold things or open a screen: chests and ender chests, furnaces and brewing
// stands, the crafting and enchantment tables, the cauldron, the composter, signs and cakes, used
// on a world screen whose inventory screen shows the frames they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/building/Block_Sign.hpp"
#include "blocks/containers/Block_Composter.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "renderers/blocks/Q_Cauldron.hpp"
#include "src/blocks/BlockWorldFixture.hpp"
#include "world/BlockState.hpp"
#include "world/BrewingStandRecord.hpp"
#include "world/EffectRecord.hpp"
#include "world/FurnaceRecord.hpp"

namespace container_blocks_test {

using quorant::Dyn;

// Values compared by content (int and float apart), shown when they differ.
::testing::AssertionResult is(const Dyn& actual, const Dyn& expected) {
  if (actual.deepEquals(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.toString() << " where " << expected.toString() << " was expected";
}

// Fixture for blocks that open a screen or hold something. A test puts a block on the world, uses
// it through `use`, and then reads the result from the inventory screen, the world's maps or the
// block's own state snapshot. Played sounds pile up in `sounds` for the whole test, so a check of
// the full list needs a clear just before it.
class ContainerBlocks : public varnel_test::BlockWorldTest {
 protected:
  void SetUp() override {
    BlockWorldTest::SetUp();
    // An inventory the game already has is kept; otherwise one is made here, because `screen()`
    // dereferences it without a check.
    if (!game->inventario)
      game->inventario = quorant::makeRef<varnel::Inventory>(*game, *world, game->hud.itemNumberTexture);
    // Only the name of each sound is kept, in playing order; the two numbers passed with it are
    // dropped.
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  varnel::Inventory& screen() { return *game->inventario; }
  // Writes a stack of type, count, damage and extras straight into the selected slot, replacing
  // what was there. Extras default to an empty record; a null can be passed to try an item that
  // has none.
  void hold(const char* type, int32_t count = 1, Dyn extras = Dyn::record()) {
    world->setInventoryItem(world->selectedInventoryItem,
                            Dyn::array({Dyn(type), Dyn(count), Dyn(0), std::move(extras)}));
  }
  varnel::ItemView held() { return varnel::ItemView(world->inventoryItem(world->selectedInventoryItem)); }
  void use(int32_t x, int32_t y) {
    varnel::Block* b = block(x, y);
    // A fatal check inside a helper leaves only the helper: the test is marked failed, but its
    // body goes on after the call.
    ASSERT_NE(b, nullptr);
    b->useEvent();
  }
  // A block with a first state already stored, as a loaded world has it.
  void putWithState(int32_t x, int32_t y, const std::string& id, Dyn state) {
    // The state goes in before the block because a block takes its snapshot when it is made. A
    // state set afterwards shows only after a reload or an update, as the furnace test for
    // updateEvent demonstrates.
    world->states.set(x, y, std::move(state));
    put(x, y, id);
  }
  // Cauldron and composter are both drawn by this renderer type. The result is null while the
  // block has no renderer, and callers use it unchecked, so giveRenderer has to come first.
  varnel::Q_Cauldron* vessel(int32_t x, int32_t y) {
    return dynamic_cast<varnel::Q_Cauldron*>(block(x, y)->renderer.get());
  }
  std::vector<std::string> sounds;
};

// [SECTION] chests

TEST_F(ContainerBlocks, AChestMakesItsOwnSlotsAndOpensTheChestFrame) {
  put(5, 12, "chest");
  Dyn list = world->chests.get(5, 12);
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.size(), 27u);
  // `same` asks for the very same list, not an equal one. A copy would pass a comparison by
  // content and still drift apart from the world's list at the first change.
  EXPECT_TRUE(list.same(block(5, 12)->get_blockState().chests)) << "the snapshot refers to the world's list";
  // Every slot is an item of its own: one put in slot 3 is in slot 3 only.
  varnel::ItemView(list.get(3)).setType("r");
  // Had the 27 slots been filled with one shared item, the change to slot 3 would show here as
  // well.
  EXPECT_EQ(varnel::ItemView(list.get(4)).type(), "air");

  use(5, 12);
  EXPECT_EQ(screen().currentFrame, 5);
  // The screen finds the chest by a key built from its position, so x 5 and y 12 give blockX5Y12.
  EXPECT_EQ(screen().chest, "blockX5Y12");
  EXPECT_EQ(screen().newName, "");
  EXPECT_EQ(screen().craftCoords[0], 5);
  EXPECT_EQ(screen().craftCoords[1], 12);

  // An open frame refuses the use.
  putWithState(7, 12, "chest", Dyn("Loot"));
  use(7, 12);
  EXPECT_EQ(screen().chest, "blockX5Y12");
  // Frame 1 is the closed screen. The same use that was refused over frame 5 now goes through,
  // which shows that the open frame alone held it back.
  screen().gotoAndStop(1);
  use(7, 12);
  EXPECT_EQ(screen().chest, "blockX7Y12");
  EXPECT_EQ(screen().newName, "Loot") << "a custom name titles the frame";
}

TEST_F(ContainerBlocks, APlacedChestKeepsTheListItsPositionHolds) {
  Dyn kept = varnel::ItemView::emptyItems(27);
  varnel::ItemView(kept.get(0)).setType("dm");
  // The list is marked with one item and stored before the chest exists. Placing the chest must
  // adopt it; a new empty list would lose the contents of a loaded chest.
  world->chests.set(6, 12, kept);
  put(6, 12, "chest");
  EXPECT_TRUE(world->chests.get(6, 12).same(kept));
  EXPECT_EQ(varnel::ItemView(world->chests.get(6, 12).get(0)).type(), "dm");
}

TEST_F(ContainerBlocks, EnderChestsShareThePlayersList) {
  put(3, 12, "echest");
  // Ender chests are stored under the player's key and not under a position, which is why chests
  // at x 3 and x 30 reach one list.
  Dyn list = world->enderChests.get("char");
  ASSERT_TRUE(list.isArray());
  EXPECT_EQ(list.size(), 27u);
  put(30, 12, "echest");
  EXPECT_TRUE(world->enderChests.get("char").same(list)) << "the second ender chest makes no list of its own";
  // A title is planted first to show that an ender chest leaves it alone, whereas an ordinary
  // chest without a name sets it to the empty string.
  screen().newName = "kept";
  use(30, 12);
  EXPECT_EQ(screen().currentFrame, 5);
  EXPECT_EQ(screen().chest, "ender");
  EXPECT_EQ(screen().newName, "kept");
}

// [SECTION] furnaces and brewing stands

TEST_F(ContainerBlocks, FurnacesAndStandsKeepTheirRecordsAndOpenTheirFrames) {
  put(4, 12, "oven");
  varnel::FurnaceRecord furnace(world->toSmelt.get(4, 12));
  ASSERT_TRUE(furnace.isRecord());
  EXPECT_EQ(furnace.fuelTimer(), 0);
  EXPECT_EQ(furnace.smeltTimer(), 0);
  EXPECT_TRUE(varnel::ItemView::isEmptyItem(furnace.output()));
  // The view writes through to the world's record, so the 6 serves as a mark: a record made anew
  // by the reload would start at 0 again.
  furnace.setFuelTimer(Dyn(6));
  block(4, 12)->reload();
  EXPECT_TRUE(world->toSmelt.get(4, 12).same(furnace.value())) << "a remade furnace keeps its record";
  EXPECT_EQ(varnel::FurnaceRecord(world->toSmelt.get(4, 12)).fuelTimer(), 6);

  put(8, 12, "brew");
  varnel::BrewingStandRecord stand(world->toBrew.get(8, 12));
  ASSERT_TRUE(stand.isRecord());
  ASSERT_EQ(stand.bottles().size(), 3u);
  // Changing the first bottle alone reveals whether the three places share one item.
  varnel::ItemView(stand.bottle(0)).setType("potion");
  EXPECT_EQ(varnel::ItemView(stand.bottle(1)).type(), "air") << "three separate bottles";
  EXPECT_EQ(varnel::ItemView(stand.bottle(2)).type(), "air");

  use(4, 12);
  EXPECT_EQ(screen().currentFrame, 4);
  EXPECT_EQ(screen().smelter, "blockX4Y12");
  use(8, 12);
  // The stand's use came while frame 4 was showing, so neither the frame nor the brewer may change
  // until the screen is closed.
  EXPECT_EQ(screen().currentFrame, 4) << "refused while the furnace frame is open";
  screen().gotoAndStop(1);
  // The name is stored after the stand was made, so the reload lets the stand take it up before it
  // is used.
  world->states.set(8, 12, Dyn("Still"));
  block(8, 12)->reload();
  use(8, 12);
  EXPECT_EQ(screen().currentFrame, 14);
  EXPECT_EQ(screen().brewer, "blockX8Y12");
  EXPECT_EQ(screen().newName, "Still");
  EXPECT_EQ(screen().craftCoords[0], 8);
}

TEST_F(ContainerBlocks, UpdateEventRedrawsFromTheStateOnlyOnceDrawn) {
  put(4, 12, "oven");
  world->states.set(4, 12, Dyn(2));
  block(4, 12)->updateEvent();  // no renderer yet: nothing, and no failure
  // The world already holds 2, but the snapshot stays null: without a renderer, updateEvent leaves
  // the state unread. Once a renderer is given, the same call copies the 2.
  EXPECT_TRUE(block(4, 12)->get_blockState().states1.isNull());
  giveRenderer(4, 12);
  block(4, 12)->updateEvent();
  EXPECT_EQ(block(4, 12)->get_blockState().states1.asInt(), 2);
}

// [SECTION] work tables

TEST_F(ContainerBlocks, TheCraftingTableOpensOnlyAClosedScreen) {
  put(10, 12, "craft");
  // Frame 2 stands for any open screen here; the table must leave it showing instead of replacing
  // it with its own frame 3.
  screen().gotoAndStop(2);
  use(10, 12);
  EXPECT_EQ(screen().currentFrame, 2);
  screen().gotoAndStop(1);
  use(10, 12);
  EXPECT_EQ(screen().currentFrame, 3);
  EXPECT_EQ(screen().craftCoords[0], 10);
  EXPECT_EQ(screen().craftCoords[1], 12);
}

TEST_F(ContainerBlocks, TheEnchantmentTableCountsTheShelvesRoundIt) {
  // The area is emptied first so that the shelves put below are the only ones that can be counted.
  clear(0, 10, 39, 19);
  put(20, 11, "enchant");
  // Counted: the corners of the 7 x 4 box, a backdrop, a shelf beside the table.
  for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{{17, 11}, {23, 11}, {17, 14}, {23, 14}, {21, 11}})
    put(x, y, "books");
  // The box reaches three columns to each side of the table at x 20, so 17 to 23, and from its own
  // row 11 up to row 14. The five shelves above and this backdrop make the 6 expected below.
  put(19, 13, "bdbooks");
  // Not counted: one column too far, one row below, one row too high.
  put(24, 11, "books");
  put(20, 10, "books");
  put(20, 15, "books");
  // No reload follows, so the use itself has to pick up the name from the world's states.
  world->states.set(20, 11, Dyn("Arcana"));
  use(20, 11);
  EXPECT_EQ(screen().totalBooks, 6);
  EXPECT_EQ(screen().currentFrame, 10);
  EXPECT_EQ(screen().newName, "Arcana");
  EXPECT_EQ(screen().craftCoords[0], 20);
  // Kept as the game has it: the table opens its frame even over an open one.
  screen().gotoAndStop(2);
  // With the name removed and one corner shelf gone, the second use must write an empty title and
  // count 5. Values left over from the first use would fail both checks.
  world->states.remove(20, 11);
  put(17, 11, "air");
  use(20, 11);
  EXPECT_EQ(screen().currentFrame, 10);
  EXPECT_EQ(screen().totalBooks, 5);
  EXPECT_EQ(screen().newName, "");
}

// [SECTION] signs

TEST_F(ContainerBlocks, ASignShowsItsTextUnderThePointerWhileTheScreenIsClosed) {
  put(12, 12, "sign");
  auto* sign = dynamic_cast<varnel::Block_Sign*>(block(12, 12));
  ASSERT_NE(sign, nullptr);
  // Placing a sign stores no text. The empty entry appears with the first pointing, so a missing
  // entry and an empty text are different states.
  EXPECT_FALSE(world->signs.has(12, 12));
  blockFrames();
  EXPECT_FALSE(game->hud.signLastShowed) << "nobody points at it";
  sign->mouseOverEvent();
  EXPECT_TRUE(is(world->signs.get(12, 12), Dyn(""))) << "pointing at it makes the entry";
  world->signs.set(12, 12, Dyn("Keep out"));
  // The text was changed after the pointer arrived, and the frame still shows the new one: the
  // overlay reads the world's entry on the frame and not when the pointer enters.
  blockFrames();
  EXPECT_TRUE(game->hud.signLastShowed);
  EXPECT_EQ(game->hud.signText, "Keep out");

  // Flag and text are reset by hand, so that a flag found set later can only come from the frames
  // run after this point.
  game->hud.signLastShowed = false;
  game->hud.signText.clear();
  screen().gotoAndStop(2);
  blockFrames();
  EXPECT_FALSE(game->hud.signLastShowed) << "no overlay over an open screen";
  screen().gotoAndStop(1);
  sign->mouseOutEvent();
  blockFrames();
  EXPECT_FALSE(game->hud.signLastShowed);

  sign->useEvent();
  EXPECT_EQ(screen().sign, "blockX12Y12");
  EXPECT_EQ(screen().currentFrame, 8);
}

// [SECTION] the cauldron

TEST_F(ContainerBlocks, TheCauldronsWaterGoesToBucketsBottlesAndWashing) {
  // One use of the cauldron per row. `levelAfter` is checked in the world and in the snapshot, and
  // `countAfter` concerns the held stack only, since a filled bottle leaves as a drop.
  struct Case {
    const char* what;
    Dyn level;  // null: a new cauldron
    const char* held;
    Dyn extras;
    int32_t mode;
    int32_t levelAfter;
    const char* heldAfter;
    int32_t countAfter;
    const char* kindAfter;  // the held item's extras "type" after the use; "" none
    bool waterBottle;
  };
  const Dyn none;
  // Builds the extras of an item whose "type" entry is the given word, such as a colour or a
  // potion's kind.
  auto kind = [](const char* k) { return Dyn::record({{"type", Dyn(k)}}); };
  const std::vector<Case> cases{
      {"new, empty bucket", none, "bk", Dyn::record(), 0, 0, "bk", 1, "", false},
      {"new, water bucket", none, "wbk", Dyn::record(), 0, 3, "bk", 1, "", false},
      {"full, water bucket", Dyn(3), "wbk", Dyn::record(), 0, 3, "wbk", 1, "", false},
      {"full, empty bucket", Dyn(3), "bk", Dyn::record(), 0, 0, "wbk", 1, "", false},
      {"creative, water bucket", Dyn(1), "wbk", Dyn::record(), 1, 3, "wbk", 1, "", false},
      {"creative, empty bucket", Dyn(3), "bk", Dyn::record(), 1, 0, "bk", 1, "", false},
      {"bottle", Dyn(3), "potion", kind("empty"), 0, 2, "potion", 2, "empty", true},
      {"bottle with no kind", Dyn(1), "potion", Dyn::record(), 0, 0, "potion", 2, "", true},
      {"bottle, dry", Dyn(0), "potion", kind("empty"), 0, 0, "potion", 3, "empty", false},
      {"a potion", Dyn(3), "potion", kind("water"), 0, 3, "potion", 3, "water", false},
      {"dyed leather", Dyn(2), "LeatherCap", kind("red"), 0, 1, "LeatherCap", 1, "", false},
      {"undyed leather", Dyn(2), "LeatherShoes", Dyn::record(), 0, 2, "LeatherShoes", 1, "", false},
      {"leather of no colour", Dyn(2), "LeatherShirt", kind("plaid"), 0, 2, "LeatherShirt", 1, "plaid", false},
      {"dyed leather, dry", Dyn(0), "LeatherPants", kind("blue"), 0, 0, "LeatherPants", 1, "blue", false},
      {"dyed balloon", Dyn(3), "bl", kind("lightgreen"), 0, 2, "bl", 1, "white", false},
      {"white balloon", Dyn(3), "bl", kind("white"), 0, 3, "bl", 1, "white", false},
      {"dyed bed", Dyn(1), "bed", kind("black"), 0, 0, "bed", 1, "white", false},
      {"white bed", Dyn(1), "bed", kind("white"), 0, 1, "bed", 1, "white", false},
      {"bed without a colour", Dyn(1), "bed", Dyn::record(), 0, 1, "bed", 1, "", false},
      {"bed without extras", Dyn(1), "bed", Dyn(), 0, 1, "bed", 1, "", false},
      {"stone", Dyn(2), "r", Dyn::record(), 0, 2, "r", 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Levels and drops are wiped for each row; otherwise a bottle dropped by one row would count
    // for the next.
    world->states.clear();
    world->drops = Dyn::map();
    world->gamemode = c.mode;
    // A null level stores nothing, so the cauldron is made without an entry and has to begin at 0
    // by itself.
    if (!c.level.isNull()) world->states.set(14, 12, c.level);
    put(14, 12, "cauldron");
    // Potions are held three at a time so that using one up shows as 2 left, while a refusal
    // leaves 3.
    hold(c.held, c.held == std::string("potion") ? 3 : 1, c.extras);
    use(14, 12);
    // The comparison tells int from float, so the level has to be stored as an int; 2.0 in place
    // of 2 would fail.
    EXPECT_TRUE(is(world->states.get(14, 12), Dyn(c.levelAfter)));
    EXPECT_TRUE(is(block(14, 12)->get_blockState().states1, Dyn(c.levelAfter))) << "the snapshot mirrors the level";
    EXPECT_EQ(held().type(), c.heldAfter);
    EXPECT_EQ(held().count(), c.countAfter);
    // Missing extras and a missing "type" both read as empty text here, which lets one column
    // cover washed leather and the bed without extras.
    EXPECT_EQ(varnel::ItemView::text(held().extra("type")), c.kindAfter);
    EXPECT_EQ(drops().count("potion") == 1, c.waterBottle);
  }
  // The bottle comes out at the player, filled with water.
  world->states.set(14, 12, Dyn(3));
  world->drops = Dyn::map();
  put(14, 12, "cauldron");
  hold("potion", 4, Dyn::record({{"type", Dyn("empty")}}));
  // The level falls 3, 2, 1, 0 over the first three uses. The fourth finds it dry, so one of the
  // four bottles stays in the hand.
  for (int i = 0; i < 4; ++i) use(14, 12);
  EXPECT_EQ(drops()["potion"], 3) << "a full cauldron fills three bottles and refuses a fourth";
  EXPECT_EQ(held().count(), 1);
  Dyn drop = world->drops.get(world->drops.keys().front());
  EXPECT_TRUE(is(drop.get(varnel::DropRecord::EXTRA).get("type"), Dyn("water")));
}

TEST_F(ContainerBlocks, TheCauldronShowsItsLevelUnderThePointer) {
  put(14, 12, "cauldron");
  giveRenderer(14, 12);
  block(14, 12)->mouseOverEvent();
  EXPECT_EQ(vessel(14, 12)->state, 0) << "no entry: nothing to show";
  EXPECT_TRUE(vessel(14, 12)->exposed);
  for (int32_t level = 0; level <= 3; ++level) {
    world->states.set(14, 12, Dyn(level));
    block(14, 12)->mouseOverEvent();
    // Level 0 is drawn at 0.25 and level 3 at 1.0, so an empty cauldron differs from one without
    // an entry, which gives 0. Quarters are exact in binary, so plain equality works.
    EXPECT_EQ(vessel(14, 12)->state, 0.25 + level * 0.25) << level;
  }
  block(14, 12)->mouseOutEvent();
  EXPECT_FALSE(vessel(14, 12)->exposed);
  hold("bk");
  // The level is still 3 from the loop, and the empty bucket takes all of it. The pointer has
  // already left, so the new height comes from the use and not from pointing.
  block(14, 12)->useEvent();
  EXPECT_EQ(vessel(14, 12)->state, 0.25) << "a use shows the level after it";
}

// [SECTION] the composter

TEST_F(ContainerBlocks, TheComposterFillsAndGivesBoneMeal) {
  // Heights start at 0.125 and grow by 0.175 a level, up to 0.125 + 5 × 0.175 = 1.0. They are
  // compared exactly, so the odd last digits are part of the expectation: the same formula
  // computed in another order may miss them.
  const double heights[] = {0.125, 0.30000000000000004, 0.47500000000000003, 0.65, 0.8250000000000001, 1.0};
  for (int32_t level = 0; level <= 5; ++level) EXPECT_EQ(varnel::Block_Composter::fillOf(level), heights[level]);

  put(16, 12, "cmp");
  giveRenderer(16, 12);
  block(16, 12)->mouseOverEvent();
  EXPECT_EQ(vessel(16, 12)->state, 0) << "no entry yet";
  // Each rise plays one of the three crunches, as drawn.
  hold("lv3", 8);
  for (int32_t n = 0; n < 3; ++n) {
    // The first draw is for the chance, which this item passes with any draw. The second picks the
    // crunch among three: 0.1, 0.43 and 0.77 times 3 give 0, 1 and 2, hence crunch1 to crunch3.
    script = {0.5, n / 3.0 + 0.1};
    use(16, 12);
    EXPECT_EQ(sounds.back(), "crunch" + std::to_string(n + 1));
    EXPECT_TRUE(is(world->states.get(16, 12), Dyn(n + 1)));
    EXPECT_EQ(vessel(16, 12)->state, heights[n + 1]);
  }
  EXPECT_EQ(held().count(), 5);
  // A sapling goes in whether or not the level rises.
  hold("sl", 2);
  // One draw is enough: 0.9 misses the sapling's chance, so the level stays at 3 and no sound has
  // to be chosen. The sapling is used up all the same, 2 to 1.
  script = {0.9};
  use(16, 12);
  EXPECT_TRUE(is(world->states.get(16, 12), Dyn(3)));
  EXPECT_EQ(held().count(), 1);
  // An empty hand or a stone changes nothing.
  for (const char* nothing : {"air", "r"}) {
    hold(nothing, std::string(nothing) == "air" ? 0 : 5);
    sounds.clear();
    use(16, 12);
    EXPECT_TRUE(is(world->states.get(16, 12), Dyn(3))) << nothing;
    EXPECT_TRUE(sounds.empty()) << nothing;
  }
  // Full: one bone meal at the middle of the top edge, and the hand keeps its item.
  world->states.set(16, 12, Dyn(5));
  // The level was changed behind the block's back, and updateState brings the drawn height along
  // without a pointer event.
  block(16, 12)->updateState();
  EXPECT_EQ(vessel(16, 12)->state, 1.0);
  hold("seed", 4);
  sounds.clear();
  use(16, 12);
  EXPECT_EQ(drops(), (std::map<std::string, int>{{"bonem", 1}}));
  Dyn meal = world->drops.get(world->drops.keys().front());
  // World heights are negative upwards: the top edge of row 12 lies at 13, hence -13.
  EXPECT_EQ(meal.get(varnel::DropRecord::Y).asFloat(), -13.0);
  EXPECT_EQ(sounds, std::vector<std::string>{"smush"});
  EXPECT_TRUE(is(world->states.get(16, 12), Dyn(0)));
  EXPECT_TRUE(is(block(16, 12)->get_blockState().states1, Dyn(0)));
  EXPECT_EQ(vessel(16, 12)->state, 0.125);
  EXPECT_EQ(held().count(), 4);
  block(16, 12)->mouseOutEvent();
  EXPECT_FALSE(vessel(16, 12)->exposed);
}

// [SECTION] cakes

TEST_F(ContainerBlocks, ABiteOfCake) {
  // Each row is one bite of a new cake. The cactus row shows the full gain, 500 + 200 = 700, with
  // health going from 20 to 18; the plain rows that eat end at the cap of 1000.
  struct Case {
    const char* cake;
    int32_t food, health;
    int32_t foodAfter, healthAfter;
    bool eaten;
  };
  const std::vector<Case> cases{
      {"cake", 901, 10, 901, 10, false},  // a full stomach refuses silently
      {"cake", 900, 10, 1000, 11, true},  // exactly 900 eats
      {"cake", 850, 20, 1000, 20, true},  // food and health stop at their most
      {"ccake", 500, 20, 700, 18, true},  // a cactus cake pricks in place of healing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cake + std::string(" at food ") + std::to_string(c.food));
    world->states.clear();
    world->effects = Dyn::map();
    world->food = c.food;
    world->health = c.health;
    sounds.clear();
    // Air goes in first so that the row starts with a newly made cake and not the one bitten
    // before.
    put(18, 12, "air");
    put(18, 12, c.cake);
    EXPECT_TRUE(is(world->states.get(18, 12), Dyn(1))) << "a new cake is whole";
    script = {0.6};
    use(18, 12);
    EXPECT_EQ(world->food, c.foodAfter);
    EXPECT_EQ(world->health, c.healthAfter);
    EXPECT_TRUE(is(world->states.get(18, 12), Dyn(c.eaten ? 2 : 1)));
    if (c.eaten) {
      // Only the first sound is compared, so sounds that follow the bite do not matter.
      EXPECT_EQ(sounds.front(), "eat3");
    } else {
      EXPECT_TRUE(sounds.empty());
    }
    const bool cactus = c.cake == std::string("ccake");
    EXPECT_EQ(world->effects.has("regeneration"), cactus);
    if (cactus) {
      varnel::EffectRecord regeneration(world->effects.get("regeneration"));
      EXPECT_EQ(regeneration.duration(), 4);
    }
  }
}

TEST_F(ContainerBlocks, TheSeventhBiteTakesTheCake) {
  world->food = 0;
  put(18, 12, "cake");
  for (int32_t bite = 1; bite <= 6; ++bite) {
    // Food is emptied before every bite, because a stomach above 900 would refuse the cake and the
    // count of bites would come out wrong.
    world->food = 0;
    use(18, 12);
    // A whole cake is state 1, so six bites leave it at 2 to 7; the bite taken at 7 removes the
    // block.
    EXPECT_TRUE(is(world->states.get(18, 12), Dyn(bite + 1)));
  }
  world->food = 0;
  use(18, 12);
  EXPECT_EQ(at(18, 12), "air");
  EXPECT_TRUE(drops().empty()) << "a cake drops nothing";

  // A loaded state is kept; a state past the last bite is a last bite too; one that is no number
  // is a whole cake.
  putWithState(19, 12, "cake", Dyn(4));
  EXPECT_TRUE(is(world->states.get(19, 12), Dyn(4)));
  putWithState(20, 12, "cake", Dyn(9));
  world->food = 0;
  use(20, 12);
  EXPECT_EQ(at(20, 12), "air");
  putWithState(21, 12, "cake", Dyn("soft"));
  world->food = 0;
  use(21, 12);
  // The text counts as state 1, and the bite replaces it with the number 2.
  EXPECT_TRUE(is(world->states.get(21, 12), Dyn(2)));
}

}  // namespace container_blocks_test
