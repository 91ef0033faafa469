// The stronghold walk's tests of a direction: bounds, rooms made already, crossing connectors,
// and cells outside the grid.
#include <gtest/gtest.h>

#include "worldgen/StrongholdGrid.hpp"

namespace varnel_test {

using varnel::StrongholdGrid;
using varnel::StrongholdStep;

TEST(StrongholdGrid, TheWalkStaysInsideColumns1To14AndRows1To9) {
  StrongholdGrid grid;
  EXPECT_TRUE(grid.allows(13, 8, {1, 1}, 50));
  EXPECT_FALSE(grid.allows(14, 5, {1, 0}, 50));
  EXPECT_FALSE(grid.allows(1, 5, {-1, 0}, 50));
  EXPECT_FALSE(grid.allows(5, 9, {0, 1}, 50));
  EXPECT_FALSE(grid.allows(5, 1, {0, -1}, 0));
  EXPECT_TRUE(grid.allows(5, 2, {0, -1}, 0));
}

TEST(StrongholdGrid, ARoomIsReenteredOnlyWhenFewerThanTenTriesAreLeft) {
  StrongholdGrid grid;
  grid.place(7, 9, "portal");
  grid.place(7, 8, "library", StrongholdStep{0, -1});
  EXPECT_FALSE(grid.allows(7, 8, {0, 1}, 50));
  EXPECT_FALSE(grid.allows(7, 8, {0, 1}, 10));
  EXPECT_TRUE(grid.allows(7, 8, {0, 1}, 9));
  EXPECT_TRUE(grid.hasRoom(7, 9));
  EXPECT_EQ(grid.kindAt(7, 9), std::optional<std::string>("portal"));
  EXPECT_EQ(grid.stepAt(7, 9), std::nullopt);  // the first room has no step, so it never matches
}

TEST(StrongholdGrid, AConnectorMayNotCrossOneAlreadyBuilt) {
  struct Case {
    const char* what;
    int32_t i, j;            // where the earlier room stands, from (5, 5)
    StrongholdStep made;     // the step that made it
    StrongholdStep step;     // the step tested from (5, 5)
    bool allowed;
  };
  for (const Case& c : {
           Case{"a staircase down-left over one made up-left", -1, 1, {-1, -1}, {-1, 1}, false},
           Case{"... but not over one made by the same step", -1, 1, {-1, 1}, {-1, 1}, true},
           Case{"a room made by (-1, -1) below-left", -1, -1, {-1, -1}, {-1, 1}, false},
           Case{"a hall to the left from a room made by a diagonal step", 0, 0, {1, 1}, {-1, 0}, false},
           Case{"... not from one made by a level step", 0, 0, {1, 0}, {-1, 0}, true},
           Case{"a hall to the right beside the room made by (1, 1) above-left", -1, 1, {1, 1}, {1, 0}, false},
           Case{"ladders have no crossing tests", 0, 0, {1, 1}, {0, 1}, true},
       }) {
    SCOPED_TRACE(c.what);
    StrongholdGrid grid;
    grid.place(5 + c.i, 5 + c.j, "empty", c.made);
    EXPECT_EQ(grid.allows(5, 5, c.step, 5), c.allowed);
  }
}

TEST(StrongholdGrid, CellsOutsideTheGridHoldNoRoom) {
  StrongholdGrid grid;
  grid.place(-1, 5, "library", StrongholdStep{-1, 0});
  grid.place(16, 5, "library", StrongholdStep{1, 0});
  grid.place(3, -1, "library", StrongholdStep{0, -1});
  EXPECT_FALSE(grid.hasRoom(-1, 5));
  EXPECT_FALSE(grid.hasRoom(16, 5));
  EXPECT_FALSE(grid.hasRoom(3, -1));
  EXPECT_FALSE(StrongholdGrid::inside(16, 0));
  EXPECT_TRUE(StrongholdGrid::inside(15, 10));
  // A walk forced outside: its crossing tests look outside the grid and find nothing there.
  EXPECT_FALSE(grid.allows(0, 5, {-1, 0}, 50));  // out of bounds all the same
  EXPECT_TRUE(grid.allows(1, 5, {1, 0}, 50));
}

}  // namespace varnel_test
