// The HUD's quads and texts as its pools and the text cache hold them, on the 552 x 414 game
// scene: the hotbar built on the first frame and laid out again after a resize, its pointer
// handling, the status bars, the held item's name, the boss bar, the reticle, the sign board
// and a potion's effect lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "globalsave/GlobalSave.hpp"
#include "hud/Hud.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Vector3.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace hud_test {

using quorant::Dyn;
using quorant::Point;
using quorant::QuadPoolEntity;

// Tolerance for positions worked out in doubles. Checks that use EXPECT_EQ on a coordinate instead
// expect a value that comes out exact.
constexpr double EPS = 1e-9;

// An inventory stack is a list of four in this order: type, count, damage, extra record. The order
// matters because entries are read by position.
Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), Dyn::record()});
}
// A worn piece has no count, so its damage sits at index 1, where a stack holds its count. The two
// builders cannot stand in for each other.
Dyn piece(const char* type, int32_t damage = 0) { return Dyn::array({Dyn(type), Dyn(damage), Dyn::record()}); }

// Where a transform puts a point.
Point place(const quorant::Matrix4& m, double x, double y) {
  // apply() changes the vector in place, so the mapped point is read back from v afterwards.
  quorant::Vector3 v(x, y, 0);
  m.apply(v);
  return Point(v.x, v.y);
}

// Shared ground for the HUD tests: a survival world from GameFixture, plus helpers that read back
// what a frame left in the quad pools, the text cache and the scene's render queue.
// GlobalSave::hideGUI is static and outlives a test, so the fixture saves it and puts it back.
class HudFixture : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Survival mode, since creative leaves out the hearts, drumsticks and air bubbles that many
    // tests count.
    world->gamemode = 0;
    hideGUI = varnel::GlobalSave::hideGUI;
  }
  void TearDown() override {
    // TearDown runs even when an ASSERT ends a test early, so a test that hid the interface cannot
    // leave it hidden for the next one.
    varnel::GlobalSave::hideGUI = hideGUI;
    GameFixture::TearDown();
  }
  varnel::Hud& hud() { return game->hud; }
  // The quads of a pool in use, in slot order.
  static std::vector<QuadPoolEntity::Quad> used(const QuadPoolEntity& pool) {
    std::vector<QuadPoolEntity::Quad> out;
    // Slots not in use are skipped, so an index into the result counts drawn quads and may differ
    // from the pool's slot number.
    for (int32_t i = 0; i < pool.size(); ++i)
      if (auto q = pool.quadAt(i); q && q->used) out.push_back(*q);
    return out;
  }
  // One frame of the hotbar's bars: the icon quads in the order the bars add them.
  std::vector<QuadPoolEntity::Quad> icons() {
    // This runs a real frame and not a mere read: each call moves the popping bubble on. With no
    // experience fills the result holds ten bar segments at 0 to 9, hearts at 10 to 19, drumsticks
    // at 20 to 29, and from 30 the armour or the bubbles. Every experience fill shifts what
    // follows by one.
    app->scene->clear();
    hud().renderHotbar();
    return used(*hud().hudEntity);
  }
  bool queued(const quorant::Ref<quorant::Entity>& e) {
    // Compares identity, not content. A null entity matches no queued one, so a "not queued" check
    // means something only once the entity exists.
    for (const quorant::Ref<quorant::Entity>& q : app->scene->get_renderQueue())
      if (q.get() == e.get()) return true;
    return false;
  }
  static quorant::Ref<quorant::BitmapFontEntity> cached(const char* id) {
    // find() rather than at(), so a text that has not been cached gives null and the caller can
    // assert on it.
    auto it = varnel::TextCache::entityCache.find(id);
    return it == varnel::TextCache::entityCache.end() ? nullptr : it->second.entity;
  }
  // The window and the game scene at w x h, the world screen laid out for it.
  void layOut(int w, int h) {
    // game->resize() takes no size, so the window and the scene get theirs first.
    platform->resize(w, h);
    app->scene->setup2D(w, h, quorant::Color(0xFF000000u));
    game->resize();
  }
  bool hideGUI = false;
};

// --- set-up and hotbar ---

