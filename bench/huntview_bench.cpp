// The Scavenger Hunt display against the frame's budget (20 ms a frame): one frame of the display
// with 10 items (three found, a fresh one flashing, one secret), 12 ranked members (one with a
// fresh find rocking its icon), a tooltip under the pointer and the heartbeat; and one frame of
// the start sequence with its board, both headers and the countdown. Each should take under
// 0.5 ms of CPU, 2.5 % of the frame. Argument 0 runs on GL functions that do nothing (the
// display's own share); argument 1 on the real context, the display's entities rendered and
// waited for. "draws" counts the draw calls of the display's entities in one frame. The other
// players' figures have a benchmark of their own (BM_RemotePlayersFrame).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchGL.hpp"
#include "BenchScreen.hpp"
#include "BenchTiming.hpp"
#include "app/Game.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Point.hpp"
#include "quorant/Scene.hpp"
#include "quorant/WallClock.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Item_Found.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace {

using varnel::ScavengerManager;

constexpr double BUDGET_MS = 0.5;
double huntWall = 1.7e12;

void loadHuntImages() {
  static const bool loaded = (varnel_bench::loadGameImages([](std::string_view id) { return id == "ui"; }), true);
  (void)loaded;
}

// A party of 12 in a game of 10 items started now, the sequence 10 s and the play 300 s long.
void makeHunt() {
  ScavengerManager::reset();
  quorant::WallClock::setSource([] { return huntWall; });
  ScavengerManager::userID = "m0";
  const char* ids[] = {"dt", "r", "wd", "st", "gl", "cs", "wp", "th", "cl", ""};
  for (const char* id : ids)
    ScavengerManager::items.push_back(id[0] ? std::make_shared<varnel::Scavenger_Item>(id) : nullptr);
  for (int32_t i = 0; i < 12; ++i) {
    auto m = std::make_shared<varnel::Scavenger_Member>("m" + std::to_string(i), "Player " + std::to_string(i), false,
                                                        "", true);
    ScavengerManager::addMember(m);
    m->setPlacement(i + 1, 1.0);
  }
  ScavengerManager::secondsForIntro = 10;
  ScavengerManager::secondsForGameplay = 300;
  ScavengerManager::startTime = huntWall;
  ScavengerManager::endTime = huntWall + 310'000;
}

struct Hunt {
  std::unique_ptr<varnel::Main> app;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
};

Hunt openHunt() {
  Hunt h;
  varnel::MainServices services = varnel::MainServices::standard();
  services.createSplash = nullptr;
  h.app = std::make_unique<varnel::Main>(services);
  h.app->scene = quorant::makeRef<quorant::Scene>(1, 1);
  h.app->scene->setup2D(552, 414, quorant::Color(varnel::Main::BACKDROP_COLOR));
  h.world = std::make_shared<varnel::World>();
  h.world->worldWidth = 60;
  h.world->worldHeight = 30;
  varnel::Game::Options options;
  options.scavenger = true;
  h.game = std::make_shared<varnel::Game>(h.world, h.app->scene, options, h.app.get());
  makeHunt();
  h.game->initScavengerUI();
  return h;
}

// What one benchmark of the display runs each frame: its work (queued into the world screen's
// scene, or drawn at once), and what it does between frames outside the timing.
struct HuntFrame {
  std::function<void()> work;
  std::function<void()> between;
};

// A hunt opened and prepared, its frame timed on the argument's GL (the real context renders the
// world screen's scene and waits), the CPU time of each frame reported against `budgetMs`, and
// "draws" counted over one more frame.
void huntFrames(benchmark::State& state, double budgetMs, const std::function<HuntFrame(Hunt&)>& prepare) {
  quorant::GLContext* gl = varnel_bench::glOfArgument(state);
  if (!gl) return;
  varnel_bench::UseGL use(gl);
  varnel_bench::buildAtlasOnce();
  loadHuntImages();
  {
    Hunt h = openHunt();
    const HuntFrame f = prepare(h);
    const bool real = state.range(0) != 0;
    auto frame = [&] {
      h.game->scene->clear();
      f.work();
      if (real) {
        h.game->scene->render();
        gl->finish();
      }
    };
    frame();
    frame();
    std::vector<double> ms;
    for (auto _ : state) {
      const double start = varnel_bench::threadCpuMs();
      frame();
      ms.push_back(varnel_bench::threadCpuMs() - start);
      if (f.between) {
        state.PauseTiming();
        f.between();
        state.ResumeTiming();
      }
    }
    varnel_bench::reportFrameShares(state, ms, budgetMs);
    h.game->scene->clear();
    const quorant::GLContext::Counts before = gl->counts();
    f.work();
    h.game->scene->render();
    state.counters["draws"] = static_cast<double>(gl->counts().draws - before.draws);
  }
  ScavengerManager::reset();
  quorant::WallClock::reset();
  varnel::TextCache::resetStatics();
}

