// The text frames in the real program, through the input script on an Xvfb window: a sign placed
// from the hotbar opens its editor, what is typed there is the sign's text once Close is pressed
// and stays in the saved world; the commands key opens the chat line, whose line reaches the
// commands on Enter, and Up brings the last line back. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"
#include "world/World.hpp"

namespace {

using namespace program_fixture;

// "Play!" (276, 173), "Enter world" (428, 237). The view is centred on the player, 30 pixels a
// block: the air cell right of the feet, on the dirt, at (306, 192). The sign's field spans
// (213, 136) to (467, 136 + three lines); its Close button is at (352, 212), 54 x 22. "t" is the
// commands key.
TEST_F(Program, ASignKeepsWhatIsTypedAndTheChatLineRunsCommands) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"sign-open", "sign-typed", "help", "up", "large"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-text-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }
  // A flat world, cheats on, a sign in the first hotbar slot.
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Signs", [](varnel::World& w) {
    w.cheats = true;
    w.setInventoryItem(
        0, quorant::Dyn::array({quorant::Dyn("sign"), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()}));
  });
  ASSERT_TRUE(std::filesystem::exists(worldFile("Signs")));

  // The editor's line holds its hint text: the click puts the caret in it, End at its end, and
  // Backspace, six a frame, erases it (a triple click would select it only while the machine
  // keeps its clicks within the field's multi-click time).
  auto eraseLine = [] {
    std::string keys;
    for (int f = 360; f < 364; ++f)
      for (int i = 0; i < 6; ++i) keys += std::to_string(f) + " key Backspace\n";
    return keys;
  };
  const std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n348 move 306 192\n" +
      "350 press 306 192 right\n352 release 306 192 right\n356 shot " + shot[0].string() + "\n" +
      quickClick(358, 340, 150) + "359 key End\n" + eraseLine() + "364 text North mine\n366 move 300 300\n368 shot " +
      shot[1].string() + "\n" + click(370, 379, 223) + "376 key t\n380 text /help\n382 key Return\n386 shot " +
      shot[2].string() + "\n388 key t\n392 key Up\n394 shot " + shot[3].string() +
      "\n396 key Return\n400 key t\n404 text /gamemode 1\n406 key Return\n" +
      "410 resize 1104 828\n420 key t\n426 shot " + shot[4].string() + "\n428 key Escape\n434 quit\n";
  std::optional<int> code = runScript("signs.txt", play, o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const quorant::Dyn save =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Signs").string())).get("data");
  varnel::World now;
  now.worldData = save;
  now.loadScene();
  EXPECT_EQ(now.getFG(21, 10), "sign") << output;
  ASSERT_TRUE(now.signs.get(21, 10).isString()) << now.signs.get(21, 10).toString();
  EXPECT_EQ(now.signs.get(21, 10).asString(), "North mine");
  EXPECT_EQ(save.get("gamemode").asInt(), 1) << "the command acted";
  varnel::BlockData::reset();
}

}  // namespace
