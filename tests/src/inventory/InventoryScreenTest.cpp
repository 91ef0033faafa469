// The inventory screen on a running world screen (fake platform, 552 x 414 scene): switching
// frames, the close rules and where they drop, the layout of the inventory and crafting table
// frames, the slots' bindings, the per-frame update with its tooltip, and the layout on resize
// with the backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "world/DropRecord.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "platform/Files.hpp"
#include "platform/MainThread.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Unserializer.hpp"
#include "quorant/Scene.hpp"
#include "src/app/GameFixture.hpp"
#include "support/TraceCapture.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace inventory_screen_test {

using quorant::Dyn;
using quorant::Ref;
using varnel::DropRecord;
using varnel::Inventory;
using varnel::ItemSlot;
using varnel::ItemView;
using varnel_test::item;

// Drops are compared exactly, coordinates included, so an expected position must be the very
// double that the drop was given.
struct Drop {
  std::string type;
  int32_t count;
  double x, y;
  bool operator==(const Drop&) const = default;
};
// GoogleTest finds this operator through the type's namespace and prints a readable drop when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Drop& d) {
  return out << d.type << " x" << d.count << " at (" << d.x << ", " << d.y << ")";
}

// Screen positions are products and sums of matrix values, so they are compared with a tolerance
// of 1e-6 instead of exactly.
struct At {
  double x, y;
  bool operator==(const At& o) const { return std::abs(x - o.x) < 1e-6 && std::abs(y - o.y) < 1e-6; }
};
std::ostream& operator<<(std::ostream& out, const At& p) { return out << "(" << p.x << ", " << p.y << ")"; }

// The tests open a frame with `gotoAndStop` or `set_currentFrame`, put items into slots by name,
// and then close, update or resize the screen. What came of it is read from three places: the
// world's drops, the slots, and the transforms and quads of the entities.
class InventoryScreenTest : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The images are loaded before any frame opens, as the layout checks need their widths and
    // heights.
    loadScreenImages();
    inv = game->inventario.get();
  }
  // The list follows the order of the keys, and the tests compare it as a whole, so the order in
  // which items are handed back is checked along with their places.
  std::vector<Drop> drops() const {
    std::vector<Drop> out;
    for (const std::string& k : world->drops.keys()) {
      DropRecord d(world->drops.get(k));
      out.push_back({d.ty(), d.quantity(), d.x(), d.y()});
    }
    return out;
  }
  // Slots are looked up again at each use, because a change of frame changes which names exist:
  // "c5" is there on the crafting table and gone on the inventory.
  ItemSlot& slot(const char* name) {
    ItemSlot* s = inv->slot(name);
    EXPECT_NE(s, nullptr) << name;
    return *s;
  }
  At slotAt(const char* name) { return {slot(name).x, slot(name).y}; }
  // Where an image entity's top-left corner lands, and its drawn size.
  static At corner(const quorant::Entity& e, const char* image) {
    Ref<quorant::Image> img = quorant::AssetManager::getImage(image);
    const auto& m = e.transform.values;
    // The image is centred on the entity's origin, so the corner is the translation (m[12], m[13])
    // less half of the scaled size. For the inventory picture, 307.7905 wide with its corner at
    // 122, the translation is 122 + 153.89525 = 275.89525.
    return {m[0] * -(img->width / 2.0) + m[12], m[5] * -(img->height / 2.0) + m[13]};
  }
  static At drawnSize(const quorant::Entity& e, const char* image) {
    Ref<quorant::Image> img = quorant::AssetManager::getImage(image);
    return {e.transform.values[0] * img->width, e.transform.values[5] * img->height};
  }
  void sceneSize(int w, int h) {
    // The scene gets its new size first, since `resize` places everything by the size it finds
    // there.
    app->scene->setup2D(w, h, quorant::Color(varnel::Main::SCENE_BACKGROUND));
    inv->resize();
  }
  // A crafting table at cell (20, 10), the player 5 blocks left of it at the same height.
  void openCraftingTable() {
    world->setFG(20, 10, "craft");
    inv->craftCoords = {20, 10};
    world->worldX = 15;
    // World heights run against cell rows: row 10 is at y -10, which puts the player level with
    // the table and leaves only the 5 blocks sideways.
    world->worldY = -10;
    inv->gotoAndStop(3);
  }
  // This is a plain pointer into `game->inventario`. A test that puts another screen there must
  // hold its own reference if it wants to go on using `inv`.
  Inventory* inv = nullptr;
};

