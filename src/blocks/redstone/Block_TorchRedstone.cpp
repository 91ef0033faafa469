/*
 * Turns the signal of the cell it is mounted on into its opposite: no signal there writes the
 * mount's pattern of cells, any signal withdraws it. The shared attached-device frame event drives
 * updateSignal, which settles the signal entries first, then the support, then the drawing and the
 * light.
 */
#include "blocks/redstone/Block_TorchRedstone.hpp"

#include "blocks/redstone/RedstoneShared.hpp"
#include "renderers/blocks/Q_TorchRedstone.hpp"
#include "world/BlockState.hpp"
#include "world/SignalPatterns.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_TorchRedstone, "blocks.Block_TorchRedstone");

Block_TorchRedstone::Block_TorchRedstone() : Block(classInfo()) {}

void Block_TorchRedstone::init() { redstone_shared::registerFrames(*this); }

void Block_TorchRedstone::frameEvent() { redstone_shared::attachedFrameEvent(*this); }

void Block_TorchRedstone::updateSignal() {
  if (!world) return;
  const int32_t mount = signal_patterns::mountOf(*world, x, y);
  const signal_patterns::Support support = signal_patterns::supportOf(mount, x, y);
  const bool burns = world->getSignal(support.x, support.y) == 0;
  if (burns) signal_patterns::write(*world, x, y, signal_patterns::torchPattern(mount));
  // The support test comes after the writes: a torch losing its support writes once more.
  if (redstone_shared::walkThrough(*world, support.x, support.y)) {
    // Breaking replaces this object in its cell, so the drawing and light steps below must not run
    // after it.
    redstone_shared::breakBlock(*this);
    return;
  }
  if (!burns) abortSignalz();
  if (auto* torch = dynamic_cast<Q_TorchRedstone*>(renderer.get())) {
    quorant::Ref<Q_Base> held = renderer;
    const bool was = torch->powered;
    BlockState state = get_blockState();
    state.hasSignal = redstone_shared::ownEntry(*this);
    set_blockState(state);
    torch->fromBlock(get_blockState());
    // The snapshot is refreshed on each pass, but the drawing is updated only when powered has
    // flipped.
    if (torch->powered != was) torch->update();
  }
  // The light follows the flame also while the torch is not drawn.
  redstone_shared::setLight(*this, burns, LightType::BLOCK);
}

void Block_TorchRedstone::abortSignalz() {
  if (!world) return;
  signal_patterns::withdraw(*world, x, y, signal_patterns::torchPattern(signal_patterns::mountOf(*world, x, y)), true);
}

}  // namespace varnel
