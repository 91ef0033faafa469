/*
 * Draws entities into scenes through the one OpenGL context, leaving out state calls that would
 * change nothing. The static fields and the cache mirror what GL was last told, so state changed
 * directly on the context leaves them stale. `activate` makes a scene the target and applies its
 * clear colour, culling and viewport. `render` then hands its queue to `renderEntity`, which
 * compares each visible entity with the previous draw and tells it what to set again.
 * `globalInitialize` sets the drawing state once a context exists, and `reset` forgets everything
 * recorded.
 */
#include "quorant/Renderer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Mesh.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/TextureMap.hpp"

namespace quorant {

// The program, mesh and textures of the previous draw. Null means nothing is assumed to be set, as
// after a clear.
Ref<ShaderProgram> Renderer::lastProgram;
Ref<Mesh> Renderer::lastMesh;
Ref<TextureMap> Renderer::lastTextures;
// Not owned: the scene must outlive its time as the current target.
Scene* Renderer::currentScene = nullptr;
int32_t Renderer::callCount = 0;
bool Renderer::depthMask = false;
// This and the next three start at GL's defaults for a new context, so a first call asking for the
// default sends nothing.
bool Renderer::culling = false;
bool Renderer::cullFaceBack = true;
bool Renderer::depthTest = false;
bool Renderer::scissorTest = false;

// GL state beyond the fields above; "known" false means nothing is assumed about it.
struct Renderer::Cache {
  bool programKnown = false;
  GLuint program = 0;
  bool arrayBufferKnown = false;
  GLuint arrayBuffer = 0;
  bool elementBufferKnown = false;
  GLuint elementBuffer = 0;
  // Bit n stands for attribute location n; a new context has none enabled.
  uint64_t enabledArrays = 0;
  bool blendKnown = false;
  // In order: source colour, destination colour, source alpha, destination alpha.
  std::array<GLenum, 4> blend{};
  // Whether GL_BLEND is on, known only from the start-up state on (before it, blending is left
  // as whoever made the context set it).
  bool blendingKnown = false;
  bool blending = false;
};

Renderer::Cache& Renderer::cache() {
  static Cache c;
  return c;
}

namespace {

// A new depth buffer of this size on the scene's frame buffer, which stays bound.
void attachDepthBuffer(GLContext& gl, Scene& scene, GLsizei w, GLsizei h) {
  // This overwrites the scene's old buffer name, so callers delete that buffer first.
  scene.glRenderBuffer = gl.genRenderbuffer();
  gl.bindRenderbuffer(GL_RENDERBUFFER, scene.glRenderBuffer);
  gl.bindFramebuffer(GL_FRAMEBUFFER, scene.glFrameBuffer);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene.glRenderBuffer);
}

}  // namespace

void Renderer::globalInitialize() {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  gl->depthFunc(GL_LEQUAL);
  gl->enable(GL_BLEND);
  // Recorded before the blend function is set, because `useBlendingFor` leaves GL_BLEND alone
  // until its state is known.
  cache().blendingKnown = true;
  cache().blending = true;
  setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  setDepthTest(true);
  setDepthMask(true);
  setCulling(true, true);
}

