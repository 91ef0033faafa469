// A real window with an OpenGL ES 2 context, for tests that look at pixels.
//
// One window is opened per test program, on first use, and kept open to the end: GL objects
// that outlive a test (programs the shader classes keep) stay valid. Without a video driver
// choice, SDL's offscreen driver is used, which needs no display.
#pragma once

#include "quorant/GLContext.hpp"

namespace varnel_test {

class GLWindow {
 public:
  // The context's GL functions; null when no GL context can be had here.
  static const platform::GLApi* api();
};

// The real context behind `Quorant::gl` for the life of a test, with the renderer reset before
// and after. `ok()` is false when there is no context; tests then skip.
class RealGLContext {
 public:
  RealGLContext();
  ~RealGLContext();
  RealGLContext(const RealGLContext&) = delete;
  RealGLContext& operator=(const RealGLContext&) = delete;

  bool ok() const { return context_ != nullptr; }
  quorant::GLContext& gl() { return *context_; }

 private:
  quorant::GLContext* context_ = nullptr;
  quorant::GLContext* previous_ = nullptr;
};

}  // namespace varnel_test
