// The room cells of the stronghold's random walk: 16 columns (b from 0 to 15) of rows (c from 0
// up), each cell empty or holding the room the walk made there, with the step that made it.
//
// The walk tests each direction against this grid: it stays inside columns 1 to 14 and rows 1 to
// 9, keeps out of rooms it has made while it still has many tries left, and never lets a
// connector cross one already built. A cell outside the grid (a forced move can lead there)
// holds no room and can hold none.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace varnel {

struct StrongholdStep {
  int32_t dx = 0;
  int32_t dy = 0;
  bool operator==(const StrongholdStep&) const = default;
};

class StrongholdGrid {
 public:
  static constexpr int32_t COLUMNS = 16;

  // The eight directions of the walk, in the order a draw of 0 to 7 picks them.
  static constexpr StrongholdStep DIRECTIONS[8] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1},
                                                   {1, 0}, {0, 1},   {-1, 0}, {0, -1}};

  // Whether a cell can hold a room at all.
  static bool inside(int32_t b, int32_t c) { return b >= 0 && b < COLUMNS && c >= 0; }
  // Whether the cell holds a room.
  bool hasRoom(int32_t b, int32_t c) const { return rooms_.contains({b, c}); }
  // The step that made the room of a cell; none for an empty cell and for the first room.
  std::optional<StrongholdStep> stepAt(int32_t b, int32_t c) const;
  // The kind of the room of a cell; none for an empty cell.
  std::optional<std::string> kindAt(int32_t b, int32_t c) const;
  // Records a room (ignored outside the grid); the first room has no step.
  void place(int32_t b, int32_t c, std::string kind, std::optional<StrongholdStep> step = std::nullopt);
  // Whether the walk may take the step from (b, c) with this many tries left.
  bool allows(int32_t b, int32_t c, StrongholdStep step, int32_t tries) const;

 private:
  struct Room {
    std::string kind;
    std::optional<StrongholdStep> step;
  };
  std::map<std::pair<int32_t, int32_t>, Room> rooms_;
};

}  // namespace varnel