// [SECTION] the object and its frames

TEST_F(InventoryScreenTest, AFreshScreenIsClosedWithItsFirstValues) {
  EXPECT_EQ(inv->currentFrame, 1);
  // -1 means that no switch is waiting for the next update.
  EXPECT_EQ(inv->gotoAtStartOfFrame, -1);
  EXPECT_EQ(inv->page, 1);
  EXPECT_EQ(inv->tableSize, 2);
  EXPECT_TRUE(inv->anvilCantCombine);
  EXPECT_EQ(inv->craftCoords[0], 0);
  EXPECT_EQ(inv->craftCoords[1], 0);
  // No value means that no frame has been laid out yet. A frame without slots leaves an empty map
  // instead.
  EXPECT_FALSE(inv->slotPositions.has_value());
  EXPECT_TRUE(inv->inventorySlots.empty());
  EXPECT_EQ(inv->backgroundEntityRect.get_width(), 0);
  EXPECT_EQ(inv->brewingBubbleHeights, (std::vector<int32_t>{0, 5, 14, 20, 31, 38}));
}

TEST_F(InventoryScreenTest, TheFrameComesByNameNumberOrFlooredNumber) {
  struct Case {
    const char* what;
    Dyn frame;
    int32_t expected;
  };
  // A number is floored and a name looked up, with 0 for an unknown name. What gives no usable
  // frame number (null, NaN, a record, or 1e300, which no int32_t can hold) leaves the frame as it
  // was.
  const std::vector<Case> cases{
      {"2.9", Dyn(2.9), 2},
      {"brew", Dyn("brew"), 14},
      {"a missing name", Dyn("nowhere"), 0},
      {"an int", Dyn(3), 3},
      {"null", Dyn(), 5},
      {"NaN", Dyn(std::numeric_limits<double>::quiet_NaN()), 5},
      {"1e300", Dyn(1e300), 5},
      {"a record", Dyn::record(), 5},
  };
  for (const Case& c : cases) {
    // Each case starts from frame 5, so a 5 afterwards shows that the call switched nothing.
    inv->set_currentFrame(5);
    inv->gotoAndStop(c.frame);
    EXPECT_EQ(inv->currentFrame, c.expected) << c.what;
  }
}

TEST_F(InventoryScreenTest, OpeningTheInventoryUnlocksItsAchievementEveryTime) {
  auto unlocked = [&] { return !world->achieve.get(2).isNull(); };
  inv->gotoAndStop("inventory");
  EXPECT_TRUE(unlocked());
  world->achieve.set(2, Dyn());
  inv->gotoAndStop(Dyn());  // another kind: no switch, the achievement again
  EXPECT_EQ(inv->currentFrame, 2);
  EXPECT_TRUE(unlocked());
  world->achieve.set(2, Dyn());
  // Setting the frame directly lays it out but unlocks nothing: the achievement belongs to
  // `gotoAndStop`, which goes by the frame it ends on and not by whether it switched.
  inv->set_currentFrame(2);
  EXPECT_FALSE(unlocked());
  inv->gotoAndStop(3);
  EXPECT_FALSE(unlocked());
}

