/*
 * Draws a bed as frames with tinted sheets over them, in one of two forms. fromBlock and fromItem
 * choose the clips and set isItem, and update follows that flag. The forms need two and four
 * quads, so the count of quads held tells which form was drawn last.
 */
#include "renderers/blocks/Q_Bed.hpp"

#include "items/ItemView.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Bed, "renderers.blocks.Q_Bed");

Q_Bed::Q_Bed() : Q_Base(classInfo()) {}

void Q_Bed::update() {
  if (isItem)
    updateItem();
  else
    updateBlock();
}

// A value that names no table colour leaves colorUV as it is; while colorUV is empty the sheets
// are drawn without a tint.
void Q_Bed::takeColor(const quorant::Dyn& value) {
  if (std::optional<std::string> name = tableColorName(value)) colorUV = tableColorValues(*name).at("color");
}

Q_Base& Q_Bed::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  setBlockTextureID(type, false);
  takeColor(blockState.states1);
  const std::string side = type == "bed1" ? "left" : "right";
  textureClip = Textures::getTexture(textureName(), "frame_" + side);
  textureClipSheets = Textures::getTexture(textureName(), "sheets_" + side);
  isItem = false;
  return *this;
}

Q_Base& Q_Bed::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), true);
  takeColor(itemVariant(item));
  textureClip = Textures::getTexture(textureName(), "frame_left");
  textureClipSheets = Textures::getTexture(textureName(), "sheets_left");
  textureClip2 = Textures::getTexture(textureName(), "frame_right");
  textureClipSheets2 = Textures::getTexture(textureName(), "sheets_right");
  isItem = true;
  return *this;
}

// A renderer holding 2 quads from a placed half and asked for the item's 4 gives the 2 back before
// reserving. With an equal count, or none held yet, nothing is destroyed.
bool Q_Bed::reserveForm(int32_t n) {
  if (!quadPositions.empty() && quadPositions.size() != static_cast<size_t>(n)) destroy();
  return reserveQuads(n);
}

void Q_Bed::updateBlock() {
  if (!textureClip || !textureClipSheets || !reserveForm(2)) return;
  const quorant::QuadPoolEntity::AttribValues sheets{{"color", colorUV}};
  writeWhole(0, *textureClip);
  writeWhole(1, *textureClipSheets, colorUV.empty() ? nullptr : &sheets);
}

void Q_Bed::updateItem() {
  if (!textureClip || !textureClipSheets || !textureClip2 || !textureClipSheets2 || !reserveForm(4)) return;
  const quorant::QuadPoolEntity::AttribValues sheets{{"color", colorUV}};
  const quorant::QuadPoolEntity::AttribValues* tint = colorUV.empty() ? nullptr : &sheets;
  // For a cell at (3, 5) the halves start at (3, 5.25) and (3.5, 5.25), each half a cell square,
  // which leaves a quarter cell free above and below.
  const quorant::Vector3 left(destination.x, destination.y + 0.25, 0);
  const quorant::Vector3 right(destination.x + 0.5, destination.y + 0.25, 0);
  const quorant::Point half(0.5, 0.5);
  writeAt(0, left, *textureClip, false, half);
  writeAt(1, right, *textureClip2, false, half);
  writeAt(2, left, *textureClipSheets, false, half, nullptr, tint);
  writeAt(3, right, *textureClipSheets2, false, half, nullptr, tint);
}

}  // namespace varnel
