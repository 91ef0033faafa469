// The player's physical step on a hand-made grid: keys held through the window, the frame rate
// fixed at 50, the player settled on the stone and the world logic already run once.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "particles/Particle_Dust.hpp"
#include "platform/InputTypes.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using platform::KeyCode::DOWN;
using platform::KeyCode::LEFT;
using platform::KeyCode::RIGHT;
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
  // Steps run no engine frame, and a key released before any frame saw its press stays down for
  // the next one: a frame sees the key first, so that the release lets go of it at once.
  void letGo(int32_t key) {
    seePresses();
    platform->keyUp(key);
  }
  // The frame of a landing with a downward speed on the stone.
  int32_t healthAfterLandingAt(double speed, double y = -10) {
    world->health = 20;
    world->worldX = 20.5;
    world->worldY = y;
    world->ySpeed = -speed;
    game->movement.wasFalling = true;
    game->movement.wasFallingAndNotFalling = 0;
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
    game->movement.leftSprinting = c.sprint ? 1 : 0;
    step(60);
    EXPECT_NEAR(world->xSpeed, c.top, 1e-3) << c.sprint << c.sneak;
    EXPECT_TRUE(game->movement.keysX);
    EXPECT_EQ(game->model.characterXScale, 1);
    letGo(LEFT);
    letGo(DOWN);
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
  EXPECT_EQ(game->movement.wasFallingAndNotFalling, -8);  // no landing effect repeats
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

TEST_F(Movement, SandKicksUpDustOnLandingAndWhileSprintingAtTheFullSetting) {
  world->setFG(20, 9, "sd");
  // The raft a riding player sits on.
  world->rafts.set("raft1", Dyn::array({"raft1", 20.5, -10.0, 0, 0, "char"}));
  // Landing: five per setting level above the first, at the feet, with the player's speed as drift.
  struct Landing {
    int32_t setting;
    bool riding;
    size_t dust;
  };
  for (Landing c : {Landing{0, false, 0}, {1, false, 0}, {2, false, 5}, {3, false, 10}, {3, true, 0}}) {
    varnel::GlobalSave::particles = c.setting;
    world->riding = c.riding ? "raft1" : "";
    game->particles.clear();
    healthAfterLandingAt(2, -9.9333);
    EXPECT_EQ(game->particles.size(), c.dust) << c.setting << c.riding;
    for (const auto& [id, p] : game->particles) {
      auto& dust = static_cast<varnel::Particle_Dust&>(*p);
      EXPECT_NEAR(dust.x, 20.5, 0.25);
      EXPECT_NEAR(dust.y, world->worldY - 1.0 / 3, 1e-9);
    }
  }
  // Sprinting over sand: one a frame at setting 3 only, never while riding.
  for (int32_t x = 10; x < 30; ++x) world->setFG(x, 9, "sd");
  platform->keyDown(LEFT);
  struct Sprint {
    int32_t setting;
    int32_t sprinting;
    bool riding;
    size_t dust;
  };
  for (Sprint c : {Sprint{3, 1, false, 4}, {2, 1, false, 0}, {3, 0, false, 0}, {3, 1, true, 0}}) {
    varnel::GlobalSave::particles = c.setting;
    world->riding = c.riding ? "raft1" : "";
    game->particles.clear();
    for (int i = 0; i < 4; ++i) {
      world->worldX = 20.5;
      game->movement.leftSprinting = c.sprinting;
      step();
    }
    EXPECT_EQ(game->particles.size(), c.dust) << c.setting << " " << c.sprinting << c.riding;
  }
  letGo(LEFT);
  world->riding = "";
  world->rafts.remove("raft1");
  varnel::GlobalSave::particles = 3;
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
    letGo(DOWN);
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
  game->movement.leftSprinting = 1;
  walkInPlace(748);
  EXPECT_EQ(game->movement.leftSprinting, 749);
  walkInPlace(1);
  EXPECT_EQ(game->movement.leftSprinting, 0) << "15 seconds at 50 frames a second";
  game->movement.leftSprinting = 5;
  world->food = 301;
  walkInPlace(1);
  EXPECT_EQ(game->movement.leftSprinting, 6);
  world->food = 300;
  walkInPlace(1);
  EXPECT_EQ(game->movement.leftSprinting, 0);
  letGo(LEFT);
}

TEST_F(Movement, JumpingStartsAtHalfTheJumpPowerAndWaitsForTheTimer) {
  platform->keyDown(UP);
  step();
  EXPECT_DOUBLE_EQ(world->ySpeed, 7.5);
  EXPECT_EQ(game->movement.jumpTimer, 12);
  EXPECT_TRUE(game->movement.upKey);
  letGo(UP);
}

TEST_F(Movement, HeldJumpWaitsTwiceAsLongOnAStick) {
  // Each frame puts the player back on its footing, so only the timer spaces the jumps.
  struct Case {
    const char* feet;  // the block stood in, at row 9 (stone) or as a stick at row 10
    bool stickAbove;
    double fps;
    int apart;
  };
  for (Case c : {Case{"r", false, 50, 12},
                 {"st", false, 50, 24},
                 {"st", true, 50, 12},
                 {"r", false, 60, 14},
                 {"st", false, 60, 28}}) {
    bool stick = std::string_view(c.feet) == "st";
    world->setFG(20, 10, stick ? "st" : "air");
    world->setFG(20, 11, c.stickAbove ? "st" : "air");
    varnel::Game::set_fps(c.fps);
    game->movement.jumpTimer = 0;
    platform->keyDown(UP);
    std::vector<int> jumps;
    for (int frame = 0; frame < 60; ++frame) {
      world->worldX = 20.5;
      world->worldY = stick ? -10.45 : -10 + 2.0 / 30;  // mid-height on the stick, or settled
      world->ySpeed = 0;
      game->movement.wasFalling = false;
      step();
      if (world->ySpeed == 7.5) jumps.push_back(frame);
    }
    letGo(UP);
    ASSERT_GE(jumps.size(), 2u) << c.feet << c.stickAbove << c.fps;
    EXPECT_EQ(jumps[0], 0);
    EXPECT_EQ(jumps[1] - jumps[0], c.apart) << c.feet << c.stickAbove << c.fps;
  }
}

TEST_F(Movement, SneakingOnALadderOrRopeHoldsStillBelowFiveOfSpeed) {
  struct Case {
    const char* id;
    bool sneak;
    double ySpeed;
    bool held;
  };
  for (Case c : {Case{"ladder", true, -3, true},
                 {"ladder", true, 3, true},
                 {"rp", true, -3, true},
                 {"ladder", false, -3, false},
                 {"ladder", true, -6, false},
                 {"sw", true, -3, false}}) {
    for (int32_t y = 10; y < 16; ++y) world->setFG(20, y, c.id);
    world->worldX = 20.5;
    world->worldY = -12.5;  // feet, legs and head in the column, in the air
    world->ySpeed = c.ySpeed;
    game->movement.wasFalling = true;
    if (c.sneak) platform->keyDown(DOWN);
    step();
    EXPECT_EQ(world->ySpeed == 0, c.held) << c.id << c.sneak << c.ySpeed << ": " << world->ySpeed;
    double after = world->worldY;
    step(20);
    if (c.held)
      EXPECT_EQ(world->worldY, after) << c.id << c.ySpeed;
    else
      EXPECT_GT(world->worldY, after) << c.id << c.sneak << c.ySpeed << ": slides down";
    letGo(DOWN);
  }
}

TEST_F(Movement, SneakingStopsAtTheEdgeInsteadOfWalkingOff) {
  // The stone ends at x 20 (to the left) or at x 21 (to the right).
  struct Case {
    int32_t key;
    bool sneak;
  };
  const double settled = world->worldY;
  for (Case c : {Case{LEFT, true}, {RIGHT, true}, {LEFT, false}, {RIGHT, false}}) {
    bool left = c.key == LEFT;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) world->setFG(x, y, (left ? x >= 20 : x < 21) ? "r" : "air");
    world->worldX = 20.5;
    world->worldY = settled;
    world->xSpeed = world->ySpeed = 0;
    game->movement.wasFalling = false;
    platform->keyDown(c.key);
    if (c.sneak) platform->keyDown(DOWN);
    step(120);
    letGo(c.key);
    letGo(DOWN);
    if (!c.sneak) {
      EXPECT_GT(world->worldY, settled + 1) << left << ": walked off and fell";
      continue;
    }
    EXPECT_EQ(world->worldY, settled) << left;
    // The guard's samples, every 1/6 from the leading foot, reach to 0.1 (walking left) or 1/15
    // (walking right) short of the trailing foot: that much of the feet stays over the stone.
    double edge = left ? 20 : 21;
    double over = left ? world->worldX + 0.3 - edge : edge - (world->worldX - 0.3);
    EXPECT_GT(over, 0) << left << " at " << world->worldX;
    EXPECT_LE(over, left ? 0.1 : 1.0 / 15) << left << " at " << world->worldX;
    double stopped = world->worldX;
    platform->keyDown(c.key);
    platform->keyDown(DOWN);
    step(20);
    letGo(c.key);
    letGo(DOWN);
    EXPECT_EQ(world->worldX, stopped) << left;
    EXPECT_EQ(world->worldY, settled) << left;
  }
}

