// The ender dragon alive, one frame of its hook at a time on the small stone world at 50 fps with
// every draw scripted: the boss bar, the crystals' beam and healing, lava and acid, breaking
// blocks in the End, destinations and steering, bursts of flame balls, the bite; and the pointer
// search that finds it by its body.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Flameball.hpp"
#include "entities/mobs/EnderDragonBehaviour.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "src/entities/mobs/FlyersFixture.hpp"
#include "world/CellMap.hpp"

namespace {

using namespace flyers_test;
using varnel::EnderDragonBehaviour;
using varnel::Entity_Mob_EnderDragon;

// Runs the dragon's own hook through live() instead of a whole tick, so a scripted list of draws
// lines up with what that hook asks for. The first scripted draw goes to the burning, which is why
// the scripts that list draws begin with NEVER.
class Dragon : public Flyers {
 protected:
  void SetUp() override {
    Flyers::SetUp();
    world->worldWidth = 1200;
    // Visibility scales how far from the player a new destination may lie; 1 keeps the expected
    // numbers simple.
    game->movement.visibility = 1;
  }
  void TearDown() override {
    // The hook is static and the tests give it lambdas that capture their locals by reference, so
    // it must not outlast the test.
    Entity_Mob_EnderDragon::pointsForTests = nullptr;
    Flyers::TearDown();
  }
  // At (20.5, -15.5): column 20, row 15, five rows over the stone.
  std::string dragon(bool official = false, double x = 20.5, double y = -15.5) {
    const std::string d = mob("enderdragon", x, y);
    rec(d).set(MobRecord::OFFICIAL, Dyn(official));
    return d;
  }
  Entity_Mob_EnderDragon& dragonView(const std::string& id) { return dynamic_cast<Entity_Mob_EnderDragon&>(view(id)); }
  void live(const std::string& id, int n = 1) {
    for (int i = 0; i < n; ++i) def("enderdragon").specialFunction(id);
  }
  // The view is created from the record by the entity logic, and crystals have views in the End,
  // so sceneNum must be 3 before this is called.
  varnel::Entity_EHC& crystal(const std::string& id, int32_t x, int32_t y) {
    world->enderCrystals.set(id, varnel::EnderCrystalRecord::make(x, y));
    game->entityLogicEnderCrystal("enderCrystal", world->enderCrystals, id, world->enderCrystals.get(id));
    return dynamic_cast<varnel::Entity_EHC&>(world->entities.get(id).object());
  }
  // Far destination, so that no frame counts as arrived.
  void headFor(const std::string& d, double x, double y) {
    rec(d).set(MobRecord::NEXT_SPOT_X, Dyn(x));
    rec(d).set(MobRecord::NEXT_SPOT_Y, Dyn(y));
  }
  int shockwaves = 0;
  void countWaves() {
    varnel::Game::particleProbe = [this](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan,
                                         const Dyn&) { shockwaves += kind == "shockwave"; };
  }
};

TEST_F(Dragon, TheBossBarFollowsTheOfficialDragonsHealth) {
  // Full health is 333 and the bar has 100 steps above frame 1: health 100 is about 30 hundredths
  // of 333, giving frame 31. Values below 0 or above 333 stay at the ends, 1 and 101.
  for (auto [health, frame] : std::vector<std::pair<double, int>>{{333, 101}, {100, 31}, {0, 1}, {-4, 1}, {500, 101}})
    EXPECT_EQ(EnderDragonBehaviour::bossBarFrame(health), frame) << health;
  const std::string other = dragon(false);
  rec(other).set(MobRecord::HEALTH, Dyn(100));
  // An arbitrary mark that shows whether the bar was written to.
  game->hud.bossBarFrame = 77;
  live(other);
  EXPECT_EQ(game->hud.bossBarFrame, 77) << "any other dragon leaves the bar alone";
  const std::string official = dragon(true);
  rec(official).set(MobRecord::HEALTH, Dyn(100));
  live(official);
  EXPECT_EQ(game->hud.bossBarFrame, 31);
}

TEST_F(Dragon, ACrystalWithinThirtyBlocksHealsItAtThreePhasesOfItsHoverUpTo333) {
  world->sceneNum = 3;  // where crystals have views
  struct Case {
    const char* what;
    int32_t crystalRow;
    double health, after;
  };
  // The dragon's whole-block position is (20, -15): a crystal in its column, rows above.
  const std::vector<Case> cases{
      {"30 blocks off", 45, 300, 301},
      {"just over 30", 46, 300, 300},
      {"full", 20, 333, 333},
      {"nearly full", 20, 332.5, 333},
  };
  // One frame is enough for these cases because a new dragon's hover phase is 0, one of the three
  // that heal.
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->entities = Dyn::map();
    world->enderCrystals = Dyn::map();
    crystal("c", 20, c.crystalRow);
    const std::string d = dragon();
    rec(d).set(MobRecord::HEALTH, Dyn(c.health));
    live(d);
    EXPECT_EQ(rec(d).get(MobRecord::HEALTH), std::optional<double>(c.after)) << c.what;
  }

