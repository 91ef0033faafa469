// The shared skin texture against the frame's budget (20 ms a frame), each within 1 ms, 5 %:
// - a frame in which the 16 members of a full party all change their skins: each member's slot
//   redrawn from its decoded picture and the changed rows uploaded (Arg 1 on the real context,
//   0 on GL functions that do nothing: the engine's share);
// - a frame in which 92 held slots are asked for, as every drawer does every frame.
// "frameShare" is one frame's time as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "skins/SkinTextureManager.hpp"

namespace {

// A decoded skin picture (straight alpha, as a download gives it), a little different per member.
quorant::Ref<quorant::Image> memberPicture(uint32_t seed) {
  auto image = quorant::makeRef<quorant::Image>(272, 22);
  uint32_t v = seed * 2654435761u + 1;
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < 272; ++x) {
      v = v * 1664525u + 1013904223u;
      image->data->setPixel32(x, y, (v & 0x1000u) ? 0 : (0xFF000000u | (v >> 8)));
    }
  return image;
}

void frameShare(benchmark::State& state) {
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.020,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PartySkinsFilledInOneFrame(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  auto party = quorant::makeRef<varnel::SkinTextureManager>(nullptr);
  std::vector<quorant::Ref<quorant::Image>> pictures;
  std::vector<const varnel::SkinSlot*> slots;
  for (uint32_t i = 0; i < 16; ++i) {
    pictures.push_back(memberPicture(i));
    slots.push_back(&party->getTextureSlot("member" + std::to_string(i), pictures.back().get()));
  }
  party->skinTexture->getTextureBuffer();  // the texture exists, as after the first frame
  for (auto _ : state) {
    for (size_t i = 0; i < slots.size(); ++i) party->updateTextureSlot(*slots[i], *pictures[(i + 1) % 16]);
    party->skinTexture->getTextureBuffer();
    if (state.range(0) != 0) gl->finish();
  }
  frameShare(state);
}
BENCHMARK(BM_PartySkinsFilledInOneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NinetyTwoHeldSlotsAskedFor(benchmark::State& state) {
  auto viewer = quorant::makeRef<varnel::SkinTextureManager>(nullptr);
  auto picture = memberPicture(7);
  std::vector<std::string> ids;
  for (int i = 0; i < varnel::SkinTextureManager::SLOT_COUNT; ++i) {
    ids.push_back(std::to_string(100000 + i * 37));
    viewer->getTextureSlot(ids.back(), picture.get());
  }
  for (auto _ : state) {
    for (const std::string& id : ids) benchmark::DoNotOptimize(viewer->getTextureSlot(id).rect.x);
  }
  frameShare(state);
}
BENCHMARK(BM_NinetyTwoHeldSlotsAskedFor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
