/*
 * Every trigger ends in useEvent2, which takes the pitch from the world's states and the
 * instrument from the block below; only a use passes true and so moves the pitch.
 */
#include "blocks/redstone/Block_NoteBlock.hpp"

#include <string>

#include "blockdata/BlockTraits.hpp"
#include "blocks/redstone/RedstoneShared.hpp"
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_NoteBlock, "blocks.Block_NoteBlock");

Block_NoteBlock::Block_NoteBlock() : Block(classInfo()) {}

void Block_NoteBlock::init() {
  redstone_shared::registerFrames(*this);
  if (!world) return;
  if (!world->states.has(x, y)) world->states.set(x, y, quorant::Dyn(1));
  // Power already present counts as seen, so a block created in a powered cell stays silent until
  // the signal goes and returns.
  hasSignal = redstone_shared::powered(*world, x, y);
}

void Block_NoteBlock::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  if (!redstone_shared::powered(*world, x, y)) {
    hasSignal = false;
    return;
  }
  if (hasSignal) return;
  hasSignal = true;
  useEvent2(false);
}

void Block_NoteBlock::punchEvent() {
  if (!mining) useEvent2(false);
}

void Block_NoteBlock::useEvent() { useEvent2(true); }

void Block_NoteBlock::useEvent2(bool step) {
  if (!world) return;
  // A pitch that is no number (a damaged save) counts as 1.
  const quorant::Dyn stored = world->states.get(x, y);
  int32_t pitch = stored.isNumber() ? static_cast<int32_t>(stored.asFloat()) : 1;
  if (step) {
    // 24 goes to 25, while 25 would give 26 and wraps to 1.
    pitch = pitch + 1 > 25 ? 1 : pitch + 1;
    world->states.set(x, y, quorant::Dyn(pitch));
  }
  const std::string_view instrument = BlockTraits::noteInstrument(world->getFG(x, y - 1));
  const bool tuned = instrument == "bass" || instrument == "piano";
  // Bass and piano name a sound per pitch, as in "piano5"; the others play under their bare name
  // whatever the pitch.
  redstone_shared::playSound(*this, tuned ? quorant::cat(instrument, pitch) : std::string(instrument));
}

}  // namespace varnel
