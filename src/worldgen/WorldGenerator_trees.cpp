// Trees and giant mushrooms: fixed shapes put only where nothing solid stands.
//
// World generation grows them seeded (every choice from the generation sequence, nothing
// reloaded: no block objects exist yet); a sapling or bone meal in a running world grows them
// unseeded (the ordinary random source, each touched cell reloaded so it shows at once).
#include <array>
#include <cmath>
#include <string>

#include "contract/GameShared.hpp"
#include "quorant/Random.hpp"
#include "world/BlockIds.hpp"
#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_trees_detail {

struct Offset {
  int32_t dx;
  int32_t dy;
};

// Crown cells relative to the builder's (x, y), in the order they are grown (each may draw).
constexpr std::array<Offset, 14> SMALL_CROWN{{{-2, 3},
                                              {0, 3},
                                              {-2, 4},
                                              {0, 4},
                                              {-3, 4},
                                              {1, 4},
                                              {-2, 5},
                                              {-3, 5},
                                              {-1, 5},
                                              {0, 5},
                                              {1, 5},
                                              {-1, 6},
                                              {0, 6},
                                              {-2, 6}}};
constexpr std::array<Offset, 27> LARGE_CROWN{{{-2, 3}, {0, 3},  {-2, 4}, {0, 4},  {-3, 4}, {1, 4},  {-4, 5},
                                              {-3, 5}, {-2, 5}, {0, 5},  {1, 5},  {2, 5},  {-1, 6}, {-2, 6},
                                              {-3, 6}, {-4, 6}, {0, 6},  {1, 6},  {2, 6},  {-1, 7}, {-2, 7},
                                              {-3, 7}, {0, 7},  {1, 7},  {-1, 8}, {-2, 8}, {0, 8}}};

struct MushroomCell {
  const char* id;
  int32_t dx;
  int32_t dy;
};

// Relative to the anchor (x - 1, y - 1), in the order they are placed.
constexpr std::array<MushroomCell, 12> BROWN_MUSHROOM{{{"msb3", 1, 5},
                                                       {"msb3", 0, 5},
                                                       {"msb4", 0, 4},
                                                       {"msb4", 0, 3},
                                                       {"msb4", 0, 2},
                                                       {"msb4", 0, 1},
                                                       {"msb4", 0, 0},
                                                       {"msb3", 2, 5},
                                                       {"msb3", 3, 5},
                                                       {"msb3", -1, 5},
                                                       {"msb3", -2, 5},
                                                       {"msb3", -3, 5}}};
constexpr std::array<MushroomCell, 16> RED_MUSHROOM{{{"msb1", 3, 2},
                                                     {"msb1", -3, 2},
                                                     {"msb1", 3, 3},
                                                     {"msb1", -3, 3},
                                                     {"msb1", 3, 4},
                                                     {"msb1", -3, 4},
                                                     {"msb1", -2, 5},
                                                     {"msb1", -1, 5},
                                                     {"msb1", 2, 5},
                                                     {"msb1", 1, 5},
                                                     {"msb1", 0, 5},
                                                     {"msb2", 0, 4},
                                                     {"msb2", 0, 3},
                                                     {"msb2", 0, 2},
                                                     {"msb2", 0, 1},
                                                     {"msb2", 0, 0}}};

// A whole number from 0 to count - 1 from the ordinary random source.
int32_t unseededBelow(int32_t count) { return static_cast<int32_t>(std::floor(quorant::Random::uniform() * count)); }

// Whether rTA may write over the cell: air, a sapling or leaves. Most writes land in air, which
// needs no name.
bool takesTreeWrite(const World& w, int32_t x, int32_t y) {
  if (w.getFGIndex(x, y) == BlockIds::AIR) return true;
  const std::string& here = w.getFG(x, y);
  return here == "sl" || here.starts_with("lv");
}

}  // namespace worldgen_trees_detail

void WorldGenerator::rTA(int32_t x, int32_t y, std::string_view id) {
  World& w = world();
  if (worldgen_trees_detail::takesTreeWrite(w, x, y)) w.setFG(x, y, id);
}

void WorldGenerator::rTA(int32_t x, int32_t y, BlockIds::Index id) {
  World& w = world();
  if (worldgen_trees_detail::takesTreeWrite(w, x, y)) w.setFGIndex(x, y, id);
}

void WorldGenerator::makeTree(int32_t x, int32_t y, bool seeded, bool golden) {
  using namespace worldgen_trees_detail;
  World& w = world();
  // The fruit number is drawn even for a golden tree, so the sequence does not depend on it.
  int32_t n = seeded ? randomNumber(1, 23) - 1 : unseededBelow(23);
  const char* fruit = golden ? "lv3" : n < 13 ? "lv" : n < 16 ? "lv1" : n < 20 ? "lv2" : "lv4";
  for (int32_t i = 0; i < 5; ++i) rTA(x - 1, y + i, "wd1");
  if (!seeded)
    for (int32_t i = 0; i < 5; ++i) game_.reloadBlock(x - 1, y + i);
  int32_t shape = seeded ? randomNumber(0, 1) : unseededBelow(2);
  auto grow = [&](const auto& crown) {
    for (const Offset& o : crown) {
      int32_t cx = x + o.dx;
      int32_t cy = y + o.dy;
      // Occupied cells draw nothing, so neighbouring trees keep each other's leaves.
      if (w.getFG(cx, cy) != "air") continue;
      int32_t p = seeded ? randomNumber(0, 3) : unseededBelow(4);
      rTA(cx, cy, p == 1 ? fruit : "lv");
      if (!seeded) game_.reloadBlock(cx, cy);
    }
  };
  if (shape != 0) {
    grow(SMALL_CROWN);
  } else {
    rTA(x - 1, y + 5, "wd1");
    if (!seeded) game_.reloadBlock(x - 1, y + 5);
    grow(LARGE_CROWN);
  }
}

void WorldGenerator::makeGiantMushroom(int32_t x, int32_t y, int32_t kind, bool seeded) {
  using namespace worldgen_trees_detail;
  World& w = world();
  auto place = [&](const auto& shape) {
    for (const MushroomCell& c : shape) {
      int32_t cx = x - 1 + c.dx;
      int32_t cy = y - 1 + c.dy;
      if (w.getFG(cx, cy) != "air") continue;
      rTA(cx, cy, c.id);
      if (!seeded) game_.reloadBlock(cx, cy);
    }
  };
  if (kind == 1)
    place(BROWN_MUSHROOM);
  else
    place(RED_MUSHROOM);
}

}  // namespace varnel
