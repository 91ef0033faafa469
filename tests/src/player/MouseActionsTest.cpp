// The held buttons' actions over scripted logic steps on a hand-made world: which button acts,
// the pacing of mining and placing, the melee hit with its enchantments and pushes, the mobs the
// right button acts on before any item, and the mob and falling-block queries behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Random.hpp"
#include "src/player/MouseFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using quorant::Point;

class MouseActions : public MouseFixture {
 protected:
  void leftDown() {
    game->mD2();
    game->mouse.mouseD = 1;
  }
  void rightDown() { game->mouse.rMouseD = 1; }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) game->inGame();
  }
};

TEST_F(MouseActions, TheRightButtonGoesFirstAndOneLeftPressEitherMinesOrFights) {
  hold("r");
  PointedBlock& below = plant(22, 9);
  aim(22, 10);  // the air over the stone
  game->placeDelay = 6;
  leftDown();
  rightDown();
  steps();
  EXPECT_EQ(world->getFG(22, 10), "r") << "the right button placed";
  EXPECT_EQ(below.goingIn, -1) << "and nothing was mined";

  // A left press on a mob, then swept onto a block: no mining until the button is let go.
  game->rMU();
  mob("mob1", "pig", 18.5);
  leftDown();
  steps(6);  // placeDelay climbs back to 6
  EXPECT_EQ(world->lastTarget, "mob1");
  EXPECT_EQ(game->mouse.interactLock, 2);
  PointedBlock& stone = plant(18, 9);
  aim(18, 9);
  steps(20);
  EXPECT_EQ(stone.goingIn, -1);
  EXPECT_EQ(game->currentlyMining, "");
  game->mU2();
  steps();
  leftDown();
  world->mobs.remove("mob1");
  steps(7);
  EXPECT_GT(stone.goingIn, 0) << "a new press mines";
}

