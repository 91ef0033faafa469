// The entity pass: a view for every record of the world's maps, every view run once a frame, the
// held balloon's record, removing entities and looking mobs up, balloon wear.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entities/Entity_Cart.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Mob.hpp"
#include "src/app/GameFixture.hpp"
#include "src/entities/EntityTestKinds.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Base;
using varnel_test::ProbeEntity;

// Each test writes records into the maps of a shared world, calls runWorldLogic once per frame it
// needs, and reads the result back from world->entities and the record maps. A pass first makes
// views for records that have none, then runs the views, so a record set before a call can be
// seen, run or even gone after it. Tests that need to watch or control the runs register
// ProbeEntity under a kind's class name before the pass that makes the views. The last test leaves
// the pass out and calls damageEntity with scripted random draws.
class EntityPass : public varnel_test::GameFixture {
 protected:
  // Gives null both when the id has no entry and when the entry is an object of another type, so
  // callers can test for either with one check. The pointer is borrowed: it is good only as long
  // as the view stays in world->entities.
  Entity_Base* viewOf(const std::string& id) {
    Dyn held = world->entities.get(id);
    return held.isInstance() ? dynamic_cast<Entity_Base*>(&held.object()) : nullptr;
  }
  static Dyn at(double x, double y) { return Dyn::record({{"x", x}, {"y", y}}); }
};

TEST_F(EntityPass, EveryRecordGetsAViewOfItsKindInMapOrder) {
  world->sceneNum = 3;  // crystals have views only in the End
  world->mobs.set("mob1", Dyn::record({{"type", "pig"}, {"x", 3}, {"y", -10}}));
  world->balloons.set("b1", Dyn::record({{"x", 1}, {"y", -12}, {"life", 5}}));
  world->spears.set("s1", at(1, -12));
  world->arrows.set("a1", at(1, -12));
  world->snowballs.set("sn1", at(1, -12));
  world->shurikens.set("sh1", at(1, -12));
  world->fireballs.set("f1", at(1, -12));
  world->flameballs.set("fl1", at(1, -12));
  // Away from the balloon, which would shatter it in its first run.
  world->splashPotions.set("p1", at(8, -15));
  world->carts.set("c1", at(1, -10));
  // Array records differ in layout by kind: an orb or raft starts with its own id and then x and
  // y, a drop starts with x and y, and a falling block starts with its id as a number while its
  // key is the text "7".
  world->xpOrbs.set("o1", Dyn::array({Dyn("o1"), Dyn(1.0), Dyn(-12.0)}));
  world->drops.set("d1", Dyn::array({Dyn(1.0), Dyn(-12.0), Dyn("dt"), Dyn(0), Dyn(0), Dyn(1)}));
  world->fallingBlocks.set("7", Dyn::array({Dyn(7), Dyn("sd"), Dyn(1.0), Dyn(-12.0)}));
  world->enderCrystals.set("e1", Dyn::array({Dyn(4), Dyn(12)}));
  world->rafts.set("r1", Dyn::array({Dyn("r1"), Dyn(1.0), Dyn(-12.0)}));
  game->runWorldLogic();
  EXPECT_TRUE(game->ranWorldLogicOnce);

  struct Expected {
    const char* id;
    const char* kind;
    const char* className;
    // A pointer to member lets one row name its map; (*world).*e.map then picks that map out of
    // this test's world.
    Dyn varnel::World::*map;
    const char* pool = nullptr;  // the kind's own unless given
  };
  const Expected expected[] = {
      {"mob1", "mob", "entities.Entity_Mob_Pig", &varnel::World::mobs},
      {"b1", "balloon", "entities.Entity_Balloon", &varnel::World::balloons},
      {"s1", "spear", "entities.Entity_Projectile", &varnel::World::spears, "projectile"},
      {"a1", "arrow", "entities.Entity_Projectile", &varnel::World::arrows, "projectile"},
      {"sh1", "shuriken", "entities.Entity_Projectile", &varnel::World::shurikens, "projectile"},
      {"fl1", "flameball", "entities.Entity_Flameball", &varnel::World::flameballs, "projectile"},
      {"p1", "splashPotion", "entities.Entity_SplashPotion", &varnel::World::splashPotions},
      {"c1", "cart", "entities.Entity_Cart", &varnel::World::carts},
      {"o1", "xpOrb", "entities.Entity_XpOrb", &varnel::World::xpOrbs},
      {"d1", "drop", "entities.Entity_Drop", &varnel::World::drops},
      {"7", "fallingBlock", "entities.Entity_FallingBlock", &varnel::World::fallingBlocks},
      {"e1", "enderCrystal", "entities.Entity_EHC", &varnel::World::enderCrystals},
      {"r1", "raft", "entities.Entity_Raft", &varnel::World::rafts},
  };
  std::vector<std::string> order;
  for (const Expected& e : expected) order.emplace_back(e.id);
  // Compares the whole key list, so it checks order and also that nothing else is left. Fifteen
  // records went in and thirteen ids are expected, since sn1 and f1 are already gone.
  EXPECT_EQ(world->entities.keys(), order);
  for (const Expected& e : expected) {
    Entity_Base* view = viewOf(e.id);
    // Has to be an ASSERT, because the lines below read through the pointer.
    ASSERT_NE(view, nullptr) << e.id;
    EXPECT_EQ(view->entityType, e.kind) << e.id;
    EXPECT_EQ(view->entityPoolID, e.pool ? e.pool : e.kind) << e.id;
    EXPECT_EQ(view->getClass()->name, e.className) << e.id;
    // Identity with the world's own map matters: a view holding a copy of the map could not take
    // its record out of the world.
    EXPECT_TRUE(view->containerObject.same((*world).*e.map)) << e.id;
    EXPECT_TRUE(view->data.same(((*world).*e.map).get(e.id))) << e.id << ": the record itself, not a copy";
    EXPECT_EQ(view->game, game.get());
    EXPECT_EQ(view->world, world.get());
  }
  // Snowballs and fireballs never lie still: their views end them in the pass that made them.
  for (const auto& [id, map] :
       {std::pair{"sn1", &varnel::World::snowballs}, std::pair{"f1", &varnel::World::fireballs}}) {
    EXPECT_FALSE(((*world).*map).has(id)) << id;
    EXPECT_EQ(viewOf(id), nullptr) << id;
  }
  // The mob kinds' classes are registered under the table's names, the pig's with its drawing.
  const quorant::ClassInfo* pig = quorant::ClassRegistry::findClass("entities.Entity_Mob_Pig");
  ASSERT_NE(pig, nullptr);
  EXPECT_TRUE(pig->built);

  // A view is made once: a changed record is left to the view it has.
  Entity_Base* cart = viewOf("c1");
  // Puts a new record under a key that already has a view. The next pass finds the view by its id
  // and makes no second one, so the pointer read before must still match.
  world->carts.set("c1", at(5, -10));
  game->runWorldLogic();
  EXPECT_EQ(viewOf("c1"), cart);
}

