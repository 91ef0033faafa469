// The blend of the interface's translucent overlays (the reticle's line, the world's gradients,
// the inventory's backdrop and tooltip): colour by source alpha, alpha added, so that what lies
// under an overlay keeps showing through it and the frame's alpha never drops.
#pragma once

#include <cstdint>
#include <vector>

#include "quorant/GLContext.hpp"

namespace varnel::shader {

inline const std::vector<int32_t> OVERLAY_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};

}  // namespace varnel::shader
