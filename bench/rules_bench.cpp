// The property rules in the world's inner loops: block collision of a moving thing, and the
// collection of a piston push.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/PistonRules.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "world/CellMap.hpp"
#include "world/WorldAccess.hpp"

namespace {

using quorant::Dyn;

// A 64 x 64 grid of ground with fences, slabs and water on it; nothing else of a world.
class GridWorld : public varnel::WorldAccess {
 public:
  static constexpr int32_t SIZE = 64;
  // Cells lie row by row, so cell (x, y) is at index y * SIZE + x. They all start as "air", and
  // the constructor only writes the rows up to the ground line.
  std::vector<std::string> cells = std::vector<std::string>(SIZE * SIZE, "air");
  varnel::CellMap states;

  GridWorld() {
    for (int32_t x = 0; x < SIZE; ++x) {
      // Integer division makes the ground rows 0 to 31; row 32 is the ground line and rows 33 to
      // 63 stay air.
      for (int32_t y = 0; y < SIZE / 2; ++y) at(x, y) = "r";
      // The tests run in order, so the first divisor that fits wins: x = 35 divides by 7 and 5 and
      // gets "fnc", x = 15 gets "halfcs", x = 9 gets "wr" and x = 11 stays air.
      at(x, SIZE / 2) = (x % 7 == 0) ? "fnc" : (x % 5 == 0) ? "halfcs" : (x % 3 == 0) ? "wr" : "air";
    }
  }
  // There is no range check here, so both coordinates must be within 0 to SIZE - 1. The reference
  // is writable, which lets the benchmarks lay out cells directly.
  std::string& at(int32_t x, int32_t y) { return cells[static_cast<size_t>(y * SIZE + x)]; }

  const std::string& getFG(int32_t x, int32_t y) const override {
    // The function returns a reference, so the answer for outside cells needs a string that
    // outlives the call.
    static const std::string AIR = "air";
    // Each axis is tested by itself because a bad x could still give a valid index: (64, 0) would
    // compute 64, which is cell (0, 1).
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) return AIR;
    return cells[static_cast<size_t>(y * SIZE + x)];
  }
  // The string is replaced in place, so a reference obtained earlier from getFG shows the new id
  // afterwards.
  void setFG(int32_t x, int32_t y, std::string_view id) override { at(x, y) = std::string(id); }
  varnel::Block* getBlock(int32_t, int32_t) override { return nullptr; }
  void startMiningEvents(varnel::CellObject&) override {}
  Dyn getState(int32_t x, int32_t y) const override { return states.get(x, y); }
  void setState(int32_t x, int32_t y, Dyn value) override { states.set(x, y, std::move(value)); }
  // Every cell gives the same pair, whatever its id, so the answer does not depend on the layout.
  Dyn getWater(int32_t, int32_t) const override { return Dyn::array({Dyn(10), Dyn(10)}); }
  int32_t get_sceneNum() const override { return 1; }
  bool getGameRule(std::string_view) const override { return true; }
  int32_t get_gamemode() const override { return 0; }
  int32_t get_food() const override { return 1000; }
  void set_food(int32_t) override {}
  int32_t get_health() const override { return 20; }
  void set_health(int32_t) override {}
  int32_t get_experience() const override { return 0; }
  void set_experience(int32_t) override {}
  int32_t get_sleepingAnimation() const override { return 0; }
  double get_worldX() const override { return 10.5; }
  double get_worldY() const override { return -(SIZE / 2 + 0.2); }
  bool menuOpen() const override { return false; }
  int32_t get_selectedInventoryItem() const override { return 0; }
  Dyn heldItem() const override { return Dyn::array({Dyn("air"), Dyn(0), Dyn(0), Dyn::record()}); }
  void setHeldItem(Dyn) override {}
  // Every slot answers with the same "air" record as the hand, so the inventory is empty at any
  // index.
  Dyn inventoryItem(int32_t) override { return heldItem(); }
  void reduceInventoryItemCount(int32_t, int32_t) override {}
  void setInventoryItemType(int32_t, std::string_view) override {}
  Dyn getArmor(int32_t) const override { return Dyn::array({Dyn("air"), Dyn(0), Dyn::record()}); }
  void setArmor(int32_t, Dyn) override {}
  void updateArmorRenderers() override {}
  void mineBlock(int32_t, int32_t, bool) override {}
  std::string spawnDroppedItem(const Dyn&, double, double) override { return "drop"; }
  void dropXP(double, double, int32_t) override {}
  void requestSound(std::string_view, double, double, double, double) override {}
  void addParticles(std::string_view, int32_t, int32_t, double, double, bool, const Dyn&) override {}
  void addEffect(std::string_view, int32_t, double, bool, bool, double) override {}
  void unlockAchieve(int32_t) override {}
  void igniteTNT(int32_t, int32_t) override {}
  void explode(double, double, double, bool, bool, std::string_view) override {}
  void damageTool() override {}
  void blockSound(int32_t, int32_t, double, double) override {}
  Dyn getBlockColor(int32_t, int32_t) override { return Dyn::array({Dyn(0), Dyn(0), Dyn(0)}); }
  void addLight(std::string_view, varnel::LightType, double, double) override {}
  void removeLight(std::string_view) override {}
  void updateAround(int32_t, int32_t, bool) override {}
  void useBed(int32_t, int32_t) override {}
  // Far outside the 64 x 64 grid, so no cell of it can match the mining cell.
  varnel::BlockCell miningCell() const override { return {-10000, -10000}; }
  void miningFrame(std::string_view) override {}
  void setMiningAnimation(bool) override {}
  void renderCracks(int32_t, int32_t, double) override {}
  void learnedMining() override {}
  void stopMining() override {}
  int32_t get_tick() const override { return 0; }
  int32_t getSignal(double, double) const override { return 0; }
  int32_t get_tim() const override { return 0; }
  quorant::Point get_spawnPoint() const override { return quorant::Point(0, 0); }
  Dyn potionRecord(std::string_view) const override { return Dyn(); }
  quorant::Ref<quorant::QuadPoolEntity> glowPool() override { return nullptr; }
  double zoom() const override { return 30.0; }
  // None of the three callbacks is ever called.
  void requestMobHead(const std::string&, std::function<void()>, std::function<void()>,
                      std::function<void()>) override {}
};