TEST_F(Movement, SuffocationPushesTowardTheFirstPassableNeighbour) {
  // Buried at feet row 5: the legs (20, 6) in stone. Before the first entity pass nothing else
  // moves the player, so the push is all that changes the position.
  game->ranWorldLogicOnce = false;
  struct Cell {
    int32_t dx, dy;
  };
  const Cell left{-1, 1}, right{1, 1}, head{0, 2}, feet{0, 0}, below{0, -1};
  struct Case {
    std::vector<Cell> open;
    double dx, dy;  // in worldX and worldY (y grows downward)
  };
  auto bury = [this](const std::vector<Cell>& open) {
    for (int32_t x = 18; x <= 22; ++x)
      for (int32_t y = 3; y <= 8; ++y) world->setFG(x, y, "r");
    for (Cell cell : open) world->setFG(20 + cell.dx, 5 + cell.dy, "air");
    world->worldX = 20.5;
    world->worldY = -5.5;
    world->health = 20;
    game->movement.suffocate = 0;
  };
  for (const Case& c :
       {Case{{}, 0, 0}, Case{{below}, 0, 0.5}, Case{{feet, below}, 0, 0.5}, Case{{head, feet, below}, 0, -0.5},
        Case{{right, head, feet, below}, 0.5, 0}, Case{{left, right, head, feet, below}, -0.5, 0},
        Case{{left}, -0.5, 0}, Case{{head}, 0, -0.5}}) {
    bury(c.open);
    step();
    EXPECT_EQ(world->worldX - 20.5, c.dx) << c.open.size();
    EXPECT_EQ(world->worldY + 5.5, c.dy) << c.open.size();
    EXPECT_EQ(world->health, 19) << c.open.size();
  }
  // Stuck for good: hurt again every 15 frames. Riders are not pushed.
  bury({});
  step(31);
  EXPECT_EQ(world->health, 17);
  bury({left});
  world->riding = "raft1";
  world->rafts.set("raft1", Dyn::record());
  step();
  EXPECT_EQ(world->worldX, 20.5);
  // Door parts and lily pads at the legs do not suffocate.
  world->riding.clear();
  for (const char* id : {"dr1", "idr1", "lp"}) {
    world->setFG(20, 6, id);
    world->health = 20;
    game->movement.suffocate = 0;
    step();
    EXPECT_EQ(world->health, 20) << id;
    EXPECT_EQ(world->worldX, 20.5) << id;
  }
}