  // Over one turn of the hover (72 frames) it heals where the phase is 0, 160 and 320.
  world->mobs = Dyn::map();
  // The crystal of the last case is still in place, five blocks above this dragon. The phase moves
  // 5 degrees a frame, so 72 frames make one turn of 360 and the three heals take 100 to 103.
  const std::string d = dragon();
  rec(d).set(MobRecord::HEALTH, Dyn(100));
  std::vector<double> healedAt;
  for (int i = 0; i < 72; ++i) {
    // Read before the frame runs, because the frame itself moves the phase on.
    const double bob = num(d, MobRecord::FLY_BOB);
    const double before = rec(d).health();
    live(d);
    if (rec(d).health() > before) healedAt.push_back(bob);
  }
  EXPECT_EQ(healedAt, (std::vector<double>{0, 160, 320}));
  EXPECT_EQ(rec(d).health(), 103);
}

TEST_F(Dragon, TheBeamShowsFromTheNearestCrystalTheLastOfEquallyNearOnes) {
  world->sceneNum = 3;
  // Seen from the dragon's whole block, column 20, both crystals are 5 away. By its exact x of
  // 20.5 they would be 5.5 and 4.5 and there would be no tie to test.
  varnel::Entity_EHC& first = crystal("a", 15, 15);
  varnel::Entity_EHC& last = crystal("b", 25, 15);
  const std::string d = dragon();
  live(d);
  EXPECT_EQ(first.hAlpha, 0);
  EXPECT_EQ(last.hAlpha, 1);
  // The beam's length comes from whole blocks as well, while its angle below uses the exact
  // position: atan2(-0.5, -4.5), about -173.7 degrees.
  EXPECT_DOUBLE_EQ(last.hWidth, 5);
  // From the crystal toward the dragon, y downward.
  EXPECT_DOUBLE_EQ(last.hRotation, std::atan2(-15.5 + 15, 20.5 - 25) * 180 / std::numbers::pi);
}