TEST_F(MouseActions, AHeldRightButtonPlacesEverySixFramesInSurvivalAndEveryFrameInCreative) {
  for (int32_t mode : {0, 1}) {
    world->gamemode = mode;
    hold("r", 64);
    for (int32_t x = 21; x < 25; ++x) world->setFG(x, 10, "air");
    game->placeDelay = 6;
    rightDown();
    std::vector<int> placedAt;
    int32_t next = 21;
    for (int frame = 0; frame < 19 && next < 25; ++frame) {
      aim(next, 10);
      steps();
      if (world->getFG(next, 10) == "r") {
        placedAt.push_back(frame);
        ++next;
      }
    }
    game->rMU();
    if (mode == 0)
      EXPECT_EQ(placedAt, (std::vector<int>{0, 6, 12, 18}));
    else
      EXPECT_EQ(placedAt, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(count(), mode == 0 ? "60" : "64");
  }
}

TEST_F(MouseActions, ABlockNewlyUnderThePointerStartsItsFullTimeAfterSixFrames) {
  PointedBlock& first = plant(19, 9);
  PointedBlock& second = plant(21, 9);
  aim(19, 9);
  game->placeDelay = 6;
  leftDown();
  steps();
  int32_t full = first.goingIn;
  ASSERT_GT(full, 6);
  steps(3);
  EXPECT_LT(first.miningCountdown, full);
  aim(21, 9);
  steps();
  EXPECT_EQ(first.miningCountdown, -1) << "the first block's progress is lost";
  int frames = 1;
  while (second.goingIn == -1 && frames < 20) {
    steps();
    ++frames;
  }
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(second.goingIn, full);
}

TEST_F(MouseActions, MeleeDamageEnchantmentsAndPushes) {
  struct Case {
    const char* name;
    const char* held;
    Dyn extras;
    const char* mobType;
    double ySpeed;
    int sprint;
    double r;
    double health, speedX, speedY;
    const char* effect = nullptr;  // the player's, at level 1
  };
  const Case cases[] = {
      {"bare hand", "air", Dyn::record(), "pig", 0, 0, 0.5, 19, 7, 2},
      {"falling bare hand", "air", Dyn::record(), "pig", -2, 0, 0.5, 18, 12, 2.625},
      {"sharpness4 smite4 low", "DiamondSword", Dyn::record({{"sharpness4", "enchant"}, {"smite4", "enchant"}}),
       "zombie", 0, 0, 0, 20 - 7 - 8, 7, 2},
      {"sharpness4 smite4 high", "DiamondSword", Dyn::record({{"sharpness4", "enchant"}, {"smite4", "enchant"}}),
       "zombie", 0, 0, 0.99, 20 - 7 - 16, 7, 2},
      {"knockback1 and 3", "air", Dyn::record({{"knockback1", "enchant"}, {"knockback3", "enchant"}}), "pig", 0, 0, 0.5,
       19, 17, 3.25},
      {"sprinting", "air", Dyn::record(), "pig", 0, 3, 0.5, 19, 22, 4},
      // Bane on a spider adds int(r x (n + 2)) + n + 1; smite is for the undead only.
      {"bane3 on a spider", "DiamondSword", Dyn::record({{"baneOfArthropods3", "enchant"}, {"smite4", "enchant"}}),
       "spider", 0, 0, 0, 20 - 7 - 4, 7, 2},
      {"bane3 on a zombie", "DiamondSword", Dyn::record({{"baneOfArthropods3", "enchant"}}), "zombie", 0, 0, 0.99,
       20 - 7, 7, 2},
      // Strength adds int(level) x int(perLevel) to the hit; speed's share of the push is a real.
      {"strength I", "air", Dyn::record(), "pig", 0, 0, 0.5, 20 - 4, 7, 2, "strength"},
      {"weakness I", "air", Dyn::record(), "pig", 0, 0, 0.5, 19, 7, 2, "weakness"},
      {"speed I", "air", Dyn::record(), "pig", 0, 0, 0.5, 19, 8.4, 2, "speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->mouse.interactLock = 0;
    hold(c.held, 1, c.extras);
    world->ySpeed = c.ySpeed;
    game->movement.rightSprinting = c.sprint;
    draw(c.r);
    world->effects = Dyn::map();
    if (c.effect) game->addEffect("char", c.effect, 1000, 1);
    mob("m", c.mobType, 22.5);
    game->actions.meleeAttack("m");
    Dyn m = world->mobs.get("m");
    EXPECT_EQ(m.get("health").asFloat(), c.health);
    EXPECT_DOUBLE_EQ(m.get("speedX").asFloat(), c.speedX);
    EXPECT_DOUBLE_EQ(m.get("speedY").asFloat(), c.speedY);
    EXPECT_EQ(m.get("target").toString(), "char");
  }
  world->ySpeed = 0;
  game->movement.rightSprinting = 0;
  world->effects = Dyn::map();

  // The draws go to sharpness, smite and the critical roll in that order: 4 + int(0 x 5),
  // 2 + int(0.99 x 3), then floor((30 + int(0.5 x 20)) x int(7 + 8) / 100) = 6; 7 + 8 + 6 in all.
  std::vector<double> draws{0, 0.99, 0.5};
  size_t next = 0;
  quorant::Random::setSource([&] { return next < draws.size() ? draws[next++] : 0.5; });
  hold("DiamondSword", 1, Dyn::record({{"sharpness4", "enchant"}, {"smite2", "enchant"}}));
  world->ySpeed = -2;
  Dyn tough = mob("t", "zombie", 22.5, Dyn::record({{"health", 100}}));
  game->actions.meleeAttack("t");
  EXPECT_EQ(tough.get("health").asFloat(), 100 - 21);
  world->ySpeed = 0;
  draw(0.5);

  // A squid is pulled toward the player at 2, whatever the knockback.
  hold("air", 1, Dyn::record({{"knockback3", "enchant"}}));
  Dyn squid = mob("s", "squid", 23.5);
  game->actions.meleeAttack("s");
  EXPECT_NEAR(squid.get("speedX").asFloat(), -2, 1e-12);
  EXPECT_NEAR(squid.get("speedY").asFloat(), 0, 1e-12);

  // A tamed wolf is targeted and not hurt; fire aspect sets a mob burning.
  Dyn wolf = mob("w", "wolf", 21.5, Dyn::record({{"tamed", true}}));
  game->actions.meleeAttack("w");
  EXPECT_EQ(wolf.get("health").asFloat(), 20);
  EXPECT_EQ(wolf.get("target").toString(), "char");
  EXPECT_EQ(world->lastTarget, "w");
  hold("air", 1, Dyn::record({{"fireAspect", "enchant"}}));
  mob("p", "pig", 21.5);
  game->actions.meleeAttack("p");
  EXPECT_TRUE(world->burningEntities.get("p").truthy());

  // The cowctus pricks the punching hand.
  hold("air");
  mob("c", "cow", 21.5, Dyn::record({{"variant", "cowctus"}}));
  world->health = 20;
  game->actions.meleeAttack("c");
  EXPECT_EQ(world->health, 19);
}

TEST_F(MouseActions, TheRightButtonUsesBlocksAndMobsBeforeItems) {
  // A block that takes clicks takes the first frame of a press, and nothing is placed.
  hold("r");
  world->setFG(22, 10, "air");
  PointedBlock& gate = plant(22, 9, "fncg");
  aim(22, 9);
  game->closestMinableBlock = game->getClosestBlock();
  game->placeDelay = 6;
  rightDown();
  game->mineAndPlaceCode();
  EXPECT_EQ(gate.uses, 1);
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);
  game->rMU();

  auto press = [&](const char* held) {
    hold(held, 5);
    game->closestMinableBlock = std::nullopt;
    game->mouse.waitTillRightMouseIsUp = false;
    game->gCMTimer = 15;
    game->placeDelay = 6;
    rightDown();
    game->mineAndPlaceCode();
  };
  Dyn cow = mob("cow1", "cow", 22.5, Dyn::record({{"breedTimer", 0}}));
  press("wheat");
  EXPECT_EQ(cow.get("breedTimer").asFloat(), 50 * 30);
  EXPECT_EQ(count(), "4");
  EXPECT_TRUE(game->mouse.waitTillRightMouseIsUp);

  // A baby grows by a fifth, without a lock on the button.
  Dyn calf = mob("cow1", "cow", 22.5, Dyn::record({{"babyTimer", 100}}));
  press("wheat");
  EXPECT_EQ(calf.get("babyTimer").asFloat(), 80);
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);

  // With a kind that has no use: a tamed wolf sits up or down, a saddled pig is ridden.
  world->mobs.remove("cow1");
  Dyn wolf = mob("wolf1", "wolf", 22.5, Dyn::record({{"tamed", true}, {"sitting", true}, {"target", "mob9"}}));
  press("r");
  EXPECT_FALSE(wolf.get("sitting").truthy());
  EXPECT_TRUE(wolf.get("target").isNull());
  world->mobs.remove("wolf1");
  mob("pig1", "pig", 22.5, Dyn::record({{"saddleItem", varnel::Game::item("saddle")}}));
  press("r");
  EXPECT_EQ(world->riding, "pig1");
  EXPECT_EQ(world->mobs.get("pig1").get("riddenBy").toString(), "char");
  EXPECT_EQ(count(), "5") << "nothing was placed";
}

