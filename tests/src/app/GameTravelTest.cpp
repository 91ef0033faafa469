// Travel between the scenes and leaving the world.
#include <gtest/gtest.h>

#include "inventory/Inventory.hpp"
#include "quorant/Audio.hpp"
#include "src/app/GameFixture.hpp"
#include "worldgen/WorldRandom.hpp"

namespace {

using quorant::Dyn;
using varnel::Game;

class GameTravel : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    open();
    world->worldWidth = 600;
    world->seedNum = "42";
    world->worldX = 33.5;
    world->worldY = -70;
  }
};

TEST_F(GameTravel, AJourneyIsQueuedOnceAndMadeAtTheStartOfTheNextFrame) {
  game->usePortalNether();
  game->usePortalNether();
  game->usePortalEnd();
  EXPECT_TRUE(game->portalling);
  EXPECT_EQ(game->endOfFrameTasks.size(), 1u);
  EXPECT_EQ(world->sceneNum, 1);
  frame();
  EXPECT_EQ(world->sceneNum, 2);
  EXPECT_FALSE(game->portalling);
  // The next call after the journey queues the next one: back to the overworld.
  game->usePortalNether();
  EXPECT_EQ(game->endOfFrameTasks.size(), 1u);
  frame();
  EXPECT_EQ(world->sceneNum, 1);
}

TEST_F(GameTravel, TheFirstNetherVisitGeneratesItAndLeavingReturnsToThePortal) {
  game->inventario->gotoAndStop("chest");
  game->set_pawsed(true);
  game->usePortal(1);
  EXPECT_EQ(game->inventario->currentFrame, 1);  // closed by force
  EXPECT_FALSE(game->get_pawsed());
  EXPECT_EQ(world->sceneNum, 2);
  EXPECT_EQ(world->worldX, 300);
  EXPECT_EQ(world->worldY, -30);
  EXPECT_EQ(world->spawnPoint.x, 300);
  ASSERT_TRUE(world->portalCoords.has_value());
  EXPECT_EQ(world->portalCoords->x, 33.5);
  EXPECT_EQ(world->portalCoords->y, -70);
  EXPECT_TRUE(game->worldGen.generateNether);
  EXPECT_TRUE(game->loadWorld);
  // The sequence restarted from the seed number: the set-up has made its 4 to 10 draws from it.
  double state = 42;
  int draws = 0;
  for (; state != game->worldGen.seed && draws <= 10; ++draws) state = varnel::WorldRandom::next(state);
  EXPECT_GE(draws, 4);
  EXPECT_LE(draws, 10);
  EXPECT_EQ(game->worldGen.generatingWorld, 1);
  EXPECT_FALSE(world->getSaveData("scene1").isNull());  // the overworld was saved

  world->worldX = 1;
  game->usePortal(1);
  EXPECT_EQ(world->sceneNum, 1);
  EXPECT_EQ(world->worldX, 33.5);
  EXPECT_EQ(world->worldY, -70);

  // Later visits are not generated again; without portal coordinates the way back is the spawn.
  game->worldGen.generateNether = false;
  game->worldGen.generatingWorld = 0;
  world->worldX = 7.5;
  game->usePortal(1);
  EXPECT_FALSE(game->worldGen.generateNether);
  EXPECT_EQ(world->worldX, 300);
  // The way back reads the overworld's saved spawn point; a save keeps older portal coordinates,
  // so a world without them is one whose save has none.
  world->worldData.remove("portalCoords");
  world->worldData.set("spawnPoint1", quorant::Dyn::array({quorant::Dyn(5.0), quorant::Dyn(-60.0)}));
  world->portalCoords.reset();
  game->usePortal(1);
  EXPECT_EQ(world->worldX, 5);
  EXPECT_EQ(world->worldY, -60);
}

TEST_F(GameTravel, TheEndIsEnteredAtDifferentHeightsAndLeftForTheCredits) {
  game->usePortal(2);
  EXPECT_EQ(world->sceneNum, 3);
  EXPECT_EQ(world->worldX, 100);
  EXPECT_EQ(world->worldY, -52);
  EXPECT_TRUE(game->worldGen.generateEnder);
  EXPECT_FALSE(world->portalCoords.has_value());  // only the Nether portal remembers its place

  world->savee();
  world->sceneNum = 1;
  game->worldGen.generateEnder = false;
  game->usePortal(2);
  EXPECT_EQ(world->worldY, -53);
  EXPECT_FALSE(game->worldGen.generateEnder);

  // Leaving the End puts the player at the overworld's saved spawn point.
  world->worldData.set("spawnPoint1", quorant::Dyn::array({quorant::Dyn(9.5), quorant::Dyn(-80.0)}));
  game->usePortal(2);
  EXPECT_EQ(world->sceneNum, 1);
  EXPECT_EQ(world->worldX, 9.5);
  EXPECT_EQ(world->worldY, -80);
  EXPECT_EQ(app->frame, "credits");
}

TEST_F(GameTravel, LeavingSavesStopsTheSoundsAndOpensTheTitlePage) {
  loadSound("rainsound");
  loadSound("underwater");
  auto rain = quorant::AssetManager::getSound("rainsound_0");
  rain->play(1, 0, 0, 0, 1000);
  game->weather.playingRainSound = true;
  game->usePortalNether();  // a journey still queued is dropped with the world
  app->mainMenu->gotoAndStop(4);
  game->exit();
  EXPECT_FALSE(game->weather.playingRainSound);
  EXPECT_FALSE(quorant::Audio::sfxChannel.contains(rain.get()));
  EXPECT_FALSE(world->getSaveData("scene1").isNull());
  EXPECT_EQ(app->frame, "menu");
  EXPECT_EQ(app->mainMenu->currentFrame, 1);
  EXPECT_TRUE(game->endOfFrameTasks.empty());
  EXPECT_FALSE(game->portalling);
  // With no rain playing, leaving still works and stops the rest.
  game->exit();
  EXPECT_FALSE(game->weather.playingRainSound);
}

}  // namespace
