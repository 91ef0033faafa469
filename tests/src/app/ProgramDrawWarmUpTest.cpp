// The draws made while the start-up screen shows cover what the screens draw afterwards: a run
// through the title page and a world by day, at dusk and at night, with torches, rain, the
// inventory, the paused page and the chat line meets no draw state it has not made before, so
// no frame of play pays a software rasteriser's compile. The program writes each state it meets
// for the first time to the log VARNEL_DRAW_STATE_LOG names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "quorant/DrawStates.hpp"
#include "quorant/Dyn.hpp"
#include "render/DrawWarmUp.hpp"
#include "src/app/ProgramFixture.hpp"
#include "world/World.hpp"

namespace {

using namespace program_fixture;

TEST(DrawWarmUp, EveryListedStateReadsBackAsItIsWritten) {
  for (std::string_view line : varnel::DrawWarmUp::states()) {
    const std::optional<quorant::DrawState> state = quorant::DrawState::parse(line);
    ASSERT_TRUE(state) << line;
    EXPECT_EQ(state->describe(), line);
    EXPECT_EQ(std::count(varnel::DrawWarmUp::states().begin(), varnel::DrawWarmUp::states().end(), line), 1) << line;
  }
  EXPECT_FALSE(quorant::DrawState::parse("p blend 1,1 depth texture"));
  EXPECT_FALSE(quorant::DrawState::parse("p replace depth texture pq-nearest"));
  EXPECT_FALSE(quorant::DrawState::parse("p replace deep texture"));
}

// "Play!" (276, 173), "Enter world" (428, 237); on the paused page "Back to Game" (276, 201).
// "e" opens and closes the inventory, "t" the chat line.
TEST_F(Program, NoDrawStateIsMetForTheFirstTimeInPlay) {
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Lights", [](varnel::World& w) {
    w.cheats = true;
    for (int32_t x : {17, 19, 22, 24}) w.setFG(x, 10, "th");
    w.setInventoryItem(
        0, quorant::Dyn::array({quorant::Dyn("torch"), quorant::Dyn(16), quorant::Dyn(0), quorant::Dyn::record()}));
  });
  varnel::BlockData::reset();
  const std::filesystem::path log = root / "states.log";
  platform::ChildProcess::Options o = headless();
  o.extra.emplace_back("VARNEL_DRAW_STATE_LOG", log.string());
  auto line = [](int f, const std::string& step) { return std::to_string(f) + " " + step + "\n"; };
  auto command = [&](int f, const std::string& text) {
    return line(f, "key t") + line(f + 3, "text " + text) + line(f + 5, "key Return");
  };
  const std::string play = click(330, 276, 173) + click(340, 428, 237) + line(343, "wait-world") + line(360, "key e") +
                           line(380, "key e") + line(390, "key Escape") + click(400, 276, 201) +
                           command(410, "/weather set rain") + command(440, "/time set 45") +
                           command(470, "/time set 70") + line(500, "key Escape") + click(510, 276, 201) +
                           line(540, "quit");
  runScript("warm.txt", play, o);

  std::ifstream in(log);
  ASSERT_TRUE(in) << output;
  // Lines: "<ms> <state>", "<ms> (warm-up) <state>", "<ms> warmed up".
  constexpr std::string_view WARM = "(warm-up) ";
  std::string inPlay;
  bool warmed = false;
  int warmDraws = 0;
  for (std::string text; std::getline(in, text);) {
    const std::string state = text.substr(text.find(' ') + 1);
    if (state == "warmed up") {
      warmed = true;
    } else if (state.starts_with(WARM)) {
      ++warmDraws;
    } else if (warmed) {
      inPlay += state + "\n";
    }
  }
  EXPECT_TRUE(warmed) << output;
  EXPECT_GT(warmDraws, 0);
  EXPECT_EQ(inPlay, "") << "states met for the first time after the start-up screen; list them in DrawWarmUp";
}

}  // namespace
