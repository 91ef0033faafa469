// `BlockShader` with a second texture: each vertex carries a weight "texBlend" that mixes the same
// clip rectangle of "texture" (0) and "texture2" (1), so a quad shows any blend of two pictures.
// The mix is of the stored (premultiplied) texels, before the tint. One program per blend mode.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"
#include "shader/BlendMode.hpp"

namespace varnel::shader {

class TwoTexture {
 public:
  static std::map<BlendMode, quorant::Ref<quorant::ShaderProgram>> shaders;

  // No mode and `ADD` give the `NORMAL` program.
  static quorant::Ref<quorant::ShaderProgram> getShader(std::optional<BlendMode> mode = std::nullopt);
  static std::string getFragmentShader(BlendMode mode);
  static std::string getVertexShader();
  static void reset() { shaders.clear(); }
};

}  // namespace varnel::shader
