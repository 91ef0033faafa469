// A world screen on the small stone world of GameFixture with every chunk of block objects
// made, so that what a block sets in a cell gets its object at once; a scripted random source
// (a queue of draws, then a fixed value) and the frame and entity passes stepped by hand.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blocks/Block.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "src/app/GameFixture.hpp"
#include "world/DropRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel_test {

class BlockWorldTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    quorant::Random::setSource([this] { return draw(); });
    world->tim = 10;  // day
    for (int32_t x = 0; x < 48; x += 8)
      for (int32_t y = 0; y < 80; y += 8) world->getChunk(x, y, true);
  }

  double draw() {
    ++draws;
    if (script.empty()) return fallback;
    double v = script.front();
    script.pop_front();
    return v;
  }

  void put(int32_t x, int32_t y, const std::string& id) { world->setFG(x, y, id); }
  const std::string& at(int32_t x, int32_t y) const { return world->getFG(x, y); }
  varnel::Block* block(int32_t x, int32_t y) { return world->getBlock(x, y); }
  // Air over a rectangle of cells.
  void clear(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) put(x, y, "air");
  }

  // One frame of the block events of every chunk.
  void blockFrames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      std::vector<std::shared_ptr<varnel::WorldChunk>> all;
      for (auto& entry : world->chunks) all.push_back(entry.second);
      for (auto& chunk : all) chunk->runBlockEventsFrame();
    }
  }
  // One frame of the entity pass.
  void entityFrames(int count = 1) {
    for (int i = 0; i < count; ++i) game->runWorldLogic();
  }
  // Gives the block at a cell a renderer, as its render chunk would.
  void giveRenderer(int32_t x, int32_t y) {
    if (!pool) pool = quorant::makeRef<quorant::QuadPoolEntity>();
    varnel::Block* b = block(x, y);
    ASSERT_NE(b, nullptr);
    b->render(pool.get(), x & 7, 7 - (y & 7));
  }

  // The dropped item kinds and how many of each.
  std::map<std::string, int> drops() const {
    std::map<std::string, int> out;
    for (const std::string& id : world->drops.keys()) {
      quorant::Dyn d = world->drops.get(id);
      out[d.get(varnel::DropRecord::TY).asString()] += d.get(varnel::DropRecord::QUANTITY).asInt();
    }
    return out;
  }

  // The kinds of the mobs spawned so far (ids "mob" + number), in the order of their records.
  std::vector<std::string> mobKinds() const {
    std::vector<std::string> out;
    for (const std::string& id : world->mobs.keys())
      if (id.rfind("mob", 0) == 0) out.push_back(varnel::MobRecord(world->mobs.get(id)).type());
    return out;
  }

  std::deque<double> script;
  double fallback = 0.5;
  int draws = 0;
  quorant::Ref<quorant::QuadPoolEntity> pool;
};

}  // namespace varnel_test
