// What mobs want, on a flat stone world with every chance scripted: whom they attack and
// follow, how they wander and pursue, the ledge check, their blows and shots, breeding and
// growing up, and shearing.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace mob_ai_test {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::Game;
using varnel::MobRecord;
using varnel::MobTmpRecord;
using P = varnel::ProjectileRecord;

// The tests place mobs as records on a flat stone world, queue the random draws, call one step of
// the mob logic and read the records back. Targeting comes first: it stores the target, the focus
// and, in the transient record, the point and distances to follow. Deciding turns those into
// pressed keys, and the ledge check may release a key again. Draws are used up in the order the
// logic asks for them, so a change in that order shifts what a scripted number decides. The last
// tests run whole ticks on a seeded source instead.
constexpr std::string_view PLAYER = varnel::Entity_Mob_Player::PLAYER_ID;
// Stone fills rows 0 to 24, so its top is at y = -25. A resting mob's y is a sixth of a block
// lower than that, while the player's is -25 itself; the contact tests add the same sixth.
constexpr double GROUND = -25 + 1.0 / 6;  // a mob resting on the stone
// A chance is taken when the draw is below it, so 0.99 turns down the small chances scripted here.
constexpr double NEVER = 0.99;

// Holds the flat world and the scripted random source, with short helpers that read and write mob
// records by id.
class MobAi : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Game::set_fps(50);
    world->worldWidth = 80;
    world->worldHeight = 60;
    for (int32_t x = 0; x < 80; ++x)
      for (int32_t y = 0; y <= 24; ++y) world->setFG(x, y, "r");
    world->gamemode = 0;
    world->worldX = 40.5;
    world->worldY = -25;
    // Visibility scales how far the player is noticed; at 1 the distances stand unscaled, and
    // tests of the scaling lower it themselves.
    game->movement.visibility = 1;
    // Queued draws come first, then the fallback without end. A script that is too short is
    // therefore no error: the extra draws just get the fallback.
    quorant::Random::setSource([this] {
      if (draws.empty()) return fallback;
      const double r = draws.front();
      draws.pop_front();
      return r;
    });
  }
  // Replaces what an earlier script left unused and resets the fallback too, so a call without
  // `then` goes back to NEVER.
  void script(std::initializer_list<double> values, double then = NEVER) {
    draws.assign(values.begin(), values.end());
    fallback = then;
  }
  // A record of the kind with its transient record; no view unless asked.
  std::string mob(const char* kind, double x = 20.5, double y = GROUND, bool view = false) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    // Targeting and deciding keep their working state in the transient record, and tmp() reads it,
    // so it has to exist before either is called.
    Entity_Mob::setMobTmpData(*world, id);
    // The single steps work on records alone; a view is needed for whole ticks, which go through
    // it.
    if (view) game->entityLogicMob(id);
    return id;
  }
  MobRecord rec(const std::string& id) { return MobRecord(world->mobs.get(id)); }
  // The wrapper refers to the stored record rather than a snapshot, so tests can also set flags
  // through it.
  MobTmpRecord tmp(const std::string& id) { return MobTmpRecord(world->mobTmpData.get(id)); }
  void set(const std::string& id, std::string_view key, Dyn v) { world->mobs.get(id).set(key, std::move(v)); }
  Dyn field(const std::string& id, std::string_view key) { return world->mobs.get(id).get(key); }
  // Turns a null field into the word "null", so that an absent target can be compared like any id.
  // An empty string stays empty and is a different answer.
  std::string text(const std::string& id, std::string_view key) {
    Dyn v = field(id, key);
    return v.isNull() ? "null" : v.asString();
  }
  void target(const std::string& id) { Entity_Mob::mobCalculateTarget(*game, id); }
  bool key(const std::string& id, std::string_view k) { return field(id, "keys").get(k).asBool(); }
  void press(const std::string& id, std::string_view k, bool down = true) {
    // A new mob may have no keys record yet; one is made on the first press, and later presses
    // keep the other keys.
    if (!field(id, "keys").isKeyed()) set(id, "keys", Dyn::record());
    field(id, "keys").set(k, Dyn(down));
  }
  void effect(const std::string& id, std::string_view name, int32_t level) {
    // Effects are added beside those already there; a second call with the same name replaces
    // level and duration.
    if (!field(id, "effects").isKeyed()) set(id, "effects", Dyn::record());
    field(id, "effects").set(name, Dyn::record({{"duration", Dyn(100)}, {"level", Dyn(level)}}));
  }
  // The drops of the world: type and count, in the order made.
  std::vector<std::pair<std::string, int32_t>> drops() {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const std::string& k : world->drops.keys()) {
      Dyn d = world->drops.get(k);
      out.emplace_back(d.get(varnel::DropRecord::TY).asString(), d.get(varnel::DropRecord::QUANTITY).asInt());
    }
    return out;
  }

  std::deque<double> draws;
  double fallback = NEVER;
};

// [SECTION] targeting

TEST_F(MobAi, WhoIsAngryAtItsTarget) {
  const std::string sheep = mob("sheep", 10.5);
  const std::string cow = mob("cow", 12.5);
  struct Case {
    const char* kind;
    const char* aggro;        // the record's override, or null
    int32_t aggressiveness;
    bool burning;
    const std::string* target;
    bool angry;
  } cases[] = {
      {"zombie", nullptr, 0, false, nullptr, true},
      {"cow", nullptr, 0, false, nullptr, false},
      {"cow", "hostile", 0, false, nullptr, true},
      {"cow", nullptr, 5, false, nullptr, true},
      {"chicken", nullptr, 0, true, nullptr, true},   // hostile on fire
      {"cow", nullptr, 0, true, nullptr, false},
      {"wolf", nullptr, 0, false, &sheep, true},      // a kind it hunts
      {"wolf", nullptr, 0, false, &cow, false},
      {"wolf", nullptr, 0, false, nullptr, false},
  };
  // Each case gets a mob of its own, so no override, fire or target carries over to the next.
  for (const Case& c : cases) {
    const std::string id = mob(c.kind, 30.5);
    if (c.aggro) set(id, "aggro", Dyn(c.aggro));
    set(id, "aggressiveness", Dyn(c.aggressiveness));
    if (c.burning) world->burningEntities.set(id, Dyn(true));
    if (c.target) set(id, "target", Dyn(*c.target));
    EXPECT_EQ(Entity_Mob::mobIsAggro(*game, id), c.angry) << c.kind << " " << (c.aggro ? c.aggro : "");
  }
  // An id without a record answers calmly instead of failing.
  EXPECT_FALSE(Entity_Mob::mobIsAggro(*game, "mob-none"));
}

