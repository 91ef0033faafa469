// What the redstone devices, doors and note blocks share: frame registration, the even tick, the
// tests of a neighbouring cell, sounds at the block, breaking a device whose support went, the
// redraw from a changed snapshot and the block's own light.
#pragma once

#include <cstdint>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "world/LightType.hpp"

namespace varnel {

class Block;
class BlockState;
class World;

namespace redstone_shared {

// The block takes part in its chunk's frame events.
void registerFrames(Block& block);
// Signal devices act on frames whose world tick is even.
bool evenTick(const Block& block);
// "walkThroughBlock" is exactly true (air, dust, levers, torches ...); anything else is solid.
bool walkThrough(const World& world, int32_t x, int32_t y);
bool holdsDust(const World& world, int32_t x, int32_t y);
// A reader's test: the cell's strength is not 0.
bool powered(const World& world, int32_t x, int32_t y);
// A sound at the block's cell, heard from the player.
void playSound(Block& block, std::string_view name);
// Breaks the block with its drops, as the world (not the hand) does. This replaces the block's
// object: the caller reads nothing of it afterwards.
void breakBlock(Block& block);
// Stores the snapshot and, when the block is drawn, redraws it from it.
void redraw(Block& block, const BlockState& state);
// The cell's own entry as the renderers take it: the entry when it has the entry's form, else null.
quorant::Dyn ownEntry(const Block& block);
// The block's light under its position key at the centre of its cell, on or off.
void setLight(Block& block, bool on, LightType type);
// The frame event of levers, buttons and torches: the base frame event, then the signal update
// on even ticks.
void attachedFrameEvent(Block& block);

}  // namespace redstone_shared
}  // namespace varnel
