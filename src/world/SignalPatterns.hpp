// The cells that a signal source powers around itself, with the direction each one's entry
// carries, for writing them and for withdrawing them (also when the source is removed).
//
// A pattern is walked in its fixed order. Some cells count only when a neighbour holds dust
// ("rsd") or is solid, tested when the walk reaches them; a torch also clears the cell under a
// neighbour that is not dust. The cells are in RemovalSignals.cpp.
#pragma once

#include <cstdint>

namespace varnel {

class World;

namespace signal_patterns {

enum class Pattern : uint8_t {
  // A lever or button standing on the block below, and every pressure plate.
  STANDING,
  // A lever or button on the side of the block to its left (mount 2) or right (mount 3).
  LEFT_WALL,
  RIGHT_WALL,
  // A redstone torch standing, on a wall to its left, on a wall to its right.
  TORCH_STANDING,
  TORCH_LEFT_WALL,
  TORCH_RIGHT_WALL,
};

// The mount of a torch, button or lever at a cell: 2 on the block to the left, 3 on the block to
// the right, 0 for anything else (standing on the block below).
int32_t mountOf(const World& world, int32_t x, int32_t y);
// The cell a device of that mount hangs on.
struct Support {
  int32_t x;
  int32_t y;
};
Support supportOf(int32_t mount, int32_t x, int32_t y);
Pattern switchPattern(int32_t mount);
Pattern torchPattern(int32_t mount);

// Writes full-strength entries over whatever the cells hold; a torch's cell under a neighbour
// that is not dust loses its entry instead.
void write(World& world, int32_t x, int32_t y, Pattern pattern);
// Removes the entries of the pattern's cells: all of them, or only those of full strength.
void withdraw(World& world, int32_t x, int32_t y, Pattern pattern, bool fullStrengthOnly);

}  // namespace signal_patterns
}  // namespace varnel
