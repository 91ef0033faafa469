// The world screen's tooltip boxes: the bottom box's size and place by the pointer, its second
// line, the recipe grids with their slots made once per list, and the right box with the hunt's
// found, secret and missing items.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "items/Item.hpp"
#include "inventory/ItemSlot.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/TextCache.hpp"
#include "ui/Tooltips.hpp"

namespace tooltips_test {

using quorant::Dyn;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Ref;
using varnel::RECIPE_TYPE;

// Shows the bottom and right tooltip boxes through the game, then reads back what each call left
// in its tooltips: frame quads, transforms, slots, items and the render queue. The pointer must be
// set before a bottom box is shown, as the call works out the place from it. Sizes are in frame
// units and places in scene pixels; the frame is drawn at scale 2, hence the many factors of 2 and
// 0.5. Texts are fetched from the text cache under the keys the boxes use.
Dyn stack(const char* type, int32_t count = 1) { return Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record()}); }

// The nine quads of a frame from quad 0: their outer edges in frame units.
struct Box {
  double left, top, right, bottom;
};
// Quad 0 is the top left corner and quad 8 the bottom right one, so those two give the whole
// extent. The pool must hold the nine frame quads first; neither lookup is checked before it is
// dereferenced.
Box frameOf(const QuadPoolEntity& pool) {
  const auto first = *pool.quadAt(0);
  const auto last = *pool.quadAt(8);
  return {first.position.x, first.position.y, last.position.x + last.size.x, last.position.y + last.size.y};
}
Point placeOf(const quorant::Entity& e) { return Point(e.transform.getX(), e.transform.getY()); }
// A point as a pair, for comparing.
std::pair<double, double> xy(const Point& p) { return {p.x, p.y}; }
// Reads the x scale alone, which stands for both axes only while the entity is scaled evenly.
double scaleOf(const quorant::Entity& e) { return e.transform.values[0]; }

class TooltipBoxes : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The expected places at the right edge are worked out from this width.
    ASSERT_EQ(app->scene->get_width(), 552);
    // The hunt's items are static and outlive a test, so they are cleared both before and after
    // each one.
    varnel::ScavengerManager::reset();
  }
  void TearDown() override {
    varnel::ScavengerManager::reset();
    GameFixture::TearDown();
  }
  varnel::Tooltips& tips() { return game->tooltips; }
  void mouse(double x, double y) { app->mouse = Point(x, y); }
  // The text the cache holds under a key, as the box last set it.
  static Ref<quorant::BitmapFontEntity> cached(const char* key, const std::string& text, double scale) {
    // This is a real cache request, so text and scale must match what the box set, or the call
    // itself would change the entity. Leaving out the point and colour keeps those the box
    // applied.
    return varnel::TextCache::get(key, text, std::nullopt, nullptr, std::nullopt, scale);
  }
  bool queued(const Ref<quorant::Entity>& e) {
    // Compares addresses. A match says that the entity is waiting in the queue, not which call put
    // it there.
    for (const Ref<quorant::Entity>& q : app->scene->get_renderQueue())
      if (q.get() == e.get()) return true;
    return false;
  }
};