TEST_F(EntityPass, EntriesThatAreNoRecordAndKindsWithoutADefinition) {
  game->camera = quorant::Point(1, -12);
  world->mobs.set("mob1", Dyn::record({{"type", "unicorn"}}));
  world->mobs.set("mob2", Dyn());
  world->arrows.set("a1", Dyn(5));
  world->drops.set("d1", Dyn());
  // A drop may also be a keyed record, unlike the array form used in the test above. This one does
  // get as far as a view, and it is the run that ends it.
  world->drops.set("d2", Dyn::record({{"item", Dyn::array({Dyn("dt"), Dyn(1)})}, {"x", 1}, {"y", -12}}));
  // The scene is not set to 3 here, so the same crystal record that got a view in the first test
  // gets none.
  world->enderCrystals.set("e1", Dyn::array({Dyn(4), Dyn(12)}));
  game->runWorldLogic();
  EXPECT_TRUE(world->mobs.has("mob1")) << "a kind without definition keeps its record";
  EXPECT_FALSE(world->entities.has("mob1")) << "but gets no view";
  EXPECT_FALSE(world->mobs.has("mob2"));
  EXPECT_FALSE(world->arrows.has("a1")) << "a keyed kind's entry that is no record";
  EXPECT_FALSE(world->drops.has("d1")) << "a null entry";
  EXPECT_FALSE(world->drops.has("d2")) << "a drop that holds no stack goes in its first run";
  EXPECT_TRUE(world->enderCrystals.has("e1")) << "outside the End a crystal waits";
  EXPECT_FALSE(world->entities.has("e1"));
}

