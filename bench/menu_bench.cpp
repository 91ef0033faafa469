// One title-page frame of the main menu: the music check, the scrolling
// background, the logo and its shadow, the news line, the panel with its five buttons and the
// diamond, the link icons, the maker's logo, both jumping texts in the air (each a blur of its
// small picture) and the click effect, drawn, on a real GL ES 2 context (argument 1) and on GL
// functions that do nothing (argument 0, the menu's own share). "share_of_frame_%" is one frame
// against the 20 ms frame, "draws" the draw calls per frame. The world list (200 worlds, its list
// open), the create page, the credits page, the help page (scrolled half way) and a frame of the
// ending are measured the same way, and the title page under the what's-new dialog. The title
// page also runs on its own for five jump cycles ("BM_TitlePageJumping", real GL only), each text
// blurred only as its jump needs.
// Under callgrind with --collect-atstart=no only the measured frames are counted; with
// LP_NUM_THREADS=0 the rasteriser works on the main thread, so its fill is counted with them.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/MenuPictures.hpp"
#include "BenchGL.hpp"
#include "app/Main.hpp"
#include "app/MainServices.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/Scavenger_CompleteLeaderboard.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "screens/Menu_EnderCredits.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using varnel::Main;
using varnel::Menu_Main;

constexpr double MENU_FRAME_MS = 20.0;

