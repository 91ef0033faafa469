/*
 * Shows a crop's growth picture, mirrored or not by a facing that belongs to the renderer. The
 * facing is drawn once at construction, so redrawing or growing does not flip the plant.
 */
#include "renderers/blocks/Q_Crop.hpp"

#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Crop, "renderers.blocks.Q_Crop");

Q_Crop::Q_Crop() : Q_Crop(classInfo()) {}
// Both constructors end here, so a derived stem also starts with a random facing.
Q_Crop::Q_Crop(const quorant::ClassInfo* cls) : Q_Foliage(cls), facesRight(quorant::Random::uniform() < 0.5) {}

void Q_Crop::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (facesRight)
    writeWhole(0, *textureClip);
  else
    writeMirrored(0, *textureClip);
}

Q_Base& Q_Crop::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  setTexture(type, false, BlockTraits::cropTexture(type, blockState.wheat));
  return *this;
}

Q_Base& Q_Crop::fromItem(const quorant::Dyn& item) {
  setTexture(ItemView(item).type(), true, "crop_0");
  return *this;
}

}  // namespace varnel
