// Explosions: the blocks a blast breaks, lights and sets on fire around its centre.
//
// The whole explosion is the world screen's Game::explode (sound, particles, the hurt mobs and
// player, the pushed carts, falling blocks and balloons); these are its block steps.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

class WorldAccess;

namespace explosion_rules {

// Blocks that no blast breaks (with every liquid): barrier, bedrock and obsidian with their
// stairs and slabs, portal stone, the end portal frame and the obsidian backdrop.
bool isBlastProof(std::string_view id);

// The blast's block damage round the centre (x, y) in cells (y upward) of a power: nothing when
// water touches the centre; else the centre cell breaks (unless blast-proof) and each other
// block within the power's reach breaks with chance 3/4, TNT being lit instead (its fuse
// 12 to 60 frames from going off); with fire, the air cells of the square beside a block that
// burns catch fire. Broken blocks drop as if the world broke them. The square keeps to the block
// grid's bounds.
void breakBlocks(WorldAccess& access, double x, double y, double power, bool fire);

}  // namespace explosion_rules
}  // namespace varnel
