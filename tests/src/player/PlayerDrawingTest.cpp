// The player's figure: pose selection, the animations of the walking, swinging and hurt poses,
// the figure's place on screen, its colour, the held item, the body-part placements and the
// readied bow or throwable. Drawn on the fake GL in a world screen that is not stepped (the
// tests call renderPlayer themselves, so the logic step changes nothing between frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "entities/Entity_Cart.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "renderers/items/Q_FishingRod.hpp"
#include "src/app/GameFixture.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;

struct Box {
  double x0, y0, x1, y1;
};

class PlayerDrawingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    placed();
  }
  void placed() {
    open();
    game->camera = quorant::Point(10, -50);
    world->worldX = 10;
    world->worldY = -50;
  }
  // A new world screen on a new world.
  void fresh() {
    app->game.reset();
    game.reset();
    world = makeWorld();
    game = makeGame(world);
    placed();
  }
  void draw(int times = 1) {
    for (int i = 0; i < times; ++i) {
      app->scene->clear();
      game->renderPlayer();
    }
  }
  // The skin frame the figure shows.
  int frameShown() const {
    return static_cast<int>(game->model.characterPool->clip()[static_cast<size_t>(game->model.characterQuad) * 24] / 16);
  }
  std::vector<int> framesOver(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
      draw();
      out.push_back(frameShown());
    }
    return out;
  }
  static Box boundsOf(const varnel::QuadPoolEntity_MatrixState& pool, int32_t quad) {
    const std::vector<double>& v = pool.vertices();
    Box b{1e9, 1e9, -1e9, -1e9};
    for (size_t i = 0; i < 6; ++i) {
      const double x = v[static_cast<size_t>(quad) * 18 + i * 3];
      const double y = v[static_cast<size_t>(quad) * 18 + i * 3 + 1];
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
    return b;
  }
  Box figure() const { return boundsOf(*game->model.characterPool, game->model.characterQuad); }
  bool queued(const quorant::Ref<varnel::QuadPoolEntity_MatrixState>& pool) {
    for (const auto& e : app->scene->get_renderQueue())
      if (e.get() == pool.get()) return true;
    return false;
  }
  static void expectBox(const Box& b, const Box& want) {
    EXPECT_NEAR(b.x0, want.x0, 1e-6);
    EXPECT_NEAR(b.y0, want.y0, 1e-6);
    EXPECT_NEAR(b.x1, want.x1, 1e-6);
    EXPECT_NEAR(b.y1, want.y1, 1e-6);
  }
};

TEST_F(PlayerDrawingTest, TheFigureStandsOnThePlayerSnappedToWholePixels) {
  draw();
  ASSERT_TRUE(game->model.characterPool);
  EXPECT_EQ(game->model.characterQuad, 0);
  EXPECT_TRUE(queued(game->model.characterPool));
  EXPECT_EQ(game->model.characterPool->layer, 1);
  EXPECT_TRUE(game->model.characterPool->isTransparent);
  EXPECT_TRUE(game->model.characterPool->forceNoCulling);
  expectBox(figure(), {254.184, 144.606, 297.816, 204.6});
  // Less than a pixel, crossing no pixel boundary: the figure stays.
  world->worldX = 10.02;
  world->worldY = -49.99;
  draw();
  expectBox(figure(), {254.184, 144.606, 297.816, 204.6});
  // Facing right mirrors it about its centre line: the first corner is now on the right.
  game->model.characterXScale = -1;
  draw();
  expectBox(figure(), {254.184, 144.606, 297.816, 204.6});
  EXPECT_NEAR(game->model.characterPool->vertices()[0], 297.816, 1e-6);
  // The figure's texels are the skin's: "texBlend" 1 on every vertex.
  const std::vector<double>& blend = game->model.characterPool->extraValues("texBlend");
  EXPECT_EQ(std::vector<double>(blend.begin(), blend.begin() + 6), std::vector<double>(6, 1.0));
}

