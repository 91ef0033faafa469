// A raft on a lake in the real program, through the input script on an Xvfb window: a flat world
// stored with a lake beside the player and a raft in the hand; a right click on the water puts
// the raft there with the player on it, D held steers it right, W gets off. The stored world keeps
// the raft further right and the player riding nothing. The shots are kept in test-output.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"
#include "world/RaftRecord.hpp"
#include "world/World.hpp"

namespace {
namespace program_raft {

using namespace program_fixture;

// A few hundred frames on a sanitizer build of a loaded machine: minutes; only a hang reaches it.
constexpr int64_t RAFT_SCRIPT_MILLIS = 8 * 60 * 1000;

// "Play!" (276, 173), "Enter world" (428, 237); the world plays from frame 343 on. The camera
// follows the player at (20.5, -10): the lake's cell (23, 9) is at (366, 222) on the screen.
TEST_F(Program, ARaftPlacedOnALakeCarriesThePlayerRightUntilItGetsOff) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  auto shot = [&](int f, const std::string& name) {
    const std::filesystem::path path = shots / ("end-to-end-raft-" + name + ".png");
    std::filesystem::remove(path);
    return std::to_string(f) + " shot " + path.string() + "\n";
  };

  // A lake three deep from column 22 to 37, and a raft in the first hotbar slot.
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Lake", [](varnel::World& w) {
    for (int32_t x = 22; x < 38; ++x)
      for (int32_t y = 7; y < 10; ++y) w.setFG(x, y, "wr");
    w.setInventoryItem(
        0, quorant::Dyn::array({quorant::Dyn("raft"), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()}));
  });
  varnel::BlockData::reset();
  auto stored = [&] {
    return quorant::Unserializer::run(platform::Files::readFile(worldFile("Lake").string())).get("data");
  };

  const std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n" + shot(350, "lake") +
                           "360 move 366 222\n361 press 366 222 right\n363 release 366 222 right\n" +
                           shot(366, "aboard") + "380 keydown d\n" + shot(410, "steering") + "440 keyup d\n" +
                           shot(441, "steered") + "460 keydown w\n462 keyup w\n" + shot(480, "off") + "500 quit\n";
  std::optional<int> code = runScript("raft.txt", play, o, {}, RAFT_SCRIPT_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;

  const quorant::Dyn data = stored();
  const quorant::Dyn rafts = data.get("rafts1");  // the overworld's
  ASSERT_TRUE(rafts.isKeyed());
  ASSERT_EQ(rafts.size(), 1u) << "one raft placed";
  const varnel::RaftRecord raft(rafts.get(rafts.keys()[0]));
  std::cout << "[ FIGURE   ] the raft stored at " << raft.x() << ", " << raft.y() << "\n";
  EXPECT_GT(raft.x(), 23 + 2) << "steered right from where it was placed";
  EXPECT_LT(raft.x(), 38) << "stopped by the lake's far shore";
  EXPECT_EQ(data.get("riding").toString(), "") << "the player got off";
  EXPECT_TRUE(raft.riddenBy().isNull());
  const quorant::Dyn first = data.get("inventoryList");
  EXPECT_TRUE(varnel::ItemView::isEmptyItem(first.isArray() ? first.get(0) : quorant::Dyn())) << "the raft was used";
}

}  // namespace program_raft
}  // namespace
