// The mobs of a generated world against their budgets: 200 mobs of mixed kinds in view (30 of
// them flyers), each view's tick with its display update (one quad of the stand-in drawing); the
// ender dragon's tick among 16 crystals and its death's heaviest frame (the exit portal's), as
// shares of the frame; the ticks of 200
// walking, falling and swimming mobs in the active area but out of view (their own work, drawing
// aside) with 200 frozen beyond it, under 1 ms median and 2 ms p99 (5 % and 10 % of the 20 ms
// frame), and the whole logic step with them under 3 ms median and 6 ms p99; the kind counters
// rebuilt over 400 mobs, and a spot search whose 21 tries all fail, each under 1 % of the frame
// (0.2 ms); the kinds' own habits (their section says how).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchGL.hpp"
#include "BenchTiming.hpp"
#include "BenchWorld.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_Mob.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace {

constexpr double FRAME_MS = 20.0;

const char* const KINDS[] = {"pig",     "cow",    "sheep",   "zombie", "skeleton",
                             "chicken", "spider", "creeper", "wolf",   "mooshroom"};
// Three in every twenty fly: 30 ghasts, bats and nethereyes among 200.
const char* const FLYERS[] = {"ghast", "bat", "nethereye"};
const char* kindAt(int32_t i) { return i % 20 < 3 ? FLYERS[i % 20] : KINDS[i % 10]; }

// A generated world with `count` mobs on the surface round the player, all in view.
struct MobWorld {
  varnel_bench::UseGL use{varnel_bench::CountingGL::over(platform::GLApi::stub(), false)};
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;

  explicit MobWorld(int32_t count) {
    varnel_bench::freshBlockTable();
    quorant::Random::reset(7);
    auto scene = quorant::makeRef<quorant::Scene>(552, 414);
    world = std::make_shared<varnel::World>();
    game = varnel_bench::generatedGame(scene, world);
    game->camera.set(world->worldX, world->worldY);
    game->zoom = 30;
    const int32_t px = static_cast<int32_t>(world->worldX);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t x = px - 8 + i % 16;
      varnel::Entity_Mob::spawnMob(*game, kindAt(i), x + 0.5, -varnel_bench::surface(*world, x));
    }
  }
  ~MobWorld() {
    game.reset();
    world.reset();
    varnel::BlockData::reset();
    quorant::shader::ShaderCaches::reset();
  }
};

void report(benchmark::State& state, std::vector<double>& ms, double budgetMs, double p99BudgetMs = 0) {
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["median_share_of_frame_%"] = median / FRAME_MS * 100;
  state.counters["median_share_of_budget_%"] = median / budgetMs * 100;
  if (p99BudgetMs > 0) state.counters["p99_share_of_budget_%"] = p99 / p99BudgetMs * 100;
}

// 200 mobs acting 24 to 32 blocks from the player, beyond the view but inside the active area,
// some walking with a key held, some dropped from 6 blocks, some in a pool dug for them; and 200
// frozen 60 to 80 blocks away. The mobs are made anew every so many frames so that the fallers
// keep falling and the walkers keep walking, and so that the hostiles, who hunt the player from
// any distance, are still on their way and out of view (the view reaches 11 blocks to a side).
struct ActiveMobs {
  MobWorld m{0};
  std::vector<std::string> ids;
  std::vector<double> ms;     // the frames' times
  std::vector<double> cpuMs;  // and their CPU times on this thread
  int32_t px = 0;

