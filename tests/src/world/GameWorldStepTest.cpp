// The periodic world step inside a running world screen: the frame runs it, storms flash the
// light overlay, and the music starts a song.
#include <gtest/gtest.h>

#include <vector>

#include "quorant/AssetManager.hpp"
#include "render/Lighting.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using varnel_test::scriptRandom;

struct GameWorldStep : varnel_test::GameFixture {};

TEST_F(GameWorldStep, TheFrameRunsTheStepAfterTheTick) {
  varnel::Game::set_fps(50);
  world->tick = 89;  // the frame makes it 90: the autosave step drains the food
  world->food = 950;
  game->run();
  EXPECT_EQ(world->tick, 90);
  EXPECT_EQ(world->food, 947);
}

TEST_F(GameWorldStep, AStormFlashesTheSkyOnlyWhereThePlayerSeesIt) {
  world->raining = 2;
  game->movement.blockY = 31;
  scriptRandom({0.25, 0.5});  // a flash, no strike
  game->weather.runStorm();
  EXPECT_EQ(game->lighting->lightningFrame, 2);
  EXPECT_TRUE(game->weather.doThunder);

  game->lighting->lightningFrame = 1;
  game->weather.doThunder = false;
  game->movement.blockY = 30;  // underground: the storm rumbles unseen
  scriptRandom({0.25, 0.5});
  game->weather.runStorm();
  EXPECT_EQ(game->lighting->lightningFrame, 1);
  EXPECT_TRUE(game->weather.doThunder);
}

TEST_F(GameWorldStep, TheMusicStartsASongForItsLength) {
  varnel::Game::set_fps(50);
  loadSound("song2");
  game->worldStep.musicCountdown = 1;
  scriptRandom({0.5, 0.3});  // 300 s to the next song; this one is song int(0.3 x 5 + 1) = 2
  game->worldStep.runMusic();
  EXPECT_EQ(game->worldStep.musicCountdown, 15000);
  EXPECT_DOUBLE_EQ(quorant::AssetManager::getSound("song2_0")->get_duration(), 51.699);
}

}  // namespace
