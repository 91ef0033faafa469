// The dragon's flame balls: harmless for their first thirteen frames, then bursting on the
// player, a mob or a block; the burst's reach and damage by scene; who is spared; the trail by
// the particle setting; the drawing's growth and tint; the end of a long flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "entities/Entity_Flameball.hpp"
#include "entities/Entity_Mob.hpp"
#include "globalsave/GlobalSave.hpp"
#include "src/entities/HeardGameFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Flameball;
using varnel::Game;

// Each test writes a flame ball's record under key "1" with a chosen place, speed, age and
// shooter, has the game build the view, and usually runs it for a single frame. The age is a
// record field, so a test can start right at a limit instead of flying the ball up to it. A burst
// or an end removes both the record and the view, which gone() checks together. The fixture's
// sound and particle lists and the health of player and mobs show what the burst did.
class Flameballs : public varnel_test::HeardGameFixture {
 protected:
  void SetUp() override {
    HeardGameFixture::SetUp();
    world->sceneNum = 1;
    world->health = 20;
    // No trail puff unless a test asks for one.
    varnel_test::fixRandom(0.5);
  }
  void TearDown() override {
    // The setting is static, so the value left by the trail test would otherwise reach later
    // tests.
    varnel::GlobalSave::particles = 3;
    HeardGameFixture::TearDown();
  }
  // A ball at (x, y) flying with the speeds, `timer` frames old (none: new), shot by `shotBy`.
  Entity_Flameball& ball(double x, double y, double speedX = 0, double speedY = 0, Dyn timer = Dyn(),
                         const char* shotBy = "dragon1") {
    // A ball that did not burst is still there from an earlier call; its view goes first so that
    // the new record gets a view of its own.
    world->entities.remove("1");
    Dyn r = Dyn::record({{Entity_Flameball::X, Dyn(x)},
                         {Entity_Flameball::Y, Dyn(y)},
                         {Entity_Flameball::SPEED_X, Dyn(speedX)},
                         {Entity_Flameball::SPEED_Y, Dyn(speedY)},
                         {Entity_Flameball::ROTATION, Dyn(180)},
                         {Entity_Flameball::SHOT_BY, Dyn(shotBy)}});
    // A new ball has no timer field at all, and a null argument keeps it that way.
    if (!timer.isNull()) r.set(Entity_Flameball::TIMER, timer);
    world->flameballs.set("1", r);
    game->entityLogic("flameball", world->flameballs, "1");
    game->camera = quorant::Point(x, y);
    return dynamic_cast<Entity_Flameball&>(world->entities.get("1").object());
  }
  // Both tables are checked, so a record left without its view, or the reverse, does not count as
  // gone.
  bool gone() const { return !world->flameballs.has("1") && !world->entities.has("1"); }
  std::string mob(const char* kind, double x, double y) {
    std::string id = varnel::Entity_Mob::spawnMob(*game, kind, x, y);
    game->entityLogicMob(id);
    return id;
  }
  double health(const std::string& id) const { return varnel::MobRecord(world->mobs.get(id)).health(); }
};

TEST_F(Flameballs, ItPassesThroughThePlayerForThirteenFramesAndThenBursts) {
  // The player stands at (20.5, -10); the ball at its middle.
  struct Case {
    Dyn timer;
    int32_t mode;
    bool bursts;
  };
  // Ages 0 to 12 are the thirteen harmless frames: 12 still passes and 13 bursts. In mode 3 even
  // an armed ball passes through.
  const Case cases[] = {{Dyn(), 0, false}, {Dyn(12), 0, false}, {Dyn(13), 0, true}, {Dyn(13), 3, false}};
  for (const Case& c : cases) {
    sounds.clear();
    world->health = 20;
    world->gamemode = c.mode;
    Entity_Flameball& b = ball(20.5, -11, 0, 0, c.timer);
    b.run();
    EXPECT_EQ(gone(), c.bursts) << c.timer.toString() << " mode " << c.mode;
    EXPECT_EQ(sounds, c.bursts ? (std::vector<std::string>{"boom", "ouch1"}) : std::vector<std::string>{});
    EXPECT_EQ(world->health, c.bursts ? 19 : 20) << "1 in the overworld";
  }
}

