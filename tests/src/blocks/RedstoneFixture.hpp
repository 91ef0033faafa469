// A real World with a stone floor in row 0 and chunks of block objects, whose objects reach a
// recording view of the world screen: sounds, drops and achievements go into one log, lights into
// a map, and breaking or lighting TNT goes to a screenless world screen on the same World. Frames
// raise the tick and run the chunks' frame events, as the world screen does.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.hpp"
#include "quorant/Text.hpp"
#include "src/world/BreakFixture.hpp"
#include "world/SignalEntryView.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"
#include "world/WorldListener.hpp"

namespace varnel_test {

class RedstoneView : public WorldBackedRules {
 public:
  varnel::Game* game = nullptr;
  void mineBlock(int32_t x, int32_t y, bool natural) override {
    log->push_back(quorant::cat("mine ", x, " ", y));
    if (game) game->mineBlock(x, y, natural);
  }
  void igniteTNT(int32_t x, int32_t y) override {
    log->push_back(quorant::cat("ignite ", x, " ", y));
    if (game) game->igniteTNT(x, y);
  }
  int32_t get_tick() const override { return world->tick; }
  int32_t getSignal(double x, double y) const override { return world->getSignal(x, y); }
};

// Hands the world's block objects the recording view.
class RedstoneListener : public varnel::WorldListener {
 public:
  explicit RedstoneListener(varnel::WorldAccess& view) : view_(view) {}
  void cellChanged(int32_t, int32_t) override {}
  void chunksReset() override {}
  void entitiesCleared() override {}
  void sceneCleared() override {}
  void inventorySlotChanged(int32_t, const quorant::Dyn&, bool) override {}
  void heldItemChanged(const quorant::Dyn&) override {}
  bool saveFailed() override { return true; }
  void programEnding() override {}
  varnel::WorldAccess& blockAccess() override { return view_; }

 private:
  varnel::WorldAccess& view_;
};

class RedstoneTest : public WorldTest {
 protected:
  RedstoneView view;
  std::unique_ptr<RedstoneListener> listener;

  void SetUp() override {
    WorldTest::SetUp();
    makeWorld(64, 32);
  }
  void TearDown() override {
    if (world && listener) world->removeListener(listener.get());
    WorldTest::TearDown();
  }

  // A new world of that size, stone in row 0, every chunk made (empty above the floor).
  void makeWorld(int32_t width, int32_t height) {
    if (world && listener) world->removeListener(listener.get());
    game.reset();
    world = std::make_shared<varnel::World>();
    world->worldWidth = width;
    world->worldHeight = height;
    world->gamemode = 0;
    // The player far away, pressing nothing.
    world->worldX = width - 0.5;
    world->worldY = -(height - 1.0);
    view.world = world;
    view.log = log;
    log->clear();
    view.sounds.clear();
    view.achievements.clear();
    view.lights.clear();
    view.lightCalls = 0;
    listener = std::make_unique<RedstoneListener>(view);
    world->setListener(listener.get());
    game = std::make_unique<varnel::Game>(view);
    game->world = world;
    view.game = game.get();
    for (int32_t x = 0; x < width; ++x) world->setFG(x, 0, "r");
    for (int32_t x = 0; x < width; x += 8)
      for (int32_t y = 0; y < height; y += 8) world->getChunk(x, y, true);
  }

  // A cell set, its block object made now (frame events run in the order they were made).
  void put(int32_t x, int32_t y, std::string_view id) { world->setFG(x, y, id); }
  // A lever, button or torch with its mount (2 on the left wall, 3 on the right, 1 standing).
  void putMounted(int32_t x, int32_t y, std::string_view id, int32_t mount) {
    world->states.set(x, y, quorant::Dyn(mount));
    put(x, y, id);
  }
  void putLever(int32_t x, int32_t y, bool on, int32_t mount = 1) {
    world->states2.set(x, y, quorant::Dyn(on ? 1 : 0));
    putMounted(x, y, "lever", mount);
  }

  // One frame: the tick goes up, then the frame events of every chunk.
  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++world->tick;
      std::vector<std::shared_ptr<varnel::WorldChunk>> chunks;
      for (auto& [key, chunk] : world->chunks) chunks.push_back(chunk);
      for (auto& chunk : chunks) chunk->runBlockEventsFrame();
    }
  }
  // Runs frames up to the next even tick (one or two).
  void toEvenTick() {
    frame();
    if (world->tick & 1) frame();
  }

  // The entry at a cell as "[s,d]", "none" without one.
  std::string entry(int32_t x, int32_t y) const {
    const quorant::Dyn* e = world->hasSignal.find(x, y);
    if (!e) return "none";
    auto text = [](std::optional<double> v) { return v ? quorant::cat(*v) : std::string("?"); };
    return quorant::cat("[", text(varnel::SignalEntryView::strength(*e)), ",",
                        text(varnel::SignalEntryView::direction(*e)), "]");
  }
  int32_t strength(int32_t x, int32_t y) const { return world->getSignal(x, y); }
  // The sounds heard so far, in order.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& s : view.sounds) out.push_back(s.name);
    return out;
  }
};

}  // namespace varnel_test
