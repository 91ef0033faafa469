// The engine's general textured shader, one program per blend mode. The texture region is a
// per-vertex attribute, "texClip" (x, y, width, height in texels), so one mesh can show many
// regions of one texture; "texSize" is the texture's size in texels. Regions that reach past the
// texture's edge repeat it.
//
// Textures hold premultiplied alpha: the shader tints in straight alpha with "color", adds
// "colorOffset" and returns premultiplied colour. A fully transparent texel stays transparent
// black (its colour is not divided by its zero alpha).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant::shader {

class BasicTexture {
 public:
  static std::map<BlendMode, Ref<ShaderProgram>> shaders;

  // No mode and `ADD` give the `NORMAL` program.
  static Ref<ShaderProgram> getShader(std::optional<BlendMode> mode = std::nullopt);
  static std::string getFragmentShader(BlendMode mode);
  static std::string getVertexShader();
  // The `NORMAL` program for a quad whose region is one rectangle (the same "texClip" on every
  // vertex): the texel's place, an affine function of the corners, is worked out per vertex and
  // only wrapped per fragment, which spares the software rasteriser a division and a
  // multiply-add a pixel. It shows what the general program shows wherever no pixel centre lies
  // within rounding of a texel edge (a picture at a whole-number scale, moved by tenths of a
  // texel). It carries the general program's id: an entity moved onto it keeps its queue place.
  static Ref<ShaderProgram> getQuadShader();
  // Whether `program` is that quad program (false before it is made). Whatever tells programs
  // apart by more than their place in the queue must ask this: the id is the general program's.
  static bool isQuadShader(const ShaderProgram* program) { return program && program == quadShader.get(); }
  // The name the quad program goes by where programs are told apart (its id + ".quad").
  static std::string quadShaderName();
  static void reset() {
    shaders.clear();
    quadShader = nullptr;
  }

 private:
  static Ref<ShaderProgram> quadShader;
};

}  // namespace quorant::shader
