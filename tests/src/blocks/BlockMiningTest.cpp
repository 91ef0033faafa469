// The block base: the mining step frame by frame (the countdown, the break on the frame after it,
// what cancels it, the sound and dust, the old object that outlives its replacement), the mining
// state switch, and the block's own drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blocks/Block.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Random.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GameFixture.hpp"
#include "src/world/BreakFixture.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace block_mining_test {

using quorant::Dyn;
using varnel::Block;

// Counts its punches and when it is freed.
class WatchedBlock : public Block {
 public:
  std::shared_ptr<int> freed = std::make_shared<int>(0);
  int punches = 0;
  ~WatchedBlock() override { ++*freed; }
  void punchEvent() override { ++punches; }
};

class BlockMining : public varnel_test::BreakTest {
 protected:
  static constexpr int32_t X = 3;
  static constexpr int32_t Y = 2;

  void SetUp() override {
    BreakTest::SetUp();
    varnel::Game::set_fps(50);
    quorant::Random::setSource([] { return 0.5; });  // no dust unless a test says so
    put(X, Y, "dt");
    game->inventario = quorant::makeRef<varnel::Inventory>(*game, *world, game->hud.itemNumberTexture);
    view.useScreen(*game);  // the block's screen is this world screen
  }
  // The object of the cell (air cells have one too, which getBlock does not give).
  Block& cell() { return *world->getChunk(X, Y, true)->tile(X & 7, Y & 7)->asBlock(); }
  // What the player's mining code sets up: the held button, the pointer's target, the cell being
  // mined and the block's countdown of `frames` frames.
  void startMining(int32_t frames) {
    game->mouse.mouseD = 1;
    game->closestMinableBlock = varnel::BlockTarget{{X, Y}, X + 0.5, -Y - 0.5};
    game->currentlyMiningBlock = {X, Y};
    Block& b = cell();
    b.access = &game->access;  // the rules' world screen does not listen to the world
    b.miningCountdown = frames;
    b.goingIn = frames;
    b.gotoAndStop(Dyn("mining"));
  }
  // One frame of the cell's chunk events.
  void frame() { world->getChunk(X, Y, true)->runBlockEventsFrame(game->miningInput()); }
  int soundsNamed(std::string_view name) const {
    return static_cast<int>(
        std::count_if(view.sounds.begin(), view.sounds.end(), [&](const auto& s) { return s.name == name; }));
  }
};

TEST_F(BlockMining, ACountdownOfNFramesBreaksTheBlockOnFrameNPlusOne) {
  put(X, Y + 1, "r");
  plant(X, Y + 1, "above");
  startMining(4);
  Block* mined = &cell();
  for (int k = 1; k <= 4; ++k) {
    frame();
    ASSERT_EQ(world->getFG(X, Y), "dt") << "frame " << k;
    EXPECT_EQ(mined->miningCountdown, 4 - k);
    EXPECT_EQ(mined->goingIn, 4);
    EXPECT_TRUE(mined->mining);
    EXPECT_TRUE(game->model.miningAnimation);
    EXPECT_EQ(game->currentlyMining, "dt");
  }
  EXPECT_TRUE(log->empty());
  frame();
  EXPECT_EQ(world->getFG(X, Y), "air");
  EXPECT_EQ(drops(), std::vector<std::string>{"dt x1"});
  EXPECT_EQ(soundsNamed("smush"), 1);
  // The neighbours heard of the change before the break began.
  ASSERT_FALSE(log->empty());
  EXPECT_EQ(log->front(), "above.inter");
  EXPECT_LT(std::find(log->begin(), log->end(), "above.inter"), std::find(log->begin(), log->end(), "drop dt x1"));
  EXPECT_FALSE(game->model.miningAnimation);
  EXPECT_EQ(game->currentlyMining, "");
  EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000}));
  // A short survival dig teaches the tutorial nothing.
  EXPECT_FALSE(game->tutorialTouch.hasMined);
  // The cell has a new object; the old one was reset after the break and left the mining events.
  EXPECT_NE(&cell(), mined);
  frame();
  EXPECT_TRUE(world->getChunk(X, Y)->blockEventsMineArray.empty());
}