TEST_F(InventoryScreenTest, ClosingHandsBackWhatTheFrameHoldsWhereItsRuleSays) {
  const double px = world->worldX, py = world->worldY;
  // Closed: nothing at all.
  inv->requestClose();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_TRUE(drops().empty());

  // The inventory: the pointer's item, then "c1" and "c4", at the player.
  inv->gotoAndStop(2);
  slot("c1").setItem(item("wd", 3));
  slot("c4").setItem(item("cs", 2));
  slot("dragger").setItem(item("r", 5));
  inv->requestClose();
  // The pointer's item goes first and the grid follows in slot order. The drops carry the player's
  // exact position, not the centre of a cell.
  EXPECT_EQ(drops(), (std::vector<Drop>{{"r", 5, px, py}, {"wd", 3, px, py}, {"cs", 2, px, py}}));
  EXPECT_TRUE(slot("dragger").empty);
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_TRUE(slot("c1").empty);

  // The crafting table: everything at the table's cell, not at the player.
  world->drops = Dyn::map();
  // Fractions show the rounding: (3.7, 12.2) lies in cell (3, 12), whose centre is (3.5, -12.5) in
  // world coordinates, with y negated.
  inv->craftCoords = {3.7, 12.2};
  inv->gotoAndStop(3);
  slot("dragger").setItem(item("r", 1));
  slot("c9").setItem(item("wd", 1));
  inv->requestClose();
  EXPECT_EQ(drops(), (std::vector<Drop>{{"r", 1, 3.5, -12.5}, {"wd", 1, 3.5, -12.5}}));

  // The enchanting table: the pointer's item at the table, the enchanting item at the player.
  world->drops = Dyn::map();
  inv->gotoAndStop(10);
  // A slot built by hand takes the place of the frame's own under the same name. Closing finds it
  // through the map by that name, so the map entry is what counts.
  auto enchant = quorant::makeRef<ItemSlot>(inv->slotsEntity, inv->itemsEntity, inv->itemNumbersEntity, 0, 0, 1,
                                            game.get(), world.get(), item("IronSword", 1));
  enchant->name = "enchant";
  inv->inventorySlots["enchant"] = enchant;
  slot("dragger").setItem(item("r", 2));
  inv->requestClose();
  // One close uses two places: `craftCoords`, still set from the crafting table above, for the
  // pointer's item, and the player for the item being enchanted.
  EXPECT_EQ(drops(), (std::vector<Drop>{{"r", 2, 3.5, -12.5}, {"IronSword", 1, px, py}}));

  // A position without its y is the player's.
  world->drops = Dyn::map();
  slot("dragger").setItem(item("r", 1));
  // With y missing, the given x of 5.0 is dropped too, so that a drop never mixes one coordinate
  // of each place.
  inv->dropDragger(5.0, std::nullopt);
  EXPECT_EQ(drops(), (std::vector<Drop>{{"r", 1, px, py}}));
}

// The program ends with the inventory open, a stack on the pointer and one in the crafting grid:
// the world's last save keeps both, handed back as closing the screen hands them back.
TEST_F(InventoryScreenTest, TheProgramsEndHandsBackWhatTheOpenFrameHoldsBeforeTheLastSave) {
  world->fileName = "Held";
  world->saveStorage = quorant::LocalStorage::open("Held", "Worlds");
  ASSERT_TRUE(world->savee());  // from its first save on, the program's end saves it too
  inv->gotoAndStop(2);
  slot("dragger").setItem(item("dt", 2));
  slot("c1").setItem(item("wd", 3));
  // The listeners close the open frame before they save. In the other order the two stacks would
  // be in neither the slots nor the saved drops.
  EXPECT_TRUE(quorant::ExitListeners::runOnce(0));
  quorant::LocalStorage::flushSaves();
  EXPECT_EQ(inv->currentFrame, 1);

  // A second world reads the file back, so the check sees what was really written and not the
  // drops still in memory.
  varnel::World saved;
  saved.worldData = quorant::Unserializer::run(platform::Files::readFile((dir / "Worlds" / "Held").string())).get("data");
  saved.loadScene();
  std::vector<Drop> kept;
  for (const std::string& k : saved.drops.keys()) {
    DropRecord d(saved.drops.get(k));
    kept.push_back({d.ty(), d.quantity(), d.x(), d.y()});
  }
  const double px = world->worldX, py = world->worldY;
  EXPECT_EQ(kept, (std::vector<Drop>{{"dt", 2, px, py}, {"wd", 3, px, py}}));
}

// A plain `requestClose` leaves the sign's frame open, and only the forced form closes it. Frames
// that have no rule of their own still close, but leave a trace line with their number.
TEST_F(InventoryScreenTest, TheSignStaysOpenUnlessForcedAndFramesWithoutARuleSaySo) {
  inv->gotoAndStop("sign");
  inv->requestClose();
  EXPECT_EQ(inv->currentFrame, 8);
  inv->requestClose(true);
  EXPECT_EQ(inv->currentFrame, 1);

  for (int32_t frame : {6, 0, 15}) {
    // The frame is set directly, since 0 and 15 are wanted here as bare numbers with no opening
    // step around them.
    inv->set_currentFrame(frame);
    inv->requestClose();
    EXPECT_EQ(inv->currentFrame, 1);
    EXPECT_TRUE(varnel_test::traced("No requestClose was created for frame " + std::to_string(frame) + "."));
  }
  // The J frame and the library (no search field yet) simply close.
  for (int32_t frame : {7, 9}) {
    inv->gotoAndStop(frame);
    inv->requestClose();
    EXPECT_EQ(inv->currentFrame, 1) << frame;
  }
}

