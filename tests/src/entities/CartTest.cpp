// Carts along rails: sub-steps, walls, other carts, slopes, and speeds from saves; a cart's
// frame: hazards, breaking into drops, healing, the powered, detector and activator rails, the
// TNT fuse, falling onto another cart, fuel, the player's push and riding, and its poses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "blocks/rails/RailStateView.hpp"
#include "entities/Entity_Cart.hpp"
#include "items/ItemView.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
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
    world->carts.set(
        id, Dyn::record(
                {{"x", x}, {"y", y}, {"speedX", speedX}, {"speedY", 0}, {"onRail", 0}, {"health", 3}, {"type", ""}}));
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

// A cart's own frame, run by hand: the camera over the rail, the sounds heard.
class CartRun : public Cart {
 protected:
  void SetUp() override {
    Cart::SetUp();
    game->camera = quorant::Point(15, -10);
    game->zoom = 30;
    world->tick = 1;
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    varnel::Game::soundProbe = nullptr;
    Cart::TearDown();
  }
  Entity_Cart& typed(const std::string& id, double x, const char* type, double speedX = 0) {
    Entity_Cart& c = cart(id, x, speedX);
    world->carts.get(id).set("type", Dyn(type));
    return c;
  }
  // A rail kind with its power: [shape, [power, direction]].
  void poweredRail(int32_t x, const char* kind, int32_t power) {
    world->setFG(x, 10, kind);
    world->states.set(x, 10, varnel::RailStateView::make(Dyn(1), power, 0));
  }
  // The types of the drops lying about, each with its count.
  std::map<std::string, int32_t> drops() {
    std::map<std::string, int32_t> out;
    for (const std::string& key : world->drops.keys()) {
      const varnel::DropRecord drop(world->drops.get(key));
      out[drop.ty()] += drop.quantity();
    }
    return out;
  }
  int heard(const std::string& name) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == name;
    return n;
  }
  std::vector<std::string> sounds;
};

TEST_F(CartRun, LavaAndAcidBurnItUpAndCactusBreaksItOnTicksOfTen) {
  struct Case {
    const char* block;
    int32_t tick;
    bool broken;
    bool sizzles;
  } const cases[] = {
      {"la", 10, true, true},   {"ad", 20, true, true},   {"ct", 30, true, false},
      {"la", 11, false, false}, {"ct", 19, false, false},
  };
  for (const Case& c : cases) {
    sounds.clear();
    world->drops = Dyn::map();
    // The cart's own cell, under its bottom point.
    world->setFG(12, 10, c.block);
    world->tick = c.tick;
    cart("c", 12.5, 0).run();
    EXPECT_EQ(!world->carts.has("c"), c.broken) << c.block << " at tick " << c.tick;
    EXPECT_EQ(heard("sizzle"), c.sizzles ? 1 : 0) << c.block;
    EXPECT_EQ(drops()["cart"], c.broken ? 1 : 0) << c.block;
    world->carts.remove("c");
    world->entities.remove("c");
  }
}

TEST_F(CartRun, ABrokenChestCartDropsItsSlotsInEveryModeAndItselfOutsideCreative) {
  for (int32_t mode : {0, 1}) {
    world->gamemode = mode;
    world->drops = Dyn::map();
    Entity_Cart& c = typed("chest1", 12.5, "chest");
    Dyn slots = varnel::ItemView::emptyItems(27);
    slots.set(0, Dyn::array({Dyn("dt"), Dyn(5), Dyn(0), Dyn::record()}));
    slots.set(26, Dyn::array({Dyn("apple"), Dyn(2), Dyn(0), Dyn::record()}));
    slots.set(3, Dyn());  // a null slot drops nothing either
    world->cartChests.set("chest1", slots);
    world->carts.get("chest1").set("health", Dyn(0));
    c.run();
    EXPECT_FALSE(world->carts.has("chest1"));
    EXPECT_FALSE(world->cartChests.has("chest1")) << "its contents went with it";
    std::map<std::string, int32_t> expected{{"dt", 5}, {"apple", 2}};
    if (mode != 1) expected["cartchest"] = 1;
    EXPECT_EQ(drops(), expected) << "mode " << mode;
  }
  // A chest cart without contents, and a cart without a type (a plain one), drop only themselves.
  world->gamemode = 0;
  world->drops = Dyn::map();
  typed("bare", 12.5, "chest");
  world->carts.get("bare").set("health", Dyn(0));
  dynamic_cast<Entity_Cart&>(world->entities.get("bare").object()).run();
  cart("untyped", 14.5, 0);
  world->carts.get("untyped").remove("type");
  world->carts.get("untyped").set("health", Dyn(-4));
  dynamic_cast<Entity_Cart&>(world->entities.get("untyped").object()).run();
  EXPECT_EQ(drops(), (std::map<std::string, int32_t>{{"cart", 1}, {"cartchest", 1}}));
}