  ActiveMobs() {
    px = static_cast<int32_t>(m.world->worldX);
    // A pool on each side for the swimmers.
    for (int32_t side : {-1, 1})
      for (int32_t dx = 26; dx < 30; ++dx) {
        const int32_t x = px + side * dx;
        const int32_t top = varnel_bench::surface(*m.world, x);
        for (int32_t y = top - 3; y < top; ++y) m.world->setFG(x, y, "wr");
      }
    respawn();
  }
  void respawn() {
    for (const std::string& id : ids) varnel::Entity_Mob::removeMob(*m.game, id);
    ids.clear();
    for (int32_t i = 0; i < 400; ++i) {
      const bool frozen = i >= 200;
      const int32_t side = i % 2 == 0 ? -1 : 1;
      const int32_t dx = frozen ? 60 + i % 20 : 24 + i % 8;
      const int32_t x = px + side * dx;
      const double lift = !frozen && i % 3 == 1 ? 6 : 0;
      std::string id =
          varnel::Entity_Mob::spawnMob(*m.game, kindAt(i), x + 0.5, -varnel_bench::surface(*m.world, x) - lift);
      m.game->entityLogicMob(id);
      if (!frozen && i % 3 == 0) {
        auto view = m.game->getMob(id);
        view->get_keys().set(side < 0 ? "left" : "right", quorant::Dyn(true));
      }
      ids.push_back(id);
    }
  }
};

// Times `step` once a benchmark iteration and runs `after` untimed; the mobs are made anew every
// 100 frames (untimed) and `collect` told so.
template <class Step, class Collect, class After>
void timedWithRespawns(benchmark::State& state, ActiveMobs& a, Step&& step, Collect&& collect, After&& after) {
  collect();
  std::vector<double> ms;
  std::vector<double> cpuMs;
  // The frames of every mob's first tick (the first and each after a respawn, 1 in 100: they
  // stand at the edge of the 99th percentile) apart from the others, as CPU times.
  std::vector<double> firstTicksCpuMs;
  std::vector<double> otherCpuMs;
  int32_t frame = 0;
  for (auto _ : state) {
    const bool firstTicks = ++frame % 100 == 0 || frame == 1;
    if (frame % 100 == 0) {
      state.PauseTiming();
      a.respawn();
      collect();
      state.ResumeTiming();
    }
    const double cpuStart = varnel_bench::threadCpuMs();
    ms.push_back(timed(step));
    cpuMs.push_back(varnel_bench::threadCpuMs() - cpuStart);
    (firstTicks ? firstTicksCpuMs : otherCpuMs).push_back(cpuMs.back());
    after();
  }
  auto percentile = [](std::vector<double>& v, size_t per100) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * per100 / 100)];
  };
  state.counters["first_ticks_cpu_median_ms"] = percentile(firstTicksCpuMs, 50);
  state.counters["others_cpu_p99_ms"] = percentile(otherCpuMs, 99);
  state.counters["mobs"] = static_cast<double>(a.m.world->mobs.size());
  // Of the last batch, those that came into view and drew: none, or the figure is not what it says.
  int32_t drawn = 0;
  for (const std::string& id : a.ids)
    if (auto view = a.m.game->getMob(id)) drawn += view->hasRendered ? 1 : 0;
  state.counters["drawn"] = drawn;
  std::swap(ms, a.ms);
  std::swap(cpuMs, a.cpuMs);
}

// The frames' CPU time on this thread, the honest figure on a loaded machine (the wall clock
// counts the time other processes held the core): its median and 99th percentile.
void reportCpu(benchmark::State& state, std::vector<double>& cpuMs) {
  if (cpuMs.empty()) return;
  std::sort(cpuMs.begin(), cpuMs.end());
  state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];
  state.counters["cpu_p99_ms"] = cpuMs[std::min(cpuMs.size() - 1, cpuMs.size() * 99 / 100)];
}

void BM_MobTicksActiveAndFrozen(benchmark::State& state) {
  // Drawing aside: no particles either (the splashes and bubbles of the swimmers).
  const int32_t particles = varnel::GlobalSave::particles;
  varnel::GlobalSave::particles = 0;
  ActiveMobs a;
  std::vector<quorant::Ref<varnel::Entity_Mob>> views;
  timedWithRespawns(
      state, a,
      [&] {
        for (auto& view : views) view->run();
      },
      [&] {
        views.clear();
        for (const std::string& id : a.ids)
          if (auto view = a.m.game->getMob(id)) views.push_back(view);
      },
      [] {});
  varnel::GlobalSave::particles = particles;
  report(state, a.ms, 1.0, 2.0);
  reportCpu(state, a.cpuMs);
}
BENCHMARK(BM_MobTicksActiveAndFrozen)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_LogicStepWithMobs(benchmark::State& state) {
  ActiveMobs a;
  // The frame's particle pass (untimed) ages the splashes the step makes.
  timedWithRespawns(
      state, a, [&] { a.m.game->inGame(); }, [] {}, [&] { a.m.game->runParticles(); });
  report(state, a.ms, 3.0, 6.0);
  reportCpu(state, a.cpuMs);
}
BENCHMARK(BM_LogicStepWithMobs)->Unit(benchmark::kMicrosecond)->MinTime(2);

