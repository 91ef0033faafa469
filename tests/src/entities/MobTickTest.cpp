// A mob's tick on a small hand-made world with every chance scripted: the activity gate, the
// memory of the attacker, dying, the creeper's fuse, movement and landing, the walking force,
// walls, climbing and jumps, the sun, the hazards and breathing, and a soak of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "src/app/GameFixture.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::Game;
using varnel::MobRecord;
using varnel::MobTmpRecord;

// Stone up to row 24 over 60 columns: a mob resting on it stands at y = -25 + 1/6.
constexpr int32_t COLUMNS = 60;
constexpr int32_t TOP = 24;
constexpr double REST_Y = -25 + 1.0 / 6;
constexpr double NEVER = 0.99;  // a draw that no chance of the tick takes

class MobTick : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Game::set_fps(50);
    world->worldWidth = COLUMNS;
    world->worldHeight = 60;
    for (int32_t x = 0; x < COLUMNS; ++x)
      for (int32_t y = 0; y <= TOP; ++y) world->setFG(x, y, "r");
    world->worldX = 30.5;
    world->worldY = -25;
    game->camera = quorant::Point(world->worldX, world->worldY);
    quorant::Random::setSource([this] {
      if (draws.empty()) return fallback;
      double r = draws.front();
      draws.pop_front();
      return r;
    });
  }
  void script(std::initializer_list<double> values, double then = NEVER) {
    draws.assign(values.begin(), values.end());
    fallback = then;
  }

  // A mob of the kind resting on the stone (or at y), with its view.
  std::string mob(const char* kind, double x = 20.5, double y = REST_Y) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    game->entityLogicMob(id);
    return id;
  }
  Entity_Mob& view(const std::string& id) { return dynamic_cast<Entity_Mob&>(world->entities.get(id).object()); }
  // Runs the mob's tick n times, as the entity pass would: the view held for the call.
  void tick(const std::string& id, int n = 1) {
    for (int i = 0; i < n && world->mobs.has(id); ++i) {
      quorant::Ref<varnel::Entity_Base> held(&view(id));
      held->run();
    }
  }
  MobRecord rec(const std::string& id) { return MobRecord(world->mobs.get(id)); }
  MobTmpRecord tmp(const std::string& id) { return MobTmpRecord(world->mobTmpData.get(id)); }
  Dyn keys(const std::string& id) { return view(id).get_keys(); }
  void press(const std::string& id, std::string_view key, bool down = true) { keys(id).set(key, Dyn(down)); }
  bool pressed(const std::string& id, std::string_view key) {
    Dyn k = keys(id).get(key);
    return k.isBool() && k.asBool();
  }
  // A mob standing on the stone, landed and settled.
  std::string settled(const char* kind, double x = 20.5) {
    std::string id = mob(kind, x);
    tick(id, 3);
    return id;
  }
  void wear(const std::string& id, int32_t slot, Dyn piece) {
    Dyn armor = Dyn::array();
    for (int32_t i = 0; i < 4; ++i) armor.push(i == slot ? piece : varnel::ItemView::emptyItem());
    rec(id).set(MobRecord::ARMOR, armor);
  }
  std::vector<std::string> sounds;
  void listen() {
    Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  bool heard(std::string_view name) const {
    for (const std::string& s : sounds)
      if (s.starts_with(name)) return true;
    return false;
  }

  std::deque<double> draws;
  double fallback = NEVER;
};

// [SECTION] movement and landing

TEST_F(MobTick, AZombieOnStoneRestsOnTheHalfBlockGridAndLandsEveryTick) {
  std::string z = mob("zombie", 20.5, -26.2);  // a little above the ground
  tick(z, 40);
  EXPECT_DOUBLE_EQ(rec(z).y(), REST_Y);
  EXPECT_DOUBLE_EQ(rec(z).x(), 20.5);
  for (int i = 0; i < 5; ++i) {
    tick(z);
    EXPECT_DOUBLE_EQ(rec(z).y(), REST_Y);
    EXPECT_FALSE(rec(z).isSet(MobRecord::FALLING)) << "found by the ground probe";
    EXPECT_TRUE(rec(z).isSet(MobRecord::WAS_FALLING)) << "a standing mob lands every tick";
    EXPECT_EQ(rec(z).numberOr0(MobRecord::SPEED_Y), 0);
  }
  EXPECT_EQ(rec(z).health(), 20);
}

