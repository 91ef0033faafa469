// A wolf tamed and taken along in the real program, through the input script on an Xvfb window.
// A world is stored with a wolf 3 blocks right of the player, bones in the first hotbar slot, a
// 5-block drop further right and, beyond it in a pen, two sheep. Opened four times: the player
// feeds the wolf bones until it is tamed and sits; with an empty hand it is told to stand, and
// it follows the player 12 blocks; it stops at the drop the player walks down; the player walks
// on until it is left more than 20 blocks behind and it teleports near; the player strikes a
// sheep and the wolf attacks it. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "blockdata/BlockData.hpp"
#include "entities/Entity_Mob.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace program_wolf_test {

using namespace program_fixture;
using quorant::Dyn;
using varnel::MobRecord;

// Each run plays a few hundred frames: minutes on a sanitizer build on a loaded machine.
constexpr int64_t LONG_SCRIPT_MILLIS = 8 * 60 * 1000;

// The ground high up, in daylight rather than the dark of the deep.
constexpr int32_t WIDTH = 110;
constexpr int32_t HEIGHT = 128;
constexpr int32_t HIGH_TOP = 99;  // the high ground's top row: the player stands at y = -100
constexpr int32_t LOW_TOP = 94;   // the ground from the drop on: 5 rows lower
constexpr int32_t DROP_X = 56;    // the first column of the low ground
constexpr int32_t PEN_X = 94;     // a step the player cannot take; the sheep beyond it
constexpr double START_X = 40.5;

// The pixel of the window at the point (x, y) of the world while the camera is on the player
// at (px, py): the view is 552 x 414, 30 pixels a block.
std::string pixel(double x, double y, double px, double py) {
  return std::to_string(static_cast<int>(std::lround(276 + (x - px) * 30))) + " " +
         std::to_string(static_cast<int>(std::lround(207 + (y - py) * 30)));
}

