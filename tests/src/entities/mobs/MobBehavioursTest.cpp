// The kinds' own behaviours on a flat stone world with every chance scripted: tamed wolves,
// slimes and magma cubes splitting, the squid's swimming, the enderman's teleports, stare and
// carrying, the small habits of seven kinds, the cowctus charge, and every kind with its habits
// over 3,000 ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/XpOrbRecord.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "items/ItemView.hpp"
#include "particles/Particle_Dust.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/MobTable.hpp"
#include "world/World.hpp"

namespace mob_behaviours_test {

using quorant::Dyn;
using varnel::Entity_Mob;
using varnel::Game;
using varnel::MobDefinition;
using varnel::MobRecord;
using varnel::MobTmpRecord;

const std::string PLAYER(varnel::Entity_Mob_Player::PLAYER_ID);
constexpr int32_t COLUMNS = 80;
constexpr int32_t TOP = 24;               // stone up to this row
constexpr double GROUND = -25 + 1.0 / 6;  // a mob resting on the stone
constexpr double NEVER = 0.99;            // a draw that no chance takes
constexpr double LAND = -25.35;           // a squid's centre resting on the stone

class MobBehaviours : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Game::set_fps(50);
    world->worldWidth = COLUMNS;
    world->worldHeight = 60;
    for (int32_t x = 0; x < COLUMNS; ++x)
      for (int32_t y = 0; y <= TOP; ++y) world->setFG(x, y, "r");
    world->gamemode = 0;
    world->worldX = 40.5;
    world->worldY = -25;
    game->camera = quorant::Point(world->worldX, world->worldY);
    game->movement.visibility = 1;
    particles = varnel::GlobalSave::particles;
    quorant::Random::setSource([this] {
      if (draws.empty()) return fallback;
      const double r = draws.front();
      draws.pop_front();
      return r;
    });
  }
  void TearDown() override {
    varnel::GlobalSave::particles = particles;
    Game::soundProbe = nullptr;
    Game::particleProbe = nullptr;
    GameFixture::TearDown();
  }
  void script(std::initializer_list<double> values, double then = NEVER) {
    draws.assign(values.begin(), values.end());
    fallback = then;
  }

  // A mob of the kind with its transient record and its view.
  std::string mob(const char* kind, double x = 20.5, double y = GROUND) {
    std::string id = Entity_Mob::spawnMob(*game, kind, x, y);
    Entity_Mob::setMobTmpData(*world, id);
    game->entityLogicMob(id);
    return id;
  }
  Entity_Mob& view(const std::string& id) { return dynamic_cast<Entity_Mob&>(world->entities.get(id).object()); }
  // The mob's tick n times, as the entity pass runs it: the view held for the call.
  void tick(const std::string& id, int n = 1) {
    for (int i = 0; i < n && world->mobs.has(id); ++i) {
      quorant::Ref<varnel::Entity_Base> held(&view(id));
      held->run();
    }
  }
  const MobDefinition& def(const char* kind) { return *world->mobData.find(kind); }
  // The kind's own step, once, as the tick calls it.
  void habit(const std::string& id) { world->mobData.find(rec(id).type())->specialFunction(id); }
  MobRecord rec(const std::string& id) { return MobRecord(world->mobs.get(id)); }
  MobTmpRecord tmp(const std::string& id) { return MobTmpRecord(world->mobTmpData.get(id)); }
  void set(const std::string& id, std::string_view key, Dyn v) { world->mobs.get(id).set(key, std::move(v)); }
  bool key(const std::string& id, std::string_view k) {
    Dyn keys = rec(id).get(MobRecord::KEYS);
    return keys.isKeyed() && keys.get(k).isBool() && keys.get(k).asBool();
  }
  void press(const std::string& id, std::string_view k, bool down = true) {
    if (!rec(id).get(MobRecord::KEYS).isKeyed()) set(id, MobRecord::KEYS.key, Dyn::record());
    rec(id).get(MobRecord::KEYS).set(k, Dyn(down));
  }
  void griefing(bool on) { world->gameRules.set("mobgriefing", Dyn(on)); }
  void listen() {
    sounds.clear();
    Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  int heard(std::string_view name) const {
    int n = 0;
    for (const std::string& s : sounds) n += s == name ? 1 : 0;
    return n;
  }
  int dust() const {
    int n = 0;
    for (const auto& [id, p] : game->particles) n += dynamic_cast<varnel::Particle_Dust*>(p.get()) ? 1 : 0;
    return n;
  }
  // The teleports a mob tried so far: each widens its teleport distance (10 at first) by 5.
  int teleports(const std::string& id) {
    return static_cast<int>((rec(id).numberOr0(MobRecord::TELEPORT_DISTANCE) - 10) / 5);
  }

  std::deque<double> draws;
  double fallback = NEVER;
  int32_t particles = 3;
  std::vector<std::string> sounds;
};

// [SECTION] the slots

TEST_F(MobBehaviours, EachBehaviourFillsTheSlotsOfItsKindsRowAndNeedsAScreen) {
  using namespace varnel;
  const char* kinds[] = {"pig",  "snowgolem", "sheep",     "spider", "cow",   "chicken",  "rabbit",
                         "wolf", "slime",     "magmacube", "squid",  "blaze", "enderman", "spawnskin"};
  const MobHook hooks[] = {HOOK_SPECIAL_INIT,      HOOK_SPECIAL_FUNCTION, HOOK_SPECIAL_GRAVITY_FUNCTION,
                           HOOK_SPECIAL_ON_HIT,    HOOK_SPECIAL_DEATH,    HOOK_SPECIAL_DEATH_ANIMATION,
                           HOOK_SPECIAL_RENDERING, HOOK_HEALTH_FUNCTION};
  for (const char* kind : kinds)
    for (MobHook hook : hooks)
      EXPECT_EQ(def(kind).hasHook(hook), (def(kind).hookSlots & hook) != 0) << kind << " " << hook;

  // A world no screen shows: its hooks leave its mobs alone.
  World alone;
  alone.mobs.set("w", Dyn::record({{"type", Dyn("wolf")}, {"sitting", Dyn(true)}, {"x", Dyn(1.0)}}));
  alone.mobTmpData.set("w", Dyn::record());
  alone.mobData.find("wolf")->specialFunction("w");
  EXPECT_TRUE(MobRecord(alone.mobs.get("w")).isSet(MobRecord::SITTING));
  EXPECT_TRUE(MobTmpRecord(alone.mobTmpData.get("w")).raw(MobTmpRecord::ANIMATION_OFFSET).isNull());
}

// [SECTION] wolves

