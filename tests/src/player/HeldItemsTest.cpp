// The held-item chain of a right press: the rows that start a use, bottles and buckets, fire and
// portals, armour, tilling, command books, crops and lily pads, the throws and vehicles with the
// records they make, the items used on mobs, and a press without a target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/XpOrbRecord.hpp"
#include "quorant/Random.hpp"
#include "src/player/MouseFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using quorant::Point;

class HeldItems : public MouseFixture {
 protected:
  void SetUp() override {
    MouseFixture::SetUp();
    world->food = 500;
  }
  // One right press with the held kind aimed at a cell (targets as the frame would find them).
  void press(const char* type, int32_t x, int32_t y, Dyn extras = Dyn::record(), int32_t count = 5) {
    game->itemUse.itemUseAnimationTimer = -1;
    game->gCMTimer = 15;
    rightPress(*game, type, x, y, std::move(extras), count, Target::POINTED);
  }
  bool using_() const { return game->itemUse.itemUseAnimationTimer >= 0; }
  static std::string onlyKey(const Dyn& map) { return map.size() == 1 ? map.keys()[0] : std::string(); }
};

TEST_F(HeldItems, TheRowsThatStartAUse) {
  struct Case {
    const char* type;
    int32_t mode;
    bool arrows;
    bool starts;
  };
  const Case cases[] = {
      {"mbk", 0, false, true}, {"dtb", 0, false, true},   {"egg", 0, false, true},   {"fireegg", 0, false, true},
      {"ep", 0, false, true},  {"spear", 0, false, true}, {"bshur", 0, false, true}, {"bow", 0, false, false},
      {"bow", 0, true, true},  {"bow", 1, false, true},   {"ap", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " mode " << c.mode);
    world->gamemode = c.mode;
    world->setInventoryItem(5, c.arrows ? varnel::Game::item("arrow", 3) : varnel::Game::emptyItem());
    press(c.type, 22, 10);
    EXPECT_EQ(using_(), c.starts);
  }
  // A carrot aimed at stone is eaten and not planted; over farmland it is planted.
  world->gamemode = 0;
  press("carrot", 22, 9);
  EXPECT_TRUE(using_());
  EXPECT_EQ(world->getFG(22, 10), "air");
  world->food = 1000;
  press("carrot", 22, 9);
  EXPECT_FALSE(using_()) << "a full player does not eat";
  world->setFG(22, 9, "farm");
  press("carrot", 22, 10);
  EXPECT_EQ(world->getFG(22, 10), "carrot");
  EXPECT_EQ(heldCount(), 4);
}

TEST_F(HeldItems, BottlesAndBuckets) {
  // An empty bottle on water costs a bottle in creative too and drops a water bottle.
  world->setFG(22, 10, "wr");
  world->water.set(22, 10, Dyn::array({Dyn(10), Dyn(10)}));
  world->gamemode = 1;
  press("potion", 22, 10, Dyn::record({{"type", "empty"}}));
  EXPECT_EQ(heldCount(), 4);
  ASSERT_EQ(world->drops.size(), 1u);
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);

  // An empty bucket takes lava; in creative a full one used on lava removes it and stays full.
  world->gamemode = 0;
  world->setFG(22, 10, "la");
  world->water.set(22, 10, Dyn::array({Dyn(10), Dyn(10)}));
  press("bk", 22, 10);
  EXPECT_EQ(heldType(), "lbk");
  EXPECT_EQ(world->getFG(22, 10), "air");
  world->gamemode = 1;
  world->setFG(22, 10, "la");
  world->water.set(22, 10, Dyn::array({Dyn(10), Dyn(10)}));
  press("wbk", 22, 10);
  EXPECT_EQ(heldType(), "wbk");
  EXPECT_EQ(world->getFG(22, 10), "air");

  // A cow with babyTimer 0 is milked.
  world->gamemode = 0;
  mob("cow1", "cow", 22.5, Dyn::record({{"babyTimer", 0}}));
  press("bk", 22, 10);
  EXPECT_EQ(heldType(), "mbk");
  world->mobs.remove("cow1");

  // Without any target a bucket does nothing at all, not at cell (0, 0).
  world->setFG(0, 0, "wr");
  game->mouseWorldPosition = Point(1e300, 0);
  world->setInventoryItem(0, varnel::Game::item("bk", 1));
  game->closestMinableBlock = game->getClosestBlock();
  game->mouse.rMouseD = 1;
  game->mineAndPlaceCode();
  EXPECT_EQ(heldType(), "bk");
  EXPECT_EQ(world->getFG(0, 0), "wr");
}

