// A shot's life, one case a row: the damage of a powered arrow and the push of a punch one, what
// snowballs do to golems and others, spears flying on, squid and the dragon, following what it
// is stuck in, the shooter's grace, fireballs at blocks, lava, water and acid, slime, picking up,
// ageing, End crystals, balloons, and records from saves that hold odd values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/BalloonRecord.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/MobRecord.hpp"
#include "entities/ProjectileRecord.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "src/app/GameFixture.hpp"
#include "src/entities/ShotMaps.hpp"
#include "world/World.hpp"

namespace {
namespace projectile_flight {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::MobRecord;
using P = varnel::ProjectileRecord;
using S = varnel::StuckInRecord;

// Each entry of the table pairs a test name with a body, and the one parameterised test at the end
// runs that body on a fixture of its own. A body places mobs with mob(), puts a single shot in the
// world with shoot(), steps it with fly(), then reads the outcome through shot(), stuck(), rec()
// and the world. One shot exists at a time, so a second shoot() drops the first. The world is not
// reset between the rows of a loop inside a body, so bodies take away mobs, clear sounds or
// restore health where an earlier row would spoil the next.
struct Flight;
// The table is built before any fixture exists, so a body gets its fixture as an argument instead
// of capturing one. The fixture's base names Case and Case names the fixture, hence the forward
// declaration; a reference needs no more than that.
struct Case {
  const char* name;
  std::function<void(Flight&)> body;
};

// Only the parameter interface is added, since GameFixture already brings testing::Test and
// TestWithParam would bring a second one. The using lines make game and world public, because the
// bodies are plain lambdas and not members.
struct Flight : varnel_test::GameFixture, testing::WithParamInterface<Case> {
  using GameFixture::game;
  using GameFixture::world;

  void SetUp() override {
    GameFixture::SetUp();
    // The frame rate is part of the expected numbers: at 50 frames a second, a minute is the 3000
    // frames of the ageing case.
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    // A draw of 0.5 misses a chance of one in three. Cases that need the chance met fix 0.2
    // instead.
    varnel_test::fixRandom(0.5);
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    // The probe holds this fixture's address, so it must go before the fixture does, or a later
    // sound would write into a dead object.
    varnel::Game::soundProbe = nullptr;
    GameFixture::TearDown();
  }
  // A mob of the kind at (x, y) (standing on the stone at row 9 by default) and its view.
  std::string mob(const char* kind, double x = 10.5, double y = -10, double health = 30) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    // Written over whatever spawning gave, so that a loss can be read off a known start: 27 means
    // a hit of 3.
    rec(id).set(MobRecord::HEALTH, Dyn(health));
    game->entityLogicMob(id);
    return id;
  }
  // The wrapper is a handle on the world's own record: rec(id).set(...) changes the mob itself,
  // and a later rec(id) sees it.
  MobRecord rec(const std::string& id) const { return MobRecord(world->mobs.get(id)); }
  // A shot of the kind under the id "s" with its view, as a writer makes it (fired by "someone").
  P shoot(std::string_view kind, double x, double y, double speedX, double speedY,
          std::initializer_list<std::pair<std::string_view, Dyn>> more = {}) {
    Dyn record = Dyn::record({{P::X, x},
                              {P::Y, y},
                              {P::SPEED_X, speedX},
                              {P::SPEED_Y, speedY},
                              {P::ROTATION, 0.0},
                              {P::TIMER, 0},
                              {P::SHOT_BY, "someone"},
                              {P::COOLDOWN, 0}});
    // Set after the defaults, so an entry here wins: SHOT_BY "char" replaces "someone".
    for (const auto& [key, value] : more) record.set(key, value);
    // A shot of an earlier row is dropped with its view.
    world->entities.remove("s");
    // Each kind has its own map, so the old shot must be removed while kind_ still names the old
    // one. Changing kind_ first would leave the record behind. It is empty only before the first
    // shot.
    if (!kind_.empty()) varnel_test::shotMap(*world, kind_).remove("s");
    kind_ = std::string(kind);
    varnel_test::shotMap(*world, kind).set("s", record);
    game->entityLogicProjectile(kind, varnel_test::shotMap(*world, kind), "s", record);
    return P(record);
  }
  P shot() const { return P(varnel_test::shotMap(*world, kind_).get("s")); }
  bool alive() const { return varnel_test::shotMap(*world, kind_).has("s"); }
  // Runs the shot `frames` frames or until it is gone; the frames it ran.
  int fly(int frames = 1) {
    // The frame in which the shot ends is counted too, and a shot already gone runs 0 frames. Only
    // the shot's view is run, so mobs neither walk nor slow down between two calls.
    int ran = 0;
    while (ran < frames && world->entities.has("s")) {
      dynamic_cast<varnel::Entity_Projectile&>(world->entities.get("s").object()).run();
      ++ran;
    }
    return ran;
  }
  // Looks at everything heard since the fixture started or the body last cleared the list.
  bool played(std::string_view name) const {
    for (const std::string& s : sounds)
      if (s == name) return true;
    return false;
  }
  // For a shot known to be stuck. One in flight has a null stuckIn, which bodies test on the
  // record directly.
  S stuck() const { return S(shot().get_stuckIn()); }

