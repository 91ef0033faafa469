/*
 * Draws dirt in one quad and the grass fringe in a second. The turn is picked at construction and
 * kept across fromBlock calls, so a cell looks the same when its cover changes.
 */
#include "renderers/blocks/Q_Dirt.hpp"

#include <cmath>

#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Dirt, "renderers.blocks.Q_Dirt");

Q_Dirt::Q_Dirt() : Q_Base(classInfo()), rotation(static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4))) {}

void Q_Dirt::update() {
  if (!textureClip || !reserveQuads(2)) return;
  // Zero turns means the plain picture, and the cast below needs 1 to 3, which become Turn values
  // 0 to 2.
  if (isItem || rotation < 1 || rotation > 3)
    writeWhole(0, *textureClip);
  else
    writeTurned(0, *textureClip, static_cast<Turn>(rotation - 1));
  // The second quad is written either way, so a fringe drawn earlier disappears once the cell is
  // bare.
  if (state == GRASS)
    writeWhole(1, Textures::getTexture(textureName(), "grass"));
  else
    writeEmpty(1);
}

Q_Base& Q_Dirt::fromBlock(const BlockState& blockState) {
  setTexture(blockState.type.value_or(""), false);
  state = !blockState.states1.isNull() && state_values::text(blockState.states1) == "1" ? GRASS : BARE;
  isItem = false;
  return *this;
}

Q_Base& Q_Dirt::fromItem(const quorant::Dyn& item) {
  const std::string type = ItemView(item).type();
  setTexture(type, true);
  isItem = true;
  state = type == "dtg" ? GRASS : BARE;
  return *this;
}

}  // namespace varnel
