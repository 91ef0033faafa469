// A minecart in the real program, through the input script on an Xvfb window: a world made
// through the menus has its store given a level stage with a row of rails right of the player and
// a minecart in the selected hotbar slot; a right press on the rails places the cart there, and
// walking into it pushes it away along them. The shots before, during and after the push are kept
// in test-output to look at; after the quit the store holds the cart further along the rails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace program_cart_test {

using namespace program_fixture;
using quorant::Dyn;

// The grid of a saved scene: columns by x, each rows by y from 0; null for air.
void setCell(const Dyn& grid, int32_t x, int32_t y, const Dyn& id) {
  Dyn cells = grid.get(x);
  if (!cells.isArray()) {
    cells = Dyn::array();
    grid.set(x, cells);
  }
  std::vector<Dyn>& list = cells.items();
  if (list.size() <= static_cast<size_t>(y)) list.resize(static_cast<size_t>(y) + 1);
  list[static_cast<size_t>(y)] = id;
}

// The player stands two cells right of the column the world put it in, the view centred on it at
// 30 pixels a block: the rail three cells right of that column, one row over the floor, is at
// (321, 192). The player then steps right in taps of the key (a tenth of a block each), as one
// pushing a cart along does: a long walk would take the player through it.
constexpr double START = 2;
constexpr int STEPS_FROM = 362;
constexpr int STEPS_TO = 522;
constexpr int STEP_PERIOD = 8;

TEST_F(Program, ACartPlacedOnRailsIsPushedAlongThemByThePlayerWalkingIntoIt) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const char* names[] = {"placed", "pushing", "rolled"};
  std::vector<std::filesystem::path> shot;
  for (const char* name : names) {
    shot.push_back(shots / (std::string("end-to-end-cart-") + name + ".png"));
    std::filesystem::remove(shot.back());
  }

  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Carts", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  quorant::Dyn file = quorant::Unserializer::run(platform::Files::readFile(worldFile("Carts").string()));
  quorant::Dyn data = file.get("data");
  const quorant::Dyn grid = data.get("scene1");
  ASSERT_TRUE(grid.isArray());
  const int32_t column = static_cast<int32_t>(std::floor(data.get("worldX").asFloat()));
  const int32_t floor = static_cast<int32_t>(std::lround(-data.get("worldY").asFloat())) - 1;
  ASSERT_GE(floor, 6);
  ASSERT_GE(column, 14);
  ASSERT_LT(column + 20, static_cast<int32_t>(grid.size()));
  // A stone stage round the player under open sky, rails on it from one cell right of the player
  // to 18 cells right.
  for (int32_t dx = -13; dx <= 19; ++dx) {
    const int32_t x = column + dx;
    setCell(grid, x, floor, Dyn("r"));
    std::vector<Dyn>& list = grid.get(x).items();
    for (size_t row = static_cast<size_t>(floor) + 1; row < list.size(); ++row) list[row] = Dyn();
  }
  if (!data.get("states1").isKeyed()) data.set("states1", Dyn::map());
  for (int32_t dx = 1; dx <= 18; ++dx) {
    setCell(grid, column + dx, floor + 1, Dyn("rail"));
    data.get("states1").set("blockX" + std::to_string(column + dx) + "Y" + std::to_string(floor + 1),
                            Dyn::array({Dyn(1), Dyn::array({Dyn(0), Dyn(0)})}));
  }
  data.get("inventoryList").set(0, Dyn::array({Dyn("cart"), Dyn(1), Dyn(0), Dyn::record()}));
  data.set("selectedInventoryItem", Dyn(0));
  data.set("carts1", Dyn::map());
  data.set("mobs1", Dyn::map());
  data.set("worldX", Dyn(column + START));
  data.set("tim", Dyn(20));
  data.set("raining", Dyn(0));
  data.set("rainDay", data.get("day"));
  platform::Files::writeFileAtomic(worldFile("Carts").string(), quorant::Serializer::run(file));

  // The pointer on the rail, a right press and release there; then the steps into the cart.
  std::string play = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n" +
                     "348 move 321 192\n352 press 321 192 right\n354 release 321 192 right\n360 shot " +
                     shot[0].string() + "\n";
  for (int f = STEPS_FROM; f < STEPS_TO; f += STEP_PERIOD) {
    play += std::to_string(f) + " key d\n";
    if (f == STEPS_FROM + 12 * STEP_PERIOD) play += std::to_string(f + 1) + " shot " + shot[1].string() + "\n";
  }
  play +=
      std::to_string(STEPS_TO + 60) + " shot " + shot[2].string() + "\n" + std::to_string(STEPS_TO + 62) + " quit\n";
  code = runScript("play.txt", play, o, {}, 2 * DEADLINE_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) ASSERT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const quorant::Dyn after =
      quorant::Unserializer::run(platform::Files::readFile(worldFile("Carts").string())).get("data");
  const quorant::Dyn carts = after.get("carts1");
  ASSERT_TRUE(carts.isKeyed()) << after.get("carts1").toString();
  ASSERT_EQ(carts.size(), 1u) << carts.toString();
  const quorant::Dyn cart = carts.get(carts.keys()[0]);
  EXPECT_TRUE(carts.keys()[0].starts_with("cart"));
  EXPECT_EQ(cart.get("type").toString(), "");
  std::cout << "[ FIGURE   ] the cart at " << cart.get("x").asFloat() - column << ", the player at "
            << after.get("worldX").asFloat() - column << " cells right of the world's start\n";
  EXPECT_GT(cart.get("x").asFloat(), column + 3.5 + 0.5) << "pushed right along the rails";
  EXPECT_NEAR(cart.get("y").asFloat(), -(floor + 1) - 0.1, 1e-6) << "on the rails";
  EXPECT_EQ(after.get("inventoryList").get(0).get(0).toString(), "air") << "the cart item was used";
}

}  // namespace program_cart_test