TEST_F(MobTick, FallDamageByLandingSpeedJumpBoostSlimeAndBed) {
  struct Case {
    double speed;
    const char* ground;
    double jumpBoost;
    int32_t lost;
  };
  const Case cases[] = {
      {11.5, "r", 0, 0},    {11.6, "r", 0, 2}, {16, "r", 0, 3},
      {20, "r", 0, 7},      {25, "r", 0, 17},  {20, "r", 1, 5},  // ceil(1.75) less
      {16, "slimeb", 0, 0},                                      // bounces instead
      {20, "bed1", 0, 3},                                        // sqrt(0.6) of the speed: 15.49
  };
  for (const Case& c : cases) {
    world->setFG(20, TOP, c.ground);
    std::string z = settled("zombie");
    if (c.jumpBoost > 0)
      rec(z).set(MobRecord::EFFECTS,
                 Dyn::record({{"jumpboost", Dyn::record({{"level", Dyn(c.jumpBoost)}, {"duration", Dyn(100)}})}}));
    // Falling from just above the surface: the landing finds the ground cell beneath the feet.
    rec(z).set(MobRecord::Y, Dyn(-25.2));
    rec(z).set(MobRecord::SPEED_Y, Dyn(-c.speed));
    tick(z);
    EXPECT_EQ(rec(z).health(), 20 - c.lost) << c.speed << " on " << c.ground;
    if (std::string_view(c.ground) == "slimeb") {
      EXPECT_GT(rec(z).numberOr0(MobRecord::SPEED_Y), 0) << "bounced";
      EXPECT_LT(rec(z).y(), REST_Y);
    }
    Entity_Mob::removeMob(*game, z);
  }
  world->setFG(20, TOP, "r");
}

TEST_F(MobTick, TheWalkingForceItsBonusesAndTheHoppers) {
  const double push = Game::migrateAcc(1, 0.97);
  EXPECT_DOUBLE_EQ(push, 0.2519036636731588);
  auto walked = [&](const char* kind, auto&& prepare) {
    std::string id = settled(kind);
    rec(id).set(MobRecord::SPEED_X, Dyn(0));
    press(id, MobRecord::KEY_RIGHT);
    prepare(id);
    tick(id);
    const double s = rec(id).numberOr0(MobRecord::SPEED_X);
    Entity_Mob::removeMob(*game, id);
    return s;
  };
  auto none = [](const std::string&) {};
  EXPECT_DOUBLE_EQ(walked("pig", none), push);
  EXPECT_DOUBLE_EQ(walked("pig", [&](const std::string& id) { rec(id).set(MobRecord::BABY_TIMER, Dyn(100)); }),
                   Game::migrateAcc(1.2, 0.97));
  // Frightened: a pig with a target runs at its sprint multiplier of 2.
  EXPECT_DOUBLE_EQ(walked("pig", [&](const std::string& id) { rec(id).set(MobRecord::TARGET, Dyn("char")); }),
                   Game::migrateAcc(2, 0.97));
  // A forced multiplier holds for one tick.
  std::string pig = settled("pig");
  press(pig, MobRecord::KEY_RIGHT);
  rec(pig).set(MobRecord::SPEED_X, Dyn(0));
  tmp(pig).set(MobTmpRecord::FORCE_SPEED_MULTIPLIER, Dyn(3));
  tick(pig);
  EXPECT_DOUBLE_EQ(rec(pig).numberOr0(MobRecord::SPEED_X), Game::migrateAcc(3, 0.97));
  EXPECT_TRUE(tmp(pig).raw(MobTmpRecord::FORCE_SPEED_MULTIPLIER).isNull());
  EXPECT_EQ(rec(pig).integerOr0(MobRecord::DIRECTION), 1);
  rec(pig).set(MobRecord::SPEED_X, Dyn(0));
  rec(pig).set(MobRecord::X, Dyn(20.5));
  tick(pig);
  EXPECT_DOUBLE_EQ(rec(pig).numberOr0(MobRecord::SPEED_X), push);
  // A hopper on the ground turns but gains nothing; in the air it pushes (low enough that the
  // ledge check finds the ground below and keeps its key).
  EXPECT_EQ(walked("rabbit", none), 0);
  std::string rabbit = mob("rabbit", 20.5, -27);
  press(rabbit, MobRecord::KEY_LEFT);
  tick(rabbit);
  EXPECT_LT(rec(rabbit).numberOr0(MobRecord::SPEED_X), 0);
  EXPECT_EQ(rec(rabbit).integerOr0(MobRecord::DIRECTION), 0);
}

