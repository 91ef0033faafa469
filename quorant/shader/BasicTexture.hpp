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
  static void reset() { shaders.clear(); }
};

}  // namespace quorant::shader
