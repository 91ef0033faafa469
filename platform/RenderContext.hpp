// What a window hands to the application's render callback each frame.
#pragma once

#include "platform/GL.hpp"

namespace platform {

struct RenderContext {
  // The OpenGL ES 2 functions of the window's context, current on this thread; null when no
  // context could be made.
  const GLApi* gles2 = nullptr;
};

}  // namespace platform