TEST_F(MouseActions, TheMobSearchAnswersEveryFifteenFramesWithAButtonHeld) {
  mob("m", "pig", 22.5);
  game->gCMTimer = 14;
  game->mouse.mouseD = 2;
  EXPECT_FALSE(game->getClosestMob());
  EXPECT_EQ(game->gCMTimer, 14);
  game->gCMTimer = 15;
  EXPECT_EQ(game->getClosestMob().value_or(""), "m");
  EXPECT_EQ(game->gCMTimer, 0);
  game->gCMTimer = 15;
  game->mouse.mouseD = 0;
  EXPECT_FALSE(game->getClosestMob()) << "no button held";
  EXPECT_EQ(game->gCMTimer, 0);
  // Out of sight behind a wall, too far, or dead.
  game->mouse.mouseD = 2;
  world->setFG(21, 10, "r");
  game->gCMTimer = 15;
  EXPECT_FALSE(game->getClosestMob());
  world->setFG(21, 10, "air");
  mob("m", "pig", 25.5);
  game->gCMTimer = 15;
  EXPECT_FALSE(game->getClosestMob());
  mob("m", "pig", 22.5, Dyn::record({{"dead", 1}}));
  game->gCMTimer = 15;
  EXPECT_FALSE(game->getClosestMob());
}

TEST_F(MouseActions, FallingBlocksAndFreshIds) {
  EXPECT_FALSE(game->fallingBlockCollision(5, -11, 1, 1));
  // Centred on the cell above: it only touches the top edge.
  world->fallingBlocks.set("fb1", Dyn::array({Dyn("fb1"), Dyn("sand"), Dyn(5.5), Dyn(-11.5)}));
  EXPECT_FALSE(game->fallingBlockCollision(5, -11, 1, 1));
  world->fallingBlocks.get("fb1").set(3, Dyn(-11.49));
  EXPECT_EQ(game->fallingBlockCollision(5, -11, 1, 1).value_or(""), "fb1");

  // An id taken by a record is drawn again; a key holding null is free.
  Dyn map = Dyn::map();
  int draws = 0;
  quorant::Random::setSource([&draws] { return ++draws == 1 ? 0.25 : 0.5; });
  map.set("snowball536870911", Dyn::record());
  EXPECT_EQ(varnel::Game::uniqueID(map, "snowball"), "snowball1073741823");
  draws = 0;
  map.set("snowball536870911", Dyn());
  EXPECT_EQ(varnel::Game::uniqueID(map, "snowball"), "snowball536870911");
  draws = 0;
  EXPECT_EQ(varnel::Game::uniqueID(map), "536870911");
}

}  // namespace
}  // namespace varnel_test
