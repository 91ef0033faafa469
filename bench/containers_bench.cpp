// The block events of a frame with 500 cakes and 500 signs in the frame-event window round the
// camera, one sign under the pointer (its text shown every frame), against a budget of 0.1 ms
// (0.5 % of the 20 ms frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/Block.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace {

constexpr double BUDGET_MS = 0.1;
constexpr int32_t EACH = 500;

// A world of stone with rows of cakes and signs in the 80 x 64 cells of the event window round
// (500, 80): columns 456 to 535, rows 48 to 111.
std::shared_ptr<varnel::World> bakeryWorld() {
  auto w = std::make_shared<varnel::World>();
  w->worldWidth = 1000;
  w->worldHeight = 120;
  for (int32_t x = 0; x < 1000; ++x)
    for (int32_t y = 0; y < 48; ++y) w->setFG(x, y, "r");
  const int32_t x0 = 456;
  int cakes = 0;
  int signs = 0;
  for (int32_t y = 48; cakes < EACH || signs < EACH; y += 2)
    for (int32_t i = 0; i < 80; ++i) {
      w->setFG(x0 + i, y, "r");
      if (cakes < EACH) {
        w->setFG(x0 + i, y + 1, i % 2 ? "ccake" : "cake");
        ++cakes;
      } else if (signs < EACH) {
        w->signs.set(x0 + i, y + 1, quorant::Dyn("Fresh cake"));
        w->setFG(x0 + i, y + 1, "sign");
        ++signs;
      }
    }
  for (int32_t cx = x0; cx < x0 + 80; cx += 8)
    for (int32_t cy = 48; cy < 112; cy += 8) w->getChunk(cx, cy, true);
  return w;
}

void BM_CakesAndSignsBlockEvents(benchmark::State& state) {
  varnel_bench::UseGL use(varnel_bench::CountingGL::over(platform::GLApi::stub(), false));
  quorant::shader::ShaderCaches::reset();
  varnel::BlockData::reset();
  varnel::BlockData::generateBlockData();
  quorant::Random::reset(7);
  {
    auto world = bakeryWorld();
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto game = std::make_shared<varnel::Game>(world, scene, varnel::Game::Options{});
    game->camera.set(500, -80);
    varnel::Game::set_fps(50);
    // The last sign is under the pointer.
    for (int32_t y = 111; y >= 48; --y)
      if (world->getFG(500, y) == "sign") {
        world->getBlock(500, y, true)->mouseOverEvent();
        break;
      }
    game->runBlockEventsFrame();
    std::vector<double> ms = varnel_bench::timeEach(
        state, [] {}, [&] { game->runBlockEventsFrame(); });
    state.counters["cakes"] = EACH;
    state.counters["signs"] = EACH;
    state.counters["sign_shown"] = game->hud.signLastShowed ? 1 : 0;
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_CakesAndSignsBlockEvents)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
