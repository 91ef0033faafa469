// A quad pool of 100,000 quads drawn every frame with 1 % of them (1,000) rewritten before each
// frame, once as one contiguous run of slots and once scattered (every 100th slot). Each rewrite
// moves the quad and changes its clip, the way a world chunk changes one block.
//
// Marks of one array merge by widening, so the scattered rewrites send nearly the whole vertex
// and clip arrays while the contiguous run sends only its own slots. "bytesUploaded" is the
// buffer data sent per frame, counted at the GL functions themselves.
//
// The first argument is the layout: 0 one contiguous run, 1 scattered, 2 nothing rewritten (the
// draw alone, to set against the other two). With the second argument 1 the frames run on the
// real GL (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise), each ending with
// glFinish; with 0 on GL functions that do nothing, which leaves the engine's own share.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchGL.hpp"
#include "quorant/Image.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"

namespace {

using quorant::GLContext;
using quorant::makeRef;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Ref;
using quorant::Vector3;
using varnel_bench::CountingGL;

constexpr int32_t QUADS = 100000;
constexpr int32_t CHANGED = QUADS / 100;

void BM_QuadPoolOnePercentUpdated(benchmark::State& state) {
  // 0: one contiguous run, 1: scattered, 2: nothing rewritten (the draw alone).
  const int64_t layout = state.range(0);
  const bool scattered = layout == 1;
  const int32_t changed = layout == 2 ? 0 : CHANGED;
  const bool real = state.range(1) != 0;
  if (real && !varnel_bench::realGL()) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  GLContext* c = CountingGL::over(real ? platform::GLApi::gles2() : platform::GLApi::stub(), real);
  varnel_bench::UseGL use(c);
  quorant::shader::ShaderCaches::reset();
  {
    auto scene = makeRef<quorant::Scene>(1, 1);
    scene->setup2D(552, 414, quorant::Color(0xFF000000));
    auto pool = makeRef<QuadPoolEntity>(makeRef<quorant::Image>(16, 16, 0xFFFFFFFFu));
    for (int32_t i = 0; i < QUADS; ++i) pool->addQuad(Vector3(i % 550, (i / 550) % 412, 0), Point(0, 0), Point(1, 1));
    // The first frame uploads everything.
    scene->draw(pool);
    scene->render();
    c->finish();

    uint64_t frames = 0;
    const uint64_t bytesBefore = CountingGL::bytes;
    for (auto _ : state) {
      const int32_t shift = static_cast<int32_t>(frames % 100);
      for (int32_t k = 0; k < changed; ++k) {
        const int32_t slot = scattered ? k * 100 + shift : (shift * CHANGED + k) % QUADS;
        pool->updateQuad(slot, Vector3(slot % 550 + (frames & 1), (slot / 550) % 412, 0), Point(frames & 15, 0),
                         Point(1, 1));
      }
      scene->clear();
      scene->draw(pool);
      scene->render();
      c->finish();
      ++frames;
    }
    state.counters["bytesUploaded"] =
        benchmark::Counter(static_cast<double>(CountingGL::bytes - bytesBefore) / static_cast<double>(frames));
  }
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_QuadPoolOnePercentUpdated)
    ->ArgNames({"layout", "realGL"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