TEST_F(TooltipBoxes, TheBottomBoxFitsItsTitleAndEndsPastThePointerInsideTheScene) {
  mouse(300, 200);
  game->showBottomTooltip("Pause/Settings");
  auto title = cached("bottomTooltip", "Pause/Settings", 1.625);
  const double cw = title->calculatedWidth, ch = title->calculatedHeight;
  // With no width the box would fall back to its least size, and the checks below would say
  // nothing about the title.
  ASSERT_GT(cw, 0);
  // The title's scene pixels are halved into frame units, then 8 units of padding are added. A
  // title 80 font pixels wide gives 80 * 1.625 * 0.5 + 8 = 73 units, or 146 scene pixels.
  const Point size(std::max(19.0, cw * 1.625 * 0.5 + 8), ch * 1.625 * 0.5 + 8);
  const Box box = frameOf(*tips().bottomTooltipEntity);
  EXPECT_DOUBLE_EQ(box.right - box.left, size.x);
  EXPECT_DOUBLE_EQ(box.bottom - box.top, size.y);
  const Point at = placeOf(*tips().bottomTooltipEntity);
  // The box is 2 * size.x pixels wide, so its right edge lies at 300 + 28 = 328, just past the
  // pointer.
  EXPECT_DOUBLE_EQ(at.x, 300 - 2 * size.x + 28);
  EXPECT_DOUBLE_EQ(at.y, 200);
  EXPECT_EQ(scaleOf(*tips().bottomTooltipEntity), 2);
  EXPECT_EQ(placeOf(*title).x, at.x + 8);
  EXPECT_EQ(placeOf(*title).y, at.y + 12);
  EXPECT_EQ(scaleOf(*title), 1.625);
  // The title needs the higher layer to show over its box.
  EXPECT_EQ(tips().bottomTooltipEntity->layer, 55);
  EXPECT_EQ(title->layer, 56);
  EXPECT_TRUE(queued(tips().bottomTooltipEntity));
  EXPECT_TRUE(queued(title));

  // Near an edge the box stays inside the scene: moved in from the sides, above the pointer at
  // the bottom; the title goes with it.
  struct Edge {
    const char* what;
    // At pointer x 550 the right edge would be 578, so the box moves back to end at 552. At x 5 it
    // would end at 33, but even the narrowest box is 38 pixels wide, so it starts at 0. At y 410
    // it flips and ends on the pointer's row.
    Point pointer, at;
  } edges[] = {
      {"the right edge", {550, 200}, {552 - 2 * size.x, 200}},
      {"the left edge", {5, 200}, {0, 200}},
      {"the bottom", {300, 410}, {300 - 2 * size.x + 28, 410 - 2 * size.y}},
  };
  for (const Edge& e : edges) {
    mouse(e.pointer.x, e.pointer.y);
    game->showBottomTooltip("Pause/Settings");
    EXPECT_EQ(xy(placeOf(*tips().bottomTooltipEntity)), xy(e.at)) << e.what;
    // The title fetched earlier is still the right one, since the cache keeps one entity per key.
    EXPECT_EQ(xy(placeOf(*title)), xy(Point(e.at.x + 8, e.at.y + 12))) << e.what;
  }
  // A narrow title keeps the least width, 19 units.
  game->showBottomTooltip("i");
  // The least width applies to titles under about 13.5 font pixels, where width * 0.8125 + 8 stays
  // below 19.
  const Box narrow = frameOf(*tips().bottomTooltipEntity);
  EXPECT_EQ(narrow.right - narrow.left, 19);
}

TEST_F(TooltipBoxes, ASecondLineWidensAndDeepensTheBoxUnderTheTitle) {
  mouse(300, 200);
  game->showBottomTooltip("Speed", std::string("a longer second line of text"));
  auto title = cached("bottomTooltip", "Speed", 1.625);
  auto second = cached("bottomTooltipSmall", "a longer second line of text", 1);
  // The second line is drawn at scale 1, so its size is only halved. The wider of the two lines
  // decides the width; the height gains the second line and 4 more units.
  const Point size(std::max({19.0, title->calculatedWidth * 1.625 * 0.5 + 8, second->calculatedWidth * 0.5 + 8}),
                   title->calculatedHeight * 1.625 * 0.5 + 8 + second->calculatedHeight * 0.5 + 4);
  const Box box = frameOf(*tips().bottomTooltipEntity);
  EXPECT_DOUBLE_EQ(box.right - box.left, size.x);
  EXPECT_DOUBLE_EQ(box.bottom - box.top, size.y);
  const Point at = placeOf(*tips().bottomTooltipEntity);
  EXPECT_DOUBLE_EQ(placeOf(*second).x, at.x + 8);
  // Places are in scene pixels, so the title's full scaled height counts here, not half of it as
  // in the box size. The gap between the lines is 4 pixels.
  EXPECT_DOUBLE_EQ(placeOf(*second).y, at.y + 12 + title->calculatedHeight * 1.625 + 4);
  EXPECT_TRUE(queued(second));
  // An empty second line, like none, adds nothing.
  game->showBottomTooltip("Speed", std::string());
  EXPECT_DOUBLE_EQ(frameOf(*tips().bottomTooltipEntity).bottom - frameOf(*tips().bottomTooltipEntity).top,
                   title->calculatedHeight * 1.625 * 0.5 + 8);
}