// [SECTION] layout

TEST_F(InventoryScreenTest, TheInventoryFrameLaysOutItsPicturesAndSlots) {
  // The trash picture and its slot exist in creative only, so the game mode is set before the
  // frame is laid out.
  world->gamemode = 1;
  inv->gotoAndStop(2);
  ASSERT_TRUE(inv->inventoryEntity);
  EXPECT_EQ(corner(*inv->inventoryEntity, "inventory"), (At{122, 171}));
  EXPECT_EQ(drawnSize(*inv->inventoryEntity, "inventory"), (At{307.7905, 180.253}));
  ASSERT_TRUE(inv->inventoryTrashEntity);
  EXPECT_EQ(corner(*inv->inventoryTrashEntity, "inventory_single"), (At{446, 314}));
  EXPECT_EQ(drawnSize(*inv->inventoryTrashEntity, "inventory_single"), (At{34.65, 36.3}));
  EXPECT_EQ(corner(*inv->inventoryTrashIcon, "trash_bin"), (At{456, 320}));
  // The panel, from its nine-slice's first and last quads.
  auto first = inv->backgroundEntity->quadAt(1), last = inv->backgroundEntity->quadAt(9);
  // Quad 0 of the background is the tint over the whole scene, so the panel's nine slices are
  // quads 1 to 9. The first one's near corner and the last one's far corner span the panel: 439 -
  // 113 = 326 wide and 363 - 25 = 338 high.
  ASSERT_TRUE(first && last);
  const auto& bg = inv->backgroundEntity->transform.values;
  EXPECT_EQ((At{first->position.x + bg[12], first->position.y + bg[13]}), (At{113, 25}));
  EXPECT_EQ((At{last->position.x + last->size.x + bg[12], last->position.y + last->size.y + bg[13]}), (At{439, 363}));
  // The armour strip: its pool's (0, 0) at the anchor + (-140, -118), scaled 1.633.
  const auto& armor = inv->inventoryArmorEntity->transform.values;
  // The anchor is (276, 200): half of the scene's width, and 7 above half of its height. 276 - 140
  // = 136 and 200 - 118 = 82.
  EXPECT_EQ((At{armor[12], armor[13]}), (At{136, 82}));
  EXPECT_DOUBLE_EQ(armor[0], 1.633);
  EXPECT_EQ(inv->inventoryArmorEntity->quadAt(4)->size.x, 12);

  struct Case {
    const char* name;
    At at;
    int32_t number;
  };
  // Inventory slots are 34 apart: "i9" is at 140 + 8 * 34 = 412. "i1" to "i9" form the bottom row
  // and "i10" starts the top one. A slot's number is its index within its own group, one less than
  // the number in its name.
  for (const Case& c : std::vector<Case>{{"i1", {140, 332}, 0},
                                         {"i9", {412, 332}, 8},
                                         {"i10", {140, 189}, 9},
                                         {"i45", {412, 291}, 44},
                                         {"a1", {153, 100}, 0},
                                         {"a3", {218, 100}, 2},
                                         {"c1", {304, 88}, 0},
                                         {"c4", {338, 122}, 3},
                                         {"output", {381, 105}, 0},
                                         {"trashItem", {464, 333}, 0}}) {
    EXPECT_EQ(slotAt(c.name), c.at) << c.name;
    EXPECT_EQ(slot(c.name).number, c.number) << c.name;
    EXPECT_EQ(slot(c.name).name, c.name);
  }
  // The sum is 45 inventory slots, 4 armour slots, the grid's 4 with its output, and the trash
  // slot. The dragger is in the slot map but has no layout position, hence one more there.
  EXPECT_EQ(inv->slotPositions->size(), 45u + 4 + 5 + 1);
  EXPECT_EQ(inv->inventorySlots.size(), 45u + 4 + 5 + 1 + 1);
  // The dragger waits outside the scene until the pointer moves it, and -1 marks it as having no
  // place in a store.
  EXPECT_EQ(slotAt("dragger"), (At{-100, -100}));
  EXPECT_EQ(slot("dragger").number, -1);
}