TEST_F(MobTick, AWallStopsAWalkerThatNowAndThenJumpsAtItOrLetsGo) {
  world->setFG(21, TOP + 1, "r");
  world->setFG(21, TOP + 2, "r");
  struct Case {
    double push, release;
    bool up, right;
  };
  for (Case c : {Case{0.05, 0.5, true, true}, Case{0.5, 0.05, false, false}, Case{0.5, 0.5, false, true}}) {
    std::string z = settled("zombie", 21 - 0.4 - 0.005);
    press(z, MobRecord::KEY_RIGHT);
    rec(z).set(MobRecord::SPEED_X, Dyn(0.5));
    // The idle sound's draw, the wandering roll, then the wall's two. In creative the zombie
    // has no one to pursue.
    world->gamemode = 1;
    script({NEVER, NEVER, c.push, c.release});
    tick(z);
    EXPECT_LT(rec(z).x(), 21 - 0.4 + 1.0 / 30) << "stopped within a sub-step";
    EXPECT_FALSE(tmp(z).isSet(MobTmpRecord::RIGHTABLE));
    EXPECT_TRUE(tmp(z).isSet(MobTmpRecord::LEFTABLE));
    EXPECT_EQ(pressed(z, MobRecord::KEY_UP), c.up) << c.push << " " << c.release;
    EXPECT_EQ(pressed(z, MobRecord::KEY_RIGHT), c.right) << c.push << " " << c.release;
    Entity_Mob::removeMob(*game, z);
  }
}

// A stand of tall walk-through plants (bamboo as the generator grows it, sugarcane, a sapling)
// is open air to a walking, jumping cow: every tick lands where it lands without them. (Their
// footsteps sound otherwise, which is why the chances are fixed here.)
TEST_F(MobTick, AStandOfWalkThroughPlantsMovesACowAsOpenAirDoes) {
  world->gamemode = 1;  // nobody to pursue
  auto walk = [&](const char* plant) {
    for (int32_t x = 15; x < 30; ++x)
      for (int32_t y = TOP + 1; y <= TOP + 10; ++y) world->setFG(x, y, y <= TOP + 7 + x % 4 ? plant : "air");
    script({}, NEVER);
    std::string cow = settled("cow", 16.5);
    press(cow, MobRecord::KEY_RIGHT);
    press(cow, MobRecord::KEY_UP);
    std::vector<std::pair<double, double>> path;
    for (int i = 0; i < 200; ++i) {
      tick(cow);
      path.emplace_back(rec(cow).x(), rec(cow).y());
    }
    Entity_Mob::removeMob(*game, cow);
    return path;
  };
  const auto open = walk("air");
  ASSERT_GT(open.back().first, 22) << "it walked";
  ASSERT_LT(std::min_element(open.begin(), open.end(), [](auto& a, auto& b) { return a.second < b.second; })->second,
            REST_Y - 1.5)
      << "and jumped";
  for (const char* plant : {"bb", "sc", "sl"}) EXPECT_EQ(walk(plant), open) << plant;
}

TEST_F(MobTick, ASpiderClimbsAWallAndLetsGoWithoutOne) {
  for (int32_t y = TOP + 1; y <= TOP + 8; ++y) {
    world->setFG(22, y, "r");
    world->setFG(17, y, "r");
  }
  // In the air beside a wall: up adds migrateAcc(3, 0.97) after the damping. The wall on the
  // left counts while falling, as a spider in the air always is.
  auto climbed = [&](double x, bool up) {
    std::string s = mob("spider", x, -30);
    if (up) press(s, MobRecord::KEY_UP);
    tick(s);
    const double v = rec(s).numberOr0(MobRecord::SPEED_Y);
    Entity_Mob::removeMob(*game, s);
    return v;
  };
  for (double x : {22 - 0.8 - 0.1, 18 + 0.8 + 0.1})
    EXPECT_NEAR(climbed(x, true) - climbed(x, false), Game::migrateAcc(3, 0.97), 1e-12) << x;
  // Without a wall the chance of 0.05 lets go of up.
  // In creative it has no one to pursue; the draws are the idle sound's, the wandering roll's
  // and the climb's.
  world->gamemode = 1;
  std::string s = mob("spider", 20, -30);
  press(s, MobRecord::KEY_UP);
  script({NEVER, NEVER, 0.06});
  tick(s);
  EXPECT_TRUE(pressed(s, MobRecord::KEY_UP));
  script({NEVER, NEVER, 0.04});
  tick(s);
  EXPECT_FALSE(pressed(s, MobRecord::KEY_UP));
}

