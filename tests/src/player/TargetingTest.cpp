// The pointer's targets on a hand-made grid: reach against the block step's reach, the samples
// along the aim, and the clicks that rafts, fireballs, carts, balloons and ender crystals take
// before any block does.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/Entity_EHC.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using quorant::Point;

// World y grows downward while grid rows count upward, so a point's row is the floor of minus y: y
// -9.5 lies in row 9. Each test puts records in the world's tables, sets the button counters, then
// calls the targeting methods directly, without running a frame. Nothing resets the press state
// between two calls, so a test that needs a fresh press clears it by hand.
class Targeting : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadSound("pop");
    world->gamemode = 0;
    // The player stands at (20.5, -10), its leg cell (20, 11); stone fills rows 0 to 9.
    game->mouseWorldPosition = Point(21.5, -9.5);  // cell (21, 9), 2.2 cells away
    // All 45 slots start empty so that the balloon test can predict which slot is the first free
    // one.
    for (int32_t slot = 0; slot < 45; ++slot) world->setInventoryItem(slot, varnel::Game::emptyItem());
    coin(0.2);
  }
  // Every chance draws r: below 0.5 turns a hit vehicle the plus way.
  static void coin(double r) {
    // The source is a constant, so every later draw gives r until the next call of coin, however
    // many draws the code makes.
    quorant::Random::setSource([r] { return r; });
  }
  // The counter is 1 on the first frame of a press and higher while it is held. The other button
  // is cleared so that just one action can answer, but the two waitTill flags stay as they were.
  void leftPress() {
    game->mouse.mouseD = 1;
    game->mouse.rMouseD = 0;
  }
  void rightPress() {
    game->mouse.mouseD = 0;
    game->mouse.rMouseD = 1;
  }
  // A view of an entity with the given number fields, as the entity pass makes one.
  quorant::Object& view(const std::string& id, std::initializer_list<std::pair<const char*, double>> fields) {
    auto object = quorant::makeRef<quorant::RecordObject>();
    for (const auto& [name, value] : fields) object->setField(name, Dyn(value));
    world->entities.set(id, Dyn::instance(object));
    return *object;
  }
  // Reads the view and not the record: a raft's damage and rotation live on the view, while its
  // position and rider are in the world's raft table.
  double field(const std::string& id, const char* name) {
    return world->entities.get(id).object().getField(name).asFloat();
  }
  // An empty target means that an entity took the click, but it is also the answer when the
  // pointer is out of reach. The check therefore proves something only with the pointer on a block
  // within reach, such as the stone cell (21, 9) from SetUp.
  static bool used(const std::optional<varnel::BlockTarget>& target) { return !target; }
  std::string typeAt(int32_t slot) { return world->inventoryItem(slot).get(0).toString(); }
};

TEST_F(Targeting, ReachIsFourForTheSelectionAndFiveForTheBlockStep) {
  struct Case {
    Point pointer;
    bool selected, target;
  };
  // Distance counts in whole cells from the leg cell (20, 11): y -7.5 is row 7, so 11 - 7 = 4, the
  // last row that can be selected. Row 6 at distance 5 is left to the block step alone.
  const Case cases[] = {
      {{20.5, -7.5}, true, true},     // 4 cells straight down
      {{20.5, -6.5}, false, true},    // 5 cells
      {{20.5, -5.5}, false, false},   // 6 cells
      {{1e300, -9.5}, false, false},  // out of range reads as nothing
      {{std::nan(""), -9.5}, false, false},
  };
  for (const Case& c : cases) {
    game->mouseWorldPosition = c.pointer;
    EXPECT_EQ(game->selectedBlock().has_value(), c.selected) << c.pointer.y;
    std::optional<varnel::BlockTarget> target = game->getClosestBlock();
    EXPECT_EQ(target.has_value(), c.target) << c.pointer.y;
  }
  game->mouseWorldPosition = Point(20.25, -7.75);
  std::optional<varnel::BlockTarget> target = game->getClosestBlock();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->cell.x, 20);
  EXPECT_EQ(target->cell.y, 7);
  // The offsets are the cell's corner minus the pointer, with y turned into rows: 20 - 20.25 =
  // -0.25 and 7 - 7.75 = -0.75.
  EXPECT_DOUBLE_EQ(target->fx, -0.25);
  EXPECT_DOUBLE_EQ(target->fy, -0.75);

  // A player far outside the grid reaches nothing.
  world->worldX = 1e300;
  EXPECT_FALSE(game->selectedBlock());
  EXPECT_FALSE(game->getClosestBlock());
}