// Frames after a first one that makes everything: their share of the 20 ms frame, their draw
// calls, and of the single frames the median, the 99th percentile, the longest and the share
// within 20 ms; "cpu_median_ms" and "cpu_p99_ms" the process's CPU time per frame.
template <typename Frame>
void measureFrames(benchmark::State& state, quorant::GLContext& c, Frame& frame) {
  frame();  // everything made once
  std::vector<double> ms;
  std::vector<double> cpu;
  const quorant::GLContext::Counts before = c.counts();
  CALLGRIND_TOGGLE_COLLECT;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    frame();
    cpu.push_back(static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  CALLGRIND_TOGGLE_COLLECT;
  std::sort(cpu.begin(), cpu.end());
  // The process's CPU time, the rasteriser's threads included: steadier than the clock on a
  // loaded machine, and on two cores half of it at best is the frame's wall time.
  state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
  state.counters["cpu_p99_ms"] = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
  const quorant::GLContext::Counts after = c.counts();
  const auto frames = static_cast<double>(ms.size());
  double total = 0;
  size_t within = 0;
  for (double m : ms) {
    total += m;
    within += m <= MENU_FRAME_MS ? 1 : 0;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["draws"] = benchmark::Counter(static_cast<double>(after.draws - before.draws) / frames);
  state.counters["share_of_frame_%"] = benchmark::Counter(total / frames / MENU_FRAME_MS * 100);
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["max_ms"] = ms.back();
  state.counters["within_20ms_%"] = static_cast<double>(within) / frames * 100;
}

// One page of the menu, drawn frame after frame: `setUp` prepares the menu once, `eachFrame` runs
// before each frame's prepare and run.
template <typename SetUp, typename EachFrame>
void menuPageFrames(benchmark::State& state, SetUp setUp, EachFrame eachFrame) {
  quorant::GLContext* c = varnel_bench::glOfArgument(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  quorant::shader::ShaderCaches::reset();
  {
    varnel_test::loadMenuPictures();
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<Main>(services);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(Main::BACKDROP_COLOR));
    Menu_Main menu(app->scene, app.get());
    setUp(*app, menu);
    auto frame = [&] {
      app->tick += 1;
      eachFrame(*app, menu);
      app->scene->clear();
      menu.prepare();
      menu.run();
      app->scene->render();
      c->finish();
    };
    measureFrames(state, *c, frame);
  }
  varnel::TextCache::resetStatics();
  varnel::UI::resetStatics();
  varnel::GlobalSave::worldList = quorant::Dyn::map();
  quorant::AssetManager::reset();
  quorant::shader::ShaderCaches::reset();
}

void BM_TitlePageFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        menu.setNews("Version 1.31.1 is out!", "https://example.org/news");
        app.mouse = quorant::Point(276, 173);  // on "Play!"
      },
      [](Main&, Menu_Main& menu) {
        // Both in the air, far from their resets.
        menu.jumper1Time = 10;
        menu.jumper2Time = 25;
      });
}
BENCHMARK(BM_TitlePageFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The title page left to run: both texts jump from the first frame together, then drift apart
// by their random pauses, each taking a new text every jump. Five whole cycles. The second
// argument 1 forgets the kept blurs before every frame, so each text is blurred on every frame of
// its jump as before they were kept: the saving, in one run.
void BM_TitlePageJumping(benchmark::State& state) {
  const bool blurEveryFrame = state.range(1) != 0;
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        menu.setNews("Version 1.31.1 is out!", "https://example.org/news");
        app.mouse = quorant::Point(500, 20);
        menu.jumper1Time = -1;
        menu.jumper2Time = -1;
      },
      [blurEveryFrame](Main&, Menu_Main& menu) {
        if (!blurEveryFrame) return;
        menu.jumper1Blurs.forget();
        menu.jumper2Blurs.forget();
      });
}
BENCHMARK(BM_TitlePageJumping)
    ->ArgNames({"gl", "blur_every_frame"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(450);

// The world list with 200 saved worlds, its list open and scrolled half way, the pointer on a
// row; every frame also rebuilds the list as entering the page does (sorting all 200).
void BM_WorldListFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        varnel::GlobalSave::worldList = quorant::Dyn::map();
        for (int32_t i = 0; i < 200; ++i) {
          const std::string id = quorant::cat("World ", i);
          varnel::GlobalSave::worldList.set(
              id, quorant::Dyn::map({{"seed", quorant::cat(i * 7919 % 1000000)},
                                     {"version", "1.31.1"},
                                     {"name", id},
                                     {"data", id},
                                     {"date", static_cast<double>((i * 37) % 200) * 1000.0}}));
        }
        menu.gotoAndStop(2);
        auto list = std::make_shared<varnel::DropdownState>();
        list->open = true;
        list->id = "worldList";
        list->x = 65;
        list->y = 247;
        list->width = 297;
        list->options = menu.worldListStrings;
        list->scrollPosition = 2000;
        varnel::UI::currentDropdown = list;
        app.mouse = quorant::Point(150, 300);
      },
      [](Main&, Menu_Main& menu) { menu.updateWorldList(); });
}
BENCHMARK(BM_WorldListFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The create page with its form, the pointer on "Create world!".
void BM_CreatePageFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        menu.gotoAndStop(3);
        app.mouse = quorant::Point(276, 299);
      },
      [](Main&, Menu_Main&) {});
}
BENCHMARK(BM_CreatePageFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The credits page with both links set, the pointer on the first.
void BM_CreditsPageFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        menu.currentFrame = 5;
        app.mouse = quorant::Point(276, 120);
      },
      [](Main&, Menu_Main&) {});
}
BENCHMARK(BM_CreditsPageFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The help page scrolled half way, several entries in the window and one cut at its top.
void BM_HelpPageFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        menu.gotoAndStop(6);
        menu.faqScrollPosition = 775;
        app.mouse = quorant::Point(200, 200);
      },
      [](Main&, Menu_Main&) {});
}
BENCHMARK(BM_HelpPageFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame of the ending while it rolls: the backdrop, the vignette, the logo, the 450-character
// text and the black of the fade, rendered. The roll is held in place so that it never ends.
void BM_EndingFrame(benchmark::State& state) {
  quorant::GLContext* c = varnel_bench::glOfArgument(state);
  if (!c) return;
  varnel_bench::UseGL use(c);
  quorant::shader::ShaderCaches::reset();
  {
    varnel_test::loadMenuPictures();
    quorant::AssetManager::images["stone_brick_blur"] = quorant::makeRef<quorant::Image>(128, 128, 0xFF606060);
    varnel::MainServices services = varnel::MainServices::standard();
    services.createSplash = nullptr;
    auto app = std::make_unique<Main>(services);
    app->set_fps(50);
    app->scene = quorant::makeRef<quorant::Scene>(1, 1);
    app->scene->setup2D(552, 414, quorant::Color(Main::BACKDROP_COLOR));
    varnel::Menu_EnderCredits ending(app->scene, app.get());
    auto frame = [&] {
      app->tick += 1;
      ending.scrollPosition = -300;
      ending.fade = 0.5;
      app->scene->clear();
      ending.run(app->tick);
      app->scene->render();
      c->finish();
    };
    measureFrames(state, *c, frame);
  }
  varnel::TextCache::resetStatics();
  quorant::AssetManager::reset();
  quorant::shader::ShaderCaches::reset();
}
BENCHMARK(BM_EndingFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The Scavenger Hunt lobby of a host with twelve players on the players tab (names, heads from
// the party's skin texture, the crown and each member's menu), and the leaderboard tab of a
// finished game of twelve rows (ranks, heads, names, points, drawn into the list's own scene).
void scavengerParty(Main& app, Menu_Main& menu) {
  varnel::ScavengerManager::partyToken = "K3Q9ZZA";
  varnel::ScavengerManager::userID = "m0";
  varnel::ScavengerManager::host = "m0";
  varnel::ScavengerManager::isHost = true;
  varnel::ScavengerManager::startTime = quorant::WallClock::millisSince1970() + 20000;
  auto board = std::make_shared<varnel::Scavenger_CompleteLeaderboard>();
  for (int32_t i = 0; i < 12; ++i) {
    const std::string id = quorant::cat("m", i);
    varnel::ScavengerManager::addMember(
        std::make_shared<varnel::Scavenger_Member>(id, quorant::cat("Player ", i), false, "", true));
    board->entries.emplace_back(quorant::cat("Player ", i), id, 100 - i, i + 1);
  }
  varnel::ScavengerManager::completeLeaderboards = {board};
  menu.currentFrame = 8;
  menu.gotoScavengerFrame(varnel::ScavengerFrames::LOBBY);
  app.mouse = quorant::Point(100, 300);
}

void BM_ScavengerLobbyFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        scavengerParty(app, menu);
        menu.set_scavengerSelectedTab("players");
      },
      [](Main&, Menu_Main&) {});
  varnel::ScavengerManager::reset();
}
BENCHMARK(BM_ScavengerLobbyFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScavengerLeaderboardFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        scavengerParty(app, menu);
        menu.set_scavengerSelectedTab("leaderboard");
        menu.setLookingAtLeaderboard(0);
      },
      [](Main&, Menu_Main&) {});
  varnel::ScavengerManager::reset();
}
BENCHMARK(BM_ScavengerLeaderboardFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The title page under the what's-new dialog, the pointer on its changelog link: the dialog's
// input pass, the page beneath it kept from the mouse, and the dialog's panels, texts and
// buttons drawn. Budget: 0.5 ms on the do-nothing GL, 2.5 % of the frame.
void BM_WhatsNewDialogFrame(benchmark::State& state) {
  menuPageFrames(
      state,
      [](Main& app, Menu_Main& menu) {
        menu.setNews("Version 1.31.1 is out!", "https://example.org/news");
        menu.versionDialogFrame = 2;
        app.mouse = quorant::Point(276 + 76, 207 + 66);
      },
      [](Main&, Menu_Main&) {});
}
BENCHMARK(BM_WhatsNewDialogFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
