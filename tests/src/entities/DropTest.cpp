// Dropped items: making one, its frame (motion, water, slime, lava, unstuck, ageing, pickup) and
// its picture's place; experience split into orbs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "entities/Entity_Drop.hpp"
#include "entities/Entity_XpOrb.hpp"
#include "entities/XpOrbRecord.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::DropRecord;
using varnel::Entity_Drop;

class Drops : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    for (int32_t slot = 0; slot < 45; ++slot) world->setInventoryItem(slot, varnel::Game::emptyItem());
    // The view round the player, so that drops near them run.
    game->camera = quorant::Point(world->worldX, world->worldY);
    loadSound("pop");
    loadSound("sizzle");
  }
  // A drop record at (x, y) and its view, at rest, as a load makes them.
  Entity_Drop& drop(const std::string& id, double x, double y, const char* type = "dt", int32_t count = 1) {
    world->drops.set(id, DropRecord::make(x, y, Dyn(type), Dyn(0), Dyn(count), Dyn::record()));
    varnel_test::fixRandom(0);
    game->entityLogicDrop(world->drops, id);
    return view(id);
  }
  Entity_Drop& view(const std::string& id) { return dynamic_cast<Entity_Drop&>(world->entities.get(id).object()); }
  DropRecord record(const std::string& id) { return DropRecord(world->drops.get(id)); }
  bool played(const char* name) const { return game->soundCarousel.count(name) > 0; }
};

TEST_F(Drops, AddDropMakesTheRecordAndTheFlyingObject) {
  for (int32_t count : {0, -1})
    EXPECT_FALSE(game->addDrop("dt", 3, -12, count)) << count;
  for (const char* type : {"air", "na", "undefined", ""}) EXPECT_FALSE(game->addDrop(type, 3, -12)) << type;
  EXPECT_EQ(world->drops.size(), 0u);
  EXPECT_EQ(world->entities.size(), 0u);

  // The id, the bob's phase, then the two launch speeds.
  varnel_test::scriptRandom({0.5, 0.25, 0.75, 0.125});
  std::optional<std::string> id = game->addDrop("dye", 3, -12, 2, Dyn(4), Dyn::record({{"type", "red"}}));
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, "drop1073741823");
  DropRecord made = record(*id);
  ASSERT_EQ(made.value().size(), 7u);
  EXPECT_EQ(made.x(), 3);
  EXPECT_EQ(made.y(), -12);
  EXPECT_EQ(made.ty(), "dye");
  EXPECT_EQ(made.life(), 0);
  EXPECT_EQ(made.damage(), 4);
  EXPECT_EQ(made.quantity(), 2);
  EXPECT_EQ(made.extra().get("type").toString(), "red") << "the argument over the default";
  Entity_Drop& v = view(*id);
  EXPECT_EQ(v.bobTick, 25);
  EXPECT_DOUBLE_EQ(v.speedX, 0.5);
  EXPECT_DOUBLE_EQ(v.speedY, -1.5);
  EXPECT_EQ(v.entityPoolID, "drop");
  EXPECT_EQ(v.getEntityScale(), 0.375);

  // The defaults are a copy: a later change of the table does not reach the drop.
  varnel_test::fixRandom(0.1);
  std::optional<std::string> plain = game->addDrop("dye", 3, -12);
  ASSERT_TRUE(plain);
  Dyn defaults = varnel::BlockData::get("dye", varnel::BlockProp::DEFAULT_ITEM_EXTRA);
  defaults.set("type", Dyn("blue"));
  EXPECT_EQ(record(*plain).extra().get("type").toString(), "gray");
  EXPECT_EQ(record(*plain).damage(), 0);
}

TEST_F(Drops, APlayerPicksUpWhatFitsOnTheFirstFrame) {
  drop("d1", world->worldX, world->worldY - 1, "dt", 3);
  game->runWorldLogic();
  EXPECT_FALSE(world->drops.has("d1"));
  EXPECT_FALSE(world->entities.has("d1"));
  EXPECT_EQ(world->getInventoryItemCount(0), 3);
  EXPECT_TRUE(played("pop"));

  // A spectator takes nothing.
  world->gamemode = 3;
  drop("d2", world->worldX, world->worldY - 1);
  game->runWorldLogic();
  EXPECT_TRUE(world->drops.has("d2"));

  // Room for 10 of 25: 15 stay in the same drop.
  world->gamemode = 0;
  for (int32_t slot = 0; slot < 45; ++slot) world->setInventoryItem(slot, varnel::Game::item("r", 64));
  world->setInventoryItem(7, varnel::Game::item("gi", 54));
  game->soundCarousel.clear();
  drop("d3", world->worldX + 1, world->worldY - 1, "gi", 25);
  game->runWorldLogic();
  EXPECT_EQ(record("d3").quantity(), 15);
  EXPECT_EQ(world->getInventoryItemCount(7), 64);
  EXPECT_TRUE(played("pop"));
  game->soundCarousel.clear();
  game->runWorldLogic();
  EXPECT_FALSE(played("pop")) << "nothing taken, no sound";
}