TEST_F(Movement, WaterCurrentsPushSidewaysAndUp) {
  // A column of water over air: the player falls through it. The speeds come out of drag,
  // climbing damping, friction and gravity as (speed + push) x factor + constant, so a run without
  // currents from speeds 0 and 1 gives the factors, and the push is read back exactly.
  game->ranWorldLogicOnce = false;  // nothing moves: every frame starts at the same place
  for (int32_t y = 10; y < 20; ++y) world->setFG(20, y, "wr");
  const double push = varnel::Game::migrateAcc(1, 0.55), up = varnel::Game::migrateAcc(3, 0.42),
               down = varnel::Game::migrateAcc(2, 0.42);
  EXPECT_NEAR(push, 0.2871, 1e-4);
  EXPECT_NEAR(up, 0.9102, 1e-4);
  EXPECT_NEAR(down, 0.6068, 1e-4);
  struct Case {
    std::vector<int32_t> levels;  // of the leg row's water record; none when empty
    std::vector<int32_t> headLevels;
    int32_t state;
    const char* shoes;  // an enchantment of the shoes, or none
    bool fly;
    double dx, dy;  // the pushes, before drag
  };
  const std::vector<int32_t> none;
  auto speedsAfter = [&](const Case& c, double x, double y, bool currents) {
    world->water.clear();
    world->states.clear();
    if (currents) {
      if (!c.levels.empty()) world->water.set(20, 16, Dyn::array({Dyn(c.levels[0]), Dyn(c.levels[1])}));
      if (!c.headLevels.empty()) world->water.set(20, 17, Dyn::array({Dyn(c.headLevels[0]), Dyn(c.headLevels[1])}));
      if (c.state != 0) world->setState(20, 16, Dyn(c.state));
    }
    world->armors.set(3, Dyn::array({Dyn("ds"), Dyn(0), c.shoes ? Dyn::record({{c.shoes, Dyn(1)}}) : Dyn::record()}));
    world->fly = c.fly;
    world->worldX = 20.5;
    world->worldY = -15.5;
    world->xSpeed = x;
    world->ySpeed = y;
    step();
    return std::pair{world->xSpeed, world->ySpeed};
  };
  for (const Case& c :
       {Case{{3, 7}, none, 0, nullptr, false, push, 0}, Case{{7, 3}, none, 0, nullptr, false, -push, 0},
        Case{{5, 5}, none, 0, nullptr, false, 0, 0}, Case{{3, 7}, {3, 7}, 0, nullptr, false, 2 * push, 0},
        Case{none, {7, 3}, 0, nullptr, false, -push, 0},
        Case{{3, 7}, none, 0, "depthStrider1", false, varnel::Game::migrateAcc(0.6, 0.55), 0},
        Case{{3, 7}, none, 0, "depthStrider3", false, 0, 0}, Case{{5, 5}, none, 1, nullptr, false, 0, up},
        Case{{5, 5}, none, -1, nullptr, false, 0, -down},
        Case{none, none, 1, nullptr, false, 0, 0},  // a state without a water record
        Case{{3, 7}, none, 1, nullptr, true, 0, 0}}) {
    auto [x0, y0] = speedsAfter(c, 0, 0, false);
    auto [x1, y1] = speedsAfter(c, 1, 1, false);
    auto [x, y] = speedsAfter(c, 0, 0, true);
    EXPECT_NEAR((x - x0) / (x1 - x0), c.dx, 1e-12) << c.levels.size() << c.state << (c.shoes ? c.shoes : "") << c.fly;
    EXPECT_NEAR((y - y0) / (y1 - y0), c.dy, 1e-12) << c.levels.size() << c.state << (c.shoes ? c.shoes : "") << c.fly;
  }
}