template <class F>
double timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_MobRuns(benchmark::State& state) {
  MobWorld m(200);
  m.game->runWorldLogic();  // the views are made and draw once
  std::vector<quorant::Ref<varnel::Entity_Mob>> views;
  for (const std::string& id : m.world->mobs.keys())
    if (auto view = m.game->getMob(id)) views.push_back(view);
  std::vector<double> ms;
  for (auto _ : state)
    ms.push_back(timed([&] {
      for (auto& view : views) view->run();
    }));
  int32_t drawn = 0;
  for (auto& view : views) drawn += view->hasRendered ? 1 : 0;
  state.counters["mobs"] = static_cast<double>(views.size());
  state.counters["drawn"] = drawn;
  report(state, ms, 1.0);
}
BENCHMARK(BM_MobRuns)->Unit(benchmark::kMicrosecond)->MinTime(2);

// What 200 mobs want each frame, their targeting, decisions, ledge checks and attacks as the
// tick calls them (movement and drawing aside): mixed kinds 3 to 12 blocks round the player at
// night, the hostiles pursuing it, wolves beside sheep, and 20 cows in the mood with no partner
// of their variant, so that each scans every mob each tick. Budget 0.5 ms median (2.5 % of the
// frame).
void BM_MobDecisions(benchmark::State& state) {
  MobWorld m(0);
  const int32_t px = static_cast<int32_t>(m.world->worldX);
  m.world->gamemode = 0;
  m.game->movement.visibility = 1;
  const char* const kinds[] = {"zombie", "skeleton", "spider", "wolf", "sheep", "pig", "chicken", "creeper"};
  std::vector<std::string> ids;
  for (int32_t i = 0; i < 200; ++i) {
    const int32_t side = i % 2 == 0 ? -1 : 1;
    const int32_t x = px + side * (3 + i % 10);
    const bool moody = i < 20;
    std::string id = varnel::Entity_Mob::spawnMob(*m.game, moody ? "cow" : kinds[i % 8], x + 0.5,
                                                  -varnel_bench::surface(*m.world, x));
    varnel::Entity_Mob::setMobTmpData(*m.world, id);
    m.game->entityLogicMob(id);
    varnel::MobRecord mob(m.world->mobs.get(id));
    if (moody) {
      mob.set(varnel::MobRecord::BREED_TIMER, quorant::Dyn(1000000));
      mob.set(varnel::MobRecord::VARIANT, quorant::Dyn(quorant::cat("v", i)));
    }
    ids.push_back(id);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(timed([&] {
      for (const std::string& id : ids) {
        varnel::Entity_Mob::mobCalculateTarget(*m.game, id);
        varnel::Entity_Mob::mobDecide(*m.game, id);
        varnel::Entity_Mob::mobCheckLedge(*m.game, id);
        varnel::MobRecord mob(m.world->mobs.get(id));
        if (mob.integerOr0(varnel::MobRecord::ATTACK_COOLDOWN) <= 0) {
          varnel::Entity_Mob::mobAttack(*m.game, id);
        } else {
          mob.set(varnel::MobRecord::ATTACK_COOLDOWN,
                  quorant::Dyn(mob.integerOr0(varnel::MobRecord::ATTACK_COOLDOWN) - 1));
        }
      }
    }));
    // Untimed: the player stays whole, the shots go, nobody dies of the blows.
    state.PauseTiming();
    m.world->health = 20;
    m.world->arrows = quorant::Dyn::map();
    for (const std::string& id : ids)
      varnel::MobRecord(m.world->mobs.get(id)).set(varnel::MobRecord::HEALTH, quorant::Dyn(20));
    state.ResumeTiming();
  }
  int32_t pursuing = 0;
  for (const std::string& id : ids)
    if (varnel::MobTmpRecord(m.world->mobTmpData.get(id)).isSet(varnel::MobTmpRecord::FOLLOWING)) ++pursuing;
  state.counters["following"] = pursuing;
  report(state, ms, 0.5);
}
BENCHMARK(BM_MobDecisions)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The soak, too long for the sanitizer test run: 100 mobs of every kind acting round the player
// for 5,000 frames, their keys changed now and then, on a generated world. None may end inside
// a solid cell or below row 0; the counters say how many did (and the run fails if any).
void BM_MobSoakEveryKind(benchmark::State& state) {
  const int32_t particles = varnel::GlobalSave::particles;
  varnel::GlobalSave::particles = 0;
  MobWorld m(0);
  varnel::Game& game = *m.game;
  varnel::World& w = *m.world;
  const int32_t px = static_cast<int32_t>(w.worldX);
  std::vector<std::string> ids;
  for (const varnel::MobDefinition& def : w.mobData.entries()) {
    if (def.kind == varnel::MobKind::PLAYER) continue;
    for (int32_t i = 0; i < 100; ++i) {
      const int32_t x = px - 25 + (i * 7) % 51;
      ids.push_back(
          varnel::Entity_Mob::spawnMob(game, std::string(def.key), x + 0.5, -varnel_bench::surface(w, x) - i % 4));
      game.entityLogicMob(ids.back());  // its view
    }
  }
  int32_t stuck = 0;
  int32_t below = 0;
  int64_t ticks = 0;
  int32_t alive = 0;
  for (auto _ : state) {
    for (int32_t frame = 0; frame < 5000; ++frame) {
      for (size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        if (!w.mobs.has(id)) continue;
        auto view = game.getMob(id);
        if (!view) continue;
        if (frame % 50 == static_cast<int32_t>(i % 50)) {
          quorant::Dyn keys = view->get_keys();
          const size_t phase = static_cast<size_t>(frame / 50) + i;
          keys.set(varnel::MobRecord::KEY_LEFT, quorant::Dyn(phase % 3 == 0));
          keys.set(varnel::MobRecord::KEY_RIGHT, quorant::Dyn(phase % 3 == 1));
          keys.set(varnel::MobRecord::KEY_UP, quorant::Dyn(phase % 4 == 0));
        }
        view->run();
        ++ticks;
      }
    }
  }
  for (const std::string& id : ids) {
    varnel::MobRecord mob(w.mobs.get(id));
    if (!mob.exists()) continue;
    ++alive;
    if (-mob.y() <= 0) ++below;
    // The dragon flies through what it does not break.
    if (mob.type() == "enderdragon") continue;
    const std::string& at = w.getFG(mob.x(), mob.y() - 0.5);
    if (!varnel::BlockTraits::isTrue(at, varnel::BlockProp::WALK_THROUGH_BLOCK_HIT)) ++stuck;
  }
  varnel::GlobalSave::particles = particles;
  state.counters["mobs"] = static_cast<double>(ids.size());
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["alive"] = alive;
  state.counters["in_solid_cell"] = stuck;
  state.counters["below_row_0"] = below;
  if (stuck + below > 0) state.SkipWithError("a mob ended inside a solid cell or below the world");
}
BENCHMARK(BM_MobSoakEveryKind)->Unit(benchmark::kMillisecond)->Iterations(1);

