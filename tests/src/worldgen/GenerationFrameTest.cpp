// Generation inside a running world screen: the frames of a new world and of a first visit to
// the Nether, the waiting page's texts, the finishing, and the spawn search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Where the player of a new world stands: ground under his feet, his two body cells open and
// harmless, no liquid over his head.
::testing::AssertionResult standsSafely(const varnel::World& w) {
  using varnel::BlockProp;
  using varnel::BlockTraits;
  const int32_t x = static_cast<int32_t>(std::floor(w.worldX));
  const int32_t s = static_cast<int32_t>(std::floor(-w.worldY));
  const std::string ground = w.getFG(x, s), legs = w.getFG(x, s + 1), head = w.getFG(x, s + 2);
  auto harmful = [](const std::string& id) { return id == "ct" || id == "fire" || id == "la" || id == "ad"; };
  const bool safe = !BlockTraits::isTrue(ground, BlockProp::WALK_THROUGH_BLOCK_HIT) &&
                    BlockTraits::isTrue(legs, BlockProp::WALK_THROUGH_BLOCK_HIT) &&
                    BlockTraits::isTrue(head, BlockProp::WALK_THROUGH_BLOCK_HIT) && !harmful(legs) &&
                    !harmful(head) && !BlockTraits::isTrue(head, BlockProp::LIQUID);
  if (safe) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "column " << x << ": on " << ground << ", legs in " << legs << ", head in "
                                       << head;
}

TEST_F(SpawnSearch, ANewWorldPutsThePlayerWhereHeCanStand) {
  struct Put {
    int32_t x0, y0, x1, y1;
    const char* id;
  };
  struct Case {
    const char* what;
    std::vector<Put> puts;  // over a floor of stone up to row 9 in columns 0 to 99
    int32_t column;         // where the player stands (the middle is 50)
    int32_t row;            // on top of this row
  };
  const std::vector<Case> cases{
      {"a safe middle stays", {}, 50, 9},
      {"water at the legs only stays", {{50, 10, 50, 10, "wr"}}, 50, 9},
      {"a ledge of stone is ground", {{50, 10, 50, 12, "r"}}, 50, 12},
      {"inside a cactus", {{50, 10, 50, 11, "ct"}}, 51, 9},
      {"a cactus at the head", {{50, 11, 50, 11, "ct"}}, 51, 9},
      {"in fire", {{50, 10, 50, 10, "fire"}}, 51, 9},
      {"in lava", {{50, 10, 50, 10, "la"}}, 51, 9},
      {"in acid", {{50, 10, 50, 10, "ad"}}, 51, 9},
      {"on magma", {{50, 9, 50, 9, "magma"}}, 51, 9},
      {"under seaweed", {{50, 10, 50, 10, "wr"}, {50, 11, 50, 11, "sw"}}, 51, 9},
      {"under water, the right side too: the left shore", {{48, 10, 60, 14, "wr"}, {48, 10, 48, 14, "air"}}, 48, 9},
      {"on the sea floor, the nearer shore right", {{40, 10, 52, 14, "wr"}}, 53, 9},
      {"in a pit without ground, the first safe column", {{50, 0, 50, 9, "air"}, {51, 10, 51, 11, "ct"}}, 49, 9},
      {"a sea over the whole world keeps the middle", {{0, 10, 99, 14, "wr"}}, 50, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newGame(100);
    fill(0, 0, 99, 9, "r");
    for (const Put& p : c.puts) fill(p.x0, p.y0, p.x1, p.y1, p.id);
    game->worldGen.firstTime = true;
    game->worldGen.making = true;
    game->ef2();
    EXPECT_EQ(world->worldX, c.column + 0.5);
    EXPECT_DOUBLE_EQ(world->worldY, 0.1 - (c.row + 1));
    EXPECT_EQ(world->spawnPoint.x, world->worldX);
    EXPECT_EQ(world->spawnPoint.y, world->worldY);
  }
}

// Two seeds whose middle column would kill a survival player: inside a cactus, on the sea floor.
TEST_F(SpawnSearch, TheSeedsThatKilledTheirPlayerNowLetHimStand) {
  frozenClock();
  for (const char* seedText : {"12345", "hello world seed"}) {
    SCOPED_TRACE(seedText);
    overworld(seedText, 1000, false, quorant::Dyn(false), 0);
    game->ef2();
    EXPECT_TRUE(standsSafely(*world));
    EXPECT_EQ(world->spawnPoint.x, world->worldX);
    EXPECT_LT(std::abs(world->worldX - 500.5), 100);
  }
}

}  // namespace varnel_test
