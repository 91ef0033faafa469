// The end of the program with the inventory screen open, in the real program through the input
// script: a stack put into the crafting grid and another one held on the pointer when a TERM
// ends it. The last save hands both back as closing the screen does (dropped at the player), and
// opened again the world gives them straight back into the inventory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "blockdata/BlockData.hpp"
#include "items/ItemView.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/World.hpp"

namespace program_exit_save_test {

using namespace program_fixture;
using quorant::Dyn;

Dyn stack(const char* type, int32_t count) { return Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record()}); }

// In the 552 x 414 window, with the inventory frame open: the hotbar's slot i at
// (140 + 34 i, 331), the crafting grid's "c1" at (304, 88).
TEST_F(Program, ATermWithAStackOnThePointerAndInTheGridLosesNeither) {
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Held", [](varnel::World& w) {
    w.setInventoryItem(0, stack("dt", 2));
    w.setInventoryItem(1, stack("wd", 3));
  });
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path held = shots / "end-to-end-held-at-term.png";
  std::filesystem::remove(held);
  auto world = [&] {
    auto w = std::make_unique<varnel::World>();
    w->worldData = quorant::Unserializer::run(platform::Files::readFile(worldFile("Held").string())).get("data");
    w->loadScene();
    return w;
  };
  // The stacks of the inventory, as "type count" each.
  auto inventory = [](varnel::World& w) {
    std::vector<std::string> out;
    for (int32_t slot = 0; slot < 45; ++slot)
      if (w.getInventoryItemCount(slot) > 0) {
        const varnel::ItemView item(w.inventoryItem(slot));
        out.push_back(item.type() + " " + std::to_string(item.count()));
      }
    return out;
  };

  // The dirt into the grid, the wood onto the pointer, then the shot; the TERM comes once the
  // shot is there.
  const std::filesystem::path script = root / "held.txt";
  std::ofstream(script) << SKIP_START_UP << click(330, 276, 173) << click(340, 428, 237) << "343 wait-world\n"
                        << "348 move 300 250\n350 key e\n" << click(356, 140, 331) << click(362, 304, 88)
                        << click(368, 174, 331) << "374 move 300 250\n376 shot " << held.string() << "\n";
  platform::ChildProcess::Options o = headless();
  o.extra.emplace_back("VARNEL_INPUT_SCRIPT", script.string());
  start(o);
  const int64_t deadline = nowMillis() + DEADLINE_MILLIS;
  while (!std::filesystem::exists(held) && nowMillis() < deadline)
    if (std::optional<std::string> line = game->readLine(100)) output += *line + "\n";
  ASSERT_TRUE(std::filesystem::exists(held)) << output;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the shot's frame is over
  ASSERT_EQ(terminate(), std::optional<int>(0)) << output;
  game.reset();

  {
    auto saved = world();
    EXPECT_EQ(inventory(*saved), std::vector<std::string>{}) << "both were taken out when it ended";
    std::vector<std::string> dropped;
    for (const std::string& k : saved->drops.keys()) {
      const varnel::DropRecord d(saved->drops.get(k));
      dropped.push_back(d.ty() + " " + std::to_string(d.quantity()));
      EXPECT_NEAR(d.x(), saved->worldX, 1e-9);
    }
    EXPECT_EQ(dropped, (std::vector<std::string>{"wd 3", "dt 2"})) << "the pointer's first, then the grid's";
  }

  // Opened again: the player stands on them and takes them.
  runScript("reopen.txt", click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n370 quit\n");
  auto reopened = world();
  EXPECT_EQ(inventory(*reopened), (std::vector<std::string>{"wd 3", "dt 2"})) << output;
  EXPECT_EQ(reopened->drops.size(), 0u);
  varnel::BlockData::reset();
}

}  // namespace program_exit_save_test