TEST_F(BlockMining, TheTutorialCountsLongDigsAndEveryCreativeBreak) {
  struct Case {
    int32_t gamemode;
    int32_t frames;
    bool hasMined;
  } cases[] = {{0, 25, false}, {0, 26, true}, {1, 0, true}, {2, 3, true}};
  for (const Case& c : cases) {
    put(X, Y, "dt");
    world->gamemode = c.gamemode;
    game->tutorialTouch.hasMined = false;
    startMining(c.frames);
    for (int k = 0; k <= c.frames; ++k) frame();
    EXPECT_EQ(world->getFG(X, Y), "air") << c.gamemode << " " << c.frames;
    EXPECT_EQ(game->tutorialTouch.hasMined, c.hasMined) << c.gamemode << " " << c.frames;
  }
}

TEST_F(BlockMining, LettingGoOrLookingAwayStopsMiningAndLosesTheProgress) {
  struct Case {
    const char* what;
    std::function<void(varnel::Game&)> interrupt;
  } cases[] = {
      {"button released", [](varnel::Game& g) { g.mouse.mouseD = 0; }},
      {"inventory opened", [](varnel::Game& g) { g.inventario->gotoAndStop(2); }},
      {"pointer on another cell",
       [](varnel::Game& g) {
         g.closestMinableBlock = varnel::BlockTarget{{X + 1, Y}};
       }},
      {"nothing in reach",
       [](varnel::Game& g) {
         g.closestMinableBlock = std::nullopt;
       }},
      {"another cell being mined",
       [](varnel::Game& g) {
         g.currentlyMiningBlock = {X, Y - 1};
       }},
  };
  for (const Case& c : cases) {
    game->inventario->gotoAndStop(1);
    frame();  // a frame without mining drops the stopped block's entry
    startMining(5);
    frame();
    frame();
    c.interrupt(*game);
    frame();
    Block& b = cell();
    EXPECT_EQ(world->getFG(X, Y), "dt") << c.what;
    EXPECT_EQ(b.miningCountdown, -1) << c.what;
    EXPECT_EQ(b.goingIn, -1) << c.what;
    EXPECT_FALSE(b.mining) << c.what;
    EXPECT_FALSE(b.inMineEvents) << c.what;
    EXPECT_FALSE(game->model.miningAnimation) << c.what;
    EXPECT_EQ(game->currentlyMining, "") << c.what;
    EXPECT_EQ(game->currentlyMiningBlock, (std::array<int32_t, 2>{-10000, -10000})) << c.what;
  }
  // Mining again takes the whole time again.
  game->inventario->gotoAndStop(1);
  frame();
  startMining(5);
  for (int k = 0; k < 5; ++k) frame();
  EXPECT_EQ(world->getFG(X, Y), "dt");
  frame();
  EXPECT_EQ(world->getFG(X, Y), "air");
}

// Let go and pressed again before the next pass: the block takes back its old place in the
// mining events, so the new dig is as slow as one that was never interrupted.
TEST_F(BlockMining, MiningCancelledAndStartedAgainTakesTheWholeTime) {
  startMining(5);
  frame();
  frame();
  game->mouse.mouseD = 0;
  frame();
  ASSERT_FALSE(cell().mining);
  startMining(5);
  EXPECT_EQ(world->getChunk(X, Y)->blockEventsMineArray.size(), 1u);
  int frames = 0;
  while (world->getFG(X, Y) == "dt" && frames < 20) {
    frame();
    ++frames;
  }
  EXPECT_EQ(frames, 6) << "five frames of countdown, the break on the sixth";
}

TEST_F(BlockMining, ABlockWhoseMiningNeverStartedStopsQuietly) {
  startMining(-1);
  frame();
  EXPECT_EQ(world->getFG(X, Y), "dt");
  EXPECT_FALSE(cell().inMineEvents);
  EXPECT_FALSE(game->model.miningAnimation);
  EXPECT_TRUE(drops().empty());
}