TEST_F(MobBehaviours, ATamedWolfTakesUpItsOwnersLastFightUnlessItHasANearOneOfItsOwn) {
  struct Case {
    const char* what;
    std::optional<double> ownTargetX;  // a sheep the wolf already hunts
    const char* lastTarget;            // what the player struck last
    const char* expected;              // "own", "last" or "none"
  };
  const Case cases[] = {
      {"its own 7 columns off (cut)", 27.9, "sheep", "own"},
      {"its own 8 columns off", 28.0, "sheep", "last"},
      {"none of its own, the last far away", std::nullopt, "sheep", "last"},
      {"the player struck a wolf", std::nullopt, "wolf", "none"},
      {"the player's victim is gone", std::nullopt, "gone", "none"},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    const std::string wolf = mob("wolf");
    set(wolf, "tamed", Dyn(true));
    set(wolf, "tamedBy", Dyn(PLAYER));
    set(wolf, "aggressiveness", Dyn(7));
    std::string own;
    if (c.ownTargetX) {
      own = mob("sheep", *c.ownTargetX);
      set(wolf, "target", Dyn(own));
    }
    const std::string last = std::string_view(c.lastTarget) == "gone" ? "mob999" : mob(c.lastTarget, 75.5);
    world->lastTarget = last;
    habit(wolf);
    const std::string expected = std::string_view(c.expected) == "own"    ? own
                                 : std::string_view(c.expected) == "last" ? last
                                                                          : "";
    const Dyn target = rec(wolf).raw(MobRecord::TARGET);
    EXPECT_EQ(target.isNull() ? "" : target.asString(), expected) << c.what;
    if (std::string_view(c.expected) == "last") {
      EXPECT_EQ(rec(wolf).textOrEmpty(MobRecord::FOCUS), last) << c.what;
      EXPECT_EQ(rec(wolf).integerOr0(MobRecord::AGGRESSIVENESS), 1250) << c.what;
      // Kept so every tick while the victim lives far away.
      set(wolf, "aggressiveness", Dyn(3));
      habit(wolf);
      EXPECT_EQ(rec(wolf).integerOr0(MobRecord::AGGRESSIVENESS), 1250) << c.what;
    } else {
      EXPECT_EQ(rec(wolf).integerOr0(MobRecord::AGGRESSIVENESS), 7) << c.what;
    }
    EXPECT_EQ(tmp(wolf).integerOr0(MobTmpRecord::ANIMATION_OFFSET), 5) << "tamed wolves wear their own frames";
  }
  // A wild wolf takes up nothing and keeps its frames.
  world->mobs = Dyn::map();
  const std::string wild = mob("wolf");
  world->lastTarget = mob("sheep", 30.5);
  habit(wild);
  EXPECT_TRUE(rec(wild).raw(MobRecord::TARGET).isNull());
  EXPECT_EQ(tmp(wild).integerOr0(MobTmpRecord::ANIMATION_OFFSET), 0);
}

TEST_F(MobBehaviours, ASittingTamedWolfNeverMovesAWildOneStandsAndWaterStandsAnyWolfUp) {
  // A tamed wolf stored sitting, its right key held: not a step, from its view's first tick on.
  std::string wolf = Entity_Mob::spawnMob(*game, "wolf", 20.5, GROUND);
  set(wolf, "tamed", Dyn(true));
  set(wolf, "tamedBy", Dyn(PLAYER));
  set(wolf, "sitting", Dyn(true));
  press(wolf, "right");
  game->entityLogicMob(wolf);
  tick(wolf);
  EXPECT_DOUBLE_EQ(rec(wolf).x(), 20.5) << "still on the first tick";
  for (int i = 0; i < 40; ++i) {
    press(wolf, "right");
    tick(wolf);
  }
  EXPECT_DOUBLE_EQ(rec(wolf).x(), 20.5);
  EXPECT_TRUE(rec(wolf).isSet(MobRecord::SITTING));
  // Told to stand, the same key walks it.
  set(wolf, "sitting", Dyn(false));
  for (int i = 0; i < 3; ++i) {
    press(wolf, "right");
    tick(wolf);
  }
  EXPECT_GT(rec(wolf).x(), 20.5);

  // A wild wolf stored sitting stands up on its first tick.
  std::string wild = Entity_Mob::spawnMob(*game, "wolf", 10.5, GROUND);
  set(wild, "sitting", Dyn(true));
  game->entityLogicMob(wild);
  tick(wild);
  EXPECT_FALSE(rec(wild).isSet(MobRecord::SITTING));

  // Sitting in water: up at once, and kept still for the next tick.
  world->setFG(30, TOP + 1, "wr");
  const std::string wet = mob("wolf", 30.5, -25.5);
  set(wet, "tamed", Dyn(true));
  set(wet, "sitting", Dyn(true));
  habit(wet);
  EXPECT_FALSE(rec(wet).isSet(MobRecord::SITTING));
  EXPECT_TRUE(tmp(wet).isSet(MobTmpRecord::IMMOBILE));
}

