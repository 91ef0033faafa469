// The GL contexts benchmarks draw on: one real window and context (SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise) for the whole run, and GL functions that do nothing, which
// leave the engine's own share of the work.
#pragma once

#include <cstdlib>

#include "platform/Application.hpp"
#include "platform/SdlKit.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"

namespace varnel_bench {

// Null when no context can be had here.
inline quorant::GLContext* realGL() {
  static quorant::GLContext* context = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static platform::Application app;
    static platform::SdlKit kit;
    platform::WindowAttributes a;
    a.title = "bench";
    a.pace = false;
    kit.open(app, a);
    if (!kit.hasContext()) return static_cast<quorant::GLContext*>(nullptr);
    auto* c = new quorant::GLContext(platform::GLApi::gles2());
    quorant::Quorant::gl = c;
    quorant::Renderer::globalInitialize();
    return c;
  }();
  return context;
}

inline quorant::GLContext* stubGL() {
  static quorant::GLContext context(platform::GLApi::stub());
  return &context;
}

// Makes `c` the engine's GL for one benchmark and puts the one before back afterwards.
struct UseGL {
  quorant::GLContext* previous = quorant::Quorant::gl;
  explicit UseGL(quorant::GLContext* c) {
    quorant::Quorant::gl = c;
    quorant::Renderer::reset();
    quorant::Renderer::globalInitialize();
  }
  ~UseGL() {
    quorant::Renderer::reset();
    quorant::Quorant::gl = previous;
    if (previous) quorant::Renderer::globalInitialize();
  }
};

}  // namespace varnel_bench
