// Rafts: floating, falling, resting and crashing, the hazards of the tenth ticks, riding and
// getting off, the step limit, the wear that grows back, saved numbers that are no numbers, and
// the quad.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "entities/Entity_Raft.hpp"
#include "src/entities/HeardGameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Raft;
using varnel::Game;
using varnel::RaftRecord;

// What one frame of floating or falling adds to the vertical speed, before the damping.
const double BUOYANCY = Game::migrateAcc(2, 0.9);

// Each test puts a raft in the small pool through raft(), calls run() on its view for one frame or
// more, and reads the outcome back from the saved record, the drops, the sounds or the player's
// state. Positive y points down: row 10 holds y from -10 to -11, and row 9 lies under it.
class Rafts : public varnel_test::HeardGameFixture {
 protected:
  void SetUp() override {
    HeardGameFixture::SetUp();
    // Hazards act on ticks divisible by ten, so tick 1 keeps them out of the tests that don't set
    // a tick themselves. Calling run() on the view leaves the tick where it is.
    world->tick = 1;
    // A pool one row deep on the stone, walled at columns 4 and 16.
    for (int32_t x = 5; x <= 15; ++x) world->setFG(x, 10, "wr");
    // The walls stand two rows higher than the water, so a raft that bobs above the pool still
    // meets them.
    for (int32_t y = 10; y <= 12; ++y) {
      world->setFG(4, y, "r");
      world->setFG(16, y, "r");
    }
    // Fixes the bamboo count of a broken raft at 3 + int(0.5 x 3) = 4.
    varnel_test::fixRandom(0.5);
  }
  // A raft at (x, y) with the speeds, its view made, the camera on it.
  Entity_Raft& raft(double x, double y, double xSpeed = 0, double ySpeed = 0, Dyn riddenBy = Dyn("")) {
    // Without this a second call in the same test would find the old view under the same id, with
    // its wear, timer and rocking from the case before.
    world->entities.remove("raft1");
    Dyn record = RaftRecord::make("raft1", Dyn(x), Dyn(y), "");
    // The RaftRecord here is a temporary wrapper; its setters write through to `record`, which
    // goes into the world's map afterwards.
    RaftRecord(record).set_xSpeed(xSpeed);
    RaftRecord(record).set_ySpeed(ySpeed);
    RaftRecord(record).set_riddenBy(riddenBy);
    world->rafts.set("raft1", record);
    game->entityLogicRaft(world->rafts, "raft1");
    // A raft too far from the camera skips its frame, so the camera has to follow each new
    // position.
    game->camera = quorant::Point(x, y);
    return view();
  }
  Entity_Raft& view() { return dynamic_cast<Entity_Raft&>(world->entities.get("raft1").object()); }
  RaftRecord record() const { return RaftRecord(world->rafts.get("raft1")); }
  // A broken raft must leave both maps; a record without a view, or a view without a record, does
  // not count as gone.
  bool gone() const { return !world->rafts.has("raft1") && !world->entities.has("raft1"); }
  // The bamboo dropped: its count and where the first stack lies.
  int32_t bamboo(double* x = nullptr, double* y = nullptr) const {
    int32_t n = 0;
    for (const std::string& id : world->drops.keys()) {
      const varnel::DropRecord d(world->drops.get(id));
      if (d.ty() != "bb") continue;
      // n is still 0 only until the first bamboo stack is counted, so later stacks don't overwrite
      // the position. With no bamboo, x and y keep the caller's values.
      if (n == 0 && x) *x = d.x();
      if (n == 0 && y) *y = d.y();
      n += d.quantity();
    }
    return n;
  }
};

