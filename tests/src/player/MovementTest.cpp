// The player's physical step on a hand-made grid: keys held through the window, the frame rate
// fixed at 50, the player settled on the stone and the world logic already run once.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Game.hpp"
#include "platform/InputTypes.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using platform::KeyCode::DOWN;
using platform::KeyCode::LEFT;
using platform::KeyCode::UP;
using quorant::Dyn;

class Movement : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    game->ranWorldLogicOnce = true;
    loadSound("underwater");
    loadSound("splash");
    step(3);  // settles the player's feet 1/15 into the stone (row 9) at (20.5, -9.9333)
  }
  void step(int count = 1) {
    for (int i = 0; i < count; ++i) game->doPlayerLogic();
  }
  // The frame of a landing with a downward speed on the stone.
  int32_t healthAfterLandingAt(double speed, double y = -10) {
    world->health = 20;
    world->worldX = 20.5;
    world->worldY = y;
    world->ySpeed = -speed;
    game->wasFalling = true;
    game->wasFallingAndNotFalling = 0;
    step();
    return world->health;
  }
};

TEST_F(Movement, HeldKeysConvergeToTheirTopSpeeds) {
  // Positive xSpeed is leftward: a / (1 - sqrt(0.7)) with a = 0.5989, 1.1978, 0.1361.
  struct Case {
    bool sprint, sneak;
    double top;
  };
  for (Case c : {Case{false, false, 11.0 / 3}, {true, false, 22.0 / 3}, {false, true, 5.0 / 6}}) {
    world->worldX = 20.5;
    world->xSpeed = 0;
    platform->keyDown(LEFT);
    if (c.sneak) platform->keyDown(DOWN);
    game->leftSprinting = c.sprint ? 1 : 0;
    step(60);
    EXPECT_NEAR(world->xSpeed, c.top, 1e-3) << c.sprint << c.sneak;
    EXPECT_TRUE(game->keysX);
    EXPECT_EQ(game->characterXScale, 1);
    platform->keyUp(LEFT);
    platform->keyUp(DOWN);
  }
}

TEST_F(Movement, SpectatorsFlyThroughWallsTowardTheirTopSpeed) {
  world->gamemode = 3;
  platform->keyDown(LEFT);
  step();
  EXPECT_NEAR(world->xSpeed, -varnel::Game::migrateAcc(1, 0.94) * std::sqrt(0.94), 1e-12);
  EXPECT_NEAR(varnel::Game::migrateAcc(1, 0.94), 0.2539, 1e-4);
  step(600);
  EXPECT_NEAR(world->xSpeed, -8.0795, 1e-3);
  EXPECT_LT(world->worldX, 0);  // out through the grid's edge: nothing collides
}

TEST_F(Movement, GravityGrowsWithoutLimitAndFlatGroundHolds) {
  double settled = world->worldY;
  EXPECT_NEAR(settled, -10 + 2.0 / 30, 1e-9);
  step(5);
  EXPECT_EQ(world->ySpeed, 0);
  EXPECT_EQ(world->worldY, settled);
  EXPECT_EQ(game->wasFallingAndNotFalling, -8);  // no landing effect repeats
  world->worldY = -1000;  // far above the grid: air, falling
  step();
  double first = world->ySpeed;
  EXPECT_NEAR(first, -0.5077, 1e-4);
  step(100);
  EXPECT_NEAR(world->ySpeed, first * 101, 1e-6);
}

TEST_F(Movement, LandingHurtsByItsSpeed) {
  struct Case {
    double speed;
    int32_t damage;
  };
  for (Case c : {Case{11.5, 0}, {12, 2}, {15, 3}, {18, 4}, {20, 7}, {24, 15}})
    EXPECT_EQ(20 - healthAfterLandingAt(c.speed), c.damage) << c.speed;
  // Jump boost I takes ceil(1.75) = 2 off.
  world->effects.set("jumpboost", Dyn::record({{"duration", Dyn(100)}, {"level", Dyn(1)}}));
  EXPECT_EQ(20 - healthAfterLandingAt(15), 1);
}

TEST_F(Movement, BedsSoftenALandingAndSlimeBouncesItBack) {
  // The feet 1/15 into the block landed on, as the settle leaves them.
  world->setFG(20, 9, "bed");
  EXPECT_EQ(20 - healthAfterLandingAt(20, -9.9333), 2) << "as a landing at 12 on stone";
  world->setFG(20, 9, "slimeb");
  EXPECT_EQ(healthAfterLandingAt(10, -9.9333), 20);
  EXPECT_NEAR(world->ySpeed, 5.85, 1e-9) << "(10 - 2.5) x 0.78 upward";
}

