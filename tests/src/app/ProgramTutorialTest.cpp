// The first-play tutorial and the touch controls in the real program, through the input script
// on a real window under Xvfb. A new player (no settings yet) creates a creative world: six
// seconds in, the movement step shows its keys; D and then W held, the mining step follows; a
// block mined, the tutorial ends and the settings file says so; the world opened again shows
// nothing after six seconds. With touch controls on in the settings, a stored survival world
// shows the finger's mining step, and a finger held on the pad's right piece lights it and walks
// the player right. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/Files.hpp"
#include "platform/Png.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace program_tutorial_test {

using namespace program_fixture;

constexpr int64_t TUTORIAL_SCRIPT_MILLIS = 8 * 60 * 1000;

std::string line(int f, const std::string& step) { return std::to_string(f) + " " + step + "\n"; }

// Text the tutorial writes in white over its black shadow two pixels lower, in a rectangle of a
// 552 x 414 shot: the count of white pixels with dark ones under them (the sky and the clouds
// have none).
int shadowedWhite(const platform::PngImage& image, int x0, int y0, int x1, int y1) {
  if (image.width != 552 || image.height != 414) return -1;
  auto at = [&](int x, int y) { return &image.pixels[(static_cast<size_t>(y) * 552 + x) * 4]; };
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t *p = at(x, y), *under = at(x, y + 2);
      n += p[0] > 235 && p[1] > 235 && p[2] > 235 && under[0] < 60 && under[1] < 60 && under[2] < 60;
    }
  return n;
}

const std::filesystem::path& shots() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f(VARNEL_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}
std::filesystem::path shotPath(const std::string& name) { return shots() / ("end-to-end-tutorial-" + name + ".png"); }
std::string shot(int f, const std::string& name) {
  std::filesystem::remove(shotPath(name));
  return line(f, "shot " + shotPath(name).string());
}

TEST_F(Program, TheTutorialShowsANewPlayerMovingAndMiningOnceAndNeverAgain) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  firstRun();

  // A creative world (a press breaks a block at once) on a fixed seed; it plays from frame 385.
  const int f0 = 373 + SEED_FRAMES;
  std::string play = createWorldScript("Tutor", std::make_pair(289, 195), "", "", "4711");
  play += shot(f0 + 300, "movement");
  // D held, a step in the way: W held with it climbs it.
  play +=
      line(f0 + 305, "keydown d") + line(f0 + 315, "keydown w") + line(f0 + 330, "keyup w") + line(f0 + 335, "keyup d");
  // The step leaves a second after both are done, the mining step then rises in for a second.
  play += shot(f0 + 440, "mining");
  // The block under the player's feet.
  play += line(f0 + 445, "move 276 236") + line(f0 + 446, "press 276 236") + line(f0 + 470, "release 276 236");
  play += shot(f0 + 480, "mined") + line(f0 + 560, "quit");
  std::optional<int> code = runScript("tutorial.txt", play, onDisplay(*display), {}, TUTORIAL_SCRIPT_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  auto completed = [&] { return quorant::Unserializer::run(settingsText()).get("completedTutorial").asBool(); };
  EXPECT_TRUE(completed()) << settingsText();

  // The keys' names above their keys and the sprint tip under the player; then "Collect" and
  // "Build" with the mining tip; once mined, fading out.
  const platform::PngImage movement = decodeShot(shotPath("movement")), mining = decodeShot(shotPath("mining"));
  EXPECT_GT(shadowedWhite(movement, 200, 82, 216, 100), 3) << "A";
  EXPECT_GT(shadowedWhite(movement, 268, 74, 284, 92), 3) << "W";
  EXPECT_GT(shadowedWhite(movement, 336, 82, 352, 100), 3) << "D";
  EXPECT_GT(shadowedWhite(movement, 160, 262, 392, 280), 40) << "the sprint tip";
  EXPECT_GT(shadowedWhite(mining, 190, 82, 244, 100), 10) << "Collect";
  EXPECT_GT(shadowedWhite(mining, 310, 82, 362, 100), 10) << "Build";
  EXPECT_GT(shadowedWhite(mining, 160, 262, 392, 280), 40) << "the mining tip";
  EXPECT_EQ(shadowedWhite(mining, 200, 82, 216, 100) > 3 && shadowedWhite(mining, 268, 74, 284, 92) > 3, false)
      << "the movement step has gone";

  // Opened again: six seconds on, nothing over the world.
  play =
      click(330, 276, 173) + click(340, 428, 237) + line(343, "wait-world") + shot(643, "reopened") + line(645, "quit");
  code = runScript("reopen.txt", play, onDisplay(*display), {}, TUTORIAL_SCRIPT_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  const platform::PngImage reopened = decodeShot(shotPath("reopened"));
  EXPECT_EQ(shadowedWhite(reopened, 160, 60, 392, 100), 0);
  EXPECT_EQ(shadowedWhite(reopened, 160, 262, 392, 280), 0);
  EXPECT_TRUE(completed());
}

TEST_F(Program, OnATouchScreenTheTutorialShowsAFingerAndThePadWalksThePlayer) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Pad");
  varnel::BlockData::reset();
  storeSettings([] {
    varnel::GlobalSave::touchControls = true;
    varnel::GlobalSave::completedTutorial = false;
  });

  // The world plays from frame 343; the pad's centre is (60, 354), its right piece right of it.
  std::string play = click(330, 276, 173) + click(340, 428, 237) + line(343, "wait-world");
  play += shot(643, "finger");
  play += line(650, "touch 3 down 95 354") + shot(675, "pad-right") + line(700, "touch 3 up 95 354");
  play += shot(702, "pad-let-go") + line(705, "quit");
  std::optional<int> code = runScript("pad.txt", play, onDisplay(*display), {}, TUTORIAL_SCRIPT_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;

  const platform::PngImage finger = decodeShot(shotPath("finger"));
  EXPECT_GT(shadowedWhite(finger, 190, 82, 244, 100), 10) << "Collect";
  EXPECT_GT(shadowedWhite(finger, 160, 262, 392, 280), 40) << "Tip: Tap and hold to mine";
  // The right piece light blue while held, dark again after.
  auto blue = [](const std::vector<int>& c) { return c.size() == 3 && c[2] > 150 && c[2] > c[0] + 25; };
  const std::vector<int> held = shotPixel(shotPath("pad-right"), 552, 414, 105, 354);
  const std::vector<int> after = shotPixel(shotPath("pad-let-go"), 552, 414, 105, 354);
  EXPECT_TRUE(blue(held)) << (held.size() == 3 ? held[2] : -1);
  EXPECT_FALSE(blue(after));
  // Held for 50 frames, the finger walked the player right.
  const quorant::Dyn data =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Pad").string())).get("data");
  EXPECT_GT(data.get("worldX").asFloat(), 20.5 + 1) << output;
}

}  // namespace program_tutorial_test
