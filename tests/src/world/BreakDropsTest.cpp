// What breaking a block drops, family by family, with the random draws scripted in the order the
// break takes them (a material sound of grass, the glass sound, then the rules' own draws).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "src/world/BreakFixture.hpp"

namespace varnel_test {

namespace break_drops_test {

// One row of a table. The defaults describe a survival break with an empty hand that takes no
// draws and yields nothing, so a row names only what differs. Rows use designated initializers,
// which must follow the order of the fields here; moving a field means reordering the rows that
// name it.
struct DropCase {
  const char* name;
  const char* block;
  const char* held = "air";
  // The level is part of the key, as in fortune3; run() stores 1 as the value for each key.
  std::vector<std::string> enchants = {};  // keys of the held item's extras
  std::vector<double> draws = {};          // every draw the break takes, in order
  std::vector<std::string> drops = {};
  std::vector<int32_t> xp = {};
  std::vector<int32_t> achievements = {};
  Dyn state = Dyn();   // the cell's state entry
  Dyn state3 = Dyn();  // its third state
  // Stage 0 is written as a real entry, while a negative value leaves the cell without one.
  int32_t stage = -1;  // its growth stage, none below 0
  int32_t gamemode = 0;
  bool natural = false;
  int32_t heldWear = -1;  // the held item's wear afterwards, unchecked below 0
};

}  // namespace break_drops_test

class BreakDropsTest : public BreakTest {
 protected:
  // Breaks the block at (5, 5) once per row and compares everything the break gave. All rows of a
  // table share one world and view, so the results and records of the row before are cleared
  // first.
  void run(const std::vector<break_drops_test::DropCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      view.drops.clear();
      view.achievements.clear();
      view.orbs.clear();
      world->states.clear();
      world->states3.clear();
      world->wheat.clear();
      world->gamemode = c.gamemode;
      put(5, 5, c.block);
      // A null state writes no entry, which is not the same as an empty text: the chest rows
      // expect a different item for each.
      if (!c.state.isNull()) world->states.set(5, 5, c.state);
      if (!c.state3.isNull()) world->states3.set(5, 5, c.state3);
      if (c.stage >= 0) world->wheat.set(5, 5, Dyn(c.stage));
      Dyn extras = Dyn::record();
      for (const auto& e : c.enchants) extras.set(e, Dyn(1));
      // A fresh stack for each row, so wear from an earlier break does not add up and heldWear
      // counts this break alone.
      hold(c.held, extras);
      // The source installed below stays in place after this pass of the loop ends. Shared
      // ownership keeps the queue and the counter alive for it; references to locals would dangle.
      auto pending = std::make_shared<std::deque<double>>(c.draws.begin(), c.draws.end());
      auto extra = std::make_shared<int>(0);
      quorant::Random::setSource([pending, extra] {
        // An exhausted script is counted and answered with 0.0 rather than popping an empty queue.
        // The break then runs to its end and the surplus is reported below, next to the other
        // differences.
        if (pending->empty()) {
          ++*extra;
          return 0.0;
        }
        double v = pending->front();
        pending->pop_front();
        return v;
      });
      game->mineBlock(5, 5, c.natural, false);
      EXPECT_EQ(drops(), c.drops);
      EXPECT_EQ(experience(), c.xp);
      EXPECT_EQ(view.achievements, c.achievements);
      // Together with the next check this fixes the exact number of draws. A rule that skips a
      // draw, or takes one more, fails even when the drops happen to be the same.
      EXPECT_EQ(pending->size(), 0u) << "draws left over";
      EXPECT_EQ(*extra, 0) << "draws beyond the script";
      // Holds for every row, so a block that leaves something else behind, such as ice turning to
      // water, does not fit these tables.
      EXPECT_EQ(world->getFG(5, 5), "air");
      if (c.heldWear >= 0) {
        EXPECT_EQ(view.held.get(2).asInt(), c.heldWear);
      }
    }
  }
};

