// What the container and work blocks share: the title a custom name gives their screens, the
// redraw of a furnace or brewing stand after the world's step changed its state, and the
// contents of a cauldron or composter shown while the pointer rests on it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

class Block;
class BlockState;
class CellMap;
class World;

namespace container_blocks {

// The custom name a position's first state holds, as text; "" without one.
std::string customName(const quorant::Dyn& state);

// The position's contents in one of the world's maps (a chest's list, a furnace's or stand's work
// record): a position whose snapshot has them (loaded, moved with its snapshot) keeps them;
// otherwise `fresh` makes them, stored in the map and the snapshot alike.
void keepOrMake(Block& block, CellMap World::*map, quorant::Dyn BlockState::*field,
                const std::function<quorant::Dyn()>& fresh);

// The use of a container: while no inventory frame is open, its frame opens on the container
// (`key` written into the screen's field `which`: chest, smelter or brewer), titled by the
// position's custom name when `named`.
void openContainer(Block& block, int32_t frame, std::optional<std::string> InventoryFrameRequest::*which,
                   std::string key, bool named);

// The drawn block follows the position's state (the furnace's flame, the stand's bottles): the
// snapshot takes the state the world holds now and the renderer is made again from it. Nothing
// before the block was first drawn.
void redrawFromWorldState(Block& block);

// The vessel's contents: `fill` of the cell's height, shown or hidden (the cauldron's renderer
// draws both the cauldron and the composter). Nothing before the block was first drawn.
void showContents(Block& block, double fill, bool exposed);
void setFill(Block& block, double fill);
void hideContents(Block& block);

}  // namespace container_blocks
}  // namespace varnel
