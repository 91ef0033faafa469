#include "render/RenderChunk.hpp"

namespace varnel {

// The change queue comes with chunk rendering.
void RenderChunk::addChange(int32_t, int32_t) {}

}  // namespace varnel