TEST_F(Movement, ADoubleJumpTogglesFlightInCreativeOnly) {
  auto doubleJump = [this] {
    platform->keyDown(UP);
    platform->frame();
    letGo(UP);
    platform->frame();
    platform->keyDown(UP);
    step();
    letGo(UP);
  };
  world->worldY = -15;  // in the air, so that the presses do not jump
  world->gamemode = 0;
  doubleJump();
  EXPECT_FALSE(world->fly) << "survival";
  world->gamemode = 1;
  platform->frame(20);  // more than 0.3 s after the last press
  platform->keyDown(UP);
  step();
  letGo(UP);
  EXPECT_FALSE(world->fly) << "a single press";
  game->inventario->currentFrame = 2;  // the inventory is open
  doubleJump();
  EXPECT_FALSE(world->fly) << "inventory open";
  game->inventario->currentFrame = 1;
  doubleJump();
  EXPECT_TRUE(world->fly);
  // Flying holds the height: no gravity, the vertical speed damped away.
  world->worldY = -15;
  world->ySpeed = -3;
  step(30);
  EXPECT_NEAR(world->worldY, -15, 0.2);
  EXPECT_NEAR(world->ySpeed, 0, 1e-3);
  doubleJump();  // its press jumps first (7.5 up), as a flying player on the ground would
  EXPECT_FALSE(world->fly);
  step(100);
  EXPECT_EQ(world->ySpeed, 0) << "fell back onto the stone";
  EXPECT_GT(world->worldY, -10);  // the feet a little into the top of the stone (row 9)
  EXPECT_LT(world->worldY, -9.8);
}

TEST_F(Movement, AnEffectEntryThatIsNoRecordCountsAsNoEffect) {
  // An edited save: the jump boost entry is a number.
  world->effects.set("jumpboost", Dyn(5));
  platform->keyDown(UP);
  step();
  EXPECT_DOUBLE_EQ(world->ySpeed, 7.5);
  letGo(UP);
}

TEST_F(Movement, BreathGoesUnderWaterAndComesBackAtOnce) {
  for (int32_t y = 10; y < 15; ++y) world->setFG(20, y, "wr");
  int32_t health = world->health;
  step(29);
  EXPECT_EQ(world->air, 11);
  step();
  EXPECT_EQ(world->air, 10);  // 30 frames under water
  EXPECT_TRUE(game->movement.inWater);
  step(600);
  EXPECT_EQ(world->air, 0);  // 630
  step(59);
  EXPECT_EQ(world->health, health);
  step();
  EXPECT_EQ(world->health, health - 1);  // 690: drowning
  for (int32_t y = 10; y < 15; ++y) world->setFG(20, y, "air");
  step(5);
  EXPECT_EQ(world->air, 11);
  EXPECT_TRUE(game->movement.inWater);  // the splash comes on the sixth frame out
  step();
  EXPECT_FALSE(game->movement.inWater);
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
    EXPECT_EQ(game->movement.blockAtFeet, "air");
    EXPECT_EQ(game->movement.blockAtLegs, "air");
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