TEST_F(MobBehaviours, ATamedWolfWhinesNowAndThenOnlyBelowFiveHealth) {
  struct Case {
    bool tamed;
    std::optional<double> health;
    double draw;
    bool whines;
  };
  const Case cases[] = {
      {true, 4.9, 0.0019, true},      {true, 5, 0, false}, {true, 4, 0.002, false}, {false, 1, 0, false},
      {true, std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    const std::string wolf = mob("wolf");
    set(wolf, "tamed", Dyn(c.tamed));
    if (c.health) {
      set(wolf, "health", Dyn(*c.health));
    } else {
      world->mobs.get(wolf).remove("health");
    }
    listen();
    script({c.draw});
    habit(wolf);
    EXPECT_EQ(heard("Whine"), c.whines ? 1 : 0) << c.tamed << " " << c.health.value_or(-1) << " " << c.draw;
  }
  // Beside the player, where it is heard: a puppy whines higher.
  loadSound("Whine");
  int copy = 0;
  for (auto [babyTimer, pitch] : {std::pair{100.0, 1.3}, {0.0, 1.0}}) {
    const std::string wolf = mob("wolf", 38.5);
    set(wolf, "tamed", Dyn(true));
    set(wolf, "health", Dyn(2));
    set(wolf, "babyTimer", Dyn(babyTimer));
    script({0, 0.5});  // the whine, then no spread of its pitch
    habit(wolf);
    EXPECT_DOUBLE_EQ(quorant::AssetManager::getSound(quorant::cat("Whine_", copy++))->get_speed(), pitch);
  }
}

// [SECTION] slimes and magma cubes

TEST_F(MobBehaviours, ASlimesSizeGivesItsHealthAndItsDeathExperienceAndChildren) {
  const MobDefinition& slime = def("slime");
  auto health = [&](Dyn size) {
    world->mobs.set("s", Dyn::record({{"type", Dyn("slime")}, {"id", Dyn("s")}, {"size", size}}));
    return slime.healthFunction("s");
  };
  EXPECT_EQ(health(Dyn(1)), 1);
  EXPECT_EQ(health(Dyn(3)), 16);
  EXPECT_EQ(health(Dyn()), 0) << "no size: int(0.25)";
  EXPECT_EQ(health(Dyn(17)), 2147483647) << "4^16 stops at the integer range";
  EXPECT_EQ(health(Dyn(1e300)), 2147483647);
  EXPECT_EQ(Entity_Mob::mobMaxHealth(*game, world->mobs.get("s")), 2147483647);
  world->mobs = Dyn::map();

  struct Case {
    const char* kind;
    Dyn size;
    double draws;  // every draw of the death
    int32_t experience;
    int32_t children;
  };
  const Case cases[] = {
      {"slime", Dyn(1), 0, 1, 0},   {"slime", Dyn(3), 0, 4, 1},   {"magmacube", Dyn(3), 0.99, 4, 4},
      {"slime", Dyn(2), 0.5, 2, 3}, {"slime", Dyn(), 0.99, 0, 0},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->xpOrbs = Dyn::map();
    const std::string parent = mob(c.kind, 30.25, -26.5);
    set(parent, "name", Dyn("Blob"));
    if (c.size.isNull()) {
      world->mobs.get(parent).remove("size");
    } else {
      set(parent, "size", c.size);
    }
    script({}, c.draws);
    Entity_Mob::killMob(*game, parent);
    int32_t experience = 0;
    for (const std::string& orb : world->xpOrbs.keys())
      experience += varnel::XpOrbRecord(world->xpOrbs.get(orb)).amount();
    EXPECT_EQ(experience, c.experience) << c.kind << " " << c.size.toString();
    int32_t children = 0;
    for (const std::string& id : world->mobs.keys()) {
      if (id == parent) continue;
      ++children;
      MobRecord child = rec(id);
      EXPECT_EQ(child.type(), c.kind);
      EXPECT_EQ(child.integerOr0(MobRecord::SIZE), c.size.asInt() - 1);
      EXPECT_EQ(child.raw(MobRecord::HEALTH).asFloat(), c.size.asInt() == 3 ? 4 : 1);
      EXPECT_EQ(child.x(), 30.25);
      EXPECT_EQ(child.y(), -26.5);
      EXPECT_EQ(child.textOrEmpty(MobRecord::NAME), "Blob");
    }
    EXPECT_EQ(children, c.children) << c.kind << " " << c.size.toString();
  }
}

// [SECTION] squid

class Squid : public MobBehaviours {
 protected:
  // A pool over the stone: water from row 25 to 40 across columns 10 to 30.
  void SetUp() override {
    MobBehaviours::SetUp();
    for (int32_t x = 10; x <= 30; ++x)
      for (int32_t y = TOP + 1; y <= 40; ++y) world->setFG(x, y, "wr");
  }
};

TEST_F(Squid, InOpenWaterItPulsesEverySixtySevenTicksAlongItsHeading) {
  const std::string squid = mob("squid", 20.5, -30.5);
  script({}, 0.5);  // the pulse's draws add nothing to its pace or its turning
  std::vector<int> pulses;
  for (int t = 1; t <= 140; ++t) {
    habit(squid);
    if (tmp(squid).integerOr0(MobTmpRecord::CLOSE_ANIMATION) == 9) pulses.push_back(t);
  }
  EXPECT_EQ(pulses, (std::vector<int>{67, 134}));
  // Heading 0: toward larger x, and it glides on with the water's damping.
  EXPECT_GT(rec(squid).x(), 20.5);
  const double before = rec(squid).numberOr0(MobRecord::SPEED_X);
  habit(squid);
  EXPECT_DOUBLE_EQ(rec(squid).numberOr0(MobRecord::SPEED_X), before * Game::migrateDampening(0.97));
}

TEST_F(Squid, WallsPushItOffTwoHoldItAndTheSurfacePushesItDown) {
  const double damp = Game::migrateDampening(0.97);
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> stone;  // cells around the squid at (20.5, -30.5)
    double speedX, speedY;
  };
  const Case cases[] = {
      {"a wall on its right", {{21, 30}}, Game::migrateSpeed(0.1) * damp, 0},
      {"a wall on its left", {{19, 30}}, -Game::migrateSpeed(0.1) * damp, 0},
      {"a wall each side", {{21, 30}, {19, 30}}, 0, 0},
      {"a floor under it", {{20, 29}}, 0, Game::migrateSpeed(0.1) * damp},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    for (auto [x, y] : c.stone) world->setFG(x, y, "r");
    const std::string squid = mob("squid", 20.5, -30.5);
    set(squid, "speedX", Dyn(0.0));
    habit(squid);
    EXPECT_DOUBLE_EQ(rec(squid).numberOr0(MobRecord::SPEED_X), c.speedX) << c.what;
    EXPECT_DOUBLE_EQ(rec(squid).numberOr0(MobRecord::SPEED_Y), c.speedY) << c.what;
    for (auto [x, y] : c.stone) world->setFG(x, y, "wr");
  }
  // Its centre in the top row of water, air 2/3 above: pushed down; deeper, not.
  world->mobs = Dyn::map();
  const std::string top = mob("squid", 20.5, -40.5);
  habit(top);
  EXPECT_DOUBLE_EQ(rec(top).numberOr0(MobRecord::SPEED_Y), -Game::migrateAcc(0.3, 0.97) * damp);
  const std::string deep = mob("squid", 15.5, -35.5);
  habit(deep);
  EXPECT_EQ(rec(deep).numberOr0(MobRecord::SPEED_Y), 0);
}

TEST_F(Squid, OnLandItLiesFlatAndSuffocatesThroughTheTick) {
  // Just out of the water (full air): 12 losses of air, 720 ticks, before the first harm.
  const std::string beached = mob("squid", 50.5, LAND);
  set(beached, "air", Dyn(11));
  set(beached, "airTimer", Dyn(60));
  std::vector<int> hurt;
  double health = rec(beached).health();
  for (int t = 1; t <= 790; ++t) {
    tick(beached);
    if (rec(beached).health() < health) hurt.push_back(t);
    health = rec(beached).health();
  }
  EXPECT_EQ(hurt, (std::vector<int>{720, 780}));
  EXPECT_EQ(rec(beached).numberOr0(MobRecord::SPEED_Y), 0) << "resting on the ground";
  // A new squid on land: its first tick.
  const std::string fresh = mob("squid", 60.5, LAND);
  tick(fresh);
  EXPECT_EQ(rec(fresh).health(), 9);

  // Lying flat, 20 % of the way to level each tick, the nearer way round.
  for (auto [from, to] : {std::pair{350.0, 352.0}, {170.0, 172.0}, {90.0, 108.0}}) {
    const std::string s = mob("squid", 55.5, LAND);
    set(s, "actualRotation", Dyn(from));
    habit(s);
    EXPECT_NEAR(rec(s).numberOr0(MobRecord::ACTUAL_ROTATION), to, 1e-9) << from;
  }
}

