// Plant growth: crops and stems advance at the growth step, saplings at the autosave step. The
// plants' own block objects only show their stage; these passes grow them.
#include "app/WorldStep.hpp"
#include "blocks/Block.hpp"
#include "contract/GameShared.hpp"
#include "quorant/Random.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_growth_detail {

constexpr int32_t FULL_STAGE = 7;
constexpr int32_t CROP_ODDS = 10;     // a crop is looked at one step in ten
constexpr int32_t SAPLING_ODDS = 70;  // a sapling one step in seventy
constexpr int32_t TREE_ROOM = 7;      // free cells a sapling needs above it
constexpr int32_t ACHIEVE_FULL_CROP = 23;
constexpr int32_t ACHIEVE_TREE = 10;

bool picked(int32_t odds) { return static_cast<int32_t>(quorant::Random::uniform() * odds) == 1; }

bool stemGround(const World& w, int32_t x, int32_t y) {
  const std::string& ground = w.getFG(x, y - 1);
  return ground == "dt" || ground == "farm";
}

}  // namespace game_growth_detail

void WorldStep::growCrops() {
  using namespace game_growth_detail;
  World& w = *game_.world;
  for (auto [x, y] : w.wheat.cells()) {
    if (!picked(CROP_ODDS)) continue;
    const quorant::Dyn* entry = w.wheat.find(x, y);
    // A stage that is no number (an edited save) is left as it is.
    if (!entry || !entry->isNumber()) continue;
    double stage = entry->asFloat();
    if (stage < FULL_STAGE) {
      w.wheat.set(x, y, quorant::Dyn(static_cast<int32_t>(stage) + 1));
      continue;
    }
    if (quorant::Random::uniform() < 1.0 / 3) {
      const std::string& stem = w.getFG(x, y);
      std::string fruit = stem == "wseed" ? "mel" : stem == "pseed" ? "pk" : "";
      if (!fruit.empty()) {
        quorant::Dyn side = w.states.get(x, y);
        double marked = side.isNumber() ? side.asFloat() : 0;
        bool carries = (w.getFG(x + 1, y) == fruit && marked == 1) || (w.getFG(x - 1, y) == fruit && marked == -1);
        if (!carries) {
          int32_t s = 0;
          if (w.getFG(x - 1, y) != "air") {
            s = 1;
          } else if (w.getFG(x + 1, y) != "air") {
            s = -1;
          } else {
            s = static_cast<int32_t>(quorant::Random::uniform() * 2) * 2 - 1;
          }
          int32_t d = stemGround(w, x + s, y) ? s : stemGround(w, x - s, y) ? -s : 0;
          // A fruit grows only into an empty cell; the stem remembers its side only then.
          if (d != 0 && w.getFG(x + d, y) == "air") {
            w.states.set(x, y, quorant::Dyn(d));
            w.setFG(x + d, y, fruit);
            if (fruit == "pk") game_.reloadBlock(x + d, y);
          }
        }
      }
    }
    game_.unlockAchieve(ACHIEVE_FULL_CROP);
  }
}

void WorldStep::growSaplings() {
  using namespace game_growth_detail;
  World& w = *game_.world;
  for (auto [x, y] : w.toGrow.cells()) {
    if (!w.toGrow.has(x, y) || !picked(SAPLING_ODDS)) continue;
    const std::string& plant = w.getFG(x, y);
    const std::string& below = w.getFG(x, y - 1);
    bool golden = plant == "gasd";
    bool rooted = (plant == "sl" && (below == "dt" || below == "cdt")) || (golden && (below == "gb" || below == "gdt"));
    bool room = true;
    for (int32_t up = 1; up <= TREE_ROOM && room; ++up) room = w.getFG(x, y + up) == "air";
    if (rooted && room) {
      std::string soil = below;
      w.setFG(x, y, "wd1");
      game_.unlockAchieve(ACHIEVE_TREE);
      if (golden) {
        w.setFG(x, y - 1, soil == "gb" ? "gdt" : "dt");
        game_.reloadBlock(x, y - 1);
      }
      game_.makeTree(x + 1, y, false, golden);
      if (Block* block = w.getBlock(x, y)) block->reload();
    }
    // Picked once, grown or not: a sapling that cannot grow now is not tried again.
    w.toGrow.remove(x, y);
  }
}

}  // namespace varnel