TEST_F(PlayerDrawingTest, WalkingSprintingAndSneakingAnimateByTheirTimers) {
  game->movement.keysX = true;
  world->xSpeed = 3;
  EXPECT_EQ(framesOver(23), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 1}));
  EXPECT_EQ(game->model.animate, 2);
  // From timer 15, sprinting shows frame 5 at once, then runs on from 4.
  game->model.characterFrameTimer = 15;
  game->movement.wasSprinting = true;
  EXPECT_EQ(framesOver(3), (std::vector<int>{5, 3, 3}));
  EXPECT_EQ(game->model.characterWalkAnimation, 2);
  // Sneaking restarts the timer: 6 and 7 for 16 frames each.
  game->movement.sneaking = true;
  std::vector<int> sneak = framesOver(33);
  EXPECT_EQ(std::count(sneak.begin(), sneak.begin() + 16, 6), 16);
  EXPECT_EQ(std::count(sneak.begin() + 16, sneak.begin() + 32, 7), 16);
  EXPECT_EQ(sneak[32], 6);
  // Paused, the figure keeps its frame.
  game->movement.sneaking = false;
  game->movement.wasSprinting = false;
  draw(5);
  const int held = frameShown();
  const int timer = game->model.characterFrameTimer;
  game->set_pawsed(true);
  EXPECT_EQ(framesOver(3), (std::vector<int>{held, held, held}));
  EXPECT_EQ(game->model.characterFrameTimer, timer);
}

TEST_F(PlayerDrawingTest, PosesByPlayerState) {
  struct Case {
    const char* what;
    std::function<void(varnel::Game&, varnel::World&)> set;
    int animate;
    int frame;
  };
  auto cart = [](int frame) {
    return [frame](varnel::Game&, varnel::World& w) {
      w.carts.set("cart7", Dyn::array());
      auto view = quorant::makeRef<varnel::Entity_Cart>();
      view->currentFrame = frame;
      w.entities.set("cart7", Dyn::instance(view));
      w.riding = "cart7";
    };
  };
  const std::vector<Case> cases = {
      {"standing", [](varnel::Game&, varnel::World&) {}, 1, 0},
      {"sneaking still", [](varnel::Game& g, varnel::World&) { g.movement.sneaking = true; }, 1, 6},
      {"slow walk", [](varnel::Game& g, varnel::World& w) { g.movement.keysX = true, w.xSpeed = 0.25; }, 1, 0},
      {"flying with a key", [](varnel::Game& g, varnel::World& w) { g.movement.keysX = true, w.fly = true; }, 5, 8},
      {"flying still", [](varnel::Game&, varnel::World& w) { w.fly = true; }, 1, 0},
      {"falling through air",
       [](varnel::Game& g, varnel::World&) {
         g.movement.wasFalling = true;
         g.movement.standingOn1 = g.movement.standingOn2 = "air";
       },
       5, 8},
      {"falling by a sign post",
       [](varnel::Game& g, varnel::World&) {
         g.movement.wasFalling = true;
         g.movement.standingOn1 = "air";
         g.movement.standingOn2 = "st";
       },
       1, 0},
      {"hurt", [](varnel::Game& g, varnel::World&) { g.model.hurtAnimation = true; }, 4, 14},
      {"dead", [](varnel::Game&, varnel::World& w) { w.dead = 3; }, 4, 14},
      {"on a raft", [](varnel::Game&, varnel::World& w) { w.riding = "raft3"; }, 6, 15},
      {"on a mob",
       [](varnel::Game&, varnel::World& w) {
         w.mobs.set("m4", Dyn::map());
         w.riding = "m4";
       },
       6, 15},
      {"cart on level rail", cart(1), 7, 16},
      {"cart on a slope, facing left", cart(2), 9, 16},
      {"cart on the other slope, facing left", cart(3), 8, 16},
      {"a cart record without its view",
       [](varnel::Game&, varnel::World& w) {
         w.carts.set("cart8", Dyn::array());
         w.riding = "cart8";
       },
       7, 16},
      {"a cart whose record has gone",
       [](varnel::Game& g, varnel::World& w) {
         w.riding = "cart9";
         g.model.hurtAnimation = true;
       },
       4, 14},
      {"mining while riding a raft",
       [](varnel::Game& g, varnel::World& w) {
         g.model.miningAnimation = true;
         w.riding = "raft1";
       },
       6, 15},
  };
  for (const Case& c : cases) {
    fresh();
    c.set(*game, *world);
    draw();
    EXPECT_EQ(game->model.animate, c.animate) << c.what;
    EXPECT_EQ(frameShown(), c.frame) << c.what;
  }
}

TEST_F(PlayerDrawingTest, ARemovedCartClearsTheRideAndACartLowersTheFigure) {
  world->riding = "cart9";
  draw();
  EXPECT_EQ(world->riding, "");
  world->carts.set("cart1", Dyn::array());
  world->riding = "cart1";
  draw();
  // Level rail: the figure shifted by (1/30, -0.0644) of its own units (x 2.727 x 30 px).
  const Box b = figure();
  EXPECT_NEAR(b.x0, 254.184 + 0.03333333333333333 * 2.727 * 30, 1e-6);
  EXPECT_NEAR(b.y1, 204.6 - 0.06444444444444446 * 2.727 * 30, 1e-6);
}

