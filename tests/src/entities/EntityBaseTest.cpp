// The entity base: quads reserved in shared pools, destroy and remove, the on-screen test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderers/EntityPool.hpp"
#include "src/app/GameFixture.hpp"
#include "src/entities/EntityTestKinds.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel_test::ProbeEntity;

class EntityBase : public varnel_test::GameFixture {
 protected:
  // A probe view of kind "probe" stored in the world's entities, its record in `container`.
  quorant::Ref<ProbeEntity> probe(const std::string& id, double scale = 1, Dyn container = Dyn()) {
    auto view = quorant::makeRef<ProbeEntity>();
    view->scale = scale;
    view->construct("probe", container, id, container.isNull() ? Dyn() : container.get(id), game.get(),
                    world.get());
    world->entities.set(id, Dyn::instance(view));
    return view;
  }
};

TEST_F(EntityBase, QuadsAreReservedOnceInOneRunOfTheSharedPool) {
  auto a = probe("a");
  EXPECT_EQ(a->entityPoolID, "probe");
  EXPECT_TRUE(a->render().empty()) << "no count: the pool, no quad";
  ASSERT_EQ(game->worldView.entityPools.count("probe"), 1u);
  varnel::EntityPool& pool = *game->worldView.entityPools.at("probe");
  EXPECT_EQ(a->entityPool, &pool);
  EXPECT_EQ(pool.entity->numQuads, 0);

  const std::vector<int32_t> first = a->render(3);
  EXPECT_EQ(first, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(a->render(5), first) << "a second render reserves nothing more";
  EXPECT_EQ(a->render(), first);

  auto b = probe("b", 2);
  EXPECT_EQ(b->render(2), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(b->entity.get(), a->entity.get()) << "one drawable for the pool id";
  EXPECT_EQ(pool.entityScale, 1) << "the first entity's scale stays the pool's";
  EXPECT_EQ(pool.entity->numQuads, 5);

  // Quads given back are taken again by the next reservation that fits.
  a->destroy();
  EXPECT_TRUE(a->quadPositions.empty());
  EXPECT_EQ(a->entityPool, &pool) << "the pool stays known";
  EXPECT_EQ(pool.entity->numQuads, 2);
  EXPECT_EQ(a->render(2), (std::vector<int32_t>{0, 1}));

  // A kind with a pool of its own and another scale.
  auto c = probe("c", 2);
  c->entityPoolID = "big";
  c->render(1);
  EXPECT_EQ(game->worldView.entityPools.at("big")->entityScale, 2);
  EXPECT_NE(c->entity.get(), a->entity.get());
}

TEST_F(EntityBase, DestroyAndRemove) {
  auto never = probe("never");
  never->destroy();
  EXPECT_EQ(never->entityPool, nullptr) << "an entity that never rendered has nothing to give back";

  // Without a record map: the quads and the view go.
  auto loose = probe("loose");
  loose->render(2);
  world->burningEntities.set("loose", Dyn(true));
  loose->remove();
  EXPECT_TRUE(loose->quadPositions.empty());
  EXPECT_EQ(game->worldView.entityPools.at("probe")->entity->numQuads, 0);
  EXPECT_FALSE(world->entities.has("loose"));
  EXPECT_FALSE(world->burningEntities.has("loose"));

  // With one: the record goes too; another record of the map stays.
  world->arrows.set("r1", Dyn::record({{"x", 1}}));
  world->arrows.set("r2", Dyn::record({{"x", 2}}));
  auto held = probe("r1", 1, world->arrows);
  EXPECT_TRUE(held->data.same(world->arrows.get("r1"))) << "the view shares the world's record";
  held->remove();
  EXPECT_FALSE(world->arrows.has("r1"));
  EXPECT_TRUE(world->arrows.has("r2"));
  EXPECT_FALSE(world->entities.has("r1"));
}

TEST_F(EntityBase, OnScreenCountsTheMarginBeyondEachEdge) {
  // A scene of 552 x 414 at zoom 30: 9.2 blocks from the centre to a side, 6.9 to the top.
  ASSERT_EQ(app->scene->get_width(), 552);
  ASSERT_EQ(app->scene->get_height(), 414);
  game->camera = quorant::Point(10.51, -60.02);
  game->zoom = 30;
  auto view = probe("p");
  struct Case {
    double dx, dy;
    int32_t margin;
    bool on;
  };
  const Case cases[] = {
      {11.1, 0, 2, true},  {11.3, 0, 2, false}, {-11.1, 0, 2, true}, {-11.3, 0, 2, false},
      {0, 8.8, 2, true},   {0, 9.0, 2, false},  {0, -8.8, 2, true},  {0, -9.0, 2, false},
      {14.1, 0, 5, true},  {14.3, 0, 5, false}, {0, 0, 0, true},
  };
  for (const Case& c : cases) {
    view->x = game->camera.x + c.dx;
    view->y = game->camera.y + c.dy;
    EXPECT_EQ(view->onScreen(c.margin), c.on) << c.dx << ", " << c.dy << " margin " << c.margin;
  }
  view->x = game->camera.x + 11.1;
  EXPECT_TRUE(view->onScreen()) << "the default margin is 2";
}

}  // namespace
