// The stronghold: stone-brick rooms high above the terrain, laid out by a random walk on a grid
// of room cells (StrongholdGrid) and joined by halls, ladders and staircases. The walk starts at
// the portal room on top and goes on until sixty more rooms stand.
#include <array>
#include <cmath>

#include "screens/Menu_Pause.hpp"
#include "world/World.hpp"
#include "worldgen/StrongholdGrid.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_stronghold_layout_detail {

constexpr std::array<const char*, 11> ROOM_KINDS = {"library", "empty", "empty2", "chest1",   "chest2",     "lava",
                                                    "water",   "well",  "acid",   "mob spawner", "fountain"};
// The portal room's cell and the number of rooms the walk adds below it.
constexpr int32_t PORTAL_B = 7;
constexpr int32_t PORTAL_C = 9;
constexpr int32_t MORE_ROOMS = 60;
constexpr int32_t TRIES = 50;

}  // namespace worldgen_stronghold_layout_detail

void WorldGenerator::generateStronghold() {
  using namespace worldgen_stronghold_layout_detail;
  World& w = world();
  const auto sx = static_cast<int32_t>(std::floor(w.worldWidth * 0.5 + randomNumber(-300, 200)));
  auto roomX = [sx](int32_t b) { return sx + 18 * b; };
  auto roomY = [](int32_t c) { return 150 + 10 * c; };

  StrongholdGrid grid;
  buildRoom(sx + 126, 240, 12, 6, "portal");
  grid.place(PORTAL_B, PORTAL_C, "portal");
  w.endPortal = quorant::Point(sx + 132, 249);

  int32_t b = PORTAL_B;
  int32_t c = PORTAL_C;
  int32_t rooms = 1;
  while (rooms <= MORE_ROOMS) {
    int32_t d = randomNumber(0, 7);
    // 51 tested tries; after them the last drawn direction is taken as it is.
    for (int32_t tries = TRIES; tries >= 0; --tries) {
      if (grid.allows(b, c, StrongholdGrid::DIRECTIONS[d], tries)) break;
      d = randomNumber(0, 7);
    }
    const StrongholdStep step = StrongholdGrid::DIRECTIONS[d];
    b += step.dx;
    c += step.dy;
    // A room that stands already, or a cell outside the grid, gets nothing new.
    if (grid.hasRoom(b, c) || !StrongholdGrid::inside(b, c)) continue;
    const char* kind = ROOM_KINDS[static_cast<size_t>(randomNumber(0, ROOM_KINDS.size() - 1))];
    buildRoom(roomX(b), roomY(c), 12, 6, kind);
    grid.place(b, c, kind, step);
    rooms += 1;
    const int32_t px = roomX(b - step.dx);
    const int32_t py = roomY(c - step.dy);
    if (step == StrongholdStep{1, 0}) buildHall(px + 12, py);
    else if (step == StrongholdStep{-1, 0}) buildHall(px - 6, py);
    else if (step == StrongholdStep{0, 1}) buildLadder(px + 1, py + 1);
    else if (step == StrongholdStep{0, -1}) buildLadder(px + 11, py - 9);
    else if (step == StrongholdStep{1, 1}) buildStaircase("up", px + 12, py);
    else if (step == StrongholdStep{-1, -1}) buildStaircase("up", px - 6, py - 10);
    else if (step == StrongholdStep{1, -1}) buildStaircase("down", px + 12, py);
    else buildStaircase("down", px - 6, py + 10);
  }
  generatingWorld = 3;
  setGenerationProgress(1);
}

}  // namespace varnel
