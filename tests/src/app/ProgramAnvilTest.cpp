// The anvil and the enchanting table in the real program, through the input script on an Xvfb
// window: an anvil placed from the hotbar repairs a worn sword with iron ingots and renames it,
// the result taken pays its levels; an enchanting table placed among bookshelves offers three
// enchantments for the sword and one bought enchants it. The saved world keeps the named,
// repaired, enchanted sword and the points left. The shots are kept in test-output to look at.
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

namespace program_anvil_test {

using namespace program_fixture;
using quorant::Dyn;

Dyn stack(const char* type, int32_t count, int32_t damage = 0) {
  return Dyn::array({Dyn(type), Dyn(count), Dyn(damage), Dyn::record()});
}

// The script's run is long: each click takes three frames and a sanitizer build on a loaded
// machine draws slowly, so the guard is wider than the usual one.
constexpr int64_t LONG_RUN_MILLIS = 2 * DEADLINE_MILLIS;

// The view is centred on the player (cell 20 on the dirt of rows 0 to 9), 30 pixels a block: the
// air cell (21, 10) is at (306, 192), (23, 10) at (366, 192). In the anvil's frame "ai1" is at
// (203, 109), "ai2" at (292, 109), "aoutput" at (403, 109), the name field around (300, 64); in
// the enchanting frame "enchant" is at (167, 117), the first offer's strip from (217, 52), 210 x 29.
TEST_F(Program, AnAnvilRepairsAndNamesASwordThatATableThenEnchants) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  // A click on hotbar slot `i` of an open frame (its bottom row) at frame f.
  auto hotbar = [](int f, int i) { return click(f, 140 + 34 * i, 331); };
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"anvil-price", "anvil-taken", "enchant-offers", "enchant-bought"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }
  // The hotbar: anvil, table, the worn sword, a fresh one, the ingots, a book; 30 levels of
  // points; 15 bookshelves in the table's reach (columns 20 to 26, rows 10 to 13) around (23, 10).
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Smithy", [](varnel::World& w) {
    w.setInventoryItem(0, stack("anvil", 1));
    w.setInventoryItem(1, stack("enchant", 1));
    w.setInventoryItem(2, stack("IronSword", 1, 125));
    w.setInventoryItem(3, stack("IronSword", 1));
    w.setInventoryItem(4, stack("ii", 5));
    w.setInventoryItem(5, stack("book", 1));
    w.experience = 3000;
    for (int32_t x = 24; x <= 26; ++x)
      for (int32_t y = 10; y <= 13; ++y) w.setFG(x, y, "books");
    w.setFG(23, 12, "books");
    w.setFG(23, 13, "books");
    w.setFG(22, 13, "books");
  });
  ASSERT_TRUE(std::filesystem::exists(worldFile("Smithy")));

  const std::string play =
      click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n" +
      // The anvil placed right of the feet, then opened.
      "348 move 306 192\n350 press 306 192 right\n352 release 306 192 right\n" +
      "358 press 306 192 right\n360 release 306 192 right\n" +
      // The worn sword into the first slot, the ingots into the second, the name typed.
      hotbar(366, 2) + click(372, 203, 109) + hotbar(378, 4) + click(384, 292, 109) + click(390, 300, 64) +
      [] {
        std::string erase;
        for (int f = 394; f < 406; ++f) erase += std::to_string(f) + " key Backspace\n";
        return erase;
      }() +
      "408 text Fang\n410 move 300 390\n414 shot " + shot[0].string() + "\n" +
      // The result taken into the sword's hotbar slot, the frame closed.
      click(418, 403, 109) + hotbar(424, 2) + "428 move 300 390\n430 shot " + shot[1].string() + "\n432 key e\n" +
      // The table placed in the shelves' free cell and opened; the sword in, the first offer bought.
      "436 key 2\n440 move 366 192\n442 press 366 192 right\n444 release 366 192 right\n" +
      "450 press 366 192 right\n452 release 366 192 right\n" + hotbar(458, 2) + click(464, 167, 117) +
      "470 move 300 390\n474 shot " + shot[2].string() + "\n" + click(476, 322, 66) + "482 move 300 390\n486 shot " +
      shot[3].string() + "\n" +
      // The sword back into the hotbar, the frame closed, quit.
      click(490, 167, 117) + hotbar(496, 2) + "502 key e\n508 quit\n";
  std::optional<int> code = runScript("smithy.txt", play, o, {}, LONG_RUN_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) ASSERT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;
  // The glint: purple pixels over the sword in the "enchant" slot once the offer is bought.
  auto glint = [](const std::filesystem::path& path) {
    const platform::PngImage image = decodeShot(path);
    if (image.width != 552 || image.height != 414) return -1;
    int n = 0;
    for (size_t y = 100; y < 135; ++y)
      for (size_t x = 150; x < 185; ++x) {
        const uint8_t* p = &image.pixels[(y * static_cast<size_t>(image.width) + x) * 4];
        n += p[2] > p[1] + 40 && p[0] > p[1] + 20;
      }
    return n;
  };
  EXPECT_EQ(glint(shot[2]), 0) << "the sword shines before it is enchanted";
  EXPECT_GT(glint(shot[3]), 10) << "the enchanted sword has no glint";

  const Dyn save = quorant::Unserializer::run(platform::Files::readFile(worldFile("Smithy").string())).get("data");
  varnel::World now;
  now.worldData = save;
  now.loadScene();
  EXPECT_EQ(now.getFG(21, 10), "anvil");
  EXPECT_EQ(now.getFG(23, 10), "enchant");

  const varnel::ItemView sword(now.inventoryItem(2));
  ASSERT_EQ(sword.type(), "IronSword") << now.inventoryItem(2).toString();
  EXPECT_EQ(sword.damageValue().asFloat(), 0) << "five ingots mend 125 of 251";
  EXPECT_EQ(sword.extra(varnel::ItemExtra::NAME_CHANGE).asString(), "Fang");
  EXPECT_EQ(sword.extra(varnel::ItemExtra::ANVIL_USES).asInt(), 2);
  std::vector<std::string> enchantments;
  const Dyn extras = sword.extras();
  for (const std::string& key : extras.keys()) {
    const Dyn value = extras.get(key);
    if (value.isString() && value.asString() == varnel::ItemExtra::ENCHANTED) enchantments.push_back(key);
  }
  EXPECT_FALSE(enchantments.empty()) << extras.toString();
  // The other sword and the book untouched; two of the ingots spent, three back in the inventory.
  EXPECT_EQ(varnel::ItemView(now.inventoryItem(3)).damage(), 0);
  EXPECT_EQ(varnel::ItemView(now.inventoryItem(5)).type(), "book");
  int32_t ingots = 0;
  for (int32_t slot = 0; slot < 45; ++slot) {
    const varnel::ItemView held(now.inventoryItem(slot));
    if (held.type() == "ii") ingots += held.count();
  }
  EXPECT_EQ(ingots, 3);
  // 3 levels for the repair and the name, then whole levels for the enchantment.
  EXPECT_LT(now.experience, 2700);
  EXPECT_EQ((2700 - now.experience) % 100, 0) << now.experience;
  varnel::BlockData::reset();
}

}  // namespace program_anvil_test