TEST_F(MobAi, CalmAnimalsForgetTheirTargetAndHostilesHuntThePlayerAtAnyDistance) {
  const std::string bat = mob("bat");
  const std::string attacker = mob("zombie", 60.5);
  set(bat, "target", Dyn(attacker));
  set(bat, "focus", Dyn(attacker));
  target(bat);
  EXPECT_EQ(text(bat, "target"), "null") << "a bat does not run: it forgets at once";
  EXPECT_EQ(text(bat, "focus"), "null");

  const std::string sheep = mob("sheep");
  set(sheep, "target", Dyn(attacker));
  script({0.5});
  target(sheep);
  EXPECT_EQ(text(sheep, "target"), attacker) << "a frightened sheep keeps running";
  EXPECT_TRUE(tmp(sheep).isSet(MobTmpRecord::IS_FRIGHTENED));
  // 30 seconds at 50 ticks are 1500 ticks, so the chance is 1/1500 a tick; a draw just below it
  // makes the sheep forget, where 0.5 did not.
  script({1.0 / 1500 - 1e-9});
  target(sheep);
  EXPECT_EQ(text(sheep, "target"), "null") << "the once-in-30-seconds roll";
  EXPECT_FALSE(tmp(sheep).isSet(MobTmpRecord::IS_FRIGHTENED));

  // Modes 0 and 2 are hunted, 1 and 3 are left alone, and the following flag agrees with the
  // target in all four.
  for (int32_t mode : {0, 2, 1, 3}) {
    world->gamemode = mode;
    const std::string z = mob("zombie", 1.5);  // 39 blocks away
    target(z);
    const std::string expected = mode == 0 || mode == 2 ? std::string(PLAYER) : "null";
    EXPECT_EQ(text(z, "target"), expected) << mode;
    EXPECT_EQ(text(z, "focus"), expected) << mode;
    EXPECT_EQ(tmp(z).isSet(MobTmpRecord::FOLLOWING), mode == 0 || mode == 2);
  }
  // A spectator is dropped as target and as focus.
  const std::string z = mob("zombie");
  set(z, "target", Dyn(PLAYER));
  set(z, "focus", Dyn(PLAYER));
  set(z, "aggressiveness", Dyn(7));
  target(z);
  EXPECT_EQ(text(z, "target"), "null");
  // The stored provocation of 7 is cleared along with the target, so the zombie does not stay
  // angry at nobody.
  EXPECT_EQ(rec(z).integerOr0(MobRecord::AGGRESSIVENESS), 0);
}

TEST_F(MobAi, TheOwnerIsNeverATargetAndATamedWolfFollowsItUnscaled) {
  // Half visibility would turn the owner's 4 and 20 into 2 and 10, which makes an unwanted scaling
  // show.
  game->movement.visibility = 0.5;
  const std::string wolf = mob("wolf");
  set(wolf, "tamed", Dyn(true));
  set(wolf, "tamedBy", Dyn(PLAYER));
  set(wolf, "target", Dyn(PLAYER));
  set(wolf, "aggressiveness", Dyn(100));
  set(wolf, "sitting", Dyn(false));
  target(wolf);
  EXPECT_EQ(text(wolf, "target"), "null");
  EXPECT_EQ(text(wolf, "focus"), PLAYER);
  // The type is checked as well as the value: the owner's distances stay integers, while the
  // scaled ones below are doubles.
  EXPECT_TRUE(tmp(wolf).raw(MobTmpRecord::FOLLOW_MIN_DISTANCE).isInt());
  EXPECT_EQ(tmp(wolf).numberOr0(MobTmpRecord::FOLLOW_MIN_DISTANCE), 4) << "visibility does not scale an owner's band";
  EXPECT_EQ(tmp(wolf).numberOr0(MobTmpRecord::FOLLOW_MAX_DISTANCE), 20);
  EXPECT_EQ(tmp(wolf).numberOr0(MobTmpRecord::TELEPORT_WHEN_AWAY), 20);
  set(wolf, "sitting", Dyn(true));
  target(wolf);
  EXPECT_EQ(tmp(wolf).numberOr0(MobTmpRecord::TELEPORT_WHEN_AWAY), 0) << "no teleport while sitting";

  // A hostile's band toward the player is scaled, as a double.
  const std::string z = mob("zombie");
  target(z);
  // At visibility 0.5 the band runs from 0.25 to 6, half of 0.5 to 12.
  EXPECT_DOUBLE_EQ(tmp(z).numberOr0(MobTmpRecord::FOLLOW_MIN_DISTANCE), 0.25);
  EXPECT_DOUBLE_EQ(tmp(z).numberOr0(MobTmpRecord::FOLLOW_MAX_DISTANCE), 6);
  // The bounds are relative to the player's position, so adding their middle gives the centre of
  // the body, which is the point followed, not the feet.
  const quorant::Rectangle box = Entity_Mob::mobCollisionBounds(*game, PLAYER);
  Dyn point = tmp(z).get(MobTmpRecord::FOLLOW_POINT);
  EXPECT_DOUBLE_EQ(point.get("x").asFloat(), world->worldX + (box.x + box.get_right()) * 0.5);
  EXPECT_DOUBLE_EQ(point.get("y").asFloat(), world->worldY + (box.y + box.get_bottom()) * 0.5);
}