TEST_F(Squid, LavaAndAcidTwoRowsUpEveryTwentyTicksWithTheTicksHazardStep) {
  for (const char* block : {"la", "ad"}) {
    world->mobs = Dyn::map();
    // y = -30.5: -floor(y) is row 31, and the rows tested are 32 and 33.
    world->setFG(20, 33, block);
    const std::string squid = mob("squid", 20.5, -30.5);
    set(squid, "health", Dyn(100));
    std::vector<int> hurt;
    double health = 100;
    for (int t = 1; t <= 70; ++t) {
      tick(squid);
      if (rec(squid).health() < health) hurt.push_back(t);
      health = rec(squid).health();
    }
    EXPECT_EQ(hurt, (std::vector<int>{21, 41, 61})) << block;
    EXPECT_EQ(health, 100 - 3 * (5 + 2)) << block << ": 5 off the cut health, then 1 or 2 more";
    world->setFG(20, 33, "wr");
  }
}

TEST_F(Squid, CurrentsCarryItWebsAndSoulSandHoldItBack) {
  const double damp = Game::migrateDampening(0.97);
  const double pull = Game::migrateAcc(1, 0.97) / 5;
  struct Case {
    const char* what;
    std::function<void()> place;  // around the squid at (20.5, -30.5), cell row 30
    double speedX, speedY;        // from (1, 1)
  };
  const Case cases[] = {
      {"a current falling to the right",
       [&] {
         world->water.set(20, 31, Dyn::array({Dyn(10), Dyn(4)}));
       },
       damp - pull, damp},
      {"a current falling to the left",
       [&] {
         world->water.set(20, 31, Dyn::array({Dyn(4.5), Dyn(10)}));
       },
       damp + pull, damp},
      {"a level pool",
       [&] {
         world->water.set(20, 31, Dyn::array({Dyn(10), Dyn(10)}));
       },
       damp, damp},
      {"a web two rows up", [&] { world->setFG(20, 32, "web"); }, damp * Game::migrateDampening(0.2),
       damp * Game::migrateDampening(0.2)},
      // Solid below, it is also pushed off: a third of its speed up.
      {"soul sand below", [&] { world->setFG(20, 29, "ssd"); }, damp * Game::migrateDampening(0.5), damp / 3},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->water.clear();
    c.place();
    const std::string squid = mob("squid", 20.5, -30.5);
    set(squid, "speedX", Dyn(1.0));
    set(squid, "speedY", Dyn(1.0));
    habit(squid);
    EXPECT_NEAR(rec(squid).numberOr0(MobRecord::SPEED_X), c.speedX, 1e-12) << c.what;
    EXPECT_NEAR(rec(squid).numberOr0(MobRecord::SPEED_Y), c.speedY, 1e-12) << c.what;
    world->setFG(20, 32, "wr");
    world->setFG(20, 29, "wr");
  }
}

// [SECTION] endermen

TEST_F(MobBehaviours, AnEndermanTeleportsInWaterEveryTickAndUnderOpenSkyUnlessRoofed) {
  world->setFG(20, TOP + 1, "wr");
  const std::string wet = mob("enderman");
  script({}, 0.25);  // spots to the right of it, on the stone
  for (int i = 1; i <= 3; ++i) {
    set(wet, "x", Dyn(20.5));
    set(wet, "y", Dyn(GROUND));
    habit(wet);
    EXPECT_EQ(teleports(wet), i) << "every tick while it stands in water";
    EXPECT_NE(rec(wet).x(), 20.5) << "and it left the water";
  }
  world->setFG(20, TOP + 1, "air");

  struct Case {
    bool roof;
    int32_t raining;
    std::initializer_list<double> draws;  // the random one, the sky test, the teleport's chances
    int teleports;
  };
  const Case cases[] = {
      {false, 0, {NEVER, 0, 0.003}, 1},        // below 1/300
      {false, 0, {NEVER, 0, 0.004}, 0},        //
      {false, 1, {NEVER, 0, 0.019}, 1},        // rain: below 0.02
      {false, 1, {NEVER, 0, 0.02, 0.003}, 1},  // then the dry chance still
      {true, 1, {NEVER, 0, 0}, 0},             //
      {false, 0, {0.0004}, 1},                 // the random teleport, 0.0005
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->raining = c.raining;
    // A roof at the far end of the 29 cells looked at: rows 2 to 30 above -floor(y) = 25.
    world->setFG(20, 55, c.roof ? "r" : "air");
    const std::string e = mob("enderman");
    script(c.draws);
    habit(e);
    EXPECT_EQ(teleports(e), c.teleports) << c.roof << " " << c.raining << " " << *c.draws.begin();
  }
}

TEST_F(MobBehaviours, TheStareFreezesAnEndermanAndLookingAwayThenAngersIt) {
  // The player at (40.5, -25) and the enderman 5 to the right: the pointer looks at it within 20
  // degrees, at any distance of the pointer.
  auto lookAt = [&](double degrees, double reach = 3) {
    const double a = degrees * std::numbers::pi / 180;
    game->mouseWorldPosition = quorant::Point(40.5 + reach * std::cos(a), -25 + reach * std::sin(a));
  };
  struct Gate {
    const char* what;
    std::function<void()> close;
    std::function<void()> open;
  };
  const Gate gates[] = {
      {"none", [] {}, [] {}},
      {"a pumpkin",
       [&] {
         world->armors.set(0, Dyn::array({Dyn("pk"), Dyn(0), Dyn::record()}));
       },
       [&] { world->armors.set(0, varnel::ArmorView::emptyPiece()); }},
      {"a jack-o'-lantern",
       [&] {
         world->armors.set(0, Dyn::array({Dyn("jl"), Dyn(0), Dyn::record()}));
       },
       [&] { world->armors.set(0, varnel::ArmorView::emptyPiece()); }},
      {"creative", [&] { world->gamemode = 1; }, [&] { world->gamemode = 0; }},
      {"spectator", [&] { world->gamemode = 3; }, [&] { world->gamemode = 0; }},
      {"the inventory", [&] { game->inventario->currentFrame = 2; }, [&] { game->inventario->currentFrame = 1; }},
      {"the pause page", [&] { game->blackScreen->currentFrame = 2; }, [&] { game->blackScreen->currentFrame = 1; }},
      {"the dragon defeated", [&] { world->defeatedEnder = true; }, [&] { world->defeatedEnder = false; }},
      {"8 blocks off", [&] { world->worldX = 37.5; }, [&] { world->worldX = 40.5; }},
  };
  griefing(false);
  for (const Gate& g : gates) {
    world->mobs = Dyn::map();
    const std::string e = mob("enderman", 45.5, -25);
    press(e, "left");
    g.close();
    lookAt(10);
    script({NEVER, NEVER, 0});  // the random teleport, the sky, then the stare takes at once
    habit(e);
    const bool stared = std::string_view(g.what) == "none";
    EXPECT_EQ(!tmp(e).raw(MobTmpRecord::STARING).isNull(), stared) << g.what;
    EXPECT_EQ(key(e, "left"), !stared) << g.what << ": it stands still while looked at";
    lookAt(90);
    habit(e);
    EXPECT_EQ(rec(e).textOrEmpty(MobRecord::TARGET), stared ? PLAYER : "") << g.what;
    EXPECT_EQ(rec(e).integerOr0(MobRecord::AGGRESSIVENESS), stared ? 10 : 0) << g.what;
    g.open();
  }

  // The edge of the look, and a pointer on the player, which looks nowhere.
  struct Look {
    double degrees, reach;
    bool looking;
  };
  for (const Look& l : {Look{19.9, 3, true}, Look{-19.9, 40, true}, Look{20.1, 3, false}, Look{0, 0, false}}) {
    world->mobs = Dyn::map();
    const std::string e = mob("enderman", 45.5, -25);
    tmp(e).set(MobTmpRecord::STARING, Dyn(1));
    lookAt(l.degrees, l.reach);
    habit(e);
    EXPECT_EQ(rec(e).integerOr0(MobRecord::AGGRESSIVENESS), l.looking ? 0 : 10) << l.degrees << " " << l.reach;
    if (l.looking) {
      EXPECT_LE(std::abs(tmp(e).numberOr0(MobTmpRecord::OFFSET_X)), 0.05) << "it trembles";
    }
  }
  // Pointing straight at it along (5, 2): the normalised product rounds a hair above 1, and the
  // look still counts.
  world->mobs = Dyn::map();
  const std::string e = mob("enderman", 45.5, -23);
  tmp(e).set(MobTmpRecord::STARING, Dyn(1));
  game->mouseWorldPosition = quorant::Point(50.5, -21);
  habit(e);
  EXPECT_EQ(rec(e).integerOr0(MobRecord::AGGRESSIVENESS), 0);
}