// One ender dragon's tick in the End with the 16 crystals of its island in view: the beam of the
// nearest, the nine cells it would break, its flight, bursts and bite test, and its display update.
void BM_EnderDragonTick(benchmark::State& state) {
  MobWorld m(0);
  varnel::World& w = *m.world;
  w.sceneNum = 3;
  const double x = w.worldX, y = w.worldY - 8;  // in the air above the player
  for (int32_t k = 0; k < 16; ++k) {
    const std::string id = quorant::cat("crystal", k);
    w.enderCrystals.set(
        id, varnel::EnderCrystalRecord::make(static_cast<int32_t>(x) - 40 + 5 * k, static_cast<int32_t>(-y) + 3));
    m.game->entityLogicEnderCrystal("enderCrystal", w.enderCrystals, id, w.enderCrystals.get(id));
  }
  const std::string dragon = varnel::Entity_Mob::spawnMob(*m.game, "enderdragon", x, y);
  m.game->entityLogicMob(dragon);
  auto view = m.game->getMob(dragon);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(timed([&] { view->run(); }));
    // Untimed: it stays over the player, unhurt, and its flame balls go.
    state.PauseTiming();
    varnel::MobRecord mob(w.mobs.get(dragon));
    mob.set(varnel::MobRecord::X, quorant::Dyn(x));
    mob.set(varnel::MobRecord::Y, quorant::Dyn(y));
    mob.set(varnel::MobRecord::HEALTH, quorant::Dyn(200));
    w.flameballs = quorant::Dyn::map();
    state.ResumeTiming();
  }
  report(state, ms, FRAME_MS);
}
BENCHMARK(BM_EnderDragonTick)->Unit(benchmark::kMicrosecond)->MinTime(1);