TEST_F(HeldItems, FlintAndSteelLightsFiresAndPortals) {
  // A block that burns with air above: the fire goes on top.
  world->setFG(22, 10, "wd");
  press("fas", 22, 10);
  EXPECT_EQ(world->getFG(22, 11), "fire");
  world->setFG(22, 11, "air");
  world->setFG(22, 10, "air");
  press("fas", 22, 9);
  EXPECT_EQ(world->getFG(22, 10), "air") << "stone does not burn";

  // A frame of portal stone: lit from either end, two cells wide; blocked inside, a plain fire.
  auto frame = [&] {
    for (int32_t x = 21; x <= 24; ++x) world->setFG(x, 9, "portalstone");
    world->setFG(21, 10, "portalstone");
    world->setFG(24, 10, "portalstone");
    world->setFG(22, 10, "air");
    world->setFG(23, 10, "air");
  };
  for (int32_t x : {22, 23}) {
    frame();
    press("fas", x, 10);
    EXPECT_EQ(world->getFG(22, 10), "portal") << x;
    EXPECT_EQ(world->getFG(23, 10), "portal") << x;
  }
  EXPECT_EQ(world->achieve.get(31).asInt(), 1);
  frame();
  world->setFG(23, 10, "r");
  press("fas", 22, 10);
  EXPECT_EQ(world->getFG(22, 10), "fire");

  // On a mob: it burns.
  for (int32_t x = 21; x <= 24; ++x) world->setFG(x, 10, "air");
  mob("pig1", "pig");
  press("fas", 22, 10);
  EXPECT_TRUE(world->burningEntities.has("pig1"));
}

