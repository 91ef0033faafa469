// The flying kinds' own gravity on the small stone world (stone up to row 9): the ghast's height
// keeping, the nethereye's bob, the bat's hanging, waking and flutter; through the hooks the mob
// table installs, and through the tick where the tick's share matters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "src/entities/mobs/FlyersFixture.hpp"

namespace {

using namespace flyers_test;

const double D09 = std::sqrt(0.9);  // the flyers' damping, converted
const double D08 = std::sqrt(0.8);
const double D07 = std::sqrt(0.7);

class FlyingGravity : public Flyers {
 protected:
  void gravity(const std::string& id) { def(rec(id).type().c_str()).specialGravityFunction(id); }
};

TEST_F(FlyingGravity, TheGhastReleasesItsClimbHighUpAndTakesItUpLowUnderOpenSky) {
  struct Case {
    const char* what;
    int32_t row;
    bool up;
    std::vector<double> draws;
    bool upAfter;
    double speedY;
  };
  const double release = 1.0 / 240, climb = 1.0 / 10;  // at 50 fps
  const std::vector<Case> cases{
      // Seven open cells under it (six or more): the climb stops after a while.
      {"high", 16, true, {release - 1e-9}, false, -0.075 * D09},
      {"high, not yet", 16, true, {release + 1e-9}, true, 0.25 * D09},
      // Two cells over the stone with seven open above: it soon climbs.
      {"low", 11, false, {climb - 1e-9}, true, 0.25 * D09},
      {"low, not yet", 11, false, {climb + 1e-9}, false, -0.075 * D09},
      // Five below and seven above: neither, and no draw.
      {"between", 14, true, {}, true, 0.25 * D09},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    const std::string g = mob("ghast", 20.5, -c.row - 0.5);
    press(g, MobRecord::KEY_UP, c.up);
    script(c.draws);
    drawn = 0;
    gravity(g);
    EXPECT_EQ(drawn, static_cast<int>(c.draws.size())) << c.what;
    EXPECT_EQ(pressed(g, MobRecord::KEY_UP), c.upAfter) << c.what;
    EXPECT_DOUBLE_EQ(num(g, MobRecord::SPEED_Y), c.speedY) << c.what;
  }
}

TEST_F(FlyingGravity, TheNethereyeBobsOffTheFloorAndBothSlowInLiquids) {
  struct Case {
    const char* what;
    double y;
    const char* cell;  // its own cell's block
    double yAfter, speedX, speedY;
  };
  const std::vector<Case> cases{
      // Its bottom strip a third of a block down meets the stone: lifted and pushed up.
      {"on the floor", -10.2, "air", -10.2 - 1.0 / 15, D09, 1 * D09},
      {"in the air", -12.5, "air", -12.5, D09, -0.5 * D09},
      {"in water", -12.5, "wr", -12.5, D08 * D09, -0.5 * D08 * D09},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->setFG(20, static_cast<int32_t>(std::floor(-c.y)), c.cell);
    const std::string e = mob("nethereye", 20.5, c.y);
    rec(e).set(MobRecord::SPEED_X, Dyn(1.0));
    gravity(e);
    EXPECT_DOUBLE_EQ(rec(e).y(), c.yAfter) << c.what;
    EXPECT_DOUBLE_EQ(num(e, MobRecord::SPEED_X), c.speedX) << c.what;
    EXPECT_DOUBLE_EQ(num(e, MobRecord::SPEED_Y), c.speedY) << c.what;
    world->setFG(20, static_cast<int32_t>(std::floor(-c.y)), "air");
  }
}

TEST_F(FlyingGravity, TheGhastKeepsItsHeightOverTheGroundThroughTheTick) {
  // An ordinary stream of chances: it climbs and sinks, never touching the stone or leaving the
  // band it keeps above it.
  uint32_t seed = 12345;
  generator = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  // A wide floor, and a player it leaves alone.
  world->worldWidth = 200;
  world->worldHeight = 60;
  fill(40, 199, 0, 9, "r");
  world->gamemode = 1;
  const std::string g = mob("ghast", 100.5, -14.5);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 3000 && world->mobs.has(g); ++i) {
    game->camera = quorant::Point(rec(g).x(), rec(g).y());
    tick(g);
    const double row = -rec(g).y();
    low = std::min(low, row);
    high = std::max(high, row);
  }
  ASSERT_TRUE(world->mobs.has(g));
  EXPECT_GT(low, 10) << "never down on the stone";
  EXPECT_LT(high, 22) << "never up and away";
  EXPECT_GT(high - low, 1) << "it rose and sank";
}

// A ceiling of stone (rows 15 to 19) over columns 5 to 10; the bat at column 7.
class Bat : public FlyingGravity {
 protected:
  void SetUp() override {
    FlyingGravity::SetUp();
    fill(5, 10, 15, 19, "r");
  }
  std::string bat(int32_t row = 14, bool hanging = false) {
    const std::string b = mob("bat", 7.5, -row - 0.5);
    rec(b).set(MobRecord::HANGING, Dyn(hanging));
    return b;
  }
  bool hanging(const std::string& b) { return rec(b).isSet(MobRecord::HANGING); }
};