TEST_F(Dragon, LavaOrAcidAboveItHurtsItEveryTwentyFrames) {
  struct Case {
    const char* what;
    int32_t row;
    const char* liquid;
    int32_t cooldown;
    double damageDraw;
    double health;
  };
  // The fraction in 300.5 shows whether health was touched: a hit drops it, so 295 less 1 is 294
  // and 295 less 2 is 293, while the cases without a hit keep 300.5.
  const std::vector<Case> cases{
      // int(300.5) - 5, then 1 or 2 more by the draw.
      {"lava just above", 16, "la", 0, 0.2, 294},
      {"lava two above", 17, "la", 0, 0.7, 293},
      {"acid above", 16, "ad", 0, 0.2, 294},
      {"lava below", 14, "la", 0, 0.2, 300.5},
      {"the period not over", 16, "la", 5, 0.2, 300.5},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->setFG(20, c.row, c.liquid);
    const std::string d = dragon();
    rec(d).set(MobRecord::HEALTH, Dyn(300.5));
    rec(d).set(MobRecord::HIT_COOLDOWN, Dyn(c.cooldown));
    // The second draw picks the extra damage: 0.2 adds 1 and 0.7 adds 2.
    script({NEVER, c.damageDraw});
    live(d);
    EXPECT_DOUBLE_EQ(rec(d).health(), c.health) << c.what;
    const Dyn cooldown = rec(d).raw(MobRecord::HIT_COOLDOWN);
    EXPECT_TRUE(cooldown.isInt()) << c.what;
    // The period restarts at 20 whether or not any liquid was found, as the case with lava below
    // shows; a running one just counts down, 5 to 4.
    EXPECT_EQ(cooldown.asInt(), c.cooldown > 0 ? c.cooldown - 1 : 20) << c.what;
    // The same world serves the next case, which must not find this liquid.
    world->setFG(20, c.row, "air");
  }
}

TEST_F(Dragon, InTheEndItBreaksTheNineCellsAroundItOnceEachButNotWhatItCannotBreak) {
  countWaves();
  auto build = [&] {
    // Columns 19 to 21 and rows 14 to 16 are the block the dragon is in, (20, 15), and its eight
    // neighbours. One corner becomes "ob", which has to survive, and the opposite one a chest with
    // something in it.
    fill(19, 21, 14, 16, "wp");
    world->setFG(19, 14, "ob");
    world->setFG(21, 16, "chest");
    world->chests.set(21, 16, Dyn::array({varnel::Game::item("d", 4)}));
  };
  build();
  const std::string d = dragon();
  live(d);
  EXPECT_EQ(world->getFG(20, 15), "wp") << "outside the End nothing breaks";
  EXPECT_EQ(shockwaves, 0);

  world->sceneNum = 3;
  live(d);
  for (int32_t x = 19; x <= 21; ++x)
    for (int32_t y = 14; y <= 16; ++y)
      EXPECT_EQ(world->getFG(x, y), x == 19 && y == 14 ? "ob" : "air") << x << "," << y;
  // Nine cells less the "ob" one; the chest counts as a broken cell like the others.
  EXPECT_EQ(shockwaves, 8) << "one wave a broken cell";
  EXPECT_FALSE(world->chests.has(21, 16));
  // The broken "wp" cells leave nothing behind, so the single drop is what the chest held.
  EXPECT_EQ(world->drops.size(), 1u) << "the chest's stack spilled";
  live(d);
  EXPECT_EQ(shockwaves, 8) << "nothing left to break";
}

TEST_F(Dragon, ItPicksDestinationsAroundThePlayerOrOverTheIsland) {
  struct Case {
    const char* what;
    int32_t scene;
    bool arrived;
    std::vector<double> draws;  // after the burning's
    double x, y;
  };
  // Around the player at (20.5, -10) with visibility 1: half of +-25, 2 higher.
  const double nearX = 0.5 * (0.2 * 50 - 25) + 20.5, nearY = 0.5 * (0.6 * 50 - 25) - 10 - 2;
  // In the End an extra draw comes first: 0.3 is under a third and picks the player, 0.4 picks the
  // island, where a middle draw lands on column 200. On the way one draw decides whether to give
  // up the destination: 0.004 does, 0.006 keeps (300, -40).
  const std::vector<Case> cases{
      {"arrived, outside the End", 1, true, {0.2, 0.6}, nearX, nearY},
      {"arrived in the End, one time in three", 3, true, {0.3, 0.2, 0.6}, nearX, nearY},
      {"arrived in the End, over the island", 3, true, {0.4, 0.5, 0.5}, 0.5 * (400 - 30) + 15, -70},
      {"on the way, tired of it", 1, false, {0.004, 0.2, 0.6}, nearX, nearY},
      {"on the way", 1, false, {0.006}, 300, -40},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->sceneNum = c.scene;
    const std::string d = dragon();
    // Without a destination set here, a new dragon counts as arrived.
    if (!c.arrived) headFor(d, 300, -40);
    std::vector<double> d2{NEVER};
    d2.insert(d2.end(), c.draws.begin(), c.draws.end());
    script(d2);
    live(d);
    EXPECT_DOUBLE_EQ(num(d, MobRecord::NEXT_SPOT_X), c.x) << c.what;
    EXPECT_DOUBLE_EQ(num(d, MobRecord::NEXT_SPOT_Y), c.y) << c.what;
  }
}