// A target the pointer does not have is no cell: cell (0, 0) holds what each kind would act on,
// and nothing acts on it. The pointer is off the world, or (for the kinds that also need the cell
// under the pointer) on the right block while a click on something else used the target up.
TEST_F(HeldItems, AMissingTargetIsNoCell) {
  struct Case {
    const char* type;
    Dyn extras;
    const char* atOrigin;
    const char* underPointer;  // at (22, 10); null for a pointer off the world
    int32_t countAfter;
  };
  const Case cases[] = {
      {"bk", Dyn::record(), "wr", nullptr, 5},
      {"potion", Dyn::record({{"type", "empty"}}), "wr", nullptr, 5},
      {"raft", Dyn::record(), "wr", nullptr, 5},
      {"eoe", Dyn::record(), "pf", nullptr, 4},  // no frame in the way: the eye flies
      {"cartchest", Dyn::record(), "rail", "rail", 5},
      {"WoodenHoe", Dyn::record(), "dt", "dt", 5},
      {"r", Dyn::record(), "fncg", nullptr, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PointedBlock& origin = plant(0, 0, c.atOrigin);
    world->water.set(0, 0, Dyn::array({Dyn(10), Dyn(10)}));
    world->setFG(22, 10, c.underPointer ? c.underPointer : "air");
    hold(c.type, 5, c.extras);
    game->mouseWorldPosition = c.underPointer ? Point(22.5, -10.5) : Point(1e300, 0);
    pressRight(*game, Target::NONE);
    EXPECT_EQ(world->getFG(0, 0), c.atOrigin);
    EXPECT_EQ(origin.uses, 0);
    EXPECT_EQ(heldType(), c.type);
    EXPECT_EQ(heldCount(), c.countAfter);
    EXPECT_EQ(world->drops.size(), 0u);
    EXPECT_EQ(world->rafts.size(), 0u);
    EXPECT_EQ(world->carts.size(), 0u);
    if (c.underPointer) {
      EXPECT_EQ(world->getFG(22, 10), c.underPointer);
    }
  }

  // A balloon let go with no target floats free, not tied to the fence at (0, 0).
  world->setFG(0, 0, "fnc");
  world->balloons.set("Hand0Ofchar", Dyn::record({{"attached", Dyn::record({{"type", "player"}})}}));
  hold("bl", 1);
  game->mouseWorldPosition = Point(1e300, 0);
  pressRight(*game, Target::NONE);
  Dyn balloon = world->balloons.get(onlyKey(world->balloons));
  ASSERT_TRUE(balloon.isKeyed());
  EXPECT_TRUE(balloon.get("attached").isNull());
}

TEST_F(HeldItems, ArmourHoesCommandBooksAndLilyPads) {
  Dyn extras = Dyn::record({{"protection1", "enchant"}});
  press("LeatherCap", 22, 10, extras);
  Dyn worn = world->armors.get(0);
  EXPECT_EQ(worn.get(0).toString(), "LeatherCap");
  EXPECT_TRUE(worn.get(2).has("protection1"));
  EXPECT_FALSE(worn.get(2).same(extras)) << "a copy, not the item's record";
  EXPECT_EQ(heldType(), "air");
  press("IronCap", 22, 10);
  EXPECT_EQ(heldType(), "IronCap") << "not over a worn cap";

  world->setFG(22, 9, "dt");
  press("WoodenHoe", 22, 9);
  EXPECT_EQ(world->getFG(22, 9), "farm");
  world->setFG(22, 9, "dtg");
  press("WoodenHoe", 22, 9);
  EXPECT_EQ(world->getFG(22, 9), "dtg");

  std::vector<std::string> commands;
  varnel::Game::commandProbe = [&commands](std::string_view line) { commands.emplace_back(line); };
  press("cbook", 22, 10, Dyn::record({{"command", "/time set 0"}, {"uses", 1}}), 1);
  EXPECT_EQ(commands, std::vector<std::string>{"/time set 0"});
  EXPECT_EQ(heldType(), "air") << "its last use";
  press("cbook", 22, 10, Dyn::record({{"command", "/weather clear"}}), 1);
  EXPECT_EQ(heldType(), "cbook");
  EXPECT_EQ(commands.size(), 2u);
  // A count of uses goes down by whole uses and keeps its kind.
  press("cbook", 22, 10, Dyn::record({{"command", "/weather clear"}, {"uses", 3}}), 1);
  Dyn uses = world->inventoryItem(0).get(3).get("uses");
  EXPECT_TRUE(uses.isInt());
  EXPECT_EQ(uses.asInt(), 2);

  // A lily pad goes on full water, without an achievement.
  world->setFG(22, 9, "wr");
  world->water.set(22, 9, Dyn::array({Dyn(10), Dyn(10)}));
  press("lp", 22, 9);
  EXPECT_EQ(world->getFG(22, 10), "lp");
  EXPECT_EQ(heldCount(), 4);
  EXPECT_NE(world->achieve.get(1).asInt(), 1);
}

TEST_F(HeldItems, ThrowsAndVehiclesMakeTheirRecords) {
  game->rotAngle = 0;
  press("snowb", 22, 10);
  Dyn ball = world->snowballs.get(onlyKey(world->snowballs));
  ASSERT_TRUE(ball.isKeyed());
  EXPECT_TRUE(onlyKey(world->snowballs).starts_with("snowball"));
  EXPECT_DOUBLE_EQ(ball.get("x").asFloat(), 20.5 + 20.0 / 30);
  EXPECT_DOUBLE_EQ(ball.get("speedX").asFloat(), 10);
  EXPECT_DOUBLE_EQ(ball.get("cooldown").asFloat(), 20);
  EXPECT_EQ(ball.get("shotBy").toString(), "char");
  EXPECT_EQ(heldCount(), 4);

  // A raft on land does nothing; on water the player rides it through the next step.
  press("raft", 22, 9);
  EXPECT_EQ(world->rafts.size(), 0u);
  world->setFG(22, 9, "wr");
  world->water.set(22, 9, Dyn::array({Dyn(10), Dyn(10)}));
  // Pressed inside a frame: that frame's player step already finds the raft it boarded (a
  // step that found none would let go of it).
  game->ranWorldLogicOnce = true;
  hold("raft", 5);
  aim(22, 9);
  game->placeDelay = 6;
  game->mouse.rMouseD = 1;
  game->inGame();
  game->mouse.rMouseD = 0;
  EXPECT_EQ(world->riding, "raft500000000");
  ASSERT_EQ(world->rafts.size(), 1u);
  EXPECT_EQ(onlyKey(world->rafts), "raft500000000");
  // Placed at the cell's corner with the player on it; that frame's entity pass already floated it.
  const varnel::RaftRecord placed(world->rafts.get("raft500000000"));
  EXPECT_EQ(placed.id(), "raft500000000");
  EXPECT_EQ(placed.x(), 22);
  EXPECT_TRUE(placed.riddenByPlayer());
  EXPECT_LT(placed.ySpeed(), 0) << "rising on the water";
  EXPECT_LT(placed.y(), -9);
  game->inGame();
  EXPECT_EQ(world->riding, "raft500000000");

  // A cart needs a rail under the pointer.
  world->riding.clear();
  world->setFG(22, 9, "r");
  press("cartchest", 22, 9);
  EXPECT_EQ(world->carts.size(), 0u);
  world->setFG(22, 10, "rail");
  press("cartchest", 22, 10);
  Dyn cart = world->carts.get(onlyKey(world->carts));
  ASSERT_TRUE(cart.isKeyed());
  EXPECT_EQ(cart.get("type").toString(), "chest");
  EXPECT_DOUBLE_EQ(cart.get("x").asFloat(), 22.5);
  EXPECT_DOUBLE_EQ(cart.get("y").asFloat(), -10);

  // The held balloon gets an id of its own and ties to the fence it is let go at.
  world->rafts = Dyn::map();  // vehicles under the pointer would take the press first
  world->carts = Dyn::map();
  world->setFG(22, 10, "fnc");
  world->balloons.set("Hand0Ofchar",
                      Dyn::record({{"attached", Dyn::record({{"type", "player"}, {"id", "char"}})}, {"life", 3}}));
  press("bl", 22, 10);
  std::string id = onlyKey(world->balloons);
  EXPECT_TRUE(id.starts_with("balloon"));
  EXPECT_EQ(world->balloons.get(id).get("attached").get("type").toString(), "block");
  EXPECT_EQ(game->renamedBalloons.get("Hand0Ofchar").toString(), id);
  EXPECT_EQ(heldType(), "air");

  // The eye of ender flies only in the overworld.
  world->sceneNum = 2;
  press("eoe", 22, 11);
  EXPECT_EQ(heldCount(), 5);
  world->sceneNum = 1;
  press("eoe", 22, 11);
  EXPECT_EQ(heldCount(), 4);
  bool eye = false;
  for (const std::string& key : world->entities.keys()) eye = eye || key.starts_with("eyeOfEnder");
  EXPECT_TRUE(eye);
}

// The rows not met above, one case each: what the branch did, and whether the press went on.
TEST_F(HeldItems, TheRemainingRowsOneCaseEach) {
  auto onlyRecord = [](const Dyn& map) { return map.size() == 1 ? map.get(map.keys()[0]) : Dyn(); };
  game->rotAngle = 0;

  // A potion with an effect is drunk, and no bottle is filled.
  press("potion", 22, 10, Dyn::record({{"type", "speed"}}));
  EXPECT_TRUE(using_());
  EXPECT_EQ(world->drops.size(), 0u);

  // A spawn egg hatches its kind, named, in the middle of the cell; in adventure mode an egg that
  // may not go there only locks the button.
  Dyn egg = Dyn::record({{"type", "pig"}, {"nameChange", "Babe"}});
  press("megg", 22, 10, egg);
  Dyn hatched = onlyRecord(world->mobs);
  ASSERT_TRUE(hatched.isKeyed());
  EXPECT_EQ(hatched.get("type").toString(), "pig");
  EXPECT_EQ(hatched.get("name").toString(), "Babe");
  EXPECT_DOUBLE_EQ(hatched.get("x").asFloat(), 22.5);
  EXPECT_DOUBLE_EQ(hatched.get("y").asFloat(), -10.5);
  EXPECT_EQ(heldCount(), 4);
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  world->mobs = Dyn::map();
  world->gamemode = 2;
  egg.set("canPlaceOn", Dyn::array({Dyn("nothing here")}));
  press("megg", 22, 10, egg);
  EXPECT_EQ(world->mobs.size(), 0u);
  EXPECT_EQ(heldCount(), 5);
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  world->gamemode = 0;

  // A bottle of enchanting: 1000 experience two blocks along the aim, and the empty bottle back;
  // in creative the bottle stays and none comes back.
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "bottle of enchanting, mode " << mode);
    world->gamemode = mode;
    world->drops = Dyn::map();
    world->xpOrbs = Dyn::map();
    press("boe", 22, 10);
    // The experience is split into orbs, every one made at that place.
    ASSERT_GE(world->xpOrbs.size(), 1u);
    double total = 0;
    for (const std::string& id : world->xpOrbs.keys()) {
      const varnel::XpOrbRecord orb(world->xpOrbs.get(id));
      EXPECT_NEAR(orb.x(), 20.5 + 2, 1) << id;
      EXPECT_NEAR(orb.y(), -11, 1) << id;
      total += orb.amountValue().asFloat();
    }
    EXPECT_DOUBLE_EQ(total, 1000);
    EXPECT_EQ(heldCount(), mode == 1 ? 5 : 4);
    Dyn bottle = onlyRecord(world->drops);
    if (mode == 1) {
      EXPECT_TRUE(bottle.isNull());
    } else {
      const varnel::DropRecord record(bottle);
      ASSERT_TRUE(record.exists());
      EXPECT_EQ(record.ty(), "potion");
      EXPECT_EQ(record.extra().get("type").toString(), "empty");
    }
  }
  world->gamemode = 0;

  // A fishing rod makes the player's one bobber, once.
  press("fr", 22, 10);
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  Dyn bobber = world->entities.get("bobber_char");
  ASSERT_FALSE(bobber.isNull());
  press("fr", 22, 10);
  EXPECT_TRUE(world->entities.get("bobber_char").same(bobber));
  world->entities.remove("bobber_char");

  // Seeds go only onto farmland: over stone the press ends without planting.
  press("seed", 22, 10);
  EXPECT_EQ(world->getFG(22, 10), "air");
  EXPECT_EQ(heldCount(), 5);
  world->setFG(22, 9, "farm");
  press("seed", 22, 10);
  EXPECT_EQ(world->getFG(22, 10), "seed");
  EXPECT_EQ(heldCount(), 4);

  // Seaweed goes into full water only; into other water the press ends.
  world->setFG(23, 9, "sd");
  world->setFG(23, 10, "wr");
  world->water.set(23, 10, Dyn::array({Dyn(5), Dyn(5)}));
  press("sw", 23, 10);
  EXPECT_EQ(world->getFG(23, 10), "wr");
  EXPECT_EQ(heldCount(), 5);
  world->water.set(23, 10, Dyn::array({Dyn(10), Dyn(10)}));
  press("sw", 23, 10);
  EXPECT_EQ(world->getFG(23, 10), "sw");
  EXPECT_EQ(heldCount(), 4);
}

