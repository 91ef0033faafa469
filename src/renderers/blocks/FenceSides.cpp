#include "renderers/blocks/FenceSides.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

void FenceSides::joinNeighbours(const Q_Base& renderer, std::string_view type, int32_t x, int32_t y) {
  gateConnects = BlockData::get(type, BlockProp::BLOCK_ATTACH);
  attachLeft = BlockTraits::fenceJoins(type, renderer.openWorldCell(x - 1, y));
  attachRight = BlockTraits::fenceJoins(type, renderer.openWorldCell(x + 1, y));
}

void FenceSides::joinBoth(std::string_view type) {
  gateConnects = BlockData::get(type, BlockProp::BLOCK_ATTACH);
  attachLeft = attachRight = true;
}

}  // namespace varnel