TEST_F(CartRun, HealsAPointEveryFpsTimes60Over25FramesUpToThree) {
  const int32_t period = static_cast<int32_t>(varnel::Game::get_fps() * 60 / 25);
  struct Case {
    int32_t health;
    int32_t tick;
    int32_t after;
  } const cases[] = {{1, period, 2}, {1, period * 3, 2}, {1, period + 1, 1}, {3, period, 3}, {2, 0, 3}};
  for (const Case& c : cases) {
    Entity_Cart& view = cart("c", 12.5, 0);
    world->carts.get("c").set("health", Dyn(c.health));
    world->tick = c.tick;
    view.run();
    EXPECT_EQ(world->carts.get("c").get("health").asInt(), c.after) << c.health << " at " << c.tick;
    world->entities.remove("c");
  }
}

TEST_F(CartRun, PoweredRailsSpeedItUpAndUnpoweredOnesBrakeIt) {
  const double up = std::sqrt(1.05), brake = std::sqrt(0.7), air = std::sqrt(0.99);
  struct Case {
    int32_t power;
    double speed;
    double after;
  } const cases[] = {
      {16, 0, 0},             // at rest it stays at rest
      {16, 4, 4 * up * air},  // a factor sqrt(1.05) a frame
      {16, 9.9, 10 * air},    // up to the limit
      {16, -9.9, -10 * air},
      {0, 0.0776, 0},  // below 0.065 / sqrt(0.7) it stops
      {0, 0.08, 0.08 * brake * air},
      {0, 4, 4 * brake * air},
  };
  for (const Case& c : cases) {
    poweredRail(12, "railp", c.power);
    Entity_Cart& view = cart("c", 12.5, c.speed);
    view.run();
    EXPECT_NEAR(field("c", "speedX"), c.after, 1e-9) << c.power << " at " << c.speed;
    world->entities.remove("c");
  }
  // 0.08 keeps about 0.0666 and stops in the next frame.
  poweredRail(12, "railp", 0);
  poweredRail(13, "railp", 0);
  Entity_Cart& slow = cart("slow", 12.5, 0.08);
  slow.run();
  EXPECT_NEAR(field("slow", "speedX"), 0.0666, 1e-4);
  slow.run();
  EXPECT_EQ(field("slow", "speedX"), 0);
}

TEST_F(CartRun, ADetectorRailFeelsTheCartEveryFrame) {
  world->setFG(12, 10, "raild");
  world->states.set(12, 10, varnel::RailStateView::make(Dyn(1)));
  // The rail's chunk loaded, as round the player in play.
  ASSERT_NE(world->getBlock(12, 10, true), nullptr);
  Entity_Cart& c = cart("c", 12.5, 0);
  for (int frame = 0; frame < 2; ++frame) {
    world->states.set(12, 10, varnel::RailStateView::make(Dyn(1)));
    c.run();
    const Dyn state = world->states.get(12, 10);
    EXPECT_EQ(varnel::RailStateView(state).power(), varnel::RailStateView::SOURCE) << "frame " << frame;
  }
}

TEST_F(CartRun, APoweredActivatorRailLightsATntCartOnceAndItBlowsUpOnFrame200) {
  // An unpowered activator rail does nothing.
  poweredRail(12, "raila", 0);
  Entity_Cart& idle = typed("idle", 12.5, "TNT");
  idle.run();
  EXPECT_TRUE(world->carts.get("idle").get("fuse").isNull());
  world->entities.remove("idle");
  world->carts.remove("idle");

  poweredRail(12, "raila", 16);
  Entity_Cart& tnt = typed("tnt", 12.5, "TNT");
  const int32_t fuse = static_cast<int32_t>(varnel::Game::get_fps() * 4);
  int frames = 0;
  while (world->carts.has("tnt") && frames < 1000) {
    ++frames;
    // Half-way it leaves the activator: the fuse burns on.
    if (frames == fuse / 2) world->setFG(12, 10, "rail");
    tnt.run();
    ++world->tick;
  }
  EXPECT_EQ(frames, fuse) << "counting the frame that lit it";
  EXPECT_EQ(heard("fuse"), 1) << "staying on the rail does not light it again";
  EXPECT_EQ(heard("boom"), 1);
  EXPECT_EQ(world->getFG(12, 10), "air") << "the blast took the rail";
}

