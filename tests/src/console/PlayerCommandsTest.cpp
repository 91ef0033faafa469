// The commands of the player, the clock and the sky, on the fixture world (the player at column
// 20.5, row 10): their replies with feedback on and off, and what they store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/Entity_Lightning.hpp"
#include "src/console/CommandFixture.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using Lines = std::vector<std::string>;

class PlayerCommands : public varnel_test::CommandFixture {};

// Each command gets a state it can visibly change first: a low health and a loaded skin. The word
// after heal is ignored.
TEST_F(PlayerCommands, HealKillAndResetspawnskins) {
  world->health = 3;
  EXPECT_EQ(run("heal now"), one("[INFO] Health restored."));
  EXPECT_EQ(world->health, 20);
  EXPECT_EQ(quietly("kill"), Lines{});
  EXPECT_EQ(world->dead, 1);
  world->loadedSkins.set("5", Dyn(true));
  EXPECT_EQ(run("resetspawnskins"), one("[INFO] Spawnskins have been reset."));
  EXPECT_EQ(world->loadedSkins.size(), 0u);
}

// Typed rows and worldY have opposite signs: worldY -7 is shown as y=7, and a typed 20 is stored
// as -20.
TEST_F(PlayerCommands, HomeSetGetAndReturn) {
  // Three decimals tell the stored value from the shown one: the home keeps 12.345, the reply cuts
  // it to 12.34.
  world->worldX = 12.345;
  world->worldY = -7;
  EXPECT_EQ(run("home set"), one("[INFO] Your home position has been set to your current position."));
  EXPECT_DOUBLE_EQ(world->spawnPoint.x, 12.345);
  // A question is answered even with feedback off; only confirmations fall silent.
  EXPECT_EQ(quietly("home get"), one("[INFO] Your current home position: x=12.34, y=7."));
  // Setting a home by coordinates also moves the player there, so it has to end a ride and stop
  // the movement as a teleport does.
  world->riding = "cart1";
  world->xSpeed = 3;
  EXPECT_EQ(run("home set 10 20"), one("[INFO] Your home position has been set to x=10, y=20."));
  EXPECT_DOUBLE_EQ(world->worldX, 10);
  EXPECT_DOUBLE_EQ(world->worldY, -20);
  EXPECT_EQ(world->riding, "");
  EXPECT_EQ(world->xSpeed, 0);
  // The player is moved off the home position, or going home would prove nothing.
  world->worldX = 1;
  EXPECT_EQ(run("home"), one("[INFO] Welcome home!"));
  EXPECT_DOUBLE_EQ(world->worldX, 10);
  const Lines usage = {"[INFO] home <get|set [~]x [~]y>", "[INFO] The middle of the world is at x=40."};
  EXPECT_EQ(run("home set 10"), usage);
  // Beyond where any world can be: no coordinate.
  EXPECT_EQ(run("home set 999999999999999 5"), usage);
  EXPECT_EQ(run("home away"), usage);
  // With feedback off the usage line stays and the hint about the middle of the world goes.
  EXPECT_EQ(quietly("home away"), one(usage[0]));
  // The refused lines leave the home set by "home set 10 20" as it was.
  EXPECT_DOUBLE_EQ(world->spawnPoint.x, 10);
}

TEST_F(PlayerCommands, LightningStrikesACell) {
  std::vector<std::string> strikes;
  // The probe is handed each bolt. A bolt ends one row above the cell it strikes, so for cell
  // 20,10 endY is 9 and the 1 is added back.
  varnel::Entity_Lightning::strikeProbe = [&](const varnel::Entity_Lightning& bolt) {
    strikes.push_back(std::to_string(bolt.endX) + "," + std::to_string(bolt.endY + 1));
  };
  // The player's own cell is floored; given places are cut towards zero.
  EXPECT_EQ(run("lightning"), Lines{});
  // Cutting towards zero gives -5 and -3; flooring would give -6 and -4.
  EXPECT_EQ(run("lightning -5.9 -3.9"), Lines{});
  EXPECT_EQ(quietly("lightning ~ ~2"), Lines{});
  EXPECT_EQ(strikes, (std::vector<std::string>{"20,10", "-5,-3", "20,12"}));
  const Lines invalid = {"[INFO] Invalid location.", "[INFO] lightning [[~]x [~]y]"};
  // Two words that are no finite place get the error and the usage; a single coordinate further
  // down gets the usage alone.
  EXPECT_EQ(run("lightning inf 5"), invalid);
  EXPECT_EQ(run("lightning 5 nan"), invalid);
  EXPECT_EQ(run("lightning 5"), one("[INFO] lightning [[~]x [~]y]"));
  // The count is still 3, so the refused lines struck nothing.
  EXPECT_EQ(strikes.size(), 3u);
}

