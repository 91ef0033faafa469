// The draw states a software rasteriser compiles code for.
//
// A rasteriser without a GPU (Mesa's llvmpipe) compiles machine code for every combination of
// program, blending, depth test, target and kind of texture it meets, in the draw that first
// uses it: tens of milliseconds of the main thread, in whatever frame that happens to be. A
// `DrawState` is what such a draw is keyed on, as far as the engine decides it; the set of those
// seen so far tells whether a draw meets a new one. `warm` draws a state with nothing covered, so
// that its code is made before the frames that need it.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GL.hpp"
#include "quorant/Dyn.hpp"

namespace quorant {

class Entity;
class Image;
class Scene;
class ShaderProgram;

struct DrawState {
  // A texture as a sampler reads it: all are clamped to the edge, without mipmaps.
  struct Texture {
    bool powerOfTwoWidth = false;
    bool powerOfTwoHeight = false;
    bool smooth = false;
    bool cubemap = false;
    auto operator<=>(const Texture&) const = default;
  };

  std::string program;
  bool blending = true;
  // Source colour, destination colour, source alpha, destination alpha (when blending).
  std::array<GLenum, 4> blend{};
  bool depthTest = true;
  // Into the window's frame buffer rather than a scene's texture (another pixel format).
  bool toWindow = false;
  GLenum primitive = GL_TRIANGLES;
  // One entry per sampler of the program, in its order; units without an image are left out.
  std::vector<Texture> textures;

  auto operator<=>(const DrawState&) const = default;
  // One line: the program's id, "blend" and the four factors or "replace", "depth" or
  // "no-depth", "texture" or "window", "primitive" and its number unless triangles, then each
  // texture as "pp-nearest" (power-of-two width and height, or "n"; "linear"; "cube-..."). `parse`
  // reads it back; none for a line it cannot read.
  std::string describe() const;
  static std::optional<DrawState> parse(std::string_view line);
};

class DrawStates {
 public:
  // The name a state gives `program`: its id, or the title page's background program's own name
  // (that program shares the general program's id, for its queue place, but is compiled apart).
  static std::string nameOf(const ShaderProgram& program);
  // The state of a draw of `entity` with GL as the renderer has it now, its textures bound.
  static DrawState of(const Entity& entity, const Scene& target);
  // The kind of an image as a sampler reads it.
  static DrawState::Texture textureOf(const Image& image);

  // Noting is on while a log is open (test builds: VARNEL_DRAW_STATE_LOG names the file) or a
  // caller switched it on; each draw then adds its state, and a state met for the first time
  // writes a line to the log with the monotonic clock's time in microseconds.
  static bool noting;
  static void note(const DrawState& state);
  // The states noted so far, and how many were first met since `warmedUp`.
  static const std::set<DrawState>& seen();
  static int32_t newSinceWarmUp() { return newSinceWarmUp_; }
  static const std::vector<DrawState>& newStatesSinceWarmUp() { return newStates_; }
  // From here on, states met for the first time count as met in play.
  static void warmedUp();
  // Opens the log the environment names (test builds only); nothing otherwise.
  static void openLogFromEnvironment();
  static void reset();

  // Draws `state` with `program` into `target` (a scene for a texture target, the window's scene
  // otherwise) with a quad of no area: GL makes the draw's code, no pixel changes. The textures
  // are small ones of the state's kinds, made on first use.
  static void warm(const DrawState& state, const Ref<ShaderProgram>& program, Scene& target);

 private:
  static int32_t newSinceWarmUp_;
  static std::vector<DrawState> newStates_;
};

}  // namespace quorant