TEST_F(MobBehaviours, AnAngryEndermanStaysAngryAndJumpsToItsTarget) {
  griefing(false);
  world->worldX = 70.5;
  const std::string zombie = mob("zombie", 40.5);
  struct Case {
    std::string target;
    std::optional<double> toward;  // the column it lands near
  };
  const Case cases[] = {{zombie, 40.5}, {"mob404", std::nullopt}, {PLAYER, 70.5}, {"undefined", 70.5}};
  for (const Case& c : cases) {
    const std::string e = mob("enderman", 10.5);
    set(e, "aggressiveness", Dyn(3));
    set(e, "target", Dyn(c.target));
    // The random teleport, the sky, then the jump to the target; its spot to the right of it.
    script({NEVER, NEVER, 0}, 0.25);
    habit(e);
    EXPECT_EQ(rec(e).integerOr0(MobRecord::AGGRESSIVENESS), 10) << c.target;
    EXPECT_EQ(teleports(e), c.toward ? 1 : 0) << c.target;
    // A spot 10 +- 5 blocks round the target, far from where it stood.
    if (c.toward) {
      EXPECT_LE(std::abs(rec(e).x() - *c.toward), 15) << c.target;
    }
    Entity_Mob::removeMob(*game, e);
  }
}

TEST_F(MobBehaviours, AnEndermanTakesAndSetsDownBlocksOnlyWhereItMay) {
  // The enderman at (20.5, GROUND): its cell row 24 (the stone it stands on), column 20. Draws:
  // the random teleport, the sky, the carrying chance, then the column (0.5: its own) and the row
  // (0.1: row 24, 0.3: row 25, 0.5: row 26).
  struct Case {
    const char* what;
    bool griefing;
    const char* held;  // "" for empty hands
    const char* cell;  // what stands at the chosen cell beforehand
    double rowDraw;
    const char* cellAfter;
    const char* heldAfter;
  };
  const Case cases[] = {
      {"takes dirt", true, "", "dt", 0.3, "air", "dt"},
      {"not with griefing off", false, "", "dt", 0.3, "dt", ""},
      {"never stone", true, "", "r", 0.1, "r", ""},
      {"never air", true, "", "air", 0.3, "air", ""},
      {"sets it beside the stone", true, "dt", "air", 0.3, "dt", ""},
      {"never into thin air", true, "dt", "air", 0.5, "air", "dt"},
      {"not with griefing off", false, "dt", "air", 0.3, "air", "dt"},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    griefing(c.griefing);
    const int32_t row = c.rowDraw < 0.2 ? 24 : c.rowDraw < 0.4 ? 25 : 26;
    world->setFG(20, row, c.cell);
    const std::string e = mob("enderman");
    if (*c.held) set(e, "handItems", Dyn::array({Game::item(c.held, 1, Dyn(0), Dyn::record())}));
    script({NEVER, NEVER, 0, 0.5, c.rowDraw});
    habit(e);
    EXPECT_EQ(world->getFG(20, row), c.cellAfter) << c.what;
    const Dyn hands = rec(e).get(MobRecord::HAND_ITEMS);
    const Dyn held = hands.size() > 0 ? hands.get(0) : Dyn();
    EXPECT_EQ(varnel::ItemView::isEmptyItem(held) ? "" : varnel::ItemView(held).type(), c.heldAfter) << c.what;
    if (std::string_view(c.what) == "takes dirt") {
      EXPECT_EQ(rec(e).get(MobRecord::HAND_DROP_CHANCES).get(0).asFloat(), 1) << "it always drops what it took";
    }
    world->setFG(20, row, row == 24 ? "r" : "air");
  }
  // Never into its own cell: standing in row 25, the chosen cell (20, 25).
  griefing(true);
  const std::string e = mob("enderman", 20.5, -25.5);
  set(e, "handItems", Dyn::array({Game::item("dt", 1, Dyn(0), Dyn::record())}));
  script({NEVER, NEVER, 0, 0.5, 0.1});
  habit(e);
  EXPECT_EQ(world->getFG(20, 25), "air");
}

// [SECTION] the small habits

TEST_F(MobBehaviours, ASnowGolemLaysSnowOnSolidGroundUnderAir) {
  struct Case {
    bool griefing;
    const char* ground;
    const char* above;
    const char* after;
  };
  const Case cases[] = {
      {true, "r", "air", "snow"}, {false, "r", "air", "air"}, {true, "air", "air", "air"}, {true, "r", "wr", "wr"}};
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    griefing(c.griefing);
    world->setFG(20, TOP, c.ground);
    world->setFG(20, TOP + 1, c.above);
    const std::string golem = mob("snowgolem");
    habit(golem);
    EXPECT_EQ(world->getFG(20, TOP + 1), c.after) << c.griefing << " " << c.ground << " " << c.above;
  }
  world->setFG(20, TOP, "r");
  world->setFG(20, TOP + 1, "air");
  // No chance about it: each tick on new ground.
  griefing(true);
  const std::string golem = mob("snowgolem", 30.5);
  for (int x = 30; x < 33; ++x) {
    set(golem, "x", Dyn(x + 0.5));
    habit(golem);
    EXPECT_EQ(world->getFG(x, TOP + 1), "snow");
  }
}