TEST_F(MobTick, JumpsFromStoneABedAWebAndASlimesSize) {
  auto jump = [&](const char* kind, const char* ground, const char* body, double y, int32_t size = 0) {
    world->setFG(20, TOP, ground);
    for (int32_t row = TOP + 1; row <= TOP + 4; ++row) world->setFG(20, row, body);
    std::string id = mob(kind, 20.5, y);
    if (size) rec(id).set(MobRecord::SIZE, Dyn(size));
    tick(id, y == REST_Y ? 2 : 0);
    press(id, MobRecord::KEY_UP);
    tick(id);
    const double v = rec(id).numberOr0(MobRecord::SPEED_Y);
    Entity_Mob::removeMob(*game, id);
    world->setFG(20, TOP, "r");
    for (int32_t row = TOP + 1; row <= TOP + 4; ++row) world->setFG(20, row, "air");
    return v;
  };
  EXPECT_DOUBLE_EQ(jump("zombie", "r", "air", REST_Y), Game::migrateSpeed(15));
  EXPECT_DOUBLE_EQ(jump("zombie", "bed1", "air", REST_Y), Game::migrateSpeed(17));
  // In a web the jump is 2, also in mid-air.
  EXPECT_DOUBLE_EQ(jump("zombie", "r", "web", -26.5), Game::migrateSpeed(2));
  const varnel::MobDefinition* slime = world->mobData.find("slime");
  EXPECT_DOUBLE_EQ(jump("slime", "r", "air", REST_Y, 3),
                   Game::migrateSpeed(15 * slime->get_jumpSpeedMultiplier() * 1.2));
}

TEST_F(MobTick, SpeedsThatAreNoNumbersOrHugeNeitherHangNorLeaveTheRecordBroken) {
  std::string z = settled("zombie");
  rec(z).set(MobRecord::SPEED_X, Dyn(std::numeric_limits<double>::quiet_NaN()));
  rec(z).set(MobRecord::SPEED_Y, Dyn(std::numeric_limits<double>::infinity()));
  tick(z);
  EXPECT_EQ(rec(z).numberOr0(MobRecord::SPEED_X), 0);
  EXPECT_DOUBLE_EQ(rec(z).y(), REST_Y);
  // A fall at 1000 lands within the 600 sub-steps and its count of 2000 slices ends.
  rec(z).set(MobRecord::Y, Dyn(-25.2));
  rec(z).set(MobRecord::SPEED_Y, Dyn(-1000));
  tick(z);
  EXPECT_LE(rec(z).health(), -1900);
  // A knock-back of 1e300 ends in 600 sub-steps, far off the grid.
  std::string other = settled("zombie");
  rec(other).set(MobRecord::SPEED_X, Dyn(1e300));
  tick(other);
  EXPECT_GT(rec(other).x(), 1e290);
}

// [SECTION] the activity gate, memory and death

TEST_F(MobTick, WorldRulesRemoveTheUnprotected) {
  world->difficulty = "peaceful";
  std::string zombie = mob("zombie");
  std::string named = mob("zombie");
  rec(named).set(MobRecord::NAME, Dyn("Bob"));
  std::string nullName = mob("zombie");
  rec(nullName).set(MobRecord::NAME, Dyn());
  std::string wolf = mob("wolf");
  rec(wolf).set(MobRecord::TAMED, Dyn(true));
  std::string dragon = mob("enderdragon", 20.5, -40);
  std::string cow = mob("cow");
  for (const std::string& id : {zombie, named, nullName, wolf, dragon, cow}) tick(id);
  EXPECT_FALSE(world->mobs.has(zombie));
  for (const std::string& id : {named, nullName, wolf, dragon, cow}) EXPECT_TRUE(world->mobs.has(id)) << id;
  world->difficulty = "normal";
  world->gameRules.set("passivemobs", Dyn(false));
  tick(cow);
  EXPECT_FALSE(world->mobs.has(cow));
}