TEST_F(PlayerDrawingTest, ASwingShowsFramesNineToThirteenWithTheHeldItem) {
  world->inventoryList.set(0, Dyn::array({Dyn("IronSword"), Dyn(1), Dyn(0), Dyn::map()}));
  world->set_selectedInventoryItem(0);
  game->model.miningAnimation = true;
  std::vector<int> frames = framesOver(20);
  EXPECT_EQ(frames, (std::vector<int>{9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13}));
  EXPECT_EQ(game->model.characterHandItemRenderer->get_type(), "IronSword");
  EXPECT_TRUE(queued(game->model.characterItemPool));
  // The held item hangs from the feet by (dx, dy) x 1.5 px: frame 9 at (-14.9, -35.5), its
  // unit square 14.467712 units across, turned by 47.9 degrees.
  draw();
  quorant::Vector3 centre(0.5, 0.5, 0);
  game->model.characterItemPool->transform.apply(centre);
  EXPECT_NEAR(centre.x, 276 - 14.9 * 1.5, 1e-6);
  EXPECT_NEAR(centre.y, 204.6 - 35.5 * 1.5, 1e-6);
  // A stop asked in the swing's fifth frame takes effect when the swing is complete.
  game->model.characterFrameTimer = 4;
  game->model.stopMiningAnimation = true;
  std::vector<int> rest = framesOver(16);
  EXPECT_EQ(rest.back(), 13);
  EXPECT_FALSE(game->model.miningAnimation);
  EXPECT_FALSE(game->model.stopMiningAnimation);
  draw();
  EXPECT_EQ(frameShown(), 0);
  EXPECT_FALSE(queued(game->model.characterItemPool));
}

TEST_F(PlayerDrawingTest, ACastRodShowsFrameTwelveUntilTheBobberIsGone) {
  world->inventoryList.set(0, Dyn::array({Dyn("fr"), Dyn(1), Dyn(0), Dyn::map()}));
  world->set_selectedInventoryItem(0);
  world->entities.set("bobber_" + world->player->id, Dyn::map());
  draw(3);
  EXPECT_EQ(game->model.animate, 3);
  EXPECT_EQ(frameShown(), 12);
  auto* rod = dynamic_cast<varnel::Q_FishingRod*>(game->model.characterHandItemRenderer->renderer.get());
  ASSERT_NE(rod, nullptr);
  EXPECT_TRUE(rod->inHand);
  world->entities.remove("bobber_" + world->player->id);
  draw();
  EXPECT_EQ(game->model.animate, 1);
}

TEST_F(PlayerDrawingTest, AHurtFlashLastsTwelveFrames) {
  game->model.hurtAnimation = true;
  std::vector<int> frames = framesOver(12);
  EXPECT_EQ(frames, std::vector<int>(12, 14));
  EXPECT_FALSE(game->model.hurtAnimation);
  draw();
  EXPECT_EQ(frameShown(), 0);
  // A new hurt during a flash restarts nothing.
  game->model.hurtAnimation = true;
  draw(5);
  game->model.hurtAnimation = true;
  draw();
  EXPECT_EQ(game->model.characterFrameTimer, 6);
}

TEST_F(PlayerDrawingTest, TheColourFollowsTheTintAndDeath) {
  game->model.characterColorTransform = {1, 0.3, 0.3, 1, 0.0784313725490196, 0, 0, 0};
  world->dead = 30;
  draw();
  EXPECT_EQ(game->model.charColor, (std::vector<double>{1, 0.3, 0.3, 1}));
  const std::vector<double>& offset = game->model.characterPool->extraValues("colorOffset");
  EXPECT_DOUBLE_EQ(offset[20], 0.0784313725490196);
  world->dead = 31;
  draw();
  EXPECT_EQ(game->model.charColor, (std::vector<double>{1, 0.3, 0.3, 0}));
  EXPECT_DOUBLE_EQ(game->model.characterPool->extraValues("color")[3], 0);
  EXPECT_DOUBLE_EQ(game->model.characterPool->extraValues("colorOffset")[0], 0);
}

