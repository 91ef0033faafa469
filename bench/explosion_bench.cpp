// Explosions against their budgets: a power-6 blast in stone among 200 mobs (10 of them in
// reach), 20 carts and 50 falling blocks under 0.5 ms (2.5 % of the 20 ms frame); and 50 TNT in a
// 10 x 5 block lit once, whose chain goes off over the following frames: the worst frame's entity
// pass (the blasts in it) under 4 ms (20 %). Particles live as in the game: the blast's
// benchmark ends the last blast's before the next (one blast measured, not a pile of them), the
// chain's steps them after every frame, outside the measured time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchWorld.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/Entity_Mob.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/MobRecord.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

constexpr int32_t WIDTH = 400;
constexpr int32_t HEIGHT = 80;
constexpr int32_t GROUND = 40;  // stone in rows 0 to 39
constexpr int32_t BLAST_X = 200;
constexpr int32_t BLAST_Y = 30;

// A hand-made world: stone below row 40, every chunk of block objects made, the player far off.
struct BlastWorld {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

  BlastWorld() {
    varnel_bench::freshBlockTable();
    quorant::Random::reset(7);
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    world = std::make_shared<varnel::World>();
    world->worldWidth = WIDTH;
    world->worldHeight = HEIGHT;
    for (int32_t x = 0; x < WIDTH; ++x)
      for (int32_t y = 0; y < GROUND; ++y) world->setFG(x, y, "r");
    world->worldX = 20.5;
    world->worldY = -GROUND;
    world->gamemode = 1;
    game = std::make_shared<varnel::Game>(world, scene, varnel::Game::Options{});
    for (int32_t x = BLAST_X - 16; x < BLAST_X + 16; x += 8)
      for (int32_t y = BLAST_Y - 16; y < BLAST_Y + 16; y += 8) world->getChunk(x, y, true);
  }
  ~BlastWorld() {
    game.reset();
    world.reset();
    varnel::BlockData::reset();
    quorant::shader::ShaderCaches::reset();
  }
  void refill() {
    for (int32_t x = BLAST_X - 5; x <= BLAST_X + 5; ++x)
      for (int32_t y = BLAST_Y - 5; y <= BLAST_Y + 5; ++y)
        if (world->getFG(x, y) != "r") world->setFG(x, y, "r");
    world->drops = quorant::Dyn::map();
    world->entities = quorant::Dyn::map();
  }
  // The particles' pass of a frame: each steps once, the ended give their quads back.
  void stepParticles() { game->worldParticles.runParticles(); }
  // Every live particle gone, as the frames after a blast end them: the next blast starts from
  // a pool of free quads rather than on top of all the earlier blasts' particles.
  void endParticles() {
    std::vector<quorant::Ref<varnel::Particle_Base>> live;
    for (auto& [id, particle] : game->particles) live.push_back(particle);
    for (auto& particle : live) particle->remove();
    game->particleEntity->resetUnusedQuads();
  }
};

void BM_PowerSixBlast(benchmark::State& state) {
  BlastWorld b;
  varnel::World& w = *b.world;
  // 10 mobs in reach round the centre, 190 spread along the surface out of it.
  for (int32_t i = 0; i < 200; ++i) {
    const double x = i < 10 ? BLAST_X - 2 + (i % 5) : 20 + i * 1.7;
    const double y = i < 10 ? -(BLAST_Y + (i / 5)) : -GROUND;
    std::string id = varnel::Entity_Mob::spawnMob(*b.game, i % 2 ? "pig" : "cow", x + 0.5, y);
    varnel::MobRecord(w.mobs.get(id)).set(varnel::MobRecord::HEALTH, quorant::Dyn(1000000000));
  }
  for (int32_t i = 0; i < 20; ++i)
    w.carts.set(quorant::cat("cart", i),
                quorant::Dyn::record({{"x", quorant::Dyn(BLAST_X - 10 + i + 0.5)},
                                      {"y", quorant::Dyn(-(BLAST_Y + 0.0))},
                                      {"type", quorant::Dyn("")},
                                      {"health", quorant::Dyn(1000000)}}));
  for (int32_t i = 0; i < 50; ++i) {
    const int32_t n = ++w.fallingBlockNum;
    w.fallingBlocks.set(varnel::FallingBlockRecord::recordKey(n),
                        varnel::FallingBlockRecord::make(n, "sd", BLAST_X - 25 + i + 0.5, -(BLAST_Y + 2.5)));
  }
  std::vector<double> ms = varnel_bench::timeEach(
      state,
      [&] {
        b.refill();
        b.endParticles();
        for (const std::string& id : w.mobs.keys()) b.game->entityLogicMob(id);
      },
      [&] { b.game->explode(BLAST_X, BLAST_Y, 6); });
  state.counters["mobs"] = static_cast<double>(w.mobs.size());
  varnel_bench::reportFrameShares(state, ms, 0.5);
}
BENCHMARK(BM_PowerSixBlast)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_TNTChainWorstFrame(benchmark::State& state) {
  BlastWorld b;
  varnel::World& w = *b.world;
  std::vector<double> worst;
  // The worst frame's own CPU time: what the blasts cost without the machine's other work.
  double worstCpu = 0;
  for (auto _ : state) {
    b.refill();
    b.endParticles();
    w.fallingBlocks = quorant::Dyn::map();
    w.litTNTFuses = quorant::Dyn::map();
    for (int32_t x = BLAST_X - 5; x < BLAST_X + 5; ++x)
      for (int32_t y = BLAST_Y - 2; y < BLAST_Y + 3; ++y) w.setFG(x, y, "TNT");
    b.game->igniteTNT(BLAST_X, BLAST_Y);
    double frameWorst = 0;
    int32_t frames = 0;
    while (w.fallingBlocks.size() > 0 && frames < 2000) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = varnel_bench::threadCpuMs();
      b.game->runWorldLogic();
      worstCpu = std::max(worstCpu, varnel_bench::threadCpuMs() - cpuStart);
      frameWorst = std::max(frameWorst,
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      b.stepParticles();
      ++frames;
    }
    worst.push_back(frameWorst);
    state.counters["frames"] = frames;
  }
  state.counters["worst_frame_ms"] = *std::max_element(worst.begin(), worst.end());
  state.counters["worst_frame_cpu_ms"] = worstCpu;
  varnel_bench::reportFrameShares(state, worst, 4.0);
}
BENCHMARK(BM_TNTChainWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