TEST_F(EntityPass, RunsTakeASnapshotOfTheViews) {
  // Must stand before the first pass, since a view's class is looked up when the view is made.
  // While it lives, arrows become probes that only log their ids and call onRun.
  varnel_test::ProbeClass arrows("entities.Entity_Projectile");
  world->arrows.set("a1", at(1, -12));
  world->arrows.set("a2", at(2, -12));
  world->arrows.set("a3", at(3, -12));
  // The first arrow shoots a new one and takes the third away.
  ProbeEntity::onRun = [this](ProbeEntity& view) {
    // Only a1 acts, and only while a4 does not exist yet, so the change happens once, in the
    // middle of the runs.
    if (view.id != "a1" || world->arrows.has("a4")) return;
    world->arrows.set("a4", at(4, -12));
    // The snapshot holds a1, a2 and a3. Taking a3 out during a1's run means the pass must check
    // that a view is still there before running it, or a3 would be logged too.
    game->removeEntity("a3", world->arrows);
  };
  game->runWorldLogic();
  EXPECT_EQ(ProbeEntity::runs, (std::vector<std::string>{"a1", "a2"})) << "made and run in one frame; a3 gone";
  EXPECT_FALSE(world->arrows.has("a3"));
  EXPECT_FALSE(world->entities.has("a4")) << "an arrow added during the runs waits for the next frame";

  // The log is static and grows over passes, so it is emptied to show the second frame alone.
  ProbeEntity::runs.clear();
  // A run may remove its own view: the pass holds it meanwhile.
  ProbeEntity::onRun = [](ProbeEntity& view) {
    if (view.id == "a2") view.remove();
  };
  game->runWorldLogic();
  // a2 is still listed because a probe logs its id before it calls onRun. a4 comes last: its view
  // was made at the start of this pass, behind the older ones.
  EXPECT_EQ(ProbeEntity::runs, (std::vector<std::string>{"a1", "a2", "a4"}));
  EXPECT_FALSE(world->arrows.has("a2"));
  EXPECT_FALSE(world->entities.has("a2"));
}

// Kept as the game has it: the pass makes views for records but never checks that a view's record
// is still there, so a record deleted from its map behind the pass's back leaves its view running
// until something removes the view itself (removeEntity does both).
TEST_F(EntityPass, ARecordDeletedFromItsMapDirectlyLeavesItsViewRunning) {
  varnel_test::ProbeClass arrows("entities.Entity_Projectile");
  world->arrows.set("a1", at(1, -12));
  game->runWorldLogic();
  ASSERT_TRUE(world->entities.has("a1"));
  // Goes to the map itself instead of through removeEntity, so world->entities is not told.
  world->arrows.remove("a1");
  ProbeEntity::runs.clear();
  game->runWorldLogic();
  EXPECT_EQ(ProbeEntity::runs, (std::vector<std::string>{"a1"}));
  EXPECT_TRUE(world->entities.has("a1"));
  EXPECT_FALSE(world->arrows.has("a1")) << "no new record is made for it";
}

TEST_F(EntityPass, OnlyEntityViewsRun) {
  varnel_test::ProbeClass arrows("entities.Entity_Projectile");
  world->arrows.set("a1", at(1, -12));
  // Two ways of not being an entity view: this is an object of another type, the next entry is a
  // plain number with no object at all. The pass must skip both without failing and leave this one
  // in the map.
  world->entities.set("bobber_char", Dyn::instance(quorant::makeRef<quorant::RecordObject>()));
  world->entities.set("odd", Dyn(3));
  game->runWorldLogic();
  EXPECT_EQ(ProbeEntity::runs, (std::vector<std::string>{"a1"}));
  EXPECT_TRUE(world->entities.has("bobber_char"));
}