// The tables keep one case to a line or two.
// clang-format off
TEST_F(BreakDropsTest, OresWithAndWithoutFortune) {
  // Fortune adds a draw for the bonus, taken before coal's experience draw, and a second one for
  // the count only if the bonus is won. So the coal rows with fortune 3 script three draws with
  // the bonus and two without. Fortune 1 gets 0.0, the lowest draw there is, and still no bonus.
  // Silk touch and a tool that is too weak take no draws and give no experience. Redstone with
  // fortune 2 starts from floor(2 x 0.0) + 4 = 4 and adds twice F = 2, which makes 8.
  run({
      {.name = "coal by hand drops nothing", .block = "clore"},
      {.name = "coal with a pickaxe", .block = "clore", .held = "WoodenPickaxe", .draws = {0.5}, .drops = {"cl x1"},
       .xp = {4}, .heldWear = 1},
      // fortune bonus: floor(0 x 3) < 2; count ceil(floor(0.9 x 4) / 1.5) + 1 = 3; experience 3.
      {.name = "coal, fortune 3, with the bonus", .block = "clore", .held = "WoodenPickaxe", .enchants = {"fortune3"},
       .draws = {0.0, 0.9, 0.0}, .drops = {"cl x3", "cl x1"}, .xp = {3}},
      {.name = "coal, fortune 3, without the bonus", .block = "clore", .held = "WoodenPickaxe",
       .enchants = {"fortune3"}, .draws = {0.9, 0.0}, .drops = {"cl x1"}, .xp = {3}},
      {.name = "coal, fortune 1 never gives the bonus", .block = "clore", .held = "WoodenPickaxe",
       .enchants = {"fortune1"}, .draws = {0.0, 0.5}, .drops = {"cl x1"}, .xp = {4}},
      {.name = "coal with silk touch", .block = "clore", .held = "WoodenPickaxe", .enchants = {"silkTouch"},
       .drops = {"clore x1"}},
      {.name = "coal in creative: experience, no item", .block = "clore", .held = "WoodenPickaxe", .draws = {0.5},
       .xp = {4}, .gamemode = 1, .heldWear = 0},
      {.name = "stone with a pickaxe", .block = "r", .held = "WoodenPickaxe", .drops = {"cs x1"}},
      {.name = "stone with silk touch", .block = "r", .held = "WoodenPickaxe", .enchants = {"silkTouch"},
       .drops = {"r x1"}},
      {.name = "stone by hand", .block = "r"},
      {.name = "stone with a shovel", .block = "r", .held = "WoodenShovel"},
      {.name = "stone broken by the world", .block = "r", .drops = {"cs x1"}, .natural = true},
      {.name = "diamond ore with a too weak pickaxe", .block = "dmore", .held = "WoodenPickaxe"},
      {.name = "diamond ore", .block = "dmore", .held = "IronPickaxe", .draws = {0.5}, .drops = {"dm x1"},
       .xp = {11}, .achievements = {29}},
      // floor(2 x 0.5) + 4 = 5, F = floor(0.3) = 0; experience floor(1.5 + 4).
      {.name = "redstone ore", .block = "rs", .held = "IronPickaxe", .draws = {0.5, 0.3, 0.5}, .drops = {"rsd x5"},
       .xp = {5}},
      {.name = "redstone ore, fortune 2: twice F", .block = "rs", .held = "IronPickaxe", .enchants = {"fortune2"},
       .draws = {0.0, 0.9, 0.0}, .drops = {"rsd x8"}, .xp = {4}},
      {.name = "ender gem ore with the bonus", .block = "egem", .held = "IronPickaxe", .enchants = {"fortune2"},
       .draws = {0.5, 0.0, 0.9}, .drops = {"egemd x2"}, .xp = {7}},
      {.name = "ender gem ore without fortune", .block = "egem", .held = "IronPickaxe", .draws = {0.5},
       .drops = {"egemd x1"}, .xp = {7}},
  });
}

