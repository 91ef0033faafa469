// The flyers and the ender dragon in the real program, through the input script on an Xvfb window.
// A world is created through the menus and left; into its stored file goes a sealed cavern in the
// Nether with the player in it and a ghast 8 blocks off: opened again, the ghast holds its height,
// fires at the player on its first tick and then every 181 ticks. Then, in a small End of our own,
// the dragon on its first flight with 1 health, planks in its way and a crystal near: it flies,
// heals, breaks the planks and bites; opened again with the player's sword held out, it is struck
// down, rises, the sky flashes, scales rain, and the exit portal and the reward chest appear. The
// shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace program_flyers_test {

using namespace program_fixture;
using quorant::Dyn;

// Hundreds of frames a run on a sanitizer build on a loaded machine: minutes. Still a bound that
// only a hang reaches.
constexpr int64_t FLYERS_SCRIPT_MILLIS = 15 * 60 * 1000;
constexpr int GHAST_PERIOD = 181;  // a charge every 180 frames of cooldown, and the frame it fires

// A cell of a stored scene's grid (an array of columns, each of ids by row; null for air).
void setCell(Dyn grid, int32_t x, int32_t y, const Dyn& id) {
  Dyn cells = grid.get(x);
  if (!cells.isArray()) {
    cells = Dyn::array();
    grid.set(x, cells);
  }
  std::vector<Dyn>& list = cells.items();
  if (list.size() <= static_cast<size_t>(y)) list.resize(static_cast<size_t>(y) + 1);
  list[static_cast<size_t>(y)] = id;
}

// The player alone in the stored world: survival, full health, an empty inventory.
void playerAt(Dyn data, int32_t scene, double x, double y) {
  data.set("sceneNum", Dyn(scene));
  data.set("worldX", Dyn(x));
  data.set("worldY", Dyn(y));
  data.set("xSpeed", Dyn(0.0));
  data.set("ySpeed", Dyn(0.0));
  data.set("gamemode", Dyn(0));
  data.set("health", Dyn(20));
  if (data.get("difficulty").toString() == "peaceful") data.set("difficulty", Dyn("normal"));
  Dyn list = data.get("inventoryList");
  for (int32_t i = 0; i < 45; ++i) list.set(i, Dyn());
}

Dyn mobRecord(const std::string& type, const std::string& id, double x, double y, double health) {
  return Dyn::record({{"type", Dyn(type)},
                      {"id", Dyn(id)},
                      {"name", Dyn("")},
                      {"variant", Dyn("")},
                      {"babyTimer", Dyn(0)},
                      {"x", Dyn(x)},
                      {"y", Dyn(y)},
                      {"speedX", Dyn(0.0)},
                      {"speedY", Dyn(0.0)},
                      {"direction", Dyn(0)},
                      {"health", Dyn(health)},
                      {"attackCooldown", Dyn(0)},
                      {"hitCooldown", Dyn(0)},
                      {"effects", Dyn::record()}});
}

// The shots of a run, kept in test-output.
struct Shots {
  std::vector<std::filesystem::path> taken;
  std::string at(int frame, const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(shots);
    const std::filesystem::path path = shots / ("end-to-end-" + name + ".png");
    std::filesystem::remove(path);
    taken.push_back(path);
    return std::to_string(frame) + " shot " + path.string() + "\n";
  }
  void expectTaken(const std::string& output) {
    for (const auto& path : taken) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;
    taken.clear();
  }
};