// Binds the scene's frame buffer and, on the first activation, builds the attachments at the
// scene's current size. Without `force`, activating the current scene again does nothing, so later
// changes to its background or culling are not sent by that call.
void Renderer::activate(Scene& scene, bool force) {
  if (&scene == currentScene && !force) return;
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  currentScene = &scene;
  if (scene.isInternalScene()) {
    // Frame buffer 0 is the window's own, so the window scene needs no attachments.
    gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
  } else if (!scene.firstActivation) {
    gl->bindFramebuffer(GL_FRAMEBUFFER, scene.glFrameBuffer);
  } else {
    scene.firstActivation = false;
    const GLsizei w = scene.get_width();
    const GLsizei h = scene.get_height();
    if (scene.cubemap) {
      if (scene.glRenderBuffer != 0) gl->deleteRenderbuffer(scene.glRenderBuffer);
      if (scene.glFrameBuffer == 0) scene.glFrameBuffer = gl->genFramebuffer();
      // Leaves the scene's frame buffer bound, which the colour attachment below relies on.
      attachDepthBuffer(*gl, scene, w, h);
      const GLuint face = scene.cubemap->getTextureBuffer();
      // The scene draws straight into one face of the cube map, so it gets no colour texture of
      // its own here.
      gl->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, static_cast<GLenum>(scene.cubemapSide), face, 0);
    } else {
      const bool heldTexture = scene.glTexture_ != 0;
      if (heldTexture) gl->deleteTexture(scene.glTexture_);
      if (scene.glRenderBuffer != 0) gl->deleteRenderbuffer(scene.glRenderBuffer);
      if (scene.glFrameBuffer == 0) scene.glFrameBuffer = gl->genFramebuffer();
      const GLuint texture = gl->genTexture();
      attachDepthBuffer(*gl, scene, w, h);
      gl->bindTexture(GL_TEXTURE_2D, texture);
      // The new texture now sits on the active unit, where a draw may have left its own.
      forgetTextureBindings();
      gl->pixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Uploading zeros makes the new target start transparent black; without data its contents
      // would be undefined. A scene of zero area has no bytes to pass, hence the null pointer.
      const std::vector<uint8_t> zeros(ImageData::byteCount(w, h), 0);
      gl->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     zeros.empty() ? nullptr : zeros.data());
      // Clamping keeps the opposite edge from bleeding in when sampling is smoothed, and OpenGL ES
      // 2 requires it for sizes that are not powers of two.
      gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      // The texture has no mipmaps, and GL's default minifying filter needs them, so a plain
      // filter must be set for it to be readable.
      const GLint filter = scene.smoothing ? GL_LINEAR : GL_NEAREST;
      gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      gl->texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      scene.set_glTexture(texture);
      if (!heldTexture) gl->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
  }
  initialize();
}

// Sends the current scene's settings that GL keeps globally rather than per frame buffer, which is
// why each change of target repeats them.
void Renderer::initialize() {
  GLContext* gl = Quorant::gl;
  Scene* scene = currentScene;
  if (!gl || !scene) return;
  const Color& c = scene->backgroundColor;
  const auto channel = [](int32_t v) {
    // Maps 0 to 255 onto 0 to 1: 51 becomes 0.2.
    return static_cast<GLfloat>(static_cast<double>(static_cast<uint32_t>(v)) / 255);
  };
  gl->clearColor(channel(c.get_r()), channel(c.get_g()), channel(c.get_b()), channel(c.get_a()));
  setCulling(scene->cull, scene->isBackFace);
  setViewport();
}

// Gives x, y, width and height in target pixels. A scene drawn off screen fills its own target,
// and `scaleOut` is then left untouched, so callers preset it.
std::array<int32_t, 4> Renderer::viewportOf(const Scene& scene, double* scaleOut) {
  if (!scene.isInternalScene() || !Quorant::instance) return {0, 0, scene.get_width(), scene.get_height()};
  Quorant& app = *Quorant::instance;
  const double sceneW = scene.get_width();
  const double sceneH = scene.get_height();
  platform::Window* window = app.get_window();
  const double winW = window ? window->get_width() : 0;
  const double winH = window ? window->get_height() : 0;
  double scale;
  if (app.viewportScale > 0) {
    scale = app.viewportScale;
  } else {
    // The smaller ratio fits both directions. A 320 by 200 scene in a 1000 by 700 window gets
    // min(3.125, 3.5) = 3.125, or 3 when snapped. At 3 it covers 960 by 600 pixels, placed at (20,
    // 50).
    scale = std::min(winW / sceneW, winH / sceneH);
    if (app.viewportScaleSnap) scale = std::floor(scale);
  }
  if (scaleOut) *scaleOut = scale;
  return {Mathz::truncateToInt((winW - scale * sceneW) * 0.5), Mathz::truncateToInt((winH - scale * sceneH) * 0.5),
          Mathz::truncateToInt(scale * sceneW), Mathz::truncateToInt(scale * sceneH)};
}