TEST_F(PlayerCommands, SayKeepsTheTypedCase) {
  // The typed line holds a backslash and an n, which the command turns into a real line break. The
  // text appears although feedback is off.
  EXPECT_EQ(quietly("say Hello\\nWorld"), one("[SAY] Hello\nWorld"));
  // The indent of 6 is the length of "[SAY] " with its space, so wrapped lines start under the
  // text.
  EXPECT_EQ(varnel::Console::messageHistory[0].hangingIndent, 6);
  EXPECT_EQ(run("say"), one("[SAY] "));
  EXPECT_EQ(run("SAY x"), one("[SAY] x"));
}

// The cases run in order on one world. Each tim is the time after its line, so a refused line
// repeats the value before it: "noon" leaves the 0 that "day" stored.
TEST_F(PlayerCommands, TimeAndWeather) {
  struct Case {
    std::string line;
    Lines replies;
    int32_t tim;
  };
  const Lines unknown = {"[INFO] Unknown time input.", "[INFO] time <get|set <t|day|night>>"};
  // Times are taken modulo 100, so 130 becomes 30 and 250 becomes 50. For 1e300 the expected value
  // is computed with fmod, because the remainder of the nearest double is not evident from the
  // literal.
  const std::vector<Case> cases = {
      {"time set 130", {"[INFO] Time set to 30."}, 30},
      // The remainder keeps the sign; a negative time is stored as it comes.
      {"time set -130", {"[INFO] Time set to -30."}, -30},
      {"time set 250", {"[INFO] Time set to 50."}, 50},
      {"time set 12.7", {"[INFO] Time set to 12."}, 12},
      {"time set night", {"[INFO] Time set to 50."}, 50},
      {"time set day", {"[INFO] Time set to 0."}, 0},
      {"time set noon", unknown, 0},
      {"time set inf", unknown, 0},
      {"time set nan", unknown, 0},
      {"time set 1e300",
       {"[INFO] Time set to " + std::to_string(static_cast<int>(std::fmod(1e300, 100))) + "."},
       static_cast<int>(std::fmod(1e300, 100))},
      {"time set", {"[INFO] time <get|set <t|day|night>>"}, static_cast<int>(std::fmod(1e300, 100))},
      {"time get",
       {"[INFO] The time is " + std::to_string(static_cast<int>(std::fmod(1e300, 100))) + "."},
       static_cast<int>(std::fmod(1e300, 100))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), c.replies) << c.line;
    EXPECT_EQ(world->tim, c.tim) << c.line;
  }
  EXPECT_EQ(quietly("time get"), one("[INFO] The time is " + std::to_string(world->tim) + "."));

  EXPECT_EQ(run("weather set 2"), one("[INFO] Weather set to thunder."));
  EXPECT_EQ(world->raining, 2);
  // The name is matched in any case, and the weather changes although nothing is replied.
  EXPECT_EQ(quietly("weather set Clear"), Lines{});
  EXPECT_EQ(world->raining, 0);
  EXPECT_EQ(run("weather set rain"), one("[INFO] Weather set to rain."));
  EXPECT_EQ(quietly("weather get"), one("[INFO] The weather is rain."));
  EXPECT_EQ(run("weather set hail"),
            (Lines{"[INFO] Unknown weather input.", "[INFO] weather <get|set <clear|rain|thunder>>"}));
  EXPECT_EQ(run("weather set"), one("[INFO] weather <get|set <clear|rain|thunder>>"));
  // A stored number without a name makes the question go unanswered instead of printing a wrong
  // weather.
  world->raining = 7;
  EXPECT_EQ(run("weather get"), Lines{});
}

