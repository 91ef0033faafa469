#include "renderers/blocks/Q_Rail.hpp"

#include <string>

#include "blockdata/BlockTraits.hpp"
#include "renderers/StateValues.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Rail, "renderers.blocks.Q_Rail");

namespace q_rail_detail {

// The signal element [strength, direction]: its strength as a whole number; a bare number is the
// strength; anything else (an empty list included) 0.
int32_t strengthOf(const quorant::Dyn& signal) {
  if (signal.isArray() || signal.isList()) return signal.size() == 0 ? 0 : state_values::integerValue(signal.get(0));
  if (signal.isNumber()) return state_values::integerValue(signal);
  return 0;
}

}  // namespace q_rail_detail

Q_Rail::Q_Rail() : Q_Base(classInfo()) {}

void Q_Rail::update() {
  if (!textureClip || !reserveQuads(1)) return;
  if (state == 2 || state == 3) {
    writeAt(0, quorant::Vector3(destination.x, destination.y - SLOPE_RAISE, 0), *textureClip, state == 2);
  } else {
    writeWhole(0, *textureClip);
  }
}

Q_Base& Q_Rail::fromBlock(const BlockState& blockState) {
  const std::string type = blockState.type.value_or("");
  state = 1;
  // A rail whose power went is drawn off again.
  powered = false;
  const quorant::Dyn& s = blockState.states1;
  if (s.isArray() || s.isList()) {
    state = state_values::parsedInteger(s.get(0));
    if (BlockTraits::isTrue(type, BlockProp::POWERED_TYPE_RAIL) && q_rail_detail::strengthOf(s.get(1)) > 0)
      powered = true;
  }
  const std::string look = std::string(powered ? "on_" : "off_") + (state == 1 ? "straight" : "slope");
  setTexture(type, false, look);
  return *this;
}

}  // namespace varnel