TEST_F(Drops, RecordsThatHoldNoStackGo) {
  struct Case {
    const char* what;
    Dyn type;
    Dyn quantity;
    bool stays;
  };
  const Case cases[] = {
      {"a stack", Dyn("dt"), Dyn(2), true},   {"no type", Dyn(), Dyn(2), false},
      {"no count", Dyn("dt"), Dyn(), false}, {"a text count", Dyn("dt"), Dyn("x"), false},
      {"count 0", Dyn("dt"), Dyn(0), false},  {"count below 1", Dyn("dt"), Dyn(0.5), false},
  };
  for (const Case& c : cases) {
    // Far from the player, on the stone.
    world->drops.set("d", DropRecord::make(10.5, -10, c.type, Dyn(0), c.quantity, Dyn("not a record")));
    game->runWorldLogic();
    EXPECT_EQ(world->drops.has("d"), c.stays) << c.what;
    EXPECT_EQ(world->entities.has("d"), c.stays) << c.what;
    world->drops.remove("d");
    world->entities.remove("d");
  }
  // Extras that are no record read as an empty one.
  world->drops.set("e", DropRecord::make(10.5, -10, Dyn("dt"), Dyn(0), Dyn(1), Dyn("text")));
  EXPECT_TRUE(record("e").extra().isKeyed());
}

TEST_F(Drops, FallingDampingAndTheFiguresOfOneFrame) {
  EXPECT_NEAR(varnel::Game::migrateAcc(1, 0.9), 0.256583, 1e-6);
  EXPECT_NEAR(varnel::Game::migrateDampening(0.8), 0.894427, 1e-6);
  EXPECT_NEAR(varnel::Game::migrateDampening(0.9), 0.948683, 1e-6);
  // In the air: moved by its speeds, damped, then pulled down.
  Entity_Drop& d = drop("d", 15.5, -14);
  d.speedX = 3;
  d.speedY = -1.5;
  game->runWorldLogic();
  EXPECT_DOUBLE_EQ(record("d").x(), 15.6);
  EXPECT_DOUBLE_EQ(record("d").y(), -14.05);
  EXPECT_NEAR(d.speedX, 3 * 0.894427191, 1e-9);
  EXPECT_NEAR(d.speedY, -1.5 * 0.948683298 + 0.256583, 1e-6);
  // On the ground it rests.
  Entity_Drop& ground = drop("g", 12.5, -10);
  ground.speedX = 1;
  game->runWorldLogic();
  EXPECT_EQ(ground.speedX, 0);
  EXPECT_EQ(ground.speedY, 0);
  // Speeds that are no number start again from rest.
  ground.speedX = std::nan("");
  game->runWorldLogic();
  EXPECT_DOUBLE_EQ(record("g").x(), 12.5 + 1.0 / 30);
}

TEST_F(Drops, WaterPushesFromTheHigherLevelAndBubbleColumnsLiftOrPull) {
  const double push = varnel::Game::migrateAcc(1, 0.8);
  const double lift = varnel::Game::migrateAcc(3, 0.9);
  const double fall = varnel::Game::migrateAcc(1, 0.9);
  EXPECT_NEAR(push, 0.263932, 1e-6);
  EXPECT_NEAR(lift, 0.769750, 1e-6);
  struct Case {
    int32_t first, second;
    Dyn column;
    double speedX, speedY;
  };
  // A drop in the middle of the water cell (12, 12), in the air over it: falling.
  const Case cases[] = {
      {3, 1, Dyn(), push, fall},       {1, 3, Dyn(), -push, fall},    {2, 2, Dyn(), 0, fall},
      {2, 2, Dyn(1), 0, fall - lift},  {2, 2, Dyn(-1), 0, 2 * fall},
  };
  for (const Case& c : cases) {
    world->water.set(12, 12, Dyn::array({Dyn(c.first), Dyn(c.second)}));
    if (c.column.isNull())
      world->states.remove(12, 12);
    else
      world->states.set(12, 12, c.column);
    Entity_Drop& d = drop("w", 12.5, -12.5);
    game->runWorldLogic();
    EXPECT_NEAR(d.speedX, c.speedX, 1e-9) << c.first << "/" << c.second;
    EXPECT_NEAR(d.speedY, c.speedY, 1e-9) << c.first << "/" << c.second;
    world->drops.remove("w");
    world->entities.remove("w");
  }
  // A sinking column pulls only while the drop falls: on the ground it rests.
  world->water.set(12, 10, Dyn::array({Dyn(2), Dyn(2)}));
  world->states.set(12, 10, Dyn(-1));
  Entity_Drop& resting = drop("r", 12.5, -10);
  game->runWorldLogic();
  EXPECT_EQ(resting.speedY, 0);
}

