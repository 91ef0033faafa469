// Falling blocks as entities: sliding on before they settle, settling into a replaceable cell
// or dropping as an item, the anvil's wear and blows, lit TNT's fuse, and the bottom of the
// world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "entities/Entity_FallingBlock.hpp"
#include "src/app/GameFixture.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;
using varnel::Entity_FallingBlock;
using varnel::FallingBlockRecord;

// Each test writes a falling block's record under key "7" in world->fallingBlocks and has the game
// build the matching view in world->entities. It then runs that view frame by frame until the
// block settles, drops, explodes or leaves the world. Record and view share the key, so the loops
// take the view's disappearance as the end of the fall. The outcome is read from the grid cell,
// the block states, the drops, health and the sounds collected by the probe.
class FallingBlockEntities : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The rate is set on the class rather than on this game, and the TNT test leaves it at 25, so
    // it has to be put back before each test.
    varnel::Game::set_fps(50);
    world->gamemode = 0;
    game->camera = quorant::Point(world->worldX, world->worldY);
    varnel::Game::soundProbe = [this](std::string_view name, double, double) { sounds.emplace_back(name); };
  }
  void TearDown() override {
    // The probe's lambda holds `this`; left in place it would write into the sounds of a destroyed
    // fixture.
    varnel::Game::soundProbe = nullptr;
    GameFixture::TearDown();
  }
  // A falling block's record and view, as the entity pass makes them.
  Entity_FallingBlock& falling(const std::string& type, double x, double y, double speedX, double speedY,
                               Dyn extra = Dyn()) {
    // A null extra selects the shorter make, so a record without extra data is tested as such and
    // not as one holding a null.
    Dyn r = extra.isNull() ? FallingBlockRecord::make(7, type, x, y) : FallingBlockRecord::make(7, type, x, y, extra);
    r.set(FallingBlockRecord::SPEED_X, Dyn(speedX));
    r.set(FallingBlockRecord::SPEED_Y, Dyn(speedY));
    world->fallingBlocks.set("7", r);
    // The speeds are in the record before the view is built, so the view starts from them.
    game->entityLogicFallingBlock(world->fallingBlocks, "7");
    return view();
  }
  // Looked up afresh on each call; a missing or different entity makes the reference cast throw.
  Entity_FallingBlock& view() { return dynamic_cast<Entity_FallingBlock&>(world->entities.get("7").object()); }
  FallingBlockRecord record() const { return FallingBlockRecord(world->fallingBlocks.get("7")); }
  // Runs the falling block until it is gone, at most `frames` frames.
  void runOut(int frames = 200) {
    // Presence is tested before view(), because the run before may have removed the entity.
    for (int i = 0; i < frames && world->entities.has("7"); ++i) view().run();
  }
  std::vector<std::string> sounds;
};

TEST_F(FallingBlockEntities, ABlockLandingTooFastSlidesOnAndSettlesOnItsNextLanding) {
  // At rest on the stone (its top at y = -10), sliding right.
  falling("sd", 5.5, -10.5, 0.7, 0);
  view().run();
  ASSERT_TRUE(world->fallingBlocks.has("7"));
  // 0.7 falls to about 0.554 in one frame, still too fast to settle, so the cell (5, 10) stays air
  // until the second run.
  EXPECT_NEAR(record().speedX(), 0.554, 0.001);
  EXPECT_EQ(world->getFG(5, 10), "air");
  view().run();
  EXPECT_FALSE(world->fallingBlocks.has("7"));
  EXPECT_EQ(world->getFG(5, 10), "sd");
}

TEST_F(FallingBlockEntities, ItSettlesIntoAReplaceableCellAndDropsOutOfAnyOther) {
  struct Case {
    const char* cell;
    int32_t gamemode;
    const char* after;
    size_t drops;
  };
  const Case cases[] = {
      {"air", 0, "sd", 0},
      {"shrub", 0, "sd", 0},
      {"th", 0, "th", 1},
      {"th", 1, "th", 0},
  };
  for (const Case& c : cases) {
    world->drops = Dyn::map();
    world->gamemode = c.gamemode;
    world->setFG(5, 10, c.cell);
    // Row 10 spans y = -11 to -10, so -12.5 starts the block in the middle of row 12, two rows
    // above the target.
    falling("sd", 5.5, -12.5, 0, 5);
    runOut();
    EXPECT_FALSE(world->fallingBlocks.has("7")) << c.cell;
    EXPECT_EQ(world->getFG(5, 10), c.after) << c.cell << " " << c.gamemode;
    EXPECT_EQ(world->drops.size(), c.drops) << c.cell << " " << c.gamemode;
    world->setFG(5, 10, "air");
  }
}