TEST_F(BreakDropsTest, GlassGlowstoneAndIce) {
  // The first draw of a player's break picks the glass sound, so even silk touch scripts one.
  // Glass broken by the world takes none and drops whole, with its colour if the cell has a state.
  // With fortune 3 the glass row gets floor(2 x 0.9) + 1 = 2 and floor(0.9 x 3) = 2, together the
  // limit of 4. Glowstone by hand still takes both count draws although the result is 4.
  run({
      // glass1; floor(2 x 0.7) + 1 = 2; floor(0.5 x 0) = 0.
      {.name = "glass by hand", .block = "gs", .draws = {0.0, 0.7, 0.5}, .drops = {"gss x2"}},
      {.name = "glass with fortune 3: at most 4", .block = "gs", .enchants = {"fortune3"},
       .draws = {0.5, 0.9, 0.9}, .drops = {"gss x4"}},
      {.name = "stained glass with silk touch", .block = "gs", .enchants = {"silkTouch"}, .draws = {0.2},
       .drops = {"gs x1 {type=red}"}, .state = Dyn("red")},
      {.name = "stained glass broken by the world", .block = "gs", .drops = {"gs x1 {type=blue}"},
       .state = Dyn("blue"), .natural = true},
      {.name = "plain glass broken by the world", .block = "gs", .drops = {"gs x1"}, .natural = true},
      {.name = "glowstone by hand: exactly 4", .block = "glow", .draws = {0.0, 0.5, 0.5}, .drops = {"yellowdust x4"}},
      {.name = "glowstone with fortune 3", .block = "glow", .held = "WoodenPickaxe", .enchants = {"fortune3"},
       .draws = {0.0, 0.9, 0.9}, .drops = {"yellowdust x7"}, .heldWear = 1},
      {.name = "glowstone with silk touch", .block = "glow", .enchants = {"silkTouch"}, .draws = {0.0},
       .drops = {"glow x1"}},
  });
}

// Stage 7 is ripe, and a missing stage counts as unripe. In the ripe wheat row 0.0 goes to the
// sound, then each seed try takes a pair: 0.7 and 0.5 give a seed, 0.1 and 0.5 do not. The general
// rule adds its own seed, and the two stay separate drops instead of merging into x2. Creative
// takes the same draws and earns the achievement but drops nothing. Carrots draw for luck at stage
// 6 only: floor(0.3 + 1) = 1 is the unlucky result. Melons have no grass sound, so both their
// draws belong to the count.
TEST_F(BreakDropsTest, CropsAtEachStage) {
  // Crops are grass: the first draw is the material sound's.
  run({
      // Seeds: floor(2.1 + 0) = 2 gives a seed, floor(0.3 + 0) does not; the general rule's seed.
      {.name = "ripe wheat", .block = "seed", .draws = {0.0, 0.7, 0.5, 0.1, 0.5},
       .drops = {"wheat x1", "seed x1", "seed x1"}, .achievements = {23}, .stage = 7},
      {.name = "unripe wheat", .block = "seed", .draws = {0.0}, .drops = {"seed x1"}, .stage = 6},
      {.name = "wheat without a stage", .block = "seed", .draws = {0.0}, .drops = {"seed x1"}},
      {.name = "ripe wheat in creative", .block = "seed", .draws = {0.0, 0.7, 0.5, 0.1, 0.5}, .achievements = {23},
       .stage = 7, .gamemode = 1},
      {.name = "ripe carrot", .block = "carrot", .draws = {0.0}, .drops = {"carrot x1", "carrot x1"}, .stage = 7},
      // floor(2.1 + floor(0 x 0.5 + 1)) = 3.
      {.name = "carrot at stage 6, lucky", .block = "carrot", .draws = {0.0, 0.7, 0.5},
       .drops = {"carrot x1", "carrot x1"}, .stage = 6},
      {.name = "carrot at stage 6, unlucky", .block = "carrot", .draws = {0.0, 0.1, 0.5}, .drops = {"carrot x1"},
       .stage = 6},
      {.name = "carrot at stage 5", .block = "carrot", .draws = {0.0}, .drops = {"carrot x1"}, .stage = 5},
      // 0.1 < 0.2: a poisonous potato; floor(1.5 + 0) + 1 = 2.
      {.name = "ripe potato", .block = "potato", .draws = {0.0, 0.1, 0.5, 0.5},
       .drops = {"ppotato x1", "potato x2", "potato x1"}, .stage = 7},
      {.name = "melon", .block = "mel", .draws = {0.5, 0.5}, .drops = {"mels x5"}},
      {.name = "melon with fortune 3: at most 9", .block = "mel", .enchants = {"fortune3"}, .draws = {0.99, 0.99},
       .drops = {"mels x9"}},
      {.name = "melon broken by the world while silk touch is held", .block = "mel", .enchants = {"silkTouch"},
       .drops = {"mel x1"}, .natural = true},
  });
}

