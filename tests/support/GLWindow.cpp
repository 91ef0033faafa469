#include "support/GLWindow.hpp"

#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/Application.hpp"
#include "platform/SdlKit.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"

namespace varnel_test {

namespace {

struct Shared {
  platform::Application app;
  platform::SdlKit kit;
  bool open = false;
};

Shared* openShared() {
  // The window is never closed: it lives until the process ends, so it is reachable to the end.
  static Shared* shared = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto* s = new Shared();
    try {
      platform::WindowAttributes a;
      a.title = "test";
      a.pace = false;
      s->kit.open(s->app, a);
      s->open = s->kit.hasContext();
    } catch (const std::exception&) {
      s->open = false;
    }
    return s;
  }();
  return shared;
}

}  // namespace

const platform::GLApi* GLWindow::api() {
  Shared* s = openShared();
  // A test that ran a window of its own (the application's) left its context current, or none
  // once that window closed: the shared one is made current again.
  if (s->open) s->open = s->kit.makeContextCurrent();
  return s->open ? &platform::GLApi::gles2() : nullptr;
}

RealGLContext::RealGLContext() : previous_(quorant::Quorant::gl) {
  const platform::GLApi* api = GLWindow::api();
  if (!api) return;
  context_ = new quorant::GLContext(*api);
  quorant::Quorant::gl = context_;
  quorant::Renderer::reset();
  // GL as the renderer's start-up cache takes it to be, whatever a test before left behind.
  context_->bindFramebuffer(GL_FRAMEBUFFER, 0);
  context_->useProgram(0);
  context_->disable(GL_CULL_FACE);
  context_->cullFace(GL_BACK);
  context_->disable(GL_DEPTH_TEST);
  context_->depthMask(GL_FALSE);
  context_->disable(GL_BLEND);
  context_->activeTexture(GL_TEXTURE0);
  context_->bindBuffer(GL_ARRAY_BUFFER, 0);
  context_->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  context_->resetCounts();
}

RealGLContext::~RealGLContext() {
  if (!context_) return;
  quorant::Renderer::reset();
  quorant::Quorant::gl = previous_;
  delete context_;
}

}  // namespace varnel_test
