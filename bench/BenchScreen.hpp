// The application and the small world the inventory screens' benchmarks draw in: the game's
// interface pictures loaded once, a 60 x 30 world with the player in its middle.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Scene.hpp"
#include "world/World.hpp"

namespace varnel_bench {

inline quorant::Dyn benchStack(const char* type, int32_t count, int32_t damage = 0) {
  return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(count), quorant::Dyn(damage), quorant::Dyn::record()});
}

inline void loadScreenImages() {
  static const bool loaded = [] {
    for (const varnel::Main::ImageAsset& image : varnel::Main::LOADED_IMAGES)
      quorant::AssetManager::loadImage(image.path, image.id);
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return true;
  }();
  (void)loaded;
}

// The application without its splash and the world, not yet played: a benchmark fills the world,
// then calls start().
struct ScreenBenchWorld {
  std::unique_ptr<varnel::Main> app;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

  ScreenBenchWorld() {
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    app = std::make_unique<varnel::Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(varnel::Main::BACKDROP_COLOR));
    world = std::make_shared<varnel::World>();
    world->worldWidth = 60;
    world->worldHeight = 30;
    world->worldX = 30.5;
    world->worldY = -14;
  }
  void start() { game = std::make_shared<varnel::Game>(world, app->scene); }
};

}  // namespace varnel_bench