// The heaviest frame of the official dragon's death: the last, which builds the exit portal and
// the reward chest and removes the dragon.
void BM_EnderDragonPortalFrame(benchmark::State& state) {
  MobWorld m(0);
  varnel::World& w = *m.world;
  w.sceneNum = 3;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dragon = varnel::Entity_Mob::spawnMob(*m.game, "enderdragon", w.worldX, w.worldY - 8);
    varnel::MobRecord mob(w.mobs.get(dragon));
    mob.set(varnel::MobRecord::OFFICIAL, quorant::Dyn(true));
    mob.set(varnel::MobRecord::DEAD, quorant::Dyn(599));
    m.game->entityLogicMob(dragon);
    auto view = m.game->getMob(dragon);
    state.ResumeTiming();
    ms.push_back(timed([&] { view->run(); }));
    if (w.mobs.has(dragon)) state.SkipWithError("the dragon outlived its last frame");
  }
  state.counters["defeated"] = w.defeatedEnder ? 1 : 0;
  report(state, ms, FRAME_MS);
}
BENCHMARK(BM_EnderDragonPortalFrame)->Unit(benchmark::kMicrosecond)->MinTime(1);

void BM_RecalculateMobCount(benchmark::State& state) {
  MobWorld m(400);
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(timed([&] { varnel::Entity_Mob::recalculateMobCount(*m.game); }));
  state.counters["mobs"] = static_cast<double>(m.world->mobs.size());
  report(state, ms, 0.2);
}
BENCHMARK(BM_RecalculateMobCount)->Unit(benchmark::kMicrosecond)->MinTime(1);

void BM_FindSpawnAreaFailing(benchmark::State& state) {
  MobWorld m(0);
  std::vector<double> ms;
  int32_t found = 0;
  // Room 7 fits no mob: every one of the 21 tries runs its row search and fails.
  for (auto _ : state)
    ms.push_back(timed([&] {
      benchmark::DoNotOptimize(found += varnel::Entity_Mob::findSpawnArea(*m.game, "none", 7, false, m.world->worldX,
                                                                          m.world->worldY, 15, 60)
                                                .isNull()
                                            ? 0
                                            : 1);
    }));
  state.counters["found"] = found;
  report(state, ms, 0.2);
}
BENCHMARK(BM_FindSpawnAreaFailing)->Unit(benchmark::kMicrosecond)->MinTime(1);

// [SECTION] the kinds' own habits
// 200 mobs of the kinds with habits round the player, in view, by day: tamed wolves beside
// their owner, sheep on grass, spiders, chickens, rabbits, snow golems, blazes, squid in a pool,
// endermen holding a block (griefing on) and cowctus charging at the player (struck again
// whenever they calm). Their hooks alone, called as the tick calls them: budget 0.3 ms median
// (1.5 % of the frame). The whole logic step with them: 3 ms median, 6 ms p99.
struct HookedMobs {
  MobWorld m{0};
  std::vector<std::string> ids;
  std::vector<std::string> chargers;

