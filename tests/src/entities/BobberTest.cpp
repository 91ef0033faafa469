// The fishing bobber: the cast, the wait and the bite window, the catch tables by lure and luck,
// hooking and yanking mobs, the line and the hand, the catch handed over or lost.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "entities/Entity_Bobber.hpp"
#include "entities/Entity_Drop.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_Bobber;

// Tests share one bobber, stored under "bobber_char", and a rod in slot 0. throwIt() stands for a
// use of the rod, which casts, or winds in and settles the catch; run() advances one frame of
// waiting, hooking, line and return. Most tests skip the flight by placing the bobber with castAt
// and setting its fields directly, then script the random draws where the outcome depends on them.
class Bobber : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->camera = quorant::Point(20, -12);
    game->zoom = 30;
    // A pond right of the player: water in row 10 from column 24 to 29.
    for (int32_t x = 24; x < 30; ++x) world->setFG(x, 10, "wr");
    holdRod();
  }
  void holdRod(Dyn extras = Dyn::record()) {
    world->set_selectedInventoryItem(0);
    // Each call puts in an unworn rod, so wear and enchantments from an earlier case are wiped.
    world->setInventoryItem(0, varnel::Game::item("fr", 1, Dyn(0), extras));
  }
  // The player's bobber, made as the rod's first use makes it, not cast yet.
  Entity_Bobber& bobber() {
    const std::string id = "bobber_char";
    // An existing bobber is returned as it is, with all its state; only castAt forces a new one.
    if (!world->entities.has(id)) {
      auto made = quorant::makeRef<Entity_Bobber>();
      made->construct("bobber", Dyn::record(), id, Dyn::array(), game.get(), world.get());
      world->entities.set(id, Dyn::instance(made));
    }
    return dynamic_cast<Entity_Bobber&>(world->entities.get(id).object());
  }
  // One cast bobber resting at (x, y), nothing on it.
  Entity_Bobber& castAt(double x, double y) {
    // A fresh entity clears fishing, reeling, tracking and the catch left by the previous case.
    // References to the old bobber must not be used after this.
    world->entities.remove("bobber_char");
    Entity_Bobber& b = bobber();
    // A visible bobber counts as already cast, so the next throwIt() winds in instead of throwing.
    b.visible = true;
    b.set_x(x);
    b.set_y(y);
    return b;
  }
  // Draws come from the list, then 0.
  void script(std::vector<double> values) {
    draws = std::deque<double>(values.begin(), values.end());
    // The source reads draws at each call, so a later script() replaces the values still waiting.
    quorant::Random::setSource([this] {
      if (draws.empty()) return 0.0;
      const double v = draws.front();
      draws.pop_front();
      return v;
    });
  }
  std::deque<double> draws;
};

TEST_F(Bobber, TheCastFliesTowardThePointerAndTheSecondUseWindsIn) {
  // The pointer is level with the point of the cast, 1.5 above worldY, so the throw is flat. Five
  // blocks of distance give a speed of 7.5.
  game->mouseWorldPosition = quorant::Point(world->worldX + 5, world->worldY - 1.5);
  Entity_Bobber& b = bobber();
  b.throwIt();
  EXPECT_TRUE(b.visible);
  EXPECT_DOUBLE_EQ(b.get_x(), world->worldX);
  EXPECT_DOUBLE_EQ(b.get_y(), world->worldY - 1.5);
  EXPECT_DOUBLE_EQ(b.xSpeed, 7.5);
  EXPECT_NEAR(b.ySpeed, 0, 1e-12);
  b.throwIt();
  EXPECT_TRUE(b.reeling);
  b.reeling = true;
  // A marker speed: a new cast would overwrite it, so finding it unchanged shows that the use was
  // ignored.
  b.xSpeed = 3;
  b.throwIt();  // while winding in: nothing
  EXPECT_EQ(b.xSpeed, 3);
}