TEST_F(CartRun, APoweredActivatorRailThrowsTheRiderOut) {
  poweredRail(12, "raila", 16);
  Entity_Cart& ride = cart("ride", 12.5, 0);
  world->carts.get("ride").set("riddenBy", Dyn("char"));
  world->riding = "ride";
  ride.run();
  EXPECT_EQ(world->riding, "");
  EXPECT_EQ(world->carts.get("ride").get("riddenBy").toString(), "");
  EXPECT_EQ(field("ride", "tilt"), 5);
  EXPECT_TRUE(world->carts.get("ride").get("onActivator").asBool());
}

TEST_F(CartRun, ACartDroppedOnAnotherComesToRest26ThirtiethsAboveIt) {
  // Beyond the rails, on the stone: one on the ground, one falling from four blocks up.
  game->camera = quorant::Point(34, -11);
  Entity_Cart& lower = cart("lower", 34.5, 0, -10);
  Entity_Cart& upper = cart("upper", 34.5, 0, -14);
  for (int frame = 0; frame < 150; ++frame) {
    lower.run();
    upper.run();
  }
  // The lower one has settled a hair into the stone (its ground probe samples only its bottom).
  EXPECT_NEAR(field("lower", "y"), -10, 0.01);
  EXPECT_NEAR(field("upper", "y") - field("lower", "y"), -26.0 / 30, 1e-9);
  // At rest there, not sinking in and springing back.
  for (int frame = 0; frame < 30; ++frame) {
    lower.run();
    upper.run();
    EXPECT_NEAR(field("upper", "y") - field("lower", "y"), -26.0 / 30, 1e-9) << frame;
  }
}

TEST_F(CartRun, AFurnaceCartBurnsItsFuelPushingUpToAWalkingPace) {
  const int32_t every = static_cast<int32_t>(varnel::Game::get_fps() * 3);
  Entity_Cart& oven = typed("oven", 12.5, "oven");
  world->carts.get("oven").set("fuel", Dyn(1));
  world->carts.get("oven").set("direction", Dyn(-1));
  world->tick = every - 5;
  oven.run();
  EXPECT_LT(field("oven", "speedX"), 0) << "to the left";
  for (int frame = 0; frame < 5; ++frame) {
    ++world->tick;
    oven.run();
  }
  EXPECT_EQ(world->tick, every);
  EXPECT_LT(std::fabs(field("oven", "speedX")), 1.5);
  EXPECT_EQ(field("oven", "fuel"), 0) << "its last fuel went on the tick of fps x 3";
  // Out of fuel it only slows.
  const double last = field("oven", "speedX");
  ++world->tick;
  oven.run();
  EXPECT_GT(field("oven", "speedX"), last);

  // With fuel to spare it levels off at 1.5.
  Entity_Cart& full = typed("full", 22.5, "oven");
  world->carts.get("full").set("fuel", Dyn(10));
  world->carts.get("full").set("direction", Dyn(1));
  double most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    full.run();
    most = std::max(most, field("full", "speedX"));
  }
  EXPECT_GT(most, 1.45);
  EXPECT_LT(most, 1.61);
  // Without a direction an empty one takes the way it moves.
  Entity_Cart& empty = typed("empty", 16.5, "oven", -1);
  world->carts.get("empty").set("fuel", Dyn(0));
  empty.run();
  EXPECT_EQ(world->carts.get("empty").get("direction").asInt(), -1);
}

