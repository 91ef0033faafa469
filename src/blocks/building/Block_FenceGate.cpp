#include "blocks/building/Block_FenceGate.hpp"

#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_FenceGate, "blocks.Block_FenceGate");

Block_FenceGate::Block_FenceGate() : Block_Fence(classInfo()) {}

void Block_FenceGate::init() {
  registerFrameEvents();
  // A state loaded with the world stays.
  if (world && !world->states.has(x, y)) world->states.set(x, y, quorant::Dyn(false));
}

void Block_FenceGate::useEvent() {
  if (!world) return;
  const bool open = !isOpen(world->states.get(x, y));
  world->states.set(x, y, quorant::Dyn(open));
  // The drawing follows in the next frame step.
  if (access) access->requestSound(open ? "dooropen" : "doorclose", x - world->worldX, -y - world->worldY);
}

}  // namespace varnel
