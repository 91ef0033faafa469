// The player's share of a frame: one physical step (walking into a row of steps, and swimming
// in a pool), and the pointer's target on the first frame of a press with 100 vehicle and
// balloon records around (none under the pointer, so every record is looked at). Reported as a
// share of the 20 ms frame; the budget of each is well under 1 %. The same for one frame of the
// held buttons' actions among 200 mobs. And the drawing of the player:
// its figure walking in four worn pieces that do not change (budget: 2 % of the frame).
//
// The step on the reference world (see BenchWorld.hpp), opened from storage at 50 frames a
// second: walking along its surface from the spawn, and swimming in the pond nearest to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/World.hpp"

namespace {

using quorant::Dyn;

constexpr double PLAYER_FRAME_MS = 20.0;

// A 100 x 40 world: stone up to row 9, the player standing on it at (50.5, -10).
std::shared_ptr<varnel::World> stoneWorld() {
  auto world = std::make_shared<varnel::World>();
  world->worldWidth = 100;
  world->worldHeight = 40;
  for (int32_t x = 0; x < 100; ++x)
    for (int32_t y = 0; y < 10; ++y) world->setFG(x, y, "r");
  world->worldX = 50.5;
  world->worldY = -10;
  return world;
}

// A game over `makeWorld()` (made once the block table is), the player in survival.
struct PlayerBenchWorld {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