TEST_F(MobBehaviours, ASheepGrazesThirtyOneTicksOnGrassAndBaresItOnlyWithGriefing) {
  struct Case {
    const char* ground;
    int32_t state;
    bool griefing;
    bool grazes;
  };
  const Case cases[] = {{"dt", 1, true, true}, {"dt", 1, false, true}, {"dt", 2, true, false}, {"r", 1, true, false}};
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    griefing(c.griefing);
    world->setFG(20, TOP, c.ground);
    world->states.set(20, TOP, Dyn(c.state));
    const std::string sheep = mob("sheep");
    set(sheep, "sheared", Dyn(true));
    listen();
    script({0});  // it starts at once, if it may
    habit(sheep);
    if (!c.grazes) {
      EXPECT_EQ(rec(sheep).integerOr0(MobRecord::EATING), 0) << c.ground << c.state;
      continue;
    }
    // Through the tick from here, the right key held: it stands for the 31 ticks.
    int still = 1;
    while (rec(sheep).integerOr0(MobRecord::EATING) > 0) {
      press(sheep, "right");
      tick(sheep);
      still += tmp(sheep).isSet(MobTmpRecord::IMMOBILE) ? 1 : 0;
      ASSERT_LT(still, 40);
    }
    EXPECT_EQ(still, 31);
    EXPECT_DOUBLE_EQ(rec(sheep).x(), 20.5);
    EXPECT_FALSE(rec(sheep).isSet(MobRecord::SHEARED)) << "the wool is back";
    EXPECT_EQ(world->states.get(20, TOP).asInt(), c.griefing ? 2 : 1);
    EXPECT_FALSE(sounds.empty()) << "a bite's sound";
  }
  // A count from a save past the last bite ends the grazing at once, rather than never.
  const std::string stuck = mob("sheep", 30.5);
  set(stuck, "eating", Dyn(40));
  habit(stuck);
  EXPECT_EQ(rec(stuck).integerOr0(MobRecord::EATING), 0);
}

TEST_F(MobBehaviours, ASpidersTemperFollowsTheHourTheRainAndItsDepth) {
  struct Case {
    int32_t tim;
    int32_t raining;
    double y;
    bool targetted;
    int32_t aggressiveness;
  };
  const Case cases[] = {
      {20, 0, -50, false, 0},    {48, 0, -50, false, 1000},   {1, 0, -50, false, 1000}, {2, 0, -50, false, 0},
      {20, 1, -50, false, 1000}, {20, 0, -49.9, false, 1000}, {20, 0, -60, true, 1000},
  };
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->tim = c.tim;
    world->raining = c.raining;
    const std::string spider = mob("spider", 20.5, c.y);
    set(spider, "aggressiveness", Dyn(500));
    if (c.targetted) set(spider, "target", Dyn(PLAYER));
    script({0, NEVER, 0});  // it climbs, does not let go, and weighs its temper
    habit(spider);
    EXPECT_EQ(rec(spider).integerOr0(MobRecord::AGGRESSIVENESS), c.aggressiveness) << c.tim << " " << c.y;
    EXPECT_EQ(rec(spider).raw(MobRecord::TARGET).isNull(), !c.targetted);
    EXPECT_TRUE(key(spider, "up"));
    script({NEVER, 0, NEVER});
    habit(spider);
    EXPECT_FALSE(key(spider, "up"));
  }
}

TEST_F(MobBehaviours, ARabbitEatsOnlyRipeCarrotsWithGriefing) {
  struct Case {
    int32_t stage;
    bool griefing;
    bool eaten;
  };
  for (const Case& c : {Case{7, true, true}, Case{6, true, false}, Case{7, false, false}}) {
    world->mobs = Dyn::map();
    griefing(c.griefing);
    world->setFG(20, 25, "carrot");
    world->wheat.set(20, 25, Dyn(c.stage));
    // Its feet in the carrot's cell.
    const std::string rabbit = mob("rabbit", 20.5, -25.5);
    script({0});
    habit(rabbit);
    EXPECT_EQ(world->getFG(20, 25), c.eaten ? "air" : "carrot") << c.stage << " " << c.griefing;
  }
}

TEST_F(MobBehaviours, ChickensLayEggsAsAdultsFireEggsBurningAndFireOnlyByTheWorldsOwnRule) {
  struct Case {
    std::optional<double> baby;
    bool burning;
    std::vector<std::string> drops;
  };
  const Case cases[] = {{0.0, false, {"egg"}}, {100.0, false, {}}, {std::nullopt, false, {}}, {0.0, true, {"fireegg"}}};
  for (const Case& c : cases) {
    world->mobs = Dyn::map();
    world->drops = Dyn::map();
    world->burningEntities = Dyn::map();
    const std::string hen = mob("chicken");
    if (c.baby) {
      set(hen, "babyTimer", Dyn(*c.baby));
    } else {
      world->mobs.get(hen).remove("babyTimer");
    }
    if (c.burning) world->burningEntities.set(hen, Dyn(true));
    listen();
    script({}, 0.00005);  // every chance taken: 1 / (50 x 240) and 1 / (50 x 120) alike
    habit(hen);
    std::vector<std::string> drops;
    for (const std::string& d : world->drops.keys())
      drops.push_back(world->drops.get(d).get(varnel::DropRecord::TY).asString());
    EXPECT_EQ(drops, c.drops) << c.baby.value_or(-1) << " " << c.burning;
    EXPECT_EQ(heard("layEgg"), c.drops.empty() ? 0 : 1);
  }
  // The fire chicken: its four effects, and fire in an air cell beside it only where the world
  // stores "mobgriefing" true (a rule never read or set lets it lay none).
  for (bool stored : {false, true}) {
    world->mobs = Dyn::map();
    world->gameRules = Dyn::map();
    if (stored) griefing(true);
    const std::string hen = mob("chicken");
    world->burningEntities.set(hen, Dyn(true));
    world->setFG(21, TOP, "wp");  // something to burn under the cell
    script({}, 0.5);              // the cell (21, 25), in the air
    habit(hen);
    EXPECT_EQ(world->getFG(21, 25), stored ? "fire" : "air") << stored;
    EXPECT_FALSE(world->gameRules.has("mobgriefing") && !stored) << "the chicken reads the map itself";
    Dyn effects = rec(hen).get(MobRecord::EFFECTS);
    EXPECT_EQ(effects.get("jumpboost").get("level").asFloat(), 2);
    EXPECT_TRUE(effects.has("speed") && effects.has("regeneration") && effects.has("fireresistance"));
    world->setFG(21, 25, "air");
  }
}

TEST_F(MobBehaviours, ABlazeSmokesOnePuffAtATimeAndCatchesFireAndGoesOut) {
  int smoke = 0;
  Game::particleProbe = [&](std::string_view kind, varnel::ParticleSpan, varnel::ParticleSpan, const Dyn&) {
    smoke += kind == "smoke" ? 1 : 0;
  };
  const std::string blaze = mob("blaze");
  world->burningEntities.set(blaze, Dyn(true));
  script({0});  // a puff
  habit(blaze);
  EXPECT_EQ(smoke, 1);
  EXPECT_TRUE(world->burningEntities.has(blaze));
  script({NEVER, 0});  // out
  habit(blaze);
  EXPECT_FALSE(world->burningEntities.has(blaze));
  script({NEVER, NEVER, 0});  // alight
  habit(blaze);
  EXPECT_TRUE(world->burningEntities.has(blaze));
  EXPECT_EQ(smoke, 1);
}

