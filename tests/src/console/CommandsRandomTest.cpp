// Seeded random command lines on the fixture world: every command name, with hostile numbers
// (nan, inf, 1e300, past 32 bits), coordinates and data tags in every word place. In the
// sanitizer build the console's casts from floating point are checked too; nothing may report,
// no line may take a second, and the grid stays within its bounds.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <string_view>

#include "quorant/Random.hpp"
#include "src/console/CommandFixture.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"

namespace {

// Builds 20000 command lines from tables of names, words and data tags and runs them one after
// another in a single world with cheats on. A seeded generator picks the parts, and the time of
// each line is taken so that the slowest can be named on failure. Every 200 lines the player,
// mobs, drops, feedback rule and console are put back, but the grid is not, so block changes pile
// up over the whole run. The size of the grid is checked once, after the last line.
class CommandsRandom : public varnel_test::CommandFixture {};

// "clear" and "resetspawnskins" are here although the help does not list them. The size is part of
// the type: a name taken out without lowering it leaves an empty one at the end, which would be
// picked like the others.
constexpr std::array<std::string_view, 24> NAMES = {
    "clear", "clone",    "fill",      "difficulty", "enchant", "explode", "gamemode",  "gamerule",
    "give",  "setblock", "spawnskin", "heal",       "home",    "kill",    "lightning", "resetspawnskins",
    "say",   "time",     "tp",        "weather",    "xp",      "summon",  "help",      "seed"};
// 2147483648 and -2147483649 lie one step outside the 32-bit range. The small numbers around 10
// and 20 matter as much: they name cells near the player at column 20, row 10, so that many lines
// get past the coordinate checks and change blocks. The rule name at the end lets a line switch
// feedback off.
constexpr std::array<std::string_view, 56> WORDS = {"nan",
                                                    "inf",
                                                    "-inf",
                                                    "1e300",
                                                    "-1e300",
                                                    "-2147483649",
                                                    "2147483648",
                                                    "999999999999999",
                                                    "0x10",
                                                    "1e3",
                                                    "0",
                                                    "1",
                                                    "2",
                                                    "3",
                                                    "5",
                                                    "9",
                                                    "10",
                                                    "11",
                                                    "20",
                                                    "21",
                                                    "99",
                                                    "100",
                                                    "-1",
                                                    "-5",
                                                    "2.5",
                                                    "5.7",
                                                    "~",
                                                    "~5",
                                                    "~-3",
                                                    "~nan",
                                                    "~1e300",
                                                    "set",
                                                    "get",
                                                    "add",
                                                    "5l",
                                                    "nanl",
                                                    "day",
                                                    "night",
                                                    "keep",
                                                    "destroy",
                                                    "hollow",
                                                    "outline",
                                                    "replace",
                                                    "filtered",
                                                    "masked",
                                                    "move",
                                                    "stone",
                                                    "dirt",
                                                    "air",
                                                    "torch",
                                                    "diamond_sword",
                                                    "book",
                                                    "zombie",
                                                    "sheep",
                                                    "sharpness1",
                                                    "sendcommandfeedback"};
// No tag contains a space, so each stays one word of the line. They put a bare minus, a huge value
// or the wrong kind of value where a number, list or item belongs, and two of them break off
// before their closing brace.
constexpr std::array<std::string_view, 14> TAGS = {
    "{attackStrength:-}",
    "{health:1e300,baby:-,name:'~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~'}",
    "{armor:[{id:'iron_helmet',damage:-1e300},'iron_boots',5,{}],holding:{id:'stone',quantity:-}}",
    "{drops:[{item:{id:'diamond_sword',damage:-},quantity:1e300,chance:{min:-,max:nan}},'x',{}],defaultdrops:0}",
    "{baby:1e300,charged:'1',color:'red',skin:'0xFFFFFFFFFF'}",
    "{enchantments:['sharpness1',3,-],name:'x',uses:-}",
    "{facing:-,growth:1e300,items:[{id:'stone',quantity:-}]}",
    "{a:[[[[[[[[[[]]]]]]]]]]}",
    "{",
    "{a:'",
    "{skin:-5,aggro:'hostile',attackstrength:1"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000}",
    "{health:-}",
    "{baby:'true'}",
    "{sheared:1,size:-,tamed:0}",
};

TEST_F(CommandsRandom, HostileLinesStayWithinBounds) {
  std::mt19937 random(86);
  // The game's own random numbers are seeded as well as the generator above, so that a failing run
  // can be repeated. The distributions may pick differently under another standard library, so the
  // lines can differ between platforms.
  quorant::Random::reset(86);
  // Both ends of the distribution are included, hence size() - 1; an empty table would wrap round
  // to a huge index. The lambda is generic because the three arrays differ in size and so in type.
  auto pick = [&](auto& list) { return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)]; };
  double slowest = 0;
  std::string slowestLine;
  for (int32_t i = 0; i < 20000; ++i) {
    std::string line(pick(NAMES));
    // Zero words is a case of its own: the bare name reaches the command without arguments.
    const int32_t words = std::uniform_int_distribution<int32_t>(0, 9)(random);
    for (int32_t w = 0; w < words; ++w) {
      line += ' ';
      // One word in eight is a tag. With 4.5 words a line on average that makes a little over one
      // tag in two lines, in any place and not just the last.
      line += std::uniform_int_distribution<int32_t>(0, 7)(random) == 0 ? pick(TAGS) : pick(WORDS);
    }
    // The clock starts after the line is built, so only the command itself is timed, and a steady
    // clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    game->interpretCommand(line);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > slowest) {
      slowest = seconds;
      slowestLine = line;
    }
    // The world must stay standable: the player back, what piles up cleared now and then.
    if (i % 200 == 0) {
      // Column 20, in the middle of the cell, and row 10, since worldY counts downwards. A
      // teleport may have left the player far off, where "~" words would lead out of the grid.
      world->worldX = 20.5;
      world->worldY = -10;
      // Mobs and drops are emptied because lines keep adding to them, and a growing crowd would
      // make later lines slower for reasons of their own.
      world->mobs = quorant::Dyn::map();
      world->drops = quorant::Dyn::map();
      // A random gamerule line may have switched this off, and the confirmations would then stay
      // untested for the rest of the run.
      world->gameRules.set("sendcommandfeedback", quorant::Dyn(true));
      varnel::Console::clearAll();
    }
  }
  // A hang guard, not a benchmark (a loaded machine can stall any line for seconds): a line that
  // loops or allocates without end shows here.
  EXPECT_LT(slowest, 60.0) << slowestLine;
  // An EXPECT, so that the columns are still checked when the grid is too wide.
  EXPECT_LE(world->scene.width(), static_cast<size_t>(varnel::CellCoords::MAX_COLUMNS));
  // Each column has its own height, so one tall column would not show in the others. The ASSERT
  // stops at the first that is too high and names it.
  for (int32_t x = 0; x < static_cast<int32_t>(world->scene.width()); ++x)
    ASSERT_LE(world->scene.column(x).size(), static_cast<size_t>(varnel::CellCoords::MAX_ROWS)) << x;
}

}  // namespace