TEST_F(MobAi, RandomHostilityTakesTheFirstNearestPreyWithinEightBlocks) {
  // Whole-block distances: x cut toward zero, so 20.9 counts as 20.
  const std::string far = mob("sheep", 28.9);   // d² 64: not taken
  const std::string wolf = mob("wolf", 20.5);
  // A draw of 0 takes the chance of turning on prey, so only the distance can refuse it.
  script({0});
  target(wolf);
  EXPECT_EQ(text(wolf, "target"), "null") << "d² 64 is too far";
  // 27.2 is cut to 27 and 20.5 to 20, so the distance is 7 and its square 49, under the limit of
  // 64.
  const std::string a = mob("sheep", 27.2);  // d² 49
  const std::string b = mob("sheep", 13.5);  // d² 49 as well, later in key order
  script({0});
  target(wolf);
  EXPECT_EQ(text(wolf, "target"), a) << "the first of equals";
  EXPECT_EQ(text(wolf, "focus"), a) << "and it walks to it";

  // Cut to whole blocks this wolf is at 60: the sheep moved to 67.99 counts as 7 away and wins
  // over the chicken at 52, which counts as 8.
  const std::string wolf2 = mob("wolf", 60.5);
  set(far, "x", Dyn(67.99));  // d² 49 from 60
  mob("chicken", 52.0);  // d² 64
  script({0});
  target(wolf2);
  EXPECT_EQ(text(wolf2, "target"), far);
  // The forgetting roll for a hunted kind.
  script({0.0005});
  // 0.0005 is below 1/1500 = 0.00067, so the prey is forgotten; the draws after it are NEVER, so
  // none is chosen again in the same call.
  target(wolf2);
  EXPECT_EQ(text(wolf2, "target"), "null");
  // A tamed wolf has no random hostility at all.
  set(wolf2, "tamed", Dyn(true));
  script({0});
  target(wolf2);
  EXPECT_EQ(text(wolf2, "target"), "null");
}

TEST_F(MobAi, AFocusOnAnInvisibleMobHasAZeroBand) {
  const std::string calf = mob("cow", 20.5);
  const std::string mother = mob("cow", 22.5);
  set(calf, "babyTimer", Dyn(100));
  set(calf, "parents", Dyn::array({Dyn(mother)}));
  target(calf);
  EXPECT_EQ(text(calf, "focus"), mother);
  EXPECT_TRUE(tmp(calf).raw(MobTmpRecord::FOLLOW_MIN_DISTANCE).isInt()) << "a mob focus band is cut";
  EXPECT_EQ(tmp(calf).numberOr0(MobTmpRecord::FOLLOW_MIN_DISTANCE), 0);
  EXPECT_EQ(tmp(calf).numberOr0(MobTmpRecord::FOLLOW_MAX_DISTANCE), 12);
  // The mother's invisibility shrinks the band from 0 to 12 down to 0 to 0, yet the calf is still
  // marked as following.
  effect(mother, "invisibility", 1);
  target(calf);
  EXPECT_EQ(tmp(calf).numberOr0(MobTmpRecord::FOLLOW_MAX_DISTANCE), 0);
  EXPECT_TRUE(tmp(calf).isSet(MobTmpRecord::FOLLOWING));
}

TEST_F(MobAi, BabiesFollowParentsLoseThemOneATickThenAdopt) {
  // Baby wolves follow the nearer standing parent.
  const std::string near = mob("wolf", 22.5);
  const std::string far = mob("wolf", 25.5);
  const std::string pup = mob("wolf", 20.5);
  set(pup, "babyTimer", Dyn(100));
  set(pup, "parents", Dyn::array({Dyn(near), Dyn(far)}));
  set(near, "sitting", Dyn(false));
  set(far, "sitting", Dyn(false));
  target(pup);
  EXPECT_EQ(text(pup, "focus"), near);
  set(near, "sitting", Dyn(true));
  target(pup);
  EXPECT_EQ(text(pup, "focus"), far) << "the nearer one sits";
  set(far, "sitting", Dyn(true));
  set(pup, "focus", Dyn("kept"));
  // With no standing parent the focus is neither replaced nor cleared.
  target(pup);
  EXPECT_EQ(text(pup, "focus"), "kept") << "both sit";

  const std::string a = mob("cow", 30.5);
  const std::string b = mob("cow", 31.5);
  const std::string calf = mob("cow", 32.5);
  set(calf, "babyTimer", Dyn(100));
  set(calf, "parents", Dyn::array({Dyn(a), Dyn(b)}));
  // Removing a parent leaves its id in the calf's list; targeting drops such ids one per call, so
  // the list goes 2, 1, 0.
  Entity_Mob::removeMob(*game, a);
  Entity_Mob::removeMob(*game, b);
  target(calf);
  EXPECT_EQ(field(calf, "parents").size(), 1u);
  target(calf);
  EXPECT_EQ(field(calf, "parents").size(), 0u);
  const std::string adult = mob("cow", 34.5);
  // The first draw is the frightened cow's calming roll.
  script({NEVER, 0.02});
  // The calming roll uses the first draw, so the second decides the adoption. 0.02 itself fails
  // and 0.0199 passes.
  target(calf);
  EXPECT_EQ(field(calf, "parents").size(), 0u) << "2 % a tick";
  script({NEVER, 0.0199});
  target(calf);
  ASSERT_EQ(field(calf, "parents").size(), 1u);
  EXPECT_EQ(field(calf, "parents").get(0).asString(), adult);
  // Parents from a save that are no list count as none; a long list never grows.
  set(calf, "parents", Dyn("mob1"));
  script({0});
  target(calf);
  // A string in place of the list is left as it is: neither replaced nor added to.
  EXPECT_EQ(text(calf, "parents"), "mob1");
  set(calf, "parents", Dyn::array({Dyn("x"), Dyn("y"), Dyn("z")}));
  script({0});
  target(calf);
  EXPECT_EQ(field(calf, "parents").size(), 3u);
}

