// The chicken toy in the real program, through the input script on an Xvfb window: with a world in
// the list, "Delete" opens the box whose chicken, clicked five times, drops an egg into the menu;
// the box is cancelled, the egg falls to the floor, and three clicks on it hatch a chick. The
// shots (the box with its egg, the egg on the floor, the chick) are kept in test-output to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace {

using namespace program_fixture;

// In the 552 x 414 window: "Play!" (276, 173) opens the world list, whose "Delete" is at
// (109, 283); the box's chicken stands at (140, 165), its "Cancel" at (404, 240). The chicken takes
// a click 40 frames after the last one, so 50 apart are all taken. The egg starts at the chicken's
// feet and, drifting left, lies on the floor from about 60 frames on, its top-left near (116, 398):
// (124, 406) is on it. Each crack makes it hop, so the next click waits for it to lie again.
TEST_F(Program, FiveClicksOnTheDeleteBoxsChickenDropAnEggThatThreeClicksHatch) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  std::vector<std::filesystem::path> shot;
  for (const char* name : {"box", "egg", "chick"}) {
    shot.push_back(shots / (std::string("end-to-end-chicken-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Coop");
  ASSERT_TRUE(std::filesystem::exists(worldFile("Coop")));

  std::string play = click(330, 276, 173) + click(345, 109, 283);
  int f = 360;
  for (int i = 0; i < 5; ++i, f += 50) play += click(f, 140, 165);
  play += std::to_string(f - 45) + " shot " + shot[0].string() + "\n";
  play += click(f, 404, 240);
  f += 150;
  play += std::to_string(f) + " move 300 200\n" + std::to_string(f + 2) + " shot " + shot[1].string() + "\n";
  f += 10;
  for (int i = 0; i < 3; ++i, f += 60) play += click(f, 124, 406);
  play += std::to_string(f - 50) + " move 300 200\n" + std::to_string(f - 45) + " shot " + shot[2].string() + "\n" +
          std::to_string(f) + " quit\n";
  // Over a thousand frames: a longer guard than the usual script's.
  std::optional<int> code = runScript("chicken.txt", play, o, {}, 2 * DEADLINE_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  // The chick is white and the egg and the stone behind them are not: near-white pixels in the
  // floor's corner where both lie.
  std::vector<int> white;
  for (const auto& path : shot) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;
    const platform::PngImage image = decodeShot(path);
    ASSERT_EQ(image.width, 552) << path;
    ASSERT_EQ(image.height, 414) << path;
    int count = 0;
    for (int y = 360; y < 414; ++y)
      for (int x = 90; x < 150; ++x) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 552 + x) * 4];
        if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++count;
      }
    white.push_back(count);
  }
  EXPECT_LT(white[1], 10) << "the egg on the floor";
  EXPECT_GT(white[2], 40) << "the chick where the egg lay";
  EXPECT_TRUE(std::filesystem::exists(worldFile("Coop"))) << "cancelled, the world is kept";
  varnel::BlockData::reset();
}

}  // namespace
