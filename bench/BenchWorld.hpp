// The generated world the whole-world benchmarks measure in: the seed "12345", generated to the end
// on a fresh block table, so their figures compare from one benchmark to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "TempStorage.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel_bench {

// A fresh block table and no cached shaders, as a new game starts with.
inline void freshBlockTable() {
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
}

// Runs the generator's frames until nothing is left to make, so no generation frame falls into a
// measured one.
inline void finishGenerating(varnel::Game& game) {
  const varnel::WorldGenerator& gen = game.worldGen;
  while (gen.generatingWorld != 0 || gen.making || gen.generateEnder || gen.generateNether) game.ef2();
}

// A game on `world`, newly generated from "12345". Its exit save is the caller's to close.
inline std::shared_ptr<varnel::Game> generatedGame(const quorant::Ref<quorant::Scene>& scene,
                                                   const std::shared_ptr<varnel::World>& world) {
  varnel::Game::Options options;
  options.generate = true;
  options.seedText = "12345";
  auto game = std::make_shared<varnel::Game>(world, scene, options);
  finishGenerating(*game);
  return game;
}

// Generates the reference world into the storage entry "Worlds/ref" (once per benchmark).
inline void saveReferenceWorld() {
  UseGL use(CountingGL::over(platform::GLApi::stub(), false));
  freshBlockTable();
  auto scene = quorant::makeRef<quorant::Scene>(552, 414);
  auto world = std::make_shared<varnel::World>();
  auto game = generatedGame(scene, world);
  for (int32_t sceneNum : {2, 3}) {
    world->savee();
    world->loadScene(sceneNum);
    (sceneNum == 2 ? game->worldGen.generateNether : game->worldGen.generateEnder) = true;
    game->initializeWorldGen(world->seedNum, quorant::Dyn(true), world->gamemode, world->hardcore, false);
    finishGenerating(*game);
  }
  world->savee();
  world->loadScene(1);
  world->saveStorage = quorant::LocalStorage::open("ref", "Worlds");
  world->savee();
  world->close();
  game.reset();
  world.reset();
  scene->clear();
  quorant::shader::ShaderCaches::reset();
}

// The reference world opened from that entry, closed so that it writes no exit save.
inline std::shared_ptr<varnel::World> openReference() {
  std::shared_ptr<varnel::World> world = varnel::World::openStored("ref", nullptr, nullptr);
  world->close();  // no exit save of a benchmark's world
  return world;
}

// The reference world saved once per benchmark program, into the temporary storage folder
// `folder` (the first call's), kept until the program ends: openReference opens it after this.
inline void referenceWorldOnce(const std::string& folder) {
  static TempStorage storage(folder);
  static const bool saved = (saveReferenceWorld(), true);
  (void)saved;
}

// The game's 50 frames a second while it lives (with no window the frame rate reads 0, and every
// world timer would fire at once); afterwards the rate reads as it would without it.
struct AtFiftyFps {
  AtFiftyFps() { varnel::Game::set_fps(50); }
  ~AtFiftyFps() { varnel::FrameRate::reset(); }
  AtFiftyFps(const AtFiftyFps&) = delete;
  AtFiftyFps& operator=(const AtFiftyFps&) = delete;
};

// No sound lookups while it lives: the benchmarks load no sounds.
struct Silent {
  int32_t volume = varnel::GlobalSave::soundVol;
  Silent() { varnel::GlobalSave::soundVol = 0; }
  ~Silent() { varnel::GlobalSave::soundVol = volume; }
  Silent(const Silent&) = delete;
  Silent& operator=(const Silent&) = delete;
};

// The row of the first air cell above the ground of a column.
inline int32_t surface(const varnel::World& w, int32_t x) {
  for (int32_t y = w.worldHeight - 1; y > 0; --y)
    if (w.getFG(x, y) != "air") return y + 1;
  return 1;
}

}  // namespace varnel_bench