TEST_F(MobAi, APartnerInTheMoodIsFoundWithinFiveBlocksAndBothArePaired) {
  const std::string a = mob("cow", 20.5);
  const std::string far = mob("cow", 26.5);
  set(a, "breedTimer", Dyn(100));
  set(far, "breedTimer", Dyn(100));
  target(a);
  // An unpaired mob holds an empty breedTarget, not a null one.
  EXPECT_EQ(text(a, "breedTarget"), "") << "6 blocks apart";
  const std::string b = mob("cow", 24.5);
  set(b, "breedTimer", Dyn(100));
  // One call on a writes both records, so b is paired without a turn of its own.
  target(a);
  EXPECT_EQ(text(a, "breedTarget"), b);
  EXPECT_EQ(text(b, "breedTarget"), a);
  EXPECT_EQ(text(a, "focus"), b);
  // Pairing lifts both timers from 100 to 250, which is 5 seconds at 50 ticks, and gives the two
  // the same end.
  EXPECT_EQ(rec(a).numberOr0(MobRecord::BREED_TIMER), 250);
  EXPECT_EQ(rec(b).numberOr0(MobRecord::BREED_TIMER), 250);
}

// [SECTION] wandering, pursuit and ledges

TEST_F(MobAi, AFrightenedMobWandersMoreOftenAndTurnsMoreOften) {
  const std::string sheep = mob("sheep");
  // The chances are read from the mob data, so the scripted draws move with the table; both
  // entries must be present to be dereferenced.
  const double move = *world->mobData.find("sheep")->percentageChanceToDoMovement;
  const double turn = *world->mobData.find("sheep")->percentageChanceToChangeDirection;
  for (bool frightened : {false, true}) {
    // Both keys are released so that the second pass does not inherit a press from the first.
    press(sheep, "left", false);
    press(sheep, "right", false);
    tmp(sheep).set(MobTmpRecord::IS_FRIGHTENED, Dyn(frightened));
    // With nothing to follow, a pressed key can only come from wandering.
    tmp(sheep).set(MobTmpRecord::FOLLOWING, Dyn(false));
    // Just under three times the chance to move, then under four times the chance to turn.
    script({move * 3 - 1e-9, NEVER, turn * 4 - 1e-9, NEVER});
    Entity_Mob::mobDecide(*game, sheep);
    // A calm sheep has only the plain chance, and a draw just under three times that fails, so
    // left is pressed in the frightened pass alone.
    EXPECT_EQ(key(sheep, "left"), frightened) << frightened;
  }
}

TEST_F(MobAi, PursuitFacesThePointAndAngerFadesOutOfReach) {
  const std::string z = mob("zombie", 20.5);
  // The player is now 10 blocks to the right, within the follow distance of 12.
  world->worldX = 30.5;
  target(z);
  script({}, 0);  // every chance taken: pursuit, which runs last, wins over wandering
  Entity_Mob::mobDecide(*game, z);
  EXPECT_TRUE(key(z, "right"));
  EXPECT_FALSE(key(z, "left"));
  // Too high: no facing, and provocation fades.
  const std::string pig = mob("zombiepigman", 20.5);
  set(pig, "aggressiveness", Dyn(5));
  set(pig, "target", Dyn(PLAYER));
  // The player is lifted 20 blocks above the surface, out of the pigman's reach.
  world->worldY = -45;
  target(pig);
  script({NEVER});
  Entity_Mob::mobDecide(*game, pig);
  // Provocation fades by one step, 5 to 4, and not at once.
  EXPECT_EQ(rec(pig).integerOr0(MobRecord::AGGRESSIVENESS), 4);
}

TEST_F(MobAi, ATamedWolfWalksToItsOwnerAndTeleportsWhenFarAway) {
  const std::string wolf = mob("wolf", 20.5, GROUND, true);
  set(wolf, "tamed", Dyn(true));
  set(wolf, "tamedBy", Dyn(PLAYER));
  set(wolf, "sitting", Dyn(false));
  for (double x : {23.5, 35.0, 41.5}) {  // 3, 14.5 and 21 blocks
    press(wolf, "left", false);
    press(wolf, "right", false);
    world->worldX = x;
    // Deciding goes by the distances and the point targeting stored, so targeting must run again
    // after the player has moved.
    target(wolf);
    script({NEVER, 0});
    Entity_Mob::mobDecide(*game, wolf);
    const double at = rec(wolf).x();
    if (x == 23.5) {
      EXPECT_FALSE(key(wolf, "right")) << "closer than 4";
    }
    if (x == 35.0) {
      EXPECT_TRUE(key(wolf, "right"));
    }
    if (x == 41.5) {
      // 21 x 21 = 441 is over the square of the teleport distance, 400, while 14.5 x 14.5 = 210.25
      // is under it, so there the wolf only walks.
      EXPECT_NE(at, 20.5) << "teleported beyond d² 400";
      EXPECT_LE(std::abs(at - x), 6.5) << "to a spot round the player";
    } else {
      EXPECT_EQ(at, 20.5);
    }
    set(wolf, "x", Dyn(20.5));
    set(wolf, "y", Dyn(GROUND));
  }
}