TEST_F(Bat, ItHangsOnlyUnderASolidCeilingThatIsNoBarrierWithRoomBelow) {
  struct Case {
    const char* what;
    const char* ceiling;
    int32_t floorTop;  // the stone's top row under it
    bool hangs;
  };
  const std::vector<Case> cases{
      {"stone ceiling, five open cells below", "r", 9, true},
      {"a barrier", "b", 9, false},
      {"a passable ceiling", "air", 9, false},
      {"only two open cells below", "r", 12, false},
      {"three open cells below", "r", 11, true},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->setFG(7, 15, c.ceiling);
    fill(7, 7, 10, 12, "air");
    fill(7, 7, 10, c.floorTop, "r");
    const std::string b = bat();
    // The flee test, the hanging's chance, then the wake's.
    script({NEVER, 0, NEVER});
    gravity(b);
    EXPECT_EQ(hanging(b), c.hangs) << c.what;
    if (!c.hangs) continue;
    // Still, just under the ceiling, and the tick releases its keys.
    EXPECT_DOUBLE_EQ(rec(b).y(), -14 - 0.36666666666666664) << c.what;
    EXPECT_EQ(num(b, MobRecord::SPEED_X), 0);
    EXPECT_EQ(num(b, MobRecord::SPEED_Y), 0);
    EXPECT_TRUE(tmp(b).isSet(MobTmpRecord::IMMOBILE));
  }
  world->setFG(7, 15, "r");
}

TEST_F(Bat, AHangingBatWakesAtTheNearPlayerAMissingCeilingOrByChance) {
  struct Case {
    const char* what;
    double playerX;
    int32_t gamemode;
    bool ceiling;
    std::vector<double> draws;  // the flee test, then the wake's chance when it is drawn
    bool wakes;
  };
  const double flee = 0;
  const std::vector<Case> cases{
      {"the player 4 columns off", 11.4, 0, true, {flee}, true},
      {"the player 4 columns off, in creative", 11.4, 1, true, {flee, NEVER}, false},
      {"the player 5 columns off", 12.5, 0, true, {flee, NEVER}, false},
      {"no flee test this tick", 11.4, 0, true, {NEVER, NEVER}, false},
      {"the ceiling mined", 30, 0, false, {NEVER}, true},
      {"one time in thirty", 30, 0, true, {NEVER, 1.0 / 30 - 1e-9}, true},
      {"not this time", 30, 0, true, {NEVER, 1.0 / 30}, false},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->worldX = c.playerX;
    world->gamemode = c.gamemode;
    world->setFG(7, 15, c.ceiling ? "r" : "air");
    const std::string b = bat(14, true);
    std::vector<double> d = c.draws;
    d.push_back(0.2);  // waking: which way it flies off
    script(d);
    gravity(b);
    EXPECT_EQ(hanging(b), !c.wakes) << c.what;
    if (!c.wakes) continue;
    // It drops (-1), and sinks as a bat that does not climb (-0.2).
    EXPECT_DOUBLE_EQ(num(b, MobRecord::SPEED_Y), -1.2) << c.what;
  }
}

TEST_F(Bat, ItFluttersAgainstItsKeyButTheWalkOutweighsIt) {
  // Open air at column 30, far from the ceiling and the player.
  world->worldX = 2;
  const std::string b = mob("bat", 30.5, -15.5);
  press(b, MobRecord::KEY_LEFT, true);
  tick(b);
  const double first = num(b, MobRecord::SPEED_X);
  tick(b);
  EXPECT_NEAR(num(b, MobRecord::SPEED_X) - first, -0.152, 0.001) << "left held";
  press(b, MobRecord::KEY_LEFT, false);
  const double before = num(b, MobRecord::SPEED_X);
  tick(b);
  EXPECT_NEAR(num(b, MobRecord::SPEED_X) - before, -0.1, 1e-9) << "no key";

  // Its own limit on the horizontal speed, and liquids slow it both ways.
  rec(b).set(MobRecord::SPEED_X, Dyn(-10.0));
  press(b, MobRecord::KEY_LEFT, true);
  gravity(b);
  EXPECT_DOUBLE_EQ(num(b, MobRecord::SPEED_X), -2.5);
  rec(b).set(MobRecord::SPEED_X, Dyn(10.0));
  gravity(b);
  EXPECT_DOUBLE_EQ(num(b, MobRecord::SPEED_X), 2.5);
  world->setFG(30, 15, "wr");
  rec(b).set(MobRecord::SPEED_X, Dyn(1.0));
  rec(b).set(MobRecord::SPEED_Y, Dyn(0.0));
  gravity(b);
  EXPECT_DOUBLE_EQ(num(b, MobRecord::SPEED_X), 1.1 * D07);
  EXPECT_DOUBLE_EQ(num(b, MobRecord::SPEED_Y), -0.2 * D07);
}

}  // namespace
