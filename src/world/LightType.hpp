// The kinds of light the light overlay draws (render/Lighting): a torch's large light, a block's
// small one, a redstone glow, and a dark light that takes light away.
#pragma once

#include <cstdint>

namespace varnel {

enum class LightType : uint8_t { TORCH = 0, BLOCK = 1, REDSTONE = 2, DARK = 3 };

}  // namespace varnel