TEST_F(Program, AWolfIsTamedFollowsTheOwnerIsLeftAtADropTeleportsNearAndDefendsItsOwner) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  auto shot = [&](int f, const std::string& name) {
    const std::filesystem::path path = shots / ("end-to-end-wolf-" + name + ".png");
    std::filesystem::remove(path);
    return std::to_string(f) + " shot " + path.string() + "\n";
  };

  // The world, with the storage code: dirt, the drop, a pen of a low step and a high wall with
  // cobwebs that keep the sheep in their place, the wolf, the sheep and 20 bones.
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Pack", [](varnel::World& w) {
    w.worldWidth = WIDTH;
    w.worldHeight = HEIGHT;
    for (int32_t x = 0; x < WIDTH; ++x) {
      const int32_t top = x < DROP_X ? HIGH_TOP : LOW_TOP;
      for (int32_t y = 0; y < HEIGHT; ++y) w.setFG(x, y, y <= top ? "dt" : "air");
    }
    for (int32_t y = LOW_TOP + 1; y < LOW_TOP + 8; ++y) w.setFG(PEN_X + 6, y, "r");
    for (int32_t y = 0; y < HEIGHT; ++y) w.setFG(0, y, "r");
    w.setFG(PEN_X, LOW_TOP + 1, "r");
    for (int32_t x = PEN_X + 1; x < PEN_X + 6; ++x) w.setFG(x, LOW_TOP + 1, "web");
    w.worldX = START_X;
    w.worldY = -HIGH_TOP - 1;
    w.spawnPoint = quorant::Point(START_X, -HIGH_TOP - 1);
    auto mob = [&w](const char* type, const char* id, double x, double y, int32_t health) {
      Dyn record = varnel::Entity_Mob::newMobRecord(Dyn(type), Dyn(id), Dyn(1), Dyn(""), Dyn(x), Dyn(y), Dyn(health));
      w.mobs.set(id, record);
      return MobRecord(record);
    };
    MobRecord wolf = mob("wolf", "wolf", START_X + 3, -HIGH_TOP - 1, 20);
    wolf.set(MobRecord::TAMEABLE, Dyn(true));
    wolf.set(MobRecord::TAMED, Dyn(false));
    wolf.set(MobRecord::SITTING, Dyn(false));
    wolf.set(MobRecord::COLLAR_COLOR, Dyn("red"));
    for (const char* id : {"ewe", "ram"}) {
      MobRecord sheep = mob("sheep", id, PEN_X + (id[0] == 'e' ? 2.5 : 3.5), -LOW_TOP - 1, 8);
      sheep.set(MobRecord::COLOR, Dyn("white"));
      sheep.set(MobRecord::SHEARED, Dyn(false));
    }
    w.mobNum = 10;
    w.setInventoryItem(0, Dyn::array({Dyn("bone"), Dyn(20), Dyn(0), Dyn::record()}));
  });
  varnel::BlockData::reset();
  auto stored = [&] { return quorant::Unserializer::run(platform::Files::readFile(worldFile("Pack").string())); };
  struct Standing {
    double playerX, playerY;
    MobRecord wolf;
    quorant::Dyn mobs;
  };
  auto standing = [&](const char* when) {
    const Dyn d = stored().get("data");
    const Standing s{d.get("worldX").asFloat(), d.get("worldY").asFloat(), MobRecord(d.get("mobs1").get("wolf")),
                     d.get("mobs1")};
    EXPECT_TRUE(s.wolf.exists()) << "the wolf is gone " << when;
    std::cout << "[ FIGURE   ] " << when << ": player at " << s.playerX << ", " << s.playerY << "; wolf at "
              << s.wolf.x() << ", " << s.wolf.y() << ", tamed " << s.wolf.isSet(MobRecord::TAMED) << ", sitting "
              << s.wolf.isSet(MobRecord::SITTING) << "\n";
    return s;
  };
  const std::string enter = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n";
  auto run = [&](const std::string& name, const std::string& play) {
    std::optional<int> code = runScript(name, enter + play, o, {}, LONG_SCRIPT_MILLIS);
    ASSERT_EQ(code, std::optional<int>(0)) << output;
  };

  // Bones until it is tamed: fifteen clicks on it, each pressed for three frames and 20 apart,
  // so that every one finds the wolf (the search under the pointer answers every 15 frames).
  const std::string atWolf = pixel(START_X + 3, -HIGH_TOP - 2, START_X, -HIGH_TOP - 1);
  std::string play = "350 move " + atWolf + "\n" + shot(352, "wild");
  for (int k = 0; k < 15; ++k) {
    const int f = 360 + 20 * k;
    play +=
        std::to_string(f) + " press " + atWolf + " right\n" + std::to_string(f + 3) + " release " + atWolf + " right\n";
  }
  play += shot(665, "tamed") + "670 quit\n";
  run("tame.txt", play);
  const Standing tamed = standing("after the bones");
  EXPECT_TRUE(tamed.wolf.isSet(MobRecord::TAMED));
  EXPECT_EQ(tamed.wolf.textOrEmpty(MobRecord::TAMED_BY), "char");
  EXPECT_TRUE(tamed.wolf.isSet(MobRecord::SITTING)) << "a wolf sits once it is tamed";

  // An empty hand on it: it stands. The player walks right, D held: 12 blocks, and it follows.
  play = "350 key 2\n352 move " + atWolf + "\n355 press " + atWolf + " right\n358 release " + atWolf + " right\n" +
         shot(365, "standing") + "370 keydown d\n" + shot(420, "walking") + "470 keyup d\n" + shot(472, "walked") +
         shot(540, "followed") + "542 quit\n";
  run("follow.txt", play);
  const Standing followed = standing("after 12 blocks");
  EXPECT_FALSE(followed.wolf.isSet(MobRecord::SITTING)) << "told to stand";
  EXPECT_NEAR(followed.playerX, START_X + 12, 1.5) << "the walk";
  EXPECT_LE(std::abs(followed.wolf.x() - followed.playerX), 4) << "it followed within 4";

  // On right, down the drop: the wolf stays on the edge above.
  play = "350 keydown d\n" + shot(380, "to-the-edge") + shot(420, "down") + "470 keyup d\n" + shot(472, "below") +
         shot(540, "left-above") + "542 quit\n";
  run("drop.txt", play);
  const Standing dropped = standing("below the drop");
  EXPECT_GE(dropped.playerX, DROP_X) << "the player walked down the drop";
  EXPECT_NEAR(dropped.playerY, -LOW_TOP - 1, 0.2);
  EXPECT_NEAR(dropped.wolf.y(), -HIGH_TOP - 1, 0.2) << "the wolf would not take it";
  EXPECT_LT(dropped.wolf.x(), DROP_X + 1) << "on the edge";
  EXPECT_LT(std::abs(dropped.wolf.x() - dropped.playerX), 20) << "not yet far enough to teleport";

  // On to the pen's step: past 20 blocks the wolf teleports near. Then the player strikes the
  // nearer sheep over the step, and the wolf takes up the fight.
  const double stopX = PEN_X - 0.4;
  // The pointer over the step: the player's eyes see the sheep above it.
  const std::string atEwe = pixel(PEN_X + 2.5, -LOW_TOP - 2.6, stopX, -LOW_TOP - 1);
  // Three blows, 20 frames apart, in case the sheep stepped aside of the first.
  play = "350 keydown d\n" + shot(420, "far-off") + shot(500, "teleported") + "640 keyup d\n" +
         shot(645, "at-the-pen") + "650 move " + atEwe + "\n";
  for (int f : {655, 675, 695})
    play += std::to_string(f) + " press " + atEwe + "\n" + std::to_string(f + 3) + " release " + atEwe + "\n";
  play += shot(700, "struck") + shot(800, "the-wolf-attacks") + shot(990, "after") + "992 quit\n";
  run("defend.txt", play);
  const Standing defended = standing("at the pen");
  EXPECT_NEAR(defended.playerX, stopX, 0.5) << "the player walked up to the step";
  EXPECT_NEAR(defended.wolf.y(), -LOW_TOP - 1, 0.5) << "the wolf came down by teleporting";
  EXPECT_GT(defended.wolf.x(), DROP_X + 10) << "near the player";
  // The sheep the player struck (the nearer): bitten by the wolf, or killed by it (the player's
  // three blows of the hand take 3 of its 8 health).
  int bitten = 0;
  for (const char* id : {"ewe", "ram"}) {
    const MobRecord sheep(defended.mobs.get(id));
    std::cout << "[ FIGURE   ] " << id << ": "
              << (sheep.exists() ? "health " + std::to_string(sheep.health()) + " at " + std::to_string(sheep.x()) +
                                       ", last struck by " + sheep.textOrEmpty(MobRecord::LAST_DAMAGE_ID)
                                 : std::string("gone"))
              << "\n";
    if (!sheep.exists() || sheep.textOrEmpty(MobRecord::LAST_DAMAGE_ID) == "wolf") ++bitten;
  }
  EXPECT_GE(bitten, 1) << "the wolf attacked the sheep the player struck";
}

}  // namespace program_wolf_test
