/*
 * Applies bone meal to one cell, choosing the effect from the id found there. useBonemeal handles
 * saplings and crops itself, passes mushrooms to growMushroom, and passes grass and sand to
 * scatter. The growing branches check ground and headroom before their first write, so a refusal
 * leaves the world as it was. Chances go through drawZero, which succeeds once in n tries on
 * average.
 */
#include "blocks/BonemealRules.hpp"

#include <array>
#include <string>
#include <string_view>

#include "quorant/Random.hpp"
#include "world/World.hpp"

namespace varnel::bonemeal_rules {

namespace bonemeal_detail {

constexpr int32_t GROWN = 7;
constexpr int32_t GRASS = 1;
constexpr int32_t TREE_ACHIEVEMENT = 10;
constexpr int32_t SCATTER_REACH = 5;

bool airAt(const World& w, int32_t x, int32_t y) { return w.getFGIndex(x, y) == BlockIds::AIR; }
// The cells (x, y + 1) to (x, y + n) are all air.
bool airAbove(const World& w, int32_t x, int32_t y, int32_t n) {
  // Counting starts at 1 because the cell itself still holds the plant that is to grow.
  for (int32_t i = 1; i <= n; ++i)
    if (!airAt(w, x, y + i)) return false;
  return true;
}
// Grass is dirt whose stored state is the number 1; dirt with no state, or with one that is not a
// number, does not count.
bool isGrass(const World& w, int32_t x, int32_t y) {
  if (w.getFG(x, y) != "dt") return false;
  const quorant::Dyn* state = w.states.find(x, y);
  return state && state->isNumber() && state->asFloat() == GRASS;
}
// int(random x n) = 0.
bool drawZero(double n) { return static_cast<int32_t>(quorant::Random::uniform() * n) == 0; }

// The first draw that gives 0 picks the plant; long grass when none does.
std::string_view grassPlant() {
  struct Pick {
    double n;
    std::string_view id;
  };
  // Order matters, because a later entry is drawn only when all earlier ones failed. "fw1" comes
  // up in about 19% of calls rather than 20%, and about 42% fall through to long grass.
  static constexpr std::array<Pick, 7> PICKS = {{
      {30, "sl"}, {30, "sc"}, {5, "fw1"}, {5, "fw2"}, {5, "shrub"}, {15, "ms1"}, {15, "ms2"},
  }};
  for (const Pick& p : PICKS)
    if (drawZero(p.n)) return p.id;
  return "lgr";
}

bool growMushroom(WorldAccess& access, World& w, int32_t x, int32_t y, std::string_view stem, int32_t kind) {
  const std::string& below = w.getFG(x, y - 1);
  if (below != "dt" && below != "myc") return false;
  if (!airAbove(w, x, y, 5)) return false;
  w.setFG(x, y, stem);
  access.makeGiantMushroom(x + 1, y, kind);
  access.requestRemove(x, y, true, true, false);
  return true;
}

// Covers an 11 by 11 square of ground cells, the centre included. Plants go one cell higher, so
// they land between y - 4 and y + 6.
void scatter(WorldAccess& access, World& w, int32_t x, int32_t y) {
  for (int32_t dx = -SCATTER_REACH; dx <= SCATTER_REACH; ++dx) {
    for (int32_t dy = -SCATTER_REACH; dy <= SCATTER_REACH; ++dy) {
      const int32_t cx = x + dx;
      const int32_t cy = y + dy;
      const int32_t ux = cx;
      const int32_t uy = cy + 1;
      if (isGrass(w, cx, cy) && airAt(w, ux, uy)) {
        if (drawZero(3)) continue;
        w.setFG(ux, uy, grassPlant());
        access.reloadBlock(ux, uy);
      } else if (w.getFG(cx, cy) == "sd" && airAt(w, ux, uy)) {
        // A free sand cell is passed over one time in three. Of the rest, one in five tries a
        // cactus and the others a shrub or "ds", with no second choice if the neighbours forbid
        // it.
        if (drawZero(3)) continue;
        if (drawZero(5)) {
          // Columns run from left to right, so a plant set in the previous column during this same
          // pass already blocks a cactus beside it.
          if (airAt(w, ux - 1, uy) && airAt(w, ux + 1, uy)) w.setFG(ux, uy, "ct");
        } else {
          std::string_view plant = drawZero(3) ? "shrub" : "ds";
          if (w.getFG(ux - 1, uy) != "ct" && w.getFG(ux + 1, uy) != "ct") w.setFG(ux, uy, plant);
        }
        access.reloadBlock(ux, uy);
      }
    }
  }
}

}  // namespace bonemeal_detail

bool useBonemeal(WorldAccess& access, World& w, int32_t x, int32_t y) {
  const std::string id = w.getFG(x, y);
  if (id == "sl") {
    // Only plain dirt, and room for the whole trunk.
    if (w.getFG(x, y - 1) != "dt" || !bonemeal_detail::airAbove(w, x, y, 7)) return false;
    w.setFG(x, y, "wd1");
    access.unlockAchieve(bonemeal_detail::TREE_ACHIEVEMENT);
    access.makeTree(x + 1, y, false, false);
    // The sapling has just been replaced by trunk, so its entry in toGrow must go too.
    w.toGrow.remove(x, y);
    return true;
  }
  if (id == "ms1") return bonemeal_detail::growMushroom(access, w, x, y, "msb4", 1);
  if (id == "ms2") return bonemeal_detail::growMushroom(access, w, x, y, "msb2", 2);
  if (id == "bseed" || id == "pseed" || id == "wseed" || id == "seed" || id == "potato" || id == "carrot") {
    // Only the growth number changes; the crop's id in the cell stays.
    w.wheat.set(x, y, quorant::Dyn(bonemeal_detail::GROWN));
    return true;
  }
  if (!bonemeal_detail::isGrass(w, x, y) && id != "sd") return false;
  bonemeal_detail::scatter(access, w, x, y);
  return true;
}

}  // namespace varnel::bonemeal_rules