TEST_F(Rafts, ItFloatsOnLiquidsAndSeaweedFallsThroughAirAndLilyPadsAndRestsOnGround) {
  const double damp = std::sqrt(0.9);
  struct Case {
    const char* own;
    const char* below;
    double ySpeed;
  };
  const Case cases[] = {
      {"wr", "r", -BUOYANCY * damp},
      {"la", "r", -BUOYANCY * damp},
      {"sw", "r", -BUOYANCY * damp},
      {"air", "r", BUOYANCY * damp},
      {"lp", "r", BUOYANCY * damp},
      // On ground with a hole below the raft's bottom it drops into it; on ground it rests.
      {"r", "air", BUOYANCY * damp},
      {"r", "r", 0},
  };
  // The raft's centre at y -10.1 is in row 10, the cell `own`, with `below` in row 9. From rest,
  // one frame gives one push times the damping: 0.513167 x 0.948683 = 0.486833, negative when it
  // rises.
  for (const Case& c : cases) {
    world->setFG(10, 10, c.own);
    world->setFG(10, 9, c.below);
    raft(10.5, -10.1);
    view().run();
    EXPECT_NEAR(record().ySpeed(), c.ySpeed, 1e-12) << c.own << " over " << c.below;
  }
  EXPECT_NEAR(BUOYANCY, 0.513167, 1e-6);
}

TEST_F(Rafts, ALandingBreaksItOnlyAboveTwelveDownOrFiveAcrossInEveryMode) {
  world->setFG(10, 10, "r");
  world->gamemode = 1;
  struct Case {
    double xSpeed, ySpeed;
    bool breaks;
  };
  // Both limits are exclusive: exactly 12 or 5 survives. The negative case shows that the size of
  // the speed counts, not its direction.
  const Case cases[] = {{0, 12, false}, {5, 0, false}, {0, 12.01, true}, {-5.01, 0, true}};
  for (const Case& c : cases) {
    world->drops = Dyn::map();
    raft(10.5, -10.1, c.xSpeed, c.ySpeed);
    view().run();
    EXPECT_EQ(gone(), c.breaks) << c.xSpeed << ", " << c.ySpeed;
    double x = 0, y = 0;
    const int32_t n = bamboo(&x, &y);
    if (c.breaks) {
      EXPECT_EQ(n, 4) << "3 + int(0.5 x 3), in creative too";
      EXPECT_DOUBLE_EQ(x, 10.5);
      EXPECT_DOUBLE_EQ(y, -10.1) << "a crash drops where the raft was";
    } else {
      EXPECT_EQ(n, 0);
      EXPECT_EQ(record().ySpeed(), 0);
    }
  }
}

TEST_F(Rafts, LavaAcidAndCactiBreakItOnlyOnTenthTicksAndDropNothingInCreative) {
  struct Case {
    const char* cell;
    int32_t tick;
    int32_t mode;
    bool breaks;
    int32_t bamboo;
  };
  // Lava at tick 9 and water at tick 10 are the controls: neither the hazard nor the tenth tick is
  // enough alone. In creative the raft still breaks and sizzles, but leaves no bamboo.
  const Case cases[] = {
      {"la", 9, 0, false, 0}, {"la", 10, 0, true, 4}, {"ad", 20, 0, true, 4},
      {"ct", 30, 0, true, 4}, {"la", 40, 1, true, 0}, {"wr", 10, 0, false, 0},
  };
  for (const Case& c : cases) {
    world->drops = Dyn::map();
    sounds.clear();
    world->gamemode = c.mode;
    world->tick = c.tick;
    world->setFG(10, 10, c.cell);
    // Player and record must both name the ride before the frame runs, or the raft would drop the
    // claim itself and the freed rider would prove nothing.
    world->riding = "raft1";
    raft(10.5, -10.5, 0, 0, Dyn("char"));
    view().run();
    EXPECT_EQ(gone(), c.breaks) << c.cell << " at tick " << c.tick;
    double y = 0;
    EXPECT_EQ(bamboo(nullptr, &y), c.bamboo) << c.cell;
    if (c.bamboo) {
      EXPECT_DOUBLE_EQ(y, -11) << "a hazard drops half a block lower";
    }
    if (c.breaks) {
      EXPECT_EQ(world->riding, "") << "the rider is freed";
    }
    const bool sizzles = c.breaks && std::string(c.cell) != "ct";
    EXPECT_EQ(sounds, sizzles ? std::vector<std::string>{"sizzle"} : std::vector<std::string>{}) << c.cell;
  }
}