TEST_F(Targeting, TheAimIsTakenFromOneBlockAboveTheFeet) {
  // The aim starts at (20.5, -11), one above the player's y of -10, so a pointer at y -11 is level
  // with it and gives angle 0.
  game->mouseWorldPosition = Point(22.5, -11);
  EXPECT_DOUBLE_EQ(game->getRotAngle(), 0);
  game->mouseWorldPosition = Point(20.5, -14);
  EXPECT_DOUBLE_EQ(game->getRotAngle(), -std::numbers::pi / 2);  // straight up: y grows downward
  // The call also stores its result in rotAngle, the field that the line of sight and the fireball
  // and balloon hits work from.
  EXPECT_DOUBLE_EQ(game->rotAngle, -std::numbers::pi / 2);
}

TEST_F(Targeting, TheLineOfSightStopsBeforeTheFirstObstacle) {
  // Aimed to the right from (20.5, -11): samples at 0.8, 1.0667 ... 3.4667 blocks.
  game->rotAngle = 0;
  struct Case {
    int32_t column;  // a stone column in row 11; 0 for none
    const char* id;
    int32_t expected;  // the column of the result; -1 for null
    int32_t orLast;
  };
  // Samples are 0.2667 apart. With stone in column 23, the sample at 2.4 is at x 22.9 and still
  // free, and the next, at 2.6667, is at x 23.1667 inside the stone, so column 22 comes back. The
  // last sample ends at x 23.9667, which is why stone in column 24 is never met.
  const Case cases[] = {
      {21, "r", 21, 21},   // in the first tested cell: the start point's cell
      {22, "r", 21, 21},   // first in at 1.6 blocks
      {23, "r", 22, 22},   // first in at 2.667 blocks
      {24, "r", -1, 23},   // beyond the last sample (3.4667): none, or the one before the last
      {22, "wr", -1, 23},  // liquids are no obstacle
      {22, "air", -1, 23},
  };
  for (const Case& c : cases) {
    // Clears what the previous case placed, since a leftover stone nearer to the player would
    // decide the result.
    for (int32_t x = 21; x <= 25; ++x) world->setFG(x, 11, "air");
    world->setFG(c.column, 11, c.id);
    for (bool orLast : {false, true}) {
      // The flag matters only when no obstacle is met: false then gives null, and true gives the
      // cell of the sample before the last, at 3.2 blocks or x 23.7.
      Dyn cell = game->getFurthestEmptyBlock2(orLast);
      int32_t want = orLast ? c.orLast : c.expected;
      if (want < 0) {
        EXPECT_TRUE(cell.isNull()) << c.column << c.id;
      } else {
        EXPECT_EQ(cell.get(0).asInt(), want) << c.column << c.id << orLast;
        EXPECT_EQ(cell.get(1).asInt(), 11);
      }
    }
  }
  // Far outside the grid nothing is in the way, and no cell comes back.
  world->worldX = 1e300;
  EXPECT_TRUE(game->getFurthestEmptyBlock2(true).isNull());
}

TEST_F(Targeting, EntitiesTakeOnlyTheFirstFrameOfAPressNearThePlayer) {
  // A raft record is a list read by position: index 1 is x, index 2 is y and index 5 is the rider,
  // empty while nobody is aboard.
  world->rafts.set("r1", Dyn::array({Dyn("r1"), Dyn(21.5), Dyn(-9.5), Dyn(0), Dyn(0), Dyn("")}));
  view("r1", {{"damag", 3}, {"rotation", 0}});
  struct Case {
    const char* what;
    int32_t mouseD, rMouseD, gamemode;
    Point pointer;
  };
  const Case cases[] = {
      {"a held press", 2, 0, 0, {21.5, -9.5}},
      {"a held right press", 0, 2, 0, {21.5, -9.5}},
      {"a spectator", 1, 0, 3, {21.5, -9.5}},
      {"4 cells away", 1, 0, 0, {20.5, -7.5}},
  };
  for (const Case& c : cases) {
    game->mouse.mouseD = c.mouseD;
    game->mouse.rMouseD = c.rMouseD;
    world->gamemode = c.gamemode;
    // The raft follows the pointer's height, so in the last case it is still under the pointer and
    // only the distance from the player rules it out. That cell is 4 away, within the block step's
    // reach of 5, so a block target still comes back.
    world->rafts.get("r1").set(2, Dyn(c.pointer.y));
    game->mouseWorldPosition = c.pointer;
    EXPECT_FALSE(used(game->getClosestBlock())) << c.what;
    EXPECT_EQ(field("r1", "damag"), 3) << c.what;
    EXPECT_TRUE(world->riding.empty()) << c.what;
  }
}