TEST_F(MobTick, OutOfTheActiveAreaAMobIsFrozenAndMayDespawn) {
  // The view reaches about 9.2 blocks either side of the camera; 31 beyond that is frozen.
  const double far = 30.5 + 552.0 / 2 / game->zoom + 31;
  std::string z = mob("zombie", far, -30);
  rec(z).set(MobRecord::SPEED_X, Dyn(3));
  tmp(z).set(MobTmpRecord::ON_SCREEN, Dyn(true));
  tick(z, 20);
  EXPECT_EQ(rec(z).x(), far);
  EXPECT_EQ(rec(z).y(), -30);
  EXPECT_EQ(rec(z).integerOr0(MobRecord::TICKS_SINCE_LAST_DAMAGE_ID), 0) << "does not age";
  EXPECT_EQ(rec(z).integerOr0(MobRecord::AIR), 0) << "does not breathe";
  EXPECT_FALSE(tmp(z).isSet(MobTmpRecord::ON_SCREEN));
  // The despawn chance is drawn only for a mob that may despawn.
  rec(z).set(MobRecord::NAME, Dyn("Bob"));
  script({0.0, 0.5});
  tick(z);
  EXPECT_EQ(draws.size(), 2u);
  rec(z).set(MobRecord::NAME, Dyn(""));
  tick(z);
  EXPECT_FALSE(world->mobs.has(z));
  // An always active kind keeps running there.
  std::string dragon = mob("enderdragon", far, -30);
  tick(dragon);
  EXPECT_EQ(rec(dragon).integerOr0(MobRecord::TICKS_SINCE_LAST_DAMAGE_ID), 1);
}

TEST_F(MobTick, TheLastAttackerIsForgottenAfterTwentySeconds) {
  std::string z = settled("zombie");
  rec(z).set(MobRecord::LAST_DAMAGE_ID, Dyn("char"));
  rec(z).set(MobRecord::TICKS_SINCE_LAST_DAMAGE_ID, Dyn(50 * 20 - 2));
  tick(z);
  EXPECT_EQ(rec(z).textOrEmpty(MobRecord::LAST_DAMAGE_ID), "char");
  tick(z);
  EXPECT_EQ(rec(z).textOrEmpty(MobRecord::LAST_DAMAGE_ID), "");
}

TEST_F(MobTick, ADeadMobTipsOverTintedAndIsGoneOnceItsCountPassesSixty) {
  for (int32_t direction : {1, 0}) {
    std::string z = settled("zombie");
    rec(z).set(MobRecord::DIRECTION, Dyn(direction));
    rec(z).set(MobRecord::HEALTH, Dyn(0));
    tick(z);
    EXPECT_EQ(rec(z).integerOr0(MobRecord::DEAD), 1);
    tick(z, 9);  // dead 10: a quarter of the way, half the angle
    EXPECT_EQ(view(z).colorTransform, Entity_Mob::DYING_TINT);
    EXPECT_DOUBLE_EQ(view(z).rotation, direction == 1 ? 45 : -45);
    tick(z, 30);
    EXPECT_DOUBLE_EQ(view(z).rotation, direction == 1 ? 90 : -90);
    const double x = rec(z).x();
    rec(z).set(MobRecord::SPEED_X, Dyn(5));
    tick(z, 19);  // dead 59
    EXPECT_EQ(rec(z).x(), x) << "a dying mob does not move";
    tick(z);
    EXPECT_EQ(rec(z).integerOr0(MobRecord::DEAD), 60);
    tick(z);
    EXPECT_FALSE(world->mobs.has(z));
  }
}

// [SECTION] the creeper's fuse

TEST_F(MobTick, TheFusePrimesLightsCountsAndBurstsAndCountsBackAway) {
  const int32_t length = world->mobData.find("creeper")->fuseLength.value();
  std::string c = settled("creeper", 29.5);
  rec(c).set(MobRecord::TARGET, Dyn("char"));
  listen();
  tick(c);
  EXPECT_EQ(rec(c).integerOr0(MobRecord::FUSE), 0) << "primed within 5 blocks";
  tick(c);
  EXPECT_EQ(rec(c).integerOr0(MobRecord::FUSE), 0) << "not touching the player";
  rec(c).set(MobRecord::X, Dyn(30.5));
  tick(c);
  EXPECT_EQ(rec(c).integerOr0(MobRecord::FUSE), 1);
  EXPECT_TRUE(heard("fuse"));
  tick(c, 2);
  EXPECT_EQ(rec(c).integerOr0(MobRecord::FUSE), 3);
  // The target 6 blocks off: back down one a tick.
  rec(c).set(MobRecord::X, Dyn(24.5));
  tick(c);
  EXPECT_EQ(rec(c).integerOr0(MobRecord::FUSE), 2);
  // Burning and without a target it counts up anyway, and bursts at the fuse length.
  rec(c).set(MobRecord::TARGET, Dyn());
  world->burningEntities.set(c, Dyn(true));
  tick(c, length - 2);
  EXPECT_TRUE(world->mobs.has(c));
  EXPECT_EQ(rec(c).integerOr0(MobRecord::FUSE), length);
  tick(c);
  EXPECT_FALSE(world->mobs.has(c));
  EXPECT_TRUE(heard("boom"));
}