TEST_F(TooltipBoxes, RecipeGridsPlaceTheirSlotsAndTheSameListMakesThemOnce) {
  for (const char* grid : {"inventory_crafting", "inventory_craftingtable"})
    quorant::AssetManager::loadImage(std::string("assets/images/ui/") + grid + ".png", grid);
  // The decodes are waited for before the posted work runs, so that anything they post is there to
  // be run and the grid pictures are ready for the first box.
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
  mouse(300, 200);
  struct Case {
    RECIPE_TYPE type;
    Dyn recipe;
    // The first two are in frame units, so 45 adds 90 scene pixels of height. The raise is in
    // scene pixels, measured up from the box's bottom edge.
    double minWidth, extraHeight, gridRaise;
    std::vector<std::pair<std::string, Point>> slots;
  };
  // A list holds the inputs row by row and the result last; a null input gets no slot but still
  // takes up its index. In the small grid recipeIn3 is column 1, row 1: x 34, y -36 + 34 = -2. In
  // the big one recipeIn7 is column 1, row 2: x -17 + 34 = 17, y -69 + 2 * 35 = 1.
  const Case cases[] = {
      {RECIPE_TYPE::SMALL_CRAFTING,
       Dyn::array({stack("wp"), Dyn(), stack("wp"), stack("wp"), stack("craft")}),
       70, 45, 50,
       {{"recipeIn0", Point(0, -36)}, {"recipeIn2", Point(0, -2)}, {"recipeIn3", Point(34, -2)},
        {"recipeOut", Point(78, -19)}}},
      {RECIPE_TYPE::BIG_CRAFTING,
       Dyn::array({stack("r"), stack("r"), stack("r"), Dyn(), stack("st"), Dyn(), Dyn(), stack("st"), stack("r"),
                   stack("StonePickaxe")}),
       85, 60, 65,
       {{"recipeIn0", Point(-17, -69)}, {"recipeIn1", Point(17, -69)}, {"recipeIn2", Point(51, -69)},
        {"recipeIn4", Point(17, -34)}, {"recipeIn7", Point(17, 1)}, {"recipeIn8", Point(51, 1)},
        {"recipeOut", Point(95, -34)}}},
  };
  for (const Case& c : cases) {
    game->showBottomTooltip("Recipe", std::nullopt, c.type, c.recipe);
    auto title = cached("bottomTooltip", "Recipe", 1.625);
    const Point size(std::max(c.minWidth, title->calculatedWidth * 1.625 * 0.5 + 8),
                     title->calculatedHeight * 1.625 * 0.5 + 8 + c.extraHeight);
    const Box box = frameOf(*tips().bottomTooltipEntity);
    EXPECT_DOUBLE_EQ(box.right - box.left, size.x);
    EXPECT_DOUBLE_EQ(box.bottom - box.top, size.y);
    // The box keeps the pointer's row as its top because it fits below y 200; a flipped box would
    // need another y here.
    const Point at(300 - 2 * size.x + 28, 200);
    const auto& slots = tips().bottomTooltipInventorySlots;
    // Equal counts, with every expected key found below, prove that the null inputs made no slots.
    ASSERT_EQ(slots.size(), c.slots.size());
    for (const auto& [key, p] : c.slots) {
      ASSERT_TRUE(slots.count(key)) << key;
      EXPECT_EQ(slots.at(key)->x, p.x) << key;
      EXPECT_EQ(slots.at(key)->y, p.y) << key;
      EXPECT_EQ(slots.at(key)->size, 1.67169);
      EXPECT_FALSE(slots.at(key)->empty) << key;
    }
    const bool small = c.type == RECIPE_TYPE::SMALL_CRAFTING;
    const Ref<quorant::Entity>& grid =
        small ? tips().bottomTooltipCraftingEntitySmall : tips().bottomTooltipCraftingEntityBig;
    ASSERT_TRUE(grid);
    // One size.x from the left is the middle of the box, as it is two wide in pixels. Flooring
    // puts the grid on whole pixels.
    EXPECT_EQ(xy(placeOf(*grid)), xy(Point(std::floor(at.x + size.x), std::floor(at.y + 2 * size.y - c.gridRaise))));
    EXPECT_EQ(scaleOf(*grid), 1.718);
    // Both grids share this origin, 40 pixels left of the middle and 32 above the bottom; the
    // slots' own positions make up the difference.
    const Point pools(std::floor(at.x + size.x - 40), std::floor(at.y + 2 * size.y - 32));
    EXPECT_EQ(xy(placeOf(*tips().bottomTooltipSlotsEntity)), xy(pools));
    EXPECT_EQ(xy(placeOf(*tips().bottomTooltipItemNumbersEntity)), xy(pools));
    EXPECT_EQ(xy(placeOf(*tips().bottomTooltipItemsEntity)), xy(pools));
    EXPECT_DOUBLE_EQ(scaleOf(*tips().bottomTooltipItemsEntity), 17.5067175);
    for (const auto& e : {grid, Ref<quorant::Entity>(tips().bottomTooltipSlotsEntity.get()),
                          Ref<quorant::Entity>(tips().bottomTooltipItemsEntity.get()),
                          Ref<quorant::Entity>(tips().bottomTooltipItemNumbersEntity.get())})
      EXPECT_TRUE(queued(e));
    EXPECT_TRUE(tips().lastTooltipRecipeShown.same(c.recipe));
  }

  // One list object over 100 frames: its slots are made once.
  const Dyn recipe = cases[0].recipe;
  // The big recipe was shown last, so this call lays the small one out anew.
  game->showBottomTooltip("Recipe", std::nullopt, RECIPE_TYPE::SMALL_CRAFTING, recipe);
  // Held here, so that a slot made again cannot take the same address.
  const Ref<varnel::ItemSlot> made = tips().bottomTooltipInventorySlots.at("recipeOut");
  for (int f = 0; f < 100; ++f) game->showBottomTooltip("Recipe", std::nullopt, RECIPE_TYPE::SMALL_CRAFTING, recipe);
  EXPECT_EQ(tips().bottomTooltipInventorySlots.at("recipeOut").get(), made.get());
  // A box without a recipe forgets the list, so the next one lays it out again.
  game->showBottomTooltip("Plain");
  EXPECT_TRUE(tips().lastTooltipRecipeShown.isNull());
  game->showBottomTooltip("Recipe", std::nullopt, RECIPE_TYPE::SMALL_CRAFTING, recipe);
  EXPECT_NE(tips().bottomTooltipInventorySlots.at("recipeOut").get(), made.get());
  // A null result has no slot.
  game->showBottomTooltip("Recipe", std::nullopt, RECIPE_TYPE::SMALL_CRAFTING,
                          Dyn::array({stack("wp"), Dyn(), Dyn(), Dyn(), Dyn()}));
  // The four slots of the list before are gone too, not just left unfilled.
  EXPECT_EQ(tips().bottomTooltipInventorySlots.size(), 1u);
  EXPECT_TRUE(tips().bottomTooltipInventorySlots.count("recipeIn0"));
}