// The window takes in both ends, 0 down to -100. A countdown of 1 is too early and -101 too late,
// and without fishing even 0 catches nothing.
TEST_F(Bobber, AUseInTheBiteWindowCatchesAndAnyOtherOnlyWindsIn) {
  struct Case {
    bool fishing;
    int32_t countdown;
    bool catches;
  } const cases[] = {{true, 0, true},     {true, -100, true}, {true, -50, true},
                     {true, -101, false}, {true, 1, false},   {false, 0, false}};
  for (const Case& c : cases) {
    world->xpOrbs = Dyn::map();
    Entity_Bobber& b = castAt(26.5, -10.6);
    b.fishing = c.fishing;
    b.fishingCountdown = c.countdown;
    b.throwIt();
    EXPECT_TRUE(b.reeling);
    EXPECT_EQ(b.itemVisible, c.catches) << c.countdown << (c.fishing ? "" : " not fishing");
    EXPECT_EQ(world->xpOrbs.size() > 0, c.catches) << c.countdown;
    EXPECT_EQ(world->getInventoryItemDamage(0), c.catches ? 1 : 0) << "the rod wears with a catch only";
    // A catch wears the rod, so the next case needs a new one for its damage check to start from
    // 0.
    holdRod();
  }
}

TEST_F(Bobber, WaterAndSeaweedMakeItWaitByLureAndRainOtherLiquidsOnlyBuoyIt) {
  // The wait is 200 plus the draw times a span of 1000, less 200 for each level of lure: lure 2
  // with a draw of 0.5 gives 200 + 0.5 * 600 = 500. Rain leaves four fifths, cut to a whole
  // number, so 599 becomes 479.
  struct Case {
    int32_t lure;
    int32_t raining;
    double draw;
    int32_t wait;
  } const cases[] = {
      {0, 0, 0, 200}, {0, 0, 0.99999, 1199}, {3, 0, 0, 200},   {3, 0, 0.99999, 599},
      {3, 1, 0, 160}, {3, 1, 0.99999, 479},  {2, 0, 0.5, 500},
  };
  for (const Case& c : cases) {
    holdRod(c.lure ? Dyn::record({{"lure" + std::to_string(c.lure), "enchant"}}) : Dyn::record());
    world->raining = c.raining;
    Entity_Bobber& b = castAt(26.5, -10.6);
    script({c.draw});
    b.run();
    EXPECT_TRUE(b.fishing);
    // The frame that starts the wait does not count it down, so the full value is still there.
    EXPECT_EQ(b.fishingCountdown, c.wait) << "lure " << c.lure << " rain " << c.raining << " draw " << c.draw;
  }
  world->raining = 0;
  holdRod();
  struct Liquid {
    const char* id;
    bool waits;
  } const liquids[] = {{"sw", true}, {"la", false}, {"ad", false}};
  for (const Liquid& l : liquids) {
    // Only the cell under the bobber changes: x 26.5 is column 26, and y -10.6 lies in row 10,
    // between -11 and -10.
    world->setFG(26, 10, l.id);
    Entity_Bobber& b = castAt(26.5, -10.6);
    // It starts out sinking, so any smaller speed shows that the liquid pushed it up.
    b.ySpeed = 3;
    b.run();
    EXPECT_EQ(b.fishing, l.waits) << l.id;
    EXPECT_LT(b.ySpeed, 3) << l.id << " buoys it";
  }
  // Leaving the water before the bite ends the wait.
  world->setFG(26, 10, "wr");
  Entity_Bobber& b = castAt(26.5, -10.6);
  b.run();
  ASSERT_TRUE(b.fishing);
  // Three blocks above the pond's surface at -11, the bobber is in open air.
  b.set_y(-14);
  b.run();
  EXPECT_FALSE(b.fishing);
}