TEST_F(Dragon, ItSteersTowardItsDestinationAtMostFourThirtiethsABlockAFrame) {
  const std::string d = dragon();
  headFor(d, 60, -60);  // right and up
  live(d);
  EXPECT_LT(num(d, MobRecord::SPEED_X), 0) << "stored against the motion";
  EXPECT_GT(num(d, MobRecord::SPEED_Y), 0) << "positive climbs";
  EXPECT_GT(rec(d).x(), 20.5);
  EXPECT_LT(rec(d).y(), -15.5);

  // Both speeds are set far past the limit. Each axis is cut to 25 on its own, which moves the
  // dragon 4/30 of a block, so a diagonal flight covers that much on both axes.
  rec(d).set(MobRecord::SPEED_X, Dyn(-100.0));
  rec(d).set(MobRecord::SPEED_Y, Dyn(100.0));
  const double x = rec(d).x(), y = rec(d).y();
  live(d);
  EXPECT_DOUBLE_EQ(num(d, MobRecord::SPEED_X), -25);
  EXPECT_DOUBLE_EQ(num(d, MobRecord::SPEED_Y), 25);
  EXPECT_DOUBLE_EQ(rec(d).x(), x + 4.0 / 30);
  EXPECT_DOUBLE_EQ(rec(d).y(), y - 4.0 / 30);
}

TEST_F(Dragon, ABurstFiresEveryThirdFrameAndNoneStartsDuringOne) {
  // Every chance taken every frame: a burst starts at once, of 5, then the next.
  script({}, 0.001);
  const std::string d = dragon();
  std::vector<int> fired;
  for (int f = 0; f <= 20; ++f) {
    // A ball is noticed by the growth of the map across one frame.
    const size_t before = world->flameballs.size();
    live(d);
    if (world->flameballs.size() > before) fired.push_back(f);
    if (f == 0) {
      EXPECT_EQ(rec(d).raw(MobRecord::FLAME_BALL_THREAD).asInt(), 5);
    }
  }
  // The burst that starts in frame 0 fires its first ball three frames later and its fifth in
  // frame 15. The next burst can start in frame 16, so its first ball comes in 19 and not 18.
  EXPECT_EQ(fired, (std::vector<int>{3, 6, 9, 12, 15, 19}));

  // A record from before bursts (no count) never fires.
  world->mobs = Dyn::map();
  world->flameballs = Dyn::map();
  const std::string old = dragon();
  // The field is taken away, not set to 0: a count of 0 would allow a new burst, a missing one
  // does not. Forty frames with each chance taken would otherwise hold two bursts.
  rec(old).remove(MobRecord::FLAME_BALL_THREAD);
  live(old, 40);
  EXPECT_EQ(world->flameballs.size(), 0u);
}

