// The drawn item on a recording pool: the kept copy and the empty item, the renderer kept for a
// kind and replaced for another, the enchantment glint (which extras give it, where its quad goes,
// its sliding window), moving, destroying, and an item without a pool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "src/app/GameFixture.hpp"
#include "src/renderers/RecordingPool.hpp"
#include "world/World.hpp"

namespace item_test {

using quorant::Dyn;
using varnel::Item;
using varnel::ItemView;
using varnel_test::RecordingPool;

Dyn stack(const char* type, int32_t count = 1, int32_t damage = 0, Dyn extras = Dyn::record()) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), std::move(extras)});
}

class ItemTest : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pool = quorant::makeRef<RecordingPool>();
  }
  quorant::Ref<Item> make(const Dyn& value, double x = 2, double y = 3) {
    return quorant::makeRef<Item>(pool, x, y, &game->access, value);
  }
  // The uvs of the glint at a tick.
  static std::vector<double> glintUVs(double u0) {
    const double u1 = u0 + 1.0 / 7.0;
    return {u0, 0, u0, 1, u1, 0, u1, 0, u0, 1, u1, 1};
  }
  quorant::Ref<RecordingPool> pool;
};

TEST_F(ItemTest, NullValuesAndNullTypesAreTheEmptyItemAndDrawNothing) {
  for (const Dyn& value : {Dyn(), Dyn::array({Dyn(), Dyn(5), Dyn(1), Dyn::record()})}) {
    auto item = make(value);
    EXPECT_EQ(item->get_type(), "air");
    EXPECT_EQ(item->get_count(), 0);
    EXPECT_EQ(item->get_damage(), 0);
    EXPECT_TRUE(item->get_extras().isKeyed());
    EXPECT_EQ(item->get_extras().size(), 0u);
    EXPECT_FALSE(item->isEnchanted);
  }
  EXPECT_TRUE(pool->writes.empty()) << "air draws no quad";
}

TEST_F(ItemTest, KeepsACopyOfItsOwn) {
  Dyn given = stack("dt", 5, 0, Dyn::record({{"nameChange", Dyn("Soil")}}));
  auto item = make(given);
  ItemView(given).setCount(9);
  ItemView(given).setExtra("nameChange", Dyn("Mud"));
  EXPECT_EQ(item->get_count(), 5);
  EXPECT_EQ(item->get_extras().get("nameChange").asString(), "Soil");
  EXPECT_FALSE(item->get_item().same(given));
}

TEST_F(ItemTest, ExtrasThatAreNoRecordBecomeAnEmptyRecord) {
  for (const Dyn& extras : {Dyn(), Dyn(7), Dyn("sharpness1"), Dyn::array({Dyn("silkTouch")})}) {
    auto item = make(stack("dt", 1, 0, extras));
    Dyn got = item->get_extras();
    EXPECT_TRUE(got.isKeyed());
    EXPECT_EQ(got.size(), 0u);
    EXPECT_TRUE(ItemView(item->get_item()).extras().same(got)) << "stored in the kept copy";
    EXPECT_FALSE(item->isEnchanted);
  }
}

TEST_F(ItemTest, TheSameKindKeepsItsRendererAnotherKindGetsItsOwn) {
  auto item = make(stack("potion", 1, 0, Dyn::record({{"type", Dyn("empty")}})));
  quorant::Ref<varnel::Q_Base> first = item->renderer;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getClass(), varnel::BlockData::getItemRenderer("potion"));
  const std::vector<int32_t> quads = first->quadPositions;

  item->set_item(stack("potion", 3, 0, Dyn::record({{"type", Dyn("water")}})));
  EXPECT_EQ(item->renderer.get(), first.get());
  EXPECT_EQ(item->renderer->quadPositions, quads) << "rewritten in place";

  item->set_item(stack("IronSword", 3));
  ASSERT_TRUE(item->renderer);
  EXPECT_NE(item->renderer.get(), first.get());
  EXPECT_EQ(item->renderer->getClass(), varnel::BlockData::getItemRenderer("IronSword"));
  EXPECT_NE(item->renderer->getClass(), first->getClass());
  EXPECT_TRUE(first->quadPositions.empty()) << "the old picture left the pool";
  EXPECT_EQ(pool->numQuads, 1);
}

