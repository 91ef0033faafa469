// Beds: the use click by scene and time of day, the four-second sleep that ends the night, and
// waking early; the player's visibility to mobs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/special/Block_Bed.hpp"
#include "render/Lighting.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/Console.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

class Sleep : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The beds' objects reach the open world screen.
    open();
    Game::set_fps(50);
    world->setFG(10, 64, "bed1");
    world->setFG(11, 64, "bed2");
    world->tim = 50;
    world->day = 3;
  }
  varnel::Block* bedBlock(int32_t x, int32_t y) { return world->getBlock(x, y, true); }
};

TEST_F(Sleep, UsingABed) {
  struct Case {
    int32_t scene, tim, x;
    bool sleeps, message;
  };
  const std::vector<Case> cases{
      {1, 49, 10, false, true}, {1, 50, 10, true, false}, {1, 99, 11, true, false}, {1, 0, 11, false, true},
  };
  for (const Case& c : cases) {
    varnel::Console::clearAll();
    world->sceneNum = c.scene;
    world->tim = c.tim;
    world->sleepingAnimation = 0;
    world->spawnPoint = quorant::Point(20.5, -10);
    game->mouse.isShiftClickAndContinue = false;
    game->useBed(c.x, 64);
    std::string what = quorant::cat("tim ", c.tim, " at ", c.x);
    EXPECT_EQ(world->sleepingAnimation, c.sleeps ? 1 : 0) << what;
    quorant::Point spawn = c.sleeps ? quorant::Point(10, -64) : quorant::Point(20.5, -10);
    EXPECT_TRUE(world->spawnPoint.x == spawn.x && world->spawnPoint.y == spawn.y)
        << what << ": the spawn point is always the left half";
    EXPECT_EQ(game->mouse.isShiftClickAndContinue, c.message) << what << ": the click goes on";
    std::vector<std::string> lines;
    for (const varnel::ConsoleMessage& m : varnel::Console::messageHistory) lines.push_back(m.text);
    EXPECT_EQ(lines,
              c.message ? std::vector<std::string>{"You can only sleep at night!"} : std::vector<std::string>{})
        << what;
  }
  // Any other block: nothing.
  world->sleepingAnimation = 0;
  game->useBed(3, 9);
  EXPECT_EQ(world->sleepingAnimation, 0);
}

TEST_F(Sleep, ABedOutsideTheOverworldExplodes) {
  for (int32_t scene : {2, 3}) {
    world->setFG(10, 64, "bed1");
    world->sceneNum = scene;
    world->tim = 10;  // whatever the time
    // The click reaches the bed's own object, which the blast replaces in its cell.
    varnel::Block* bed = bedBlock(10, 64);
    ASSERT_NE(dynamic_cast<varnel::Block_Bed*>(bed), nullptr);
    bed->useEvent();
    EXPECT_NE(world->getFG(10, 64), "bed1") << scene;
    EXPECT_EQ(world->sleepingAnimation, 0);
    EXPECT_TRUE(varnel::Console::messageHistory.empty());
  }
}

TEST_F(Sleep, FourSecondsEndTheNight) {
  bedBlock(10, 64)->useEvent();
  ASSERT_EQ(world->sleepingAnimation, 1);
  world->riding = "cart1";
  game->model.runSleepSequence();
  EXPECT_EQ(world->sleepingAnimation, 2);
  EXPECT_EQ(game->lighting->bedFrame, 2);
  EXPECT_DOUBLE_EQ(game->lighting->bedAlpha, 0.004);
  EXPECT_EQ(game->model.characterRotation, 90);
  EXPECT_EQ(game->model.characterXScale, 1);
  EXPECT_EQ(world->worldX, 10);
  EXPECT_DOUBLE_EQ(world->worldY, -64.6);
  EXPECT_EQ(world->riding, "");

  // A pause freezes the count but not the pinning.
  game->set_pawsed(true);
  world->worldX = 3;
  game->model.runSleepSequence();
  EXPECT_EQ(world->sleepingAnimation, 2);
  EXPECT_EQ(world->worldX, 10);
  game->set_pawsed(false);

  while (world->sleepingAnimation < 199) game->model.runSleepSequence();
  EXPECT_EQ(world->day, 3);
  EXPECT_TRUE(world->getSaveData("day").isNull()) << "not saved yet";
  // Waking looks for a free spot by the bed: angle half a turn, distance 0 (the middle of the
  // ring -2 to 2) is the bed's column, whose first free cell is the one on the bed.
  varnel_test::fixRandom(0.5);
  game->model.runSleepSequence();
  EXPECT_EQ(world->sleepingAnimation, 0) << "the night ends at 200";
  EXPECT_EQ(world->tim, 2);
  EXPECT_EQ(world->day, 4);
  EXPECT_EQ(world->getSaveData("day").asInt(), 4) << "saved with the new day";
  EXPECT_EQ(world->achieve.get(26).asInt(), 1);
  EXPECT_EQ(game->lighting->bedFrame, 1);
  EXPECT_EQ(game->model.characterRotation, 0);
  EXPECT_EQ(world->worldX, 10);
  EXPECT_EQ(world->worldY, -65) << "standing on the bed";
  game->model.runSleepSequence();
  EXPECT_EQ(world->tim, 2) << "awake: nothing more happens";
}