TEST_F(TooltipBoxes, TheRightBoxWithoutTitleOrMarkersIsItsSmallestFrame) {
  game->showRightTooltip("", Point(400, 100), Dyn());
  const Box box = frameOf(*tips().rightTooltipEntity);
  // The least inner width of 19 units plus 12 of border; the height is the bare 4.
  EXPECT_EQ(box.right - box.left, 31);
  EXPECT_EQ(box.bottom - box.top, 4);
  // The right edge meets the anchor, as 31 units are 62 pixels, and the top lies 16 pixels above
  // it.
  EXPECT_EQ(xy(placeOf(*tips().rightTooltipEntity)), xy(Point(400 - 62, 100 - 16)));
  EXPECT_TRUE(queued(tips().rightTooltipEntity));
  EXPECT_FALSE(tips().rightTooltipItemsEntity);
  // An anchor near the top-left corner: the box moves in.
  game->showRightTooltip("", Point(30, 4), Dyn());
  // Its own rule would give x 30 - 62 = -32 and y 4 - 16 = -12, so both are raised to 0.
  EXPECT_EQ(xy(placeOf(*tips().rightTooltipEntity)), xy(Point(0, 0)));
}

TEST_F(TooltipBoxes, TheRightBoxMarksFoundSecretAndMissingItemsOfTheHunt) {
  auto hunted = [](const char* type) {
    auto item = std::make_shared<varnel::Scavenger_Item>(type);
    item->item = stack(type);
    return item;
  };
  // Five items to find; the third is still secret.
  varnel::ScavengerManager::items = {hunted("dt"), hunted("wp"), nullptr, hunted("r"), hunted("st")};
  // Found: the first, the second and the secret third.
  const Dyn markers = Dyn::array({Dyn(true), Dyn(true), Dyn(true), Dyn(), Dyn()});
  const Point anchor(400, 100);
  game->showRightTooltip("Alex", anchor, markers);
  auto title = cached("rightTooltip", "Alex", 1.625);
  // The units differ: tw is in frame units, while th stays in scene pixels and is halved where the
  // box height needs it.
  const double tw = title->calculatedWidth * 1.625 * 0.5, th = title->calculatedHeight * 1.625 + 8;
  // Five markers of 16 pixels take 40 units, so the box is 52 units wide unless the title needs
  // more than 40. The last 12 units of height make room for the row of items.
  const double w = std::max({19.0, tw, 5 * 16 * 0.5}) + 12, h = th * 0.5 + 4 + 12;
  const Box box = frameOf(*tips().rightTooltipEntity);
  EXPECT_DOUBLE_EQ(box.right - box.left, w);
  EXPECT_DOUBLE_EQ(box.bottom - box.top, h);
  const Point at(anchor.x - 2 * w, anchor.y - 16);
  EXPECT_EQ(xy(placeOf(*tips().rightTooltipEntity)), xy(at));
  EXPECT_EQ(xy(placeOf(*title)), xy(Point(at.x + 8, at.y + 8)));

  // After the frame's nine quads: the secret item's question mark, then two crosses.
  auto mark = [&](int32_t quad) { return *tips().rightTooltipEntity->quadAt(quad); };
  // Marks are placed in pixels from the box's left edge, then halved: for index 2, (32 + 11.5) *
  // 0.5 = 21.75 units.
  EXPECT_EQ(mark(9).position.x, (16 * 2 + 11.5) * 0.5);
  EXPECT_EQ(mark(9).position.y, (th + 9.5) * 0.5);
  EXPECT_EQ(mark(9).size.x, 6);
  // The crosses belong to indexes 3 and 4, the two markers that are null.
  EXPECT_EQ(mark(10).position.x, (16 * 3 + 15) * 0.5);
  EXPECT_EQ(mark(11).position.x, (16 * 4 + 15) * 0.5);
  EXPECT_EQ(mark(11).size.x, 1.5);
  // Exactly three marks follow the frame: quad 12 is either unused or beyond the pool's end.
  EXPECT_TRUE(tips().rightTooltipEntity->isFree(12) || tips().rightTooltipEntity->size() == 12);

  // One drawn item per marker; the found ones show the hunt's item, the others air.
  const auto& items = tips().rightTooltipItems;
  // Stops the test here on a wrong count, before the indexing below.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0]->get_type(), "dt");
  EXPECT_EQ(items[1]->get_type(), "wp");
  // Found but still secret, so the item stays hidden as air and the question mark stands in its
  // place.
  EXPECT_EQ(items[2]->get_type(), "air");
  EXPECT_EQ(items[3]->get_type(), "air");
  // Items are placed in cells; the pool's scale of 16 turns cell 1 into 16 pixels.
  EXPECT_EQ(items[1]->x, 1);
  EXPECT_EQ(xy(placeOf(*tips().rightTooltipItemsEntity)), xy(Point(std::floor(at.x + 8), std::floor(at.y + th + 8))));
  EXPECT_EQ(scaleOf(*tips().rightTooltipItemsEntity), 16);
  EXPECT_TRUE(queued(tips().rightTooltipItemsEntity));

  // The same list again keeps its items; a null list forgets it, so the next call makes anew.
  const Ref<varnel::Item> first = items[0];
  game->showRightTooltip("Alex", anchor, markers);
  EXPECT_EQ(tips().rightTooltipItems[0].get(), first.get());
  game->showRightTooltip("Alex", anchor, Dyn());
  EXPECT_TRUE(tips().lastRightTooltipItemsShown.isNull());
  game->showRightTooltip("Alex", anchor, markers);
  // The old item is still held by first, so a new one cannot reuse its address and pass for it.
  EXPECT_NE(tips().rightTooltipItems[0].get(), first.get());
}

}  // namespace tooltips_test
