// The stronghold walk's tests: bounds, rooms already made, and connectors that would cross.
#include "worldgen/StrongholdGrid.hpp"

#include <array>

namespace varnel {

namespace stronghold_grid_detail {

// A test on the room at (b + i, c + j): it matches when that room was made by the step (p, q),
// or, for a "not" test, by a step (p, anything but q).
struct CrossingTest {
  int32_t i;
  int32_t j;
  int32_t p;
  int32_t q;
  bool notQ;
};

struct CrossingRow {
  StrongholdStep step;
  std::array<CrossingTest, 6> tests;
};

// A diagonal or level step fails when any of its tests matches: the new connector would cut
// through a staircase or hall already built there. Vertical steps (ladders) have no tests.
constexpr std::array<CrossingRow, 6> CROSSINGS{{
    {{-1, 1}, {{{-1, 1, -1, 1, true}, {-1, 0, -1, 1, true}, {0, 1, 1, -1, true}, {0, 0, 1, -1, true},
                {-1, -1, -1, -1, false}, {0, 2, 1, 1, false}}}},
    {{-1, -1}, {{{-1, -1, -1, -1, true}, {-1, 0, -1, -1, true}, {0, -1, 1, 1, true}, {0, 0, 1, 1, true},
                 {-1, 1, -1, 1, false}, {0, -2, 1, -1, false}}}},
    {{1, 1}, {{{1, 1, 1, 1, true}, {1, 0, 1, 1, true}, {0, 1, -1, -1, true}, {0, 0, -1, -1, true},
               {1, -1, 1, -1, false}, {0, 2, -1, 1, false}}}},
    {{1, -1}, {{{1, -1, 1, -1, true}, {1, 0, 1, -1, true}, {0, -1, -1, 1, true}, {0, 0, -1, 1, true},
                {1, 1, 1, 1, false}, {0, -2, -1, -1, false}}}},
    {{-1, 0}, {{{0, 0, 1, 0, true}, {-1, 0, -1, 0, true}, {0, 1, 1, 1, false}, {-1, 1, -1, 1, false},
                {-1, -1, -1, -1, false}, {0, -1, 1, -1, false}}}},
    {{1, 0}, {{{0, 0, 1, 0, true}, {1, 0, 1, 0, true}, {0, 1, -1, 1, false}, {-1, 1, 1, 1, false},
               {1, -1, 1, -1, false}, {0, -1, -1, -1, false}}}},
}};

// The walk may step into a room it has made only once this few tries are left.
constexpr int32_t REENTER_BELOW_TRIES = 10;

}  // namespace stronghold_grid_detail

std::optional<StrongholdStep> StrongholdGrid::stepAt(int32_t b, int32_t c) const {
  auto it = rooms_.find({b, c});
  if (it == rooms_.end()) return std::nullopt;
  return it->second.step;
}

std::optional<std::string> StrongholdGrid::kindAt(int32_t b, int32_t c) const {
  auto it = rooms_.find({b, c});
  if (it == rooms_.end()) return std::nullopt;
  return it->second.kind;
}

void StrongholdGrid::place(int32_t b, int32_t c, std::string kind, std::optional<StrongholdStep> step) {
  if (!inside(b, c)) return;
  rooms_[{b, c}] = Room{std::move(kind), step};
}

bool StrongholdGrid::allows(int32_t b, int32_t c, StrongholdStep step, int32_t tries) const {
  using namespace stronghold_grid_detail;
  const int32_t nb = b + step.dx;
  const int32_t nc = c + step.dy;
  if (nb < 1 || nb > 14 || nc < 1 || nc > 9) return false;
  if (hasRoom(nb, nc) && tries >= REENTER_BELOW_TRIES) return false;
  for (const CrossingRow& row : CROSSINGS) {
    if (row.step != step) continue;
    for (const CrossingTest& t : row.tests) {
      std::optional<StrongholdStep> made = stepAt(b + t.i, c + t.j);
      if (!made || made->dx != t.p) continue;
      if (t.notQ ? made->dy != t.q : made->dy == t.q) return false;
    }
  }
  return true;
}

}  // namespace varnel