TEST_F(HudFixture, TheFirstFrameBuildsTheHotbarWithTheSelectedSlotLitAndAResizeKeepsItCentred) {
  // Both are set before the first frame, so the slots must pick up the selection and the stack
  // while they are being built.
  world->selectedInventoryItem = 3;
  world->inventoryList.set(0, stack("dt", 5));
  // The hotbar is built lazily: there is no entity until renderHUD() runs once.
  EXPECT_FALSE(hud().hotbarEntity);
  game->renderHUD();
  ASSERT_TRUE(hud().hotbarEntity);
  ASSERT_EQ(hud().hotbarSlots.size(), 9u);
  for (int32_t i = 0; i < 9; ++i) {
    const varnel::ItemSlot& slot = *hud().hotbarSlots[static_cast<size_t>(i)];
    EXPECT_EQ(slot.number, i);
    EXPECT_TRUE(slot.mini);
    // The slots point at the HUD's own vector, not at a copy, so it has to stay at the same
    // address while they live.
    EXPECT_EQ(slot.hotbarRow, &hud().hotbarSlots) << "a press reaches the rest of the row";
    EXPECT_EQ(slot.hovering, i == 3) << i;
  }
  EXPECT_EQ(hud().hotbarSlots[0]->get_type(), "dt");
  EXPECT_EQ(hud().hotbarSlots[0]->get_count(), 5);

  // The picture is 189 x 22 texels drawn at 1.649: 311.661 x 36.278. Centred on 552 the left edge
  // is (552 - 311.661) / 2 = 120.1695, and standing on the bottom the top is 414 - 36.278 =
  // 377.722.
  const quorant::Rectangle& bar = hud().hotbarBounds;
  EXPECT_NEAR(bar.x, 120.1695, EPS);
  EXPECT_NEAR(bar.y, 377.722, EPS);
  EXPECT_NEAR(bar.get_width(), 311.661, EPS);
  EXPECT_NEAR(bar.get_height(), 36.278, EPS);
  // The button's hit area is the last 14 pixels of the bar: 120.1695 + 311.661 - 14 = 417.8305.
  const quorant::Rectangle& button = hud().inventoryButtonBounds;
  EXPECT_NEAR(button.x, 417.8305, EPS);
  EXPECT_EQ(button.get_width(), 14);
  EXPECT_NEAR(button.y, 377.722, EPS);
  EXPECT_NEAR(button.get_height(), 36.278, EPS);
  // Slot centres are 20 texels apart, 20 * 1.649 = 32.98 pixels, so slot 8 lies 8 * 32.98 = 263.84
  // to the right of slot 0.
  EXPECT_NEAR(hud().hotbarSlots[0]->x, 137.484, EPS);
  EXPECT_NEAR(hud().hotbarSlots[0]->y, 395.51, EPS);
  EXPECT_NEAR(hud().hotbarSlots[8]->x, 401.324, EPS);
  EXPECT_NEAR(hud().hotbarSlots[8]->y, 395.51, EPS);

  // The picture: the bar and the button side by side, enlarged onto the bottom centre.
  const auto barQuad = *hud().hotbarEntity->quadAt(0);
  const auto buttonQuad = *hud().hotbarEntity->quadAt(1);
  EXPECT_EQ(barQuad.texSize.x, 180);
  EXPECT_EQ(barQuad.size.x, 180);
  EXPECT_EQ(buttonQuad.position.x, 180);
  EXPECT_EQ(buttonQuad.texPosition.x, 180);
  EXPECT_EQ(buttonQuad.size.x, 9);
  EXPECT_EQ(buttonQuad.size.y, 22);
  // The bar's 180 texels and the button's 9 make 189, so mapping (0, 0) and (189, 22) gives the
  // corners of the whole picture.
  const Point corner = place(hud().hotbarEntity->transform, 0, 0);
  const Point end = place(hud().hotbarEntity->transform, 189, 22);
  EXPECT_NEAR(corner.x, 120.1695, EPS);
  EXPECT_NEAR(corner.y, 377.722, EPS);
  EXPECT_NEAR(end.x, 431.8305, EPS);
  EXPECT_NEAR(end.y, 414, EPS);

  // Drawn in the frame that built it, each pool on its layer.
  EXPECT_EQ(hud().hudEntity->layer, 7);
  // The layers stack upwards: bar, slot frames, items, counts. If two swapped, an item would cover
  // its own count or a frame its item.
  EXPECT_EQ(hud().hotbarEntity->layer, 7);
  EXPECT_EQ(hud().hotbarSlotEntity->layer, 8);
  EXPECT_EQ(hud().hotbarItemEntity->layer, 9);
  EXPECT_EQ(hud().hotbarNumberEntity->layer, 10);
  EXPECT_NEAR(hud().hotbarItemEntity->transform.values[0], 17.5067175, EPS);
  for (const auto& pool :
       {hud().hudEntity, hud().hotbarEntity, hud().hotbarSlotEntity, hud().hotbarItemEntity, hud().hotbarNumberEntity})
    EXPECT_TRUE(queued(pool));

  // Twice the size: the bar, the button and the slots follow.
  layOut(1104, 828);
  // The scale does not grow with the window. The bar keeps its 311.661 pixels, so the new left
  // edge is (1104 - 311.661) / 2 = 396.1695, and each slot moves right by half the added width,
  // 276.
  EXPECT_NEAR(hud().hotbarBounds.x, 396.1695, EPS);
  EXPECT_NEAR(hud().hotbarBounds.y, 791.722, EPS);
  EXPECT_NEAR(hud().inventoryButtonBounds.x, 693.8305, EPS);
  EXPECT_NEAR(hud().hotbarSlots[0]->x, 413.484, EPS);
  EXPECT_NEAR(hud().hotbarSlots[0]->y, 809.51, EPS);
  EXPECT_NEAR(hud().hotbarSlots[8]->x, 677.324, EPS);
  EXPECT_NEAR(place(hud().hotbarEntity->transform, 189, 22).y, 828, EPS);
  EXPECT_NEAR(place(hud().hotbarEntity->transform, 0, 0).x, 396.1695, EPS);
}

