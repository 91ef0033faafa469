// A world screen on a small hand-made world, inside a running application on the fake platform
// (the do-nothing GL, a scripted clock), with the block table built. The Game is made but not
// yet the application's open world: `open` makes it that, and `frame` steps the application.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "platform/AudioBuffer.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "src/app/MainFixture.hpp"
#include "src/world/FakeWorld.hpp"
#include "support/FakePlatform.hpp"
#include "ui/TextCache.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel_test {

// A block object that counts the pointer's visits and the uses.
class PointedBlock : public varnel::Block {
 public:
  int overs = 0;
  int outs = 0;
  int uses = 0;
  void mouseOverEvent() override { ++overs; }
  void mouseOutEvent() override { ++outs; }
  void useEvent() override { ++uses; }
};

class GameFixture : public MainFixture {
 protected:
  void SetUp() override {
    MainFixture::SetUp();
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    varnel::Main& m = makeMain();
    platform = std::make_unique<FakePlatform>(m);
    platform->preloadComplete();
    platform->frame(4);
    ASSERT_EQ(m.quorantFrame, "run");
    calls.clear();
    world = makeWorld();
    game = makeGame(world);
  }
  void TearDown() override {
    varnel::Game::resetStatics();
    if (app) app->game.reset();
    game.reset();
    world.reset();
    varnel::TextCache::resetStatics();
    quorant::Random::reset();
    varnel::BlockData::reset();
    platform.reset();
    MainFixture::TearDown();
  }

  // A world of 40 x 20 cells: stone up to row 9, the player standing on it at (20.5, 10).
  static std::shared_ptr<varnel::World> makeWorld() {
    auto w = std::make_shared<varnel::World>();
    w->worldWidth = 40;
    w->worldHeight = 20;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 10; ++y) w->setFG(x, y, "r");
    w->worldX = 20.5;
    w->worldY = -10;
    w->spawnPoint = quorant::Point(20.5, -10);
    w->cheats = false;
    return w;
  }
  std::shared_ptr<varnel::Game> makeGame(std::shared_ptr<varnel::World> w, varnel::Game::Options options = {}) {
    return std::make_shared<varnel::Game>(std::move(w), app->scene, std::move(options), app.get());
  }

  // Puts a counting block object into a cell of the world (holding `id`), in its chunk.
  PointedBlock& plant(int32_t x, int32_t y, const char* id = "r") {
    world->setFG(x, y, id);
    varnel::WorldChunk* chunk = world->getChunk(x, y, true);
    auto block = quorant::makeRef<PointedBlock>();
    chunk->tiles[static_cast<size_t>(x & 7)][static_cast<size_t>(y & 7)] = block;
    block->construct(x, y, &game->access, world.get(), chunk);
    return *block;
  }
  // Puts the pointer on a point of the world, as seen from the camera at the player (zoom 30).
  void pointAt(double x, double y) {
    app->mouse = quorant::Point(276 + (x - world->worldX) * game->zoom, 207 + (y - world->worldY) * game->zoom);
  }

  // Makes the game the application's open world, in the mode "game".
  void open() {
    app->game = game;
    app->set_frame("game");
  }
  void frame(int count = 1) { platform->frame(count); }
  // A frame sees the presses so far: a key or button released before any frame saw its press
  // stays down for the next frame, so a test of what a release does lets one frame see the press
  // first. The world stands still in it, so that what is held acts on nothing.
  void seePresses() {
    const bool paused = game->get_pawsed();
    game->set_pawsed(true);
    frame();
    game->set_pawsed(paused);
  }

  // The images the screens draw with, loaded as the application loads them.
  static void loadScreenImages() {
    for (const varnel::Main::ImageAsset& image : varnel::Main::LOADED_IMAGES)
      if (!quorant::AssetManager::getImage(image.id)) quorant::AssetManager::loadImage(image.path, image.id);
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
  }
  // A key down for a frame, then up for a frame.
  void press(int32_t key) {
    platform->keyDown(key);
    frame();
    platform->keyUp(key);
    frame();
  }
  // The pointer to a scene point for a frame; a click there: down for a frame, up for a frame.
  void moveTo(double x, double y) {
    platform->mouseMove(x, y);
    frame();
  }
  void clickAt(double x, double y) {
    moveTo(x, y);
    platform->mouseDown(x, y);
    frame();
    platform->mouseUp(x, y);
    frame();
  }

  // Records the names of the steps of construction, frames and logic steps from now on.
  void recordSteps() {
    steps.clear();
    varnel::Game::stepProbe = [this](std::string_view step) { steps.emplace_back(step); };
  }

  // Registers five playable copies of a sound (name_0 to name_4) in the asset cache, a tenth of
  // a second long unless said otherwise.
  static void loadSound(const std::string& name, double seconds = 0.1) {
    platform::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = 22050;
    pcm.samples.assign(static_cast<size_t>(22050 * seconds), 1000);
    std::string error;
    auto buffer = platform::AudioBuffer::fromPcm(pcm, error);
    for (int i = 0; i < 5; ++i) {
      auto sound = std::make_shared<quorant::Sound>();
      sound->fromBuffer(buffer);
      quorant::AssetManager::sounds[quorant::cat(name, "_", i)] = sound;
    }
  }

  std::unique_ptr<FakePlatform> platform;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
  std::vector<std::string> steps;
};

}  // namespace varnel_test
