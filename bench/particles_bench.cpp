// The world particles of a busy view, per frame, against their budget of 2 ms (10 % of the 20 ms
// frame): 2,000 live particles in view, every world kind mixed in equal shares (fragments,
// raindrops, snowflakes, hearts, sparkles, both smokes, sparks, critical stars, water, lava blobs,
// dust, swirls, ender sparkles, rays, shockwaves and torch flames on a grid of torches), their
// pass (motion, ageing, quads) and the pool's one draw; on a real GL ES 2 context (argument 1) and on GL
// functions that do nothing (argument 0, the engine's share). Particles that end are replaced
// between frames, outside the measured time, so every frame moves and draws 2,000. "draws"
// counts the draw calls per frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchGL.hpp"
#include "app/Game.hpp"
#include "particles/Particle_Dust.hpp"
#include "particles/Particle_Rain.hpp"
#include "particles/Particle_Snow.hpp"
#include "particles/WorldParticles.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/QuadBatchEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/Textures.hpp"
#include "world/World.hpp"

namespace {

// CPU time in ms of the whole process (every thread, the rasteriser's among them) or of this
// thread alone: steadier than the wall clock on a loaded machine.
double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr double FRAME_MS = 20.0;
constexpr double BUDGET_MS = 2.0;
constexpr size_t LIVE = 2000;

// Ground up to row 40 under a view centred 8 blocks above it; torches on every other cell of
// the view's air for the flames.
std::shared_ptr<varnel::World> groundWorld() {
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 200;
  world->worldHeight = 100;
  for (int32_t x = 0; x < 200; ++x)
    for (int32_t y = 0; y <= 40; ++y) world->setFG(x, y, "r");
  for (int32_t x = 91; x < 110; x += 2)
    for (int32_t y = 42; y < 56; ++y) world->setFG(x, y, "th");
  world->worldX = 100.5;
  world->worldY = -41;
  return world;
}

// The kinds the spawner makes by name; fragments in a block's colour, raindrops, snowflakes and
// dust are made as their own callers make them.
constexpr std::array<std::string_view, 13> SPAWNED = {"criticalhit", "effect",    "ender",     "grow",  "heart",
                                                      "lavabubble",  "raythings", "shockwave", "smoke", "smoke2",
                                                      "spark",       "torchtip",  "water"};
constexpr size_t KINDS = SPAWNED.size() + 4;

// Kinds by number, in the order below: the spawned kinds, then fragments, raindrops, snowflakes
// and dust.
constexpr size_t MINING = SPAWNED.size(), RAIN = MINING + 1, SNOW = MINING + 2;
// Weather and digging: fragments, raindrops and flakes in equal shares.
const std::vector<size_t> WEATHER = {MINING, RAIN, SNOW};

// Tops the view up to LIVE particles, the kinds of `kinds` in turn (every kind when empty).
void topUp(varnel::Game& game, varnel::World& world, size_t& turn, const std::vector<size_t>& kinds) {
  auto r = [] { return quorant::Random::uniform(); };
  const quorant::Dyn swirl = quorant::Dyn::record({{"r", 0.9}, {"g", 0.3}, {"b", 0.6}});
  const quorant::Dyn chips = quorant::Dyn::record({{"color", quorant::Dyn::array({0.5, 0.4, 0.3})}});
  size_t tries = 0;
  while (game.particles.size() < LIVE && tries++ < LIVE * 4) {
    const double x = 91 + r() * 18;
    const double y = -55 + r() * 12;
    const size_t kind = kinds.empty() ? turn++ % KINDS : kinds[turn++ % kinds.size()];
    if (kind < SPAWNED.size()) {
      const std::string_view name = SPAWNED[kind];
      // A flame stands on its torch's cell; another in the same cell is not made.
      const double tipX = name == "torchtip" ? 91 + 2 * static_cast<int32_t>(r() * 10) + 0.5 : x;
      game.addParticles(name, 1, 0, {tipX, 0}, {y, 0}, true, name == "effect" ? swirl : quorant::Dyn());
      continue;
    }
    switch (kind) {
      case MINING:
        game.addParticles("mining", 1, 0, {x, 0}, {y, 0}, true, chips);
        break;
      case RAIN:
        quorant::makeRef<varnel::Particle_Rain>(x, y, &game, &world);
        break;
      case SNOW:
        quorant::makeRef<varnel::Particle_Snow>(x, y, &game, &world);
        break;
      default:
        varnel::Particle_Dust::create(game, x, y, r() * 8 - 4);
    }
  }
}

// The screen pixels the pool's quads cover (overlaps counted each time): the rasteriser's fill.
double coveredPixels(varnel::Game& game) {
  double area = 0;
  const std::vector<double>& v = game.particleEntity->vertices();
  for (size_t q = 0; q + 18 <= v.size(); q += 18) {
    const double ax = v[q + 3] - v[q], ay = v[q + 4] - v[q + 1];
    const double bx = v[q + 6] - v[q], by = v[q + 7] - v[q + 1];
    area += std::abs(ax * by - ay * bx);
  }
  return area * game.zoom * game.zoom;
}

// The frames on context `c` with the kinds of `kinds` in equal shares (every kind when empty).
void particleFrames(benchmark::State& state, quorant::GLContext* c, const std::vector<size_t>& kinds,
                    std::optional<varnel::WorldParticles::DrawForm> form = std::nullopt) {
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
  // The game's own form unless one is asked for.
  if (form) game->worldParticles.drawForm = *form;
  size_t turn = 0;
  topUp(*game, *world, turn, kinds);
  game->runParticles();
  scene->render();
  uint64_t frames = 0;
  double measured = 0;
  double cpu = 0;
  double cpuMain = 0;
  uint64_t draws = 0;
  double fill = 0;
  double vertices = 0;
  for (auto _ : state) {
    ++world->tick;
    topUp(*game, *world, turn, kinds);
    scene->clear();
    const quorant::GLContext::Counts before = c->counts();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    game->runParticles();
    scene->render();
    c->finish();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    cpuMain += cpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    draws += c->counts().draws - before.draws;
    state.SetIterationTime(ms / 1000);
    measured += ms;
    ++frames;
    fill += coveredPixels(*game);
    const quorant::QuadBatchEntity* batch = game->worldParticles.batch();
    vertices += batch ? batch->vertexCount() : game->particleEntity->mesh->numVertices();
  }
  state.counters["vertices"] = benchmark::Counter(vertices / frames);
  state.counters["fill_px"] = benchmark::Counter(fill / frames);
  state.counters["live"] = benchmark::Counter(static_cast<double>(LIVE));
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws) / frames);
  // Every thread's CPU time per frame, the rasteriser's included.
  state.counters["cpu_all_ms"] = benchmark::Counter(cpu / frames);
  // This thread's: the engine's work and the GL driver's before the rasteriser's threads.
  state.counters["cpu_main_ms"] = benchmark::Counter(cpuMain / frames);
  state.counters["share_of_frame_%"] = benchmark::Counter(measured / frames / FRAME_MS * 100);
  state.counters["share_of_budget_%"] = benchmark::Counter(measured / frames / BUDGET_MS * 100);
}
void BM_ParticleFrame(benchmark::State& state) { particleFrames(state, varnel_bench::glOfArgument(state), {}); }
BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Weather and digging alone: 2,000 fragments, raindrops and flakes, against the same budget.
void BM_ParticleWeatherFrame(benchmark::State& state) {
  particleFrames(state, varnel_bench::glOfArgument(state), WEATHER);
}
BENCHMARK(BM_ParticleWeatherFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Both mixes (argument 0: weather, 1: every kind) by each form of the pool's draw (argument 1:
// the pool's six vertices a quad, four indexed corners, one point sprite) on the real context.
void BM_ParticleDrawForm(benchmark::State& state) {
  static constexpr std::array<std::string_view, 3> FORMS = {"six vertices", "indexed corners", "points"};
  const auto form = static_cast<varnel::WorldParticles::DrawForm>(state.range(1));
  state.SetLabel(std::string(state.range(0) == 0 ? "weather, " : "every kind, ") +
                 std::string(FORMS[static_cast<size_t>(state.range(1))]));
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) state.SkipWithError("no OpenGL ES context");
  particleFrames(state, c, state.range(0) == 0 ? WEATHER : std::vector<size_t>{}, form);
}
BENCHMARK(BM_ParticleDrawForm)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"mix", "form"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// Each kind alone, 2,000 of it, on the real context (argument 0, the kind; its name in the
// label), drawn as the pool's triangles or as points (argument 1, as above): where the frame's
// time goes.
void BM_ParticleKindAlone(benchmark::State& state) {
  const size_t kind = static_cast<size_t>(state.range(0));
  static constexpr std::array<std::string_view, 4> OWN = {"mining", "rain", "snow", "dust"};
  state.SetLabel(std::string(kind < SPAWNED.size() ? SPAWNED[kind] : OWN[kind - SPAWNED.size()]) +
                 (state.range(1) == 0 ? ", six vertices" : ", points"));
  quorant::GLContext* c = varnel_bench::realGL();
  if (!c) state.SkipWithError("no OpenGL ES context");
  particleFrames(
      state, c, {kind},
      state.range(1) == 0 ? varnel::WorldParticles::DrawForm::POOL : varnel::WorldParticles::DrawForm::POINTS);
}
BENCHMARK(BM_ParticleKindAlone)
    ->ArgsProduct({benchmark::CreateDenseRange(0, KINDS - 1, 1), {0, 1}})
    ->ArgNames({"kind", "form"})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
