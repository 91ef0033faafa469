/*
 * Draws a stem from its stage, the side its fruit was set on and whether that fruit still stands
 * there. A frame plants a fresh stem, works out the attachment, redraws if anything shown has
 * changed, and ends with Block_Crop's soil and light test. The attachment is worked out from the
 * snapshot, so a stage or side newly changed in the world's maps affects it one frame later.
 */
#include "blocks/plants/Block_CropStem.hpp"

#include "blocks/plants/Block_Crop.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_CropStem, "blocks.Block_CropStem");

namespace crop_stem_detail {
constexpr int32_t GROWN = 7;
int32_t intOr0(const quorant::Dyn& v) { return v.isNumber() ? v.asInt() : 0; }
}  // namespace crop_stem_detail

Block_CropStem::Block_CropStem() : Block(classInfo()) {}

void Block_CropStem::init() {
  registerFrameEvents();
  lastWheat = crop_stem_detail::intOr0(get_blockState().wheat);
  lastState = crop_stem_detail::intOr0(get_blockState().states1);
  quorant::Dyn fruit = getBlockData("associatedCropBlock");
  associatedCropBlock = fruit.isString() ? fruit.asString() : std::string();
}

void Block_CropStem::frameEvent() {
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  Block_Crop::plantIfFresh(*this);
  if (!world) return;

  // Only a grown stem that has set its fruit can be attached to it.
  const BlockState& shown = get_blockState();
  hasAssociatedBlock = false;
  if (crop_stem_detail::intOr0(shown.wheat) == crop_stem_detail::GROWN && shown.states1.isNumber()) {
    const double side = shown.states1.asFloat();
    // The side is a column offset: a stem at x = 10 with -1 looks at column 9. Any other value,
    // such as the 0 stored for a missing entry, leaves the stem unattached.
    if (side == -1 || side == 1) {
      const std::string& beside = world->getFG(x + static_cast<int32_t>(side), y);
      hasAssociatedBlock = !associatedCropBlock.empty() && beside == associatedCropBlock;
    }
  }

  const quorant::Dyn* stage = world->wheat.find(x, y);
  const quorant::Dyn* facing = world->states.find(x, y);
  // Two numbers are compared by value, so 3 and 3.0 count as the same.
  auto differs = [](const quorant::Dyn* now, const quorant::Dyn& was) {
    if (!now) return !was.isNull();
    if (now->isNumber() && was.isNumber()) return now->asFloat() != was.asFloat();
    return !now->deepEquals(was);
  };
  if (differs(stage, shown.wheat) || differs(facing, shown.states1) ||
      hasAssociatedBlock != lastHasAssociatedBlock) {
    lastWheat = stage ? crop_stem_detail::intOr0(*stage) : 0;
    lastState = facing ? crop_stem_detail::intOr0(*facing) : 0;
    // The snapshot is brought up to date before the redraw, which draws from it.
    BlockState& snapshot = editBlockState();
    snapshot.wheat = quorant::Dyn(lastWheat);
    snapshot.states1 = quorant::Dyn(lastState);
    lastHasAssociatedBlock = hasAssociatedBlock;
    redrawFromSnapshot();
  }
  Block_Crop::breakWithoutSoilOrLight(*this);
}

}  // namespace varnel
