// Generation inside a running world screen: the frames of a new world and of a first visit to
// the Nether, the waiting page's texts, the finishing, and the spawn search.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"
#include "src/worldgen/GenerationFixture.hpp"

namespace varnel_test {

class GenerationFrames : public GameFixture {
 protected:
  // The waiting page's text after each frame until the screen plays.
  std::vector<std::string> framesUntilPlay(int limit = 100) {
    std::vector<std::string> texts;
    for (int i = 0; i < limit && generating(); ++i) {
      frame();
      texts.push_back(game->blackScreen->status);
    }
    return texts;
  }
  bool generating() const {
    return game->worldGen.generatingWorld != 0 || game->worldGen.making || game->worldGen.generateEnder || game->worldGen.generateNether;
  }
};

TEST_F(GenerationFrames, ANewWorldIsGeneratedOverFramesThenThePlayerIsPlacedAndTheWorldSaved) {
  world = std::make_shared<varnel::World>();
  world->worldWidth = 200;
  varnel::Game::Options options;
  options.generate = true;
  options.seedText = "12345";
  options.cheats = quorant::Dyn(false);
  options.gamemode = 0;
  options.bonusChest = true;
  game = makeGame(world, options);
  open();
  std::vector<std::string> texts;
  bool chunksWhileGenerating = false;
  while (generating() && texts.size() < 1000) {
    frame();
    texts.push_back(game->blackScreen->status);
    if (generating() && !world->chunks.empty()) chunksWhileGenerating = true;
  }
  EXPECT_FALSE(chunksWhileGenerating);
  // The columns (one frame or more), the stronghold, the features (only the last text shows),
  // the finishing.
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts.front(), "Generating world...");
  const std::vector<std::string> last(texts.end() - 3, texts.end());
  EXPECT_EQ(last, (std::vector<std::string>{"Generating world...", "Adding bonus chest...", "Get ready..."}));
  EXPECT_EQ(game->blackScreen->loadingBar, 1);

  // On the surface of the middle column, and saved.
  EXPECT_EQ(world->worldX, 100.5);
  const auto s = static_cast<int32_t>(0.1 - world->worldY) - 1;
  EXPECT_DOUBLE_EQ(world->worldY, 0.1 - (s + 1));
  EXPECT_FALSE(varnel::BlockTraits::isTrue(world->getFG(100, s), varnel::BlockProp::WALK_THROUGH_BLOCK_HIT));
  EXPECT_TRUE(varnel::BlockTraits::isTrue(world->getFG(100, s + 1), varnel::BlockProp::WALK_THROUGH_BLOCK_HIT));
  EXPECT_EQ(world->spawnPoint.x, world->worldX);
  EXPECT_EQ(world->spawnPoint.y, world->worldY);
  EXPECT_FALSE(world->getSaveData("scene1").isNull());
  EXPECT_FALSE(game->worldGen.firstTime);
  EXPECT_EQ(game->camera.x, world->worldX);
  EXPECT_EQ(game->camera.y, world->worldY);

  // The first visit to the Nether: its frames, one "Get ready..." frame, no new spawn search
  // and no save by the finishing.
  game->usePortal(1);
  const quorant::Point arrival = world->spawnPoint;
  EXPECT_EQ(arrival.x, 100);
  EXPECT_EQ(arrival.y, -30);
  texts = framesUntilPlay();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "Generating Nether...");
  EXPECT_EQ(texts.back(), "Get ready...");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Get ready..."), 1);
  EXPECT_EQ(world->spawnPoint.x, arrival.x);
  EXPECT_EQ(world->spawnPoint.y, arrival.y);
  EXPECT_TRUE(world->getSaveData("scene2").isNull());
  EXPECT_EQ(world->getFG(100, 30), "portal");
}

using SpawnSearch = GenerationTest;

TEST_F(SpawnSearch, StartsNoHigherThanRow140AndGivesUpAfter200Checks) {
  struct Case {
    const char* what;
    const char* id;  // the column's cells from row 0
    int32_t cells;
    int32_t row;  // where the player stands on
  };
  for (const Case& c : {Case{"ground up to row 160", "r", 161, 140}, Case{"ground up to row 9", "r", 10, 9},
                        Case{"leaves all the way", "lv", 150, 140 - 199}}) {
    SCOPED_TRACE(c.what);
    newGame(100);
    for (int32_t y = 0; y < c.cells; ++y) world->setFG(50, y, c.id);
    game->worldGen.firstTime = true;
    game->worldGen.making = true;
    game->ef2();
    EXPECT_EQ(world->worldX, 50.5);
    EXPECT_DOUBLE_EQ(world->worldY, 0.1 - (c.row + 1));
    EXPECT_FALSE(game->worldGen.making);
  }
}

}  // namespace varnel_test
