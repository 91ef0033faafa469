#include "renderers/Q_Nothing.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Nothing, "renderers.Q_Nothing");

Q_Nothing::Q_Nothing() : Q_Base(classInfo()) {}

// An empty cell reserves no quad, so there is nothing to draw and nothing to give back.
void Q_Nothing::update() {}
void Q_Nothing::destroy() {}
Q_Base& Q_Nothing::fromBlock(const BlockState&) { return *this; }

}  // namespace varnel