TEST_F(MobTick, AChargedCreeperBurstsWithPowerEight) {
  world->gameRules.set("mobgriefing", Dyn(false));
  for (bool charged : {false, true}) {
    std::string c = settled("creeper", 20.5);
    std::string pig = settled("pig", 26);  // 5.5 blocks off: out of reach of power 4
    rec(c).set(MobRecord::CHARGED, Dyn(charged));
    rec(c).set(MobRecord::FUSE, Dyn(world->mobData.find("creeper")->fuseLength.value()));
    world->burningEntities.set(c, Dyn(true));
    tick(c);
    EXPECT_FALSE(world->mobs.has(c));
    EXPECT_EQ(rec(pig).health() < 10, charged);
    Entity_Mob::removeMob(*game, pig);
  }
}

TEST_F(MobTick, ACustomKindIsNotMovedByTheTick) {
  std::string dragon = mob("enderdragon", 20.5, -40);
  rec(dragon).set(MobRecord::SPEED_X, Dyn(4));
  press(dragon, MobRecord::KEY_RIGHT);
  tick(dragon, 5);
  // The tick's walk and its speeds would take it right; its own flight, whose speeds are stored
  // against the motion, takes it left.
  EXPECT_LT(rec(dragon).x(), 20.5);
  // It is still damaged and dies: any dragon but the End's own is gone at once.
  Entity_Mob::hurtMob(*game, dragon, 1e6, "potion");
  tick(dragon);
  EXPECT_FALSE(world->mobs.has(dragon));
}

// [SECTION] the sun, hazards and breathing

TEST_F(MobTick, TheSunSetsAZombieAlightUnderOpenSkyOnlyWithoutACap) {
  world->tim = 20;
  std::string z = settled("zombie");
  script({NEVER, 0.006});
  tick(z);
  EXPECT_FALSE(world->burningEntities.has(z));
  script({NEVER, 0.004});
  tick(z);
  EXPECT_TRUE(world->burningEntities.has(z));
  world->burningEntities.remove(z);
  // A leaf anywhere from 2 to 20 rows up shades it; 21 up does not.
  for (int32_t row : {2, 20, 21}) {
    world->setFG(20, TOP + row, "lv");
    script({NEVER, 0.0});
    tick(z);
    EXPECT_EQ(world->burningEntities.has(z), row == 21) << row;
    world->burningEntities.remove(z);
    world->setFG(20, TOP + row, "air");
  }
  // Rain shades it too.
  world->raining = 1;
  script({NEVER, 0.0});
  tick(z);
  EXPECT_FALSE(world->burningEntities.has(z));
  world->raining = 0;
  // A cap shields it and no draw is taken for the fire.
  wear(z, MobRecord::CAP, Dyn::array({Dyn("IronCap"), Dyn(1), Dyn(0), Dyn::record()}));
  script({NEVER, 0.0});
  tick(z);
  EXPECT_FALSE(world->burningEntities.has(z));
  // Worn out every 600 ticks; a cap worn to "air", and the empty items, are no cap.
  const int32_t life = varnel::BlockData::get("IronCap", varnel::BlockProp::LIFE).asInt();
  wear(z, MobRecord::CAP, Dyn::array({Dyn("IronCap"), Dyn(1), Dyn(life - 1), Dyn::record()}));
  world->tick = 1200;
  tick(z);
  EXPECT_EQ(rec(z).get(MobRecord::ARMOR).get(MobRecord::CAP).get(0).toString(), "air");
  world->tick = 1201;
  script({NEVER, 0.0});
  tick(z);
  EXPECT_TRUE(world->burningEntities.has(z)) << "the cap is gone";
  world->burningEntities.remove(z);
  rec(z).set(MobRecord::ARMOR, Dyn());
  view(z).get_armor();
  script({NEVER, 0.0});
  tick(z);
  EXPECT_TRUE(world->burningEntities.has(z)) << "four empty items";
}