TEST_F(Bobber, TheBiteDipsTheFloatWithASplash) {
  std::vector<std::string> sounds;
  varnel::Game::soundProbe = [&](std::string_view name, double, double) { sounds.emplace_back(name); };
  Entity_Bobber& b = castAt(26.5, -10.6);
  b.fishing = true;
  // One frame takes the countdown from 1 to 0, the moment of the bite and the first frame in which
  // a use catches.
  b.fishingCountdown = 1;
  b.run();
  EXPECT_EQ(b.fishingCountdown, 0);
  EXPECT_EQ(sounds, (std::vector<std::string>{"splash"}));
  EXPECT_DOUBLE_EQ(b.ySpeed, -3.5);
  // The probe refers to the local list, so it must be cleared before that list goes out of scope.
  // An ASSERT that returned early above would skip this.
  varnel::Game::soundProbe = nullptr;
}

TEST_F(Bobber, TheRollAndTheRodsLureAndLuckPickFishJunkOrTreasure) {
  const std::set<std::string> fish{"fi", "salmon", "puff", "clown"};
  const std::set<std::string> treasure{"bow", "fr", "ebook", "tag", "saddle", "lp"};
  // The cases sit on both sides of each border. A plain rod gives fish up to 84, junk from 85 to
  // 94 and treasure from 95. Lure 3 with luck 3 moves the borders to 82 and 91.
  struct Case {
    int32_t lure, luck, roll;
    const char* category;
  } const cases[] = {
      {0, 0, 84, "fish"}, {0, 0, 85, "junk"}, {0, 0, 94, "junk"}, {0, 0, 95, "treasure"},
      {3, 3, 81, "fish"}, {3, 3, 82, "junk"}, {3, 3, 90, "junk"}, {3, 3, 91, "treasure"},
  };
  for (const Case& c : cases) {
    Dyn extras = Dyn::record();
    if (c.lure) extras.set("lure" + std::to_string(c.lure), Dyn("enchant"));
    if (c.luck) extras.set("luckOfTheSea" + std::to_string(c.luck), Dyn("enchant"));
    holdRod(extras);
    // The achievement would otherwise stay set from an earlier fish and fail the junk and treasure
    // cases.
    world->achieve = Dyn::array();
    Entity_Bobber& b = castAt(26.5, -10.6);
    b.fishing = true;
    // The roll, then the category's draw: the last row of its table.
    script({(c.roll + 0.5) / 100, 0.999});
    b.throwIt();
    const std::string ty = b.pickedItem.get("ty").toString();
    // A rod can come from both the junk and the treasure table, so "fr" cannot identify treasure
    // and is counted as junk. Anything in neither set is junk too.
    const std::string category = fish.count(ty) ? "fish" : treasure.count(ty) && ty != "fr" ? "treasure" : "junk";
    EXPECT_EQ(category, c.category) << c.roll << " with lure " << c.lure << ", luck " << c.luck << ": " << ty;
    EXPECT_EQ(world->achieve.get(39).asInt() == 1, category == std::string("fish")) << "Fish a Fish for fish only";
    // The experience comes at the player's position.
    ASSERT_GT(world->xpOrbs.size(), 0u);
    const Dyn orb = world->xpOrbs.get(world->xpOrbs.keys()[0]);
    EXPECT_EQ(orb.get(1).asFloat(), world->worldX);
    EXPECT_EQ(orb.get(2).asFloat(), world->worldY);
    // The next case reads the first key, which must be an orb of its own.
    world->xpOrbs = Dyn::map();
  }
}