TEST_F(MobAi, ACowctusWandersAgainAfterItsCharge) {
  const std::string cow = mob("cow");
  tmp(cow).set(MobTmpRecord::OVERRIDE_MOVEMENT, Dyn(true));
  // Draws of 0 would take every wandering chance, so the released key below is the flag's doing.
  script({0, 0, 0, 0});
  Entity_Mob::mobDecide(*game, cow);
  EXPECT_FALSE(key(cow, "left")) << "the charge holds the decisions for a tick";
  // Deciding clears the flag itself, so the charge holds back a single tick.
  EXPECT_FALSE(tmp(cow).raw(MobTmpRecord::OVERRIDE_MOVEMENT).asBool());
  script({0, NEVER, 0, NEVER});
  Entity_Mob::mobDecide(*game, cow);
  EXPECT_TRUE(key(cow, "left")) << "a spent flag holds nothing";
}

TEST_F(MobAi, AWalkerStopsAtADeepDropAndWalksDownAShallowOne) {
  // A pit to the right of column 30: drops of each depth, with and without jump boost.
  struct Case {
    int32_t depth;
    int32_t boost;
    bool stops;
  } cases[] = {{3, 0, false}, {4, 0, true}, {5, 2, false}, {6, 2, true}};
  // The limit is 3 blocks plus one per level of jump boost: 3 is walked down and 4 stops; with
  // level 2 that becomes 5 and 6.
  for (const Case& c : cases) {
    // Column 30 keeps its full height and the columns from 31 on are lowered; at depth 4 their
    // stone ends at row 20.
    for (int32_t x = 31; x < 80; ++x)
      for (int32_t y = 0; y <= 24; ++y) world->setFG(x, y, y <= 24 - c.depth ? "r" : "air");
    // 30.7 is still over column 30 but close to its right edge, so the next step leads over the
    // pit.
    const std::string z = mob("zombie", 30.7);
    if (c.boost) effect(z, "jumpboost", c.boost);
    press(z, "right");
    Entity_Mob::mobCheckLedge(*game, z);
    EXPECT_EQ(key(z, "right"), !c.stops) << c.depth << " " << c.boost;
    Entity_Mob::removeMob(*game, z);
  }
  // No floor at all: a boost from a command probes no deeper than the bottom of the world.
  for (int32_t x = 31; x < 80; ++x)
    for (int32_t y = 0; y <= 24; ++y) world->setFG(x, y, "air");
  const std::string z = mob("zombie", 30.7);
  // The boost would allow a drop of a billion blocks and more, so the probe must stop at the
  // world's bottom. Finding no floor by then counts as too deep, and the key is released.
  effect(z, "jumpboost", 1000000000);
  press(z, "right");
  Entity_Mob::mobCheckLedge(*game, z);
  EXPECT_FALSE(key(z, "right"));
}

// [SECTION] attacks

TEST_F(MobAi, ASkeletonShootsWithinTenBlocks) {
  world->worldX = 0;
  world->worldY = -10;
  const std::string s = mob("skeleton", 10.0, -10);
  set(s, "target", Dyn(PLAYER));
  Entity_Mob::mobAttack(*game, s);
  EXPECT_EQ(world->arrows.size(), 0u) << "10 blocks is out of range";
  // Out of range the cooldown is set to -30. It is not above zero, so the mob may still attack on
  // its next turn.
  EXPECT_EQ(rec(s).integerOr0(MobRecord::ATTACK_COOLDOWN), -30);
  set(s, "x", Dyn(9.9));
  Entity_Mob::mobAttack(*game, s);
  EXPECT_EQ(world->arrows.size(), 1u);
  // A shot sets 70 ticks, 1.4 seconds at 50 ticks a second.
  EXPECT_EQ(rec(s).integerOr0(MobRecord::ATTACK_COOLDOWN), 70);

  // The aim rises a fifth of the distance: from (0, -10) at a player at (5, -10).
  world->arrows = Dyn::map();
  world->worldX = 5;
  set(s, "x", Dyn(0.0));
  // A draw of 0.5 leaves the aim without deviation, so the speeds can be compared with the exact
  // angle.
  script({0.5});
  Entity_Mob::mobAttack(*game, s);
  ASSERT_EQ(world->arrows.size(), 1u);
  const std::string key = world->arrows.keys()[0];
  EXPECT_TRUE(key.starts_with("arrow"));
  Dyn arrow = world->arrows.get(key);
  // The order of the fields is compared too, not just which ones there are.
  EXPECT_EQ(arrow.keys(), (std::vector<std::string>{"x", "y", "speedX", "speedY", "rotation", "timer", "cooldown",
                                                     "shotBy"}));
  EXPECT_DOUBLE_EQ(arrow.get(P::X).asFloat(), 0);
  // The arrow starts 1.5 blocks above the shooter's y.
  EXPECT_DOUBLE_EQ(arrow.get(P::Y).asFloat(), -11.5);
  EXPECT_NEAR(arrow.get(P::SPEED_X).asFloat(), Game::migrateSpeed(20 * std::cos(std::atan2(-1, 5))), 1e-12);
  // The aim is 5 across and 1 up, so the cosine is 5 / sqrt(26) = 0.98058. Times 20 that is
  // 19.6116, which migrateSpeed halves to 9.8058; the upward part is 3.9223 halved to 1.9612.
  EXPECT_NEAR(arrow.get(P::SPEED_X).asFloat(), 9.80581, 1e-5);
  EXPECT_NEAR(arrow.get(P::SPEED_Y).asFloat(), -1.96116, 1e-5);
  EXPECT_DOUBLE_EQ(arrow.get(P::ROTATION).asFloat(), std::numbers::pi);
  EXPECT_EQ(arrow.get(P::TIMER).asInt(), 0);
  EXPECT_EQ(arrow.get(P::COOLDOWN).asInt(), 10);
  EXPECT_EQ(arrow.get(P::SHOT_BY).asString(), s);
}