TEST_F(Rafts, TheSidesStopItAgainstSolidBlocksButNotLiquidsSeaweedOrLilyPads) {
  struct Case {
    const char* right;
    bool stops;
  };
  const Case cases[] = {{"r", true}, {"wr", false}, {"sw", false}, {"lp", false}, {"air", false}};
  for (const Case& c : cases) {
    world->setFG(11, 10, c.right);
    raft(10.5, -10.5, 4);
    view().run();
    // Damping alone never brings 4 to exactly 0 in one frame, so a zero here means the block
    // stopped it.
    EXPECT_EQ(record().xSpeed() == 0, c.stops) << c.right;
  }
  world->setFG(11, 10, "wr");
  // Moving away from a wall is never stopped.
  world->setFG(9, 10, "r");
  raft(10.5, -10.5, 4);
  view().run();
  EXPECT_GT(record().xSpeed(), 0);
}

TEST_F(Rafts, OneFramesStepIsAtMostHalfTheTopSpeedAndOnlyFastFloatingSplashes) {
  raft(10.5, -10.5, 200);
  view().run();
  // The step is capped at 25 pixels, at 30 pixels to a block: 10.5 + 0.8333 = 11.3333, however
  // large the speed.
  EXPECT_NEAR(record().x(), 10.5 + 25.0 / 30, 1e-12);
  EXPECT_EQ(particles, std::vector<std::string>{"water"});
  for (double speed : {3.0, -3.0}) {
    particles.clear();
    raft(10.5, -10.5, speed);
    view().run();
    EXPECT_TRUE(particles.empty()) << speed;
  }
}

TEST_F(Rafts, TheRiderSteersItAndGetsOffKeepingItsSpeed) {
  world->riding = "raft1";
  raft(10.5, -10.5, 0, 0, Dyn("char"));
  game->movement.rightKey = true;
  view().run();
  EXPECT_DOUBLE_EQ(world->worldX, 10.5);
  // The rider sits 20 pixels, two thirds of a block, below the raft's centre, measured from its
  // position after the move.
  EXPECT_NEAR(world->worldY, record().y() + 2.0 / 3, 1e-12);
  EXPECT_NEAR(record().xSpeed(), Game::migrateAcc(0.4, 0.99), 1e-12) << "the key acts after the move";
  EXPECT_NEAR(Game::migrateAcc(0.4, 0.99), 0.100251, 1e-6);
  EXPECT_DOUBLE_EQ(record().x(), 10.5);
  // Enough frames to reach the wall and stay pressed against it. There each frame zeroes the speed
  // and then adds the key's push, so what remains is exactly one push, not a growing sum.
  for (int i = 0; i < 1000; ++i) view().run();
  EXPECT_LT(record().x(), 16) << "the wall at column 16 stops it";
  EXPECT_NEAR(record().xSpeed(), Game::migrateAcc(0.4, 0.99), 1e-12) << "each frame's push, stopped again";

  game->movement.rightKey = false;
  raft(10.5, -10.5, 2, -1, Dyn("char"));
  game->movement.upKey = true;
  view().run();
  game->movement.upKey = false;
  EXPECT_EQ(world->riding, "");
  EXPECT_TRUE(record().riddenBy().isNull());
  // The player gets the raft's speeds as they stand after this frame's damping, not the 2 and -1
  // it started with: -0.7 times the horizontal one and the whole vertical one.
  EXPECT_NEAR(world->xSpeed, -0.7 * record().xSpeed(), 1e-12);
  EXPECT_NEAR(world->ySpeed, record().ySpeed(), 1e-12);
}

TEST_F(Rafts, BothSidesOfRidingAgreeEveryFrame) {
  // The raft says the player rides it, but the player rides something else.
  world->riding = "cart7";
  // The raft gives up its own claim and must leave the player's other ride alone.
  raft(10.5, -10.5, 0, 0, Dyn("char"));
  view().run();
  EXPECT_TRUE(record().riddenBy().isNull());
  EXPECT_EQ(world->riding, "cart7");
  // The player says it rides the raft, which says nobody does.
  world->riding = "raft1";
  raft(10.5, -10.5);
  view().run();
  EXPECT_EQ(world->riding, "");
}

