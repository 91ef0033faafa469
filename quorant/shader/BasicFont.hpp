// The shader of bitmap-font glyphs, one program per blend mode: `BasicTexture` with a clip
// rectangle. "mask" (x, y, width, height, in the entity's own coordinates) discards every
// fragment outside it, its left and top edges inside; a mask width of -1 clips nothing.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "quorant/shader/BlendMode.hpp"

namespace quorant::shader {

class BasicFont {
 public:
  static std::map<BlendMode, Ref<ShaderProgram>> shaders;

  // No mode and `ADD` give the `NORMAL` program.
  static Ref<ShaderProgram> getShader(std::optional<BlendMode> mode = std::nullopt);
  static std::string getFragmentShader(BlendMode mode);
  static std::string getVertexShader();
  static void reset() { shaders.clear(); }
};

}  // namespace quorant::shader
