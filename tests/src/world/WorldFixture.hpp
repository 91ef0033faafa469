// A real World on the block table, with a world screen that reaches it, and block objects that
// record what is done to them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/Block.hpp"
#include "quorant/Random.hpp"
#include "src/world/FakeWorld.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel_test {

// A block that writes its operations into a shared log and may run a script in its frame event.
class LoggingBlock : public varnel::Block {
 public:
  std::shared_ptr<std::vector<std::string>> log;
  std::string name;
  std::function<void(LoggingBlock&)> onFrame;
  int frames = 0;
  int destroyed = 0;

  void frameEvent() override {
    ++frames;
    if (log) log->push_back(name + ".frame");
    if (onFrame) onFrame(*this);
  }
  void inter() override {
    if (log) log->push_back(name + ".inter");
  }
  void abortSignalz() override {
    if (log) log->push_back(name + ".abort");
  }
  void destroy() override {
    ++destroyed;
    if (log) log->push_back(name + ".destroy");
    varnel::Block::destroy();
  }
};

// Puts a logging block object into the cell's (existing or new) chunk in place of the one there.
inline LoggingBlock& plantLoggingBlock(varnel::World& world, varnel::Game& game,
                                       const std::shared_ptr<std::vector<std::string>>& log, int32_t x, int32_t y,
                                       std::string name) {
  varnel::WorldChunk* chunk = world.getChunk(x, y, true);
  auto block = quorant::makeRef<LoggingBlock>();
  block->log = log;
  block->name = std::move(name);
  chunk->tiles[static_cast<size_t>(x & 7)][static_cast<size_t>(y & 7)] = block;
  block->construct(x, y, &game.access, &world, chunk);
  return *block;
}

class WorldTest : public testing::Test {
 protected:
  std::shared_ptr<varnel::World> world;
  FakeWorld rules;  // what the property rules of the world screen reach; unused here
  std::unique_ptr<varnel::Game> game;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

  void SetUp() override {
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    world = std::make_shared<varnel::World>();
    game = std::make_unique<varnel::Game>(rules);
    game->world = world;
  }
  void TearDown() override {
    game.reset();
    world.reset();
    quorant::Random::reset();
    varnel::Game::resetStatics();
    varnel::BlockData::reset();
  }

  LoggingBlock& plant(int32_t x, int32_t y, std::string name) {
    return plantLoggingBlock(*world, *game, log, x, y, std::move(name));
  }
};

}  // namespace varnel_test