TEST_F(Rafts, OutOfViewByMoreThanTwoBlocksItWaitsAndAWornRaftHealsEveryHundredAndTwentyFrames) {
  Entity_Raft& r = raft(10.5, -10.5, 3, 0);
  // Half the 552-pixel screen is 552 / 60 = 9.2 blocks; 2.01 more puts the raft just past the
  // two-block margin. The whole frame is then skipped, so even the damping leaves the speed at 3.
  game->camera = quorant::Point(10.5 + 552 / 60.0 + 2.01, -10.5);
  r.run();
  EXPECT_EQ(record().xSpeed(), 3);
  EXPECT_EQ(r.hitTimer, 60) << "no wear grows back out of view";

  game->camera = quorant::Point(10.5, -10.5);
  r.damag = 1;
  // A new view's timer starts at 60, so the first point of wear returns after 60 frames and later
  // ones after 120. The camera can stay put meanwhile, since the pool's walls keep the raft in
  // view.
  for (int i = 0; i < 60; ++i) r.run();
  EXPECT_EQ(r.damag, 2);
  EXPECT_EQ(r.hitTimer, 120);
  for (int i = 0; i < 119; ++i) r.run();
  EXPECT_EQ(r.damag, 2);
  r.run();
  EXPECT_EQ(r.damag, 3);
  for (int i = 0; i < 120; ++i) r.run();
  EXPECT_EQ(r.damag, 3) << "never above 3";
  // The player's click reaches its wear and rocking by name.
  r.setField("damag", Dyn(r.getField("damag").asFloat() - 1));
  EXPECT_EQ(r.damag, 2);
}

TEST_F(Rafts, SavedNumbersThatAreNoNumbersLoseTheRaftOrItsSpeed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Both bad speeds count as 0 before the frame's push, so the vertical speed ends as it would
  // from rest.
  raft(10.5, -10.5, nan, inf);
  view().run();
  EXPECT_FALSE(gone());
  EXPECT_EQ(record().xSpeed(), 0);
  EXPECT_NEAR(record().ySpeed(), -BUOYANCY * std::sqrt(0.9), 1e-12);

  world->riding = "raft1";
  // A position can't be mended like a speed: the raft is removed, with no bamboo, as there is no
  // place to drop it.
  raft(nan, -10.5, 0, 0, Dyn("char"));
  view().run();
  EXPECT_TRUE(gone());
  EXPECT_EQ(world->riding, "") << "its rider can walk off";
  EXPECT_EQ(bamboo(), 0);
}

// The box of one quad's six vertices: left, right, top, bottom.
std::array<double, 4> bounds(const quorant::QuadPoolEntity& pool, int32_t slot) {
  const std::vector<double>& v = pool.vertices();
  std::array<double, 4> b{1e9, -1e9, 1e9, -1e9};
  // A quad takes 6 vertices of 3 numbers, 18 in all, so slot 2 starts at index 36. The third
  // number of each vertex is skipped.
  for (size_t i = static_cast<size_t>(slot) * 18; i < static_cast<size_t>(slot) * 18 + 18; i += 3) {
    b[0] = std::min(b[0], v[i]);
    b[1] = std::max(b[1], v[i]);
    b[2] = std::min(b[2], v[i + 1]);
    b[3] = std::max(b[3], v[i + 1]);
  }
  return b;
}

TEST_F(Rafts, ItsQuadIsSixtyFourByThirtyTwoPixelsCentredOnItAndTurnsWithItsRocking) {
  Entity_Raft& r = raft(10.5, -10.5);
  r.render();
  ASSERT_EQ(r.quadPositions.size(), 1u);
  ASSERT_TRUE(r.entity);
  std::array<double, 4> b = bounds(*r.entity, r.quadPositions[0]);
  // Vertices are in blocks, so 30 turns them into pixels: 64 pixels are 2.1333 blocks.
  EXPECT_NEAR((b[1] - b[0]) * 30, 64, 1e-9);
  EXPECT_NEAR((b[3] - b[2]) * 30, 32, 1e-9);
  EXPECT_NEAR((b[1] + b[0]) / 2, 10.5, 1e-9);
  EXPECT_NEAR((b[3] + b[2]) / 2, -10.5, 1e-9);
  // The rocking angle is in degrees; a quarter turn swaps width and height.
  r.rotation = 90;
  r.render();
  b = bounds(*r.entity, r.quadPositions[0]);
  EXPECT_NEAR((b[1] - b[0]) * 30, 32, 1e-9) << "on its side";
  EXPECT_NEAR((b[3] - b[2]) * 30, 64, 1e-9);
}

}  // namespace
