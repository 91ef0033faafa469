// The rail carts, balloons, fishing bobber and thrown eyes of a busy view, per frame, against their
// budget of 1 ms (5 % of the 20 ms frame), on GL functions that do nothing: 100 carts of the four
// kinds on a level rail round the player in a generated world (about a third of them in view,
// and moving), 30 balloons with their strings (half tied to fences, half free), a bobber on its line
// and 5 eyes of ender in flight. Each measured frame runs every one of them (their runs draw
// their quads and stroke their strings and line on the vector layer), by the thread's CPU time;
// the layer's clearing, which every frame does anyway, is left out, and the positions of the
// balloons, the bobber and the eyes are put back before each frame, so every frame is a busy one.
// "draws" counts the draw calls their four pools add to a frame (the vector layer is drawn
// anyway).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "entities/Entity_Base.hpp"
#include "entities/Entity_Bobber.hpp"
#include "entities/Entity_EyeOfEnder.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/EntityPool.hpp"
#include "world/World.hpp"

namespace {

constexpr double BUDGET_MS = 1.0;
const char* const KINDS[] = {"", "chest", "oven", "TNT"};
const char* const COLOURS[] = {"red", "blue", "yellow", "ghast", "lime"};

void BM_CartsBalloonsBobberAndEyes(benchmark::State& state) {
  quorant::GLContext* gl = varnel_bench::CountingGL::over(platform::GLApi::stub(), false);
  varnel_bench::UseGL use(gl);
  varnel_bench::freshBlockTable();
  quorant::Random::reset(7);
  {
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    auto world = std::make_shared<varnel::World>();
    auto game = varnel_bench::generatedGame(scene, world);
    varnel::World& w = *world;
    const int32_t px = static_cast<int32_t>(w.worldX);
    game->camera.set(w.worldX, w.worldY);
    game->zoom = 30;
    std::vector<std::string> ids;

    // A level rail for 100 columns round the player, on stone under open air (the ground of a
    // generated world would drop carts into lakes and cacti), a cart of each kind in turn on it.
    const int32_t y = static_cast<int32_t>(std::floor(-w.worldY));
    for (int32_t i = 0; i < 100; ++i) {
      const int32_t x = px - 50 + i;
      w.setFG(x, y - 1, "r");
      for (int32_t up = 1; up < 12; ++up) w.setFG(x, y + up, "air");
      w.setFG(x, y, "rail");
      w.states.set(x, y, quorant::Dyn::array({quorant::Dyn(1)}));
      const std::string id = quorant::cat("cart", i);
      w.carts.set(id, quorant::Dyn::record({{"x", x + 0.5},
                                            {"y", -y - 0.1},
                                            {"speedX", i % 2 ? 1.5 : -1.5},
                                            {"speedY", 0},
                                            {"onRail", 1},
                                            {"health", 3},
                                            {"tilt", 0},
                                            {"type", KINDS[i % 4]}}));
      ids.push_back(id);
    }
    // Balloons over the view, every other one tied to a fence three cells under it.
    struct Start {
      std::string id;
      double x, y;
    };
    std::vector<Start> balloons;
    for (int32_t i = 0; i < 30; ++i) {
      const int32_t x = px - 8 + (i % 16);
      const double y = w.worldY - 3.5 - (i / 16) * 1.5;
      const std::string id = quorant::cat("balloon", i);
      quorant::Dyn record = quorant::Dyn::record({{"x", x + 0.5},
                                                  {"y", y},
                                                  {"speedX", 0},
                                                  {"speedY", 0},
                                                  {"stringX", x + 0.5},
                                                  {"stringY", y + 3.5},
                                                  {"life", 10},
                                                  {"type", COLOURS[i % 5]}});
      if (i % 2 == 0) {
        const int32_t fy = static_cast<int32_t>(-y) - 3;
        w.setFG(x, fy, "fnc");
        record.set("attached", quorant::Dyn::record({{"type", "block"}, {"x", x}, {"y", fy}}));
      }
      w.balloons.set(id, record);
      balloons.push_back({id, x + 0.5, y});
      ids.push_back(id);
    }
    game->runWorldLogic();  // the carts' and balloons' views are made

    // The player holds a rod whose bobber flies right of the player; the eyes fly above.
    w.setInventoryItem(w.selectedInventoryItem, varnel::Game::item("fr", 1));
    auto bobber = quorant::makeRef<varnel::Entity_Bobber>();
    bobber->construct("bobber", quorant::Dyn::record(), "bobber_char", quorant::Dyn::array(), game.get(), &w);
    w.entities.set("bobber_char", quorant::Dyn::instance(bobber));
    game->mouseWorldPosition = quorant::Point(w.worldX + 5, w.worldY - 3);
    bobber->throwIt();
    std::vector<quorant::Ref<varnel::Entity_EyeOfEnder>> eyes;
    w.endPortal = quorant::Point(px + 400, -w.worldY + 10);
    for (int32_t i = 0; i < 5; ++i) {
      auto eye = quorant::makeRef<varnel::Entity_EyeOfEnder>();
      const std::string id = quorant::cat("eyeOfEnder", i);
      eye->construct("eyeOfEnder", quorant::Dyn(), id, quorant::Dyn(), game.get(), &w);
      w.entities.set(id, quorant::Dyn::instance(eye));
      eyes.push_back(eye);
    }

    std::vector<varnel::Entity_Base*> views;
    auto collect = [&] {
      views.clear();
      for (const std::string& id : ids) {
        quorant::Dyn held = w.entities.get(id);
        if (auto* view = held.isInstance() ? dynamic_cast<varnel::Entity_Base*>(&held.object()) : nullptr)
          views.push_back(view);
      }
      views.push_back(bobber.get());
      for (auto& eye : eyes) views.push_back(eye.get());
    };
    auto prepare = [&] {
      game->worldView.vectorRenderer->clear();
      for (const Start& b : balloons) {
        quorant::Dyn record = w.balloons.get(b.id);
        if (!record.isKeyed()) continue;
        record.set("x", quorant::Dyn(b.x));
        record.set("y", quorant::Dyn(b.y));
        record.set("speedX", quorant::Dyn(0));
        record.set("speedY", quorant::Dyn(0));
        record.set("flightTimer", quorant::Dyn(0));
      }
      bobber->set_x(w.worldX + 3);
      bobber->set_y(w.worldY - 3);
      bobber->xSpeed = 2;
      bobber->ySpeed = 0;
      for (int32_t i = 0; i < 5; ++i) {
        eyes[static_cast<size_t>(i)]->timer = 50;
        eyes[static_cast<size_t>(i)]->set_x(w.worldX - 4 + 2 * i);
        eyes[static_cast<size_t>(i)]->set_y(w.worldY - 5);
      }
      collect();
    };

    std::vector<double> ms;
    for (auto _ : state) {
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
      const double start = varnel_bench::threadCpuMs();
      for (varnel::Entity_Base* view : views) view->run();
      ms.push_back(varnel_bench::threadCpuMs() - start);
    }
    varnel_bench::reportFrameShares(state, ms, BUDGET_MS);

    // The draw calls of their pools in one frame's drawing.
    scene->clear();
    scene->render();
    const quorant::GLContext::Counts before = gl->counts();
    scene->clear();
    int32_t pools = 0;
    for (const char* id : {"cart", "balloon", "bobber", "eyeOfEnder"}) {
      auto it = game->worldView.entityPools.find(id);
      if (it == game->worldView.entityPools.end()) continue;
      it->second->renderTo(game->worldCamera(), *scene);
      ++pools;
    }
    scene->render();
    state.counters["draws"] = static_cast<double>(gl->counts().draws - before.draws);
    state.counters["pools"] = pools;
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["carts"] = static_cast<double>(w.carts.size());
    state.counters["balloons"] = static_cast<double>(w.balloons.size());
  }
  varnel::BlockData::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_CartsBalloonsBobberAndEyes)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
