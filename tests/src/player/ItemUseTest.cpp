// Timed use: when food may be eaten, what eating does, the charge of bows and throws, feeding wolves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "blockdata/Colors.hpp"
#include "src/world/FakeWorld.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;
using varnel_test::item;

class ItemUseTest : public varnel_test::RulesTest {
 protected:
  // Holds the use button for n frames.
  void holdFor(int frames) {
    // The button stays down after this returns, so a test that needs a release must set rMouseD
    // back to 0 itself and then step once more.
    game.mouse.rMouseD = 1;
    for (int i = 0; i < frames; ++i) game.itemUse.stepUseItem();
  }
};

TEST_F(ItemUseTest, WhenFoodMayBeEaten) {
  struct Case {
    const char* food;
    int32_t level, health, sleeping;
    bool canEat;
  };
  // The bread rows pin the hunger limit from both sides: 900 still allows a meal, 950 does not.
  // The two cbacon rows differ by a single point of health, 20 against 19, at a food level that
  // would refuse bread.
  const std::vector<Case> cases{
      {"bread", 950, 20, 0, false},                                 // only hunger: not above 900
      {"bread", 900, 20, 0, true},   {"gap", 950, 20, 0, true},     // effects: always
      {"cbacon", 950, 20, 0, false},                                // health: only while hurt
      {"cbacon", 950, 19, 0, true},  {"bread", 100, 20, 1, false},  // never while falling asleep
      {"r", 100, 20, 0, false},
  };
  for (const Case& c : cases) {
    // Every row sets all three inputs, so no row inherits hunger, health or sleep from the one
    // before it.
    world.food = c.level;
    world.health = c.health;
    world.sleepingAnimation = c.sleeping;
    EXPECT_EQ(game.canEatFood(c.food), c.canEat) << c.food << " at " << c.level << "/" << c.health;
  }
}

TEST_F(ItemUseTest, EatingCompletesOneFrameAfterTheTimer) {
  world.food = 400;
  hold(item("rabbitsoup", 2));
  // The random draw picks between the numbered variants of a sound. With 0.5 a drink comes out as
  // drink2, and with 0.2, further down, as drink1.
  varnel_test::fixRandom(0.5);
  game.startUseItem(50);
  EXPECT_TRUE(game.itemUse.eatingAnimation);
  EXPECT_FALSE(game.itemUse.bowAnimation);
  EXPECT_TRUE(game.mouse.waitTillRightMouseIsUp);
  // Fifty steps use up a timer of 50 without finishing the meal. The 51st step applies the food,
  // takes one soup from the stack and sets the timer to -1, which means that nothing is in use.
  holdFor(50);
  EXPECT_EQ(world.food, 400) << "not yet";
  holdFor(1);
  // The soup adds 650 to the 400 set above.
  EXPECT_EQ(world.food, 1050) << "not capped here; the frame caps it";
  EXPECT_EQ(game.itemUse.itemUseAnimationTimer, -1);
  EXPECT_FALSE(game.itemUse.eatingAnimation);
  EXPECT_EQ(world.held.get(1).asInt(), 1);
  ASSERT_EQ(world.drops.size(), 1u);
  EXPECT_EQ(world.drops[0].item.get(0).asString(), "bowl");
  ASSERT_EQ(world.sounds.size(), 1u);
  EXPECT_EQ(world.sounds[0].name, "drink2") << "a soup is drunk";
  ASSERT_EQ(world.particles.size(), 1u);
  EXPECT_EQ(world.particles[0].kind, "mining");
  EXPECT_EQ(world.particles[0].base, 10);
  EXPECT_EQ(world.achievements, std::vector<int32_t>{25});
}

TEST_F(ItemUseTest, FoodEffects) {
  struct Case {
    const char* food;
    const char* effect;
    int32_t duration;
    bool particles;
  };
  // No row gives a chance, so the effects come every time.
  const std::vector<Case> cases{
      {"ccane", "regeneration", 10, true},  // no duration: ten seconds
      {"cookie", "regeneration", 12, true},
      {"pork", "hunger", 25, false},
  };
  for (const Case& c : cases) {
    world.effects.clear();
    world.food = 100;
    hold(item(c.food, 5));
    // The draw is pinned near the top of its range, so an effect that appears here does not depend
    // on a low roll.
    varnel_test::fixRandom(0.999);
    // With a timer of 0 the very next step completes the meal, by the same rule that makes a timer
    // of 50 take 51 steps.
    game.startUseItem(0);
    holdFor(1);
    ASSERT_EQ(world.effects.size(), 1u) << c.food;
    EXPECT_EQ(world.effects[0].name, c.effect);
    EXPECT_EQ(world.effects[0].duration, c.duration) << c.food;
    EXPECT_EQ(world.effects[0].level, 1);
    EXPECT_TRUE(world.effects[0].showIcon);
    EXPECT_EQ(world.effects[0].showParticles, c.particles) << c.food;
  }
}