void Renderer::setViewport() {
  GLContext* gl = Quorant::gl;
  Scene* scene = currentScene;
  if (!gl || !scene) return;
  double scale = 0;
  const std::array<int32_t, 4> v = viewportOf(*scene, &scale);
  // Only the window scene updates the application's scale, which the conversion from window to
  // scene coordinates uses; off-screen scenes must not disturb it.
  if (scene->isInternalScene() && Quorant::instance) Quorant::instance->internalScale = scale;
  gl->viewport(v[0], v[1], v[2], v[3]);
}

// Clears colour and depth and forgets the previous draw, so the next one sets its program, mesh
// and textures again. Pass `alreadySent` when `sendClear` has cleared the scene for this frame;
// the bookkeeping is still done.
void Renderer::clear(Scene& scene, bool alreadySent) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  activate(scene);
  // GL's depth clear obeys the depth mask: with writing off, the old depths would stay.
  setDepthMask(true);
  if (!alreadySent) gl->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  lastProgram = nullptr;
  lastMesh = nullptr;
  lastTextures = nullptr;
}

// The clear alone, flushed so that the driver can start on it early. The record of the previous
// draw is kept; `clear` drops it later.
void Renderer::sendClear(Scene& scene) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  activate(scene);
  setDepthMask(true);
  gl->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl->flush();
}

// Entities are drawn in queue order, without sorting. Each reference must be non-null, and the
// queue's storage must stay in place while its entities draw.
void Renderer::render(Scene& scene, std::span<const Ref<Entity>> queue) {
  for (size_t i = 0; i < queue.size(); ++i) {
    Entity& entity = *queue[i];
    if (entity.visible) renderEntity(entity, scene);
  }
}

void Renderer::renderEntity(Entity& entity, Scene& scene) {
  if (!Quorant::gl) return;
  const bool programUnchanged = entity.shaderProgram == lastProgram;
  // Must come before the texture comparison: a first activation binds a new texture and clears
  // `lastTextures`.
  if (&scene != currentScene) activate(scene);
  bool meshUnchanged = false;
  bool texturesChanged = true;
  if (programUnchanged) {
    const Mesh* m = entity.mesh.get();
    // Even the same mesh counts as changed while its vertices or indices are missing or wait to be
    // uploaded.
    meshUnchanged = m && entity.mesh == lastMesh && m->vertices && m->indices && !m->vertices->dirtyBuffer &&
                    !m->indices->dirtyBuffer;
    // Without a texture set of the previous draw (a clear, or a bind outside a draw since),
    // nothing is known to be bound.
    texturesChanged = !lastTextures || buffersChanged(*entity.textureBuffers, *lastTextures);
  }
  ++callCount;
  entity.render(scene, !programUnchanged, !meshUnchanged, texturesChanged);
  if (lastProgram != entity.shaderProgram) lastProgram = entity.shaderProgram;
  if (lastMesh != entity.mesh) lastMesh = entity.mesh;
  if (lastTextures != entity.textureBuffers) lastTextures = entity.textureBuffers;
}

// True when the two sets differ in names or images, or when a current image is marked dirty. Both
// directions are checked: going from {a, b} to {a} passes the first loop, and the second finds b
// gone.
bool Renderer::buffersChanged(const TextureMap& current, const TextureMap& previous) {
  for (const TextureMap::Entry& e : current.entries()) {
    if (!previous.has(e.name)) return true;
    if (previous.get(e.name) != e.image.get()) return true;
    if (e.image && e.image->dirtyRender) return true;
  }
  for (const TextureMap::Entry& e : previous.entries())
    if (!current.has(e.name)) return true;
  return false;
}