TEST_F(Targeting, RaftsAreHitOrBoarded) {
  world->rafts.set("far", Dyn::array({Dyn("far"), Dyn(25.0), Dyn(-9.5), Dyn(0), Dyn(0), Dyn("")}));
  // The raft's point is 1.4 across and 1.3 down from the pointer and still counts as hit, while
  // the one at x 25, 3.5 across, does not.
  world->rafts.set("r1", Dyn::array({Dyn("r1"), Dyn(22.9), Dyn(-8.2), Dyn(0), Dyn(0), Dyn("")}));
  view("r1", {{"damag", 3}, {"rotation", 0}});
  leftPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(field("r1", "damag"), 2);
  EXPECT_EQ(field("r1", "rotation"), 30);
  EXPECT_TRUE(game->mouse.waitTillMouseIsUp);

  // Creative mode takes 5 from the damage instead of 1, so 2 becomes -3. The draw of 0.7 turns the
  // raft the minus way, 30 - 30 = 0. The flag set by the first hit does not stop this second one.
  world->gamemode = 1;
  coin(0.7);
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(field("r1", "damag"), -3);
  EXPECT_EQ(field("r1", "rotation"), 0);

  // Without a view there is nothing to damage, but the click is used up all the same.
  world->entities.remove("r1");
  EXPECT_TRUE(used(game->getClosestBlock()));

  rightPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  // Boarding is recorded on both sides, the player's riding id and the raft's rider entry, and the
  // two have to agree.
  EXPECT_EQ(world->riding, "r1");
  EXPECT_EQ(world->rafts.get("r1").get(5).toString(), "char");
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  EXPECT_EQ(world->rafts.get("far").get(5).toString(), "");
}

TEST_F(Targeting, FireballsAreSentBackAlongTheAimOnce) {
  // The speed is the length of (3, -4), which is 5. A return keeps that length and replaces the
  // direction with the aim.
  world->fireballs.set("f", Dyn::map({{"x", 21.0}, {"y", -9.0}, {"speedX", 3.0}, {"speedY", -4.0}}));
  // The angle is set by hand and used as it stands; an angle worked out from the pointer at (21.5,
  // -9.5) would not be straight down.
  game->rotAngle = std::numbers::pi / 2;  // straight down
  rightPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(world->fireballs.get("f").get("speedX").asFloat(), 3) << "a right press does nothing";
  leftPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  Dyn ball = world->fireballs.get("f");
  EXPECT_NEAR(ball.get("speedX").asFloat(), 0, 1e-12);
  EXPECT_NEAR(ball.get("speedY").asFloat(), 5, 1e-12);
  EXPECT_EQ(ball.get("returnedBy").toString(), "char");
  // A second return would turn the ball to the right with speedY 0. The unchanged 5 shows that
  // returnedBy blocks it.
  game->rotAngle = 0;
  EXPECT_TRUE(used(game->getClosestBlock())) << "already returned: the click is still taken";
  EXPECT_NEAR(world->fireballs.get("f").get("speedY").asFloat(), 5, 1e-12);
}

