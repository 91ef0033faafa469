/*
 * Chooses between two pictures by the position's first state value and leaves the drawing to the
 * base.
 */
#include "renderers/blocks/Q_PortalFrame.hpp"

#include "world/BlockState.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_PortalFrame, "renderers.blocks.Q_PortalFrame");

Q_PortalFrame::Q_PortalFrame() : Q_Base(classInfo()) {}

Q_Base& Q_PortalFrame::fromBlock(const BlockState& blockState) {
  const quorant::Dyn& s = blockState.states1;
  // Only a number counts: a text "2" or a null state gives the empty frame.
  const bool eye = s.isNumber() && s.asFloat() == 2;
  setTexture(blockState.type.value_or(""), false, eye ? std::optional<std::string_view>("eye") : std::nullopt);
  return *this;
}

}  // namespace varnel
