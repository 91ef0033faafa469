#include "blocks/PistonRules.hpp"

#include <set>
#include <utility>

#include "blockdata/BlockTraits.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::piston_rules {

std::optional<std::vector<BlockCell>> collectPush(const WorldAccess& access, int32_t x, int32_t y, int32_t dx,
                                                  int32_t dy, int32_t pistonX, int32_t pistonY, int32_t maxBlocks) {
  using Cell = std::pair<int32_t, int32_t>;
  const Cell piston{pistonX, pistonY};
  std::vector<Cell> frontier{{x, y}};
  std::set<Cell> queued{{x, y}};
  std::set<Cell> marked;
  std::vector<BlockCell> moved;
  int32_t count = 0;
  auto waiting = [&](const Cell& c) { return queued.count(c) || marked.count(c); };
  auto queue = [&](const Cell& c) {
    frontier.push_back(c);
    queued.insert(c);
  };

  while (!frontier.empty()) {
    Cell p = frontier.back();
    frontier.pop_back();
    queued.erase(p);
    if (p == piston) continue;
    std::string id = access.getFG(p.first, p.second);
    // Air and the blocks that a push breaks end a line without counting.
    if (id == "air" || BlockTraits::pistonDrops(id)) continue;
    if (BlockTraits::pistonStops(id)) return std::nullopt;
    if (++count > maxBlocks) continue;
    marked.insert(p);
    moved.push_back({p.first, p.second});
    Cell next{p.first + dx, p.second + dy};
    if (!waiting(next)) {
      if (next == piston) return std::nullopt;
      queue(next);
    }
    if (id == "slimeb") {
      // A slime block drags its other neighbours along, but leaves the immovable ones behind.
      const Cell sides[4] = {
          {p.first - 1, p.second}, {p.first + 1, p.second}, {p.first, p.second - 1}, {p.first, p.second + 1}};
      const bool ahead[4] = {dx == -1, dx == 1, dy == -1, dy == 1};
      for (int i = 0; i < 4; ++i) {
        const Cell& q = sides[i];
        if (ahead[i] || waiting(q) || q == piston) continue;
        if (BlockTraits::pistonStops(access.getFG(q.first, q.second))) continue;
        queue(q);
      }
    }
  }
  if (count > maxBlocks) return std::nullopt;
  return moved;
}

}  // namespace varnel::piston_rules