  template <class MakeWorld = decltype(&stoneWorld)>
  explicit PlayerBenchWorld(MakeWorld makeWorld = &stoneWorld) {
    quorant::shader::ShaderCaches::reset();
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    world = makeWorld();
    world->gamemode = 0;
    game = std::make_shared<varnel::Game>(world, quorant::makeRef<quorant::Scene>(552, 414));
    game->ranWorldLogicOnce = true;
  }
  ~PlayerBenchWorld() {
    game.reset();
    world.reset();
    varnel::BlockData::reset();
    quorant::shader::ShaderCaches::reset();
  }
  void report(benchmark::State& state, const std::vector<double>& ms) {
    if (!ms.empty()) state.counters["median_share_of_frame_%"] = ms[ms.size() / 2] / PLAYER_FRAME_MS * 100;
  }
};

void BM_PlayerStepWalkingUpSteps(benchmark::State& state) {
  PlayerBenchWorld b;
  // Single steps every third column to the left of the player: the horizontal sub-steps step up.
  for (int32_t x = 0; x < 50; x += 3) b.world->setFG(x, 10, "r");
  auto ms = varnel_bench::timeEach(
      state,
      [&] {
        if (b.world->worldX < 5) {
          b.world->worldX = 50.5;
          b.world->worldY = -10;
        }
        b.world->xSpeed = 3;  // leftward
      },
      [&] { b.game->doPlayerLogic(); });
  b.report(state, ms);
}
BENCHMARK(BM_PlayerStepWalkingUpSteps)->Unit(benchmark::kMicrosecond);

void BM_PlayerStepSwimming(benchmark::State& state) {
  PlayerBenchWorld b;
  for (int32_t x = 30; x < 70; ++x)
    for (int32_t y = 5; y < 16; ++y) {
      b.world->setFG(x, y, "wr");
      b.world->water.set(x, y, Dyn::array({Dyn(10), Dyn(10)}));
    }
  b.world->worldY = -8;
  auto ms = varnel_bench::timeEach(
      state,
      [&] {
        b.world->worldX = 50.5;
        b.world->worldY = -8;
        b.world->xSpeed = 2;
        b.world->air = 11;
      },
      [&] { b.game->doPlayerLogic(); });
  b.report(state, ms);
}
BENCHMARK(BM_PlayerStepSwimming)->Unit(benchmark::kMicrosecond);

// The reference world opened from storage at 50 frames a second and without sounds, the player in
// survival (as above: contact damage counts) where the world keeps them, on the surface at the
// spawn.
struct ReferencePlayer {
  varnel_bench::AtFiftyFps fps;
  varnel_bench::Silent silent;
  PlayerBenchWorld b{[] {
    varnel_bench::referenceWorldOnce("varnel-player-bench");
    return varnel_bench::openReference();
  }};
};

// Walking west along the surface from the spawn (over the desert's sand, through its cacti,
// their damage included, the health refilled untimed), until a rise stops the player or 15
// columns on; then again from the spawn. "laps" counts the walks.
void BM_PlayerStepWalkingReferenceSurface(benchmark::State& state) {
  ReferencePlayer r;
  varnel::World& w = *r.b.world;
  const double spawnX = w.worldX;
  const double spawnY = w.worldY;
  double lastX = spawnX;
  int64_t laps = 0;
  auto ms = varnel_bench::timeEach(
      state,
      [&] {
        if (w.worldX == lastX || spawnX - w.worldX > 15) {
          w.worldX = spawnX;
          w.worldY = spawnY;
          w.ySpeed = 0;
          ++laps;
        }
        lastX = w.worldX;
        w.xSpeed = 3;  // westward
        w.health = 20;
      },
      [&] { r.b.game->doPlayerLogic(); });
  r.b.report(state, ms);
  state.counters["laps"] = static_cast<double>(laps);
}
BENCHMARK(BM_PlayerStepWalkingReferenceSurface)->Unit(benchmark::kMicrosecond);

// The column nearest to `x` within 60 whose top cell and the one below it are water.
std::optional<int32_t> pondNear(const varnel::World& w, int32_t x) {
  for (int32_t d = 0; d <= 60; ++d)
    for (int32_t c : {x - d, x + d}) {
      const int32_t top = varnel_bench::surface(w, c) - 1;
      if (top > 0 && w.getFG(c, top) == "wr" && w.getFG(c, top - 1) == "wr") return c;
    }
  return std::nullopt;
}

// Swimming in the pond nearest to the spawn: the player's feet and legs in its two top rows,
// moving west, each step from the same place (as in the pool above). "pond_dx" is the column's
// distance from the spawn.
void BM_PlayerStepSwimmingReferencePond(benchmark::State& state) {
  ReferencePlayer r;
  varnel::World& w = *r.b.world;
  const auto spawnX = static_cast<int32_t>(std::floor(w.worldX));
  const std::optional<int32_t> pond = pondNear(w, spawnX);
  if (!pond) {
    state.SkipWithError("no water near the spawn");
    return;
  }
  const double x = *pond + 0.5;
  const double y = -(varnel_bench::surface(w, *pond) - 2 + 0.5);
  auto ms = varnel_bench::timeEach(
      state,
      [&] {
        w.worldX = x;
        w.worldY = y;
        w.xSpeed = 2;  // westward, away from the shore nearest the spawn
        w.ySpeed = 0;
        w.air = 11;
      },
      [&] { r.b.game->doPlayerLogic(); });
  r.b.report(state, ms);
  state.counters["pond_dx"] = *pond - spawnX;
}
BENCHMARK(BM_PlayerStepSwimmingReferencePond)->Unit(benchmark::kMicrosecond);

void BM_GetClosestBlockOver100Records(benchmark::State& state) {
  PlayerBenchWorld b;
  // 34 rafts, 33 carts and 33 balloons spread along the ground, none under the pointer.
  for (int32_t i = 0; i < 100; ++i) {
    double x = 5 + i * 0.4;
    std::string id = std::to_string(i);
    if (i % 3 == 0) {
      b.world->rafts.set("raft" + id, Dyn::array({Dyn("raft" + id), Dyn(x), Dyn(-10.0), Dyn(0), Dyn(0), Dyn("")}));
    } else if (i % 3 == 1) {
      b.world->carts.set("cart" + id, Dyn::map({{"x", x}, {"y", -10.0}, {"type", ""}, {"health", 3}}));
    } else {
      b.world->balloons.set("balloon" + id, Dyn::map({{"x", x},
                                                      {"y", -14.0},
                                                      {"stringX", x},
                                                      {"stringY", -11.0},
                                                      {"speedX", 0.0},
                                                      {"speedY", 0.0},
                                                      {"life", 10}}));
    }
  }
  b.game->mouseWorldPosition = quorant::Point(51.5, -9.5);  // the stone next to the player
  auto ms = varnel_bench::timeEach(
      state, [&] { b.game->mouse.mouseD = 1; }, [&] { benchmark::DoNotOptimize(b.game->getClosestBlock()); });
  b.report(state, ms);
}
BENCHMARK(BM_GetClosestBlockOver100Records)->Unit(benchmark::kMicrosecond);

// One frame of the mouse code with 200 mob records around the player and the buttons held, the
// frame's counters raised as its logic would: the mob search runs every 15th frame (the mob under
// the pointer comes last of the 200, so it looks at every record), and a placement every 6th.
// Arg 0: both buttons held (the right one acts: the search, breeding and growing scans, placing
// a block into the cell under the pointer); arg 1: the left button alone (a hit every 15 frames).
void BM_MouseActionsAmong200Mobs(benchmark::State& state) {
  PlayerBenchWorld b;
  const bool bothButtons = state.range(0) == 0;
  // 199 mobs to the left of the player, none under the pointer; the last one under it.
  for (int32_t i = 0; i < 200; ++i) {
    double x = i < 199 ? 44.0 + (i % 20) * 0.4 : 53.5;
    double y = i < 199 ? -10.0 - (i / 20) * 0.3 : -10.0;
    b.world->mobs.set("mob" + std::to_string(i), Dyn::record({{"type", i % 2 == 0 ? "pig" : "cow"},
                                                              {"x", x},
                                                              {"y", y},
                                                              {"speedX", 0.0},
                                                              {"speedY", 0.0},
                                                              {"health", 1000000}}));
  }
  // A block without a material sound (the benchmark loads no sounds).
  b.world->setInventoryItem(0, varnel::Game::item("TNT", 64));
  b.world->set_selectedInventoryItem(0);
  b.game->mouseWorldPosition = quorant::Point(53.5, -10.5);  // the air over the ground, in reach
  b.game->mouse.mouseD = 2;
  b.game->mouse.rMouseD = bothButtons ? 2 : 0;
  b.game->gCMTimer = 0;
  // What the frames did, to show the benchmark measures what it says: searches, placements, hits.
  int64_t searches = 0, placements = 0;
  auto ms = varnel_bench::timeEach(
      state,
      [&] {
        if (b.game->gCMTimer == 0) ++searches;
        if (b.world->getFG(53, 10) != "air") {
          ++placements;
          b.world->setFG(53, 10, "air");
        }
        b.world->setInventoryItem(0, varnel::Game::item("TNT", 64));
        b.world->mobs.get("mob199").set("y", Dyn(-10.0));  // a hit lifts it
        b.game->closestMinableBlock = b.game->getClosestBlock();
        ++b.game->placeDelay;
        ++b.game->gCMTimer;
      },
      [&] { b.game->mineAndPlaceCode(); });
  b.report(state, ms);
  double frames = static_cast<double>(std::max<size_t>(1, ms.size()));
  state.counters["searches_per_frame"] = searches / frames;
  state.counters["placements_per_frame"] = placements / frames;
  state.counters["hits_per_frame"] = (1000000 - b.world->mobs.get("mob199").get("health").asFloat()) / frames;
  if (!ms.empty())
    state.counters["p99_share_of_frame_%"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)] / PLAYER_FRAME_MS * 100;
}
BENCHMARK(BM_MouseActionsAmong200Mobs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RenderPlayerWalkingInFourPieces(benchmark::State& state) {
  PlayerBenchWorld b;
  auto worn = [](const char* type, Dyn extras) { return Dyn::array({Dyn(type), Dyn(0), std::move(extras)}); };
  Dyn red = Dyn::map();
  red.set("type", Dyn("red"));
  b.world->armors = Dyn::array({worn("DiamondCap", Dyn::map()), worn("LeatherShirt", red),
                                worn("IronPants", Dyn::map()), worn("GoldShoes", Dyn::map())});
  b.game->movement.keysX = true;
  b.world->xSpeed = 3;
  b.game->renderPlayer();
  auto ms = varnel_bench::timeEach(
      state, [] {},
      [&] {
        b.game->scene->clear();
        b.game->renderPlayer();
      });
  b.report(state, ms);
}
BENCHMARK(BM_RenderPlayerWalkingInFourPieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