TEST_F(ItemUseTest, LettingGoOrSwitchingCancelsAMeal) {
  for (const char* what : {"release", "slot", "menu", "item"}) {
    // The slot, menu and item cases each leave their change behind, so all of them are put back
    // before the next meal starts. The button is pressed again by holdFor.
    world.food = 500;
    world.selected = 0;
    world.menu = false;
    hold(item("bread", 3));
    game.startUseItem(50);
    holdFor(20);
    // Comparing std::string values compares the text; == on two const char pointers would compare
    // addresses.
    std::string w = what;
    if (w == "release") game.mouse.rMouseD = 0;
    if (w == "slot") world.selected = 1;
    if (w == "menu") world.menu = true;
    // The replacement also has a count of 3, so the check that nothing was eaten reads the same in
    // every case.
    if (w == "item") hold(item("ap", 3));
    game.itemUse.stepUseItem();
    EXPECT_EQ(game.itemUse.itemUseAnimationTimer, -1) << what;
    EXPECT_FALSE(game.itemUse.eatingAnimation) << what;
    EXPECT_EQ(world.food, 500) << what;
    EXPECT_EQ(world.held.get(1).asInt(), 3) << what << ": nothing is eaten";
  }
}

TEST_F(ItemUseTest, BowFramesDrawbackAndThrowSpeeds) {
  struct Case {
    int32_t remaining;
    const char* frame;
    double power;
  };
  // Power grows linearly with the charge, as 3 + (80 - remaining) / 80 * 8.5. At 60 remaining that
  // is 3 + 0.25 * 8.5 = 5.125. The frame changes exactly at 60, 40 and 20, so 61 still shows frame
  // 2.
  const std::vector<Case> cases{
      {80, "2", 3}, {61, "2", 3 + 19.0 / 80 * 8.5}, {60, "3", 5.125}, {40, "4", 7.25}, {20, "5", 9.375}, {0, "5", 11.5},
  };
  hold(item("bow"));
  world.worldX = 2;
  world.worldY = -1.5;
  // At angle 0 the whole pull lies along x, so the checks below can read the distance straight
  // from bowDrawbackX. The y value is just worldY - 1.5.
  game.rotAngle = 0;
  for (const Case& c : cases) {
    game.itemUse.itemUseAnimationTimer = c.remaining;
    game.useItemAnimation();
    EXPECT_EQ(game.itemUse.bowDrawbackFrame, c.frame) << c.remaining;
    EXPECT_DOUBLE_EQ(varnel::ItemUse::throwPower(c.remaining, 80), c.power) << c.remaining;
  }
  // The bow is pulled back from 37/30 of a block to 0.9 as the charge grows.
  game.itemUse.itemUseAnimationTimer = 80;
  game.useItemAnimation();
  EXPECT_DOUBLE_EQ(game.itemUse.bowDrawbackX, 2 + 37.0 / 30);
  EXPECT_DOUBLE_EQ(game.itemUse.bowDrawbackY, -3.0);
  game.itemUse.itemUseAnimationTimer = 0;
  game.useItemAnimation();
  EXPECT_DOUBLE_EQ(game.itemUse.bowDrawbackX, 2.9);

  // For an item that is thrown, the frame is a name instead of a number. A nameChange string in
  // the item's data is used in lower case; without one, the item's type is used, as with the
  // spear.
  hold(item("ep", 1, 0, Dyn::record({{"nameChange", Dyn("TelePorter")}})));
  game.useItemAnimation();
  EXPECT_EQ(game.itemUse.bowDrawbackFrame, "teleporter");
  hold(item("spear"));
  game.useItemAnimation();
  EXPECT_EQ(game.itemUse.bowDrawbackFrame, "spear");
}

TEST_F(ItemUseTest, ABowStaysDrawnWhileHeldAndResetsOnRelease) {
  // The shot itself looks for arrows and keeps its record in a world.
  game.world = std::make_shared<varnel::World>();
  hold(item("bow"));
  game.startUseItem(80);
  EXPECT_TRUE(game.itemUse.bowAnimation);
  // This is far more than the 80 frames of a full charge. A meal would have completed and gone to
  // -1, but a bow's timer stops at 0 and waits for the release.
  holdFor(200);
  EXPECT_EQ(game.itemUse.itemUseAnimationTimer, 0) << "full charge is kept while the button is held";
  game.mouse.rMouseD = 0;
  // The release takes effect in the next step, which ends the use and returns the bow to its
  // resting frame.
  game.itemUse.stepUseItem();
  EXPECT_EQ(game.itemUse.itemUseAnimationTimer, -1);
  EXPECT_FALSE(game.itemUse.bowAnimation);
  EXPECT_EQ(game.itemUse.bowDrawbackFrame, "1");

  hold(item("potion", 1, 0, Dyn::record({{"category", Dyn("splash")}})));
  game.startUseItem(50);
  EXPECT_TRUE(game.itemUse.bowAnimation) << "a splash potion is thrown";
  game.resetUseItem();
  hold(item("potion", 1, 0, Dyn::record({{"type", Dyn("water")}})));
  game.startUseItem(50);
  EXPECT_TRUE(game.itemUse.eatingAnimation) << "any other potion is drunk";
}

