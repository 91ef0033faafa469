// Carts along rails: sub-steps, walls, other carts, slopes, and speeds from saves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "entities/Entity_Cart.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Cart;

class Cart : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Level rail along row 10, on the stone of the fixture's world.
    for (int32_t x = 5; x < 30; ++x) rail(x, 10, 1);
  }
  void rail(int32_t x, int32_t y, int32_t direction) {
    world->setFG(x, y, "rail");
    world->states.set(x, y, Dyn::array({Dyn(direction)}));
  }
  // A cart record on the level rail (its bottom 0.1 above the cell's) and its view.
  Entity_Cart& cart(const std::string& id, double x, double speedX, double y = -10.1) {
    world->carts.set(id, Dyn::record({{"x", x}, {"y", y}, {"speedX", speedX}, {"speedY", 0}, {"onRail", 0}}));
    game->entityLogic("cart", world->carts, id);
    return dynamic_cast<Entity_Cart&>(world->entities.get(id).object());
  }
  double field(const std::string& id, const char* key) { return world->carts.get(id).get(key).asFloat(); }
};

TEST_F(Cart, MovesInSubStepsOfATenthOfABlockAndSnapsToTheRail) {
  // At rest: one sub-step of nothing, set onto the rail.
  Entity_Cart& still = cart("still", 8.5, 0, -10.4);
  still.cartMove("still");
  EXPECT_DOUBLE_EQ(field("still", "x"), 8.5);
  EXPECT_DOUBLE_EQ(field("still", "y"), -10.1);
  EXPECT_EQ(world->carts.get("still").get("onRail").asInt(), 1);
  EXPECT_EQ(field("still", "speedY"), 0);

  // At 9: three sub-steps of 0.1.
  Entity_Cart& fast = cart("fast", 12.5, 9);
  fast.cartMove("fast");
  EXPECT_NEAR(field("fast", "x"), 12.8, 1e-12);
  EXPECT_EQ(field("fast", "speedX"), 9);

  // Off the rail the cart falls with its own speed, spread over the sub-steps.
  Entity_Cart& flying = cart("flying", 20.5, 0, -14);
  world->carts.get("flying").set("speedY", Dyn(3.0));
  flying.cartMove("flying");
  EXPECT_EQ(world->carts.get("flying").get("onRail").asInt(), 0);
  EXPECT_DOUBLE_EQ(field("flying", "y"), -14 + 0.1);
}

TEST_F(Cart, AWallSendsItBackFromTheLastFreeSubStep) {
  // Sub-step one probes column 15, sub-step two column 16: a wall there.
  world->setFG(16, 10, "r");
  Entity_Cart& c = cart("c", 15.38, 9);
  c.cartMove("c");
  EXPECT_NEAR(field("c", "x"), 15.48, 1e-12);
  EXPECT_NEAR(field("c", "speedX"), -5.4, 1e-12);
  // Backwards into the wall's other side.
  world->setFG(10, 10, "r");
  Entity_Cart& back = cart("back", 11.6, -9);
  back.cartMove("back");
  EXPECT_NEAR(field("back", "x"), 11.5, 1e-12);
  EXPECT_NEAR(field("back", "speedX"), 5.4, 1e-12);
}

TEST_F(Cart, ACartCatchingUpSharesItsSpeed) {
  cart("ahead", 16.4, 1);
  Entity_Cart& behind = cart("behind", 15.5, 4);
  EXPECT_EQ(behind.cartCollision("behind"), "ahead");
  behind.cartMove("behind");
  EXPECT_DOUBLE_EQ(field("behind", "x"), 15.5) << "back to where it was before the hit";
  EXPECT_NEAR(field("behind", "speedX"), 1.6, 1e-12);
  EXPECT_NEAR(field("ahead", "speedX"), 3.4, 1e-12);
  EXPECT_EQ(behind.cartCollision("behind"), "") << "now they draw apart";

  // Moving apart, or too far, they do not meet.
  EXPECT_EQ(cart("away", 14.5, -2).cartCollision("away"), "");
  EXPECT_EQ(cart("far", 25, 4).cartCollision("far"), "");
}

TEST_F(Cart, SlopesAccelerateItDownhillUpToTheLimit) {
  EXPECT_EQ(Entity_Cart::maxCartSpeed, 10);
  const double acc = varnel::Game::migrateAcc(0.1, 0.99);
  EXPECT_NEAR(acc, 0.025063, 1e-6);
  rail(8, 10, 2);
  rail(22, 10, 3);
  struct Case {
    double x, speed, speedAfter, speedYAfter, yAfter;
  };
  const Case cases[] = {
      {8.5, 0, acc, acc, -10.6},  // across the cell along the diagonal
      {8.5, 9.99, 10, 10, std::nan("")},
      {22.5, 0, -acc, acc, -10.6},
      {22.5, -9.99, -10, 10, std::nan("")},
  };
  for (const Case& c : cases) {
    Entity_Cart& view = cart("s", c.x, c.speed, -10.5);
    view.cartMove("s");
    EXPECT_NEAR(field("s", "speedX"), c.speedAfter, 1e-12) << c.x << " at " << c.speed;
    EXPECT_NEAR(field("s", "speedY"), c.speedYAfter, 1e-12) << c.x << " at " << c.speed;
    if (!std::isnan(c.yAfter)) {
      EXPECT_NEAR(field("s", "y"), c.yAfter, 1e-12) << c.x;
    }
    world->entities.remove("s");
  }
}

TEST_F(Cart, SpeedsFromSavesThatAreNoNumberOrHuge) {
  Entity_Cart& broken = cart("nan", 12.5, std::nan(""));
  broken.cartMove("nan");
  EXPECT_TRUE(world->carts.get("nan").get("speedX").isNumber());
  EXPECT_EQ(field("nan", "speedX"), 0) << "stored so";
  EXPECT_DOUBLE_EQ(field("nan", "x"), 12.5);
  EXPECT_DOUBLE_EQ(field("nan", "y"), -10.1);

  Entity_Cart& endless = cart("huge", 12.5, 1e300);
  endless.cartMove("huge");  // returns: the sub-steps are capped
  EXPECT_GT(field("huge", "x"), 12.5);

  Entity_Cart& infinite = cart("inf", 12.5, -INFINITY);
  infinite.cartMove("inf");
  EXPECT_EQ(field("inf", "speedX"), 0);
}

TEST_F(Cart, ItsRunMovesItOnlyInView) {
  game->camera = quorant::Point(12, -10);
  game->zoom = 30;
  cart("near", 12.5, 3);
  cart("far", 12.5 + 20, 3);
  game->runWorldLogic();
  EXPECT_NEAR(field("near", "x"), 12.6, 1e-12);
  EXPECT_EQ(field("far", "x"), 32.5);
}

}  // namespace
