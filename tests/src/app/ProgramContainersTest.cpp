// The container screens in the real program, through the input script on an Xvfb window: a chest
// placed from the hotbar takes the cobblestone and still holds it when opened again; a furnace
// placed beside it burns coal under iron ore, its flame and arrow growing, until an ingot comes
// out; a brewing stand turns two bottles of water into awkward potions with blaze powder and
// nether wart, bubbling meanwhile; the window grows to twice its size with the stand open. A
// second run opens the chest again. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
#include "world/BrewingStandRecord.hpp"
#include "world/World.hpp"

namespace program_containers_test {

using namespace program_fixture;
using quorant::Dyn;

Dyn stack(const char* type, int32_t count) { return Dyn::array({Dyn(type), Dyn(count), Dyn(0), Dyn::record()}); }
Dyn water() {
  return Dyn::array({Dyn("potion"), Dyn(1), Dyn(0), Dyn::record({{varnel::ItemExtra::TYPE, Dyn("water")}})});
}

// The furnace smelts one item in 10 of the world's upkeep steps and a stand brews in 20, a step
// every 54 frames: the run is long, and a sanitizer build on a loaded machine draws slowly.
constexpr int64_t LONG_RUN_MILLIS = 3 * DEADLINE_MILLIS;

// White pixels in a rectangle of a shot (the brewing stand's bubbles are white).
int whitePixels(const platform::PngImage& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      n += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  return n;
}
// Fire-coloured pixels (red high, blue low) in a rectangle.
int firePixels(const platform::PngImage& image, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      n += p[0] > 180 && p[2] < 80;
    }
  return n;
}

