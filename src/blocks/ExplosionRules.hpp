// Explosions.
//
// For now the smallest blast: the block at the centre is removed (never a liquid nor bedrock,
// obsidian, portal stone or an end portal frame) and, with fire, the emptied cell catches fire
// when a neighbour can burn. The blast's range, its drops, the hurt player and mobs and the lit
// TNT around come with the explosions subsystem.
#pragma once

#include <cstdint>

namespace varnel {

class WorldAccess;

namespace explosion_rules {

// A blast of a power at a cell; with setsFire the emptied cell catches fire.
void explode(WorldAccess& access, int32_t x, int32_t y, double power, bool setsFire);

}  // namespace explosion_rules
}  // namespace varnel
