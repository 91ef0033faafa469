#include "renderers/blocks/Q_Liquid.hpp"

#include <cmath>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Liquid, "renderers.blocks.Q_Liquid");

Q_Liquid::Q_Liquid() : Q_Base(classInfo()) {}

void Q_Liquid::update() {
  if (!textureClip || !entity) return;
  const int32_t tick = access ? access->get_tick() : 0;
  if (!quadPositions.empty() && !isItem && tick % 4 != 0) return;
  reserveQuads(1);
  const quorant::Rectangle& clip = *textureClip;
  if (isItem) {
    entity->updateQuad(quadPositions[0], destination, quorant::Point(clip.x, clip.y),
                       quorant::Point(clip.get_width() / 5, clip.get_height() / 5), quorant::Point(1, 1));
    return;
  }
  const double dl = BlockTraits::liquidSurfaceDrop(water.get(0).asFloat(), liquidStates);
  const double dr = BlockTraits::liquidSurfaceDrop(water.get(1).asFloat(), liquidStates);
  // The remainders keep the dividend's sign: the shader wraps negative coordinates into the tile.
  const double u = std::fmod(worldLocation.x, 4) * 0.25;
  const double p = std::floor(-16 * worldLocation.y - tick * 0.0625);
  const double v = std::fmod(p * 0.0625, 4) * 0.25;
  const double x = destination.x;
  const double y = destination.y;
  const std::vector<double> corners{x, y + dl, 0, x, y + 1, 0, x + 1, y + dr, 0,
                                    x + 1, y + dr, 0, x, y + 1, 0, x + 1, y + 1, 0};
  // Each top corner samples the texel at its own depth, so the tile keeps its world alignment.
  const std::vector<double> uvs{u, v + dl * 0.25, u, v + 0.25, u + 0.25, v + dr * 0.25,
                                u + 0.25, v + dr * 0.25, u, v + 0.25, u + 0.25, v + 0.25};
  entity->updateQuad(quadPositions[0], quorant::Vector3(x, y, 0), quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), quorant::Point(1, 1), &corners, &uvs);
}

Q_Base& Q_Liquid::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  hasFrameEvent = true;
  // The very pair the world keeps (a copy of a Dyn shares it): the world's writes show here.
  if (!blockState.water.isNull()) water = blockState.water;
  worldLocation = quorant::Point(blockState.x.value_or(0), blockState.y.value_or(0));
  liquidStates = BlockData::get(type, BlockProp::LIQUID_STATES).asInt();
  setTexture(type, false);
  isItem = false;
  return *this;
}

Q_Base& Q_Liquid::fromItem(const quorant::Dyn& item) {
  Q_Base::fromItem(item);
  isItem = true;
  return *this;
}

void Q_Liquid::setWater(const quorant::Dyn& levels) {
  if (!levels.isArray() && !levels.isList()) return;
  // Both read before either is written: the flow step may hand over this very pair.
  const quorant::Dyn left = levels.size() > 0 ? levels.get(0) : quorant::Dyn(0);
  const quorant::Dyn right = levels.size() > 1 ? levels.get(1) : quorant::Dyn(0);
  // A held value that is no list (a crafted save) cannot take them: hold a pair of our own.
  if (!water.isArray() && !water.isList()) water = quorant::Dyn::array();
  water.set(0, left);
  water.set(1, right);
}

}  // namespace varnel
