// Text layout: laying out and building the quads of 10,000 characters of wrapped text in the
// game's proportional font, and typing one character at the end of a 1,000-character line (the
// partial rebuild), against a full rebuild of the same line.
//
// With the argument "gl" 1 every round also draws the text on the real GL (SDL's offscreen
// driver unless SDL_VIDEODRIVER says otherwise), so the rebuilt quads go into the GL buffers,
// and ends with glFinish ("bytesUploaded": the buffer data sent per round); with 0 the quads
// stay in memory, which is the layout's own cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchGL.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "ui/Fonts.hpp"

namespace {

using quorant::BitmapFontEntity;
using quorant::makeRef;
using quorant::Ref;

std::string prose(size_t length) {
  static const std::string words =
      "the quick brown fox jumps over the lazy dog while Ä few blocks of stone fall into the river ";
  std::string out;
  while (out.size() < length) out += words;
  out.resize(length);
  return out;
}

// Draws the text on the real GL when there is one to draw on.
class Drawing {
 public:
  explicit Drawing(benchmark::State& state) : real_(state.range(0) != 0) {
    if (!real_) return;
    if (!varnel_bench::realGL()) {
      state.SkipWithError("no OpenGL ES context");
      skipped_ = true;
      return;
    }
    gl_ = varnel_bench::CountingGL::over(platform::GLApi::gles2(), true);
    use_ = std::make_unique<varnel_bench::UseGL>(gl_);
    quorant::shader::ShaderCaches::reset();
    scene_ = makeRef<quorant::Scene>(1, 1);
    scene_->setup2D(552, 414, quorant::Color(0xFF000000));
  }
  ~Drawing() {
    if (real_ && !skipped_) quorant::shader::ShaderCaches::reset();
  }
  // From here on, buffer bytes are counted for `bytesUploaded`.
  void startCounting() { bytesBefore_ = varnel_bench::CountingGL::bytes; }
  // The buffer bytes sent per round since `startCounting`.
  void report(benchmark::State& state) const {
    if (!gl_ || state.iterations() == 0) return;
    state.counters["bytesUploaded"] = benchmark::Counter(
        static_cast<double>(varnel_bench::CountingGL::bytes - bytesBefore_) / static_cast<double>(state.iterations()));
  }
  bool skipped() const { return skipped_; }

  void draw(const Ref<BitmapFontEntity>& text) {
    if (!scene_) return;
    scene_->clear();
    scene_->draw(text);
    scene_->render();
    gl_->finish();
  }

 private:
  bool real_;
  bool skipped_ = false;
  quorant::GLContext* gl_ = nullptr;
  uint64_t bytesBefore_ = 0;
  std::unique_ptr<varnel_bench::UseGL> use_;
  Ref<quorant::Scene> scene_;
};

void BM_WrappedLayout10000(benchmark::State& state) {
  Drawing drawing(state);
  if (drawing.skipped()) return;
  auto font = varnel::Fonts::get_volter();
  const std::string text = prose(10000);
  auto e = makeRef<BitmapFontEntity>(font, "");
  e->maxLineWidth = 300;
  bool flip = false;
  drawing.draw(e);
  drawing.startCounting();
  for (auto _ : state) {
    // Alternate between two texts so that every round really rebuilds.
    e->setText(flip ? text : text + ".");
    flip = !flip;
    drawing.draw(e);
    benchmark::DoNotOptimize(e->numQuads);
  }
  drawing.report(state);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WrappedLayout10000)->ArgName("gl")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TypeAtEndOf1000(benchmark::State& state) {
  Drawing drawing(state);
  if (drawing.skipped()) return;
  auto font = varnel::Fonts::get_volter();
  auto e = makeRef<BitmapFontEntity>(font, prose(1000));
  drawing.draw(e);
  drawing.startCounting();
  for (auto _ : state) {
    e->insertText("x");
    drawing.draw(e);
    e->insertText("", e->length() - 1, 1);
    drawing.draw(e);
    benchmark::DoNotOptimize(e->numQuads);
  }
  drawing.report(state);
  // Two edits per round: one typed character and its deletion.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TypeAtEndOf1000)->ArgName("gl")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FullRebuildOf1000(benchmark::State& state) {
  Drawing drawing(state);
  if (drawing.skipped()) return;
  auto font = varnel::Fonts::get_volter();
  auto e = makeRef<BitmapFontEntity>(font, prose(1000));
  drawing.draw(e);
  drawing.startCounting();
  for (auto _ : state) {
    e->create();
    drawing.draw(e);
    benchmark::DoNotOptimize(e->numQuads);
  }
  drawing.report(state);
}
BENCHMARK(BM_FullRebuildOf1000)->ArgName("gl")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