void BM_HuntDisplayFrame(benchmark::State& state) {
  huntFrames(state, BUDGET_MS, [](Hunt& h) {
    varnel::ScavengerView& view = h.game->scavengerView;
    view.scavengerStartAnimationEnded = true;
    view.secondsUntilAnimationEnd = -1;
    auto& me = *ScavengerManager::userMember;
    for (int32_t i : {0, 3, 5}) me.addItemFromPacket(varnel::ScavengerWire::FoundRecord{i, 10, 0});
    huntWall += 120'000;
    ScavengerManager::getMember("m4")->addItemFromPacket(varnel::ScavengerWire::FoundRecord{2, 20, 0});
    me.addItemFromPacket(varnel::ScavengerWire::FoundRecord{6, 30, 0});
    h.app->mouse = quorant::Point(276 - 14, 10);  // over a slot: its tooltip
    HuntFrame f;
    f.work = [&h] {
      h.game->renderScavengerUI();
      ++h.app->tick;
      huntWall += 20;
    };
    // Keep the fresh finds fresh.
    f.between = [] {
      if (huntWall <= ScavengerManager::userMember->itemsFound.back()->collectionTimeClient + 1000) return;
      for (auto* m : {ScavengerManager::userMember.get(), ScavengerManager::getMember("m4").get()})
        m->itemsFound.back()->collectionTimeClient = huntWall;
    };
    return f;
  });
}
BENCHMARK(BM_HuntDisplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HuntStartSequenceFrame(benchmark::State& state) {
  huntFrames(state, BUDGET_MS, [](Hunt& h) {
    varnel::ScavengerView& view = h.game->scavengerView;
    // 6 s in, 2.5 s before the end: the board, both headers and the countdown.
    view.scavengerStartAnimationEndTime = huntWall + 8'500;
    huntWall += 6'000;
    return HuntFrame{[&view] { view.renderScavengerIntroSequence(); }, nullptr};
  });
}
BENCHMARK(BM_HuntStartSequenceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The other players: 16 figures on screen, 14 walking, two mining with a pickaxe, the last one
// under the pointer with its name tag, run and drawn into their scene, which is shown over the
// world. Under 1 ms of CPU, 5 % of the frame. "draws" counts the draw calls of one frame: the
// figures' pool into its scene, that scene's picture in the world screen's scene and the tag's
// two texts; "tags" the name tags shown.
void BM_RemotePlayersFrame(benchmark::State& state) {
  constexpr double PLAYERS_BUDGET_MS = 1.0;
  std::vector<std::shared_ptr<varnel::Scavenger_Member>> others;
  int tags = 0;
  huntFrames(state, PLAYERS_BUDGET_MS, [&others, &tags](Hunt& h) {
    varnel::ScavengerView& view = h.game->scavengerView;
    view.scavengerStartAnimationEnded = true;
    view.secondsUntilAnimationEnd = -1;
    h.game->camera = quorant::Point(30, -15);
    // The player near the last runner, the pointer on it: one name tag.
    h.world->worldX = 36;
    h.world->worldY = -15;
    h.game->mouseWorldPosition = quorant::Point(38.6, -16);
    for (int32_t i = 1; i <= 16; ++i) {
      auto m = std::make_shared<varnel::Scavenger_Member>("r" + std::to_string(i), "Runner " + std::to_string(i), false,
                                                          "", true);
      ScavengerManager::addMember(m);
      h.game->addScavengerMob(*m);
      others.push_back(m);
    }
    HuntFrame f;
    f.work = [&h, &view, &others, &tags] {
      static const quorant::Dyn pickaxe =
          quorant::Dyn::array({quorant::Dyn("IronPickaxe"), quorant::Dyn(1), quorant::Dyn(0), quorant::Dyn::record()});
      // Fresh reports, as the heartbeats bring them.
      for (size_t i = 0; i < others.size(); ++i) {
        varnel::Scavenger_Member::MobData& d = others[i]->mobData;
        d.x = 22 + static_cast<double>(i);
        d.y = -15;
        d.xSpeed = i % 2 == 0 ? 4 : -4;
        d.characterCurrentFrame = i < 2 ? 3 : 2;
        d.lastTick = h.app->tick;
        if (i < 2) others[i]->handItem = pickaxe;
      }
      for (const auto& m : others) {
        const quorant::Ref<varnel::Entity_Mob_Scavenger> figure = m->entity;
        if (figure) figure->run();
      }
      view.renderPlayers();
      ++h.app->tick;
      tags = 0;
      for (const auto& m : others) tags += m->entity && m->entity->showNametag;
    };
    return f;
  });
  state.counters["tags"] = tags;
}
BENCHMARK(BM_RemotePlayersFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
