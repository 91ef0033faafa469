// The player's small state in the world: whether it rides something, and the game mode with the
// flying it allows. The world screen's isRiding and setGamemode are these.
#pragma once

#include <cstdint>

namespace varnel {

class World;

namespace player_state {

// Whether the player rides a vehicle or a mob. A vehicle placed this frame has its record but no
// view yet (the entity pass makes views after the player's step), so the record maps of what can
// be ridden are asked as well as the views. A dangling id (the record was removed) reads as not
// riding.
bool isRiding(const World& world);
// Sets the game mode: spectators fly; survival and adventure players do not; creative keeps
// what it had.
void setGamemode(World& world, int32_t gamemode);

}  // namespace player_state
}  // namespace varnel