TEST_F(Targeting, CartsAreHitEnteredOpenedOrFuelled) {
  // The returned record is the one in the table, so the tests see later changes through it and can
  // set its health directly.
  auto cart = [this](const char* id, const char* type) {
    world->carts.set(id, Dyn::map({{"x", 21.5}, {"y", -9.0}, {"type", type}, {"health", 3}, {"riddenBy", Dyn()}}));
    return world->carts.get(id);
  };
  Dyn plain = cart("c", "");
  view("c", {{"rotation", 0}});
  leftPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(plain.get("health").asFloat(), 2);
  EXPECT_EQ(field("c", "rotation"), 14.5);
  EXPECT_TRUE(game->mouse.waitTillMouseIsUp);
  world->gamemode = 1;
  // The fraction is dropped before the creative hit: 3.7 counts as 3, and 3 - 5 = -2. The draw of
  // 0.9 turns the cart back, 14.5 - 14.5 = 0.
  plain.set("health", Dyn(3.7));
  coin(0.9);
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(plain.get("health").asFloat(), -2) << "its whole value minus 5";
  EXPECT_EQ(field("c", "rotation"), 0);

  rightPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(plain.get("riddenBy").toString(), "char");
  EXPECT_EQ(world->riding, "c");
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  // Every cart here is made at the same place, so the old one has to go or it could take the next
  // click.
  world->carts.remove("c");

  cart("chest1", "chest");
  game->mouse.waitTillRightMouseIsUp = false;
  EXPECT_TRUE(used(game->getClosestBlock()));
  // The 27 slots are made on the first opening. If they shared one empty item, a change to one
  // slot would show in all of them.
  Dyn slots = world->cartChests.get("chest1");
  ASSERT_EQ(slots.size(), 27u);
  EXPECT_FALSE(slots.get(0).same(slots.get(1))) << "separate empty items";
  EXPECT_TRUE(varnel::Game::isEmptyItem(slots.get(26)));
  EXPECT_EQ(game->inventario->chest, "chest1");
  EXPECT_EQ(game->inventario->currentFrame, 5);
  slots.set(3, varnel::Game::item("d", 4));
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(world->cartChests.get("chest1").get(3).get(0).toString(), "d") << "an open chest keeps its contents";
  world->carts.remove("chest1");

  Dyn oven = cart("o", "oven");
  // Back to survival, where fuelling uses up one item of the stack: 2 becomes 1.
  world->gamemode = 0;
  world->setInventoryItem(0, varnel::Game::item("cl", 2));
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_EQ(oven.get("fuel").asInt(), varnel::BlockTraits::fuel("cl"));
  EXPECT_EQ(world->inventoryItem(0).get(1).asInt(), 1);
  world->carts.remove("o");

  cart("t", "TNT");
  game->mouse.waitTillRightMouseIsUp = false;
  EXPECT_TRUE(used(game->getClosestBlock())) << "another kind takes the click and does nothing";
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);
}

TEST_F(Targeting, BalloonsArePushedOrTaken) {
  // The body is at y -11 and the string at y -9.5, and each has its own click: a left press on the
  // body pushes, a right press on the string takes.
  auto balloon = [this](const char* id, double life, Dyn unbreaking) {
    world->balloons.set(id, Dyn::map({{"x", 21.5},
                                      {"y", -11.0},
                                      {"speedX", 0.0},
                                      {"speedY", 0.0},
                                      {"stringX", 21.5},
                                      {"stringY", -9.5},
                                      {"type", "red"},
                                      {"life", life},
                                      {"unbreaking", unbreaking},
                                      {"attached", Dyn()},
                                      {"inventory", Dyn()}}));
    return world->balloons.get(id);
  };
  double fullLife = varnel::BlockData::get("bl", varnel::BlockProp::LIFE).asFloat();
  game->mouseWorldPosition = Point(21.5, -10.5);
  // Two points below full life, so that the item made from the balloon carries a damage of 2
  // further down.
  Dyn b = balloon("b1", fullLife - 2, Dyn(3));
  game->rotAngle = 0;
  leftPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_DOUBLE_EQ(b.get("speedX").asFloat(), 5);

  // Taken by the string into the first empty hotbar slot, held by the hand.
  game->mouseWorldPosition = Point(21.5, -9.5);
  // Filling slots 0 and 1 makes slot 2 the first empty one, and that number shows up in the new
  // id, the inventory entry and the selected slot.
  for (int32_t slot : {0, 1}) world->setInventoryItem(slot, varnel::Game::item("d", 1));
  rightPress();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_FALSE(world->balloons.has("b1"));
  Dyn held = world->balloons.get("Hand2Ofchar");
  ASSERT_TRUE(held.isKeyed());
  EXPECT_EQ(held.get("attached").get("id").toString(), "char");
  EXPECT_EQ(held.get("inventory").get("slot").asInt(), 2);
  // Taking the balloon changes its id, and this map leads from the old id to the new one.
  EXPECT_EQ(game->renamedBalloons.get("b1").toString(), "Hand2Ofchar");
  EXPECT_EQ(world->selectedInventoryItem, 2);
  Dyn item = world->inventoryItem(2);
  EXPECT_EQ(item.get(0).toString(), "bl");
  EXPECT_EQ(item.get(2).asInt(), 2);
  EXPECT_EQ(item.get(3).get("type").toString(), "red");
  // The level becomes part of the key, so 3 gives "unbreaking3". The later balloon with level 7
  // gets no such key.
  EXPECT_EQ(item.get(3).get("unbreaking3").toString(), "enchant");
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);

  // The balloon in the hand is passed over: the click goes on to the stone.
  game->mouse.waitTillRightMouseIsUp = false;
  EXPECT_FALSE(used(game->getClosestBlock()));

  // With a full hotbar it goes into the inventory and pops; with no room at all it drops.
  for (int32_t slot = 0; slot < 9; ++slot) world->setInventoryItem(slot, varnel::Game::item("d", 1));
  world->balloons.remove("Hand2Ofchar");
  balloon("b2", fullLife, Dyn(7));
  game->mouse.waitTillRightMouseIsUp = false;
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_FALSE(world->balloons.has("b2"));
  EXPECT_EQ(typeAt(9), "bl");
  EXPECT_FALSE(world->inventoryItem(9).get(3).has("unbreaking7"));
  EXPECT_TRUE(game->soundCarousel.contains("pop"));

  // Full stacks in every slot leave neither an empty place nor a stack to add to.
  for (int32_t slot = 0; slot < 45; ++slot) world->setInventoryItem(slot, varnel::Game::item("d", 64));
  balloon("b3", fullLife, Dyn());
  game->mouse.waitTillRightMouseIsUp = false;
  size_t drops = world->drops.size();
  EXPECT_TRUE(used(game->getClosestBlock()));
  EXPECT_FALSE(world->balloons.has("b3"));
  EXPECT_EQ(world->drops.size(), drops + 1);

  // A right press already spent passes the balloons over.
  balloon("b4", fullLife, Dyn());
  game->mouse.waitTillRightMouseIsUp = true;
  EXPECT_FALSE(used(game->getClosestBlock()));
  EXPECT_TRUE(world->balloons.has("b4"));
}

