// The kinds of crafting grid a recipe is shown on: none, the inventory's 2 x 2 grid, or the
// crafting table's 3 x 3 grid. A recipe list goes with it: the grid's cells in reading order
// (left to right, then top to bottom), then the result; a null entry is an empty cell.
#pragma once

#include <cstdint>

namespace varnel {

enum class RECIPE_TYPE : int32_t { NONE = 0, SMALL_CRAFTING = 1, BIG_CRAFTING = 2 };

}  // namespace varnel