TEST_F(EntityPass, AHeldBalloonGetsOneRecordUnderItsHandKey) {
  // The record as the pass makes it: a balloon that stands still.
  varnel_test::ProbeClass balloons("entities.Entity_Balloon");
  world->set_selectedInventoryItem(2);
  // The level is part of the key's name. The higher one is put first, so code that simply kept the
  // last level found would give 1 and fail.
  Dyn extras = Dyn::record({{"type", "red"}, {"unbreaking3", "enchant"}, {"unbreaking1", "enchant"}});
  // Slot 2 gives the key Hand2Ofchar. The damage of 3 leaves a life of 10 - 3 = 7.
  world->setInventoryItem(2, varnel::Game::item("bl", 1, Dyn(3), extras));
  world->worldX = 12;
  world->worldY = -40;
  game->runWorldLogic();
  ASSERT_EQ(world->balloons.keys(), (std::vector<std::string>{"Hand2Ofchar"}));
  Dyn balloon = world->balloons.get("Hand2Ofchar");
  // The order of the keys is compared as well as their names; unbreaking comes last and is there
  // only when the item has a level.
  EXPECT_EQ(balloon.keys(),
            (std::vector<std::string>{"x", "y", "speedX", "speedY", "stringX", "stringY", "stringSpeedX",
                                      "stringSpeedY", "attached", "life", "type", "inventory", "unbreaking"}));
  EXPECT_EQ(balloon.get("x").asFloat(), 12);
  // One block above the holder's y of -40, as y grows downward, while the string's end starts at
  // the holder's own y.
  EXPECT_EQ(balloon.get("y").asFloat(), -41);
  // The type is checked apart from the value, since an integer -15 and a float -15 are different
  // kinds of Dyn.
  EXPECT_TRUE(balloon.get("speedY").isInt());
  EXPECT_EQ(balloon.get("speedY").asInt(), -15);
  EXPECT_EQ(balloon.get("stringY").asFloat(), -40);
  EXPECT_EQ(balloon.get("attached").get("type").toString(), "player");
  EXPECT_EQ(balloon.get("attached").get("id").toString(), "char");
  EXPECT_EQ(balloon.get("life").asFloat(), 7) << "the table's life 10 less the item's damage";
  EXPECT_EQ(balloon.get("type").toString(), "red");
  EXPECT_EQ(balloon.get("inventory").get("slot").asInt(), 2);
  EXPECT_EQ(balloon.get("inventory").get("of").toString(), "char");
  EXPECT_EQ(balloon.get("unbreaking").asInt(), 3) << "the highest level present";
  EXPECT_TRUE(world->entities.has("Hand2Ofchar")) << "its view comes in the same pass";

  for (int i = 0; i < 3; ++i) game->runWorldLogic();
  EXPECT_EQ(world->balloons.size(), 1u);
  EXPECT_TRUE(world->balloons.get("Hand2Ofchar").same(balloon)) << "nothing is rebuilt";

  // A plain balloon in another slot: white, no unbreaking.
  world->setInventoryItem(4, varnel::Game::item("bl", 1, Dyn(0), Dyn::record()));
  world->set_selectedInventoryItem(4);
  game->runWorldLogic();
  Dyn plain = world->balloons.get("Hand4Ofchar");
  EXPECT_EQ(plain.get("type").toString(), "white");
  EXPECT_EQ(plain.get("life").asFloat(), 10);
  // The key must be absent, not present with level 0.
  EXPECT_FALSE(plain.has("unbreaking"));
}

TEST_F(EntityPass, RemoveEntityAndGetMobGoThroughTheViews) {
  world->mobs.set("mob1", Dyn::record({{"type", "cow"}, {"x", 3}, {"y", -10}}));
  EXPECT_FALSE(game->getMob("mob1")) << "no view before a pass";
  game->runWorldLogic();
  // This Ref keeps the mob alive after removeEntity drops it from the world, which is what allows
  // quadPositions to be read afterwards.
  quorant::Ref<varnel::Entity_Mob> mob = game->getMob("mob1");
  ASSERT_TRUE(mob);
  EXPECT_EQ(mob->id, "mob1");
  EXPECT_EQ(mob->get_x(), 3);
  EXPECT_EQ(game->getMob("mob1").get(), mob.get()) << "the stored view, not a fresh handle";
  EXPECT_FALSE(game->getMob("nobody"));

  // Gives the view quads before the removal, so that the check for an empty list has something to
  // prove.
  mob->render(2);
  // The burning mark is kept in a map of its own under the same id; removeEntity has to clear it
  // along with the view and the record.
  world->burningEntities.set("mob1", Dyn(true));
  game->removeEntity("mob1", world->mobs);
  EXPECT_TRUE(mob->quadPositions.empty()) << "its quads are given back";
  EXPECT_FALSE(world->entities.has("mob1"));
  EXPECT_FALSE(world->mobs.has("mob1"));
  EXPECT_FALSE(world->burningEntities.has("mob1"));
  EXPECT_FALSE(game->getMob("mob1"));
}