TEST_F(HeldItems, ItemsUsedOnMobs) {
  Dyn sheep = mob("sheep1", "sheep", 22.5, Dyn::record({{"color", "white"}}));
  press("dye", 22, 10, Dyn::record({{"type", "red"}}));
  EXPECT_EQ(sheep.get("color").toString(), "red");
  EXPECT_EQ(heldCount(), 4);
  press("dye", 22, 10, Dyn::record({{"type", "rainbow"}}));
  EXPECT_EQ(sheep.get("color").toString(), "red");
  press("ink", 22, 10);
  EXPECT_EQ(sheep.get("color").toString(), "black");
  press("bonem", 22, 10);
  EXPECT_EQ(sheep.get("color").toString(), "white");
  press("tag", 22, 10, Dyn::record({{"nameChange", "Dolly"}}));
  EXPECT_EQ(sheep.get("name").toString(), "Dolly");
  world->mobs.remove("sheep1");

  Dyn pig = mob("pig1", "pig", 22.5, Dyn::record({{"babyTimer", 0}}));
  press("saddle", 22, 10);
  EXPECT_EQ(pig.get("saddleItem").get(0).toString(), "saddle");
  EXPECT_EQ(heldType(), "air");
  world->mobs.remove("pig1");

  Dyn moo = mob("cow1", "cow", 22.5, Dyn::record({{"variant", "mooshroom"}}));
  press("bowl", 22, 10);
  EXPECT_EQ(heldType(), "soup");
  EXPECT_EQ(heldCount(), 5) << "the whole stack";
  world->mobs.remove("cow1");

  // Taming takes a bone a try and succeeds when int(r x 3) is 0.
  Dyn wolf = mob("wolf1", "wolf");
  world->wolfNum = 2;
  press("bone", 22, 10);
  EXPECT_FALSE(wolf.get("tamed").truthy());
  EXPECT_EQ(heldCount(), 4);
  quorant::Random::setSource([] { return 0.2; });
  press("bone", 22, 10);
  EXPECT_TRUE(wolf.get("tamed").truthy());
  EXPECT_EQ(wolf.get("tamedBy").toString(), "char");
  EXPECT_EQ(world->wolfNum, 1);
  // Fed when hurt.
  wolf.set("health", Dyn(12));
  press("beef", 22, 10);
  EXPECT_EQ(wolf.get("health").asFloat(), 17);

  int sheared = 0;
  varnel::Entity_Mob::shearForTests = [&sheared](std::string_view) { return ++sheared > 0; };
  mob("sheep2", "sheep");
  world->mobs.remove("wolf1");
  world->setInventoryItem(0, varnel::Game::item("Shear", 1));
  press("Shear", 22, 10);
  EXPECT_EQ(sheared, 1);
}

}  // namespace
}  // namespace varnel_test