  HookedMobs() {
    varnel::World& w = *m.world;
    w.tim = 20;
    w.gameRules.set("mobgriefing", quorant::Dyn(true));
    const int32_t px = static_cast<int32_t>(w.worldX);
    // A pool for the squid.
    for (int32_t x = px + 9; x < px + 13; ++x) {
      const int32_t top = varnel_bench::surface(w, x);
      for (int32_t y = top - 3; y < top; ++y) w.setFG(x, y, "wr");
    }
    place();
  }
  // The herd, anew: the mobs of the last one removed.
  void place() {
    varnel::World& w = *m.world;
    for (const std::string& id : ids) varnel::Entity_Mob::removeMob(*m.game, id);
    ids.clear();
    chargers.clear();
    const char* const kinds[] = {"wolf",      "sheep", "spider", "chicken",  "rabbit",
                                 "snowgolem", "blaze", "squid",  "enderman", "cowctus"};
    const int32_t px = static_cast<int32_t>(w.worldX);
    for (int32_t i = 0; i < 200; ++i) {
      const int32_t kind = i % 10;
      const int32_t x = kind == 7 ? px + 9 + i % 4 : px - 8 + i % 16;
      const double y = -varnel_bench::surface(w, x) + (kind == 7 ? 1.5 : 0);
      const std::string id = varnel::Entity_Mob::spawnMob(*m.game, kinds[kind], x + 0.5, y);
      varnel::MobRecord mob(w.mobs.get(id));
      if (kind == 0) {
        mob.set(varnel::MobRecord::TAMED, quorant::Dyn(true));
        mob.set(varnel::MobRecord::TAMED_BY, quorant::Dyn("char"));
      } else if (kind == 8) {
        mob.set(varnel::MobRecord::HAND_ITEMS, quorant::Dyn::array({varnel::Game::item("dt", 1)}));
      } else if (kind == 9) {
        chargers.push_back(id);
      }
      varnel::Entity_Mob::setMobTmpData(w, id);
      m.game->entityLogicMob(id);
      ids.push_back(id);
    }
    keepCharging();
  }
  void keepCharging() {
    for (const std::string& id : chargers) {
      varnel::MobRecord cow(m.world->mobs.get(id));
      if (cow.exists() && cow.integerOr0(varnel::MobRecord::AGGRESSIVENESS) <= 0)
        varnel::Entity_Mob::hurtMob(*m.game, id, 0, "attack", quorant::Dyn("char"));
    }
  }
};

void BM_KindHooks(benchmark::State& state) {
  const int32_t particles = varnel::GlobalSave::particles;
  varnel::GlobalSave::particles = 0;
  HookedMobs h;
  varnel::World& w = *h.m.world;
  std::vector<std::pair<std::string, const varnel::MobDefinition*>> hooked;
  for (const std::string& id : h.ids) hooked.emplace_back(id, w.mobData.find(varnel::MobRecord(w.mobs.get(id)).type()));
  std::vector<double> ms;
  for (auto _ : state) {
    ms.push_back(timed([&] {
      for (const auto& [id, def] : hooked)
        if (def->specialFunction && w.mobs.has(id)) def->specialFunction(id);
    }));
    state.PauseTiming();
    h.keepCharging();
    w.health = 20;
    state.ResumeTiming();
  }
  varnel::GlobalSave::particles = particles;
  state.counters["mobs"] = static_cast<double>(hooked.size());
  report(state, ms, 0.3);
}
BENCHMARK(BM_KindHooks)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_LogicStepWithHookedKinds(benchmark::State& state) {
  HookedMobs h;
  std::vector<double> ms;
  int32_t frame = 0;
  for (auto _ : state) {
    ms.push_back(timed([&] { h.m.game->inGame(); }));
    state.PauseTiming();
    h.m.game->runParticles();
    h.keepCharging();
    h.m.world->health = 20;
    // The herd made anew now and then, so that it stays round the player.
    if (++frame % 500 == 0) h.place();
    state.ResumeTiming();
  }
  state.counters["mobs"] = static_cast<double>(h.m.world->mobs.size());
  report(state, ms, 3.0, 6.0);
}
BENCHMARK(BM_LogicStepWithHookedKinds)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
