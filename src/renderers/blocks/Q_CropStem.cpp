/*
 * Adds to the inherited crop a facing taken from the stem's state and a bent picture beside its
 * fruit.
 */
#include "renderers/blocks/Q_CropStem.hpp"

#include "blockdata/BlockTraits.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_CropStem, "renderers.blocks.Q_CropStem");

Q_CropStem::Q_CropStem() : Q_Crop(classInfo()) {}

Q_Base& Q_CropStem::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  std::string picture = BlockTraits::cropTexture(type, blockState.wheat);
  const quorant::Dyn& side = blockState.states1;
  // Only a growth value together with a side of exactly 1 or -1 gets past this test; otherwise the
  // plain stage picture stays.
  if (!blockState.wheat.isNull() && side.isNumber() && (side.asFloat() == 1 || side.asFloat() == -1)) {
    // A stem that faces no side keeps the facing it was made with.
    facesRight = side.asFloat() == 1;
    // A stem at x 7 with side -1 looks at x 6.
    const int32_t x = blockState.x.value_or(0) + (facesRight ? 1 : -1);
    if (BlockTraits::stemAttached(type, blockState.wheat, side, openWorldCell(x, blockState.y.value_or(0))))
      picture = "crop_attached";
  }
  setTexture(type, false, picture);
  return *this;
}

}  // namespace varnel