TEST_F(MobTick, HazardsEveryFortyOneTicks) {
  struct Case {
    const char* kind;
    const char* feet;
    const char* body;
    bool burning;
    const char* source;  // "" for no damage
    double lost;
  };
  const Case cases[] = {
      {"zombie", "la", "ad", false, "lava", 5},  // lava over acid
      {"zombie", "ad", "air", false, "acid", 5}, {"zombie", "magma", "air", false, "lava", 2},
      {"zombie", "magma", "wr", false, "", 0},  // magma under water
      {"zombie", "r", "air", true, "fire", 2},   {"zombie", "r", "ct", false, "cactus", 1},
      {"wolf", "r", "ct", false, "", 0},  // tamed, below
      {"cow", "r", "ct", false, "", 0},   // a cowctus, below
  };
  for (const Case& c : cases) {
    std::string id = settled(c.kind);
    if (std::string_view(c.kind) == "wolf") rec(id).set(MobRecord::TAMED, Dyn(true));
    if (std::string_view(c.kind) == "cow") rec(id).set(MobRecord::VARIANT, Dyn("cowctus"));
    world->setFG(20, TOP, c.feet);
    world->setFG(20, TOP + 1, c.body);
    const double health = rec(id).health();
    if (c.burning) world->burningEntities.set(id, Dyn(true));
    rec(id).set(MobRecord::HIT_COOLDOWN, Dyn(0));
    rec(id).set(MobRecord::Y, Dyn(REST_Y));
    rec(id).set(MobRecord::SPEED_Y, Dyn(0));
    tick(id);
    EXPECT_EQ(health - rec(id).health(), c.lost) << c.kind << " " << c.feet << " " << c.body;
    if (std::string_view(c.source) == "lava" && std::string_view(c.feet) == "la") {
      EXPECT_TRUE(world->burningEntities.has(id)) << "lava sets it alight";
    }
    EXPECT_EQ(rec(id).integerOr0(MobRecord::HIT_COOLDOWN), 40);
    // Then nothing for 40 ticks.
    const double after = rec(id).health();
    rec(id).set(MobRecord::Y, Dyn(REST_Y));
    tick(id);
    EXPECT_EQ(rec(id).health(), after);
    EXPECT_EQ(rec(id).integerOr0(MobRecord::HIT_COOLDOWN), 39);
    Entity_Mob::removeMob(*game, id);
    world->burningEntities.remove(id);
    world->setFG(20, TOP, "r");
    world->setFG(20, TOP + 1, "air");
  }
  // The fire goes out with chance 0.025 at a check, and then does not burn.
  std::string z = settled("zombie");
  world->burningEntities.set(z, Dyn(true));
  rec(z).set(MobRecord::HIT_COOLDOWN, Dyn(0));
  script({NEVER, 0.02});
  tick(z);
  EXPECT_FALSE(world->burningEntities.has(z));
  EXPECT_EQ(rec(z).health(), 20);
}

TEST_F(MobTick, AirRunsOutUnderWaterThenDrownsWhileWaterBreathingKeepsIt) {
  std::string z = settled("zombie");
  world->setFG(20, TOP + 1, "wr");
  world->setFG(20, TOP + 2, "wr");
  rec(z).set(MobRecord::AIR, Dyn(11));
  rec(z).set(MobRecord::AIR_TIMER, Dyn(60));
  world->burningEntities.set(z, Dyn(true));
  tick(z);
  EXPECT_FALSE(world->burningEntities.has(z)) << "water puts the fire out";
  tick(z, 659);
  EXPECT_EQ(rec(z).integerOr0(MobRecord::AIR), 0);
  EXPECT_EQ(rec(z).health(), 20);
  tick(z, 59);
  EXPECT_EQ(rec(z).health(), 20);
  tick(z);
  EXPECT_EQ(rec(z).health(), 19);
  rec(z).set(MobRecord::EFFECTS,
             Dyn::record({{"waterbreathing", Dyn::record({{"level", Dyn(1)}, {"duration", Dyn(1000)}})}}));
  tick(z, 200);
  EXPECT_EQ(rec(z).integerOr0(MobRecord::AIR), 11);
  EXPECT_EQ(rec(z).health(), 19);
  // Out of the water, the splash comes 5 ticks later.
  listen();
  world->setFG(20, TOP + 1, "air");
  world->setFG(20, TOP + 2, "air");
  tick(z, 5);
  EXPECT_FALSE(heard("splash"));
  tick(z);
  EXPECT_TRUE(heard("splash"));
}

