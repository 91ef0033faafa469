// The mobs the pointer is on, as the player's hits, uses, feeding and placing ask for them, and
// the falling blocks in a box. The world screen's methods of the same names forward to these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnel {

class GameShared;

namespace mob_queries {

// A living mob under the pointer, within four blocks of the player and in sight of the player's
// eyes (an ender dragon within seven, through walls, with its body near the pointer), at most
// once every 15 frames (gCMTimer) and only while a button is held.
std::optional<std::string> getClosestMob(GameShared& game);
// A mob under the pointer and in sight that can breed now with the held kind (any kind when
// empty), among those the entity pass has given a view.
std::optional<std::string> getBreedableMob(GameShared& game, std::string_view heldType);
// A baby under the pointer and in sight that the held kind grows (any kind when empty).
std::optional<std::string> getGrowableMob(GameShared& game, std::string_view heldType);
// The id of a falling block whose square overlaps the box (entity coordinates), or none.
std::optional<std::string> fallingBlockCollision(const GameShared& game, double x, double y, double width,
                                                 double height);

}  // namespace mob_queries
}  // namespace varnel