TEST_F(ItemTest, WhichExtrasGiveTheGlint) {
  struct Case {
    const char* what;
    Dyn extras;
    bool enchanted;
  } cases[] = {
      {"silk touch as an enchantment", Dyn::record({{"silkTouch", Dyn("enchant")}}), true},
      {"silk touch with any value", Dyn::record({{"silkTouch", Dyn(0)}}), true},
      {"a cloned map", Dyn::map({{"sharpness2", Dyn("enchant")}}), true},
      {"a name and anvil uses", Dyn::record({{"nameChange", Dyn("Blade")}, {"anvilUses", Dyn(2)}}), false},
      {"an enchantment's value on another key", Dyn::record({{"colour", Dyn("enchant")}}), false},
      {"no extras", Dyn::record(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(make(stack("IronSword", 1, 0, c.extras))->isEnchanted, c.enchanted) << c.what;
}

TEST_F(ItemTest, InPlaceEditsChangeTheGlintOnlyAtTheNextSetItem) {
  auto item = make(stack("IronSword"));
  item->get_extras().set("sharpness1", Dyn("enchant"));
  item->render();
  EXPECT_FALSE(item->isEnchanted);
  EXPECT_EQ(item->enchantmentGlintQuad, -1);
  item->set_item(item->get_item());
  EXPECT_TRUE(item->isEnchanted);
  EXPECT_NE(item->enchantmentGlintQuad, -1);

  // And the glint goes again, its quad with it.
  const int32_t glint = item->enchantmentGlintQuad;
  item->set_item(stack("IronSword"));
  EXPECT_EQ(item->enchantmentGlintQuad, -1);
  EXPECT_TRUE(pool->isFree(glint));
}

TEST_F(ItemTest, TheGlintComesAfterTheRenderersLastQuad) {
  Dyn enchanted = Dyn::record({{"silkTouch", Dyn("enchant")}});
  // On an empty pool: the pool's end, 0, since the air item holds no quad.
  {
    auto air = make(Dyn::array({Dyn("air"), Dyn(1), Dyn(0), enchanted}));
    EXPECT_TRUE(air->renderer->quadPositions.empty());
    EXPECT_EQ(pool->reservations.back(), (RecordingPool::Reservation{1, 1}));
    EXPECT_EQ(air->enchantmentGlintQuad, 0);
    air->destroy();
  }
  // Quads 0 to 3 taken, 0 and 2 given back: a renderer without quads starts at 1 and finds 2.
  pool->clearPool(true);
  for (int i = 0; i < 4; ++i) pool->addQuad(quorant::Vector3(), quorant::Point(), quorant::Point(1, 1), false);
  pool->removeQuad(0);
  pool->removeQuad(2);
  pool->clearRecord();
  EXPECT_EQ(make(Dyn::array({Dyn("air"), Dyn(1), Dyn(0), enchanted}))->enchantmentGlintQuad, 2);
  // A one-quad renderer takes 0; its glint the first free quad after it.
  auto sword = make(stack("IronSword", 1, 0, enchanted));
  EXPECT_EQ(sword->renderer->quadPositions, std::vector<int32_t>{0});
  EXPECT_EQ(pool->reservations.back(), (RecordingPool::Reservation{1, 1}));
  EXPECT_EQ(sword->enchantmentGlintQuad, 4);
}

TEST_F(ItemTest, TheGlintWindowSlidesOneTextureIn520TwentyFifths) {
  varnel::Game::set_fps(50);
  world->tick = 1000;
  auto sword = make(stack("IronSword", 1, 0, Dyn::record({{"sharpness1", Dyn("enchant")}})), 2, 3);
  const quorant::Rectangle& clip = varnel_test::atlas("enchantment_glint");
  varnel_test::QuadWrite expected{sword->enchantmentGlintQuad, 2, 3, clip.x, clip.y, clip.get_width(),
                                  clip.get_height(), 1, 1, glintUVs(1000.0 / 1040), {}};
  ASSERT_FALSE(pool->writes.empty());
  EXPECT_EQ(pool->writes.back(), expected) << "the window, the clip, one cell, no colour";

  // One tick later the window has moved 1/1040 of the texture.
  pool->clearRecord();
  world->tick = 1001;
  sword->render();
  EXPECT_NEAR(pool->writes.back().uvs[0], 1001.0 / 1040, 1e-12);
  EXPECT_NEAR(pool->writes.back().uvs[0] - 1000.0 / 1040, 1.0 / 1040, 1e-12);

  // The pool gets the fraction: after 1040 ticks the same window, and on a world that ran for
  // years the offsets still step every tick.
  EXPECT_NEAR(Item::glintStart(1000 + 1040, 50), 1000.0 / 1040, 1e-12);
  const double a = Item::glintStart(100000000, 50);
  const double b = Item::glintStart(100000001, 50);
  EXPECT_LT(a, 1);
  EXPECT_NEAR(b - a, 1.0 / 1040, 1e-9);
  EXPECT_NE(static_cast<float>(a), static_cast<float>(b));
  // The period is int(fps x 520) / 25: at 25 fps a window moves twice as far a tick.
  EXPECT_NEAR(Item::glintStart(1, 25), 1.0 / 520, 1e-15);
}

TEST_F(ItemTest, MovingRedrawsAtTheNewPlace) {
  // A kind drawn in one quad: one write a redraw.
  auto item = make(stack("r"), 2, 3);
  pool->clearRecord();
  item->set_x(2);  // no move, no redraw
  EXPECT_TRUE(pool->writes.empty());
  item->set_x(5);
  ASSERT_EQ(pool->writes.size(), 1u);
  EXPECT_EQ(pool->writes[0].x, 5);
  EXPECT_EQ(pool->writes[0].y, 3);

  // setPosition without a redraw: the renderer moves, the pool shows it at the next render.
  pool->clearRecord();
  item->setPosition(7, 8, false);
  EXPECT_TRUE(pool->writes.empty());
  EXPECT_EQ(item->renderer->get_x(), 7);
  EXPECT_EQ(item->get_y(), 8);
  item->render();
  ASSERT_EQ(pool->writes.size(), 1u);
  EXPECT_EQ(pool->writes[0].x, 7);
  EXPECT_EQ(pool->writes[0].y, 8);
  // With the redraw: one write for both coordinates.
  pool->clearRecord();
  item->setPosition(1, 1);
  EXPECT_EQ(pool->writes.size(), 1u);
}

TEST_F(ItemTest, DestroyTakesTheQuadsOutAndRenderDrawsAgain) {
  auto sword = make(stack("IronSword", 1, 0, Dyn::record({{"sharpness1", Dyn("enchant")}})));
  EXPECT_EQ(pool->numQuads, 2);
  sword->destroy();
  EXPECT_EQ(pool->numQuads, 0);
  EXPECT_EQ(sword->enchantmentGlintQuad, -1);
  EXPECT_TRUE(sword->renderer) << "kept for a later render";
  sword->render();
  EXPECT_EQ(pool->numQuads, 2);

  // Dropping the object leaves its quads in the pool: only destroy gives them back.
  sword = nullptr;
  EXPECT_EQ(pool->numQuads, 2);
}

TEST_F(ItemTest, WithoutAPoolNothingIsEverDrawn) {
  auto item = quorant::makeRef<Item>(nullptr, 1, 1, &game->access, stack("IronSword", 1, 0,
                                                                         Dyn::record({{"silkTouch", Dyn("enchant")}})));
  item->render();
  item->set_x(4);
  EXPECT_FALSE(item->renderer);
  EXPECT_EQ(item->enchantmentGlintQuad, -1);
  EXPECT_TRUE(item->isEnchanted);
  EXPECT_EQ(item->get_type(), "IronSword");
}

TEST_F(ItemTest, WithoutAWorldScreenTheEnginesFrameCounterIsTheClock) {
  auto item = quorant::makeRef<Item>(pool, 0, 0, nullptr, stack("dt"));
  app->tick = 77;
  EXPECT_EQ(item->getTick(), 77);
  world->tick = 5;
  EXPECT_EQ(make(stack("dt"))->getTick(), 5);
  EXPECT_FALSE(item->get_isTool());
  EXPECT_TRUE(make(stack("IronSword"))->get_isTool());
}

}  // namespace item_test
