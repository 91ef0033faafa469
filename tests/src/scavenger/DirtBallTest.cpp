// Scavenger Hunt dirt balls: a reported throw makes the ball, which hits party members, mobs,
// walls and the local player by the rules of who reports what to the server, flies meanwhile,
// and bursts into dirt whenever it goes; the server's report of an end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "scavenger/Entity_Dirt_Ball.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "src/entities/HeardGameFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Dirt_Ball;
using varnel::Game;
using varnel::Scavenger_Member;
using varnel::ScavengerManager;

class DirtBalls : public varnel_test::HeardGameFixture {
 protected:
  void SetUp() override {
    HeardGameFixture::SetUp();
    me = member("me", 0, 0);
    other = member("other", 0, 0);
    connect();
    // The player far from the balls of the tests.
    world->worldX = 35;
    world->worldY = -10;
  }
  void TearDown() override {
    tap_.reset();
    ScavengerManager::reset();
    HeardGameFixture::TearDown();
  }
  // A fresh connection that hears what is sent (opening it starts the party state anew), and the
  // party: this client's member and another.
  varnel_test::ScavengerTap& connect() {
    tap_.reset();
    tap_ = std::make_unique<varnel_test::ScavengerTap>();
    ScavengerManager::userMember = me;
    ScavengerManager::members = {me, other};
    return *tap_;
  }
  static std::shared_ptr<Scavenger_Member> member(const char* id, double x, double y) {
    auto m = std::make_shared<Scavenger_Member>(id, id, false, "");
    place(*m, x, y);
    return m;
  }
  // Where the member last said it stood; -1000 for both: this client shows no figure of it.
  static void place(Scavenger_Member& m, double x, double y) {
    m.mobData.x = x;
    m.mobData.y = y;
  }
  // A ball of `owner` at (x, y), flying with the speeds.
  Entity_Dirt_Ball& ball(const std::string& owner, double x, double y, double xSpeed = 0, double ySpeed = 0) {
    // A throw at speed 0 lands 1.5 above the thrower: the ball starts where asked.
    game->throwDirtBall("7", x, y + 1.5, 0, 0, owner);
    Entity_Dirt_Ball& b = live();
    b.xSpeed = xSpeed;
    b.ySpeed = ySpeed;
    return b;
  }
  Entity_Dirt_Ball& live() { return dynamic_cast<Entity_Dirt_Ball&>(world->entities.get("dirtball7").object()); }
  bool gone() const { return !world->entities.has("dirtball7"); }
  std::shared_ptr<Scavenger_Member> me, other;
  std::unique_ptr<varnel_test::ScavengerTap> tap_;
};

TEST_F(DirtBalls, AReportedThrowStartsThreeFramesAlongItsPath) {
  game->throwDirtBall("42", 10, -12, 15, 0.5, "other");
  Dyn view = world->entities.get("dirtball42");
  ASSERT_TRUE(view.isInstance());
  auto& b = dynamic_cast<Entity_Dirt_Ball&>(view.object());
  EXPECT_DOUBLE_EQ(b.get_x(), 10 + std::cos(0.5) * 15 / 30 * 3);
  EXPECT_DOUBLE_EQ(b.get_y(), -12 - 1.5 + std::sin(0.5) * 15 / 30 * 3);
  EXPECT_DOUBLE_EQ(b.xSpeed, std::cos(0.5) * 15);
  EXPECT_DOUBLE_EQ(b.ySpeed, std::sin(0.5) * 15);
  EXPECT_EQ(b.ownerMemberID, "other");
  EXPECT_EQ(b.entityPoolID, "projectile");
  EXPECT_EQ(b.ballId(), "42");
  // The server's numbers are outside input: a throw that is no number makes no ball.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [x, speed, angle] : {std::tuple{nan, 1.0, 0.0}, std::tuple{1.0, inf, 0.0}, std::tuple{1.0, 1.0, nan}}) {
    game->throwDirtBall("43", x, -12, speed, angle, "other");
    EXPECT_FALSE(world->entities.has("dirtball43"));
  }
}

TEST_F(DirtBalls, AMemberInReachIsHitOnEveryClientButOnlyTheThrowersReports) {
  struct Case {
    const char* owner;
    std::vector<std::string> sent;
  };
  const Case cases[] = {{"me", {"dk7;1"}}, {"other", {}}};
  for (const Case& c : cases) {
    varnel_test::ScavengerTap& tap = connect();
    sounds.clear();
    particles.clear();
    // The third member stands a block from the ball (its feet one row below its reported y).
    auto third = member("third", 10, -9);
    ScavengerManager::members = {me, other, third};
    ball(c.owner, 10.5, -10.9);
    live().run();
    EXPECT_TRUE(gone()) << c.owner;
    EXPECT_EQ(tap.texts, c.sent) << c.owner;
    EXPECT_EQ(sounds, std::vector<std::string>{"scavengerDirtBallHit"});
    EXPECT_EQ(particles, (std::vector<std::string>{"spark", "mining"})) << "sparks, then the dirt burst";
  }
}