TEST_F(MobAi, ContactBlowsOnThePlayerAndOnMobsWithWeaknessThornsAndInvisibility) {
  // The zombie is put on the player's own spot, so the two bodies touch from the start.
  const std::string z = mob("zombie", world->worldX, world->worldY + 1.0 / 6);
  set(z, "target", Dyn(PLAYER));
  effect(z, "weakness", 1);
  world->health = 20;
  Entity_Mob::mobAttack(*game, z);
  EXPECT_EQ(world->health, 19) << "the player takes at least 1";
  EXPECT_EQ(rec(z).integerOr0(MobRecord::ATTACK_COOLDOWN), 26);
  EXPECT_TRUE(tmp(z).isSet(MobTmpRecord::MINING_ANIMATION));

  // Against a mob there is no floor: 2 - 4 heals.
  const std::string wolf = mob("wolf", 20.5);
  const std::string sheep = mob("sheep", 20.6);
  set(wolf, "target", Dyn(sheep));
  effect(wolf, "weakness", 1);
  set(sheep, "health", Dyn(5));
  Entity_Mob::mobAttack(*game, wolf);
  // A negative blow is passed on as it is: 5 - (-1) = 6, so the sheep gains health.
  EXPECT_DOUBLE_EQ(rec(sheep).health(), 6) << "3 - 4 = -1 reaches hurtMob";

  // An invisible player is not hurt, yet the blow's pace restarts and thorns answer.
  game->movement.visibility = 0;
  set(z, "attackCooldown", Dyn(0));
  const double health = rec(z).health();
  // The armour goes on for this blow alone; the first one above met no thorns.
  world->armors.set(1, Dyn::array({Dyn("ic"), Dyn(0), Dyn::record({{"thorns3", Dyn(true)}})}));
  script({0.5});
  Entity_Mob::mobAttack(*game, z);
  // Health stays at the 19 left by the first blow, although this one was carried out.
  EXPECT_EQ(world->health, 19);
  EXPECT_EQ(rec(z).integerOr0(MobRecord::ATTACK_COOLDOWN), 26);
  EXPECT_LT(rec(z).health(), health) << "thorns III: 6 back, through its armour";
  // The thorns work like a hit by the player: the zombie jumps and has the player as target.
  EXPECT_TRUE(key(z, "up"));
  EXPECT_EQ(text(z, "target"), PLAYER);

  // A small slime touches without harm and without restarting its pace.
  const std::string slime = mob("slime", world->worldX, world->worldY + 1.0 / 6);
  set(slime, "size", Dyn(1));
  set(slime, "target", Dyn(PLAYER));
  // Visible again, so the missing harm below is due to the slime's size and not to an unseen
  // player.
  game->movement.visibility = 1;
  Entity_Mob::mobAttack(*game, slime);
  EXPECT_EQ(world->health, 19);
  EXPECT_EQ(rec(slime).integerOr0(MobRecord::ATTACK_COOLDOWN), 0);
}

TEST_F(MobAi, AGhastWaitsAfterComingBackAndABurningBlazeFiresItsVolleys) {
  // The ghast: out of reach, then back. Its cooldown runs as the tick runs it.
  auto run = [&](const std::string& id) {
    // Zero or less means ready, so the -30 of an out-of-range mob leads straight to another
    // attempt; above zero the turn only counts down.
    if (rec(id).integerOr0(MobRecord::ATTACK_COOLDOWN) <= 0) {
      Entity_Mob::mobAttack(*game, id);
    } else {
      set(id, "attackCooldown", Dyn(rec(id).integerOr0(MobRecord::ATTACK_COOLDOWN) - 1));
    }
  };
  const std::string ghast = mob("ghast", world->worldX - 20, world->worldY);
  set(ghast, "target", Dyn(PLAYER));
  run(ghast);
  EXPECT_EQ(rec(ghast).integerOr0(MobRecord::ATTACK_COOLDOWN), -30);
  set(ghast, "x", Dyn(world->worldX - 5));
  run(ghast);  // back in reach: only the wait starts
  EXPECT_EQ(world->fireballs.size(), 0u);
  int32_t firstShot = 0;
  for (int32_t tick = 1; tick <= 200 && !firstShot; ++tick) {
    run(ghast);
    if (world->fireballs.size() > 0) firstShot = tick;
  }
  // Coming back sets a wait that 180 turns count down; the 181st finds it at zero and shoots.
  EXPECT_EQ(firstShot, 181);
  world->fireballs = Dyn::map();
  Entity_Mob::removeMob(*game, ghast);

  // The ghast and its fireballs were cleared first, so the number of fireballs now counts the
  // blaze's shots alone.
  const std::string blaze = mob("blaze", world->worldX - 5, world->worldY);
  set(blaze, "target", Dyn(PLAYER));
  set(blaze, "attackCooldown", Dyn(0));
  world->burningEntities.set(blaze, Dyn(true));
  std::vector<int32_t> shots;
  for (int32_t tick = 1; tick <= 140; ++tick) {
    const size_t before = world->fireballs.size();
    if (tick == 31) script({0.75});
    run(blaze);
    if (world->fireballs.size() > before) shots.push_back(tick);
    if (tick == 31) {
      EXPECT_EQ(rec(blaze).integerOr0(MobRecord::ATTACK_COOLDOWN), 100);
    }
  }
  // The turn at tick 31 fires nothing and sets a pause of 100. Ticks 32 to 131 count it down, so
  // the next shot comes at 132.
  EXPECT_EQ(shots, (std::vector<int32_t>{1, 21, 132}));
  Dyn ball = world->fireballs.get(world->fireballs.keys()[0]);
  EXPECT_EQ(ball.keys(), (std::vector<std::string>{"x", "y", "speedX", "speedY", "shotBy", "flame", "cooldown"}));
}

// [SECTION] breeding and growth

