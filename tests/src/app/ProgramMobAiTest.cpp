// A zombie hunting the player in the real program, through the input script on an Xvfb window:
// a flat world stored at night with a zombie 10 blocks left of the player, opened; the zombie
// walks up and strikes, and the stored health falls. Opened again, the player holds D and walks
// off to the right, and the zombie follows. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "blockdata/BlockData.hpp"
#include "platform/Files.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"
#include "world/World.hpp"

namespace {

using namespace program_fixture;

// Each run plays a few hundred frames: on a sanitizer build on a loaded machine that is minutes,
// not the usual script's seconds. Still a bound that only a hang reaches.
constexpr int64_t LONG_SCRIPT_MILLIS = 8 * 60 * 1000;

// "Play!" (276, 173), "Enter world" (428, 237); the world plays from frame 343 on, one tick a
// frame (the scripted clock advances a frame period per frame drawn).
TEST_F(Program, AZombieWalksUpHitsThePlayerAndFollowsItWhenItWalksOff) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  platform::ChildProcess::Options o = onDisplay(*display);
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  auto shot = [&](int f, const std::string& name) {
    const std::filesystem::path path = shots / ("end-to-end-zombie-" + name + ".png");
    std::filesystem::remove(path);
    return std::to_string(f) + " shot " + path.string() + "\n";
  };

  // The flat world: the player at (20.5, -10) on dirt, 40 blocks wide. Into its stored file,
  // with the format's reader and writer: the night and a zombie 10 blocks to the left.
  varnel::BlockData::generateBlockData();
  storeFlatWorld("Hunt");
  varnel::BlockData::reset();
  ASSERT_TRUE(std::filesystem::exists(worldFile("Hunt")));
  auto stored = [&] { return quorant::Unserializer::run(platform::Files::readFile(worldFile("Hunt").string())); };
  quorant::Dyn file = stored();
  quorant::Dyn data = file.get("data");
  const double startX = data.get("worldX").asFloat(), startY = data.get("worldY").asFloat();
  const int32_t fullHealth = data.get("health").asInt();
  data.set("mobs1", quorant::Dyn::map());
  data.get("mobs1").set("hunter", quorant::Dyn::record({{"type", quorant::Dyn("zombie")},
                                                        {"id", quorant::Dyn("hunter")},
                                                        {"name", quorant::Dyn("")},
                                                        {"variant", quorant::Dyn("")},
                                                        {"babyTimer", quorant::Dyn(0)},
                                                        {"x", quorant::Dyn(startX - 10)},
                                                        {"y", quorant::Dyn(startY)},
                                                        {"direction", quorant::Dyn(1)},
                                                        {"health", quorant::Dyn(20)},
                                                        {"effects", quorant::Dyn::record()}}));
  data.set("mobNum1", quorant::Dyn(1));
  data.set("tim", quorant::Dyn(60));
  platform::Files::writeFileAtomic(worldFile("Hunt").string(), quorant::Serializer::run(file));

  // Where the two stand in the stored world after a run, and the player's health.
  struct Standing {
    double player, zombie;
    int32_t health;
  };
  auto standing = [&](const char* when) {
    const quorant::Dyn d = stored().get("data");
    const quorant::Dyn z = d.get("mobs1").get("hunter");
    EXPECT_TRUE(z.isKeyed()) << "the zombie is gone " << when;
    const Standing s{d.get("worldX").asFloat(), z.get("x").asFloat(), d.get("health").asInt()};
    std::cout << "[ FIGURE   ] " << when << ": health " << s.health << " of " << fullHealth << ", player at "
              << s.player << ", zombie at " << s.zombie << "\n";
    return s;
  };
  const std::string enter = click(330, 276, 173) + click(340, 428, 237) + "343 wait-world\n";

  // It walks up and strikes: 400 ticks.
  std::string play = enter + shot(350, "night") + shot(480, "coming") + shot(560, "at-the-player");
  for (int f = 600; f <= 700; f += 4) play += shot(f, "strike-" + std::to_string(f));
  play += "743 quit\n";
  std::optional<int> code = runScript("hunt.txt", play, o, {}, LONG_SCRIPT_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  const Standing hunted = standing("after 400 ticks");
  EXPECT_LT(hunted.health, fullHealth) << "the stored health fell";
  EXPECT_NEAR(hunted.zombie, hunted.player, 1.5) << "it walked the 10 blocks up to the player";

  // The player walks off to the right, D held 100 frames: the zombie follows. Healed first: the
  // zombie starts beside the player, and the few points the hunt left (by its random blows) may
  // not last the walk; a player killed there would stand at the spawn point.
  {
    quorant::Dyn healed = stored();
    healed.get("data").set("health", quorant::Dyn(fullHealth));
    platform::Files::writeFileAtomic(worldFile("Hunt").string(), quorant::Serializer::run(healed));
  }
  play = enter + "350 keydown d\n" + shot(400, "walking-off") + "450 keyup d\n" + shot(451, "walked-off") +
         shot(520, "followed") + "523 quit\n";
  code = runScript("walk.txt", play, o, {}, LONG_SCRIPT_MILLIS);
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  const Standing walked = standing("after the walk");
  EXPECT_GT(walked.player, hunted.player + 5) << "holding D walked the player right";
  EXPECT_GT(walked.zombie, hunted.zombie + 3) << "the zombie followed";
  EXPECT_LT(std::abs(walked.zombie - walked.player), std::abs(hunted.zombie - walked.player)) << "and came nearer";
}

}  // namespace