TEST_F(BlockMining, TheMaterialSoundPlaysEvery26FramesAt50FramesASecond) {
  world->worldX = 10.5;
  world->worldY = -4;
  struct Case {
    int32_t tick;
    bool sound;
  } cases[] = {{0, false}, {1, true}, {2, false}, {26, false}, {27, true}, {53, true}, {79, true}, {80, false}};
  startMining(1000);
  for (const Case& c : cases) {
    view.sounds.clear();
    world->tick = c.tick;
    frame();
    ASSERT_EQ(view.sounds.size(), c.sound ? 1u : 0u) << c.tick;
    if (c.sound) {
      EXPECT_EQ(view.sounds[0].name, "smush");
      EXPECT_EQ(view.sounds[0].dx, X - 10.5);
      EXPECT_EQ(view.sounds[0].dy, -Y + 4);
    }
  }
  // At 25 frames a second: every 13 frames.
  varnel::Game::set_fps(25);
  view.sounds.clear();
  for (int32_t tick : {1, 14, 27, 13, 26}) {
    world->tick = tick;
    frame();
  }
  EXPECT_EQ(view.sounds.size(), 3u);
}

TEST_F(BlockMining, DustFliesOneFrameInSixInTheBlocksColour) {
  startMining(1000);
  struct Case {
    double draw;
    bool dust;
  } cases[] = {{0.0, false}, {0.166, false}, {0.167, true}, {0.333, true}, {0.334, false}, {0.99, false}};
  for (const Case& c : cases) {
    view.particles.clear();
    quorant::Random::setSource([d = c.draw] { return d; });
    frame();
    ASSERT_EQ(view.particles.size(), c.dust ? 1u : 0u) << c.draw;
    if (c.dust) {
      EXPECT_EQ(view.particles[0].kind, "mining");
      EXPECT_EQ(view.particles[0].x, X + 0.5);
      EXPECT_EQ(view.particles[0].y, -Y - 0.5);
      EXPECT_TRUE(view.particles[0].options.has("color"));
    }
  }
}

TEST_F(BlockMining, TheBrokenBlockOutlivesItsReplacementUntilItsStepEnds) {
  // Only the chunk holds the block: the cell and then the mining list.
  varnel::WorldChunk* chunk = world->getChunk(X, Y, true);
  auto* watched = new WatchedBlock();
  std::shared_ptr<int> freed = watched->freed;
  chunk->tiles[X & 7][Y & 7] = quorant::Ref<Block>(watched);
  watched->construct(X, Y, &game->access, world.get(), chunk);
  startMining(1);
  frame();
  frame();  // breaks: the cell gets a new object while the old one runs on to the end
  EXPECT_EQ(world->getFG(X, Y), "air");
  EXPECT_NE(&cell(), static_cast<Block*>(watched));
  ASSERT_EQ(*freed, 0);
  EXPECT_EQ(watched->punches, 2);
  EXPECT_EQ(watched->miningCountdown, -1);
  EXPECT_FALSE(watched->inMineEvents);
  // Once nothing holds it (the chunk goes), it is freed, once.
  world->resetWorldChunks();
  EXPECT_EQ(*freed, 1);
}