TEST_F(Drops, SlimeBouncesALongFallAndLavaBurnsAllButDragonItems) {
  world->setFG(14, 10, "slimeb");
  drop("high", 14.5, -30);
  std::vector<double> tops;
  double lowest = -30, last = -30;
  bool rising = false;
  for (int frame = 0; frame < 600; ++frame) {
    game->runWorldLogic();
    // The view is looked up each frame: the frame that ends the drop (its life counts a second a
    // frame here, as the tick stands still) frees it.
    if (!world->drops.has("high")) break;
    const Entity_Drop& high = view("high");
    const double y = record("high").y();
    if (high.speedY < 0 && !rising) rising = true;
    if (rising && high.speedY >= 0) {
      tops.push_back(y);
      rising = false;
    }
    lowest = std::max(lowest, y);
    last = y;
  }
  // It falls at its top speed (5) and bounces back about a block; it meets the slime again below
  // the bounce's speed and rests on it.
  ASSERT_EQ(tops.size(), 1u) << "it bounces once";
  EXPECT_GT(tops[0], -30) << "lower than it fell from (y grows downward)";
  EXPECT_LT(tops[0], -11.5);
  EXPECT_LT(lowest, -10.9) << "it never enters the slime";
  EXPECT_NEAR(last, -11.1, 0.05) << "at rest on the slime";

  Entity_Drop& low = drop("low", 16.5, -11.5);
  world->setFG(16, 10, "slimeb");
  for (int frame = 0; frame < 20; ++frame) game->runWorldLogic();
  EXPECT_EQ(low.speedY, 0) << "a short fall rests";

  for (const char* type : {"DragonCap", "degg", "dt"}) {
    world->setFG(18, 12, "la");
    game->soundCarousel.clear();
    drop(type, 18.5, -12.5, type);
    game->runWorldLogic();
    const bool stays = std::string(type) != "dt";
    EXPECT_EQ(world->drops.has(type), stays) << type;
    EXPECT_EQ(played("sizzle"), !stays) << type;
  }
}

TEST_F(Drops, AStuckDropWorksItsWayOutTowardsTheNearestFreeCell) {
  // Inside the stone of row 8, with only the cell below free.
  world->setFG(12, 7, "air");
  Entity_Drop& d = drop("s", 12.5, -8.5);
  game->runWorldLogic();
  EXPECT_DOUBLE_EQ(record("s").y(), -8.5 + 5.0 / 30) << "one step down";
  EXPECT_DOUBLE_EQ(record("s").x(), 12.5);
  for (int frame = 0; frame < 3; ++frame) game->runWorldLogic();
  EXPECT_GT(record("s").y(), -8) << "out of the stone";
  EXPECT_GT(d.speedY, 0) << "and falling";
}

TEST_F(Drops, LifeCountsWholeSecondsOnlyNearTheView) {
  Entity_Drop& d = drop("old", 12.5, -10);
  record("old").setLife(300);
  world->tick = 49;
  game->runWorldLogic();
  EXPECT_TRUE(world->drops.has("old")) << "not a whole second";
  world->tick = 50;
  game->runWorldLogic();
  EXPECT_FALSE(world->drops.has("old"));
  (void)d;

  // More than 20 blocks out of view: frozen.
  drop("far", 12.5, -10);
  record("far").setLife(7);
  game->camera = quorant::Point(world->worldX + 60, world->worldY);
  for (int32_t t = 0; t < 200; ++t) {
    world->tick = t;
    game->runWorldLogic();
  }
  EXPECT_EQ(record("far").life(), 7);
}