TEST_F(Bobber, CatchesWithCountsWearAndEnchantments) {
  const double rodLife = varnel::BlockData::get("fr", varnel::BlockProp::LIFE).asFloat();
  const double bowLife = varnel::BlockData::get("bow", varnel::BlockProp::LIFE).asFloat();
  // With a life of 0 the wear ranges would shrink to nothing and an unworn rod would pass.
  ASSERT_GT(rodLife, 0);
  // The first draw picks the table: 0.1 fish, 0.9 junk, 0.97 treasure. Junk rows are picked by
  // weight out of 70, so 47.5 / 70 falls inside the 48th unit. The next draw sets a count or a
  // wear: for "sw" 0 gives 1 and 0.9999 gives 3, while a junk rod runs from 0.5 to 0.9 of its
  // life.
  struct Case {
    std::vector<double> draws;  // the roll, the row, then the row's own
    const char* ty;
    int32_t count;
    // The bounds lie 1 apart because the wear is cut to a whole number.
    double leastWear, mostWear;
    bool enchanted;
  } const cases[] = {
      {{0.9, 47.5 / 70, 0}, "sw", 1, 0, 0, false},
      {{0.9, 51.5 / 70, 0.9999}, "sw", 3, 0, 0, false},
      {{0.9, 30.5 / 70}, "potion", 1, 0, 0, false},
      {{0.9, 40.5 / 70, 0}, "fr", 1, 0.5 * rodLife - 1, 0.5 * rodLife, false},
      {{0.9, 42.5 / 70, 0.9999}, "fr", 1, 0.9 * rodLife - 1, 0.9 * rodLife, false},
      {{0.97, 0.05, 0, 0}, "bow", 1, 0.4 * bowLife - 1, 0.4 * bowLife, true},
      {{0.97, 0.35, 0.9999, 0.9999}, "fr", 1, 0.9 * rodLife - 1, 0.9 * rodLife, true},
      {{0.97, 0.45, 0.5}, "ebook", 1, 0, 0, true},
      {{0.97, 0.95}, "lp", 1, 0, 0, false},
      {{0.1, 0.99}, "clown", 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    holdRod();
    Entity_Bobber& b = castAt(26.5, -10.6);
    b.fishing = true;
    script(c.draws);
    b.throwIt();
    const varnel::ItemView caught(b.pickedItemValue());
    EXPECT_EQ(caught.type(), c.ty);
    EXPECT_EQ(caught.count(), c.count) << c.ty;
    EXPECT_GE(caught.damage(), c.leastWear) << c.ty;
    EXPECT_LE(caught.damage(), c.mostWear) << c.ty;
    // A potion keeps its kind in the extras, so having extras does not mean it is enchanted.
    EXPECT_EQ(caught.extras().size() > 0 && caught.type() != "potion", c.enchanted) << c.ty;
    if (caught.type() == "potion") {
      EXPECT_EQ(caught.extras().get("type").toString(), "water");
    }
  }
}

TEST_F(Bobber, ItHooksTheLastMobInReachAndFollowsItsTurns) {
  const auto mob = [&](const char* id, double x, double y, int32_t direction) {
    world->mobs.set(id, Dyn::record({{"type", "pig"}, {"x", x}, {"y", y}, {"direction", direction}}));
  };
  // Both in reach of a bobber at (15.5, -12.4) (the record's y is truncated first).
  mob("first", 15.2, -11.5, 1);
  mob("second", 15.8, -11.5, 1);
  Entity_Bobber& b = castAt(15.5, -12.4);
  b.run();
  // With two mobs in reach the later one in the map wins.
  EXPECT_EQ(b.tracking, "second");
  // trackingPos is the hook's offset from the mob. Its x is subtracted while the mob faces right
  // and added when it faces left, which mirrors the hook; its y is subtracted either way.
  const double dx = 15.8 - b.trackingPos.x;
  EXPECT_NEAR(b.get_x(), dx, 1e-12);
  // It turns: the hook goes to its other side.
  world->mobs.get("second").set("direction", Dyn(-1));
  b.run();
  EXPECT_NEAR(b.get_x(), 15.8 + b.trackingPos.x, 1e-12);
  EXPECT_NEAR(b.get_y(), -11.5 - b.trackingPos.y, 1e-12);

  // Winding in without a bite yanks it toward the player and up; no catch, no wear, no experience.
  b.throwIt();
  const Dyn yanked = world->mobs.get("second");
  EXPECT_NE(yanked.get("speedX").asFloat(), 0);
  EXPECT_NE(yanked.get("speedY").asFloat(), 0);
  // The yank also lifts the mob a sixth of a block at once, from -11.5 to about -11.667.
  EXPECT_NEAR(yanked.get("y").asFloat(), -11.5 - 1.0 / 6, 1e-12);
  EXPECT_FALSE(b.itemVisible);
  EXPECT_EQ(world->getInventoryItemDamage(0), 0);
  EXPECT_EQ(world->xpOrbs.size(), 0u);

  // While fishing nothing is hooked.
  Entity_Bobber& fishing = castAt(15.5, -12.4);
  fishing.fishing = true;
  fishing.run();
  // The first mob has not been moved and is still in reach, so it is the fishing flag that keeps
  // the hook empty.
  EXPECT_EQ(fishing.tracking, "");
}

TEST_F(Bobber, TheLineRunsFromTheRodsTipAndBreaksBeyondTwentyBlocks) {
  // The rod's tip lies opposite to the facing, by 8 / 30 of a block in pose 1 and 40 / 30 in pose
  // 3.
  struct Case {
    int32_t animate;
    int32_t facing;
    double reach;
  } const cases[] = {{1, 1, -8}, {1, -1, 8}, {3, 1, -40}, {3, -1, 40}};
  for (const Case& c : cases) {
    game->model.animate = c.animate;
    game->model.characterXScale = c.facing;
    Entity_Bobber& b = castAt(26.5, -12);
    b.run();
    // handX and handY are measured from the bobber, not in world coordinates, so its position is
    // subtracted.
    EXPECT_NEAR(b.handX, world->worldX - b.get_x() + c.reach / 30, 1e-12) << c.animate << " " << c.facing;
    EXPECT_NEAR(b.handY, world->worldY - b.get_y() - 1.1, 1e-12);
  }
  game->model.animate = 1;
  // 21 blocks sideways is past the limit whatever the height, and a single frame removes the
  // bobber.
  castAt(world->worldX + 21, -12).run();
  EXPECT_FALSE(world->entities.has("bobber_char"));
}

TEST_F(Bobber, TheCatchIsHandedOverAtTheHandOrLostWithTheRodPutAway) {
  Entity_Bobber& b = castAt(26.5, -10.6);
  b.fishing = true;
  // A roll of 10 is a fish, and 0.1 within that table picks "fi", the type expected of the drop
  // below.
  script({0.1, 0.1});
  b.throwIt();
  ASSERT_TRUE(b.itemVisible);
  world->drops = Dyn::map();
  int frames = 0;
  // The bobber removes itself on reaching the hand, and b must not be run after that. The limit of
  // 100 frames keeps a bobber that never arrives from hanging the test.
  while (world->entities.has("bobber_char") && frames < 100) {
    b.run();
    ++frames;
  }
  ASSERT_LT(frames, 100);
  ASSERT_EQ(world->drops.size(), 1u);
  const std::string dropId = world->drops.keys()[0];
  EXPECT_EQ(varnel::DropRecord(world->drops.get(dropId)).ty(), "fi");
  // The drop's record and its entity share one id, so the record's key also finds the moving drop.
  auto& dropped = dynamic_cast<varnel::Entity_Drop&>(world->entities.get(dropId).object());
  EXPECT_NE(dropped.speedX, 0) << "thrown toward the player";

  // Put away with a catch on it: the catch is lost, the experience and wear stay.
  holdRod();
  world->drops = Dyn::map();
  world->xpOrbs = Dyn::map();
  Entity_Bobber& lost = castAt(26.5, -10.6);
  // The countdown keeps a new bobber's value, which lies in the bite window, so the use below
  // makes a catch.
  lost.fishing = true;
  lost.throwIt();
  // Slot 0 stays selected but no longer holds a rod, which is enough to end the cast in the next
  // frame.
  world->setInventoryItem(0, varnel::Game::item("dt", 1));
  lost.run();
  EXPECT_FALSE(world->entities.has("bobber_char"));
  EXPECT_EQ(world->drops.size(), 0u);
  EXPECT_GT(world->xpOrbs.size(), 0u);
}

}  // namespace