TEST_F(FallingBlockEntities, ALandingAnvilWearsByAStageNowAndThen) {
  struct Case {
    Dyn stage;
    double draw;
    int32_t after;
  };
  // An anvil with no stage lands as 1. A draw of 0.05 adds a stage (1 to 2, 2 to 3), while 0.5
  // leaves it.
  const Case cases[] = {{Dyn(), 0.5, 1}, {Dyn(), 0.05, 2}, {Dyn(2), 0.5, 2}, {Dyn(2), 0.05, 3}};
  for (const Case& c : cases) {
    // Without this the anvil landed by the case before would fill the target cell.
    world->setFG(5, 10, "air");
    varnel_test::fixRandom(c.draw);
    falling("anvil", 5.5, -10.5, 0, 0, c.stage);
    runOut();
    EXPECT_EQ(world->getFG(5, 10), "anvil");
    EXPECT_EQ(world->states.get(5, 10).asInt(), c.after) << c.stage.toString() << " " << c.draw;
  }
  EXPECT_EQ(sounds.back(), "anvilsound");
}

TEST_F(FallingBlockEntities, AFallingAnvilHurtsWhatIsUnderItOnceBySpeed) {
  for (double speed : {7.0, 2.0}) {
    world->mobs = Dyn::map();
    // The last pass's anvil view is still under "7" here, as only its record was cleared at the
    // end of the loop.
    world->entities = Dyn::map();
    world->mobs.set("pig1", Dyn::record({{"type", "pig"}, {"x", 20.5}, {"y", -10.0}, {"health", 50}}));
    game->entityLogicMob("pig1");
    world->health = 20;
    sounds.clear();
    // The first frame's fall adds 0.5, so 6.5 strikes at 7: the pig goes from 50 to 36 and the
    // player from 20 to 13.
    falling("anvil", 20.5, -12.5, 0, speed - 0.5);
    view().run();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), speed > 2.5 ? "ouch2" : "ouch1"), sounds.end()) << speed;
    EXPECT_EQ(varnel::MobRecord(world->mobs.get("pig1")).raw(varnel::MobRecord::HEALTH).asFloat(), 50 - 2 * speed)
        << speed;
    EXPECT_EQ(world->health, 20 - static_cast<int32_t>(speed)) << speed;
    view().run();
    EXPECT_EQ(world->health, 20 - static_cast<int32_t>(speed)) << "once only";
    world->fallingBlocks = Dyn::map();
  }
}

TEST_F(FallingBlockEntities, LitTntHissesAtFourAndBlowsAtTwoHundredFramesAtAnyFrameRate) {
  for (double fps : {50.0, 25.0}) {
    varnel::Game::set_fps(fps);
    sounds.clear();
    world->setFG(5, 9, "r");
    world->fallingBlocks.set("7", FallingBlockRecord::litTNT(7, 5, 10, 0.5));
    game->entityLogicFallingBlock(world->fallingBlocks, "7");
    int frames = 0;
    while (world->entities.has("7") && frames < 300) {
      view().run();
      ++frames;
      if (frames == 3) {
        EXPECT_TRUE(sounds.empty()) << fps;
      }
      if (frames == 4) {
        EXPECT_EQ(sounds, std::vector<std::string>{"fuse"}) << fps;
      }
      if (frames == 150) {
        EXPECT_EQ(world->getFG(5, 10), "air") << "it never lands";
      }
    }
    // The fuse counts runs, not seconds: halving the frame rate still gives 200.
    EXPECT_EQ(frames, 200) << fps;
    EXPECT_FALSE(world->fallingBlocks.has("7"));
    EXPECT_FALSE(world->litTNTFuses.has(FallingBlockRecord::playingTNTKey(7)));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "boom"), sounds.end()) << fps;
  }
}

TEST_F(FallingBlockEntities, ABlockBelowTheWorldIsGoneWithoutADrop) {
  world->setFG(5, 0, "air");
  falling("sd", 5.5, 0.8, 0, 7);
  view().run();
  EXPECT_FALSE(world->fallingBlocks.has("7"));
  // The mode is survival, where a block that cannot settle does leave a drop, so the empty map
  // comes from the fall out of the world.
  EXPECT_TRUE(world->drops.size() == 0);
}

}  // namespace
