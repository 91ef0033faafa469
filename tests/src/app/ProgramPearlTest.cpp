// An ender pearl in the real program, through the input script on an Xvfb window: in a stored
// survival world the player holds three pearls, draws one with the right button held and lets
// it go aimed at a stone wall six blocks to the right; the pearl takes him to the wall. After the
// quit the store has him by the wall where the pearl stopped, 5 health down and one pearl fewer.
// The shots (drawing, the pearl in flight, after the landing) are kept in test-output to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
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

// "Play!" (276, 173), "Enter world" (428, 237). The view is centred on the player's feet, 30
// pixels a block: the wall's column 26 starts 5.5 blocks right of the feet, at x 441; the pointer
// aims at it a block and a half up, (456, 162). A pearl takes 50 frames to draw: held from 350 to
// 410, it flies from 411 and reaches the wall some 16 frames later.
TEST_F(Program, AnEnderPearlThrownAtAWallTakesThePlayerThereForFiveHealth) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  std::vector<std::filesystem::path> shot;
  for (const char* name : {"drawing", "flying", "landed"}) {
    shot.push_back(shots / (std::string("end-to-end-pearl-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }
  varnel::BlockData::generateBlockData();
  // The fixture's world raised to row 99 (the player in the open at (20.5, -100)), a stone wall
  // in columns 26 and 27 from the ground up, three pearls in the selected slot.
  storeFlatWorld("Pearl", [](varnel::World& w) {
    w.worldHeight = 128;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 10; y < 100; ++y) w.setFG(x, y, "dt");
    for (int32_t x = 26; x < 28; ++x)
      for (int32_t y = 100; y < 108; ++y) w.setFG(x, y, "r");
    w.worldY = -100;
    w.spawnPoint = quorant::Point(20.5, -100);
    w.setInventoryItem(
        0, quorant::Dyn::array({quorant::Dyn("ep"), quorant::Dyn(3), quorant::Dyn(0), quorant::Dyn::record()}));
    w.selectedInventoryItem = 0;
  });
  ASSERT_TRUE(std::filesystem::exists(worldFile("Pearl")));

  const std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n348 move 456 162\n" +
                           "350 press 456 162 right\n400 shot " + shot[0].string() + "\n410 release 456 162 right\n" +
                           "418 shot " + shot[1].string() + "\n470 shot " + shot[2].string() + "\n474 quit\n";
  std::optional<int> code = runScript("pearl.txt", play, o, {}, 2 * DEADLINE_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) ASSERT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const quorant::Dyn save =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Pearl").string())).get("data");
  varnel::World now;
  now.worldData = save;
  now.loadScene();
  // Where the pearl stopped: half a block short of the wall, a little below the hand it left. The
  // player's box, wider than that half block, meets the wall, and he hangs on it there.
  EXPECT_GT(now.worldX, 25) << "by the wall" << output;
  EXPECT_LT(now.worldX, 26) << "not in it";
  EXPECT_GT(now.worldY, -102) << "no higher than the hand";
  EXPECT_LT(now.worldY, -100.5) << "above the ground";
  EXPECT_EQ(now.health, 15);
  EXPECT_EQ(varnel::ItemView(now.inventoryItem(0)).type(), "ep");
  EXPECT_EQ(varnel::ItemView(now.inventoryItem(0)).count(), 2);
  varnel::BlockData::reset();
}

}  // namespace