TEST_F(PlayerDrawingTest, BodyPartsArePlacedByPose) {
  draw();
  const auto& o = game->model.armorOffsets;
  EXPECT_DOUBLE_EQ(o[0].y, -36.6);
  EXPECT_DOUBLE_EQ(o[2].x, -2.9);
  EXPECT_DOUBLE_EQ(o[5].x, 4.7);
  EXPECT_DOUBLE_EQ(o[5].rotation, -90);
  // Walking frame 2 (the fifth frame of the walk).
  game->movement.keysX = true;
  world->xSpeed = 3;
  draw(5);
  EXPECT_DOUBLE_EQ(o[0].y, -38.1);
  EXPECT_DOUBLE_EQ(o[2].rotation, 30);
  EXPECT_DOUBLE_EQ(o[4].x, -9.6);
  EXPECT_DOUBLE_EQ(o[5].y, -6.2);
  // Seated: the second leg and foot hidden; in a cart everything but the head.
  game->movement.keysX = false;
  world->riding = "raft1";
  draw();
  EXPECT_EQ((std::vector<bool>{o[0].hide, o[1].hide, o[2].hide, o[3].hide, o[4].hide, o[5].hide}),
            (std::vector<bool>{false, false, false, true, false, true}));
  EXPECT_DOUBLE_EQ(o[1].x, -0.8);
  world->carts.set("cart1", Dyn::array());
  world->riding = "cart1";
  draw();
  EXPECT_EQ((std::vector<bool>{o[0].hide, o[1].hide, o[2].hide, o[3].hide, o[4].hide, o[5].hide}),
            (std::vector<bool>{false, true, true, true, true, true}));
  EXPECT_DOUBLE_EQ(o[1].y, -21.7);
  // Standing again: everything shows.
  world->riding.clear();
  draw();
  EXPECT_FALSE(o[3].hide || o[5].hide || o[1].hide);
}

TEST_F(PlayerDrawingTest, TheReadiedBowAndThrowables) {
  draw();
  EXPECT_FALSE(queued(game->model.bowDrawbackPool));
  game->itemUse.bowDrawbackFrame = "5";
  game->itemUse.bowDrawbackX = 11;
  game->itemUse.bowDrawbackY = -51.5;
  draw();
  EXPECT_TRUE(queued(game->model.bowDrawbackPool));
  const quorant::Rectangle bow = varnel::Textures::getTexture("bow", "drawback_3");
  ASSERT_TRUE(varnel::Textures::hasTexture("bow", "drawback_3"));
  const std::vector<double>& clip = game->model.bowDrawbackPool->clip();
  EXPECT_EQ((std::vector<double>(clip.begin(), clip.begin() + 4)),
            (std::vector<double>{bow.x, bow.y, bow.get_width(), bow.get_height()}));
  EXPECT_EQ(game->model.bowDrawbackItemRenderer->get_type(), "arrow");
  // The bow is 32 px across at any zoom: its diagonal spans 32 x sqrt(2) on screen.
  auto span = [this] {
    const std::vector<double>& v = game->model.bowDrawbackPool->vertices();
    const size_t q = static_cast<size_t>(game->model.bowDrawbackBowQuad) * 18;
    quorant::Vector3 a(v[q], v[q + 1], 0), c(v[q + 15], v[q + 16], 0);  // opposite corners
    game->model.bowDrawbackPool->transform.apply(a);
    game->model.bowDrawbackPool->transform.apply(c);
    return std::hypot(c.x - a.x, c.y - a.y);
  };
  EXPECT_NEAR(span(), 32 * std::sqrt(2.0), 1e-6);
  game->zoom = 45;
  draw();
  EXPECT_NEAR(span(), 32 * std::sqrt(2.0), 1e-6);
  // Stage 2 is the plain bow.
  game->itemUse.bowDrawbackFrame = "2";
  draw();
  EXPECT_EQ(game->model.bowDrawbackPool->clip()[0], varnel::Textures::getTexture("bow").x);
  // A teleporter is an ender pearl renamed; nothing readied, or a stage that names no row, draws
  // nothing.
  game->itemUse.bowDrawbackFrame = "teleporter";
  draw();
  EXPECT_EQ(game->model.bowDrawbackItemRenderer->get_type(), "ep");
  EXPECT_EQ(game->model.bowDrawbackItemRenderer->get_item().get(3).get("nameChange").asString(), "teleporter");
  for (const char* none : {"1", "6"}) {
    game->itemUse.bowDrawbackFrame = none;
    draw();
    EXPECT_FALSE(queued(game->model.bowDrawbackPool)) << none;
    EXPECT_EQ(game->model.bowDrawbackPool->clip()[2], 0) << none;
  }
}

}  // namespace
}  // namespace varnel_test
