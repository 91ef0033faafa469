// The pieces the stronghold is assembled from: walled rooms of several kinds, short corridors
// with doors, ladder shafts and stepped passages between rooms ten rows apart. Each piece
// overwrites whatever stood in its cells.
#include <array>

#include "world/World.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace varnel {

namespace worldgen_stronghold_detail {

struct Offset {
  int32_t dx;
  int32_t dy;
};

// The passages, as offsets from (x, y): bricks first, then air, each in list order.
constexpr std::array<Offset, 29> STAIRS_UP_BRICKS{{{1, 0},  {2, 0},  {2, 1},  {2, 2},  {3, 2}, {3, 3}, {3, 4}, {4, 4},
                                                   {4, 5},  {4, 6},  {5, 6},  {5, 7},  {5, 8}, {6, 8}, {6, 9}, {6, 10},
                                                   {1, 5},  {1, 6},  {1, 7},  {2, 7},  {2, 8}, {2, 9}, {3, 9}, {3, 10},
                                                   {3, 11}, {4, 11}, {4, 12}, {4, 13}, {5, 13}}};
// The cell (6, 1) opens the row above the lower room's floor at the far end too; the last four
// cells open both doorways again.
constexpr std::array<Offset, 28> STAIRS_UP_AIR{{{0, 1},  {0, 2}, {1, 1},  {1, 2},  {1, 3}, {1, 4},  {2, 3},
                                                {2, 4},  {2, 5}, {2, 6},  {3, 5},  {3, 6}, {3, 7},  {3, 8},
                                                {4, 7},  {4, 8}, {4, 9},  {4, 10}, {5, 9}, {5, 10}, {5, 11},
                                                {5, 12}, {6, 1}, {6, 12}, {0, 1},  {0, 2}, {6, 11}, {6, 12}}};
constexpr std::array<Offset, 28> STAIRS_DOWN_BRICKS{{{0, -1},  {0, -2}, {1, -2}, {1, -3}, {1, -4}, {2, -4}, {2, -5},
                                                     {2, -6},  {3, -6}, {3, -7}, {3, -8}, {4, -8}, {4, -9}, {4, -10},
                                                     {5, -10}, {1, 3},  {2, 3},  {2, 2},  {2, 1},  {3, 1},  {3, 0},
                                                     {3, -1},  {4, -1}, {4, -2}, {4, -3}, {5, -3}, {5, -4}, {5, -5}}};
constexpr std::array<Offset, 24> STAIRS_DOWN_AIR{
    {{0, 1},  {0, 2},  {1, -1}, {1, 0},  {1, 1},  {1, 2},  {2, -3}, {2, -2}, {2, -1}, {2, 0},  {3, -5}, {3, -4},
     {3, -3}, {3, -2}, {4, -7}, {4, -6}, {4, -5}, {4, -4}, {5, -9}, {5, -8}, {5, -7}, {5, -6}, {6, -9}, {6, -8}}};

// A torch's first state says how it is mounted: 1 standing, 2 and 3 on a wall.
constexpr int32_t TORCH_STANDING = 1;
constexpr int32_t TORCH_WALL_LEFT = 2;
constexpr int32_t TORCH_WALL_RIGHT = 3;

void fillRow(World& w, int32_t fromX, int32_t toX, int32_t y, std::string_view id) {
  for (int32_t x = fromX; x <= toX; ++x) w.setFG(x, y, id);
}

void torch(World& w, int32_t x, int32_t y, int32_t mount) {
  w.setFG(x, y, "th");
  w.states.set(x, y, quorant::Dyn(mount));
}

template <size_t N>
void writeAll(World& w, int32_t x, int32_t y, const std::array<Offset, N>& cells, std::string_view id) {
  for (const Offset& o : cells) w.setFG(x + o.dx, y + o.dy, id);
}

}  // namespace worldgen_stronghold_detail