TEST_F(BlockMining, TheMiningStateSwitch) {
  struct Case {
    Dyn frame;
    bool registers;
    bool resets;
  } cases[] = {
      {Dyn("mining"), true, false}, {Dyn(2), true, false},   {Dyn(2.0), true, false},   {Dyn("2"), true, false},
      {Dyn(1), false, true},        {Dyn("1"), false, true}, {Dyn(1.0), false, true},   {Dyn("Mining"), false, false},
      {Dyn(2.5), false, false},     {Dyn(), false, false},   {Dyn(true), false, false}, {Dyn("two"), false, false},
  };
  for (const Case& c : cases) {
    Block& b = cell();
    b.gotoAndStop(Dyn(1));
    frame();  // drops the entry of the stopped block
    b.miningCountdown = 7;
    b.goingIn = 7;
    b.gotoAndStop(c.frame);
    EXPECT_EQ(b.inMineEvents, c.registers) << c.frame.toString();
    EXPECT_EQ(b.miningCountdown, c.resets ? -1 : 7) << c.frame.toString();
    EXPECT_EQ(b.goingIn, c.resets ? -1 : 7) << c.frame.toString();
  }
  // Registered twice, listed once.
  Block& b = cell();
  b.gotoAndStop(Dyn("mining"));
  b.gotoAndStop(Dyn(2));
  EXPECT_EQ(std::count(world->getChunk(X, Y)->blockEventsMineArray.begin(),
                       world->getChunk(X, Y)->blockEventsMineArray.end(), quorant::Ref<varnel::CellObject>(&b)),
            1);
}

TEST_F(BlockMining, ABlocksOwnDropLandsAtTheCentreOfItsCell) {
  cell().access = &game->access;
  cell().addDrop();
  cell().addDrop("ap", 3, Dyn(2), Dyn::record({{"nameChange", Dyn("Red")}}));
  ASSERT_EQ(view.drops.size(), 2u);
  EXPECT_EQ(view.drops[0].item.get(0).asString(), "dt");
  EXPECT_EQ(view.drops[0].item.get(1).asInt(), 1);
  EXPECT_EQ(view.drops[0].item.get(2).asInt(), 0);
  EXPECT_EQ(view.drops[0].x, X + 0.5);
  EXPECT_EQ(view.drops[0].y, -(Y + 0.5));
  EXPECT_EQ(drops()[1], "ap x3 {nameChange=Red}");
  EXPECT_EQ(view.drops[1].item.get(2).asInt(), 2);
}

TEST(BlockKey, ThePositionKeyWritesBothNumbersInPlainDecimal) {
  EXPECT_EQ(Block::getID(0, 0), "blockX0Y0");
  EXPECT_EQ(Block::getID(-1, -20), "blockX-1Y-20");
  EXPECT_EQ(Block::getID(99999, 4095), "blockX99999Y4095");
}

// On a running world screen: the crack overlay follows the progress k / N.
class BlockMiningCracks : public varnel_test::GameFixture {};

TEST_F(BlockMiningCracks, TheCracksGrowWithEachFrameOfTheCountdown) {
  open();
  varnel::Game::set_fps(50);
  quorant::Random::setSource([] { return 0.5; });
  const int32_t x = 12, y = 9;
  varnel::Block& b = *world->getBlock(x, y, true);
  game->mouse.mouseD = 1;
  game->closestMinableBlock = varnel::BlockTarget{{x, y}, x + 0.5, -y - 0.5};
  game->currentlyMiningBlock = {x, y};
  b.miningCountdown = 4;
  b.goingIn = 4;
  b.gotoAndStop(Dyn("mining"));
  auto crackStage = [&] {
    auto u = std::find_if(game->miningCracks->uniforms.begin(), game->miningCracks->uniforms.end(),
                          [](const auto& entry) { return entry.name == "texClip"; });
    EXPECT_NE(u, game->miningCracks->uniforms.end());
    if (u == game->miningCracks->uniforms.end()) return 0;
    for (int stage = 1; stage <= 5; ++stage) {
      const quorant::Rectangle& clip = varnel::Textures::getTexture("break", std::to_string(stage));
      if (u->value.numbers()[0] == clip.x && u->value.numbers()[1] == clip.y) return stage;
    }
    return 0;
  };
  // Progress 1/4, 2/4, 3/4, 4/4: stages 2, 3, 4 and the last, 5.
  for (int k = 1; k <= 4; ++k) {
    world->getChunk(x, y)->runBlockEventsFrame(game->miningInput());
    EXPECT_EQ(crackStage(), k + 1) << k;
  }
  world->getChunk(x, y)->runBlockEventsFrame(game->miningInput());
  EXPECT_EQ(world->getFG(x, y), "air");
}

}  // namespace block_mining_test