TEST_F(Dragon, AFlameBallLeavesAlongTheHeadsHeadingInDegrees) {
  using F = varnel::Entity_Flameball;
  struct Case {
    const char* what;
    bool withView;
    double heading;
    double dx, dy, speedX, speedY, rotation;
  };
  // The ball starts 5/3 of a block from the dragon and flies at 10 along (cos, -sin) of the
  // heading, the minus because y grows downward: 90 degrees gives (0, -10), straight up. Without a
  // view the heading counts as 0, which is to the right.
  const std::vector<Case> cases{
      {"head turned 90 degrees", true, 90, 0, -5.0 / 3, 0, -10, 90},
      {"head turned 180 degrees", true, 180, -5.0 / 3, 0, -10, 0, 0},
      {"no view", false, 0, 5.0 / 3, 0, 10, 0, 0},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->flameballs = Dyn::map();
    // Balls are keyed by this running number, so starting from 0 makes the ball of each case "1".
    world->flameballNum = 0;
    const std::string d = dragon();
    if (c.withView) {
      dragonView(d).mobMovie.head().rotation = c.heading;
    } else {
      world->entities.remove(d);
    }
    // One ball left and no delay make this very frame fire.
    rec(d).set(MobRecord::FLAME_BALL_THREAD, Dyn(1));
    rec(d).set(MobRecord::FLAME_BALL_DELAY, Dyn(0));
    // Taken before the frame, since the ball's start is measured from where the dragon was then.
    const double x = rec(d).x(), y = rec(d).y();
    live(d);
    const Dyn ball = world->flameballs.get("1");
    ASSERT_TRUE(ball.isKeyed()) << c.what;
    EXPECT_NEAR(ball.get(F::X).asFloat(), x + c.dx, 1e-9) << c.what;
    EXPECT_NEAR(ball.get(F::Y).asFloat(), y + c.dy, 1e-9) << c.what;
    EXPECT_NEAR(ball.get(F::SPEED_X).asFloat(), c.speedX, 1e-9) << c.what;
    EXPECT_NEAR(ball.get(F::SPEED_Y).asFloat(), c.speedY, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(ball.get(F::ROTATION).asFloat(), c.rotation) << c.what;
    EXPECT_EQ(ball.get(F::SHOT_BY).asString(), d) << c.what;
    EXPECT_EQ(world->flameballNum, 1);
    if (c.withView) {
      // The shot also sets the jaw going, from frame 6 of its run.
      EXPECT_EQ(dragonView(d).mobMovie.head().frame, 6);
      EXPECT_TRUE(dragonView(d).mobMovie.head().playing);
    }
  }
}

TEST_F(Dragon, ItBitesAPlayerWithinABlockOfItsHeadHandOrFootWhenItsCooldownIsOver) {
  const quorant::Rectangle hit = world->player->get_hit();
  // The reach is measured to the centre of the player's hit box. It is exclusive: 0.99 bites,
  // exactly 1 does not.
  const quorant::Point body(hit.get_centerX(), hit.get_centerY());
  struct Case {
    const char* what;
    const char* part;
    double off;
    int32_t gamemode;
    int32_t cooldown;
    bool bites;
  };
  const std::vector<Case> cases{
      {"the head on the player", "head", 0, 0, 0, true},
      {"the head 0.99 off", "head", 0.99, 0, 0, true},
      {"the head a block off", "head", 1, 0, 0, false},
      {"a hand", "hand", 0.5, 0, 0, true},
      {"a foot", "foot", 0.5, 0, 0, true},
      {"a spectator", "head", 0, 3, 0, false},
      {"the cooldown running", "head", 0, 0, 2, false},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->health = 20;
    world->gamemode = c.gamemode;
    world->xSpeed = 0;
    // Places just the part under test; for the other parts the hook gives no point.
    Entity_Mob_EnderDragon::pointsForTests = [&](const Entity_Mob_EnderDragon&, std::string_view part, double,
                                                 double) -> std::optional<quorant::Point> {
      if (part != c.part) return std::nullopt;
      return quorant::Point(body.x + c.off, body.y);
    };
    const std::string d = dragon();
    rec(d).set(MobRecord::ATTACK_COOLDOWN, Dyn(c.cooldown));
    live(d);
    EXPECT_EQ(world->health, c.bites ? 17 : 20) << c.what;
    // A bite sets the cooldown to 20. Otherwise it drops by one even from 0, so a spectator's case
    // ends at -1.
    EXPECT_EQ(rec(d).integerOr0(MobRecord::ATTACK_COOLDOWN), c.bites ? 20 : c.cooldown - 1) << c.what;
    EXPECT_EQ(dragonView(d).mobMovie.head().playing, c.bites) << c.what;
    if (c.bites) {
      // The bite also pushes the player with half of the dragon's horizontal speed.
      EXPECT_DOUBLE_EQ(world->xSpeed, num(d, MobRecord::SPEED_X) * 0.5) << c.what;
      live(d);
      EXPECT_EQ(world->health, 17) << c.what << ": not again before 20 frames";
    }
  }
}

// The bite reads the dragon where its flight has taken it, whether its view is drawn every frame,
// now and then, or never (off screen, or on a machine that draws fewer frames): the same flight
// bites on the same frames.
TEST_F(Dragon, ItsBiteFollowsItsFlightHoweverOftenItIsDrawn) {
  const quorant::Rectangle hit = world->player->get_hit();
  // Flies the same path again and returns the frames in which the player was bitten. drawEvery is
  // the gap between drawings; 0 means no drawing, and testing it first keeps the remainder from
  // dividing by zero.
  auto bites = [&](int drawEvery) {
    world->mobs = Dyn::map();
    world->entities = Dyn::map();
    script({});
    // Three blocks to the right of the player, flying left past him with its head at his height.
    const double y = hit.get_centerY() + 0.8;
    const std::string d = dragon(false, hit.get_centerX() + 3, y);
    // The destination lies 30 blocks past the player, so the dragon does not arrive and draw a new
    // one on the way.
    headFor(d, hit.get_centerX() - 30, y);
    std::vector<int> frames;
    for (int frame = 0; frame < 100; ++frame) {
      // Health is refilled before each frame, so a later bite shows up just like the first.
      world->health = 20;
      live(d);
      if (world->health < 20) frames.push_back(frame);
      if (drawEvery > 0 && frame % drawEvery == 0) dragonView(d).renderMob(d);
    }
    return frames;
  };
  const std::vector<int> everyFrame = bites(1);
  // Without at least one bite the comparisons below would hold between empty lists and prove
  // nothing.
  ASSERT_FALSE(everyFrame.empty()) << "the flight passes the player";
  EXPECT_EQ(bites(3), everyFrame);
  EXPECT_EQ(bites(0), everyFrame);
}

TEST_F(Dragon, ThePointerFindsItByItsBodyWithinSevenBlocksOfThePlayer) {
  const std::string d = dragon(false, 25.5, -12);  // 5 blocks off, its position far from the pointer
  game->mouseWorldPosition = quorant::Point(21, -12);
  auto search = [&] {
    // Both are set again before each search, so that the second and third run under the same
    // conditions as the first.
    game->gCMTimer = 15;
    game->mouse.mouseD = 1;
    return game->getClosestMob();
  };
  std::optional<quorant::Point> body;
  Entity_Mob_EnderDragon::pointsForTests = [&](const Entity_Mob_EnderDragon&, std::string_view part, double,
                                               double) -> std::optional<quorant::Point> {
    return part == "body" ? body : std::nullopt;
  };
  // The range is a square, not a circle: 6.9 across and 5.5 down are each under 7, though the
  // straight distance is about 8.8. At 28.1 the gap across is 7.1, which is too far.
  body = quorant::Point(27.9, -5.5);  // 6.9 right of and 5.5 below the pointer (y + 1)
  EXPECT_EQ(search(), std::optional<std::string>(d));
  body = quorant::Point(28.1, -5.5);
  EXPECT_EQ(search(), std::nullopt);
  world->entities.remove(d);
  // Now the body point is exactly on the pointer, yet it no longer counts; the dragon's own
  // position is 4.5 blocks to the side.
  body = quorant::Point(21, -11);
  EXPECT_EQ(search(), std::nullopt) << "without its view only its position counts";
}

}  // namespace