// An empty `back` keeps the culled side as it was. The side is recorded and sent even while
// culling is off, so it holds when culling is next enabled.
void Renderer::setCulling(bool enabled, std::optional<bool> back) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  if (enabled != culling) {
    culling = enabled;
    if (enabled) {
      gl->enable(GL_CULL_FACE);
    } else {
      gl->disable(GL_CULL_FACE);
    }
  }
  if (back && *back != cullFaceBack) {
    cullFaceBack = *back;
    gl->cullFace(*back ? GL_BACK : GL_FRONT);
  }
}

void Renderer::setDepthMask(bool value) {
  GLContext* gl = Quorant::gl;
  if (!gl || value == depthMask) return;
  depthMask = value;
  gl->depthMask(value ? GL_TRUE : GL_FALSE);
}

void Renderer::setDepthTest(bool value) {
  GLContext* gl = Quorant::gl;
  if (!gl || value == depthTest) return;
  depthTest = value;
  if (value) {
    gl->enable(GL_DEPTH_TEST);
  } else {
    gl->disable(GL_DEPTH_TEST);
  }
}

// Limits drawing to a box in scene coordinates, or lifts the limit when there is none. The box is
// converted with the scene's own viewport, so it also fits a scaled and centred window scene.
void Renderer::setScissor(const Scene& scene, const std::optional<Rectangle>& box) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  if (!box) {
    if (scissorTest) gl->disable(GL_SCISSOR_TEST);
    scissorTest = false;
    return;
  }
  double scale = 1;
  const std::array<int32_t, 4> view = viewportOf(scene, &scale);
  // The scene's y runs down from its top; the target's rows run up from its bottom.
  const double x0 = view[0] + box->x * scale, x1 = view[0] + (box->x + box->get_width()) * scale;
  // With scene height 200, scale 3 and a viewport starting at 50, a box at y 10 of height 20 spans
  // rows 50 + 170 * 3 = 560 to 50 + 190 * 3 = 620.
  const double y0 = view[1] + (scene.get_height() - box->y - box->get_height()) * scale;
  const double y1 = view[1] + (scene.get_height() - box->y) * scale;
  const auto whole = [](double v) { return Mathz::truncateToInt(v); };
  // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 becomes 10 to 21, a width of 11.
  const int32_t left = whole(std::floor(x0)), bottom = whole(std::floor(y0));
  const int32_t right = whole(std::ceil(x1)), top = whole(std::ceil(y1));
  if (!scissorTest) gl->enable(GL_SCISSOR_TEST);
  scissorTest = true;
  // GL rejects negative sizes, so an inside-out box becomes empty.
  gl->scissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

void Renderer::useProgram(GLuint program) {
  GLContext* gl = Quorant::gl;
  Cache& c = cache();
  if (!gl || (c.programKnown && c.program == program)) return;
  c.programKnown = true;
  c.program = program;
  gl->useProgram(program);
}

// Also false while no program has been recorded, whatever GL may have in use.
bool Renderer::programInUse(GLuint program) {
  const Cache& c = cache();
  return c.programKnown && c.program == program;
}

// Skips a bind already in force for vertex and index buffers; other targets are not tracked and
// are always sent.
void Renderer::bindBuffer(GLenum target, GLuint buffer) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  Cache& c = cache();
  if (target == GL_ARRAY_BUFFER) {
    if (c.arrayBufferKnown && c.arrayBuffer == buffer) return;
    c.arrayBufferKnown = true;
    c.arrayBuffer = buffer;
  } else if (target == GL_ELEMENT_ARRAY_BUFFER) {
    if (c.elementBufferKnown && c.elementBuffer == buffer) return;
    c.elementBufferKnown = true;
    c.elementBuffer = buffer;
  }
  gl->bindBuffer(target, buffer);
}

// GL unbinds a buffer when it is deleted and may hand its name out again. Keeping the old name
// here would make the bind of a new buffer with that name look redundant and be skipped.
void Renderer::bufferDeleted(GLuint buffer) {
  Cache& c = cache();
  if (c.arrayBuffer == buffer) c.arrayBuffer = 0;
  if (c.elementBuffer == buffer) c.elementBuffer = 0;
}