TEST_F(EntityPass, TheViewsGoWithTheWorldScreen) {
  world->carts.set("c1", at(1, -10));
  game->runWorldLogic();
  world->entities.set("bobber_char", Dyn::instance(quorant::makeRef<quorant::RecordObject>()));
  ASSERT_TRUE(world->entities.has("c1"));
  // Destroys the game while the world lives on. Views hold a plain pointer to their game, so they
  // must leave the world here, while objects that are not entity views may stay.
  game.reset();
  EXPECT_FALSE(world->entities.has("c1")) << "it pointed at the screen";
  EXPECT_TRUE(world->entities.has("bobber_char"));
  EXPECT_TRUE(world->carts.has("c1")) << "the record stays";
  game = makeGame(world);
  // The record of c1 survived, so the new game's first pass makes a fresh view from it, pointing
  // at the new game.
  game->runWorldLogic();
  EXPECT_EQ(dynamic_cast<Entity_Base&>(world->entities.get("c1").object()).game, game.get());
}

TEST_F(EntityPass, BalloonsWearByTheirUnbreakingLevel) {
  struct Case {
    int32_t unbreaking;
    double r;
    bool wears;
  };
  // The chance of a point is 1 / (u^1.5 + 1): 1, 0.5, 0.261204, 0.161390, 0.111111; a draw just
  // below it wears, one at it does not.
  std::vector<Case> cases;
  for (int32_t u = 0; u <= 4; ++u) {
    const double chance = 1 / (std::pow(u, 1.5) + 1);
    cases.push_back({u, chance - 1e-9, true});
    // Level 0 has a chance of 1, so there is no draw at the limit to test; levels 1 to 4 get both
    // cases, nine in all. At level 1, a draw just under 0.5 takes life from 10 to 9 and a draw of
    // 0.5 leaves it at 10.
    if (chance < 1) cases.push_back({u, chance, false});
  }
  for (const Case& c : cases) {
    // A new record for each case, so life starts at 10 every time and wear does not add up.
    world->balloons.set("b", Dyn::record({{"life", 10}, {"unbreaking", c.unbreaking}}));
    varnel_test::scriptRandom({c.r});
    game->damageEntity(world->balloons, "b");
    Dyn life = world->balloons.get("b").get("life");
    EXPECT_TRUE(life.isInt()) << c.unbreaking;
    EXPECT_EQ(life.asInt(), c.wears ? 9 : 10) << c.unbreaking << " at " << c.r;
  }
  // Without unbreaking every point wears; a life kept as a float stays one.
  world->balloons.set("b", Dyn::record({{"life", 10.5}}));
  // One draw for each point of damage. With no level the chance is 1, so even 0.9 wears each time:
  // 10.5 - 3 = 7.5.
  varnel_test::scriptRandom({0.9, 0.9, 0.9});
  game->damageEntity(world->balloons, "b", 3);
  EXPECT_EQ(world->balloons.get("b").get("life").asFloat(), 7.5);
  // Other maps, amounts below 1 and missing records: nothing, and no draw.
  varnel_test::scriptRandom({});
  // Uses the same key and a life field of its own, so only the map passed in tells this call from
  // one that would wear.
  world->carts.set("b", Dyn::record({{"life", 10}}));
  game->damageEntity(world->carts, "b", 3);
  game->damageEntity(world->balloons, "b", 0);
  game->damageEntity(world->balloons, "missing", 2);
  EXPECT_EQ(world->carts.get("b").get("life").asInt(), 10);
  EXPECT_EQ(world->balloons.get("b").get("life").asFloat(), 7.5);
}

}  // namespace
