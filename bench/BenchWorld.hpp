// The generated world the whole-world benchmarks measure in: the seed "12345", generated to the end
// on a fresh block table, so their figures compare from one benchmark to the next.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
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

// The row of the first air cell above the ground of a column.
inline int32_t surface(const varnel::World& w, int32_t x) {
  for (int32_t y = w.worldHeight - 1; y > 0; --y)
    if (w.getFG(x, y) != "air") return y + 1;
  return 1;
}

}  // namespace varnel_bench