TEST_F(MobAi, CowsWhoseMoodRunsOutTwoApartHaveACalf) {
  world->gamemode = 0;
  struct Case {
    double ax, bx;
    bool born;
  } cases[] = {{20.5, 22.5, true}, {20.5, 23.5, false}, {1.9, 3.1, true}};
  // Distances are taken in whole blocks: 20 and 22 are 2 apart and breed, 20 and 23 are 3 and do
  // not. 1.9 and 3.1 count as 1 and 3, again 2.
  for (const Case& c : cases) {
    // The map starts empty for each case, so the parents are the first two keys and the calf is
    // the third.
    world->mobs = Dyn::map();
    world->xpOrbs = Dyn::map();
    const std::string a = mob("cow", c.ax);
    const std::string b = mob("cow", c.bx);
    set(a, "variant", Dyn("mooshroom"));
    set(b, "variant", Dyn("mooshroom"));
    set(a, "breedTimer", Dyn(1));
    set(a, "breedTarget", Dyn(b));
    set(b, "breedTimer", Dyn(3));
    set(b, "breedTarget", Dyn(a));
    // The first cow's timer goes from 1 to 0 and settles it for both, though the partner still had
    // 3 left.
    Entity_Mob::mobBreedAndGrow(*game, a);
    const size_t expected = c.born ? 3u : 2u;
    ASSERT_EQ(world->mobs.size(), expected) << c.ax << " " << c.bx;
    if (!c.born) {
      // Too far apart, both fall to 0 and not to a cooldown.
      EXPECT_EQ(rec(a).numberOr0(MobRecord::BREED_TIMER), 0);
      EXPECT_EQ(rec(b).numberOr0(MobRecord::BREED_TIMER), 0);
      continue;
    }
    const std::string calf = world->mobs.keys()[2];
    EXPECT_DOUBLE_EQ(rec(calf).x(), (c.ax + c.bx) / 2);
    EXPECT_EQ(text(calf, "variant"), "mooshroom");
    EXPECT_EQ(field(calf, "parents").get(0).asString(), a);
    EXPECT_EQ(field(calf, "parents").get(1).asString(), b);
    // 60000 ticks are 20 minutes at 50 a second, and the parents' cooldown of 15000 is 5 minutes.
    EXPECT_EQ(rec(calf).numberOr0(MobRecord::BABY_TIMER), 60000);
    EXPECT_EQ(rec(a).numberOr0(MobRecord::BREED_TIMER), -15000);
    EXPECT_EQ(rec(b).numberOr0(MobRecord::BREED_TIMER), -15000);
    EXPECT_EQ(world->achieve.get(44).asInt(), 1);
    EXPECT_GT(world->xpOrbs.size(), 0u) << "experience at the birth place";
    // The partner's tick finds the cooldown, which counts up; the calf grows.
    Entity_Mob::mobBreedAndGrow(*game, b);
    // The negative timer climbs toward zero, so the partner's own turn does not bear a second
    // calf.
    EXPECT_EQ(rec(b).numberOr0(MobRecord::BREED_TIMER), -14999);
    Entity_Mob::mobBreedAndGrow(*game, calf);
    EXPECT_EQ(rec(calf).numberOr0(MobRecord::BABY_TIMER), 59999);
  }
}

TEST_F(MobAi, HeartsShowInTheMoodEvenWithParticlesOff) {
  std::vector<std::string> kinds;
  // The probe refers to a local vector, so it must be taken off before this test returns.
  Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    kinds.emplace_back(kind);
  };
  const std::string a = mob("cow");
  set(a, "breedTimer", Dyn(100));
  script({1.0 / 50 - 1e-9});
  Entity_Mob::mobBreedAndGrow(*game, a);
  // The chance is one in 50 a tick: a draw just under 0.02 shows a heart, 0.02 itself does not,
  // and the timer drops in both ticks.
  script({1.0 / 50});
  Entity_Mob::mobBreedAndGrow(*game, a);
  Game::particleProbe = nullptr;
  EXPECT_EQ(kinds, (std::vector<std::string>{"heart"}));
  EXPECT_EQ(rec(a).numberOr0(MobRecord::BREED_TIMER), 98);
}

// [SECTION] shearing

