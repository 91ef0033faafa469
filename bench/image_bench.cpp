// Images on the real GL context: decoding a 1024 x 1024 PNG, uploading such a decoded image
// (premultiplying its store on the way), blurring a 512 x 512 scene at the two qualities the
// game uses, and the world's vector canvas through a frame with a fishing line on it. Each GL iteration ends with glFinish, so GL's own work is in the time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "platform/Png.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/Quality.hpp"

namespace {

using quorant::Image;
using quorant::ImageData;
using quorant::makeRef;
using quorant::Ref;

// 16-pixel tiles of a few colours with some noise and half-transparent patches: about as hard to
// compress as the game's pixel art.
Ref<ImageData> tiles(int32_t size) {
  Ref<ImageData> d = makeRef<ImageData>(size, size);
  uint32_t noise = 12345;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      noise = noise * 1103515245u + 12345u;
      const uint32_t tile = static_cast<uint32_t>((x / 16) * 7 + (y / 16) * 13);
      const uint32_t base = 0x203040u * (tile % 5 + 1);
      const uint32_t alpha = (tile % 3 == 0) ? 0x80u : 0xFFu;
      d->setPixel32(x, y, (alpha << 24) | ((base + ((noise >> 28) * 0x020202u)) & 0xFFFFFFu));
    }
  }
  return d;
}

const std::vector<uint8_t>& pngFile() {
  static const std::vector<uint8_t> file = [] {
    std::vector<uint8_t> out;
    std::string error;
    tiles(1024)->encodePng(out, error);
    return out;
  }();
  return file;
}

void BM_DecodePng1024(benchmark::State& state) {
  const std::vector<uint8_t>& file = pngFile();
  for (auto _ : state) {
    platform::PngImage image;
    std::string error;
    if (!platform::Png::decode(file, image, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["fileKiB"] = static_cast<double>(file.size()) / 1024;
  state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 4);
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

// A decoded (straight-alpha) 1024 x 1024 store adopted by an image and uploaded by its first bind.
void BM_UploadDecoded1024(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::realGL();
  if (!gl) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(gl);
  const Ref<ImageData> decoded = tiles(1024);
  auto image = makeRef<Image>();
  for (auto _ : state) {
    state.PauseTiming();
    Ref<ImageData> fresh = decoded->clone();
    state.ResumeTiming();
    image->fromData(fresh);
    image->getTextureBuffer();
    gl->finish();
  }
  image->destroy();
  state.SetBytesProcessed(state.iterations() * 1024 * 1024 * 4);
}
BENCHMARK(BM_UploadDecoded1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 512 x 512 scene (a view of its texture) blurred by 8 pixels both ways; the argument is the
// quality. The programs are compiled before the timing starts.
void BM_BlurScene512(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::realGL();
  if (!gl) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(gl);
  const auto quality = static_cast<quorant::shader::Quality>(state.range(0));
  Ref<quorant::Scene> scene = makeRef<quorant::Scene>(1, 1);
  scene->setup2D(512, 512, quorant::Color(0x00000000u));
  scene->clear();
  auto picture = makeRef<Image>();
  picture->fromData(tiles(512));
  scene->draw2DFlipped(picture);
  auto view = makeRef<Image>();
  view->fromScene(*scene);
  view->blurFilter(8, 8, quality);
  gl->finish();
  for (auto _ : state) {
    view->blurFilter(8, 8, quality);
    gl->finish();
  }
  state.SetLabel(state.range(0) == 0 ? "LOW" : "MEDIUM");
}
BENCHMARK(BM_BlurScene512)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The world's 552 x 414 canvas through one frame's clear, a line cast 40 rows deep across half of
// it, and the texture's update: what the canvas costs before its quad is drawn. Argument 1: as the
// game does it (the line's rows cleared and sent); 0: the whole store cleared and sent, as before.
void BM_VectorCanvasFrameWithALine(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::realGL();
  if (!gl) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  varnel_bench::UseGL use(gl);
  const bool rows = state.range(0) == 1;
  auto canvas = makeRef<quorant::ImageVector>(552, 414, 0);
  int32_t frame = 0;
  const auto line = [&] {
    const double sway = (frame++ % 8) * 0.5;
    canvas->beginPath().lineStyle(1, quorant::Color(0xFF000000)).moveTo(140, 200 + sway);
    canvas->curveTo(280, 240 + sway, 420, 220).stroke().endPath();
  };
  line();
  canvas->getTextureBuffer();
  for (auto _ : state) {
    canvas->clear();
    line();
    if (!rows) canvas->markPixelsChanged();
    canvas->getTextureBuffer();
    gl->finish();
  }
  canvas->destroy();
  state.SetLabel(rows ? "rows" : "whole");
}
BENCHMARK(BM_VectorCanvasFrameWithALine)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