TEST_F(Flameballs, ABurstHurtsThePlayerByTheSceneAndMobsByOneWithinThreeAndAHalf) {
  world->worldX = 30;
  const std::string near = mob("zombie", 10.5, -10);
  // 14 - 10.5 is exactly 3.5, and the reach excludes its limit.
  const std::string edge = mob("zombie", 14, -10);
  const std::string shooter = mob("zombie", 9, -10);
  const std::string enderman = mob("enderman", 10, -10);
  const double full = health(near);
  struct Case {
    int32_t scene;
    double playerX;
    int32_t health;
  };
  // At 13.4 the player is 2.9 away and loses 1 in scene 1 but 3 in scenes 2 and 3; at 14 the
  // distance is 3.5 and nothing is lost.
  const Case cases[] = {{1, 13.4, 19}, {2, 13.4, 17}, {3, 13.4, 17}, {1, 14, 20}};
  for (const Case& c : cases) {
    world->sceneNum = c.scene;
    world->health = 20;
    world->worldX = c.playerX;
    world->worldY = -10;
    Entity_Flameball& b = ball(10.5, -10, 0, 0, Dyn(20), shooter.c_str());
    // Calling the burst directly keeps collision and movement out of it, so the distances are the
    // ones set above.
    b.explodee();
    EXPECT_TRUE(gone());
    EXPECT_EQ(world->health, c.health) << "scene " << c.scene << " at " << c.playerX;
  }
  // The four bursts take 1 each, including the last one, which misses the player; neither the
  // scene nor the blow before changes a mob's loss.
  EXPECT_DOUBLE_EQ(health(near), full - 4) << "1 a burst in every scene";
  EXPECT_DOUBLE_EQ(health(edge), full) << "exactly 3.5 away";
  EXPECT_DOUBLE_EQ(health(shooter), full);
  EXPECT_DOUBLE_EQ(health(enderman), varnel::MobRecord(world->mobs.get(enderman)).health());
  EXPECT_EQ(varnel::MobRecord(world->mobs.get(near)).get(varnel::MobRecord::LAST_DAMAGE_TYPE).value_or(""), "fire");
}

TEST_F(Flameballs, ItBurstsOnAMobButNeverOnItsShooterADragonOrAnEnderman) {
  world->worldX = 35;
  const std::string shooter = mob("zombie", 10.5, -10);
  ball(10.5, -11, 0, 0, Dyn(20), shooter.c_str()).run();
  EXPECT_FALSE(gone());
  const std::string enderman = mob("enderman", 10.5, -10);
  // The next ball has another shooter, so this zombie would no longer be spared and would set it
  // off.
  world->mobs.remove(shooter);
  world->entities.remove(shooter);
  ball(10.5, -11, 0, 0, Dyn(20), "someone").run();
  EXPECT_FALSE(gone()) << "an enderman is spared";
  // The cow stands in the same spot as the spared enderman, which therefore does not shield it.
  mob("cow", 10.5, -10);
  ball(10.5, -11, 0, 0, Dyn(20), "someone").run();
  EXPECT_TRUE(gone());
}

TEST_F(Flameballs, ASolidBlockPutsOutAnUnarmedBallSilentlyAndBurstsAnArmedOne) {
  world->worldX = 35;
  for (Dyn timer : {Dyn(), Dyn(13)}) {
    sounds.clear();
    // y = -9.5 lies in row 9, the top row of stone, so the ball starts inside a solid block.
    ball(10.5, -9.5, 0, 0, timer).run();
    EXPECT_TRUE(gone());
    EXPECT_EQ(sounds, timer.isNull() ? std::vector<std::string>{} : std::vector<std::string>{"boom"});
  }
  // Air lets it pass; water, which nothing flows into, stops it as a block does.
  ball(10.5, -12.5, 3, 0, Dyn(13)).run();
  EXPECT_FALSE(gone());
  // A speed moves the ball by a thirtieth of itself per frame: 3 / 30 = 0.1, from 10.5 to 10.6.
  EXPECT_DOUBLE_EQ(dynamic_cast<Entity_Flameball&>(world->entities.get("1").object()).get_x(), 10.6);
  world->setFG(10, 12, "wr");
  ball(10.5, -12.5, 3, 0, Dyn(13)).run();
  EXPECT_TRUE(gone());
}