  std::vector<std::string> sounds;
  // Names the map that holds "s"; shot() and alive() need it, so shoot() has to come first.
  std::string kind_;
};

// Inside a pig standing at (10.5, -10): its box is 9.7 to 11.3 across, -10.8 to -10 down.
constexpr double IN_PIG_X = 10.5;
// Up is negative: -10.8 is the pig's top and -10 its feet, with -10.4 halfway. Block row n spans
// -(n + 1) to -n, so row 9 ends at the feet.
constexpr double IN_PIG_Y = -10.4;

const Case CASES[] = {
    {"Power3Deals12AndSticks",
     [](Flight& f) {
       const std::string pig = f.mob("pig");
       f.shoot(P::ARROW, IN_PIG_X - 0.1, IN_PIG_Y, 3, 0, {{P::POWER, 3}});
       f.fly();
       // 30 less 12; an arrow without Power takes 3.
       EXPECT_DOUBLE_EQ(f.rec(pig).health(), 18);
       EXPECT_EQ(f.stuck().type(), "mob");
       EXPECT_EQ(f.stuck().id(), pig);
     }},
    {"Punch2PushesFifteenAlongTheFlightAndLifts6_5",
     [](Flight& f) {
       for (double speed : {6.0, -6.0}) {
         const std::string pig = f.mob("pig");
         f.shoot(P::ARROW, IN_PIG_X, IN_PIG_Y, speed, 0, {{P::PUNCH, 2}});
         f.fly();
         // The sign comes from the flight and the size from the enchantment: three times the plain
         // push of 5, not the arrow's own speed of 6.
         EXPECT_DOUBLE_EQ(f.rec(pig).numberOr0(MobRecord::SPEED_X), speed > 0 ? 15 : -15) << speed;
         EXPECT_DOUBLE_EQ(f.rec(pig).numberOr0(MobRecord::SPEED_Y), 6.5) << speed;
         // The next row spawns its pig on the same spot, and a leftover one would stand in the
         // way.
         Entity_Mob::removeMob(*f.game, pig);
       }
     }},
    {"NoSidewaysSpeedPushesAMobBackButNotThePlayer",
     [](Flight& f) {
       const std::string pig = f.mob("pig");
       f.shoot(P::ARROW, IN_PIG_X, IN_PIG_Y - 0.1, 0, 1);
       f.fly();
       EXPECT_DOUBLE_EQ(f.rec(pig).numberOr0(MobRecord::SPEED_X), -5);
       // The player stands at (20.5, -10).
       f.world->xSpeed = 0;
       f.shoot(P::ARROW, 20.5, -11, 0, 1);
       f.fly();
       EXPECT_EQ(f.world->health, 17);
       EXPECT_EQ(f.world->xSpeed, 0);
       EXPECT_EQ(f.world->ySpeed, 3);
       EXPECT_EQ(f.stuck().type(), "player");
     }},
    {"ThePlayersSnowballHealsASnowGolemToTwentyAGolemsOnlyPushes",
     [](Flight& f) {
       const std::string golem = f.mob("snowgolem", 10.5, -10, 19.5);
       f.shoot(P::SNOWBALL, IN_PIG_X, -11, 1, 0, {{P::SHOT_BY, "char"}});
       f.fly();
       EXPECT_DOUBLE_EQ(f.rec(golem).health(), 20);
       EXPECT_FALSE(f.alive()) << "a snowball never sticks";
       // Twenty blocks off, so it is only the shooter and cannot be struck itself.
       const std::string other = f.mob("snowgolem", 30.5, -10);
       // Well below twenty, so that a wrongly given heal would show.
       f.rec(golem).set(MobRecord::HEALTH, Dyn(10.0));
       f.shoot(P::SNOWBALL, IN_PIG_X, -11, 1, 0, {{P::SHOT_BY, other}});
       f.fly();
       EXPECT_DOUBLE_EQ(f.rec(golem).health(), 10);
       // Nothing ran the golem in between, so the first push is still there: 5 + 5.
       EXPECT_DOUBLE_EQ(f.rec(golem).numberOr0(MobRecord::SPEED_X), 10) << "pushed by both";
     }},
    {"SnowballsStingBlazesAndEndermenAlwaysOthersOneTimeInThree",
     [](Flight& f) {
       struct Row {
         const char* kind;
         double draw;
         double lost;
       };
       // The draws lie on both sides of one third: 0.5 spares the pig and 0.2 costs it 1, while
       // the blaze loses 1 even at 0.5.
       for (const Row row : {Row{"blaze", 0.5, 1}, Row{"pig", 0.5, 0}, Row{"pig", 0.2, 1}}) {
         varnel_test::fixRandom(row.draw);
         const std::string m = f.mob(row.kind);
         f.shoot(P::SNOWBALL, IN_PIG_X, IN_PIG_Y, 1, 0);
         f.fly();
         EXPECT_DOUBLE_EQ(f.rec(m).health(), 30 - row.lost) << row.kind << " " << row.draw;
         Entity_Mob::removeMob(*f.game, m);
       }
       // The player is pushed, not hurt.
       f.shoot(P::SNOWBALL, 20.5, -11, 1, 0);
       f.fly();
       EXPECT_EQ(f.world->health, 20);
       // The player's sign is the reverse of a mob's: a shot flying right gives him a negative
       // xSpeed.
       EXPECT_EQ(f.world->xSpeed, -4);
     }},
    {"ASpearFliesOnTwoTimesInThreeThroughEveryMobOfTheFrame",
     [](Flight& f) {
       const std::string first = f.mob("pig");
       // On the same spot as the first, so one frame meets both.
       const std::string second = f.mob("pig");
       f.shoot(P::SPEAR, IN_PIG_X, IN_PIG_Y, 1, 0);
       f.fly();
       EXPECT_DOUBLE_EQ(f.rec(first).health(), 27);
       EXPECT_DOUBLE_EQ(f.rec(second).health(), 27);
       EXPECT_TRUE(f.shot().get_stuckIn().isNull());
       EXPECT_NE(f.shot().get_speedX(), 0) << "still flying";
       // A stick chance met: the first holds it.
       varnel_test::fixRandom(0.2);
       f.shoot(P::SPEAR, IN_PIG_X, IN_PIG_Y, 1, 0);
       f.fly();
       // Still 27 from the flight before: once the first pig holds the spear, the second is not
       // struck.
       EXPECT_DOUBLE_EQ(f.rec(second).health(), 27);
       EXPECT_EQ(f.stuck().id(), first);
       // In the player too, one time in three.
       varnel_test::fixRandom(0.5);
       f.shoot(P::SPEAR, 20.5, -11, 1, 0);
       f.fly();
       EXPECT_EQ(f.world->health, 17);
       EXPECT_TRUE(f.shot().get_stuckIn().isNull());
     }},
    {"SquidAndTheDragonTakeTheHitAndTheShot",
     [](Flight& f) {
       const std::string squid = f.mob("squid");
       f.shoot(P::ARROW, IN_PIG_X, -10.2, 1, 0);
       f.fly();
       EXPECT_DOUBLE_EQ(f.rec(squid).health(), 27);
       EXPECT_FALSE(f.alive());
       // The body at the dragon's place and the head far off, wherever the rig would pose them:
       // the shot meets the body within 3 blocks of its centre.
       varnel::Entity_Mob_EnderDragon::pointsForTests = [](const varnel::Entity_Mob_EnderDragon&, std::string_view part,
                                                           double, double) -> std::optional<quorant::Point> {
         return part == "body" ? quorant::Point(30, -15) : quorant::Point(300, -15);
       };
       // The gaps bracket the reach of 3, and a speed of 0.001 keeps the shot practically where it
       // was put.
       for (double gap : {2.9, 3.1}) {
         const std::string dragon = f.mob("enderdragon", 30, -15, 200);
         f.shoot(P::ARROW, 30 - gap, -15, 0.001, 0);
         f.fly();
         EXPECT_EQ(f.alive(), gap > 3) << gap;
         EXPECT_DOUBLE_EQ(f.rec(dragon).health(), gap > 3 ? 200 : 197) << gap;
         Entity_Mob::removeMob(*f.game, dragon);
       }
     }},
    {"AStuckShotFollowsItsMobWholeBlocksAcrossMirroredWhenItTurns",
     [](Flight& f) {
       const std::string pig = f.mob("pig");
       f.rec(pig).set(MobRecord::DIRECTION, Dyn(1));
       struct Row {
         double relativeX;
         int32_t facing;
         double drawnAt;
         double rotation;
       };
       // The fraction of the sideways offset is dropped: 0.7 counts as 0 and leaves 10.5, 1.2
       // counts as 1 and gives 11.5. Facing the other way, the block is taken off, 10.5 - 1 = 9.5,
       // and the angle becomes pi - 0.3. The height keeps its fraction: -10 - 0.25.
       for (const Row row :
            {Row{0.7, 1, 10.5, 0.3}, Row{1.2, 1, 11.5, 0.3}, Row{1.2, -1, 9.5, std::numbers::pi - 0.3}}) {
         f.rec(pig).set(MobRecord::DIRECTION, Dyn(row.facing));
         // Starts at (0, 0), far from the pig, so the expected place can only come from following
         // it.
         f.shoot(P::ARROW, 0, 0, 0, 0, {{P::STUCK_IN, S::make(S::MOB, pig, 1, 0.3, row.relativeX, -0.25)}});
         f.fly();
         EXPECT_DOUBLE_EQ(f.shot().get_x(), row.drawnAt) << row.relativeX << " " << row.facing;
         EXPECT_DOUBLE_EQ(f.shot().get_y(), -10.25);
         EXPECT_NEAR(f.shot().get_rotation(), row.rotation, 1e-12);
       }
       Entity_Mob::removeMob(*f.game, pig);
       f.fly();
       EXPECT_FALSE(f.alive()) << "its mob gone";
     }},
    {"ThePlayersOwnShotSparesHimWhileItsCooldownLastsASkeletonsHitsAtOnce",
     [](Flight& f) {
       f.shoot(P::ARROW, 20.5, -11, 0.001, 0, {{P::SHOT_BY, "char"}, {P::COOLDOWN, 3.0}});
       // A cooldown of 3 spares him for two frames; the third frame hits. The tiny speed keeps the
       // arrow inside him throughout.
       EXPECT_EQ(f.fly(2), 2);
       EXPECT_EQ(f.world->health, 20);
       f.fly();
       EXPECT_EQ(f.world->health, 17);
       // Both hits end at 17, so without this the second would prove nothing.
       f.world->health = 20;
       f.shoot(P::ARROW, 20.5, -11, 0.001, 0, {{P::SHOT_BY, "skeleton"}, {P::COOLDOWN, 10}});
       f.fly();
       EXPECT_EQ(f.world->health, 17);
     }},
    {"AMobsFireballAtABlockVanishesWhileItLeavesTheMouthThenExplodes",
     [](Flight& f) {
       // Stone from row 9 down: (5.5, -9.5) is inside it.
       for (int32_t cooldown : {10, 1, 0}) {
         f.sounds.clear();
         f.shoot(P::FIREBALL, 5.5, -9.5, 0.01, 0, {{P::COOLDOWN, cooldown}, {P::FLAME, true}});
         f.fly();
         EXPECT_FALSE(f.alive()) << cooldown;
         EXPECT_EQ(f.played("boom"), cooldown <= 1) << cooldown;
       }
       // It is never pulled down.
       f.shoot(P::FIREBALL, 5.5, -15, 0.3, 0);
       f.fly(10);
       // An arrow gains 0.125 downward in a single frame; this has had ten.
       EXPECT_EQ(f.shot().get_speedY(), 0);
     }},
    {"LavaLightsAnArrowWhichSetsTheNextMobAlightWaterPutsItOutAcidEndsIt",
     [](Flight& f) {
       f.world->setFG(5, 12, "la");
       f.shoot(P::ARROW, 5.5, -12.5, 0.01, 0);
       f.fly();
       EXPECT_TRUE(f.shot().get_flame());
       const std::string pig = f.mob("pig");
       // The same arrow is moved, not shot anew, because it must keep the flame the lava gave it.
       f.shot().set_x(IN_PIG_X);
       f.shot().set_y(IN_PIG_Y);
       f.fly();
       EXPECT_TRUE(f.world->burningEntities.has(pig));
       f.world->setFG(7, 12, "wr");
       // Water has two things to clear: the shot's own flame and its entry among the burning
       // entities.
       f.world->burningEntities.set("s", Dyn(true));
       f.shoot(P::ARROW, 7.5, -12.5, 0.01, 0, {{P::FLAME, 1}});
       f.fly();
       EXPECT_FALSE(f.shot().get_flame());
       EXPECT_FALSE(f.world->burningEntities.has("s"));
       f.world->setFG(9, 12, "ad");
       f.shoot(P::ARROW, 9.5, -12.5, 0.01, 0);
       f.fly();
       EXPECT_FALSE(f.alive());
     }},
    {"ASideHitOnSlimeFasterThan1_5ComesBackSlowerItStops",
     [](Flight& f) {
       f.world->setFG(8, 12, "slimeb");
       f.shoot(P::ARROW, 6.5, -12.5, 9, 0);
       EXPECT_EQ(f.fly(6), 6);
       // Turned round with four fifths of its speed: 9 * -0.8.
       EXPECT_DOUBLE_EQ(f.shot().get_speedX(), -7.2);
       EXPECT_LT(f.shot().get_x(), 8) << "put back before the block";
       f.shoot(P::ARROW, 7.5, -12.5, 1.4, 0);
       f.fly(20);
       EXPECT_EQ(f.shot().get_speedX(), 0);
       EXPECT_EQ(f.shot().get_speedY(), 0);
       EXPECT_TRUE(f.played("Trrrr"));
     }},
    {"ThePlayerPicksUpHisOwnAndDispensedShotsNeverInfiniteOrMobOnes",
     [](Flight& f) {
       struct Row {
         const char* shotBy;
         bool infinity;
         int32_t gamemode;
         bool picked;
         int32_t arrows;
       };
       // The last column is a running total over the rows, not the gain of one. In game mode 1 the
       // shot is taken up and pops, yet the count stays at 2.
       for (const Row row :
            {Row{"char", false, 0, true, 1}, Row{"dispenserblockX3Y4", false, 0, true, 2},
             Row{"char", true, 0, false, 2}, Row{"skeleton", false, 0, false, 2}, Row{"char", false, 1, true, 2}}) {
         f.world->gamemode = row.gamemode;
         f.sounds.clear();
         f.shoot(P::ARROW, 20.5, -10.2, 0, 0, {{P::SHOT_BY, row.shotBy}, {P::INFINITY_, row.infinity}});
         f.fly();
         EXPECT_EQ(!f.alive(), row.picked) << row.shotBy << row.infinity << row.gamemode;
         EXPECT_EQ(f.played("pop"), row.picked) << row.shotBy << row.infinity << row.gamemode;
         EXPECT_EQ(f.world->getInventoryItemCount(f.game->findInInventory("arrow")), row.arrows) << row.shotBy;
       }
       // A shuriken comes back as the item.
       f.world->gamemode = 0;
       f.shoot(P::SHURIKEN, 20.5, -10.2, 0, 0, {{P::SHOT_BY, "char"}});
       f.fly();
       EXPECT_NE(f.game->findInInventory("bshur"), -1);
     }},
    {"AFlyingShotAgesOutAfterAMinuteAStuckOneInAThirdOfThat",
     [](Flight& f) {
       // The first frame brings the timer to 3000, which is still allowed; the second goes past
       // it.
       f.shoot(P::ARROW, 0.5, -15, 0, 0, {{P::TIMER, 2999}});
       f.fly();
       EXPECT_TRUE(f.alive());
       f.fly();
       EXPECT_FALSE(f.alive());
       f.shoot(P::ARROW, 0, 0, 0, 0, {{P::STUCK_IN, S::make(S::PLAYER, "char", 1, 0, 0, -1)}});
       // A third of 3000 is 1000, and the frame that goes past it is counted as well.
       EXPECT_EQ(f.fly(2000), 1001);
     }},
    {"InTheEndACrystalInTheWayExplodes",
     [](Flight& f) {
       f.world->sceneNum = 3;
       f.world->enderCrystals.set("e", varnel::EnderCrystalRecord::make(5, 15));
       f.game->entityLogicEnderCrystal("enderCrystal", f.world->enderCrystals, "e", f.world->enderCrystals.get("e"));
       f.shoot(P::ARROW, 5.2, -15.5, 3, 0);
       f.fly();
       EXPECT_FALSE(f.alive());
       EXPECT_FALSE(f.world->enderCrystals.has("e"));
       EXPECT_EQ(f.world->getFG(5, 15), "br");
     }},
    {"ABalloonTakesTheHitCarriesTheShotAndIsFollowedUnderItsNewKey",
     [](Flight& f) {
       using B = varnel::BalloonRecord;
       Dyn balloon = Dyn::record(
           {{B::X, 5.0}, {B::Y, -15.0}, {B::SPEED_X, 0.0}, {B::SPEED_Y, 0.0}, {B::LIFE, 10}, {B::ROTATION, 0.0}});
       f.world->balloons.set("b", balloon);
       f.shoot(P::ARROW, 4.4, -15.2, 3, 0, {{P::PUNCH, 1}});
       f.fly();
       // 10 less an arrow's 3. The local balloon shares its record with the world's map, so the
       // hit can be read here.
       EXPECT_EQ(balloon.get(B::LIFE).asInt(), 7);
       EXPECT_DOUBLE_EQ(balloon.get(B::SPEED_X).asFloat(), 6);
       EXPECT_EQ(f.stuck().type(), "balloon");
       // Re-keyed: followed there; then gone: the shot goes too.
       f.world->balloons.remove("b");
       f.world->balloons.set("b2", balloon);
       balloon.set(B::X, 7.0);
       // The shot still knows its balloon as "b"; this entry is what leads it to "b2".
       f.game->renamedBalloons.set("b", Dyn("b2"));
       f.fly();
       EXPECT_EQ(f.stuck().id(), "b2");
       // Measured from the balloon's new X of 7, not from the 5 where it was hit.
       EXPECT_NEAR(f.shot().get_x(), 7 - 0.5, 1e-9);
       f.world->balloons.remove("b2");
       f.game->renamedBalloons = Dyn::map();
       f.fly();
       EXPECT_FALSE(f.alive());
     }},
    {"OddValuesFromASaveCountAsNothing",
     [](Flight& f) {
       // A stuckIn that is no record: it flies; a timer that is no number starts again.
       const double nan = std::numeric_limits<double>::quiet_NaN();
       f.shoot(P::ARROW, 0.5, -15, 1, 0, {{P::STUCK_IN, Dyn("mob7")}, {P::TIMER, nan}});
       f.fly();
       EXPECT_GT(f.shot().get_x(), 0.5);
       // Adding 0 reads the timer without moving it: counted from 0, one frame makes 1.
       EXPECT_EQ(f.shot().addToTimer(0), 1);
       // A speed that is no number: at rest.
       f.shoot(P::ARROW, 0.5, -15, nan, nan);
       f.fly();
       // NaN would spread into the position at the first step, and no comparison with it holds; an
       // unchanged 0.5 shows it was dropped before moving.
       EXPECT_DOUBLE_EQ(f.shot().get_x(), 0.5);
       EXPECT_DOUBLE_EQ(f.shot().get_speedY(), 0.125) << "then it falls";
     }},
};

using ProjectileFlight = Flight;

TEST_P(ProjectileFlight, Case) { GetParam().body(*this); }

// The case name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores; 6.5 is therefore written 6_5.
INSTANTIATE_TEST_SUITE_P(Shots, ProjectileFlight, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace projectile_flight
}  // namespace
