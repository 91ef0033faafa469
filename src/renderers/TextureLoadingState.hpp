// Progress of the block texture atlas's build.
#pragma once

#include <cstdint>

namespace varnel {

enum class TextureLoadingState : uint8_t { DONE, INIT, LOADING_IMAGES, PROCESSING };

}  // namespace varnel