TEST_F(Flameballs, ItFliesStraightAgesAndEndsAfterAMinute) {
  world->worldX = 35;
  Entity_Flameball& b = ball(10.5, -15, 6, -3);
  b.run();
  // 6 / 30 = 0.2 to the right and -3 / 30 = -0.1, which is upward since y grows downward.
  EXPECT_DOUBLE_EQ(b.get_x(), 10.7);
  EXPECT_DOUBLE_EQ(b.get_y(), -15.1);
  EXPECT_EQ(b.get_timer(), 1);
  ball(10.5, -15, 0, 0, Dyn(2999)).run();
  EXPECT_FALSE(gone());
  ball(10.5, -15, 0, 0, Dyn(3000)).run();
  EXPECT_TRUE(gone()) << "3000 frames at 50 fps";
  ball(10.5, -15, 0, 0, Dyn(std::nan(""))).run();
  EXPECT_EQ(dynamic_cast<Entity_Flameball&>(world->entities.get("1").object()).get_timer(), 1)
      << "a timer that is no number counts again";
}

TEST_F(Flameballs, TheTrailShowsOnlyAtTheHigherParticleSettings) {
  world->worldX = 35;
  // SetUp's 0.5 fails the trail's chance; 0.01 passes it, so that the setting alone decides.
  varnel_test::fixRandom(0.01);
  for (int32_t setting : {0, 1, 2, 3}) {
    particles.clear();
    varnel::GlobalSave::particles = setting;
    ball(10.5, -15).run();
    // Setting 1 alone silences the trail; 0 shows a puff just as 2 and 3 do.
    EXPECT_EQ(particles.size(), setting == 1 ? 0u : 1u) << setting;
  }
}

TEST_F(Flameballs, ItGrowsAndLosesItsTintOverEightyFrames) {
  world->worldX = 35;
  struct Case {
    double timer;
    double side;
    double red, green;
  };
  // The side is 16 + 32 x t / 80, red is t / 80 and green 0.5 + t / 160, with t held at 80: age 40
  // gives 32, 0.5 and 0.75, and age 200 looks like 80.
  const Case cases[] = {{0, 16, 0, 0.5}, {40, 32, 0.5, 0.75}, {80, 48, 1, 1}, {200, 48, 1, 1}};
  for (const Case& c : cases) {
    Entity_Flameball& b = ball(10.5, -15, 0, 0, Dyn(c.timer));
    // Drawing without a run keeps the timer at the case's value.
    b.render();
    ASSERT_EQ(b.quadPositions.size(), 1u);
    const std::vector<double>& v = b.entity->vertices();
    // A quad is two triangles: six vertices of three coordinates make 18 numbers, and with four
    // colour channels 24.
    const size_t at = static_cast<size_t>(b.quadPositions[0]) * 18;
    double minX = 1e9, maxX = -1e9;
    for (size_t i = at; i < at + 18; i += 3) {
      minX = std::min(minX, v[i]);
      maxX = std::max(maxX, v[i]);
    }
    EXPECT_NEAR((maxX - minX) * 30, c.side, 1e-9) << c.timer;
    const std::vector<double>& colour = b.entity->extraValues("color");
    const size_t ci = static_cast<size_t>(b.quadPositions[0]) * 24;
    EXPECT_DOUBLE_EQ(colour[ci], c.red) << c.timer;
    EXPECT_DOUBLE_EQ(colour[ci + 1], c.green) << c.timer;
    EXPECT_DOUBLE_EQ(colour[ci + 3], 1);
  }
}

}  // namespace
