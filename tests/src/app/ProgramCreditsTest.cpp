// The credits, the help page and the ending in the real program, through the input script on a
// real window under Xvfb. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"
#include "world/World.hpp"

namespace {

using program_fixture::Program;

// From the title page: "Credits" (398, 231), shot, "Great!" (276, 370), "Help - FAQ" (180, 281),
// the wheel turned down over the list 20 times, shot, "Gotcha!"; then the window made twice as
// large and the same again, the list scrolled about half way.
TEST_F(Program, TheCreditsAndHelpPagesShowAndGoBackAtTwoSizes) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path credits = shots / "credits-page.png", help = shots / "help-page.png",
                              back = shots / "credits-back.png", credits2 = shots / "credits-page-1104.png",
                              help2 = shots / "help-page-1104.png";
  for (const auto& p : {credits, help, back, credits2, help2}) std::filesystem::remove(p);
  std::string script = click(330, 398, 231) + "340 shot " + credits.string() + "\n" + click(345, 276, 370) +
                       "350 shot " + back.string() + "\n" + click(355, 180, 281) + "360 move 200 200\n";
  for (int f = 362; f < 382; ++f) script += std::to_string(f) + " wheel -1\n";
  script += "385 shot " + help.string() + "\n" + click(390, 276, 370) + "400 resize 1104 828\n";
  // Twice as large: the window's points are twice the scene's.
  script += click(410, 796, 462) + "420 shot " + credits2.string() + "\n" + click(425, 552, 740) +
            click(435, 360, 562) + "440 move 400 400\n";
  for (int f = 442; f < 490; ++f) script += std::to_string(f) + " wheel -1\n";
  script += "495 shot " + help2.string() + "\n" + click(500, 552, 740) + "510 quit\n";
  std::optional<int> code = runScript("pages.txt", script, onDisplay(*display));
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0) << output;

  // The credits page's panel darkens the hills at (60, 320); "Great!" brings the title page and
  // its grey "Play!" button at (200, 160) back.
  const std::vector<int> panel = shotPixel(credits, 552, 414, 60, 320);
  const std::vector<int> hills = shotPixel(back, 552, 414, 60, 320);
  const std::vector<int> play = shotPixel(back, 552, 414, 200, 160);
  ASSERT_EQ(panel.size(), 3u);
  ASSERT_EQ(hills.size(), 3u);
  ASSERT_EQ(play.size(), 3u);
  EXPECT_LT(panel[0] + panel[1] + panel[2], hills[0] + hills[1] + hills[2] - 60) << "the dark panel";
  EXPECT_NEAR(play[0], 130, 12);
  EXPECT_NEAR(play[2], 147, 12);
  // The help page: the list panel's light face at (300, 300), inside the window.
  const std::vector<int> list = shotPixel(help, 552, 414, 300, 300);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_GT(list[0] + list[1] + list[2], 400) << "the list's light panel";
  EXPECT_TRUE(std::filesystem::exists(credits2) && std::filesystem::exists(help2)) << output;
}

// A world stored standing in the End on an active exit row (seven portal frames holding their
// eyes, under the player's feet); opened from the world list: 100 frames later the ending rolls
// (shot 10 s on), Return ends it, and after its fade the overworld plays at the spawn point
// (shot). After the quit the store has the overworld and the player at its spawn point.
TEST_F(Program, LeavingTheEndRollsTheEndingAndHandsBackToTheWorld) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  varnel::BlockData::generateBlockData();
  quorant::LocalStorage::setDirectory((root / "data" / "Varnel").string());
  const quorant::Point spawn(12.5, -10);
  {
    varnel::World w;
    w.worldWidth = 40;
    w.worldHeight = 20;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) w.setFG(x, y, "dt");
    w.worldX = spawn.x;
    w.worldY = spawn.y;
    w.spawnPoint = spawn;
    w.gamemode = 0;
    w.cheats = false;
    w.tim = 20;  // broad day
    for (int32_t slot = 0; slot < 45; ++slot) w.setInventoryItem(slot, varnel::ItemView::emptyItem());
    w.fileName = "Journey";
    w.saveStorage = quorant::LocalStorage::open("Journey", "Worlds");
    ASSERT_TRUE(w.savee());
    // The End: a floor of end stone with the exit row in it, the player standing on the row.
    w.loadScene(3);
    w.worldWidth = 40;
    w.worldHeight = 20;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) w.setFG(x, y, "es");
    for (int32_t x = 27; x <= 33; ++x) {
      w.setFG(x, 9, "pf");
      w.states.set(x, 9, quorant::Dyn(2));
    }
    w.worldX = 30.5;
    w.worldY = -10;
    w.tim = 20;
    w.spawnPoint = quorant::Point(30.5, -10);
    ASSERT_TRUE(w.savee());
    quorant::LocalStorage::flushSaves();
  }
  quorant::LocalStorage::setDirectory(std::nullopt);
  storeSettings();
  varnel::BlockData::reset();
  const std::filesystem::path file = worldFile("Journey");
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_EQ(quorant::Unserializer::run(platform::Files::readFile(file.string())).get("data").get("sceneNum").asInt(),
            3);

  // "Play!" (276, 173), "Enter world" (428, 237); the row's 100 frames, then the ending.
  const std::filesystem::path ending = shots / "ending-rolling.png", fading = shots / "ending-fading.png",
                              world = shots / "ending-back-in-the-world.png";
  for (const auto& p : {ending, fading, world}) std::filesystem::remove(p);
  const std::string script = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n" + "960 shot " +
                             ending.string() + "\n970 key Return\n1000 shot " + fading.string() + "\n1100 shot " +
                             world.string() + "\n1110 quit\n";
  std::optional<int> code = runScript("journey.txt", script, onDisplay(*display));
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0) << output;
  EXPECT_TRUE(std::filesystem::exists(ending) && std::filesystem::exists(fading) && std::filesystem::exists(world))
      << output;

  const quorant::Dyn data = quorant::Unserializer::run(platform::Files::readFile(file.string())).get("data");
  EXPECT_EQ(data.get("sceneNum").asInt(), 1);
  EXPECT_NEAR(data.get("worldX").asFloat(), spawn.x, 0.5);
  EXPECT_NEAR(data.get("worldY").asFloat(), spawn.y, 1.5);
  // In the ending the backdrop's bricks are grey under the vignette; back in the world they are
  // gone.
  const std::vector<int> rolling = shotPixel(ending, 552, 414, 276, 40);
  const std::vector<int> back = shotPixel(world, 552, 414, 276, 40);
  ASSERT_EQ(rolling.size(), 3u);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_LT(std::abs(rolling[0] - rolling[2]), 30) << "grey bricks";
  EXPECT_GT(std::abs(rolling[0] - back[0]) + std::abs(rolling[1] - back[1]) + std::abs(rolling[2] - back[2]), 60)
      << "the world, not the ending";
}

}  // namespace