TEST_F(ItemUseTest, AMealChewsEveryTenFramesWithCrumbsEveryFrame) {
  hold(item("bread", 3));
  // The flag and the timer are set by hand, without startUseItem, so that the effects are tested
  // apart from the countdown.
  game.itemUse.eatingAnimation = true;
  game.model.characterXScale = -1;
  varnel_test::fixRandom(0.7);
  std::vector<int32_t> chewedAt;
  // The loop includes both 50 and 0, which gives the 51 crumbs counted below.
  for (int32_t u = 50; u >= 0; --u) {
    game.itemUse.itemUseAnimationTimer = u;
    size_t before = world.sounds.size();
    game.itemUse.runEatingEffects();
    if (world.sounds.size() > before) chewedAt.push_back(u);
  }
  EXPECT_EQ(chewedAt, (std::vector<int32_t>{50, 40, 30, 20, 10})) << "never at 0";
  EXPECT_EQ(world.sounds[0].name, "eat2");
  EXPECT_EQ(world.sounds[0].volume, 0.3);
  ASSERT_EQ(world.particles.size(), 51u);
  EXPECT_EQ(world.particles[0].base, 1);
  EXPECT_DOUBLE_EQ(world.particles[0].x, world.worldX + 1.0 / 3) << "facing right: on the right";
  EXPECT_DOUBLE_EQ(world.particles[0].y, world.worldY - 1.5);

  world.particles.clear();
  game.set_pawsed(true);
  game.itemUse.runEatingEffects();
  // The pause is lifted before the flag is cleared, so each of the two calls has just one reason
  // to emit nothing.
  game.set_pawsed(false);
  game.itemUse.eatingAnimation = false;
  game.itemUse.runEatingEffects();
  EXPECT_TRUE(world.particles.empty()) << "paused, or no meal";
}

TEST_F(ItemUseTest, CrumbColours) {
  // These fractions are exact in binary, which lets the colours be compared with plain equality.
  game.tables.potionData =
      Dyn::map({{"swiftness", Dyn::record({{"r", Dyn(0.25)}, {"g", Dyn(0.5)}, {"b", Dyn(0.75)}})}});
  // Expected colours are read from the game's own palette, so changing a shade there does not
  // break the rows that use it.
  auto colorOf = [](const char* name) {
    Dyn c = varnel::Colors::colors.get(name);
    return std::vector<double>{c.get("r").asFloat(), c.get("g").asFloat(), c.get("b").asFloat()};
  };
  struct Case {
    Dyn held;
    std::vector<double> rgb;
  };
  // A potion type missing from the table, and a type that is not a string at all, both fall back
  // to light blue.
  const std::vector<Case> cases{
      {item("potion", 1, 0, Dyn::record({{"type", Dyn("swiftness")}})), {0.25, 0.5, 0.75}},
      {item("potion", 1, 0, Dyn::record({{"type", Dyn("nosuchpotion")}})), colorOf("lightblue")},
      {item("potion", 1, 0, Dyn::record({{"type", Dyn(7)}})), colorOf("lightblue")},
      {item("mbk"), colorOf("white")},  // its own colour
      {item("bread"), colorOf("brown")},
  };
  game.itemUse.eatingAnimation = true;
  game.itemUse.itemUseAnimationTimer = 3;
  for (const Case& c : cases) {
    world.particles.clear();
    hold(c.held);
    game.itemUse.runEatingEffects();
    ASSERT_EQ(world.particles.size(), 1u);
    // The particle carries its colour as a list in the order red, green, blue, unlike the records
    // with r, g and b keys that it comes from.
    Dyn rgb = world.particles[0].options.get("color");
    std::vector<double> got{rgb.get(0).asFloat(), rgb.get(1).asFloat(), rgb.get(2).asFloat()};
    EXPECT_EQ(got, c.rgb) << c.held.get(0).asString();
  }
  // Drinking sounds.
  hold(item("potion"));
  // Sounds come on multiples of ten, so the timer moves from 3 to 10 to get one.
  game.itemUse.itemUseAnimationTimer = 10;
  varnel_test::fixRandom(0.2);
  game.itemUse.runEatingEffects();
  EXPECT_EQ(world.sounds.back().name, "drink1");
}

TEST_F(ItemUseTest, FeedingATamedWolf) {
  struct Case {
    const char* food;
    bool tamed;
    double health;
    bool fed;
  };
  const std::vector<Case> cases{
      {"rf", true, 14, true},      {"cpork", true, 14, true},  {"cpork", true, 20, false},
      {"cpork", false, 14, false}, {"bread", true, 14, false},
  };
  // All three conditions must hold: a food that wolves take, a tamed wolf, and health below the
  // full 20.
  for (const Case& c : cases) EXPECT_EQ(varnel::ItemUse::feedsWolf(c.food, c.tamed, c.health), c.fed) << c.food;
  EXPECT_EQ(varnel::ItemUse::fedWolfHealth(14), 19) << "every food heals 5, whatever its dog value";
  // 18 + 5 would be 23, so the result is capped at 20.
  EXPECT_EQ(varnel::ItemUse::fedWolfHealth(18), 20);
}

}  // namespace
