// The GL contexts benchmarks draw on: one real window and context (SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise) for the whole run, and GL functions that do nothing, which
// leave the engine's own share of the work; and the block atlas they draw from.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "blockdata/BlockData.hpp"
#include "platform/Application.hpp"
#include "platform/MainThread.hpp"
#include "platform/SdlKit.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/Image.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/Textures.hpp"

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

// GL functions that count the bytes of every buffer upload and hand the call on.
struct CountingGL {
  static inline uint64_t bytes = 0;
  static inline PFNGLBUFFERDATAPROC bufferData = nullptr;
  static inline PFNGLBUFFERSUBDATAPROC bufferSubData = nullptr;

  static void GL_APIENTRY countData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    bytes += static_cast<uint64_t>(size);
    bufferData(target, size, data, usage);
  }
  static void GL_APIENTRY countSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    bytes += static_cast<uint64_t>(size);
    bufferSubData(target, offset, size, data);
  }

  // Shaders that compile and programs that link, for the functions that do nothing.
  static void GL_APIENTRY compiled(GLuint, GLenum, GLint* value) { *value = GL_TRUE; }
  // Texture names, for the functions that do nothing: an image without one takes the path of an
  // image never uploaded (a canvas clears and sends its whole store each frame), not the one the
  // real context's images take.
  static void GL_APIENTRY namedTextures(GLsizei n, GLuint* names) {
    static GLuint last = 0;
    for (GLsizei i = 0; i < n; ++i) names[i] = ++last;
  }

  // A context over `api` whose buffer uploads are counted.
  static quorant::GLContext* over(const platform::GLApi& api, bool real) {
    static platform::GLApi counted;
    counted = api;
    bufferData = api.bufferData;
    bufferSubData = api.bufferSubData;
    counted.bufferData = &countData;
    counted.bufferSubData = &countSubData;
    if (!real) {
      counted.getShaderiv = &compiled;
      counted.getProgramiv = &compiled;
      counted.genTextures = &namedTextures;
    }
    static quorant::GLContext* context = nullptr;
    delete context;
    context = new quorant::GLContext(counted);
    return context;
  }
};

// The context a benchmark's first argument names: 1 the real context, 0 GL functions that do
// nothing but whose shaders compile and whose textures have names (the engine's share). Null,
// with the benchmark marked as skipped, when no real context can be had here.
inline quorant::GLContext* glOfArgument(benchmark::State& state) {
  quorant::GLContext* c = state.range(0) != 0 ? realGL() : CountingGL::over(platform::GLApi::stub(), false);
  if (!c) state.SkipWithError("no OpenGL ES context");
  return c;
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

// Programs and textures belong to the context that made them: a benchmark that starts on another
// context starts with none, or it would draw with the other context's programs (and nothing).
inline void forgetContextObjects() {
  quorant::shader::ShaderCaches::reset();
  quorant::Image::resetStatics();
  if (const auto& atlas = varnel::Textures::blockTextures) {
    atlas->textureLocation = 0;
    atlas->dirtyBuffer = true;
  }
}

// The block table and the block atlas, built once per run: the source images decoded and the
// atlas composited as start-up does, before the first frame of a world.
inline void buildAtlasOnce() {
  static const bool built = [] {
    varnel::BlockData::generateBlockData();
    varnel::Textures::texturePackInit();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return varnel::Textures::texturePackCheckImages();
  }();
  (void)built;
}

}  // namespace varnel_bench
