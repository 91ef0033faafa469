// Where a tooltip box goes so that the whole of it stays in the window: every box of the game
// (an item's in the inventory screens, the world screen's bottom and right boxes, the title
// screen's) is placed by its own rule near the pointer, and then through this.
#pragma once

#include <optional>

#include "quorant/Point.hpp"

namespace varnel::tooltip_place {

// The top-left corner for a box of `size` pixels that its rule puts at `at`, in an area of
// `area` pixels from (0, 0). A box that crosses the top or the bottom edge and lies on one side
// of the pointer's row `pointerY` goes to the other side of it, when it fits there; then the box
// moves in along each axis as far as it must. A box larger than the area starts at its top or
// left edge, so the start of its text shows.
quorant::Point inside(const quorant::Point& at, const quorant::Point& size, const quorant::Point& area,
                      std::optional<double> pointerY = std::nullopt);

}  // namespace varnel::tooltip_place