TEST_F(Movement, CactusAndMagmaHurtOnlyWhileNotSneaking) {
  struct Case {
    const char* id;
    bool sneak;
    int32_t damage;
  };
  for (Case c : {Case{"magma", false, 2}, {"magma", true, 0}, {"ct", false, 1}, {"ct", true, 0}}) {
    world->setFG(20, 9, c.id);
    world->worldX = 20.5;
    world->worldY = -9.9333;
    world->health = 20;
    world->tick = 0;  // a contact frame
    if (c.sneak) platform->keyDown(DOWN);
    step();
    EXPECT_EQ(20 - world->health, c.damage) << c.id << c.sneak;
    platform->keyUp(DOWN);
    world->setFG(20, 9, "r");
  }
}

TEST_F(Movement, SprintingEndsAfter750FramesOrWhenHungry) {
  platform->keyDown(LEFT);
  auto walkInPlace = [this](int count) {
    for (int i = 0; i < count; ++i) {
      world->worldX = 20.5;
      step();
    }
  };
  game->leftSprinting = 1;
  walkInPlace(748);
  EXPECT_EQ(game->leftSprinting, 749);
  walkInPlace(1);
  EXPECT_EQ(game->leftSprinting, 0) << "15 seconds at 50 frames a second";
  game->leftSprinting = 5;
  world->food = 301;
  walkInPlace(1);
  EXPECT_EQ(game->leftSprinting, 6);
  world->food = 300;
  walkInPlace(1);
  EXPECT_EQ(game->leftSprinting, 0);
  platform->keyUp(LEFT);
}

TEST_F(Movement, JumpingStartsAtHalfTheJumpPowerAndWaitsForTheTimer) {
  platform->keyDown(UP);
  step();
  EXPECT_DOUBLE_EQ(world->ySpeed, 7.5);
  EXPECT_EQ(game->jumpTimer, 12);
  EXPECT_TRUE(game->upKey);
  platform->keyUp(UP);
}

TEST_F(Movement, AnEffectEntryThatIsNoRecordCountsAsNoEffect) {
  // An edited save: the jump boost entry is a number.
  world->effects.set("jumpboost", Dyn(5));
  platform->keyDown(UP);
  step();
  EXPECT_DOUBLE_EQ(world->ySpeed, 7.5);
  platform->keyUp(UP);
}

TEST_F(Movement, BreathGoesUnderWaterAndComesBackAtOnce) {
  for (int32_t y = 10; y < 15; ++y) world->setFG(20, y, "wr");
  int32_t health = world->health;
  step(29);
  EXPECT_EQ(world->air, 11);
  step();
  EXPECT_EQ(world->air, 10);  // 30 frames under water
  EXPECT_TRUE(game->inWater);
  step(600);
  EXPECT_EQ(world->air, 0);  // 630
  step(59);
  EXPECT_EQ(world->health, health);
  step();
  EXPECT_EQ(world->health, health - 1);  // 690: drowning
  for (int32_t y = 10; y < 15; ++y) world->setFG(20, y, "air");
  step(5);
  EXPECT_EQ(world->air, 11);
  EXPECT_TRUE(game->inWater);  // the splash comes on the sixth frame out
  step();
  EXPECT_FALSE(game->inWater);
}

TEST_F(Movement, LavaBurnsEveryThirtyFrames) {
  world->setFG(20, 11, "la");
  world->health = 20;
  for (int32_t tick : {0, 29, 30}) {
    world->tick = tick;
    step();
  }
  EXPECT_EQ(world->health, 10);
}

TEST_F(Movement, PositionsOutsideTheGridReadAsAir) {
  // From a save or the teleport command: far outside, and not numbers at all.
  for (auto [x, y] : {std::pair{1e12, -5e11}, {-1e300, 1e300}, {std::nan(""), std::nan("")}}) {
    world->worldX = x;
    world->worldY = y;
    world->ySpeed = -1e6;
    step();
    EXPECT_EQ(game->blockAtFeet, "air");
    EXPECT_EQ(game->blockAtLegs, "air");
  }
}

TEST_F(Movement, FrostWalkingFreezesStillWaterInItsRadius) {
  for (int32_t x = 15; x <= 25; ++x) world->setFG(x, 10, "wr");
  world->setFG(20, 10, "r");
  game->doFrostWalker(20, 10, 2);
  for (int32_t x = 15; x <= 25; ++x) {
    if (x == 20) continue;
    EXPECT_EQ(world->getFG(x, 10), std::abs(x - 20) <= 2 ? "fice" : "wr") << x;
  }
  game->doFrostWalker(20, 11, 3);  // standing on air: nothing
  EXPECT_EQ(world->getFG(23, 10), "wr");
}

}  // namespace
}  // namespace varnel_test
