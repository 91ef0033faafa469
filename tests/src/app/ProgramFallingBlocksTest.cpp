// Sand falls in the real program, through the input script on an Xvfb window: a flat world stored
// with a dirt block beside the player and sand on it; the left button held on the dirt until it
// breaks lets the sand down a cell, where it settles on the ground. The shots before, during and
// after the fall are kept in test-output to look at; the store after the quit holds the sand in
// its new cell and no falling block left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"
#include "world/World.hpp"

namespace {

using namespace program_fixture;

// The mean colour of the 16 x 16 square about (cx, cy) of a 552 x 414 shot: a cell's middle,
// clear of its edges and of the texture's single pixels.
std::array<double, 3> patchColour(const platform::PngImage& image, int cx, int cy) {
  std::array<double, 3> sum{0, 0, 0};
  EXPECT_EQ(image.width, 552);
  EXPECT_EQ(image.height, 414);
  if (image.width != 552 || image.height != 414) return sum;
  for (int y = cy - 8; y < cy + 8; ++y)
    for (int x = cx - 8; x < cx + 8; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += image.pixels[(static_cast<size_t>(y) * 552 + x) * 4 + c];
  for (double& v : sum) v /= 256;
  return sum;
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double d = 0;
  for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
  return d;
}

std::string text(const std::array<double, 3>& c) {
  return "(" + std::to_string(static_cast<int>(c[0])) + ", " + std::to_string(static_cast<int>(c[1])) + ", " +
         std::to_string(static_cast<int>(c[2])) + ")";
}

// "Play!" (276, 173), "Enter world" (428, 237). The view is centred on the player, 30 pixels a
// block: the cell right of the feet, (21, 100), at (306, 192), the one above it at (306, 162).
// Dirt by hand takes 40 frames: pressed at 350, it breaks at frame 390; the button goes up before
// the sand, which starts down a few frames later, lands in the cell under the pointer, so the
// sand is not dug in turn. At frame 394 it is a third of the way down.
TEST_F(Program, SandFallsACellWhenTheBlockUnderItIsMined) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"before", "falling", "settled"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-sand-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }
  varnel::BlockData::generateBlockData();
  // The fixture's world, 128 rows high and its ground raised to row 99: the player stands in the
  // open at (20.5, -100), in daylight, not in the dark of the deep.
  storeFlatWorld("Sand", [](varnel::World& w) {
    w.worldHeight = 128;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 10; y < 100; ++y) w.setFG(x, y, "dt");
    w.worldY = -100;
    w.spawnPoint = quorant::Point(20.5, -100);
    w.setFG(21, 100, "dt");
    w.setFG(21, 101, "sd");
  });
  ASSERT_TRUE(std::filesystem::exists(worldFile("Sand")));

  const std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n348 move 306 192\n" +
                           "350 press 306 192\n380 shot " + shot[0].string() + "\n392 release 306 192\n" + "394 shot " +
                           shot[1].string() + "\n420 shot " + shot[2].string() + "\n424 quit\n";
  // The script is short, but each frame of a sanitizer build on a loaded machine is slow: a
  // deadline of its own, well past the usual one.
  std::optional<int> code = runScript("sand.txt", play, o, {}, 2 * DEADLINE_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) ASSERT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  // On the screen: the sand's colour moves from the upper cell to the lower one, and the sky's
  // takes its place above.
  const platform::PngImage before = decodeShot(shot[0]), settled = decodeShot(shot[2]);
  const std::array<double, 3> sandAbove = patchColour(before, 306, 162), dirtBeside = patchColour(before, 306, 192),
                              sandBeside = patchColour(settled, 306, 192), skyAbove = patchColour(settled, 306, 162);
  EXPECT_GT(distance(sandAbove, dirtBeside), 30) << text(sandAbove) << " " << text(dirtBeside);
  EXPECT_LT(distance(sandBeside, sandAbove), 12) << text(sandBeside) << " " << text(sandAbove);
  EXPECT_GT(distance(skyAbove, sandAbove), 30) << text(skyAbove) << " " << text(sandAbove);

  // In the store: the sand in the dirt's cell, air above, no falling block still on its way.
  const quorant::Dyn save =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Sand").string())).get("data");
  varnel::World now;
  now.worldData = save;
  now.loadScene();
  EXPECT_EQ(now.getFG(21, 100), "sd") << output;
  EXPECT_EQ(now.getFG(21, 101), "air");
  EXPECT_EQ(now.getFG(21, 99), "dt") << "it stopped on the ground";
  EXPECT_EQ(now.fallingBlocks.size(), 0u) << now.fallingBlocks.toString();
  EXPECT_NEAR(now.worldY, -100, 0.1) << "the player stood where it was";
  varnel::BlockData::reset();
}

}  // namespace
