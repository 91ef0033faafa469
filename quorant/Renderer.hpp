// Every piece of GL state the engine shares between draws: which scene is the render target,
// culling, the depth test and mask, the blend function, what the previous draw left bound
// (program, mesh, texture set), the bound buffers and the enabled vertex arrays.
//
// State is compared before GL is called: a request for the state already in effect costs no GL
// call. Scenes call `activate`, `clear` and `render`; entities are drawn through `renderEntity`,
// which tells the entity what changed since the previous draw so that it can skip re-binding.
// Code that binds a texture or a frame buffer outside a draw tells the renderer
// (`forgetTextureBindings`, `forgetRenderTarget`), so the next draw binds again. Programs,
// buffers, vertex arrays and the blend function are set through the renderer only, so that
// what it remembers of them stays true.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/GL.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class Entity;
class Mesh;
class Scene;
class ShaderProgram;
class TextureMap;

class Renderer {
 public:
  // Program, mesh and texture set of the previous `renderEntity`.
  static Ref<ShaderProgram> lastProgram;
  static Ref<Mesh> lastMesh;
  static Ref<TextureMap> lastTextures;
  // The render target; null when none is known to be bound. A scene that is dropped stops
  // being the target.
  static Scene* currentScene;
  // `renderEntity` calls since the last `resetCallCount`.
  static int32_t callCount;
  // Cached GL state: depth-write mask, GL_CULL_FACE, the culled face (true: GL_BACK), the depth
  // test.
  static bool depthMask;
  static bool culling;
  static bool cullFaceBack;
  static bool depthTest;
  // GL_SCISSOR_TEST.
  static bool scissorTest;

  // The engine's fixed GL state; once, before the game initialises.
  static void globalInitialize();
  // Makes the scene the render target; does nothing when it already is, unless forced. The
  // first activation of a scene (or the first after a size change) builds its texture and depth
  // buffer.
  static void activate(Scene& scene, bool force = false);
  // The current scene's clear colour, culling and viewport.
  static void initialize();
  // The scene's viewport; the window scene is letter-boxed and centred in the window.
  static void setViewport();
  // The viewport `setViewport` gives the scene: x, y, width, height in pixels (and the window
  // scene's scale).
  static std::array<int32_t, 4> viewportOf(const Scene& scene, double* scale = nullptr);
  // Activates the scene, clears colour and depth (unless `sendClear` already has for this
  // render), and forgets the previous draw.
  static void clear(Scene& scene, bool alreadySent = false);
  // Activates the scene and clears colour and depth at once, sending the clear on to be carried
  // out without waiting: the software rasteriser clears on its own threads meanwhile.
  static void sendClear(Scene& scene);
  // Draws every visible entity of the queue in order.
  static void render(Scene& scene, std::span<const Ref<Entity>> queue);
  static void renderEntity(Entity& entity, Scene& scene);
  // True when the texture set differs or one of its images needs an upload.
  static bool buffersChanged(const TextureMap& current, const TextureMap& previous);
  // A null `back` leaves the culled face as it is.
  static void setCulling(bool enabled, std::optional<bool> back = std::nullopt);
  static void setDepthMask(bool value);
  static void setDepthTest(bool value);
  // Draws only inside `box` (the scene's pixels, y down; rounded out to whole pixels of the
  // target), or everywhere without one.
  static void setScissor(const Scene& scene, const std::optional<Rectangle>& box);
  static void resetCallCount() { callCount = 0; }

  // --- state the draws share, each call skipped when the state is already in effect ---
  static void useProgram(GLuint program);
  // True when GL is known to use this program.
  static bool programInUse(GLuint program);
  static void bindBuffer(GLenum target, GLuint buffer);
  // A buffer was deleted: GL unbound it.
  static void bufferDeleted(GLuint buffer);
  // Exactly the vertex arrays of these locations (bits 0 to 63) are enabled afterwards.
  static void useVertexArrays(uint64_t locations);
  static void setBlendFunc(GLenum source, GLenum destination);
  static void setBlendFuncSeparate(GLenum sourceColor, GLenum destinationColor, GLenum sourceAlpha,
                                   GLenum destinationAlpha);
  // Whether blending is on (taken as on before the start-up state is known) and the factors last
  // asked for.
  static bool blending();
  static std::array<GLenum, 4> blendFactors();

  // A texture was bound outside a draw: the next draw binds its textures again.
  static void forgetTextureBindings();
  // A frame buffer was bound outside the renderer: the next draw activates its scene again.
  static void forgetRenderTarget() { currentScene = nullptr; }

  // Back to the start-up state (for tests). With a GL context, the vertex arrays the cache
  // enabled are disabled first.
  static void reset();

 private:
  struct Cache;
  static Cache& cache();
  // Records the blend factors; false when they are in effect already.
  static bool blendChanges(const std::array<GLenum, 4>& wanted);
  // Blending off for factors that replace, on for any other (once the start-up state is known).
  static void useBlendingFor(const std::array<GLenum, 4>& factors);
};

}  // namespace quorant