TEST_F(MobBehaviours, ASpawnSkinWithoutASkinWearsOneAndThePigsDrawingHookChangesNothing) {
  for (auto [stored, expected] : {std::pair{Dyn(), 1}, {Dyn(4), 4}}) {
    std::string skin = Entity_Mob::spawnMob(*game, "spawnskin", 20.5, GROUND);
    world->mobs.get(skin).remove("skin");
    if (!stored.isNull()) set(skin, "skin", stored);
    game->entityLogicMob(skin);
    tick(skin);
    EXPECT_EQ(rec(skin).integerOr0(MobRecord::SKIN), expected);
  }
  const std::string pig = mob("pig");
  const std::string before = world->mobs.get(pig).toString();
  for (const char* id : {pig.c_str(), "mob404", ""}) def("pig").specialRendering(id);
  EXPECT_EQ(world->mobs.get(pig).toString(), before);
}

// [SECTION] the cowctus

class Cowctus : public MobBehaviours {
 protected:
  // A cowctus at x = 20.5, the player's side (40.5) to its right.
  std::string cowctus(double x = 20.5) {
    const std::string id = Entity_Mob::spawnMob(*game, "cowctus", x, GROUND);
    Entity_Mob::setMobTmpData(*world, id);
    game->entityLogicMob(id);
    return id;
  }
  // Its aim, and both sides open, as the tick would leave them.
  void aimAt(const std::string& id, double x) {
    tmp(id).set(MobTmpRecord::FOLLOW_POINT, Dyn::record({{"x", Dyn(x)}, {"y", Dyn(-26.0)}}));
    tmp(id).set(MobTmpRecord::LEFTABLE, Dyn(true));
    tmp(id).set(MobTmpRecord::RIGHTABLE, Dyn(true));
  }
  int32_t anger(const std::string& id) { return rec(id).integerOr0(MobRecord::AGGRESSIVENESS); }
  double timer(const std::string& id) { return rec(id).numberOr0(MobRecord::CHARGE_TIMER); }
};

TEST_F(Cowctus, OnlyACowctusHitByABlowOrALiveShootersShotGetsAngry) {
  const std::string skeleton = mob("skeleton", 60.5);
  struct Case {
    const char* variant;
    const char* cause;
    std::string attacker;
    bool angry;
  };
  const Case cases[] = {
      {"cowctus", "attack", PLAYER, true},     {"cowctus", "projectile", skeleton, true},
      {"cowctus", "projectile", PLAYER, true}, {"cowctus", "projectile", "mob404", false},
      {"cowctus", "fire", "", false},          {"cowctus", "lava", "", false},
      {"cowctus", "fall", "", false},          {"cowctus", "explosion", skeleton, false},
      {"", "attack", PLAYER, false},           {"mooshroom", "attack", PLAYER, false},
  };
  for (const Case& c : cases) {
    const std::string cow = cowctus();
    set(cow, "variant", Dyn(c.variant));
    set(cow, "health", Dyn(100));
    aimAt(cow, 40);
    Entity_Mob::hurtMob(*game, cow, 1, c.cause, c.attacker.empty() ? Dyn() : Dyn(c.attacker));
    EXPECT_EQ(anger(cow), c.angry ? 500 : 0) << c.variant << " " << c.cause << " " << c.attacker;
    EXPECT_EQ(timer(cow), c.angry ? 50 : 0) << c.variant << " " << c.cause;
    if (c.angry) {
      EXPECT_EQ(rec(cow).textOrEmpty(MobRecord::TARGET), c.attacker);
      EXPECT_EQ(rec(cow).integerOr0(MobRecord::DIRECTION), 1) << "toward its aim";
      EXPECT_TRUE(key(cow, "right"));
      EXPECT_FALSE(key(cow, "left"));
    }
    Entity_Mob::removeMob(*game, cow);
  }
  // Every cow's anger counts down; a plain cow never charges on it.
  const std::string plain = mob("cow");
  set(plain, "aggressiveness", Dyn(5));
  habit(plain);
  EXPECT_EQ(anger(plain), 4);
  EXPECT_TRUE(tmp(plain).raw(MobTmpRecord::OVERRIDE_MOVEMENT).isNull());
}

TEST_F(Cowctus, ItWindsUpFiftyFramesThenRunsAtThreePointNineAndRaisesDust) {
  for (int32_t setting : {3, 1}) {
    varnel::GlobalSave::particles = setting;
    game->particles.clear();
    const std::string cow = cowctus();
    aimAt(cow, 40);
    Entity_Mob::hurtMob(*game, cow, 1, "attack", Dyn(PLAYER));
    EXPECT_EQ(dust(), setting == 3 ? 8 : 0) << "the hit's puff at setting " << setting;
    for (int f = 1; f <= 50; ++f) {
      habit(cow);
      ASSERT_TRUE(tmp(cow).isSet(MobTmpRecord::IMMOBILE)) << f;
      EXPECT_EQ(tmp(cow).textOrEmpty(MobTmpRecord::ANIMATION_OVERRIDE), "chargeidle");
      tmp(cow).set(MobTmpRecord::IMMOBILE, Dyn(false));
    }
    EXPECT_EQ(timer(cow), 0);
    EXPECT_EQ(dust(), setting == 3 ? 16 : 0) << "and the wind-up's at its end";
    // The run: toward the aim, at 3.9 times its walk; running fast it shows it and kicks dust on
    // odd frames.
    set(cow, "speedX", Dyn(2.5));
    world->tick = 7;
    habit(cow);
    EXPECT_FALSE(tmp(cow).isSet(MobTmpRecord::IMMOBILE));
    EXPECT_EQ(tmp(cow).numberOr0(MobTmpRecord::FORCE_SPEED_MULTIPLIER), 3.9);
    EXPECT_TRUE(key(cow, "right"));
    EXPECT_EQ(tmp(cow).textOrEmpty(MobTmpRecord::ANIMATION_OVERRIDE), "chargewalk");
    EXPECT_EQ(dust(), setting == 3 ? 18 : 0);
    EXPECT_EQ(anger(cow), 500 - 51);
    Entity_Mob::removeMob(*game, cow);
  }
}