TEST_F(InventoryScreenTest, TheCraftingTableGetsItsThreeByThreeGridAndTheInventoryItsTwoByTwoBack) {
  inv->gotoAndStop(3);
  EXPECT_EQ(corner(*inv->inventoryCraftingTableEntity, "inventory_craftingtable"), (At{223, 48}));
  EXPECT_EQ(slotAt("c1"), (At{243, 66}));
  EXPECT_EQ(slotAt("c5"), (At{276, 101}));
  EXPECT_EQ(slotAt("c9"), (At{309, 135}));
  EXPECT_EQ(slotAt("output"), (At{353, 100}));
  EXPECT_EQ(inv->slot("a1"), nullptr);
  EXPECT_EQ(inv->slot("trashItem"), nullptr);  // survival: no trash slot
  EXPECT_EQ(inv->tableSize, 3);
  EXPECT_EQ(inv->blocks.size(), 9u);
  inv->gotoAndStop(4);
  // The grid size changes only when a frame with a grid is laid out, so the 3 from the crafting
  // table lasts through frame 4.
  EXPECT_EQ(inv->tableSize, 3);  // other frames leave the grid alone
  inv->gotoAndStop(2);
  EXPECT_EQ(inv->tableSize, 2);
  EXPECT_EQ(inv->blocks, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(inv->slot("c5"), nullptr);
  // Frames without slots keep the dragger alone.
  for (int32_t frame : {6, 7, 8, 12}) {
    inv->set_currentFrame(frame);
    EXPECT_EQ(inv->inventorySlots.size(), 1u) << frame;
    EXPECT_TRUE(inv->slotPositions->empty()) << frame;
  }
  // Closing keeps everything as it was.
  inv->gotoAndStop(2);
  const size_t before = inv->inventorySlots.size();
  // Frame 1 clears nothing away: the slots of the last open frame stay in the map.
  inv->prepareRenderer(1);
  EXPECT_EQ(inv->inventorySlots.size(), before);
}

TEST_F(InventoryScreenTest, SwitchingBackAndForthReusesEveryQuadAndKeepsThePointersItem) {
  inv->gotoAndStop(2);
  slot("dragger").setItem(item("r", 7));
  // Both frames are visited once before the counts are taken, so the pools already hold as many
  // quads as either frame needs. Any growth in the loop below would then be a quad that was not
  // reused.
  inv->gotoAndStop(3);
  inv->gotoAndStop(2);
  const Ref<quorant::Entity> picture = inv->inventoryEntity;
  const int32_t slots = inv->slotsEntity->size(), items = inv->itemsEntity->size(),
                counts = inv->itemNumbersEntity->size(), dragger = inv->draggerSlotEntity->size();
  for (int i = 0; i < 10; ++i) {
    inv->gotoAndStop(3);
    inv->gotoAndStop(2);
  }
  EXPECT_EQ(inv->slotsEntity->size(), slots);
  EXPECT_EQ(inv->itemsEntity->size(), items);
  EXPECT_EQ(inv->itemNumbersEntity->size(), counts);
  EXPECT_EQ(inv->draggerSlotEntity->size(), dragger);
  EXPECT_EQ(inv->inventoryEntity.get(), picture.get());
  EXPECT_EQ(slot("dragger").get_count(), 7);
}

// [SECTION] bindings

TEST_F(InventoryScreenTest, BoundSlotsShowTheirStoresAndTheGridKeepsItsOwn) {
  world->setInventoryItem(0, item("wd", 8));
  world->inventoryList.set(12, Dyn());
  // An armour entry holds type, damage and extras but no count, so the slot shows it as a single
  // item with damage 4.
  world->armors.set(1, Dyn::array({Dyn("IronShirt"), Dyn(4), Dyn::record()}));
  inv->gotoAndStop(2);
  // Nothing updates the screen in this test, so each slot is told to read its store. Slots without
  // a `itemFetch` keep what they hold.
  for (auto& [name, s] : inv->inventorySlots) s->refetchItem();
  EXPECT_EQ(slot("i1").get_count(), 8);
  EXPECT_TRUE(ItemView(world->inventoryList.get(12)).isEmpty());          // a null cell is mended
  EXPECT_FALSE(world->inventoryList.get(12).isNull());
  EXPECT_EQ(slot("a2").get_type(), "IronShirt");
  EXPECT_EQ(slot("a2").get_count(), 1);
  EXPECT_EQ(slot("a2").get_damage(), 4);
  EXPECT_TRUE(slot("a1").empty);
  // A change of the store shows at the next refresh; the grid's cells have no store.
  world->setInventoryItem(0, item("cs", 2));
  slot("i1").refetchItem();
  EXPECT_EQ(slot("i1").get_type(), "cs");
  EXPECT_FALSE(slot("c1").itemFetch);
  EXPECT_FALSE(slot("output").itemFetch);
  EXPECT_FALSE(slot("dragger").itemFetch);
}

// [SECTION] the update

TEST_F(InventoryScreenTest, TheCraftingTableClosesWhenOutOfReachOrGone) {
  openCraftingTable();
  inv->update();
  EXPECT_EQ(inv->currentFrame, 3);  // exactly 5 blocks: still in reach

  slot("c2").setItem(item("wd", 1));
  // Just past the limit: the squared distance is 25.01 where 25 is still in reach.
  world->worldX = 20 - std::sqrt(25.01);
  // The flag works as a probe: an update that gets as far as the tooltip clears it, so if it is
  // still set, the update returned right after closing.
  inv->showTooltip = true;
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(drops(), (std::vector<Drop>{{"wd", 1, 20.5, -10.5}}));
  EXPECT_TRUE(inv->showTooltip);  // the update ended before its tooltip

  openCraftingTable();
  // The player is back within 5 blocks, so only the missing block can close the frame this time.
  world->setFG(20, 10, "air");
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
}

TEST_F(InventoryScreenTest, ADeferredSwitchHappensAtTheStartOfTheNextUpdateAndLosesNoItem) {
  inv->gotoAndStop(2);
  slot("c1").setItem(item("wd", 2));
  slot("dragger").setItem(item("r", 3));
  // The call only notes frame 9 as the next one. The slots stay usable until the following update
  // makes the switch.
  inv->switchToLibrary();
  EXPECT_EQ(inv->gotoAtStartOfFrame, 9);
  inv->update();
  EXPECT_EQ(inv->currentFrame, 9);
  EXPECT_EQ(inv->gotoAtStartOfFrame, -1);
  // The grid's item comes back at the player; the pointer's stays on the pointer.
  EXPECT_EQ(drops(), (std::vector<Drop>{{"wd", 2, world->worldX, world->worldY}}));
  EXPECT_EQ(slot("dragger").get_count(), 3);

  // The new frame's branch runs in the same update: the crafting table's reach check closes it.
  world->setFG(20, 10, "craft");
  inv->craftCoords = {20, 10};
  // The player is 20 blocks away, so the table's frame is opened and closed again within one
  // update. The waiting number is used up all the same.
  world->worldX = 40;
  inv->gotoAtStartOfFrame = 3;
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(inv->gotoAtStartOfFrame, -1);
  // A waiting 0 opens nothing, and the screen stays closed.
  inv->gotoAtStartOfFrame = 0;
  inv->update();
  EXPECT_EQ(inv->currentFrame, 1);
}

TEST_F(InventoryScreenTest, TheTooltipBoxFitsItsTextsAboveThePointer) {
  struct Case {
    const char* what;
    int32_t titleWidth, titleHeight;
    std::vector<std::string> lines;
    int32_t detailWidth, detailHeight;
    At box, boxSize, title, details;
    At pointer = {300, 200};
  };
  // The title is drawn at 1.625 times its size and the details at 1, with 16 added to each side of
  // the box: 40 * 1.625 + 16 = 81 wide and 10 * 1.625 + 16 = 32.25 high. The width is at least 38.
  // The right edge lies 28 past the pointer, 300 + 28 - 81 = 247, and the bottom edge at the
  // pointer's height, 200 - 32.25 = 167.75.
  const std::vector<Case> cases{
      {"a title", 40, 10, {"Stone"}, 0, 0, {247, 167.75}, {81, 32.25}, {255, 173.75}, {0, 0}},
      {"with details", 40, 10, {"Stone", "Sharpness II", "Unbreaking"}, 100, 20, {212, 143.75}, {116, 56.25},
       {220, 149.75}, {220, 168}},
      {"a short title", 4, 10, {"A"}, 0, 0, {290, 167.75}, {38, 32.25}, {298, 173.75}, {0, 0}},
      // A long name (an anvil's) at the left edge moves in; at the top the box goes below the
      // pointer.
      {"at the left edge", 200, 10, {"Pickaxe"}, 0, 0, {0, 167.75}, {341, 32.25}, {8, 173.75}, {0, 0}, {20, 200}},
      {"at the top", 40, 10, {"Stone"}, 0, 0, {247, 10}, {81, 32.25}, {255, 16}, {0, 0}, {300, 10}},
  };
  inv->gotoAndStop(2);
  for (const Case& c : cases) {
    app->mouse = quorant::Point(c.pointer.x, c.pointer.y);
    std::string details;
    for (size_t i = 1; i < c.lines.size(); ++i) details += (i > 1 ? "\n" : "") + c.lines[i];
    // The cache keeps a text's layout until the text changes: the sizes stand in for a font's.
    auto t1 = varnel::TextCache::get("tooltip1", c.lines[0]);
    auto t2 = varnel::TextCache::get("tooltip2", details);
    // The sizes are set after `get`, because a changed text is laid out anew there and would
    // overwrite them.
    t1->calculatedWidth = c.titleWidth, t1->calculatedHeight = c.titleHeight;
    t2->calculatedWidth = c.detailWidth, t2->calculatedHeight = c.detailHeight;
    // Set again in each round, as the update clears the flag once it has shown the tooltip.
    inv->showTooltip = true;
    inv->tooltipText = c.lines;
    inv->update();
    EXPECT_FALSE(inv->showTooltip);
    EXPECT_EQ(t2->text, details) << c.what;
    const auto& box = inv->tooltipEntity->transform.values;
    EXPECT_EQ((At{box[12], box[13]}), c.box) << c.what;
    auto corner = inv->tooltipEntity->quadAt(8);
    ASSERT_TRUE(corner);
    // The tooltip's pool has no tint, so its last slice is quad 8. The box is drawn at twice its
    // quads' size, hence the factor 2.
    EXPECT_EQ((At{2 * (corner->position.x + corner->size.x), 2 * (corner->position.y + corner->size.y)}), c.boxSize)
        << c.what;
    EXPECT_EQ((At{t1->transform.values[12], t1->transform.values[13]}), c.title) << c.what;
    if (!details.empty()) {
      EXPECT_EQ((At{t2->transform.values[12], t2->transform.values[13]}), c.details) << c.what;
    }
    EXPECT_EQ(t1->layer, 56);
  }
}

// [SECTION] resize and the backdrop

TEST_F(InventoryScreenTest, EachFrameGetsItsTintAndPanel) {
  struct Case {
    int32_t frame;
    bool tint;
    bool panel;
  };
  const std::vector<Case> cases{{2, true, true},  {3, true, true},   {4, true, true},   {5, true, true},
                                {6, false, false}, {7, false, false}, {8, true, false},  {9, true, true},
                                {10, true, true}, {11, true, true},  {12, false, false}, {13, true, true},
                                {14, true, true}};
  for (const Case& c : cases) {
    // Every case gets a new screen, so that no tint or panel left by the frame before can pass for
    // this one's.
    auto fresh = quorant::makeRef<Inventory>(*game, *world);
    game->inventario = fresh;
    fresh->set_currentFrame(c.frame);
    auto tint = fresh->backgroundEntity->quadAt(0);
    // The tint counts only if it covers the whole 552 x 414 scene, since a frame without one may
    // still have a quad in first place.
    const bool tinted = tint && tint->size.x == 552 && tint->size.y == 414;
    EXPECT_EQ(tinted, c.tint) << c.frame;
    if (tinted) {
      const auto& m = fresh->backgroundEntity->transform.values;
      EXPECT_EQ((At{tint->position.x + m[12], tint->position.y + m[13]}), (At{0, 0})) << c.frame;
      const std::vector<double>& offset = fresh->backgroundEntity->extraValues("colorOffset");
      EXPECT_NEAR(offset[3], 0.3, 1e-9);
      EXPECT_NEAR(offset[7], 0.5, 1e-9);
    }
    EXPECT_EQ(fresh->backgroundEntityRect.get_width(), c.panel ? 326 : 0) << c.frame;
    auto panel = fresh->backgroundEntity->quadAt(5);
    // A quad can exist without being drawn, so `used` is checked as well. Quad 5 is the middle of
    // the nine slices.
    EXPECT_EQ(panel && panel->used, c.panel) << c.frame;
  }
}

TEST_F(InventoryScreenTest, AResizePlacesEverythingAgainTheSameWayEveryTime) {
  world->gamemode = 1;
  inv->gotoAndStop(2);
  // An odd width gives a centre of 276.5, and the half pixel is kept: the picture and the slots
  // both move by 0.5, so they stay lined up.
  sceneSize(553, 414);
  EXPECT_EQ(corner(*inv->inventoryEntity, "inventory"), (At{122.5, 171}));
  EXPECT_EQ(slotAt("i1"), (At{140.5, 332}));

  sceneSize(1104, 828);
  // A copy of the values, because the entity is kept and the next resize writes to the same
  // transform.
  const std::vector<double> once(inv->inventoryEntity->transform.values.begin(),
                                 inv->inventoryEntity->transform.values.end());
  const At trash = corner(*inv->inventoryTrashEntity, "inventory_single");
  // A second resize at the same size must change nothing. Positions are worked out from the scene
  // each time, and adding to the old ones would make them drift.
  inv->resize();
  EXPECT_EQ(std::vector<double>(inv->inventoryEntity->transform.values.begin(),
                                inv->inventoryEntity->transform.values.end()),
            once);
  EXPECT_EQ(corner(*inv->inventoryTrashEntity, "inventory_single"), trash);
  // The anchor is now (552, 407), and the slot keeps its distance from it: 552 - 136 = 416 and 407
  // + 132 = 539. Things are moved by a larger scene, not scaled.
  EXPECT_EQ(slotAt("i1"), (At{416, 539}));
  EXPECT_EQ(corner(*inv->inventoryEntity, "inventory"), (At{398, 378}));
  auto tint = inv->backgroundEntity->quadAt(0);
  EXPECT_EQ((At{tint->size.x, tint->size.y}), (At{1104, 828}));
}

TEST_F(InventoryScreenTest, BeforeAnyFrameAResizeOnlyMakesTheEmptyPanel) {
  inv->resize();
  // The background entity is made with the first frame, so a resize before that has to cope with a
  // null one.
  EXPECT_FALSE(inv->backgroundEntity);
  EXPECT_FALSE(inv->slotPositions.has_value());
  EXPECT_EQ(inv->backgroundEntityRect.get_width(), 0);
}

TEST_F(InventoryScreenTest, MakingAScreenLeavesTheSlotsWaitForAReleaseAsItWas) {
  for (const bool waiting : {false, true}) {
    // The flag is shared by all slots, so both values are tried: building a screen must neither
    // set it nor clear it.
    ItemSlot::globallyWaitingForMouseUp = waiting;
    auto fresh = quorant::makeRef<Inventory>(*game, *world);
    EXPECT_EQ(fresh->currentFrame, 1);
    EXPECT_EQ(ItemSlot::globallyWaitingForMouseUp, waiting) << "no click opened or closed a screen";
  }
  // Cleared by hand, so that the check below sees the flag being set by the opening of the frame
  // and not left over from the loop.
  ItemSlot::globallyWaitingForMouseUp = false;
  inv->gotoAndStop(2);
  EXPECT_TRUE(ItemSlot::globallyWaitingForMouseUp) << "the click that opened the frame must not act on its slots";
}

TEST_F(InventoryScreenTest, AScreenWithoutASceneOpensAndIsPlacedByTheResizeThatFollowsTheScene) {
  const Ref<quorant::Scene> scene = game->scene;
  const Ref<Inventory> shown = game->inventario;  // `inv`, opened below with the scene there
  // The scene is taken away before the screen is built, so the constructor, the opening and the
  // first resize all run without one.
  game->scene = nullptr;
  auto fresh = quorant::makeRef<Inventory>(*game, *world);
  game->inventario = fresh;
  fresh->gotoAndStop(2);
  ASSERT_NE(fresh->slot("i1"), nullptr);
  ASSERT_TRUE(fresh->backgroundEntity);
  EXPECT_EQ(fresh->backgroundEntityRect.get_width(), 326) << "the panel needs no scene";
  fresh->resize();  // still none: nothing moves, nothing breaks
  game->scene = scene;
  fresh->resize();
  // The first screen goes back into the game before it is opened. `shown` has kept it alive while
  // `fresh` was in its place, so `inv` is still valid.
  game->inventario = shown;
  inv->gotoAndStop(2);  // the same frame opened with the scene there
  // The late placement must equal the ordinary one, so the expected positions come from a screen
  // opened with the scene there and not from fixed numbers.
  EXPECT_EQ((At{fresh->slot("i1")->x, fresh->slot("i1")->y}), slotAt("i1"));
  EXPECT_EQ(corner(*fresh->inventoryEntity, "inventory"), corner(*inv->inventoryEntity, "inventory"));
  auto tint = fresh->backgroundEntity->quadAt(0);
  ASSERT_TRUE(tint);
  EXPECT_EQ((At{tint->size.x, tint->size.y}), (At{552, 414}));
}

}  // namespace inventory_screen_test
