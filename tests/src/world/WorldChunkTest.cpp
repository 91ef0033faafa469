// World chunks: their block objects and the frame and mining event lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/world/WorldFixture.hpp"

namespace {

using varnel::Block;
using varnel::WorldChunk;
using varnel_test::LoggingBlock;
using varnel_test::WorldTest;

class WorldChunkTest : public WorldTest {
 protected:
  std::vector<std::string> frames() const {
    std::vector<std::string> out;
    for (const std::string& line : *log)
      if (line.ends_with(".frame")) out.push_back(line);
    return out;
  }
};

TEST_F(WorldChunkTest, RegisteringTwiceRunsOnce) {
  LoggingBlock& a = plant(1, 1, "a");
  WorldChunk& chunk = *a.worldChunk;
  chunk.registerBlockEventFrame(a);
  chunk.registerBlockEventFrame(a);
  chunk.runBlockEventsFrame();
  EXPECT_EQ(frames(), (std::vector<std::string>{"a.frame"}));
  EXPECT_EQ(chunk.blockEventsFrameArray.size(), 1u);
}

TEST_F(WorldChunkTest, UnregisteredEntriesAreDroppedLazily) {
  LoggingBlock& a = plant(1, 1, "a");
  LoggingBlock& b = plant(2, 1, "b");
  WorldChunk& chunk = *a.worldChunk;
  chunk.registerBlockEventFrame(a);
  chunk.registerBlockEventFrame(b);
  chunk.unregisterBlockEventFrame(a);
  EXPECT_EQ(chunk.blockEventsFrameArray.size(), 2u);  // the entry stays until the next pass
  chunk.runBlockEventsFrame();
  EXPECT_EQ(frames(), (std::vector<std::string>{"b.frame"}));
  EXPECT_EQ(chunk.blockEventsFrameArray.size(), 1u);

  // Out and in again before a pass: it takes back its entry, one event per pass, and keeps its
  // place in the order.
  log->clear();
  chunk.registerBlockEventFrame(a);
  chunk.unregisterBlockEventFrame(b);
  chunk.registerBlockEventFrame(b);
  chunk.runBlockEventsFrame();
  chunk.runBlockEventsFrame();
  EXPECT_EQ(frames(), (std::vector<std::string>{"b.frame", "a.frame", "b.frame", "a.frame"}));
  EXPECT_EQ(chunk.blockEventsFrameArray.size(), 2u);
  chunk.unregisterBlockEventFrame(a);
  chunk.unregisterBlockEventFrame(b);
  chunk.runBlockEventsFrame();
  EXPECT_TRUE(chunk.blockEventsFrameArray.empty());

  // A null entry goes without a call.
  chunk.blockEventsFrameArray.emplace_back(nullptr);
  chunk.runBlockEventsFrame();
  EXPECT_TRUE(chunk.blockEventsFrameArray.empty());
}

TEST_F(WorldChunkTest, BlocksRegisteredDuringThePassRunInIt) {
  LoggingBlock& a = plant(1, 1, "a");
  LoggingBlock& b = plant(2, 1, "b");
  WorldChunk& chunk = *a.worldChunk;
  a.onFrame = [&](LoggingBlock& self) { self.worldChunk->registerBlockEventFrame(b); };
  chunk.registerBlockEventFrame(a);
  chunk.runBlockEventsFrame();
  EXPECT_EQ(frames(), (std::vector<std::string>{"a.frame", "b.frame"}));
}

TEST_F(WorldChunkTest, AFrameEventThatRemovesItsOwnBlock) {
  // Stone: a block without frame events of its own (dirt has them now, and plant() puts its
  // block in over the cell's object without destroying it, which would leave dirt's entry).
  world->setFG(1, 1, "r");
  LoggingBlock& a = plant(1, 1, "a");
  LoggingBlock& b = plant(2, 1, "b");
  WorldChunk& chunk = *a.worldChunk;
  // a replaces its own cell (its object is destroyed and dropped by the chunk while it runs),
  // then goes on touching its own fields and its chunk.
  a.onFrame = [&](LoggingBlock& self) {
    world->setFG(self.x, self.y, "air");
    self.miningCountdown = 5;
    self.worldChunk->registerBlockEventFrame(b);
  };
  chunk.registerBlockEventFrame(a);
  chunk.runBlockEventsFrame();
  EXPECT_EQ(*log, (std::vector<std::string>{"a.frame", "a.destroy", "b.frame"}));
  Block* now = chunk.tile(1, 1)->asBlock();
  EXPECT_NE(now, static_cast<Block*>(&b));
  EXPECT_EQ(now->get_fg(), "air");
  // The destroyed object left the frame set; the next pass drops its entry.
  chunk.runBlockEventsFrame();
  EXPECT_EQ(chunk.blockEventsFrameArray.size(), 1u);
  EXPECT_EQ(chunk.blockEventsFrameArray[0].get(), static_cast<varnel::CellObject*>(&b));
}

TEST_F(WorldChunkTest, AnEventThatEmptiesTheWorldsChunks) {
  LoggingBlock& a = plant(1, 1, "a");
  LoggingBlock& b = plant(2, 1, "b");
  std::weak_ptr<WorldChunk> chunk = a.worldChunk->weak_from_this();
  // Loading another scene drops every chunk in the middle of the pass.
  a.onFrame = [&](LoggingBlock&) { world->resetWorldChunks(); };
  a.worldChunk->registerBlockEventFrame(a);
  a.worldChunk->registerBlockEventFrame(b);
  game->camera = quorant::Point(0, 0);
  game->runBlockEventsFrame();
  EXPECT_EQ(frames(), (std::vector<std::string>{"a.frame", "b.frame"}));
  EXPECT_TRUE(chunk.expired());
  EXPECT_TRUE(world->chunks.empty());
}

TEST_F(WorldChunkTest, MiningEventsRunAfterTheFrameEvents) {
  LoggingBlock& a = plant(1, 1, "a");
  WorldChunk& chunk = *a.worldChunk;
  world->startMiningEvents(a);
  world->startMiningEvents(a);
  chunk.registerBlockEventFrame(a);
  EXPECT_EQ(chunk.blockEventsMineArray.size(), 1u);
  chunk.runBlockEventsFrame();
  EXPECT_EQ(chunk.blockEventsMineArray.size(), 1u);
  chunk.unregisterBlockEventMine(a);
  chunk.runBlockEventsFrame();
  EXPECT_TRUE(chunk.blockEventsMineArray.empty());
  EXPECT_EQ(chunk.blockEventsFrameArray.size(), 1u);
}

TEST_F(WorldChunkTest, BlockObjectsAreSmall) {
  // One per loaded cell, air included: the engine's object base keeps no field record, and the
  // block keeps its id as a number.
  EXPECT_LE(sizeof(Block), 104u);
}

}  // namespace