// Worlds saved before drops flew kept {item, x, y}: read, such a drop is a drop like any other,
// falling to the ground and picked up.
TEST_F(Drops, AKeyedDropOfAnOlderSaveMovesOnceRead) {
  const Dyn item = Dyn::array({Dyn("dt"), Dyn(2), Dyn(0), Dyn::record()});
  world->parseDrops("drops1", Dyn::map({{"old", Dyn::record({{"item", item}, {"x", 15.5}, {"y", -14.0}})}}));
  game->runWorldLogic();
  ASSERT_TRUE(world->entities.has("old"));
  EXPECT_GT(view("old").speedY, 0) << "falling";
  for (int32_t frame = 0; frame < 100; ++frame) game->runWorldLogic();
  EXPECT_NEAR(record("old").y(), -10, 0.2) << "on the stone";
  EXPECT_EQ(record("old").quantity(), 2);
}

TEST_F(Drops, ThePictureBobsOverThePositionInThePoolsUnits) {
  Entity_Drop& d = drop("p", 10, -20);
  ASSERT_EQ(d.bobTick, 0);
  game->camera = quorant::Point(10, -20);
  game->runWorldLogic();  // drawn before it moves
  ASSERT_TRUE(d.item);
  EXPECT_TRUE(d.wasOnScreen);
  EXPECT_NEAR(d.item->x, 26.1667, 1e-4);
  EXPECT_NEAR(d.item->y, -54.6333, 1e-4);
  EXPECT_EQ(game->worldView.entityPools.at("drop")->entityScale, 0.375);
  EXPECT_EQ(d.bobTick, 1);
  // Out of view the picture gives its quads back and the object stays.
  game->camera = quorant::Point(40, -20);
  game->runWorldLogic();
  EXPECT_FALSE(d.wasOnScreen);
  ASSERT_TRUE(d.item);
  EXPECT_EQ(game->worldView.entityPools.at("drop")->entity->numQuads, 0);
}

TEST_F(Drops, ExperienceSplitsIntoOrbs) {
  struct Case {
    int32_t amount, bonus;
    bool single;
    std::vector<double> amounts;
  };
  const Case cases[] = {
      {7, 0, false, {3, 4.0}},     {100, 0, false, {20, 20, 20, 20, 20.0}}, {16, 10, false, {7, 7, 7.0}},
      {6, 0, false, {6.0}},       {15, 0, false, {7, 8.0}},                {39, 0, false, {13, 13, 13.0}},
      {40, 0, false, {10, 10, 10, 10.0}}, {0, 0, false, {}},             {-5, 100, false, {}},
      {20, 0, true, {20.0}},      {0, 10, false, {5.0}},
  };
  for (const Case& c : cases) {
    world->xpOrbs = Dyn::map();
    world->entities = Dyn::map();
    // The bonus's draw 0.5; the ids of the later orbs, drawn the same, count up to free ones.
    varnel_test::fixRandom(0.5);
    game->dropXP(3, -12, c.amount, c.bonus, c.single);
    std::vector<double> amounts;
    for (const std::string& id : world->xpOrbs.keys()) {
      varnel::XpOrbRecord orb(world->xpOrbs.get(id));
      amounts.push_back(orb.amountValue().asFloat());
      const bool last = amounts.size() == static_cast<size_t>(c.amounts.size());
      EXPECT_EQ(orb.amountValue().isInt(), !last) << c.amount << ": the last orb holds a float";
      EXPECT_EQ(orb.getData(Dyn(varnel::XpOrbRecord::ID)).toString(), id);
      EXPECT_EQ(orb.timeout(), 50 * 300);
      EXPECT_TRUE(world->entities.has(id));
    }
    EXPECT_EQ(amounts, c.amounts) << c.amount << " + " << c.bonus;
  }
}

TEST_F(Drops, TheDragonsOrbsAreMarkedOnTheirObjectsOnly) {
  varnel_test::fixRandom(0.3);
  game->dropXP(3, -12, 20, 0, true, true);
  ASSERT_EQ(world->xpOrbs.size(), 1u);
  const std::string id = world->xpOrbs.keys()[0];
  auto& orb = dynamic_cast<varnel::Entity_XpOrb&>(world->entities.get(id).object());
  EXPECT_TRUE(orb.enderDragonOrb);
  world->entities.remove(id);
  game->runWorldLogic();
  EXPECT_FALSE(dynamic_cast<varnel::Entity_XpOrb&>(world->entities.get(id).object()).enderDragonOrb)
      << "made again from the record";
}

}  // namespace
