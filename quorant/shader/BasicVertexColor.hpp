// A colour per vertex, the attribute "color" (r, g, b, a, 0 to 1), blended across each
// triangle; no texture.
#pragma once

#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/ShaderProgram.hpp"

namespace quorant::shader {

class BasicVertexColor {
 public:
  static Ref<ShaderProgram> shader;

  static Ref<ShaderProgram> getShader();
  static std::string getFragmentShader();
  static std::string getVertexShader();
  static void reset() { shader = nullptr; }
};

}  // namespace quorant::shader