TEST_F(Cowctus, ASecondBlowKeepsTheWindUpAndPassingItsAimOrAClosedSideEndsTheRun) {
  const std::string cow = cowctus();
  aimAt(cow, 40);
  Entity_Mob::hurtMob(*game, cow, 1, "attack", Dyn(PLAYER));
  for (int f = 0; f < 10; ++f) habit(cow);
  const std::string zombie = mob("zombie", 30.5);
  Entity_Mob::hurtMob(*game, cow, 1, "attack", Dyn(zombie));
  EXPECT_EQ(timer(cow), 40) << "the wind-up goes on";
  EXPECT_EQ(anger(cow), 490);
  EXPECT_EQ(rec(cow).textOrEmpty(MobRecord::TARGET), zombie) << "the blow's own rule: the attacker is the target";

  // Run past its aim: half a second's wind-up, turned round.
  set(cow, "chargeTimer", Dyn(0));
  aimAt(cow, 10);
  habit(cow);
  EXPECT_EQ(timer(cow), 25);
  EXPECT_EQ(rec(cow).integerOr0(MobRecord::DIRECTION), 0);
  EXPECT_TRUE(key(cow, "left"));
  // Its aim ahead, that side closed: calm at once.
  set(cow, "chargeTimer", Dyn(0));
  tmp(cow).set(MobTmpRecord::LEFTABLE, Dyn(false));
  habit(cow);
  EXPECT_EQ(anger(cow), 0);
  EXPECT_TRUE(rec(cow).raw(MobRecord::TARGET).isNull());
  habit(cow);
  EXPECT_EQ(tmp(cow).textOrEmpty(MobTmpRecord::ANIMATION_OVERRIDE), "");
}

TEST_F(Cowctus, MeetingThePlayerThrowsItUpAndThornsHurtTheCowBack) {
  const double strength = game->tables.effectData.get("strength").get("perLevel").asFloat();
  struct Case {
    const char* shirtExtra;  // on a shirt of no material, which softens nothing
    int32_t strength;
    double playerLost;
    double cowLost;
  };
  const Case cases[] = {
      {"", 0, 5, 0}, {"", 2, 5 + std::trunc(2 * strength), 0}, {"thorns3", 0, 5, 6}, {"thorns1", 0, 5, 2}};
  for (const Case& c : cases) {
    world->health = 20;
    world->worldY = -25;
    world->ySpeed = 0;
    world->armors.set(1, Dyn::array({Dyn("dt"), Dyn(0), Dyn::record()}));
    if (*c.shirtExtra) world->armors.get(1).get(2).set(c.shirtExtra, Dyn("enchant"));
    const std::string cow = cowctus(40.5);
    set(cow, "health", Dyn(10));
    if (c.strength)
      set(cow, "effects", Dyn::record({{"strength", Dyn::record({{"level", Dyn(c.strength)}, {"duration", Dyn(9)}})}}));
    aimAt(cow, 41);
    Entity_Mob::hurtMob(*game, cow, 0, "attack", Dyn(PLAYER));
    set(cow, "chargeTimer", Dyn(0));
    habit(cow);
    EXPECT_EQ(world->health, 20 - c.playerLost) << c.shirtExtra << " " << c.strength;
    EXPECT_DOUBLE_EQ(world->worldY, -25 - 1.0 / 3);
    EXPECT_DOUBLE_EQ(world->ySpeed, 10);
    EXPECT_EQ(rec(cow).health(), 10 - c.cowLost) << c.shirtExtra;
    EXPECT_EQ(anger(cow), 0);
    EXPECT_TRUE(rec(cow).raw(MobRecord::TARGET).isNull());
    Entity_Mob::removeMob(*game, cow);
  }
  world->armors.set(1, varnel::ArmorView::emptyPiece());

  // A mob it meets: thrown up and struck by the cow, through the mob's own damage.
  const std::string zombie = mob("zombie", 21.5);
  const std::string cow = cowctus();
  aimAt(cow, 22);
  Entity_Mob::hurtMob(*game, cow, 0, "attack", Dyn(zombie));
  set(cow, "chargeTimer", Dyn(0));
  habit(cow);
  EXPECT_EQ(rec(zombie).health(), 15);
  EXPECT_DOUBLE_EQ(rec(zombie).y(), GROUND - 1.0 / 3);
  EXPECT_DOUBLE_EQ(rec(zombie).numberOr0(MobRecord::SPEED_Y), 10);
  EXPECT_EQ(rec(zombie).textOrEmpty(MobRecord::LAST_DAMAGE_ID), cow);
  EXPECT_EQ(anger(cow), 0);
}

// [SECTION] every kind with its habits

TEST_F(MobBehaviours, EveryKindWithItsHabitsLivesThreeThousandTicksInsideTheWorld) {
  // Grass, steps, a pool and a wall at each end; mobs may grief.
  for (int32_t x = 2; x < COLUMNS - 2; ++x) {
    world->setFG(x, TOP, "dt");
    world->states.set(x, TOP, Dyn(1));
  }
  for (int32_t x = 5; x < COLUMNS - 5; x += 9) world->setFG(x, TOP + 1, "r");
  for (int32_t x = 44; x < 52; ++x)
    for (int32_t y = TOP - 3; y <= TOP; ++y) world->setFG(x, y, "wr");
  for (int32_t y = TOP + 1; y < 55; ++y)
    for (int32_t x : {0, 1, COLUMNS - 2, COLUMNS - 1}) world->setFG(x, y, "r");
  griefing(true);
  world->tim = 60;
  std::vector<std::string> ids;
  for (const MobDefinition& d : world->mobData.entries()) {
    if (d.kind == varnel::MobKind::PLAYER || d.kind == varnel::MobKind::ENDERDRAGON) continue;
    for (int i = 0; i < 2; ++i)
      ids.push_back(mob(std::string(d.key).c_str(), 8.5 + (i * 29 + ids.size() * 7) % 60, -30));
  }
  const std::string pet = mob("wolf", 30.5);
  set(pet, "tamed", Dyn(true));
  set(pet, "tamedBy", Dyn(PLAYER));
  ids.push_back(pet);
  const std::string charger = Entity_Mob::spawnMob(*game, "cowctus", 25.5, GROUND);
  game->entityLogicMob(charger);
  ids.push_back(charger);
  quorant::Random::reset(11);
  for (int t = 0; t < 3000; ++t) {
    if (t % 500 == 0 && world->mobs.has(charger)) Entity_Mob::hurtMob(*game, charger, 0, "attack", Dyn(PLAYER));
    if (t % 700 == 0 && !ids.empty()) world->lastTarget = ids[static_cast<size_t>(t / 700) % ids.size()];
    for (const std::string& id : ids) tick(id);
    // New children and the like get their views from the pass.
    for (const std::string& id : world->mobs.keys())
      if (!world->entities.get(id).isInstance()) {
        game->entityLogicMob(id);
        ids.push_back(id);
      }
  }
  int alive = 0;
  for (const std::string& id : world->mobs.keys()) {
    ++alive;
    MobRecord m = rec(id);
    EXPECT_GT(-m.y(), 0) << m.type();
    const std::string& at = world->getFG(m.x(), m.y() - 0.3);
    EXPECT_TRUE(varnel::BlockTraits::isTrue(at, varnel::BlockProp::WALK_THROUGH_BLOCK_HIT) ||
                varnel::BlockTraits::isSet(at, varnel::BlockProp::LIQUID_COLLISION))
        << m.type() << " in " << at << " at " << m.x() << ", " << m.y();
  }
  EXPECT_GT(alive, 20);
}

}  // namespace mob_behaviours_test