TEST_F(BreakDropsTest, HandRules) {
  // Leaves roll a sapling when the floor is 1: 0.15 x 10 gives 1, while 0.5 x 10 gives 5 and
  // nothing drops. Long grass by hand takes nine draws, one for the sound and two for each of four
  // tries. Shears and silk touch skip the rolls and leave just the sound's draw. When the world
  // breaks the leaves, the held shears neither change the drop nor wear. Gravel takes two draws
  // whether it gives flint or itself.
  run({
      // One roll: floor(0.15 x (10 - 0)) = 1 is a sapling.
      {.name = "leaves by hand, a sapling", .block = "lv", .draws = {0.0, 0.15, 0.5}, .drops = {"sl x1"}},
      {.name = "leaves by hand, nothing", .block = "lv", .draws = {0.0, 0.5, 0.5}},
      {.name = "leaves with shears wear them once", .block = "lv", .held = "Shear", .draws = {0.0},
       .drops = {"lv x1"}, .heldWear = 1},
      {.name = "leaves with silk touch", .block = "lv", .enchants = {"silkTouch"}, .draws = {0.0},
       .drops = {"lv x1"}},
      {.name = "leaves broken by the world while shears are held", .block = "lv", .held = "Shear",
       .draws = {0.0, 0.15, 0.5}, .drops = {"sl x1"}, .natural = true, .heldWear = 0},
      {.name = "long grass with shears", .block = "lgr", .held = "Shear", .draws = {0.0}, .drops = {"lgr x1"},
       .heldWear = 1},
      // floor(0.9 x 5) = 4 gives a seed; the other three tries draw 0.
      {.name = "long grass by hand", .block = "lgr", .draws = {0.0, 0.9, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
       .drops = {"seed x1"}},
      {.name = "cobweb by hand", .block = "web", .drops = {"fiber x1"}},
      {.name = "cobweb with fortune 2", .block = "web", .enchants = {"fortune2"}, .draws = {0.9},
       .drops = {"fiber x2"}},
      {.name = "cobweb with silk touch", .block = "web", .enchants = {"silkTouch"}, .drops = {"web x1"}},
      {.name = "snow by hand", .block = "snow"},
      {.name = "snow with a shovel", .block = "snow", .held = "WoodenShovel", .drops = {"snowb x1"}},
      {.name = "snow with shears", .block = "snow", .held = "Shear", .drops = {"snowb x1"}, .heldWear = 1},
      {.name = "bookshelf", .block = "books", .drops = {"book x3"}},
      {.name = "bookshelf with silk touch", .block = "books", .enchants = {"silkTouch"}, .drops = {"books x1"}},
      {.name = "gravel, flint", .block = "gv", .draws = {0.15, 0.5}, .drops = {"flint x1"}},
      {.name = "gravel", .block = "gv", .draws = {0.5, 0.5}, .drops = {"gv x1"}},
      {.name = "grown-over dirt with silk touch", .block = "dt", .enchants = {"silkTouch"}, .drops = {"dtg x1"},
       .state = Dyn(1)},
      {.name = "dirt with silk touch", .block = "dt", .enchants = {"silkTouch"}, .drops = {"dt x1"}},
      {.name = "tree wood", .block = "wd1", .drops = {"wd x1"}, .achievements = {0}},
  });
}

TEST_F(BreakDropsTest, ContainersInSurvivalAndCreative) {
  // No row stores any contents, so the lists hold only the item of the block itself. The name
  // comes from the cell's state: a text is kept, an empty text gives a plain chest, and no entry
  // at all gives a nameChange of null. The dispenser row sets both states to show that the third
  // one wins over the first. In creative the named chest drops nothing.
  run({
      {.name = "named chest", .block = "chest", .drops = {"chest x1 {nameChange=Loot}"}, .state = Dyn("Loot")},
      {.name = "chest whose name is empty", .block = "chest", .drops = {"chest x1"}, .state = Dyn("")},
      {.name = "generated chest without a state entry", .block = "chest", .drops = {"chest x1 {nameChange=null}"}},
      {.name = "named dispenser: its third state", .block = "dispense", .drops = {"dispense x1 {nameChange=Trap}"},
       .state = Dyn("Old"), .state3 = Dyn("Trap")},
      {.name = "named furnace", .block = "oven", .held = "WoodenPickaxe", .drops = {"oven x1 {nameChange=Hot}"},
       .state = Dyn("Hot")},
      {.name = "chest in creative", .block = "chest", .state = Dyn("Loot"), .gamemode = 1},
      {.name = "a bed half drops the bed in its colour", .block = "bed1", .drops = {"bed x1 {type=red}"},
       .state = Dyn("red")},
      {.name = "wool keeps its colour", .block = "cloth", .drops = {"cloth x1 {type=lime}"}, .state = Dyn("lime")},
  });
}

// clang-format on

}  // namespace varnel_test
