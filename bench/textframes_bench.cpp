// The inventory screen's text frames against their budget, 10 % of the 20 ms frame (2 ms) each:
// the chat line with a long typed command (its band, box, help line and field), and the sign
// editor with a full three-line text (the picture, both texts, the Close button and the field),
// updated and drawn. "draws" counts the draw calls per frame. Argument 0 runs on GL functions
// that do nothing (the engine's share), 1 on the real context, rendered and waited for.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "app/Game.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Dyn.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

struct TextFrameBenchWorld : varnel_bench::ScreenBenchWorld {
  explicit TextFrameBenchWorld(bool sign) {
    world->signs.set(3, 4, quorant::Dyn("The north mine: iron, coal and a lava lake"));
    start();
    varnel::Inventory& inv = *game->inventario;
    if (sign) {
      inv.sign = "blockX3Y4";
      inv.gotoAndStop("sign");
    } else {
      for (int32_t i = 0; i < 100; ++i) inv.lastCommand.push_back("/tp ~ ~" + std::to_string(i));
      inv.gotoAndStop("chat");
      inv.inventoryCommandsInput->set_text("/fill ~-5 ~-5 ~5 ~5 stone 0 replace dirt and a little more text");
    }
  }
};

void BM_TextFrame(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  varnel_bench::loadScreenImages();
  {
    TextFrameBenchWorld bench(state.range(1) == 1);
    varnel::Inventory& inv = *bench.game->inventario;
    varnel_bench::measureScreenFrames(state, bench, gl, [&inv] { inv.update(); });
  }
  varnel::TextCache::resetStatics();
}
// (GL, frame): frame 0 is the chat line, 1 the sign editor.
BENCHMARK(BM_TextFrame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