TEST_F(MobTick, APigInWaterSwimsUp) {
  for (int32_t x = 15; x < 26; ++x)
    for (int32_t y = TOP - 6; y <= TOP; ++y) world->setFG(x, y, "wr");
  std::string pig = mob("pig", 20.5, -(TOP - 5));
  tick(pig, 200);
  EXPECT_GT(-rec(pig).y(), TOP - 2) << "near the surface";
}

// [SECTION] the finders of the pointed-at mob

TEST_F(MobTick, BreedableAndGrowableMobsUnderThePointer) {
  // Two cows under the pointer, 2 blocks from the player: the first in key order is found.
  std::string first = settled("cow", 28.5);
  std::string second = settled("cow", 28.6);
  game->mouseWorldPosition = quorant::Point(28.5, REST_Y - 1);
  EXPECT_EQ(game->getBreedableMob(28, 25, "wheat").value_or(""), first);
  EXPECT_FALSE(game->getBreedableMob(28, 25, "carrot")) << "not a cow's food";
  // Only mobs with their view; a baby is growable, not breedable; a dead one is never found.
  world->entities.remove(first);
  EXPECT_EQ(game->getBreedableMob(28, 25, "wheat").value_or(""), second);
  rec(second).set(MobRecord::BABY_TIMER, Dyn(100));
  EXPECT_FALSE(game->getBreedableMob(28, 25, "wheat"));
  EXPECT_EQ(game->getGrowableMob(28, 25, "").value_or(""), second);
  // A wall between the player and the pointer hides it.
  world->setFG(29, TOP + 1, "r");
  EXPECT_FALSE(game->getGrowableMob(28, 25, ""));
}

// [SECTION] a soak of every kind

TEST_F(MobTick, EveryKindMovesWithoutEndingInsideABlockOrBelowTheWorld) {
  // Steps, pits and a pool, so that mobs climb, fall and swim.
  for (int32_t x = 5; x < COLUMNS - 5; x += 7) world->setFG(x, TOP + 1, "r");
  for (int32_t x = 40; x < 44; ++x) world->setFG(x, TOP, "wr");
  for (int32_t y = TOP + 1; y < 50; ++y)
    for (int32_t x : {0, 1, COLUMNS - 2, COLUMNS - 1}) world->setFG(x, y, "r");
  std::vector<std::string> ids;
  for (const varnel::MobDefinition& def : world->mobData.entries()) {
    if (def.kind == varnel::MobKind::PLAYER) continue;
    for (int i = 0; i < 4; ++i) ids.push_back(mob(std::string(def.key).c_str(), 8.5 + (i * 11 % 44), -30 - i));
  }
  quorant::Random::reset(5);
  for (int frame = 0; frame < 600; ++frame) {
    for (size_t i = 0; i < ids.size(); ++i) {
      const std::string& id = ids[i];
      if (!world->mobs.has(id)) continue;
      if (frame % 50 == static_cast<int>(i % 50)) {
        press(id, MobRecord::KEY_LEFT, (frame / 50 + i) % 3 == 0);
        press(id, MobRecord::KEY_RIGHT, (frame / 50 + i) % 3 == 1);
        press(id, MobRecord::KEY_UP, (frame / 50 + i) % 4 == 0);
      }
      tick(id);
    }
  }
  int alive = 0;
  for (const std::string& id : ids) {
    if (!world->mobs.has(id)) continue;
    ++alive;
    MobRecord m = rec(id);
    // The dragon flies where it will, through what it does not break.
    if (m.type() == "enderdragon") continue;
    EXPECT_GT(-m.y(), 0) << m.type();
    const std::string& at = world->getFG(m.x(), m.y() - 0.5);
    EXPECT_TRUE(varnel::BlockTraits::isTrue(at, varnel::BlockProp::WALK_THROUGH_BLOCK_HIT))
        << m.type() << " in " << at << " at " << m.x() << ", " << m.y();
  }
  EXPECT_GT(alive, 0);
}

}  // namespace