TEST_F(Targeting, EnderCrystalsUnderThePointerExplodeOnlyInTheEnd) {
  auto crystal = [this](const char* id, double x, double y) {
    // A crystal's record holds its cell with rows counted upward, unlike the carts and balloons,
    // which hold world y.
    world->enderCrystals.set(id, Dyn::array({Dyn(x), Dyn(y)}));
    auto ehc = quorant::makeRef<varnel::Entity_EHC>();
    ehc->construct("enderCrystal", world->enderCrystals, id, world->enderCrystals.get(id), game.get(), world.get());
    world->entities.set(id, Dyn::instance(ehc));
  };
  crystal("e1", 21, 11);  // its middle at (21.5, -11.5)
  crystal("e2", 20, 10);
  crystal("far", 30, 12);
  // The stone gives the click a block to reach, so a missing target would mean that a crystal had
  // used the click up.
  world->setFG(21, 10, "r");
  game->mouseWorldPosition = Point(21.5, -10.5);  // cell (21, 10): stone
  leftPress();
  EXPECT_FALSE(used(game->getClosestBlock()));
  EXPECT_TRUE(world->enderCrystals.has("e1")) << "only in the End";

  world->sceneNum = 3;
  // It shares e1's cell, so the missing view is the only reason it is left alone.
  world->enderCrystals.set("noview", Dyn::array({Dyn(21), Dyn(11)}));
  std::optional<varnel::BlockTarget> target = game->getClosestBlock();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->cell.x, 21) << "the click goes on to the block";
  // One click sets off both crystals near the pointer; their middles, (21.5, -11.5) and (20.5,
  // -10.5), are each 1 away from it. Record and view go together, and each leaves "br" in its own
  // cell.
  EXPECT_FALSE(world->enderCrystals.has("e1"));
  EXPECT_FALSE(world->entities.has("e1"));
  EXPECT_FALSE(world->enderCrystals.has("e2"));
  EXPECT_EQ(world->getFG(21, 11), "br");
  EXPECT_EQ(world->getFG(20, 10), "br");
  EXPECT_TRUE(world->enderCrystals.has("far"));
  EXPECT_TRUE(world->enderCrystals.has("noview"));
}

}  // namespace
}  // namespace varnel_test