TEST_F(HudFixture, ThePointerSelectsASlotAndOpensTheInventoryOnlyOnAReleaseOverTheButton) {
  open();
  loadSound("tick");
  frame();
  ASSERT_TRUE(hud().hotbarEntity);
  // The pool keeps 24 numbers a quad, so index 24 is the first colour value of quad 1, the button.
  auto buttonColour = [&] { return hud().hotbarEntity->extraValues("color")[24]; };
  // Inside the button's bounds, which run from 417.83 to 431.83 across and from 377.72 to 414
  // down.
  const Point button(424, 395);

  // A press on slot 5 selects it.
  platform->mouseMove(hud().hotbarSlots[5]->x, 395);
  frame();
  platform->mouseDown(hud().hotbarSlots[5]->x, 395);
  frame();
  platform->mouseUp(hud().hotbarSlots[5]->x, 395);
  frame();
  EXPECT_EQ(world->selectedInventoryItem, 5);
  // A hotbar slot's hovering flag marks the selection, so choosing slot 5 must also clear it on
  // the others.
  EXPECT_TRUE(hud().hotbarSlots[5]->hovering);
  EXPECT_FALSE(hud().hotbarSlots[0]->hovering);

  // Over the button: lit, no inventory yet.
  platform->mouseMove(button.x, button.y);
  frame();
  EXPECT_TRUE(hud().wasMouseOverInventoryButton);
  // The lit look scales the colour by 0.9 and adds 0.1, which brightens dark texels most and
  // leaves white at 1.
  EXPECT_DOUBLE_EQ(buttonColour(), 0.9);
  EXPECT_DOUBLE_EQ(hud().hotbarEntity->extraValues("colorOffset")[24], 0.1);
  // Frame 1 is the closed inventory: hovering alone must not change it.
  EXPECT_EQ(game->inventario->currentFrame, 1);

  // Pressed there and released elsewhere: nothing opens, and the look goes back.
  platform->mouseDown(button.x, button.y);
  frame();
  // The move and the release fall in the same frame, so the place of the release decides, not the
  // place of the press.
  platform->mouseMove(300, 200);
  platform->mouseUp(300, 200);
  frame();
  EXPECT_EQ(game->inventario->currentFrame, 1);
  EXPECT_FALSE(hud().wasMouseOverInventoryButton);
  EXPECT_DOUBLE_EQ(buttonColour(), 1.0);

  // Released over it: the inventory opens; with it open the button is not lit.
  platform->mouseMove(button.x, button.y);
  frame();
  platform->mouseDown(button.x, button.y);
  frame();
  platform->mouseUp(button.x, button.y);
  frame();
  EXPECT_NE(game->inventario->currentFrame, 1);
  // The inventory opened during the frame before. One more frame works out the button's look with
  // it open, while the pointer still rests on the button.
  frame();
  EXPECT_FALSE(hud().wasMouseOverInventoryButton);
  EXPECT_DOUBLE_EQ(buttonColour(), 1.0);
}

TEST_F(HudFixture, HiddenInterfaceDrawsNoHotbarBarsOrMessageButTheBossBarStill) {
  // Builds the pools while the interface still shows. Without this the entities would be null and
  // the checks below would pass without proving anything.
  game->renderHUD();
  game->itemMessageChangeItem("Dirt");
  varnel::GlobalSave::hideGUI = true;
  // Any frame above 1 makes the boss bar show; 51 fills half of it.
  hud().bossBarFrame = 51;
  app->scene->clear();
  game->renderHUD();
  game->renderBossBar();
  EXPECT_FALSE(queued(hud().hotbarEntity));
  EXPECT_FALSE(queued(hud().hudEntity));
  EXPECT_EQ(hud().itemMessageCountdown, 100) << "a hidden HUD holds the message where it was";
  EXPECT_TRUE(queued(hud().bossBarEntity));
}

// --- status bars ---