// The edge probes of a walking player along the ground line: 1/30-block boxes sampled every
// 1/30, as the movers ask them every frame.
void BM_CollisionProbes(benchmark::State& state) {
  // Done before the timed loop, and in each benchmark, so that any one of them can be run alone
  // through a filter.
  varnel::BlockData::generateBlockData();
  // Declared before the game built on it, so it is destroyed after it.
  GridWorld world;
  varnel::Game game(world);
  // Heights are passed negated: the ground line is row 32, and y becomes -32.4.
  double y = -(GridWorld::SIZE / 2 + 0.4);
  for (auto _ : state) {
    int hits = 0;
    // The step of 0.25 is exact in binary, so x takes exactly (63 - 1) / 0.25 = 248 values with no
    // rounding drift.
    for (double x = 1; x < GridWorld::SIZE - 1; x += 0.25) {
      hits += game.collision(x, y, 1.0 / 30, 1.0 / 30, 1.0 / 30);
      // The second probe is at -32.4 + 0.6 = -31.8 and is 14 times as wide as the first, at the
      // same sampling step.
      hits += game.collision(x, y + 0.6, 14.0 / 30, 1.0 / 30, 1.0 / 30);
    }
    // Without a use of the sum the compiler could drop the probes whose results feed it.
    benchmark::DoNotOptimize(hits);
  }
  // Two probes at each of 248 positions make 496 items per iteration, so the reported rate is per
  // probe. A change to the loop's bounds or step must be carried over to the 248.
  state.SetItemsProcessed(state.iterations() * 2 * 248);
}
BENCHMARK(BM_CollisionProbes);

// A body-sized box (0.6 x 1.8 blocks) sampled every 1/30 of a block.
void BM_CollisionBody(benchmark::State& state) {
  varnel::BlockData::generateBlockData();
  GridWorld world;
  varnel::Game game(world);
  // Column 20 has "halfcs" on the ground line, since 20 % 7 is 6 and 20 % 5 is 0.
  for (auto _ : state) benchmark::DoNotOptimize(game.collision(20.2, -(GridWorld::SIZE / 2 + 2.0), 0.6, 1.8, 1.0 / 30));
}
BENCHMARK(BM_CollisionBody);

void BM_CollectPushOfTwelve(benchmark::State& state) {
  varnel::BlockData::generateBlockData();
  GridWorld world;
  // Row 40 lies above the ground, so the rows beside it are air and the line stands alone. Cells
  // 4, 8 and 12 become "slimeb", the other nine "r", and cell 13 stays air.
  for (int32_t x = 1; x <= 12; ++x) world.at(x, 40) = x % 4 == 0 ? "slimeb" : "r";
  world.at(0, 40) = "piston";
  // The push starts at cell (1, 40), next to the piston at (0, 40), and the final 12 equals the
  // length of the line laid out above.
  for (auto _ : state) benchmark::DoNotOptimize(varnel::piston_rules::collectPush(world, 1, 40, 1, 0, 0, 40, 12));
}
BENCHMARK(BM_CollectPushOfTwelve);

}  // namespace
BENCHMARK_MAIN();
