/*
 * Draws a gate as one quad trimmed on its unjoined sides. fromBlock and fromItem set the joins and
 * the texture, and update turns the joins into cuts.
 */
#include "renderers/blocks/Q_Gate.hpp"

#include "items/ItemView.hpp"
#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Gate, "renderers.blocks.Q_Gate");

Q_Gate::Q_Gate() : Q_Base(classInfo()) {}

void Q_Gate::update() {
  if (!textureClip) return;
  // Read before reserveQuads, which fills the list; afterwards a first write could not be told
  // from a later one.
  const bool fresh = quadPositions.empty();
  if (!reserveQuads(1)) return;
  // With neither side joined the quad is 1 - 2 * 0.1875 = 0.625 wide.
  const double left = attachLeft ? 0 : 0.1875;
  const double right = attachRight ? 0 : 0.1875;
  writeOnce(*this, fresh, Form::PART, *textureClip, left, right);
}

Q_Base& Q_Gate::fromBlock(const BlockState& blockState) {
  const std::string_view type = blockState.type ? std::string_view(*blockState.type) : std::string_view();
  // Without an open world (a picture made outside one) both neighbours read as air.
  joinNeighbours(*this, type, blockState.x.value_or(0), blockState.y.value_or(0));
  // A state that is neither null nor a boolean, such as the number 1, counts as closed.
  const bool open = blockState.states1.isNull() || (blockState.states1.isBool() && blockState.states1.asBool());
  blockTexture(*this, type, open ? "open" : "closed");
  return *this;
}

Q_Base& Q_Gate::fromItem(const quorant::Dyn& item) {
  const std::string type(ItemView(item).type());
  joinBoth(type);
  setTexture(type, true, "open");
  return *this;
}

}  // namespace varnel