void WorldGenerator::buildRoom(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view kind) {
  using namespace worldgen_stronghold_detail;
  World& w = world();
  const int32_t x2 = x + width;
  const int32_t y2 = y + height;
  const bool spawnerRoom = kind == "mob spawner";
  const bool empty2 = kind == "empty2";
  const bool library = kind == "library";
  for (int32_t column = x; column <= x2; ++column) {
    // Webs grow slightly likelier towards the ceiling: the chance counter drops row by row.
    int32_t t = 50;
    for (int32_t row = y; row <= y2; ++row, --t) {
      if (column == x || column == x2 || row == y || row == y2) {
        if (spawnerRoom)
          w.setFG(column, row, row == y ? "ms" : "cs");
        else if (empty2)
          w.setFG(column, row, randomNumber(0, 2) != 0 ? "ms" : "cs");
        else
          w.setFG(column, row, "sb");
        continue;
      }
      bool web = randomNumber(0, t) == 1;
      if (!web && library) web = randomNumber(0, 5) == 1;
      w.setFG(column, row, web ? "web" : "air");
    }
  }
  if (library) {
    for (int32_t c = x + 2; c <= x + 10; c += 2)
      for (int32_t row : {y + 5, y + 4, y + 3}) w.setFG(c, row, "books");
    for (int32_t c = x + 2; c <= x + 10; c += 2)
      for (int32_t row : {y + 2, y + 1}) w.setFG(c, row, "bdbooks");
    torch(w, x + 3, y + 4, TORCH_WALL_LEFT);
    torch(w, x + 9, y + 4, TORCH_WALL_RIGHT);
  } else if (kind == "chest1") {
    fillRow(w, x + 4, x + 8, y + 5, "sb");
    fillRow(w, x + 4, x + 8, y + 1, "sb");
    w.setFG(x + 6, y + 2, "chest");
    prizeChest(x + 6, y + 2);
    w.setFG(x + 5, y + 2, "sb");
    w.setFG(x + 7, y + 2, "sb");
    torch(w, x + 5, y + 3, TORCH_STANDING);
    torch(w, x + 7, y + 3, TORCH_STANDING);
  } else if (kind == "fountain") {
    w.setFG(x + 6, y + 4, "wr");
    w.setFG(x + 4, y + 1, "sb");
    w.setFG(x + 8, y + 1, "sb");
  } else if (spawnerRoom) {
    fillRow(w, x + 5, x + 7, y + 1, "ms");
    w.setFG(x + 6, y + 2, "mobSpawner");
  } else if (kind == "lava" || kind == "acid") {
    // The pool takes the floor row's place; a layer of brick goes under it.
    fillRow(w, x + 3, x + 9, y, kind == "lava" ? "la" : "ad");
    fillRow(w, x + 2, x + 10, y - 1, "sb");
  } else if (kind == "portal") {
    fillRow(w, x + 2, x + 10, y + 1, "sb");
    fillRow(w, x + 3, x + 9, y + 2, "pf");
  }
}

void WorldGenerator::buildHall(int32_t x, int32_t y) {
  using namespace worldgen_stronghold_detail;
  World& w = world();
  if (randomNumber(0, 2) == 1) {
    // A low hall, with a door at each end more often than not.
    fillRow(w, x + 1, x + 5, y, "sb");
    fillRow(w, x + 1, x + 5, y + 3, "sb");
    for (int32_t column = x; column <= x + 6; ++column) {
      w.setFG(column, y + 1, "air");
      w.setFG(column, y + 2, "air");
    }
    // An iron door stands one column in, between two pressure plates; a wooden one at the end.
    auto door = [&](int32_t ironColumn, int32_t woodColumn) {
      if (randomNumber(0, 3) == 1) return;
      if (randomNumber(0, 2) == 1) {
        w.setFG(ironColumn, y + 1, "idr3");
        w.setFG(ironColumn, y + 2, "idr4");
        w.setFG(ironColumn - 1, y + 1, "pp");
        w.setFG(ironColumn + 1, y + 1, "pp");
      } else {
        w.setFG(woodColumn, y + 1, "dr3");
        w.setFG(woodColumn, y + 2, "dr4");
      }
    };
    door(x + 5, x + 6);
    door(x + 1, x);
  } else {
    fillRow(w, x + 1, x + 5, y, "sb");
    fillRow(w, x + 1, x + 5, y + 6, "sb");
    for (int32_t column = x; column <= x + 6; ++column)
      for (int32_t row = y + 1; row <= y + 5; ++row) w.setFG(column, row, "air");
  }
}

void WorldGenerator::buildLadder(int32_t x, int32_t y) {
  World& w = world();
  for (int32_t row = y; row <= y + 10; ++row) w.setFG(x, row, "ladder");
  for (int32_t row = y + 6; row <= y + 8; ++row) {
    w.setFG(x - 1, row, "sb");
    w.setFG(x + 1, row, "sb");
  }
}

void WorldGenerator::buildStaircase(std::string_view direction, int32_t x, int32_t y) {
  using namespace worldgen_stronghold_detail;
  World& w = world();
  if (direction == "up") {
    writeAll(w, x, y, STAIRS_UP_BRICKS, "sb");
    writeAll(w, x, y, STAIRS_UP_AIR, "air");
  } else if (direction == "down") {
    writeAll(w, x, y, STAIRS_DOWN_BRICKS, "sb");
    writeAll(w, x, y, STAIRS_DOWN_AIR, "air");
  }
}

}  // namespace varnel