TEST_F(DirtBalls, TheMemberTestSkipsTheThrower) {
  varnel_test::ScavengerTap& tap = connect();
  // The thrower stands right where its ball is.
  place(*other, 10.5, -13);
  place(*me, -1000, -1000);
  ball("other", 10.5, -14);
  live().run();
  EXPECT_FALSE(gone());
  EXPECT_TRUE(tap.texts.empty());
}

TEST_F(DirtBalls, TheThrowersBallEndsOnAMobOrAWallAsAMissWithoutSparks) {
  place(*me, -1000, -1000);
  place(*other, -1000, -1000);
  struct Case {
    const char* what;
    double x, y;
  };
  const Case cases[] = {{"mob", 5.2, -14}, {"wall", 30.5, -9.5}};
  const std::string cow = varnel::Entity_Mob::spawnMob(*game, "cow", 5, -14);
  for (const Case& c : cases) {
    varnel_test::ScavengerTap& tap = connect();
    sounds.clear();
    particles.clear();
    ball("me", c.x, c.y);
    live().run();
    EXPECT_TRUE(gone()) << c.what;
    EXPECT_EQ(tap.texts, std::vector<std::string>{"dk7;0"}) << c.what;
    EXPECT_EQ(sounds, std::vector<std::string>{"scavengerDirtBallMiss"}) << c.what;
    EXPECT_EQ(particles, std::vector<std::string>{"mining"}) << c.what;
  }
  EXPECT_TRUE(world->mobs.has(cow)) << "the mob is not harmed";
  // Another member's ball passes through both: only the server ends it.
  ball("other", 30.5, -9.5);
  live().run();
  EXPECT_FALSE(gone());
}

TEST_F(DirtBalls, OnTheVictimsClientOnlyABallFromAThrowerItDoesNotShowHitsThePlayer) {
  place(*me, -1000, -1000);
  world->worldX = 10.5;
  world->worldY = -13;
  struct Case {
    double throwerX, throwerY;
    bool hit;
  };
  const Case cases[] = {{-1000, -1000, true}, {-1000, 12, false}, {3, -20, false}};
  for (const Case& c : cases) {
    varnel_test::ScavengerTap& tap = connect();
    place(*other, c.throwerX, c.throwerY);
    ball("other", 10.6, -14.2);
    live().run();
    EXPECT_EQ(gone(), c.hit) << c.throwerX << ", " << c.throwerY;
    EXPECT_EQ(tap.texts, c.hit ? std::vector<std::string>{"dk7;1"} : std::vector<std::string>{});
    world->entities.remove("dirtball7");
  }
  // A thrower that has reported no position yet never lets the test succeed.
  varnel_test::ScavengerTap& tap = connect();
  other->mobData = Scavenger_Member::MobData();
  ball("other", 10.6, -14.2);
  live().run();
  EXPECT_FALSE(gone());
  EXPECT_TRUE(tap.texts.empty());
}

TEST_F(DirtBalls, AFreeBallFallsAlongItsPath) {
  place(*me, -1000, -1000);
  place(*other, -1000, -1000);
  Entity_Dirt_Ball& b = ball("me", 10, -16, 6, -3);
  b.run();
  EXPECT_DOUBLE_EQ(b.ySpeed, -3 + Game::migrateAcc(0.5, 1));
  EXPECT_DOUBLE_EQ(b.get_x(), 10.2);
  EXPECT_DOUBLE_EQ(b.get_y(), -16 + b.ySpeed / 30);
  ASSERT_EQ(b.quadPositions.size(), 1u) << "drawn";
}

TEST_F(DirtBalls, TheServersReportEndsABallWithItsSoundAndIgnoresOneAlreadyGone) {
  place(*other, -1000, -1000);
  for (bool hit : {true, false}) {
    sounds.clear();
    particles.clear();
    ball("other", 10, -16);
    game->removeDirtBall("7", hit);
    EXPECT_TRUE(gone());
    EXPECT_EQ(sounds, std::vector<std::string>{hit ? "scavengerDirtBallHit" : "scavengerDirtBallMiss"});
    EXPECT_EQ(particles, hit ? (std::vector<std::string>{"spark", "mining"}) : std::vector<std::string>{"mining"});
  }
  sounds.clear();
  game->removeDirtBall("7", true);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