TEST_F(PlayerCommands, TpStaysWithinItsBounds) {
  const Lines invalid = {"[INFO] Invalid location.", "[INFO] tp [~]x [~]y"};
  // 10001, 1001 and -101 lie just outside the limits, the others are no finite numbers; a refused
  // line must leave the player at 20.5.
  for (const char* line : {"tp 10001 5", "tp 5 1001", "tp -101 5", "tp nan 5", "tp 5 inf", "tp ~ abc"})
    EXPECT_EQ(run(line), invalid) << line;
  EXPECT_EQ(run("tp 5"), one("[INFO] tp [~]x [~]y"));
  EXPECT_DOUBLE_EQ(world->worldX, 20.5);
  // -100 is itself still allowed on both axes.
  EXPECT_EQ(run("tp -100 -100"), one("[INFO] WHOOSH! Teleported to x:-100, y:-100"));
  EXPECT_EQ(run("tp 12.345 7"), one("[INFO] WHOOSH! Teleported to x:12.34, y:7"));
  EXPECT_DOUBLE_EQ(world->worldY, -7);
  // Hundredths are cut towards minus infinity: 0.29 x 100 is 28.999...
  EXPECT_EQ(run("tp 0.29 5"), one("[INFO] WHOOSH! Teleported to x:0.28, y:5"));
  world->riding = "cart1";
  world->ySpeed = 2;
  // The last teleport went to row 5, so ten rows further is row 15, worldY -15. Leaving the ride
  // and stopping the fall happen with feedback off too.
  EXPECT_EQ(quietly("tp ~ ~10"), Lines{});
  EXPECT_DOUBLE_EQ(world->worldY, -15);
  EXPECT_EQ(world->riding, "");
  EXPECT_EQ(world->ySpeed, 0);
}

// A value ending in l or L counts hundreds, so 5L is 500, and the total is capped at 1000000. The
// cases share one world, so each row starts from the total of the row before.
TEST_F(PlayerCommands, XpInPointsAndLevels) {
  struct Case {
    std::string line;
    Lines replies;
    int32_t experience;
  };
  const Lines usage = {"[INFO] xp [add] value[L]"};
  // The reply to add names what was really added: from 999995 only 5 of the 10 fit under the cap.
  // A plain xp of inf becomes the cap, whereas nan gets the usage.
  const std::vector<Case> cases = {
      {"xp 5l", {"[INFO] experience set to 500."}, 500},
      {"xp 5L", {"[INFO] experience set to 500."}, 500},
      {"xp add 2L", {"[INFO] 200 experience was added."}, 700},
      {"xp 5.7", {"[INFO] experience set to 5."}, 5},
      {"xp 2000000", {"[INFO] experience set to 1000000."}, 1000000},
      {"xp 999995", {"[INFO] experience set to 999995."}, 999995},
      {"xp add 10", {"[INFO] 5 experience was added."}, 1000000},
      {"xp inf", {"[INFO] experience set to 1000000."}, 1000000},
      {"xp 0", {"[INFO] experience set to 0."}, 0},
      {"xp add -5", usage, 0},
      {"xp add", usage, 0},
      {"xp", usage, 0},
      {"xp -1", usage, 0},
      {"xp nan", usage, 0},
      {"xp nanl", usage, 0},
      {"xp add nan", usage, 0},
      {"xp l", usage, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.line), c.replies) << c.line;
    EXPECT_EQ(world->experience, c.experience) << c.line;
  }
  // The refused lines left the total at 0, so one level brings it to exactly 100.
  EXPECT_EQ(quietly("xp add 1l"), Lines{});
  EXPECT_EQ(world->experience, 100);
}

}  // namespace
