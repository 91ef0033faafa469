// The world particles of a busy view, per frame, against their budget of 2 ms (10 % of the 20 ms
// frame): 2,000 live particles in view (fragments, raindrops, snowflakes), their pass (motion,
// ageing, quads) and the pool's one draw; on a real GL ES 2 context (argument 1) and on GL
// functions that do nothing (argument 0, the engine's share). Particles that end are replaced
// between frames, outside the measured time, so every frame moves and draws 2,000. "draws"
// counts the draw calls per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "particles/Particle_Rain.hpp"
#include "particles/Particle_Snow.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Image.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "render/Textures.hpp"
#include "world/World.hpp"

namespace {

constexpr double FRAME_MS = 20.0;
constexpr double BUDGET_MS = 2.0;
constexpr size_t LIVE = 2000;

// Ground up to row 40 under a view centred 8 blocks above it.
std::shared_ptr<varnel::World> groundWorld() {
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 200;
  world->worldHeight = 100;
  for (int32_t x = 0; x < 200; ++x)
    for (int32_t y = 0; y <= 40; ++y) world->setFG(x, y, "r");
  world->worldX = 100.5;
  world->worldY = -41;
  return world;
}

// Tops the view up to LIVE particles: a third each of fragments, raindrops and flakes.
void topUp(varnel::Game& game, varnel::World& world) {
  auto r = [] { return quorant::Random::uniform(); };
  while (game.particles.size() < LIVE) {
    const double x = 91 + r() * 18;
    const double y = -55 + r() * 12;
    switch (game.particles.size() % 3) {
      case 0:
        game.addParticles("mining", 1, 0, {x, 0}, {y, 0}, true,
                          quorant::Dyn::record({{"color", quorant::Dyn::array({0.5, 0.4, 0.3})}}));
        break;
      case 1:
        quorant::makeRef<varnel::Particle_Rain>(x, y, &game, &world);
        break;
      default:
        quorant::makeRef<varnel::Particle_Snow>(x, y, &game, &world);
    }
  }
}

void BM_ParticleFrame(benchmark::State& state) {
  quorant::GLContext* c = varnel_bench::glOfArgument(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  varnel_bench::buildAtlasOnce();
  quorant::shader::ShaderCaches::reset();
  quorant::Image::resetStatics();
  if (const auto& atlas = varnel::Textures::blockTextures) {
    atlas->textureLocation = 0;
    atlas->dirtyBuffer = true;
  }
  varnel::GlobalSave::particles = 1;
  quorant::Random::reset(5);
  auto scene = quorant::makeRef<quorant::Scene>(1, 1);
  scene->setup2D(552, 414, quorant::Color(0xFF000000));
  auto world = groundWorld();
  auto game = std::make_shared<varnel::Game>(world, scene);
  game->camera.set(100.5, -49);
  game->zoom = 30;
  topUp(*game, *world);
  game->runParticles();
  scene->render();
  uint64_t frames = 0;
  double measured = 0;
  uint64_t draws = 0;
  for (auto _ : state) {
    topUp(*game, *world);
    scene->clear();
    const quorant::GLContext::Counts before = c->counts();
    const auto start = std::chrono::steady_clock::now();
    game->runParticles();
    scene->render();
    c->finish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    draws += c->counts().draws - before.draws;
    state.SetIterationTime(ms / 1000);
    measured += ms;
    ++frames;
  }
  state.counters["live"] = benchmark::Counter(static_cast<double>(LIVE));
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / frames);
  state.counters["share_of_frame_%"] = benchmark::Counter(measured / frames / FRAME_MS * 100);
  state.counters["share_of_budget_%"] = benchmark::Counter(measured / frames / BUDGET_MS * 100);
}
BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