// One world for both: created through the menus and left.
TEST_F(Program, AGhastChargesOnScheduleAndTheDragonDiesIntoTheExitPortal) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  // A world created through the menus and left at once; its stored file.
  std::optional<int> code = runScript(
      "create.txt",
      createWorldScript("Flyers", std::nullopt, "", "", "4711") + std::to_string(375 + SEED_FRAMES) + " quit\n", o);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  ASSERT_TRUE(std::filesystem::exists(worldFile("Flyers"))) << output;
  auto readFile = [&] { return quorant::Unserializer::run(platform::Files::readFile(worldFile("Flyers").string())); };
  auto writeFile = [&](const Dyn& file) {
    platform::Files::writeFileAtomic(worldFile("Flyers").string(), quorant::Serializer::run(file));
  };
  // "Play!" (276, 173), "Enter world" (428, 237); the world plays from frame 343 on.
  const std::string enter = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n";
  Shots shots;

  // The ghast.
  // A cavern of netherrack at column 100: floor top row 39, air rows 40 to 51, roof above, walls
  // at columns 87 and 113. The player on the floor at column 100, the ghast 8 columns right, 3 up.
  {
    Dyn file = readFile();
    Dyn data = file.get("data");
    // The Nether is made on the first visit: this one is ours, netherrack with the cavern in it.
    constexpr int32_t C = 100, FLOOR = 39, ROOF = 52, WIDTH = 200, TOP = 60;
    Dyn grid = Dyn::array();
    for (int32_t x = 0; x < WIDTH; ++x) {
      const bool cavern = x > C - 13 && x < C + 13;
      for (int32_t y = 0; y <= TOP; ++y) setCell(grid, x, y, cavern && y > FLOOR && y < ROOF ? Dyn() : Dyn("n"));
    }
    data.set("scene2", grid);
    playerAt(data, 2, C + 0.5, -(FLOOR + 1));
    const std::string ghast = "ghast1";
    const double ghastY = -(FLOOR + 4.0);
    data.set("mobs2", Dyn::map({{ghast, mobRecord("ghast", ghast, C + 8.5, ghastY, 10)}}));
    data.set("fireballs2", Dyn::map());
    const int32_t loaded = data.get("tick").asInt();
    writeFile(file);

    // Its first tick: the world paused at once after it (Escape on the next frame), so that the
    // charge's fireball is still in the world when it is stored.
    code = runScript("first.txt", enter + "343 key Escape\n" + shots.at(346, "ghast-first") + "350 quit\n", o, {},
                     FLYERS_SCRIPT_MILLIS);
    ASSERT_EQ(code, std::optional<int>(0)) << output;
    data = readFile().get("data");
    const int32_t first = data.get("tick").asInt();
    EXPECT_EQ(first, loaded + 1) << "one tick played";
    Dyn g = data.get("mobs2").get(ghast);
    ASSERT_TRUE(g.isKeyed());
    EXPECT_EQ(g.get("attackCooldown").asInt(), GHAST_PERIOD - 1) << "it charged on its first tick";
    const Dyn balls = data.get("fireballs2");
    ASSERT_TRUE(balls.isKeyed());
    int aimed = 0;
    for (const std::string& id : balls.keys()) {
      const Dyn ball = balls.get(id);
      if (ball.get("shotBy").toString() != ghast) continue;
      // Toward the player: left and down.
      EXPECT_LT(ball.get("speedX").asFloat(), 0);
      EXPECT_GT(ball.get("speedY").asFloat(), 0) << "y grows downward";
      ++aimed;
    }
    EXPECT_EQ(aimed, 1) << "one fireball of its own, at the player";

    // Opened again for 500 frames: its cooldown keeps the period of the first charge, and it stays
    // over the floor under the roof.
    std::string play = enter;
    for (int f : {360, 420, 520, 640, 760}) play += shots.at(f, "ghast-" + std::to_string(f));
    play += "843 quit\n";
    code = runScript("hover.txt", play, o, {}, FLYERS_SCRIPT_MILLIS);
    ASSERT_EQ(code, std::optional<int>(0)) << output;
    shots.expectTaken(output);
    data = readFile().get("data");
    g = data.get("mobs2").get(ghast);
    ASSERT_TRUE(g.isKeyed()) << "the ghast is stored";
    const int32_t last = data.get("tick").asInt();
    const int32_t charges = (last - first) / GHAST_PERIOD;
    std::cout << "[ FIGURE   ] " << last - first << " ticks after its first charge, " << charges
              << " more; the ghast at row " << -g.get("y").asFloat() << "\n";
    EXPECT_GE(charges, 2);
    EXPECT_EQ(g.get("attackCooldown").asInt(), GHAST_PERIOD - 1 - (last - first) % GHAST_PERIOD)
        << "a charge on every 181st tick since the first";
    // Closing on a player who stands on the floor, it may come down to rest on it (a mob at rest
    // stands a sixth of a block into its cell's top), never into it.
    EXPECT_GE(-g.get("y").asFloat(), FLOOR + 1 - 1.0 / 6 - 1e-9) << "over or on the floor";
    EXPECT_LT(-g.get("y").asFloat() + 4, ROOF) << "under the roof";
  }

  // The dragon.
  // An End of 120 columns (the world's width read from its file): enderstone up to row 63, the
  // player on it at column 20; a crystal on an obsidian pillar at column 34; the official dragon
  // at (40.5, -70) heading for the player, a wall of planks at columns 28 and 29 in its way.
  {
    constexpr int32_t WIDTH = 120, GROUND = 64, PILLAR = 34, CRYSTAL_ROW = 70;
    Dyn file = readFile();
    Dyn data = file.get("data");
    Dyn grid = Dyn::array();
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 0; y < GROUND; ++y) setCell(grid, x, y, Dyn("es"));
    for (int32_t y = GROUND; y < CRYSTAL_ROW; ++y) setCell(grid, PILLAR, y, Dyn("ob"));
    std::vector<std::pair<int32_t, int32_t>> planks;
    for (int32_t x : {28, 29})
      for (int32_t y = GROUND; y < GROUND + 10; ++y) {
        setCell(grid, x, y, Dyn("wp"));
        planks.emplace_back(x, y);
      }
    data.set("scene3", grid);
    data.set("worldWidth", Dyn(WIDTH));
    data.set("enderCrystals", Dyn::map({{"crystal1", Dyn::array({Dyn(PILLAR), Dyn(CRYSTAL_ROW)})}}));
    playerAt(data, 3, 20.5, -GROUND);
    // Not so well fed that the player heals: a bite shows in the stored health.
    data.set("food", Dyn(800));
    const std::string dragon = "dragon1";
    Dyn d = mobRecord("enderdragon", dragon, 40.5, -70.0, 1);
    d.set("official", Dyn(true));
    d.set("nextSpotX", Dyn(20.5));
    d.set("nextSpotY", Dyn(-GROUND - 1.0));
    d.set("flyBob", Dyn(0));
    d.set("flameBallThread", Dyn(0));
    d.set("flameBallDelay", Dyn(0));
    data.set("mobs3", Dyn::map({{dragon, d}}));
    data.set("defeatedEnder", Dyn(false));
    writeFile(file);

    // Its flight: 800 frames.
    std::string play = enter;
    for (int f : {350, 380, 420, 480, 560, 640, 760, 900, 1040})
      play += shots.at(f, "dragon-flight-" + std::to_string(f));
    play += "1143 quit\n";
    code = runScript("flight.txt", play, o, {}, FLYERS_SCRIPT_MILLIS);
    ASSERT_EQ(code, std::optional<int>(0)) << output;
    shots.expectTaken(output);
    file = readFile();
    data = file.get("data");
    d = data.get("mobs3").get(dragon);
    ASSERT_TRUE(d.isKeyed()) << "the dragon lives";
    const Dyn scene = data.get("scene3");
    int broken = 0;
    for (const auto& [x, y] : planks) broken += scene.get(x).get(y).isNull();
    std::cout << "[ FIGURE   ] the dragon at (" << d.get("x").asFloat() << ", " << d.get("y").asFloat() << "), health "
              << d.get("health").asFloat() << "; " << broken << " of " << planks.size()
              << " planks broken; the player's health " << data.get("health").asInt() << "\n";
    EXPECT_GT(d.get("health").asFloat(), 1) << "healed at the crystal";
    EXPECT_GT(broken, 0) << "planks broken in its path";
    EXPECT_LT(data.get("health").asInt(), 20) << "the player was bitten";
    EXPECT_NE(d.get("x").asFloat(), 40.5) << "it flew";

    // Opened again with a diamond sword in hand, the pointer on the player's chest and the button
    // held: whenever the dragon comes within reach it is struck, until it dies; then its twelve
    // seconds of dying, and the portal.
    data.get("inventoryList").set(0, Dyn::array({Dyn("DiamondSword"), Dyn(1), Dyn(0), Dyn::record()}));
    data.set("selectedInventoryItem", Dyn(0));
    data.set("health", Dyn(20));
    writeFile(file);
    play = enter + "345 move 286 177\n350 press 286 177\n";
    for (int f : {400, 500, 620, 760, 900, 1000, 1100, 1200, 1350}) {
      if (f == 1000) play += "950 release 286 177\n";
      play += shots.at(f, "dragon-death-" + std::to_string(f));
    }
    // Long after, a few steps to the left, toward the portal.
    play += "1450 keydown a\n1560 keyup a\n" + shots.at(1600, "dragon-portal") + "1643 quit\n";
    code = runScript("death.txt", play, o, {}, FLYERS_SCRIPT_MILLIS);
    ASSERT_EQ(code, std::optional<int>(0)) << output;
    shots.expectTaken(output);
    data = readFile().get("data");
    const Dyn mobs = data.get("mobs3");
    if (mobs.isKeyed() && mobs.has(dragon))
      std::cout << "[ FIGURE   ] the dragon is left with health " << mobs.get(dragon).get("health").asFloat()
                << ", dead " << mobs.get(dragon).get("dead").asInt() << "\n";
    EXPECT_FALSE(mobs.isKeyed() && mobs.has(dragon)) << "the dragon is gone";
    EXPECT_TRUE(data.get("defeatedEnder").truthy());
    // The portal: seven frames in a row on the ground, the chest beside them.
    const Dyn after = data.get("scene3");
    std::vector<int32_t> frames;
    int32_t chestX = -1, chestY = -1;
    for (int32_t x = 0; x < static_cast<int32_t>(after.size()); ++x) {
      const Dyn column = after.get(x);
      if (!column.isArray()) continue;
      for (int32_t y = 0; y < static_cast<int32_t>(column.size()); ++y) {
        const std::string id = column.get(y).toString();
        if (id == "pf") frames.push_back(x);
        if (id == "chest") {
          chestX = x;
          chestY = y;
        }
      }
    }
    ASSERT_EQ(frames.size(), 7u) << "the exit portal";
    EXPECT_EQ(frames.back() - frames.front(), 6);
    // Built away from the player, the chest at the far end.
    const double playerX = data.get("worldX").asFloat();
    const bool rightward = std::abs(frames.front() - playerX) < std::abs(frames.back() - playerX);
    EXPECT_EQ(chestX, rightward ? frames.back() + 1 : frames.front() - 1) << "the chest at the portal's far end";
    const Dyn chest = data.get("chests3").get("blockX" + std::to_string(chestX) + "Y" + std::to_string(chestY));
    ASSERT_TRUE(chest.isArray()) << "the reward chest's contents";
    EXPECT_EQ(chest.get(11).get(0).toString(), "dm");
    EXPECT_EQ(chest.get(13).get(0).toString(), "degg");
    EXPECT_EQ(chest.get(15).get(0).toString(), "dm");
    // The rain of scales: lying, or picked up.
    int scales = 0;
    if (const Dyn drops = data.get("drops3"); drops.isKeyed())
      for (const std::string& id : drops.keys())
        if (drops.get(id).get(2).toString() == "dscl") scales += drops.get(id).get(5).asInt();
    for (int32_t i = 0; i < 45; ++i)
      if (const Dyn item = data.get("inventoryList").get(i); item.isArray() && item.get(0).toString() == "dscl")
        scales += item.get(1).asInt();
    std::cout << "[ FIGURE   ] " << scales << " dragon scales; the portal from column " << frames.front() << "\n";
    EXPECT_GE(scales, 50);
  }
}

}  // namespace program_flyers_test