TEST_F(MobAi, ShearsOnSheepCowsAndTheirVariants) {
  const std::string sheep = mob("sheep");
  Dyn armor = Dyn::array();
  // The sheep wears an item in the first slot; shearing drops it together with the wool and leaves
  // "air" in the slot.
  armor.push(Dyn::array({Dyn("MustacheCap"), Dyn(1), Dyn(0), Dyn::record()}));
  for (int32_t i = 1; i < 4; ++i) armor.push(varnel::ItemView::emptyItem());
  set(sheep, "armor", armor);
  set(sheep, "color", Dyn("red"));
  script({0, 0, 0.999});
  EXPECT_TRUE(Entity_Mob::shearMob(*game, sheep));
  EXPECT_EQ(drops(), (std::vector<std::pair<std::string, int32_t>>{{"MustacheCap", 1}, {"cloth", 2}}));
  EXPECT_EQ(varnel::ItemView(field(sheep, "armor").get(0)).type(), "air");
  EXPECT_TRUE(rec(sheep).isSet(MobRecord::SHEARED));

  // With draws of 0 and 0.999 the cases give both ends of each amount: 1 to 3 of ms1, 2 to 4 of
  // ms2 and 2 to 5 of ct.
  struct Case {
    const char* kind;
    const char* variant;
    double babyTimer;
    double r;
    bool used;
    std::vector<std::pair<std::string, int32_t>> dropped;
  } cases[] = {
      {"sheep", "", 10, 0, false, {}},
      {"cow", "mooshroom", 10, 0, false, {}},
      {"cow", "", 0, 0, true, {}},
      {"cow", "mooshroom", 0, 0, true, {{"ms1", 1}, {"ms2", 2}}},
      {"cow", "mooshroom", 0, 0.999, true, {{"ms1", 3}, {"ms2", 4}}},
      {"cow", "cowctus", 0, 0, true, {{"ct", 2}}},
      {"cow", "cowctus", 0, 0.999, true, {{"ct", 5}}},
      {"pig", "", 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    world->drops = Dyn::map();
    const std::string id = mob(c.kind);
    set(id, "variant", Dyn(c.variant));
    set(id, "babyTimer", Dyn(c.babyTimer));
    // An empty queue with r as the fallback hands the same number to each draw of the shearing.
    script({}, c.r);
    // The result is not the same as having drops: a plain grown cow counts as used and yields
    // nothing, while young animals and the pig are refused.
    EXPECT_EQ(Entity_Mob::shearMob(*game, id), c.used) << c.kind << " " << c.variant << " " << c.r;
    EXPECT_EQ(drops(), c.dropped) << c.kind << " " << c.variant << " " << c.r;
    if (c.used && !c.dropped.empty()) {
      EXPECT_EQ(text(id, "variant"), "") << "a plain cow now";
    }
  }
}

// [SECTION] whole ticks, with the chances drawn from a seeded source

// Runs the mob's tick n times, as the entity pass would: the view held for the call.
void tickMob(Game& game, const std::string& id, int n = 1) {
  // A tick may remove the mob, so its record is looked up before each one.
  for (int i = 0; i < n && game.world->mobs.has(id); ++i) {
    // The reference keeps the view alive through run(), even if the mob is removed from the world
    // during it.
    quorant::Ref<varnel::Entity_Mob> held = game.getMob(id);
    if (!held) return;
    held->run();
  }
}

TEST_F(MobAi, AZombieWalksUpToThePlayerHitsItAtItsPaceAndFollowsItAway) {
  // Takes the scripted source's place with a seeded one, so the chances vary within a run but
  // repeat from run to run.
  quorant::Random::reset(7);
  game->camera = quorant::Point(world->worldX, world->worldY);
  const std::string z = mob("zombie", 30.5, GROUND, true);
  std::vector<int32_t> hits;
  int32_t health = world->health = 20;
  // Stops at 4 health or less, before further blows could kill the player and end the scene.
  for (int32_t t = 1; t <= 400 && world->health > 4; ++t) {
    tickMob(*game, z);
    if (world->health < health) hits.push_back(t);
    // Updated on each tick, so health regained in between does not hide the next blow.
    health = world->health;
  }
  ASSERT_GE(hits.size(), 3u) << "it walked 10 blocks and hit";
  // Never faster than its pace, 26 ticks of cooldown between blows; mostly at it (a blow that
  // falls while the two bodies part waits for the next touch).
  int32_t atPace = 0;
  for (size_t i = 1; i < hits.size(); ++i) {
    // A blow sets the cooldown to 26; 26 ticks count it down and the next one can strike, so two
    // blows are at least 27 ticks apart.
    EXPECT_GE(hits[i] - hits[i - 1], 27);
    if (hits[i] - hits[i - 1] == 27) ++atPace;
  }
  EXPECT_GE(atPace, 1);
  EXPECT_NEAR(rec(z).x(), world->worldX, 1.5);
  // The player walks off to the left: it follows.
  world->worldX = 20.5;
  game->camera = quorant::Point(world->worldX, world->worldY);
  tickMob(*game, z, 400);
  // The player is now at 20.5, so the zombie must have come within 2.5 blocks of it.
  EXPECT_LT(rec(z).x(), 23);
}

TEST_F(MobAi, CowsFollowHeldWheatAndTwoInTheMoodHaveACalf) {
  quorant::Random::reset(7);
  game->camera = quorant::Point(world->worldX, world->worldY);
  world->inventoryList.set(world->selectedInventoryItem, Dyn::array({Dyn("wheat"), Dyn(1), Dyn(0), Dyn::record()}));
  // The cows start 5 blocks to either side of the player, within the reach of the wheat.
  const std::string a = mob("cow", 35.5, GROUND, true);
  const std::string b = mob("cow", 45.5, GROUND, true);
  for (int32_t t = 0; t < 300; ++t) {
    tickMob(*game, a);
    tickMob(*game, b);
  }
  EXPECT_NEAR(rec(a).x(), world->worldX, 3.5) << "wheat within 7 blocks draws them";
  EXPECT_NEAR(rec(b).x(), world->worldX, 3.5);
  // Fed: both in the mood; they pair, walk together and, when the mood runs out, breed.
  world->inventoryList.set(world->selectedInventoryItem, varnel::ItemView::emptyItem());
  set(a, "breedTimer", Dyn(600));
  set(b, "breedTimer", Dyn(600));
  // The loop ends with the third mob, so the timers are read soon after the birth, while both are
  // still negative.
  for (int32_t t = 0; t < 800 && world->mobs.size() == 2; ++t) {
    tickMob(*game, a);
    tickMob(*game, b);
  }
  ASSERT_EQ(world->mobs.size(), 3u) << "a calf";
  EXPECT_LT(rec(a).numberOr0(MobRecord::BREED_TIMER), 0);
  EXPECT_LT(rec(b).numberOr0(MobRecord::BREED_TIMER), 0);
}

TEST_F(MobAi, ASkeletonShootsThePlayerFromItsTick) {
  quorant::Random::reset(7);
  game->camera = quorant::Point(world->worldX, world->worldY);
  const std::string s = mob("skeleton", 34.5, GROUND, true);
  size_t shots = 0;
  for (int32_t t = 0; t < 200; ++t) {
    tickMob(*game, s);
    shots += world->arrows.size();
    // The arrows are cleared after counting; otherwise one shot would be counted again on each
    // later tick.
    world->arrows = Dyn::map();
  }
  // A shot costs 70 ticks of cooldown, so 200 ticks leave room for two and at best a third.
  EXPECT_GE(shots, 2u);
}

}  // namespace mob_ai_test