TEST_F(CartRun, ThePlayerWalkingIntoItPushesItAwayButNotFromItsOwnXNorSneaking) {
  struct Case {
    double playerDx;
    bool sneaking;
    int32_t mode;
    int sign;  // of the speed after
  } const cases[] = {
      {0.3, false, 0, -1}, {-0.3, false, 0, 1}, {0, false, 0, 0},
      {0.3, true, 0, 0},   {0.3, false, 3, 0},  {0.7, false, 0, 0},
  };
  for (const Case& c : cases) {
    Entity_Cart& view = cart("c", 12.5, 0);
    world->worldX = 12.5 + c.playerDx;
    world->worldY = -10.1;
    game->movement.sneaking = c.sneaking;
    world->gamemode = c.mode;
    view.run();
    const double speed = field("c", "speedX");
    EXPECT_EQ((speed > 0) - (speed < 0), c.sign) << c.playerDx << (c.sneaking ? " sneaking" : "") << " mode " << c.mode;
    world->entities.remove("c");
  }
}

TEST_F(CartRun, TheRiderSitsInItDrivesItAndGetsOut) {
  Entity_Cart& ride = cart("ride", 12.5, 0);
  world->carts.get("ride").set("riddenBy", Dyn("char"));
  world->riding = "ride";
  game->movement.rightKey = true;
  ride.run();
  EXPECT_DOUBLE_EQ(world->worldX, field("ride", "x"));
  EXPECT_DOUBLE_EQ(world->worldY, field("ride", "y") + 1.0 / 3);
  EXPECT_GT(field("ride", "speedX"), 0);
  game->movement.rightKey = false;
  game->movement.upKey = true;
  const double speed = field("ride", "speedX");
  ride.run();
  EXPECT_EQ(world->riding, "");
  EXPECT_NEAR(world->xSpeed, speed * std::sqrt(0.99) * 0.7, 1e-9) << "it keeps the cart's pace";
  game->movement.upKey = false;
  // The player marked as riding a cart that nobody rides is let go.
  world->riding = "ride";
  ride.run();
  EXPECT_EQ(world->riding, "");
}

TEST_F(CartRun, PosesFollowTheRailAndASlowCartTurnsAtMostOnceASecond) {
  rail(8, 10, 2);
  rail(22, 10, 3);
  struct Case {
    double x;
    int32_t frame;
    double rise;  // of the body's top edge, left to right: up is negative
  } const cases[] = {{12.5, 1, 0}, {8.5, 2, 1}, {22.5, 3, -1}};
  for (const Case& c : cases) {
    Entity_Cart& view = cart("c", c.x, 0, -10.5);
    world->tick = 1;
    view.run();
    EXPECT_EQ(view.currentFrame, c.frame) << c.x;
    const std::vector<double>& v = view.entity->vertices();
    const size_t body = static_cast<size_t>(view.quadPositions[1]) * 18;
    const double topLeftY = v[body + 1], topRightY = v[body + 7];
    EXPECT_NEAR((topRightY - topLeftY) / std::fabs(v[body + 6] - v[body]), c.rise, 1e-9) << c.x;
    world->entities.remove("c");
  }
  // Slow on level rail after a slope: the slope's pose stays until a tick of a second.
  Entity_Cart& slow = cart("slow", 12.5, 0.05);
  world->carts.get("slow").set("onRail", Dyn(1));
  slow.currentFrame = 2;
  world->tick = 3;
  slow.render();
  EXPECT_EQ(slow.currentFrame, 2);
  world->tick = static_cast<int32_t>(varnel::Game::get_fps());
  slow.render();
  EXPECT_EQ(slow.currentFrame, 1);
}

TEST_F(Cart, ItsRailProbeFavoursTheUpperRail) {
  Entity_Cart& c = cart("c", 35.5, 0, -10.9);
  // Probes at rows 11 (0.1 over the bottom), 10 and 10.
  rail(35, 11, 2);
  rail(35, 10, 1);
  Entity_Cart::RailProbe both = c.cartRailAt(35.5, -10.9);
  EXPECT_EQ(both.direction, 2);
  EXPECT_EQ(both.blockY, 11);
  world->setFG(35, 11, "air");
  EXPECT_EQ(c.cartRailAt(35.5, -10.9).direction, 1);
  // None: direction 0, and the block of the lowest probe.
  world->setFG(35, 10, "dt");
  Entity_Cart::RailProbe none = c.cartRailAt(35.5, -10.9);
  EXPECT_EQ(none.direction, 0);
  EXPECT_EQ(none.type, "dt");
  EXPECT_EQ(none.blockY, 10);
}

}  // namespace