// The view is centred on the player (cell 20 on the dirt of rows 0 to 9), 30 pixels a block: the
// air cells (19, 10), (21, 10) and (23, 10) are at (246, 192), (306, 192) and (366, 192). In a
// frame the hotbar's slot k is at (140 + 34 k, 331) and the inventory's first row at y 189; the
// chest's "h1" is at (141, 63); the furnace's "cook", "fuel" and "output2" at (243, 69),
// (243, 137) and (312, 104); the stand's "brewFuel", "brewInput", "brewOutput1" and
// "brewOutput2" at (185, 66), (280, 66), (237, 125) and (279, 136).
TEST_F(Program, AChestAFurnaceAndABrewingStandKeepAndWorkWhatTheyAreGiven) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  auto hotbar = [](int f, int k) { return click(f, 140 + 34 * k, 331); };
  auto rightClick = [](int f, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
    return std::to_string(f) + " move" + at + "\n" + std::to_string(f + 2) + " press" + at + " right\n" +
           std::to_string(f + 4) + " release" + at + " right\n";
  };
  auto away = [](int f) { return std::to_string(f) + " move 300 390\n"; };
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"chest-filled", "chest-reopened", "furnace-early", "furnace-later",
                         "brewing-a",    "brewing-b",      "brewing-large", "chest-next-run"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }
  auto shotAt = [&](int f, int i) {
    return std::to_string(f) + " shot " + shot[static_cast<size_t>(i)].string() + "\n";
  };

  varnel::BlockData::generateBlockData();
  storeFlatWorld("Workshop", [](varnel::World& w) {
    // The 20-row world is dark to the sky's rule, and a monster spawned by the player (a creeper
    // blowing up the chest and the furnace) would end the run's point: no monsters.
    w.difficulty = "peaceful";
    const char* kinds[] = {"chest", "oven", "brew", "cs", "cl", "in", "bp", "nw"};
    const int32_t counts[] = {1, 1, 1, 20, 1, 1, 1, 1};
    for (int32_t k = 0; k < 8; ++k) w.setInventoryItem(k, stack(kinds[k], counts[k]));
    w.setInventoryItem(8, water());
    w.setInventoryItem(9, water());
  });
  ASSERT_TRUE(std::filesystem::exists(worldFile("Workshop")));

  std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n";
  // The chest right of the feet, opened, the cobblestone into its first slot; closed, opened again.
  play += rightClick(346, 306, 192) + rightClick(356, 306, 192) + hotbar(366, 3) + click(372, 141, 63) + away(378) +
          shotAt(382, 0) + "384 key e\n" + rightClick(390, 306, 192) + away(398) + shotAt(402, 1) + "404 key e\n";
  // The furnace left of the feet: the ore to cook, the coal to burn.
  play += "410 key 2\n" + rightClick(412, 246, 192) + rightClick(422, 246, 192) + hotbar(430, 5) + click(436, 243, 69) +
          hotbar(442, 4) + click(448, 243, 137) + away(454) + shotAt(600, 2) + shotAt(880, 3) +
          // The ingot out into the inventory's second free place, the frame closed.
          click(1200, 312, 104) + click(1206, 174, 189) + "1212 key e\n";
  // The brewing stand two cells right of the chest: powder, wart, the two bottles.
  play += "1216 key 3\n" + rightClick(1218, 366, 192) + rightClick(1228, 366, 192) + hotbar(1236, 6) +
          click(1242, 185, 66) + hotbar(1248, 7) + click(1254, 280, 66) + hotbar(1260, 8) + click(1266, 237, 125) +
          click(1272, 140, 189) + click(1278, 279, 136) + away(1284) + shotAt(1420, 4) + shotAt(1445, 5) +
          // Once brewed, the window twice as large with the stand still open.
          "2560 resize 1104 828\n" + shotAt(2580, 6) + "2584 key e\n2590 quit\n";
  std::optional<int> code = runScript("workshop.txt", play, o, {}, LONG_RUN_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (size_t i = 0; i + 1 < shot.size(); ++i)
    ASSERT_TRUE(std::filesystem::exists(shot[i])) << shot[i] << "\n" << output;

  // The furnace's flame window (x 238 to 250, y 92 to 116) burns in both shots; its arrow
  // (x 265 to 290 at y 101) is longer in the later one.
  const platform::PngImage early = decodeShot(shot[2]), later = decodeShot(shot[3]);
  ASSERT_EQ(early.width, 552u);
  EXPECT_GT(firePixels(early, 238, 92, 250, 116), 40);
  EXPECT_GT(firePixels(later, 265, 95, 291, 108), firePixels(early, 265, 95, 291, 108));
  // The bubbles (x 233 to 252, y 57 to 95) rise in at least one of two shots half a cycle apart.
  const platform::PngImage a = decodeShot(shot[4]), b = decodeShot(shot[5]);
  EXPECT_GT(std::max(whitePixels(a, 233, 57, 252, 95), whitePixels(b, 233, 57, 252, 95)), 20);
  EXPECT_EQ(decodeShot(shot[6]).width, 1104u);

  Dyn save = quorant::Unserializer::run(platform::Files::readFile(worldFile("Workshop").string())).get("data");
  {
    varnel::World now;
    now.worldData = save;
    now.loadScene();
    EXPECT_EQ(now.getFG(21, 10), "chest");
    EXPECT_EQ(now.getFG(19, 10), "oven");
    EXPECT_EQ(now.getFG(23, 10), "brew");
    const varnel::ItemView kept(now.chests.get(21, 10).get(0));
    EXPECT_EQ(kept.type(), "cs");
    EXPECT_EQ(kept.count(), 20);
    EXPECT_EQ(varnel::ItemView(now.inventoryItem(10)).type(), "ii") << "the ingot taken out";
    const varnel::BrewingStandRecord stand(now.toBrew.get(23, 10));
    for (int32_t i = 0; i < 2; ++i)
      EXPECT_EQ(varnel::ItemView::text(varnel::ItemView(stand.bottle(i)).extra(varnel::ItemExtra::TYPE)), "awkward")
          << stand.value().toString();
  }

  // The next run: the chest opened again shows the cobblestone in its first slot.
  const std::string again = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n" +
                            rightClick(346, 306, 192) + away(354) + shotAt(360, 7) + "362 key e\n366 quit\n";
  code = runScript("again.txt", again, o, {}, DEADLINE_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(shot[7])) << output;
  const platform::PngImage reopened = decodeShot(shot[7]);
  // "h1" (the cobblestone and its count) differs from "h3" (an empty well) beside it.
  int differing = 0;
  for (int dy = -12; dy < 12; ++dy)
    for (int dx = -12; dx < 12; ++dx) {
      const uint8_t* p = &reopened.pixels[(static_cast<size_t>(63 + dy) * reopened.width + 141 + dx) * 4];
      const uint8_t* q = &reopened.pixels[(static_cast<size_t>(63 + dy) * reopened.width + 210 + dx) * 4];
      differing += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
    }
  EXPECT_GT(differing, 40) << "the chest's first slot shows no item";
  varnel::BlockData::reset();
}

}  // namespace program_containers_test