TEST_F(Sleep, JumpingOrABrokenBedWakesWithoutANewDay) {
  for (const char* how : {"jump", "broken"}) {
    world->setFG(10, 64, "bed1");
    game->movement.upKey = false;
    game->useBed(11, 64);
    for (int i = 0; i < 50; ++i) game->model.runSleepSequence();
    if (std::string(how) == "jump") game->movement.upKey = true;
    else world->setFG(10, 64, "air");
    // The search for a free spot by the bed draws angle half a turn and distance 0 on every try:
    // the cell on the bed while it stands; with the bed gone nothing below holds the player, and
    // it stands up on the spawn point itself.
    varnel_test::fixRandom(0.5);
    game->model.runSleepSequence();
    EXPECT_EQ(world->sleepingAnimation, 0) << how;
    EXPECT_EQ(game->model.characterRotation, 0);
    EXPECT_EQ(game->lighting->bedFrame, 1);
    EXPECT_EQ(world->worldY, std::string(how) == "jump" ? -65 : -64) << how;
    EXPECT_TRUE(world->spawnPoint.x == 10 && world->spawnPoint.y == -64) << how << ": the spawn point stays";
    EXPECT_EQ(world->tim, 50);
    EXPECT_EQ(world->day, 3);
  }
}

TEST_F(Sleep, ASpawnPointFarOutsideTheGridNamesNoBed) {
  world->sleepingAnimation = 5;
  world->spawnPoint = quorant::Point(1e300, std::nan(""));
  game->model.runSleepSequence();
  EXPECT_EQ(world->sleepingAnimation, 0);
}

TEST_F(Sleep, TheWorldFrameRunsTheSleep) {
  open();
  game->useBed(10, 64);
  frame(3);
  EXPECT_GE(world->sleepingAnimation, 3);
  EXPECT_EQ(game->lighting->bedFrame, 2);
}

TEST_F(Sleep, Visibility) {
  struct Case {
    bool invisible;
    std::vector<const char*> worn;
    bool sneaking;
    double visibility;
  };
  const std::vector<Case> cases{
      {false, {}, false, 1},
      {false, {}, true, 0.8},
      {true, {"ih", "air", "air", "ib"}, false, 0.5},
      {true, {"ih", "air", "air", "ib"}, true, 0.3},
      {true, {"air", "air", "air", "air"}, false, 0.1},
  };
  for (const Case& c : cases) {
    world->effects = Dyn::map();
    if (c.invisible) game->addEffect("char", "invisibility", 30);
    world->armors = Dyn::array();
    for (int i = 0; i < 4; ++i)
      world->armors.push(Dyn::array({Dyn(c.worn.empty() ? "air" : c.worn[static_cast<size_t>(i)]), Dyn(0), Dyn::record()}));
    game->movement.sneaking = c.sneaking;
    game->model.updateVisibility();
    EXPECT_NEAR(game->movement.visibility, c.visibility, 1e-12) << c.invisible << c.sneaking;
    EXPECT_EQ(game->model.characterSkinVisible, !c.invisible);
  }
}

}  // namespace