TEST_F(HudFixture, HeartsFillByHalvesAndShakeWhenLow) {
  // One heart stands for two points of health, so 19 gives nine full and one half. Hearts shake at
  // 6 and below and stand still at 7. The offset is a sine times 2.8 / (health + 1): at tick 8
  // heart 0's sine is sin(4.6) = -0.99369, giving -0.3975 at health 6 (divided by 7) and -1.3912
  // at health 1 (divided by 2). At health -1 that divisor would be 0.
  struct Case {
    int32_t health;
    int32_t tick;
    bool hardcore;
    int full, half;
    double shake0;  // heart 0's offset from y 350
    bool still;
  } cases[] = {
      {20, 0, false, 10, 0, 0, true},
      {19, 0, false, 9, 1, 0, true},
      {0, 0, false, 0, 0, 0, false},
      {7, 8, false, 3, 1, 0, true},
      {6, 8, false, 3, 0, -0.3974764, false},
      {1, 8, false, 0, 1, -1.3911674, false},
      {20, 0, true, 10, 0, 0, true},
      // A blow larger than the health left keeps -1 through the dying frames: the hearts stand
      // still instead of flying off to an infinite offset.
      {-1, 8, false, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    world->health = c.health;
    world->tick = c.tick;
    world->hardcore = c.hardcore;
    const auto all = icons();
    // Fatal, because the loops below index up to 19 without another check.
    ASSERT_GE(all.size(), 30u);
    // After the experience bar's ten empty segments: the ten hearts.
    int full = 0, half = 0;
    for (int i = 0; i < 10; ++i) {
      const auto& heart = all[static_cast<size_t>(10 + i)];
      // The row starts 4 pixels inside the bar's left edge at 120.1695. Hearts 11.34 wide on a
      // step of 12 leave a small gap.
      EXPECT_NEAR(heart.position.x, 124.1695 + 12 * i, EPS) << c.health;
      EXPECT_TRUE(std::isfinite(heart.position.y)) << c.health;
      // Hardcore hearts sit 9 texels lower in the sheet with the same columns, so the counts below
      // work for both kinds.
      EXPECT_EQ(heart.texPosition.y, c.hardcore ? 66 : 57) << c.health;
      EXPECT_NEAR(heart.size.x, 11.34, 1e-9);
      // Column 98 is a full heart and 89 a half one. An empty heart adds to neither count.
      full += heart.texPosition.x == 98;
      half += heart.texPosition.x == 89;
    }
    EXPECT_EQ(full, c.full) << c.health;
    EXPECT_EQ(half, c.half) << c.health;
    // The expected offsets are written to seven decimals, hence the wider tolerance.
    EXPECT_NEAR(all[10].position.y, 350 + c.shake0, 1e-7) << c.health;
    // Heart 0 alone could rest at 350 by its phase, as it does at tick 0, so a still row is
    // checked on all ten.
    if (c.still) {
      for (int i = 0; i < 10; ++i) EXPECT_EQ(all[static_cast<size_t>(10 + i)].position.y, 350) << c.health;
    }
  }
}

TEST_F(HudFixture, DrumsticksFillFromTheRightAndTakeThePoisonedLook) {
  // 150 lights two whole icons, the two nearest the right end.
  world->food = 150;
  auto all = icons();
  for (int i = 0; i < 10; ++i) {
    const auto& drumstick = all[static_cast<size_t>(20 + i)];
    // The row starts 11 pixels inside the bar's right edge, 431.8305 - 11 = 420.8305, and runs
    // leftwards, so icon 0 is the rightmost.
    EXPECT_NEAR(drumstick.position.x, 420.8305 - 12 * i, EPS);
    EXPECT_EQ(drumstick.texPosition.x, i < 2 ? 107 : 98) << i;
    EXPECT_EQ(drumstick.texPosition.y, 48);
  }
  // Food 150 trembles; at tick 0 the first drumstick's phase is 0.
  EXPECT_EQ(all[20].position.y, 350);
  // The tremble is divided by food / 50 + 1, here 150 / 50 + 1 = 4. sin(3.7) * 2.8 / 4 is about
  // -0.371, so the second drumstick stands slightly above the row.
  EXPECT_NEAR(all[21].position.y, 350 + std::sin(3.7) * 2.8 / 4, 1e-9);
  // The poison record needs no level to change the look. Only the filled icons take column 116;
  // the empty ones stay at 98.
  world->effects.set("poison", Dyn::record({{"duration", Dyn(10)}}));
  all = icons();
  EXPECT_EQ(all[20].texPosition.x, 116);
  EXPECT_EQ(all[21].texPosition.x, 116);
  EXPECT_EQ(all[22].texPosition.x, 98);

  // Still from 301 up.
  world->food = 301;
  // At tick 0 the first drumstick's phase is 0 and it would rest at 350 even while trembling. Tick
  // 8 makes the difference between 300 and 301 visible.
  world->tick = 8;
  all = icons();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(all[static_cast<size_t>(20 + i)].position.y, 350);
  world->food = 300;
  all = icons();
  // 300 is the last value that trembles: 300 / 50 + 1 = 7, so the offset is sin(2.3) * 2.8 / 7,
  // about 0.298.
  EXPECT_NEAR(all[20].position.y, 350 + std::sin(2.3) * 2.8 / 7, 1e-9);
}

TEST_F(HudFixture, ArmourIconsCountTheWornPiecesShares) {
  // Replaces the whole list, so no piece of the case before carries over.
  auto set = [&](std::vector<Dyn> pieces) {
    world->armors = Dyn::array();
    for (const Dyn& p : pieces) world->armors.push(p);
  };
  // The count is out of ten icons. A lone unworn diamond cap is worth 3, a full set 9, and wearing
  // that cap down by 500 costs the set one icon.
  struct Case {
    const char* what;
    std::vector<Dyn> pieces;
    int32_t count;
  } cases[] = {
      {"an unworn diamond set",
       {piece("DiamondCap"), piece("DiamondShirt"), piece("DiamondPants"), piece("DiamondShoes")},
       9},
      {"its cap at half its life",
       {piece("DiamondCap", 500), piece("DiamondShirt"), piece("DiamondPants"), piece("DiamondShoes")},
       8},
      {"leather", {piece("LeatherCap"), piece("LeatherShirt"), piece("LeatherPants"), piece("LeatherShoes")}, 4},
      {"dragon scales", {piece("DragonCap"), piece("DragonShirt"), piece("DragonPants"), piece("DragonShoes")}, 10},
      {"nothing worn", {piece("air"), piece("air"), piece("air"), piece("air")}, 0},
      {"a pumpkin", {piece("pk"), piece("air"), piece("air"), piece("air")}, 0},
      // What saves and commands may hold: a piece that is no list, a type that is no text, a
      // kind of a material's name that has no life; the good cap still counts.
      {"odd entries",
       {Dyn(7), Dyn::array({Dyn(3), Dyn(0), Dyn::record()}), piece("DiamondTiara"), piece("DiamondCap")},
       3},
      {"wear past the life", {piece("DiamondCap", 5000), piece("air"), piece("air"), piece("air")}, 0},
  };
  for (const Case& c : cases) {
    set(c.pieces);
    EXPECT_EQ(hud().armorCount(), c.count) << c.what;
    const auto all = icons();
    // Ten experience segments, ten hearts, ten drumsticks, then the armour row when it shows.
    const size_t row = c.count > 0 ? 10 : 0;
    // The exact size shows that a count of 0 leaves the row out altogether, while a count of 1 or
    // more draws all ten icons, the empty ones included.
    ASSERT_EQ(all.size(), 30 + row) << c.what;
    for (size_t i = 0; i < row; ++i) {
      const auto& icon = all[30 + i];
      EXPECT_NEAR(icon.position.x, 420.8305 - 12.0 * static_cast<double>(i), EPS);
      // The armour row sits 13 pixels above the drumsticks' row at 350 and shares their columns.
      EXPECT_EQ(icon.position.y, 337);
      EXPECT_EQ(icon.texPosition.x, static_cast<int32_t>(i) < c.count ? 116 : 107) << c.what << " " << i;
    }
  }
  // The whole value may be of the wrong kind too, not just its entries; that counts as nothing
  // worn.
  world->armors = Dyn("no list");
  EXPECT_EQ(hud().armorCount(), 0);
}

TEST_F(HudFixture, AirBubblesShowWhileShortAndTheLostOnePopsForTwoFramesWithOneSound) {
  loadSound("pop");
  // Draws one frame and returns the sheet column of each bubble: 80 is whole, 89 popping. No
  // armour is worn, so the bubbles start at index 30. Since each call is a frame, the number and
  // order of calls below are part of the test.
  auto bubbles = [&] {
    std::vector<double> clips;
    const auto all = icons();
    for (size_t i = 30; i < all.size(); ++i) {
      EXPECT_EQ(all[i].position.y, 337);
      EXPECT_NEAR(all[i].position.x, 124.1695 + 12.0 * static_cast<double>(i - 30), EPS);
      clips.push_back(all[i].texPosition.x);
    }
    return clips;
  };
  // The carousel holds an entry for a sound once it has been played.
  auto popped = [&] { return game->soundCarousel.contains("pop"); };
  // Air above 10 hides the row; 10 is the first value that shows it, with all ten bubbles whole.
  world->air = 11;
  EXPECT_TRUE(bubbles().empty());
  world->air = 10;
  EXPECT_EQ(bubbles(), std::vector<double>(10, 80));
  EXPECT_FALSE(popped()) << "11 to 10 is silent";

  // Down to 5 (a drop that pops too), settled; then 5 to 4.
  world->air = 5;
  // Four frames are enough for the drop's own frame and the two popping frames to pass, so nothing
  // is left over when air falls to 4.
  for (int f = 0; f < 4; ++f) bubbles();
  ASSERT_TRUE(popped());
  const int32_t before = game->soundCarousel.at("pop");
  world->air = 4;
  EXPECT_EQ(bubbles(), std::vector<double>(4, 80)) << "the drop's own frame";
  const int32_t after = game->soundCarousel.at("pop");
  // Each play moves the sound's index one step round a ring of five, so after 4 comes 0. A single
  // step proves a single sound.
  EXPECT_EQ(after, (before + 1) % 5);
  // Air 4 leaves four whole bubbles, and the lost fifth pops in the place where it stood.
  const std::vector<double> withPop = {80, 80, 80, 80, 89};
  EXPECT_EQ(bubbles(), withPop);
  EXPECT_EQ(bubbles(), withPop);
  EXPECT_EQ(bubbles(), std::vector<double>(4, 80));
  EXPECT_EQ(game->soundCarousel.at("pop"), after) << "played once";
}

TEST_F(HudFixture, ExperienceFillsItsSegmentsAndTheLevelStandsOverItsShadow) {
  auto segments = [&] { return icons(); };
  world->experience = 250;
  auto all = segments();
  // Empty segments 0 to 9, each followed by its fill while one shows.
  int fills = 0;
  // i walks the quads and segment the bar. A filled segment takes two quads and an empty one takes
  // one, so i moves on by two or by one.
  for (size_t i = 0, segment = 0; i < all.size() && segment < 10; ++segment) {
    EXPECT_NEAR(all[i].position.x, 120.1695 + 31.2 * static_cast<double>(segment), 1e-9);
    EXPECT_EQ(all[i].position.y, 365);
    EXPECT_EQ(all[i].texPosition.y, 96);
    // The first and last segments use the end pieces at columns 0 and 60; the eight between repeat
    // the middle piece at 30.
    EXPECT_EQ(all[i].texPosition.x, segment == 0 ? 0 : segment == 9 ? 60 : 30);
    ++i;
    // Row 80 holds the fills and row 96 the empty segments, which tells a fill from the next
    // segment.
    if (i < all.size() && all[i].texPosition.y == 80) {
      EXPECT_LT(segment, 5u);
      EXPECT_EQ(all[i].texSize.x, 30);
      ++fills;
      ++i;
    }
  }
  // A level takes 100 points, so 250 is level 2 and half way to the next: five of the ten
  // segments.
  EXPECT_EQ(fills, 5);
  auto number = cached("xpValue");
  auto shadow = cached("xpValueShadow");
  ASSERT_TRUE(number && shadow);
  EXPECT_EQ(number->text, "2");
  EXPECT_EQ(shadow->text, "2");
  EXPECT_TRUE(queued(number));
  EXPECT_TRUE(queued(shadow));
  EXPECT_EQ(number->layer, 8);
  // Centred on (276, 371.2) and one pixel lower: the cache moves a centred text up by half its
  // scaled height, the same for both.
  EXPECT_NEAR(number->transform.getX(), 276, EPS);
  EXPECT_NEAR(shadow->transform.getX(), 276, EPS);
  EXPECT_NEAR(shadow->transform.getY() - number->transform.getY(), 1, EPS);
  // Undoes the cache's shift: adding half the height at scale 1.4 must lead back to the centre
  // line at 371.2.
  EXPECT_NEAR(number->transform.getY() + number->calculatedHeight * 1.4 / 2, 371.2, 1e-9);

  // Three quarters into level 2: segment 7 cut at its middle.
  world->experience = 275;
  all = segments();
  // 75 of 100 points fill seven and a half segments. Segments 0 to 6 take two quads each, indices
  // 0 to 13; segment 7's empty quad is 14 and its fill 15. That fill starts at 120.1695 + 7 * 31.2
  // = 338.5695.
  const auto half = all[15];
  EXPECT_EQ(half.texPosition.y, 80);
  // The texture is cut to 15 of 30 texels along with the drawn width, 15 * 1.04 = 15.6, so the
  // half fill is cropped and not squeezed.
  EXPECT_EQ(half.texSize.x, 15);
  EXPECT_EQ(half.texSize.y, 10);
  EXPECT_NEAR(half.size.x, 15.6, 1e-9);
  EXPECT_NEAR(half.size.y, 10.4, 1e-9);
  EXPECT_NEAR(half.position.x, 338.5695, 1e-9);

  // Below level 1, no number.
  world->experience = 99;
  // The number was queued by the frame before, so the queue is emptied first. The cached entity
  // itself lives on, which lets the check compare against it.
  app->scene->clear();
  hud().renderHotbar();
  EXPECT_FALSE(queued(number));
}

TEST_F(HudFixture, CreativeShowsOnlyTheExperienceBarAndTheLevel) {
  world->gamemode = 1;
  world->experience = 250;
  // Air this low would show bubbles in survival, so their absence is tested as well.
  world->air = 3;
  const auto all = icons();
  EXPECT_EQ(all.size(), 15u) << "ten segments and five fills";
  // Hearts and drumsticks lie in sheet rows above 80; rows 80 and 96 are the experience bar's.
  for (const auto& q : all) EXPECT_GE(q.texPosition.y, 80);
  EXPECT_TRUE(queued(cached("xpValue")));
}

// --- the held item's name ---

TEST_F(HudFixture, TheItemNameShowsAHundredFramesFadingOverTheLastTenAndAnEmptyNameCutsItShort) {
  game->renderHUD();
  game->itemMessageChangeItem("Dirt");
  std::vector<int> alphas;
  for (int f = 0; f < 100; ++f) {
    app->scene->clear();
    game->renderItemMessage();
    auto text = cached("itemMessage");
    ASSERT_TRUE(text);
    EXPECT_TRUE(queued(text));
    // The fade is in the colour the cache entry keeps, not in the text entity.
    alphas.push_back(varnel::TextCache::entityCache.at("itemMessage").color.get_a());
    if (f == 50) {
      game->itemMessageChangeItem("Dirt");
      // f is 50 after 51 drawn frames, so 100 - 51 = 49 are left.
      EXPECT_EQ(hud().itemMessageCountdown, 49) << "the same name does not restart it";
    }
  }
  // The countdown drops before the alpha is taken. Frame 91 has 9 left: 9 / 10 * 255 = 229.5, cut
  // to 229. The hundredth frame is still queued, with alpha 0.
  EXPECT_EQ(std::vector<int>(alphas.begin(), alphas.begin() + 90), std::vector<int>(90, 255));
  EXPECT_EQ(std::vector<int>(alphas.begin() + 90, alphas.end()),
            (std::vector<int>{229, 204, 178, 153, 127, 102, 76, 51, 25, 0}));
  app->scene->clear();
  game->renderItemMessage();
  EXPECT_FALSE(queued(cached("itemMessage")));
  EXPECT_EQ(cached("itemMessage")->layer, 7);

  game->itemMessageChangeItem("Stone");
  // An empty name with 50 frames left shortens the wait to the ten fading frames; with only 5 left
  // it ends the message at once.
  hud().itemMessageCountdown = 50;
  game->itemMessageChangeItem("");
  EXPECT_EQ(hud().itemMessageCountdown, 10);
  EXPECT_EQ(hud().itemMessageText, "");
  hud().itemMessageCountdown = 5;
  game->itemMessageChangeItem("");
  EXPECT_EQ(hud().itemMessageCountdown, 0);
  // The empty name was remembered as the current one, so "Stone" counts as a change again and
  // starts a full hundred frames.
  game->itemMessageChangeItem("Stone");
  EXPECT_EQ(hud().itemMessageCountdown, 100) << "after an empty slot the same name shows anew";
}

// --- boss bar ---

TEST_F(HudFixture, TheBossBarFillsByItsFrameUnderItsCaption) {
  // Frame 1 is the resting state, in which not even the entity is created.
  hud().bossBarFrame = 1;
  game->renderBossBar();
  EXPECT_FALSE(hud().bossBarEntity) << "frame 1: nothing";
  struct Case {
    int32_t frame;
    double fill;
  } cases[] = {{2, 1}, {51, 50}, {101, 100}};
  // Frame n fills n - 1 of 100 units, so frame 2 shows one unit and frame 101 the full bar.
  for (const Case& c : cases) {
    app->scene->clear();
    hud().bossBarFrame = c.frame;
    game->renderBossBar();
    ASSERT_TRUE(hud().bossBarEntity);
    EXPECT_TRUE(queued(hud().bossBarEntity));
    const auto empty = *hud().bossBarEntity->quadAt(0);
    const auto fill = *hud().bossBarEntity->quadAt(1);
    EXPECT_EQ(empty.texPosition.y, 5);
    EXPECT_EQ(fill.texPosition.y, 0);
    // Texture width and drawn width shrink together, so the fill is cut off at its end and keeps
    // its proportions.
    EXPECT_EQ(fill.texSize.x, c.fill) << c.frame;
    EXPECT_EQ(fill.size.x, c.fill) << c.frame;
    const quorant::Matrix4& t = hud().bossBarEntity->transform;
    const Point from = place(t, empty.position.x, empty.position.y);
    const Point to = place(t, empty.position.x + empty.size.x, empty.position.y + empty.size.y);
    // The bar is 300 pixels wide about the middle of the scene: 276 - 150 = 126 and 276 + 150 =
    // 426.
    EXPECT_EQ(from.x, 126);
    EXPECT_EQ(to.x, 426);
    EXPECT_EQ(from.y, 24);
    EXPECT_EQ(to.y, 39);
    EXPECT_EQ(hud().bossBarEntity->layer, 5);
  }
  auto caption = cached("bossText");
  auto shadow = cached("bossTextShadow");
  ASSERT_TRUE(caption && shadow);
  EXPECT_EQ(caption->text, "Boss Health");
  EXPECT_EQ(caption->transform.getX(), 276);
  EXPECT_EQ(caption->transform.getY(), 3);
  // The caption is drawn at scale 2, so a shadow 2 pixels right and down is off by one pixel of
  // the font.
  EXPECT_EQ(shadow->transform.getX(), 278);
  EXPECT_EQ(shadow->transform.getY(), 5);
  EXPECT_EQ(caption->transform.values[0], 2);
  EXPECT_TRUE(varnel::TextCache::entityCache.at("bossText").color.equals(quorant::Color(0xFFCC00FFu)));
}

// --- reticle ---

TEST_F(HudFixture, TheReticlePointsFromTheAimWithAnUprightPlusAndSnapsToWholePixels) {
  // Player and camera share a point, which puts the player in the middle of the scene at (276,
  // 207). The aim starts 30 pixels above it, at y 177.
  world->worldX = 10;
  world->worldY = -50;
  game->camera = Point(10, -50);
  game->zoom = 30;
  auto lineEnds = [&] {
    // The line's own coordinates run from -25 to 25 along x, so its transform places the middle of
    // the line. It is fetched anew on each call because renderReticle() changes it.
    const quorant::Matrix4& t = game->reticleLine->transform;
    return std::pair{place(t, -25, 0), place(t, 25, 0)};
  };
  auto plusAt = [&] { return place(game->reticlePlus->transform, 0, 0); };
  game->rotAngle = 0;
  game->renderReticle();
  auto [from, to] = lineEnds();
  // The line covers 66 to 116 pixels from the aim's start: 276 + 66 = 342 and 276 + 116 = 392. The
  // plus sits on the far end.
  EXPECT_NEAR(from.x, 342, EPS);
  EXPECT_NEAR(from.y, 177, EPS);
  EXPECT_NEAR(to.x, 392, EPS);
  EXPECT_NEAR(to.y, 177, EPS);
  EXPECT_NEAR(plusAt().x, 392, EPS);
  EXPECT_NEAR(plusAt().y, 177, EPS);
  EXPECT_TRUE(queued(game->reticleLine));
  EXPECT_TRUE(queued(game->reticlePlus));

  game->rotAngle = std::numbers::pi / 2;
  game->renderReticle();
  EXPECT_NEAR(plusAt().x, 276, 1e-9);
  // A quarter turn points down the screen: 177 + 116 = 293.
  EXPECT_NEAR(plusAt().y, 293, 1e-9);
  // Upright: the plus's own x axis still runs along the scene's.
  const Point right = place(game->reticlePlus->transform, 6, 0);
  EXPECT_NEAR(right.x - plusAt().x, 6, 1e-9);
  EXPECT_NEAR(right.y - plusAt().y, 0, 1e-9);

  // The player and the camera floor to whole pixels apart: a pixel left of the unsnapped place.
  world->worldX = 10.51;
  game->camera.x = 10.51;
  game->rotAngle = 0;
  game->renderReticle();
  EXPECT_NEAR(lineEnds().first.x, 341, 1e-9);
  EXPECT_NEAR(plusAt().x, 391, 1e-9);
}

// --- sign board ---

TEST_F(HudFixture, TheSignFadesInOverTwentyFramesAndOutWhenNoSignAsks) {
  std::vector<int> alphas;
  for (int f = 0; f < 20; ++f) {
    // The sign has to be asked for before every renderSign(); a frame without the call starts the
    // fade out.
    game->showSign("Hello there");
    app->scene->clear();
    game->renderSign();
    alphas.push_back(varnel::TextCache::entityCache.at("signText").color.get_a());
  }
  // Each frame adds a twentieth: 255 / 20 = 12.75, cut to 12, then 25.5 to 25, up to 255 on the
  // twentieth.
  EXPECT_EQ(alphas, (std::vector<int>{12,  25,  38,  51,  63,  76,  89,  101, 114, 127,
                                      140, 153, 165, 178, 191, 204, 216, 229, 242, 255}));
  ASSERT_TRUE(hud().signEntity);
  EXPECT_TRUE(queued(hud().signEntity));
  EXPECT_TRUE(varnel::TextCache::entityCache.at("signTextShadow").color.equals(quorant::Color(0xFFD08636u)));
  auto text = cached("signText");
  auto shadow = cached("signTextShadow");
  EXPECT_EQ(text->text, "Hello there");
  EXPECT_EQ(text->maxLineWidth, 127);
  // The text lies over its shadow and both over the board: layers 9, 8 and 7.
  EXPECT_EQ(text->layer, 9);
  EXPECT_EQ(shadow->layer, 8);
  EXPECT_EQ(hud().signEntity->layer, 7);
  EXPECT_EQ(text->transform.getX(), 276);
  // The text starts 6 pixels below the board's top edge: 207 - 151 + 6 = 62.
  EXPECT_EQ(text->transform.getY(), 62);
  EXPECT_EQ(shadow->transform.getY(), 63);
  // The board's top edge 151 pixels above the middle.
  const auto board = *hud().signEntity->quadAt(0);
  EXPECT_EQ(place(hud().signEntity->transform, board.position.x, board.position.y).y, 56);
  EXPECT_EQ(place(hud().signEntity->transform, board.position.x, board.position.y).x, 276 - 131);

  // A resize while it shows moves the board with its text.
  layOut(1104, 828);
  // The board's quad, read before the resize, is used again below: only the transform moves, not
  // the quad's own position.
  game->showSign("Hello there");
  game->renderSign();
  EXPECT_EQ(place(hud().signEntity->transform, board.position.x, board.position.y).y, 414 - 151);
  EXPECT_EQ(cached("signText")->transform.getY(), 414 - 151 + 6);

  // Without a sign under the pointer it fades out over twenty frames.
  int drawn = 0;
  for (int f = 0; f < 25; ++f) {
    app->scene->clear();
    game->renderSign();
    drawn += queued(hud().signEntity) ? 1 : 0;
  }
  // Nineteen and not twenty: the alpha drops before drawing, so the first frame without a request
  // shows 19/20, the nineteenth 1/20, and the twentieth reaches 0 and draws nothing.
  EXPECT_EQ(drawn, 19);
  // It rests at exactly 0 through the remaining five frames instead of going below.
  EXPECT_EQ(hud().signAlpha, 0);
}

TEST_F(HudFixture, ASignShownForOneFrameIsDrawnOnceAtTheFirstStep) {
  // An empty text still counts as a request, so the board is drawn.
  game->showSign("");
  app->scene->clear();
  game->renderSign();
  ASSERT_TRUE(hud().signEntity);
  EXPECT_TRUE(queued(hud().signEntity));
  EXPECT_EQ(varnel::TextCache::entityCache.at("signText").color.get_a(), 12);
  app->scene->clear();
  game->renderSign();
  // One step up is taken back by one step down, so the second frame is already at 0.
  EXPECT_FALSE(queued(hud().signEntity));
}

// --- effect lines ---

TEST_F(HudFixture, EffectLinesNameTimedEffectsAndGiveTheirStrength) {
  // Builds one effect record. Without a duration the key is left out altogether, which is how an
  // instant effect looks.
  auto effect = [](const char* type, Dyn level, Dyn duration = Dyn()) {
    Dyn e = Dyn::record({{"type", Dyn(type)}, {"level", level}});
    if (!duration.isNull()) e.set("duration", duration);
    return e;
  };
  auto lines = [&](std::vector<Dyn> records) {
    Dyn list = Dyn::array();
    for (const Dyn& r : records) list.push(r);
    return game->getEffectsTooltips(list);
  };
  using Lines = std::vector<std::string>;
  // Speed gives 20% a level, so level 2 reads +40%. The name line appears because the record has a
  // duration.
  EXPECT_EQ(lines({effect("speed", Dyn(2), Dyn(90))}),
            (Lines{"Speed 2 for " + varnel::Game::secondsToString(90), "   +40%"}));
  // Instant effects have no duration and so no name line. Healing doubles with the level: 2 hearts
  // at level 1, 4 at level 2.
  EXPECT_EQ(lines({effect("instanthealth", Dyn(2))}), (Lines{"   +4 Hearts"}));
  EXPECT_EQ(lines({effect("instanthealth", Dyn(1))}), (Lines{"   +2 Hearts"}));
  EXPECT_EQ(lines({effect("instantdamage", Dyn(2))}), (Lines{"   -6 Hearts"}));
  EXPECT_EQ(lines({effect("weakness", Dyn(1), Dyn(90))}),
            (Lines{"Weakness 1 for " + varnel::Game::secondsToString(90), "   -4 Damage"}));
  // Night vision has no strength to tell, so its name line stands alone.
  EXPECT_EQ(lines({effect("nightvision", Dyn(1), Dyn(180))}),
            (Lines{"Night Vision 1 for " + varnel::Game::secondsToString(180)}));
  // The duration is cut to whole seconds, 45.7 to 45, before it becomes text.
  EXPECT_EQ(lines({effect("regeneration", Dyn(2), Dyn(45.7))}),
            (Lines{"Regeneration 2 for " + varnel::Game::secondsToString(45), "   +60 Hearts"}));
  // Doubling stops at the sixteenth level.
  EXPECT_EQ(lines({effect("instanthealth", Dyn(20))}), (Lines{"   +65536 Hearts"}));
  EXPECT_TRUE(lines({}).empty());
  // In list order, each name line followed by its own strength line.
  EXPECT_EQ(lines({effect("speed", Dyn(1), Dyn(60)), effect("strength", Dyn(2), Dyn(30))}),
            (Lines{"Speed 1 for " + varnel::Game::secondsToString(60), "   +20%",
                   "Strength 2 for " + varnel::Game::secondsToString(30), "   +6 Damage"}));
}

TEST_F(HudFixture, EffectLinesFromSavesAndCommandsNeverTrustTheirShape) {
  auto one = [&](Dyn record) { return game->getEffectsTooltips(Dyn::array({record})); };
  using Lines = std::vector<std::string>;
  EXPECT_TRUE(game->getEffectsTooltips(Dyn("speed")).empty()) << "not a list";
  EXPECT_TRUE(game->getEffectsTooltips(Dyn::record({{"type", Dyn("speed")}})).empty()) << "a record, not a list";
  // An element that is not a record is skipped; the next still counts.
  EXPECT_EQ(game->getEffectsTooltips(
                Dyn::array({Dyn(4), Dyn("speed"), Dyn::record({{"type", Dyn("speed")}, {"level", Dyn(1)}})})),
            (Lines{"   +20%"}));
  // A timed record without a row or without a level says nothing.
  EXPECT_TRUE(one(Dyn::record({{"type", Dyn("flying")}, {"level", Dyn(1)}, {"duration", Dyn(30)}})).empty());
  // A missing level silences the name line too, not just the strength.
  EXPECT_TRUE(one(Dyn::record({{"type", Dyn("speed")}, {"duration", Dyn(30)}})).empty());
  EXPECT_TRUE(one(Dyn::record({{"type", Dyn(3)}, {"level", Dyn(1)}})).empty()) << "a type that is no text";
  // NaN and numbers past every integer never reach a cast: a NaN level is no level, huge
  // levels and durations saturate, the product is counted in 64 bits.
  EXPECT_TRUE(one(Dyn::record({{"type", Dyn("speed")}, {"level", Dyn(std::nan(""))}})).empty());
  // The level saturates at 2147483647, and times 20 that is 42949672940, far beyond 32 bits.
  EXPECT_EQ(one(Dyn::record({{"type", Dyn("speed")}, {"level", Dyn(1e300)}})), (Lines{"   +42949672940%"}));
  // The lower end saturates at -2147483648. A negative level turns slowness into a gain:
  // 2147483648 * 20 = 42949672960.
  EXPECT_EQ(one(Dyn::record({{"type", Dyn("slowness")}, {"level", Dyn(-1e300)}})), (Lines{"   +42949672960%"}));
  // The doubling has a floor as well: however low the level, the damage stays at 3 hearts, half of
  // what level 2 does.
  EXPECT_EQ(one(Dyn::record({{"type", Dyn("instantdamage")}, {"level", Dyn(-1e300)}})), (Lines{"   -3 Hearts"}));
  const Lines timed = one(Dyn::record({{"type", Dyn("speed")}, {"level", Dyn(1)}, {"duration", Dyn(1e300)}}));
  // Fatal, since the next line indexes the list.
  ASSERT_EQ(timed.size(), 2u);
  EXPECT_EQ(timed[0], "Speed 1 for " + varnel::Game::secondsToString(2147483647));
  EXPECT_EQ(one(Dyn::record({{"type", Dyn("speed")}, {"level", Dyn(1)}, {"duration", Dyn(std::nan(""))}})),
            (Lines{"   +20%"}))
      << "a NaN duration is no duration";
}

}  // namespace hud_test