// Makes the enabled attribute arrays exactly those in the mask, touching only the differences.
// From locations 0 and 1 (mask 3) to 0 and 2 (mask 5), it disables 1 and enables 2.
void Renderer::useVertexArrays(uint64_t locations) {
  GLContext* gl = Quorant::gl;
  if (!gl) return;
  Cache& c = cache();
  // `off &= off - 1` clears the lowest set bit, the one just handled.
  for (uint64_t off = c.enabledArrays & ~locations; off != 0; off &= off - 1) {
    gl->disableVertexAttribArray(static_cast<GLuint>(std::countr_zero(off)));
  }
  for (uint64_t on = locations & ~c.enabledArrays; on != 0; on &= on - 1) {
    gl->enableVertexAttribArray(static_cast<GLuint>(std::countr_zero(on)));
  }
  c.enabledArrays = locations;
}

// Records the factors and tells whether they must be sent. Without a context it records nothing
// and returns false, which lets the callers use `Quorant::gl` unchecked after a true result.
bool Renderer::blendChanges(const std::array<GLenum, 4>& wanted) {
  Cache& c = cache();
  if (!Quorant::gl || (c.blendKnown && c.blend == wanted)) return false;
  c.blendKnown = true;
  c.blend = wanted;
  return true;
}

// All of the source and none of the destination is what no blending gives, exactly (the colour is
// clamped to the target's range either way); without blending a software rasteriser reads no
// pixel of the target. The factors are still recorded for the next draw that blends.
void Renderer::useBlendingFor(const std::array<GLenum, 4>& factors) {
  Cache& c = cache();
  GLContext* gl = Quorant::gl;
  if (!gl || !c.blendingKnown) return;
  const bool replaces = factors == std::array<GLenum, 4>{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
  // Blending should be on exactly when the factors do not replace, so `blending` differing from
  // `replaces` means GL is already right.
  if (c.blending != replaces) return;
  c.blending = !replaces;
  if (c.blending) {
    gl->enable(GL_BLEND);
  } else {
    gl->disable(GL_BLEND);
  }
}

void Renderer::setBlendFunc(GLenum source, GLenum destination) {
  // Switching GL_BLEND is separate from sending the factors: either may need a call when the other
  // does not.
  useBlendingFor({source, destination, source, destination});
  if (blendChanges({source, destination, source, destination})) Quorant::gl->blendFunc(source, destination);
}

void Renderer::setBlendFuncSeparate(GLenum sourceColor, GLenum destinationColor, GLenum sourceAlpha,
                                    GLenum destinationAlpha) {
  useBlendingFor({sourceColor, destinationColor, sourceAlpha, destinationAlpha});
  if (blendChanges({sourceColor, destinationColor, sourceAlpha, destinationAlpha})) {
    Quorant::gl->blendFuncSeparate(sourceColor, destinationColor, sourceAlpha, destinationAlpha);
  }
}

// Reports true while the state is unknown, so a caller does not take the target's pixels to be
// ignored.
bool Renderer::blending() { return !cache().blendingKnown || cache().blending; }

std::array<GLenum, 4> Renderer::blendFactors() { return cache().blend; }

void Renderer::forgetTextureBindings() { lastTextures = nullptr; }

void Renderer::reset() {
  Cache& c = cache();
  // Must run before the cache is wiped: the cache alone knows which arrays are enabled, and they
  // would otherwise stay on while recorded as off.
  if (Quorant::gl) useVertexArrays(0);
  c = Cache();
  lastProgram = nullptr;
  lastMesh = nullptr;
  lastTextures = nullptr;
  currentScene = nullptr;
  callCount = 0;
  depthMask = false;
  culling = false;
  cullFaceBack = true;
  depthTest = false;
  scissorTest = false;
}
VARNEL_RESET_STATICS(Renderer::reset);

}  // namespace quorant
